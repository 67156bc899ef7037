#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "dsp/DspRig.h"
#include "engine/AKov.h"
#include "engine/ModuleCodes.h"

namespace
{
std::vector<float> sine(size_t n, float amplitude, float hz, float rate = 44100.0f)
{
    std::vector<float> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = amplitude * float(std::sin(2.0 * M_PI * double(hz) * double(i) / double(rate)));
    return v;
}

float peakOf(const std::vector<float>& v, size_t from, size_t to)
{
    float p = 0.0f;
    for (size_t i = from; i < to; ++i)
        p = std::max(p, std::fabs(v[i]));
    return p;
}
} // namespace

// One module on both outputs at level 1: the envelope settles near the
// input peak and the output peak near the 0.7 threshold.
TEST(OutputStage, LimiterSettlesNearThreshold)
{
    struct Case { const char* what; float amplitude; bool limits; };
    const Case cases[] = {
        {"full-scale sine is limited", 1.0f, true},
        {"sine above threshold is limited", 0.9f, true},
        {"sine at 0.6 passes unchanged", 0.6f, false},
    };
    const size_t n = 44100;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DspRig rig{int64_t(n)};
        rig.module(0, kSourceStereoIn);
        const std::vector<float> s = sine(n, c.amplitude, 441.0f);
        const auto out = rig.run({s, s});
        const float settled = peakOf(out[0], n / 2, n);
        if (c.limits)
        {
            EXPECT_NEAR(settled, 0.7f, 0.01f);
            EXPECT_NEAR(rig.dsp->limiterEnvelope, c.amplitude, 0.01f);
            EXPECT_NEAR(rig.dsp->limiterGain, 0.7f / c.amplitude, 0.01f);
            EXPECT_EQ(rig.dsp->clipped, 1u);
        }
        else
        {
            for (size_t i = 0; i < n; ++i)
                ASSERT_NEAR(out[0][i], s[i], 1e-6f) << i;
            EXPECT_EQ(rig.dsp->clipped, 0u);
        }
        for (size_t i = 0; i < n; ++i)
            ASSERT_EQ(out[0][i], out[1][i]) << i;
    }
}

// After a loud passage the gain stays where it was for half a second of
// samples, then the release begins.
TEST(OutputStage, LimiterHoldThenRelease)
{
    struct Case { float rate; int64_t hold; };
    const Case cases[] = {{44100.0f, 22050}, {48000.0f, 24000}, {96000.0f, 48000}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rate);
        const size_t loud = 500;
        const size_t n = loud + size_t(c.hold) + 200;
        DspRig rig{int64_t(n)};
        rig.dsp->setLimiterRate(c.rate);
        rig.dsp->holdCounter = rig.dsp->holdLength;
        EXPECT_EQ(rig.dsp->holdLength, c.hold);
        rig.module(0, kSourceLeftIn, true, false);
        std::vector<float> in(n, 0.1f);
        for (size_t i = 0; i < loud; ++i)
            in[i] = 1.0f;
        const auto out = rig.run({in}, 1, c.rate);
        const float held = out[0][loud];
        EXPECT_LT(held, 0.1f);
        for (size_t q = 0; q < size_t(c.hold); ++q)
            ASSERT_EQ(out[0][loud + q], held) << q;
        EXPECT_GT(out[0][loud + size_t(c.hold)], held);
        EXPECT_GT(out[0][n - 1], out[0][loud + size_t(c.hold)]);
    }
}

TEST(OutputStage, ReplaceFlagAndClip)
{
    struct Case { const char* what; uint32_t replace; float input; float prefill; float expected; bool clips; };
    const Case cases[] = {
        {"replace writes", 1, 0.3f, 0.25f, 0.3f, false},
        {"replace 0 adds", 0, 0.3f, 0.25f, 0.55f, false},
        {"only the low 8 bits count", 0x100, 0.3f, 0.25f, 0.55f, false},
        {"low bits set replace", 0x101, 0.3f, 0.25f, 0.3f, false},
        {"spike above 1.1 is clipped", 1, 3.0f, 0.0f, 1.1f, true},
        {"spike below -1.1 is clipped", 1, -3.0f, 0.0f, -1.1f, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DspRig rig(8);
        rig.module(0, kSourceLeftIn, true, true);
        std::vector<float> in(8, 0.0f);
        in[0] = c.input;
        const auto out = rig.run({in, in}, c.replace, 44100.0f, c.prefill);
        EXPECT_NEAR(out[0][0], c.expected, 1e-6f);
        EXPECT_NEAR(out[1][0], c.expected, 1e-6f);
        EXPECT_EQ(rig.dsp->clipped, c.clips ? 1u : 0u);
        EXPECT_EQ(rig.rt->outSum[0], 0.0f);
    }
}

// Contributions per output channel are averaged; a channel that nothing
// feeds is silent.
TEST(OutputStage, ChannelSumsAreNormalised)
{
    DspRig rig(16);
    rig.module(0, kSourceLeftIn, true, false);
    rig.module(1, kSourceRightIn, true, false);
    rig.rec->outLevel[1][0] = 0.5f;
    const auto out = rig.run(constantInput(2, 16, 0.4f, 0.8f));
    EXPECT_FLOAT_EQ(rig.rt->outScale[0], 0.5f);
    EXPECT_EQ(rig.rt->outScale[1], 0.0f);
    for (size_t i = 0; i < 16; ++i)
    {
        ASSERT_NEAR(out[0][i], (0.4f + 0.8f * 0.5f) * 0.5f, 1e-6f);
        ASSERT_EQ(out[1][i], 0.0f);
    }
}

// A one-channel call: channel 0 only, the limiter sees channel 0 only.
TEST(OutputStage, MonoCall)
{
    DspRig rig(8192);
    rig.module(0, kSourceStereoIn);
    const std::vector<float> s = sine(8192, 1.0f, 441.0f);
    const auto out = rig.run({s});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(peakOf(out[0], 4096, 8192), 0.7f, 0.01f);
    EXPECT_EQ(rig.rt->outCount[0], 1.0f);
    EXPECT_EQ(rig.dsp->clipped, 1u);
}

TEST(OutputStage, ClipIndicatorLatch)
{
    AKov engine(nullptr);
    engine.createDspState();
    engine.dsp->clipped = 1;
    engine.setClipIndicator();
    EXPECT_EQ(engine.dsp->clipIndicator, 1u);
    engine.clearClipIndicator();
    EXPECT_EQ(engine.dsp->clipIndicator, 0u);
    EXPECT_EQ(engine.dsp->clipped, 0u);
}

// Runaway feedback: a module mixing itself back at four times its level
// doubles every sample and overflows within a block. The host never gets a
// non-finite or out-of-range sample, and once the feedback is turned down
// the engine plays exactly as one that never ran away.
TEST(OutputStage, RunawayFeedbackRecovers)
{
    const size_t n = 512;
    DspRig rig{int64_t(n)};
    rig.module(0, kSourceLeftIn, true, true);
    rig.route(0, 0, kModMix, 0, 4.0f);
    const std::vector<float> s = sine(n, 0.5f, 441.0f);
    for (int block = 0; block < 4; ++block)
    {
        const auto out = rig.run({s, s});
        for (size_t ch = 0; ch < 2; ++ch)
            for (size_t i = 0; i < n; ++i)
            {
                ASSERT_TRUE(std::isfinite(out[ch][i])) << block << " " << i;
                ASSERT_LE(std::fabs(out[ch][i]), 1.1f);
            }
    }
    EXPECT_EQ(rig.dsp->clipped, 1u);

    rig.rec->modAmount[0][0] = 0.5f;
    DspRig calm{int64_t(n)};
    calm.module(0, kSourceLeftIn, true, true);
    calm.route(0, 0, kModMix, 0, 0.5f);
    for (int block = 0; block < 3; ++block)
    {
        const auto got = rig.run({s, s});
        const auto want = calm.run({s, s});
        for (size_t ch = 0; ch < 2; ++ch)
            for (size_t i = 0; i < n; ++i)
                ASSERT_EQ(got[ch][i], want[ch][i]) << block << " " << ch << " " << i;
    }
}

// A channel the mono rule skips still collects the Ampl Mod a follower sends
// it; the product of those inputs overflows there, and its 16-bit count
// wraps every 65,536 samples. Nothing hears it, so nothing restarts: the
// heard channel plays on at its level and the write position keeps moving.
TEST(OutputStage, OverflowInASkippedChannelRestartsNothing)
{
    const size_t n = 512;
    DspRig rig{int64_t(n), uint32_t(1) << 16};
    // A follower of 0.75 puts out 0.5; the Ampl Mod gain is 4 x 0.5 / 2 + 0.5.
    rig.module(0, kSourceLeftIn, false, false);
    rig.rec->processType[0] = kProcessEnvFollow;
    rig.route(0, 0, kModAmpl, 1, 4.0f);
    rig.module(1, kSourceRightIn, true, false);
    const std::vector<float> left(n, 0.75f), right(n, 0.25f);
    uint64_t played = 0;
    for (int b = 0; played < 2 * 65536 + 4 * n; ++b, played += n)
    {
        const auto out = rig.run({left, right});
        for (size_t i = 0; i < n; ++i)
            ASSERT_NEAR(out[0][i], 0.25f * 1.5f, 1e-6) << "block " << b << " sample " << i;
        ASSERT_EQ(rig.rt->clearPoolRequest, 0) << "restarted after block " << b;
        ASSERT_EQ(rig.rt->writePos, (played + n) % (uint64_t(1) << 16)) << "block " << b;
    }
    EXPECT_FALSE(std::isfinite(rig.rt->ampProduct[1][1])) << "the unheard product did overflow";
}

// Non-finite host input is not passed on; the next clean block is normal.
TEST(OutputStage, NonFiniteInputIsNotPassedOn)
{
    const float bad[] = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::quiet_NaN()};
    for (float b : bad)
    {
        SCOPED_TRACE(b);
        DspRig rig(64);
        rig.module(0, kSourceLeftIn, true, false);
        rig.rec->processType[0] = kProcessLowPass;
        rig.rec->filterFreq[0] = 1000.0f;
        rig.rec->filterQ[0] = 0.7f;
        std::vector<float> in(64, 0.25f);
        in[10] = b;
        const auto out = rig.run({in});
        for (size_t i = 0; i < 64; ++i)
            ASSERT_TRUE(std::isfinite(out[0][i])) << i;
        DspRig fresh(64);
        fresh.module(0, kSourceLeftIn, true, false);
        fresh.rec->processType[0] = kProcessLowPass;
        fresh.rec->filterFreq[0] = 1000.0f;
        fresh.rec->filterQ[0] = 0.7f;
        const auto got = rig.run({std::vector<float>(64, 0.25f)});
        const auto want = fresh.run({std::vector<float>(64, 0.25f)});
        for (size_t i = 0; i < 64; ++i)
            ASSERT_EQ(got[0][i], want[0][i]) << i;
    }
}

// One finite input sample beyond 60 dB above full scale is taken as a
// fault, as a non-finite one is: it never reaches the output, and the
// modules restart, so the next block plays at the input's level again. At
// the bound and below it reaches the limiter, whose envelope it raises to
// no more than 1000 times its attack step, and the gain is back within 3 s.
// On an input no module takes, it changes nothing.
TEST(OutputStage, OneHugeInputSampleMutesForLessThanThreeSeconds)
{
    struct Case { float value; bool restarts; bool unusedInput; };
    const Case cases[] = {{3.0e38f, true, false}, {-1.0e20f, true, false}, {1.0e10f, true, false},
                          {1001.0f, true, false}, {1000.0f, false, false}, {-999.0f, false, false},
                          {3.0e38f, false, true}};
    const size_t n = 512;
    const size_t spikeBlock = 10;
    const size_t blocks = spikeBlock + 1 + size_t(3.0 * 44100.0) / n;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.value << (c.unusedInput ? " on the unused input" : ""));
        DspRig rig{int64_t(n)};
        rig.module(0, c.unusedInput ? kSourceRightIn : kSourceLeftIn, true, true);
        const std::vector<float> level(n, 0.25f);
        bool limited = false;
        for (size_t b = 0; b < blocks; ++b)
        {
            std::vector<float> left = level;
            if (b == spikeBlock)
                left[100] = c.value;
            const auto out = rig.run({left, level});
            for (size_t ch = 0; ch < 2; ++ch)
                for (size_t i = 0; i < n; ++i)
                    ASSERT_LE(std::fabs(out[ch][i]), 1.1f) << "block " << b << " sample " << i;
            if (b == spikeBlock)
            {
                EXPECT_EQ(rig.rt->clearPoolRequest, c.restarts ? 1 : 0);
                if (c.restarts)
                {
                    EXPECT_LT(std::fabs(out[0][100]), 1.0e-12f) << "the sample itself is silenced";
                }
            }
            if (b > spikeBlock && (c.restarts || c.unusedInput))
            {
                ASSERT_EQ(out[0], level) << "block " << b;
            }
            limited = limited || (b > spikeBlock && out[0][0] < 0.2f);
        }
        // The last block starts 3 s after the spike.
        EXPECT_EQ(rig.dsp->limiterGain, 1.0f);
        EXPECT_EQ(limited, !c.restarts && !c.unusedInput) << "the limiter took it";
    }
}

// After one non-finite input sample every program that draws no noise
// returns to exactly what a fresh engine plays: lines, signal states,
// oscillator phases, write position and limiter all start again once the
// value is caught (at once, or when a delay line gives it back). A program
// in which no module meets it plays on as if it had not come.
TEST(OutputStage, AfterANonFiniteInputEveryProgramPlaysAsAFreshEngine)
{
    const size_t n = 512;
    // The same in every block, so the restart may come at any block's end.
    std::vector<float> clean(n);
    for (size_t i = 0; i < n; ++i)
        clean[i] = 0.5f * float(std::sin(2.0 * M_PI * double(i) / 64.0)) + (i == 100 ? 0.4f : 0.0f);
    std::vector<float> bad = clean;
    bad[10] = std::numeric_limits<float>::quiet_NaN();
    const auto play = [&](AKov& engine, const std::vector<float>& x) {
        std::vector<float> l = x, r = x, outL(n), outR(n);
        float* in[2] = {l.data(), r.data()};
        float* out[2] = {outL.data(), outR.data()};
        engine.applyPendingSliders();
        engine.dsp->processSamples(in, out, 2, n, 1, 44100.0f);
        outL.insert(outL.end(), outR.begin(), outR.end());
        return outL;
    };
    const auto engineFor = [](uint64_t program) {
        auto engine = std::make_unique<AKov>(nullptr);
        engine->createDspState();
        engine->setBlockSize(int32_t(n));
        engine->resetEngine();
        engine->selectProgram(program, 1);
        return engine;
    };
    for (uint64_t program = 0; program <= kLastProgram; ++program)
    {
        auto hit = engineFor(program);
        const PresetRecord& r = *hit->currentRecord;
        SCOPED_TRACE(testing::Message() << program << " " << std::string(r.name, strnlen(r.name, kTextFieldSize)));
        bool noise = false;
        for (int m = 0; m < kModuleCount; ++m)
            noise = noise || (r.moduleOn[m] != 0 && r.sourceType[m] == kSourceNoise);
        if (noise)
            continue;

        // Played for a while first, so that phases and lines have moved on.
        for (int b = 0; b < 3; ++b)
            play(*hit, clean);
        // Gets the clean block instead: a value no module meets changes nothing.
        auto twin = engineFor(program);
        for (int b = 0; b < 3; ++b)
            play(*twin, clean);
        bool restarted = false;
        bool unchanged = true;
        for (int b = 0; b < 200 && !restarted; ++b)
        {
            const auto out = play(*hit, b == 0 ? bad : clean);
            for (float v : out)
                ASSERT_TRUE(std::isfinite(v));
            unchanged = unchanged && out == play(*twin, clean);
            // A restart leaves the pool to be cleared before the next block.
            restarted = hit->modRuntime->clearPoolRequest == 1;
        }
        if (!restarted)
        {
            EXPECT_TRUE(unchanged) << "the value stayed unseen, yet the sound changed";
            continue;
        }
        // Run-time counts a factory record stores are used up in the first
        // sample after preparation; the restart leaves them at 0.
        auto fresh = engineFor(program);
        PresetRecord& prepared = *fresh->currentRecord;
        std::memset(prepared.ampModInputs, 0, sizeof(prepared.ampModInputs));
        std::memset(prepared.trackedFilterInputs, 0, sizeof(prepared.trackedFilterInputs));
        std::memset(prepared.trackedFreqInputs, 0, sizeof(prepared.trackedFreqInputs));
        for (int b = 0; b < 8; ++b)
            ASSERT_TRUE(play(*hit, clean) == play(*fresh, clean)) << "block " << b;
    }
}

// The limiter's attack, release and hold follow the host's rate from the
// reset and the first selection on, as a re-selection sets them.
TEST(OutputStage, LimiterTimesFollowTheHostRateAtOnce)
{
    for (float rate : {48000.0f, 96000.0f, 192000.0f})
    {
        SCOPED_TRACE(rate);
        AKov engine(nullptr);
        engine.createDspState();
        engine.setSampleRate(rate);
        engine.setBlockSize(512);
        engine.resetEngine();
        const DspState& d = *engine.dsp;
        const float attack = float(std::exp(-1.0 / (double(rate) * double(d.attackTime))));
        const float release = float(std::exp(-1.0 / (double(rate) * double(d.releaseTime))));
        for (const char* step : {"host reset", "first selection", "re-selection"})
        {
            SCOPED_TRACE(step);
            if (std::string(step) != "host reset")
                engine.selectProgram(30, 1);
            EXPECT_EQ(d.holdLength, int64_t(rate * 0.5f));
            EXPECT_EQ(d.holdCounter, d.holdLength);
            EXPECT_EQ(d.attackCoef, attack);
            EXPECT_EQ(d.releaseCoef, release);
        }
    }
}
