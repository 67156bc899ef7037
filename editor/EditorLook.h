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
// The keyboard focus ring around a field, box or button: bright on the dark
// panels around every control, and used by nothing else.
inline const juce::Colour kFocus {0xffffe040};
}

// A button with this property set is its dialog's default (Return).
inline const juce::Identifier kDefaultButtonProperty {"korvaneDefaultButton"};
// A label with this property set wraps its words (see EditorLook::drawLabel).
inline const juce::Identifier kWrapWordsProperty {"korvaneWrapWords"};

class EditorLook : public juce::LookAndFeel_V2
{
public:
    EditorLook();

    // Flat faces with a dark edge, lit while pressed or under the mouse, as
    // the window's own two-state buttons; a default button has a blue edge.
    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                              bool highlighted, bool down) override;
    void drawButtonText(juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;
    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;

    // The panels' boxes are 14 pixels high: a font and margins that show
    // their longest item whole.
    juce::Font getComboBoxFont(juce::ComboBox& box) override;
    void positionComboBoxText(juce::ComboBox& box, juce::Label& label) override;
    // The text of a box with nothing chosen, in the box's own text colour
    // where the items' text starts; its "-" a bar wide enough to read.
    void drawComboBoxTextWhenNothingSelected(juce::Graphics& g, juce::ComboBox& box, juce::Label& label) override;

    // A label with kWrapWordsProperty wraps its words onto the lines it has
    // room for before anything is condensed; a line still too wide is
    // condensed as far as it needs (down to the label's minimum horizontal
    // scale) and then cut. Others are drawn as the framework draws them.
    void drawLabel(juce::Graphics& g, juce::Label& label) override;
    // The glyphs drawLabel draws for the label's text.
    static juce::GlyphArrangement arrangeLabelText(const juce::Label& label);

    // Where the focus ring goes around a control, in the control's parent.
    static juce::Rectangle<int> focusRingArea(juce::Rectangle<int> control) { return control.expanded(1); }
    static constexpr int kFocusRingThickness = 2;
};
