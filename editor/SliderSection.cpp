// The slider section: the seven columns of tube, light and label rows, and
// the description below them.

#include "editor/GenericImageController.h"
#include "editor/KovEditor.h"

void KovEditor::labelTextChanged(juce::Label*) {}

void KovEditor::refreshSliderSection() {}

void KovEditor::setLabelText(juce::Label* label, const juce::String& text)
{
    label->setText(text, juce::dontSendNotification);
}

void KovEditor::updateSliderLabel(int, int) {}

void KovEditor::showMidiLearnLed(int k, bool show)
{
    if (show)
    {
        if (k >= 0 && k < kColumns)
            midiLearnLeds[size_t(k)]->setVisible(true);
        return;
    }
    for (auto& light : midiLearnLeds)
        light->setVisible(false);
}
