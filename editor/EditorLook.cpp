#include "editor/EditorLook.h"

EditorLook::EditorLook()
{
    setColour(juce::ResizableWindow::backgroundColourId, EditorColours::kWindow);
    setColour(juce::TextButton::buttonColourId, EditorColours::kButtonOff);
    setColour(juce::TextButton::buttonOnColourId, EditorColours::kButtonOn);
    setColour(juce::TextButton::textColourOffId, EditorColours::kButtonTextOff);
    setColour(juce::TextButton::textColourOnId, EditorColours::kButtonEdge);
}

void EditorLook::drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted,
                                      bool down)
{
    const auto area = button.getLocalBounds();
    const bool lit = highlighted || down || button.getToggleState();
    g.setColour(button.findColour(lit ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId));
    g.fillRect(area);
    g.setColour(EditorColours::kButtonEdge);
    g.drawRect(area, button.hasKeyboardFocus(false) ? 2 : 1);
}

void EditorLook::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
{
    const bool lit = highlighted || down || button.getToggleState();
    g.setColour(button.findColour(lit ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
    g.setFont(getTextButtonFont(button, button.getHeight()));
    g.drawText(button.getButtonText(), button.getLocalBounds(), juce::Justification::centred, false);
}

juce::Font EditorLook::getTextButtonFont(juce::TextButton&, int buttonHeight)
{
    return juce::Font(juce::jmin(12.0f, float(buttonHeight) * 0.5f), juce::Font::bold);
}

juce::Font EditorLook::getComboBoxFont(juce::ComboBox& box)
{
    return juce::Font(juce::jmin(10.0f, float(box.getHeight()) * 0.72f));
}

void EditorLook::positionComboBoxText(juce::ComboBox& box, juce::Label& label)
{
    // The arrow button takes a square at the right.
    label.setBounds(1, 1, box.getWidth() - box.getHeight() - 1, box.getHeight() - 2);
    label.setBorderSize(juce::BorderSize<int>(0, 1, 0, 0));
    label.setFont(getComboBoxFont(box));
}
