// The module panels read from the engine. A sync only shows: it never writes
// the engine, so opening the edit screen leaves the sound as it was.

#include <cmath>

#include "editor/KovEditor.h"
#include "editor/KovModule.h"
#include "engine/AKov.h"
#include "engine/ModuleCodes.h"

juce::String KovEditor::formattedParam(int m, int p) const
{
    char text[kParamTextSize];
    engine->formatModuleParam(uint64_t(m), p, text);
    return juce::String::fromUTF8(text);
}

void KovEditor::showParamText(int m, int p)
{
    if (m >= 0 && m < kModules)
        modules[size_t(m)]->setParamText(p, formattedParam(m, p));
}

void KovEditor::syncParamControl(int m, int p)
{
    float v = engine->getParamValue(uint64_t(m), uint64_t(p));
    if (p == kParamFreqUnitsConvert)
        v = v == float(kUnitsTempo) ? 2.0f : std::trunc(v);
    else if (p == kParamModTargetA || p == kParamModTargetB)
        // As stored: 8 and 0xFFFF mean no receiving module and show "-".
        v = float(int16_t(engine->currentRecord->modTarget[m][p == kParamModTargetA ? 0 : 1]));
    modules[size_t(m)]->setParamControl(p, v);
}

void KovEditor::syncNoteDisplay(int m)
{
    auto& panel = *modules[size_t(m)];
    const float f = engine->currentRecord->frequency[m];
    const float n = engine->noteFrequency(uint64_t(m));
    if (std::fabs(f - n) < 0.001f)
    {
        // Only what the units box shows: the module keeps its own units.
        panel.setParamControl(kParamFreqUnits, float(kUnitsHz));
        syncParamControl(m, kParamOctave);
        syncParamControl(m, kParamNote);
    }
    else
    {
        panel.setParamControl(kParamOctave, 0.0f);
        panel.setParamControl(kParamNote, 0.0f);
    }
    showParamText(m, kParamFrequency);
}

void KovEditor::syncModuleControls(int m)
{
    // The button first: the visibility rules the later steps run read it.
    for (int p : {kParamModuleOn, kParamProcess, kParamSource, kParamFreqUnits, kParamOctave, kParamNote, kParamOutOnL,
                  kParamOutOnR, kParamModTargetA, kParamModTargetB, kParamModTypeA, kParamModTypeB, kParamTimeUnits})
        syncParamControl(m, p);
    for (int p : {kParamFrequency, kParamPhase, kParamProcessValue1, kParamProcessValue2, kParamOutLevelL,
                  kParamOutLevelR, kParamModAmountA, kParamModAmountB})
        showParamText(m, p);
    syncNoteDisplay(m);
}

void KovEditor::syncActiveModules()
{
    for (int m = 0; m < kModules; ++m)
        if (engine->currentRecord->moduleOn[m] == 1)
            syncModuleControls(m);
}

void KovEditor::syncAllModules()
{
    {
        // Slider moves the audio thread has not applied yet reach the fields first.
        EngineLock lock(engine->engineMutex);
        engine->applyPendingSliders();
    }
    for (int m = 0; m < kModules; ++m)
        syncModuleControls(m);
}

float KovEditor::getTargetValue(int64_t code) const
{
    const int64_t m = AKov::targetModule(code);
    if (m < 0 || m >= kModules)
        return 0.0f;
    return engine->getParamValue(uint64_t(m), uint64_t(AKov::targetParam(code)));
}

bool KovEditor::isTempoSynced() { return engine->isTempoSynced() != 0; }
