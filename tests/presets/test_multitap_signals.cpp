// Multitap presets heard as a listener would: tap times and weights, reverb
// tails and the comb of a short loop.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "tests/presets/PresetRender.h"
#include "tests/presets/SignalMeasures.h"

namespace
{
// Presets chosen by slot are fed an impulse or a short burst, and their output is measured as
// peaks around given times, rms over spans, window levels or the strength of single frequencies.
// PresetRender leaves both sides in outL and outR after play, and the measures read from there.
// Many limits are ratios to the loudest sample or to another render, so they hold whatever the
// preset's overall gain. The last test also sends changed slider values to the engine, which has
// to happen before play.
constexpr size_t kRate = 44100;

// Largest magnitude of either sign, or 0 for an empty signal.
double maxOf(const std::vector<float>& s)
{
    double peak = 0.0;
    for (float v : s)
        peak = std::max(peak, double(std::fabs(v)));
    return peak;
}

// Seconds from the end of a 0.3 s 1 kHz burst until the 10 ms level stays
// 60 dB below its loudest.
double decayTime(uint64_t slot, double seconds)
{
    PresetRender p(slot);
    p.play(toneBurst(size_t(seconds * kRate), 1000.0f, 0.5f, 0.3));
    // 441 samples to a window, so the result moves in steps of 10 ms.
    const std::vector<double> levels = levelCurve(p.outL, kRate / 100);
    const double loudest = *std::max_element(levels.begin(), levels.end());
    size_t last = 0;
    // Runs through to the end instead of stopping at the first quiet window, so a dip between two
    // echoes does not pass for the end of the tail.
    for (size_t w = 0; w < levels.size(); ++w)
        if (levels[w] > loudest * 1e-3)
            last = w;
    // Takes the end of the last loud window and subtracts the burst: window 94 gives 0.95 - 0.3 =
    // 0.65 s. A tail longer than the render is cut off at seconds - 0.3.
    return double(last + 1) * 0.01 - 0.3;
}
} // namespace

TEST(MultitapSignals, TapsArriveAtTheirTimesAndNowhereElse)
{
    struct Tap { double ms; double level; }; // level 0: present, weight not checked
    // leftInOnly silences the right input; right selects the output side that is examined.
    struct Case { uint64_t slot; bool leftInOnly; bool right; std::vector<Tap> taps; };
    const Case cases[] = {
        // "Multi-Delay Bell": the bell's weights.
        {177, false, false, {{0, 0.35}, {130, 0.875}, {260, 1.4}, {390, 1.75}, {520, 1.75}, {650, 1.4},
                             {780, 0.875}, {910, 0.35}}},
        // "Multitap": the taps alternate between the sides.
        {178, true, false, {{0, 0}, {223.7, 0}}},
        {178, true, true, {{100, 0}, {362.7, 0}}},
        // "PreEchoes 3": each delay shorter by the Golden Mean.
        {182, false, false, {{0, 0}, {250, 0}, {404.5, 0}, {500, 0}, {559, 0}, {595.5, 0}, {618, 0}, {632, 0}}},
    };
    for (const Case& c : cases)
    {
        PresetRender p(c.slot);
        SCOPED_TRACE(std::string(p.record().name) + (c.right ? " right" : " left"));
        // Leaves 200 ms after the last tap, enough for the scan below, which goes 150 ms past it.
        const size_t n = samplesAtMs(c.taps.back().ms + 200.0);
        p.play(impulseSignal(n, 0.5f), c.leftInOnly ? std::vector<float>(n, 0.0f) : impulseSignal(n, 0.5f));
        const std::vector<float>& out = c.right ? p.outR : p.outL;
        const double loudest = maxOf(out);
        ASSERT_GT(loudest, 0.01);
        // The first tap sets the scale: for the bell a first peak P at weight 0.35 makes the tap
        // of weight 1.4 due at 4P. A case with any weighted tap must therefore give its first tap
        // a weight.
        const double unit = c.taps.front().level > 0 ? peakNear(out, c.taps.front().ms, 1.0) / c.taps.front().level : 0;
        for (const Tap& t : c.taps)
        {
            const double peak = peakNear(out, t.ms, 1.0);
            // Low enough for the bell's weakest taps, which are 0.35 / 1.75 = 0.2 of the loudest.
            EXPECT_GT(peak, 0.15 * loudest) << "tap at " << t.ms << " ms";
            if (t.level > 0)
            {
                EXPECT_NEAR(peak / unit, t.level, 0.1 * t.level) << "tap at " << t.ms << " ms";
            }
        }
        // Between the taps only what the loops leave, far below them.
        for (double ms = 0; ms < c.taps.back().ms + 150.0; ms += 1.0)
        {
            const bool nearTap = std::any_of(c.taps.begin(), c.taps.end(),
                                             [&](const Tap& t) { return std::fabs(t.ms - ms) < 3.0; });
            if (!nearTap)
            {
                // Kept under the 0.15 asked of a tap, so that no level counts both as a tap and as
                // silence.
                ASSERT_LT(peakNear(out, ms, 0.5), 0.12 * loudest) << "at " << ms << " ms";
            }
        }
    }
}

TEST(MultitapSignals, PreEchoesComeWeakAndTheStrongCopyLast)
{
    for (uint64_t slot : {180, 181})
    {
        PresetRender p(slot);
        SCOPED_TRACE(p.record().name);
        p.play(impulseSignal(samplesAtMs(400.0), 0.5f));
        const double strong = peakNear(p.outL, 278.0, 1.0);
        EXPECT_NEAR(strong, maxOf(p.outL), 1e-9) << "the copy at 278 ms is the loudest";
        const double early = rms(p.outL, 0, samplesAtMs(270.0));
        EXPECT_GT(early, 1e-4) << "the pre-echoes are there";
        // Centre and reach of 135 ms cover 0 to 270 ms, the time before the strong copy.
        EXPECT_LT(peakNear(p.outL, 135.0, 135.0), 0.1 * strong);
        EXPECT_EQ(p.outL, p.outR);
    }
}

TEST(MultitapSignals, BruffVerbKeepsTheDryRightAndTheReverbLeft)
{
    PresetRender p(179);
    p.play(impulseSignal(samplesAtMs(1000.0), 0.5f));
    EXPECT_GT(peakNear(p.outR, 0.0, 0.5), 0.1);
    // 500 ms give or take 498 covers 2 to 998 ms, leaving out the impulse itself.
    EXPECT_LT(peakNear(p.outR, 500.0, 498.0), 1e-6) << "nothing but the impulse on the right";
    EXPECT_LT(peakNear(p.outL, 0.0, 0.5), 0.01) << "no dry impulse on the left";
    EXPECT_GT(rms(p.outL, samplesAtMs(50.0), samplesAtMs(300.0)), 0.001);
    // The late part must lie at least 20 dB below the early one, so a steady hum would not pass as
    // reverb.
    EXPECT_GT(rms(p.outL, samplesAtMs(50.0), samplesAtMs(300.0)), 10.0 * rms(p.outL, samplesAtMs(700.0), samplesAtMs(1000.0)));
}

TEST(MultitapSignals, ReverbTailsFadeInTheirTime)
{
    struct Case { uint64_t slot; double seconds; };
    const Case cases[] = {{174, 0.65}, {183, 1.47}, {184, 1.18}, {186, 0.25}, {187, 0.40}, {188, 1.04}};
    // The extra 0.01 s allows for the 10 ms steps of decayTime, which matter most for the short
    // tails.
    for (const Case& c : cases)
        EXPECT_NEAR(decayTime(c.slot, 3.0), c.seconds, 0.05 * c.seconds + 0.01) << "slot " << c.slot;
    // The echo loops keep sounding for seconds.
    for (uint64_t slot : {175, 185})
        EXPECT_GT(decayTime(slot, 6.0), 2.5) << "slot " << slot;
}

TEST(MultitapSignals, MandolinBellsRingsAtTheHarmonicsOfItsLoop)
{
    // A 7 ms loop: the comb's teeth at multiples of 142.9 Hz.
    PresetRender p(176);
    const size_t n = samplesAtMs(150.0);
    p.play(impulseSignal(n, 0.5f));
    // One Fourier sum at a freely chosen frequency. It is not normalised, since only ratios of two
    // sums over the same samples are used.
    const auto gain = [&](double f) {
        std::complex<double> sum = 0.0;
        for (size_t i = 0; i < n; ++i)
            sum += double(p.outL[i]) * std::polar(1.0, -2.0 * M_PI * f * double(i) / double(kRate));
        return std::abs(sum);
    };
    const double tooth = 1000.0 / 7.0;
    // Compares each tooth with the point halfway to the next, 142.9 Hz against 214.3 Hz for k = 1.
    // The 150 ms render resolves about 7 Hz, far finer than that distance.
    for (int k = 1; k <= 4; ++k)
        EXPECT_GT(gain(k * tooth), 4.0 * gain((k + 0.5) * tooth)) << "harmonic " << k;
    for (double ms : {7.0, 14.0, 21.0})
        EXPECT_GT(peakNear(p.outL, ms, 0.3), 0.3 * peakNear(p.outL, 0.0, 0.3)) << ms;
}

TEST(MultitapSignals, TrainStationFeedbackBelowUnityKeepsTheFirstEchoes)
{
    // Feedback 245 instead of the loop's unity 250: the echoes of the first
    // second lose at most a few percent.
    PresetRender stored(185), unity(185);
    AKov& engine = *unity.engine;
    PresetRecord& r = unity.record();
    r.sliderCurrent[3] = 250.0f;
    // The target list ends at its first zero or when it is full.
    for (int j = 0; j < kSliderTargetCount && r.sliderTarget[3][j] != 0; ++j)
    {
        // Read as signed 16 bits, so a stored pattern such as 0xFFFF reaches the two helpers as
        // -1.
        const int64_t code = int16_t(r.sliderTarget[3][j]);
        engine.applyModuleParam(uint64_t(AKov::targetModule(code)), AKov::targetParam(code),
                                r.sliderCurrent[3] * r.sliderScale[3][j]);
    }
    const std::vector<float> impulse = impulseSignal(kRate, 0.5f);
    stored.play(impulse);
    unity.play(impulse);
    const double loudest = maxOf(unity.outL);
    int echoes = 0;
    // Centres 10 ms apart with a reach of 5 ms cover the second without gaps.
    for (double ms = 5.0; ms < 1000.0; ms += 10.0)
    {
        const double kept = peakNear(stored.outL, ms, 5.0), full = peakNear(unity.outL, ms, 5.0);
        // Windows with next to no echo are skipped, as a relative tolerance means little there.
        if (full < 0.02 * loudest)
            continue;
        ++echoes;
        // At 245 / 250 = 0.98 per pass, three passes lose 5.9 percent and stay within the 7
        // allowed.
        EXPECT_NEAR(kept, full, 0.07 * full) << "around " << ms << " ms";
    }
    // Without this the test would pass if every window had been skipped.
    EXPECT_GT(echoes, 5);
}
