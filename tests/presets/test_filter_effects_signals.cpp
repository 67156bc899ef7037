// The "Filter Effects" presets heard as a listener would: how fast a sweep
// swings a tone's level, filters that open with the input level, band
// limits and added harmonics, noises that play without input, and filters
// stepped by a sample-and-hold.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tests/presets/PresetRender.h"
#include "tests/presets/SignalMeasures.h"

namespace
{
struct Preset : PresetRender
{
    Preset(uint64_t slot, const char* name) : PresetRender(slot) { EXPECT_STREQ(record().name, name); }
};

// Gain for a steady sine, measured over the last half second.
double sineGain(uint64_t slot, const char* name, double frequency, float amplitude)
{
    Preset p(slot, name);
    p.play(sineSignal(samplesAt(1.5), float(frequency), amplitude));
    return lineAmplitude(p.outL, samplesAt(1.0), samplesAt(1.5), frequency) / amplitude;
}

// The zero crossings in consecutive windows: where a noise band sits.
std::vector<double> crossingCurve(const std::vector<float>& s, size_t window)
{
    std::vector<double> curve;
    for (size_t start = 1; start + window <= s.size(); start += window)
    {
        size_t crossings = 0;
        for (size_t i = start; i < start + window; ++i)
            crossings += (s[i - 1] < 0.0f) != (s[i] < 0.0f) ? 1 : 0;
        curve.push_back(double(crossings));
    }
    return curve;
}
} // namespace

TEST(FilterEffectsSignals, SweptFiltersSwingAToneAtTheirRate)
{
    // The level of a tone above the cutoff swings with the sweep.
    struct Case { uint64_t slot; const char* name; double tone; double period; };
    const Case cases[] = {
        {78, "Auto-Wah", 2000.0, 0.67},
        {85, "Fuddizer", 2000.0, 0.33},
        {93, "Swept Lowpass", 2000.0, 5.0},
        {92, "Swept Bandpass", 2000.0, 10.0},
        {94, "Swept 4-Pole Lowpass", 1500.0, 4.0},
        {82, "Dual Swept Lowpass", 2000.0, 5.0},
        {88, "Quad Swept Lowpass", 2000.0, 12.0},
    };
    constexpr double kWindow = 0.01;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Preset p(c.slot, c.name);
        p.play(sineSignal(samplesAt(std::max(3.0, 3.0 * c.period)), float(c.tone), 0.3f));
        const std::vector<double> curve = levelCurve(p.outL, samplesAt(kWindow));
        const double found = kWindow * double(repeatLag(curve, 10, size_t(0.3 * c.period / kWindow),
                                                         size_t(2.2 * c.period / kWindow)));
        EXPECT_NEAR(found, c.period, 0.05 * c.period);
        const auto [low, high] = std::minmax_element(curve.begin() + 10, curve.end());
        EXPECT_GT(*high, 1.05 * *low) << "the level swings";
    }

    // Four-Fold Wah's band passes 1 kHz each time the sweep crosses it:
    // twice per 3.33 s cycle.
    Preset wah(84, "Four-Fold Wah");
    wah.play(sineSignal(samplesAt(7.0), 1000.0f, 0.3f));
    const std::vector<double> curve = levelCurve(wah.outL, samplesAt(kWindow));
    const double top = *std::max_element(curve.begin(), curve.end());
    std::vector<double> peaks;
    for (size_t i = 1; i + 1 < curve.size(); ++i)
        if (curve[i] > 0.8 * top && curve[i] >= curve[i - 1] && curve[i] >= curve[i + 1])
            peaks.push_back(kWindow * double(i));
    ASSERT_GE(peaks.size(), 3u);
    for (size_t i = 1; i < peaks.size(); ++i)
        EXPECT_NEAR(peaks[i] - peaks[i - 1], 1.66, 0.05 * 1.66) << "peak " << i;
}

TEST(FilterEffectsSignals, LevelDrivenFiltersOpenWithTheInput)
{
    struct Case { uint64_t slot; const char* name; double tone; float level; double gain; double tolerance; };
    const Case cases[] = {
        {79, "Boo Hoo Wah", 300.0, 0.03f, 0.10, 0.03},
        {79, "Boo Hoo Wah", 300.0, 0.3f, 0.55, 0.1},
        {95, "Triggered Wah", 2500.0, 0.03f, 0.44, 0.07},
        {95, "Triggered Wah", 2500.0, 0.4f, 0.85, 0.15},
        {96, "Triggered Wah + Dist", 2500.0, 0.03f, 0.0, 0.01},
        {96, "Triggered Wah + Dist", 2500.0, 0.4f, 0.08, 0.02},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(sineGain(c.slot, c.name, c.tone, c.level), c.gain, c.tolerance) << c.name << " at " << c.level;

    // The frequency that passes best moves up as the input grows louder.
    const double frequencies[] = {250.0, 500.0, 1000.0, 2000.0, 4000.0};
    struct Wah { uint64_t slot; const char* name; float soft; float loud; };
    const Wah wahs[] = {{103, "Winchester Wah", 0.03f, 0.9f}, {83, "EnvFol Wah", 0.1f, 0.9f}};
    for (const Wah& w : wahs)
    {
        double best[2] = {0.0, 0.0};
        const float levels[2] = {w.soft, w.loud};
        for (int k = 0; k < 2; ++k)
        {
            double top = -1.0;
            for (double f : frequencies)
            {
                const double gain = sineGain(w.slot, w.name, f, levels[k]);
                if (gain > top)
                    top = gain, best[k] = f;
            }
        }
        EXPECT_GE(best[1], 4.0 * best[0]) << w.name;
    }
    // A quiet input leaves EnvFol Wah's filtered path silent: only the dry
    // path is heard, the same at every frequency.
    for (double f : frequencies)
        EXPECT_NEAR(sineGain(83, "EnvFol Wah", f, 0.003f), 0.25, 0.015) << f;
}

TEST(FilterEffectsSignals, BandLimitsAndAddedHarmonics)
{
    // Gains for a sine at 0.2 (the bullhorn's distortion depends on the level).
    struct Band { uint64_t slot; const char* name; double frequency; double low; double high; };
    const Band bands[] = {
        {80, "Bullhorn", 500.0, 0.28, 0.46},  {80, "Bullhorn", 1000.0, 0.28, 0.46},
        {80, "Bullhorn", 60.0, 0.0, 0.07},    {80, "Bullhorn", 3000.0, 0.0, 0.08},
        {80, "Bullhorn", 8000.0, 0.0, 0.07},  {86, "Megaphone", 500.0, 1.6, 2.2},
        {86, "Megaphone", 250.0, 0.0, 0.5},   {86, "Megaphone", 2000.0, 0.0, 0.5},
    };
    for (const Band& b : bands)
    {
        const double gain = sineGain(b.slot, b.name, b.frequency, 0.2f);
        EXPECT_GE(gain, b.low) << b.name << " at " << b.frequency << " Hz";
        EXPECT_LE(gain, b.high) << b.name << " at " << b.frequency << " Hz";
    }

    // The bass boost keeps 60 Hz, adds its third harmonic, and leaves 1 kHz lower.
    Preset bass(87, "Psychoacoustic Bass Boost");
    bass.play(sineSignal(samplesAt(1.5), 60.0f, 0.3f));
    const double fundamental = lineAmplitude(bass.outL, samplesAt(1.0), samplesAt(1.5), 60.0);
    const double third = lineAmplitude(bass.outL, samplesAt(1.0), samplesAt(1.5), 180.0);
    EXPECT_NEAR(fundamental / 0.3, 1.0, 0.15);
    EXPECT_NEAR(20.0 * std::log10(third / fundamental), -27.0, 3.0);
    EXPECT_NEAR(sineGain(87, "Psychoacoustic Bass Boost", 1000.0, 0.3f), 0.37, 0.05);
}

TEST(FilterEffectsSignals, NoisesPlayWithoutInput)
{
    const std::vector<float> silence(samplesAt(12.0), 0.0f);

    // Surf and wind: a steady noise whose level drifts slowly.
    for (uint64_t slot : {91, 104})
    {
        Preset p(slot, slot == 91 ? "Surf Noise" : "Wind Noise");
        p.engine->dsp->noise.seed(5);
        p.play(silence);
        EXPECT_NEAR(rms(p.outL, samplesAt(1.0), silence.size()), 0.085, 0.02);
        const std::vector<double> curve = levelCurve(p.outL, samplesAt(0.25));
        const auto [low, high] = std::minmax_element(curve.begin() + 4, curve.end());
        EXPECT_GT(*high, 1.3 * *low) << "the level drifts";
        for (size_t i = 5; i < curve.size(); ++i)
            EXPECT_NEAR(curve[i] / curve[i - 1], 1.0, 0.25) << "slowly, window " << i;
    }

    // Water drips: short plops on a quiet ground.
    {
        Preset p(102, "Water Drips");
        p.engine->dsp->noise.seed(5);
        p.play(silence);
        std::vector<double> curve = levelCurve(p.outL, samplesAt(0.01));
        int plops = 0;
        for (size_t i = 1; i < curve.size(); ++i)
            plops += (curve[i] > 0.05 && curve[i - 1] < 0.02) ? 1 : 0;
        EXPECT_GE(plops, 4);
        std::sort(curve.begin(), curve.end());
        const double median = curve[curve.size() / 2];
        EXPECT_GT(curve[curve.size() * 95 / 100], 5.0 * median);
        EXPECT_GT(curve.back(), 20.0 * median);
    }

    // The UFO's noise band falls and starts again every 5 s, and its level with it.
    {
        Preset p(97, "UFO Descending");
        p.engine->dsp->noise.seed(5);
        p.play(std::vector<float>(samplesAt(15.0), 0.0f));
        const size_t window = samplesAt(0.05);
        EXPECT_NEAR(0.05 * double(repeatLag(levelCurve(p.outL, window), 0, 40, 200)), 5.0, 0.25);
        EXPECT_NEAR(0.05 * double(repeatLag(crossingCurve(p.outL, window), 0, 40, 200)), 5.0, 0.25);
    }

    // The chopper: band-passed noise chopped at 10 Hz and thrown from side to side.
    {
        Preset p(81, "Chopper");
        p.engine->dsp->noise.seed(5);
        p.play(std::vector<float>(samplesAt(3.0), 0.0f));
        const std::vector<double> left = levelCurve(p.outL, samplesAt(0.005));
        const std::vector<double> right = levelCurve(p.outR, samplesAt(0.005));
        EXPECT_NEAR(0.005 * double(repeatLag(left, 0, 6, 60)), 0.1, 0.005);
        EXPECT_NEAR(0.005 * double(repeatLag(right, 0, 6, 60)), 0.1, 0.005);
        EXPECT_LT(correlation(left, right), -0.2) << "left loud while right is soft";
    }
}

TEST(FilterEffectsSignals, SampleAndHoldStepsTheFilter)
{
    // A 2.5 kHz tone's filtered level (the output less its dry path)
    // changes only at each hold step or within `settle` windows of it;
    // `rises` counts only the sudden rises (the blips then decay).
    struct Case { uint64_t slot; const char* name; double step; float dry; bool rises; size_t settle; };
    const Case cases[] = {
        {89, "Random S/H Filter", 0.16, 0.65f / 2.0f, false, 3}, // the held steps pass a 30 Hz low-pass
        {90, "S/H Mod FilterBlips", 0.05, 1.2f / 2.0f, true, 1},
    };
    constexpr double kWindow = 0.01;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<float> in = sineSignal(samplesAt(4.0), 2500.0f, 0.3f);
        Preset p(c.slot, c.name);
        p.engine->dsp->noise.seed(5);
        p.play(in);
        std::vector<float> filtered(in.size());
        for (size_t i = 0; i < in.size(); ++i)
            filtered[i] = p.outL[i] - c.dry * in[i];
        const std::vector<double> curve = levelCurve(filtered, samplesAt(kWindow));
        const size_t perStep = size_t(c.step / kWindow + 0.5);
        int changes = 0;
        for (size_t i = 1; i < curve.size(); ++i)
        {
            const double ratio = curve[i] / curve[i - 1];
            const bool change = c.rises ? ratio > 1.3 : std::fabs(ratio - 1.0) > 0.02;
            if (!change)
                continue;
            ++changes;
            EXPECT_LE(i % perStep, c.settle) << "change at " << kWindow * double(i) << " s";
        }
        EXPECT_GE(changes, 5);
    }
}
