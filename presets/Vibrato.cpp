// Factory presets of the "Vibrato" category.
// A slow sine, filtered noise or a pair of saws moves the delay time of delayed copies of the
// input; three of them cross-fade between two such copies, and "Filter Vibrato" sweeps a band-pass
// instead.

#include <array>

#include "presets/FactoryCategories.h"
#include "presets/PresetWriter.h"

namespace
{

// EnvFol -> Vibrato
constexpr FactoryModule kEnvFolVibratoModules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .processType = kProcessEnvFollow,
     .decayCoef = 0x3F7FF149 /* 0.99977547 */, .timeSamples = 0x4540F000 /* 3087 */, .outOn = {0, 0},
     .outLevel = {0x3F000000 /* 0.5 */, 0x3F000000 /* 0.5 */}, .modType = {kModFreq, kModAmpl},
     .modAmount = {0x3E800000 /* 0.25 */, 0x3F800000 /* 1 */}},
    {.module = 1, .sourceType = kSourceSine, .frequency = 0x40C00001 /* 6.0000005 */, .outOn = {0, 0},
     .modType = {kModDelay, kModNone}, .modAmount = {0x3EE66666 /* 0.45 */, 0x3F800000 /* 1 */}},
    {.module = 2, .sourceType = kSourceStereoIn, .processType = kProcessDelay, .dcOffset = 0x3D23D70A /* 0.04 */,
     .filterFreq = 0x40800000 /* 4 */, .timeSamples = 0x43306667 /* 176.40001 */,
     .outLevel = {0x3FB33333 /* 1.4 */, 0x3FB33333 /* 1.4 */}},
    dryPathModule(7),
};
// Control runs from module 0 to module 1 to module 2: the envelope of the input steers the 6 Hz
// sine, and the sine moves the delay time, which is what bends the pitch. Modules 0 and 1 have
// their outputs off, as they are control signals. The follower has no time slider; its coefficient
// 0.99977547 raised to its 3087 samples, 70 ms, gives one half. The vibrato depth stops at 90, or
// 0.9. Dry Mix starts at 0 because an unmoved copy beside the moved one would blur the pitch
// change into a chorus.
constexpr FactorySlider kEnvFolVibratoSliders[] = {
    {.name = "LFO Freq hz", .min = 0x3F000000 /* 0.5 */, .max = 0x41A00000 /* 20 */,
     .current = 0x40C00001 /* 6.0000005 */,
     .targets = {{targetCode(1, kParamFrequency)}}},
    {.name = "LFO AM Depth", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */, .current = 0x41C80000 /* 25 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "LFO FM Depth", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(0, kParamModAmountB)}}},
    {.name = "Vibrato Depth", .min = 0x00000000 /* 0 */, .max = 0x42B40000 /* 90 */, .current = 0x42340000 /* 45 */,
     .targets = {{targetCode(1, kParamModAmountA)}}},
    {.name = "Delay Time ms", .min = 0x00000000 /* 0 */, .max = 0x41000000 /* 8 */, .current = 0x40800000 /* 4 */,
     .targets = {{targetCode(2, kParamProcessValue1)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43C80000 /* 400 */, .current = 0x430C0000 /* 140 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// EnvFol -> Vibrato & Tremolo
constexpr FactoryModule kEnvFolVibratoTremoloModules[] = {
    {.module = 1, .sourceType = kSourceSine, .frequency = 0x401FFFFF /* 2.4999998 */, .outOn = {0, 0},
     .modType = {kModAmpl, kModDelay}, .modAmount = {0x3E7FFFFE /* 0.24999997 */, 0x3F200000 /* 0.625 */}},
    {.module = 2, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x420D1EB9 /* 35.280003 */, .outLevel = {0x400CCCCD /* 2.2 */, 0x400CCCCD /* 2.2 */}},
    {.module = 3, .sourceType = kSourceStereoIn, .processType = kProcessEnvFollow,
     .dcOffset = 0x3E7FFFFD /* 0.24999996 */, .decayCoef = 0x3F7FD6CF /* 0.99937147 */,
     .filterFreq = 0x41C7FFFE /* 24.999996 */, .timeSamples = 0x4489CFFF /* 1102.4999 */, .outOn = {0, 0},
     .modType = {kModMix, kModNone}, .modTarget = {6, 4}},
    {.module = 6, .processType = kProcessDcOffset, .dcOffset = 0x3F800000 /* 1 */, .outOn = {0, 0},
     .trackedFreq = {0x43DBFFFC /* 439.99988 */, 0x43DBFFFC /* 439.99988 */}, .modType = {kModFreq, kModNone},
     .modTarget = {1, 7}, .modAmount = {0x40000000 /* 2 */, 0x3F800000 /* 1 */}},
    dryPathModule(7),
};
// The control path doesn't follow the order of the array: the envelope of module 3 is mixed into
// module 6, which adds 1 and sets the rate of the sine in module 1, and that sine moves both the
// level and the delay time of module 2. Tremolo and vibrato are thus the two modulation slots of
// one sine, 25 for 0.25 in slot A and 62.5 for 0.625 in slot B, and they share its rate. The
// envelope time also fixes the decay coefficient: 25 ms is 1102.5 samples, and 0.99937147 to that
// power is one half. The delay of module 2, 35.28 samples or 0.8 ms, has no slider.
constexpr FactorySlider kEnvFolVibratoTremoloSliders[] = {
    {.name = "EnvFol Time ms", .min = 0x41700000 /* 15 */, .max = 0x42480000 /* 50 */,
     .current = 0x41C7FFFE /* 24.999996 */,
     .targets = {{targetCode(3, kParamProcessValue1)}}},
    {.name = "LFO Freq Hz", .min = 0x00000000 /* 0 */, .max = 0x40C00000 /* 6 */,
     .current = 0x401FFFFF /* 2.4999998 */,
     .targets = {{targetCode(1, kParamFrequency)}}},
    {.name = "LFO Freq Mod Depth", .min = 0x00000000 /* 0 */, .max = 0x43C80000 /* 400 */,
     .current = 0x43480000 /* 200 */,
     .targets = {{targetCode(6, kParamModAmountA)}}},
    {.name = "Tremolo Depth", .min = 0x00000000 /* 0 */, .max = 0x42480000 /* 50 */,
     .current = 0x41C7FFFF /* 24.999998 */,
     .targets = {{targetCode(1, kParamModAmountA)}}},
    {.name = "Vibrato Depth", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x427A0000 /* 62.5 */,
     .targets = {{targetCode(1, kParamModAmountB)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43FA0000 /* 500 */, .current = 0x435C0000 /* 220 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// Filter Vibrato
constexpr FactoryModule kFilterVibratoModules[] = {
    {.module = 0, .sourceType = kSourceSine, .frequency = 0x40C00000 /* 6 */, .outOn = {0, 0},
     .outLevel = {0x3F000000 /* 0.5 */, 0x3F000000 /* 0.5 */}, .modType = {kModFilterFreq, kModNone},
     .modAmount = {0x3ECCCCCC /* 0.39999998 */, 0x3F800000 /* 1 */}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessBandPass, .dcOffset = 0x41000000 /* 8 */,
     .filterFreq = 0x44480000 /* 800 */, .filterQ = 0x40000000 /* 2 */, .timeSamples = 0x4709D000 /* 35280 */,
     .outLevel = {0x3F266666 /* 0.65 */, 0x3F266666 /* 0.65 */}},
    {.module = 2, .sourceType = kSourceStereoIn, .outLevel = {0x3F266666 /* 0.65 */, 0x3F266666 /* 0.65 */}},
};
// The sine of module 0 moves the centre of the band-pass in module 1 instead of a delay time, so
// this is the one preset of the category that needs no delay buffer. The first process value is
// the centre frequency and the second is Q; at 800 Hz and a Q of 2 the pass band is about 400 Hz
// wide, and a higher Q narrows it and makes the sweep easier to hear. Unlike the delay-based
// vibratos, the dry path starts at the same level as the wet one, 65 for 0.65, since it brings
// back what the filter removes.
constexpr FactorySlider kFilterVibratoSliders[] = {
    {.name = "Vibrato Rate Hz", .min = 0x3F000000 /* 0.5 */, .max = 0x41400000 /* 12 */,
     .current = 0x40C00000 /* 6 */,
     .targets = {{targetCode(0, kParamFrequency)}}},
    {.name = "Vibrato Depth", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */, .current = 0x42200000 /* 40 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "Bandpass Frq Hz", .min = 0x42200000 /* 40 */, .max = 0x44FA0000 /* 2000 */,
     .current = 0x44480000 /* 800 */,
     .targets = {{targetCode(1, kParamProcessValue1)}}},
    {.name = "Bandpass Q", .min = 0x3F800000 /* 1 */, .max = 0x40800000 /* 4 */, .current = 0x40000000 /* 2 */,
     .targets = {{targetCode(1, kParamProcessValue2)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43160000 /* 150 */, .current = 0x42820000 /* 65 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43160000 /* 150 */, .current = 0x42820000 /* 65 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
};

// The two random vibratos share modules 2 to 8: two 200 ms delays of the
// input, each mixed into a wet module that a 3 Hz sine gates, the sines half
// a cycle apart, and a third delay as the dry path. Module 1 is the filtered
// noise that moves the two delay times.
constexpr std::array<FactoryModule, 8> randomVibratoModules(const FactoryModule& noise)
{
    // The caller's noise record has to be module 0 and has to name modules 1 and 5 as its delay
    // targets itself, since nothing here connects it. Modules 1 and 5 have their outputs off and
    // are heard through modules 2 and 6, which have no source of their own. Their gates start at
    // phases 1.5707964 and 4.712389, half a cycle apart, so one sine is at 1 when the other is at
    // -1 and one copy fades in as the other fades out. Module 4 is delayed by the same 8820
    // samples, 200 ms, so that the dry sound lines up with the wet. A change here alters both
    // random presets.
    return {noise,
        {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessDelay, .dcOffset = 0x40000000 /* 2 */,
         .filterFreq = 0x43480000 /* 200 */, .timeSamples = 0x4609D000 /* 8820 */, .outOn = {0, 0},
         .outLevel = {0x3FC00000 /* 1.5 */, 0x3FC00000 /* 1.5 */}, .modType = {kModMix, kModNone}},
        {.module = 2, .outLevel = {0x40066666 /* 2.1 */, 0x40066666 /* 2.1 */}, .ampModInputs = {1, 1}},
        {.module = 3, .sourceType = kSourceSine, .frequency = 0x40400001 /* 3.0000002 */,
         .phaseOffset = 0x3FC90FDB /* 1.5707964 */, .outOn = {0, 0}, .modType = {kModAmpl, kModNone},
         .modTarget = {2, 4}},
        {.module = 4, .sourceType = kSourceStereoIn, .processType = kProcessDelay, .timeSamples = 0x4609D000 /* 8820 */,
         .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
        {.module = 5, .sourceType = kSourceStereoIn, .processType = kProcessDelay, .dcOffset = 0x40000000 /* 2 */,
         .filterFreq = 0x43480000 /* 200 */, .timeSamples = 0x4609D000 /* 8820 */, .outOn = {0, 0},
         .modType = {kModMix, kModNone}},
        {.module = 6, .outLevel = {0x40066666 /* 2.1 */, 0x40066666 /* 2.1 */},
         .trackedFreq = {0x43DBFFFC /* 439.99988 */, 0x43DBFFFC /* 439.99988 */}, .ampModInputs = {1, 1}},
        {.module = 7, .sourceType = kSourceSine, .frequency = 0x40400001 /* 3.0000002 */,
         .phaseOffset = 0x4096CBE4 /* 4.712389 */, .outOn = {0, 0},
         .trackedFreq = {0x43DBFFFC /* 439.99988 */, 0x43DBFFFC /* 439.99988 */}, .modType = {kModAmpl, kModNone},
         .modTarget = {6, 0}}};
}

// Random Vibrato
constexpr auto kRandomVibratoModules = randomVibratoModules(
    {.module = 0, .sourceType = kSourceNoise, .processType = kProcessLowPass,
     .frequency = 0x3F7FFFFF /* 0.99999994 */, .dcOffset = 0x3CF5C28E /* 0.029999997 */,
     .filterFreq = 0x403FFFFF /* 2.9999998 */, .filterQ = 0x40A00000 /* 5 */,
     .timeSamples = 0x43044CCC /* 132.29999 */, .outOn = {0, 0}, .modType = {kModDelay, kModDelay},
     .modTarget = {1, 5}, .modAmount = {0x3E4CCCCC /* 0.19999999 */, 0xBE4CCCCC /* -0.19999999 */}});
// The depth slider writes 0.2 for one delay and, through the scale of -1, -0.2 for the other, so
// the same noise lengthens one delay while it shortens the other and the cross-fade passes between
// opposite pitch bends. Dropping the -1 would make both bend alike once the slider moved. The
// delay, crossfade and wet sliders also reach both halves: two sines at different rates would lose
// their half-cycle offset, and unequal wet levels would make the fade pump. Delayed Dry Mix sets
// the level of module 4, whose own 200 ms don't follow the delay slider.
constexpr FactorySlider kRandomVibratoSliders[] = {
    {.name = "Lowpass Freq Hz", .min = 0x00000000 /* 0 */, .max = 0x41200000 /* 10 */,
     .current = 0x403FFFFF /* 2.9999998 */,
     .targets = {{targetCode(0, kParamProcessValue1)}}},
    {.name = "Lowpass Q", .min = 0x00000000 /* 0 */, .max = 0x42480000 /* 50 */, .current = 0x40A00000 /* 5 */,
     .targets = {{targetCode(0, kParamProcessValue2)}}},
    {.name = "Vibrato Depth", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */, .current = 0x41A00000 /* 20 */,
     .targets = {{targetCode(0, kParamModAmountA)}, {targetCode(0, kParamModAmountB), 0xBF800000 /* -1 */}}},
    {.name = "Delay Time ms", .min = 0x00000000 /* 0 */, .max = 0x43C80000 /* 400 */, .current = 0x43480000 /* 200 */,
     .targets = {{targetCode(1, kParamProcessValue1)}, {targetCode(5, kParamProcessValue1)}}},
    {.name = "Crossfade Rate Hz", .min = 0x00000000 /* 0 */, .max = 0x41000000 /* 8 */,
     .current = 0x40400001 /* 3.0000002 */,
     .targets = {{targetCode(3, kParamFrequency)}, {targetCode(7, kParamFrequency)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */, .current = 0x43520000 /* 210 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)},
                 {targetCode(6, kParamOutLevelL)}, {targetCode(6, kParamOutLevelR)}}},
    {.name = "Delayed Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(4, kParamOutLevelL)}, {targetCode(4, kParamOutLevelR)}}},
};

// Random Vibrato 2
constexpr auto kRandomVibrato2Modules = randomVibratoModules(
    {.module = 0, .sourceType = kSourceNoise, .processType = kProcessLowPass,
     .frequency = 0x3F7FFFFF /* 0.99999994 */, .dcOffset = 0x3D4CCCCC /* 0.049999997 */,
     .filterFreq = 0x40A00000 /* 5 */, .filterQ = 0x41200000 /* 10 */, .timeSamples = 0x435C8001 /* 220.50002 */,
     .outOn = {0, 0}, .modType = {kModDelay, kModDelay}, .modTarget = {1, 5},
     .modAmount = {0x3DCCCCCC /* 0.099999994 */, 0x3DCCCCCC /* 0.099999994 */}});
// Module numbers match those of the preset above because both come from randomVibratoModules, but
// here both depth targets are positive: 10 sets 0.1 twice, and the two delays move in the same
// direction. The cross-fade then passes between copies that bend together instead of apart. The
// noise is filtered at 5 Hz with a Q of 10, so it wanders faster and closer to a regular swing
// than with 3 Hz and a Q of 5. Q starts at 1 here, not 0, and the wet range reaches 450, a gain of
// 4.5.
constexpr FactorySlider kRandomVibrato2Sliders[] = {
    {.name = "Lowpass Freq Hz", .min = 0x00000000 /* 0 */, .max = 0x41200000 /* 10 */, .current = 0x40A00000 /* 5 */,
     .targets = {{targetCode(0, kParamProcessValue1)}}},
    {.name = "Lowpass Q", .min = 0x3F800000 /* 1 */, .max = 0x42480000 /* 50 */, .current = 0x41200000 /* 10 */,
     .targets = {{targetCode(0, kParamProcessValue2)}}},
    {.name = "Vibrato Depth", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */, .current = 0x41200000 /* 10 */,
     .targets = {{targetCode(0, kParamModAmountA)}, {targetCode(0, kParamModAmountB)}}},
    {.name = "Delay Time ms", .min = 0x00000000 /* 0 */, .max = 0x43C80000 /* 400 */, .current = 0x43480000 /* 200 */,
     .targets = {{targetCode(1, kParamProcessValue1)}, {targetCode(5, kParamProcessValue1)}}},
    {.name = "Crossfade Rate Hz", .min = 0x00000000 /* 0 */, .max = 0x41000000 /* 8 */,
     .current = 0x40400001 /* 3.0000002 */,
     .targets = {{targetCode(3, kParamFrequency)}, {targetCode(7, kParamFrequency)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43E10000 /* 450 */, .current = 0x43520000 /* 210 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)},
                 {targetCode(6, kParamOutLevelL)}, {targetCode(6, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(4, kParamOutLevelL)}, {targetCode(4, kParamOutLevelR)}}},
};

// SharpFlat Vibrato
constexpr FactoryModule kSharpFlatVibratoModules[] = {
    {.module = 0, .sourceType = kSourceSaw, .frequency = 0x40C00000 /* 6 */, .outOn = {0, 0},
     .modType = {kModDelay, kModNone}, .modAmount = {0x3EB33333 /* 0.35 */, 0x3F800000 /* 1 */}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .dcOffset = 0x3D23D70B /* 0.040000003 */, .filterFreq = 0x40800001 /* 4.0000005 */,
     .timeSamples = 0x43306668 /* 176.40002 */, .outOn = {0, 0},
     .outLevel = {0x3FC00000 /* 1.5 */, 0x3FC00000 /* 1.5 */}, .modType = {kModMix, kModNone}},
    {.module = 2, .outLevel = {0x3FB33333 /* 1.4 */, 0x3FB33333 /* 1.4 */}, .ampModInputs = {1, 1}},
    {.module = 3, .sourceType = kSourceSine, .frequency = 0x40C00000 /* 6 */,
     .phaseOffset = 0x3FC90FDB /* 1.5707964 */, .outOn = {0, 0}, .modType = {kModAmpl, kModNone}, .modTarget = {2, 4}},
    {.module = 4, .sourceType = kSourceSaw, .frequency = 0x40C00000 /* 6 */,
     .phaseOffset = 0x40490FDB /* 3.1415927 */, .outOn = {0, 0},
     .outLevel = {0x3FC00000 /* 1.5 */, 0x3FC00000 /* 1.5 */}, .modType = {kModDelay, kModNone},
     .modAmount = {0xBEB33333 /* -0.35 */, 0x3F800000 /* 1 */}},
    {.module = 5, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .dcOffset = 0x3D23D70B /* 0.040000003 */, .filterFreq = 0x40800001 /* 4.0000005 */,
     .timeSamples = 0x43306668 /* 176.40002 */, .outOn = {0, 0}, .modType = {kModMix, kModNone}},
    {.module = 6, .outLevel = {0x3FB33333 /* 1.4 */, 0x3FB33333 /* 1.4 */},
     .trackedFreq = {0x43DBFFFC /* 439.99988 */, 0x43DBFFFC /* 439.99988 */}, .ampModInputs = {1, 1}},
    {.module = 7, .sourceType = kSourceSine, .frequency = 0x40C00000 /* 6 */,
     .phaseOffset = 0x4096CBE4 /* 4.712389 */, .outOn = {0, 0},
     .trackedFreq = {0x43DBFFFC /* 439.99988 */, 0x43DBFFFC /* 439.99988 */}, .modType = {kModAmpl, kModNone},
     .modTarget = {6, 0}},
};
// A saw changes a delay time at a steady rate, which gives a steady pitch shift, and the opposite
// amounts, 0.35 and -0.35, make one shift go up while the other goes down. The rate slider has to
// reach all four oscillators: the two sines fade between the copies in time with the saws, and a
// sine at another rate would drift against them. The delay slider sets 4 ms, 176.4 samples, in
// both copies and stops at 1 ms, so the delay it sets is never zero. Volume acts on modules 2 and
// 6, because the delays themselves have their outputs off. All eight modules are in use, which
// leaves none for a dry path.
constexpr FactorySlider kSharpFlatVibratoSliders[] = {
    {.name = "LFO Freq Hz", .min = 0x00000000 /* 0 */, .max = 0x41A00000 /* 20 */, .current = 0x40C00000 /* 6 */,
     .targets = {{targetCode(0, kParamFrequency)}, {targetCode(4, kParamFrequency)},
                 {targetCode(3, kParamFrequency)}, {targetCode(7, kParamFrequency)}}},
    {.name = "Pitch Mod Depth %", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x420C0000 /* 35 */,
     .targets = {{targetCode(0, kParamModAmountA)}, {targetCode(4, kParamModAmountA), 0xBF800000 /* -1 */}}},
    {.name = "Delay Time ms.", .min = 0x3F800000 /* 1 */, .max = 0x41200000 /* 10 */,
     .current = 0x40800001 /* 4.0000005 */,
     .targets = {{targetCode(1, kParamProcessValue1)}, {targetCode(5, kParamProcessValue1)}}},
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x430C0000 /* 140 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)},
                 {targetCode(6, kParamOutLevelL)}, {targetCode(6, kParamOutLevelR)}}},
};

// Vibrato 1
constexpr FactoryModule kVibrato1Modules[] = {
    {.module = 0, .sourceType = kSourceSine, .frequency = 0x40C00000 /* 6 */, .outOn = {0, 0},
     .outLevel = {0x3F000000 /* 0.5 */, 0x3F000000 /* 0.5 */}, .modType = {kModDelay, kModNone},
     .modAmount = {0x3E99999A /* 0.3 */, 0x3F800000 /* 1 */}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessDelay, .dcOffset = 0x3C23D70A /* 0.01 */,
     .filterFreq = 0x3F800000 /* 1 */, .timeSamples = 0x42306667 /* 44.100002 */,
     .outLevel = {0x3FB33333 /* 1.4 */, 0x3FB33333 /* 1.4 */}},
    dryPathModule(7),
};
constexpr FactorySlider kVibrato1Sliders[] = {
    {.name = "Vibrato Rate hz", .min = 0x3F000000 /* 0.5 */, .max = 0x41400000 /* 12 */,
     .current = 0x40C00000 /* 6 */,
     .targets = {{targetCode(0, kParamFrequency)}}},
    {.name = "Vibrato Depth", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x41F00001 /* 30.000002 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "Time Delay ms", .min = 0x00000000 /* 0 */, .max = 0x40000000 /* 2 */, .current = 0x3F800000 /* 1 */,
     .targets = {{targetCode(1, kParamProcessValue1)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */, .current = 0x430C0000 /* 140 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// Vibrato 2
constexpr FactoryModule kVibrato2Modules[] = {
    {.module = 0, .sourceType = kSourceSine, .frequency = 0x40B00000 /* 5.5 */, .outOn = {0, 0},
     .outLevel = {0x3F000000 /* 0.5 */, 0x3F000000 /* 0.5 */}, .modType = {kModDelay, kModNone},
     .modAmount = {0x3E19999A /* 0.15 */, 0x3F800000 /* 1 */}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessDelay, .dcOffset = 0x3C23D70A /* 0.01 */,
     .filterFreq = 0x3F800000 /* 1 */, .timeSamples = 0x42306667 /* 44.100002 */,
     .outLevel = {0x3F333333 /* 0.7 */, 0x3F333333 /* 0.7 */}},
};
// The same sine and delay are used as in Vibrato 1, but at half the depth, 0.15 instead of 0.3,
// and at 5.5 Hz instead of 6. Without a dry module the delayed copy is all that is heard, so one
// volume slider takes the place of the wet and dry pair, with 70 for 0.7 in both channels. The
// current depth of 15.000001 is again the stored float times 100, rounded. The top rate is 10 Hz,
// below the 12 of the other preset.
constexpr FactorySlider kVibrato2Sliders[] = {
    {.name = "Vibrato Rate hz", .min = 0x3F000000 /* 0.5 */, .max = 0x41200000 /* 10 */,
     .current = 0x40B00000 /* 5.5 */,
     .targets = {{targetCode(0, kParamFrequency)}}},
    {.name = "Vibrato Depth", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x41700001 /* 15.000001 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "Time Delay ms", .min = 0x00000000 /* 0 */, .max = 0x40000000 /* 2 */, .current = 0x3F800000 /* 1 */,
     .targets = {{targetCode(1, kParamProcessValue1)}}},
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x428C0000 /* 70 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
};

// A slider table fits one module table, and the compiler can't tell when the wrong one is named.
// Random Vibrato and Random Vibrato 2 show the risk: their sliders address the same modules, but
// with the second table the first preset would lose its -1 on the depth, and its two delays would
// begin to move together as soon as that slider was touched. The two presets share a description,
// so the difference shows only in the tables. Filter Vibrato gives no delayBufferSize because none
// of its modules runs a delay; the other seven entries do. Entries are in name order, as in the
// Utilities table.
constexpr FactoryPreset kPresets[] = {
    {.name = "EnvFol -> Vibrato",
     .description = "We let the amplitude envelope of the original sound modulate both the amplitude and "
                    "frequency of the vibrato LFO, for an effect that breathes.",
     .delayBufferSize = 524288, .modules = kEnvFolVibratoModules, .sliders = kEnvFolVibratoSliders},
    {.name = "EnvFol -> Vibrato & Tremolo",
     .description = "The signal's amplitude envelope controls the rate of an LFO which in turn controls both "
                    "the tremolo and vibrato, which slow as the signal fades.",
     .delayBufferSize = 524288, .modules = kEnvFolVibratoTremoloModules, .sliders = kEnvFolVibratoTremoloSliders},
    {.name = "Filter Vibrato",
     .description = "Vibrato-like effect that varies the filter frequency  instead of the signal's pitch.",
     .modules = kFilterVibratoModules, .sliders = kFilterVibratoSliders},
    {.name = "Random Vibrato",
     .description = "Lowpass-filtered noise modulates the delay time, generating a random vibrato. Lowpass "
                    "Freq controls vibrato rate; Q controls coherence.",
     .delayBufferSize = 131072, .modules = kRandomVibratoModules, .sliders = kRandomVibratoSliders},
    {.name = "Random Vibrato 2",
     .description = "Lowpass-filtered noise modulates the delay time, generating a random vibrato. Lowpass "
                    "Freq controls vibrato rate; Q controls coherence.",
     .delayBufferSize = 131072, .modules = kRandomVibrato2Modules, .sliders = kRandomVibrato2Sliders},
    {.name = "SharpFlat Vibrato",
     .description = "Cross-fades between upward and downward pitch shifts.",
     .delayBufferSize = 262144, .modules = kSharpFlatVibratoModules, .sliders = kSharpFlatVibratoSliders},
    {.name = "Vibrato 1",
     .description = "Simple vibrato. Adjust rate and depth for desired effect.",
     .delayBufferSize = 524288, .modules = kVibrato1Modules, .sliders = kVibrato1Sliders},
    {.name = "Vibrato 2",
     .description = "Subtle vibrato. Adjust rate and depth for desired effect.",
     .delayBufferSize = 524288, .modules = kVibrato2Modules, .sliders = kVibrato2Sliders},
};
} // namespace

// The eight presets go into the caller's bank starting at firstSlot, and nothing is kept between
// calls, so the result depends on the arguments and the constant tables alone. The function adds
// no check of its own; the caller provides a bank with room for them.
uint64_t fillVibratoCategory(PresetRecord* bank, uint64_t firstSlot)
{
    // The category name is given once here rather than in each entry, so all eight presets carry
    // the same one. The length of kPresets comes from the array itself, and the writer's return
    // value is passed straight back.
    return writeFactoryPresets(bank, firstSlot, "Vibrato", kPresets);
}
