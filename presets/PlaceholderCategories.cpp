// Categories whose factory data is not in the bank yet hold default
// records carrying their category text, so slots, counts and order stand.

#include "presets/PlaceholderPresets.h"

uint64_t fillFilterUtilitiesCategory(PresetRecord* bank, uint64_t firstSlot)
{
    return writePlaceholderPresets(bank, firstSlot, 16, "Filter Utilities");
}

uint64_t fillFlangerCategory(PresetRecord* bank, uint64_t firstSlot)
{
    return writePlaceholderPresets(bank, firstSlot, 19, "Flanger");
}

uint64_t fillFMCategory(PresetRecord* bank, uint64_t firstSlot)
{
    return writePlaceholderPresets(bank, firstSlot, 6, "FM");
}

uint64_t fillModularSynthCategory(PresetRecord* bank, uint64_t firstSlot)
{
    return writePlaceholderPresets(bank, firstSlot, 9, "Modular Synth");
}

uint64_t fillPitchShiftCategory(PresetRecord* bank, uint64_t firstSlot)
{
    return writePlaceholderPresets(bank, firstSlot, 22, "Pitch Shift");
}

uint64_t fillPitchSweepCategory(PresetRecord* bank, uint64_t firstSlot)
{
    return writePlaceholderPresets(bank, firstSlot, 11, "Pitch Sweep");
}

uint64_t fillPitchTrackCategory(PresetRecord* bank, uint64_t firstSlot)
{
    return writePlaceholderPresets(bank, firstSlot, 11, "Pitch Track");
}

uint64_t fillRandomCategory(PresetRecord* bank, uint64_t firstSlot)
{
    return writePlaceholderPresets(bank, firstSlot, 8, "Random");
}

uint64_t fillTestTonesCategory(PresetRecord* bank, uint64_t firstSlot)
{
    return writePlaceholderPresets(bank, firstSlot, 8, "Test Tones");
}
