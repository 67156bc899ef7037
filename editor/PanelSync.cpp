// The module panels read from the engine. A sync only shows: it never writes
// the engine, so opening the edit screen leaves the sound as it was. What a
// panel shows is copied under the engine lock (a host thread may load a chunk
// or change the program meanwhile) and shown after the lock is released.

#include <cmath>
#include <memory>
#include <utility>

#include "editor/KovEditor.h"
#include "editor/KovModule.h"
#include "engine/AKov.h"
#include "engine/ModuleCodes.h"

namespace
{
constexpr int kParamSlots = kParamTimeUnits + 1;
// The controls synced, the on/off button first: the visibility rules the
// later steps run read it.
constexpr int kSyncedControls[] = {kParamModuleOn, kParamProcess, kParamSource, kParamFreqUnits, kParamOctave,
                                   kParamNote, kParamOutOnL, kParamOutOnR, kParamModTargetA, kParamModTargetB,
                                   kParamModTypeA, kParamModTypeB, kParamTimeUnits};
constexpr int kSyncedTexts[] = {kParamFrequency, kParamPhase, kParamProcessValue1, kParamProcessValue2,
                                kParamOutLevelL, kParamOutLevelR, kParamModAmountA, kParamModAmountB};

// One module as its panel shows it, from one record.
struct PanelCopy
{
    float control[kParamSlots] = {};
    char text[kParamSlots][kParamTextSize] = {};
    double number[kParamSlots] = {};
    float frequency = 0.0f, note = 0.0f;
};

// Engine lock held. The value the control of parameter p shows.
float controlValue(const AKov& engine, int m, int p)
{
    if (p == kParamModTargetA || p == kParamModTargetB)
        // As stored: 8 and 0xFFFF mean no receiving module and show "-".
        return float(int16_t(engine.currentRecord->modTarget[m][p == kParamModTargetA ? 0 : 1]));
    const float v = engine.getParamValue(uint64_t(m), uint64_t(p));
    if (p == kParamFreqUnitsConvert)
        return v == float(kUnitsTempo) ? 2.0f : std::trunc(v);
    return v;
}

// Engine lock held.
void copyPanel(const AKov& engine, int m, PanelCopy& c)
{
    for (int p : kSyncedControls)
        c.control[p] = controlValue(engine, m, p);
    for (int p : kSyncedTexts)
    {
        engine.formatModuleParam(uint64_t(m), p, c.text[p]);
        c.number[p] = engine.formattedParamNumber(uint64_t(m), p);
    }
    c.frequency = engine.currentRecord->frequency[m];
    c.note = engine.noteFrequency(uint64_t(m));
}

void showNote(KovModule& panel, const PanelCopy& c)
{
    if (std::fabs(c.frequency - c.note) < 0.001f)
    {
        // Only what the units box shows: the module keeps its own units.
        panel.setParamControl(kParamFreqUnits, float(kUnitsHz));
        panel.setParamControl(kParamOctave, c.control[kParamOctave]);
        panel.setParamControl(kParamNote, c.control[kParamNote]);
    }
    else
    {
        panel.setParamControl(kParamOctave, 0.0f);
        panel.setParamControl(kParamNote, 0.0f);
    }
    panel.showParamNumber(kParamFrequency, juce::String::fromUTF8(c.text[kParamFrequency]), c.number[kParamFrequency]);
}

void showPanel(KovModule& panel, const PanelCopy& c)
{
    for (int p : kSyncedControls)
        panel.setParamControl(p, c.control[p]);
    for (int p : kSyncedTexts)
        panel.showParamNumber(p, juce::String::fromUTF8(c.text[p]), c.number[p]);
    showNote(panel, c);
}
} // namespace

juce::String KovEditor::formattedParam(int m, int p) const
{
    char text[kParamTextSize];
    readEngine([this, m, p, &text] { engine->formatModuleParam(uint64_t(m), p, text); });
    return juce::String::fromUTF8(text);
}

void KovEditor::showParamText(int m, int p)
{
    if (m < 0 || m >= kModules)
        return;
    char text[kParamTextSize];
    const double number = readEngine([this, m, p, &text] {
        engine->formatModuleParam(uint64_t(m), p, text);
        return engine->formattedParamNumber(uint64_t(m), p);
    });
    modules[size_t(m)]->showParamNumber(p, juce::String::fromUTF8(text), number);
}

void KovEditor::syncParamControl(int m, int p)
{
    const float v = readEngine([this, m, p] { return controlValue(*engine, m, p); });
    modules[size_t(m)]->setParamControl(p, v);
}

void KovEditor::syncNoteDisplay(int m)
{
    PanelCopy c;
    readEngine([this, m, &c] { copyPanel(*engine, m, c); });
    showNote(*modules[size_t(m)], c);
}

void KovEditor::syncModuleControls(int m)
{
    PanelCopy c;
    readEngine([this, m, &c] { copyPanel(*engine, m, c); });
    showPanel(*modules[size_t(m)], c);
}

void KovEditor::syncActiveModules()
{
    auto copies = std::make_unique<std::array<PanelCopy, kModules>>();
    std::array<bool, kModules> on {};
    readEngine([this, &copies, &on] {
        for (int m = 0; m < kModules; ++m)
        {
            on[size_t(m)] = engine->currentRecord->moduleOn[m] == 1;
            if (on[size_t(m)])
                copyPanel(*engine, m, (*copies)[size_t(m)]);
        }
    });
    for (int m = 0; m < kModules; ++m)
        if (on[size_t(m)])
            showPanel(*modules[size_t(m)], (*copies)[size_t(m)]);
}

void KovEditor::syncAllModules()
{
    auto copies = std::make_unique<std::array<PanelCopy, kModules>>();
    readEngine([this, &copies] {
        // Slider moves the audio thread has not applied yet reach the fields first.
        engine->applyPendingSliders();
        for (int m = 0; m < kModules; ++m)
            copyPanel(*engine, m, (*copies)[size_t(m)]);
    });
    for (int m = 0; m < kModules; ++m)
        showPanel(*modules[size_t(m)], (*copies)[size_t(m)]);
}

float KovEditor::getTargetValue(int64_t code) const
{
    const int64_t m = AKov::targetModule(code);
    if (m < 0 || m >= kModules)
        return 0.0f;
    return readEngine([this, m, code] { return engine->getParamValue(uint64_t(m), uint64_t(AKov::targetParam(code))); });
}

bool KovEditor::isTempoSynced() { return engine->isTempoSynced() != 0; }
