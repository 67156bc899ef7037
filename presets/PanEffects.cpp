// Factory presets of the "Pan Effects" category.
// Automatic, tempo-, envelope-, noise- and pitch-driven panning, cross-panned frequency bands,
// comb pseudo-stereo, mid-side decoding and stereo width.

#include "presets/FactoryCategories.h"
#include "presets/PresetWriter.h"

namespace
{

// AutoPan
constexpr FactoryModule kAutoPanModules[] = {
    {.module = 0, .sourceType = kSourceSine, .frequency = 0x3F000000 /* 0.5 */, .freqUnits = 3, .outOn = {0, 0},
     .outLevel = {0x3F000000 /* 0.5 */, 0x3F000000 /* 0.5 */}, .modType = {kModPan, kModNone}, .modTarget = {1, 2},
     .modAmount = {0x3F199999 /* 0.59999996 */, 0x3F800000 /* 1 */}},
    {.module = 1, .sourceType = kSourceStereoIn, .outLevel = {0x3FE66666 /* 1.8 */, 0x3FE66666 /* 1.8 */}},
    {.module = 7, .sourceType = kSourceStereoIn, .processType = 0,
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
// Slider numbers are display units, and each start value matches the field its target reaches in
// kAutoPanModules. The rate is in beats per minute: 30 / 60 gives the 0.5 Hz stored in module 0.
// Levels and modulation amounts are percentages, so 180 pairs with the stored 1.8 and 60 with 0.6.
// Change both sides together, or the slider no longer shows what the module table holds. Module 0
// has both outputs off and acts only through its kModPan on module 1. Module 7 is the unpanned
// input, silent until Dry Mix rises.
constexpr FactorySlider kAutoPanSliders[] = {
    {.name = "LFO Rate BPM", .min = 0x41A00000 /* 20 */, .max = 0x43960000 /* 300 */, .current = 0x41F00000 /* 30 */,
     .targets = {{targetCode(0, kParamFrequency)}}},
    {.name = "PanMod Depth", .min = 0x00000000 /* 0 */, .max = 0x42F00000 /* 120 */, .current = 0x42700000 /* 60 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43C80000 /* 400 */, .current = 0x43340000 /* 180 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43C80000 /* 400 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// BPM Pan
constexpr FactoryModule kBPMPanModules[] = {
    {.module = 0, .sourceType = kSourceSine, .processType = kProcessPower, .frequency = 0x3FD55556 /* 1.6666667 */,
     .freqUnits = 3, .power = 0x3F000000 /* 0.5 */, .outOn = {0, 0}, .modType = {kModPan, kModNone}},
    {.module = 1, .sourceType = kSourceStereoIn, .outLevel = {0x3FB33333 /* 1.4 */, 0x3FB33333 /* 1.4 */}},
    {.module = 7, .sourceType = kSourceStereoIn, .processType = 0,
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
// Pan Rate divides by 60: 100 bpm is the stored 1.6666667 Hz, and the ends 30 and 250 are 0.5 and
// about 4.17 Hz. Pan Shape goes to kParamProcessValue1, which for a kProcessPower module is its
// power field, and is taken as it stands, not as a percentage: 0.5 matches the stored 0.5. Raising
// to a power below 1 lifts the middle of the sine, so a magnitude of 0.25 becomes 0.5 and the
// sound spends longer near the sides; at 5 the same 0.25 falls to about 0.001, which holds it near
// the center between short peaks.
constexpr FactorySlider kBPMPanSliders[] = {
    {.name = "Pan Rate bpm", .min = 0x41F00000 /* 30 */, .max = 0x437A0000 /* 250 */, .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(0, kParamFrequency)}}},
    {.name = "Pan Shape", .min = 0x00000000 /* 0 */, .max = 0x40A00000 /* 5 */, .current = 0x3F000000 /* 0.5 */,
     .targets = {{targetCode(0, kParamProcessValue1)}}},
    {.name = "Pan Mod Depth", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */, .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43C80000 /* 400 */, .current = 0x430C0000 /* 140 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43C80000 /* 400 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// Comb Pseudo-Stereo
constexpr FactoryModule kCombPseudoStereoModules[] = {
    {.module = 0, .sourceType = kSourceLeftIn, .outOn = {1, 0},
     .outLevel = {0x3F400000 /* 0.75 */, 0x3F800000 /* 1 */}, .modType = {kModMix, kModNone}},
    {.module = 1, .processType = kProcessDelay, .timeSamples = 0x44256000 /* 661.5 */, .outOn = {1, 0},
     .outLevel = {0x3F400000 /* 0.75 */, 0x3F999999 /* 1.1999999 */}, .modTarget = {2, 1}},
    {.module = 4, .sourceType = kSourceRightIn, .outOn = {0, 1},
     .outLevel = {0x3F800000 /* 1 */, 0x3F400000 /* 0.75 */}, .modType = {kModMix, kModNone}},
    {.module = 5, .processType = kProcessDelay, .timeSamples = 0x44256000 /* 661.5 */, .outOn = {0, 1},
     .outLevel = {0x3F800000 /* 1 */, 0xBF400000 /* -0.75 */}, .modTarget = {0, 0}},
};
// Delay Time drives both delay lines so the two combs keep the same spacing. Milliseconds become
// samples at 44.1 per millisecond, so 15 is 661.5. Output Volume writes the direct and delayed
// levels of each side together, which keeps the comb depth fixed while loudness changes. The -1
// factor on module 5 turns slider 75 into the stored -0.75: the left side adds its delayed signal
// and the right side subtracts it, so peaks on one side fall where the other has notches. Without
// it a slider move would make both combs alike.
constexpr FactorySlider kCombPseudoStereoSliders[] = {
    {.name = "Delay Time ms", .min = 0x00000000 /* 0 */, .max = 0x41F00000 /* 30 */, .current = 0x41700000 /* 15 */,
     .targets = {{targetCode(1, kParamProcessValue1)}, {targetCode(5, kParamProcessValue1)}}},
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x43160000 /* 150 */, .current = 0x42960000 /* 75 */,
     .targets = {{targetCode(0, kParamOutLevelL)}, {targetCode(1, kParamOutLevelL)},
                 {targetCode(4, kParamOutLevelR)}, {targetCode(5, kParamOutLevelR), 0xBF800000 /* -1 */}}},
};

// Comb Pseudo-Stereo 2
constexpr FactoryModule kCombPseudoStereo2Modules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .processType = kProcessHighPass, .filterFreq = 0x42C80000 /* 100 */,
     .outLevel = {0x40000000 /* 2 */, 0x40000000 /* 2 */}, .modType = {kModMix, kModNone}, .modTarget = {1, 5}},
    {.module = 1, .processType = kProcessDelay, .timeSamples = 0x43A56000 /* 330.75 */,
     .outLevel = {0x40000000 /* 2 */, 0x40000000 /* 2 */}, .modTarget = {4, 5}},
    {.module = 2, .sourceType = kSourceStereoIn, .processType = kProcessLowPass, .filterFreq = 0x42C80000 /* 100 */,
     .outLevel = {0x40000000 /* 2 */, 0x40000000 /* 2 */}, .modTarget = {1, 3}},
};
// Comb Delay reaches the one delay line, where 7.5 ms is the stored 330.75 samples and the range 3
// to 12 ms covers 132.3 to 529.2. Filter cutoff sets the highpass of module 0 and the lowpass of
// module 2 alike. They split the input at that point, so moving one alone would leave a gap or an
// overlap between the bypassed lows and the combed highs. Output Volume has six targets because
// three modules have a level for each side; one value for all, 200 for the stored 2, keeps lows,
// direct and delayed highs in balance.
constexpr FactorySlider kCombPseudoStereo2Sliders[] = {
    {.name = "Comb Delay ms", .min = 0x40400000 /* 3 */, .max = 0x41400000 /* 12 */, .current = 0x40F00000 /* 7.5 */,
     .targets = {{targetCode(1, kParamProcessValue1)}}},
    {.name = "Filter cutoff Hz", .min = 0x41200000 /* 10 */, .max = 0x43480000 /* 200 */,
     .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(0, kParamProcessValue1)}, {targetCode(2, kParamProcessValue1)}}},
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x43C80000 /* 400 */, .current = 0x43480000 /* 200 */,
     .targets = {{targetCode(0, kParamOutLevelL)}, {targetCode(0, kParamOutLevelR)},
                 {targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)},
                 {targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
};

// Comb Pseudo-Stereo 3
constexpr FactoryModule kCombPseudoStereo3Modules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .processType = kProcessLowPass, .filterFreq = 0x44FA0000 /* 2000 */,
     .outOn = {0, 0}, .outLevel = {0x3FE00000 /* 1.75 */, 0x3FE00000 /* 1.75 */}, .modType = {kModMix, kModNone},
     .modTarget = {1, 5}},
    {.module = 1, .processType = kProcessDelay, .timeSamples = 0x43844CCD /* 264.6 */,
     .outLevel = {0x3F800000 /* 1 */, 0xBF800000 /* -1 */}, .modTarget = {4, 5}},
    {.module = 2, .sourceType = kSourceStereoIn, .modTarget = {1, 3}},
    {.module = 5, .sourceType = kSourceSine, .processType = 0, .noteIndex = 0, .octave = 0,
     .frequency = 0x3DCCCCCD /* 0.1 */, .rateUnits = 0, .outOn = {0, 0},
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}, .modType = {kModDelay, kModNone}, .modTarget = {1, 0},
     .modAmount = {0x3E4CCCCC /* 0.19999999 */, 0x3F800000 /* 1 */}},
};
// Lowpass Freq shapes only the delayed path: module 0 has no output of its own and mixes into
// module 1, the delay. Module 1 leaves with opposite signs, so the sides are x + d and x - d and
// their sum is 2x: the comb disappears in mono wherever d is the same on both channels. The -1 on
// its right level keeps that true at every slider position, so 100 gives 1 and -1. LFO Freq is
// taken in Hz, 0.1 being one sweep in ten seconds, and LFO Depth 20 is the stored 0.2.
constexpr FactorySlider kCombPseudoStereo3Sliders[] = {
    {.name = "Comb Delay ms", .min = 0x40400000 /* 3 */, .max = 0x41400000 /* 12 */, .current = 0x40C00000 /* 6 */,
     .targets = {{targetCode(1, kParamProcessValue1)}}},
    {.name = "Lowpass Freq Hz", .min = 0x43FA0000 /* 500 */, .max = 0x457A0000 /* 4000 */,
     .current = 0x44FA0000 /* 2000 */,
     .targets = {{targetCode(0, kParamProcessValue1)}}},
    {.name = "LFO Freq Hz", .min = 0x00000000 /* 0 */, .max = 0x3F800000 /* 1 */, .current = 0x3DCCCCCD /* 0.1 */,
     .targets = {{targetCode(5, kParamFrequency)}}},
    {.name = "LFO Depth %", .min = 0x00000000 /* 0 */, .max = 0x42480000 /* 50 */, .current = 0x41A00000 /* 20 */,
     .targets = {{targetCode(5, kParamModAmountA)}}},
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR), 0xBF800000 /* -1 */},
                 {targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
};

// Comb Pseudo-Stereo 4
constexpr FactoryModule kCombPseudoStereo4Modules[] = {
    {.module = 0, .sourceType = kSourceLRIn, .processType = kProcessDelay, .timeSamples = 0x435C8001 /* 220.50002 */,
     .outOn = {1, 0}, .modType = {kModMix, kModMix}, .modTarget = {0, 1},
     .modAmount = {0x3F4CCCCE /* 0.8000001 */, 0x40000000 /* 2 */}},
    {.module = 1, .processType = kProcessDelay, .timeSamples = 0x435C8001 /* 220.50002 */, .outOn = {0, 1},
     .modType = {kModMix, kModNone}, .modTarget = {1, 5},
     .modAmount = {0xBF4CCCCE /* -0.8000001 */, 0x3F800000 /* 1 */}},
};
// Each delay mixes back into itself through MOD A, and Feedback sets both amounts, 80 giving about
// 0.8 in module 0 and -0.8 in module 1. With 5 ms, stored as 220.5 samples, the positive loop
// peaks at multiples of 200 Hz and the negative one halfway between, at 100, 300 and so on, so
// each side boosts what the other cuts. This needs equal delays and mirrored amounts, hence the
// shared sliders and the -1 factor. After five passes a loop holds 0.8 to the fifth power, about
// 0.33. Module 0's second modulation, into module 1, has no slider.
constexpr FactorySlider kCombPseudoStereo4Sliders[] = {
    {.name = "Delay ms", .min = 0x3F800000 /* 1 */, .max = 0x41200000 /* 10 */, .current = 0x40A00000 /* 5 */,
     .targets = {{targetCode(0, kParamProcessValue1)}, {targetCode(1, kParamProcessValue1)}}},
    {.name = "Feedback %", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x42A00001 /* 80.00001 */,
     .targets = {{targetCode(0, kParamModAmountA)}, {targetCode(1, kParamModAmountA), 0xBF800000 /* -1 */}}},
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(0, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
};

// CrossPan
constexpr FactoryModule kCrossPanModules[] = {
    {.module = 0, .sourceType = kSourceSine, .frequency = 0x3F000000 /* 0.5 */, .outOn = {0, 0},
     .outLevel = {0x3F000000 /* 0.5 */, 0x3F000000 /* 0.5 */}, .modType = {kModPan, kModPan}, .modTarget = {1, 2},
     .modAmount = {0x3F800000 /* 1 */, 0xBF800000 /* -1 */}},
    {.module = 1, .sourceType = kSourceLeftIn, .outLevel = {0x3FF00000 /* 1.875 */, 0x3FF00000 /* 1.875 */}},
    {.module = 2, .sourceType = kSourceRightIn, .outLevel = {0x3FF00000 /* 1.875 */, 0x3FF00000 /* 1.875 */},
     .modTarget = {1, 3}},
    {.module = 7, .sourceType = kSourceStereoIn, .processType = 0,
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
constexpr FactorySlider kCrossPanSliders[] = {
    {.name = "Pan Rate hz", .min = 0x3E99999A /* 0.3 */, .max = 0x40800000 /* 4 */, .current = 0x3F000000 /* 0.5 */,
     .targets = {{targetCode(0, kParamFrequency)}}},
    {.name = "Pan Depth", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */, .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(0, kParamModAmountA)}, {targetCode(0, kParamModAmountB), 0xBF800000 /* -1 */}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43BB8000 /* 375 */, .current = 0x433B8000 /* 187.5 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)},
                 {targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43BB8000 /* 375 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// EnvFol->Pan
constexpr FactoryModule kEnvFolPanModules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */},
     .modType = {kModMix, kModNone}, .modAmount = {0x3FE00000 /* 1.75 */, 0x3F800000 /* 1 */}},
    {.module = 1, .processType = kProcessEnvFollow, .decayCoef = 0x3F7FD6CF /* 0.99937147 */,
     .timeSamples = 0x4489D000 /* 1102.5 */, .outOn = {0, 0}, .modType = {kModPan, kModNone},
     .modAmount = {0x3FC00000 /* 1.5 */, 0x3F800000 /* 1 */}},
    {.module = 2, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x4489D000 /* 1102.5 */, .outLevel = {0x3FC00000 /* 1.5 */, 0x3FC00000 /* 1.5 */},
     .modTarget = {1, 3}},
};
// Time Const is in milliseconds, 25 for 1102.5 samples, and goes to both the follower in module 1
// and the delay in module 2. The audio is thus held back by the follower's own response time. The
// follower's stored decayCoef belongs to the same time: 0.99937147 raised to the power 1102.5 is
// 0.5, so edit the two fields together. L/R Pan Offset is the gain of the input into the follower,
// and 175 is the stored 1.75. Module 0 serves that feed and the dry signal alike; Dry Mix changes
// only its output levels.
constexpr FactorySlider kEnvFolPanSliders[] = {
    {.name = "PanMod Depth", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x43160000 /* 150 */,
     .targets = {{targetCode(1, kParamModAmountA)}}},
    {.name = "L/R Pan Offset", .min = 0x00000000 /* 0 */, .max = 0x43C80000 /* 400 */,
     .current = 0x432F0000 /* 175 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "Time Const%", .min = 0x3F800000 /* 1 */, .max = 0x42480000 /* 50 */, .current = 0x41C80000 /* 25 */,
     .targets = {{targetCode(1, kParamProcessValue1)}, {targetCode(2, kParamProcessValue1)}}},
    {.name = "EnvFol Thresh", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(1, kParamProcessValue2)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43C80000 /* 400 */, .current = 0x43160000 /* 150 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43C80000 /* 400 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(0, kParamOutLevelL)}, {targetCode(0, kParamOutLevelR)}}},
};

// EnvFol->Pan Rate
constexpr FactoryModule kEnvFolPanRateModules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .processType = kProcessEnvFollow,
     .decayCoef = 0x3F7FBB5D /* 0.9989527 */, .timeSamples = 0x44256000 /* 661.5 */, .outOn = {0, 0},
     .outLevel = {0x3F000000 /* 0.5 */, 0x3F000000 /* 0.5 */}, .modType = {kModMix, kModNone}, .modTarget = {4, 2}},
    {.module = 1, .sourceType = kSourceSine, .frequency = 0x3FCCCCCE /* 1.6000001 */, .outOn = {0, 0},
     .modType = {kModPan, kModNone}},
    {.module = 2, .sourceType = kSourceStereoIn, .outLevel = {0x3FC00000 /* 1.5 */, 0x3FC00000 /* 1.5 */},
     .modTarget = {1, 3}},
    {.module = 4, .processType = kProcessDcOffset, .dcOffset = 0x3F800000 /* 1 */, .outOn = {0, 0},
     .modType = {kModFreq, kModNone}, .modTarget = {1, 5}, .modAmount = {0x40600000 /* 3.5 */, 0x3F800000 /* 1 */}},
    {.module = 7, .sourceType = kSourceStereoIn, .processType = 0,
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
constexpr FactorySlider kEnvFolPanRateSliders[] = {
    {.name = "Pan Rate Hz", .min = 0x3F000000 /* 0.5 */, .max = 0x41000000 /* 8 */,
     .current = 0x3FCCCCCE /* 1.6000001 */,
     .targets = {{targetCode(1, kParamFrequency)}}},
    {.name = "Pan Depth", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(1, kParamModAmountA)}}},
    {.name = "EnvFol Time ms", .min = 0x00000000 /* 0 */, .max = 0x41F00000 /* 30 */,
     .current = 0x416FFFFF /* 14.999999 */,
     .targets = {{targetCode(0, kParamProcessValue1)}}},
    {.name = "Pan Rate Mod Depth", .min = 0x00000000 /* 0 */, .max = 0x43FA0000 /* 500 */,
     .current = 0x43AF0000 /* 350 */,
     .targets = {{targetCode(4, kParamModAmountA)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */, .current = 0x43160000 /* 150 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// EnvFol->Rotary
constexpr FactoryModule kEnvFolRotaryModules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .processType = kProcessEnvFollow,
     .decayCoef = 0x3F7FFA47 /* 0.9999127 */, .timeSamples = 0x45F81001 /* 7938.0005 */, .outOn = {0, 0},
     .modType = {kModFreq, kModFreq}, .modTarget = {1, 5}},
    {.module = 1, .sourceType = kSourceSine, .frequency = 0x41400001 /* 12.000001 */, .outOn = {0, 0},
     .modType = {kModFilterFreq, kModDelay}, .modTarget = {2, 3},
     .modAmount = {0x3ECCCCCC /* 0.39999998 */, 0x3A83126F /* 0.001 */}},
    {.module = 2, .sourceType = kSourceStereoIn, .processType = kProcessLowPass, .filterFreq = 0x451C4000 /* 2500 */,
     .outOn = {0, 0}, .modType = {kModMix, kModNone}},
    {.module = 3, .processType = kProcessDelay, .timeSamples = 0x45A56000 /* 5292 */, .outOn = {1, 0},
     .outLevel = {0x3FCCCCCC /* 1.5999999 */, 0x3F800000 /* 1 */}, .modTarget = {2, 4}},
    {.module = 4, .sourceType = kSourceStereoIn, .processType = kProcessDelay, .timeSamples = 0x45A56000 /* 5292 */,
     .outLevel = {0x3F000000 /* 0.5 */, 0x3F000000 /* 0.5 */}},
    {.module = 5, .sourceType = kSourceSine, .frequency = 0xC1400001 /* -12.000001 */, .outOn = {0, 0},
     .modType = {kModFilterFreq, kModDelay}, .modTarget = {6, 7},
     .modAmount = {0x3ECCCCCC /* 0.39999998 */, 0x3A83126F /* 0.001 */}},
    {.module = 6, .sourceType = kSourceStereoIn, .processType = kProcessLowPass, .filterFreq = 0x451C4000 /* 2500 */,
     .outOn = {0, 0}, .modType = {kModMix, kModNone}, .modTarget = {7, 3}},
    {.module = 7, .processType = kProcessDelay, .timeSamples = 0x45A56000 /* 5292 */, .outOn = {0, 1},
     .outLevel = {0x3F800000 /* 1 */, 0x3FCCCCCC /* 1.5999999 */}, .modTarget = {1, 0}},
};
// EnvFol Time drives four modules. The follower takes it whole, 180 ms for 7938 samples, and the
// delays 3, 4 and 7 take two thirds, 120 ms for 5292 samples. Module 4 is the dry input delayed by
// the same amount, so it stays in step with the two wet paths. LFO Freq gives module 5 the
// negative of module 1's frequency; since sin(-x) = -sin(x), one side's filter opens while the
// other closes, and the delays move against each other in the same way. DelayMod Depth 0.1 is a
// percentage, stored as 0.001.
constexpr FactorySlider kEnvFolRotarySliders[] = {
    {.name = "EnvFol Time ms", .min = 0x00000000 /* 0 */, .max = 0x43C80000 /* 400 */,
     .current = 0x43340000 /* 180 */,
     .targets = {{targetCode(0, kParamProcessValue1)},
                 {targetCode(4, kParamProcessValue1), 0x3F2AAAAB /* 0.6666667 */},
                 {targetCode(3, kParamProcessValue1), 0x3F2AAAAB /* 0.6666667 */},
                 {targetCode(7, kParamProcessValue1), 0x3F2AAAAB /* 0.6666667 */}}},
    {.name = "LFO Freq Hz", .min = 0x3F000000 /* 0.5 */, .max = 0x41C00000 /* 24 */,
     .current = 0x41400001 /* 12.000001 */,
     .targets = {{targetCode(1, kParamFrequency)}, {targetCode(5, kParamFrequency), 0xBF800000 /* -1 */}}},
    {.name = "FiltMod Depth", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */, .current = 0x42200000 /* 40 */,
     .targets = {{targetCode(1, kParamModAmountA)}, {targetCode(5, kParamModAmountA)}}},
    {.name = "DelayMod Depth", .min = 0x00000000 /* 0 */, .max = 0x3F800000 /* 1 */, .current = 0x3DCCCCCD /* 0.1 */,
     .targets = {{targetCode(1, kParamModAmountB)}, {targetCode(5, kParamModAmountB)}}},
    {.name = "Lowpass Freq Hz", .min = 0x41F00000 /* 30 */, .max = 0x459C4000 /* 5000 */,
     .current = 0x451C4000 /* 2500 */,
     .targets = {{targetCode(2, kParamProcessValue1)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43A00000 /* 320 */, .current = 0x43200000 /* 160 */,
     .targets = {{targetCode(3, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
    {.name = "Delayed Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x42480000 /* 50 */,
     .targets = {{targetCode(4, kParamOutLevelL)}, {targetCode(4, kParamOutLevelR)}}},
};

// In & Out of Phase
constexpr FactoryModule kInOutOfPhaseModules[] = {
    {.module = 0, .sourceType = kSourceLeftIn, .outOn = {1, 0},
     .outLevel = {0x3F333333 /* 0.7 */, 0x3F800000 /* 1 */}, .ampModInputs = {1, 34816}},
    {.module = 1, .sourceType = kSourceRightIn, .outOn = {0, 1},
     .outLevel = {0x3F800000 /* 1 */, 0x3F333333 /* 0.7 */}, .ampModInputs = {1, 1}},
    {.module = 2, .sourceType = kSourceSine, .processType = kProcessPower, .frequency = 0x00000000 /* 0 */,
     .freqUnits = 3, .phaseOffset = 0x3FC90FDB /* 1.5707964 */, .power = 0x3F000000 /* 0.5 */, .outOn = {0, 0},
     .modType = {kModRing, kModNone}, .modTarget = {0, 1}, .modAmount = {0xBF800000 /* -1 */, 0x3F800000 /* 1 */}},
    {.module = 3, .sourceType = kSourceSine, .processType = kProcessPower, .frequency = 0x3F000000 /* 0.5 */,
     .freqUnits = 3, .phaseOffset = 0x3FC90FDB /* 1.5707964 */, .power = 0x3F000000 /* 0.5 */, .outOn = {0, 0},
     .modType = {kModRing, kModNone}, .modTarget = {1, 4}},
};
// Both control oscillators start at a phase of 1.5707964, a quarter turn, where the sine is at its
// peak of 1. That is why a rate of 0 works: the left one rests at 1, and with L Phase at -100,
// stored as -1, the ring modulation multiplies the left input by -1. Without the offset a stopped
// oscillator would sit at sin(0) = 0 and multiply its side by 0. At 30 bpm the right one runs at
// 0.5 Hz, so the polarity changes once a second. Raise to power is shared, so both sides switch
// alike.
constexpr FactorySlider kInOutOfPhaseSliders[] = {
    {.name = "L Inversion Rate BPM", .min = 0x00000000 /* 0 */, .max = 0x43B40000 /* 360 */,
     .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(2, kParamFrequency)}}},
    {.name = "R Inversion Rate BPM", .min = 0x00000000 /* 0 */, .max = 0x43B40000 /* 360 */,
     .current = 0x41F00000 /* 30 */,
     .targets = {{targetCode(3, kParamFrequency)}}},
    {.name = "Raise to power", .min = 0x00000000 /* 0 */, .max = 0x3F800000 /* 1 */, .current = 0x3F000000 /* 0.5 */,
     .targets = {{targetCode(2, kParamProcessValue1)}, {targetCode(3, kParamProcessValue1)}}},
    {.name = "L Phase (+/-100)", .min = 0xC2C80000 /* -100 */, .max = 0x42C80000 /* 100 */,
     .current = 0xC2C80000 /* -100 */,
     .targets = {{targetCode(2, kParamModAmountA)}}},
    {.name = "R Phase (+/-100)", .min = 0xC2C80000 /* -100 */, .max = 0x42C80000 /* 100 */,
     .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(3, kParamModAmountA)}}},
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x42F00000 /* 120 */, .current = 0x428C0000 /* 70 */,
     .targets = {{targetCode(0, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
};

// Modulated AutoPan
constexpr FactoryModule kModulatedAutoPanModules[] = {
    {.module = 0, .sourceType = kSourceSine, .frequency = 0x3ECCCCCC /* 0.39999998 */,
     .phaseOffset = 0x40490FDB /* 3.1415927 */, .outOn = {0, 0},
     .outLevel = {0x3F000000 /* 0.5 */, 0x3F000000 /* 0.5 */}, .modType = {kModFreq, kModNone}, .modTarget = {1, 2},
     .modAmount = {0x3F333333 /* 0.7 */, 0x3F800000 /* 1 */}},
    {.module = 1, .sourceType = kSourceSine, .frequency = 0x407FFFFF /* 3.9999998 */, .outOn = {0, 0},
     .modType = {kModPan, kModNone}},
    {.module = 2, .sourceType = kSourceStereoIn, .outLevel = {0x3FB33333 /* 1.4 */, 0x3FB33333 /* 1.4 */},
     .modTarget = {1, 3}},
    {.module = 7, .sourceType = kSourceStereoIn, .processType = 0,
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
constexpr FactorySlider kModulatedAutoPanSliders[] = {
    {.name = "Pan Rate Hz", .min = 0x3F000000 /* 0.5 */, .max = 0x41000000 /* 8 */,
     .current = 0x407FFFFF /* 3.9999998 */,
     .targets = {{targetCode(1, kParamFrequency)}}},
    {.name = "Pan Depth", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(1, kParamModAmountA)}}},
    {.name = "Pan Mod Rate Hz", .min = 0x3DCCCCCD /* 0.1 */, .max = 0x3F800000 /* 1 */,
     .current = 0x3ECCCCCC /* 0.39999998 */,
     .targets = {{targetCode(0, kParamFrequency)}}},
    {.name = "Pan Mod Depth", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x428C0000 /* 70 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43C80000 /* 400 */, .current = 0x430C0000 /* 140 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43C80000 /* 400 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// Mono Unlike Stereo
constexpr FactoryModule kMonoUnlikeStereoModules[] = {
    {.module = 0, .sourceType = kSourceLeftIn, .outOn = {0, 0},
     .outLevel = {0x3F333333 /* 0.7 */, 0x3F800000 /* 1 */}, .modType = {kModMix, kModMix}, .modTarget = {4, 5},
     .modAmount = {0x3D4CCCCB /* 0.049999993 */, 0x3D4CCCCB /* 0.049999993 */}},
    {.module = 1, .sourceType = kSourceRightIn, .outOn = {0, 0},
     .outLevel = {0x00000000 /* 0 */, 0x3F333333 /* 0.7 */}, .modType = {kModMix, kModMix}, .modTarget = {4, 5},
     .modAmount = {0x40000000 /* 2 */, 0xC0000000 /* -2 */}},
    {.module = 4, .processType = 0, .outOn = {1, 0}, .outLevel = {0x3F800000 /* 1 */, 0x00000000 /* 0 */},
     .modTarget = {0, 0}},
    {.module = 5, .processType = 0, .outOn = {0, 1}, .outLevel = {0x00000000 /* 0 */, 0x3F800000 /* 1 */},
     .modTarget = {0, 0}},
};
// Left Input Level feeds the left input to modules 4 and 5 with equal sign, 5 for the stored 0.05;
// Right Input Level feeds the right input to them with opposite signs, 200 for 2 and -2. By these
// amounts the outputs are 0.05l + 2r and 0.05l - 2r. In stereo the right input dominates, while
// the mono sum is 0.1l and r cancels. Two things must hold for that: the -1 factor on module 1's
// MOD B, and equal output levels for modules 4 and 5, which Output Volume keeps by writing both.
constexpr FactorySlider kMonoUnlikeStereoSliders[] = {
    {.name = "Left Input Level", .min = 0x00000000 /* 0 */, .max = 0x41A00000 /* 20 */,
     .current = 0x409FFFFF /* 4.9999995 */,
     .targets = {{targetCode(0, kParamModAmountA)}, {targetCode(0, kParamModAmountB)}}},
    {.name = "Right Input Level", .min = 0x00000000 /* 0 */, .max = 0x43C80000 /* 400 */,
     .current = 0x43480000 /* 200 */,
     .targets = {{targetCode(1, kParamModAmountA)}, {targetCode(1, kParamModAmountB), 0xBF800000 /* -1 */}}},
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(4, kParamOutLevelL)}, {targetCode(5, kParamOutLevelR)}}},
};

// M-S Decoder
constexpr FactoryModule kMSDecoderModules[] = {
    {.module = 0, .sourceType = kSourceLeftIn, .outLevel = {0x3F400000 /* 0.75 */, 0x3F400000 /* 0.75 */},
     .modTarget = {2, 3}},
    {.module = 1, .outLevel = {0x3F400000 /* 0.75 */, 0xBF400000 /* -0.75 */}, .modTarget = {2, 3}},
    {.module = 5, .sourceType = kSourceRightIn, .outOn = {0, 0},
     .outLevel = {0x3F800000 /* 1 */, 0xBF800000 /* -1 */}, .modType = {kModMix, kModNone}, .modTarget = {1, 0}},
};
// Module 0 puts the mid signal on both sides with equal sign, and module 1 puts the side signal on
// them with opposite signs, so the outputs are 0.75(M + wS) and 0.75(M - wS), where w is Stereo
// Width / 100. With M = 0.8, S = 0.2 and w = 1 that gives 0.75 and 0.45. Width 0 leaves M alone on
// both sides, and 300 triples the difference. Output Volume has to keep all four levels equal in
// size, with -1 on module 1's right level, or mid and side no longer decode correctly.
constexpr FactorySlider kMSDecoderSliders[] = {
    {.name = "Stereo Width", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */, .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(5, kParamModAmountA)}}},
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x42960000 /* 75 */,
     .targets = {{targetCode(0, kParamOutLevelL)}, {targetCode(0, kParamOutLevelR)},
                 {targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR), 0xBF800000 /* -1 */}}},
};

// PingPong Echoes
constexpr FactoryModule kPingPongEchoesModules[] = {
    {.module = 0, .sourceType = kSourceStereoIn},
    {.module = 1, .sourceType = kSourceLeftIn, .processType = kProcessDelay,
     .timeSamples = 0x467FEAF6 /* 16378.74 */, .outOn = {0, 1}, .modType = {kModMix, kModNone},
     .modAmount = {0x3EE66666 /* 0.45 */, 0x3F800000 /* 1 */}},
    {.module = 2, .sourceType = kSourceRightIn, .processType = kProcessDelay,
     .timeSamples = 0x467FEAF6 /* 16378.74 */, .outOn = {1, 0}, .modType = {kModMix, kModNone}, .modTarget = {1, 3},
     .modAmount = {0x3EE66666 /* 0.45 */, 0x3F800000 /* 1 */}},
};
constexpr FactorySlider kPingPongEchoesSliders[] = {
    {.name = "Delay ms", .min = 0x00000000 /* 0 */, .max = 0x43FA0000 /* 500 */, .current = 0x43B9B333 /* 371.4 */,
     .targets = {{targetCode(1, kParamProcessValue1)}, {targetCode(2, kParamProcessValue1)}}},
    {.name = "Feedback", .min = 0x00000000 /* 0 */, .max = 0x43340000 /* 180 */, .current = 0x42340000 /* 45 */,
     .targets = {{targetCode(1, kParamModAmountA)}, {targetCode(2, kParamModAmountA)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(1, kParamOutLevelR)}, {targetCode(2, kParamOutLevelL)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(0, kParamOutLevelL)}, {targetCode(0, kParamOutLevelR)}}},
};

// PingPong Echoes 2
constexpr FactoryModule kPingPongEchoes2Modules[] = {
    {.module = 0, .sourceType = kSourceLeftIn, .outOn = {1, 0},
     .outLevel = {0x40333333 /* 2.8 */, 0x3FCCCCCC /* 1.5999999 */}, .modType = {kModMix, kModNone},
     .modAmount = {0x3F000000 /* 0.5 */, 0x3F800000 /* 1 */}},
    {.module = 1, .processType = kProcessDelay, .timeSamples = 0x46CEB801 /* 26460.002 */,
     .outLevel = {0x3FFD6389 /* 1.9796001 */, 0x3FFD6389 /* 1.9796001 */}, .modType = {kModMix, kModNone},
     .modAmount = {0x3F000000 /* 0.5 */, 0x3F800000 /* 1 */}},
    {.module = 2, .processType = kProcessDelay, .timeSamples = 0x46CEB801 /* 26460.002 */, .outOn = {0, 1},
     .outLevel = {0x3FCCCCCC /* 1.5999999 */, 0x40333333 /* 2.8 */}, .modType = {kModMix, kModNone},
     .modAmount = {0x3F000000 /* 0.5 */, 0x3F800000 /* 1 */}},
    {.module = 3, .processType = kProcessDelay, .timeSamples = 0x46CEB801 /* 26460.002 */, .outOn = {1, 0},
     .outLevel = {0x40333333 /* 2.8 */, 0x40C00000 /* 6 */}, .modType = {kModMix, kModNone}, .modTarget = {1, 4},
     .modAmount = {0x3FC00000 /* 1.5 */, 0x3F800000 /* 1 */}},
    {.module = 4, .sourceType = kSourceRightIn, .outOn = {0, 1},
     .outLevel = {0x3F800000 /* 1 */, 0x40333333 /* 2.8 */}, .modType = {kModMix, kModNone},
     .modAmount = {0x3F000000 /* 0.5 */, 0x3F800000 /* 1 */}},
    {.module = 5, .processType = kProcessDelay, .timeSamples = 0x46CEB801 /* 26460.002 */,
     .outLevel = {0x3FFD6389 /* 1.9796001 */, 0x3FFD6389 /* 1.9796001 */}, .modType = {kModMix, kModNone},
     .modTarget = {6, 0}, .modAmount = {0x3F000000 /* 0.5 */, 0x3F800000 /* 1 */}},
    {.module = 6, .processType = kProcessDelay, .timeSamples = 0x46CEB801 /* 26460.002 */, .outOn = {1, 0},
     .outLevel = {0x40333333 /* 2.8 */, 0x3F800000 /* 1 */}, .modType = {kModMix, kModNone}, .modTarget = {7, 3},
     .modAmount = {0x3F000000 /* 0.5 */, 0x3F800000 /* 1 */}},
    {.module = 7, .processType = kProcessDelay, .timeSamples = 0x46CEB801 /* 26460.002 */, .outOn = {0, 1},
     .outLevel = {0x40C00000 /* 6 */, 0x40333333 /* 2.8 */}, .modType = {kModMix, kModNone}, .modTarget = {5, 0},
     .modAmount = {0x3FC00000 /* 1.5 */, 0x3F800000 /* 1 */}},
};
// Each input runs through a ring of three delays, such as 5, 6, 7 and 5 again. Feed-forward sets
// the steps into and through a ring and Feedback the step that closes it, so at the start one
// round keeps 0.5 x 0.5 x 1.5 = 0.375 of the signal, and Feedback 0 ends it after one round. Wet
// Mix scales modules 1 and 5 by 0.707 because they play on both sides as the center echo: 280
// gives 2.8 x 0.707 = 1.9796 on each, and 2 x 0.707 squared is about 1, the power of a one-sided
// echo.
constexpr FactorySlider kPingPongEchoes2Sliders[] = {
    {.name = "Delay ms", .min = 0x00000000 /* 0 */, .max = 0x44160000 /* 600 */, .current = 0x44160000 /* 600 */,
     .targets = {{targetCode(1, kParamProcessValue1)}, {targetCode(2, kParamProcessValue1)},
                 {targetCode(3, kParamProcessValue1)}, {targetCode(5, kParamProcessValue1)},
                 {targetCode(6, kParamProcessValue1)}, {targetCode(7, kParamProcessValue1)}}},
    {.name = "Feed- forward", .min = 0x00000000 /* 0 */, .max = 0x42960000 /* 75 */, .current = 0x42480000 /* 50 */,
     .targets = {{targetCode(0, kParamModAmountA)}, {targetCode(1, kParamModAmountA)},
                 {targetCode(2, kParamModAmountA)}, {targetCode(4, kParamModAmountA)},
                 {targetCode(5, kParamModAmountA)}, {targetCode(6, kParamModAmountA)}}},
    {.name = "Feedback", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */, .current = 0x43160000 /* 150 */,
     .targets = {{targetCode(3, kParamModAmountA)}, {targetCode(7, kParamModAmountA)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x44160000 /* 600 */, .current = 0x438C0000 /* 280 */,
     .targets = {{targetCode(2, kParamOutLevelR)}, {targetCode(1, kParamOutLevelL), 0x3F34FDF4 /* 0.707 */},
                 {targetCode(1, kParamOutLevelR), 0x3F34FDF4 /* 0.707 */}, {targetCode(3, kParamOutLevelL)},
                 {targetCode(5, kParamOutLevelL), 0x3F34FDF4 /* 0.707 */},
                 {targetCode(5, kParamOutLevelR), 0x3F34FDF4 /* 0.707 */}, {targetCode(6, kParamOutLevelL)},
                 {targetCode(7, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x44160000 /* 600 */, .current = 0x438C0000 /* 280 */,
     .targets = {{targetCode(0, kParamOutLevelL)}, {targetCode(4, kParamOutLevelR)}}},
};

// PitchTrack->Pan
constexpr FactoryModule kPitchTrackPanModules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .processType = kProcessPitchTrack,
     .pitchInterval = 0x44A56000 /* 1323 */, .pitchMinPeriod = 147, .pitchMaxPeriod = 294, .outOn = {0, 0},
     .oscPhase = {0x410BA058 /* 8.726646 */, 0x410BA058 /* 8.726646 */},
     .trackedFreq = {0x433C7627 /* 188.46153 */, 0x4394FC8A /* 297.97296 */}, .modType = {kModMix, kModNone},
     .modAmount = {0x42C60000 /* 99 */, 0x3F800000 /* 1 */}},
    {.module = 1, .processType = kProcessDcOffset, .dcOffset = 0xBF666666 /* -0.9 */, .outOn = {0, 0},
     .modType = {kModPan, kModNone}},
    {.module = 2, .sourceType = kSourceStereoIn, .processType = kProcessDelay, .timeSamples = 0x44A56000 /* 1323 */,
     .outLevel = {0x40000000 /* 2 */, 0x40000000 /* 2 */}, .modTarget = {1, 3}},
    {.module = 7, .sourceType = kSourceStereoIn, .processType = 0,
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
// The pitch limits are set in Hz but stored as periods, so they swap ends: the low limit 150 Hz is
// pitchMaxPeriod, 44100 / 150 = 294 samples, and the high limit 300 Hz is pitchMinPeriod, 147. The
// interval, routed through kParamPhase here, starts at 30 ms or 1323 samples, the delay that
// module 2 also gives the audio. Its shortest setting, 20 ms, is 882 samples, one period at the
// lowest limit of 50 Hz. Pan Mod Depth 9900 is a percentage, stored as 99, and L/R Skew -90 is
// module 1's offset of -0.9.
constexpr FactorySlider kPitchTrackPanSliders[] = {
    {.name = "PitchTrk Lo hz", .min = 0x42480000 /* 50 */, .max = 0x43960000 /* 300 */,
     .current = 0x43160001 /* 150.00002 */,
     .targets = {{targetCode(0, kParamProcessValue1)}}},
    {.name = "PitchTrk  Hi hz", .min = 0x43160000 /* 150 */, .max = 0x43FA0000 /* 500 */,
     .current = 0x43960000 /* 300 */,
     .targets = {{targetCode(0, kParamProcessValue2)}}},
    {.name = "PtchTrk Int ms", .min = 0x41A00000 /* 20 */, .max = 0x42480000 /* 50 */, .current = 0x41F00000 /* 30 */,
     .targets = {{targetCode(0, kParamPhase)}}},
    {.name = "Pan Mod Depth", .min = 0x00000000 /* 0 */, .max = 0x463B8000 /* 12000 */,
     .current = 0x461AB000 /* 9900 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "L/R Skew", .min = 0xC2C80000 /* -100 */, .max = 0x00000000 /* 0 */, .current = 0xC2B40000 /* -90 */,
     .targets = {{targetCode(1, kParamProcessValue1)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43C80000 /* 400 */, .current = 0x43480000 /* 200 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43C80000 /* 400 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// PsychoAcoustic Pan
constexpr FactoryModule kPsychoAcousticPanModules[] = {
    {.module = 0, .sourceType = kSourceSine, .frequency = 0x3F800000 /* 1 */, .outOn = {0, 0},
     .outLevel = {0x3F000000 /* 0.5 */, 0x3F000000 /* 0.5 */}, .modType = {kModDelay, kModNone}, .modTarget = {1, 2},
     .modAmount = {0x3B03126E /* 0.0019999999 */, 0x3F800000 /* 1 */}},
    {.module = 1, .sourceType = kSourceLeftIn, .processType = kProcessDelay, .timeSamples = 0x4609D000 /* 8820 */,
     .outOn = {1, 0}, .outLevel = {0x3F266666 /* 0.65 */, 0x40000000 /* 2 */}, .modTarget = {0, 2}},
    {.module = 4, .sourceType = kSourceSine, .frequency = 0x3FA66666 /* 1.3 */, .outOn = {0, 0},
     .modType = {kModDelay, kModNone}, .modAmount = {0x3B03126E /* 0.0019999999 */, 0x3F800000 /* 1 */}},
    {.module = 5, .sourceType = kSourceRightIn, .processType = kProcessDelay, .timeSamples = 0x4609D000 /* 8820 */,
     .outOn = {0, 1}, .outLevel = {0x3F800000 /* 1 */, 0x3F266666 /* 0.65 */}, .modTarget = {4, 0}},
};
// Each channel has its own delay and its own LFO for it: module 0 moves module 1 on the left, and
// module 4 does the same for the right. Delay Time 200 is in milliseconds, 8820 samples each, so
// at the start the two delays differ only by what the LFOs add. With rates of 1 and 1.3 Hz the
// joint pattern repeats every 10 seconds, after 10 and 13 cycles; equal rates would freeze the
// phase between the LFOs. DelayMod Depth is shared, and its 0.2 is a percentage stored as 0.002.
// Unequal Delay Times put one side ahead.
constexpr FactorySlider kPsychoAcousticPanSliders[] = {
    {.name = "Pan Rate 1 hz", .min = 0x3E4CCCCD /* 0.2 */, .max = 0x40800000 /* 4 */, .current = 0x3F800000 /* 1 */,
     .targets = {{targetCode(0, kParamFrequency)}}},
    {.name = "Pan Rate 2 hz", .min = 0x3DCCCCCD /* 0.1 */, .max = 0x400CCCCC /* 2.1999998 */,
     .current = 0x3FA66666 /* 1.3 */,
     .targets = {{targetCode(4, kParamFrequency)}}},
    {.name = "DelayMod Depth", .min = 0x00000000 /* 0 */, .max = 0x41A00000 /* 20 */,
     .current = 0x3E4CCCCC /* 0.19999999 */,
     .targets = {{targetCode(0, kParamModAmountA)}, {targetCode(4, kParamModAmountA)}}},
    {.name = "Delay Time 1", .min = 0x00000000 /* 0 */, .max = 0x43C80000 /* 400 */, .current = 0x43480000 /* 200 */,
     .targets = {{targetCode(1, kParamProcessValue1)}}},
    {.name = "Delay Time 2", .min = 0x00000000 /* 0 */, .max = 0x43C80000 /* 400 */, .current = 0x43480000 /* 200 */,
     .targets = {{targetCode(5, kParamProcessValue1)}}},
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x42820000 /* 65 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(5, kParamOutLevelR)}}},
};

// Random Pan
constexpr FactoryModule kRandomPanModules[] = {
    {.module = 0, .sourceType = kSourceNoise, .processType = kProcessSampleHold, .frequency = 0x3F000000 /* 0.5 */,
     .timeSamples = 0x4509D000 /* 2205 */, .outOn = {0, 0}, .outLevel = {0x3F800000 /* 1 */, 0x3F000000 /* 0.5 */},
     .modType = {kModMix, kModNone}, .modTarget = {1, 2}},
    {.module = 1, .processType = kProcessLowPass, .filterFreq = 0x3FFFFFFE /* 1.9999998 */, .outOn = {0, 0},
     .modType = {kModPan, kModNone}, .modAmount = {0x40200000 /* 2.5 */, 0x3F800000 /* 1 */}},
    {.module = 2, .sourceType = kSourceStereoIn,
     .outLevel = {0x3FD99999 /* 1.6999999 */, 0x3FD99999 /* 1.6999999 */}, .modTarget = {1, 3}},
    {.module = 7, .sourceType = kSourceStereoIn, .processType = 0,
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
// Noise is held, smoothed and then used as the pan position, and the first four sliders set its
// stages. S/H Time 50 ms is 2205 samples, so a new random value comes 20 times a second. Lowpass
// Freq, about 2 Hz, lies far below that, which turns the steps into a slow wander; lowering it
// also shrinks the swing, and PanMod Depth, 250 for the stored 2.5, makes up for the level the
// filter removes. For a filter kParamProcessValue2 is the Q, taken as it stands, unlike the
// percentage scale of levels. Module 7 is the dry input.
constexpr FactorySlider kRandomPanSliders[] = {
    {.name = "S/H Time ms", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */, .current = 0x42480000 /* 50 */,
     .targets = {{targetCode(0, kParamProcessValue1)}}},
    {.name = "Lowpass Freq Hz", .min = 0x3DCCCCCD /* 0.1 */, .max = 0x40800000 /* 4 */,
     .current = 0x3FFFFFFE /* 1.9999998 */,
     .targets = {{targetCode(1, kParamProcessValue1)}}},
    {.name = "Lowpass Q", .min = 0x00000000 /* 0 */, .max = 0x40000000 /* 2 */, .current = 0x3F800000 /* 1 */,
     .targets = {{targetCode(1, kParamProcessValue2)}}},
    {.name = "PanMod Depth", .min = 0x00000000 /* 0 */, .max = 0x43FA0000 /* 500 */, .current = 0x437A0000 /* 250 */,
     .targets = {{targetCode(1, kParamModAmountA)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43C80000 /* 400 */, .current = 0x432A0000 /* 170 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43C80000 /* 400 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// Stereo Sim
constexpr FactoryModule kStereoSimModules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .outOn = {0, 0}, .modType = {kModMix, kModNone},
     .modTarget = {1, 2}, .modAmount = {0x3F400000 /* 0.75 */, 0x3F800000 /* 1 */}},
    {.module = 1, .processType = kProcessLowPass, .filterFreq = 0x42A00000 /* 80 */, .filterQ = 0x41200000 /* 10 */,
     .outLevel = {0x3FC00000 /* 1.5 */, 0x3FC00000 /* 1.5 */}, .modType = {kModMix, kModNone}, .modTarget = {2, 1},
     .modAmount = {0xBF800000 /* -1 */, 0x3F800000 /* 1 */}},
    {.module = 2, .sourceType = kSourceStereoIn, .outOn = {0, 0}, .modType = {kModMix, kModMix}, .modTarget = {3, 4},
     .modAmount = {0x3F666666 /* 0.9 */, 0x3F800000 /* 1 */}},
    {.module = 3, .processType = kProcessDelay, .timeSamples = 0x43844CCD /* 264.6 */, .outOn = {0, 0},
     .outLevel = {0x3F800000 /* 1 */, 0xBF800000 /* -1 */}, .modType = {kModMix, kModMix}, .modTarget = {5, 6},
     .modAmount = {0x3FC00000 /* 1.5 */, 0xBFC00000 /* -1.5 */}},
    {.module = 4, .outOn = {0, 0}, .outLevel = {0x40000000 /* 2 */, 0x40000000 /* 2 */},
     .modType = {kModMix, kModMix}, .modTarget = {5, 6}, .modAmount = {0x3FC00000 /* 1.5 */, 0x3FC00000 /* 1.5 */}},
    {.module = 5, .outOn = {1, 0}, .outLevel = {0x3FC00000 /* 1.5 */, 0x40000000 /* 2 */}, .modTarget = {3, 1}},
    {.module = 6, .outOn = {0, 1}, .outLevel = {0x40000000 /* 2 */, 0x3FC00000 /* 1.5 */}, .modTarget = {3, 3}},
};
// Module 1 takes the lows, plays them on both sides and also mixes them into module 2 at -1, which
// leaves module 2 with the highs. Those go to module 4 undelayed and to module 3, the comb delay,
// and modules 5 and 6 receive h + d and h - d, so the mono sum is free of d. Width sets only the
// feed into the delay: 90 is 0.9, and 0 leaves both sides alike. Output Volume writes modules 1, 5
// and 6 together, since unequal levels would undo that cancellation.
constexpr FactorySlider kStereoSimSliders[] = {
    {.name = "Combs (ms)", .min = 0x40000000 /* 2 */, .max = 0x41400000 /* 12 */, .current = 0x40C00000 /* 6 */,
     .targets = {{targetCode(3, kParamProcessValue1)}}},
    {.name = "Width", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */, .current = 0x42B40000 /* 90 */,
     .targets = {{targetCode(2, kParamModAmountA)}}},
    {.name = "Input Trim", .min = 0x41600000 /* 14 */, .max = 0x42FA0000 /* 125 */, .current = 0x42960000 /* 75 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "hz Cutoff", .min = 0x41A00000 /* 20 */, .max = 0x42FA0000 /* 125 */, .current = 0x42A00000 /* 80 */,
     .targets = {{targetCode(1, kParamProcessValue1)}}},
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */, .current = 0x43160000 /* 150 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)},
                 {targetCode(5, kParamOutLevelL)}, {targetCode(6, kParamOutLevelR)}}},
};

// Stereo Width
constexpr FactoryModule kStereoWidthModules[] = {
    {.module = 0, .sourceType = kSourceLeftIn, .outOn = {0, 0}, .modType = {kModMix, kModMix}, .modTarget = {1, 5},
     .modAmount = {0x3FB4FDF3 /* 1.4139999 */, 0x3FB4FDF3 /* 1.4139999 */}},
    {.module = 1, .outLevel = {0x3F19999B /* 0.6000001 */, 0x3F19999B /* 0.6000001 */}, .modTarget = {4, 5}},
    {.module = 4, .sourceType = kSourceRightIn, .outOn = {0, 0}, .modType = {kModMix, kModMix}, .modTarget = {1, 5},
     .modAmount = {0x3FB4FDF3 /* 1.4139999 */, 0xBFB4FDF3 /* -1.4139999 */}},
    {.module = 5, .outOn = {0, 0}, .modType = {kModMix, kModNone}, .modTarget = {6, 0},
     .modAmount = {0x40400000 /* 3 */, 0x3F800000 /* 1 */}},
    {.module = 6, .outLevel = {0x3F19999B /* 0.6000001 */, 0xBF19999B /* -0.6000001 */}, .modTarget = {3, 3}},
};
// Modules 0 and 4 encode the inputs into module 1 as 1.414(l + r) and into module 5 as 1.414(l -
// r). Stereo Width is the amount from module 5 into module 6, so it scales the difference alone.
// At 100 an input on the left only, l = 1, gives 0.6 x 1.414 x 2 = 1.697 on the left and 0 on the
// right. At 0 both sides get 0.848, and at the starting 300 the right gets 0.848 x (1 - 3) =
// -1.697. The -1 on module 6 provides the subtraction.
constexpr FactorySlider kStereoWidthSliders[] = {
    {.name = "Stereo Width", .min = 0x00000000 /* 0 */, .max = 0x447A0000 /* 1000 */, .current = 0x43960000 /* 300 */,
     .targets = {{targetCode(5, kParamModAmountA)}}},
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x42F00000 /* 120 */,
     .current = 0x42700002 /* 60.000008 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)},
                 {targetCode(6, kParamOutLevelL)}, {targetCode(6, kParamOutLevelR), 0xBF800000 /* -1 */}}},
};

// VariBand CrossPan
constexpr FactoryModule kVariBandCrossPanModules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .processType = kProcessLowPass,
     .filterFreq = 0x43FA0107 /* 500.00803 */, .outLevel = {0x3FE66666 /* 1.8 */, 0x3FE66666 /* 1.8 */}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessHighPass,
     .filterFreq = 0x43FA0107 /* 500.00803 */, .outLevel = {0x3FE66666 /* 1.8 */, 0x3FE66666 /* 1.8 */}},
    {.module = 2, .sourceType = kSourceSine, .frequency = 0x40C00001 /* 6.0000005 */, .outOn = {0, 0},
     .modType = {kModPan, kModPan}, .modTarget = {0, 1}, .modAmount = {0x3F800000 /* 1 */, 0xBF800000 /* -1 */}},
    {.module = 6, .sourceType = kSourceSine, .frequency = 0x3E999999 /* 0.29999998 */,
     .phaseOffset = 0x40490FDB /* 3.1415927 */, .outOn = {0, 0}, .modType = {kModFreq, kModNone},
     .modTarget = {2, 3}, .modAmount = {0x3F000000 /* 0.5 */, 0x3F800000 /* 1 */}},
    {.module = 7, .sourceType = kSourceStereoIn, .processType = 0,
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
constexpr FactorySlider kVariBandCrossPanSliders[] = {
    {.name = "Cutoff Freq Hz", .min = 0x40800000 /* 4 */, .max = 0x447A0000 /* 1000 */,
     .current = 0x43FA0107 /* 500.00803 */,
     .targets = {{targetCode(0, kParamProcessValue1)}, {targetCode(1, kParamProcessValue1)}}},
    {.name = "Filter Q", .min = 0x3F800000 /* 1 */, .max = 0x41200000 /* 10 */, .current = 0x3F800000 /* 1 */,
     .targets = {{targetCode(0, kParamProcessValue2)}, {targetCode(1, kParamProcessValue2)}}},
    {.name = "LFO Rate Hz", .min = 0x3E4CCCCD /* 0.2 */, .max = 0x41200000 /* 10 */,
     .current = 0x40C00001 /* 6.0000005 */,
     .targets = {{targetCode(2, kParamFrequency)}}},
    {.name = "LFO Mod Freq Hz", .min = 0x3DCCCCCD /* 0.1 */, .max = 0x40000000 /* 2 */,
     .current = 0x3E999999 /* 0.29999998 */,
     .targets = {{targetCode(6, kParamFrequency)}}},
    {.name = "LFO Mod Depth", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */, .current = 0x42480000 /* 50 */,
     .targets = {{targetCode(6, kParamModAmountA)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43B40000 /* 360 */, .current = 0x43340000 /* 180 */,
     .targets = {{targetCode(0, kParamOutLevelL)}, {targetCode(0, kParamOutLevelR)},
                 {targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43B40000 /* 360 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// VariBand CrossPan 2
constexpr FactoryModule kVariBandCrossPan2Modules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .processType = kProcessLowPass,
     .filterFreq = 0x43FA0107 /* 500.00803 */, .filterQ = 0x40A028F6 /* 5.005 */,
     .outLevel = {0x3F666666 /* 0.9 */, 0x3F666666 /* 0.9 */}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessHighPass,
     .filterFreq = 0x43FA0107 /* 500.00803 */, .filterQ = 0x40A028F6 /* 5.005 */,
     .outLevel = {0x3F666666 /* 0.9 */, 0x3F666666 /* 0.9 */}},
    {.module = 2, .sourceType = kSourceSine, .frequency = 0x40C00000 /* 6 */, .outOn = {0, 0},
     .modType = {kModPan, kModPan}, .modTarget = {0, 1}, .modAmount = {0x3F800000 /* 1 */, 0xBF800000 /* -1 */}},
    {.module = 5, .sourceType = kSourceSine, .frequency = 0x3E99999A /* 0.3 */, .outOn = {0, 0},
     .modType = {kModFilterFreq, kModFilterFreq}, .modTarget = {0, 1},
     .modAmount = {0x3E99999A /* 0.3 */, 0x3E99999A /* 0.3 */}},
    {.module = 6, .sourceType = kSourceSine, .frequency = 0x3E99999A /* 0.3 */,
     .phaseOffset = 0x40490FDB /* 3.1415927 */, .outOn = {0, 0}, .modType = {kModFreq, kModNone},
     .modTarget = {2, 3}, .modAmount = {0x3F000000 /* 0.5 */, 0x3F800000 /* 1 */}},
    {.module = 7, .sourceType = kSourceStereoIn, .processType = 0,
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
// One slow movement drives two things. LFO Mod Freq writes modules 5 and 6 together, so the sweep
// of the filters and the change of pan speed keep the same 0.3 Hz; module 6 is set half a turn,
// 3.1415927, ahead, so one rises while the other falls. LFO&Filt Depth spreads one slider over
// three amounts: 50 gives module 6 the stored 0.5, and the factor 0.6 gives module 5 the stored
// 0.3 for both filters. MOD A and MOD B of module 5 must stay equal, or the two cutoffs would
// part.
constexpr FactorySlider kVariBandCrossPan2Sliders[] = {
    {.name = "Cutoff Freq Hz", .min = 0x40800000 /* 4 */, .max = 0x447A0000 /* 1000 */,
     .current = 0x43FA0107 /* 500.00803 */,
     .targets = {{targetCode(0, kParamProcessValue1)}, {targetCode(1, kParamProcessValue1)}}},
    {.name = "Filter Q", .min = 0x3F800000 /* 1 */, .max = 0x41200000 /* 10 */, .current = 0x40A028F6 /* 5.005 */,
     .targets = {{targetCode(0, kParamProcessValue2)}, {targetCode(1, kParamProcessValue2)}}},
    {.name = "LFO Rate Hz", .min = 0x3E99999A /* 0.3 */, .max = 0x41400000 /* 12 */, .current = 0x40C00000 /* 6 */,
     .targets = {{targetCode(2, kParamFrequency)}}},
    {.name = "LFO Mod Freq Hz", .min = 0x3DCCCCCD /* 0.1 */, .max = 0x3F199999 /* 0.59999996 */,
     .current = 0x3E99999A /* 0.3 */,
     .targets = {{targetCode(5, kParamFrequency)}, {targetCode(6, kParamFrequency)}}},
    {.name = "LFO&Filt Depth", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */, .current = 0x42480000 /* 50 */,
     .targets = {{targetCode(6, kParamModAmountA)}, {targetCode(5, kParamModAmountA), 0x3F19999A /* 0.6 */},
                 {targetCode(5, kParamModAmountB), 0x3F19999A /* 0.6 */}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43340000 /* 180 */, .current = 0x42B40000 /* 90 */,
     .targets = {{targetCode(0, kParamOutLevelL)}, {targetCode(0, kParamOutLevelR)},
                 {targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43340000 /* 180 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// VariBand EnvFol CrossPan
constexpr FactoryModule kVariBandEnvFolCrossPanModules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .processType = kProcessLowPass,
     .filterFreq = 0x43FA0107 /* 500.00803 */, .outLevel = {0x40400000 /* 3 */, 0x40400000 /* 3 */}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessHighPass,
     .filterFreq = 0x43FA0107 /* 500.00803 */, .outLevel = {0x40400000 /* 3 */, 0x40400000 /* 3 */}},
    {.module = 2, .sourceType = kSourceSine, .frequency = 0x40C00001 /* 6.0000005 */, .outOn = {0, 0},
     .modType = {kModPan, kModPan}, .modTarget = {0, 1},
     .modAmount = {0x3EFFFFFE /* 0.49999994 */, 0xBEFFFFFE /* -0.49999994 */}},
    {.module = 3, .sourceType = kSourceStereoIn, .processType = 0,
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}, .modTarget = {0, 0}},
    {.module = 6, .sourceType = kSourceStereoIn, .processType = kProcessEnvFollow,
     .decayCoef = 0x3F7FBB5D /* 0.9989527 */, .timeSamples = 0x44256000 /* 661.5 */, .outOn = {0, 0},
     .modType = {kModMix, kModNone}, .modTarget = {7, 3},
     .modAmount = {0x3FFFFFFE /* 1.9999998 */, 0x3F800000 /* 1 */}},
    {.module = 7, .processType = kProcessDcOffset, .dcOffset = 0x3F800000 /* 1 */, .outOn = {0, 0},
     .modType = {kModFreq, kModNone}, .modTarget = {2, 0}, .modAmount = {0x3F000000 /* 0.5 */, 0x3F800000 /* 1 */}},
};
// Two depth sliders stand in series between the signal and the pan speed. Env. Fol Depth scales
// the envelope on its way from module 6 into module 7, which adds an offset of 1; LFO Freq Mod
// Depth then scales the sum on its way to the frequency of module 2. With 2 and 0.5, an envelope
// of 0.25 becomes 0.25 x 2 + 1 = 1.5 and then 0.75, while silence gives 1 and then 0.5. Only the
// second slider scales the offset. Dry Mix targets module 3, because module 7 is taken by the
// offset stage.
constexpr FactorySlider kVariBandEnvFolCrossPanSliders[] = {
    {.name = "Cutoff Freq Hz", .min = 0x40800000 /* 4 */, .max = 0x447A0000 /* 1000 */,
     .current = 0x43FA0107 /* 500.00803 */,
     .targets = {{targetCode(0, kParamProcessValue1)}, {targetCode(1, kParamProcessValue1)}}},
    {.name = "LFO Rate Hz", .min = 0x3E4CCCCD /* 0.2 */, .max = 0x41200000 /* 10 */,
     .current = 0x40C00001 /* 6.0000005 */,
     .targets = {{targetCode(2, kParamFrequency)}}},
    {.name = "Pan Mod Depth %", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x4247FFFF /* 49.999996 */,
     .targets = {{targetCode(2, kParamModAmountA)}, {targetCode(2, kParamModAmountB), 0xBF800000 /* -1 */}}},
    {.name = "Env. Fol Depth %", .min = 0x00000000 /* 0 */, .max = 0x43C80000 /* 400 */,
     .current = 0x4347FFFF /* 199.99998 */,
     .targets = {{targetCode(6, kParamModAmountA)}}},
    {.name = "LFO Freq Mod Depth", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x42480000 /* 50 */,
     .targets = {{targetCode(7, kParamModAmountA)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x44160000 /* 600 */, .current = 0x43960000 /* 300 */,
     .targets = {{targetCode(0, kParamOutLevelL)}, {targetCode(0, kParamOutLevelR)},
                 {targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(3, kParamOutLevelL)}, {targetCode(3, kParamOutLevelR)}}},
};

// VariBand EnvFol CrossPan 2
constexpr FactoryModule kVariBandEnvFolCrossPan2Modules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .processType = kProcessLowPass,
     .filterFreq = 0x43FA0107 /* 500.00803 */, .filterQ = 0x40A028F6 /* 5.005 */,
     .outLevel = {0x3F7851EB /* 0.96999997 */, 0x3F7851EB /* 0.96999997 */}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessHighPass,
     .filterFreq = 0x43FA0107 /* 500.00803 */, .filterQ = 0x40A028F6 /* 5.005 */,
     .outLevel = {0x3F7851EB /* 0.96999997 */, 0x3F7851EB /* 0.96999997 */}},
    {.module = 2, .sourceType = kSourceSine, .frequency = 0x40C00000 /* 6 */, .outOn = {0, 0},
     .modType = {kModPan, kModPan}, .modTarget = {0, 1}, .modAmount = {0x3F800000 /* 1 */, 0xBF800000 /* -1 */}},
    {.module = 4, .sourceType = kSourceStereoIn, .processType = kProcessEnvFollow,
     .decayCoef = 0x3F7FBB5D /* 0.9989527 */, .timeSamples = 0x44256000 /* 661.5 */, .outOn = {0, 0},
     .modType = {kModMix, kModMix}, .modTarget = {5, 6}, .modAmount = {0x40000000 /* 2 */, 0x40000000 /* 2 */}},
    {.module = 5, .processType = kProcessDcOffset, .dcOffset = 0x3F800000 /* 1 */, .outOn = {0, 0},
     .modType = {kModFilterFreq, kModFilterFreq}, .modTarget = {0, 1},
     .modAmount = {0x3E999999 /* 0.29999998 */, 0x3E999999 /* 0.29999998 */}},
    {.module = 6, .processType = kProcessDcOffset, .dcOffset = 0x3F800000 /* 1 */, .outOn = {0, 0},
     .modType = {kModFreq, kModNone}, .modTarget = {2, 3},
     .modAmount = {0x3EFFFFFE /* 0.49999994 */, 0x3F800000 /* 1 */}},
    {.module = 7, .sourceType = kSourceStereoIn, .processType = 0,
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
// The envelope in module 4 feeds two offset stages, module 5 for the filter cutoffs and module 6
// for the pan speed, each with a fixed amount of 2. LFO&Filt Depth is therefore the one control
// over how far the envelope reaches: 50 gives 0.5 to module 6 and, by the factor 0.6, 0.3 to both
// amounts of module 5. An envelope of 0.25 makes 0.25 x 2 + 1 = 1.5 in each stage, so the pan
// speed gets 0.75 and the cutoffs 0.45. The follower's 661.5 samples, 15 ms, have no slider.
constexpr FactorySlider kVariBandEnvFolCrossPan2Sliders[] = {
    {.name = "Cutoff Freq Hz", .min = 0x40800000 /* 4 */, .max = 0x447A0000 /* 1000 */,
     .current = 0x43FA0107 /* 500.00803 */,
     .targets = {{targetCode(0, kParamProcessValue1)}, {targetCode(1, kParamProcessValue1)}}},
    {.name = "Filter Q", .min = 0x3F800000 /* 1 */, .max = 0x41200000 /* 10 */, .current = 0x40A028F6 /* 5.005 */,
     .targets = {{targetCode(0, kParamProcessValue2)}, {targetCode(1, kParamProcessValue2)}}},
    {.name = "LFO Rate Hz", .min = 0x3E99999A /* 0.3 */, .max = 0x41400000 /* 12 */, .current = 0x40C00000 /* 6 */,
     .targets = {{targetCode(2, kParamFrequency)}}},
    {.name = "LFO&Filt Depth", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x4247FFFF /* 49.999996 */,
     .targets = {{targetCode(6, kParamModAmountA)}, {targetCode(5, kParamModAmountA), 0x3F19999A /* 0.6 */},
                 {targetCode(5, kParamModAmountB), 0x3F19999A /* 0.6 */}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */, .current = 0x42C20000 /* 97 */,
     .targets = {{targetCode(0, kParamOutLevelL)}, {targetCode(0, kParamOutLevelR)},
                 {targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// Each entry ties a module table to the slider table written for it. The pair must match, because
// targetCode names modules by number and a slider from another preset would reach a different
// module. delayBufferSize is 1 where no module uses kProcessDelay and a power of two, 65536 or
// more, where one does. It exceeds the longest delay the sliders allow: PingPong Echoes 2 reaches
// 600 ms, 26460 samples at 44.1 per ms, against 65536. Raising a delay slider's maximum calls for
// a look at this number. The tables have static storage, so an entry's references outlive the fill
// call.
constexpr FactoryPreset kPresets[] = {
    {.name = "AutoPan",
     .description = "This patch automatically pans a stereo selection between left and right.",
     .delayBufferSize = 1, .modules = kAutoPanModules, .sliders = kAutoPanSliders},
    {.name = "BPM Pan",
     .description = "Slider A controls the Pan Rate (bpm). Slider B controls whether the panning LFO is an abrupt "
                    "square wave (0), a sine (1), or left/center/right (5).",
     .delayBufferSize = 1, .modules = kBPMPanModules, .sliders = kBPMPanSliders},
    {.name = "Comb Pseudo-Stereo",
     .description = "Pseudo-stereo using two comb filters.",
     .delayBufferSize = 131072, .modules = kCombPseudoStereoModules, .sliders = kCombPseudoStereoSliders},
    {.name = "Comb Pseudo-Stereo 2",
     .description = "Pseudo-stereo using complementary comb filters, and bypassing the comb filter for the low "
                    "frequencies",
     .delayBufferSize = 262144, .modules = kCombPseudoStereo2Modules, .sliders = kCombPseudoStereo2Sliders},
    {.name = "Comb Pseudo-Stereo 3",
     .description = "Pseudo-stereo using complementary comb filters, and bypassing the comb filter for the low "
                    "frequencies. Sums to mono.",
     .delayBufferSize = 262144, .modules = kCombPseudoStereo3Modules, .sliders = kCombPseudoStereo3Sliders},
    {.name = "Comb Pseudo-Stereo 4",
     .description = "Pseudo-stereo using complementary comb filters. Sums to mono.",
     .delayBufferSize = 131072, .modules = kCombPseudoStereo4Modules, .sliders = kCombPseudoStereo4Sliders},
    {.name = "CrossPan",
     .description = "This patch automatically cross-pans the channels of a stereo selection in opposite directions.",
     .delayBufferSize = 1, .modules = kCrossPanModules, .sliders = kCrossPanSliders},
    {.name = "EnvFol->Pan",
     .description = "Pan sounds left/right according to their amplitude Envelope. PanMod Depth varies effect amount. "
                    "Adjust L/R Offset as desired.",
     .delayBufferSize = 524288, .modules = kEnvFolPanModules, .sliders = kEnvFolPanSliders},
    {.name = "EnvFol->Pan Rate",
     .description = "The rate at which the input is panned between left and right is modulated by the envelope of "
                    "the signal; it pans faster as the signal gets louder.",
     .delayBufferSize = 1, .modules = kEnvFolPanRateModules, .sliders = kEnvFolPanRateSliders},
    {.name = "EnvFol->Rotary",
     .description = "The signal's envelope controls an LFO which sweeps the filter frequency and delay time, "
                    "resulting in phase shifts, filter and panning fx.",
     .delayBufferSize = 131072, .modules = kEnvFolRotaryModules, .sliders = kEnvFolRotarySliders},
    {.name = "In & Out of Phase",
     .description = "This periodically  inverts the phase of one or both channels. To keep one channel fixed, set "
                    "its Rate slider to 0. Set Phases to either 100 or -100.",
     .delayBufferSize = 1, .modules = kInOutOfPhaseModules, .sliders = kInOutOfPhaseSliders},
    {.name = "Modulated AutoPan",
     .description = "The sine wave which pans a stereo selection between left and right is itself slowly frequency "
                    "modulated.",
     .delayBufferSize = 1, .modules = kModulatedAutoPanModules, .sliders = kModulatedAutoPanSliders},
    {.name = "Mono Unlike Stereo",
     .description = "Use this to encode audio so it will sound like the right input when mixed to stereo, but like "
                    "the left input (at a low level) when mixed to mono.",
     .delayBufferSize = 1, .modules = kMonoUnlikeStereoModules, .sliders = kMonoUnlikeStereoSliders},
    {.name = "M-S Decoder",
     .description = "M/S Decoder (Also works as M/S Encoder). Converts mid-side coincident stereo microphone pair to "
                    "left/right signals. Width normally = 100.",
     .delayBufferSize = 1, .modules = kMSDecoderModules, .sliders = kMSDecoderSliders},
    {.name = "PingPong Echoes",
     .description = "Stereo echoes ping-pong back and forth.",
     .delayBufferSize = 131072, .modules = kPingPongEchoesModules, .sliders = kPingPongEchoesSliders},
    {.name = "PingPong Echoes 2",
     .description = "Left channel ping-pongs from left, to center, to right, back to left, and so on. Likewise for "
                    "the right. Setting Feedback to 0 stops it after one cycle.",
     .delayBufferSize = 65536, .modules = kPingPongEchoes2Modules, .sliders = kPingPongEchoes2Sliders},
    {.name = "PitchTrack->Pan",
     .description = "Pan monophonic sounds left/right according to their pitch. PanMod varies effect amount. Adjust "
                    "L/R skew - negative skews to left.",
     .delayBufferSize = 262144, .modules = kPitchTrackPanModules, .sliders = kPitchTrackPanSliders},
    {.name = "PsychoAcoustic Pan",
     .description = "This does psycho-acoustic panning by varying the phase and delay between the two channels. Best "
                    "with held chords and headphones.",
     .delayBufferSize = 131072, .modules = kPsychoAcousticPanModules, .sliders = kPsychoAcousticPanSliders},
    {.name = "Random Pan",
     .description = "This samples white noise, lowpasses it, and uses the resulting signal to randomly pan the "
                    "source signal left and right.",
     .delayBufferSize = 1, .modules = kRandomPanModules, .sliders = kRandomPanSliders},
    {.name = "Stereo Sim",
     .description = "Stereo simulation: Sums both source channels, sends LF to both sides, applies mono compatible "
                    "stereo effect on HF.",
     .delayBufferSize = 262144, .modules = kStereoSimModules, .sliders = kStereoSimSliders},
    {.name = "Stereo Width",
     .description = "Stereo Width control, using an M-S encoder and decoder, with a gain in the Side channel path. "
                    "Set Width <100 to decrease, >100 to increase.",
     .delayBufferSize = 1, .modules = kStereoWidthModules, .sliders = kStereoWidthSliders},
    {.name = "VariBand CrossPan",
     .description = "The signal is split into 2 frequency bands which are crosspanned. The crosspan LFO rate is "
                    "slowly modulated by the LFO Mod Freq.",
     .delayBufferSize = 1, .modules = kVariBandCrossPanModules, .sliders = kVariBandCrossPanSliders},
    {.name = "VariBand CrossPan 2",
     .description = "Two frequency bands are crosspanned at a rate which is slowly modulated by the LFO Mod Freq. "
                    "The Cutoff Freq is also modulated.",
     .delayBufferSize = 1, .modules = kVariBandCrossPan2Modules, .sliders = kVariBandCrossPan2Sliders},
    {.name = "VariBand EnvFol CrossPan",
     .description = "The signal is split into 2 frequency bands which are crosspanned. The crosspan LFO rate is "
                    "modulated at a rate based on the signal's envelope.",
     .delayBufferSize = 1, .modules = kVariBandEnvFolCrossPanModules, .sliders = kVariBandEnvFolCrossPanSliders},
    {.name = "VariBand EnvFol CrossPan 2",
     .description = "Two frequency bands are crosspanned at a rate which is slowly modulated by the LFO Mod Freq. "
                    "The Cutoff Freq is also modulated.",
     .delayBufferSize = 1, .modules = kVariBandEnvFolCrossPan2Modules, .sliders = kVariBandEnvFolCrossPan2Sliders},
};
} // namespace

// The whole category goes through this one call. The caller chooses the starting slot and gets
// back the value that writeFactoryPresets returns; fillLimiterCategory has the same signature, so
// the two can be called alike. Both bank and firstSlot are passed on unchanged and without a
// check, so they must be valid for the 25 entries of kPresets before the call.
uint64_t fillPanEffectsCategory(PresetRecord* bank, uint64_t firstSlot)
{
    // The size of kPresets is not passed as a number: the array itself goes to the writer, so a
    // preset added to or removed from the table needs no edit here. The category name is given
    // once for all entries, which is why the entries carry only their own names.
    return writeFactoryPresets(bank, firstSlot, "Pan Effects", kPresets);
}
