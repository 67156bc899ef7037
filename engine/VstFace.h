#pragma once
// Text helpers of the engine's own VST face, kept apart so they can be
// checked without an engine.

#include <cstddef>

// Splits a slider name (read as at most 32 bytes) at its last blank into the
// parameter name and its unit label. Both outputs are zero-terminated and
// hold at least 33 bytes.
void splitSliderName(const char* sliderName, char* name, char* label);
