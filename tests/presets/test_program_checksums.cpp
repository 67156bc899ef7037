// Every factory program plays one second of the benchmark's stereo signal
// at 44.1 and at 96 kHz; the checksum of each output is compared with the
// committed table in ProgramChecksums.inc. A change to the block loop that alters any
// output sample shows here.
//
// Regenerate the table only when preset data changes on purpose (after a
// preset merge), from the repository root, with a built tree:
//
//   KORVANE_WRITE_PROGRAM_CHECKSUMS=tests/presets/ProgramChecksums.inc build/tests/korvane_tests --gtest_filter='ProgramChecksums.*'
//
// and commit the new table with the preset change.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/AKov.h"
#include "engine/NoDenormals.h"
#include "engine/PresetBank.h"
#include "tools/benchmark/BenchmarkSignal.h"
#include "tools/benchmark/OutputChecksum.h"

namespace
{
struct StoredChecksum
{
    uint64_t slot;
    uint64_t at44100;
    uint64_t at96000;
};

const StoredChecksum kStored[] = {
#include "tests/presets/ProgramChecksums.inc"
};

constexpr int kBlock = 512;

// A fresh engine per program, so that one program's checksum does not
// depend on those played before it; the callbacks' denormal mode.
uint64_t renderChecksum(uint64_t slot, double rate, const std::vector<float>& left, const std::vector<float>& right)
{
    auto engine = std::make_unique<AKov>(nullptr);
    engine->setSampleRate(float(rate));
    engine->setBlockSize(kBlock);
    engine->createDspState();
    engine->selectProgram(slot, 0);
    engine->dsp->noise.seed(1);
    std::vector<float> l(kBlock), r(kBlock), outL(kBlock), outR(kBlock);
    uint64_t h = kChecksumStart;
    for (size_t done = 0; done + kBlock <= left.size(); done += kBlock)
    {
        std::copy(left.begin() + long(done), left.begin() + long(done + kBlock), l.begin());
        std::copy(right.begin() + long(done), right.begin() + long(done + kBlock), r.begin());
        float* in[2] = {l.data(), r.data()};
        float* out[2] = {outL.data(), outR.data()};
        const ScopedNoDenormalsMode noDenormals;
        engine->applyPendingSliders();
        engine->dsp->processSamples(in, out, 2, kBlock, 1, float(rate));
        h = hashSamples(h, outL.data(), kBlock);
        h = hashSamples(h, outR.data(), kBlock);
    }
    return h;
}
} // namespace

TEST(ProgramChecksums, EveryProgramSoundsAsTheStoredTableSays)
{
    // The benchmark's signal, one second of it.
    std::vector<float> l44(44100), r44(44100), l96(96000), r96(96000);
    makeSignal(l44, r44, 44100.0);
    makeSignal(l96, r96, 96000.0);
    std::vector<StoredChecksum> now;
    for (uint64_t slot = 0; slot < uint64_t(kProgramCount); ++slot)
        now.push_back({slot, renderChecksum(slot, 44100.0, l44, r44), renderChecksum(slot, 96000.0, l96, r96)});

    if (const char* path = std::getenv("KORVANE_WRITE_PROGRAM_CHECKSUMS"))
    {
        FILE* f = std::fopen(path, "w");
        ASSERT_NE(f, nullptr) << path;
        std::fprintf(f, "// slot, checksum at 44.1 kHz, at 96 kHz; written by test_program_checksums.cpp\n");
        for (const StoredChecksum& c : now)
            std::fprintf(f, "{%llu, 0x%016llxull, 0x%016llxull},\n", static_cast<unsigned long long>(c.slot),
                         static_cast<unsigned long long>(c.at44100), static_cast<unsigned long long>(c.at96000));
        std::fclose(f);
        GTEST_SKIP() << "table written to " << path;
    }

    ASSERT_EQ(std::size(kStored), now.size()) << "the bank changed size: regenerate the table (see the file's head)";
    AKov names(nullptr);
    for (size_t k = 0; k < now.size(); ++k)
    {
        ASSERT_EQ(kStored[k].slot, now[k].slot);
        EXPECT_EQ(kStored[k].at44100, now[k].at44100) << "44.1 kHz output changed: " << k << " " << names.bank[k].name;
        EXPECT_EQ(kStored[k].at96000, now[k].at96000) << "96 kHz output changed: " << k << " " << names.bank[k].name;
    }
}
