// Factory presets of the "User Presets" category: 25 blank programs for the
// user's own patches, "Blank 1" to "Blank 25". Only module 1 is on, with no
// source, no process, no modulation and both outputs off, so a blank preset
// is silent whatever the input; modules 2 to 8 and the sliders hold zeros.
//
// Module 1 is stored as the blank record holds it, every field given: its
// process value copies hold -2 (-2 ms in timeSamples, with the decay factor
// of that time, above 1), which no process reads until the user picks one,
// and picking one writes that process's defaults.

#include "presets/FactoryCategories.h"
#include "presets/PresetWriter.h"

namespace
{
constexpr FactoryModule kBlankModules[] = {
    {.module = 0, .moduleOn = 1, .sourceType = kSourceNoOsc, .processType = kProcessNone, .noteIndex = 9,
     .octave = 4, .frequency = 0x43DBFFFC /* 439.99988 */, .freqUnits = 0, .rateUnits = kUnitsHz,
     .phaseOffset = 0x00000000 /* 0 */, .dcOffset = 0xBCA3D70A /* -0.02 */, .decayCoef = 0x3F810288 /* 1.0078897 */,
     .envThreshold = 0x00000000 /* 0 */, .filterFreq = 0xC0000000 /* -2 */, .filterQ = 0x3F800000 /* 1 */,
     .phaseShape = 0xBCA3D70A /* -0.02 */, .pitchInterval = 0x000006E4 /* integer 1764 as bits */,
     .pitchMinPeriod = 40, .pitchMaxPeriod = 200, .power = 0xC0000000 /* -2 */,
     .quantSemitone = 0xC0000000 /* -2 */, .timeSamples = 0xC2B06667 /* -88.200005 */,
     .reservedFloat = 0x40400000 /* 3 */, .reservedFlagA = 1, .reservedFlagB = 1, .reservedFlagC = 0,
     .outOn = {0, 0}, .outLevel = {0x3F800000 /* 1 */, 0x3F800000 /* 1 */},
     .oscPhase = {0x00000000 /* 0 */, 0x00000000 /* 0 */}, .trackedFreq = {0x00000000 /* 0 */, 0x00000000 /* 0 */},
     .ampModInputs = {0, 0}, .trackedFilterInputs = {0, 0}, .trackedFreqInputs = {0, 0}, .reservedChanFlag = {1, 1},
     .modType = {kModNone, kModNone}, .modTarget = {1, 1}, .modAmount = {0x3F800000 /* 1 */, 0x3F800000 /* 1 */}},
};

constexpr FactoryPreset kBlank = {.description = "Blank preset.", .reservedWord = 8463, .reservedLongA = 1022251232,
                                  .reservedLongB = 2877292548u, .modules = kBlankModules, .sliders = {}};
} // namespace

uint64_t fillUserPresetsCategory(PresetRecord* bank, uint64_t firstSlot)
{
    return writeNumberedPresets(bank, firstSlot, 25, "User Presets", kBlank, "Blank");
}
