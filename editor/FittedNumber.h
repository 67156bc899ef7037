#pragma once
// Numbers that a label shows whole, at its font: the usual text while it
// fits, otherwise the same value with fewer decimals, and beyond that with a
// power of ten. Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

// text is value as the field or row usually writes it.
juce::String fittedNumberText(const juce::Label& label, const juce::String& text, double value);
