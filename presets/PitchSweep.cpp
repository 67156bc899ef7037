// Factory presets of the "Pitch Sweep" category.
// Glissandi from swept delays inside feedback loops, filter sweeps in the loop and
// sine-swept delays that bend and pan the input.
// A field a module leaves out holds the writer's value for a fresh module (PresetWriter.h).

#include "presets/FactoryCategories.h"
#include "presets/PresetWriter.h"

namespace
{

// Crystal Gliss Alternating: two 300 ms feedback loops swept by 0.4 Hz saws, cross-faded; each pass 1.03x in one,
// 0.984x in the other
constexpr FactoryModule kCrystalGlissAlternatingModules[] = {
    {.module = 0, .sourceType = kSourceSaw, .frequency = 0x3ECCCCCD /* 0.4 */, .outOn = {0, 0},
     .modType = {kModDelay, kModNone}, .modAmount = {0xBE051EB8 /* -0.13 */, kBitsOne}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x464EB801 /* 13230.001 */, .outOn = {0, 0}, .modType = {kModMix, kModNone}},
    {.module = 2, .outLevel = {0x3F0CCCCD /* 0.55 */, 0x3F0CCCCD /* 0.55 */}, .ampModInputs = {1, 1},
     .modType = {kModMix, kModNone}, .modTarget = {1, 3}, .modAmount = {0x40600000 /* 3.5 */, kBitsOne}},
    {.module = 3, .sourceType = kSourceSine, .frequency = 0x3ECCCCCD /* 0.4 */,
     .phaseOffset = 0x3FC90FDB /* 1.5707964 */, .outOn = {0, 0}, .modType = {kModAmpl, kModNone},
     .modTarget = {2, 4}},
    {.module = 4, .sourceType = kSourceSaw, .frequency = 0x3ECCCCCD /* 0.4 */,
     .phaseOffset = 0x40490FDB /* 3.1415927 */, .outOn = {0, 0}, .modType = {kModDelay, kModNone},
     .modAmount = {0x3D851EB8 /* 0.065 */, kBitsOne}},
    {.module = 5, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x464EB801 /* 13230.001 */, .outOn = {0, 0}, .modType = {kModMix, kModNone}},
    {.module = 6, .outLevel = {0x3F0CCCCD /* 0.55 */, 0x3F0CCCCD /* 0.55 */}, .ampModInputs = {1, 1},
     .modType = {kModMix, kModNone}, .modTarget = {5, 7}, .modAmount = {0x40600000 /* 3.5 */, kBitsOne}},
    {.module = 7, .sourceType = kSourceSine, .frequency = 0x3ECCCCCD /* 0.4 */,
     .phaseOffset = 0x4096CBE4 /* 4.712389 */, .outOn = {0, 0}, .modType = {kModAmpl, kModNone},
     .modTarget = {6, 0}},
};
// Slider values use their own units: percent for levels and amounts, milliseconds for delay, so
// -13 stands for -0.13 and 300 for 13230 samples at 44.1 kHz. One rate slider drives both saws and
// both fading sines, because the fixed quarter-cycle offsets between them line up only at one
// shared rate. The depth slider's second target scales by -0.5: -13 gives module 4 6.5, or 0.065,
// so one loop rises while the other falls at half the strength. A saw crosses twice its depth per
// cycle, so at -20 the loops run at 1.048x and 0.976x.
constexpr FactorySlider kCrystalGlissAlternatingSliders[] = {
    {.name = "LFO Mod Rate hz", .min = 0x3DCCCCCD /* 0.1 */, .max = 0x41200000 /* 10 */,
     .current = 0x3ECCCCCD /* 0.4 */,
     .targets = {{targetCode(0, kParamFrequency)}, {targetCode(4, kParamFrequency)},
                 {targetCode(3, kParamFrequency)}, {targetCode(7, kParamFrequency)}}},
    {.name = "DelayMod Depth", .min = 0xC1A00000 /* -20 */, .max = 0x00000000 /* 0 */,
     .current = 0xC1500000 /* -13 */,
     .targets = {{targetCode(0, kParamModAmountA)}, {targetCode(4, kParamModAmountA), 0xBF000000 /* -0.5 */}}},
    {.name = "Delay Time ms", .min = 0x42C80000 /* 100 */, .max = 0x43FA0000 /* 500 */,
     .current = 0x43960000 /* 300 */,
     .targets = {{targetCode(1, kParamProcessValue1)}, {targetCode(5, kParamProcessValue1)}}},
    {.name = "Feedback %", .min = 0x00000000 /* 0 */, .max = 0x43AF0000 /* 350 */, .current = 0x43AF0000 /* 350 */,
     .targets = {{targetCode(2, kParamModAmountA)}, {targetCode(6, kParamModAmountA)}}},
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */,
     .current = 0x425C0000 /* 55 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)},
                 {targetCode(6, kParamOutLevelL)}, {targetCode(6, kParamOutLevelR)}}},
};

// Crystal Gliss Down: a 150 ms delay fed back into itself, swept by a 0.2 Hz saw; each echo 0.95x the one before
constexpr FactoryModule kCrystalGlissDownModules[] = {
    {.module = 0, .sourceType = kSourceSaw, .frequency = 0x3E4CCCCD /* 0.2 */, .outOn = {0, 0},
     .modType = {kModDelay, kModNone}, .modTarget = {2, 1}, .modAmount = {0x3F4CCCCC /* 0.79999995 */, kBitsOne}},
    {.module = 1, .sourceType = kSourceStereoIn,
     .outLevel = {0x3F28F5C2 /* 0.65999997 */, 0x3F28F5C2 /* 0.65999997 */}, .modType = {kModMix, kModNone}},
    {.module = 2, .processType = kProcessDelay, .timeSamples = 0x45CEB801 /* 6615.0005 */,
     .outLevel = {0x3FF0A3D7 /* 1.88 */, 0x3FF0A3D7 /* 1.88 */}, .modType = {kModMix, kModNone},
     .modTarget = {2, 3}, .modAmount = {0x3FC00000 /* 1.5 */, kBitsOne}},
    {.module = 7, .sourceType = kSourceStereoIn, .processType = 0 /* names no process */,
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
// The ratio per pass is 1 - 2 x depth x delay x rate, since the saw moves the delay by twice its
// depth in one cycle: 2 x 0.8 x 0.15 s x 0.2 Hz = 0.048, hence 0.952x. Rate, time and depth all
// change the pitch, and a rate of 1 Hz alone takes it to 0.76x. Feedback sets module 2's first
// amount, which points back at module 2 and closes the loop. Left and right levels share one
// slider so the balance holds. Dry Mix starts at 0, so module 7 is silent until raised.
constexpr FactorySlider kCrystalGlissDownSliders[] = {
    {.name = "Saw LFO Rate hz", .min = 0x3DCCCCCD /* 0.1 */, .max = 0x3F800000 /* 1 */,
     .current = 0x3E4CCCCD /* 0.2 */,
     .targets = {{targetCode(0, kParamFrequency)}}},
    {.name = "Delay Time ms", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */,
     .current = 0x43160000 /* 150 */,
     .targets = {{targetCode(2, kParamProcessValue1)}}},
    {.name = "DelayMod Depth", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */,
     .current = 0x42A00000 /* 80 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "Feedback", .min = 0x00000000 /* 0 */, .max = 0x432F0000 /* 175 */, .current = 0x43160000 /* 150 */,
     .targets = {{targetCode(2, kParamModAmountA)}}},
    {.name = "Wet Mix 1", .min = 0x00000000 /* 0 */, .max = 0x44160000 /* 600 */, .current = 0x433C0000 /* 188 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
    {.name = "Wet Mix 2", .min = 0x00000000 /* 0 */, .max = 0x44160000 /* 600 */, .current = 0x42840000 /* 66 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// Crystal Gliss Up: a 125 ms delay fed back into itself, swept at depth -0.8; each echo 1.04x the one before
constexpr FactoryModule kCrystalGlissUpModules[] = {
    {.module = 0, .sourceType = kSourceSaw, .frequency = 0x3E4CCCCC /* 0.19999999 */, .outOn = {0, 0},
     .modType = {kModDelay, kModNone}, .modTarget = {2, 1}, .modAmount = {0xBF4CCCCB /* -0.7999999 */, kBitsOne}},
    {.module = 1, .sourceType = kSourceStereoIn,
     .outLevel = {0x3F28F5C2 /* 0.65999997 */, 0x3F28F5C2 /* 0.65999997 */}, .modType = {kModMix, kModNone}},
    {.module = 2, .processType = kProcessDelay, .timeSamples = 0x45AC4400 /* 5512.5 */,
     .outLevel = {0x3FF0A3D7 /* 1.88 */, 0x3FF0A3D7 /* 1.88 */}, .modType = {kModMix, kModNone},
     .modTarget = {2, 3}, .modAmount = {0x3FC00000 /* 1.5 */, kBitsOne}},
    {.module = 7, .sourceType = kSourceStereoIn, .processType = 0 /* names no process */,
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
// The depth range stops at 0, so this slider can raise the pitch or leave it alone but never lower
// it. At -80 a pass gives 1 + 2 x 0.8 x 0.125 s x 0.2 Hz = 1.04x, and the shifts multiply: three
// passes reach about 1.125x. The hex bits carry the exact float, while the decimals beside them
// are rounded. 0xC29FFFFF lies one step short of -80 and 0x3E4CCCCC one step below 0.2, close to
// the values in the module rows, so retyping them as -80 and 0.2 would alter the bits.
constexpr FactorySlider kCrystalGlissUpSliders[] = {
    {.name = "Saw LFO Rate hz", .min = 0x3DCCCCCD /* 0.1 */, .max = 0x3F800000 /* 1 */,
     .current = 0x3E4CCCCC /* 0.19999999 */,
     .targets = {{targetCode(0, kParamFrequency)}}},
    {.name = "Delay Time ms", .min = 0x00000000 /* 0 */, .max = 0x437A0000 /* 250 */,
     .current = 0x42FA0000 /* 125 */,
     .targets = {{targetCode(2, kParamProcessValue1)}}},
    {.name = "DelayMod Depth", .min = 0xC3480000 /* -200 */, .max = 0x00000000 /* 0 */,
     .current = 0xC29FFFFF /* -79.99999 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "Feedback", .min = 0x00000000 /* 0 */, .max = 0x432F0000 /* 175 */, .current = 0x43160000 /* 150 */,
     .targets = {{targetCode(2, kParamModAmountA)}}},
    {.name = "Wet Mix 1", .min = 0x00000000 /* 0 */, .max = 0x43E10000 /* 450 */, .current = 0x433C0000 /* 188 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
    {.name = "Wet Mix 2", .min = 0x00000000 /* 0 */, .max = 0x43E10000 /* 450 */, .current = 0x42840000 /* 66 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// Gliss Down + Filter Sweep: a 250 ms loop through a swept band-pass; each pass 0.92x, the filter first falls
constexpr FactoryModule kGlissDownFilterSweepModules[] = {
    {.module = 0, .sourceType = kSourceSaw, .frequency = 0x3E4CCCCD /* 0.2 */, .outOn = {0, 0},
     .modType = {kModDelay, kModNone}, .modTarget = {2, 1}, .modAmount = {0x3F4CCCCC /* 0.79999995 */, kBitsOne}},
    {.module = 1, .sourceType = kSourceStereoIn,
     .outLevel = {0x3E3C28F5 /* 0.18374999 */, 0x3E3C28F5 /* 0.18374999 */}, .modType = {kModMix, kModNone}},
    {.module = 2, .processType = kProcessDelay, .timeSamples = 0x462C4400 /* 11025 */, .outOn = {0, 0},
     .modType = {kModMix, kModNone}, .modTarget = {4, 3}},
    {.module = 4, .processType = kProcessBandPass, .filterFreq = 0x447A0001 /* 1000.00006 */,
     .outLevel = {0x3F066666 /* 0.525 */, 0x3F066666 /* 0.525 */}, .modType = {kModMix, kModNone},
     .modTarget = {2, 5}},
    {.module = 5, .sourceType = kSourceSine, .frequency = 0xBE19999A /* -0.15 */, .outOn = {0, 0},
     .modType = {kModFilterFreq, kModNone}, .modTarget = {4, 6},
     .modAmount = {0x3F4CCCCC /* 0.79999995 */, kBitsOne}},
    {.module = 7, .sourceType = kSourceStereoIn, .processType = 0 /* names no process */,
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
// kParamProcessValue1 means whatever the target module's process makes of it: on module 2 it is
// the delay, 250 for 11025 samples, and on module 4 the band-pass frequency in hertz. Feedback
// sets module 4 rather than module 2, because the loop runs from delay to filter and the filter's
// output returns to the delay. Wet Mix moves two modules at a fixed ratio: 52.5 gives module 4 a
// level of 0.525, and 52.5 x 0.35 = 18.375 gives module 1 0.18375. No slider reaches module 5, so
// the filter sweep keeps its rate; being negative, the sine falls first.
constexpr FactorySlider kGlissDownFilterSweepSliders[] = {
    {.name = "Saw LFO Rate hz", .min = 0x3DCCCCCD /* 0.1 */, .max = 0x3F800000 /* 1 */,
     .current = 0x3E4CCCCD /* 0.2 */,
     .targets = {{targetCode(0, kParamFrequency)}}},
    {.name = "Delay Time hz", .min = 0x43160000 /* 150 */, .max = 0x43FA0000 /* 500 */,
     .current = 0x437A0000 /* 250 */,
     .targets = {{targetCode(2, kParamProcessValue1)}}},
    {.name = "DelayMod Depth", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */,
     .current = 0x42A00000 /* 80 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "Bandpass Frq hz", .min = 0x41F00000 /* 30 */, .max = 0x44FA0000 /* 2000 */,
     .current = 0x447A0001 /* 1000.00006 */,
     .targets = {{targetCode(4, kParamProcessValue1)}}},
    {.name = "Feedback", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */, .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(4, kParamModAmountA)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43160000 /* 150 */, .current = 0x42520000 /* 52.5 */,
     .targets = {{targetCode(4, kParamOutLevelL)}, {targetCode(4, kParamOutLevelR)},
                 {targetCode(1, kParamOutLevelL), 0x3EB33333 /* 0.35 */},
                 {targetCode(1, kParamOutLevelR), 0x3EB33333 /* 0.35 */}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43160000 /* 150 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// Gliss Up + Filter Sweep: the same loop at depth -0.7; each pass 1.07x, the filter first rises
constexpr FactoryModule kGlissUpFilterSweepModules[] = {
    {.module = 0, .sourceType = kSourceSaw, .frequency = 0x3E4CCCCD /* 0.2 */, .outOn = {0, 0},
     .modType = {kModDelay, kModNone}, .modTarget = {2, 1}, .modAmount = {0xBF333334 /* -0.70000005 */, kBitsOne}},
    {.module = 1, .sourceType = kSourceStereoIn, .outLevel = {0x3E333333 /* 0.175 */, 0x3E333333 /* 0.175 */},
     .modType = {kModMix, kModNone}},
    {.module = 2, .processType = kProcessDelay, .timeSamples = 0x462C4400 /* 11025 */, .outOn = {0, 0},
     .modType = {kModMix, kModNone}, .modTarget = {4, 3}},
    {.module = 4, .processType = kProcessBandPass, .filterFreq = 0x447A0001 /* 1000.00006 */,
     .outLevel = {0x3F000000 /* 0.5 */, 0x3F000000 /* 0.5 */}, .modType = {kModMix, kModNone}, .modTarget = {2, 5}},
    {.module = 5, .sourceType = kSourceSine, .frequency = 0x3E199999 /* 0.14999999 */, .outOn = {0, 0},
     .modType = {kModFilterFreq, kModNone}, .modTarget = {4, 6},
     .modAmount = {0x3F4CCCCC /* 0.79999995 */, kBitsOne}},
    {.module = 7, .sourceType = kSourceStereoIn, .processType = 0 /* names no process */,
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
// A depth of -70 gives 1 + 2 x 0.7 x 0.25 s x 0.2 Hz = 1.07x per pass, and the range ends at 0 so
// the loop cannot be turned downward. At the 150 ms lower limit of the delay a pass is still
// 1.042x. The 0.35 on Wet Mix turns 50 into 17.5, module 1's 0.175, so the two wet levels keep
// their ratio. The rate slider moves the saw alone; the filter sine stays near 0.15 Hz. At 0.2 Hz
// the two sweeps line up again after about 20 s, four saw cycles against three.
constexpr FactorySlider kGlissUpFilterSweepSliders[] = {
    {.name = "Saw LFO Rate hz", .min = 0x3DCCCCCD /* 0.1 */, .max = 0x3F800000 /* 1 */,
     .current = 0x3E4CCCCD /* 0.2 */,
     .targets = {{targetCode(0, kParamFrequency)}}},
    {.name = "Delay Time hz", .min = 0x43160000 /* 150 */, .max = 0x43FA0000 /* 500 */,
     .current = 0x437A0000 /* 250 */,
     .targets = {{targetCode(2, kParamProcessValue1)}}},
    {.name = "DelayMod Depth", .min = 0xC3480000 /* -200 */, .max = 0x00000000 /* 0 */,
     .current = 0xC28C0001 /* -70.00001 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "Bandpass Frq hz", .min = 0x41F00000 /* 30 */, .max = 0x44FA0000 /* 2000 */,
     .current = 0x447A0001 /* 1000.00006 */,
     .targets = {{targetCode(4, kParamProcessValue1)}}},
    {.name = "Feedback", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */, .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(4, kParamModAmountA)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43160000 /* 150 */, .current = 0x42480000 /* 50 */,
     .targets = {{targetCode(4, kParamOutLevelL)}, {targetCode(4, kParamOutLevelR)},
                 {targetCode(1, kParamOutLevelL), 0x3EB33333 /* 0.35 */},
                 {targetCode(1, kParamOutLevelR), 0x3EB33333 /* 0.35 */}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43160000 /* 150 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// Pitch Panic: each input channel through a 250 ms delay swept and panned by 0.4 Hz sines half a cycle apart;
// 0.84x to 1.16x
constexpr FactoryModule kPitchPanicModules[] = {
    {.module = 0, .sourceType = kSourceSine, .frequency = 0x3ECCCCCC /* 0.39999998 */, .outOn = {0, 0},
     .modType = {kModDelay, kModPan}, .modAmount = {0x3E800000 /* 0.25 */, kBitsOne}},
    {.module = 1, .sourceType = kSourceLeftIn, .processType = kProcessDelay,
     .timeSamples = 0x462C4400 /* 11025 */, .outLevel = {0x40066666 /* 2.1 */, 0x40066666 /* 2.1 */}},
    {.module = 4, .sourceType = kSourceSine, .frequency = 0x3ECCCCCC /* 0.39999998 */,
     .phaseOffset = 0x40490FDB /* 3.1415927 */, .outOn = {0, 0}, .modType = {kModDelay, kModPan},
     .modAmount = {0x3E800000 /* 0.25 */, kBitsOne}},
    {.module = 5, .sourceType = kSourceRightIn, .processType = kProcessDelay,
     .timeSamples = 0x462C4400 /* 11025 */, .outLevel = {0x40066666 /* 2.1 */, 0x40066666 /* 2.1 */}},
    {.module = 7, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x462C4400 /* 11025 */, .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
constexpr FactorySlider kPitchPanicSliders[] = {
    {.name = "XFade Rate Hz", .min = 0x3E4CCCCD /* 0.2 */, .max = 0x3F800000 /* 1 */,
     .current = 0x3ECCCCCC /* 0.39999998 */,
     .targets = {{targetCode(0, kParamFrequency)}, {targetCode(4, kParamFrequency)}}},
    {.name = "PitchMod Depth", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x41C80000 /* 25 */,
     .targets = {{targetCode(0, kParamModAmountA)}, {targetCode(4, kParamModAmountA)}}},
    {.name = "PanMod Depth", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */,
     .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(0, kParamModAmountB)}, {targetCode(4, kParamModAmountB)}}},
    {.name = "Delay Time ms", .min = 0x00000000 /* 0 */, .max = 0x43FA0000 /* 500 */,
     .current = 0x437A0000 /* 250 */,
     .targets = {{targetCode(1, kParamProcessValue1)}, {targetCode(5, kParamProcessValue1)},
                 {targetCode(7, kParamProcessValue1)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43E10000 /* 450 */, .current = 0x43520000 /* 210 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)},
                 {targetCode(5, kParamOutLevelL)}, {targetCode(5, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43E10000 /* 450 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// PitchSweep DownUp: a 550 ms delay swept by a 0.2 Hz sine from 180 degrees: starts at 1.69x, swings down to 0.31x
constexpr FactoryModule kPitchSweepDownUpModules[] = {
    {.module = 0, .sourceType = kSourceSine, .frequency = 0x3E4CCCCD /* 0.2 */,
     .phaseOffset = 0x40490FDB /* 3.1415927 */, .outOn = {0, 0}, .modType = {kModDelay, kModNone}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x46BD7E00 /* 24255 */, .outLevel = {0x3FB33333 /* 1.4 */, 0x3FB33333 /* 1.4 */}},
    {.module = 7, .sourceType = kSourceStereoIn, .processType = 0 /* names no process */,
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
// Phase is set in degrees here and in radians in the module row: 180 is 3.1415927. From 180
// degrees the sine falls at once, so the delay shortens and the pitch starts high; half a 5 s
// cycle later it is lowest. The depth limit of 100 matters: the delay then swings between 0 and
// 1100 ms, and a larger depth would ask for a negative delay. At 0.4 Hz the offset 6.283 x 0.4 x
// 0.55 s = 1.38 passes 1, so part of the cycle plays backwards, while 0.05 Hz gives 0.83x to
// 1.17x.
constexpr FactorySlider kPitchSweepDownUpSliders[] = {
    {.name = "LFO Init Phase\xA1", .min = 0x00000000 /* 0 */, .max = 0x43B40000 /* 360 */,
     .current = 0x43340000 /* 180 */,
     .targets = {{targetCode(0, kParamPhase)}}},
    {.name = "Delay ModDepth", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "Delay Time ms", .min = 0x00000000 /* 0 */, .max = 0x44098000 /* 550 */,
     .current = 0x44098000 /* 550 */,
     .targets = {{targetCode(1, kParamProcessValue1)}}},
    {.name = "LFO Rate Hz", .min = 0x3D4CCCCD /* 0.05 */, .max = 0x3ECCCCCD /* 0.4 */,
     .current = 0x3E4CCCCD /* 0.2 */,
     .targets = {{targetCode(0, kParamFrequency)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */, .current = 0x430C0000 /* 140 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// PitchSweep UpDown: the same from 0 degrees: starts at 0.31x, swings up to 1.69x
constexpr FactoryModule kPitchSweepUpDownModules[] = {
    {.module = 0, .sourceType = kSourceSine, .frequency = 0x3E4CCCCD /* 0.2 */, .outOn = {0, 0},
     .modType = {kModDelay, kModNone}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x46BD7E00 /* 24255 */, .outLevel = {0x3FB33333 /* 1.4 */, 0x3FB33333 /* 1.4 */}},
    {.module = 7, .sourceType = kSourceStereoIn, .processType = 0 /* names no process */,
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
constexpr FactorySlider kPitchSweepUpDownSliders[] = {
    {.name = "LFO Init Phase\xA1", .min = 0x00000000 /* 0 */, .max = 0x43B40000 /* 360 */,
     .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(0, kParamPhase)}}},
    {.name = "Delay ModDepth", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "LFO Rate Hz", .min = 0x3D4CCCCD /* 0.05 */, .max = 0x3ECCCCCD /* 0.4 */,
     .current = 0x3E4CCCCD /* 0.2 */,
     .targets = {{targetCode(0, kParamFrequency)}}},
    {.name = "Delay Time ms", .min = 0x00000000 /* 0 */, .max = 0x44898000 /* 1100 */,
     .current = 0x44098000 /* 550 */,
     .targets = {{targetCode(1, kParamProcessValue1)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */, .current = 0x430C0000 /* 140 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// PitchSweep UpDown 2: the same at 0.3 Hz from 315 degrees; near the fastest sweep the signal runs backwards
constexpr FactoryModule kPitchSweepUpDown2Modules[] = {
    {.module = 0, .sourceType = kSourceSine, .frequency = 0x3E99999A /* 0.3 */,
     .phaseOffset = 0x40AFEDDF /* 5.497787 */, .outOn = {0, 0}, .modType = {kModDelay, kModNone}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x46BD7E00 /* 24255 */, .outLevel = {0x3FB33333 /* 1.4 */, 0x3FB33333 /* 1.4 */}},
    {.module = 7, .sourceType = kSourceStereoIn, .processType = 0 /* names no process */,
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
constexpr FactorySlider kPitchSweepUpDown2Sliders[] = {
    {.name = "LFO Init Phase\xA1", .min = 0x00000000 /* 0 */, .max = 0x43B40000 /* 360 */,
     .current = 0x439D8000 /* 315 */,
     .targets = {{targetCode(0, kParamPhase)}}},
    {.name = "Delay ModDepth", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "LFO Rate Hz", .min = 0x3D4CCCCD /* 0.05 */, .max = 0x3F19999A /* 0.6 */,
     .current = 0x3E99999A /* 0.3 */,
     .targets = {{targetCode(0, kParamFrequency)}}},
    {.name = "Delay Time ms", .min = 0x00000000 /* 0 */, .max = 0x44898000 /* 1100 */,
     .current = 0x44098000 /* 550 */,
     .targets = {{targetCode(1, kParamProcessValue1)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */, .current = 0x430C0000 /* 140 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// Stereo Pan Sweep: each input channel through a 250 ms delay swept at depth 0.5 and panned by 0.5 Hz sines; 0.61x
// to 1.39x
constexpr FactoryModule kStereoPanSweepModules[] = {
    {.module = 0, .sourceType = kSourceSine, .frequency = 0x3F000000 /* 0.5 */, .outOn = {0, 0},
     .modType = {kModDelay, kModPan}, .modAmount = {0x3F000000 /* 0.5 */, kBitsOne}},
    {.module = 1, .sourceType = kSourceLeftIn, .processType = kProcessDelay,
     .timeSamples = 0x462C4400 /* 11025 */, .outLevel = {0x40066666 /* 2.1 */, 0x40066666 /* 2.1 */}},
    {.module = 4, .sourceType = kSourceSine, .frequency = 0x3F000000 /* 0.5 */,
     .phaseOffset = 0x40490FDB /* 3.1415927 */, .outOn = {0, 0}, .modType = {kModDelay, kModPan},
     .modAmount = {0x3F000000 /* 0.5 */, kBitsOne}},
    {.module = 5, .sourceType = kSourceRightIn, .processType = kProcessDelay,
     .timeSamples = 0x462C4400 /* 11025 */, .outLevel = {0x40066666 /* 2.1 */, 0x40066666 /* 2.1 */}},
    {.module = 7, .sourceType = kSourceStereoIn, .processType = 0 /* names no process */,
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
// Both sines share the rate and depth sliders, so the channels keep mirroring each other: while
// one runs at 0.61x the other runs at 1.39x, and half a 2 s cycle later they have swapped. Delay
// Time drives modules 1 and 5 alone, because module 7 names no process here and has no delay to
// match; the dry signal, once raised, is heard ahead of the wet. At 1 Hz or at depth 100 the range
// widens to 0.21x to 1.79x; with both, 6.283 x 1 x 1 x 0.25 s = 1.57 and playback reverses for
// part of the cycle.
constexpr FactorySlider kStereoPanSweepSliders[] = {
    {.name = "LFO Rate Hz", .min = 0x3DCCCCCD /* 0.1 */, .max = 0x3F800000 /* 1 */,
     .current = 0x3F000000 /* 0.5 */,
     .targets = {{targetCode(0, kParamFrequency)}, {targetCode(4, kParamFrequency)}}},
    {.name = "PitchMod Depth", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x42480000 /* 50 */,
     .targets = {{targetCode(0, kParamModAmountA)}, {targetCode(4, kParamModAmountA)}}},
    {.name = "PanMod Depth", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */,
     .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(0, kParamModAmountB)}, {targetCode(4, kParamModAmountB)}}},
    {.name = "Delay Time ms", .min = 0x00000000 /* 0 */, .max = 0x43FA0000 /* 500 */,
     .current = 0x437A0000 /* 250 */,
     .targets = {{targetCode(1, kParamProcessValue1)}, {targetCode(5, kParamProcessValue1)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43D20000 /* 420 */, .current = 0x43520000 /* 210 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)},
                 {targetCode(5, kParamOutLevelL)}, {targetCode(5, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43D20000 /* 420 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// Warped Speech: a 15 ms delay swept by a 2 Hz sine; about a semitone either way
constexpr FactoryModule kWarpedSpeechModules[] = {
    {.module = 0, .sourceType = kSourceSine, .frequency = 0x40000000 /* 2 */, .outOn = {0, 0},
     .modType = {kModDelay, kModNone}, .modAmount = {0xBEA8F5C2 /* -0.32999998 */, kBitsOne}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x44256000 /* 661.5 */, .outLevel = {0x3F866666 /* 1.05 */, 0x3F866666 /* 1.05 */}},
    {.module = 7, .sourceType = kSourceStereoIn, .processType = 0 /* names no process */,
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
// The short delay keeps the shift small: 6.283 x 2 Hz x 0.33 x 0.015 s = 0.062, so 0.94x to 1.06x,
// with the delay moving between about 10 and 20 ms. A negative depth does not give a lasting
// upward shift as it does with a saw; it turns the sine over, so the delay shortens first and the
// pitch starts high. Even with rate, time and depth at their far ends the offset is 6.283 x 4 x
// 0.66 x 0.03 s = 0.50, below 1, so these ranges never play backwards. Widening one calls for the
// same check.
constexpr FactorySlider kWarpedSpeechSliders[] = {
    {.name = "DelayMod Hz", .min = 0x3F000000 /* 0.5 */, .max = 0x40800000 /* 4 */, .current = 0x40000000 /* 2 */,
     .targets = {{targetCode(0, kParamFrequency)}}},
    {.name = "Delay Time ms", .min = 0x00000000 /* 0 */, .max = 0x41F00000 /* 30 */,
     .current = 0x41700000 /* 15 */,
     .targets = {{targetCode(1, kParamProcessValue1)}}},
    {.name = "DelayMod Depth", .min = 0xC2840000 /* -66 */, .max = 0x00000000 /* 0 */,
     .current = 0xC2040000 /* -33 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43610000 /* 225 */, .current = 0x42D20000 /* 105 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43610000 /* 225 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// A row must pair a module table with its own sliders, since slider targets are module numbers:
// Delay Time goes to module 2 in Crystal Gliss Down but to module 1 in PitchSweep UpDown, and the
// types would not reveal a mix-up. The tables have static storage, so they stay valid for as long
// as the program runs. Designated initializers must follow the order in which the fields are
// declared. Adjacent string pieces join with nothing between them, hence the space before the
// closing quote where a description is split. A new preset needs its two tables defined above this
// one.
constexpr FactoryPreset kPresets[] = {
    {.name = "Crystal Gliss Alternating",
     .description = "Up & down pitch shifts with deglitching.  LFO Mod Rate and Delay Mod Depth parameters adjust "
                    "pitch.",
     .delayBufferSize = 262144, .modules = kCrystalGlissAlternatingModules,
     .sliders = kCrystalGlissAlternatingSliders},
    {.name = "Crystal Gliss Down",
     .description = "A sawtooth wave modulates the delay time, causing the pitch to  shift down each time it goes "
                    "through the feedback loop.",
     .delayBufferSize = 524288, .modules = kCrystalGlissDownModules, .sliders = kCrystalGlissDownSliders},
    {.name = "Crystal Gliss Up",
     .description = "Another sound with pitch change inside a feedback loop. The negative modulation depth causes "
                    "the pitch to increase.",
     .delayBufferSize = 524288, .modules = kCrystalGlissUpModules, .sliders = kCrystalGlissUpSliders},
    {.name = "Gliss Down + Filter Sweep",
     .description = "This combines a downward pitch-change loop with a  slow filter sweep in the feedback path.",
     .delayBufferSize = 524288, .modules = kGlissDownFilterSweepModules, .sliders = kGlissDownFilterSweepSliders},
    {.name = "Gliss Up + Filter Sweep",
     .description = "This combines an upward pitch-change loop with a  slow filter sweep in the feedback path.",
     .delayBufferSize = 524288, .modules = kGlissUpFilterSweepModules, .sliders = kGlissUpFilterSweepSliders},
    {.name = "Pitch Panic",
     .description = "Channels get cross-faded left and right while the pitches are  swept in opposite directions.",
     .delayBufferSize = 131072, .modules = kPitchPanicModules, .sliders = kPitchPanicSliders},
    {.name = "PitchSweep DownUp",
     .description = "A sine-wave LFO modulates a delay, resulting in a downward, then upward, pitch sweep.",
     .delayBufferSize = 524288, .modules = kPitchSweepDownUpModules, .sliders = kPitchSweepDownUpSliders},
    {.name = "PitchSweep UpDown",
     .description = "A sine-wave LFO modulates a delay, resulting in an upward, then downward, pitch sweep.",
     .delayBufferSize = 524288, .modules = kPitchSweepUpDownModules, .sliders = kPitchSweepUpDownSliders},
    {.name = "PitchSweep UpDown 2",
     .description = "A sine-wave LFO modulates a delay, resulting in an upward,  then downward pitch sweep.",
     .delayBufferSize = 524288, .modules = kPitchSweepUpDown2Modules, .sliders = kPitchSweepUpDown2Sliders},
    {.name = "Stereo Pan Sweep",
     .description = "Stereo Pan with extreme pitch shifts. Channels are delay modulated and cross-faded left and "
                    "right.",
     .delayBufferSize = 262144, .modules = kStereoPanSweepModules, .sliders = kStereoPanSweepSliders},
    {.name = "Warped Speech",
     .description = "A sine-wave LFO modulates a delay, resulting in slow pitch changes a la Twin Peaks.",
     .delayBufferSize = 524288, .modules = kWarpedSpeechModules, .sliders = kWarpedSpeechSliders},
};
} // namespace

// Hands the whole category to the shared writer: the destination bank, the slot to start from, the
// category label and the eleven presets in table order. The result is passed back exactly as
// writeFactoryPresets returns it. Neither bank nor firstSlot is tested here, so any limit on them
// has to be met by the caller or in the writer. This is the one function outside the unnamed
// namespace; the tables have internal linkage, so other source files cannot name them, and they
// can be renamed without touching those files.
uint64_t fillPitchSweepCategory(PresetRecord* bank, uint64_t firstSlot)
{
    // kPresets goes in as an array with no count beside it and no end marker in its last row, so
    // its length has to come from the array's type. Adding or removing a row therefore needs no
    // change on this line, while passing the table through a plain pointer would lose the length.
    // Row order is the order handed to the writer, so inserting a row in the middle changes the
    // position of those after it, and adding one at the end leaves the existing positions alone.
    return writeFactoryPresets(bank, firstSlot, "Pitch Sweep", kPresets);
}
