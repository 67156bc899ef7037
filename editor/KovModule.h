#pragma once
// The controls of one module panel of the edit screen and the rules that show
// only what the module's choices call for. The visibility follows the panel's
// own controls (the items its combo boxes show, its switches), which the
// editor loads from the engine first. Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "editor/KovLabel.h"

class KovEditor;
class genericImageController;

// Item 0 shows "-" with nothing selected. Never notifies; a null box is skipped.
void selectComboId(juce::ComboBox* box, int id);

class KovModule
{
public:
    static constexpr int kValueFields = 8;
    static constexpr int kImageSlots = 30;
    // The module parameter of each value field.
    static constexpr int kFieldParams[kValueFields] = {8, 11, 13, 14, 18, 21, 25, 26};

    KovModule(KovEditor* editor, int moduleIndex);
    virtual ~KovModule();

    int64_t getModuleIndex() const { return moduleIndex; }
    KovEditor* getEditor() const { return editor; }

    // Every control, the on/off button included.
    void hideModulePanel();
    // Switches, value fields, combo boxes and button; then the on or off form.
    void showModulePanel();
    void showModuleOn();
    // Only the on/off button stays.
    void showModuleOff();
    // The combo boxes, value fields and output switches (not the pictures or the button).
    void setControlsVisible(bool visible);

    // Shows v in the control of parameter p and updates what depends on it.
    void setParamControl(int p, float v);
    void setProcessControl(int64_t code);
    // Selected item of the process, note, octave and MOD kind boxes; 1/0 for the switches.
    int64_t getParamControlValue(int p) const;
    // The value field of p, or -1.
    static int paramLabelSlot(int p);
    // Set without notification; a parameter without a field is ignored.
    void setParamText(int p, const juce::String& text);
    // The engine's text of number, or fewer of its decimals where the field
    // would not show it whole.
    void showParamNumber(int p, const juce::String& text, double number);
    // At most 255 bytes of the field's text; empty without a field.
    std::string getParamText(int p) const;
    // Module 0..7 as item value + 1; any other value shows "-". Never notifies.
    void setModTargetCombo(int p, int64_t value);

    // The parameter a combo box of this panel edits, or -1.
    int paramOfCombo(const juce::ComboBox* box) const;
    // The value field a label is, or -1.
    int fieldOfLabel(const juce::Label* label) const;
    bool isOn() const;

    void updateMainLabels();
    void updateSourcePart();
    void updateProcessPart();
    void updatePhasePart();
    void updatePowerSuffix();
    void updateModPart(int p);
    void updateModAmountLabel();
    void updateOutputPart();

    // The controls; the editor builds them and they are its children.
    std::unique_ptr<juce::ComboBox> sourceCombo;
    std::unique_ptr<juce::ComboBox> processCombo;
    std::unique_ptr<juce::ComboBox> modACombo;
    std::unique_ptr<juce::ComboBox> modBCombo;
    std::unique_ptr<juce::ComboBox> noteCombo;
    std::unique_ptr<juce::ComboBox> octaveCombo;
    std::unique_ptr<juce::ComboBox> freqUnitsCombo;
    std::unique_ptr<juce::ComboBox> modATargetCombo;
    std::unique_ptr<juce::ComboBox> modBTargetCombo;
    std::unique_ptr<juce::ComboBox> timeUnitsCombo;
    std::array<std::unique_ptr<KovLabel>, kValueFields> valueLabels;
    std::array<std::unique_ptr<genericImageController>, kImageSlots> imageLabels;
    // The on/off button (tag 14 + module), made with the main screen.
    std::unique_ptr<genericImageController> moduleButton;
    std::unique_ptr<genericImageController> outLButton;
    std::unique_ptr<genericImageController> outRButton;

private:
    std::array<juce::ComboBox*, 10> combos() const;
    int selectedId(const juce::ComboBox* box) const;
    void showImage(int slot, bool show);
    void showField(int p, bool show);

    KovEditor* editor = nullptr;
    int64_t moduleIndex = 0;
};
