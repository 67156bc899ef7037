// The test tones measured: line frequencies and levels, click spacing, the
// sweep's instantaneous frequency and the noise's level and independence.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/presets/PresetRender.h"

namespace
{
constexpr size_t kRate = 44100;

size_t at(double seconds)
{
    return size_t(seconds * double(kRate));
}

PresetRender silentRender(uint64_t slot, double seconds)
{
    PresetRender p(slot);
    p.engine->dsp->noise.seed(1);
    p.play(std::vector<float>(at(seconds), 0.0f));
    return p;
}

// Times of the clicks: where the output first exceeds a tenth of its peak
// after 50 ms below it.
std::vector<double> clickTimes(const std::vector<float>& s, double* peak)
{
    *peak = 0.0;
    for (float v : s)
        *peak = std::max(*peak, double(std::fabs(v)));
    std::vector<double> times;
    size_t quiet = at(0.05);
    for (size_t i = 0; i < s.size(); ++i)
    {
        if (std::fabs(s[i]) > 0.1 * *peak)
        {
            if (quiet >= at(0.05))
                times.push_back(double(i) / double(kRate));
            quiet = 0;
        }
        else
            ++quiet;
    }
    return times;
}
} // namespace

TEST(TestTonesSignals, LinesSoundAtTheirFrequenciesAndLevels)
{
    struct Line { double hz, amplitude, tolerance; };
    struct Case { uint64_t slot; Line lines[8]; };
    const Case cases[] = {
        // "Add 50/60-cycle Hum": a square-rooted 60 Hz sine, odd harmonics only.
        {266, {{60.0, 0.111, 0.004}, {120.0, 0.0, 0.001}, {180.0, 0.016, 0.004}, {300.0, 0.007, 0.003}}},
        // "Additive Synthesis": 0.25 x 2^(1-n) at 100 n Hz.
        {267, {{100, 0.25, 0.01}, {200, 0.125, 0.01}, {300, 0.0625, 0.005}, {400, 0.03125, 0.003},
               {500, 0.0156, 0.002}, {600, 0.0078, 0.001}, {700, 0.0039, 0.0005}, {800, 0.002, 0.0003}}},
        // "Guitar Tuning": the low E alone (the stored 82.40686 Hz), odd harmonics, no A.
        {269, {{82.40686, 0.233, 0.005}, {3 * 82.40686, 0.021, 0.005}, {109.99997, 0.0, 0.001}}},
        // "Tone Generator": the sine of four modules, a quarter each.
        {272, {{440.0, 0.125, 0.002}}},
    };
    for (const Case& c : cases)
    {
        const PresetRender p = silentRender(c.slot, 3.0);
        SCOPED_TRACE(p.engine->currentRecord->name);
        for (const Line& line : c.lines)
            if (line.hz > 0.0)
            {
                EXPECT_NEAR(lineAmplitude(p.outL, at(0.5), at(3.0), line.hz), line.amplitude, line.tolerance)
                    << line.hz << " Hz";
            }
    }
}

TEST(TestTonesSignals, HumPassesTheInputAndTuningAddsStringsWithoutLoweringOthers)
{
    PresetRender hum(266);
    hum.play(sineSignal(at(2.0), 440.0f, 0.3f));
    EXPECT_NEAR(lineAmplitude(hum.outL, at(0.5), at(2.0), 440.0), 0.6 * 0.3, 0.005);

    // "A volume" raised adds the A; the divisor stays 7 (both stay under the
    // limiter's threshold).
    PresetRender tuning(269);
    tuning.engine->setSliderNormalized(1, 1, 0.5f);
    tuning.play(std::vector<float>(at(3.0), 0.0f));
    EXPECT_GT(lineAmplitude(tuning.outL, at(0.5), at(3.0), 109.99997), 0.15);
    EXPECT_NEAR(lineAmplitude(tuning.outL, at(0.5), at(3.0), 82.40686), 0.233, 0.005);
}

TEST(TestTonesSignals, ClicksKeepTheirBeat)
{
    // "Click Track": 100 BPM.
    double peak = 0.0;
    const PresetRender click = silentRender(268, 4.0);
    const std::vector<double> beats = clickTimes(click.outL, &peak);
    EXPECT_NEAR(peak, 0.25, 0.02);
    ASSERT_GE(beats.size(), 5u);
    for (size_t k = 1; k < beats.size(); ++k)
        EXPECT_NEAR(beats[k] - beats[k - 1], 0.6, 0.002) << "click " << k;

    // "Polyrhythmic Click Track": the double and the triple rate of 60 BPM.
    const PresetRender poly = silentRender(270, 4.0);
    const std::vector<double> onsets = clickTimes(poly.outL, &peak);
    bool halves = false, thirds = false;
    for (double t : onsets)
    {
        const double half = std::fabs(t * 2.0 - std::round(t * 2.0)) / 2.0;
        const double third = std::fabs(t * 3.0 - std::round(t * 3.0)) / 3.0;
        EXPECT_LT(std::min(half, third), 0.003) << t << " s";
        halves = halves || (half < 0.003 && third > 0.01);
        thirds = thirds || (third < 0.003 && half > 0.01);
    }
    EXPECT_TRUE(halves && thirds);
}

TEST(TestTonesSignals, SweepRisesFromZeroToTwiceTheCarrierEachSecond)
{
    const PresetRender p = silentRender(271, 3.0);
    for (double phase : {0.25, 0.5, 0.75})
        for (double second : {1.0, 2.0})
        {
            const double t = second + phase;
            EXPECT_NEAR(zeroCrossingHz(p.outL, at(t - 0.01), at(t + 0.01)), 880.0 * phase, 10.0) << t << " s";
        }
}

TEST(TestTonesSignals, WhiteNoiseHasItsLevelAndTwoIndependentChannels)
{
    const PresetRender p = silentRender(273, 2.0);
    double lr = 0.0, ll = 0.0, rr = 0.0;
    for (size_t i = 0; i < p.outL.size(); ++i)
    {
        lr += double(p.outL[i]) * p.outR[i];
        ll += double(p.outL[i]) * p.outL[i];
        rr += double(p.outR[i]) * p.outR[i];
    }
    EXPECT_NEAR(rms(p.outL, 0, p.outL.size()), 0.1 / std::sqrt(3.0), 0.002);
    EXPECT_NEAR(rms(p.outR, 0, p.outR.size()), 0.1 / std::sqrt(3.0), 0.002);
    EXPECT_LT(std::fabs(lr / std::sqrt(ll * rr)), 0.02);
}
