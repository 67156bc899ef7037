#pragma once
// The browser's entry for one bank slot: its category and name, as decoded
// from the record when the browser was built.

#include <juce_core/juce_core.h>

class KorvanePreset
{
public:
    KorvanePreset();
    virtual ~KorvanePreset();

    void setName(const juce::String& text) { name = text; }
    void setCategory(const juce::String& text) { category = text; }
    juce::String getName() const { return name; }
    juce::String getCategory() const { return category; }

private:
    juce::String category;
    juce::String name;

    JUCE_DECLARE_NON_COPYABLE(KorvanePreset)
};
