// Factory presets of the "Pitch Shift" category.
// Delays swept by low-frequency saws, triangles and sines shift the pitch: cross-faded
// pairs, feedback loops, opposite sweeps beside a dry path and stereo detuning.
// A field a module leaves out holds the writer's value for a fresh module (PresetWriter.h).

#include "presets/FactoryCategories.h"
#include "presets/PresetWriter.h"

namespace
{

// Alternate Octaves: two 125 ms delays swept by 2 Hz saws half a cycle apart, cross-faded; 1.5x and 0.75x
constexpr FactoryModule kAlternateOctavesModules[] = {
    {.module = 0, .sourceType = kSourceSaw, .frequency = 0x40000000 /* 2 */, .outOn = {0, 0},
     .modType = {kModDelay, kModNone}, .modAmount = {0xBF800000 /* -1 */, kBitsOne}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x45AC4400 /* 5512.5 */, .outOn = {0, 0}, .modType = {kModMix, kModNone}},
    {.module = 2, .outLevel = {0x3FB33333 /* 1.4 */, 0x3FB33333 /* 1.4 */}, .ampModInputs = {1, 1}},
    {.module = 3, .sourceType = kSourceSine, .frequency = 0x40000000 /* 2 */,
     .phaseOffset = 0x3FC90FDB /* 1.5707964 */, .outOn = {0, 0}, .modType = {kModAmpl, kModNone},
     .modTarget = {2, 4}},
    {.module = 4, .sourceType = kSourceSaw, .frequency = 0x40000000 /* 2 */,
     .phaseOffset = 0x40490FDB /* 3.1415927 */, .outOn = {0, 0}, .modType = {kModDelay, kModNone},
     .modAmount = {0x3F000000 /* 0.5 */, kBitsOne}},
    {.module = 5, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x45AC4400 /* 5512.5 */, .outOn = {0, 0}, .modType = {kModMix, kModNone}},
    {.module = 6, .outLevel = {0x3FB33333 /* 1.4 */, 0x3FB33333 /* 1.4 */}, .ampModInputs = {1, 1}},
    {.module = 7, .sourceType = kSourceSine, .frequency = 0x40000000 /* 2 */,
     .phaseOffset = 0x4096CBE4 /* 4.712389 */, .outOn = {0, 0}, .modType = {kModAmpl, kModNone},
     .modTarget = {6, 0}},
};
// Slider values are in display units: percent for depths and levels, hertz for rates. The current
// -100 stands for the -1 stored in module 0, and 140 for a level of 1.4, so a changed module value
// needs its slider's current changed too. The depth factor -0.5 turns -100 into +50 for module 4,
// its stored 0.5, which keeps one side shifting up while the other shifts down by half as much.
// Each ratio is 1 - 2 x 0.125 s x rate x depth, so raising the rate to 4 Hz at these depths gives
// 2x and 0.5x.
constexpr FactorySlider kAlternateOctavesSliders[] = {
    {.name = "LFO Mod Rate hz", .min = 0x3F000000 /* 0.5 */, .max = 0x41200000 /* 10 */,
     .current = 0x40000000 /* 2 */,
     .targets = {{targetCode(0, kParamFrequency)}, {targetCode(4, kParamFrequency)},
                 {targetCode(3, kParamFrequency)}, {targetCode(7, kParamFrequency)}}},
    {.name = "DelayMod Depth", .min = 0xC2C80000 /* -100 */, .max = 0x00000000 /* 0 */,
     .current = 0xC2C80000 /* -100 */,
     .targets = {{targetCode(0, kParamModAmountA)}, {targetCode(4, kParamModAmountA), 0xBF000000 /* -0.5 */}}},
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */,
     .current = 0x430C0000 /* 140 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)},
                 {targetCode(6, kParamOutLevelL)}, {targetCode(6, kParamOutLevelR)}}},
};

// Alternating SharpFlat: two 40 ms delays swept by 1 Hz saws at opposite depths, cross-faded; 0.968x and 1.032x
constexpr FactoryModule kAlternatingSharpFlatModules[] = {
    {.module = 0, .sourceType = kSourceSaw, .frequency = 0x3F7FFFFF /* 0.99999994 */, .outOn = {0, 0},
     .modType = {kModDelay, kModNone}, .modAmount = {0x3ECCCCCC /* 0.39999998 */, kBitsOne}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x44DC8001 /* 1764.0001 */, .outOn = {0, 0}, .modType = {kModMix, kModNone}},
    {.module = 2, .outLevel = {0x3FA66666 /* 1.3 */, 0x3FA66666 /* 1.3 */}, .ampModInputs = {1, 1}},
    {.module = 3, .sourceType = kSourceSine, .frequency = 0x3F7FFFFF /* 0.99999994 */,
     .phaseOffset = 0x3FC90FDB /* 1.5707964 */, .outOn = {0, 0}, .modType = {kModAmpl, kModNone},
     .modTarget = {2, 4}},
    {.module = 4, .sourceType = kSourceSaw, .frequency = 0x3F7FFFFF /* 0.99999994 */,
     .phaseOffset = 0x40490FDB /* 3.1415927 */, .outOn = {0, 0}, .modType = {kModDelay, kModNone},
     .modAmount = {0xBECCCCCC /* -0.39999998 */, kBitsOne}},
    {.module = 5, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x44DC8001 /* 1764.0001 */, .outOn = {0, 0}, .modType = {kModMix, kModNone}},
    {.module = 6, .outLevel = {0x3FA66666 /* 1.3 */, 0x3FA66666 /* 1.3 */}, .ampModInputs = {1, 1}},
    {.module = 7, .sourceType = kSourceSine, .frequency = 0x3F7FFFFF /* 0.99999994 */,
     .phaseOffset = 0x4096CBE4 /* 4.712389 */, .outOn = {0, 0}, .modType = {kModAmpl, kModNone},
     .modTarget = {6, 0}},
};
// One rate slider drives the two saws and the two sines because each sine has to hold its phase
// lead over its saw: module 7 starts at 4.712 against 3.142 for module 4, a quarter cycle. With
// unequal rates that lead would drift and the fades would no longer line up with the sweeps. The
// factor -1 mirrors the depth, so 40 becomes 0.4 on module 0 and -0.4 on module 4. The delay
// slider reads milliseconds while the modules store samples at 44.1 per millisecond: 40 ms is
// 1764. At 100 ms the ratios widen to 0.92x and 1.08x.
constexpr FactorySlider kAlternatingSharpFlatSliders[] = {
    {.name = "LFO Freq Hz", .min = 0x00000000 /* 0 */, .max = 0x41A00000 /* 20 */,
     .current = 0x3F7FFFFF /* 0.99999994 */,
     .targets = {{targetCode(0, kParamFrequency)}, {targetCode(4, kParamFrequency)},
                 {targetCode(3, kParamFrequency)}, {targetCode(7, kParamFrequency)}}},
    {.name = "Pitch Mod Depth %", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x42200000 /* 40 */,
     .targets = {{targetCode(0, kParamModAmountA)}, {targetCode(4, kParamModAmountA), 0xBF800000 /* -1 */}}},
    {.name = "Delay Time ms.", .min = 0x3F800000 /* 1 */, .max = 0x42C80000 /* 100 */,
     .current = 0x42200000 /* 40 */,
     .targets = {{targetCode(1, kParamProcessValue1)}, {targetCode(5, kParamProcessValue1)}}},
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */,
     .current = 0x43020000 /* 130 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)},
                 {targetCode(6, kParamOutLevelL)}, {targetCode(6, kParamOutLevelR)}}},
};

// Fear: two 250 ms delays swept by 5 Hz saws half a cycle apart, cross-faded; both 0.25x
constexpr FactoryModule kFearModules[] = {
    {.module = 0, .sourceType = kSourceSaw, .frequency = 0x40A00000 /* 5 */, .outOn = {0, 0},
     .modType = {kModDelay, kModNone}, .modAmount = {0x3E999999 /* 0.29999998 */, kBitsOne}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x462C4400 /* 11025 */, .outOn = {0, 0}, .modType = {kModMix, kModNone}},
    {.module = 2, .outLevel = {0x3FB33333 /* 1.4 */, 0x3FB33333 /* 1.4 */}, .ampModInputs = {1, 1}},
    {.module = 3, .sourceType = kSourceSine, .frequency = 0x40A00000 /* 5 */,
     .phaseOffset = 0x3FC90FDB /* 1.5707964 */, .outOn = {0, 0}, .modType = {kModAmpl, kModNone},
     .modTarget = {2, 4}},
    {.module = 4, .sourceType = kSourceSaw, .frequency = 0x40A00000 /* 5 */,
     .phaseOffset = 0x40490FDB /* 3.1415927 */, .outOn = {0, 0}, .modType = {kModDelay, kModNone},
     .modAmount = {0x3E999999 /* 0.29999998 */, kBitsOne}},
    {.module = 5, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x462C4400 /* 11025 */, .outOn = {0, 0}, .modType = {kModMix, kModNone}},
    {.module = 6, .outLevel = {0x3FB33333 /* 1.4 */, 0x3FB33333 /* 1.4 */}, .ampModInputs = {1, 1}},
    {.module = 7, .sourceType = kSourceSine, .frequency = 0x40A00000 /* 5 */,
     .phaseOffset = 0x4096CBE4 /* 4.712389 */, .outOn = {0, 0}, .modType = {kModAmpl, kModNone},
     .modTarget = {6, 0}},
};
constexpr FactorySlider kFearSliders[] = {
    {.name = "LFO Mod Rate hz", .min = 0x3F000000 /* 0.5 */, .max = 0x41200000 /* 10 */,
     .current = 0x40A00000 /* 5 */,
     .targets = {{targetCode(0, kParamFrequency)}, {targetCode(4, kParamFrequency)},
                 {targetCode(3, kParamFrequency)}, {targetCode(7, kParamFrequency)}}},
    {.name = "DelayMod Depth", .min = 0x00000000 /* 0 */, .max = 0x420C0000 /* 35 */,
     .current = 0x41F00000 /* 30 */,
     .targets = {{targetCode(0, kParamModAmountA)}, {targetCode(4, kParamModAmountA)}}},
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */,
     .current = 0x430C0000 /* 140 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)},
                 {targetCode(6, kParamOutLevelL)}, {targetCode(6, kParamOutLevelR)}}},
};

// MultiVox: a 140 ms delay in a feedback loop swept by a 1 Hz triangle; 0.89x and 1.11x, shifted again each pass
constexpr FactoryModule kMultiVoxModules[] = {
    {.module = 0, .sourceType = kSourceTriangle, .frequency = 0x3F800000 /* 1 */, .outOn = {0, 0},
     .modType = {kModDelay, kModNone}, .modTarget = {2, 1}, .modAmount = {0x3E4CCCCC /* 0.19999999 */, kBitsOne}},
    {.module = 1, .sourceType = kSourceStereoIn, .outLevel = {0x40100000 /* 2.25 */, 0x40100000 /* 2.25 */},
     .modType = {kModMix, kModNone}},
    {.module = 2, .processType = kProcessDelay, .timeSamples = 0x45C0F000 /* 6174 */,
     .outLevel = {0x40100000 /* 2.25 */, 0x40100000 /* 2.25 */}, .modType = {kModMix, kModNone},
     .modTarget = {1, 3}, .modAmount = {0xBEFFE5C9 /* -0.4998 */, kBitsOne}},
    {.module = 7, .sourceType = kSourceStereoIn, .processType = 0 /* names no process */,
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
// A single rate target is enough because one triangle sweeps the only delay; a triangle has no
// jump to hide, so there is no fade to keep in step. It covers its range twice per cycle, which
// makes the shift 4 x 0.14 s x 1 Hz x 0.2 = 0.112 either way. Feed-forward sets how much of module
// 1 enters the delay, and feedback how much of the delay returns to module 1; their product here
// is 1 x -0.4998. The feedback range ends at 0, so the returned signal is inverted or absent. Wet
// covers both loop modules, and module 1 also carries the incoming signal.
constexpr FactorySlider kMultiVoxSliders[] = {
    {.name = "LFO Freq hz", .min = 0x3E99999A /* 0.3 */, .max = 0x40000000 /* 2 */, .current = 0x3F800000 /* 1 */,
     .targets = {{targetCode(0, kParamFrequency)}}},
    {.name = "DelayMod Depth", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x41A00000 /* 20 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "Delay Time ms", .min = 0x00000000 /* 0 */, .max = 0x437A0000 /* 250 */,
     .current = 0x430C0000 /* 140 */,
     .targets = {{targetCode(2, kParamProcessValue1)}}},
    {.name = "Feed- Forward", .min = 0x00000000 /* 0 */, .max = 0x42F00000 /* 120 */,
     .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(1, kParamModAmountA)}}},
    {.name = "Feedback", .min = 0xC28C0000 /* -70 */, .max = 0x00000000 /* 0 */,
     .current = 0xC247EB85 /* -49.98 */,
     .targets = {{targetCode(2, kParamModAmountA)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43E10000 /* 450 */, .current = 0x43610000 /* 225 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)},
                 {targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43E10000 /* 450 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// MultiVox 2: the MultiVox loop on 89 ms with a 0.5 Hz triangle; 0.95x and 1.05x, stronger feedback
constexpr FactoryModule kMultiVox2Modules[] = {
    {.module = 0, .sourceType = kSourceTriangle, .frequency = 0x3F000000 /* 0.5 */, .outOn = {0, 0},
     .modType = {kModDelay, kModNone}, .modTarget = {2, 1}, .modAmount = {0x3E9BA5E3 /* 0.304 */, kBitsOne}},
    {.module = 1, .sourceType = kSourceStereoIn, .outLevel = {0x40066666 /* 2.1 */, 0x40066666 /* 2.1 */},
     .modType = {kModMix, kModNone}, .modAmount = {0x3FB91687 /* 1.446 */, kBitsOne}},
    {.module = 2, .processType = kProcessDelay, .timeSamples = 0x45762214 /* 3938.13 */,
     .outLevel = {0x40066666 /* 2.1 */, 0x40066666 /* 2.1 */}, .modType = {kModMix, kModNone},
     .modTarget = {1, 3}, .modAmount = {0xBF483126 /* -0.78199995 */, kBitsOne}},
    {.module = 7, .sourceType = kSourceStereoIn, .processType = 0 /* names no process */,
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
// The triangle keeps one direction for half a cycle, which at 0.5 Hz is a full second, or about
// eleven trips round the 89.3 ms loop. A falling 0.946x applied eleven times comes to roughly
// 0.54x before the direction turns, whereas the first MultiVox fits in fewer than four trips. A
// slower rate therefore makes each shift smaller but lets it pile up for longer. The amounts
// multiply to 1.446 x -0.782, about -1.13, against -0.5 in the first MultiVox. At 2 Hz, the top of
// the rate slider, a single pass shifts to about 0.78x and 1.22x.
constexpr FactorySlider kMultiVox2Sliders[] = {
    {.name = "LFO Freq hz", .min = 0x3E4CCCCD /* 0.2 */, .max = 0x40000000 /* 2 */,
     .current = 0x3F000000 /* 0.5 */,
     .targets = {{targetCode(0, kParamFrequency)}}},
    {.name = "DelayMod Depth", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x41F33333 /* 30.4 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "Delay Time ms", .min = 0x00000000 /* 0 */, .max = 0x437A0000 /* 250 */,
     .current = 0x42B29999 /* 89.299995 */,
     .targets = {{targetCode(2, kParamProcessValue1)}}},
    {.name = "Feed- Forward", .min = 0x00000000 /* 0 */, .max = 0x43160000 /* 150 */,
     .current = 0x4310999A /* 144.6 */,
     .targets = {{targetCode(1, kParamModAmountA)}}},
    {.name = "Feedback", .min = 0xC2C80000 /* -100 */, .max = 0x00000000 /* 0 */,
     .current = 0xC29C6666 /* -78.2 */,
     .targets = {{targetCode(2, kParamModAmountA)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x443B8000 /* 750 */, .current = 0x43520000 /* 210 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)},
                 {targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43BB8000 /* 375 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// MultiVox 3: the MultiVox loop on 106 ms with a 1.1 Hz triangle; 0.83x and 1.17x
constexpr FactoryModule kMultiVox3Modules[] = {
    {.module = 0, .sourceType = kSourceTriangle, .frequency = 0x3F8CCCCC /* 1.0999999 */, .outOn = {0, 0},
     .modType = {kModDelay, kModNone}, .modTarget = {2, 1}, .modAmount = {0x3EB53F7C /* 0.35399997 */, kBitsOne}},
    {.module = 1, .sourceType = kSourceStereoIn, .outLevel = {0x40100000 /* 2.25 */, 0x40100000 /* 2.25 */},
     .modType = {kModMix, kModNone}, .modAmount = {0x3FA00000 /* 1.25 */, kBitsOne}},
    {.module = 2, .processType = kProcessDelay, .timeSamples = 0x4592A1EB /* 4692.2397 */,
     .outLevel = {0x40100000 /* 2.25 */, 0x40100000 /* 2.25 */}, .modType = {kModMix, kModNone},
     .modTarget = {1, 3}, .modAmount = {0xBF400000 /* -0.75 */, kBitsOne}},
    {.module = 7, .sourceType = kSourceStereoIn, .processType = 0 /* names no process */,
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
// Rate, depth and delay multiply into one deviation, 4 x 0.1064 s x 1.1 Hz x 0.354 = 0.166, so
// doubling any one of them doubles the distance from the original pitch. At the 3 Hz maximum a
// single pass reaches about 0.55x and 1.45x. The delay slider has a second effect that the other
// two lack: it sets how long a trip round the loop takes, and so how many shifts pile up before
// the triangle turns. At 0 ms the sweep has nothing to scale and the shift disappears. The stored
// forward and return amounts multiply to -0.94.
constexpr FactorySlider kMultiVox3Sliders[] = {
    {.name = "LFO Freq hz", .min = 0x3E99999A /* 0.3 */, .max = 0x40400000 /* 3 */,
     .current = 0x3F8CCCCC /* 1.0999999 */,
     .targets = {{targetCode(0, kParamFrequency)}}},
    {.name = "DelayMod Depth", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x420D9999 /* 35.399998 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "Delay Time ms", .min = 0x00000000 /* 0 */, .max = 0x437A0000 /* 250 */,
     .current = 0x42D4CCCC /* 106.399994 */,
     .targets = {{targetCode(2, kParamProcessValue1)}}},
    {.name = "Feed- Forward", .min = 0x00000000 /* 0 */, .max = 0x430C0000 /* 140 */,
     .current = 0x42FA0000 /* 125 */,
     .targets = {{targetCode(1, kParamModAmountA)}}},
    {.name = "Feedback", .min = 0xC2A00000 /* -80 */, .max = 0x00000000 /* 0 */, .current = 0xC2960000 /* -75 */,
     .targets = {{targetCode(2, kParamModAmountA)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43E10000 /* 450 */, .current = 0x43610000 /* 225 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)},
                 {targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// MultiVox 4: the MultiVox loop swept by a 0.7 Hz saw at depth 1 on 129.5 ms; 0.82x, positive feedback
constexpr FactoryModule kMultiVox4Modules[] = {
    {.module = 0, .sourceType = kSourceSaw, .frequency = 0x3F333333 /* 0.7 */, .outOn = {0, 0},
     .modType = {kModDelay, kModNone}, .modTarget = {2, 1}},
    {.module = 1, .sourceType = kSourceStereoIn, .outLevel = {0x40100000 /* 2.25 */, 0x40100000 /* 2.25 */},
     .modType = {kModMix, kModNone}, .modAmount = {0x3F083127 /* 0.532 */, kBitsOne}},
    {.module = 2, .processType = kProcessDelay, .timeSamples = 0x45B2779A /* 5710.95 */,
     .outLevel = {0x40391709 /* 2.892031 */, 0x40391709 /* 2.892031 */}, .modType = {kModMix, kModNone},
     .modTarget = {1, 3}, .modAmount = {0x3F82F1AA /* 1.023 */, kBitsOne}},
    {.module = 7, .sourceType = kSourceStereoIn, .processType = 0 /* names no process */,
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
// Wet Mix moves two levels that are not equal: the factor 1.2853471 makes 225 give 2.25 on module
// 1 and 2.892 on module 2, the stored values, and holds that proportion over the whole range.
// Changing either stored level means recomputing the factor as module 2 divided by module 1. Depth
// current 100 matches the fresh-module amount that module 0 leaves out. Because a saw has one
// slope, repeated passes keep falling instead of turning back: 0.82x, then 0.67x, then 0.55x. The
// feedback range runs from 0 upward, so the return keeps its sign.
constexpr FactorySlider kMultiVox4Sliders[] = {
    {.name = "LFO Freq hz", .min = 0x3E99999A /* 0.3 */, .max = 0x40000000 /* 2 */,
     .current = 0x3F333333 /* 0.7 */,
     .targets = {{targetCode(0, kParamFrequency)}}},
    {.name = "DelayMod Depth", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */,
     .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "Delay Time ms", .min = 0x00000000 /* 0 */, .max = 0x43FA0000 /* 500 */,
     .current = 0x43018000 /* 129.5 */,
     .targets = {{targetCode(2, kParamProcessValue1)}}},
    {.name = "Feed- Forward", .min = 0x00000000 /* 0 */, .max = 0x428C0000 /* 70 */,
     .current = 0x4254CCCD /* 53.2 */,
     .targets = {{targetCode(1, kParamModAmountA)}}},
    {.name = "Feedback", .min = 0x00000000 /* 0 */, .max = 0x42F00000 /* 120 */, .current = 0x42CC999A /* 102.3 */,
     .targets = {{targetCode(2, kParamModAmountA)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43E10000 /* 450 */, .current = 0x43610000 /* 225 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)},
                 {targetCode(2, kParamOutLevelL), 0x3FA48641 /* 1.2853471 */},
                 {targetCode(2, kParamOutLevelR), 0x3FA48641 /* 1.2853471 */}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// Munchkin Chorus: one 2 Hz saw sweeps two 200 ms delays in opposite directions, no fade; 0.8x and 1.2x beside the
// input 200 ms late
constexpr FactoryModule kMunchkinChorusModules[] = {
    {.module = 0, .sourceType = kSourceSaw, .frequency = 0x40000000 /* 2 */, .outOn = {0, 0},
     .modType = {kModDelay, kModDelay}, .modTarget = {1, 2},
     .modAmount = {0x3E800000 /* 0.25 */, 0xBE800000 /* -0.25 */}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x4609D000 /* 8820 */, .outLevel = {0x3F4CCCCC /* 0.79999995 */, 0x3F4CCCCC /* 0.79999995 */}},
    {.module = 2, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x4609D000 /* 8820 */, .outLevel = {0x3F4CCCCC /* 0.79999995 */, 0x3F4CCCCC /* 0.79999995 */}},
    {.module = 4, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x4609D000 /* 8820 */, .outLevel = {0x3F4CCCCC /* 0.79999995 */, 0x3F4CCCCC /* 0.79999995 */}},
};
constexpr FactorySlider kMunchkinChorusSliders[] = {
    {.name = "LFO Mod Rate hz", .min = 0x3E99999A /* 0.3 */, .max = 0x41200000 /* 10 */,
     .current = 0x40000000 /* 2 */,
     .targets = {{targetCode(0, kParamFrequency)}}},
    {.name = "Pos ModDepth", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x41C80000 /* 25 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "Neg ModDepth", .min = 0xC2C80000 /* -100 */, .max = 0x00000000 /* 0 */,
     .current = 0xC1C80000 /* -25 */,
     .targets = {{targetCode(0, kParamModAmountB)}}},
    {.name = "Delay Time ms", .min = 0x00000000 /* 0 */, .max = 0x43FA0000 /* 500 */,
     .current = 0x43480000 /* 200 */,
     .targets = {{targetCode(1, kParamProcessValue1)}, {targetCode(2, kParamProcessValue1)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x42A00000 /* 80 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)},
                 {targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x42A00000 /* 80 */,
     .targets = {{targetCode(4, kParamOutLevelL)}, {targetCode(4, kParamOutLevelR)}}},
};

// Phattener: the right input through two 250 ms delays swept by 2 Hz saws, cross-panned by a sine; 0.99x; the left
// input 250 ms late
constexpr FactoryModule kPhattenerModules[] = {
    {.module = 0, .sourceType = kSourceSaw, .frequency = 0x40000000 /* 2 */, .outOn = {0, 0},
     .modType = {kModDelay, kModNone}, .modAmount = {0x3C23D70A /* 0.01 */, kBitsOne}},
    {.module = 1, .sourceType = kSourceRightIn, .processType = kProcessDelay,
     .timeSamples = 0x462C4400 /* 11025 */, .outOn = {0, 0}, .modType = {kModMix, kModNone}},
    {.module = 2, .outOn = {0, 1}, .outLevel = {kBitsOne, 0x40000000 /* 2 */}},
    {.module = 3, .sourceType = kSourceSine, .frequency = 0x40000000 /* 2 */,
     .phaseOffset = 0x3FC90FDB /* 1.5707964 */, .outOn = {0, 0}, .modType = {kModPan, kModPan},
     .modTarget = {2, 6}, .modAmount = {kBitsOne, 0xBF800000 /* -1 */}},
    {.module = 4, .sourceType = kSourceSaw, .frequency = 0x40000000 /* 2 */,
     .phaseOffset = 0x40490FDB /* 3.1415927 */, .outOn = {0, 0}, .modType = {kModDelay, kModNone},
     .modAmount = {0x3C23D70A /* 0.01 */, kBitsOne}},
    {.module = 5, .sourceType = kSourceRightIn, .processType = kProcessDelay,
     .timeSamples = 0x462C4400 /* 11025 */, .outOn = {0, 0}, .modType = {kModMix, kModNone}},
    {.module = 6, .outOn = {0, 1}, .outLevel = {kBitsOne, 0x40000000 /* 2 */}},
    {.module = 7, .sourceType = kSourceLeftIn, .processType = kProcessDelay,
     .timeSamples = 0x462C4400 /* 11025 */, .outOn = {1, 0}, .outLevel = {0x3F266666 /* 0.65 */, kBitsOne}},
};
// Three rate targets suffice because one sine, module 3, makes both fades: it pans module 2 with
// +1 and module 6 with -1. Those modules feed only the right output, so a pan toward the left
// makes them fade, and their left levels need no slider. Output Volume keeps the two sides in
// proportion: 65 gives 0.65 on the left, and the factor 3.0769231, which is 2 / 0.65, gives 2 on
// the right. The rate also moves the pitch, since the ratio is 1 - 2 x 0.25 s x rate x depth; 4 Hz
// at depth 0.01 gives 0.98x, and depth 0.03 at 2 Hz gives 0.97x.
constexpr FactorySlider kPhattenerSliders[] = {
    {.name = "Xfade Rate hz", .min = 0x3E4CCCCD /* 0.2 */, .max = 0x40800000 /* 4 */,
     .current = 0x40000000 /* 2 */,
     .targets = {{targetCode(0, kParamFrequency)}, {targetCode(4, kParamFrequency)},
                 {targetCode(3, kParamFrequency)}}},
    {.name = "Pitch Shift", .min = 0x00000000 /* 0 */, .max = 0x40400000 /* 3 */, .current = 0x3F800000 /* 1 */,
     .targets = {{targetCode(0, kParamModAmountA)}, {targetCode(4, kParamModAmountA)}}},
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x43160000 /* 150 */,
     .current = 0x42820000 /* 65 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR), 0x4044EC4F /* 3.0769231 */},
                 {targetCode(6, kParamOutLevelR), 0x4044EC4F /* 3.0769231 */}}},
};

// Pitch +/-100 cents: two 14.9 ms delays swept by saws running backwards at -2 Hz, cross-faded; 1.06x
constexpr FactoryModule kPitchPlusMinus100CentsModules[] = {
    {.module = 0, .sourceType = kSourceSaw, .frequency = 0xC0000000 /* -2 */, .outOn = {0, 0},
     .modType = {kModDelay, kModNone}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x442445C3 /* 657.09 */, .outOn = {0, 0}, .modType = {kModMix, kModNone}},
    {.module = 2, .outLevel = {0x3FB33333 /* 1.4 */, 0x3FB33333 /* 1.4 */}, .ampModInputs = {1, 1}},
    {.module = 3, .sourceType = kSourceSine, .frequency = 0xC0000000 /* -2 */,
     .phaseOffset = 0x3FC90FDB /* 1.5707964 */, .outOn = {0, 0}, .modType = {kModAmpl, kModNone},
     .modTarget = {2, 4}},
    {.module = 4, .sourceType = kSourceSaw, .frequency = 0xC0000000 /* -2 */,
     .phaseOffset = 0x40490FDB /* 3.1415927 */, .outOn = {0, 0}, .modType = {kModDelay, kModNone}},
    {.module = 5, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x442445C3 /* 657.09 */, .outOn = {0, 0}, .modType = {kModMix, kModNone}},
    {.module = 6, .outLevel = {0x3FB33333 /* 1.4 */, 0x3FB33333 /* 1.4 */}, .ampModInputs = {1, 1}},
    {.module = 7, .sourceType = kSourceSine, .frequency = 0xC0000000 /* -2 */,
     .phaseOffset = 0x4096CBE4 /* 4.712389 */, .outOn = {0, 0}, .modType = {kModAmpl, kModNone},
     .modTarget = {6, 0}},
};
// The pitch slider must stay first, because the preset's description calls it slider A. Its rate
// range is wholly negative so that a positive depth raises the pitch: 1 - 2 x 0.0149 s x -2 Hz x 1
// = 1.0596, about 100 cents. The scale is linear in ratio rather than in cents, so -100 gives
// 0.9404, about 106 cents down. The cents reading holds only while rate times delay keeps its
// product; halving the delay to 7.45 ms allows -4 Hz. All four oscillators run backwards together,
// since a sine with the other sign would lose its place against its saw.
constexpr FactorySlider kPitchPlusMinus100CentsSliders[] = {
    {.name = "PitchShft Cents", .min = 0xC2C80000 /* -100 */, .max = 0x42C80000 /* 100 */,
     .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(0, kParamModAmountA)}, {targetCode(4, kParamModAmountA)}}},
    {.name = "LFO Rate", .min = 0xC0800000 /* -4 */, .max = 0xBF000000 /* -0.5 */, .current = 0xC0000000 /* -2 */,
     .targets = {{targetCode(0, kParamFrequency)}, {targetCode(4, kParamFrequency)},
                 {targetCode(3, kParamFrequency)}, {targetCode(7, kParamFrequency)}}},
    {.name = "Delay Time ms", .min = 0x00000000 /* 0 */, .max = 0x41F00000 /* 30 */,
     .current = 0x416E6666 /* 14.9 */,
     .targets = {{targetCode(1, kParamProcessValue1)}, {targetCode(5, kParamProcessValue1)}}},
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x437A0000 /* 250 */,
     .current = 0x430C0000 /* 140 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)},
                 {targetCode(6, kParamOutLevelL)}, {targetCode(6, kParamOutLevelR)}}},
};

// Pitch 0 <-> +1 octave: two 60 ms delays swept by 4.2 Hz saws at depth -1, cross-faded; 1.5x, 2x at 120 ms
constexpr FactoryModule kPitch0Up1OctaveModules[] = {
    {.module = 0, .sourceType = kSourceSaw, .frequency = 0x40866666 /* 4.2 */, .outOn = {0, 0},
     .modType = {kModDelay, kModNone}, .modAmount = {0xBF800000 /* -1 */, kBitsOne}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x45256000 /* 2646 */, .outOn = {0, 0}, .modType = {kModMix, kModNone}},
    {.module = 2, .outLevel = {0x3FA66666 /* 1.3 */, 0x3FA66666 /* 1.3 */}, .ampModInputs = {1, 1}},
    {.module = 3, .sourceType = kSourceSine, .frequency = 0x40866666 /* 4.2 */,
     .phaseOffset = 0x3FC90FDB /* 1.5707964 */, .outOn = {0, 0}, .modType = {kModAmpl, kModNone},
     .modTarget = {2, 4}},
    {.module = 4, .sourceType = kSourceSaw, .frequency = 0x40866666 /* 4.2 */,
     .phaseOffset = 0x40490FDB /* 3.1415927 */, .outOn = {0, 0}, .modType = {kModDelay, kModNone},
     .modAmount = {0xBF800000 /* -1 */, kBitsOne}},
    {.module = 5, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x45256000 /* 2646 */, .outOn = {0, 0}, .modType = {kModMix, kModNone}},
    {.module = 6, .outLevel = {0x3FA66666 /* 1.3 */, 0x3FA66666 /* 1.3 */}, .ampModInputs = {1, 1}},
    {.module = 7, .sourceType = kSourceSine, .frequency = 0x40866666 /* 4.2 */,
     .phaseOffset = 0x4096CBE4 /* 4.712389 */, .outOn = {0, 0}, .modType = {kModAmpl, kModNone},
     .modTarget = {6, 0}},
};
// Pitch is meant to be set with the third slider, which the description calls slider C, so the
// order of these entries matters. Its label holds at 4.2 Hz and depth -1: the ratio is then 1 +
// 8.4 x delay in seconds, giving 1x at 0 ms, 1.504x at the stored 60 ms and 2.008x at 120 ms.
// Moving rate or depth rescales the label; at 60 ms, a depth of -200 also reaches 2.008x, and 8 Hz
// gives 1.96x. Both delays share the slider, because unequal times would put the two faded copies
// at different pitches.
constexpr FactorySlider kPitch0Up1OctaveSliders[] = {
    {.name = "DelayMod Depth", .min = 0xC3480000 /* -200 */, .max = 0x00000000 /* 0 */,
     .current = 0xC2C80000 /* -100 */,
     .targets = {{targetCode(0, kParamModAmountA)}, {targetCode(4, kParamModAmountA)}}},
    {.name = "LFO Rate", .min = 0x3F000000 /* 0.5 */, .max = 0x41000000 /* 8 */, .current = 0x40866666 /* 4.2 */,
     .targets = {{targetCode(0, kParamFrequency)}, {targetCode(4, kParamFrequency)},
                 {targetCode(3, kParamFrequency)}, {targetCode(7, kParamFrequency)}}},
    {.name = "Shift 120=oct", .min = 0x00000000 /* 0 */, .max = 0x42F00000 /* 120 */,
     .current = 0x42700000 /* 60 */,
     .targets = {{targetCode(1, kParamProcessValue1)}, {targetCode(5, kParamProcessValue1)}}},
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x437A0000 /* 250 */,
     .current = 0x43020000 /* 130 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)},
                 {targetCode(6, kParamOutLevelL)}, {targetCode(6, kParamOutLevelR)}}},
};

// Pitch 0 <-> -1 octave: two 120 ms delays swept by 4.2 Hz saws at depth 0.5, cross-faded; 0.5x, 1x at 0 ms
constexpr FactoryModule kPitch0Down1OctaveModules[] = {
    {.module = 0, .sourceType = kSourceSaw, .frequency = 0x40866666 /* 4.2 */, .outOn = {0, 0},
     .modType = {kModDelay, kModNone}, .modAmount = {0x3F000000 /* 0.5 */, kBitsOne}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x45A56000 /* 5292 */, .outOn = {0, 0}, .modType = {kModMix, kModNone}},
    {.module = 2, .outLevel = {0x3FB33333 /* 1.4 */, 0x3FB33333 /* 1.4 */}, .ampModInputs = {1, 1}},
    {.module = 3, .sourceType = kSourceSine, .frequency = 0x40866666 /* 4.2 */,
     .phaseOffset = 0x3FC90FDB /* 1.5707964 */, .outOn = {0, 0}, .modType = {kModAmpl, kModNone},
     .modTarget = {2, 4}},
    {.module = 4, .sourceType = kSourceSaw, .frequency = 0x40866666 /* 4.2 */,
     .phaseOffset = 0x40490FDB /* 3.1415927 */, .outOn = {0, 0}, .modType = {kModDelay, kModNone},
     .modAmount = {0x3F000000 /* 0.5 */, kBitsOne}},
    {.module = 5, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x45A56000 /* 5292 */, .outOn = {0, 0}, .modType = {kModMix, kModNone}},
    {.module = 6, .outLevel = {0x3FB33333 /* 1.4 */, 0x3FB33333 /* 1.4 */}, .ampModInputs = {1, 1}},
    {.module = 7, .sourceType = kSourceSine, .frequency = 0x40866666 /* 4.2 */,
     .phaseOffset = 0x4096CBE4 /* 4.712389 */, .outOn = {0, 0}, .modType = {kModAmpl, kModNone},
     .modTarget = {6, 0}},
};
// This slider set mirrors the upward one with half the depth and the opposite sign. An octave up
// adds 1 to the ratio but an octave down removes only 0.5, so depth 0.5 lets the same 120 ms mark
// mean one octave in both presets: 1 - 2 x 0.12 s x 4.2 Hz x 0.5 = 0.496. At 60 ms the ratio is
// 0.748, not halfway in musical terms, because the scale is linear in ratio. Doubling the depth to
// 100 at 120 ms takes the ratio to about zero, where reading hardly advances. The description
// calls the delay entry slider C, so it stays third.
constexpr FactorySlider kPitch0Down1OctaveSliders[] = {
    {.name = "DelayMod Depth", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x42480000 /* 50 */,
     .targets = {{targetCode(0, kParamModAmountA)}, {targetCode(4, kParamModAmountA)}}},
    {.name = "LFO Rate", .min = 0x3F000000 /* 0.5 */, .max = 0x41000000 /* 8 */, .current = 0x40866666 /* 4.2 */,
     .targets = {{targetCode(0, kParamFrequency)}, {targetCode(4, kParamFrequency)},
                 {targetCode(3, kParamFrequency)}, {targetCode(7, kParamFrequency)}}},
    {.name = "Shift 120=oct", .min = 0x00000000 /* 0 */, .max = 0x42F00000 /* 120 */,
     .current = 0x42F00000 /* 120 */,
     .targets = {{targetCode(1, kParamProcessValue1)}, {targetCode(5, kParamProcessValue1)}}},
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x438C0000 /* 280 */,
     .current = 0x430C0000 /* 140 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)},
                 {targetCode(6, kParamOutLevelL)}, {targetCode(6, kParamOutLevelR)}}},
};

// PitchShift Down: two 83.33 ms delays swept by 5 Hz saws half a cycle apart, cross-faded; 0.5x
constexpr FactoryModule kPitchShiftDownModules[] = {
    {.module = 0, .sourceType = kSourceSaw, .frequency = 0x40A00000 /* 5 */, .outOn = {0, 0},
     .modType = {kModDelay, kModNone}, .modAmount = {0x3F19999A /* 0.6 */, kBitsOne}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x4565ADA7 /* 3674.8533 */, .outOn = {0, 0}, .modType = {kModMix, kModNone}},
    {.module = 2, .outLevel = {0x3FB33333 /* 1.4 */, 0x3FB33333 /* 1.4 */}, .ampModInputs = {1, 1}},
    {.module = 3, .sourceType = kSourceSine, .frequency = 0x40A00000 /* 5 */,
     .phaseOffset = 0x3FC90FDB /* 1.5707964 */, .outOn = {0, 0}, .modType = {kModAmpl, kModNone},
     .modTarget = {2, 4}},
    {.module = 4, .sourceType = kSourceSaw, .frequency = 0x40A00000 /* 5 */,
     .phaseOffset = 0x40490FDB /* 3.1415927 */, .outOn = {0, 0}, .modType = {kModDelay, kModNone},
     .modAmount = {0x3F19999A /* 0.6 */, kBitsOne}},
    {.module = 5, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x4565ADA7 /* 3674.8533 */, .outOn = {0, 0}, .modType = {kModMix, kModNone}},
    {.module = 6, .outLevel = {0x3FB33333 /* 1.4 */, 0x3FB33333 /* 1.4 */}, .ampModInputs = {1, 1}},
    {.module = 7, .sourceType = kSourceSine, .frequency = 0x40A00000 /* 5 */,
     .phaseOffset = 0x4096CBE4 /* 4.712389 */, .outOn = {0, 0}, .modType = {kModAmpl, kModNone},
     .modTarget = {6, 0}},
};
// With no delay slider, pitch follows rate and depth alone: 1 - 2 x 0.08333 s x 5 Hz x 0.6 = 0.5.
// Each can make up for the other, so 10 Hz at depth 0.3 is also an octave down but with twice as
// many fades per second. Lowering only the rate to 2.5 Hz gives 0.75x, and raising only the rate
// to 10 Hz brings the ratio to zero. The depth's current is one bit above 60 because the stored
// 0.6 is itself slightly high; it restates the module's float as a percentage, not the round
// decimal.
constexpr FactorySlider kPitchShiftDownSliders[] = {
    {.name = "LFO Mod Rate hz", .min = 0x3E4CCCCD /* 0.2 */, .max = 0x41200000 /* 10 */,
     .current = 0x40A00000 /* 5 */,
     .targets = {{targetCode(0, kParamFrequency)}, {targetCode(4, kParamFrequency)},
                 {targetCode(3, kParamFrequency)}, {targetCode(7, kParamFrequency)}}},
    {.name = "DelayMod Depth", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x42700001 /* 60.000004 */,
     .targets = {{targetCode(0, kParamModAmountA)}, {targetCode(4, kParamModAmountA)}}},
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x438C0000 /* 280 */,
     .current = 0x430C0000 /* 140 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)},
                 {targetCode(6, kParamOutLevelL)}, {targetCode(6, kParamOutLevelR)}}},
};

// PitchShift Up: two 125 ms delays swept by 2 Hz saws at depth -0.4, cross-faded; 1.2x
constexpr FactoryModule kPitchShiftUpModules[] = {
    {.module = 0, .sourceType = kSourceSaw, .frequency = 0x3FFFFFFE /* 1.9999998 */, .outOn = {0, 0},
     .modType = {kModDelay, kModNone}, .modAmount = {0xBECCCCCB /* -0.39999995 */, kBitsOne}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x45AC4400 /* 5512.5 */, .outOn = {0, 0}, .modType = {kModMix, kModNone}},
    {.module = 2, .outLevel = {0x3FB33333 /* 1.4 */, 0x3FB33333 /* 1.4 */}, .ampModInputs = {1, 1}},
    {.module = 3, .sourceType = kSourceSine, .frequency = 0x3FFFFFFE /* 1.9999998 */,
     .phaseOffset = 0x3FC90FDB /* 1.5707964 */, .outOn = {0, 0}, .modType = {kModAmpl, kModNone},
     .modTarget = {2, 4}},
    {.module = 4, .sourceType = kSourceSaw, .frequency = 0x3FFFFFFE /* 1.9999998 */,
     .phaseOffset = 0x40490FDB /* 3.1415927 */, .outOn = {0, 0}, .modType = {kModDelay, kModNone},
     .modAmount = {0xBECCCCCB /* -0.39999995 */, kBitsOne}},
    {.module = 5, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x45AC4400 /* 5512.5 */, .outOn = {0, 0}, .modType = {kModMix, kModNone}},
    {.module = 6, .outLevel = {0x3FB33333 /* 1.4 */, 0x3FB33333 /* 1.4 */}, .ampModInputs = {1, 1}},
    {.module = 7, .sourceType = kSourceSine, .frequency = 0x3FFFFFFE /* 1.9999998 */,
     .phaseOffset = 0x4096CBE4 /* 4.712389 */, .outOn = {0, 0}, .modType = {kModAmpl, kModNone},
     .modTarget = {6, 0}},
};
// The depth range ends at 0, so this control can only raise the pitch: a negative depth shortens
// the delay as the saw rises, and reading runs ahead of time. At 2 Hz the ratio is 1 + 0.5 x the
// size of the depth, which gives 1.2x at -40, a little over three semitones, and 1.5x at -100. A
// full octave needs more rate too, for example 10 Hz at -40, where 2 x 0.125 s x 10 Hz x 0.4 = 1.
// The slightly short 1.9999998 is repeated in all four oscillators and in the slider, so they hold
// one identical rate.
constexpr FactorySlider kPitchShiftUpSliders[] = {
    {.name = "LFO Mod Rate hz", .min = 0x3E4CCCCD /* 0.2 */, .max = 0x41200000 /* 10 */,
     .current = 0x3FFFFFFE /* 1.9999998 */,
     .targets = {{targetCode(0, kParamFrequency)}, {targetCode(4, kParamFrequency)},
                 {targetCode(3, kParamFrequency)}, {targetCode(7, kParamFrequency)}}},
    {.name = "DelayMod Depth", .min = 0xC2C80000 /* -100 */, .max = 0x00000000 /* 0 */,
     .current = 0xC21FFFFF /* -39.999996 */,
     .targets = {{targetCode(0, kParamModAmountA)}, {targetCode(4, kParamModAmountA)}}},
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x438C0000 /* 280 */,
     .current = 0x430C0000 /* 140 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)},
                 {targetCode(6, kParamOutLevelL)}, {targetCode(6, kParamOutLevelR)}}},
};

// PitchShift +/- 1 octave: two 125 ms delays swept by 4 Hz saws, cross-faded; 1 - depth: 0.5x as stored, 2x at the
// slider minimum
constexpr FactoryModule kPitchShiftPlusMinus1OctaveModules[] = {
    {.module = 0, .sourceType = kSourceSaw, .frequency = 0x40800001 /* 4.0000005 */, .outOn = {0, 0},
     .modType = {kModDelay, kModNone}, .modAmount = {0x3F000000 /* 0.5 */, kBitsOne}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x45AC4400 /* 5512.5 */, .outOn = {0, 0}, .modType = {kModMix, kModNone}},
    {.module = 2, .outLevel = {0x3FB33333 /* 1.4 */, 0x3FB33333 /* 1.4 */}, .ampModInputs = {1, 1}},
    {.module = 3, .sourceType = kSourceSine, .frequency = 0x40800001 /* 4.0000005 */,
     .phaseOffset = 0x3FC90FDB /* 1.5707964 */, .outOn = {0, 0}, .modType = {kModAmpl, kModNone},
     .modTarget = {2, 4}},
    {.module = 4, .sourceType = kSourceSaw, .frequency = 0x40800001 /* 4.0000005 */,
     .phaseOffset = 0x40490FDB /* 3.1415927 */, .outOn = {0, 0}, .modType = {kModDelay, kModNone},
     .modAmount = {0x3F000000 /* 0.5 */, kBitsOne}},
    {.module = 5, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x45AC4400 /* 5512.5 */, .outOn = {0, 0}, .modType = {kModMix, kModNone}},
    {.module = 6, .outLevel = {0x3FB33333 /* 1.4 */, 0x3FB33333 /* 1.4 */}, .ampModInputs = {1, 1}},
    {.module = 7, .sourceType = kSourceSine, .frequency = 0x40800001 /* 4.0000005 */,
     .phaseOffset = 0x4096CBE4 /* 4.712389 */, .outOn = {0, 0}, .modType = {kModAmpl, kModNone},
     .modTarget = {6, 0}},
};
// At 4 Hz the product 2 x 0.125 s x rate comes to 1, so the ratio is simply 1 - depth and the
// slider reads directly: -100 gives 2x, 0 leaves the pitch alone and 50 gives 0.5x. The range is
// lopsided because an octave up adds 1 to the ratio while an octave down takes away 0.5. That
// reading depends on the rate; at 2 Hz the same ends give only 1.5x and 0.75x. The preset starts
// at the maximum, the lowest pitch. Both saws take the same depth, so the faded copies stay at one
// pitch.
constexpr FactorySlider kPitchShiftPlusMinus1OctaveSliders[] = {
    {.name = "LFO Mod Rate hz", .min = 0x3E4CCCCD /* 0.2 */, .max = 0x41200000 /* 10 */,
     .current = 0x40800001 /* 4.0000005 */,
     .targets = {{targetCode(0, kParamFrequency)}, {targetCode(4, kParamFrequency)},
                 {targetCode(3, kParamFrequency)}, {targetCode(7, kParamFrequency)}}},
    {.name = "Pitch Control", .min = 0xC2C80000 /* -100 */, .max = 0x42480000 /* 50 */,
     .current = 0x42480000 /* 50 */,
     .targets = {{targetCode(0, kParamModAmountA)}, {targetCode(4, kParamModAmountA)}}},
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x438C0000 /* 280 */,
     .current = 0x430C0000 /* 140 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)},
                 {targetCode(6, kParamOutLevelL)}, {targetCode(6, kParamOutLevelR)}}},
};

// Stereo Pan/Detune: each input channel through a 10 ms delay swept and panned by 0.5 Hz triangles half a cycle
// apart; 0.995x and 1.005x
constexpr FactoryModule kStereoPanDetuneModules[] = {
    {.module = 0, .sourceType = kSourceTriangle, .frequency = 0x3EFFFFFF /* 0.49999997 */, .outOn = {0, 0},
     .modType = {kModDelay, kModPan}, .modAmount = {0x3E800000 /* 0.25 */, kBitsOne}},
    {.module = 1, .sourceType = kSourceLeftIn, .processType = kProcessDelay,
     .timeSamples = 0x43DC8001 /* 441.00003 */, .outLevel = {0x40066666 /* 2.1 */, 0x40066666 /* 2.1 */}},
    {.module = 4, .sourceType = kSourceTriangle, .frequency = 0x3EFFFFFF /* 0.49999997 */,
     .phaseOffset = 0x40490FDB /* 3.1415927 */, .outOn = {0, 0}, .modType = {kModDelay, kModPan},
     .modAmount = {0x3E800000 /* 0.25 */, kBitsOne}},
    {.module = 5, .sourceType = kSourceRightIn, .processType = kProcessDelay,
     .timeSamples = 0x43DC8001 /* 441.00003 */, .outLevel = {0x40066666 /* 2.1 */, 0x40066666 /* 2.1 */}},
    {.module = 7, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x43DC8001 /* 441.00003 */, .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
// Each triangle does two jobs through its two amounts: A sweeps a delay and B pans the same voice,
// so pitch and position move together. Starting half a cycle apart, one channel goes sharp while
// the other goes flat, and they pan opposite ways. Separate sliders let either movement be set to
// 0 without stopping the other. The delay slider includes module 7, which keeps the unshifted copy
// in time with the swept ones. The stored 10 ms is already the maximum, so this slider can only
// shorten the delay and lessen the detune; at 2 Hz the shift grows from 0.5 % to 2 %.
constexpr FactorySlider kStereoPanDetuneSliders[] = {
    {.name = "LFO Freq Hz", .min = 0x3DCCCCCD /* 0.1 */, .max = 0x40000000 /* 2 */,
     .current = 0x3EFFFFFF /* 0.49999997 */,
     .targets = {{targetCode(0, kParamFrequency)}, {targetCode(4, kParamFrequency)}}},
    {.name = "PitchMod Depth", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x41C80000 /* 25 */,
     .targets = {{targetCode(0, kParamModAmountA)}, {targetCode(4, kParamModAmountA)}}},
    {.name = "PanMod Depth", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */,
     .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(0, kParamModAmountB)}, {targetCode(4, kParamModAmountB)}}},
    {.name = "Delay Time ms", .min = 0x00000000 /* 0 */, .max = 0x41200000 /* 10 */,
     .current = 0x41200000 /* 10 */,
     .targets = {{targetCode(1, kParamProcessValue1)}, {targetCode(5, kParamProcessValue1)},
                 {targetCode(7, kParamProcessValue1)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43D20000 /* 420 */, .current = 0x43520000 /* 210 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)},
                 {targetCode(5, kParamOutLevelL)}, {targetCode(5, kParamOutLevelR)}}},
    {.name = "Delayed Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43D20000 /* 420 */,
     .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// Stereo Pan/Detune 2: each input channel through a 2.5 ms delay swept and panned by 0.5 Hz sines; glides within
// 0.4 %
constexpr FactoryModule kStereoPanDetune2Modules[] = {
    {.module = 0, .sourceType = kSourceSine, .frequency = 0x3F000000 /* 0.5 */, .outOn = {0, 0},
     .modType = {kModDelay, kModPan}, .modAmount = {0x3F000000 /* 0.5 */, kBitsOne}},
    {.module = 1, .sourceType = kSourceLeftIn, .processType = kProcessDelay,
     .timeSamples = 0x42DC8001 /* 110.25001 */, .outLevel = {0x40066666 /* 2.1 */, 0x40066666 /* 2.1 */}},
    {.module = 4, .sourceType = kSourceSine, .frequency = 0x3F000000 /* 0.5 */,
     .phaseOffset = 0x40490FDB /* 3.1415927 */, .outOn = {0, 0}, .modType = {kModDelay, kModPan},
     .modAmount = {0x3F000000 /* 0.5 */, kBitsOne}},
    {.module = 5, .sourceType = kSourceRightIn, .processType = kProcessDelay,
     .timeSamples = 0x42DC8001 /* 110.25001 */, .outLevel = {0x40066666 /* 2.1 */, 0x40066666 /* 2.1 */}},
    {.module = 7, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x42DC8001 /* 110.25001 */, .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
// A sine's slope changes all the time, so the pitch glides instead of holding two steps. Its
// steepest point gives the largest shift: 2 pi x 0.5 Hz x 0.5 x 0.0025 s = 0.0039, while at the
// ends of the sweep the pitch passes through the original. Doubling the rate to 1 Hz or the delay
// to 5 ms raises that peak to about 0.8 %. At depth 0.5 the delay moves between 1.25 and 3.75 ms.
// The Dry Mix voice also passes through a delay, so the delay slider moves module 7 along with the
// two swept ones.
constexpr FactorySlider kStereoPanDetune2Sliders[] = {
    {.name = "LFO Rate Hz", .min = 0x3DCCCCCD /* 0.1 */, .max = 0x3F800000 /* 1 */,
     .current = 0x3F000000 /* 0.5 */,
     .targets = {{targetCode(0, kParamFrequency)}, {targetCode(4, kParamFrequency)}}},
    {.name = "PitchMod Depth", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x42480000 /* 50 */,
     .targets = {{targetCode(0, kParamModAmountA)}, {targetCode(4, kParamModAmountA)}}},
    {.name = "PanMod Depth", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */,
     .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(0, kParamModAmountB)}, {targetCode(4, kParamModAmountB)}}},
    {.name = "Delay Time ms", .min = 0x00000000 /* 0 */, .max = 0x40A00000 /* 5 */,
     .current = 0x40200000 /* 2.5 */,
     .targets = {{targetCode(1, kParamProcessValue1)}, {targetCode(5, kParamProcessValue1)},
                 {targetCode(7, kParamProcessValue1)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43D20000 /* 420 */, .current = 0x43520000 /* 210 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)},
                 {targetCode(5, kParamOutLevelL)}, {targetCode(5, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43D20000 /* 420 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// SubOctave Generator: the right input through two 200 ms delays swept by 3 Hz saws, cross-panned; 0.5x; the left
// input 200 ms late
constexpr FactoryModule kSubOctaveGeneratorModules[] = {
    {.module = 0, .sourceType = kSourceSaw, .frequency = 0x40400000 /* 3 */, .outOn = {0, 0},
     .modType = {kModDelay, kModNone}, .modAmount = {0x3ED58105 /* 0.41699997 */, kBitsOne}},
    {.module = 1, .sourceType = kSourceRightIn, .processType = kProcessDelay,
     .timeSamples = 0x4609D000 /* 8820 */, .outOn = {0, 0}, .modType = {kModMix, kModNone}},
    {.module = 2, .outOn = {0, 1}, .outLevel = {kBitsOne, 0x4009999A /* 2.15 */}},
    {.module = 3, .sourceType = kSourceSine, .frequency = 0x40400000 /* 3 */,
     .phaseOffset = 0x3FC90FDB /* 1.5707964 */, .outOn = {0, 0}, .modType = {kModPan, kModPan},
     .modTarget = {2, 6}, .modAmount = {kBitsOne, 0xBF800000 /* -1 */}},
    {.module = 4, .sourceType = kSourceSaw, .frequency = 0x40400000 /* 3 */,
     .phaseOffset = 0x40490FDB /* 3.1415927 */, .outOn = {0, 0}, .modType = {kModDelay, kModNone},
     .modAmount = {0x3ED58105 /* 0.41699997 */, kBitsOne}},
    {.module = 5, .sourceType = kSourceRightIn, .processType = kProcessDelay,
     .timeSamples = 0x4609D000 /* 8820 */, .outOn = {0, 0}, .modType = {kModMix, kModNone}},
    {.module = 6, .outOn = {0, 1}, .outLevel = {kBitsOne, 0x4009999A /* 2.15 */}},
    {.module = 7, .sourceType = kSourceLeftIn, .processType = kProcessDelay, .timeSamples = 0x4609D000 /* 8820 */,
     .outOn = {1, 0}, .outLevel = {0x3F333333 /* 0.7 */, kBitsOne}},
};
// Left and right have separate level sliders here, so no factor ties them: the original on the
// left can be set against the low voice on the right. Modules 2 and 6 share one slider because
// they take turns carrying that voice, and unequal levels would make it pulse at the fade rate.
// The stored depth gives 1 - 2 x 0.2 s x 3 Hz x 0.417 = 0.4996. The depth maximum is twice the
// stored value and takes the ratio to about zero. The fade rate is also a pitch control: 1.5 Hz
// gives about 0.75x and 4 Hz about 0.33x.
constexpr FactorySlider kSubOctaveGeneratorSliders[] = {
    {.name = "Xfade Rate hz", .min = 0x3DCCCCCD /* 0.1 */, .max = 0x40800000 /* 4 */,
     .current = 0x40400000 /* 3 */,
     .targets = {{targetCode(0, kParamFrequency)}, {targetCode(4, kParamFrequency)},
                 {targetCode(3, kParamFrequency)}}},
    {.name = "Pitch Shift", .min = 0x00000000 /* 0 */, .max = 0x42A6CCCC /* 83.399994 */,
     .current = 0x4226CCCC /* 41.699997 */,
     .targets = {{targetCode(0, kParamModAmountA)}, {targetCode(4, kParamModAmountA)}}},
    {.name = "SubOct (R) Mix", .min = 0x00000000 /* 0 */, .max = 0x43C80000 /* 400 */,
     .current = 0x43570001 /* 215.00002 */,
     .targets = {{targetCode(2, kParamOutLevelR)}, {targetCode(6, kParamOutLevelR)}}},
    {.name = "Dry (L) Mix", .min = 0x00000000 /* 0 */, .max = 0x43C80000 /* 400 */, .current = 0x428C0000 /* 70 */,
     .targets = {{targetCode(7, kParamOutLevelL)}}},
};

// Thick Detune: one 0.5 Hz saw sweeps two 15 ms delays in opposite directions, no fade; 0.988x and 1.012x beside
// the dry input
constexpr FactoryModule kThickDetuneModules[] = {
    {.module = 0, .sourceType = kSourceSaw, .frequency = 0x3F000000 /* 0.5 */, .outOn = {0, 0},
     .modType = {kModDelay, kModDelay}, .modTarget = {1, 2},
     .modAmount = {0x3F4CCCCC /* 0.79999995 */, 0xBF4CCCCC /* -0.79999995 */}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x44256000 /* 661.5 */, .outLevel = {0x3F599999 /* 0.84999996 */, 0x3F599999 /* 0.84999996 */}},
    {.module = 2, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x44256000 /* 661.5 */, .outLevel = {0x3F599999 /* 0.84999996 */, 0x3F599999 /* 0.84999996 */}},
    {.module = 4, .sourceType = kSourceStereoIn,
     .outLevel = {0x3F599999 /* 0.84999996 */, 0x3F599999 /* 0.84999996 */}},
};
// The direct voice, module 4, names no delay process, so the delay slider has just the two swept
// voices to move. Each depth slider covers one sign, keeping module 1 below and module 2 above the
// original pitch, and equal sizes keep them evenly spread: 2 x 0.015 s x 0.5 Hz x 0.8 = 0.012,
// about 21 cents each way. At that depth each delay travels between 3 and 27 ms. With no fade, the
// saw's jump stays in the sound once every two seconds, and more often as the rate goes up. Equal
// levels of 85 balance all three voices.
constexpr FactorySlider kThickDetuneSliders[] = {
    {.name = "LFO Mod Rate hz", .min = 0x3DCCCCCD /* 0.1 */, .max = 0x3F800000 /* 1 */,
     .current = 0x3F000000 /* 0.5 */,
     .targets = {{targetCode(0, kParamFrequency)}}},
    {.name = "Pos Mod Depth", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */,
     .current = 0x42A00000 /* 80 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "Neg Mod Depth", .min = 0xC3480000 /* -200 */, .max = 0x00000000 /* 0 */,
     .current = 0xC2A00000 /* -80 */,
     .targets = {{targetCode(0, kParamModAmountB)}}},
    {.name = "Delay Time ms", .min = 0x00000000 /* 0 */, .max = 0x41F00000 /* 30 */,
     .current = 0x41700000 /* 15 */,
     .targets = {{targetCode(1, kParamProcessValue1)}, {targetCode(2, kParamProcessValue1)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43160000 /* 150 */, .current = 0x42AA0000 /* 85 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)},
                 {targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43160000 /* 150 */, .current = 0x42AA0000 /* 85 */,
     .targets = {{targetCode(4, kParamOutLevelL)}, {targetCode(4, kParamOutLevelR)}}},
};

// Twelve-String: one 8 Hz saw sweeps delays of 249 and 251 ms, no fade; 1.996x and 2.004x beside the input 250 ms
// late
constexpr FactoryModule kTwelveStringModules[] = {
    {.module = 0, .sourceType = kSourceSaw, .frequency = 0x41000000 /* 8 */, .outOn = {0, 0},
     .modType = {kModDelay, kModDelay}, .modTarget = {1, 2},
     .modAmount = {0xBE800000 /* -0.25 */, 0xBE800000 /* -0.25 */}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x462B939A /* 10980.9 */,
     .outLevel = {0x3F4CCCCC /* 0.79999995 */, 0x3F4CCCCC /* 0.79999995 */}},
    {.module = 2, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x462CF467 /* 11069.101 */,
     .outLevel = {0x3F4CCCCC /* 0.79999995 */, 0x3F4CCCCC /* 0.79999995 */}},
    {.module = 4, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x462C4400 /* 11025 */, .outLevel = {0x3F4CCCCC /* 0.79999995 */, 0x3F4CCCCC /* 0.79999995 */}},
};
// Both amounts of the saw hang on one depth slider, so the two voices rise alike, and the small
// detune between them comes from their delays alone. With 2 x 8 Hz x 0.25 = 4, the ratio is 1 + 4
// x delay in seconds: 249 ms gives 1.996 and 251 ms gives 2.004, about 7 cents apart. Setting both
// delays equal would merge the two voices into one. The saw restarts eight times a second with no
// fade, which supplies the plucked repeat. Neither delay slider moves module 4, which stays at 250
// ms, between the two.
constexpr FactorySlider kTwelveStringSliders[] = {
    {.name = "LFO Freq hz", .min = 0x3F800000 /* 1 */, .max = 0x41A00000 /* 20 */, .current = 0x41000000 /* 8 */,
     .targets = {{targetCode(0, kParamFrequency)}}},
    {.name = "LFO Mod Depth", .min = 0xC2C80000 /* -100 */, .max = 0x00000000 /* 0 */,
     .current = 0xC1C80000 /* -25 */,
     .targets = {{targetCode(0, kParamModAmountA)}, {targetCode(0, kParamModAmountB)}}},
    {.name = "Delay 1 ms", .min = 0x00000000 /* 0 */, .max = 0x43FA0000 /* 500 */, .current = 0x43790000 /* 249 */,
     .targets = {{targetCode(1, kParamProcessValue1)}}},
    {.name = "Delay 2 ms", .min = 0x00000000 /* 0 */, .max = 0x43FA0000 /* 500 */, .current = 0x437B0000 /* 251 */,
     .targets = {{targetCode(2, kParamProcessValue1)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x42A00000 /* 80 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)},
                 {targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x42A00000 /* 80 */,
     .targets = {{targetCode(4, kParamOutLevelL)}, {targetCode(4, kParamOutLevelR)}}},
};

// Twelve-String 2: the right input through two 200 ms delays swept by 3 Hz saws, cross-panned; 2x; the left input
// 200 ms late
constexpr FactoryModule kTwelveString2Modules[] = {
    {.module = 0, .sourceType = kSourceSaw, .frequency = 0x40400000 /* 3 */, .outOn = {0, 0},
     .modType = {kModDelay, kModNone}, .modAmount = {0xBF553F7C /* -0.83299994 */, kBitsOne}},
    {.module = 1, .sourceType = kSourceRightIn, .processType = kProcessDelay,
     .timeSamples = 0x4609D000 /* 8820 */, .outOn = {0, 0}, .modType = {kModMix, kModNone}},
    {.module = 2, .outOn = {0, 1}, .outLevel = {kBitsOne, 0x3FB33333 /* 1.4 */}},
    {.module = 3, .sourceType = kSourceSine, .frequency = 0x40400000 /* 3 */,
     .phaseOffset = 0x3FC90FDB /* 1.5707964 */, .outOn = {0, 0}, .modType = {kModPan, kModPan},
     .modTarget = {2, 6}, .modAmount = {kBitsOne, 0xBF800000 /* -1 */}},
    {.module = 4, .sourceType = kSourceSaw, .frequency = 0x40400000 /* 3 */,
     .phaseOffset = 0x40490FDB /* 3.1415927 */, .outOn = {0, 0}, .modType = {kModDelay, kModNone},
     .modAmount = {0xBF553F7C /* -0.83299994 */, kBitsOne}},
    {.module = 5, .sourceType = kSourceRightIn, .processType = kProcessDelay,
     .timeSamples = 0x4609D000 /* 8820 */, .outOn = {0, 0}, .modType = {kModMix, kModNone}},
    {.module = 6, .outOn = {0, 1}, .outLevel = {kBitsOne, 0x3FB33333 /* 1.4 */}},
    {.module = 7, .sourceType = kSourceLeftIn, .processType = kProcessDelay, .timeSamples = 0x4609D000 /* 8820 */,
     .outOn = {1, 0}, .outLevel = {0x3F333333 /* 0.7 */, kBitsOne}},
};
constexpr FactorySlider kTwelveString2Sliders[] = {
    {.name = "Xfade Rate hz", .min = 0x3DCCCCCD /* 0.1 */, .max = 0x40800000 /* 4 */,
     .current = 0x40400000 /* 3 */,
     .targets = {{targetCode(0, kParamFrequency)}, {targetCode(4, kParamFrequency)},
                 {targetCode(3, kParamFrequency)}}},
    {.name = "Pitch Shift", .min = 0xC2C80000 /* -100 */, .max = 0x00000000 /* 0 */,
     .current = 0xC2A69999 /* -83.299995 */,
     .targets = {{targetCode(0, kParamModAmountA)}, {targetCode(4, kParamModAmountA)}}},
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */,
     .current = 0x428C0000 /* 70 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR), 0x40000000 /* 2 */},
                 {targetCode(6, kParamOutLevelR), 0x40000000 /* 2 */}}},
};

// Voice Disguiser: two 50 ms delays swept by 6 Hz saws at depth 0.96, cross-faded; 0.42x, 1.38x at the slider
// minimum
constexpr FactoryModule kVoiceDisguiserModules[] = {
    {.module = 0, .sourceType = kSourceSaw, .frequency = 0x40C00001 /* 6.0000005 */, .outOn = {0, 0},
     .modType = {kModDelay, kModNone}, .modAmount = {0x3F75C28F /* 0.96 */, kBitsOne}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x4509D000 /* 2205 */, .outOn = {0, 0}, .modType = {kModMix, kModNone}},
    {.module = 2, .outLevel = {0x3FB33333 /* 1.4 */, 0x3FB33333 /* 1.4 */}, .ampModInputs = {1, 1}},
    {.module = 3, .sourceType = kSourceSine, .frequency = 0x40C00001 /* 6.0000005 */,
     .phaseOffset = 0x3FC90FDB /* 1.5707964 */, .outOn = {0, 0}, .modType = {kModAmpl, kModNone},
     .modTarget = {2, 4}},
    {.module = 4, .sourceType = kSourceSaw, .frequency = 0x40C00001 /* 6.0000005 */,
     .phaseOffset = 0x40490FDB /* 3.1415927 */, .outOn = {0, 0}, .modType = {kModDelay, kModNone},
     .modAmount = {0x3F75C28F /* 0.96 */, kBitsOne}},
    {.module = 5, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x4509D000 /* 2205 */, .outOn = {0, 0}, .modType = {kModMix, kModNone}},
    {.module = 6, .outLevel = {0x3FB33333 /* 1.4 */, 0x3FB33333 /* 1.4 */}, .ampModInputs = {1, 1}},
    {.module = 7, .sourceType = kSourceSine, .frequency = 0x40C00001 /* 6.0000005 */,
     .phaseOffset = 0x4096CBE4 /* 4.712389 */, .outOn = {0, 0}, .modType = {kModAmpl, kModNone},
     .modTarget = {6, 0}},
};
// The pitch slider runs against the ear: raising it lowers the pitch, because the ratio is 1 - 2 x
// 0.05 s x 6 Hz x depth, or 1 - 0.6 x depth. The stored 96 is the maximum and gives 0.424x, 0
// leaves the voice at its own pitch, and -64 gives 1.384x. The description speaks of slider 2, so
// this entry has to remain second. A change of rate rescales the whole range: 3 Hz halves every
// shift, making 96 give about 0.71x, while 10 Hz takes the same setting almost to zero.
constexpr FactorySlider kVoiceDisguiserSliders[] = {
    {.name = "LFO Mod Rate hz", .min = 0x3E4CCCCD /* 0.2 */, .max = 0x41200000 /* 10 */,
     .current = 0x40C00001 /* 6.0000005 */,
     .targets = {{targetCode(0, kParamFrequency)}, {targetCode(4, kParamFrequency)},
                 {targetCode(3, kParamFrequency)}, {targetCode(7, kParamFrequency)}}},
    {.name = "Pitch Control", .min = 0xC2800000 /* -64 */, .max = 0x42C00000 /* 96 */,
     .current = 0x42C00000 /* 96 */,
     .targets = {{targetCode(0, kParamModAmountA)}, {targetCode(4, kParamModAmountA)}}},
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x438C0000 /* 280 */,
     .current = 0x430C0000 /* 140 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)},
                 {targetCode(6, kParamOutLevelL)}, {targetCode(6, kParamOutLevelR)}}},
};

// Each entry joins a text, a buffer size and two arrays that must belong together. Slider targets
// name modules by number, so sliders paired with another preset's modules would steer whatever
// holds those numbers. Descriptions refer to sliders by letter or position, so reordering a slider
// array can make its text wrong. Long descriptions are adjacent literals that the language joins
// with nothing between, which is why each broken piece ends in a space. The buffer sizes are
// powers of two and do not follow the stored delay: Twelve-String has 65536 for 250 ms, Voice
// Disguiser 262144 for 50 ms.
constexpr FactoryPreset kPresets[] = {
    {.name = "Alternate Octaves",
     .description = "Up & down pitch shifts with deglitching.  LFO Mod Rate and Delay Mod Depth parameters adjust "
                    "pitch.",
     .delayBufferSize = 262144, .modules = kAlternateOctavesModules, .sliders = kAlternateOctavesSliders},
    {.name = "Alternating SharpFlat",
     .description = "Cross-fades between upward and downward pitch shifts.",
     .delayBufferSize = 262144, .modules = kAlternatingSharpFlatModules, .sliders = kAlternatingSharpFlatSliders},
    {.name = "Fear",
     .description = "Pitch shift down, with deglitching.  LFO Mod Rate and Delay Mod Depth parameters adjust pitch.",
     .delayBufferSize = 131072, .modules = kFearModules, .sliders = kFearSliders},
    {.name = "MultiVox",
     .description = "This uses a triangle-wave LFO to modulate a delay (with feedback), making the delay alternately "
                    "run at higher and lower than the original pitch.",
     .delayBufferSize = 524288, .modules = kMultiVoxModules, .sliders = kMultiVoxSliders},
    {.name = "MultiVox 2",
     .description = "Another MultiVox effect. The triangle-wave-modulated pitch shifts get trapped in the feedback "
                    "loop until the shift changes direction.",
     .delayBufferSize = 524288, .modules = kMultiVox2Modules, .sliders = kMultiVox2Sliders},
    {.name = "MultiVox 3",
     .description = "Another MultiVox effect, with wider pitch shifts.",
     .delayBufferSize = 524288, .modules = kMultiVox3Modules, .sliders = kMultiVox3Sliders},
    {.name = "MultiVox 4",
     .description = "MultiVox effect using triangle wave and feedback.",
     .delayBufferSize = 524288, .modules = kMultiVox4Modules, .sliders = kMultiVox4Sliders},
    {.name = "Munchkin Chorus",
     .description = "Grungy extreme detune. The pos and neg Mod Depth controls adjust pitch. The Delay Time "
                    "parameter also effects pitch, as does the LFO Mod Rate.",
     .delayBufferSize = 65536, .modules = kMunchkinChorusModules, .sliders = kMunchkinChorusSliders},
    {.name = "Phattener",
     .description = "Stereo detuning, with the pitch shift deglitched by using a sine wave to cross-pan the outputs. "
                    "Pitch Shift controls depth.",
     .delayBufferSize = 65536, .modules = kPhattenerModules, .sliders = kPhattenerSliders},
    {.name = "Pitch +/-100 cents",
     .description = "Pitch shift, approx. +/- 100 cents. Use slider A to adjust pitch.  (Pitch Shift = 1 - 2 x delay "
                    "time (Sec.) x LFO rate x interval (cents) / 100)",
     .delayBufferSize = 131072, .modules = kPitchPlusMinus100CentsModules,
     .sliders = kPitchPlusMinus100CentsSliders},
    {.name = "Pitch 0 <-> +1 octave",
     .description = "Pitch shift, +1 octave maximum. Use slider C to adjust pitch.  (Pitch Shift = 1 - 2 x delay "
                    "time (Sec.) x LFO rate x interval (cents) / 100)",
     .delayBufferSize = 131072, .modules = kPitch0Up1OctaveModules, .sliders = kPitch0Up1OctaveSliders},
    {.name = "Pitch 0 <-> -1 octave",
     .description = "Pitch shift, -1 octave maximum. Use slider C to adjust pitch. (120 = 1 octave down) (Pitch "
                    "Shift = 1 - 2 x delay time (Sec.) x LFO rate x interval (cents) / 100",
     .delayBufferSize = 131072, .modules = kPitch0Down1OctaveModules, .sliders = kPitch0Down1OctaveSliders},
    {.name = "PitchShift Down",
     .description = "Pitch shift down, with deglitching.  LFO Mod Rate and Delay Mod Depth parameters adjust pitch.",
     .delayBufferSize = 262144, .modules = kPitchShiftDownModules, .sliders = kPitchShiftDownSliders},
    {.name = "PitchShift Up",
     .description = "Pitch shift up, with deglitching. LFO Mod Rate and Delay Mod Depth parameters adjust pitch.",
     .delayBufferSize = 262144, .modules = kPitchShiftUpModules, .sliders = kPitchShiftUpSliders},
    {.name = "PitchShift +/- 1 octave",
     .description = "Pitch shift up or down 1 octave, with cross-fade de-glitching.",
     .delayBufferSize = 262144, .modules = kPitchShiftPlusMinus1OctaveModules,
     .sliders = kPitchShiftPlusMinus1OctaveSliders},
    {.name = "Stereo Pan/Detune",
     .description = "Channels are detuned and cross-faded left and right. Slight flanging effect.",
     .delayBufferSize = 131072, .modules = kStereoPanDetuneModules, .sliders = kStereoPanDetuneSliders},
    {.name = "Stereo Pan/Detune 2",
     .description = "Channels are detuned and cross-faded left and right. Slight flanging effect. Like Stereo "
                    "Pan/Detune, but using a Sine wave.",
     .delayBufferSize = 131072, .modules = kStereoPanDetune2Modules, .sliders = kStereoPanDetune2Sliders},
    {.name = "SubOctave Generator",
     .description = "Left channel is the original; right channel is an octave lower.  Deglitched by using a sine "
                    "wave to cross-pan the outputs.",
     .delayBufferSize = 131072, .modules = kSubOctaveGeneratorModules, .sliders = kSubOctaveGeneratorSliders},
    {.name = "Thick Detune",
     .description = "Detune for thickening instrumentals. The pos and neg mod depth controls adjust pitch by making "
                    "the sawtooth delay chase ahead/behind real time.",
     .delayBufferSize = 131072, .modules = kThickDetuneModules, .sliders = kThickDetuneSliders},
    {.name = "Twelve-String",
     .description = "For acoustic guitar: adds a rapidly-plucked note an octave up.  The LFO Freq, LFO Mod Depth and "
                    "Delay parameters affect pitch.",
     .delayBufferSize = 65536, .modules = kTwelveStringModules, .sliders = kTwelveStringSliders},
    {.name = "Twelve-String 2",
     .description = "Left channel is the original; right channel is an octave higher. Deglitched by using a sine "
                    "wave to cross-pan the outputs.",
     .delayBufferSize = 65536, .modules = kTwelveString2Modules, .sliders = kTwelveString2Sliders},
    {.name = "Voice Disguiser",
     .description = "Shift voice up or down in pitch. Raising slider 2 lowers pitch.",
     .delayBufferSize = 262144, .modules = kVoiceDisguiserModules, .sliders = kVoiceDisguiserSliders},
};
} // namespace

// Writes this category's presets into the caller's bank, starting at firstSlot, and hands back
// whatever writeFactoryPresets returns. It stands outside the unnamed namespace so that other
// files can link to it, while the tables stay private to this one. No capacity is passed along
// with the bank pointer, so the caller has to provide a bank with room for every entry of kPresets
// from firstSlot onward.
uint64_t fillPitchShiftCategory(PresetRecord* bank, uint64_t firstSlot)
{
    // The table is passed by name without a separate count, so a preset added to kPresets needs no
    // change here, but it does increase the room needed in the bank. The string is the category
    // name given to all of these presets in one place; the entries themselves do not carry it.
    return writeFactoryPresets(bank, firstSlot, "Pitch Shift", kPresets);
}
