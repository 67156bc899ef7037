#pragma once
// Record texts (names, labels, descriptions) are Mac Roman bytes: the degree
// sign is 0xA1. This is the one place where they become framework strings and
// back; nothing else builds a juce::String from record bytes.

#include <juce_core/juce_core.h>

#include <cstddef>

namespace RecordText
{
// Decodes the bytes up to the first zero, never reading past `width`.
juce::String fromRecord(const char* field, size_t width);

// Stores at most width - 1 bytes and a zero; characters Mac Roman lacks
// become '?'. Bytes after the zero are left as they were.
void toRecord(const juce::String& text, char* field, size_t width);
}
