// The pitch sweeps heard on a 440 Hz sine: echoes that glide from pass to
// pass, sweeps that stay on one side of the input or swing across it, and a
// ramp input that shows where a swept delay reads.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "tests/presets/PresetRender.h"

namespace
{
constexpr size_t kRate = 44100;

size_t at(double seconds)
{
    return size_t(seconds * double(kRate));
}

std::vector<float> mid(const PresetRender& p)
{
    std::vector<float> m(p.outL.size());
    for (size_t i = 0; i < m.size(); ++i)
        m[i] = 0.5f * (p.outL[i] + p.outR[i]);
    return m;
}

// Starts of the bursts in s, from 5 ms frames.
std::vector<double> onsets(const std::vector<float>& s)
{
    std::vector<double> found;
    bool on = false;
    for (size_t w = 0; (w + 1) * 220 <= s.size(); ++w)
    {
        const double level = rms(s, w * 220, (w + 1) * 220);
        if (!on && level > 0.005)
            found.push_back(double(w) * 220.0 / double(kRate));
        on = level > 0.001;
    }
    return found;
}
} // namespace

TEST(PitchSweepSignals, EchoesGlideByOneFactorFromPassToPass)
{
    struct Case { uint64_t slot; double periodS; double firstHz; double factor; };
    const Case cases[] = {
        {237, 0.150, 419.0, 0.952}, // "Crystal Gliss Down"
        {238, 0.125, 458.0, 1.04},  // "Crystal Gliss Up"
    };
    for (const Case& c : cases)
    {
        std::vector<float> burst = sineSignal(at(1.0), 440.0f, 0.3f);
        std::fill(burst.begin() + long(at(0.1)), burst.end(), 0.0f);
        PresetRender p(c.slot);
        SCOPED_TRACE(p.record().name);
        p.play(burst);
        // The burst and three echoes; the sweep moves the spacing a little.
        const std::vector<double> starts = onsets(p.outL);
        ASSERT_GE(starts.size(), 4u);
        double previous = 0.0;
        for (size_t echo = 1; echo <= 3; ++echo)
        {
            EXPECT_NEAR(starts[echo] - starts[echo - 1], c.periodS, 0.3 * c.periodS) << "echo " << echo;
            const double hz = zeroCrossingHz(p.outL, at(starts[echo] + 0.02), at(starts[echo] + 0.08));
            if (echo == 1)
                EXPECT_NEAR(hz, c.firstHz, 3.0);
            else
                EXPECT_NEAR(hz / previous, c.factor, 0.01) << "echo " << echo;
            previous = hz;
        }
    }
}

TEST(PitchSweepSignals, SweepsStayOnTheirSideOfTheInputOrSwingAcrossIt)
{
    // The 5 %, 50 % and 95 % points of the output's energy between 100 and
    // 1000 Hz, each within its bounds.
    struct Bounds { double min, max; };
    struct Case { uint64_t slot; Bounds low, median, high; };
    const Case cases[] = {
        {236, {395, 430}, {425, 445}, {450, 530}},  // "Crystal Gliss Alternating": both sides
        {239, {250, 400}, {380, 420}, {400, 442}},  // "Gliss Down + Filter Sweep": below, the direct 440 Hz on top
        {240, {438, 460}, {470, 540}, {540, 700}},  // "Gliss Up + Filter Sweep": above
        {241, {360, 385}, {430, 450}, {495, 520}},  // "Pitch Panic": 0.84-1.16x
        {245, {260, 290}, {430, 450}, {590, 620}},  // "Stereo Pan Sweep": 0.61-1.39x
        {246, {408, 420}, {435, 445}, {460, 472}},  // "Warped Speech": a semitone either way
    };
    const std::vector<float> sine = sineSignal(at(8.0), 440.0f, 0.3f);
    for (const Case& c : cases)
    {
        PresetRender p(c.slot);
        SCOPED_TRACE(p.record().name);
        p.play(sine);
        const Spectrum spectrum(mid(p), at(1.5), at(7.5));
        const double low = spectrum.quantile(100.0, 1000.0, 0.05);
        const double median = spectrum.quantile(100.0, 1000.0, 0.5);
        const double high = spectrum.quantile(100.0, 1000.0, 0.95);
        EXPECT_GT(low, c.low.min);
        EXPECT_LT(low, c.low.max);
        EXPECT_GT(median, c.median.min);
        EXPECT_LT(median, c.median.max);
        EXPECT_GT(high, c.high.min);
        EXPECT_LT(high, c.high.max);
    }
}

TEST(PitchSweepSignals, SineSweptDelaysReadFasterThenSlowerOrBackwards)
{
    // A slow ramp in: the output follows the read position, and its slope,
    // relative to its mean over whole LFO cycles, is the speed at which the
    // delay plays the input (1 = unshifted, below 0 = backwards).
    const size_t n = at(8.0);
    std::vector<float> ramp(n);
    for (size_t i = 0; i < n; ++i)
        ramp[i] = 0.2f * float(i) / float(n);
    struct Point { double atS, min, max; };
    struct Case { uint64_t slot; double cycleS; Point points[2]; Point lowest, highest; int cycles; };
    const Case cases[] = {
        // "PitchSweep DownUp": starts high and falls.
        {242, 5.0, {{0.5, 1.4, 1.8}, {2.3, 0.25, 0.45}}, {0.0, 0.25, 0.4}, {0.0, 1.6, 1.8}, 0},
        // "PitchSweep UpDown": rises from where it becomes audible.
        {243, 5.0, {{1.3, 0.8, 1.1}, {2.4, 1.5, 1.8}}, {0.0, 0.25, 0.4}, {0.0, 1.6, 1.8}, 0},
        // "PitchSweep UpDown 2": the delay grows faster than time, so it runs backwards.
        {244, 1.0 / 0.3, {}, {0.0, -0.1, -0.01}, {0.0, 1.9, 2.2}, 0},
        // "Warped Speech": 1 +/- 0.062 at 2 Hz.
        {246, 0.5, {}, {0.0, 0.92, 0.96}, {0.0, 1.04, 1.08}, 6},
    };
    for (const Case& c : cases)
    {
        PresetRender p(c.slot);
        SCOPED_TRACE(p.record().name);
        p.play(ramp);
        // Slope in 10 ms steps, of 10 ms means.
        std::vector<double> slope;
        for (size_t i = 0; i + 2 * 441 <= n; i += 441)
        {
            double a = 0.0, b = 0.0;
            for (size_t k = 0; k < 441; ++k)
            {
                a += p.outL[i + k];
                b += p.outL[i + 441 + k];
            }
            slope.push_back(b - a);
        }
        auto frame = [](double seconds) { return size_t(seconds * 100.0); };
        const size_t from = frame(1.5), to = frame(1.5 + c.cycleS);
        double mean = 0.0;
        for (size_t k = from; k < to; ++k)
            mean += slope[k] / double(to - from);
        ASSERT_GT(mean, 0.0);
        // 2 % and 98 % points: where the sweep takes the delay under two
        // samples, the 4-point read takes in samples not yet written, a
        // short bump that is not the sweep.
        std::vector<double> speeds;
        for (size_t k = from; k < to; ++k)
            speeds.push_back(slope[k] / mean);
        std::sort(speeds.begin(), speeds.end());
        const double lowest = speeds[speeds.size() / 50];
        const double highest = speeds[speeds.size() - 1 - speeds.size() / 50];
        int upward = 0;
        for (size_t k = frame(1.5); k < frame(4.5); ++k)
            upward += slope[k] < mean && slope[k + 1] >= mean ? 1 : 0;
        for (const Point& point : c.points)
            if (point.atS > 0.0)
            {
                EXPECT_GT(slope[frame(point.atS)] / mean, point.min) << "at " << point.atS << " s";
                EXPECT_LT(slope[frame(point.atS)] / mean, point.max) << "at " << point.atS << " s";
            }
        EXPECT_GT(lowest, c.lowest.min);
        EXPECT_LT(lowest, c.lowest.max);
        EXPECT_GT(highest, c.highest.min);
        EXPECT_LT(highest, c.highest.max);
        if (c.cycles > 0)
        {
            EXPECT_EQ(upward, c.cycles) << "LFO cycles in 3 s";
        }
    }
}

TEST(PitchSweepSignals, InitPhaseSliderWaitsForTheNextSelection)
{
    const std::vector<float> sine = sineSignal(at(1.0), 440.0f, 0.3f);
    PresetRender stored(242);
    stored.play(sine);

    PresetRender moved(242);
    moved.engine->setSliderNormalized(0, 1, 0.25f);
    moved.play(sine);
    EXPECT_EQ(std::memcmp(moved.outL.data(), stored.outL.data(), moved.outL.size() * sizeof(float)), 0)
        << "the running sine keeps its phase";
    EXPECT_NE(moved.record().phaseOffset[0], stored.record().phaseOffset[0]);

    ASSERT_TRUE(moved.engine->selectProgram(242, 1));
    PresetRender again(242);
    moved.play(sine);
    again.play(sine);
    EXPECT_GT(rms(moved.outL, at(0.6), at(1.0)), 0.01);
    double difference = 0.0;
    for (size_t i = at(0.6); i < at(1.0); ++i)
        difference = std::max(difference, double(std::fabs(moved.outL[i] - again.outL[i])));
    EXPECT_GT(difference, 0.01) << "selected again, the sine starts from the new phase";
}
