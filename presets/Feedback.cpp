// Factory presets of the "Feedback" category.
// Loops through delays and filters: echoes, drones, resonances and feedback that a follower
// opens and closes.

#include "presets/FactoryCategories.h"
#include "presets/PresetWriter.h"

namespace
{

// Alt Feedback
constexpr FactoryModule kAltFeedbackModules[] = {
    {.module = 0, .sourceType = kSourceSquare, .octave = -3, .frequency = 0x3F333333 /* 0.7 */, .outOn = {0, 0},
     .modType = {kModDelay, kModNone}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .dcOffset = 0x3DB851EB /* 0.089999996 */, .filterFreq = 0x41100000 /* 9 */,
     .timeSamples = 0x43C67334 /* 396.90002 */,
     .outLevel = {0x3EA8F5C2 /* 0.32999998 */, 0x3EA8F5C2 /* 0.32999998 */}, .modType = {kModMix, kModNone},
     .modAmount = {0x3F90E560 /* 1.132 */, 0x3F800000 /* 1 */}},
    {.module = 2, .outLevel = {0x3EA8F5C2 /* 0.32999998 */, 0x3EA8F5C2 /* 0.32999998 */},
     .modType = {kModMix, kModNone}, .modTarget = {1, 3}, .modAmount = {0x3FC00000 /* 1.5 */, 0x3F800000 /* 1 */}},
    {.module = 3, .sourceType = kSourceStereoIn, .processType = 0,
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
constexpr FactorySlider kAltFeedbackSliders[] = {
    {.name = "DelayMod Depth", .min = 0x00000000 /* 0 */, .max = 0x43160000 /* 150 */,
     .current = 0x42C80000 /* 100 */, .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "Delay Time ms", .min = 0x00000000 /* 0 */, .max = 0x41C80000 /* 25 */,
     .current = 0x41100000 /* 9 */, .targets = {{targetCode(1, kParamProcessValue1)}}},
    {.name = "Feedback", .min = 0x00000000 /* 0 */, .max = 0x431B0000 /* 155 */, .current = 0x43160000 /* 150 */,
     .targets = {{targetCode(2, kParamModAmountA)}}},
    {.name = "Square Rate Hz", .min = 0x3E4CCCCD /* 0.2 */, .max = 0x40000000 /* 2 */,
     .current = 0x3F333333 /* 0.7 */, .targets = {{targetCode(0, kParamFrequency)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x42700000 /* 60 */, .current = 0x42040000 /* 33 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)},
                 {targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x42700000 /* 60 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(3, kParamOutLevelL)}, {targetCode(3, kParamOutLevelR)}}},
};

// Echo/Feedback 1
constexpr FactoryModule kEchoFeedback1Modules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .outLevel = {0x3DBE76C9 /* 0.093 */, 0x3DBE76C9 /* 0.093 */}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessDelay, .dcOffset = 0x3FC00000 /* 1.5 */,
     .filterFreq = 0x43160000 /* 150 */, .timeSamples = 0x45CEB801 /* 6615.0005 */,
     .outLevel = {0x3DBE76C9 /* 0.093 */, 0x3DBE76C9 /* 0.093 */}, .modType = {kModMix, kModNone},
     .modAmount = {0x3F4CCCCC /* 0.79999995 */, 0x3F800000 /* 1 */}},
    {.module = 2, .sourceType = kSourceStereoIn, .processType = kProcessBandPass, .dcOffset = 0x40A00000 /* 5 */,
     .filterFreq = 0x43FA0000 /* 500 */, .timeSamples = 0x46AC4400 /* 22050 */,
     .outLevel = {0x3E199999 /* 0.14999999 */, 0x3E199999 /* 0.14999999 */}, .modType = {kModMix, kModNone},
     .modTarget = {1, 3}, .modAmount = {0x40400000 /* 3 */, 0x3F800000 /* 1 */}},
    {.module = 4, .sourceType = kSourceSine, .frequency = 0x3E9A0275 /* 0.3008 */, .outOn = {0, 0},
     .modType = {kModFilterFreq, kModNone}, .modTarget = {2, 5},
     .modAmount = {0x3F4CCCCC /* 0.79999995 */, 0x3F800000 /* 1 */}},
};
// Wet Mix moves the filtered echo in module 2 and the plain echo in module 1 together while
// keeping their balance. The second number in a target is a weight: 15 gives 0.15 on module 2, and
// 15 × 0.62 = 9.3 gives 0.093 on module 1, the same level Dry Mix sets on module 0. Changing a
// weight without changing module 1's outLevel would make the level jump the first time the slider
// is moved. Feedback opens at the top of its narrow 250 to 300 range, as modAmount 3 in module 2.
constexpr FactorySlider kEchoFeedback1Sliders[] = {
    {.name = "Echo Time ms", .min = 0x42F00000 /* 120 */, .max = 0x43340000 /* 180 */,
     .current = 0x43160000 /* 150 */, .targets = {{targetCode(1, kParamProcessValue1)}}},
    {.name = "Lowpass Freq hz", .min = 0x43E10000 /* 450 */, .max = 0x44098000 /* 550 */,
     .current = 0x43FA0000 /* 500 */, .targets = {{targetCode(2, kParamProcessValue1)}}},
    {.name = "Feedback", .min = 0x437A0000 /* 250 */, .max = 0x43960000 /* 300 */,
     .current = 0x43960000 /* 300 */, .targets = {{targetCode(2, kParamModAmountA)}}},
    {.name = "Filter LFO hz", .min = 0x3E4CCCCD /* 0.2 */, .max = 0x3ECCCCCD /* 0.4 */,
     .current = 0x3E9A0275 /* 0.3008 */, .targets = {{targetCode(4, kParamFrequency)}}},
    {.name = "FilterMod Depth", .min = 0x428C0000 /* 70 */, .max = 0x42A00000 /* 80 */,
     .current = 0x42A00000 /* 80 */, .targets = {{targetCode(4, kParamModAmountA)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x42000000 /* 32 */, .current = 0x41700000 /* 15 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)},
                 {targetCode(1, kParamOutLevelR), 0x3F1EB852 /* 0.62 */},
                 {targetCode(1, kParamOutLevelL), 0x3F1EB852 /* 0.62 */}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x42000000 /* 32 */, .current = 0x4114CCCD /* 9.3 */,
     .targets = {{targetCode(0, kParamOutLevelL)}, {targetCode(0, kParamOutLevelR)}}},
};

// Echo/Feedback 2
constexpr FactoryModule kEchoFeedback2Modules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .outLevel = {0x3F2147AE /* 0.63 */, 0x3F2147AE /* 0.63 */}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessDelay, .dcOffset = 0x3FC00000 /* 1.5 */,
     .filterFreq = 0x43160000 /* 150 */, .timeSamples = 0x45CEB801 /* 6615.0005 */,
     .outLevel = {0x3F2147AE /* 0.63 */, 0x3F2147AE /* 0.63 */}, .modType = {kModMix, kModNone},
     .modAmount = {0x3F000000 /* 0.5 */, 0x3F800000 /* 1 */}},
    {.module = 2, .sourceType = kSourceStereoIn, .processType = kProcessBandPass,
     .dcOffset = 0x409FFFFF /* 4.9999995 */, .filterFreq = 0x43F9FFFF /* 499.99997 */,
     .timeSamples = 0x46AC4400 /* 22050 */, .outLevel = {0x3F2147AE /* 0.63 */, 0x3F2147AC /* 0.6299999 */},
     .modType = {kModMix, kModNone}, .modTarget = {1, 3}, .modAmount = {0x40400000 /* 3 */, 0x3F800000 /* 1 */}},
    {.module = 4, .sourceType = kSourceSine, .frequency = 0x3F19999A /* 0.6 */, .outOn = {0, 0},
     .modType = {kModFilterFreq, kModNone}, .modTarget = {2, 5},
     .modAmount = {0x3F4CCCCC /* 0.79999995 */, 0x3F800000 /* 1 */}},
};
// Targets name a module by its .module number and not by its place in the array: the sine row sits
// at index 3 but is module 4, so both of its sliders use targetCode(4, ...). Feedback reaches down
// to 0, so the loop back into module 1 can be shut off, and up to 350, or modAmount 3.5. The
// uneven constants belong together: the right-hand weight 0.9999998 turns Wet Mix 63 into
// 0.6299999, the level stored for module 2's right output, and the filter slider holds the same
// bits as filterFreq. Replace them in both tables or in neither.
constexpr FactorySlider kEchoFeedback2Sliders[] = {
    {.name = "Echo Time ms", .min = 0x42480000 /* 50 */, .max = 0x43960000 /* 300 */,
     .current = 0x43160000 /* 150 */, .targets = {{targetCode(1, kParamProcessValue1)}}},
    {.name = "Bandpass Frq hz", .min = 0x41A00000 /* 20 */, .max = 0x447A0000 /* 1000 */,
     .current = 0x43F9FFFF /* 499.99997 */, .targets = {{targetCode(2, kParamProcessValue1)}}},
    {.name = "Feedback", .min = 0x00000000 /* 0 */, .max = 0x43AF0000 /* 350 */, .current = 0x43960000 /* 300 */,
     .targets = {{targetCode(2, kParamModAmountA)}}},
    {.name = "Filter LFO hz", .min = 0x3DCCCCCD /* 0.1 */, .max = 0x3F800000 /* 1 */,
     .current = 0x3F19999A /* 0.6 */, .targets = {{targetCode(4, kParamFrequency)}}},
    {.name = "FilterMod Depth", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x42A00000 /* 80 */, .targets = {{targetCode(4, kParamModAmountA)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x42FA0000 /* 125 */, .current = 0x427C0000 /* 63 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR), 0x3F7FFFFD /* 0.9999998 */},
                 {targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x42FA0000 /* 125 */, .current = 0x427C0000 /* 63 */,
     .targets = {{targetCode(0, kParamOutLevelL)}, {targetCode(0, kParamOutLevelR)}}},
};

// Echo/Feedback 3
constexpr FactoryModule kEchoFeedback3Modules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .processType = kProcessDelay, .dcOffset = 0x3FC00000 /* 1.5 */,
     .filterFreq = 0x43160000 /* 150 */, .timeSamples = 0x45CEB801 /* 6615.0005 */,
     .outLevel = {0x3F4CCCCC /* 0.79999995 */, 0xBF4CCCCC /* -0.79999995 */}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessDelay, .dcOffset = 0x3FC00000 /* 1.5 */,
     .filterFreq = 0x43160000 /* 150 */, .timeSamples = 0x45CEB801 /* 6615.0005 */, .outOn = {0, 0},
     .outLevel = {0x3F333333 /* 0.7 */, 0x3F800000 /* 1 */}, .modType = {kModMix, kModNone},
     .modAmount = {0x3ECCCCCC /* 0.39999998 */, 0x3F800000 /* 1 */}},
    {.module = 2, .sourceType = kSourceStereoIn, .processType = kProcessBandPass,
     .dcOffset = 0x409FFFFF /* 4.9999995 */, .filterFreq = 0x43F9FFFF /* 499.99997 */,
     .timeSamples = 0x46AC4400 /* 22050 */,
     .outLevel = {0x3F4CCCCC /* 0.79999995 */, 0xBF4CCCCC /* -0.79999995 */}, .modType = {kModMix, kModNone},
     .modTarget = {1, 3}, .modAmount = {0x40399999 /* 2.8999999 */, 0x3F800000 /* 1 */}},
    {.module = 4, .sourceType = kSourceSine, .frequency = 0x3E800000 /* 0.25 */, .outOn = {0, 0},
     .modType = {kModFilterFreq, kModNone}, .modTarget = {2, 5},
     .modAmount = {0x3F333333 /* 0.7 */, 0x3F800000 /* 1 */}},
};
// The weight of -1 keeps the right output inverted: Wet Mix 80 gives 0.8 on the left of module 2
// and -0.8 on its right, matching the signed outLevel pair, and Dry Mix does the same for module
// 0. Without the sign, moving a slider would bring both channels into phase. Wet Mix leaves module
// 1 out because that module's outputs are switched off. The signal that Dry Mix controls is itself
// delayed, since module 0 holds its own 150 ms delay, which Echo Time does not reach because it
// targets module 1. Feedback 290 is modAmount 2.9.
constexpr FactorySlider kEchoFeedback3Sliders[] = {
    {.name = "Echo Time ms", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */,
     .current = 0x43160000 /* 150 */, .targets = {{targetCode(1, kParamProcessValue1)}}},
    {.name = "Bandpass Frq Hz", .min = 0x41A00000 /* 20 */, .max = 0x447A0000 /* 1000 */,
     .current = 0x43F9FFFF /* 499.99997 */, .targets = {{targetCode(2, kParamProcessValue1)}}},
    {.name = "Feedback", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */, .current = 0x43910000 /* 290 */,
     .targets = {{targetCode(2, kParamModAmountA)}}},
    {.name = "Filter LFO hz", .min = 0x3DCCCCCD /* 0.1 */, .max = 0x3F800000 /* 1 */,
     .current = 0x3E800000 /* 0.25 */, .targets = {{targetCode(4, kParamFrequency)}}},
    {.name = "FilterMod Depth", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x428C0000 /* 70 */, .targets = {{targetCode(4, kParamModAmountA)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43200000 /* 160 */, .current = 0x42A00000 /* 80 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR), 0xBF800000 /* -1 */}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43200000 /* 160 */, .current = 0x42A00000 /* 80 */,
     .targets = {{targetCode(0, kParamOutLevelL)}, {targetCode(0, kParamOutLevelR), 0xBF800000 /* -1 */}}},
};

// Echo/Feedback Vibrato
constexpr FactoryModule kEchoFeedbackVibratoModules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .outLevel = {0x3ECE5604 /* 0.403 */, 0x3ECE5604 /* 0.403 */}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessDelay, .dcOffset = 0x40800000 /* 4 */,
     .filterFreq = 0x43C80000 /* 400 */, .timeSamples = 0x4689D000 /* 17640 */,
     .outLevel = {0x3ECE5604 /* 0.403 */, 0x3ECE5604 /* 0.403 */}, .modType = {kModMix, kModNone},
     .modAmount = {0x3F4CCCCC /* 0.79999995 */, 0x3F800000 /* 1 */}},
    {.module = 2, .sourceType = kSourceStereoIn, .processType = kProcessBandPass, .dcOffset = 0x40A00000 /* 5 */,
     .filterFreq = 0x43FA0000 /* 500 */, .timeSamples = 0x46AC4400 /* 22050 */,
     .outLevel = {0x3F266666 /* 0.65 */, 0x3F266666 /* 0.65 */}, .modType = {kModMix, kModNone},
     .modTarget = {1, 3}, .modAmount = {0x3FE66666 /* 1.8 */, 0x3F800000 /* 1 */}},
    {.module = 4, .sourceType = kSourceSine, .frequency = 0x40A00004 /* 5.000002 */, .outOn = {0, 0},
     .modType = {kModFilterFreq, kModNone}, .modTarget = {2, 5},
     .modAmount = {0x3F199999 /* 0.59999996 */, 0x3F800000 /* 1 */}},
};
// Wet Mix 65 writes 0.65 to module 2 and, through the 0.62 weights, 65 × 0.62 = 40.3 or 0.403 to
// module 1, which is where Dry Mix puts module 0. The wobble comes from the sine in module 4: it
// modulates the filter of module 2 at about 5 Hz, with depth 60 stored as 0.6, and its own outputs
// are off so the oscillator is not heard. Echo Time 400 must agree with three fields of module 1:
// 4 in dcOffset, 400 in filterFreq and 17640 in timeSamples, from 400 × 44.1. Feedback never drops
// below 150.
constexpr FactorySlider kEchoFeedbackVibratoSliders[] = {
    {.name = "Echo Time ms", .min = 0x42C80000 /* 100 */, .max = 0x43FA0000 /* 500 */,
     .current = 0x43C80000 /* 400 */, .targets = {{targetCode(1, kParamProcessValue1)}}},
    {.name = "Lowpass Freq hz", .min = 0x43E10000 /* 450 */, .max = 0x44098000 /* 550 */,
     .current = 0x43FA0000 /* 500 */, .targets = {{targetCode(2, kParamProcessValue1)}}},
    {.name = "Feedback", .min = 0x43160000 /* 150 */, .max = 0x43480000 /* 200 */,
     .current = 0x43340000 /* 180 */, .targets = {{targetCode(2, kParamModAmountA)}}},
    {.name = "Filter LFO hz", .min = 0x3E4CCCCD /* 0.2 */, .max = 0x41A00000 /* 20 */,
     .current = 0x40A00004 /* 5.000002 */, .targets = {{targetCode(4, kParamFrequency)}}},
    {.name = "FilterMod Depth", .min = 0x40000000 /* 2 */, .max = 0x42A00000 /* 80 */,
     .current = 0x42700000 /* 60 */, .targets = {{targetCode(4, kParamModAmountA)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */, .current = 0x42820000 /* 65 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)},
                 {targetCode(1, kParamOutLevelR), 0x3F1EB852 /* 0.62 */},
                 {targetCode(1, kParamOutLevelL), 0x3F1EB852 /* 0.62 */}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */, .current = 0x42213333 /* 40.3 */,
     .targets = {{targetCode(0, kParamOutLevelL)}, {targetCode(0, kParamOutLevelR)}}},
};

// EnvFol->Feedback
constexpr FactoryModule kEnvFolFeedbackModules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .processType = kProcessEnvFollow,
     .dcOffset = 0x3D4D898B /* 0.05018 */, .decayCoef = 0x3F7F330C /* 0.99687266 */,
     .filterFreq = 0x40A09375 /* 5.018 */, .timeSamples = 0x435D4B38 /* 221.29382 */, .outOn = {0, 0},
     .modType = {kModAmountA, kModNone}, .modTarget = {2, 1},
     .modAmount = {0x40399999 /* 2.8999999 */, 0x3F800000 /* 1 */}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessDelay, .dcOffset = 0x3E99999A /* 0.3 */,
     .filterFreq = 0x41F00001 /* 30.000002 */, .timeSamples = 0x44A56001 /* 1323.0001 */,
     .outLevel = {0x3FDC28F5 /* 1.7199999 */, 0x3FDC28F5 /* 1.7199999 */}, .modType = {kModMix, kModNone}},
    {.module = 2, .outLevel = {0x3FDC28F5 /* 1.7199999 */, 0x3FDC28F5 /* 1.7199999 */},
     .modType = {kModMix, kModNone}, .modTarget = {1, 3}},
    {.module = 3, .sourceType = kSourceStereoIn, .processType = 0,
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
constexpr FactorySlider kEnvFolFeedbackSliders[] = {
    {.name = "Delay Time ms", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x41F00001 /* 30.000002 */, .targets = {{targetCode(1, kParamProcessValue1)}}},
    {.name = "Feedback", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */, .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(2, kParamModAmountA)}}},
    {.name = "EnvFol Time ms", .min = 0x3F800000 /* 1 */, .max = 0x42480000 /* 50 */,
     .current = 0x40A09375 /* 5.018 */, .targets = {{targetCode(0, kParamProcessValue1)}}},
    {.name = "EnvFol Thresh", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x00000000 /* 0 */, .targets = {{targetCode(0, kParamProcessValue2)}}},
    {.name = "Env->FB Depth", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */,
     .current = 0x43910000 /* 290 */, .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43820000 /* 260 */, .current = 0x432C0000 /* 172 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)},
                 {targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43820000 /* 260 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(3, kParamOutLevelL)}, {targetCode(3, kParamOutLevelR)}}},
};

// EnvFol->Feedback2
constexpr FactoryModule kEnvFolFeedback2Modules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .processType = kProcessEnvFollow,
     .dcOffset = 0x3D4D898B /* 0.05018 */, .decayCoef = 0x3F7F330C /* 0.99687266 */,
     .envThreshold = 0x3F3F3B64 /* 0.747 */, .filterFreq = 0x40A09375 /* 5.018 */,
     .timeSamples = 0x435D4B38 /* 221.29382 */, .outOn = {0, 0}, .modType = {kModAmountA, kModNone},
     .modTarget = {2, 1}, .modAmount = {0x40333333 /* 2.8 */, 0x3F800000 /* 1 */}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .dcOffset = 0x3EF43957 /* 0.47699997 */, .filterFreq = 0x423ECCCC /* 47.699997 */,
     .timeSamples = 0x4503791F /* 2103.57 */, .outLevel = {0x3FACCCCD /* 1.35 */, 0x3FACCCCD /* 1.35 */},
     .modType = {kModMix, kModNone}},
    {.module = 2, .outLevel = {0x3FACCCCD /* 1.35 */, 0x3FACCCCD /* 1.35 */}, .modType = {kModMix, kModNone},
     .modTarget = {1, 3}, .modAmount = {0x3F4CCCCC /* 0.79999995 */, 0x3F800000 /* 1 */}},
    {.module = 3, .sourceType = kSourceStereoIn, .processType = 0,
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
// Thresh 74.7 is envThreshold 0.747 in module 0, reached through the follower's second process
// value, while its first is the time. Delay Time 47.7 pairs with 0.477, 47.7 and 2103.57 in module
// 1, from 47.7 × 44.1. Feedback 80 is the base amount 0.8 in module 2, and the follower moves that
// amount with depth 2.8, shown as 280. Wet Mix drives modules 1 and 2 with equal weight, so 135 is
// 1.35 on all four outputs; levels above 1 are used, up to 1.8 at the slider's end. EnvFol Time
// and its derived fields repeat the previous preset.
constexpr FactorySlider kEnvFolFeedback2Sliders[] = {
    {.name = "Delay Time ms", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x423ECCCC /* 47.699997 */, .targets = {{targetCode(1, kParamProcessValue1)}}},
    {.name = "Feedback", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */, .current = 0x42A00000 /* 80 */,
     .targets = {{targetCode(2, kParamModAmountA)}}},
    {.name = "EnvFol Time ms", .min = 0x3F800000 /* 1 */, .max = 0x42480000 /* 50 */,
     .current = 0x40A09375 /* 5.018 */, .targets = {{targetCode(0, kParamProcessValue1)}}},
    {.name = "EnvFol Thresh", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x42956666 /* 74.7 */, .targets = {{targetCode(0, kParamProcessValue2)}}},
    {.name = "Env->FB Depth", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */,
     .current = 0x438C0000 /* 280 */, .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43340000 /* 180 */, .current = 0x43070000 /* 135 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)},
                 {targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43340000 /* 180 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(3, kParamOutLevelL)}, {targetCode(3, kParamOutLevelR)}}},
};

// EnvFol->Feedback3
constexpr FactoryModule kEnvFolFeedback3Modules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .processType = kProcessEnvFollow,
     .dcOffset = 0x3F000000 /* 0.5 */, .decayCoef = 0x3F7FEB67 /* 0.9996857 */,
     .filterFreq = 0x42480000 /* 50 */, .timeSamples = 0x4509D000 /* 2205 */, .outOn = {0, 0},
     .modType = {kModDelay, kModNone}, .modAmount = {0x3E99999A /* 0.3 */, 0x3F800000 /* 1 */}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessDelay, .dcOffset = 0x3E99999A /* 0.3 */,
     .filterFreq = 0x41F00001 /* 30.000002 */, .timeSamples = 0x44A56001 /* 1323.0001 */,
     .outLevel = {0x3F533333 /* 0.825 */, 0x3F533333 /* 0.825 */}, .modType = {kModMix, kModNone}},
    {.module = 2, .outLevel = {0x3F533333 /* 0.825 */, 0x3F533333 /* 0.825 */}, .modType = {kModMix, kModNone},
     .modTarget = {1, 3}, .modAmount = {0x3FD99999 /* 1.6999999 */, 0x3F800000 /* 1 */}},
    {.module = 3, .sourceType = kSourceStereoIn, .processType = 0,
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
// Here the follower modulates a delay time instead of a feedback amount, so the loop's pitch moves
// with the input level while Feedback stays where the slider puts it. Two sliders both show 30 but
// mean different things: DelayMod Depth 30 is modAmount 0.3 in module 0, and Delay Time 30 is 30
// ms in module 1, or 1323 samples. EnvFol Time 50 needs 0.5, 50, 2205 samples and decayCoef
// 0.9996857, again 0.5^(1/2205); a longer time brings the coefficient closer to 1. Wet Mix 82.5 is
// 0.825 and Feedback 170 is 1.7, close to its limit of 175.
constexpr FactorySlider kEnvFolFeedback3Sliders[] = {
    {.name = "EnvFol Time ms", .min = 0x41200000 /* 10 */, .max = 0x42C80000 /* 100 */,
     .current = 0x42480000 /* 50 */, .targets = {{targetCode(0, kParamProcessValue1)}}},
    {.name = "EnvFol Thresh", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x00000000 /* 0 */, .targets = {{targetCode(0, kParamProcessValue2)}}},
    {.name = "DelayMod Depth", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x41F00001 /* 30.000002 */, .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "Delay Time ms", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x41F00001 /* 30.000002 */, .targets = {{targetCode(1, kParamProcessValue1)}}},
    {.name = "Feedback", .min = 0x00000000 /* 0 */, .max = 0x432F0000 /* 175 */, .current = 0x432A0000 /* 170 */,
     .targets = {{targetCode(2, kParamModAmountA)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43610000 /* 225 */, .current = 0x42A50000 /* 82.5 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)},
                 {targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43610000 /* 225 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(3, kParamOutLevelL)}, {targetCode(3, kParamOutLevelR)}}},
};

// Sitar Drone
constexpr FactoryModule kSitarDroneModules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .outLevel = {0x3F400000 /* 0.75 */, 0x3F400000 /* 0.75 */},
     .modType = {kModMix, kModNone}, .modAmount = {0x3E199999 /* 0.14999999 */, 0x3F800000 /* 1 */}},
    {.module = 1, .processType = kProcessDelay, .dcOffset = 0x3D8F5C29 /* 0.07 */,
     .filterFreq = 0x40E00000 /* 7 */, .timeSamples = 0x439A599A /* 308.7 */,
     .outLevel = {0x3FCCCCCC /* 1.5999999 */, 0x3FCCCCCC /* 1.5999999 */}, .modType = {kModMix, kModNone},
     .modTarget = {1, 2}, .modAmount = {0x3FFD70A3 /* 1.9799999 */, 0x3F800000 /* 1 */}},
};
// Module 1 names itself as its first modTarget, so its output is mixed back into its own input and
// one module forms the whole loop. Such a loop rings at about one over the delay: 7 ms gives
// roughly 143 Hz, and the slider's 0.5 to 20 ms span runs from about 2000 Hz down to 50 Hz.
// Feedback 198 is modAmount 1.98, already the top of its range. The input enters through module
// 0's mix amount of 0.15, which has no slider; raising it drives the resonance harder, which the
// preset description warns can clip.
constexpr FactorySlider kSitarDroneSliders[] = {
    {.name = "Delay Time ms", .min = 0x3F000000 /* 0.5 */, .max = 0x41A00000 /* 20 */,
     .current = 0x40E00000 /* 7 */, .targets = {{targetCode(1, kParamProcessValue1)}}},
    {.name = "Feedback", .min = 0x43160000 /* 150 */, .max = 0x43460000 /* 198 */,
     .current = 0x43460000 /* 198 */, .targets = {{targetCode(1, kParamModAmountA)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x435C0000 /* 220 */, .current = 0x43200000 /* 160 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x435C0000 /* 220 */, .current = 0x42960000 /* 75 */,
     .targets = {{targetCode(0, kParamOutLevelL)}, {targetCode(0, kParamOutLevelR)}}},
};

// Sitar Drone Sweep
constexpr FactoryModule kSitarDroneSweepModules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .outLevel = {0x3F933333 /* 1.15 */, 0x3F933333 /* 1.15 */},
     .modType = {kModMix, kModNone}, .modAmount = {0x3E199999 /* 0.14999999 */, 0x3F800000 /* 1 */}},
    {.module = 1, .processType = kProcessDelay, .dcOffset = 0x3DCCCCCC /* 0.099999994 */,
     .filterFreq = 0x41200000 /* 10 */, .timeSamples = 0x43DC8001 /* 441.00003 */,
     .outLevel = {0x3F4CCCCC /* 0.79999995 */, 0x3F4CCCCC /* 0.79999995 */}, .modType = {kModMix, kModNone},
     .modTarget = {1, 2}, .modAmount = {0x3FFD70A3 /* 1.9799999 */, 0x3F800000 /* 1 */}},
    {.module = 2, .sourceType = kSourceSine, .processType = kProcessPower,
     .frequency = 0x3D4CCCCC /* 0.049999997 */, .freqUnits = 3, .dcOffset = 0x3C23D70A /* 0.01 */,
     .filterFreq = 0x3F800000 /* 1 */, .power = 0x3F800000 /* 1 */, .timeSamples = 0x42306667 /* 44.100002 */,
     .outOn = {0, 0}, .modType = {kModDelay, kModNone}, .modTarget = {1, 3},
     .modAmount = {0x3F000000 /* 0.5 */, 0x3F800000 /* 1 */}},
};
// LFO Rate counts cycles per minute while the module stores cycles per second: 0.05 × 60 = 3, one
// sweep in 20 seconds, and the slider's end at 60 is one per second. That scaling goes with the
// freqUnits value set on module 2; the Vibrato preset below leaves freqUnits out and its slider
// shows the stored frequency directly, so units and slider must change together. The oscillator
// acts on module 1's delay and its outputs are off, so it is heard only as movement in the drone's
// pitch. Delay Time 10 is 441 samples, near 100 Hz.
constexpr FactorySlider kSitarDroneSweepSliders[] = {
    {.name = "Delay Time ms", .min = 0x3F000000 /* 0.5 */, .max = 0x41A00000 /* 20 */,
     .current = 0x41200000 /* 10 */, .targets = {{targetCode(1, kParamProcessValue1)}}},
    {.name = "Feedback", .min = 0x43160000 /* 150 */, .max = 0x43460000 /* 198 */,
     .current = 0x43460000 /* 198 */, .targets = {{targetCode(1, kParamModAmountA)}}},
    {.name = "LFO Rate BPM", .min = 0x00000000 /* 0 */, .max = 0x42700000 /* 60 */,
     .current = 0x403FFFFF /* 2.9999998 */, .targets = {{targetCode(2, kParamFrequency)}}},
    {.name = "Delay Mod Depth", .min = 0x00000000 /* 0 */, .max = 0x42480000 /* 50 */,
     .current = 0x42480000 /* 50 */, .targets = {{targetCode(2, kParamModAmountA)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x42A00000 /* 80 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x42E60000 /* 115 */,
     .targets = {{targetCode(0, kParamOutLevelL)}, {targetCode(0, kParamOutLevelR)}}},
};

// Sitar Drone Vibrato
constexpr FactoryModule kSitarDroneVibratoModules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .outLevel = {0x3F666666 /* 0.9 */, 0x3F666666 /* 0.9 */},
     .modType = {kModMix, kModNone}, .modAmount = {0x3E199999 /* 0.14999999 */, 0x3F800000 /* 1 */}},
    {.module = 1, .processType = kProcessDelay, .dcOffset = 0x3DCCCCCC /* 0.099999994 */,
     .filterFreq = 0x41200000 /* 10 */, .timeSamples = 0x43DC8001 /* 441.00003 */,
     .outLevel = {0x3FE66666 /* 1.8 */, 0x3FE66666 /* 1.8 */}, .modType = {kModMix, kModNone},
     .modTarget = {1, 2}, .modAmount = {0x3FFD70A3 /* 1.9799999 */, 0x3F800000 /* 1 */}},
    {.module = 2, .sourceType = kSourceSine, .processType = kProcessPower,
     .frequency = 0x407FFFFF /* 3.9999998 */, .dcOffset = 0x3C23D70A /* 0.01 */,
     .filterFreq = 0x3F800000 /* 1 */, .power = 0x3F800000 /* 1 */, .timeSamples = 0x42306667 /* 44.100002 */,
     .outOn = {0, 0}, .modType = {kModDelay, kModNone}, .modTarget = {1, 3},
     .modAmount = {0x3C23D70A /* 0.01 */, 0x3F800000 /* 1 */}},
};
// Here the modulation is fast and shallow: the sine in module 2 runs at 4 Hz, and Delay Mod Depth
// 1 is modAmount 0.01, with the slider ending at 10, or 0.1, against 50 in the sweep preset. LFO
// Freq matches the frequency field without scaling. Delay Time 10 must agree with 0.1, 10 and 441
// in module 1. The similar trio in module 2, 0.01, 1 and 44.1, is not tied to a slider. Feedback
// keeps the same ceiling of 198 as the other two drones. Wet Mix 180 and Dry Mix 90 are 1.8 and
// 0.9.
constexpr FactorySlider kSitarDroneVibratoSliders[] = {
    {.name = "Delay Time ms", .min = 0x3F000000 /* 0.5 */, .max = 0x41A00000 /* 20 */,
     .current = 0x41200000 /* 10 */, .targets = {{targetCode(1, kParamProcessValue1)}}},
    {.name = "Feedback", .min = 0x43160000 /* 150 */, .max = 0x43460000 /* 198 */,
     .current = 0x43460000 /* 198 */, .targets = {{targetCode(1, kParamModAmountA)}}},
    {.name = "LFO Freq Hz", .min = 0x00000000 /* 0 */, .max = 0x41A00000 /* 20 */,
     .current = 0x407FFFFF /* 3.9999998 */, .targets = {{targetCode(2, kParamFrequency)}}},
    {.name = "Delay Mod Depth", .min = 0x00000000 /* 0 */, .max = 0x41200000 /* 10 */,
     .current = 0x3F800000 /* 1 */, .targets = {{targetCode(2, kParamModAmountA)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */, .current = 0x43340000 /* 180 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */, .current = 0x42B40000 /* 90 */,
     .targets = {{targetCode(0, kParamOutLevelL)}, {targetCode(0, kParamOutLevelR)}}},
};

// The order of this array is the order of the presets within the category, so inserting one in the
// middle shifts the presets after it by a slot. Each entry must pair the module and slider tables
// of the same preset, because slider targets refer to module numbers in that table. The tables are
// passed without a count, so adding a row to one needs no edit in its entry. Long descriptions are
// split into adjacent literals that the compiler joins, which is why each first half ends in a
// space.
constexpr FactoryPreset kPresets[] = {
    {.name = "Alt Feedback",
     .description = "Alternates between two flavors of feedback distortion.",
     .delayBufferSize = 524288, .modules = kAltFeedbackModules, .sliders = kAltFeedbackSliders},
    {.name = "Echo/Feedback 1",
     .description = "An echo loop in which the signal goes through a slowly-swept lowpass filter each time "
                    "through, simulating recording tape feedback with a moving mic.",
     .delayBufferSize = 524288, .modules = kEchoFeedback1Modules, .sliders = kEchoFeedback1Sliders},
    {.name = "Echo/Feedback 2",
     .description = "Echo loop in which the signal goes through a slowly-swept bandpass filter each time through, "
                    "simulating recording tape feedback with a moving mic.",
     .delayBufferSize = 524288, .modules = kEchoFeedback2Modules, .sliders = kEchoFeedback2Sliders},
    {.name = "Echo/Feedback 3",
     .description = "Echo loop in which the signal goes through a slowly-swept bandpass filter each time through, "
                    "simulating recording tape feedback with a moving mic.",
     .delayBufferSize = 262144, .modules = kEchoFeedback3Modules, .sliders = kEchoFeedback3Sliders},
    {.name = "Echo/Feedback Vibrato",
     .description = "An echo loop in which the signal goes through a slowly-swept lowpass filter each time "
                    "through, simulating recording tape feedback with a moving mic.",
     .delayBufferSize = 524288, .modules = kEchoFeedbackVibratoModules, .sliders = kEchoFeedbackVibratoSliders},
    {.name = "EnvFol->Feedback",
     .description = "The sound's amplitude envelope controls the depth of the feedback, for various robotic or "
                    "metallic aftereffects. DelayTime controls pitch.",
     .delayBufferSize = 524288, .modules = kEnvFolFeedbackModules, .sliders = kEnvFolFeedbackSliders},
    {.name = "EnvFol->Feedback2",
     .description = "The sound's amplitude envelope controls the depth of the feedback, for various robotic or "
                    "metallic aftereffects. DelayTime controls pitch.",
     .delayBufferSize = 524288, .modules = kEnvFolFeedback2Modules, .sliders = kEnvFolFeedback2Sliders},
    {.name = "EnvFol->Feedback3",
     .description = "The sound's amplitude envelope controls the feedback's delay time, for various robotic or "
                    "metallic effects. DelayTime controls pitch.",
     .delayBufferSize = 524288, .modules = kEnvFolFeedback3Modules, .sliders = kEnvFolFeedback3Sliders},
    {.name = "Sitar Drone",
     .description = "Resonant delay gives voice or instrumentals a sitar-like drone. Delay Time controls the drone "
                    "pitch. Scale back delay input to avoid clipping.",
     .delayBufferSize = 262144, .modules = kSitarDroneModules, .sliders = kSitarDroneSliders},
    {.name = "Sitar Drone Sweep",
     .description = "Resonant delay gives voice or instrumentals a sitar-like drone. Delay Time controls the drone "
                    "pitch. Scale back delay input to avoid clipping.",
     .delayBufferSize = 524288, .modules = kSitarDroneSweepModules, .sliders = kSitarDroneSweepSliders},
    {.name = "Sitar Drone Vibrato",
     .description = "Resonant delay gives voice or instrumentals a sitar-like drone. Delay Time controls the drone "
                    "pitch. Scale back delay input to avoid clipping.",
     .delayBufferSize = 524288, .modules = kSitarDroneVibratoModules, .sliders = kSitarDroneVibratoSliders},
};
} // namespace

// The category holds eleven presets, so bank needs room for eleven records from firstSlot on; with
// firstSlot 40 it fills slots 40 to 50 and returns 51. The signature has no bank size to test
// against, so that room is the caller's duty. Passing the returned slot on to the next category
// keeps the bank packed; another number leaves a gap or an overlap. This function stands outside
// the unnamed namespace because it must have external linkage to match its declaration in the
// header, while the tables stay private to this file.
uint64_t fillFeedbackCategory(PresetRecord* bank, uint64_t firstSlot)
{
    // One call hands over the whole array; "Feedback" is the category name given once for all
    // eleven presets, so it is not repeated in the entries. The number of presets is not written
    // here either, so it has to come from the array itself, and adding an entry to kPresets
    // changes the returned slot without an edit on this line. The result is passed back unchanged
    // because it is what the next category starts from. The arrays are constexpr objects with
    // static storage duration, so filling again starts from the same data.
    return writeFactoryPresets(bank, firstSlot, "Feedback", kPresets);
}
