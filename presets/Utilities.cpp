// Factory presets of the "Utilities" category.
// Small stereo tools on the host's input: balance, copying, swapping or silencing a channel, sum
// and difference, phase inversion, DC offset, polarity conversion of test signals, comb and rumble
// filters and two plain delays.

#include <array>

#include "presets/FactoryCategories.h"
#include "presets/PresetWriter.h"

namespace
{

// The two polarity converters store modules 2 to 8 off, each a silent
// source with both outputs on at level 1: switched on, one lowers both
// outputs, which average the modules that feed them.
constexpr std::array<FactoryModule, 8> polarityConverterModules(const FactoryModule& converter)
{
    // The converter goes first and has to carry .module = 0, because the seven records after it
    // take the numbers 1 to 7. That one module does the whole conversion, offset first and level
    // second: adding 1 and scaling by 0.5 turns -1 into 0 and leaves 1 at 1, while adding -0.5 and
    // scaling by 2 turns 0 into -1 and leaves 1 at 1. A new pair of numbers has to be worked out
    // in that same order.
    return {converter,
        {.module = 1, .moduleOn = 0},
        {.module = 2, .moduleOn = 0},
        {.module = 3, .moduleOn = 0},
        {.module = 4, .moduleOn = 0},
        {.module = 5, .moduleOn = 0},
        {.module = 6, .moduleOn = 0, .trackedFreq = {0x43DBFFFC /* 439.99988 */, 0x43DBFFFC /* 439.99988 */}},
        {.module = 7, .moduleOn = 0, .trackedFreq = {0x43DBFFFC /* 439.99988 */, 0x43DBFFFC /* 439.99988 */}}};
}

// Adjust L/R Balance
constexpr FactoryModule kAdjustLRBalanceModules[] = {
    {.module = 0, .sourceType = kSourceLeftIn, .outOn = {1, 0},
     .outLevel = {0x3F333333 /* 0.7 */, 0x3F800000 /* 1 */}},
    {.module = 1, .sourceType = kSourceRightIn, .outOn = {0, 1},
     .outLevel = {0x00000000 /* 0 */, 0x3F333333 /* 0.7 */}},
};
// Level sliders count in percent while a module stores a plain factor, so 70 here goes with 0.7 in
// the module and the maximum of 200 is a gain of 2. The two have to agree, or the slider would
// show a level other than the stored one. Each slider drives the level of the one output its
// module feeds; the module's other level sits behind an output that is off.
constexpr FactorySlider kAdjustLRBalanceSliders[] = {
    {.name = "Left Out Vol", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x428C0000 /* 70 */,
     .targets = {{targetCode(0, kParamOutLevelL)}}},
    {.name = "Right Out Vol", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x428C0000 /* 70 */,
     .targets = {{targetCode(1, kParamOutLevelR)}}},
};

// Bipolar->Unipolar
constexpr auto kBipolarUnipolarModules = polarityConverterModules(
    {.module = 0, .sourceType = kSourceStereoIn, .processType = kProcessDcOffset, .dcOffset = 0x3F800000 /* 1 */,
     .outLevel = {0x3F000000 /* 0.5 */, 0x3F000000 /* 0.5 */}});

// Correct DC Offset
constexpr FactoryModule kCorrectDCOffsetModules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .processType = kProcessDcOffset,
     .dcOffset = 0xBD4CCCCC /* -0.049999997 */, .filterFreq = 0xC0A00000 /* -5 */,
     .timeSamples = 0xC35C8001 /* -220.50002 */, .outLevel = {0x3F266666 /* 0.65 */, 0x3F266666 /* 0.65 */}},
};
// A process value is stored three times, once in the unit of each process that could read it, and
// the copies have to change together. The slider's -5 is -0.05 as an offset, -5 as a filter
// frequency and -5 times 44.1, or -220.5, as a time in samples. With this setting an input that
// rides 0.05 too high comes back to 0 before the level of 0.65 is applied, so the output level
// doesn't disturb the correction.
constexpr FactorySlider kCorrectDCOffsetSliders[] = {
    {.name = "DC Offset %", .min = 0xC2C80000 /* -100 */, .max = 0x42C80000 /* 100 */, .current = 0xC0A00000 /* -5 */,
     .targets = {{targetCode(0, kParamProcessValue1)}}},
    {.name = "Output Level", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */, .current = 0x42820000 /* 65 */,
     .targets = {{targetCode(0, kParamOutLevelL)}, {targetCode(0, kParamOutLevelR)}}},
};

// Feedback Eliminator
constexpr FactoryModule kFeedbackEliminatorModules[] = {
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .dcOffset = 0x3D4CCCCC /* 0.049999997 */, .filterFreq = 0x40A00000 /* 5 */,
     .timeSamples = 0x435C8001 /* 220.50002 */,
     .outLevel = {0x3F3851EB /* 0.71999997 */, 0x3F3851EB /* 0.71999997 */}},
    {.module = 5, .sourceType = kSourceSine, .processType = 0, .noteIndex = 0, .octave = 0,
     .frequency = 0x40800000 /* 4 */, .rateUnits = 0, .outOn = {0, 0},
     .outLevel = {0x00000000 /* 0 */, 0x00000000 /* 0 */}, .modType = {kModDelay, kModNone}, .modTarget = {1, 6},
     .modAmount = {0x3D4CCCCC /* 0.049999997 */, 0x3F800000 /* 1 */}},
};
// The first argument of targetCode is a module's own number, not its place in the array: the
// modulating sine is the second record but is addressed as 5. It has both outputs off and is heard
// only through the delay time it moves in module 1. Its rate is stored in the slider's unit, 4 for
// 4 Hz, while the depth is a percentage, 5 for 0.05, and the delay of 5 ms becomes 220.5 samples.
constexpr FactorySlider kFeedbackEliminatorSliders[] = {
    {.name = "LFO Rate Hz", .min = 0x3D4CCCCD /* 0.05 */, .max = 0x41200000 /* 10 */, .current = 0x40800000 /* 4 */,
     .targets = {{targetCode(5, kParamFrequency)}}},
    {.name = "Delay Mod Depth %", .min = 0x00000000 /* 0 */, .max = 0x41200000 /* 10 */,
     .current = 0x40A00000 /* 5 */,
     .targets = {{targetCode(5, kParamModAmountA)}}},
    {.name = "Delay Time ms.", .min = 0x00000000 /* 0 */, .max = 0x41200000 /* 10 */, .current = 0x40A00000 /* 5 */,
     .targets = {{targetCode(1, kParamProcessValue1)}}},
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x42C80000 /* 100 */, .current = 0x42900000 /* 72 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
};

// Filter 60Hz+harmonix
constexpr FactoryModule kFilter60HzHarmonixModules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .outLevel = {0x3F400000 /* 0.75 */, 0x3F400000 /* 0.75 */}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessDelay,
     .dcOffset = 0x3E2B020B /* 0.16699998 */, .filterFreq = 0x41859999 /* 16.699999 */,
     .timeSamples = 0x44381E14 /* 736.47 */, .outLevel = {0xBF400000 /* -0.75 */, 0xBF400000 /* -0.75 */}},
};
// The notches come from subtracting a delayed copy, so they fall where the delay holds a whole
// number of cycles: 16.7 ms gives about 59.9 Hz, then 119.8 Hz and so on, and 20 ms would give 50
// Hz. The scale of -1 on the last two targets keeps the copy negative, so 75 sets 0.75 and -0.75.
// With both signs alike the notches would move to odd multiples of about 30 Hz, and with unequal
// sizes they would no longer reach zero.
constexpr FactorySlider kFilter60HzHarmonixSliders[] = {
    {.name = "Delay Time ms", .min = 0x00000000 /* 0 */, .max = 0x42200000 /* 40 */,
     .current = 0x41859999 /* 16.699999 */,
     .targets = {{targetCode(1, kParamProcessValue1)}}},
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x42960000 /* 75 */,
     .targets = {{targetCode(0, kParamOutLevelL)}, {targetCode(0, kParamOutLevelR)},
                 {targetCode(1, kParamOutLevelL), 0xBF800000 /* -1 */},
                 {targetCode(1, kParamOutLevelR), 0xBF800000 /* -1 */}}},
};

// Filter 60Hz+oddHarm
constexpr FactoryModule kFilter60HzOddHarmModules[] = {
    {.module = 0, .sourceType = kSourceStereoIn,
     .outLevel = {0x3F4CCCCC /* 0.79999995 */, 0x3F4CCCCC /* 0.79999995 */}},
    {.module = 1, .sourceType = kSourceStereoIn, .processType = kProcessDelay, .dcOffset = 0x3DA9FBE7 /* 0.083 */,
     .filterFreq = 0x4104CCCD /* 8.3 */, .timeSamples = 0x43B703D8 /* 366.03003 */,
     .outLevel = {0x3F4CCCCC /* 0.79999995 */, 0x3F4CCCCC /* 0.79999995 */}},
};
constexpr FactorySlider kFilter60HzOddHarmSliders[] = {
    {.name = "Delay Time ms", .min = 0x00000000 /* 0 */, .max = 0x41A00000 /* 20 */, .current = 0x4104CCCD /* 8.3 */,
     .targets = {{targetCode(1, kParamProcessValue1)}}},
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x42A00000 /* 80 */,
     .targets = {{targetCode(0, kParamOutLevelL)}, {targetCode(0, kParamOutLevelR)},
                 {targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
};

// Left -> Both
constexpr FactoryModule kLeftBothModules[] = {
    {.module = 0, .sourceType = kSourceLeftIn, .outLevel = {0x3F333333 /* 0.7 */, 0x3F333333 /* 0.7 */}},
};
// One module feeds both outputs from the left input, so a single slider has to write both levels.
// Equal levels keep the two channels identical; with just one target, moving the slider would pull
// the copy to one side.
constexpr FactorySlider kLeftBothSliders[] = {
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x428C0000 /* 70 */,
     .targets = {{targetCode(0, kParamOutLevelL)}, {targetCode(0, kParamOutLevelR)}}},
};

// Phase Inverter
constexpr FactoryModule kPhaseInverterModules[] = {
    {.module = 0, .sourceType = kSourceLeftIn, .outOn = {0, 0}, .modType = {kModMix, kModNone}, .modTarget = {4, 1},
     .modAmount = {0x3F333333 /* 0.7 */, 0x3F800000 /* 1 */}},
    {.module = 1, .sourceType = kSourceRightIn, .outOn = {0, 0},
     .outLevel = {0x3F800000 /* 1 */, 0xBF800000 /* -1 */}, .modType = {kModMix, kModNone}, .modTarget = {5, 2},
     .modAmount = {0x3F333333 /* 0.7 */, 0x3F800000 /* 1 */}},
    {.module = 4, .outOn = {1, 0}},
    {.module = 5, .outOn = {0, 1}, .outLevel = {0x3F800000 /* 1 */, 0xBF800000 /* -1 */}},
};
// Polarity and volume act at different stages so that neither overwrites the other. The phase
// sliders set the output levels of modules 4 and 5, where -100 means -1, 100 means 1 and 0
// silences the channel. The volume sets how much modules 0 and 1 mix into them. At the stored
// settings the right channel is 0.7 times -1, or -0.7 of the input. A volume slider aimed at the
// output levels would wipe out the sign.
constexpr FactorySlider kPhaseInverterSliders[] = {
    {.name = "Left Phase", .min = 0xC2C80000 /* -100 */, .max = 0x42C80000 /* 100 */, .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(4, kParamOutLevelL)}}},
    {.name = "Right Phase", .min = 0xC2C80000 /* -100 */, .max = 0x42C80000 /* 100 */,
     .current = 0xC2C80000 /* -100 */,
     .targets = {{targetCode(5, kParamOutLevelR)}}},
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x43160000 /* 150 */, .current = 0x428C0000 /* 70 */,
     .targets = {{targetCode(0, kParamModAmountA)}, {targetCode(1, kParamModAmountA)}}},
};

// Right -> Both
constexpr FactoryModule kRightBothModules[] = {
    {.module = 0, .sourceType = kSourceRightIn, .outLevel = {0x3F333333 /* 0.7 */, 0x3F333333 /* 0.7 */}},
};
// This works as the left-channel copy does, with both levels tied to one slider, but its range
// ends at 150, a gain of 1.5 instead of 2.
constexpr FactorySlider kRightBothSliders[] = {
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x43160000 /* 150 */, .current = 0x428C0000 /* 70 */,
     .targets = {{targetCode(0, kParamOutLevelL)}, {targetCode(0, kParamOutLevelR)}}},
};

// Rumble Filter
constexpr FactoryModule kRumbleFilterModules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .processType = kProcessHighPass, .dcOffset = 0x3F666666 /* 0.9 */,
     .filterFreq = 0x42B40000 /* 90 */, .timeSamples = 0x45781001 /* 3969.0002 */, .outOn = {0, 0},
     .modType = {kModMix, kModNone}, .modAmount = {0x40000000 /* 2 */, 0x3F800000 /* 1 */}},
    {.module = 1, .processType = kProcessHighPass, .dcOffset = 0x3F666666 /* 0.9 */,
     .filterFreq = 0x42B40000 /* 90 */, .timeSamples = 0x45781001 /* 3969.0002 */, .outOn = {0, 0},
     .modType = {kModMix, kModNone}, .modAmount = {0x40000000 /* 2 */, 0x3F800000 /* 1 */}},
    {.module = 2, .processType = kProcessHighPass, .dcOffset = 0x3F666666 /* 0.9 */,
     .filterFreq = 0x42B40000 /* 90 */, .timeSamples = 0x45781001 /* 3969.0002 */,
     .outLevel = {0x3F51EB85 /* 0.82 */, 0x3F51EB85 /* 0.82 */}},
};
// The signal runs through three high-pass stages in a row, and one cutoff slider moves them
// together so that their slopes add up at the same frequency; 90 Hz is also stored as 0.9 and as
// 3969 samples. The Q slider reaches the first two stages, and the last keeps its stored Q.
// Feed-forward is applied at both hand-overs, so its effect is squared: 200 gives 2 times 2, a
// gain of 4, and 100 gives 1.
constexpr FactorySlider kRumbleFilterSliders[] = {
    {.name = "Cutoff Freq hz", .min = 0x41200000 /* 10 */, .max = 0x43480000 /* 200 */,
     .current = 0x42B40000 /* 90 */,
     .targets = {{targetCode(0, kParamProcessValue1)}, {targetCode(1, kParamProcessValue1)},
                 {targetCode(2, kParamProcessValue1)}}},
    {.name = "Filter Q slope", .min = 0x3DCCCCCD /* 0.1 */, .max = 0x40000000 /* 2 */, .current = 0x3F800000 /* 1 */,
     .targets = {{targetCode(0, kParamProcessValue2)}, {targetCode(1, kParamProcessValue2)}}},
    {.name = "Feed- forward", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x43480000 /* 200 */,
     .targets = {{targetCode(0, kParamModAmountA)}, {targetCode(1, kParamModAmountA)}}},
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x42A40000 /* 82 */,
     .targets = {{targetCode(2, kParamOutLevelL)}, {targetCode(2, kParamOutLevelR)}}},
};

// Simple Delay
constexpr FactoryModule kSimpleDelayModules[] = {
    {.module = 0, .sourceType = kSourceStereoIn, .processType = kProcessDelay, .dcOffset = 0x41A00000 /* 20 */,
     .filterFreq = 0x44FA0000 /* 2000 */, .timeSamples = 0x47AC4400 /* 88200 */,
     .outLevel = {0x3F199999 /* 0.59999996 */, 0x3F199999 /* 0.59999996 */}},
    {.module = 1, .sourceType = kSourceStereoIn},
};
// Module 0 is the delayed sound and module 1 the direct one, so each mix slider owns one module.
// The dry module names no level and relies on the default of 1, which is what the slider's 100
// stands for. The stored 0.59999996 is 60 multiplied by a single-precision 0.01, so it agrees with
// the slider although it isn't the nearest float to 0.6. The longest delay, 4000 ms, is 176400
// samples.
constexpr FactorySlider kSimpleDelaySliders[] = {
    {.name = "Delay Time ms", .min = 0x00000000 /* 0 */, .max = 0x457A0000 /* 4000 */,
     .current = 0x44FA0000 /* 2000 */,
     .targets = {{targetCode(0, kParamProcessValue1)}}},
    {.name = "Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */, .current = 0x42700000 /* 60 */,
     .targets = {{targetCode(0, kParamOutLevelL)}, {targetCode(0, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43960000 /* 300 */, .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
};

// Stereo Delay
constexpr FactoryModule kStereoDelayModules[] = {
    {.module = 0, .sourceType = kSourceLeftIn, .processType = kProcessDelay, .dcOffset = 0x41200000 /* 10 */,
     .filterFreq = 0x447A0000 /* 1000 */, .timeSamples = 0x472C4400 /* 44100 */, .outOn = {1, 0},
     .outLevel = {0x3F19999A /* 0.6 */, 0x40000000 /* 2 */}},
    {.module = 1, .sourceType = kSourceStereoIn},
    {.module = 2, .sourceType = kSourceRightIn, .processType = kProcessDelay, .dcOffset = 0x41700000 /* 15 */,
     .filterFreq = 0x44BB8000 /* 1500 */, .timeSamples = 0x47813301 /* 66150.01 */, .outOn = {0, 1},
     .outLevel = {0x3F800000 /* 1 */, 0x3F19999A /* 0.6 */}},
};
// Left and right are separate delay lines, modules 0 and 2, each with one output on, so the wet
// sliders aim at the left level of one and the right level of the other. Module 1 carries the
// direct sound of both channels. The odd 60.000004 is the stored 0.6 times 100 rounded to a float.
// The delays are 44100 and about 66150 samples for 1000 and 1500 ms.
constexpr FactorySlider kStereoDelaySliders[] = {
    {.name = "Left Delay ms", .min = 0x00000000 /* 0 */, .max = 0x44FA0000 /* 2000 */,
     .current = 0x447A0000 /* 1000 */,
     .targets = {{targetCode(0, kParamProcessValue1)}}},
    {.name = "Right Delay ms", .min = 0x00000000 /* 0 */, .max = 0x44FA0000 /* 2000 */,
     .current = 0x44BB8000 /* 1500 */,
     .targets = {{targetCode(2, kParamProcessValue1)}}},
    {.name = "Left Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */,
     .current = 0x42700001 /* 60.000004 */,
     .targets = {{targetCode(0, kParamOutLevelL)}}},
    {.name = "Right Wet Mix", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */,
     .current = 0x42700001 /* 60.000004 */,
     .targets = {{targetCode(2, kParamOutLevelR)}}},
    {.name = "Dry Mix", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
};

// Stereo->Difference
constexpr FactoryModule kStereoDifferenceModules[] = {
    {.module = 0, .sourceType = kSourceLeftIn, .outOn = {0, 0}, .modType = {kModMix, kModNone},
     .modAmount = {0xBF800000 /* -1 */, 0x3F800000 /* 1 */}},
    {.module = 1, .sourceType = kSourceRightIn},
};
// Module 0 sends the left input, times -1, into module 1, whose own source is the right input, so
// the result is right minus left: 0.5 left and 0.3 right give -0.2 on both outputs. The volume
// acts after the subtraction. The -1 has no slider because a change in its size would let sound
// common to both channels leak through.
constexpr FactorySlider kStereoDifferenceSliders[] = {
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x42C80000 /* 100 */,
     .targets = {{targetCode(1, kParamOutLevelL)}, {targetCode(1, kParamOutLevelR)}}},
};

// Stereo->Mono
constexpr FactoryModule kStereoMonoModules[] = {
    {.module = 0, .sourceType = kSourceLRIn, .outLevel = {0x3F333333 /* 0.7 */, 0x3F333333 /* 0.7 */}},
};
// The source already joins the two inputs, so one module is enough and no mixing between modules
// is needed. Both levels follow the one slider, which keeps the outputs equal and the result mono.
constexpr FactorySlider kStereoMonoSliders[] = {
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x428C0000 /* 70 */,
     .targets = {{targetCode(0, kParamOutLevelL)}, {targetCode(0, kParamOutLevelR)}}},
};

// Stereo->Sum&Diff
constexpr FactoryModule kStereoSumDiffModules[] = {
    {.module = 0, .sourceType = kSourceLRIn, .outOn = {1, 0}, .outLevel = {0x3F333333 /* 0.7 */, 0x3F800000 /* 1 */}},
    {.module = 1, .sourceType = kSourceLeftIn, .outOn = {0, 0}, .modType = {kModMix, kModNone},
     .modAmount = {0xBF800000 /* -1 */, 0x3F800000 /* 1 */}},
    {.module = 2, .sourceType = kSourceRightIn, .outOn = {0, 1},
     .outLevel = {0x3F800000 /* 1 */, 0x3FC00000 /* 1.5 */}},
};
// Sum and difference come from separate chains, so each has its own slider on the single output it
// feeds. Module 1 has no slider: it only hands the negated left input to module 2, which adds the
// right input. With 0.2 left and 0.5 right the difference is 0.3, and the stored 150 raises it to
// 0.45. The difference starts higher than the sum's 70.
constexpr FactorySlider kStereoSumDiffSliders[] = {
    {.name = "Sum Volume", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x428C0000 /* 70 */,
     .targets = {{targetCode(0, kParamOutLevelL)}}},
    {.name = "Difference Volume", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */,
     .current = 0x43160000 /* 150 */,
     .targets = {{targetCode(2, kParamOutLevelR)}}},
};

// Swap Channels
constexpr FactoryModule kSwapChannelsModules[] = {
    {.module = 0, .sourceType = kSourceLeftIn, .outOn = {0, 1},
     .outLevel = {0x3F800000 /* 1 */, 0x3F333333 /* 0.7 */}},
    {.module = 1, .sourceType = kSourceRightIn, .outOn = {1, 0},
     .outLevel = {0x3F333333 /* 0.7 */, 0x3F800000 /* 1 */}},
};
// The targets are crossed like the routing: module 0 takes the left input to the right output, so
// its right level counts, and module 1 the reverse. Aiming at the other two levels would do
// nothing audible, as those outputs are off.
constexpr FactorySlider kSwapChannelsSliders[] = {
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x428C0000 /* 70 */,
     .targets = {{targetCode(0, kParamOutLevelR)}, {targetCode(1, kParamOutLevelL)}}},
};

// Unipolar->Bipolar
constexpr auto kUnipolarBipolarModules = polarityConverterModules(
    {.module = 0, .sourceType = kSourceStereoIn, .processType = kProcessDcOffset, .dcOffset = 0xBF000000 /* -0.5 */,
     .outLevel = {0x40000000 /* 2 */, 0x40000000 /* 2 */}});

// Zero Left Channel
constexpr FactoryModule kZeroLeftChannelModules[] = {
    {.module = 0, .sourceType = kSourceRightIn, .outOn = {0, 1},
     .outLevel = {0x3DCCCCCD /* 0.1 */, 0x3F333333 /* 0.7 */}},
};
// The left channel is silent because its output is off, not because of its level, which is stored
// as 0.1. The slider therefore has the right level as its one target.
constexpr FactorySlider kZeroLeftChannelSliders[] = {
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x428C0000 /* 70 */,
     .targets = {{targetCode(0, kParamOutLevelR)}}},
};

// Zero Right Channel
constexpr FactoryModule kZeroRightChannelModules[] = {
    {.module = 0, .sourceType = kSourceLeftIn, .outOn = {1, 0},
     .outLevel = {0x3F333333 /* 0.7 */, 0x3F800000 /* 1 */}},
};
// This mirrors the preset above, with the left level as the one that is heard and the right output
// switched off.
constexpr FactorySlider kZeroRightChannelSliders[] = {
    {.name = "Output Volume", .min = 0x00000000 /* 0 */, .max = 0x43480000 /* 200 */, .current = 0x428C0000 /* 70 */,
     .targets = {{targetCode(0, kParamOutLevelL)}}},
};

// Each entry ties a module table to the slider table written for it, and the pairing matters
// because a slider finds its module by number alone. The entries that run a delay are the ones
// that give a delayBufferSize; a new delay preset should be modelled on those. The two polarity
// converters have no sliders, since their offset and level are right only as a pair. The tables
// have static storage, so they outlive any reference this array holds to them. Entries are kept in
// name order.
constexpr FactoryPreset kPresets[] = {
    {.name = "Adjust L/R Balance",
     .description = "Use this to adjust the left/right balance, in case one channel is louder  than the other.",
     .modules = kAdjustLRBalanceModules, .sliders = kAdjustLRBalanceSliders},
    {.name = "Bipolar->Unipolar",
     .description = "Converts a normal bipolar (pos & neg) signal to unipolar (positive only) by doing a DC "
                    "offset then scaling by half. Only for test signals, not music.",
     .modules = kBipolarUnipolarModules, .sliders = {}},
    {.name = "Correct DC Offset",
     .description = "Adjust Slider A to correct a DC offset without filtering.",
     .modules = kCorrectDCOffsetModules, .sliders = kCorrectDCOffsetSliders},
    {.name = "Feedback Eliminator",
     .description = "Adds a slight frequency modulation to break up feedback. Experiment to find the best "
                    "settings.",
     .delayBufferSize = 524288, .modules = kFeedbackEliminatorModules, .sliders = kFeedbackEliminatorSliders},
    {.name = "Filter 60Hz+harmonix",
     .description = "This comb filter puts notches at 60 Hz & each harmonic (0, 120, 180, etc.) (Delay Time = "
                    "1/frequency). The result is rough due to cancellations.",
     .delayBufferSize = 262144, .modules = kFilter60HzHarmonixModules, .sliders = kFilter60HzHarmonixSliders},
    {.name = "Filter 60Hz+oddHarm",
     .description = "This comb filter puts notches at 60 Hz and each odd harmonic (180, etc.) (Delay Time = "
                    ".5/frequency). The result can be rough due to cancellations.",
     .delayBufferSize = 262144, .modules = kFilter60HzOddHarmModules, .sliders = kFilter60HzOddHarmSliders},
    {.name = "Left -> Both",
     .description = "This copies the left channel of a stereo sound to both channels.",
     .flags = 0x0300, .modules = kLeftBothModules, .sliders = kLeftBothSliders},
    {.name = "Phase Inverter",
     .description = "This inverts the phase of the right channel. You can invert either or both channels. Note "
                    "that the bass is weaker if the channels are out of phase.",
     .modules = kPhaseInverterModules, .sliders = kPhaseInverterSliders},
    {.name = "Right -> Both",
     .description = "This copies the right channel of a stereo sound to both channels.",
     .flags = 0x0300, .modules = kRightBothModules, .sliders = kRightBothSliders},
    {.name = "Rumble Filter",
     .description = "Rumble filter. This does a good job of taking out 50/60 cycle hum. Adjust Cutoff to raise "
                    "or lower filter freq. Lower Feedfwd if it clips. ",
     .modules = kRumbleFilterModules, .sliders = kRumbleFilterSliders},
    {.name = "Simple Delay",
     .description = "Simple Delay",
     .delayBufferSize = 262144, .modules = kSimpleDelayModules, .sliders = kSimpleDelaySliders},
    {.name = "Stereo Delay",
     .description = "Stereo Delay",
     .delayBufferSize = 131072, .modules = kStereoDelayModules, .sliders = kStereoDelaySliders},
    {.name = "Stereo->Difference",
     .description = "This sets both channels to the signal formed from  the difference of the left and right "
                    "channels. This often reduces bass and increases reverb.",
     .flags = 0x0300, .modules = kStereoDifferenceModules, .sliders = kStereoDifferenceSliders},
    {.name = "Stereo->Mono",
     .description = "This sets each channel to the average of the left and right channels, scaled by Output "
                    "Volume. (The result still has the original number of channels.)",
     .modules = kStereoMonoModules, .sliders = kStereoMonoSliders},
    {.name = "Stereo->Sum&Diff",
     .description = "This sets the left channel to the sum of the left + right channels and sets the right "
                    "channel to their difference (right - left).",
     .flags = 0x0300, .modules = kStereoSumDiffModules, .sliders = kStereoSumDiffSliders},
    {.name = "Swap Channels",
     .description = "This swaps the left and right channels.",
     .flags = 0x0300, .modules = kSwapChannelsModules, .sliders = kSwapChannelsSliders},
    {.name = "Unipolar->Bipolar",
     .description = "This converts a unipolar (positive only) signal to a bipolar signal (pos & neg). Only for "
                    "test signals, not music.",
     .modules = kUnipolarBipolarModules, .sliders = {}},
    {.name = "Zero Left Channel",
     .description = "This silences the left channel.",
     .flags = 0x0300, .modules = kZeroLeftChannelModules, .sliders = kZeroLeftChannelSliders},
    {.name = "Zero Right Channel",
     .description = "This silences the right channel.",
     .flags = 0x0300, .modules = kZeroRightChannelModules, .sliders = kZeroRightChannelSliders},
};
} // namespace

// The bank belongs to the caller and is filled in place from firstSlot on, with the 19 presets of
// the table above. Both arguments are handed on as they come, so the bank has to exist and have
// room for them beforehand.
uint64_t fillUtilitiesCategory(PresetRecord* bank, uint64_t firstSlot)
{
    // The table is passed without a count, unlike the numbered blank presets, so a preset added to
    // kPresets needs no change here. The writer's result goes back to the caller unaltered.
    return writeFactoryPresets(bank, firstSlot, "Utilities", kPresets);
}
