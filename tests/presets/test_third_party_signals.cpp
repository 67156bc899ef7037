// "Third Party" presets heard on a 440 Hz sine at 0.3, a 100 ms tone burst
// or white noise at 0.3: pitch wobble, spectral lines, echoes, bands, and
// the feedback loops' stability under loud noise.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/presets/PresetRender.h"
#include "tests/presets/SignalMeasures.h"

namespace
{
constexpr size_t kRate = 44100;

size_t samplesOf(double seconds)
{
    return size_t(seconds * double(kRate) + 0.5);
}

std::vector<float> toneBurst(size_t n)
{
    std::vector<float> s = sineSignal(n, 440.0f, 0.3f);
    std::fill(s.begin() + samplesOf(0.1), s.end(), 0.0f);
    return s;
}

// Moving average over k periods, which the wet paths' beating would
// otherwise swamp.
std::vector<double> smoothed(const std::vector<double>& c, size_t k)
{
    std::vector<double> out;
    double sum = 0.0;
    for (size_t i = 0; i < c.size(); ++i)
    {
        sum += c[i];
        if (i >= k)
            sum -= c[i - k];
        if (i + 1 >= k)
            out.push_back(sum / double(k));
    }
    return out;
}

double percentile(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    return v[size_t(q * double(v.size() - 1))];
}

// Welch-averaged power spectrum of [from, to), 50 % overlap.
std::vector<double> averagedSpectrum(const std::vector<float>& s, size_t from, size_t to, size_t n)
{
    std::vector<double> sum(n / 2, 0.0);
    size_t count = 0;
    for (size_t i = from; i + n <= to; i += n / 2, ++count)
    {
        const std::vector<double> p = powerSpectrum(s, i, n);
        for (size_t b = 0; b < n / 2; ++b)
            sum[b] += p[b];
    }
    for (double& v : sum)
        v /= double(count);
    return sum;
}

double envelopePeak(const std::vector<double>& env, double fromS, double toS)
{
    return *std::max_element(env.begin() + size_t(fromS * 1000.0), env.begin() + size_t(toS * 1000.0));
}
} // namespace

TEST(ThirdPartySignals, PitchWobblesAtTheLfoRate)
{
    struct Case
    {
        uint64_t slot;
        const char* name;
        size_t smoothing; // periods
        double rate;
        double flat; // cents, 2nd and 98th percentile
        double sharp;
        double tolerance;
    };
    const Case cases[] = {
        {275, "Evil Triplets", 11, 2.9, -414.0, 619.0, 60.0},
        {276, "Extreme Wow&Flutter", 5, 0.8, -268.6, 234.0, 10.0},
        {279, "HyPeR WaRp", 11, 3.0, -567.0, 443.0, 40.0},
        {288, "Subtle Boings", 5, 8.0, -23.5, 23.0, 2.0},
        {292, "WeirdChorus", 11, 1.0, -185.0, 188.0, 20.0},
        {278, "GrittyDelays", 21, 2.0, -53.0, 102.0, 15.0}, // 427 to 467 Hz
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PresetRender p(c.slot);
        p.play(sineSignal(6 * kRate, 440.0f, 0.3f));
        std::vector<double> times;
        const std::vector<double> cents = smoothed(pitchCents(p.outL, kRate, 6 * kRate, 440.0, &times), c.smoothing);
        EXPECT_NEAR(swingRate(cents, double(cents.size()) / (times.back() - times.front())), c.rate, 0.05 * c.rate);
        EXPECT_NEAR(percentile(cents, 0.02), c.flat, c.tolerance);
        EXPECT_NEAR(percentile(cents, 0.98), c.sharp, c.tolerance);
    }
}

TEST(ThirdPartySignals, SuperFlangerSwingsItsLineBothWays)
{
    // The feedback loop's beating swamps the zero crossings, so the strongest
    // line of each 46 ms stands for the pitch: measured -218 to +186 cents
    // (5th and 95th percentile).
    PresetRender p(289);
    p.play(sineSignal(6 * kRate, 440.0f, 0.3f));
    const size_t window = 2048;
    std::vector<double> cents;
    for (size_t i = kRate; i + window <= 6 * kRate; i += window / 2)
        cents.push_back(1200.0 * std::log2(strongestFrequency(p.outL, i, i + window, 300.0, 700.0, 2.0) / 440.0));
    EXPECT_NEAR(percentile(cents, 0.05), -218.0, 25.0);
    EXPECT_NEAR(percentile(cents, 0.95), 186.0, 25.0);
}

TEST(ThirdPartySignals, SpectralLinesBesideTheInput)
{
    struct Line { double hz; double atLeast; double below; }; // relative to the 440 Hz line
    struct Case { uint64_t slot; const char* name; Line lines[3]; };
    const Case cases[] = {
        // Squared off: odd harmonics, no even one.
        {274, "Cop Radio", {{1320.0, 0.05, 1.0}, {2200.0, 0.01, 1.0}, {880.0, 0.0, 0.001}}},
        {280, "MultiVox 6", {{423.0, 0.3, 1.0}}},                          // 0.962 x 440
        {284, "PTrk -> RM -> DDL", {{654.0, 0.2, 1.0}, {1534.0, 0.2, 1.0}}}, // 440 x (2.48 -+ 1)
        {286, "Ring Worm", {{434.9, 1.0, 1e9}, {445.1, 1.0, 1e9}}},          // the carrier itself is gone
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PresetRender p(c.slot);
        p.play(sineSignal(4 * kRate, 440.0f, 0.3f));
        const double input = lineAmplitude(p.outL, kRate, 4 * kRate, 440.0) + 1e-9;
        for (const Line& l : c.lines)
        {
            if (l.hz == 0.0)
                continue;
            const double level = lineAmplitude(p.outL, kRate, 4 * kRate, l.hz);
            EXPECT_GT(level, l.atLeast * input) << l.hz << " Hz";
            EXPECT_LT(level, l.below * input) << l.hz << " Hz";
        }
    }

    // "Ring Worm": the envelope pulses at twice the 5.1 Hz triangle.
    PresetRender worm(286);
    worm.play(sineSignal(4 * kRate, 440.0f, 0.3f));
    EXPECT_NEAR(swingRate(rmsEnvelope(worm.outL, kRate, 4 * kRate), 1000.0), 10.2, 0.1);

    // "MultiVox Sine": side bands about 12 % either side of the input.
    PresetRender vox(281);
    vox.play(sineSignal(6 * kRate, 440.0f, 0.3f));
    const size_t n = 32768;
    const std::vector<double> power = averagedSpectrum(vox.outL, kRate, 6 * kRate, n);
    EXPECT_GT(bandLevelDb(power, n, 380.0, 390.0), bandLevelDb(power, n, 405.0, 425.0) + 2.5);
    EXPECT_GT(bandLevelDb(power, n, 490.0, 500.0), bandLevelDb(power, n, 455.0, 475.0) + 2.5);
}

TEST(ThirdPartySignals, BurstsComeBackAsEchoes)
{
    // "FlangerHell": echoes every 234.4 ms, each about 0.40 x the one before.
    PresetRender hell(277);
    hell.play(toneBurst(2 * kRate));
    const std::vector<double> env = rmsEnvelope(hell.outL, 0, 2 * kRate);
    double previous = envelopePeak(env, 0.0, 0.12);
    for (double at : {0.29, 0.525, 0.76})
    {
        const double echo = envelopePeak(env, at - 0.06, at + 0.06);
        EXPECT_NEAR(echo / previous, 0.40, 0.03) << at;
        EXPECT_LT(envelopePeak(env, at - 0.12, at - 0.09), 0.5 * echo) << "a gap before the echo at " << at;
        previous = echo;
    }

    // "PA Effect": one slap 150 ms after the burst began.
    PresetRender pa(282);
    pa.play(toneBurst(kRate));
    const double direct = rms(pa.outL, samplesOf(0.01), samplesOf(0.1));
    EXPECT_LT(rms(pa.outL, samplesOf(0.105), samplesOf(0.145)), 1e-4);
    EXPECT_GT(rms(pa.outL, samplesOf(0.155), samplesOf(0.245)), 0.2 * direct);
    EXPECT_LT(rms(pa.outL, samplesOf(0.5), kRate), 0.01 * direct);

    // "Spasms" and "GrittyDelays": dense repeats that die away.
    struct Tail { uint64_t slot; double untilSilent; };
    for (const Tail& t : {Tail{287, 1.0}, Tail{278, 8.0}})
    {
        PresetRender p(t.slot);
        p.play(toneBurst(samplesOf(t.untilSilent + 1.0)));
        SCOPED_TRACE(p.record().name);
        const double level = rms(p.outL, samplesOf(0.01), samplesOf(0.1));
        EXPECT_GT(rms(p.outL, samplesOf(0.12), samplesOf(0.3)), 0.05 * level) << "repeats after the burst";
        EXPECT_LT(rms(p.outL, samplesOf(t.untilSilent), samplesOf(t.untilSilent + 1.0)), 0.01 * level);
    }
}

TEST(ThirdPartySignals, BandsOfWhiteNoise)
{
    const size_t n = 8192;
    struct Case { uint64_t slot; const char* name; double lo, hi; double atLeastDb; };
    const Case cases[] = {
        // A band-pass boost at 1 kHz: measured 11.9 and 9.0 dB.
        {283, "Paraboost EQ", 160.0, 320.0, 10.5},
        {283, "Paraboost EQ", 2800.0, 5600.0, 8.5},
        // Telephone band: measured 23.3 and 28.8 dB.
        {285, "Radio Prometheus", 80.0, 160.0, 22.0},
        {285, "Radio Prometheus", 5600.0, 11200.0, 27.5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PresetRender p(c.slot);
        p.play(noiseSignal(4 * kRate, 0.3f, 3), noiseSignal(4 * kRate, 0.3f, 4));
        const std::vector<double> power = averagedSpectrum(p.outL, kRate, 4 * kRate, n);
        EXPECT_GT(bandLevelDb(power, n, 700.0, 1400.0) - bandLevelDb(power, n, c.lo, c.hi), c.atLeastDb) << c.lo;
    }
}

TEST(ThirdPartySignals, TheBlechOpensItsNoiseWithTheInput)
{
    PresetRender quiet(290);
    quiet.play(std::vector<float>(2 * kRate, 0.0f));
    EXPECT_LT(rms(quiet.outL, kRate, 2 * kRate), 0.002);
    // The 2-5 kHz noise band rises with the input level (the input is a
    // 440 Hz sine, so the band holds the noise alone).
    const size_t n = 8192;
    double previous = -1e9;
    for (float amplitude : {0.05f, 0.3f, 0.6f})
    {
        PresetRender p(290);
        p.play(sineSignal(3 * kRate, 440.0f, amplitude));
        const double band = bandLevelDb(averagedSpectrum(p.outL, kRate, 3 * kRate, n), n, 2000.0, 5000.0);
        EXPECT_GT(band, previous + 3.0) << amplitude;
        previous = band;
    }
}

TEST(ThirdPartySignals, HyperWarpFollowsItsOwnOutputsOnSilence)
{
    // Kept as stored: its envelope follower is a wet output, so silence
    // gives a constant on both channels.
    PresetRender p(279);
    p.play(std::vector<float>(2 * kRate, 0.0f));
    EXPECT_NEAR(p.outL[2 * kRate - 1], -0.125, 1e-3);
    EXPECT_NEAR(p.outR[2 * kRate - 1], -0.125, 1e-3);
}

TEST(ThirdPartySignals, FeedbackLoopsStayBoundedUnderLoudNoiseAndDieAway)
{
    struct Case { uint64_t slot; const char* name; double peak; };
    // Measured peaks over 60 s of noise at 0.9.
    const Case cases[] = {
        {277, "FlangerHell", 0.695},   {278, "GrittyDelays", 0.276}, {280, "MultiVox 6", 0.687},
        {281, "MultiVox Sine", 0.392}, {287, "Spasms", 0.872},       {289, "Super Flanger", 0.669},
        {291, "The Cauldron", 0.441},  {292, "WeirdChorus", 0.837},
    };
    std::vector<float> input = noiseSignal(60 * kRate, 0.9f, 5);
    input.resize(80 * kRate, 0.0f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PresetRender p(c.slot);
        p.play(input);
        double peak = 0.0;
        for (size_t i = 0; i < 60 * kRate; ++i)
            peak = std::max(peak, double(std::fabs(p.outL[i])));
        EXPECT_NEAR(peak, c.peak, 0.1);
        // No silent 10 ms once the first delays have filled ("Super
        // Flanger"'s input follower sweeps its delay below zero).
        const size_t window = samplesOf(0.01);
        for (size_t start = samplesOf(0.2); start + window <= 60 * kRate; start += window)
            ASSERT_GT(rms(p.outL, start, start + window), 1e-3) << "window at " << start;
        EXPECT_LT(rms(p.outL, 79 * kRate, 80 * kRate), 1e-5) << "silent 19 s after the noise stops";
    }
}

TEST(ThirdPartySignals, ExtremeWowFlutterSoundsAtFullDelayModDepth)
{
    // At 200 the LFO sweeps the delay below zero, where the tap stays on the
    // newest sample instead of reading unwritten ones.
    PresetRender p(276);
    const uint64_t depth = 0;
    ASSERT_STREQ(p.record().sliderName[depth], "DelayMod Depth");
    p.engine->setSliderNormalized(depth, 1, p.engine->sliderToNormalized(depth, 200.0f));
    p.play(sineSignal(5 * kRate, 440.0f, 0.3f));
    ASSERT_EQ(p.record().modAmount[0][0], 2.0f) << "the LFO's delay amount";
    const size_t window = samplesOf(0.01);
    for (size_t start = samplesOf(0.1); start + window <= 5 * kRate; start += window)
        ASSERT_GT(rms(p.outL, start, start + window), 1e-3) << "window at " << start;
}
