/*
 * Plays one fixed stereo signal through each bank slot and checks the level of the output samples.
 * A single engine serves all slots of a setting: its rate and block size are set first, then the
 * DSP state is created, and each slot is selected and fed block by block. The first sample out of
 * bounds ends that slot, not the test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <ostream>
#include <vector>

#include "engine/AKov.h"
#include "engine/PresetBank.h"

namespace
{
struct Setting
{
    float rate;
    int32_t block;
};

// Failure messages name the setting, not its bytes.
void PrintTo(const Setting& s, std::ostream* out)
{
    *out << s.rate << " Hz, block " << s.block;
}

// A test signal with something for every kind of preset: a tone gliding
// over the audible range, a burst of noise and clicks, in stereo with the
// channels apart.
void fillInput(std::vector<float>& left, std::vector<float>& right, uint64_t start, float rate, uint32_t& noise)
{
    for (size_t i = 0; i < left.size(); ++i)
    {
        const double t = double(start + i) / double(rate);
        // hz doubles four times a second and starts again every two seconds: t = 1 gives 80 * 2^4
        // = 1280.
        const double hz = 80.0 * std::pow(2.0, std::fmod(t, 2.0) * 4.0);
        // Unsigned arithmetic wraps at 2^32, so a given seed repeats the same noise; read as
        // signed and scaled by 2^-31 it lies between -1 and 1.
        noise = noise * 1664525u + 1013904223u;
        const float white = float(int32_t(noise)) * (1.0f / 2147483648.0f);
        const bool burst = std::fmod(t, 0.5) < 0.05;
        // Counted in frames, not time: a click every 0.25 s at 44100 Hz, but about every 0.115 s
        // at 96000 Hz.
        const bool click = (start + i) % 11025 == 0;
        const float tone = float(0.6 * std::sin(2.0 * M_PI * hz * t));
        left[i] = tone + (burst ? 0.3f * white : 0.0f) + (click ? 0.9f : 0.0f);
        right[i] = 0.8f * tone - (burst ? 0.2f * white : 0.0f);
    }
}
} // namespace

class BankSmoke : public ::testing::TestWithParam<Setting>
{
};

// Every factory program, played for two seconds, gives finite output
// inside the clip bounds.
TEST_P(BankSmoke, EveryProgramPlaysFiniteBoundedOutput)
{
    const Setting s = GetParam();
    AKov engine(nullptr);
    engine.setSampleRate(s.rate);
    engine.setBlockSize(s.block);
    engine.createDspState();

    const size_t block = size_t(s.block);
    // Two seconds rounded up to whole blocks, so the copies below never pass the end: 88200 frames
    // in blocks of 4096 become 22 blocks, 90112 frames.
    const uint64_t frames = (uint64_t(2.0f * s.rate) + block - 1) / block * block;
    std::vector<float> signalL(frames), signalR(frames);
    uint32_t noise = 12345u;
    fillInput(signalL, signalR, 0, s.rate, noise);

    std::vector<float> left(block), right(block), outL(block), outR(block);
    for (uint64_t slot = 0; slot < uint64_t(kProgramCount); ++slot)
    {
        ASSERT_TRUE(engine.selectProgram(slot, 0));
        bool bad = false;
        for (uint64_t done = 0; done < frames && !bad; done += block)
        {
            // The engine writes into its inputs; every program gets them fresh.
            std::copy(signalL.begin() + long(done), signalL.begin() + long(done + block), left.begin());
            std::copy(signalR.begin() + long(done), signalR.begin() + long(done + block), right.begin());
            float* in[2] = {left.data(), right.data()};
            float* out[2] = {outL.data(), outR.data()};
            engine.applyPendingSliders();
            engine.dsp->processSamples(in, out, 2, uint64_t(s.block), 1, s.rate);
            // Written as a negated <= so that NaN, which fails every ordering comparison, counts
            // as bad too.
            for (int32_t i = 0; i < s.block; ++i)
                if (!(std::fabs(outL[size_t(i)]) <= 1.1f) || !(std::fabs(outR[size_t(i)]) <= 1.1f))
                {
                    ADD_FAILURE() << "slot " << slot << " \"" << engine.bank[slot].name << "\" frame " << done + uint64_t(i)
                                  << ": " << outL[size_t(i)] << ", " << outR[size_t(i)];
                    bad = true;
                    break;
                }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(RatesAndBlocks, BankSmoke,
                         ::testing::Values(Setting {44100.0f, 64}, Setting {44100.0f, 512}, Setting {44100.0f, 4096},
                                           Setting {48000.0f, 64}, Setting {48000.0f, 512}, Setting {48000.0f, 4096},
                                           Setting {96000.0f, 64}, Setting {96000.0f, 512}, Setting {96000.0f, 4096}),
                         [](const ::testing::TestParamInfo<Setting>& info) {
                             // Test names may not contain a point, which to_string would put in a
                             // float, so the rate is cast to int: 44100Hz_block64.
                             return std::to_string(int(info.param.rate)) + "Hz_block" + std::to_string(info.param.block);
                         });
