// "Tremolo" presets heard on a 440 Hz sine at 0.3: the rate and depth of the
// level swing (5 ms RMS envelope, after 1 s), and the pan tremolos' two
// channels in opposition.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/presets/PresetRender.h"
#include "tests/presets/SignalMeasures.h"

namespace
{
// Each test plays a steady sine through a preset and works only on the level envelopes of the two
// outputs. envelopesOf builds a new PresetRender for every call and drops the first second; the
// tests then reduce the envelopes to a swing rate, a range or a correlation. Envelope indices
// count milliseconds.
constexpr size_t kRate = 44100;

struct Envelopes
{
    std::vector<double> left;
    std::vector<double> right;
};

// seconds must exceed 1, as the first second is cut off: 3 leaves about 2000 envelope points, or
// 12 swings at 6 Hz.
Envelopes envelopesOf(uint64_t slot, float amplitude, bool leftOnly, size_t seconds)
{
    PresetRender p(slot);
    const std::vector<float> sine = sineSignal(seconds * kRate, 440.0f, amplitude);
    p.play(sine, leftOnly ? std::vector<float>(sine.size(), 0.0f) : sine);
    return {rmsEnvelope(p.outL, kRate, seconds * kRate), rmsEnvelope(p.outR, kRate, seconds * kRate)};
}
} // namespace

TEST(TremoloSignals, LevelSwingsAtItsRateAndDepth)
{
    enum Pan { kSameOnBoth, kOpposite };
    struct Case
    {
        uint64_t slot;
        const char* name;
        bool leftOnly;
        double rate;
        double low; // envelope range, 0 where not checked
        double high;
        Pan pan;
    };
    const Case cases[] = {
        {293, "CrossPan Tremolo", true, 6.0, 0.0, 0.0, kOpposite},
        {294, "EnvFol->AM&FM Trm", false, 6.03, 0.094, 0.152, kSameOnBoth},
        {295, "Pan Tremolo", false, 6.0, 0.0, 0.0, kOpposite},
        {297, "Squareish Tremolo", false, 5.0, 0.072, 0.142, kSameOnBoth},
        {298, "Tremolo 1", false, 6.0, 0.086, 0.153, kSameOnBoth},
        {299, "Triangle Tremolo", false, 6.0, 0.080, 0.155, kSameOnBoth},
        {300, "60's Tremolo", false, 6.0, 0.049, 0.156, kSameOnBoth},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Envelopes e = envelopesOf(c.slot, 0.3f, c.leftOnly, 3);
        EXPECT_NEAR(swingRate(e.left, 1000.0), c.rate, 0.05);
        if (c.high > 0.0)
        {
            const auto [low, high] = std::minmax_element(e.left.begin(), e.left.end());
            EXPECT_NEAR(*low, c.low, 0.003);
            EXPECT_NEAR(*high, c.high, 0.003);
        }
        if (c.pan == kOpposite)
            EXPECT_LT(correlation(e.left, e.right), -0.99);
        else
            EXPECT_GT(correlation(e.left, e.right), 0.99);
    }
}

TEST(TremoloSignals, CrossPanCancelsOnAMonoInput)
{
    // Both inputs carry the sine here, unlike this slot's leftOnly row above, where the two
    // outputs swing in opposition.
    const Envelopes e = envelopesOf(293, 0.3f, false, 3);
    const auto [low, high] = std::minmax_element(e.left.begin(), e.left.end());
    EXPECT_LT(*high - *low, 0.1 * *high) << "only the ripple of the 5 ms window";
}

TEST(TremoloSignals, EnvelopeFollowerSpeedsTheTremoloUpWithTheInputLevel)
{
    // By the data the rate is 7 x (1 + 0.3 (2e - 1)) Hz for an envelope e.
    double previous = 0.0;
    // Keep the amplitudes ascending, as each rate must beat the one before by 0.1 Hz. At 0.3 the
    // table above expects 6.03 Hz, which the formula gives for e of about 0.27.
    for (float amplitude : {0.05f, 0.1f, 0.3f, 0.6f})
    {
        const double rate = swingRate(envelopesOf(294, amplitude, false, 4).left, 1000.0);
        EXPECT_GT(rate, previous + 0.1) << amplitude;
        previous = rate;
    }
}

TEST(TremoloSignals, RingModTremoloPulsesThroughZero)
{
    const Envelopes e = envelopesOf(296, 0.3f, false, 9);
    const double peak = *std::max_element(e.left.begin(), e.left.end());
    // n dips span n - 1 periods: 15 dips with 2000 ms from first to last give 14 x 1000 / 2000 =
    // 7.0 Hz.
    size_t pulses = 0;
    size_t first = 0, last = 0;
    bool silent = false;
    // Two thresholds count each dip once: it starts under 2 % of the peak, and the next can start
    // only after the level has passed 20 %.
    for (size_t i = 0; i < e.left.size(); ++i)
        if (!silent && e.left[i] < 0.02 * peak)
        {
            silent = true;
            first = pulses++ == 0 ? i : first;
            last = i;
        }
        else if (silent && e.left[i] > 0.2 * peak)
            silent = false;
    // Measured 7.0 Hz: twice the ring modulator's 4 Hz, which its own
    // frequency and power modulation move.
    EXPECT_NEAR(double(pulses - 1) * 1000.0 / double(last - first), 7.0, 0.5);
}
