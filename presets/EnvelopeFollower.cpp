// Factory presets of the "Envelope Follower" category.
// An envelope follower drives another module: gates, de-essers, a compressor, an envelope
// remover, and ring modulation, flanging and pitch shifting that follow the input level.

#include "presets/FactoryCategories.h"
#include "presets/PresetWriter.h"

namespace
{

// Ampl Env -> Freq Env
constexpr FactoryModule kAmplEnvFreqEnvModules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .processType = kProcessEnvFollow,
     .dcOffset = 0x3E999999 /* 0.29999998 */, .decayCoef = 0x3F7FDDAC /* 0.9994762 */,
     .filterFreq = 0x41F00000 /* 30 */, .timeSamples = 0x44A56000 /* 1323 */, .outOn = {0, 0},
     .modType = {kModFreq, kModAmpl}, .modAmount = {0x3F400000 /* 0.75 */, 0x3F800000 /* 1 */}},
    {.module = 1, .sourceType = kSourceSine, .processType = kProcessPower, .dcOffset = 0x3C03126F /* 0.008 */,
     .filterFreq = 0x3F4CCCCD /* 0.8 */, .power = 0x3F4CCCCD /* 0.8 */,
     .timeSamples = 0x420D1EB9 /* 35.280003 */, .outLevel = {0x3F666666 /* 0.9 */, 0x3F666666 /* 0.9 */}},
    {.module = 2, .sourceType = kSourceStereoIn, .outLevel = {0x3F666666 /* 0.9 */, 0x3F666666 /* 0.9 */}},
};
constexpr FactorySlider kAmplEnvFreqEnvSliders[] = {
    {.name = "EnvFol Time ms", .min = 0x3E4CCCCD /* 0.2 */, .max = 0x42700000 /* 60 */,
     .current = 0x41F00000 /* 30 */, .targets = {{targetCode(0, kParamProcessValue1)}}},
    {.name = "Freq Mod Depth", .min = 0x00000000 /* 0 */, .max = 0x43160000 /* 150 */,
     .current = 0x42960000 /* 75 */, .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "Carrier Freq Hz", .min = 0x41F00000 /* 30 */, .max = 0x445C0000 /* 880 */,
     .current = 0x43DC0000 /* 440 */, .targets = {{targetCode(1, kParamFrequency)}}},
    {.name = "Distort Power", .min = 0x3ECCCCCD /* 0.4 */, .max = 0x3FCCCCCC /* 1.5999999 */,
     .current = 0x3F4CCCCD /* 0.8 */, .targets = {{targetCode(1, kParamProcessValue1)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x430C0000 /* 140 */, .current = 0x42B40000 /* 90 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x430C0000 /* 140 */, .current = 0x42B40000 /* 90 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
};

// De-clipper
constexpr FactoryModule kDeClipperModules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .processType = kProcessEnvFollow,
     .dcOffset = 0x3E999999 /* 0.29999998 */, .decayCoef = 0x3F7FDDAC /* 0.9994762 */,
     .envThreshold = 0x3F7AE149 /* 0.9800001 */, .filterFreq = 0x41F00000 /* 30 */,
     .timeSamples = 0x44A56000 /* 1323 */, .outOn = {0, 0}, .modType = {kModMix, kModNone}},
    {.module = 1, .processType = kProcessDcOffset, .dcOffset = 0x3F800000 /* 1 */,
     .filterFreq = 0x42C80000 /* 100 */, .timeSamples = 0x4589D000 /* 4410 */, .outOn = {0, 0},
     .modType = {kModMix, kModNone}, .modAmount = {0x3FC00000 /* 1.5 */, 0x3F800000 /* 1 */}},
    {.module = 2, .processType = kProcessPower, .dcOffset = 0x3C23D70A /* 0.01 */,
     .filterFreq = 0x3F800000 /* 1 */, .power = 0x3F800000 /* 1 */, .timeSamples = 0x42306667 /* 44.100002 */,
     .outOn = {0, 0}, .outLevel = {0xBF000000 /* -0.5 */, 0x3F800000 /* 1 */},
     .modType = {kModFilterFreq, kModNone}, .modTarget = {5, 3},
     .modAmount = {0xBF6E147B /* -0.93 */, 0x3F800000 /* 1 */}},
    {.module = 4, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .dcOffset = 0x3E999999 /* 0.29999998 */, .filterFreq = 0x41F00000 /* 30 */,
     .timeSamples = 0x44A56000 /* 1323 */, .outOn = {0, 0}, .modType = {kModMix, kModNone},
     .modAmount = {0x3F4CCCCC /* 0.79999995 */, 0x3F800000 /* 1 */}},
    {.module = 5, .processType = kProcessLowPass, .dcOffset = 0x43481999 /* 200.09999 */,
     .filterFreq = 0x469C5400 /* 20010 */, .filterQ = 0x3C23D70A /* 0.01 */,
     .timeSamples = 0x49577090 /* 882441 */, .outLevel = {0x40599999 /* 3.3999999 */, 0x40599999 /* 3.3999999 */}},
    {.module = 7, .sourceType = kSourceStereoIn, .processType = 0,
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
// The first argument of targetCode is a module's .module number, not its place in the array. The
// two differ here because numbers 3 and 6 are skipped: targetCode(5, ...) means the low-pass, the
// fifth entry, and targetCode(7, ...) the dry path, the sixth. The time slider has two targets so
// that the delay of module 4 keeps step with the follower of module 0; both hold 30, or 1323
// samples. The threshold is in percent, 98.00001 for .envThreshold 0.9800001. Filt Mod Depth ends
// at 0, so it can weaken the downward push on the cutoff but not reverse it.
constexpr FactorySlider kDeClipperSliders[] = {
    {.name = "EnvFol Time ms", .min = 0x00000000 /* 0 */, .max = 0x42700000 /* 60 */,
     .current = 0x41F00000 /* 30 */,
     .targets = {{targetCode(0, kParamProcessValue1)}, {targetCode(4, kParamProcessValue1)}}},
    {.name = "Declip Thresh", .min = 0x00000000 /* 0 */, .max = 0x432A0000 /* 170 */,
     .current = 0x42C40001 /* 98.00001 */, .targets = {{targetCode(0, kParamProcessValue2)}}},
    {.name = "Fudge Factor", .min = 0x42C80000 /* 100 */, .max = 0x43480000 /* 200 */,
     .current = 0x43160000 /* 150 */, .targets = {{targetCode(1, kParamModAmountA)}}},
    {.name = "Filt Mod Depth", .min = 0xC2C80000 /* -100 */, .max = 0x00000000 /* 0 */,
     .current = 0xC2BA0000 /* -93 */, .targets = {{targetCode(2, kParamModAmountA)}}},
    {.name = "Lowpass Freq", .min = 0x41A00000 /* 20 */, .max = 0x471C4000 /* 40000 */,
     .current = 0x469C5400 /* 20010 */, .targets = {{targetCode(5, kParamProcessValue1)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43FA0000 /* 500 */, .current = 0x43AA0000 /* 340 */,
     .targets = {{targetCode(5, kParamOutLevelL)}, {targetCode(5, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// De-esser
constexpr FactoryModule kDeEsserModules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .processType = kProcessHighPass,
     .dcOffset = 0x41A00000 /* 20 */, .filterFreq = 0x44FA0000 /* 2000 */, .timeSamples = 0x47AC4400 /* 88200 */,
     .outOn = {0, 0}, .modType = {kModMix, kModNone}, .modAmount = {0x41200000 /* 10 */, 0x3F800000 /* 1 */}},
    {.module = 1, .processType = kProcessEnvFollow, .dcOffset = 0x3F800000 /* 1 */,
     .decayCoef = 0x3F7FF5B3 /* 0.9998428 */, .filterFreq = 0x42C80000 /* 100 */,
     .timeSamples = 0x4589D000 /* 4410 */, .outOn = {0, 0}, .modType = {kModFilterFreq, kModNone},
     .modTarget = {3, 2}, .modAmount = {0xBF800000 /* -1 */, 0x3F800000 /* 1 */}},
    {.module = 2, .sourceType = kSourceStereoIn, .processType = kProcessDelay, .dcOffset = 0x3F000000 /* 0.5 */,
     .filterFreq = 0x42480000 /* 50 */, .timeSamples = 0x4509D000 /* 2205 */, .outOn = {0, 0},
     .outLevel = {0x3F000000 /* 0.5 */, 0x3F000000 /* 0.5 */}, .modType = {kModMix, kModNone}},
    {.module = 3, .processType = kProcessLowPass, .dcOffset = 0x41F00000 /* 30 */,
     .filterFreq = 0x453B8000 /* 3000 */, .timeSamples = 0x48013301 /* 132300.02 */,
     .outLevel = {0x40000000 /* 2 */, 0x40000000 /* 2 */}},
    {.module = 7, .sourceType = kSourceStereoIn, .processType = 0,
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
// The order of these entries matters beyond this preset: kLisperSliders copies entries 0 to 4 and
// 6 by index and puts its own Wet Mix in place of entry 5. An entry inserted or moved here would
// still compile but give Lisper the wrong control. The same holds for kDeEsserModules, where index
// 4 is the module numbered 7. Follower time and output delay are separate sliders, at 100 and 50,
// so the delay can be set apart from the detector's smoothing. Detector Gain 1000 is a mod amount
// of 10 on the high-pass, ahead of the follower.
constexpr FactorySlider kDeEsserSliders[] = {
    {.name = "Highpass Freq Hz", .min = 0x44BB8000 /* 1500 */, .max = 0x453B8000 /* 3000 */,
     .current = 0x44FA0000 /* 2000 */, .targets = {{targetCode(0, kParamProcessValue1)}}},
    {.name = "Detector Gain", .min = 0x00000000 /* 0 */, .max = 0x44FA0000 /* 2000 */,
     .current = 0x447A0000 /* 1000 */, .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "EnvFol Time ms", .min = 0x420C0000 /* 35 */, .max = 0x43480000 /* 200 */,
     .current = 0x42C80000 /* 100 */, .targets = {{targetCode(1, kParamProcessValue1)}}},
    {.name = "Output Delay ms", .min = 0x420C0000 /* 35 */, .max = 0x43480000 /* 200 */,
     .current = 0x42480000 /* 50 */, .targets = {{targetCode(2, kParamProcessValue1)}}},
    {.name = "Lowpass Freq Hz", .min = 0x44BB8000 /* 1500 */, .max = 0x459C4000 /* 5000 */,
     .current = 0x453B8000 /* 3000 */, .targets = {{targetCode(3, kParamProcessValue1)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43C80000 /* 400 */, .current = 0x43480000 /* 200 */,
     .targets = {{targetCode(3, kParamOutLevelL)}, {targetCode(3, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// Drums Gate Bass
constexpr FactoryModule kDrumsGateBassModules[] = {
    {.module = 0, .sourceType = kSourceRightIn, .outOn = {0, 1},
     .outLevel = {0x3F800000 /* 1 */, 0x3E99999A /* 0.3 */}},
    {.module = 1, .sourceType = kSourceRightIn, .outOn = {0, 0}, .modType = {kModMix, kModNone},
     .modAmount = {0x40A00000 /* 5 */, 0x3F800000 /* 1 */}},
    {.module = 2, .processType = kProcessEnvFollow, .dcOffset = 0x3DCD4FDE /* 0.10024999 */,
     .decayCoef = 0x3F7F9955 /* 0.9984334 */, .filterFreq = 0x41206666 /* 10.025 */,
     .timeSamples = 0x43DD0D1F /* 442.1025 */, .outOn = {0, 0},
     .outLevel = {0x3F800000 /* 1 */, 0x3E199999 /* 0.14999999 */}, .modType = {kModAmpl, kModNone},
     .modTarget = {6, 3}},
    {.module = 6, .sourceType = kSourceLeftIn, .outOn = {1, 0},
     .outLevel = {0x3E99999A /* 0.3 */, 0x3F800000 /* 1 */}, .ampModInputs = {0, 14196}},
};
// Each output slider has a single target, because each source plays on one side only: module 6
// takes the left input with .outOn {1, 0}, module 0 the right input with .outOn {0, 1}. The level
// of the other side is stored but not heard, so a second target would change nothing audible. Mod
// Depth sits on module 1, which brings in the right input, and not on the follower, so it sets how
// strongly the detector is fed: 500 is an amount of 5. The time 10.025 gives 442.1025 samples, and
// .decayCoef 0.9984334 is 0.5 to the power 1/442.1025.
constexpr FactorySlider kDrumsGateBassSliders[] = {
    {.name = "EnvFol Time ms", .min = 0x3F800000 /* 1 */, .max = 0x41A00000 /* 20 */,
     .current = 0x41206666 /* 10.025 */, .targets = {{targetCode(2, kParamProcessValue1)}}},
    {.name = "Mod Depth", .min = 0x00000000 /* 0 */, .max = 0x447A0000 /* 1000 */,
     .current = 0x43FA0000 /* 500 */, .targets = {{targetCode(1, kParamModAmountA)}}},
    {.name = "Left Out Amp", .min = 0x00000000 /* 0 */, .max = 0x42480000 /* 50 */,
     .current = 0x41F00001 /* 30.000002 */, .targets = {{targetCode(6, kParamOutLevelL)}}},
    {.name = "Right Out Amp", .min = 0x00000000 /* 0 */, .max = 0x42480000 /* 50 */,
     .current = 0x41F00001 /* 30.000002 */, .targets = {{targetCode(0, kParamOutLevelR)}}},
};

// EnvFol -> Comb Filter
constexpr FactoryModule kEnvFolCombFilterModules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .processType = kProcessEnvFollow,
     .dcOffset = 0x3F667381 /* 0.90019995 */, .decayCoef = 0x3F7FF48F /* 0.9998254 */,
     .filterFreq = 0x42B40A3D /* 90.02 */, .timeSamples = 0x45781E1D /* 3969.882 */, .outOn = {0, 0},
     .outLevel = {0x3F000000 /* 0.5 */, 0x3F000000 /* 0.5 */}, .modType = {kModDelay, kModNone},
     .modTarget = {2, 1}, .modAmount = {0x3F558105 /* 0.83399993 */, 0x3F800000 /* 1 */}},
    {.module = 1, .sourceType = kSourceStereoIn, .outLevel = {0x3F533333 /* 0.825 */, 0x3F533333 /* 0.825 */},
     .modType = {kModMix, kModMix}, .modTarget = {1, 2}},
    {.module = 2, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .dcOffset = 0x3CAC0830 /* 0.020999998 */, .filterFreq = 0x40066666 /* 2.1 */,
     .timeSamples = 0x42B93851 /* 92.60999 */, .outLevel = {0x3F533333 /* 0.825 */, 0x3F533333 /* 0.825 */},
     .modType = {kModMix, kModNone}, .modTarget = {1, 3},
     .modAmount = {0x40055326 /* 2.0832 */, 0x3F800000 /* 1 */}},
    {.module = 3, .sourceType = kSourceStereoIn, .processType = 0,
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
// The comb is a loop of two modules: module 1 mixes into module 2, and module 2 mixes back into
// module 1. Feedback is therefore the first mod amount of module 2, 208.32 for 2.0832, while
// DelayMod Depth belongs to the follower, module 0, which modulates the delay of module 2. Comb
// Delay 2.1 ms is stored as about 92.61 samples. Wet Mix drives four levels, since both modules of
// the loop are heard; all four hold 0.825, and they should stay equal, because one slider position
// stands for them all.
constexpr FactorySlider kEnvFolCombFilterSliders[] = {
    {.name = "EnvFol Time ms", .min = 0x40A00000 /* 5 */, .max = 0x43480000 /* 200 */,
     .current = 0x42B40A3D /* 90.02 */, .targets = {{targetCode(0, kParamProcessValue1)}}},
    {.name = "Comb Delay ms", .min = 0x00000000 /* 0 */, .max = 0x41200000 /* 10 */,
     .current = 0x40066666 /* 2.1 */, .targets = {{targetCode(2, kParamProcessValue1)}}},
    {.name = "DelayMod Depth", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */,
     .current = 0x42A6CCCC /* 83.399994 */, .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "Feedback", .min = 0x00000000 /* 0 */, .max = 0x43700000 /* 240 */,
     .current = 0x435051EC /* 208.32 */, .targets = {{targetCode(2, kParamModAmountA)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x42F00000 /* 120 */, .current = 0x42A50000 /* 82.5 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)},
                 {targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(3, kParamOutLevelL)}, {targetCode(3, kParamOutLevelR)}}},
};

// EnvFol -> Pitch Shift
constexpr FactoryModule kEnvFolPitchShiftModules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .processType = kProcessEnvFollow,
     .dcOffset = 0x3F666666 /* 0.9 */, .decayCoef = 0x3F7FF48E /* 0.99982536 */,
     .filterFreq = 0x42B40000 /* 90 */, .timeSamples = 0x45781001 /* 3969.0002 */, .outOn = {0, 0},
     .outLevel = {0x3F000000 /* 0.5 */, 0x3F000000 /* 0.5 */}, .modType = {kModMix, kModNone}},
    {.module = 1, .processType = kProcessLowPass, .dcOffset = 0x3CF5C28F /* 0.03 */,
     .filterFreq = 0x40400000 /* 3 */, .timeSamples = 0x43044CCD /* 132.3 */, .outOn = {0, 0},
     .outLevel = {0x3F0CCCCD /* 0.55 */, 0x3F0CCCCD /* 0.55 */}, .modType = {kModDelay, kModNone}},
    {.module = 2, .sourceType = kSourceStereoIn, .processType = kProcessDelay, .dcOffset = 0x3F333333 /* 0.7 */,
     .filterFreq = 0x428C0000 /* 70 */, .timeSamples = 0x4540F000 /* 3087 */,
     .outLevel = {0x3FB33333 /* 1.4 */, 0x3FB33333 /* 1.4 */}},
    {.module = 3, .sourceType = kSourceStereoIn, .processType = 0,
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
// What kParamProcessValue2 means depends on the process type of its module: for the followers in
// "De-clipper" and "Noise Gate" it is the threshold, for the low-pass here it is the Q. If a
// module changes its process type, its sliders have to be looked at again. The depth slider is on
// module 1, not on the follower, because the envelope is smoothed by the low-pass before it moves
// the delay. Its range runs from -200 to 200, so the sweep can be turned round, and 0 stops it.
// Delay time 70 ms is 3087 samples in module 2.
constexpr FactorySlider kEnvFolPitchShiftSliders[] = {
    {.name = "EnvFol Time ms", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */,
     .current = 0x42B40000 /* 90 */, .targets = {{targetCode(0, kParamProcessValue1)}}},
    {.name = "Lowpass Freq Hz", .min = 0x00000000 /* 0 */, .max = 0x40C00000 /* 6 */,
     .current = 0x40400000 /* 3 */, .targets = {{targetCode(1, kParamProcessValue1)}}},
    {.name = "Lowpass Q", .min = 0x00000000 /* 0 */, .max = 0x40000000 /* 2 */, .current = 0x3F800000 /* 1 */,
     .targets = {{targetCode(1, kParamProcessValue2)}}},
    {.name = "DelayMod Depth %", .min = 0xC3480000 /* -200 */, .max = 0x43480000 /* 200 */,
     .current = 0x42C80000 /* 100 */, .targets = {{targetCode(1, kParamModAmountA)}}},
    {.name = "Delay Time ms.", .min = 0x00000000 /* 0 */, .max = 0x430C0000 /* 140 */,
     .current = 0x428C0000 /* 70 */, .targets = {{targetCode(2, kParamProcessValue1)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x438C0000 /* 280 */, .current = 0x430C0000 /* 140 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x438C0000 /* 280 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(3, kParamOutLevelL)}, {targetCode(3, kParamOutLevelR)}}},
};

// EnvFol -> Ring Mod
constexpr FactoryModule kEnvFolRingModModules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .processType = kProcessEnvFollow,
     .dcOffset = 0x40A00000 /* 5 */, .decayCoef = 0x3F7FFDF1 /* 0.9999686 */, .filterFreq = 0x43FA0000 /* 500 */,
     .timeSamples = 0x46AC4400 /* 22050 */, .outOn = {0, 0},
     .outLevel = {0x3F000000 /* 0.5 */, 0x3F000000 /* 0.5 */}, .modType = {kModFreq, kModNone},
     .modAmount = {0x3F000000 /* 0.5 */, 0x3F800000 /* 1 */}},
    {.module = 1, .sourceType = kSourceSine, .frequency = 0x43960000 /* 300 */, .outOn = {0, 0},
     .modType = {kModRing, kModNone}},
    {.module = 2, .sourceType = kSourceStereoIn,
     .outLevel = {0x3E999999 /* 0.29999998 */, 0x3E999999 /* 0.29999998 */}},
    {.module = 4, .sourceType = kSourceStereoIn, .outLevel = {0x3F400000 /* 0.75 */, 0x3F400000 /* 0.75 */}},
};
// Only mod amounts and levels are scaled by a hundred here; the carrier is stored as it stands,
// 300 for .frequency 300. Freq Mod 50 is an amount of 0.5 on the follower, and its top of 400
// would be 4. The sine itself is not sent to the outputs (.outOn {0, 0}) and is heard just through
// its ring modulation, so Wet Mix acts on module 2 and Dry Mix on module 4, the fourth entry. The
// follower time of 500 ms gives 22050 samples and .decayCoef 0.9999686, which is 0.5 to the power
// 1/22050.
constexpr FactorySlider kEnvFolRingModSliders[] = {
    {.name = "EnvFol Time ms", .min = 0x40A00000 /* 5 */, .max = 0x447A0000 /* 1000 */,
     .current = 0x43FA0000 /* 500 */, .targets = {{targetCode(0, kParamProcessValue1)}}},
    {.name = "Freq Mod", .min = 0x00000000 /* 0 */, .max = 0x43C80000 /* 400 */, .current = 0x42480000 /* 50 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "Carrier Freq hz", .min = 0x40C00000 /* 6 */, .max = 0x44BB8000 /* 1500 */,
     .current = 0x43960000 /* 300 */, .targets = {{targetCode(1, kParamFrequency)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x42F00000 /* 120 */, .current = 0x41F00000 /* 30 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x42F00000 /* 120 */, .current = 0x42960000 /* 75 */,
     .targets = {{targetCode(4, kParamOutLevelL)}, {targetCode(4, kParamOutLevelR)}}},
};

// EnvFol->RingMod 2
constexpr FactoryModule kEnvFolRingMod2Modules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .processType = kProcessEnvFollow,
     .dcOffset = 0x40399999 /* 2.8999999 */, .decayCoef = 0x3F7FFC73 /* 0.9999458 */,
     .filterFreq = 0x43910000 /* 290 */, .timeSamples = 0x4647D401 /* 12789.001 */, .outOn = {0, 0},
     .outLevel = {0x3F000000 /* 0.5 */, 0x3F000000 /* 0.5 */}, .modType = {kModFreq, kModNone},
     .modAmount = {0x40147AE1 /* 2.32 */, 0x3F800000 /* 1 */}},
    {.module = 1, .sourceType = kSourceSine, .frequency = 0x448D4001 /* 1130.0001 */, .outOn = {0, 0},
     .modType = {kModRing, kModNone}, .modAmount = {0x40147AE1 /* 2.32 */, 0x3F800000 /* 1 */}},
    {.module = 2, .sourceType = kSourceStereoIn, .outLevel = {0x3F19999A /* 0.6 */, 0x3F19999A /* 0.6 */}},
    {.module = 3, .sourceType = kSourceStereoIn, .processType = 0,
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
    {.module = 4, .sourceType = kSourceStereoIn, .processType = kProcessSampleHold,
     .dcOffset = 0x4041EB85 /* 3.03 */, .filterFreq = 0x43978000 /* 303 */,
     .timeSamples = 0x4650C933 /* 13362.3 */, .outLevel = {0x3F19999A /* 0.6 */, 0x3F19999A /* 0.6 */},
     .modType = {kModNone, kModFreq}, .modTarget = {5, 1},
     .modAmount = {0x3F800000 /* 1 */, 0x409BD70A /* 4.87 */}},
};
// "AM Depth" sets the first amount of module 0, whose modulation type is kModFreq, so it changes
// how far the envelope bends the sine's frequency; 232 is 2.32. "Freq Mod Depth" must use
// kParamModAmountB: the first modulation of module 4 is kModNone, and the second is the kModFreq
// one that reaches module 1, with 487 for 4.87. The two frequency modulations thus add to one
// another on the same sine. The sample-and-hold time of module 4, 303 ms or 13362.3 samples, has
// no slider. Wet Mix covers modules 2 and 4, both at 0.6.
constexpr FactorySlider kEnvFolRingMod2Sliders[] = {
    {.name = "AM Depth", .min = 0x00000000 /* 0 */, .max = 0x43FA0000 /* 500 */, .current = 0x43680000 /* 232 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "Sine Freq Hz", .min = 0xC2C80000 /* -100 */, .max = 0x44FA0000 /* 2000 */,
     .current = 0x448D4001 /* 1130.0001 */, .targets = {{targetCode(1, kParamFrequency)}}},
    {.name = "RingMod Depth", .min = 0x00000000 /* 0 */, .max = 0x43FA0000 /* 500 */,
     .current = 0x43680000 /* 232 */, .targets = {{targetCode(1, kParamModAmountA)}}},
    {.name = "Freq Mod Depth", .min = 0x00000000 /* 0 */, .max = 0x447A0000 /* 1000 */,
     .current = 0x43F38000 /* 487 */, .targets = {{targetCode(4, kParamModAmountB)}}},
    {.name = "EnvFol Time ms", .min = 0x40A00000 /* 5 */, .max = 0x43FA0000 /* 500 */,
     .current = 0x43910000 /* 290 */, .targets = {{targetCode(0, kParamProcessValue1)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x42700001 /* 60.000004 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)},
                 {targetCode(4, kParamOutLevelL)}, {targetCode(4, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(3, kParamOutLevelL)}, {targetCode(3, kParamOutLevelR)}}},
};

// EnvRemover
constexpr FactoryModule kEnvRemoverModules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .processType = kProcessEnvFollow,
     .dcOffset = 0x3F000000 /* 0.5 */, .decayCoef = 0x3F7FEB67 /* 0.9996857 */,
     .filterFreq = 0x42480000 /* 50 */, .timeSamples = 0x4509D000 /* 2205 */, .outOn = {0, 0},
     .modType = {kModMix, kModNone}, .modTarget = {4, 1},
     .modAmount = {0xBFC00000 /* -1.5 */, 0x3F800000 /* 1 */}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessDelay, .dcOffset = 0x3F000000 /* 0.5 */,
     .filterFreq = 0x42480000 /* 50 */, .timeSamples = 0x4509D000 /* 2205 */, .outOn = {0, 0},
     .outLevel = {0x3FC00000 /* 1.5 */, 0x3FC00000 /* 1.5 */}, .modType = {kModMix, kModNone}},
    {.module = 2, .outLevel = {0x3F8CCCCD /* 1.1 */, 0x3F8CCCCD /* 1.1 */}, .ampModInputs = {1, 1}},
    {.module = 3, .moduleOn = 0, .sourceType = kSourceLeftIn, .outOn = {0, 1},
     .outLevel = {0x3E800000 /* 0.25 */, 0x3E800000 /* 0.25 */}},
    {.module = 4, .processType = kProcessDcOffset, .dcOffset = 0xBF000000 /* -0.5 */,
     .filterFreq = 0xC2480000 /* -50 */, .timeSamples = 0xC509D000 /* -2205 */, .outOn = {0, 0},
     .outLevel = {0x3F800000 /* 1 */, 0x40000000 /* 2 */}, .modType = {kModAmpl, kModNone}, .modTarget = {2, 5}},
    {.module = 5, .moduleOn = 0, .sourceType = kSourceStereoIn, .outOn = {0, 0}},
    {.module = 6, .moduleOn = 0, .sourceType = kSourceSaw, .frequency = 0x00000000 /* 0 */,
     .phaseOffset = 0x40490FDB /* 3.1415927 */, .outOn = {0, 0}, .modType = {kModMix, kModNone},
     .modTarget = {4, 7}},
    {.module = 7, .moduleOn = 0},
};
constexpr FactorySlider kEnvRemoverSliders[] = {
    {.name = "EnvFol Time ms", .min = 0x40A00000 /* 5 */, .max = 0x42C80000 /* 100 */,
     .current = 0x42481EB8 /* 50.03 */,
     .targets = {{targetCode(0, kParamProcessValue1)}, {targetCode(1, kParamProcessValue1)}},
     .scaleAfterEnd = kBitsOne},
    {.name = "AmpMod Depth", .min = 0xC3FA0000 /* -500 */, .max = 0x00000000 /* 0 */,
     .current = 0xC3160000 /* -150 */, .targets = {{targetCode(0, kParamModAmountA)}}, .scaleAfterEnd = kBitsOne},
    {.name = "DC Offset", .min = 0xC3960000 /* -300 */, .max = 0x00000000 /* 0 */,
     .current = 0xC2480000 /* -50 */, .targets = {{targetCode(4, kParamProcessValue1)}}, .scaleAfterEnd = kBitsOne},
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x43200000 /* 160 */,
     .current = 0x42DC0000 /* 110 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}, .scaleAfterEnd = kBitsOne},
};

// Lisper
// Modules as in "De-esser" where they refer to it.
constexpr FactoryModule kLisperModules[] = {
    kDeEsserModules[0],
    kDeEsserModules[1],
    kDeEsserModules[2],
    {.module = 3, .processType = kProcessLowPass, .dcOffset = 0x41F00000 /* 30 */,
     .filterFreq = 0x453B8000 /* 3000 */, .timeSamples = 0x48013301 /* 132300.02 */,
     .outLevel = {0x4019999A /* 2.4 */, 0x4019999A /* 2.4 */}},
    kDeEsserModules[4],
};
// Sliders as in "De-esser" where they refer to it.
constexpr FactorySlider kLisperSliders[] = {
    kDeEsserSliders[0],
    kDeEsserSliders[1],
    kDeEsserSliders[2],
    kDeEsserSliders[3],
    kDeEsserSliders[4],
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43C80000 /* 400 */,
     .current = 0x43700001 /* 240.00002 */,
     .targets = {{targetCode(3, kParamOutLevelL)}, {targetCode(3, kParamOutLevelR)}}},
    kDeEsserSliders[6],
};

// Noise Gate
constexpr FactoryModule kNoiseGateModules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .processType = kProcessEnvFollow,
     .dcOffset = 0x3E999999 /* 0.29999998 */, .decayCoef = 0x3F7FDDAC /* 0.9994762 */,
     .envThreshold = 0x3D4CCCCC /* 0.049999997 */, .filterFreq = 0x41F00000 /* 30 */,
     .timeSamples = 0x44A56000 /* 1323 */, .outOn = {0, 0}, .modType = {kModMix, kModNone}},
    {.module = 1, .processType = kProcessDcOffset, .dcOffset = 0x3F800000 /* 1 */,
     .filterFreq = 0x42C80000 /* 100 */, .timeSamples = 0x4589D000 /* 4410 */, .outOn = {0, 0},
     .modType = {kModMix, kModNone}, .modAmount = {0x41700000 /* 15 */, 0x3F800000 /* 1 */}},
    {.module = 2, .processType = kProcessPower, .dcOffset = 0x3C23D70A /* 0.01 */,
     .filterFreq = 0x3F800000 /* 1 */, .power = 0x3F800000 /* 1 */, .timeSamples = 0x42306667 /* 44.100002 */,
     .outOn = {0, 0}, .modType = {kModRing, kModNone}, .modTarget = {4, 3}},
    {.module = 4, .sourceType = kSourceStereoIn, .processType = kProcessDelay, .dcOffset = 0x3EB33333 /* 0.35 */,
     .filterFreq = 0x420C0000 /* 35 */, .timeSamples = 0x44C0F000 /* 1543.5 */,
     .outLevel = {0x3F266666 /* 0.65 */, 0x3F266666 /* 0.65 */}},
};
// A target may carry its own factor. The delay of module 4 follows the same slider as the
// follower, but 1.1666666 times as far: at 30 the follower has 30 ms and the delay 35 ms, the
// 1543.5 samples stored in its module, and at the top, 60, the delay has 70 ms. If the module's
// delay is changed alone, the factor no longer matches it. The threshold runs from 0 to 10
// percent, so 5 is .envThreshold 0.05, within rounding. Clipping Gain 1500 is an amount of 15 on
// module 1, which lifts the envelope before module 2 passes it on as ring modulation.
constexpr FactorySlider kNoiseGateSliders[] = {
    {.name = "EnvFol Time ms", .min = 0x00000000 /* 0 */, .max = 0x42700000 /* 60 */,
     .current = 0x41F00000 /* 30 */,
     .targets = {{targetCode(0, kParamProcessValue1)},
                 {targetCode(4, kParamProcessValue1), 0x3F955555 /* 1.1666666 */}}},
    {.name = "EnvFol Thresh", .min = 0x00000000 /* 0 */, .max = 0x41200000 /* 10 */,
     .current = 0x40A00000 /* 5 */, .targets = {{targetCode(0, kParamProcessValue2)}}},
    {.name = "Clipping Gain", .min = 0x00000000 /* 0 */, .max = 0x453B8000 /* 3000 */,
     .current = 0x44BB8000 /* 1500 */, .targets = {{targetCode(1, kParamModAmountA)}}},
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x42820000 /* 65 */,
     .targets = {{targetCode(4, kParamOutLevelL)}, {targetCode(4, kParamOutLevelR)}}},
};

// Simple Compressor
constexpr FactoryModule kSimpleCompressorModules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .processType = kProcessEnvFollow,
     .dcOffset = 0x3F800000 /* 1 */, .decayCoef = 0x3F7FF5B3 /* 0.9998428 */, .filterFreq = 0x42C80000 /* 100 */,
     .timeSamples = 0x4589D000 /* 4410 */, .outOn = {0, 0}, .modType = {kModMix, kModNone}, .modTarget = {4, 1},
     .modAmount = {0xBF800000 /* -1 */, 0x3F800000 /* 1 */}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessDelay, .dcOffset = 0x3F800000 /* 1 */,
     .filterFreq = 0x42C80000 /* 100 */, .timeSamples = 0x4589D000 /* 4410 */, .outOn = {0, 0},
     .outLevel = {0x3FC00000 /* 1.5 */, 0x3FC00000 /* 1.5 */}, .modType = {kModMix, kModMix}, .modTarget = {2, 3}},
    {.module = 2, .ampModInputs = {1, 1}},
    {.module = 4, .processType = kProcessDcOffset, .dcOffset = 0x3F800000 /* 1 */,
     .filterFreq = 0x42C80000 /* 100 */, .timeSamples = 0x4589D000 /* 4410 */, .outOn = {0, 0},
     .outLevel = {0x3F000000 /* 0.5 */, 0x00000000 /* 0 */}, .modType = {kModMix, kModNone},
     .modAmount = {0x3F000000 /* 0.5 */, 0x3F800000 /* 1 */}},
    {.module = 5, .processType = kProcessPower, .dcOffset = 0xBD4CCCCC /* -0.049999997 */,
     .filterFreq = 0xC0A00000 /* -5 */, .power = 0xC0A00000 /* -5 */, .timeSamples = 0xC35C8001 /* -220.50002 */,
     .outOn = {0, 0}, .outLevel = {0x00000000 /* 0 */, 0x40A00000 /* 5 */}, .modType = {kModAmpl, kModNone},
     .modTarget = {2, 6}},
};
// The time constant drives follower and delay alike; at 100 ms both hold 4410 samples. The power
// is process value 1 of module 5, so a new starting value also has to go into that module's
// .power, .filterFreq, .dcOffset (a hundredth, -0.05) and .timeSamples (-220.5). The range stops
// at -1 and so leaves out 0, where a power gives 1 for each nonzero input and the envelope would
// no longer have an effect. The slider starts at its lower end. Module 5 modulates the amplitude
// of module 2, the only module here with its outputs on, so the volume slider acts there.
constexpr FactorySlider kSimpleCompressorSliders[] = {
    {.name = "Time const. ms.", .min = 0x3CA3D70A /* 0.02 */, .max = 0x43C80000 /* 400 */,
     .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(0, kParamProcessValue1)}, {targetCode(1, kParamProcessValue1)}}},
    {.name = "Raise to power", .min = 0xC0A00000 /* -5 */, .max = 0xBF800000 /* -1 */,
     .current = 0xC0A00000 /* -5 */, .targets = {{targetCode(5, kParamProcessValue1)}}},
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */,
     .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
};

// Subliminablizer
constexpr FactoryModule kSubliminablizerModules[] = {
    {.module = 0, .sourceType = kSourceRightIn, .outLevel = {0x3FA66666 /* 1.3 */, 0x3FA66666 /* 1.3 */}},
    {.module = 1, .sourceType = kSourceRightIn, .processType = kProcessEnvFollow,
     .dcOffset = 0x3F000000 /* 0.5 */, .decayCoef = 0x3F7FEB67 /* 0.9996857 */,
     .filterFreq = 0x42480000 /* 50 */, .timeSamples = 0x4509D000 /* 2205 */, .outOn = {0, 0},
     .modType = {kModAmpl, kModNone}},
    {.module = 2, .sourceType = kSourceLeftIn,
     .outLevel = {0x3E4CCCCC /* 0.19999999 */, 0x3E4CCCCC /* 0.19999999 */}},
};
// The sliders do not follow module order: voice is module 2, from the left input, and music is
// module 0, from the right, so match them by targetCode and not by position. Voice Level 20 is
// .outLevel 0.2 within rounding, and its top of 30 keeps the stored level at or below 0.3; music
// starts at 1.3 and can reach 2. The follower on module 1 is not heard itself, and its depth has
// no slider. At 50 ms its .decayCoef is 0.9996857, which multiplied by itself 2205 times comes to
// one half, so the time acts as a half-life.
constexpr FactorySlider kSubliminablizerSliders[] = {
    {.name = "Voice Level", .min = 0x00000000 /* 0 */, .max = 0x41F00000 /* 30 */, .current = 0x41A00000 /* 20 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
    {.name = "Music Level", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */,
     .current = 0x43020000 /* 130 */,
     .targets = {{targetCode(0, kParamOutLevelL)}, {targetCode(0, kParamOutLevelR)}}},
    {.name = "EnvFol Time ms", .min = 0x40A00000 /* 5 */, .max = 0x42C80000 /* 100 */,
     .current = 0x42480000 /* 50 */, .targets = {{targetCode(1, kParamProcessValue1)}}},
};

// Each row ties a module table to the slider table written for it. The compiler accepts any
// pairing, but the target codes hold module numbers, so sliders from another preset would move the
// wrong modules. .delayBufferSize is 1 in the five presets without a kProcessDelay module and
// larger in the eight that have one; a delay added to one of the five calls for a larger size too.
// In "Lisper" the delay comes in through kDeEsserModules[2]. Descriptions split over two literals
// are joined with nothing between them, so the space at the end of the first part has to stay.
constexpr FactoryPreset kPresets[] = {
    {.name = "Ampl Env -> Freq Env",
     .description = "The amplitude envelope of the input controls the frequency envelope of a distorted sine wave.",
     .delayBufferSize = 1, .modules = kAmplEnvFreqEnvModules, .sliders = kAmplEnvFreqEnvSliders},
    {.name = "De-clipper",
     .description = "Simple De-clipper for signals recorded too hot. EnvFol sees a clipped signal, smoothes it by "
                    "lowering the Lowpass Freq. Adjust Thresh, Filt Mod Depth.",
     .delayBufferSize = 524288, .modules = kDeClipperModules, .sliders = kDeClipperSliders},
    {.name = "De-esser",
     .description = "An envelope follower detects 's' sounds  from the highpassed speech input. The resulting "
                    "signal is used to lowpass the input and attenuate sibilants.",
     .delayBufferSize = 524288, .modules = kDeEsserModules, .sliders = kDeEsserSliders},
    {.name = "Drums Gate Bass",
     .description = "Put bass on the left, drums on the right. Tracks the amplitude of the drums and uses it to "
                    "gate the bass.",
     .delayBufferSize = 1, .modules = kDrumsGateBassModules, .sliders = kDrumsGateBassSliders},
    {.name = "EnvFol -> Comb Filter",
     .description = "We track the amplitude envelope of the input and use it to delay-modulate  a comb filter, "
                    "resulting in a non-mechanical flange sweep.",
     .delayBufferSize = 524288, .modules = kEnvFolCombFilterModules, .sliders = kEnvFolCombFilterSliders},
    {.name = "EnvFol -> Pitch Shift",
     .description = "We track the amplitude envelope of the input and use it to delay modulate  the input, so the "
                    "pitch changes with the amplitude.",
     .delayBufferSize = 524288, .modules = kEnvFolPitchShiftModules, .sliders = kEnvFolPitchShiftSliders},
    {.name = "EnvFol -> Ring Mod",
     .description = "We track the amplitude envelope of the input and use that to control the Ring Modulation "
                    "frequency, avoiding a fixed or repetitive ring mod sound.",
     .delayBufferSize = 1, .modules = kEnvFolRingModModules, .sliders = kEnvFolRingModSliders},
    {.name = "EnvFol->RingMod 2",
     .description = "A weirder Envelope Follower -> Ring Mod patch.",
     .delayBufferSize = 1, .modules = kEnvFolRingMod2Modules, .sliders = kEnvFolRingMod2Sliders},
    {.name = "EnvRemover",
     .description = "The envelope is inverted, shifted, and used to AM the original signal to remove the envelope. "
                    "Adjust parameters to work with your material.",
     .delayBufferSize = 49152, .modules = kEnvRemoverModules, .sliders = kEnvRemoverSliders},
    {.name = "Lisper",
     .description = "Extreme de-esser.",
     .delayBufferSize = 524288, .modules = kLisperModules, .sliders = kLisperSliders},
    {.name = "Noise Gate",
     .description = "Noise Gate boosts the EnvFol output, clips it, and modulates the source. Raise EnvFol Thresh "
                    "&/or lower Clipping Gain to increase sensitivity.",
     .delayBufferSize = 262144, .modules = kNoiseGateModules, .sliders = kNoiseGateSliders},
    {.name = "Simple Compressor",
     .description = "A gentle dynamic compressor. Raise to power -5 for maximum compression.  (The Limiter may "
                    "compete with the Compressor...)",
     .delayBufferSize = 262144, .modules = kSimpleCompressorModules, .sliders = kSimpleCompressorSliders},
    {.name = "Subliminablizer",
     .description = "Put spoken voice on the left, music on the right. Tracks the music's level & drops the level "
                    "of the voice whenever the music gets soft.",
     .delayBufferSize = 1, .modules = kSubliminablizerModules, .sliders = kSubliminablizerSliders},
};
} // namespace

// Adds nothing of its own to the arguments but the category name and the preset table: bank and
// firstSlot go on to the writer as they come, so the caller has to see to it that the bank has
// room for the thirteen presets from firstSlot on. The result is the writer's, handed back
// unchanged. The tables are constexpr with static storage, so the function keeps no state between
// calls.
uint64_t fillEnvelopeFollowerCategory(PresetRecord* bank, uint64_t firstSlot)
{
    // No count is passed, as the length of kPresets is part of its array type. A row added to the
    // table is therefore picked up here without another edit, but it also makes this category take
    // up more of the bank.
    return writeFactoryPresets(bank, firstSlot, "Envelope Follower", kPresets);
}
