// Granular presets heard as a listener would: the rate of the grains, what
// a loop holds once the input stops, reversed runs and overlapping gates.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/presets/PresetRender.h"
#include "tests/presets/SignalMeasures.h"

namespace
{
constexpr size_t kRate = 44100;
constexpr size_t kWindow = 110; // 2.5 ms

// The lag, in seconds, at which the output level (2.5 ms windows, first
// quarter skipped) best repeats itself within [fromS, toS].
double levelPeriod(const std::vector<float>& out, double fromS, double toS)
{
    std::vector<double> level = levelCurve(out, kWindow);
    level.erase(level.begin(), level.begin() + long(level.size() / 4));
    const size_t lag = repeatLag(level, size_t(fromS * kRate / kWindow), size_t(toS * kRate / kWindow));
    return double(lag * kWindow) / double(kRate);
}

// A sine whose frequency rises by `slope` Hz per second from `start`: the
// frequency heard tells the time it was played.
std::vector<float> chirpSignal(size_t n, double start, double slope)
{
    std::vector<float> s(n);
    double phase = 0.0;
    for (size_t i = 0; i < n; ++i)
    {
        phase += 2.0 * M_PI * (start + slope * double(i) / double(kRate)) / double(kRate);
        s[i] = 0.5f * float(std::sin(phase));
    }
    return s;
}

// Mean frequency in [from, to) from the zero crossings.
double crossingFrequency(const std::vector<float>& s, size_t from, size_t to)
{
    size_t crossings = 0;
    for (size_t i = from + 1; i < to; ++i)
        crossings += (s[i - 1] < 0.0f) != (s[i] < 0.0f) ? 1 : 0;
    return double(crossings) * 0.5 * double(kRate) / double(to - from);
}

} // namespace

TEST(GranularSignals, GrainsComeAtTheirRate)
{
    // A sine raised to a power pulses at each peak of both half-waves.
    struct Case { uint64_t slot; double seconds; double period; };
    const Case cases[] = {
        {157, 4.0, 0.094},  // "Granular Synth"
        {158, 4.0, 0.143},  // "Granular Synth 2"
        {162, 6.0, 0.5},    // "Stutter"
        {161, 6.0, 0.333},  // "Reverse Stutter"
        {146, 8.0, 1.0},    // "Auto Freeze Pan"
        {147, 16.0, 3.77},  // "Auto Freeze Pan 2"
        {148, 6.0, 0.150},  // "Capture & Loop": the loop repeats
        {148, 6.0, 0.667},  // and grabs anew
        {163, 8.0, 0.625},  // "Stutter Pan": grains
        {163, 8.0, 0.200},  // repeated by the delays
    };
    for (const Case& c : cases)
    {
        PresetRender p(c.slot);
        SCOPED_TRACE(p.record().name);
        p.play(sineSignal(size_t(c.seconds * kRate), 1000.0f, 0.5f));
        EXPECT_NEAR(levelPeriod(p.outL, 0.75 * c.period, 1.3 * c.period), c.period, 0.05 * c.period);
    }
}

TEST(GranularSignals, FreezesHoldWhatTheyCaughtAfterTheInputStops)
{
    // rms over the first 4 s (a 0.5 s burst) and the next 4 s, both sides.
    struct Case { uint64_t slot; double during; double after; };
    const Case cases[] = {
        {150, 0.204, 0.113},  // "Freeze"
        {149, 0.324, 0.131},  // "DoubleFreeze"
        {154, 0.114, 0.118},  // "Freeze Pan" holds
        {151, 0.120, 0.044},  // "Freeze Boing"
        {152, 0.101, 0.052},  // "Freeze Boing discrete"
        {153, 0.138, 0.001},  // "Freeze Boingfest" dies away
        {148, 0.045, 0.012},  // "Capture & Loop"
    };
    for (const Case& c : cases)
    {
        PresetRender p(c.slot);
        SCOPED_TRACE(p.record().name);
        p.play(toneBurst(8 * kRate, 1000.0f, 0.5f, 0.5));
        const double during = 0.5 * (rms(p.outL, 0, 4 * kRate) + rms(p.outR, 0, 4 * kRate));
        const double after = 0.5 * (rms(p.outL, 4 * kRate, 8 * kRate) + rms(p.outR, 4 * kRate, 8 * kRate));
        EXPECT_NEAR(during, c.during, 0.2 * c.during);
        EXPECT_NEAR(after, c.after, 0.2 * c.after + 0.001);
    }
}

TEST(GranularSignals, ReversePlaybackKeepsThePitchAndTurnsARiseIntoFalls)
{
    // Two reversed streams half a run apart take turns: the heard frequency
    // falls, then jumps back up every half run.
    struct Case { uint64_t slot; double run; };
    const Case cases[] = {{159, 1.0}, {160, 2.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.slot);
        PresetRender tone(c.slot);
        tone.play(sineSignal(6 * kRate, 440.0f, 0.5f));
        EXPECT_NEAR(crossingFrequency(tone.outL, 2 * kRate, 6 * kRate), 440.0, 5.0);

        PresetRender chirp(c.slot);
        chirp.play(chirpSignal(8 * kRate, 200.0, 100.0));
        // In 50 ms steps: between two jumps up the frequency falls (the
        // step before a jump lies in the crossfade).
        constexpr size_t kSpan = 2205;
        std::vector<double> heard;
        for (size_t at = 2 * kRate; at + kSpan <= 8 * kRate; at += kSpan)
            heard.push_back(crossingFrequency(chirp.outL, at, at + kSpan));
        std::vector<size_t> turns;
        for (size_t i = 1; i < heard.size(); ++i)
            if (heard[i] > heard[i - 1] + 40.0)
                turns.push_back(i);
        const size_t jumps = turns.size();
        for (size_t t = 1; t < turns.size(); ++t)
            EXPECT_LT(heard[turns[t] - 2], heard[turns[t - 1]] - 15.0) << "run from step " << turns[t - 1];
        EXPECT_NEAR(double(jumps), 6.0 / (0.5 * c.run), 1.0);
    }
}

TEST(GranularSignals, StretchEchoGatesOverlapAndSpaceTheirSegments)
{
    // Four gates 0.78 s apart; a chirp tells which moment of the input each
    // gate lets through at its peak.
    struct Case { uint64_t slot; double spacing; };
    const Case cases[] = {{155, 0.90}, {156, 0.66}};
    for (const Case& c : cases)
    {
        PresetRender p(c.slot);
        SCOPED_TRACE(p.record().name);
        p.play(chirpSignal(4 * kRate, 200.0, 200.0));
        std::vector<double> heard;
        for (int k = 0; k < 4; ++k)
        {
            const double peak = 0.390 + 0.7834 * k;
            const size_t at = size_t(peak * kRate);
            heard.push_back((strongestFrequency(p.outL, at - 1024, at + 1024, 100.0, 1200.0) - 200.0) / 200.0);
        }
        EXPECT_NEAR((heard[3] - heard[0]) / 3.0, c.spacing, 0.05 * c.spacing);

        // With a steady tone the gates add up to one opening of about
        // 1 + 3 x 0.78 s.
        PresetRender tone(c.slot);
        tone.play(sineSignal(5 * kRate, 1000.0f, 0.5f));
        const std::vector<double> level = levelCurve(tone.outL, kRate / 20);
        const double loudest = *std::max_element(level.begin(), level.end());
        const auto open = std::count_if(level.begin(), level.end(), [&](double v) { return v > 0.1 * loudest; });
        EXPECT_NEAR(double(open) * 0.05, 3.3, 0.6);
    }
}

TEST(GranularSignals, ModulesAtLevelZeroStillCountInTheDivisor)
{
    // "Granular Synth" divides each side by 7, three of the modules at
    // level 0; without the dry module 4 it divides by 6.
    PresetRender with(157), without(157);
    without.record().moduleOn[3] = 0;
    const std::vector<float> tone = sineSignal(3 * kRate, 1000.0f, 0.3f);
    with.play(tone);
    without.play(tone);
    EXPECT_NEAR(rms(without.outL, kRate, 3 * kRate) / rms(with.outL, kRate, 3 * kRate), 7.0 / 6.0, 0.01);
}
