// "Vibrato" presets heard on a 440 Hz sine at 0.3: the pitch of the output,
// period by period, after 1 s.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/presets/PresetRender.h"
#include "tests/presets/SignalMeasures.h"

namespace
{
constexpr size_t kRate = 44100;

struct Pitch
{
    std::vector<double> cents; // one value per period
    std::vector<double> times; // seconds
    double percentile(double q) const
    {
        std::vector<double> sorted(cents);
        std::sort(sorted.begin(), sorted.end());
        return sorted[size_t(q * double(sorted.size() - 1))];
    }
    double rate() const { return swingRate(cents, double(cents.size()) / (times.back() - times.front())); }
};

Pitch pitchOf(uint64_t slot, float amplitude, size_t seconds)
{
    PresetRender p(slot);
    p.engine->dsp->noise.seed(5); // the random vibratos draw it
    p.play(sineSignal(seconds * kRate, 440.0f, amplitude));
    Pitch pitch;
    pitch.cents = pitchCents(p.outL, kRate, seconds * kRate, 440.0, &pitch.times);
    return pitch;
}
} // namespace

TEST(VibratoSignals, PitchSwingsAtItsRateAndDepth)
{
    struct Case
    {
        uint64_t slot;
        const char* name;
        double rate;
        double flat; // cents, 2nd and 98th percentile
        double sharp;
    };
    const Case cases[] = {
        {351, "Vibrato 1", 6.0, -19.5, 19.5}, // +-19.5 from the data
        {352, "Vibrato 2", 5.5, -9.0, 9.0},
        {350, "SharpFlat Vibrato", 6.0, -43.0, 42.0},
        {345, "EnvFol -> Vibrato", 5.3, -29.0, 28.5},
        {346, "EnvFol -> Vibrato & Tremolo", 5.3, -29.0, 28.5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Pitch pitch = pitchOf(c.slot, 0.3f, 4);
        EXPECT_NEAR(pitch.rate(), c.rate, 0.1);
        EXPECT_NEAR(pitch.percentile(0.02), c.flat, 1.5);
        EXPECT_NEAR(pitch.percentile(0.98), c.sharp, 1.5);
    }
}

TEST(VibratoSignals, EnvelopeFollowersDeepenTheVibratoWithTheInputLevel)
{
    for (uint64_t slot : {345u, 346u})
    {
        const double loud = pitchOf(slot, 0.3f, 4).percentile(0.98);
        const double quiet = pitchOf(slot, 0.1f, 4).percentile(0.98);
        EXPECT_LT(quiet, 0.7 * loud) << "slot " << slot;
        EXPECT_GT(quiet, 3.0) << "slot " << slot;
    }
}

TEST(VibratoSignals, RandomVibratosWanderIrregularly)
{
    // Low-passed noise sweeps the delays. Seeded, the engine's noise repeats
    // its draws, so the depth is held to what that seed measured.
    struct Case
    {
        uint64_t slot;
        const char* name;
        double flat; // cents, 2nd and 98th percentile
        double sharp;
    };
    const Case cases[] = {
        {348, "Random Vibrato", -32.0, 38.0},
        {349, "Random Vibrato 2", -40.1, 38.8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Pitch pitch = pitchOf(c.slot, 0.3f, 6);
        EXPECT_NEAR(pitch.percentile(0.02), c.flat, 2.0);
        EXPECT_NEAR(pitch.percentile(0.98), c.sharp, 2.0);
        // Irregular: the depth differs from half second to half second.
        std::vector<double> ranges;
        size_t from = 0;
        for (size_t i = 0; i < pitch.cents.size(); ++i)
            if (pitch.times[i] - pitch.times[from] >= 0.5 || i + 1 == pitch.cents.size())
            {
                const auto [lo, hi] = std::minmax_element(pitch.cents.begin() + from, pitch.cents.begin() + i);
                ranges.push_back(*hi - *lo);
                from = i;
            }
        const auto [narrow, wide] = std::minmax_element(ranges.begin(), ranges.end());
        EXPECT_GT(*wide, 1.5 * *narrow);
    }
}

TEST(VibratoSignals, FilterVibratoSweepsTheLevelAndKeepsThePitch)
{
    const Pitch pitch = pitchOf(347, 0.3f, 3);
    EXPECT_GT(pitch.percentile(0.1), -12.0);
    EXPECT_LT(pitch.percentile(0.9), 12.0);
    // The band-pass centre swings past the sine at 6 Hz.
    PresetRender p(347);
    p.play(sineSignal(3 * kRate, 440.0f, 0.3f));
    const std::vector<double> envelope = rmsEnvelope(p.outL, kRate, 3 * kRate);
    EXPECT_NEAR(swingRate(envelope, 1000.0), 6.0, 0.05);
    const auto [low, high] = std::minmax_element(envelope.begin(), envelope.end());
    EXPECT_GT(*high, 2.0 * *low);
}
