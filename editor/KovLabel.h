#pragma once
// A value field of a module panel. A single click goes to the slider linking
// (the text editor opens on a double click, or Return while it has the focus).

#include <juce_gui_basics/juce_gui_basics.h>

class KovEditor;

class KovLabel : public juce::Label
{
public:
    KovLabel(KovEditor* owner, int field, int module);
    ~KovLabel() override;

    int getField() const { return field; }
    int getModule() const { return module; }

    void mouseDown(const juce::MouseEvent& e) override;
    // Return opens the field for typing, as a double click does.
    bool keyPressed(const juce::KeyPress& key) override;

private:
    KovEditor* owner = nullptr;
    int field = 0;
    int module = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(KovLabel)
};
