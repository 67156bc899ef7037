// The pitch trackers heard on a 200 Hz input: voices set to a multiple of the
// tracked pitch, filters that follow it, and what stays after the input stops.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/presets/PresetRender.h"

namespace
{
constexpr size_t kRate = 44100;

size_t at(double seconds)
{
    return size_t(seconds * double(kRate));
}

// A band-limited 200 Hz saw: harmonic n at amplitude 0.3 x 2 / (pi n).
std::vector<float> sawSignal(size_t n)
{
    std::vector<float> s(n, 0.0f);
    for (int h = 1; h * 200 < 20000; ++h)
        for (size_t i = 0; i < n; ++i)
            s[i] += float(0.3 * 2.0 / (M_PI * h) * std::sin(2.0 * M_PI * 200.0 * h * double(i) / double(kRate)));
    return s;
}

PresetRender rendered(uint64_t slot, const std::vector<float>& in)
{
    PresetRender p(slot);
    p.engine->dsp->noise.seed(1); // the noise voices
    p.play(in);
    return p;
}
} // namespace

TEST(PitchTrackSignals, VoicesSitAtTheirMultipleOfTheTrackedPitch)
{
    enum Channel { kLeft, kRight };
    struct Case { uint64_t slot; Channel channel; double lowHz, highHz, centreHz, tolerance; };
    const Case cases[] = {
        // "Calliope": 2 x 200 Hz on the semitone grid from 439.99988 Hz.
        // Its band-passed noise sits at 400 Hz, outside this band.
        {247, kLeft, 385.0, 397.0, 392.0, 0.5},
        {249, kLeft, 700.0, 900.0, 800.0, 5.0},  // "PitchTrack Whistle": noise at 4 x the pitch
        {250, kLeft, 700.0, 900.0, 800.0, 5.0},  // "PitchTrack Whistle 2"
        {250, kRight, 700.0, 900.0, 800.0, 5.0},
        {251, kLeft, 700.0, 900.0, 800.0, 15.0}, // "PitchTrack Whistle + Vib"
        {252, kLeft, 550.0, 650.0, 600.0, 1.0},  // "PitchTrack->RingMod": 200 x (2 x 200 Hz) gives 600 Hz
        {255, kLeft, 700.0, 900.0, 800.0, 5.0},  // "Slide Whistle"
        {256, kLeft, 350.0, 450.0, 400.0, 3.0},  // "Theremin": twice the mean of four trackers
        {257, kLeft, 350.0, 450.0, 400.0, 3.0},  // "Theremin+EnvFol"
    };
    const std::vector<float> sine = sineSignal(at(3.0), 200.0f, 0.3f);
    // Every row at every host block size: the tracker's analysis window is
    // 25 ms whatever the block.
    for (int block : {64, 256, 512, 1024, 4096})
        for (const Case& c : cases)
        {
            PresetRender p(c.slot, block);
            p.engine->dsp->noise.seed(1);
            p.play(sine);
            SCOPED_TRACE(testing::Message() << p.engine->currentRecord->name << ", channel " << c.channel
                                            << ", block " << block);
            const Spectrum spectrum(c.channel == kLeft ? p.outL : p.outR, at(1.0), at(3.0));
            EXPECT_NEAR(spectrum.band(c.lowHz, c.highHz).hz, c.centreHz, c.tolerance);
        }
}

TEST(PitchTrackSignals, VoicesHaveTheirPlaceHarmonicsAndVibrato)
{
    // Six seconds: the whistles are narrow noise bands, whose level a short
    // window cannot pin down.
    const std::vector<float> sine = sineSignal(at(7.5), 200.0f, 0.3f);
    auto spectrumOf = [](const std::vector<float>& s) { return Spectrum(s, at(1.5), at(7.5)); };

    // "Calliope" squares its sine off: odd harmonics of 392 Hz.
    const PresetRender calliope = rendered(247, sine);
    const Spectrum c = spectrumOf(calliope.outL);
    EXPECT_GT(c.band(1170.0, 1182.0).energy, 0.01 * c.band(388.0, 396.0).energy);

    // "PitchTrack Whistle" whistles on the left, "PitchTrack Whistle 2" on both.
    const PresetRender whistle = rendered(249, sine);
    const PresetRender even = rendered(250, sine);
    const double left = spectrumOf(whistle.outL).band(750.0, 850.0).energy;
    const double right = spectrumOf(whistle.outR).band(750.0, 850.0).energy;
    const double evenLeft = spectrumOf(even.outL).band(750.0, 850.0).energy;
    const double evenRight = spectrumOf(even.outR).band(750.0, 850.0).energy;
    EXPECT_GT(left, 6.0 * right);
    EXPECT_GT(evenLeft / evenRight, 0.6);
    EXPECT_LT(evenLeft / evenRight, 1.6);

    // "PitchTrack Whistle + Vib" spreads the whistle by +/-50 Hz; "Theremin"
    // by +/-26 Hz at 6 Hz.
    const Spectrum steady = spectrumOf(even.outL);
    const Spectrum vibrato = spectrumOf(rendered(251, sine).outL);
    const Spectrum theremin = spectrumOf(rendered(256, sine).outL);
    auto spread = [](const Spectrum& s, double lo, double hi) {
        return s.quantile(lo, hi, 0.9) - s.quantile(lo, hi, 0.1);
    };
    EXPECT_LT(spread(steady, 700.0, 900.0), 35.0);
    EXPECT_GT(spread(vibrato, 700.0, 900.0), 70.0);
    EXPECT_GT(spread(theremin, 350.0, 450.0), 20.0);
    // and the vibrato runs at 6 Hz: lines 6 Hz apart around 400 Hz.
    EXPECT_GT(theremin.band(405.0, 407.0).energy, 10.0 * theremin.band(402.0, 404.0).energy);

    // "PitchTrack->RingMod" keeps the input's line beside the ring's 600 Hz.
    const Spectrum ring = spectrumOf(rendered(252, sine).outL);
    EXPECT_GT(ring.band(198.0, 202.0).energy, 0.1 * ring.band(598.0, 602.0).energy);
    EXPECT_GT(ring.band(598.0, 602.0).energy, 0.1 * ring.band(198.0, 202.0).energy);
}

TEST(PitchTrackSignals, TrackedFiltersFollowASawsHarmonics)
{
    // Gain of harmonic n of a 200 Hz saw, output over input.
    struct Harmonic { int n; double minGain, maxGain; };
    struct Case { uint64_t slot; Harmonic harmonics[3]; };
    const Case cases[] = {
        {248, {{4, 1.2, 1.9}, {1, 0.15, 0.4}, {8, 0.0, 0.6}}},  // "PitchTrack Bandpass": centred on 4 x 200 Hz
        {254, {{2, 0.35, 0.7}, {6, 0.55, 0.95}, {10, 0.0, 0.3}}}, // "Pitch Wah": a resonant low-pass at 6 x 200 Hz
    };
    const std::vector<float> saw = sawSignal(at(3.0));
    for (const Case& c : cases)
    {
        const PresetRender p = rendered(c.slot, saw);
        SCOPED_TRACE(p.engine->currentRecord->name);
        for (const Harmonic& h : c.harmonics)
        {
            const double gain = lineAmplitude(p.outL, at(1.0), at(3.0), 200.0 * h.n) /
                                lineAmplitude(saw, at(1.0), at(3.0), 200.0 * h.n);
            EXPECT_GT(gain, h.minGain) << "harmonic " << h.n;
            EXPECT_LT(gain, h.maxGain) << "harmonic " << h.n;
        }
    }
}

TEST(PitchTrackSignals, FollowersFallSilentAndTheDroneRingsOn)
{
    std::vector<float> tone = sineSignal(at(3.0), 200.0f, 0.3f);
    std::fill(tone.begin() + long(at(1.5)), tone.end(), 0.0f);
    // The envelope followers close within 0.3 s of the input stopping.
    for (uint64_t slot : {255, 257})
    {
        const PresetRender p = rendered(slot, tone);
        SCOPED_TRACE(p.engine->currentRecord->name);
        const double playing = rms(p.outL, at(1.0), at(1.5));
        EXPECT_GT(playing, 0.01);
        EXPECT_LT(rms(p.outL, at(1.8), at(3.0)), 0.01 * playing);
    }
    // "PitchTrack->SitarDrone" rings on, losing about 26 dB a second.
    const PresetRender drone = rendered(253, tone);
    const double first = rms(drone.outL, at(1.6), at(1.8));
    const double second = rms(drone.outL, at(2.6), at(2.8));
    EXPECT_GT(first, 0.005);
    EXPECT_NEAR(20.0 * std::log10(first / second), 26.0, 6.0);
}
