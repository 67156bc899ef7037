#include <gtest/gtest.h>

#include <cmath>

#include "dsp/DspRig.h"
#include "engine/dsp/Sources.h"

namespace
{
std::vector<float> ramp(size_t n, float start, float slope)
{
    std::vector<float> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = start + slope * float(i);
    return v;
}
} // namespace

// A sender below its target acts in the same sample, one above it (or the
// module itself) in the next sample.
TEST(Modulation, MixSameAndNextSample)
{
    struct Case { const char* what; int sender; int receiver; int lag; };
    const Case cases[] = {
        {"lower index sends: same sample", 0, 1, 0},
        {"higher index sends: next sample", 1, 0, 1},
        {"far lower index: same sample", 2, 7, 0},
    };
    const size_t n = 128;
    const std::vector<float> left = ramp(n, 0.01f, 0.001f);
    const std::vector<float> right = ramp(n, -0.3f, 0.002f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DspRig rig{int64_t(n)};
        rig.module(c.sender, kSourceRightIn, false, false);
        rig.route(c.sender, 0, kModMix, c.receiver, 0.5f);
        rig.module(c.receiver, kSourceLeftIn, true, false);
        const auto out = rig.run({left, right});
        for (size_t i = 0; i < n; ++i)
        {
            const float sent = i >= size_t(c.lag) ? 0.5f * right[i - size_t(c.lag)] : 0.0f;
            ASSERT_NEAR(out[0][i], (left[i] + sent) * 0.5f, 1e-6f) << i;
        }
        EXPECT_FLOAT_EQ(rig.dsp->mixScale[c.receiver], 0.5f);
    }
}

// A module without a sounding source carries the average of its Mix inputs.
TEST(Modulation, MixIntoSilentSourceAverages)
{
    DspRig rig(64);
    rig.module(0, kSourceLeftIn, false, false);
    rig.module(1, kSourceRightIn, false, false);
    rig.module(2, kSourceNoOsc, true, true);
    rig.route(0, 0, kModMix, 2, 1.0f);
    rig.route(1, 1, kModMix, 2, 1.0f);
    const auto out = rig.run(constantInput(2, 64, 0.6f, 0.2f));
    for (size_t i = 0; i < 64; ++i)
        ASSERT_NEAR(out[0][i], 0.4f, 1e-6f) << i;
}

// Amplitude kinds multiply the target by the product of the factors that
// arrived: Ampl Mod (a y) / 2 + 1/2, Ring Mod a y.
TEST(Modulation, AmplitudeFactors)
{
    struct Send { uint16_t kind; float amount; float signal; };
    struct Case { const char* what; std::vector<Send> sends; float factor; };
    const Case cases[] = {
        {"ampl mod full up", {{kModAmpl, 1.0f, 1.0f}}, 1.0f},
        {"ampl mod full down", {{kModAmpl, 1.0f, -1.0f}}, 0.0f},
        {"ampl mod half", {{kModAmpl, 0.5f, 0.4f}}, 0.6f},
        {"two ampl mods 1 and -1 silence", {{kModAmpl, 1.0f, 1.0f}, {kModAmpl, 1.0f, -1.0f}}, 0.0f},
        {"ring mod", {{kModRing, 1.0f, 0.5f}}, 0.5f},
        {"ring mod with amount", {{kModRing, -2.0f, 0.25f}}, -0.5f},
        {"ring and ampl multiply", {{kModRing, 1.0f, 0.5f}, {kModAmpl, 1.0f, 0.5f}}, 0.375f},
        {"ampl then ring", {{kModAmpl, 1.0f, 0.5f}, {kModRing, 1.0f, 0.5f}}, 0.375f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DspRig rig(32);
        // Senders 0 and 1 carry their signal as a DC input through Mix of
        // a silent source; the receiver is module 5.
        for (size_t k = 0; k < c.sends.size(); ++k)
        {
            const int carrier = int(k);
            rig.module(carrier, kSourceLeftIn, false, false);
            rig.rec->processType[carrier] = kProcessDcOffset;
            rig.rec->dcOffset[carrier] = c.sends[k].signal - 0.5f;
            rig.route(carrier, 0, c.sends[k].kind, 5, c.sends[k].amount);
        }
        rig.module(5, kSourceRightIn, true, false);
        const auto out = rig.run(constantInput(2, 32, 0.5f, 0.6f));
        for (size_t i = 0; i < 32; ++i)
            ASSERT_NEAR(out[0][i], 0.6f * c.factor, 2e-6f) << i;
        EXPECT_EQ(rig.rec->ampModInputs[5][0], 0);
    }
}

// The frequency a target oscillator runs at, seen through its phase.
TEST(Modulation, FreqModScalesTheTargetFrequency)
{
    struct Case { const char* what; float signal; float amount; float expectedHz; };
    const Case cases[] = {
        {"no modulation", 0.0f, 1.0f, 441.0f},
        {"full up doubles", 1.0f, 1.0f, 882.0f},
        {"full down stops", -1.0f, 1.0f, 0.0f},
        {"half amount", 1.0f, 0.5f, 661.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DspRig rig(100);
        rig.module(0, kSourceLeftIn, false, false);
        rig.route(0, 0, kModFreq, 1, c.amount);
        rig.module(1, kSourceSine, false, false, 441.0f);
        rig.run(constantInput(1, 100, c.signal));
        const float f = 441.0f + c.amount * c.signal * 441.0f;
        EXPECT_FLOAT_EQ(f, c.expectedHz);
        const float step = 6.2831855f * (1.0f / 44100.0f);
        float phase = 0.0f;
        for (int i = 0; i < 100; ++i)
            phase = DspState::reducePhase(phase + f * step);
        EXPECT_EQ(rig.rec->oscPhase[1][0], phase);
    }
}

// Mod A Mod / Mod B Mod change the target's own amounts by (1 + input).
TEST(Modulation, AmountModulation)
{
    struct Case { const char* what; uint16_t kind; float signal; float gain; };
    const Case cases[] = {
        {"mod A amount to 0", kModAmountA, -1.0f, 0.0f},
        {"mod A amount doubled", kModAmountA, 1.0f, 2.0f},
        {"mod B kind aimed at mod A does nothing", kModAmountB, 1.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DspRig rig(32);
        rig.module(0, kSourceRightIn, false, false);
        rig.route(0, 0, c.kind, 1, 1.0f);
        // Module 1 carries 0.25 and mixes it into module 2 with amount 0.5.
        rig.module(1, kSourceLeftIn, false, false);
        rig.route(1, 0, kModMix, 2, 0.5f);
        rig.module(2, kSourceNoOsc, true, false);
        const auto out = rig.run({std::vector<float>(32, 0.25f), std::vector<float>(32, c.signal)});
        for (size_t i = 0; i < 32; ++i)
            ASSERT_NEAR(out[0][i], 0.25f * 0.5f * c.gain, 1e-6f) << i;
    }
}

// Pan Mod averages its inputs into a position; -1 is full left, +1 full
// right. Panned by a lower index a stereo module counts in both outputs for
// each of its channels; panned by a higher index only once per channel, and
// its pan arrives one sample late.
TEST(Modulation, Pan)
{
    struct Case { const char* what; int sender; int receiver; float position; float left; float right; };
    const Case cases[] = {
        {"lower sender, full left", 0, 1, -1.0f, 0.25f, 0.0f},
        {"lower sender, centre", 0, 1, 0.0f, 0.125f, 0.125f},
        {"lower sender, full right", 0, 1, 1.0f, 0.0f, 0.25f},
        {"lower sender, beyond right is limited", 0, 1, 3.0f, 0.0f, 0.25f},
        {"higher sender, full left", 1, 0, -1.0f, 0.5f, 0.0f},
        {"higher sender, centre", 1, 0, 0.0f, 0.25f, 0.25f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DspRig rig(64);
        rig.module(c.sender, kSourceRightIn, false, false);
        rig.route(c.sender, 0, kModPan, c.receiver, 1.0f);
        rig.module(c.receiver, kSourceLeftIn, true, true);
        const auto out = rig.run(constantInput(2, 64, 0.25f, c.position));
        for (size_t i = 1; i < 64; ++i)
        {
            ASSERT_NEAR(out[0][i], c.left, 1e-6f) << i;
            ASSERT_NEAR(out[1][i], c.right, 1e-6f) << i;
        }
        if (c.sender > c.receiver)
        {
            // Sample 0 has no pan input yet: the centre.
            EXPECT_NEAR(out[0][0], 0.25f, 1e-6f);
            EXPECT_NEAR(out[1][0], 0.25f, 1e-6f);
        }
        else
        {
            // Consumed and cleared within the receiver's own step.
            EXPECT_EQ(rig.rt->panSum[c.receiver][0], 0.0f);
        }
    }
}

// A sender whose target is off or out of range sends nothing.
TEST(Modulation, TargetsOffOrOutOfRangeReceiveNothing)
{
    for (uint16_t target : {uint16_t(3), uint16_t(8), uint16_t(0xFFFF)})
    {
        SCOPED_TRACE(target);
        DspRig rig(16);
        rig.module(0, kSourceLeftIn, true, false);
        rig.route(0, 0, kModMix, target, 1.0f);
        rig.run(constantInput(1, 16, 0.5f));
        for (int m = 0; m < kModuleCount; ++m)
            EXPECT_EQ(rig.rt->mixSum[m][0], 0.0f) << m;
    }
}
