// "Utilities" presets heard as the tools they are: the gain and offset each
// output applies to the inputs, the comb and rumble filters' notches and the
// plain delays' echoes. Inputs stay quiet enough (0.3) that the limiter
// does not act.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/presets/PresetRender.h"
#include "tests/presets/SignalMeasures.h"

namespace
{
// The tests play known signals and work out from the outputs what a preset did to them. Steady
// sines go through fitToInput or sineGain, which read only the second second and so leave the
// start out; silence, constants, noise and impulses cover what a fitted gain cannot show, such as
// exact zeros and echo times. Each case plays through its own PresetRender.
constexpr size_t kRate = 44100;

// out = gain x left input + offset, fitted over the second second.
struct Fit
{
    double gain;
    double offset;
    double residual;
};

// Least-squares line through the points (in, out). Both vectors need at least 2 * kRate samples,
// and the input must vary, since a constant makes the gain's divisor zero. A 440 Hz sine fills the
// second with whole cycles, so sx is near 0 and the offset is close to the mean of out.
Fit fitToInput(const std::vector<float>& out, const std::vector<float>& in)
{
    double sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
    const double n = double(kRate);
    for (size_t i = kRate; i < 2 * kRate; ++i)
    {
        sx += in[i];
        sy += out[i];
        sxx += double(in[i]) * in[i];
        sxy += double(in[i]) * out[i];
    }
    const double gain = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    const double offset = (sy - gain * sx) / n;
    // The largest single miss, not an average, so that distortion shows even where the fitted gain
    // looks right.
    double residual = 0.0;
    for (size_t i = kRate; i < 2 * kRate; ++i)
        residual = std::max(residual, std::fabs(out[i] - (gain * in[i] + offset)));
    return {gain, offset, residual};
}

// Gain of the left output alone: a line of 0.225 from the 0.3 sine reads as 0.75.
double sineGain(uint64_t slot, double hz)
{
    PresetRender p(slot);
    p.play(sineSignal(2 * kRate, float(hz), 0.3f));
    return lineAmplitude(p.outL, kRate, 2 * kRate, hz) / 0.3;
}
} // namespace

TEST(UtilitiesSignals, OutputsAreTheInputsScaledAndOffset)
{
    struct Case
    {
        uint64_t slot;
        const char* name;
        bool leftOnly; // else the same sine on both inputs
        // Gains are relative to the one sine. With it on both inputs they sum what each input
        // adds, hence two rows for slot 338: left alone gives -0.5, equal inputs cancel to 0.
        double gainL, gainR, offset;
    };
    const Case cases[] = {
        {326, "Adjust L/R Balance", true, 0.7, 0.0, 0.0},
        {327, "Bipolar->Unipolar", false, 0.5, 0.5, 0.5},
        {328, "Correct DC Offset", false, 0.65, 0.65, -0.0325},
        {332, "Left -> Both", true, 0.7, 0.7, 0.0},
        {334, "Right -> Both", true, 0.0, 0.0, 0.0},
        {333, "Phase Inverter", false, 0.7, -0.7, 0.0},
        {338, "Stereo->Difference", true, -0.5, -0.5, 0.0},
        {338, "Stereo->Difference, equal inputs", false, 0.0, 0.0, 0.0},
        {339, "Stereo->Mono", true, 0.35, 0.35, 0.0},
        {340, "Stereo->Sum&Diff", true, 0.35, -0.75, 0.0},
        {341, "Swap Channels", true, 0.0, 0.7, 0.0},
        {343, "Zero Left Channel", false, 0.0, 0.7, 0.0},
        {344, "Zero Right Channel", false, 0.7, 0.0, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<float> sine = sineSignal(2 * kRate, 440.0f, 0.3f);
        PresetRender p(c.slot);
        p.play(sine, c.leftOnly ? std::vector<float>(sine.size(), 0.0f) : sine);
        const Fit left = fitToInput(p.outL, sine);
        const Fit right = fitToInput(p.outR, sine);
        EXPECT_NEAR(left.gain, c.gainL, 1e-4);
        EXPECT_NEAR(right.gain, c.gainR, 1e-4);
        EXPECT_NEAR(left.offset, c.offset, 1e-4);
        EXPECT_NEAR(right.offset, c.offset, 1e-4);
        EXPECT_LT(std::max(left.residual, right.residual), 1e-4);
    }

    // Silence stays silence or becomes the offset alone.
    struct Silent { uint64_t slot; double level; };
    // Silence would make the divisor in fitToInput zero, so single samples are read instead.
    for (const Silent& s : {Silent{327, 0.5}, Silent{328, -0.0325}, Silent{326, 0.0}})
    {
        PresetRender p(s.slot);
        p.play(std::vector<float>(2 * kRate, 0.0f));
        EXPECT_NEAR(p.outL[kRate], s.level, 1e-6) << p.record().name;
        EXPECT_NEAR(p.outR[2 * kRate - 1], s.level, 1e-6) << p.record().name;
    }
}

TEST(UtilitiesSignals, ZeroedChannelsAreExactlyZero)
{
    // The inputs get noise from different seeds, and the comparison is exact from the first sample
    // on; the fit above would let a leak under 1e-4 pass.
    const std::vector<float> noiseL = noiseSignal(kRate, 0.3f, 3);
    const std::vector<float> noiseR = noiseSignal(kRate, 0.3f, 4);
    PresetRender left(343);
    left.play(noiseL, noiseR);
    PresetRender right(344);
    right.play(noiseL, noiseR);
    for (size_t i = 0; i < kRate; ++i)
    {
        ASSERT_EQ(left.outL[i], 0.0f) << i;
        ASSERT_EQ(right.outR[i], 0.0f) << i;
    }
}

TEST(UtilitiesSignals, UnipolarToBipolarDoublesTheDistanceFromHalf)
{
    // The input is constant, so one late sample is enough: 0.15 gives -0.7, 0.5 gives 0 and 0.85
    // gives 0.7.
    for (float x : {0.15f, 0.4f, 0.5f, 0.6f, 0.85f})
    {
        PresetRender p(342);
        p.play(std::vector<float>(kRate, x));
        EXPECT_NEAR(p.outL[kRate - 1], 2.0 * (double(x) - 0.5), 1e-4) << x;
        EXPECT_NEAR(p.outR[kRate - 1], 2.0 * (double(x) - 0.5), 1e-4) << x;
    }
}

TEST(UtilitiesSignals, CombAndRumbleFiltersCutWhereTheyShould)
{
    // The 16.7 ms comb notches 60 Hz and 120 Hz and passes 90 Hz at its peak
    // (computed 0.005 and 0.75; each output averages its two modules).
    const double peak = sineGain(330, 90.0);
    // A 16.7 ms delay is one whole period at 60 Hz, where subtracting the copy cancels, and one
    // and a half at 90 Hz, where it reinforces. The factor 0.0316 is 30 dB, so the notches must
    // stay under about 0.024.
    EXPECT_NEAR(peak, 0.75, 0.01);
    EXPECT_LT(sineGain(330, 60.0), peak * 0.0316);
    EXPECT_LT(sineGain(330, 120.0), peak * 0.0316);
    // The 8.3 ms comb notches 60 Hz and 181 Hz and passes 120 Hz.
    const double pass = sineGain(331, 120.0);
    // 8.3 ms is half a period at 60.24 Hz, so here the copy is added and the notches fall at odd
    // multiples: 3 x 60.24 is 180.7 Hz.
    EXPECT_NEAR(pass, 0.8, 0.01);
    EXPECT_LT(sineGain(331, 60.24), pass * 0.0316);
    EXPECT_LT(sineGain(331, 180.7), pass * 0.0316);
    // Three high-passes at 90 Hz: 60 Hz lies about 22 dB below 1 kHz.
    const double db = 20.0 * std::log10(sineGain(335, 60.0) / sineGain(335, 1000.0));
    EXPECT_NEAR(db, -22.0, 1.5);
}

TEST(UtilitiesSignals, FeedbackEliminatorWobblesItsShortDelay)
{
    PresetRender p(329);
    p.play(sineSignal(4 * kRate, 440.0f, 0.3f));
    std::vector<double> times;
    const std::vector<double> cents = pitchCents(p.outL, kRate, 4 * kRate, 440.0, &times);
    const auto [flat, sharp] = std::minmax_element(cents.begin(), cents.end());
    EXPECT_NEAR(*flat, -11.0, 1.0);
    EXPECT_NEAR(*sharp, 11.0, 1.0);
    // The pitch points follow the signal's periods, not a fixed 1000 a second as in an envelope,
    // so their rate comes from the times.
    EXPECT_NEAR(swingRate(cents, double(cents.size()) / (times.back() - times.front())), 4.0, 0.05);

    PresetRender impulse(329);
    impulse.play(impulseSignal(kRate / 10, 0.5f));
    // Comparing absolute values finds an inverted echo too; 5 ms at 44100 Hz is 220.5 samples.
    const auto loudest = std::max_element(impulse.outL.begin(), impulse.outL.end(),
                                          [](float a, float b) { return std::fabs(a) < std::fabs(b); });
    EXPECT_NEAR(double(loudest - impulse.outL.begin()), 220.5, 12.0) << "about 5 ms, the LFO starting at 0";
}

TEST(UtilitiesSignals, PlainDelaysEchoAfterTheirTimes)
{
    struct Case { uint64_t slot; const char* name; bool right; double seconds; };
    const Case cases[] = {
        {336, "Simple Delay", false, 2.0},
        {337, "Stereo Delay, left", false, 1.0},
        {337, "Stereo Delay, right", true, 1.5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PresetRender p(c.slot);
        p.play(impulseSignal(size_t(2.5 * double(kRate)), 0.5f));
        const std::vector<float>& out = c.right ? p.outR : p.outL;
        const size_t at = size_t(c.seconds * double(kRate) + 0.5);
        // Each output averages its two modules: the dry path at level 1
        // and the echo at 0.6.
        EXPECT_NEAR(out[0], 0.25, 1e-6) << "the dry path";
        // From the 0.5 impulse, 0.5 x 0.6 / 2 = 0.15.
        EXPECT_NEAR(out[at], 0.15, 1e-6) << "the echo";
        // All other samples must be silent: a repeat of the left 1 s echo would land at 2 s, still
        // inside the 2.5 s played, and fail here.
        for (size_t i = 1; i < out.size(); ++i)
        {
            if (i != at)
            {
                ASSERT_LT(std::fabs(out[i]), 1e-6f) << i;
            }
        }
    }
}
