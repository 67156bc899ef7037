// Factory presets of the "Tremolo" category.
// A slow sine or triangle moves the level or the pan position of the input; in one preset an
// envelope follower drives it, in another slower sines bend a ring modulator.

#include "presets/FactoryCategories.h"
#include "presets/PresetWriter.h"

namespace
{

// CrossPan Tremolo
// Stored with every field as given, the reserved ones included.
constexpr FactoryModule kCrossPanTremoloModules[] = {
    {.module = 0, .moduleOn = 1, .sourceType = kSourceSine, .processType = kProcessNone, .noteIndex = 9, .octave = 4,
     .frequency = 0x40C00000 /* 6 */, .freqUnits = kUnitsHz, .rateUnits = kUnitsHz,
     .phaseOffset = 0x00000000 /* 0 */, .dcOffset = 0x3F666666 /* 0.9 */, .decayCoef = 0x3F7FF48E /* 0.99982536 */,
     .envThreshold = 0x00000000 /* 0 */, .filterFreq = 0x42B40000 /* 90 */, .filterQ = 0x3F800000 /* 1 */,
     .phaseShape = 0x3F666666 /* 0.9 */, .pitchInterval = 0x000006E4 /* integer 1764 as bits */,
     .pitchMinPeriod = 40, .pitchMaxPeriod = 200, .power = 0x42200000 /* 40 */, .quantSemitone = 0x42B40000 /* 90 */,
     .timeSamples = 0x45781001 /* 3969.0002 */, .reservedFloat = 0x3F800000 /* 1 */, .reservedFlagA = 1,
     .reservedFlagB = 0, .reservedFlagC = 1, .outOn = {0, 0},
     .outLevel = {0x3F000000 /* 0.5 */, 0x3F000000 /* 0.5 */},
     .oscPhase = {0x3EFBDDE2 /* 0.4919272 */, 0x3EFBDDE2 /* 0.4919272 */},
     .trackedFreq = {0x00000000 /* 0 */, 0x00000000 /* 0 */}, .ampModInputs = {0, 0}, .trackedFilterInputs = {0, 0},
     .trackedFreqInputs = {0, 0}, .reservedChanFlag = {0, 0}, .modType = {kModPan, kModPan}, .modTarget = {1, 2},
     .modAmount = {0x3F800000 /* 1 */, 0xBF800000 /* -1 */}},
    {.module = 1, .moduleOn = 1, .sourceType = kSourceLeftIn, .processType = kProcessNone, .noteIndex = 9,
     .octave = 4, .frequency = 0x40E00000 /* 7 */, .freqUnits = kUnitsHz, .rateUnits = kUnitsHz,
     .phaseOffset = 0x00000000 /* 0 */, .dcOffset = 0x3FC00000 /* 1.5 */, .decayCoef = 0x00000000 /* 0 */,
     .envThreshold = 0x00000000 /* 0 */, .filterFreq = 0x43160000 /* 150 */, .filterQ = 0x3F800000 /* 1 */,
     .phaseShape = 0x3FC00000 /* 1.5 */, .pitchInterval = 0x000006E4 /* integer 1764 as bits */,
     .pitchMinPeriod = 40, .pitchMaxPeriod = 200, .power = 0x42200000 /* 40 */,
     .quantSemitone = 0x43160000 /* 150 */, .timeSamples = 0x000019D7 /* integer 6615 as bits */,
     .reservedFloat = 0x3F800000 /* 1 */, .reservedFlagA = 1, .reservedFlagB = 0, .reservedFlagC = 1,
     .outOn = {1, 1}, .outLevel = {0x40066666 /* 2.1 */, 0x40066666 /* 2.1 */},
     .oscPhase = {0x00000000 /* 0 */, 0x00000000 /* 0 */}, .trackedFreq = {0x00000000 /* 0 */, 0x00000000 /* 0 */},
     .ampModInputs = {0, 0}, .trackedFilterInputs = {0, 0}, .trackedFreqInputs = {0, 0}, .reservedChanFlag = {1, 1},
     .modType = {kModNone, kModNone}, .modTarget = {2, 2}, .modAmount = {0x3F800000 /* 1 */, 0x3F800000 /* 1 */}},
    {.module = 2, .moduleOn = 1, .sourceType = kSourceRightIn, .processType = kProcessNone, .noteIndex = 9,
     .octave = 4, .frequency = 0x43DC0000 /* 440 */, .freqUnits = kUnitsHz, .rateUnits = kUnitsHz,
     .phaseOffset = 0x00000000 /* 0 */, .dcOffset = 0x40A00000 /* 5 */, .decayCoef = 0x00000000 /* 0 */,
     .envThreshold = 0x00000000 /* 0 */, .filterFreq = 0x43FA0000 /* 500 */, .filterQ = 0x3F800000 /* 1 */,
     .phaseShape = 0x40A00000 /* 5 */, .pitchInterval = 0x000006E4 /* integer 1764 as bits */, .pitchMinPeriod = 40,
     .pitchMaxPeriod = 200, .power = 0x42200000 /* 40 */, .quantSemitone = 0x43FA0000 /* 500 */,
     .timeSamples = 0x00005622 /* integer 22050 as bits */, .reservedFloat = 0x3F800000 /* 1 */, .reservedFlagA = 1,
     .reservedFlagB = 0, .reservedFlagC = 1, .outOn = {1, 1},
     .outLevel = {0x40066666 /* 2.1 */, 0x40066666 /* 2.1 */}, .oscPhase = {0x00000000 /* 0 */, 0x00000000 /* 0 */},
     .trackedFreq = {0x00000000 /* 0 */, 0x00000000 /* 0 */}, .ampModInputs = {0, 0}, .trackedFilterInputs = {0, 0},
     .trackedFreqInputs = {0, 0}, .reservedChanFlag = {1, 1}, .modType = {kModNone, kModNone}, .modTarget = {1, 3},
     .modAmount = {0x3F800000 /* 1 */, 0x3F800000 /* 1 */}},
    dryPathModule(7),
};
// Float values are written as IEEE-754 single bit patterns: 0x40C00000 has exponent 129, so 2^2,
// and fraction 1.5, which gives 6. When one is edited, hex and decimal note must change together.
// Some words hold integers instead: timeSamples is 6615 as an integer in module 1 but 3969.0002 as
// a float in module 0, so the two kinds can't be converted alike. Module 0 pans module 1, the left
// input, by +1 and module 2, the right input, by -1, which makes the two sides move in opposite
// directions.
constexpr FactorySlider kCrossPanTremoloSliders[] = {
    {.name = "Tremolo Rate hz", .min = 0x3E99999A /* 0.3 */, .max = 0x41400000 /* 12 */,
     .current = 0x40C00000 /* 6 */,
     .targets = {{targetCode(0, kParamFrequency)}}},
    {.name = "Mod Depth", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */, .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43E10000 /* 450 */, .current = 0x43520000 /* 210 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)},
                 {targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// EnvFol->AM&FM Trm
constexpr FactoryModule kEnvFolAMFMTrmModules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .processType = kProcessEnvFollow, .dcOffset = 0x3F666666 /* 0.9 */,
     .decayCoef = 0x3F7FF48E /* 0.99982536 */, .filterFreq = 0x42B40000 /* 90 */,
     .timeSamples = 0x45781001 /* 3969.0002 */, .outOn = {0, 0},
     .outLevel = {0x3F000000 /* 0.5 */, 0x3F000000 /* 0.5 */}, .modType = {kModAmpl, kModFreq},
     .modAmount = {0x3ECCCCCC /* 0.39999998 */, 0x3E999999 /* 0.29999998 */}},
    {.module = 1, .sourceType = kSourceSine, .frequency = 0x40E00000 /* 7 */, .outOn = {0, 0},
     .modType = {kModAmpl, kModNone}, .modAmount = {0x3F000000 /* 0.5 */, 0x3F800000 /* 1 */}},
    {.module = 2, .sourceType = kSourceStereoIn, .outLevel = {0x40133333 /* 2.3 */, 0x40133333 /* 2.3 */}},
    dryPathModule(7),
};
// A slider's starting value repeats a value already stored in the module it targets, so the two
// must be changed together. Mix and depth sliders count in percent: EnvFol AM at 40 stands for
// modAmount A of about 0.4, and Wet Mix at 230 for an outLevel of 2.3. EnvFol Time at 90 has
// several counterparts in module 0: filterFreq is 90, timeSamples is 3969, which is 90 ms at 44100
// samples per second, and decayCoef raised to the power 3969 gives about one half. A new default
// time means recalculating these as well.
constexpr FactorySlider kEnvFolAMFMTrmSliders[] = {
    {.name = "Tremolo Freq hz", .min = 0x3E99999A /* 0.3 */, .max = 0x41600000 /* 14 */,
     .current = 0x40E00000 /* 7 */,
     .targets = {{targetCode(1, kParamFrequency)}}},
    {.name = "EnvFol AM", .min = 0x00000000 /* 0 */, .max = 0x42700000 /* 60 */, .current = 0x42200000 /* 40 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "EnvFol FM", .min = 0x00000000 /* 0 */, .max = 0x42700000 /* 60 */, .current = 0x41F00000 /* 30 */,
     .targets = {{targetCode(0, kParamModAmountB)}}},
    {.name = "Tremolo Depth", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */, .current = 0x42480000 /* 50 */,
     .targets = {{targetCode(1, kParamModAmountA)}}},
    {.name = "EnvFol Time ms", .min = 0x00000000 /* 0 */, .max = 0x43340000 /* 180 */, .current = 0x42B40000 /* 90 */,
     .targets = {{targetCode(0, kParamProcessValue1)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43C80000 /* 400 */, .current = 0x43660000 /* 230 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// Pan Tremolo
constexpr FactoryModule kPanTremoloModules[] = {
    {.module = 0, .sourceType = kSourceSine, .frequency = 0x40C00000 /* 6 */, .outOn = {0, 0},
     .outLevel = {0x3F000000 /* 0.5 */, 0x3F000000 /* 0.5 */}, .modType = {kModPan, kModNone},
     .modAmount = {0x3F333333 /* 0.7 */, 0x3F800000 /* 1 */}},
    {.module = 1, .sourceType = kSourceStereoIn, .outLevel = {0x3FD99999 /* 1.6999999 */, 0x3FD99999 /* 1.6999999 */}},
    dryPathModule(7),
};
// The first number in targetCode is the module's own .module value and not its place in the array:
// Dry Mix uses 7 although dryPathModule(7) is the third element. Here one sine pans a single
// stereo input, where CrossPan Tremolo splits left and right into two modules, so Wet Mix needs
// two targets instead of four. The stored 1.6999999 is 0x3FD99999, one step below the float
// nearest to 1.7, so replacing the hex with a converted 1.7 would change the preset's bits.
constexpr FactorySlider kPanTremoloSliders[] = {
    {.name = "Tremolo Rate hz", .min = 0x3E99999A /* 0.3 */, .max = 0x41400000 /* 12 */,
     .current = 0x40C00000 /* 6 */,
     .targets = {{targetCode(0, kParamFrequency)}}},
    {.name = "Mod Depth", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x428C0000 /* 70 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43AA0000 /* 340 */, .current = 0x432A0000 /* 170 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// RingMod Tremolo
constexpr FactoryModule kRingModTremoloModules[] = {
    {.module = 0, .sourceType = kSourceSine, .processType = kProcessDcOffset, .frequency = 0x3F19999A /* 0.6 */,
     .dcOffset = 0x3F800000 /* 1 */, .outOn = {0, 0}, .modType = {kModPower, kModNone},
     .modAmount = {0x3F000000 /* 0.5 */, 0x3F800000 /* 1 */}},
    {.module = 1, .sourceType = kSourceSine, .processType = kProcessPower, .frequency = 0x40800000 /* 4 */,
     .power = 0x41200000 /* 10 */, .outOn = {0, 0}, .modType = {kModRing, kModNone},
     .modAmount = {0x3F28F5C2 /* 0.65999997 */, 0x3F800000 /* 1 */}},
    {.module = 2, .sourceType = kSourceStereoIn, .outLevel = {0x3F333333 /* 0.7 */, 0x3F333333 /* 0.7 */}},
    {.module = 4, .sourceType = kSourceSine, .frequency = 0x3ECCCCCD /* 0.4 */, .outOn = {0, 0},
     .modType = {kModFreq, kModNone}, .modTarget = {1, 5},
     .modAmount = {0x3ECCCCCC /* 0.39999998 */, 0x3F800000 /* 1 */}},
    {.module = 5, .sourceType = kSourceSine, .frequency = 0x3EFFFFFF /* 0.49999997 */, .outOn = {0, 0},
     .modType = {kModAmountA, kModNone}, .modTarget = {1, 6}, .modAmount = {0x3F000000 /* 0.5 */, 0x3F800000 /* 1 */}},
};
// Control runs in two layers. Module 4, at 0.4 Hz, bends the frequency of module 1, and module 5,
// at about 0.5 Hz, bends its modulation amount A; module 1 is the 4 Hz sine that does the ring
// modulation. Module 0 supplies the power modulation. These four keep their outputs off, and the
// input is heard through module 2. Despite its label, RM Freq Hz sets the speed of module 5, while
// RingMod Freq Hz sets module 1. Number 3 is not used, so module numbers may have gaps and the
// targets must follow the numbers, not the positions.
constexpr FactorySlider kRingModTremoloSliders[] = {
    {.name = "RingMod Freq Hz", .min = 0x3F800000 /* 1 */, .max = 0x41A00000 /* 20 */, .current = 0x40800000 /* 4 */,
     .targets = {{targetCode(1, kParamFrequency)}}},
    {.name = "PowrMod LFO Hz", .min = 0x3E4CCCCD /* 0.2 */, .max = 0x40000000 /* 2 */,
     .current = 0x3F19999A /* 0.6 */,
     .targets = {{targetCode(0, kParamFrequency)}}},
    {.name = "PowrMod Depth", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */, .current = 0x42480000 /* 50 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "FreqMod LFO Hz", .min = 0x3E4CCCCD /* 0.2 */, .max = 0x40000000 /* 2 */,
     .current = 0x3ECCCCCD /* 0.4 */,
     .targets = {{targetCode(4, kParamFrequency)}}},
    {.name = "FreqMod Depth", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */, .current = 0x42200000 /* 40 */,
     .targets = {{targetCode(4, kParamModAmountA)}}},
    {.name = "RM Freq Hz", .min = 0x3DCCCCCD /* 0.1 */, .max = 0x40000000 /* 2 */,
     .current = 0x3EFFFFFF /* 0.49999997 */,
     .targets = {{targetCode(5, kParamFrequency)}}},
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x43200000 /* 160 */, .current = 0x428C0000 /* 70 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
};

// Squareish Tremolo
constexpr FactoryModule kSquareishTremoloModules[] = {
    {.module = 0, .sourceType = kSourceSine, .processType = kProcessPower, .frequency = 0x40A00000 /* 5 */,
     .dcOffset = 0x3BA3D70B /* 0.0050000004 */, .filterFreq = 0x3F000001 /* 0.50000006 */,
     .power = 0x3F000001 /* 0.50000006 */, .timeSamples = 0x41B06668 /* 22.050003 */, .outOn = {0, 0},
     .outLevel = {0x3F000000 /* 0.5 */, 0x3F000000 /* 0.5 */}, .modType = {kModAmpl, kModNone}, .modTarget = {2, 1},
     .modAmount = {0x3E99999A /* 0.3 */, 0x3F800000 /* 1 */}},
    {.module = 2, .sourceType = kSourceStereoIn, .outLevel = {0x40000000 /* 2 */, 0x40000000 /* 2 */}},
    dryPathModule(7),
};
// kParamProcessValue1 means whatever the module's processType needs: here it is the exponent of
// kProcessPower, while in EnvFol->AM&FM Trm it is the follower time. The default exponent appears
// with the same bits, 0x3F000001, in power, in filterFreq and in the slider, so a new default has
// to be entered in all three. An exponent below 1 lifts small magnitudes towards 1, for example
// 0.25 to the power 0.5 gives 0.5, which flattens the sine's peaks; at the slider's top, 1,
// magnitudes stay as they are. Module 0 names module 2 as its first target because this preset has
// no module 1.
constexpr FactorySlider kSquareishTremoloSliders[] = {
    {.name = "LFO Rate Hz", .min = 0x00000000 /* 0 */, .max = 0x41000000 /* 8 */, .current = 0x40A00000 /* 5 */,
     .targets = {{targetCode(0, kParamFrequency)}}},
    {.name = "Shape (power)", .min = 0x3E4CCCCD /* 0.2 */, .max = 0x3F800000 /* 1 */,
     .current = 0x3F000001 /* 0.50000006 */,
     .targets = {{targetCode(0, kParamProcessValue1)}}},
    {.name = "Tremolo Depth", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x41F00001 /* 30.000002 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */, .current = 0x43480000 /* 200 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(7, kParamOutLevelL)}, {targetCode(7, kParamOutLevelR)}}},
};

// Tremolo 1
constexpr FactoryModule kTremolo1Modules[] = {
    {.module = 0, .sourceType = kSourceSine, .frequency = 0x40C00000 /* 6 */, .outOn = {0, 0},
     .outLevel = {0x3F000000 /* 0.5 */, 0x3F000000 /* 0.5 */}, .modType = {kModAmpl, kModNone}},
    {.module = 1, .sourceType = kSourceStereoIn, .outLevel = {0x3F0F5C29 /* 0.56 */, 0x3F0F5C29 /* 0.56 */}},
    {.module = 2, .sourceType = kSourceStereoIn, .outLevel = {0x3F570A3D /* 0.84 */, 0x3F570A3D /* 0.84 */}},
};
// Wet and dry are two ordinary stereo input modules here, 1 and 2, so Dry Mix addresses module 2
// and not a module 7 as in the presets built with dryPathModule. It is also the one preset whose
// Dry Mix starts above zero: the levels 0.56 and 0.84 correspond to 56 and 84 percent. Module 0
// gives no modAmount and so takes the default of FactoryModule; Tremolo Depth starts at 100, which
// stands for 1, and has to be kept in step with that default.
constexpr FactorySlider kTremolo1Sliders[] = {
    {.name = "Tremolo Rate hz", .min = 0x3E99999A /* 0.3 */, .max = 0x41400000 /* 12 */,
     .current = 0x40C00000 /* 6 */,
     .targets = {{targetCode(0, kParamFrequency)}}},
    {.name = "Tremolo Depth", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x42600000 /* 56 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x42A80000 /* 84 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
};

// Triangle Tremolo
constexpr FactoryModule kTriangleTremoloModules[] = {
    {.module = 0, .sourceType = kSourceTriangle, .frequency = 0x40C00000 /* 6 */, .outOn = {0, 0},
     .outLevel = {0x3F000000 /* 0.5 */, 0x3F000000 /* 0.5 */}, .modType = {kModAmpl, kModNone},
     .modAmount = {0x3E99999A /* 0.3 */, 0x3F800000 /* 1 */}},
    {.module = 1, .sourceType = kSourceStereoIn, .outLevel = {0x400CCCCD /* 2.2 */, 0x400CCCCD /* 2.2 */}},
    {.module = 2, .sourceType = kSourceStereoIn, .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
// The shape comes from sourceType alone: a triangle moves at a constant rate between its extremes,
// where a sine slows down near them. Module 2 is stored with level 0 but must stay in the list,
// because Dry Mix needs it as a target to bring the unprocessed input up. The percent scale makes
// the two mix ranges very different: 540 for wet is a level of 5.4, and 20 for dry is 0.2. Depth
// starts at 30.000002, which divided by 100 rounds to the stored float 0.3.
constexpr FactorySlider kTriangleTremoloSliders[] = {
    {.name = "Tremolo Depth %", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */,
     .current = 0x41F00001 /* 30.000002 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "LFO Rate Hz", .min = 0x00000000 /* 0 */, .max = 0x41400000 /* 12 */, .current = 0x40C00000 /* 6 */,
     .targets = {{targetCode(0, kParamFrequency)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x44070000 /* 540 */, .current = 0x435C0000 /* 220 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x41A00000 /* 20 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
};

// 60's Tremolo
constexpr FactoryModule k60sTremoloModules[] = {
    {.module = 0, .sourceType = kSourceSine, .frequency = 0x40C00000 /* 6 */, .outOn = {0, 0},
     .outLevel = {0x3F000000 /* 0.5 */, 0x3F000000 /* 0.5 */}, .modType = {kModAmpl, kModNone},
     .modAmount = {0x3F000000 /* 0.5 */, 0x3F800000 /* 1 */}},
    {.module = 1, .sourceType = kSourceStereoIn, .outLevel = {0x3FF33333 /* 1.9 */, 0x3FF33333 /* 1.9 */}},
    {.module = 2, .sourceType = kSourceStereoIn, .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}},
};
// The layout is that of Tremolo 1, a sine in module 0 and two stereo inputs, with other amounts:
// depth 0.5 is written out and shown as 50, wet is 1.9 and shown as 190, and dry starts at 0. Both
// channels of a level are listed as separate targets, so a mix slider moves left and right
// together; dropping one target would leave that channel at its stored level. The rate slider
// needs no scaling, and its 6 has the same bits as the frequency field.
constexpr FactorySlider k60sTremoloSliders[] = {
    {.name = "Tremolo Rate hz", .min = 0x3E99999A /* 0.3 */, .max = 0x41400000 /* 12 */,
     .current = 0x40C00000 /* 6 */,
     .targets = {{targetCode(0, kParamFrequency)}}},
    {.name = "Tremolo Depth %", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */,
     .current = 0x42480000 /* 50 */,
     .targets = {{targetCode(0, kParamModAmountA)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43FA0000 /* 500 */, .current = 0x433E0000 /* 190 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x00000000 /* 0 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
};

// Each entry must pair a module list with the slider list written for it, since the sliders
// address modules by number: the RingMod sliders, for example, refer to modules 4 and 5, which
// Tremolo 1 does not have. The lists have static storage, so they remain valid for the whole run.
// Designated initializers have to follow the declaration order of the struct's fields, and fields
// left out take their defaults, as the reserved ones do in all entries but the first. Descriptions
// split over two literals are joined by the compiler, so the space before the closing quote is
// needed.
constexpr FactoryPreset kPresets[] = {
    {.name = "CrossPan Tremolo",
     .description = "This tremolo rapidly cross-pans a stereo selection from left to right.",
     .reservedWord = 46811, .reservedLongA = 150, .reservedLongB = 238, .modules = kCrossPanTremoloModules,
     .sliders = kCrossPanTremoloSliders},
    {.name = "EnvFol->AM&FM Trm",
     .description = "We track the amplitude envelope and use the result to amplitude- and frequency-modulate "
                    "the tremolo, for a less regular, more natural effect.",
     .modules = kEnvFolAMFMTrmModules, .sliders = kEnvFolAMFMTrmSliders},
    {.name = "Pan Tremolo",
     .description = "This tremolo rapidly pans a stereo selection from left to right.",
     .modules = kPanTremoloModules, .sliders = kPanTremoloSliders},
    {.name = "RingMod Tremolo",
     .description = "This creates a low-frequency Ring Mod (tremolo) effect, with the Ring Modulator itself "
                    "being frequency, power, and mod depth modulated.",
     .modules = kRingModTremoloModules, .sliders = kRingModTremoloSliders},
    {.name = "Squareish Tremolo",
     .description = "The tremolo is generated by a sine-wave LFO that is squared off by raising it to a power "
                    "and smoothed with a lowpass filter.",
     .modules = kSquareishTremoloModules, .sliders = kSquareishTremoloSliders},
    {.name = "Tremolo 1",
     .description = "Basic Tremolo",
     .modules = kTremolo1Modules, .sliders = kTremolo1Sliders},
    {.name = "Triangle Tremolo",
     .description = "The tremolo is generated by a triangle-wave LFO instead of a sine LFO.",
     .modules = kTriangleTremoloModules, .sliders = kTriangleTremoloSliders},
    {.name = "60's Tremolo",
     .description = "60's Tremolo",
     .modules = k60sTremoloModules, .sliders = k60sTremoloSliders},
};
} // namespace

// Copies the eight presets above into the bank through the shared writer, beginning at firstSlot,
// and hands the writer's return value back unchanged. This is the one name here visible to other
// translation units; the tables sit in an unnamed namespace, so their names can't clash with those
// of another category. The bank comes as a bare pointer without a size and no bounds are tested at
// this level, so the caller has to provide enough records from firstSlot onwards.
uint64_t fillTremoloCategory(PresetRecord* bank, uint64_t firstSlot)
{
    // No count is passed with kPresets, so its length comes from the array's type; adding or
    // removing an entry needs no change here, but it does change how many records the caller must
    // have room for. The category name is given once for the whole table and not per preset.
    return writeFactoryPresets(bank, firstSlot, "Tremolo", kPresets);
}
