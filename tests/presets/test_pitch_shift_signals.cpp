// The pitch shifters heard on a 440 Hz sine: where the shifted lines sit, and
// that the input's own line is gone where nothing passes it unshifted.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/presets/PresetRender.h"

namespace
{
constexpr size_t kRate = 44100;

enum Channel { kMid, kLeft, kRight };

struct Line
{
    double ratio = 0.0; // of the input's 440 Hz; 0 ends the list
    double halfBandHz = 0.0;
};

struct Slider
{
    int index = -1; // -1: as stored
    float normalized = 0.0f;
};

struct Case
{
    uint64_t slot;
    Slider slider;
    Channel channel;
    double lineSpacingHz; // the LFO rate: y(t) = x(t - d(t)) has lines only at 440 Hz + k x the rate
    Line lines[3];
    bool inputLineGone; // no dry or delayed-dry path
    bool equalPair;     // the first two lines alternate, so they carry equal energy
};

// A saw of f Hz sweeping a delay of D s at depth a plays 1 - 2 D f a times
// the pitch, a triangle 1 -/+ 4 D f a. The cross-fades and jumps spread each
// shift over lines one LFO rate apart, so the energy-weighted centre of a
// band is measured, not its strongest line, and it may sit up to one line
// spacing from the ratio.
const Case kCases[] = {
    {214, {}, kMid, 2.0, {{1.5, 40.0}, {0.75, 20.0}}, true, true},                      // Alternate Octaves
    {215, {}, kMid, 1.0, {{0.968, 7.0}, {1.032, 7.0}}, true, true},                     // Alternating SharpFlat
    {216, {}, kMid, 5.0, {{0.25, 15.0}}, true, false},                                  // Fear
    {217, {}, kMid, 1.0, {{1.0, 10.0}, {0.888, 20.0}, {1.112, 20.0}}, false, false},    // MultiVox
    {218, {}, kMid, 0.5, {{1.0, 5.0}, {0.9457, 8.0}, {1.0543, 8.0}}, false, false},     // MultiVox 2
    {219, {}, kMid, 1.1, {{1.0, 15.0}, {0.8343, 25.0}, {1.1657, 25.0}}, false, false},  // MultiVox 3
    // The second pass through the loop shifts again: 0.8187^2.
    {220, {}, kMid, 0.7, {{1.0, 10.0}, {0.8187, 25.0}, {0.6703, 25.0}}, false, false},  // MultiVox 4
    {221, {}, kMid, 2.0, {{0.8, 30.0}, {1.2, 30.0}, {1.0, 10.0}}, false, false},        // Munchkin Chorus
    {222, {}, kLeft, 2.0, {{1.0, 3.0}}, false, false},                                  // Phattener: delayed dry
    {222, {}, kRight, 2.0, {{0.99, 2.5}}, false, false},
    {223, {}, kMid, 2.0, {{1.0596, 15.0}}, true, false},                                // Pitch +/-100 cents
    {224, {}, kMid, 4.2, {{1.504, 40.0}}, true, false},                                 // Pitch 0 <-> +1 octave
    {225, {}, kMid, 4.2, {{0.496, 25.0}}, true, false},                                 // Pitch 0 <-> -1 octave
    {226, {}, kMid, 5.0, {{0.5, 25.0}}, true, false},                                   // PitchShift Down
    {227, {}, kMid, 2.0, {{1.2, 30.0}}, true, false},                                   // PitchShift Up
    {228, {}, kMid, 4.0, {{0.5, 25.0}}, true, false},                                   // PitchShift +/- 1 octave
    {229, {}, kMid, 0.5, {{0.995, 2.0}, {1.005, 2.0}}, false, true},                    // Stereo Pan/Detune
    {230, {}, kMid, 0.5, {{1.0, 2.5}}, false, false},                                   // Stereo Pan/Detune 2
    {231, {}, kLeft, 3.0, {{1.0, 3.0}}, false, false},                                  // SubOctave Generator
    {231, {}, kRight, 3.0, {{0.4996, 25.0}}, false, false},
    {232, {}, kMid, 0.5, {{0.988, 3.0}, {1.012, 3.0}, {1.0, 2.0}}, false, false},       // Thick Detune
    {233, {}, kMid, 8.0, {{2.0, 8.0}, {1.0, 3.0}}, false, false},                       // Twelve-String
    {234, {}, kLeft, 3.0, {{1.0, 3.0}}, false, false},                                  // Twelve-String 2
    {234, {}, kRight, 3.0, {{1.9996, 40.0}}, false, false},
    {235, {}, kMid, 6.0, {{0.424, 25.0}}, true, false},                                 // Voice Disguiser
    // The sliders keep the names' promises.
    {228, {1, 0.0f}, kMid, 4.0, {{2.0, 50.0}}, true, false},         // "Pitch Control" at -100: 2x
    {228, {1, 2.0f / 3.0f}, kMid, 4.0, {{1.0, 3.0}}, false, false},  // "Pitch Control" at 0: 1x
    {224, {2, 1.0f}, kMid, 4.2, {{2.008, 50.0}}, true, false},       // "Shift 120=oct" at 120
    {225, {2, 0.0f}, kMid, 4.2, {{1.0, 3.0}}, false, false},         // "Shift 120=oct" at 0: 1x
    {235, {1, 0.0f}, kMid, 6.0, {{1.384, 40.0}}, true, false},       // "Pitch Control" at -64
};
} // namespace

TEST(PitchShiftSignals, ShiftedLinesSitWhereTheSweepsPutThem)
{
    const std::vector<float> sine = sineSignal(4 * kRate, 440.0f, 0.3f);
    for (const Case& c : kCases)
    {
        PresetRender p(c.slot);
        SCOPED_TRACE(testing::Message() << p.record().name << ", channel " << c.channel << ", slider "
                                        << c.slider.index + 1 << " at " << c.slider.normalized);
        if (c.slider.index >= 0)
            p.engine->setSliderNormalized(uint64_t(c.slider.index), 1, c.slider.normalized);
        p.play(sine);
        std::vector<float> out(p.outL.size());
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = c.channel == kLeft    ? p.outL[i]
                     : c.channel == kRight ? p.outR[i]
                                           : 0.5f * (p.outL[i] + p.outR[i]);
        const Spectrum spectrum(out, kRate, 4 * kRate);

        double total = 0.0;
        double energies[3] = {};
        for (int k = 0; k < 3 && c.lines[k].ratio != 0.0; ++k)
        {
            const Line& line = c.lines[k];
            const double hz = line.ratio * 440.0;
            const BandCentre b = spectrum.band(hz - line.halfBandHz, hz + line.halfBandHz);
            EXPECT_NEAR(b.hz, hz, c.lineSpacingHz) << "line " << k;
            energies[k] = b.energy;
            total += b.energy;
        }
        // Nothing else sounds: the bands hold the output's energy.
        EXPECT_GT(total, 0.8 * spectrum.band(0.0, 22050.0).energy);
        if (c.equalPair)
        {
            EXPECT_NEAR(energies[0] / energies[1], 1.0, 0.2);
        }
        if (c.inputLineGone)
        {
            const double input = spectrum.band(438.0, 442.0).energy;
            EXPECT_LT(input, 0.01 * total) << "the input's own line";
        }
    }
}

TEST(PitchShiftSignals, DepthSliderEndsKeepTheOutputGoing)
{
    // Past a depth of 1 a swept delay would run below 0; floored there, the
    // output neither drops out nor steps.
    struct Case { uint64_t slot; int slider; float normalized; double maxStep; };
    const Case cases[] = {
        {220, 1, 1.0f, 0.05}, // "MultiVox 4" "DelayMod Depth" at 200
        {224, 0, 0.0f, 0.05}, // "Pitch 0 <-> +1 octave" "DelayMod Depth" at -200
        {232, 1, 1.0f, 0.0},  // "Thick Detune" "Pos Mod Depth" at 200; its saw jumps unfaded, as designed
        {232, 2, 0.0f, 0.0},  // "Neg Mod Depth" at -200
    };
    const std::vector<float> sine = sineSignal(4 * kRate, 440.0f, 0.3f);
    for (const Case& c : cases)
    {
        PresetRender p(c.slot);
        SCOPED_TRACE(testing::Message() << p.record().name << ", slider " << c.slider + 1);
        p.engine->setSliderNormalized(uint64_t(c.slider), 1, c.normalized);
        p.play(sine);
        std::vector<double> levels;
        for (size_t i = kRate; i + 441 <= 4 * kRate; i += 441)
            levels.push_back(rms(p.outL, i, i + 441));
        std::vector<double> sorted = levels;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_GT(sorted.front(), 0.1 * sorted[sorted.size() / 2]) << "a silent stretch";
        if (c.maxStep > 0.0)
        {
            for (size_t i = kRate + 1; i < 4 * kRate; ++i)
                ASSERT_LT(std::fabs(p.outL[i] - p.outL[i - 1]), c.maxStep) << "sample " << i;
        }
    }
}
