#pragma once

#include "presets/FactoryCategories.h"

// Writes `count` default records named "<category> <n>" (n from 1) with the
// category text into slots firstSlot.. and returns the slot after them.
uint64_t writePlaceholderPresets(PresetRecord* bank, uint64_t firstSlot, uint64_t count, const char* category);
