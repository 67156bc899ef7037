#pragma once
// The edit screen for the panel tests: an editor on a chosen program, module
// set-up through the engine's setters, typing into value fields, clicks.

#include "EditorTestSupport.h"
#include "editor/GenericImageController.h"
#include "editor/KovModule.h"
#include "engine/AKov.h"
#include "engine/ModuleCodes.h"

namespace paneltest
{
// The default record: module 0 on with Left In and No Process, no sliders.
constexpr int kDefaultProgram = 353;

struct PanelEditor
{
    KorvaneAudioProcessor processor;
    KovEditor* editor = nullptr;

    explicit PanelEditor(int program = kDefaultProgram)
    {
        processor.getEngine()->selectProgram(uint64_t(program), 0);
        editor = dynamic_cast<KovEditor*>(processor.createEditorIfNeeded());
    }
    ~PanelEditor()
    {
        processor.editorBeingDeleted(editor);
        delete editor;
    }
    AKov& engine() const { return *processor.getEngine(); }
    PresetRecord& record() const { return *engine().currentRecord; }
    KovModule& panel(int m) const { return *editor->getModule(m); }
    KovLabel& field(int m, int p) const
    {
        return *panel(m).valueLabels[size_t(KovModule::paramLabelSlot(p))];
    }
    juce::String text(int m, int p) const { return field(m, p).getText(); }
    void set(int m, int p, float v) const
    {
        EngineLock lock(engine().engineMutex);
        engine().setModuleParam(uint64_t(m), uint64_t(p), v);
    }
    void showEditScreen() const { editor->showEditScreen(true); }
};

// A finished edit of a value field, as the user makes it: typed and ended
// with Return, or by the focus going elsewhere.
inline void typeInto(juce::Label& label, const juce::String& text, bool byReturn = true)
{
    label.showEditor();
    auto* ed = label.getCurrentTextEditor();
    if (ed == nullptr)
        return;
    ed->setText(text, false);
    if (byReturn)
        ed->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    else
        label.hideEditor(false);
    editortest::drainMessages();
}

inline juce::int64 nextClickTime()
{
    static juce::int64 t = 1'800'000'000'000;
    return t += 1000;
}

// A single click on a value field with the given keys held.
inline void clickField(juce::Label& label, int keys)
{
    label.mouseDown(editortest::mouseAt(label, {2, 2}, editortest::kLeft | keys, nextClickTime()));
}

inline void press(genericImageController& control)
{
    control.mouseDown(editortest::mouseAt(control, {1, 1}, editortest::kLeft, nextClickTime()));
}

inline constexpr int kAlt = juce::ModifierKeys::altModifier;
inline constexpr int kCommand = juce::ModifierKeys::commandModifier;
inline constexpr int kCtrl = juce::ModifierKeys::ctrlModifier;
}
