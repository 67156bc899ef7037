// The slider section: the seven columns of tube, light and label rows, and
// the description below them.

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "editor/FittedNumber.h"
#include "editor/GenericImageController.h"
#include "editor/KovEditor.h"
#include "engine/AKov.h"
#include "engine/FactoryBank.h"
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

// A typo never turns a range end into 0.
bool readTypedNumber(const std::string& text, float& number)
{
    return std::sscanf(text.c_str(), "%f", &number) == 1 && std::isfinite(number);
}

void KovEditor::setLabelText(juce::Label* label, const juce::String& text)
{
    label->setText(text, juce::dontSendNotification);
}

void KovEditor::showSliderNumber(juce::Label* label, float v)
{
    setLabelText(label, fittedNumberText(*label, sliderNumberText(v), double(v)));
}

namespace
{
// What one column of the slider section shows, as one copy of the record.
struct SliderColumn
{
    bool used = false;
    float current = 0.0f, min = 0.0f, max = 0.0f;
    char name[kTextFieldSize] = {};
};

// Engine lock held.
SliderColumn copyColumn(const AKov& engine, int k)
{
    const PresetRecord& r = *engine.currentRecord;
    SliderColumn c;
    c.used = engine.isSliderUsed(uint64_t(k));
    c.current = loadWhole(r.sliderCurrent[k]);
    c.min = loadWhole(r.sliderMin[k]);
    c.max = loadWhole(r.sliderMax[k]);
    std::memcpy(c.name, r.sliderName[k], kTextFieldSize);
    return c;
}

// Row which (0 value, 1 minimum, 2 maximum, 3 name) of column k.
void showColumnRow(KovEditor& editor, const SliderColumn& c, int which, int k)
{
    auto* label = editor.sliderRowLabel(which, k);
    if (!c.used)
        editor.setLabelText(label, which == 3 ? " " : juce::String());
    else if (which == 3)
        editor.setLabelText(label, RecordText::fromRecord(c.name, kTextFieldSize));
    else
        editor.showSliderNumber(label, which == 0 ? c.current : which == 1 ? c.min : c.max);
}

struct SliderSectionCopy
{
    SliderColumn columns[KovEditor::kColumns];
    char description[kDescriptionSize];
};
} // namespace

juce::Label* KovEditor::sliderRowLabel(int which, int k) const
{
    const auto j = size_t(k);
    return which == 0 ? valueLabels[j].get() : which == 1 ? minLabels[j].get() : which == 2 ? maxLabels[j].get() : nameLabels[j].get();
}

void KovEditor::showDescription(const char* description)
{
    descriptionLabel->setColour(juce::Label::textColourId, juce::Colour(0, 0, 255));
    // A full description has no zero: read no further than the field.
    setLabelText(descriptionLabel.get(), RecordText::fromRecord(description, kDescriptionSize));
}

void KovEditor::updateSliderLabel(int which, int k)
{
    if (which == 4)
    {
        char description[kDescriptionSize];
        readEngine([this, &description] { std::memcpy(description, engine->currentRecord->description, kDescriptionSize); });
        showDescription(description);
        return;
    }
    if (which < 0 || which > 3 || k < 0 || k >= kColumns)
        return;
    const SliderColumn c = readEngine([this, k] { return copyColumn(*engine, k); });
    showColumnRow(*this, c, which, k);
}

void KovEditor::refreshSliderSection()
{
    // One copy for the whole section: the rows of a column always come from one record.
    SliderSectionCopy copy;
    readEngine([this, &copy] {
        for (int k = 0; k < kColumns; ++k)
            copy.columns[k] = copyColumn(*engine, k);
        std::memcpy(copy.description, engine->currentRecord->description, kDescriptionSize);
    });
    for (int k = 0; k < kColumns; ++k)
    {
        const SliderColumn& column = copy.columns[k];
        for (int which : {1, 2, 3, 0})
            showColumnRow(*this, column, which, k);
        // Marks the slider changed, so the next tick redraws its tube and
        // writes the value row again, in the same format.
        engine->setSliderNormalized(uint64_t(k), 0, engine->getSliderNormalized(uint64_t(k)));
        if (mainScreen)
        {
            const auto j = size_t(k);
            tubes[j]->setVisible(column.used);
            for (auto* row : {&valueLabels, &minLabels, &maxLabels, &nameLabels})
                (*row)[j]->setVisible(column.used);
        }
    }
    showDescription(copy.description);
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
    // Each edit is one store under the engine lock; the text is encoded and
    // the number read before it, the host told and the rows shown after it.
    // A text goes in as the record takes it: bytes after its zero stay.
    if (label == descriptionLabel.get())
    {
        char description[kDescriptionSize] = {};
        RecordText::toRecord(label->getText(false), description, kDescriptionSize);
        editEngine([this, &description] { copyRecordText(engine->currentRecord->description, kDescriptionSize, description); });
        // What the record kept: a long text loses its end, as a reload shows it.
        updateSliderLabel(4, 0);
        return;
    }
    for (int k = 0; k < kColumns; ++k)
    {
        int which = 0;
        while (which < 4 && sliderRowLabel(which, k) != label)
            ++which;
        if (which == 4)
            continue;
        float number = 0.0f;
        // A refused number changes nothing, and the host hears nothing of it.
        if (which == 3 || readTypedNumber(label->getText(false).toStdString(), number))
        {
            char name[kTextFieldSize] = {};
            if (which == 3)
                RecordText::toRecord(label->getText(false), name, kTextFieldSize);
            const bool moved = editEngine([this, k, which, number, &name] {
                PresetRecord& r = *engine->currentRecord;
                const float before = engine->getSliderNormalizedLocked(uint64_t(k));
                switch (which)
                {
                // The engine would still fit an unused slider's value into its
                // range; such a slider keeps its record as it is.
                case 0:
                    if (engine->isSliderUsed(uint64_t(k)))
                        engine->setSliderNormalizedLocked(uint64_t(k), 1, engine->sliderToNormalized(uint64_t(k), number));
                    break;
                case 1: storeWhole(r.sliderMin[k], number); break;
                case 2: storeWhole(r.sliderMax[k], number); break;
                default: copyRecordText(r.sliderName[k], kTextFieldSize, name); break;
                }
                return engine->getSliderNormalizedLocked(uint64_t(k)) != before;
            });
            // The host hears a position only when it moved.
            if (moved)
                reportSliderEdit(k);
        }
        // Also puts back the old text of a refused number.
        refreshAll();
        return;
    }
    if (!mainScreen)
        panelLabelTextChanged(label);
}
