// The "Envelope Follower" presets heard as a listener would: the input level
// moving a pitch, a ring frequency or a comb, gates and compressors, and
// de-essers taking the sibilance out.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "tests/presets/PresetRender.h"
#include "tests/presets/SignalMeasures.h"

namespace
{
// A preset selected and checked to be the one the row names.
struct Preset : PresetRender
{
    Preset(uint64_t slot, const char* name) : PresetRender(slot) { EXPECT_STREQ(record().name, name); }
};

std::vector<float> sumOfSines(size_t n, std::initializer_list<double> frequencies, float amplitude)
{
    std::vector<float> s(n, 0.0f);
    for (double f : frequencies)
    {
        const std::vector<float> one = sineSignal(n, float(f), amplitude);
        for (size_t i = 0; i < n; ++i)
            s[i] += one[i];
    }
    return s;
}
} // namespace

TEST(EnvelopeFollowerSignals, InputLevelMovesAPitchOrARingFrequency)
{
    // The strongest component in a band, once the follower has settled.
    struct Case { uint64_t slot; const char* name; float level; double low, high, expected; };
    const Case cases[] = {
        {54, "Ampl Env -> Freq Env", 0.1f, 50.0, 900.0, 171.0},  // the carrier
        {54, "Ampl Env -> Freq Env", 0.5f, 50.0, 900.0, 414.0},
        {60, "EnvFol -> Ring Mod", 0.1f, 1050.0, 1500.0, 1176.0}, // the upper sideband of 1 kHz
        {60, "EnvFol -> Ring Mod", 0.5f, 1050.0, 1500.0, 1284.0},
    };
    for (const Case& c : cases)
    {
        Preset p(c.slot, c.name);
        p.play(sineSignal(samplesAt(2.5), 1000.0f, c.level));
        const double found = strongestFrequency(p.outL, samplesAt(1.5), samplesAt(2.5), c.low, c.high);
        EXPECT_NEAR(found, c.expected, 0.05 * c.expected) << c.name << " at " << c.level;
    }

    // Silence closes the carrier's amplitude too.
    Preset quiet(54, "Ampl Env -> Freq Env");
    quiet.play(std::vector<float>(samplesAt(1.0), 0.0f));
    EXPECT_LT(rms(quiet.outL, samplesAt(0.5), samplesAt(1.0)), 1e-6);

    // The second ring modulator leaves nothing of the input's own tone.
    for (float level : {0.1f, 0.5f})
    {
        Preset p(61, "EnvFol->RingMod 2");
        p.play(sineSignal(samplesAt(2.0), 1000.0f, level));
        const double all = rms(p.outL, samplesAt(1.0), samplesAt(2.0));
        EXPECT_GT(all, 0.1 * level);
        EXPECT_LT(lineAmplitude(p.outL, samplesAt(1.0), samplesAt(2.0), 1000.0), 0.01 * all) << level;
    }

    // A step up in level lengthens the delay for a moment and lowers the
    // pitch; a step down raises it; a steady level leaves 1 kHz alone.
    Preset shift(59, "EnvFol -> Pitch Shift");
    shift.play(steppedSine(1000.0, {0.03f, 0.3f, 0.03f}, 1.0));
    struct Window { double from; double expected; };
    const Window windows[] = {{1.05, 903.0}, {2.05, 1057.0}, {1.6, 1000.0}, {2.6, 1000.0}};
    for (const Window& w : windows)
    {
        const double found = strongestFrequency(shift.outL, samplesAt(w.from), samplesAt(w.from + 0.1), 700.0, 1300.0);
        EXPECT_NEAR(found, w.expected, 0.05 * w.expected) << "from " << w.from << " s";
    }
    EXPECT_NEAR(strongestFrequency(shift.outL, samplesAt(1.6), samplesAt(1.9), 700.0, 1300.0), 1000.0, 10.0);

    // The comb's teeth move with the level of a three-tone input.
    struct Comb { float level; double gain1k, gain3k, gain6k; };
    const Comb combs[] = {{0.02f, 0.14, 0.17, 0.37}, {0.4f, 0.18, 0.37, 0.17}};
    for (const Comb& c : combs)
    {
        Preset p(58, "EnvFol -> Comb Filter");
        p.play(sumOfSines(samplesAt(2.0), {1000.0, 3000.0, 6000.0}, c.level));
        const double gains[] = {c.gain1k, c.gain3k, c.gain6k};
        const double frequencies[] = {1000.0, 3000.0, 6000.0};
        for (int k = 0; k < 3; ++k)
        {
            const double gain = lineAmplitude(p.outL, samplesAt(1.0), samplesAt(2.0), frequencies[k]) / c.level;
            EXPECT_NEAR(gain, gains[k], 0.25 * gains[k]) << frequencies[k] << " Hz at " << c.level;
        }
    }
}

TEST(EnvelopeFollowerSignals, GatesAndCompressorsFollowTheLevel)
{
    // A steady 1 kHz tone's gain once the follower has settled.
    struct Gate { uint64_t slot; const char* name; float level; double low, high; };
    const Gate gates[] = {
        {64, "Noise Gate", 0.005f, 0.0, 0.01},
        {64, "Noise Gate", 0.3f, 0.6, 0.7},
    };
    for (const Gate& g : gates)
    {
        Preset p(g.slot, g.name);
        p.play(sineSignal(samplesAt(1.0), 1000.0f, g.level));
        const double gain = lineAmplitude(p.outL, samplesAt(0.5), samplesAt(1.0), 1000.0) / g.level;
        EXPECT_GE(gain, g.low) << g.name << " at " << g.level;
        EXPECT_LE(gain, g.high) << g.name << " at " << g.level;
    }

    // Ten times the input level comes out this many times louder.
    struct Ratio { uint64_t slot; const char* name; double expected; };
    const Ratio ratios[] = {{65, "Simple Compressor", 6.0}, {62, "EnvRemover", 3.4}};
    for (const Ratio& r : ratios)
    {
        Preset p(r.slot, r.name);
        p.play(steppedSine(1000.0, {0.05f, 0.5f, 0.05f}, 1.0));
        const double soft = rms(p.outL, samplesAt(0.5), samplesAt(1.0));
        const double loud = rms(p.outL, samplesAt(1.5), samplesAt(2.0));
        EXPECT_NEAR(loud / soft, r.expected, 0.1 * r.expected) << r.name;
        EXPECT_NEAR(rms(p.outL, samplesAt(2.5), samplesAt(3.0)), soft, 0.05 * soft) << r.name << " recovers";
    }

    // Bass on the left is let through only while the drums on the right hit.
    {
        std::vector<float> drums(samplesAt(2.0), 0.0f);
        for (int hit = 0; hit < 4; ++hit)
            for (size_t i = 0; i < samplesAt(0.1); ++i)
                drums[samplesAt(0.5 * hit) + i] = 0.5f * float(std::sin(2.0 * M_PI * 200.0 * double(i) / kMeasureRate));
        Preset p(57, "Drums Gate Bass");
        p.play(sineSignal(samplesAt(2.0), 100.0f, 0.5f), drums);
        EXPECT_NEAR(rms(p.outL, samplesAt(1.0), samplesAt(1.1)), 0.206, 0.04) << "during a hit";
        EXPECT_LT(rms(p.outL, samplesAt(1.25), samplesAt(1.45)), 0.001) << "between hits";
        EXPECT_NEAR(rms(p.outR, samplesAt(1.0), samplesAt(1.1)), 0.3 * 0.5 / std::sqrt(2.0), 1e-3) << "the drums";

        // Drums that go on hold the gate open at one level, also where the
        // Ampl Mod count stored for the channel the gate never computes wraps
        // (sample 51,340, then every 65,536): that channel's overflow is not
        // heard, so it restarts nothing.
        Preset held(57, "Drums Gate Bass");
        held.play(sineSignal(samplesAt(3.0), 100.0f, 0.5f), sineSignal(samplesAt(3.0), 200.0f, 0.5f));
        const double open = rms(held.outL, samplesAt(0.5), samplesAt(0.55));
        EXPECT_GT(open, 0.2);
        for (double t = 0.1; t < 2.95; t += 0.05)
            EXPECT_NEAR(rms(held.outL, samplesAt(t), samplesAt(t + 0.05)), open, 0.01 * open) << "at " << t << " s";
    }

    // A voice on the left drops ten times when the music on the right does.
    {
        Preset p(66, "Subliminablizer");
        p.play(sineSignal(samplesAt(2.0), 300.0f, 0.3f), steppedSine(1000.0, {0.5f, 0.05f}, 1.0));
        EXPECT_NEAR(lineAmplitude(p.outL, samplesAt(0.5), samplesAt(1.0), 300.0), 0.014, 0.002) << "music loud";
        EXPECT_NEAR(lineAmplitude(p.outL, samplesAt(1.5), samplesAt(2.0), 300.0), 0.0014, 0.0002) << "music soft";
    }
}

TEST(EnvelopeFollowerSignals, DeEssersTakeTheSibilanceOut)
{
    // A 1 kHz voice with a 100 ms burst of 6 kHz, heard through the output
    // delay: the burst comes out at least 12 dB below the voice.
    for (uint64_t slot : {56, 63})
    {
        std::vector<float> in = sineSignal(samplesAt(1.5), 1000.0f, 0.3f);
        const std::vector<float> ess = sineSignal(in.size(), 6000.0f, 0.3f);
        for (size_t i = samplesAt(1.0); i < samplesAt(1.1); ++i)
            in[i] += ess[i];
        PresetRender p(slot);
        SCOPED_TRACE(p.record().name);
        p.play(in);
        const size_t from = samplesAt(1.05), to = samplesAt(1.15);
        const double voice = lineAmplitude(p.outL, from, to, 1000.0);
        const double sibilance = lineAmplitude(p.outL, from, to, 6000.0);
        EXPECT_GT(voice, 0.01);
        EXPECT_LT(20.0 * std::log10(sibilance / voice), -12.0);
        // Without sibilance the voice passes.
        EXPECT_GT(lineAmplitude(p.outL, samplesAt(0.5), samplesAt(0.9), 1000.0), 0.3 * 0.4);
    }
}
