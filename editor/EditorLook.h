#pragma once
// The editor's own look: the artwork's palette for what the framework draws
// inside the window (the in-window dialogs' buttons, the combo boxes' text,
// the window colour where a background is missing). Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

namespace EditorColours
{
// As the artwork draws them: panels, frames, button faces and captions.
inline const juce::Colour kWindow {0xffecf0e8};
inline const juce::Colour kPanel {0xff38404c};
inline const juce::Colour kPanelFrame {0xff2896c8};
inline const juce::Colour kHeading {0xffe8eef4};
inline const juce::Colour kText {0xffb8c4d0};
inline const juce::Colour kButtonOff {0xff3a424c};
inline const juce::Colour kButtonOn {0xfff0b030};
inline const juce::Colour kButtonEdge {0xff10141a};
inline const juce::Colour kButtonTextOff {0xffc0c8d0};
}

class EditorLook : public juce::LookAndFeel_V2
{
public:
    EditorLook();

    // Flat faces with a dark edge, lit while pressed or under the mouse, as
    // the window's own two-state buttons.
    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                              bool highlighted, bool down) override;
    void drawButtonText(juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;
    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;

    // The panels' boxes are 14 pixels high: a font and margins that show
    // their longest item whole.
    juce::Font getComboBoxFont(juce::ComboBox& box) override;
    void positionComboBoxText(juce::ComboBox& box, juce::Label& label) override;
};
