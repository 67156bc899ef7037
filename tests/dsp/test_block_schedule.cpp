// The block schedule against the per-sample loop, bit for bit: every factory
// program at every block length and rate below, and seeded random patches
// whose delays lie around the length a block may cut a loop at. Each case
// renders the same input through the per-sample loop (referencePathOnly)
// and compares the engine's own choice of path and the schedule forced
// wherever it can be planned (scheduleWhenPlanned) with it.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "dsp/DspRig.h"
#include "engine/AKov.h"
#include "engine/NoDenormals.h"
#include "engine/PresetBank.h"
#include "tools/benchmark/BenchmarkSignal.h"

namespace
{
using Channels = std::vector<std::vector<float>>;

// Where two renders first part, or "" when every bit agrees.
std::string firstDifference(const Channels& got, const Channels& want)
{
    for (size_t ch = 0; ch < want.size(); ++ch)
        for (size_t i = 0; i < want[ch].size(); ++i)
            if (std::memcmp(&got[ch][i], &want[ch][i], sizeof(float)) != 0)
                return "channel " + std::to_string(ch) + " sample " + std::to_string(i) + ": "
                    + std::to_string(got[ch][i]) + " against " + std::to_string(want[ch][i]);
    return "";
}

// How a render chooses its path: as the engine does, the per-sample loop
// only, or the schedule wherever it can be planned (every kernel, also
// those the engine's cost estimate passes over).
enum class Path
{
    Engine,
    Reference,
    Schedule,
};

void choosePath(DspState& dsp, Path path)
{
    dsp.referencePathOnly = path == Path::Reference;
    dsp.scheduleWhenPlanned = path == Path::Schedule;
}

// A fresh engine per render; the host's calls and denormal mode.
Channels renderProgram(uint64_t slot, float rate, int64_t block, const Channels& input, Path path)
{
    auto engine = std::make_unique<AKov>(nullptr);
    engine->setSampleRate(rate);
    engine->setBlockSize(VstInt32(block));
    engine->createDspState();
    engine->selectProgram(slot, 0);
    engine->dsp->noise.seed(1);
    choosePath(*engine->dsp, path);
    const size_t frames = input[0].size();
    Channels out(2, std::vector<float>(frames));
    std::vector<float> l(static_cast<size_t>(block)), r(static_cast<size_t>(block));
    for (size_t done = 0; done < frames; done += size_t(block))
    {
        const size_t len = std::min(size_t(block), frames - done);
        std::copy(input[0].begin() + long(done), input[0].begin() + long(done + len), l.begin());
        std::copy(input[1].begin() + long(done), input[1].begin() + long(done + len), r.begin());
        float* in[2] = {l.data(), r.data()};
        float* outPtr[2] = {out[0].data() + done, out[1].data() + done};
        const ScopedNoDenormalsMode noDenormals;
        engine->applyPendingSliders();
        engine->dsp->processSamples(in, outPtr, 2, len, 1, rate);
    }
    return out;
}

struct ProgramCase
{
    int64_t block;
    float rate;
    // Enough blocks for a carry across blocks and, from 511 on, for echoes
    // of up to a quarter second to come back through the delays.
    size_t frames;
};

class BlockScheduleProgram : public testing::TestWithParam<ProgramCase>
{
};

// Every factory program: blocks of 1 and 3 cover the shortest plans and a
// cut refused for a short block; 511 and 512 the usual host lengths, on
// either side of a power of two; 4096 one block longer than most delays.
TEST_P(BlockScheduleProgram, EveryProgramPlaysAsThePerSampleLoop)
{
    const ProgramCase c = GetParam();
    Channels input(2, std::vector<float>(c.frames));
    makeSignal(input[0], input[1], double(c.rate));
    AKov names(nullptr);
    for (uint64_t slot = 0; slot < uint64_t(kProgramCount); ++slot)
    {
        if (isPlaceholderProgram(names.bank[slot]))
            continue;
        const Channels want = renderProgram(slot, c.rate, c.block, input, Path::Reference);
        for (Path path : {Path::Engine, Path::Schedule})
        {
            const Channels got = renderProgram(slot, c.rate, c.block, input, path);
            const std::string where = firstDifference(got, want);
            EXPECT_EQ(where, "") << "program " << slot << " \"" << names.bank[slot].name << "\" path " << int(path);
        }
    }
}

const ProgramCase kProgramCases[] = {
    {1, 44100.0f, 300}, {1, 48000.0f, 300}, {1, 96000.0f, 300},
    {3, 44100.0f, 900}, {3, 48000.0f, 900}, {3, 96000.0f, 900},
    {511, 44100.0f, 12000}, {511, 48000.0f, 12000}, {511, 96000.0f, 12000},
    {512, 44100.0f, 12000}, {512, 48000.0f, 12000}, {512, 96000.0f, 12000},
    {4096, 44100.0f, 20000}, {4096, 48000.0f, 20000}, {4096, 96000.0f, 20000},
};

INSTANTIATE_TEST_SUITE_P(BlocksAndRates, BlockScheduleProgram, testing::ValuesIn(kProgramCases),
    [](const testing::TestParamInfo<ProgramCase>& info)
    { return "block" + std::to_string(info.param.block) + "_" + std::to_string(int(info.param.rate)); });

// A random patch: modules on and off, every source, the processes without
// the pitch tracker's search (its own tests cover it), routes of every kind
// between any modules, delays a few samples either side of the cut for the
// block length, some swept by their own LFO up to the edge.
void randomPatch(DspRig& rig, std::mt19937& rng, int64_t block)
{
    const uint16_t sources[] = {kSourceNoOsc, kSourceLeftIn, kSourceRightIn, kSourceLRIn, kSourceStereoIn, kSourceSine,
                                kSourceTriangle, kSourceSquare, kSourceSaw, kSourceNoise, kSourceSineLfo};
    const uint16_t processes[] = {kProcessNone, kProcessDelay, kProcessDelay, kProcessDelay, kProcessLowPass,
                                  kProcessHighPass, kProcessBandPass, kProcessEnvFollow, kProcessDcOffset,
                                  kProcessPower, kProcessSampleHold, kProcessQuantize, kProcessPhaseShape};
    const uint16_t kinds[] = {kModNone, kModAmpl, kModRing, kModMix, kModMix, kModMix, kModPan, kModFreq, kModDelay,
                              kModSampleHold, kModPhase, kModPower, kModFilterFreq, kModFilterQ, kModAmountA,
                              kModAmountB};
    const auto pick = [&](const auto& list) { return list[rng() % (sizeof(list) / sizeof(list[0]))]; };
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (int m = 0; m < kModuleCount; ++m)
    {
        if (rng() % 4 == 0)
            continue;
        rig.module(m, pick(sources), rng() % 3 != 0, rng() % 3 != 0, 0.5f + 600.0f * (unit(rng) + 1.0f));
        PresetRecord& rec = *rig.rec;
        rec.processType[m] = pick(processes);
        rec.outLevel[m][0] = unit(rng);
        rec.outLevel[m][1] = unit(rng);
        rec.filterFreq[m] = 100.0f + 3000.0f * (unit(rng) + 1.0f);
        rec.filterQ[m] = 0.5f + (unit(rng) + 1.0f);
        rec.power[m] = 0.5f + (unit(rng) + 1.0f);
        rec.dcOffset[m] = 0.1f * unit(rng);
        rec.phaseShape[m] = unit(rng);
        rec.oscPhase[m][0] = rec.oscPhase[m][1] = 3.0f * (unit(rng) + 1.0f);
        const float nearCut = float(block + 1) + float(int(rng() % 7) - 3);
        rec.timeSamples[m] = rng() % 2 ? nearCut + 0.25f * (unit(rng) + 1.0f) : 1.0f + 200.0f * (unit(rng) + 1.0f);
        // An LFO's sweep reaches within a sample of the cut, or past it.
        rec.phaseOffset[m] = rng() % 2 ? 0.0f : std::fabs(unit(rng)) * 4.0f / rec.timeSamples[m];
        for (int o = 0; o < 2; ++o)
            rig.route(m, o, pick(kinds), int(rng() % 9), 0.7f * unit(rng));
    }
}

// Seeded random patches at the block lengths above and one odd one, one
// host call of up to five blocks at a time.
TEST(BlockSchedule, RandomPatchesPlayAsThePerSampleLoop)
{
    const int64_t blocks[] = {1, 3, 64, 511, 512};
    for (uint32_t seed = 1; seed <= 300; ++seed)
    {
        std::mt19937 rng(seed);
        const int64_t block = blocks[seed % 5];
        DspRig scheduled(block, 1u << 14);
        DspRig reference(block, 1u << 14);
        randomPatch(scheduled, rng, block);
        std::mt19937 same(seed);
        randomPatch(reference, same, block);
        // Odd seeds the engine's choice, even ones every plannable block.
        choosePath(*scheduled.dsp, seed % 2 ? Path::Engine : Path::Schedule);
        choosePath(*reference.dsp, Path::Reference);
        std::uniform_real_distribution<float> unit(-0.8f, 0.8f);
        for (int call = 0; call < 6; ++call)
        {
            const size_t n = size_t(block) * size_t(1 + rng() % 5);
            // Every seventh patch plays to a host with one channel.
            Channels input(seed % 7 == 0 ? 1 : 2, std::vector<float>(n));
            for (auto& channel : input)
                for (float& v : channel)
                    v = unit(rng);
            const ScopedNoDenormalsMode noDenormals;
            const Channels got = scheduled.run(input);
            const Channels want = reference.run(input);
            const std::string where = firstDifference(got, want);
            ASSERT_EQ(where, "") << "seed " << seed << " call " << call;
        }
    }
}
} // namespace
