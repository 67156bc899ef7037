// Factory presets of the "Test Tones" category.
// Test signals from the oscillators: tones, noise, a sweep, harmonics, tuning pitches,
// mains hum and click tracks.
// A field a module leaves out holds the writer's value for a fresh module (PresetWriter.h).

#include "presets/FactoryCategories.h"
#include "presets/PresetWriter.h"

namespace
{

// Add 50/60-cycle Hum: a 60 Hz sine raised to the power 0.5, added to the input
constexpr FactoryModule kAdd5060CycleHumModules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .outLevel = {0x3F99999A /* 1.2 */, 0x3F99999A /* 1.2 */}},
    {.module = 1, .sourceType = kSourceSine, .processType = kProcessPower, .frequency = 0x42700000 /* 60 */,
     .power = 0x3F000000 /* 0.5 */, .outLevel = {0x3E4CCCCC /* 0.19999999 */, 0x3E4CCCCC /* 0.19999999 */}},
};
constexpr FactorySlider kAdd5060CycleHumSliders[] = {
    {.name = "Hum Freq hz", .min = 0x42480000 /* 50 */, .max = 0x42700000 /* 60 */, .current = 0x42700000 /* 60 */,
     .targets = {{targetCode(1, kParamFrequency)}}},
    {.name = "Power Distort%", .min = 0x00000000 /* 0 */, .max = 0x41200000 /* 10 */,
     .current = 0x3F000000 /* 0.5 */,
     .targets = {{targetCode(1, kParamProcessValue1)}}},
    {.name = "Hum Mix", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x41A00000 /* 20 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */,
     .current = 0x42F00001 /* 120.00001 */,
     .targets = {{targetCode(0, kParamOutLevelL)}, {targetCode(0, kParamOutLevelR)}}},
};

// Additive Synthesis: the first eight harmonics of 100 Hz, each about half the one below
constexpr FactoryModule kAdditiveSynthesisModules[] = {
    {.module = 0, .sourceType = kSourceSine, .noteIndex = 0, .frequency = 0x42C80000 /* 100 */,
     .outLevel = {0x40000000 /* 2 */, 0x40000000 /* 2 */}},
    {.module = 1, .sourceType = kSourceSine, .noteIndex = 0, .frequency = 0x43480000 /* 200 */},
    {.module = 2, .sourceType = kSourceSine, .noteIndex = 0, .frequency = 0x43960000 /* 300 */,
     .outLevel = {0x3F000000 /* 0.5 */, 0x3F000000 /* 0.5 */}},
    {.module = 3, .sourceType = kSourceSine, .noteIndex = 0, .frequency = 0x43C80000 /* 400 */,
     .outLevel = {0x3E800000 /* 0.25 */, 0x3E800000 /* 0.25 */}},
    {.module = 4, .sourceType = kSourceSine, .noteIndex = 0, .frequency = 0x43FA0000 /* 500 */,
     .outLevel = {0x3E000000 /* 0.125 */, 0x3E000000 /* 0.125 */}},
    {.module = 5, .sourceType = kSourceSine, .noteIndex = 0, .frequency = 0x44160000 /* 600 */,
     .outLevel = {0x3D7DF3B5 /* 0.061999995 */, 0x3D7DF3B5 /* 0.061999995 */}},
    {.module = 6, .sourceType = kSourceSine, .noteIndex = 0, .frequency = 0x442F0000 /* 700 */,
     .outLevel = {0x3CFDF3B5 /* 0.030999998 */, 0x3CFDF3B5 /* 0.030999998 */}},
    {.module = 7, .sourceType = kSourceSine, .frequency = 0x44480000 /* 800 */,
     .outLevel = {0x3C83126E /* 0.015999999 */, 0x3C83126E /* 0.015999999 */}},
};
constexpr FactorySlider kAdditiveSynthesisSliders[] = {
    {.name = "Fund. Freq Hz", .min = 0x41A00000 /* 20 */, .max = 0x43FA0000 /* 500 */,
     .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(0, kParamFrequency)}, {targetCode(1, kParamFrequency), 0x40000000 /* 2 */},
                 {targetCode(2, kParamFrequency), 0x40400000 /* 3 */},
                 {targetCode(3, kParamFrequency), 0x40800000 /* 4 */},
                 {targetCode(4, kParamFrequency), 0x40A00000 /* 5 */},
                 {targetCode(5, kParamFrequency), 0x40C00000 /* 6 */},
                 {targetCode(6, kParamFrequency), 0x40E00000 /* 7 */},
                 {targetCode(7, kParamFrequency), 0x41000000 /* 8 */}}},
    {.name = "1st Harm Vol", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */,
     .current = 0x43480000 /* 200 */,
     .targets = {{targetCode(0, kParamOutLevelL)}, {targetCode(0, kParamOutLevelR)}}},
    {.name = "2ndHarm Vol", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */,
     .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
    {.name = "3rdHarm Vol", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */, .current = 0x42480000 /* 50 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
    {.name = "4,6,8 Vol", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */, .current = 0x41C80000 /* 25 */,
     .targets = {{targetCode(3, kParamOutLevelL)}, {targetCode(3, kParamOutLevelR)},
                 {targetCode(5, kParamOutLevelL), 0x3E7DF3B6 /* 0.248 */},
                 {targetCode(5, kParamOutLevelR), 0x3E7DF3B6 /* 0.248 */},
                 {targetCode(7, kParamOutLevelL), 0x3D83126E /* 0.063999996 */},
                 {targetCode(7, kParamOutLevelR), 0x3D83126E /* 0.063999996 */}}},
    {.name = "5,7 Vol", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */, .current = 0x41480000 /* 12.5 */,
     .targets = {{targetCode(4, kParamOutLevelL)}, {targetCode(4, kParamOutLevelR)},
                 {targetCode(6, kParamOutLevelL), 0x3E7DF3B6 /* 0.248 */},
                 {targetCode(6, kParamOutLevelR), 0x3E7DF3B6 /* 0.248 */}}},
};

// Click Track: a 100 BPM saw shaped, raised to the power 50 and rung through a high-pass: a click a beat
constexpr FactoryModule kClickTrackModules[] = {
    {.module = 0, .sourceType = kSourceSaw, .processType = kProcessPhaseShape,
     .frequency = 0x3FD55556 /* 1.6666667 */, .freqUnits = kUnitsBpm, .phaseShape = 0x3FC00000 /* 1.5 */,
     .outOn = {0, 0}, .modType = {kModMix, kModNone}},
    {.module = 1, .processType = kProcessPower, .power = 0x42480000 /* 50 */, .outOn = {0, 0},
     .modType = {kModMix, kModNone}},
    {.module = 2, .processType = kProcessHighPass, .filterFreq = 0x44160000 /* 600 */,
     .filterQ = 0x41400000 /* 12 */, .outOn = {0, 0}, .modType = {kModMix, kModNone}, .modTarget = {4, 3},
     .modAmount = {0x41200000 /* 10 */, kBitsOne}},
    {.module = 4, .processType = kProcessPower, .power = 0x3F800000 /* 1 */,
     .outLevel = {0x3F000000 /* 0.5 */, 0x3F000000 /* 0.5 */}},
    {.module = 7, .sourceType = kSourceStereoIn, .processType = 0 /* names no process */,
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
// The tempo slider holds 100 where module 0 holds 1.6666667: with kUnitsBpm the module still
// stores cycles per second, so the two differ by a factor of 60, and the range of 30 to 300 spans
// 0.5 to 5 clicks a second. The process values aimed at module 2 are the frequency and Q of its
// high-pass, 600 and 12; the one aimed at module 1 is its power, 50. Modules 0 to 2 have their
// outputs off and pass the signal on by modulation, so Wet Mix acts on module 4, where 50 stands
// for 0.5.
constexpr FactorySlider kClickTrackSliders[] = {
    {.name = "BeatsPer Minute", .min = 0x41F00000 /* 30 */, .max = 0x43960000 /* 300 */,
     .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(0, kParamFrequency)}}},
    {.name = "Power shaping", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x42480000 /* 50 */,
     .targets = {{targetCode(1, kParamProcessValue1)}}},
    {.name = "Lowpass freq Hz", .min = 0x42700000 /* 60 */, .max = 0x44960000 /* 1200 */,
     .current = 0x44160000 /* 600 */,
     .targets = {{targetCode(2, kParamProcessValue1)}}},
    {.name = "Lowpass Q", .min = 0x00000000 /* 0 */, .max = 0x41C00000 /* 24 */, .current = 0x41400000 /* 12 */,
     .targets = {{targetCode(2, kParamProcessValue2)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x42480000 /* 50 */,
     .targets = {{targetCode(4, kParamOutLevelL)}, {targetCode(4, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// Guitar Tuning: the six open strings of a guitar; only the low E sounds as stored
constexpr FactoryModule kGuitarTuningModules[] = {
    {.module = 0, .sourceType = kSourceSine, .processType = kProcessPower, .noteIndex = 4, .octave = 2,
     .frequency = 0x42A4D050 /* 82.40686 */, .freqUnits = 0, .rateUnits = kUnitsHz, .power = 0x3FB33333 /* 1.4 */,
     .outLevel = {0x3FE00000 /* 1.75 */, 0x3FE00000 /* 1.75 */}},
    {.module = 1, .sourceType = kSourceSine, .processType = kProcessPower, .octave = 2,
     .frequency = 0x42DBFFFC /* 109.99997 */, .freqUnits = 0, .rateUnits = kUnitsHz,
     .power = 0x3F999999 /* 1.1999999 */, .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
    {.module = 2, .sourceType = kSourceSine, .processType = kProcessPower, .noteIndex = 2, .octave = 3,
     .frequency = 0x4312D515 /* 146.83235 */, .freqUnits = 0, .rateUnits = kUnitsHz,
     .power = 0x3F8CCCCC /* 1.0999999 */, .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
    {.module = 4, .sourceType = kSourceSine, .noteIndex = 7, .octave = 3, .frequency = 0x4343FF67 /* 195.99767 */,
     .freqUnits = 0, .rateUnits = kUnitsHz, .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
    {.module = 5, .sourceType = kSourceSine, .noteIndex = 11, .octave = 3, .frequency = 0x4376F10D /* 246.9416 */,
     .freqUnits = 0, .rateUnits = kUnitsHz, .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
    {.module = 6, .sourceType = kSourceSine, .noteIndex = 4, .frequency = 0x43A4D052 /* 329.6275 */,
     .freqUnits = 0, .rateUnits = kUnitsHz, .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
    {.module = 7, .sourceType = kSourceStereoIn, .processType = 0 /* names no process */,
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
// Each string has its own volume slider, and 175 stands for the low E's level of 1.75; raising
// another slider from 0 makes its string sound too. The targets skip module 3, which this preset
// does not list, so slider order and module numbers part ways after D. The pitches have no slider
// and come from the module table alone: low E is note 4 of octave 2, five semitones below the A of
// 110 Hz, and 110 * 2^(-5/12) is about 82.41. With seven entries, the Dry Mix at the end would be
// dropped if kSliderCount were below seven.
constexpr FactorySlider kGuitarTuningSliders[] = {
    {.name = "Low E volume", .min = 0x00000000 /* 0 */, .max = 0x43AF0000 /* 350 */,
     .current = 0x432F0000 /* 175 */,
     .targets = {{targetCode(0, kParamOutLevelL)}, {targetCode(0, kParamOutLevelR)}}},
    {.name = "A volume", .min = 0x00000000 /* 0 */, .max = 0x43AF0000 /* 350 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
    {.name = "D volume", .min = 0x00000000 /* 0 */, .max = 0x43AF0000 /* 350 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
    {.name = "G volume", .min = 0x00000000 /* 0 */, .max = 0x43AF0000 /* 350 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(4, kParamOutLevelL)}, {targetCode(4, kParamOutLevelR)}}},
    {.name = "B volume", .min = 0x00000000 /* 0 */, .max = 0x43AF0000 /* 350 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(5, kParamOutLevelL)}, {targetCode(5, kParamOutLevelR)}}},
    {.name = "High E volume", .min = 0x00000000 /* 0 */, .max = 0x43AF0000 /* 350 */,
     .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(6, kParamOutLevelL)}, {targetCode(6, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43AF0000 /* 350 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// Polyrhythmic Click Track: saws at 1 to 5 times 60 BPM rung through high-passes; the double and triple rate on
constexpr FactoryModule kPolyrhythmicClickTrackModules[] = {
    {.module = 0, .sourceType = kSourceSaw, .processType = kProcessHighPass, .frequency = 0x3F800000 /* 1 */,
     .freqUnits = kUnitsBpm, .phaseOffset = 0x40490FDB /* 3.1415927 */, .filterFreq = 0x43480000 /* 200 */,
     .filterQ = 0x41400000 /* 12 */, .outOn = {0, 0}, .modType = {kModMix, kModNone}, .modTarget = {7, 1},
     .modAmount = {0x00000000 /* 0 */, kBitsOne}},
    {.module = 1, .sourceType = kSourceSaw, .processType = kProcessHighPass, .frequency = 0x40000000 /* 2 */,
     .freqUnits = kUnitsBpm, .phaseOffset = 0x40490FDB /* 3.1415927 */, .filterFreq = 0x43C80000 /* 400 */,
     .filterQ = 0x41400000 /* 12 */, .outOn = {0, 0}, .modType = {kModMix, kModNone}, .modTarget = {7, 2},
     .modAmount = {0x411FFFFF /* 9.999999 */, kBitsOne}},
    {.module = 2, .sourceType = kSourceSaw, .processType = kProcessHighPass,
     .frequency = 0x40400002 /* 3.0000005 */, .freqUnits = kUnitsBpm, .phaseOffset = 0x40490FDB /* 3.1415927 */,
     .filterFreq = 0x44160000 /* 600 */, .filterQ = 0x41400000 /* 12 */, .outOn = {0, 0},
     .modType = {kModMix, kModNone}, .modTarget = {7, 3}, .modAmount = {0x41200000 /* 10 */, kBitsOne}},
    {.module = 3, .sourceType = kSourceSaw, .processType = kProcessHighPass, .frequency = 0x40800000 /* 4 */,
     .freqUnits = kUnitsBpm, .phaseOffset = 0x40490FDB /* 3.1415927 */, .filterFreq = 0x44480000 /* 800 */,
     .filterQ = 0x41400000 /* 12 */, .outOn = {0, 0}, .modType = {kModMix, kModNone}, .modTarget = {7, 4},
     .modAmount = {0x00000000 /* 0 */, kBitsOne}},
    {.module = 4, .sourceType = kSourceSaw, .processType = kProcessHighPass,
     .frequency = 0x40A00002 /* 5.000001 */, .freqUnits = kUnitsBpm, .phaseOffset = 0x40490FDB /* 3.1415927 */,
     .filterFreq = 0x447A0000 /* 1000 */, .filterQ = 0x41400000 /* 12 */, .outOn = {0, 0},
     .modType = {kModMix, kModNone}, .modTarget = {7, 5}, .modAmount = {0x00000000 /* 0 */, kBitsOne}},
    {.module = 7, .processType = kProcessPower, .power = 0x3F800000 /* 1 */,
     .outLevel = {0x3F000000 /* 0.5 */, 0x3F000000 /* 0.5 */}},
};
// Base BPM at 59.999996 stands for module 0's 1 cycle per second, and the scales carry the other
// saws along at 2, 3, 4 and 5 times that rate; at the maximum of 120 the fifth runs at 600 BPM, or
// 10 cycles a second. The scales 3.0000005 and 5.000001 have the same bit patterns as the stored
// frequencies of modules 2 and 4. Modules 0 to 4 have their outputs off, so the level sliders aim
// at the amount they feed into module 7, again in percent: 1000 stands for 10. Overall Level then
// sets module 7's own output.
constexpr FactorySlider kPolyrhythmicClickTrackSliders[] = {
    {.name = "Base BPM", .min = 0x00000000 /* 0 */, .max = 0x42F00000 /* 120 */,
     .current = 0x426FFFFF /* 59.999996 */,
     .targets = {{targetCode(0, kParamFrequency)}, {targetCode(1, kParamFrequency), 0x40000000 /* 2 */},
                 {targetCode(2, kParamFrequency), 0x40400002 /* 3.0000005 */},
                 {targetCode(3, kParamFrequency), 0x40800000 /* 4 */},
                 {targetCode(4, kParamFrequency), 0x40A00002 /* 5.000001 */}}},
    {.name = "1x Level", .min = 0x00000000 /* 0 */, .max = 0x44FA0000 /* 2000 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "2x Level", .min = 0x00000000 /* 0 */, .max = 0x44FA0000 /* 2000 */,
     .current = 0x4479FFFF /* 999.99994 */,
     .targets = {{targetCode(1, kParamModAmountA)}}},
    {.name = "3x Level", .min = 0x00000000 /* 0 */, .max = 0x44FA0000 /* 2000 */, .current = 0x447A0000 /* 1000 */,
     .targets = {{targetCode(2, kParamModAmountA)}}},
    {.name = "4x Level", .min = 0x00000000 /* 0 */, .max = 0x44FA0000 /* 2000 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(3, kParamModAmountA)}}},
    {.name = "5x Level", .min = 0x00000000 /* 0 */, .max = 0x44FA0000 /* 2000 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(4, kParamModAmountA)}}},
    {.name = "Overall Level", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x42480000 /* 50 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// Sine Wave Sweep: a 440 Hz sine frequency-modulated by a 1 Hz saw: 0 to 880 Hz each second
constexpr FactoryModule kSineWaveSweepModules[] = {
    {.module = 0, .sourceType = kSourceSaw, .frequency = 0x3F800000 /* 1 */,
     .phaseOffset = 0x40490FDB /* 3.1415927 */, .outOn = {0, 0}, .modType = {kModFreq, kModNone}},
    {.module = 1, .sourceType = kSourceSine, .frequency = 0x43DC0000 /* 440 */,
     .outLevel = {0x3DCCCCCC /* 0.099999994 */, 0x3DCCCCCC /* 0.099999994 */}},
};
// Mod Rate is in plain Hz here, since module 0 leaves its units at kUnitsHz: 1 means one sweep a
// second, 0.1 a sweep of ten seconds and 5 one of a fifth of a second. FM Depth at 100 stands for
// a modulation amount of 1, which module 0 does not spell out but takes from the default. Its
// target is a default as well, the next module, (0 + 1) % kModuleCount = 1, so moving the saw to
// another module number would also move what it modulates. Output Volume at 10 stands for
// 0.099999994.
constexpr FactorySlider kSineWaveSweepSliders[] = {
    {.name = "Carrier Freq hz", .min = 0x41F00000 /* 30 */, .max = 0x447A0000 /* 1000 */,
     .current = 0x43DC0000 /* 440 */,
     .targets = {{targetCode(1, kParamFrequency)}}},
    {.name = "Mod Rate hz", .min = 0x3DCCCCCD /* 0.1 */, .max = 0x40A00000 /* 5 */, .current = 0x3F800000 /* 1 */,
     .targets = {{targetCode(0, kParamFrequency)}}},
    {.name = "FM Depth", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x41F00000 /* 30 */,
     .current = 0x41200000 /* 10 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
};

// Tone Generator: sine, triangle, square and saw at 440 Hz; only the sine sounds as stored
constexpr FactoryModule kToneGeneratorModules[] = {
    {.module = 0, .sourceType = kSourceSine, .processType = kProcessQuantize, .frequency = 0x43DC0000 /* 440 */,
     .quantSemitone = 0x3F800000 /* 1 */, .outLevel = {0x3F000000 /* 0.5 */, 0x3F000000 /* 0.5 */}},
    {.module = 1, .sourceType = kSourceTriangle, .processType = kProcessQuantize,
     .frequency = 0x43DC0000 /* 440 */, .quantSemitone = 0x3F800000 /* 1 */,
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
    {.module = 2, .sourceType = kSourceSquare, .processType = kProcessQuantize, .frequency = 0x43DC0000 /* 440 */,
     .quantSemitone = 0x3F800000 /* 1 */, .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
    {.module = 3, .sourceType = kSourceSaw, .processType = kProcessQuantize, .frequency = 0x43DC0000 /* 440 */,
     .quantSemitone = 0x3F800000 /* 1 */, .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
// The first two sliders drive all four oscillators at scale 1, so the waveforms keep the same
// pitch and quantizing step, and the mix sliders can swap one for another without a jump in
// tuning. targetCode places modules 30 codes apart, so for one parameter p the four targets are 8
// + p, 38 + p, 68 + p and 98 + p. Process value 1 matches quantSemitone here, 1 for 1, because the
// modules run kProcessQuantize; in a power module it matches the power. Sine Mix at 50 stands for
// 0.5, and the maximum of 100 for full level 1.
constexpr FactorySlider kToneGeneratorSliders[] = {
    {.name = "Freq Hz", .min = 0x42480000 /* 50 */, .max = 0x461C4000 /* 10000 */, .current = 0x43DC0000 /* 440 */,
     .targets = {{targetCode(0, kParamFrequency)}, {targetCode(1, kParamFrequency)},
                 {targetCode(2, kParamFrequency)}, {targetCode(3, kParamFrequency)}}},
    {.name = "Quant Semitones", .min = 0x00000000 /* 0 */, .max = 0x41400000 /* 12 */,
     .current = 0x3F800000 /* 1 */,
     .targets = {{targetCode(0, kParamProcessValue1)}, {targetCode(1, kParamProcessValue1)},
                 {targetCode(2, kParamProcessValue1)}, {targetCode(3, kParamProcessValue1)}}},
    {.name = "Sine Mix", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */, .current = 0x42480000 /* 50 */,
     .targets = {{targetCode(0, kParamOutLevelL)}, {targetCode(0, kParamOutLevelR)}}},
    {.name = "Triangle Mix", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
    {.name = "Square Mix", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
    {.name = "Saw Mix", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(3, kParamOutLevelL)}, {targetCode(3, kParamOutLevelR)}}},
};

// White Noise: noise at 0.1 on both outputs, drawn apart for each channel
constexpr FactoryModule kWhiteNoiseModules[] = {
    {.module = 0, .sourceType = kSourceNoise, .frequency = 0x43DBFFFC /* 439.99988 */, .freqUnits = 0,
     .rateUnits = kUnitsHz, .outLevel = {0x3DCCCCCC /* 0.099999994 */, 0x3DCCCCCC /* 0.099999994 */}},
};
// A setting of 10 stands for module 0's level of 0.099999994 on both channels, and the maximum of
// 50 for 0.5. Only the level is offered; the module's frequency, about 440 Hz, has no slider. As a
// single entry is listed, the writer fills slider 0 and leaves the ones after it as the bank had
// them. Its two targets take entries 0 and 1, and the end mark goes into entry 2.
constexpr FactorySlider kWhiteNoiseSliders[] = {
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x42480000 /* 50 */,
     .current = 0x41200000 /* 10 */,
     .targets = {{targetCode(0, kParamOutLevelL)}, {targetCode(0, kParamOutLevelR)}}},
};

// The position in this table decides the slot: with firstSlot 100, Add 50/60-cycle Hum lands in
// 100, Tone Generator in 106 and White Noise in 107. Inserting or moving an entry therefore
// renumbers the presets behind it. The entries hold spans over the arrays above, not copies, and
// take their lengths from them, so a module or slider added there needs no change here. Slider
// order matters to the texts: two descriptions speak of slider A or the 1st slider, which must
// stay the frequency or rate. Flags and sample rate are left to the defaults, 0x0302 and 44100.
constexpr FactoryPreset kPresets[] = {
    {.name = "Add 50/60-cycle Hum",
     .description = "This adds 50 or 60 cycle hum, with optional harmonics.",
     .delayBufferSize = 1, .modules = kAdd5060CycleHumModules, .sliders = kAdd5060CycleHumSliders},
    {.name = "Additive Synthesis",
     .description = "Slider A controls the frequency of the fundamental tone. The remaining sliders control the "
                    "relative amplitudes of various harmonics.",
     .delayBufferSize = 1, .modules = kAdditiveSynthesisModules, .sliders = kAdditiveSynthesisSliders},
    {.name = "Click Track",
     .description = "Simple click-track generator.",
     .delayBufferSize = 1, .modules = kClickTrackModules, .sliders = kClickTrackSliders},
    {.name = "Guitar Tuning",
     .description = "Guitar tuning pitches",
     .delayBufferSize = 1, .modules = kGuitarTuningModules, .sliders = kGuitarTuningSliders},
    {.name = "Polyrhythmic Click Track",
     .description = "Experiment with polyrhythms. 1st slider controls the overall rate. Use remaining sliders to "
                    "turn multiples of that rate on or off.",
     .delayBufferSize = 1, .modules = kPolyrhythmicClickTrackModules, .sliders = kPolyrhythmicClickTrackSliders},
    {.name = "Sine Wave Sweep",
     .description = "This does an upward sine wave sweep from 0 hz to  twice the specified Carrier frequency.",
     .delayBufferSize = 1, .modules = kSineWaveSweepModules, .sliders = kSineWaveSweepSliders},
    {.name = "Tone Generator",
     .description = "Simple tone generator. Set Quant to quantize to the desired number of semitones.",
     .delayBufferSize = 1, .modules = kToneGeneratorModules, .sliders = kToneGeneratorSliders},
    {.name = "White Noise",
     .description = "White Noise",
     .delayBufferSize = 1, .modules = kWhiteNoiseModules, .sliders = kWhiteNoiseSliders},
};
} // namespace

// Needs room in the bank for the whole table, eight records from firstSlot on, as neither this
// function nor the writer is given the bank's size to check against. The result is firstSlot + 8,
// the first slot not written, so it can be passed as firstSlot to the next category's fill
// function, which has the same form.
uint64_t fillTestTonesCategory(PresetRecord* bank, uint64_t firstSlot)
{
    // The array turns into a span that carries its own length, so a preset added to kPresets is
    // written and counted without a number to update here. It does move the returned slot, and
    // with it whatever category is placed from that slot. The text "Test Tones" goes into the
    // category field of every record written by this call.
    return writeFactoryPresets(bank, firstSlot, "Test Tones", kPresets);
}
