#pragma once

#include "engine/PresetRecord.h"

// The default record for `channels` channels (1 or 2). Fields it does not
// name keep what the slot holds (zero in a fresh bank).
void writeDefaultRecord(PresetRecord* record, uint16_t engineFlags, int32_t sampleRate, int64_t channels);

// Bounded text copy into a record field: at most width - 1 bytes and a zero.
void copyRecordText(char* field, size_t width, const char* text);
