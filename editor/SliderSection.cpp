// The slider section: the seven columns of tube, light and label rows, and
// the description below them.

#include <cmath>
#include <cstdio>
#include <string>

#include "editor/GenericImageController.h"
#include "editor/KovEditor.h"
#include "engine/AKov.h"
#include "engine/WholeValue.h"
#include "plugin/RecordText.h"

void formatSliderNumber(char* out, float v)
{
    if (out == nullptr)
        return;
    // The width is chosen before rounding: 9.9996 reads 10.000.
    const float a = std::fabs(v);
    const char* format = a < 10.0f ? "%.3f" : a < 100.0f ? "%.2f" : "%.1f";
    std::snprintf(out, kSliderNumberSize, format, double(v));
}

juce::String sliderNumberText(float v)
{
    char text[kSliderNumberSize];
    formatSliderNumber(text, v);
    return juce::String(text);
}

namespace
{
// A typed number, read as the panels' fields read theirs: a text that does
// not start with a finite number ("abc", nothing, "nan", 1e39) is refused,
// so a typo never turns a range end into 0.
bool typedNumber(const juce::Label& label, float& number)
{
    const std::string text = label.getText(false).toStdString();
    return std::sscanf(text.c_str(), "%f", &number) == 1 && std::isfinite(number);
}
} // namespace

void KovEditor::setLabelText(juce::Label* label, const juce::String& text)
{
    label->setText(text, juce::dontSendNotification);
}

void KovEditor::updateSliderLabel(int which, int k)
{
    const PresetRecord& r = *engine->currentRecord;
    if (which == 4)
    {
        descriptionLabel->setColour(juce::Label::textColourId, juce::Colour(0, 0, 255));
        // A full description has no zero: read no further than the field.
        setLabelText(descriptionLabel.get(), RecordText::fromRecord(r.description, kDescriptionSize));
        return;
    }
    if (which < 0 || which > 3 || k < 0 || k >= kColumns)
        return;
    const auto j = size_t(k);
    const bool used = engine->isSliderUsed(uint64_t(k));
    switch (which)
    {
        case 0: setLabelText(valueLabels[j].get(), used ? sliderNumberText(loadWhole(r.sliderCurrent[k])) : juce::String()); break;
        case 1: setLabelText(minLabels[j].get(), used ? sliderNumberText(loadWhole(r.sliderMin[k])) : juce::String()); break;
        case 2: setLabelText(maxLabels[j].get(), used ? sliderNumberText(loadWhole(r.sliderMax[k])) : juce::String()); break;
        default: setLabelText(nameLabels[j].get(), used ? RecordText::fromRecord(r.sliderName[k], kTextFieldSize) : " "); break;
    }
}

void KovEditor::refreshSliderSection()
{
    for (int k = 0; k < kColumns; ++k)
    {
        for (int which : {1, 2, 3, 0})
            updateSliderLabel(which, k);
        // Marks the slider changed, so the next tick redraws its tube and
        // writes the value row again, in the same format.
        engine->setSliderNormalized(uint64_t(k), 0, engine->getSliderNormalized(uint64_t(k)));
        if (mainScreen)
        {
            const bool used = engine->isSliderUsed(uint64_t(k));
            const auto j = size_t(k);
            tubes[j]->setVisible(used);
            for (auto* row : {&valueLabels, &minLabels, &maxLabels, &nameLabels})
                (*row)[j]->setVisible(used);
        }
    }
    updateSliderLabel(4, 0);
}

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

void KovEditor::labelTextChanged(juce::Label* label)
{
    PresetRecord& r = *engine->currentRecord;
    if (label == descriptionLabel.get())
    {
        RecordText::toRecord(label->getText(false), r.description, kDescriptionSize);
        return;
    }
    for (int k = 0; k < kColumns; ++k)
    {
        const auto j = size_t(k);
        float number = 0.0f;
        if (label == maxLabels[j].get())
        {
            if (typedNumber(*label, number))
                storeWhole(r.sliderMax[k], number);
        }
        else if (label == valueLabels[j].get())
        {
            // The engine would still fit an unused slider's value into its
            // range; such a slider keeps its record as it is.
            if (typedNumber(*label, number) && engine->isSliderUsed(uint64_t(k)))
                engine->setSliderNormalized(uint64_t(k), 1, engine->sliderToNormalized(uint64_t(k), number));
        }
        else if (label == minLabels[j].get())
        {
            if (typedNumber(*label, number))
                storeWhole(r.sliderMin[k], number);
        }
        else if (label == nameLabels[j].get())
            RecordText::toRecord(label->getText(false), r.sliderName[k], kTextFieldSize);
        else
            continue;
        engine->sliderChanged(uint32_t(k));
        // Also puts back the old text of a refused number.
        refreshAll();
        return;
    }
    if (!mainScreen)
        panelLabelTextChanged(label);
}
