// Edits on the module panels written to the engine: combo box picks, typed
// values, the module buttons and the output switches. Each engine call holds
// the engine lock for itself alone, never across a control update.

#include "editor/GenericImageController.h"
#include "editor/KovEditor.h"
#include "editor/KovModule.h"
#include "engine/AKov.h"
#include "engine/ModuleCodes.h"

void KovEditor::setModuleParamLocked(int m, int p, float v)
{
    EngineLock lock(engine->engineMutex);
    engine->setModuleParam(uint64_t(m), uint64_t(p), v);
}

void KovEditor::comboBoxChanged(juce::ComboBox* box)
{
    for (int m = 0; m < kModules; ++m)
    {
        const int p = modules[size_t(m)]->paramOfCombo(box);
        if (p > 0)
        {
            applyParamChange(m, p, box->getSelectedId());
            return;
        }
    }
}

bool KovEditor::findValueField(const juce::Label* label, int& m, int& field) const
{
    for (m = 0; m < kModules; ++m)
    {
        // Null while the panels are being released.
        if (modules[size_t(m)] == nullptr)
            continue;
        field = modules[size_t(m)]->fieldOfLabel(label);
        if (field >= 0)
            return true;
    }
    return false;
}

void KovEditor::panelLabelTextChanged(juce::Label* label)
{
    int m = 0, field = 0;
    if (!mainScreen && findValueField(label, m, field))
        applyParamChange(m, KovModule::kFieldParams[field], 0);
}

void KovEditor::editorHidden(juce::Label* label, juce::TextEditor& textEditor)
{
    // Return or Escape leaves the keys where they go on from: the field on
    // the edit screen (for Tab), the window on the main screen (for the
    // browser). The framework would leave them nowhere.
    if (textEditor.hasKeyboardFocus(false))
        (mainScreen ? static_cast<juce::Component*>(this) : label)->grabKeyboardFocus();
    // A field may show a slider tag, and the framework reports only changed
    // texts: once the edit has been taken (or not), the field shows the value.
    int m = 0, field = 0;
    if (!findValueField(label, m, field))
        return;
    juce::Component::SafePointer<KovEditor> self(this);
    juce::MessageManager::callAsync([self, m, p = KovModule::kFieldParams[field]] {
        if (self != nullptr)
            self->showParamText(m, p);
    });
}

void KovEditor::commitParamText(int m, int p, float number)
{
    setModuleParamLocked(m, p, number);
    showParamText(m, p);
}

void KovEditor::applyParamChange(int m, int p, int64_t value)
{
    if (m < 0 || m >= kModules || p < 1 || p > 27)
        return;
    ParamChange change {m, p, value, 0.0f};
    // The typed text is read now: the field shows the engine's value again
    // before a question is answered. A refused text is no edit at all.
    if (KovModule::paramLabelSlot(p) >= 0 && !readTypedNumber(modules[size_t(m)]->getParamText(p), change.number))
    {
        showParamText(m, p);
        return;
    }
    QuestionMemory* memory = nullptr;
    int k = -1;
    int64_t code = -1;
    if (!findSlaveQuestion(m, p, memory, k, code))
    {
        storeParamChange(change);
        return;
    }
    askAboutSlaves(*memory, k, code, [this, change](bool) { storeParamChange(change); });
}

void KovEditor::storeParamChange(const ParamChange& change)
{
    const int m = change.m;
    const int p = change.p;
    const int64_t value = change.value;
    auto& panel = *modules[size_t(m)];
    const float v = float(value);
    switch (p)
    {
    case kParamSource:
        setModuleParamLocked(m, p, v);
        // The engine gives a new LFO the Delay process.
        if (readEngine([this, m] { return engine->currentRecord->sourceType[m]; }) == kSourceSineLfo)
            panel.setParamControl(kParamProcess, float(kProcessDelay));
        showParamText(m, kParamPhase);
        showParamText(m, kParamProcessValue1);
        panel.setParamControl(kParamSource, v);
        syncNoteDisplay(m);
        break;
    case kParamProcess:
        setModuleParamLocked(m, p, v);
        panel.setParamControl(kParamProcess, v);
        showParamText(m, kParamProcessValue1);
        showParamText(m, kParamProcessValue2);
        showParamText(m, kParamPhase);
        break;
    case kParamNote:
    case kParamOctave:
        setModuleParamLocked(m, p, v);
        syncParamControl(m, p == kParamNote ? kParamOctave : kParamNote);
        showParamText(m, kParamFrequency);
        propagateFromField(m, kParamFrequency);
        break;
    case kParamFrequency:
        commitParamText(m, p, change.number);
        propagateFromField(m, p);
        // A typed frequency is no note, even when it equals one.
        panel.setParamControl(kParamOctave, 0.0f);
        panel.setParamControl(kParamNote, 0.0f);
        break;
    case kParamFreqUnitsConvert:
        setModuleParamLocked(m, p, float(freqUnitsFromMenuItem(value)));
        showParamText(m, kParamFrequency);
        syncParamControl(m, p);
        propagateUnitChange(m, p, value, 0);
        break;
    case kParamPhase:
    case kParamProcessValue1:
    case kParamProcessValue2:
    case kParamModAmountA:
    case kParamModAmountB:
    case kParamOutLevelL:
    case kParamOutLevelR:
        commitParamText(m, p, change.number);
        propagateFromField(m, p);
        if (p == kParamProcessValue1 && panel.getParamControlValue(kParamProcess) == kProcessPower)
            panel.updatePowerSuffix();
        break;
    case kParamModTypeA:
    case kParamModTypeB:
        setModuleParamLocked(m, p, v);
        panel.setParamControl(p, v);
        break;
    case kParamModTargetA:
    case kParamModTargetB:
        setModuleParamLocked(m, p, v);
        propagateFromField(m, p);
        break;
    case kParamOutOnL:
    case kParamOutOnR:
    {
        const float state = float(panel.getParamControlValue(p));
        setModuleParamLocked(m, p, state);
        panel.setParamControl(p, state);
        break;
    }
    case kParamTimeUnits:
    {
        const int64_t oldUnits = int16_t(readEngine([this, m] { return engine->currentRecord->timeUnits[m]; }));
        setModuleParamLocked(m, p, v);
        showParamText(m, kParamProcessValue1);
        syncParamControl(m, p);
        propagateUnitChange(m, p, value, oldUnits);
        break;
    }
    default: break;
    }
}

void KovEditor::moduleButtonEvent(int m)
{
    auto& panel = *modules[size_t(m)];
    const auto module = uint64_t(panel.getModuleIndex());
    if (panel.moduleButton->isOn())
    {
        setPanelControlsVisible(true, m);
        {
            EngineLock lock(engine->engineMutex);
            engine->setModuleParam(module, kParamModuleOn, 1.0f);
            engine->allocateDelayLines();
        }
        panel.showModuleOn();
    }
    else
    {
        setPanelControlsVisible(false, m);
        setModuleParamLocked(int(module), kParamModuleOn, 0.0f);
        panel.showModuleOff();
    }
}

void KovEditor::outputSwitchEvent(int i)
{
    const int m = i < kModules ? i : i - kModules;
    const int p = i < kModules ? kParamOutOnL : kParamOutOnR;
    const auto* button = i < kModules ? modules[size_t(m)]->outLButton.get() : modules[size_t(m)]->outRButton.get();
    applyParamChange(m, p, button != nullptr && button->isOn() ? 1 : 0);
}

void KovEditor::applyOutputButtons()
{
    for (auto& panel : modules)
    {
        panel->setParamControl(kParamOutOnL, float(panel->getParamControlValue(kParamOutOnL)));
        panel->setParamControl(kParamOutOnR, float(panel->getParamControlValue(kParamOutOnR)));
    }
}
