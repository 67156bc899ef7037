/*
 * Defines the fixed binary image of one preset and the sizes its arrays share. Settings of the
 * eight modules lie in parallel arrays indexed by module, some with a second index for the
 * channel, and the seven sliders keep targets, ranges and names in arrays of their own. Named pad
 * members fill the alignment gaps, and the assertions after the struct stop the build if a member
 * other than padding moves. Program selection rewrites parts of a record in place, so some members
 * hold derived values rather than stored choices.
 */
#pragma once
// The preset record is a storage format: host projects hold it inside state
// chunks and the factory data addresses it field by field, so its image is
// pinned byte for byte below.

#include <cstddef>
#include <cstdint>

// These sizes are part of the format: changing one shifts the members that follow the first array
// using it, and the offset assertions then fail.
constexpr int kModuleCount = 8;
constexpr int kChannelCount = 2;
constexpr int kSliderCount = 7;
constexpr int kSliderTargetCount = 16;
constexpr int kTextFieldSize = 32;
constexpr int kDescriptionSize = 160;

constexpr uint16_t kRecordVersion = 10;
constexpr uint32_t kRecordMagic = 314159265u;

struct PresetRecord
{
    uint16_t version;
    // Names the two bytes that put magic on its 4-byte boundary, so the gap is a member of the
    // image and not anonymous padding.
    uint8_t padVersion[2];
    uint32_t magic;
    uint16_t flags;
    uint8_t padFlags[2];
    // The rate for which the sample counts in this record were computed. adaptToSampleRate
    // rescales them when the host rate differs; 0 leaves them unscaled.
    int32_t sampleRate;
    float oscPhase[kModuleCount][kChannelCount];
    float outLevel[kModuleCount][kChannelCount];
    uint16_t outOn[kModuleCount][kChannelCount];
    float dcOffset[kModuleCount];
    uint16_t modTarget[kModuleCount][2];
    // Decay factor per sample that halves a level after timeSamples samples: 100 samples give
    // exp(ln 0.5 / 100), about 0.9931. It is recomputed when the sample rate changes.
    float decayCoef[kModuleCount];
    float envThreshold[kModuleCount];
    uint16_t freqUnits[kModuleCount];
    float filterFreq[kModuleCount];
    float filterQ[kModuleCount];
    float frequency[kModuleCount];
    float phaseOffset[kModuleCount];
    // Length in samples of each delay line, overwritten by allocateDelayLines from the number of
    // lines the preset needs.
    uint32_t delayBufferSize;
    uint16_t modType[kModuleCount][2];
    float modAmount[kModuleCount][2];
    uint16_t noteIndex[kModuleCount];
    uint16_t ampModInputs[kModuleCount][kChannelCount];
    uint16_t trackedFilterInputs[kModuleCount][kChannelCount];
    uint16_t trackedFreqInputs[kModuleCount][kChannelCount];
    float reservedFloat[kModuleCount];
    int16_t octave[kModuleCount];
    uint16_t moduleOn[kModuleCount];
    float phaseShape[kModuleCount];
    float trackedFreq[kModuleCount][kChannelCount];
    int32_t pitchMinPeriod[kModuleCount];
    float pitchInterval[kModuleCount];
    int32_t pitchMaxPeriod[kModuleCount];
    float power[kModuleCount];
    uint16_t processType[kModuleCount];
    float quantSemitone[kModuleCount];
    // A sample count and not milliseconds, so it holds for one sample rate only. For modules with
    // a delay line it is also cut to what the line can hold.
    float timeSamples[kModuleCount];
    uint16_t sourceType[kModuleCount];
    uint16_t reservedFlagA[kModuleCount];
    uint16_t reservedFlagB[kModuleCount];
    uint16_t reservedFlagC[kModuleCount];
    uint16_t reservedChanFlag[kModuleCount][kChannelCount];
    uint16_t rateUnits[kModuleCount];
    // Each row is a list of module and parameter codes that ends at the first 0 or after 16
    // entries. Entry 0 is the master, and a 0 there means the slider is unused.
    uint16_t sliderTarget[kSliderCount][kSliderTargetCount];
    float sliderMin[kSliderCount];
    float sliderMax[kSliderCount];
    // In the slider's own units between sliderMin and sliderMax, not a 0 to 1 position.
    float sliderCurrent[kSliderCount];
    char sliderName[kSliderCount][kTextFieldSize];
    char description[kDescriptionSize];
    // One factor for each entry of sliderTarget: a slider at 50 with a scale of 0.01 sends 0.5 to
    // that target. The two arrays must be shifted together.
    float sliderScale[kSliderCount][kSliderTargetCount];
    uint16_t reservedWord;
    uint8_t padReservedWord[2];
    uint32_t reservedLongA;
    uint32_t reservedLongB;
    uint16_t timeUnits[kModuleCount];
    // The four saved arrays are emptied when a preset is prepared: -1 in the floats and 0xFFFF in
    // the unit codes stand for nothing saved.
    float savedTime[kModuleCount];
    float savedFrequency[kModuleCount];
    uint16_t savedFreqUnits[kModuleCount];
    uint16_t savedTimeUnits[kModuleCount];
    char category[kTextFieldSize];
    char name[kTextFieldSize];
    uint8_t reservedTail[32];
};

static_assert(sizeof(float) == 4, "records hold IEEE single floats");
// The last member starts at 2468 and takes 32 bytes, which gives 2500, a multiple of 4, so no
// padding follows it.
static_assert(sizeof(PresetRecord) == 2500, "record image is 2500 bytes");
static_assert(offsetof(PresetRecord, version) == 0);
static_assert(offsetof(PresetRecord, magic) == 4);
static_assert(offsetof(PresetRecord, flags) == 8);
static_assert(offsetof(PresetRecord, sampleRate) == 12);
static_assert(offsetof(PresetRecord, oscPhase) == 16);
// Each offset is the one before plus the size of that member: 16 + 8 modules * 2 channels * 4
// bytes = 80.
static_assert(offsetof(PresetRecord, outLevel) == 80);
static_assert(offsetof(PresetRecord, outOn) == 144);
static_assert(offsetof(PresetRecord, dcOffset) == 176);
static_assert(offsetof(PresetRecord, modTarget) == 208);
static_assert(offsetof(PresetRecord, decayCoef) == 240);
static_assert(offsetof(PresetRecord, envThreshold) == 272);
static_assert(offsetof(PresetRecord, freqUnits) == 304);
static_assert(offsetof(PresetRecord, filterFreq) == 320);
static_assert(offsetof(PresetRecord, filterQ) == 352);
static_assert(offsetof(PresetRecord, frequency) == 384);
static_assert(offsetof(PresetRecord, phaseOffset) == 416);
static_assert(offsetof(PresetRecord, delayBufferSize) == 448);
static_assert(offsetof(PresetRecord, modType) == 452);
static_assert(offsetof(PresetRecord, modAmount) == 484);
static_assert(offsetof(PresetRecord, noteIndex) == 548);
static_assert(offsetof(PresetRecord, ampModInputs) == 564);
static_assert(offsetof(PresetRecord, trackedFilterInputs) == 596);
static_assert(offsetof(PresetRecord, trackedFreqInputs) == 628);
static_assert(offsetof(PresetRecord, reservedFloat) == 660);
static_assert(offsetof(PresetRecord, octave) == 692);
static_assert(offsetof(PresetRecord, moduleOn) == 708);
static_assert(offsetof(PresetRecord, phaseShape) == 724);
static_assert(offsetof(PresetRecord, trackedFreq) == 756);
static_assert(offsetof(PresetRecord, pitchMinPeriod) == 820);
static_assert(offsetof(PresetRecord, pitchInterval) == 852);
static_assert(offsetof(PresetRecord, pitchMaxPeriod) == 884);
static_assert(offsetof(PresetRecord, power) == 916);
static_assert(offsetof(PresetRecord, processType) == 948);
static_assert(offsetof(PresetRecord, quantSemitone) == 964);
static_assert(offsetof(PresetRecord, timeSamples) == 996);
static_assert(offsetof(PresetRecord, sourceType) == 1028);
static_assert(offsetof(PresetRecord, reservedFlagA) == 1044);
static_assert(offsetof(PresetRecord, reservedFlagB) == 1060);
static_assert(offsetof(PresetRecord, reservedFlagC) == 1076);
static_assert(offsetof(PresetRecord, reservedChanFlag) == 1092);
static_assert(offsetof(PresetRecord, rateUnits) == 1124);
static_assert(offsetof(PresetRecord, sliderTarget) == 1140);
static_assert(offsetof(PresetRecord, sliderMin) == 1364);
static_assert(offsetof(PresetRecord, sliderMax) == 1392);
static_assert(offsetof(PresetRecord, sliderCurrent) == 1420);
static_assert(offsetof(PresetRecord, sliderName) == 1448);
static_assert(offsetof(PresetRecord, description) == 1672);
static_assert(offsetof(PresetRecord, sliderScale) == 1832);
static_assert(offsetof(PresetRecord, reservedWord) == 2280);
static_assert(offsetof(PresetRecord, reservedLongA) == 2284);
static_assert(offsetof(PresetRecord, reservedLongB) == 2288);
static_assert(offsetof(PresetRecord, timeUnits) == 2292);
static_assert(offsetof(PresetRecord, savedTime) == 2308);
static_assert(offsetof(PresetRecord, savedFrequency) == 2340);
static_assert(offsetof(PresetRecord, savedFreqUnits) == 2372);
static_assert(offsetof(PresetRecord, savedTimeUnits) == 2388);
static_assert(offsetof(PresetRecord, category) == 2404);
static_assert(offsetof(PresetRecord, name) == 2436);
static_assert(offsetof(PresetRecord, reservedTail) == 2468);

// Flags bits of the record header.
constexpr uint16_t kFlagStereo = 0x0100;
constexpr uint16_t kFlagAlways = 0x0200;
// Kept from the stored record when a preset is prepared, whereas the two bits above are taken from
// the engine's flags.
constexpr uint16_t kFlagTempoSync = 0x2000;
