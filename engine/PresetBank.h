#pragma once

#include "PresetRecord.h"

constexpr int kProgramCount = 354;
constexpr int kCategoryCount = 24;
constexpr uint64_t kLastProgram = kProgramCount - 1;

// The bank is one zero-filled block of kProgramCount records; slot = program.
using PresetBank = PresetRecord[kProgramCount];

struct PresetCategory
{
    char name[kTextFieldSize];
    int64_t firstSlot;
    int64_t count;
};
