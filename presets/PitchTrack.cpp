// Factory presets of the "Pitch Track" category.
// The tracked pitch of the input sets oscillator frequencies, filter centres and delay
// times: whistles, calliope and theremin voices, a pitch wah and a resonant drone.
// A field a module leaves out holds the writer's value for a fresh module (PresetWriter.h).

#include "presets/FactoryCategories.h"
#include "presets/PresetWriter.h"

namespace
{

// Calliope: tracks L+R every 80 ms; a squared-off sine at twice the pitch on the semitone grid, with band-passed
// noise
constexpr FactoryModule kCalliopeModules[] = {
    {.module = 0, .sourceType = kSourceLRIn, .processType = kProcessPitchTrack,
     .pitchInterval = 0x455C8001 /* 3528.0002 */, .pitchMinPeriod = 147, .pitchMaxPeriod = 276, .outOn = {0, 0},
     .oscPhase = {0x40DF66F3 /* 6.981317 */, 0x40DF66F3 /* 6.981317 */},
     .trackedFreq = {0x438EB7EC /* 285.4369 */, 0x438EB7EC /* 285.4369 */}, .trackedFreqInputs = {8192, 0},
     .modType = {kModFreq, kModFilterFreq}, .modTarget = {1, 4},
     .modAmount = {0x40000000 /* 2 */, 0x40000000 /* 2 */}},
    {.module = 1, .sourceType = kSourceSine, .processType = kProcessQuantize,
     .frequency = 0x43DBFFFC /* 439.99988 */, .freqUnits = 0, .rateUnits = kUnitsHz,
     .quantSemitone = 0x3F800000 /* 1 */, .outOn = {0, 0}, .modType = {kModMix, kModNone}},
    {.module = 2, .processType = kProcessPower, .power = 0x3ECCCCCC /* 0.39999998 */,
     .outLevel = {0x3E999999 /* 0.29999998 */, 0x3E999999 /* 0.29999998 */}, .trackedFilterInputs = {20412, 0},
     .trackedFreqInputs = {45056, 2}},
    {.module = 4, .sourceType = kSourceNoise, .processType = kProcessBandPass, .frequency = 0x40C00000 /* 6 */,
     .filterFreq = 0x43FA0000 /* 500 */, .filterQ = 0x42C80000 /* 100 */,
     .outLevel = {0x41066666 /* 8.4 */, 0x41066666 /* 8.4 */}},
    {.module = 7, .sourceType = kSourceStereoIn, .processType = 0 /* names no process */,
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
// Each slider works in display units, and its .current restates the field it drives in the module
// table above. At the 44.1 kHz these figures imply, Lo 160 Hz gives 44100/160 = 275.6, held as
// pitchMaxPeriod 276, and Hi 300 Hz gives pitchMinPeriod 147: the low frequency sets the long
// period. 80 ms gives 3528 samples, and levels and mod amounts are percentages, so 840 means 8.4.
// Pitch Scale drives both mod amounts so that the tone and the noise filter keep the same ratio to
// the pitch. The hex words are float bit patterns, so an edit must change the word, not just the
// decimal beside it.
constexpr FactorySlider kCalliopeSliders[] = {
    {.name = "PitchTrk Lo  Hz", .min = 0x42480000 /* 50 */, .max = 0x43FA0000 /* 500 */,
     .current = 0x43200000 /* 160 */,
     .targets = {{targetCode(0, kParamProcessValue1)}}},
    {.name = "PitchTrk Hi  Hz", .min = 0x43160000 /* 150 */, .max = 0x43FA0000 /* 500 */,
     .current = 0x43960000 /* 300 */,
     .targets = {{targetCode(0, kParamProcessValue2)}}},
    {.name = "PitchTrk Int ms", .min = 0x41A00000 /* 20 */, .max = 0x43200000 /* 160 */,
     .current = 0x42A00000 /* 80 */,
     .targets = {{targetCode(0, kParamPhase)}}},
    {.name = "Pitch Scale", .min = 0x00000000 /* 0 */, .max = 0x43C80000 /* 400 */,
     .current = 0x43480000 /* 200 */,
     .targets = {{targetCode(0, kParamModAmountA)}, {targetCode(0, kParamModAmountB)}}},
    {.name = "Tone Volume", .min = 0x00000000 /* 0 */, .max = 0x42960000 /* 75 */, .current = 0x41F00000 /* 30 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
    {.name = "Noise Volume", .min = 0x00000000 /* 0 */, .max = 0x44960000 /* 1200 */,
     .current = 0x44520000 /* 840 */,
     .targets = {{targetCode(4, kParamOutLevelL)}, {targetCode(4, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// PitchTrack Bandpass: a band-pass on the input centred at four times the tracked pitch
constexpr FactoryModule kPitchTrackBandpassModules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .processType = kProcessPitchTrack,
     .pitchInterval = 0x4489D000 /* 1102.5 */, .pitchMinPeriod = 147, .pitchMaxPeriod = 276, .outOn = {0, 0},
     .oscPhase = {0x40DF66F3 /* 6.981317 */, 0x40DF66F3 /* 6.981317 */},
     .trackedFreq = {0x4348AEBE /* 200.68259 */, 0x434F0AD1 /* 207.04225 */},
     .modType = {kModFilterFreq, kModNone}, .modAmount = {0x40800000 /* 4 */, kBitsOne}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessBandPass,
     .filterFreq = 0x3F800000 /* 1 */, .filterQ = 0x40A00000 /* 5 */,
     .outLevel = {0x3FA00000 /* 1.25 */, 0x3FA00000 /* 1.25 */}},
    {.module = 2, .sourceType = kSourceStereoIn, .outLevel = {0x3F000000 /* 0.5 */, 0x3F000000 /* 0.5 */}},
};
// The meaning of a parameter code depends on the process of the module it addresses.
// kParamProcessValue2 is the upper pitch limit on module 0, a tracker, but the Q on module 1, a
// band-pass. Q is passed as it stands, 5 for 5, while FilterFrq Scale is a percentage: 400 stands
// for a modAmount of 4, so a tracked 200 Hz puts the centre at 800 Hz, two octaves up. The full
// travel of 800 reaches eight times the pitch. The tracking interval of 1102.5 samples, 25 ms, has
// no slider here and can be changed only in the module table.
constexpr FactorySlider kPitchTrackBandpassSliders[] = {
    {.name = "PitchTrk Lo  Hz", .min = 0x42480000 /* 50 */, .max = 0x43FA0000 /* 500 */,
     .current = 0x43200000 /* 160 */,
     .targets = {{targetCode(0, kParamProcessValue1)}}},
    {.name = "PitchTrk Hi  Hz", .min = 0x43160000 /* 150 */, .max = 0x43FA0000 /* 500 */,
     .current = 0x43960000 /* 300 */,
     .targets = {{targetCode(0, kParamProcessValue2)}}},
    {.name = "FilterFrq Scale", .min = 0x00000000 /* 0 */, .max = 0x44480000 /* 800 */,
     .current = 0x43C80000 /* 400 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "Filter Q", .min = 0x3F800000 /* 1 */, .max = 0x41200000 /* 10 */, .current = 0x40A00000 /* 5 */,
     .targets = {{targetCode(1, kParamProcessValue2)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x437A0000 /* 250 */, .current = 0x42FA0000 /* 125 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x437A0000 /* 250 */, .current = 0x42480000 /* 50 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
};

// PitchTrack Whistle: noise through a narrow band-pass at four times the tracked pitch, mostly left; the input 60
// ms late, mostly right
constexpr FactoryModule kPitchTrackWhistleModules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .processType = kProcessPitchTrack,
     .pitchInterval = 0x445C8001 /* 882.00006 */, .pitchMinPeriod = 147, .pitchMaxPeriod = 276, .outOn = {0, 0},
     .oscPhase = {0xC248C248 /* -50.189728 */, 0xC2C2C2C2 /* -97.38039 */},
     .trackedFreq = {0x433A1371 /* 186.07594 */, 0x433A1371 /* 186.07594 */},
     .modType = {kModFilterFreq, kModNone}, .modAmount = {0x40800000 /* 4 */, kBitsOne}},
    {.module = 1, .sourceType = kSourceNoise, .processType = kProcessBandPass, .noteIndex = 7,
     .frequency = 0x44106611 /* 577.5948 */, .freqUnits = 2, .filterFreq = 0x43FA0000 /* 500 */,
     .filterQ = 0x432A0000 /* 170 */, .outLevel = {0x40B33333 /* 5.6 */, 0x3FB33333 /* 1.4 */}},
    {.module = 2, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x45256000 /* 2646 */, .outLevel = {0x3EAA3D70 /* 0.33249998 */, 0x3FAA3D70 /* 1.3299999 */}},
};
// The optional second value of a target multiplies the slider before it reaches that parameter,
// which lets one control keep a stereo balance. Wet Mix at 560 gives 5.6 on the left and 560 *
// 0.25 = 140, or 1.4, on the right. Dry Mix names the right side first and scales the left: 133
// gives 1.33 and 33.25, or 0.3325. Those products must agree with the outLevel pairs of modules 1
// and 2, so a new balance means changing the factor and the module levels together. At Q 170 a
// centre of 800 Hz passes a band only about 4.7 Hz wide, which turns noise into a pitched whistle.
constexpr FactorySlider kPitchTrackWhistleSliders[] = {
    {.name = "PitchTrk Lo  hz", .min = 0x42480000 /* 50 */, .max = 0x43FA0000 /* 500 */,
     .current = 0x43200000 /* 160 */,
     .targets = {{targetCode(0, kParamProcessValue1)}}},
    {.name = "PitchTrk Hi  hz", .min = 0x43160000 /* 150 */, .max = 0x43FA0000 /* 500 */,
     .current = 0x43960000 /* 300 */,
     .targets = {{targetCode(0, kParamProcessValue2)}}},
    {.name = "FilterFrq Scale", .min = 0x00000000 /* 0 */, .max = 0x44480000 /* 800 */,
     .current = 0x43C80000 /* 400 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "Filter Q", .min = 0x40A00000 /* 5 */, .max = 0x437A0000 /* 250 */, .current = 0x432A0000 /* 170 */,
     .targets = {{targetCode(1, kParamProcessValue2)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x447A0000 /* 1000 */, .current = 0x440C0000 /* 560 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR), 0x3E800000 /* 0.25 */}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x447A0000 /* 1000 */, .current = 0x43050000 /* 133 */,
     .targets = {{targetCode(2, kParamOutLevelR)}, {targetCode(2, kParamOutLevelL), 0x3E800000 /* 0.25 */}}},
};

// PitchTrack Whistle 2: the whistle of PitchTrack Whistle with equal left and right levels
constexpr FactoryModule kPitchTrackWhistle2Modules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .processType = kProcessPitchTrack,
     .pitchInterval = 0x445C8001 /* 882.00006 */, .pitchMinPeriod = 147, .pitchMaxPeriod = 276, .outOn = {0, 0},
     .oscPhase = {0x40DF66F3 /* 6.981317 */, 0x40DF66F3 /* 6.981317 */},
     .trackedFreq = {0x434A4B28 /* 202.29358 */, 0x437E2DBE /* 254.17868 */},
     .modType = {kModFilterFreq, kModNone}, .modAmount = {0x40800000 /* 4 */, kBitsOne}},
    {.module = 1, .sourceType = kSourceNoise, .processType = kProcessBandPass, .noteIndex = 7,
     .frequency = 0x44106611 /* 577.5948 */, .freqUnits = 2, .filterFreq = 0x43FA0000 /* 500 */,
     .filterQ = 0x432A0000 /* 170 */, .outLevel = {0x40800000 /* 4 */, 0x40800000 /* 4 */}},
    {.module = 2, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x45256000 /* 2646 */},
};
// The level targets carry no factor, so each mix slider moves left and right equally: Wet Mix 400
// matches the 4 in both halves of module 1's outLevel. Module 2 leaves outLevel out, so the Dry
// Mix setting of 100 has to agree with the level the writer gives a fresh module, and a change to
// that default would part the two. FilterFrq Scale stops at 500 here, which keeps the centre at or
// below five times the pitch: with the upper limit at 300 Hz that is 1500 Hz, where a travel of
// 800 would reach 2400 Hz. The 60 ms delay of the dry path has no slider.
constexpr FactorySlider kPitchTrackWhistle2Sliders[] = {
    {.name = "PitchTrk Lo  hz", .min = 0x42480000 /* 50 */, .max = 0x43FA0000 /* 500 */,
     .current = 0x43200000 /* 160 */,
     .targets = {{targetCode(0, kParamProcessValue1)}}},
    {.name = "PitchTrk Hi  hz", .min = 0x43160000 /* 150 */, .max = 0x43FA0000 /* 500 */,
     .current = 0x43960000 /* 300 */,
     .targets = {{targetCode(0, kParamProcessValue2)}}},
    {.name = "FilterFrq Scale", .min = 0x00000000 /* 0 */, .max = 0x43FA0000 /* 500 */,
     .current = 0x43C80000 /* 400 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "Filter Q", .min = 0x40A00000 /* 5 */, .max = 0x437A0000 /* 250 */, .current = 0x432A0000 /* 170 */,
     .targets = {{targetCode(1, kParamProcessValue2)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x44160000 /* 600 */, .current = 0x43C80000 /* 400 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x44160000 /* 600 */, .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
};

// PitchTrack Whistle + Vib: the whistle with a 6 Hz vibrato of the band-pass centre, +/-50 Hz
constexpr FactoryModule kPitchTrackWhistleVibModules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .processType = kProcessPitchTrack,
     .pitchInterval = 0x445C8001 /* 882.00006 */, .pitchMinPeriod = 147, .pitchMaxPeriod = 276, .outOn = {0, 0},
     .oscPhase = {0x00000000 /* 0 */, 0x00000000 /* 0 */},
     .trackedFreq = {0x43593DCB /* 217.24138 */, 0x43593DCB /* 217.24138 */},
     .modType = {kModFilterFreq, kModNone}, .modAmount = {0x40800000 /* 4 */, kBitsOne}},
    {.module = 1, .sourceType = kSourceNoise, .processType = kProcessBandPass, .noteIndex = 7,
     .frequency = 0x44106611 /* 577.5948 */, .freqUnits = 2, .filterFreq = 0x43FA0000 /* 500 */,
     .filterQ = 0x432A0000 /* 170 */, .outLevel = {0x40800001 /* 4.0000005 */, 0x40800001 /* 4.0000005 */}},
    {.module = 4, .sourceType = kSourceSine, .frequency = 0x40C00000 /* 6 */, .outOn = {0, 0},
     .modType = {kModFilterFreq, kModNone}, .modTarget = {1, 5},
     .modAmount = {0x3DCCCCCC /* 0.099999994 */, kBitsOne}},
    {.module = 5, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .timeSamples = 0x45256000 /* 2646 */, .outLevel = {0x3F999999 /* 1.1999999 */, 0x3F999999 /* 1.1999999 */}},
};
// Two modulators act on the band-pass centre of module 1, and each has its own depth slider.
// FilterFrq Scale sets how far the tracker in module 0 moves it, and Vibrato Depth sets the swing
// of the sine in module 4. A depth of 10 is a modAmount of 0.1, which matches the 50 Hz swing as a
// tenth of the filterFreq of 500, so the full 20 would give 100 Hz either way. Editing filterFreq
// would therefore alter the vibrato as well. The 6 Hz rate is fixed in the module table. Dry Mix
// addresses module 5, because the dry delay sits there in this preset.
constexpr FactorySlider kPitchTrackWhistleVibSliders[] = {
    {.name = "PitchTrk Lo  hz", .min = 0x42480000 /* 50 */, .max = 0x43FA0000 /* 500 */,
     .current = 0x43200000 /* 160 */,
     .targets = {{targetCode(0, kParamProcessValue1)}}},
    {.name = "PitchTrk Hi  hz", .min = 0x43160000 /* 150 */, .max = 0x43FA0000 /* 500 */,
     .current = 0x43960000 /* 300 */,
     .targets = {{targetCode(0, kParamProcessValue2)}}},
    {.name = "FilterFrq Scale", .min = 0x00000000 /* 0 */, .max = 0x44480000 /* 800 */,
     .current = 0x43C80000 /* 400 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "Filter Q", .min = 0x40A00000 /* 5 */, .max = 0x437A0000 /* 250 */, .current = 0x432A0000 /* 170 */,
     .targets = {{targetCode(1, kParamProcessValue2)}}},
    {.name = "Vibrato Depth", .min = 0x00000000 /* 0 */, .max = 0x41A00000 /* 20 */,
     .current = 0x41200000 /* 10 */,
     .targets = {{targetCode(4, kParamModAmountA)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x44480000 /* 800 */,
     .current = 0x43C80002 /* 400.00006 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43700000 /* 240 */, .current = 0x42F00000 /* 120 */,
     .targets = {{targetCode(5, kParamOutLevelL)}, {targetCode(5, kParamOutLevelR)}}},
};

// PitchTrack->RingMod: a sine at twice the tracked pitch ring-modulates the input
constexpr FactoryModule kPitchTrackToRingModModules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .processType = kProcessPitchTrack,
     .pitchInterval = 0x445C8001 /* 882.00006 */, .pitchMinPeriod = 147, .pitchMaxPeriod = 276, .outOn = {0, 0},
     .oscPhase = {0x3B680592 /* 0.003540371 */, 0x3B680592 /* 0.003540371 */},
     .trackedFreq = {0x43375E34 /* 183.36798 */, 0x432E4EED /* 174.3083 */}, .modType = {kModFreq, kModNone},
     .modAmount = {0x40000000 /* 2 */, kBitsOne}},
    {.module = 1, .sourceType = kSourceSine, .frequency = 0x3F800000 /* 1 */, .outOn = {0, 0},
     .modType = {kModRing, kModNone}},
    {.module = 2, .sourceType = kSourceStereoIn},
    {.module = 4, .sourceType = kSourceStereoIn,
     .outLevel = {0x3ECCCCCC /* 0.39999998 */, 0x3ECCCCCC /* 0.39999998 */}},
};
// Modules 2 and 4 both take the stereo input: Wet Mix sets the ring-modulated copy in module 2 and
// Dry Mix the plain one in module 4. The sine in module 1 has its outputs off, so it gets no level
// slider and is heard only through its effect on the wet copy. Freq Mod Depth 200 means twice the
// pitch: a tracked 180 Hz gives a 360 Hz sine, and multiplying a 180 Hz input by it yields the
// difference, 180 Hz, and the sum, 540 Hz, which stay harmonic to the note. The interval runs from
// 15 to 50 ms, or 661.5 to 2205 samples, and 20 ms matches the 882 stored above.
constexpr FactorySlider kPitchTrackToRingModSliders[] = {
    {.name = "PitchTrk Lo hz", .min = 0x42480000 /* 50 */, .max = 0x43FA0000 /* 500 */,
     .current = 0x43200000 /* 160 */,
     .targets = {{targetCode(0, kParamProcessValue1)}}},
    {.name = "PitchTrk Hi hz", .min = 0x43160000 /* 150 */, .max = 0x43FA0000 /* 500 */,
     .current = 0x43960000 /* 300 */,
     .targets = {{targetCode(0, kParamProcessValue2)}}},
    {.name = "PitchTrk Int ms", .min = 0x41700000 /* 15 */, .max = 0x42480000 /* 50 */,
     .current = 0x41A00000 /* 20 */,
     .targets = {{targetCode(0, kParamPhase)}}},
    {.name = "Freq Mod Depth", .min = 0x00000000 /* 0 */, .max = 0x43FA0000 /* 500 */,
     .current = 0x43480000 /* 200 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x42200000 /* 40 */,
     .targets = {{targetCode(4, kParamOutLevelL)}, {targetCode(4, kParamOutLevelR)}}},
};

// PitchTrack->SitarDrone: a resonant feedback delay lengthened by 0.9 tracked periods
constexpr FactoryModule kPitchTrackToSitarDroneModules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .outLevel = {0x3F666666 /* 0.9 */, 0x3F666666 /* 0.9 */},
     .modType = {kModMix, kModNone}, .modAmount = {0x3E199999 /* 0.14999999 */, kBitsOne}},
    {.module = 1, .processType = kProcessDelay, .timeSamples = 0x418D1EB9 /* 17.640001 */,
     .outLevel = {0x3F666666 /* 0.9 */, 0x3F666666 /* 0.9 */}, .modType = {kModMix, kModNone},
     .modTarget = {1, 2}, .modAmount = {0x3FFD70A3 /* 1.9799999 */, kBitsOne}},
    {.module = 2, .sourceType = kSourceStereoIn, .processType = kProcessPitchTrack,
     .pitchInterval = 0x445C8001 /* 882.00006 */, .pitchMinPeriod = 147, .pitchMaxPeriod = 276, .outOn = {0, 0},
     .oscPhase = {0x3DF6BC80 /* 0.12047672 */, 0x3DF6BC80 /* 0.12047672 */},
     .trackedFreq = {0x4337C000 /* 183.75 */, 0x433884D2 /* 184.51883 */}, .modType = {kModDelay, kModNone},
     .modTarget = {1, 3}, .modAmount = {0x3F666666 /* 0.9 */, kBitsOne}},
};
constexpr FactorySlider kPitchTrackToSitarDroneSliders[] = {
    {.name = "Delay Time ms", .min = 0x00000000 /* 0 */, .max = 0x40000000 /* 2 */,
     .current = 0x3ECCCCCD /* 0.4 */,
     .targets = {{targetCode(1, kParamProcessValue1)}}},
    {.name = "Feedback", .min = 0xC2B40000 /* -90 */, .max = 0x43460000 /* 198 */, .current = 0x43460000 /* 198 */,
     .targets = {{targetCode(1, kParamModAmountA)}}},
    {.name = "DelayMod Depth", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */,
     .current = 0x42B40000 /* 90 */,
     .targets = {{targetCode(2, kParamModAmountA)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x42B40000 /* 90 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x42B40000 /* 90 */,
     .targets = {{targetCode(0, kParamOutLevelL)}, {targetCode(0, kParamOutLevelR)}}},
};

// Pitch Wah: a low-pass on the input at six times the tracked pitch
constexpr FactoryModule kPitchWahModules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .processType = kProcessPitchTrack,
     .pitchInterval = 0x445C8001 /* 882.00006 */, .pitchMinPeriod = 147, .pitchMaxPeriod = 441, .outOn = {0, 0},
     .oscPhase = {0x00000000 /* 0 */, 0x00000000 /* 0 */},
     .trackedFreq = {0x432B6DB7 /* 171.42857 */, 0x43213E3F /* 161.24315 */},
     .modType = {kModFilterFreq, kModNone}, .modAmount = {0x40C00000 /* 6 */, kBitsOne}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessLowPass,
     .filterFreq = 0x42480000 /* 50 */, .filterQ = 0x3FE66666 /* 1.8 */,
     .outLevel = {0x3FC00000 /* 1.5 */, 0x3FC00000 /* 1.5 */}},
    {.module = 2, .sourceType = kSourceStereoIn, .outLevel = {0x3E19999A /* 0.15 */, 0x3E19999A /* 0.15 */}},
};
// Delay Mod Depth writes the modAmount of module 0, whose modType is kModFilterFreq, so what it
// scales is the low-pass cutoff. At 600 the cutoff is six times the pitch, for example about 1029
// Hz for a tracked 171.4 Hz. The pitch limits have no sliders in this preset: periods of 147 to
// 441 samples mean 300 down to 100 Hz, a lower floor than the 160 Hz of the other presets, and the
// cutoff sweeps from 600 to 1800 Hz at this depth. Filter Q is passed as it stands, while the two
// mix sliders are percentages, 150 for 1.5 and 15 for 0.15.
constexpr FactorySlider kPitchWahSliders[] = {
    {.name = "Filter Q", .min = 0x3DCCCCCD /* 0.1 */, .max = 0x40A00000 /* 5 */, .current = 0x3FE66666 /* 1.8 */,
     .targets = {{targetCode(1, kParamProcessValue2)}}},
    {.name = "Delay Mod Depth", .min = 0x00000000 /* 0 */, .max = 0x44480000 /* 800 */,
     .current = 0x44160000 /* 600 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43C80000 /* 400 */, .current = 0x43160000 /* 150 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43C80000 /* 400 */,
     .current = 0x41700001 /* 15.000001 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
};

// Slide Whistle: a distorted sine and band-passed noise at four times the pitch of L+R, levelled by an envelope
// follower
constexpr FactoryModule kSlideWhistleModules[] = {
    {.module = 0, .sourceType = kSourceLRIn, .processType = kProcessPitchTrack,
     .pitchInterval = 0x445C8001 /* 882.00006 */, .pitchMinPeriod = 147, .pitchMaxPeriod = 276, .outOn = {0, 0},
     .oscPhase = {0x40DF66F3 /* 6.981317 */, 0x40DF66F3 /* 6.981317 */},
     .trackedFreq = {0x4388F4DF /* 273.91306 */, 0x4388F4DF /* 273.91306 */}, .trackedFreqInputs = {8192, 0},
     .modType = {kModFreq, kModFilterFreq}, .modTarget = {1, 2},
     .modAmount = {0x40800000 /* 4 */, 0x40800000 /* 4 */}},
    {.module = 1, .sourceType = kSourceSine, .processType = kProcessPower,
     .frequency = 0x43DBFFFC /* 439.99988 */, .freqUnits = 0, .rateUnits = kUnitsHz,
     .power = 0x3F400000 /* 0.75 */, .outLevel = {0x3F866666 /* 1.05 */, 0x3F866666 /* 1.05 */},
     .ampModInputs = {1, 1}},
    {.module = 2, .sourceType = kSourceNoise, .processType = kProcessBandPass,
     .frequency = 0x43DBFFFC /* 439.99988 */, .freqUnits = 0, .rateUnits = kUnitsHz,
     .filterFreq = 0x43480000 /* 200 */, .filterQ = 0x43160000 /* 150 */,
     .outLevel = {0x41066666 /* 8.4 */, 0x41066666 /* 8.4 */}, .ampModInputs = {1, 1},
     .trackedFreqInputs = {45056, 2}},
    {.module = 4, .sourceType = kSourceSine, .frequency = 0x40C00000 /* 6 */, .outOn = {0, 0},
     .modType = {kModFreq, kModNone}, .modTarget = {1, 5}, .modAmount = {0x3C23D70A /* 0.01 */, kBitsOne}},
    {.module = 5, .sourceType = kSourceLRIn, .processType = kProcessDelay,
     .timeSamples = 0x44DC8001 /* 1764.0001 */, .outOn = {0, 0}, .modType = {kModMix, kModNone}},
    {.module = 6, .processType = kProcessEnvFollow, .decayCoef = 0x3F7FBB5D /* 0.9989527 */,
     .envThreshold = 0x3DCCCCCC /* 0.099999994 */, .timeSamples = 0x44256000 /* 661.5 */, .outOn = {0, 0},
     .modType = {kModAmpl, kModAmpl}, .modTarget = {1, 2}},
    {.module = 7, .sourceType = kSourceStereoIn, .processType = 0 /* names no process */,
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
// Pitch Scale has to drive both mod amounts of module 0, because A moves the sine in module 1 and
// B the noise filter in module 2: moved apart, the breath noise would leave the pitch of the tone.
// Power Distort reaches the exponent of module 1 through kParamProcessValue1, the code that means
// the lower pitch limit on module 0, and it is not a percentage. Tone Volume and Noise Volume set
// the balance, 1.05 against 8.4, while the follower in module 6 modulates the amplitude of both
// modules. Its 40 ms input delay, 1764 samples and so two tracking intervals of 20 ms, stays
// fixed.
constexpr FactorySlider kSlideWhistleSliders[] = {
    {.name = "PitchTrk Lo  Hz", .min = 0x42480000 /* 50 */, .max = 0x43FA0000 /* 500 */,
     .current = 0x43200000 /* 160 */,
     .targets = {{targetCode(0, kParamProcessValue1)}}},
    {.name = "PitchTrk Hi  Hz", .min = 0x43160000 /* 150 */, .max = 0x43FA0000 /* 500 */,
     .current = 0x43960000 /* 300 */,
     .targets = {{targetCode(0, kParamProcessValue2)}}},
    {.name = "Pitch Scale %", .min = 0x00000000 /* 0 */, .max = 0x44480000 /* 800 */,
     .current = 0x43C80000 /* 400 */,
     .targets = {{targetCode(0, kParamModAmountA)}, {targetCode(0, kParamModAmountB)}}},
    {.name = "Power Distort", .min = 0x3ECCCCCD /* 0.4 */, .max = 0x40000000 /* 2 */,
     .current = 0x3F400000 /* 0.75 */,
     .targets = {{targetCode(1, kParamProcessValue1)}}},
    {.name = "Tone Volume", .min = 0x00000000 /* 0 */, .max = 0x44BB8000 /* 1500 */,
     .current = 0x42D20000 /* 105 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
    {.name = "Noise Volume", .min = 0x00000000 /* 0 */, .max = 0x44BB8000 /* 1500 */,
     .current = 0x44520000 /* 840 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43C80000 /* 400 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// Theremin: four trackers at different intervals set a phase-shaped sine to twice their mean, with a 6 Hz vibrato
constexpr FactoryModule kThereminModules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .processType = kProcessPitchTrack,
     .pitchInterval = 0x44AB1BA6 /* 1368.864 */, .pitchMinPeriod = 147, .pitchMaxPeriod = 276, .outOn = {0, 0},
     .oscPhase = {0x40DF66F3 /* 6.981317 */, 0x40DF66F3 /* 6.981317 */},
     .trackedFreq = {0x438998F6 /* 275.195 */, 0x438998F6 /* 275.195 */}, .trackedFreqInputs = {8192, 0},
     .modType = {kModFreq, kModNone}, .modTarget = {2, 1}, .modAmount = {0x3F000000 /* 0.5 */, kBitsOne}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessPitchTrack,
     .pitchInterval = 0x44CC39C8 /* 1633.8057 */, .pitchMinPeriod = 147, .pitchMaxPeriod = 276, .outOn = {0, 0},
     .oscPhase = {0x00000000 /* 0 */, 0x00000000 /* 0 */},
     .trackedFreq = {0x4379DBBD /* 249.85835 */, 0x4379DBBD /* 249.85835 */}, .trackedFreqInputs = {6144, 0},
     .modType = {kModFreq, kModNone}, .modAmount = {0x3F000000 /* 0.5 */, kBitsOne}},
    {.module = 2, .sourceType = kSourceSine, .processType = kProcessPhaseShape,
     .frequency = 0x43DBFFFC /* 439.99988 */, .freqUnits = 0, .rateUnits = kUnitsHz,
     .phaseShape = 0x3DCCCCCC /* 0.099999994 */,
     .outLevel = {0x3ECCCCCC /* 0.39999998 */, 0x3ECCCCCC /* 0.39999998 */}, .trackedFreqInputs = {2, 2}},
    {.module = 4, .sourceType = kSourceStereoIn, .processType = kProcessPitchTrack,
     .pitchInterval = 0x44ED57E7 /* 1898.747 */, .pitchMinPeriod = 147, .pitchMaxPeriod = 276, .outOn = {0, 0},
     .oscPhase = {0x00000000 /* 0 */, 0x00000000 /* 0 */},
     .trackedFreq = {0x4369F3C7 /* 233.95226 */, 0x4369F3C7 /* 233.95226 */}, .modType = {kModFreq, kModNone},
     .modTarget = {2, 5}, .modAmount = {0x3F000000 /* 0.5 */, kBitsOne}},
    {.module = 5, .sourceType = kSourceStereoIn, .processType = kProcessPitchTrack,
     .pitchInterval = 0x4512450F /* 2340.3162 */, .pitchMinPeriod = 147, .pitchMaxPeriod = 276, .outOn = {0, 0},
     .oscPhase = {0x00000000 /* 0 */, 0x00000000 /* 0 */},
     .trackedFreq = {0x435F4A88 /* 223.29114 */, 0x435F4A88 /* 223.29114 */}, .modType = {kModFreq, kModNone},
     .modTarget = {2, 6}, .modAmount = {0x3F000000 /* 0.5 */, kBitsOne}},
    {.module = 6, .sourceType = kSourceSine, .frequency = 0x40C00000 /* 6 */, .outOn = {0, 0},
     .modType = {kModFreq, kModNone}, .modTarget = {2, 7}, .modAmount = {0x3D75C28F /* 0.06 */, kBitsOne}},
    {.module = 7, .sourceType = kSourceStereoIn, .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
// The four trackers share each of their sliders, so they keep equal limits and weights. The
// interval factors equal 37/31, 43/31 and 53/31: from 31.04 ms they give about 37.05, 43.06 and
// 53.07 ms, matching the 1633.8, 1898.7 and 2340.3 samples stored above. Unequal intervals keep
// the trackers from updating in step, which breaks a pitch change into smaller moves. Each adds
// half its pitch, and four halves make twice the mean: 275.2, 249.9, 234.0 and 223.3 Hz sum to
// 982.3, so they contribute 491.1 Hz. A tracker added or removed would shift the pitch unless
// Pitch Scale is adjusted.
constexpr FactorySlider kThereminSliders[] = {
    {.name = "PitchTrk Lo hz", .min = 0x42480000 /* 50 */, .max = 0x43FA0000 /* 500 */,
     .current = 0x43200000 /* 160 */,
     .targets = {{targetCode(0, kParamProcessValue1)}, {targetCode(1, kParamProcessValue1)},
                 {targetCode(4, kParamProcessValue1)}, {targetCode(5, kParamProcessValue1)}}},
    {.name = "PitchTrk Hi hz", .min = 0x43160000 /* 150 */, .max = 0x44FA0000 /* 2000 */,
     .current = 0x43960000 /* 300 */,
     .targets = {{targetCode(0, kParamProcessValue2)}, {targetCode(1, kParamProcessValue2)},
                 {targetCode(4, kParamProcessValue2)}, {targetCode(5, kParamProcessValue2)}}},
    {.name = "PitchTrk Int ms", .min = 0x41A00000 /* 20 */, .max = 0x42C80000 /* 100 */,
     .current = 0x41F851EC /* 31.04 */,
     .targets = {{targetCode(0, kParamPhase)}, {targetCode(1, kParamPhase), 0x3F98C632 /* 1.1935484 */},
                 {targetCode(4, kParamPhase), 0x3FB18C63 /* 1.3870968 */},
                 {targetCode(5, kParamPhase), 0x3FDAD6B6 /* 1.7096775 */}}},
    {.name = "Pitch Scale %", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x42480000 /* 50 */,
     .targets = {{targetCode(0, kParamModAmountA)}, {targetCode(1, kParamModAmountA)},
                 {targetCode(4, kParamModAmountA)}, {targetCode(5, kParamModAmountA)}}},
    {.name = "Vibrato Depth", .min = 0x00000000 /* 0 */, .max = 0x40C00000 /* 6 */, .current = 0x40C00000 /* 6 */,
     .targets = {{targetCode(6, kParamModAmountA)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x42700000 /* 60 */, .current = 0x42200000 /* 40 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// Theremin+EnvFol: four trackers on L+R set a phase-shaped sine to twice their mean; an envelope follower sets its
// level
constexpr FactoryModule kThereminEnvFolModules[] = {
    {.module = 0, .sourceType = kSourceLRIn, .processType = kProcessPitchTrack,
     .pitchInterval = 0x4489D000 /* 1102.5 */, .pitchMinPeriod = 147, .pitchMaxPeriod = 276, .outOn = {0, 0},
     .oscPhase = {0x40DF66F3 /* 6.981317 */, 0x40DF66F3 /* 6.981317 */},
     .trackedFreq = {0x434F0AD1 /* 207.04225 */, 0x434F0AD1 /* 207.04225 */}, .trackedFreqInputs = {8192, 0},
     .modType = {kModFreq, kModNone}, .modTarget = {2, 1}, .modAmount = {0x3F000000 /* 0.5 */, kBitsOne}},
    {.module = 1, .sourceType = kSourceLRIn, .processType = kProcessPitchTrack,
     .pitchInterval = 0x44A56001 /* 1323.0001 */, .pitchMinPeriod = 147, .pitchMaxPeriod = 276, .outOn = {0, 0},
     .oscPhase = {0x00000000 /* 0 */, 0x00000000 /* 0 */},
     .trackedFreq = {0x433ADD4A /* 186.86441 */, 0x433ADD4A /* 186.86441 */}, .trackedFreqInputs = {6144, 0},
     .modType = {kModFreq, kModNone}, .modAmount = {0x3F000000 /* 0.5 */, kBitsOne}},
    {.module = 2, .sourceType = kSourceSine, .processType = kProcessPhaseShape,
     .frequency = 0x43DBFFFC /* 439.99988 */, .freqUnits = 0, .rateUnits = kUnitsHz,
     .phaseShape = 0x3DCCCCCC /* 0.099999994 */, .ampModInputs = {1, 1}, .trackedFreqInputs = {2, 2}},
    {.module = 3, .sourceType = kSourceLRIn, .processType = kProcessDelay,
     .timeSamples = 0x45A56001 /* 5292.0005 */, .outOn = {0, 0}, .modType = {kModMix, kModNone},
     .modTarget = {7, 4}},
    {.module = 4, .sourceType = kSourceLRIn, .processType = kProcessPitchTrack,
     .pitchInterval = 0x44C0F000 /* 1543.5 */, .pitchMinPeriod = 147, .pitchMaxPeriod = 276, .outOn = {0, 0},
     .oscPhase = {0x00000000 /* 0 */, 0x00000000 /* 0 */},
     .trackedFreq = {0x433ADD4A /* 186.86441 */, 0x433ADD4A /* 186.86441 */}, .modType = {kModFreq, kModNone},
     .modTarget = {2, 5}, .modAmount = {0x3F000000 /* 0.5 */, kBitsOne}},
    {.module = 5, .sourceType = kSourceLRIn, .processType = kProcessPitchTrack,
     .pitchInterval = 0x44EA4800 /* 1874.25 */, .pitchMinPeriod = 147, .pitchMaxPeriod = 276, .outOn = {0, 0},
     .oscPhase = {0x00000000 /* 0 */, 0x00000000 /* 0 */},
     .trackedFreq = {0x434E1324 /* 206.07477 */, 0x434E1324 /* 206.07477 */}, .modType = {kModFreq, kModNone},
     .modTarget = {2, 6}, .modAmount = {0x3F000000 /* 0.5 */, kBitsOne}},
    {.module = 6, .sourceType = kSourceSine, .frequency = 0x40C00000 /* 6 */, .outOn = {0, 0},
     .modType = {kModFreq, kModNone}, .modTarget = {2, 7}, .modAmount = {0x3D4CCCCC /* 0.049999997 */, kBitsOne}},
    {.module = 7, .processType = kProcessEnvFollow, .decayCoef = 0x3F7FBB5D /* 0.9989527 */,
     .envThreshold = 0x3DCCCCCC /* 0.099999994 */, .timeSamples = 0x44256000 /* 661.5 */, .outOn = {0, 0},
     .modType = {kModAmpl, kModNone}, .modTarget = {2, 0}},
};
// PitchTrk Int also stretches the delay in module 3, which feeds the envelope follower in module
// 7, so the level change stays in proportion to the lag of the tracking. From 25 ms the factors
// give 30, 35 and 42.5 ms for the other trackers and 25 * 4.8 = 120 ms, or 5292 samples, for the
// delay. Both kinds of target take milliseconds, so the factor is a plain ratio although the
// parameter codes differ. Output Volume is the only level slider because module 2 is the only one
// with its outputs on. It leaves outLevel out, so the setting of 100 must match the writer's
// default level.
constexpr FactorySlider kThereminEnvFolSliders[] = {
    {.name = "PitchTrk Lo  Hz", .min = 0x42480000 /* 50 */, .max = 0x43FA0000 /* 500 */,
     .current = 0x43200000 /* 160 */,
     .targets = {{targetCode(0, kParamProcessValue1)}, {targetCode(1, kParamProcessValue1)},
                 {targetCode(4, kParamProcessValue1)}, {targetCode(5, kParamProcessValue1)}}},
    {.name = "PitchTrk Hi  Hz", .min = 0x43160000 /* 150 */, .max = 0x43FA0000 /* 500 */,
     .current = 0x43960000 /* 300 */,
     .targets = {{targetCode(0, kParamProcessValue2)}, {targetCode(1, kParamProcessValue2)},
                 {targetCode(4, kParamProcessValue2)}, {targetCode(5, kParamProcessValue2)}}},
    {.name = "PitchTrk Int ms", .min = 0x41A00000 /* 20 */, .max = 0x42700000 /* 60 */,
     .current = 0x41C80000 /* 25 */,
     .targets = {{targetCode(0, kParamPhase)}, {targetCode(1, kParamPhase), 0x3F99999A /* 1.2 */},
                 {targetCode(4, kParamPhase), 0x3FB33333 /* 1.4 */},
                 {targetCode(5, kParamPhase), 0x3FD9999A /* 1.7 */},
                 {targetCode(3, kParamProcessValue1), 0x4099999A /* 4.8 */}}},
    {.name = "Pitch Scale %", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x42480000 /* 50 */,
     .targets = {{targetCode(0, kParamModAmountA)}, {targetCode(1, kParamModAmountA)},
                 {targetCode(4, kParamModAmountA)}, {targetCode(5, kParamModAmountA)}}},
    {.name = "Vibrato Depth", .min = 0x00000000 /* 0 */, .max = 0x41200000 /* 10 */, .current = 0x40A00000 /* 5 */,
     .targets = {{targetCode(6, kParamModAmountA)}}},
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */,
     .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
};

// Each row ties one module table to the slider table written for it. Every such table has the same
// element type, so a row with the wrong sliders would still compile while its controls moved
// unrelated parameters. The number in targetCode is the .module value, not the position in the
// array: in Calliope, module 4 is the fourth entry and module 7 the fifth. Renumbering a module
// therefore means updating its slider targets and any modTarget that names it. The delayBufferSize
// values are powers of two, from 32768 to 524288. Descriptions are joined from adjacent literals,
// so each piece needs its own trailing space.
constexpr FactoryPreset kPresets[] = {
    {.name = "Calliope",
     .description = "We slowly pitch track a monophonic input, frequency modulate a squared-off sine wave and "
                    "frequency quantize it. Filtered noise is added.",
     .delayBufferSize = 524288, .modules = kCalliopeModules, .sliders = kCalliopeSliders},
    {.name = "PitchTrack Bandpass",
     .description = "We pitch-track the input, raise the pitch 2 octaves (FilterFrq Scale = 400), and use it to "
                    "sweep the bandpass filter frequency.",
     .delayBufferSize = 262144, .modules = kPitchTrackBandpassModules, .sliders = kPitchTrackBandpassSliders},
    {.name = "PitchTrack Whistle",
     .description = "We pitch-track the input, raise the pitch 2 octaves (FilterFrq Scale = 400), and sweep the "
                    "filter freq of white noise, resulting in a whistled sound.",
     .delayBufferSize = 131072, .modules = kPitchTrackWhistleModules, .sliders = kPitchTrackWhistleSliders},
    {.name = "PitchTrack Whistle 2",
     .description = "We pitch-track the input, raise the pitch 2 octaves (FilterFrq Scale = 400), and sweep the "
                    "filter freq of white noise, resulting in a whistled sound.",
     .delayBufferSize = 131072, .modules = kPitchTrackWhistle2Modules, .sliders = kPitchTrackWhistle2Sliders},
    {.name = "PitchTrack Whistle + Vib",
     .description = "We pitch-track the input, raise the pitch 2 octaves (FilterFrq Scale= 400),  sweep the noise "
                    "filter freq and add vibrato, resulting in a musical saw.",
     .delayBufferSize = 262144, .modules = kPitchTrackWhistleVibModules, .sliders = kPitchTrackWhistleVibSliders},
    {.name = "PitchTrack->RingMod",
     .description = "This pitch-tracks a monophonic signal and uses the result to modulate a ring modulation "
                    "oscillator, resulting in ring mod that follows the original pitch.",
     .delayBufferSize = 262144, .modules = kPitchTrackToRingModModules, .sliders = kPitchTrackToRingModSliders},
    {.name = "PitchTrack->SitarDrone",
     .description = "Resonant delay gives voice or instrumentals a sitar-like drone. Pitch Tracker modulates Delay "
                    "Time, which in turn controls the drone pitch. ",
     .delayBufferSize = 131072, .modules = kPitchTrackToSitarDroneModules,
     .sliders = kPitchTrackToSitarDroneSliders},
    {.name = "Pitch Wah",
     .description = "Pitch Wah. The signal's frequency envelope controls a lowpass filter's  cutoff frequency.",
     .delayBufferSize = 262144, .modules = kPitchWahModules, .sliders = kPitchWahSliders},
    {.name = "Slide Whistle",
     .description = "We pitch track the input and frequency modulate a slightly distorted  sine wave. Envelope "
                    "Follower controls the amplitude.",
     .delayBufferSize = 262144, .modules = kSlideWhistleModules, .sliders = kSlideWhistleSliders},
    {.name = "Theremin",
     .description = "We pitch track the input at 4 different intervals (to smooth the tracking) and frequency "
                    "modulate a slightly distorted sine wave.",
     .delayBufferSize = 131072, .modules = kThereminModules, .sliders = kThereminSliders},
    {.name = "Theremin+EnvFol",
     .description = "We pitch track the input and frequency modulate a slightly distorted  sine wave. Envelope "
                    "Follower controls the amplitude.",
     .delayBufferSize = 32768, .modules = kThereminEnvFolModules, .sliders = kThereminEnvFolSliders},
};
} // namespace

// This is the only name here with external linkage; the tables sit in the unnamed namespace and
// are reached through it. They are constexpr data with static lifetime, so a call builds nothing
// beforehand and leaves the tables unchanged. The bank pointer and the first slot are passed on
// unchecked, so the caller must supply a bank with room for the eleven presets from firstSlot
// onwards. Adding a row to kPresets raises that need without any change to this signature.
uint64_t fillPitchTrackCategory(PresetRecord* bank, uint64_t firstSlot)
{
    // The category label is given once here rather than in each row, so the whole table goes under
    // the same name. No count is passed: the length comes with the array argument, and a new row
    // in kPresets needs no edit on this line. The writer's result is handed back untouched, so its
    // meaning for the caller is whatever writeFactoryPresets defines.
    return writeFactoryPresets(bank, firstSlot, "Pitch Track", kPresets);
}
