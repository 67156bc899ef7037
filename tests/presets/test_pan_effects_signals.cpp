// Pan Effects presets heard as a listener would: where a mono tone sits,
// p = R / (L + R) of the levels in 10 ms windows, how fast it moves, the
// polarity and matrixing of the sides, the combs and the echoes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/presets/PresetRender.h"
#include "tests/presets/SignalMeasures.h"

namespace
{
constexpr size_t kRate = 44100;
constexpr size_t kPanWindow = 441; // 10 ms

// Pan positions from the first second on.
std::vector<double> panTrack(const PresetRender& p)
{
    std::vector<double> track;
    for (size_t i = kRate; i + kPanWindow <= p.outL.size(); i += kPanWindow)
    {
        const double l = rms(p.outL, i, i + kPanWindow), r = rms(p.outR, i, i + kPanWindow);
        track.push_back(l + r > 0.0 ? r / (l + r) : 0.5);
    }
    return track;
}

std::vector<double> panOf(uint64_t slot, const std::vector<float>& inL, const std::vector<float>& inR)
{
    PresetRender p(slot);
    p.play(inL, inR);
    return panTrack(p);
}

std::vector<double> panOf(uint64_t slot, float frequency, float amplitude, double seconds)
{
    const std::vector<float> tone = sineSignal(size_t(seconds * kRate), frequency, amplitude);
    return panOf(slot, tone, tone);
}

// Swing rate in Hz from the period of the pan track, searched around
// `expected`.
double swingRateNear(const std::vector<double>& track, double expected)
{
    const double period = 100.0 / expected; // in 10 ms windows
    return 100.0 / double(repeatLag(track, size_t(0.75 * period), size_t(1.3 * period)));
}

// Local swing rates in Hz (one per half swing) and when they end, from the
// crossings of 0.4 and 0.6.
struct Swings
{
    std::vector<double> rates;
    std::vector<double> times;
};

Swings localSwings(const std::vector<double>& track)
{
    std::vector<double> crossings;
    bool high = track[0] > 0.5;
    for (size_t i = 1; i < track.size(); ++i)
        if (high ? track[i] < 0.4 : track[i] > 0.6)
        {
            high = !high;
            crossings.push_back(double(i) * 0.01);
        }
    Swings s;
    for (size_t i = 2; i < crossings.size(); ++i)
    {
        s.rates.push_back(1.0 / (crossings[i] - crossings[i - 2]));
        s.times.push_back(crossings[i]);
    }
    return s;
}

double minOf(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double maxOf(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

// Gain of the left, right and summed outputs for a mono sine.
struct SideGains { double left; double right; double sum; };

SideGains sideGains(uint64_t slot, float frequency)
{
    PresetRender p(slot);
    const size_t n = 2 * kRate;
    p.play(sineSignal(n, frequency, 0.3f));
    std::vector<float> sum(n);
    for (size_t i = 0; i < n; ++i)
        sum[i] = p.outL[i] + p.outR[i];
    const double in = 0.3 / std::sqrt(2.0);
    return {rms(p.outL, kRate, n) / in, rms(p.outR, kRate, n) / in, rms(sum, kRate, n) / in};
}

// Projection of `out` onto `in` over the second second: the signed gain.
double signedGain(const std::vector<float>& out, const std::vector<float>& in, size_t from, size_t to)
{
    double oi = 0.0, ii = 0.0;
    for (size_t i = from; i < to; ++i)
    {
        oi += double(out[i]) * double(in[i]);
        ii += double(in[i]) * double(in[i]);
    }
    return oi / ii;
}
} // namespace

TEST(PanEffectsSignals, AutomaticPansSwingOverTheirRangeAtTheirRate)
{
    struct Case { uint64_t slot; double low; double high; double rate; };
    const Case cases[] = {
        {189, 0.20, 0.80, 0.5},   // "AutoPan", 30 BPM
        {190, 0.00, 1.00, 1.667}, // "BPM Pan", 100 BPM
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.slot);
        const std::vector<double> track = panOf(c.slot, 1000.0f, 0.5f, 9.0);
        EXPECT_NEAR(minOf(track), c.low, 0.05);
        EXPECT_NEAR(maxOf(track), c.high, 0.05);
        EXPECT_NEAR(swingRateNear(track, c.rate), c.rate, 0.05 * c.rate);
    }

    // "CrossPan": the two input channels swing against each other.
    const std::vector<float> tone = sineSignal(9 * kRate, 1000.0f, 0.5f), silence(9 * kRate, 0.0f);
    const std::vector<double> left = panOf(195, tone, silence), right = panOf(195, silence, tone);
    for (const std::vector<double>* track : {&left, &right})
    {
        EXPECT_NEAR(minOf(*track), 0.0, 0.05);
        EXPECT_NEAR(maxOf(*track), 1.0, 0.05);
        EXPECT_NEAR(swingRateNear(*track, 0.5), 0.5, 0.025);
    }
    EXPECT_LT(correlation(left, right), -0.95);
}

TEST(PanEffectsSignals, ModulatedAndRandomPansVaryTheirMotion)
{
    // "Modulated AutoPan": the rate itself swings, every 2.5 s.
    const Swings swings = localSwings(panOf(200, 1000.0f, 0.5f, 11.0));
    EXPECT_NEAR(minOf(swings.rates), 1.5, 0.2);
    EXPECT_NEAR(maxOf(swings.rates), 7.0, 0.4);
    std::vector<double> slowest;
    for (size_t i = 0; i < swings.rates.size(); ++i)
        if (swings.rates[i] < 2.0 && (slowest.empty() || swings.times[i] - slowest.back() > 1.0))
            slowest.push_back(swings.times[i]);
    ASSERT_GE(slowest.size(), 3u);
    for (size_t i = 1; i < slowest.size(); ++i)
        EXPECT_NEAR(slowest[i] - slowest[i - 1], 2.5, 0.125);

    // "Random Pan": a low-passed random position.
    PresetRender random(207);
    random.engine->dsp->noise.seed(5);
    random.play(sineSignal(10 * kRate, 1000.0f, 0.5f));
    const std::vector<double> track = panTrack(random);
    double mean = 0.0, square = 0.0;
    for (double v : track)
        mean += v;
    mean /= double(track.size());
    for (double v : track)
        square += (v - mean) * (v - mean);
    EXPECT_NEAR(std::sqrt(square / double(track.size())), 0.15, 0.04);
    EXPECT_LT(minOf(track), 0.2);
    EXPECT_GT(maxOf(track), 0.75);
    size_t turns = 0;
    for (size_t i = 1; i < track.size(); ++i)
        turns += (track[i - 1] < mean) != (track[i] < mean) ? 1 : 0;
    EXPECT_LT(double(turns) / 2.0 / 9.0, 3.0) << "slow wandering, no jitter";
}

TEST(PanEffectsSignals, VariBandCrossPansMoveTheBandsAgainstEachOther)
{
    struct Case { uint64_t slot; double low; double high; };
    const Case cases[] = {{210, 0.0, 1.0}, {211, 0.0, 1.0}, {212, 0.25, 0.75}, {213, 0.0, 1.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.slot);
        const std::vector<double> bass = panOf(c.slot, 100.0f, 0.3f, 9.0);
        const std::vector<double> treble = panOf(c.slot, 4000.0f, 0.3f, 9.0);
        EXPECT_LT(correlation(bass, treble), -0.9);
        for (const std::vector<double>* track : {&bass, &treble})
        {
            EXPECT_NEAR(minOf(*track), c.low, 0.05);
            EXPECT_NEAR(maxOf(*track), c.high, 0.05);
        }
    }
    // The 0.3 Hz LFO sweeps the swing rate from 3 to 9 Hz.
    for (uint64_t slot : {210, 211})
    {
        const Swings s = localSwings(panOf(slot, 100.0f, 0.3f, 11.0));
        EXPECT_NEAR(minOf(s.rates), 3.0, 0.3) << slot;
        EXPECT_NEAR(maxOf(s.rates), 9.0, 0.6) << slot;
    }
    // The envelope sets the rate: quieter input, slower swing.
    for (uint64_t slot : {212, 213})
    {
        double previous = 0.0;
        for (float amplitude : {0.03f, 0.1f, 0.3f})
        {
            const std::vector<double> rates = localSwings(panOf(slot, 100.0f, amplitude, 6.0)).rates;
            double rate = 0.0;
            for (double r : rates)
                rate += r / double(rates.size());
            EXPECT_GT(rate, previous + 0.5) << slot << " at " << amplitude;
            previous = rate;
        }
        EXPECT_NEAR(previous, 6.3, 0.3) << slot;
    }
}

TEST(PanEffectsSignals, LevelAndPitchSetThePan)
{
    // "EnvFol->Pan": loud goes right.
    struct Position { float amplitude; double p; };
    for (const Position& c : {Position {0.05f, 0.0}, Position {0.5f, 0.96}})
    {
        const std::vector<double> track = panOf(196, 1000.0f, c.amplitude, 3.0);
        EXPECT_NEAR(minOf(track), c.p, 0.05) << c.amplitude;
        EXPECT_NEAR(maxOf(track), c.p, 0.05) << c.amplitude;
    }

    // "EnvFol->Pan Rate": louder pans faster.
    struct Rate { float amplitude; double rate; };
    for (const Rate& c : {Rate {1e-4f, 1.6}, Rate {0.1f, 2.6}, Rate {0.3f, 4.8}})
        EXPECT_NEAR(swingRateNear(panOf(197, 1000.0f, c.amplitude, 8.0), c.rate), c.rate, 0.05 * c.rate) << c.amplitude;

    // "PitchTrack->Pan": higher goes right, whatever the host's block size.
    struct Pitch { float frequency; double p; };
    for (int32_t block : {64, 256, 512, 1024})
        for (const Pitch& c : {Pitch {150.0f, 0.39}, Pitch {200.0f, 0.50}, Pitch {300.0f, 0.72}})
        {
            PresetRender p(205);
            p.engine->setBlockSize(block);
            p.play(sineSignal(3 * kRate, c.frequency, 0.5f));
            const std::vector<double> track = panTrack(p);
            EXPECT_NEAR(minOf(track), c.p, 0.05) << c.frequency << " Hz in blocks of " << block;
            EXPECT_NEAR(maxOf(track), c.p, 0.05) << c.frequency << " Hz in blocks of " << block;
        }
}

TEST(PanEffectsSignals, PolarityAndMatrixingOfTheSides)
{
    const size_t n = 5 * kRate;
    const std::vector<float> tone = sineSignal(n, 1000.0f, 0.3f), silence(n, 0.0f);

    // "In & Out of Phase": the left stays inverted, the right turns over
    // every second.
    PresetRender phase(199);
    phase.play(tone);
    for (size_t at = kRate / 10; at + kRate / 10 <= n; at += kRate / 10)
        ASSERT_LT(signedGain(phase.outL, tone, at, at + kRate / 10), -0.5) << at;
    std::vector<double> flips;
    double previous = signedGain(phase.outR, tone, 0, kRate / 20);
    for (size_t at = kRate / 20; at + kRate / 20 <= n; at += kRate / 20)
    {
        const double g = signedGain(phase.outR, tone, at, at + kRate / 20);
        if ((g < 0.0) != (previous < 0.0))
            flips.push_back(double(at) / double(kRate));
        previous = g;
    }
    ASSERT_GE(flips.size(), 4u);
    for (size_t i = 1; i < flips.size(); ++i)
        EXPECT_NEAR(flips[i] - flips[i - 1], 1.0, 0.06);

    struct Case { uint64_t slot; bool leftIn; double sumGain; double differenceGain; double rightOnLeft; };
    const Case cases[] = {
        {201, true, 0.05, 0.0, 1.0},    // "Mono Unlike Stereo": the left input is all but gone in stereo
        {201, false, 0.0, 2.0, -1.0},   // and the right input vanishes in mono
        {202, true, 0.75, 0.0, 1.0},    // "M-S Decoder": mid in the middle
        {202, false, 0.0, 0.742, -1.0}, // side opposite on the sides
        {209, true, 0.424, 1.273, -0.5} // "Stereo Width": side gain 3 at width 300
    };
    for (const Case& c : cases)
    {
        PresetRender p(c.slot);
        SCOPED_TRACE(std::string(p.record().name) + (c.leftIn ? " left in" : " right in"));
        p.play(c.leftIn ? tone : silence, c.leftIn ? silence : tone);
        std::vector<float> sum(n), difference(n);
        for (size_t i = 0; i < n; ++i)
        {
            sum[i] = p.outL[i] + p.outR[i];
            difference[i] = p.outL[i] - p.outR[i];
        }
        EXPECT_NEAR(signedGain(sum, tone, kRate, n), c.sumGain, 0.05 * std::fabs(c.sumGain) + 0.005);
        EXPECT_NEAR(signedGain(difference, tone, kRate, n), c.differenceGain,
                    0.05 * std::fabs(c.differenceGain) + 0.005);
        EXPECT_NEAR(signedGain(p.outR, p.outL, kRate, n), c.rightOnLeft, 0.02);
    }
}

TEST(PanEffectsSignals, CombsSplitAMonoToneBetweenTheSides)
{
    // "Comb Pseudo-Stereo": complementary combs 33.3 Hz apart, flat sum.
    for (int k = 1; k <= 6; ++k)
    {
        const SideGains g = sideGains(191, float(k * 100.0 / 3.0));
        const bool even = k % 2 == 0;
        EXPECT_LT(even ? g.right : g.left, 0.02) << k;
        EXPECT_GT(even ? g.left : g.right, 0.7) << k;
        EXPECT_NEAR(g.sum, 0.75, 0.03) << k;
    }

    // "Comb Pseudo-Stereo 3": the sides differ, the sum stays flat.
    const SideGains at67 = sideGains(193, 66.67f);
    EXPECT_NEAR(at67.left / at67.right, 0.080 / 0.224, 0.04);
    for (float f : {33.33f, 100.0f, 1000.0f, 3000.0f})
        EXPECT_NEAR(sideGains(193, f).sum, at67.sum, 0.03 * at67.sum) << f;

    // "Comb Pseudo-Stereo 4": the left peaks at multiples of 200 Hz, the
    // right at 100 and 300 Hz, where the left is at its lowest.
    const SideGains g100 = sideGains(194, 100.0f), g200 = sideGains(194, 200.0f), g300 = sideGains(194, 300.0f),
                    g150 = sideGains(194, 150.0f);
    EXPECT_GT(g200.left, 2.0 * g100.left);
    EXPECT_GT(g200.left, 2.0 * g300.left);
    EXPECT_GT(g100.right, 1.3 * g100.left);
    EXPECT_GT(g300.right, 1.3 * g300.left);
    EXPECT_GT(g100.right, 1.3 * g150.right);

    // "Comb Pseudo-Stereo 2": both sides alike; the high band combed, the
    // low band through.
    for (float f : {100.0f, 500.0f, 1000.0f, 2000.0f})
    {
        PresetRender p(192);
        p.play(sineSignal(kRate, f, 0.3f));
        EXPECT_EQ(p.outL, p.outR) << f;
    }
    EXPECT_LT(sideGains(192, 1000.0f).left, 0.02);
    EXPECT_GT(sideGains(192, 2000.0f).left, 0.5);
    EXPECT_GT(sideGains(192, 100.0f).left, 0.25);

    // "Stereo Sim": the highs go left, the sum stays flat above 500 Hz.
    const SideGains sim = sideGains(208, 1000.0f);
    EXPECT_NEAR(sim.left, 0.160 / 0.3, 0.05);
    EXPECT_LT(sim.right, 0.05);
    for (float f : {500.0f, 2000.0f, 4000.0f})
        EXPECT_NEAR(sideGains(208, f).sum, sim.sum, 0.05 * sim.sum) << f;
}

TEST(PanEffectsSignals, EchoesPingPongBetweenTheSides)
{
    struct Echo { double ms; bool left; bool right; };
    struct Case { uint64_t slot; std::vector<Echo> echoes; };
    const Case cases[] = {
        {203, {{371.4, false, true}, {742.8, true, false}, {1114.2, false, true}}},
        {204, {{0.0, true, false}, {600.0, true, true}, {1200.0, false, true}, {1800.0, true, false},
               {2400.0, true, true}}},
    };
    for (const Case& c : cases)
    {
        PresetRender p(c.slot);
        SCOPED_TRACE(p.record().name);
        const size_t n = samplesAtMs(c.echoes.back().ms + 100.0);
        p.play(impulseSignal(n, 0.5f), std::vector<float>(n, 0.0f));
        double previous = 1.0;
        for (const Echo& e : c.echoes)
        {
            const double l = peakNear(p.outL, e.ms, 1.0), r = peakNear(p.outR, e.ms, 1.0);
            const double louder = std::max(l, r);
            EXPECT_GT(louder, 1e-3) << e.ms;
            EXPECT_EQ(l > 0.1 * louder, e.left) << "left at " << e.ms;
            EXPECT_EQ(r > 0.1 * louder, e.right) << "right at " << e.ms;
            EXPECT_LT(louder, previous) << "each weaker, at " << e.ms;
            previous = louder;
        }
    }

    // "PsychoAcoustic Pan": both sides 200 ms late; each side's delay swings
    // by 0.4 ms at its own rate, so the sides drift up to 0.8 ms apart.
    PresetRender psycho(206);
    psycho.play(impulseSignal(samplesAtMs(300.0), 0.5f));
    EXPECT_GT(peakNear(psycho.outL, 200.0, 1.0), 0.1);
    EXPECT_GT(peakNear(psycho.outR, 200.0, 1.0), 0.1);
    EXPECT_LT(peakNear(psycho.outL, 100.0, 98.0) + peakNear(psycho.outR, 100.0, 98.0), 1e-6);
    const std::vector<float> noise = noiseSignal(6 * kRate, 0.3f, 3);
    PresetRender drift(206);
    drift.play(noise);
    double earliest = 0.0, latest = 0.0;
    for (size_t at = kRate; at + 2205 <= noise.size(); at += 2205)
    {
        double best = -1e300;
        int lag = 0;
        for (int l = -40; l <= 40; ++l)
        {
            double sum = 0.0;
            for (size_t i = at + 40; i < at + 2205 - 40; ++i)
                sum += double(drift.outL[i]) * double(drift.outR[size_t(int64_t(i) + l)]);
            if (sum > best)
            {
                best = sum;
                lag = l;
            }
        }
        earliest = std::min(earliest, lag / 44.1);
        latest = std::max(latest, lag / 44.1);
    }
    EXPECT_NEAR(earliest, -0.8, 0.1);
    EXPECT_NEAR(latest, 0.8, 0.1);

    // "EnvFol->Rotary": the sweep keeps the balance near the middle.
    const std::vector<double> rotary = panOf(198, 1000.0f, 0.3f, 6.0);
    EXPECT_GT(minOf(rotary), 0.42);
    EXPECT_LT(maxOf(rotary), 0.58);
    EXPECT_GT(maxOf(rotary) - minOf(rotary), 0.03) << "it does move";
}

TEST(PanEffectsSignals, ADryModuleAtLevelZeroStillCountsInTheDivisor)
{
    // "AutoPan" module 8 sends nothing at level 0, yet each side is divided
    // by 3 rather than 2.
    PresetRender with(189), without(189);
    without.record().moduleOn[7] = 0;
    const std::vector<float> tone = sineSignal(3 * kRate, 1000.0f, 0.3f);
    with.play(tone);
    without.play(tone);
    const double ratio = (rms(without.outL, kRate, 3 * kRate) + rms(without.outR, kRate, 3 * kRate)) /
                         (rms(with.outL, kRate, 3 * kRate) + rms(with.outR, kRate, 3 * kRate));
    EXPECT_NEAR(ratio, 1.5, 0.01);
}
