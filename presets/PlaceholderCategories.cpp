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
