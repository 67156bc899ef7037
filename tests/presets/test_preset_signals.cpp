// Factory presets heard as a listener would: echo times and levels, gates,
// soft clipping, the squelch burst, surface noise and stability.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "tests/presets/PresetRender.h"

namespace
{
constexpr size_t kRate = 44100;

} // namespace

TEST(PresetSignals, EchoesArriveAtTheirDelayTimesAndDecay)
{
    struct Case
    {
        uint64_t slot;
        bool right;
        double firstMs;  // the first echo of an impulse
        double secondMs; // the next one, weaker
        double minFirst; // first echo relative to the direct sound
    };
    const Case cases[] = {
        {46, false, 100.0, 0.0, 0.15},     // "Slapback": no feedback, one echo
        {47, false, 100.0, 200.0, 0.15},   // "Slapbacks"
        {48, false, 440.0, 880.0, 0.2},    // "Slow Echoes"
        {51, false, 742.9, 1485.8, 0.8},   // "Yodeling in the Canyon": the first echo as loud as the voice
        {43, false, 280.0, 480.0, 0.02},   // "ParrikSlapback": pre-delay + delay, then the loop
        {44, false, 206.0, 412.0, 0.2},    // "MultiEchoes"
        {50, true, 371.4, 742.8, 0.2},     // "Wider&Wider Delay", right
        {52, false, 185.7, 371.4, 0.2},    // "2 to 1 Echoes", left
        {52, true, 371.4, 742.8, 0.2},     // right
        {41, false, 800.0, 1600.0, 0.2},   // "Growing Echoes"
    };
    for (const Case& c : cases)
    {
        PresetRender p(c.slot);
        SCOPED_TRACE(p.record().name);
        p.play(impulseSignal(samplesAtMs(2000.0), 0.5f));
        const std::vector<float>& out = c.right ? p.outR : p.outL;
        const double direct = peakNear(out, 0.0, 1.0);
        const double first = peakNear(out, c.firstMs, 1.0);
        ASSERT_GT(direct, 0.0);
        EXPECT_GT(first, c.minFirst * direct);
        // Nothing between the direct sound and the first echo.
        EXPECT_LT(peakNear(out, c.firstMs * 0.5, c.firstMs * 0.5 - 3.0), 0.05 * first);
        if (c.secondMs > 0.0)
        {
            const double second = peakNear(out, c.secondMs, 1.0);
            EXPECT_GT(second, 0.0);
            if (c.slot == 41)
                EXPECT_GT(second, first) << "growing echoes grow";
            else
                EXPECT_LT(second, first) << "echoes decay";
        }
        else
        {
            EXPECT_LT(peakNear(out, 2.0 * c.firstMs, 5.0), 1e-6) << "a single echo";
        }
    }
}

TEST(PresetSignals, YodelingEchoesLoseAboutAThirdOfTheirLevelEachPass)
{
    PresetRender p(51);
    p.play(impulseSignal(samplesAtMs(2300.0), 0.5f));
    const double first = peakNear(p.outL, 742.9, 1.0);
    const double second = peakNear(p.outL, 1485.8, 1.0);
    const double third = peakNear(p.outL, 2228.7, 1.0);
    EXPECT_NEAR(second / first, 0.35, 0.1);
    EXPECT_NEAR(third / second, 0.35, 0.1);
}

TEST(PresetSignals, FasterEchoesComeCloserAndCloser)
{
    struct Case { uint64_t slot; double burstAt; };
    // Bursts placed where the preset's sampling pulse is open.
    const Case cases[] = {{34, 0.05}, {35, 0.5}, {36, 0.3125}};
    for (const Case& c : cases)
    {
        std::vector<float> in(samplesAtMs(1500.0), 0.0f);
        const size_t at = size_t(c.burstAt * double(kRate));
        for (size_t i = at - 220; i < at + 220; ++i)
            in[i] = 0.5f * float(std::sin(2.0 * M_PI * 1000.0 * double(i) / double(kRate)));
        PresetRender p(c.slot);
        SCOPED_TRACE(p.record().name);
        p.play(in);
        // Echo onsets, in 5 ms windows.
        std::vector<double> onsets;
        bool on = false;
        for (size_t w = 0; (w + 1) * 220 <= p.outL.size() && onsets.size() < 6; ++w)
        {
            const double level = rms(p.outL, w * 220, (w + 1) * 220);
            if (!on && level > 0.004)
            {
                onsets.push_back(double(w) * 5.0);
                on = true;
            }
            else if (on && level < 0.002)
                on = false;
        }
        ASSERT_EQ(onsets.size(), 6u);
        for (size_t i = 2; i < onsets.size(); ++i)
            EXPECT_LE(onsets[i] - onsets[i - 1], onsets[i - 1] - onsets[i - 2]) << "onset " << i;
        EXPECT_LT(onsets[5] - onsets[4], onsets[2] - onsets[1]);
    }
}

TEST(PresetSignals, RhythmicGatesOpenAndCloseWithTheTempo)
{
    // 240 BPM on the first gate LFO: a 250 ms cycle, open for half of it.
    for (uint64_t slot = 9; slot <= 13; ++slot)
    {
        PresetRender p(slot);
        SCOPED_TRACE(p.record().name);
        p.play(sineSignal(2 * kRate, 440.0f, 0.5f));
        size_t open = 0, shut = 0;
        for (size_t w = 0; w < 100; ++w)
        {
            const double level = rms(p.outL, w * 882, (w + 1) * 882);
            open += level > 0.05 ? 1 : 0;
            shut += level < 0.005 ? 1 : 0;
        }
        EXPECT_GT(open, 20u);
        EXPECT_GT(shut, 10u);
    }
    PresetRender gate(9);
    gate.play(sineSignal(2 * kRate, 440.0f, 0.5f));
    for (double ms : {40.0, 290.0, 540.0})
        EXPECT_GT(rms(gate.outL, samplesAtMs(ms), samplesAtMs(ms + 20.0)), 0.1) << ms;
    for (double ms : {170.0, 420.0, 670.0})
        EXPECT_LT(rms(gate.outL, samplesAtMs(ms), samplesAtMs(ms + 20.0)), 0.005) << ms;
}

TEST(PresetSignals, HardSoftClippingFlattensOnlyLoudPeaks)
{
    struct Case { float amplitude; double minCrest; double maxCrest; };
    const Case cases[] = {{0.05f, 1.40, 1.43}, {0.2f, 1.39, 1.43}, {0.9f, 1.0, 1.2}};
    for (const Case& c : cases)
    {
        PresetRender p(8);
        p.play(sineSignal(kRate, 440.0f, c.amplitude));
        double peak = 0.0;
        for (size_t i = kRate / 2; i < kRate; ++i)
            peak = std::max(peak, double(std::fabs(p.outL[i])));
        const double crest = peak / rms(p.outL, kRate / 2, kRate);
        EXPECT_GT(crest, c.minCrest) << c.amplitude;
        EXPECT_LT(crest, c.maxCrest) << c.amplitude;
    }
}

TEST(PresetSignals, SquelchBurstsThenTheVoiceFollowsAfterTheHoldTime)
{
    // Both runs draw the same noise.
    PresetRender quiet(17);
    quiet.engine->dsp->noise.seed(3);
    quiet.play(std::vector<float>(kRate, 0.0f));
    PresetRender voice(17);
    voice.engine->dsp->noise.seed(3);
    voice.play(sineSignal(kRate, 1000.0f, 0.5f));
    // The squelch noise fills the first 213 ms, then the cockpit noises stay.
    EXPECT_GT(rms(quiet.outL, 0, samplesAtMs(200.0)), 1.5 * rms(quiet.outL, samplesAtMs(300.0), kRate));
    EXPECT_GT(rms(quiet.outL, samplesAtMs(300.0), kRate), 0.005);
    // The voice is held back by the same time.
    std::vector<float> added(kRate);
    for (size_t i = 0; i < kRate; ++i)
        added[i] = voice.outL[i] - quiet.outL[i];
    EXPECT_LT(rms(added, 0, samplesAtMs(200.0)), 1e-6);
    EXPECT_GT(rms(added, samplesAtMs(250.0), kRate), 0.05);
}

TEST(PresetSignals, RecordsAddSurfaceNoiseAndStillPassTheMusic)
{
    struct Case { uint64_t slot; double minHiss; double maxHiss; };
    const Case cases[] = {{20, 0.0005, 0.005}, {21, 0.005, 0.05}};
    for (const Case& c : cases)
    {
        PresetRender quiet(c.slot);
        SCOPED_TRACE(quiet.record().name);
        quiet.engine->dsp->noise.seed(5);
        quiet.play(std::vector<float>(2 * kRate, 0.0f));
        const double hiss = rms(quiet.outL, kRate / 10, 2 * kRate);
        EXPECT_GT(hiss, c.minHiss);
        EXPECT_LT(hiss, c.maxHiss);
        PresetRender music(c.slot);
        music.engine->dsp->noise.seed(5);
        music.play(sineSignal(2 * kRate, 400.0f, 0.9f));
        // The limiter does not pump on the noise: the music's level holds.
        EXPECT_NEAR(rms(music.outL, kRate / 2, kRate), rms(music.outL, kRate, 2 * kRate), 0.1 * hiss + 0.01);
        EXPECT_GT(rms(music.outL, kRate / 2, 2 * kRate), 3.0 * hiss);
    }
}

TEST(PresetSignals, EveryDescribedPresetStaysBoundedAndAudible)
{
    const std::vector<float> noise = noiseSignal(2 * kRate, 0.3f, 7);
    std::vector<uint64_t> slots;
    for (uint64_t s = 0; s < 105; ++s)
        slots.push_back(s);
    slots.push_back(164);
    for (uint64_t s = 146; s <= 163; ++s)
        slots.push_back(s);
    for (uint64_t s = 174; s < 353; ++s)
        slots.push_back(s);
    for (uint64_t slot : slots)
    {
        const bool audible = slot < 301 || slot > 325; // the blank user presets are silent by design
        PresetRender p(slot);
        SCOPED_TRACE(p.record().name);
        p.engine->dsp->noise.seed(5);
        p.play(noise, noiseSignal(2 * kRate, 0.3f, 11));
        for (const std::vector<float>* out : {&p.outL, &p.outR})
            for (float v : *out)
                ASSERT_TRUE(std::isfinite(v) && std::fabs(v) <= 1.1f);
        const double level = rms(p.outL, kRate, 2 * kRate) + rms(p.outR, kRate, 2 * kRate);
        if (audible)
            EXPECT_GT(level, 0.005);
        else
            EXPECT_EQ(level, 0.0);
    }
}
