// The "Feedback" presets, and the other loops of these categories, heard as
// a listener would: where the echoes fall and how they die away, and the
// pitches the resonating loops ring at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tests/presets/PresetRender.h"
#include "tests/presets/SignalMeasures.h"

namespace
{
struct Preset : PresetRender
{
    Preset(uint64_t slot, const char* name) : PresetRender(slot) { EXPECT_STREQ(record().name, name); }
};

double peakIn(const std::vector<float>& s, double fromSeconds, double toSeconds)
{
    double peak = 0.0;
    for (size_t i = samplesAt(std::max(0.0, fromSeconds)); i < std::min(s.size(), samplesAt(toSeconds)); ++i)
        peak = std::max(peak, double(std::fabs(s[i])));
    return peak;
}

std::vector<float> toneBurst(double seconds, double length, double frequency, float amplitude)
{
    std::vector<float> s = sineSignal(samplesAt(seconds), float(frequency), amplitude);
    std::fill(s.begin() + samplesAt(length), s.end(), 0.0f);
    return s;
}

// The lag in samples, between minMs and maxMs, at which a stretch of the
// signal best matches itself: the period of a comb's loop.
size_t loopLag(const std::vector<float>& s, size_t from, size_t to, double minMs, double maxMs)
{
    size_t best = 0;
    double bestScore = -1e30;
    for (size_t lag = samplesAt(0.001 * minMs); lag <= samplesAt(0.001 * maxMs); ++lag)
    {
        double sum = 0.0;
        for (size_t i = from; i < to; ++i)
            sum += double(s[i]) * double(s[i - lag]);
        if (sum > bestScore)
            bestScore = sum, best = lag;
    }
    return best;
}
} // namespace

TEST(FeedbackSignals, EchoesOfAnImpulseFallWhereTheLoopsPutThem)
{
    // Copies of an impulse at these times (ms after it), and silence midway
    // between them; `single` asks for nothing after the last one.
    struct Case
    {
        uint64_t slot;
        const char* name;
        float amplitude;
        double at; // seconds into the render
        std::vector<double> copies;
        bool single;
    };
    const Case cases[] = {
        {67, "Alt Feedback", 0.5f, 0.1, {18.0, 36.0, 54.0, 72.0}, false}, // first half of the square
        {74, "EnvFol->Feedback3", 0.05f, 0.0, {21.0, 42.0}, false},
        {84, "Four-Fold Wah", 0.5f, 0.0, {0.0, 19.0, 52.0, 99.0}, false},
        {55, "De-clipper", 0.5f, 0.0, {30.0}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<float> in(samplesAt(c.at + 0.4), 0.0f);
        in[samplesAt(c.at)] = c.amplitude;
        Preset p(c.slot, c.name);
        p.play(in);
        const auto at = [&](double ms) { return c.at + 0.001 * ms; };
        double previous = 0.0;
        double weakest = 1e30;
        for (double ms : c.copies)
        {
            const double copy = peakIn(p.outL, at(ms - 0.3), at(ms + 0.3));
            EXPECT_GT(copy, 1e-3) << "copy at " << ms << " ms";
            weakest = std::min(weakest, copy);
            if (ms > previous + 4.0)
            {
                const double mid = 0.5 * (previous + ms);
                EXPECT_LT(peakIn(p.outL, at(mid - 2.0), at(mid + 2.0)), 0.05 * copy) << "between, at " << mid << " ms";
            }
            previous = ms;
        }
        if (c.single)
        {
            EXPECT_LT(peakIn(p.outL, at(previous + 2.0), at(300.0)), 1e-6 * weakest) << "a single copy";
        }
    }

    // In the other half of the square the loop's delay is 0: no echoes.
    Preset alt(67, "Alt Feedback");
    std::vector<float> in(samplesAt(1.2), 0.0f);
    in[samplesAt(0.8)] = 0.5f;
    alt.play(in);
    EXPECT_GT(peakIn(alt.outL, 0.8, 0.8005), 0.01);
    EXPECT_LT(peakIn(alt.outL, 0.802, 0.9), 1e-6);
}

TEST(FeedbackSignals, BurstsRepeatAndDieAway)
{
    // A 20 ms burst at the band-pass frequency comes back every `period`;
    // the gaps stay silent and the first echoes each come back weaker.
    struct Case { uint64_t slot; const char* name; double period; int falling; };
    const Case cases[] = {
        {68, "Echo/Feedback 1", 0.15, 6},
        {69, "Echo/Feedback 2", 0.15, 8},
        {70, "Echo/Feedback 3", 0.15, 8},
        {71, "Echo/Feedback Vibrato", 0.4, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Preset p(c.slot, c.name);
        p.play(toneBurst(12.0, 0.02, 500.0, 0.5f));
        double last = 1e30;
        for (int k = 1; k <= c.falling; ++k)
        {
            const double start = c.period * k;
            const double echo = rms(p.outL, samplesAt(start), samplesAt(start + 0.03));
            EXPECT_LT(echo, last) << "echo " << k;
            EXPECT_LT(rms(p.outL, samplesAt(start + 0.05), samplesAt(start + c.period - 0.02)), 1e-4 * echo)
                << "gap after echo " << k;
            last = echo;
        }
        // The band-pass sweep takes the loop out of tune: it dies away.
        EXPECT_LT(rms(p.outL, samplesAt(10.0), samplesAt(12.0)), 0.01 * rms(p.outL, samplesAt(c.period), samplesAt(c.period + 0.03)));
    }

    // A loud 0.5 s burst lets the follower open the loop; it rings on and
    // falls below `below` within `within` seconds of the burst's end.
    struct Ring { uint64_t slot; const char* name; double below; double within; };
    const Ring rings[] = {{72, "EnvFol->Feedback", 0.01, 1.5}, {73, "EnvFol->Feedback2", 0.03, 0.3}};
    for (const Ring& r : rings)
    {
        Preset p(r.slot, r.name);
        p.play(toneBurst(3.0, 0.5, 1000.0, 0.3f));
        EXPECT_GT(rms(p.outL, samplesAt(0.5), samplesAt(0.6)), 0.05) << r.name << " rings on";
        EXPECT_GT(rms(p.outL, samplesAt(0.5 + 0.5 * r.within), samplesAt(0.55 + 0.5 * r.within)), r.below)
            << r.name << " still ringing";
        EXPECT_LT(rms(p.outL, samplesAt(0.5 + r.within), samplesAt(0.55 + r.within)), r.below) << r.name;
        EXPECT_LT(rms(p.outL, samplesAt(2.9), samplesAt(3.0)), 0.5 * r.below) << r.name << " keeps falling";
    }
}

TEST(FeedbackSignals, ResonatingLoopsRingAtTheirPitches)
{
    // A comb's gain at a multiple of its loop frequency and halfway between.
    struct Comb { uint64_t slot; const char* name; double spacing; double peak; double between; };
    const Comb combs[] = {
        {75, "Sitar Drone", 142.857, 2.76, 0.34},
        {77, "Sitar Drone Vibrato", 100.0, 4.58, 0.42},
    };
    for (const Comb& c : combs)
    {
        for (int k = 1; k <= 3; ++k)
        {
            Preset on(c.slot, c.name);
            on.play(sineSignal(samplesAt(3.0), float(k * c.spacing), 0.1f));
            const double peak = lineAmplitude(on.outL, samplesAt(2.0), samplesAt(3.0), k * c.spacing) / 0.1;
            Preset off(c.slot, c.name);
            off.play(sineSignal(samplesAt(3.0), float((k + 0.5) * c.spacing), 0.1f));
            const double between = lineAmplitude(off.outL, samplesAt(2.0), samplesAt(3.0), (k + 0.5) * c.spacing) / 0.1;
            if (k == 1)
            {
                EXPECT_NEAR(peak, c.peak, 0.15 * c.peak) << c.name;
                EXPECT_NEAR(between, c.between, 0.15 * c.between) << c.name;
            }
            EXPECT_GT(peak, 2.0 * between) << c.name << " multiple " << k;
        }
    }

    // The swept drone's loop follows 10 ms * (1 + 0.5 sin(2 pi 0.05 t)):
    // 15 ms at 5 s, 5 ms at 15 s.
    {
        Preset p(76, "Sitar Drone Sweep");
        p.play(noiseSignal(samplesAt(15.3), 0.1f, 3));
        struct Window { double at; double expectedMs; };
        for (const Window& w : {Window {5.0, 15.0}, Window {15.0, 5.0}})
        {
            const double lagMs = 1000.0 * double(loopLag(p.outL, samplesAt(w.at), samplesAt(w.at + 0.2), 3.0, 20.0)) / kMeasureRate;
            EXPECT_NEAR(lagMs, w.expectedMs, 0.05 * w.expectedMs) << "at " << w.at << " s";
        }
    }

    // A chord note rings on after a 1 s burst stops; a tone off the chord
    // beside it does not.
    struct Chord { uint64_t slot; const char* name; double note; double offChord; };
    const Chord chords[] = {
        {98, "VelvetChimes - AMaj", 440.0, 466.16},
        {99, "VelvetChimes - Cdim7", 311.13, 329.63},
        {100, "VelvetChimes - CMaj", 392.0, 415.3},
        {101, "VelvetChimes - Octs", 440.0, 523.25},
    };
    for (const Chord& c : chords)
    {
        Preset note(c.slot, c.name);
        note.play(toneBurst(1.2, 1.0, c.note, 0.1f));
        Preset off(c.slot, c.name);
        off.play(toneBurst(1.2, 1.0, c.offChord, 0.1f));
        const double ring = rms(note.outL, samplesAt(1.0), samplesAt(1.1));
        EXPECT_GT(ring, 0.005) << c.name;
        EXPECT_GT(ring, 20.0 * rms(off.outL, samplesAt(1.0), samplesAt(1.1))) << c.name;
    }
}
