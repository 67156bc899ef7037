/*
 * Fills the engine's program bank at construction: each category row writes its presets from the
 * next free slot on and returns the slot after its last one, and default records take the slots
 * left over. The engine's flags and sample rate must be set before this runs, because the default
 * records copy them. Row order therefore decides program numbers: a preset added to one category
 * moves every later one up.
 */
#include "engine/FactoryBank.h"

#include <cstring>

#include "engine/AKov.h"
#include "engine/ModuleCodes.h"
#include "presets/FactoryCategories.h"

namespace
{
// The table needs a full row for each category: a missing one would leave null pointers that the
// bank build reads and calls.
struct CategoryRow
{
    const char* name;
    CategoryFunction fill;
};

// Alphabetical ignoring case; the browser's order of first appearance
// yields the same sequence.
const CategoryRow kCategoryRows[kCategoryCount] = {
    {"Assorted FX", fillAssortedCategory},
    {"Chorus", fillChorusCategory},
    {"Delay", fillDelayCategory},
    {"Envelope Follower", fillEnvelopeFollowerCategory},
    {"Feedback", fillFeedbackCategory},
    {"Filter Effects", fillFilterEffectsCategory},
    {"Filter Utilities", fillFilterUtilitiesCategory},
    {"Flanger", fillFlangerCategory},
    {"FM", fillFMCategory},
    {"Granular", fillGranularCategory},
    {"Limiter", fillLimiterCategory},
    {"Modular Synth", fillModularSynthCategory},
    {"Multitap", fillMultitapCategory},
    {"Pan Effects", fillPanEffectsCategory},
    {"Pitch Shift", fillPitchShiftCategory},
    {"Pitch Sweep", fillPitchSweepCategory},
    {"Pitch Track", fillPitchTrackCategory},
    {"Random", fillRandomCategory},
    {"Test Tones", fillTestTonesCategory},
    {"Third Party", fillThirdPartyCategory},
    {"Tremolo", fillTremoloCategory},
    {"User Presets", fillUserPresetsCategory},
    {"Utilities", fillUtilitiesCategory},
    {"Vibrato", fillVibratoCategory},
};
} // namespace

// Copies at most width - 1 bytes and always ends them with a zero, so "Delay" in a field of 4
// becomes "Del". Bytes after that zero keep their old content.
void copyRecordText(char* field, size_t width, const char* text)
{
    if (width == 0)
        return;
    size_t length = 0;
    while (length + 1 < width && text[length] != '\0')
        ++length;
    std::memcpy(field, text, length);
    field[length] = '\0';
}

// Fields not assigned here keep what the record held, so a reused record is not fully reset.
void writeDefaultRecord(PresetRecord* r, uint16_t engineFlags, int32_t sampleRate, int64_t channels)
{
    r->version = kRecordVersion;
    r->magic = kRecordMagic;
    // Clears bits 0 to 2 and bit 13; 0x0300 passes unchanged.
    r->flags = uint16_t(engineFlags & 0xDFF8);
    r->sampleRate = sampleRate;
    // Keeps the channel loop inside the record's arrays; a negative count writes no channel at
    // all.
    const int64_t channelCount = channels < 0 ? 0 : (channels > kChannelCount ? kChannelCount : channels);
    for (int m = 0; m < kModuleCount; ++m)
    {
        r->sourceType[m] = kSourceLeftIn;
        r->processType[m] = kProcessNone;
        r->moduleOn[m] = 0;
        r->noteIndex[m] = 9;
        r->octave[m] = 4;
        r->frequency[m] = 440.0f;
        r->freqUnits[m] = kUnitsHz;
        r->phaseOffset[m] = 0.0f;
        r->dcOffset[m] = 0.0f;
        r->decayCoef[m] = 0.98f;
        r->envThreshold[m] = 0.0f;
        r->filterFreq[m] = 40.0f;
        r->filterQ[m] = 1.0f;
        r->phaseShape[m] = 0.0f;
        r->pitchMinPeriod[m] = 40;
        r->pitchMaxPeriod[m] = 200;
        // 4 % of the rate: 1764 samples at 44100.
        r->pitchInterval[m] = float(sampleRate) * 0.04f;
        r->power[m] = 40.0f;
        r->quantSemitone[m] = 1.0f;
        r->timeSamples[m] = 0.0f;
        r->reservedFloat[m] = 1.0f;
        // Each module targets the next one, and the last wraps to module 0.
        const uint16_t target = uint16_t(m == kModuleCount - 1 ? 0 : m + 1);
        for (int o = 0; o < 2; ++o)
        {
            r->modType[m][o] = kModNone;
            r->modAmount[m][o] = 1.0f;
            r->modTarget[m][o] = target;
        }
        for (int64_t c = 0; c < channelCount; ++c)
        {
            r->oscPhase[m][c] = 0.0f;
            r->outOn[m][c] = 1;
            r->outLevel[m][c] = 1.0f;
            r->ampModInputs[m][c] = 0;
            r->trackedFilterInputs[m][c] = 0;
            r->trackedFreq[m][c] = 0.0f;
        }
    }
    r->moduleOn[0] = 1;
    std::memset(r->sliderTarget, 0, sizeof(r->sliderTarget));
    r->magic = kRecordMagic;
}

void AKov::initDefaultPreset(PresetRecord* record, int64_t channels)
{
    writeDefaultRecord(record, engineFlags, intSampleRate, channels);
}

void AKov::buildFactoryBank()
{
    uint64_t next = 0;
    for (int row = 0; row < kCategoryCount; ++row)
    {
        PresetCategory& category = categories[row];
        copyRecordText(category.name, sizeof(category.name), kCategoryRows[row].name);
        category.firstSlot = int64_t(next);
        // The fill gets no slot limit, so all categories together must fit in kProgramCount.
        const uint64_t after = kCategoryRows[row].fill(bank, next);
        category.count = int64_t(after - next);
        next = after;
    }
    for (uint64_t slot = next; slot < uint64_t(kProgramCount); ++slot)
        initDefaultPreset(&bank[slot], 2);
    // A zero first target marks an unused slider, whose name is emptied by its first byte alone.
    for (int slot = 0; slot < kProgramCount; ++slot)
        for (int k = 0; k < kSliderCount; ++k)
            if (bank[slot].sliderTarget[k][0] == 0)
                bank[slot].sliderName[k][0] = '\0';
}
