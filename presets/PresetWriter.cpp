/*
 * Turns constant preset descriptions into bank records. writeFactoryPresets walks a span and hands
 * each entry to writeFactoryPreset, which writes the header, the modules, the sliders and last the
 * texts; writeNumberedPresets sends renamed copies of one description down the same path. Fields a
 * description does not cover are mostly left untouched, so the slots must be zeroed beforehand for
 * the result to depend on the description alone.
 */
#include "presets/PresetWriter.h"

#include <cstdio>

#include "engine/FactoryBank.h"
#include "presets/FactoryCategories.h"

namespace
{
float toFloat(FloatBits bits)
{
    // The most significant byte goes first: 0x42200000 is passed as 0x42, 0x20, 0, 0.
    return floatFromBytes(int32_t(bits >> 24), int32_t((bits >> 16) & 0xFF), int32_t((bits >> 8) & 0xFF),
                          int32_t(bits & 0xFF));
}

// A description may fill its whole field; it ends with a zero only when
// shorter.
void copyDescription(char* field, const char* text)
{
    size_t i = 0;
    for (; i < size_t(kDescriptionSize) && text[i] != '\0'; ++i)
        field[i] = text[i];
    if (i < size_t(kDescriptionSize))
        field[i] = '\0';
}

void writeModule(PresetRecord* r, const FactoryModule& d)
{
    const int m = d.module;
    // Dropped because it would index past the per-module arrays; the number is unsigned in the
    // description, so no lower bound is needed.
    if (m >= kModuleCount)
        return;
    r->moduleOn[m] = d.moduleOn;
    r->sourceType[m] = d.sourceType;
    r->processType[m] = d.processType;
    r->noteIndex[m] = d.noteIndex;
    r->octave[m] = d.octave;
    r->frequency[m] = toFloat(d.frequency);
    r->freqUnits[m] = d.freqUnits;
    r->rateUnits[m] = d.rateUnits;
    r->phaseOffset[m] = toFloat(d.phaseOffset);
    r->dcOffset[m] = toFloat(d.dcOffset);
    r->decayCoef[m] = toFloat(d.decayCoef);
    r->envThreshold[m] = toFloat(d.envThreshold);
    r->filterFreq[m] = toFloat(d.filterFreq);
    r->filterQ[m] = toFloat(d.filterQ);
    r->phaseShape[m] = toFloat(d.phaseShape);
    r->pitchInterval[m] = toFloat(d.pitchInterval);
    r->pitchMinPeriod[m] = d.pitchMinPeriod;
    r->pitchMaxPeriod[m] = d.pitchMaxPeriod;
    r->power[m] = toFloat(d.power);
    r->quantSemitone[m] = toFloat(d.quantSemitone);
    r->timeSamples[m] = toFloat(d.timeSamples);
    r->reservedFloat[m] = toFloat(d.reservedFloat);
    r->reservedFlagA[m] = d.reservedFlagA;
    r->reservedFlagB[m] = d.reservedFlagB;
    r->reservedFlagC[m] = d.reservedFlagC;
    for (int c = 0; c < kChannelCount; ++c)
    {
        r->outOn[m][c] = d.outOn[c];
        r->outLevel[m][c] = toFloat(d.outLevel[c]);
        r->oscPhase[m][c] = toFloat(d.oscPhase[c]);
        r->trackedFreq[m][c] = toFloat(d.trackedFreq[c]);
        r->ampModInputs[m][c] = d.ampModInputs[c];
        r->trackedFilterInputs[m][c] = d.trackedFilterInputs[c];
        r->trackedFreqInputs[m][c] = d.trackedFreqInputs[c];
        r->reservedChanFlag[m][c] = d.reservedChanFlag[c];
    }
    for (int o = 0; o < 2; ++o)
    {
        r->modType[m][o] = d.modType[o];
        r->modTarget[m][o] = d.modTarget[o];
        r->modAmount[m][o] = toFloat(d.modAmount[o]);
    }
}

void writeSlider(PresetRecord* r, int k, const FactorySlider& s)
{
    // With no target at all, only the end mark is written; name, range and scales stay as the bank
    // had them.
    if (s.targets[0].code == 0)
    {
        r->sliderTarget[k][0] = 0;
        return;
    }
    r->sliderMin[k] = toFloat(s.min);
    r->sliderMax[k] = toFloat(s.max);
    r->sliderCurrent[k] = toFloat(s.current);
    copyRecordText(r->sliderName[k], sizeof(r->sliderName[k]), s.name);
    int j = 0;
    for (; j < kSliderTargetCount && s.targets[j].code != 0; ++j)
    {
        r->sliderTarget[k][j] = s.targets[j].code;
        r->sliderScale[k][j] = toFloat(s.targets[j].scale);
    }
    // A full list has no room for an end mark, so readers must also stop at kSliderTargetCount.
    if (j < kSliderTargetCount)
        r->sliderTarget[k][j] = 0;
    // j still stands on the end mark, so with three targets the scale goes into entries 3 to the
    // last.
    if (s.scaleAfterEnd != 0)
        for (; j < kSliderTargetCount; ++j)
            r->sliderScale[k][j] = toFloat(s.scaleAfterEnd);
}
} // namespace

void writeFactoryPreset(PresetRecord* r, const char* category, const FactoryPreset& preset)
{
    r->version = kRecordVersion;
    r->magic = kRecordMagic;
    r->flags = preset.flags;
    r->sampleRate = preset.sampleRate;
    r->delayBufferSize = preset.delayBufferSize;
    copyDescription(r->description, preset.description);

    bool listed[kModuleCount] = {};
    // A module listed twice is written twice, and the later entry wins.
    for (const FactoryModule& module : preset.modules)
    {
        writeModule(r, module);
        if (module.module < kModuleCount)
            listed[module.module] = true;
    }
    for (int m = 0; m < kModuleCount; ++m)
        if (!listed[m])
            r->moduleOn[m] = 0;

    int k = 0;
    for (const FactorySlider& slider : preset.sliders)
    {
        // Further sliders are dropped, as they would run past the per-slider arrays.
        if (k == kSliderCount)
            break;
        writeSlider(r, k++, slider);
    }

    r->reservedWord = preset.reservedWord;
    r->reservedLongA = preset.reservedLongA;
    r->reservedLongB = preset.reservedLongB;
    copyRecordText(r->category, sizeof(r->category), category);
    copyRecordText(r->name, sizeof(r->name), preset.name);
}

uint64_t writeFactoryPresets(PresetRecord* bank, uint64_t firstSlot, const char* category,
                             std::span<const FactoryPreset> presets)
{
    uint64_t slot = firstSlot;
    // An empty span writes nothing and returns firstSlot.
    for (const FactoryPreset& preset : presets)
        writeFactoryPreset(&bank[slot++], category, preset);
    return slot;
}

uint64_t writeNumberedPresets(PresetRecord* bank, uint64_t firstSlot, uint64_t count, const char* category,
                              const FactoryPreset& preset, const char* baseName)
{
    for (uint64_t i = 0; i < count; ++i)
    {
        char name[kTextFieldSize];
        // snprintf cuts a text that does not fit, so a very long baseName can lose its number.
        std::snprintf(name, sizeof(name), "%s %llu", baseName, static_cast<unsigned long long>(i + 1));
        // The copy is shallow: its spans and description still point to the caller's data, and its
        // name to the local buffer, so it must not outlive this pass.
        FactoryPreset numbered = preset;
        numbered.name = name;
        writeFactoryPreset(&bank[firstSlot + i], category, numbered);
    }
    return firstSlot + count;
}
