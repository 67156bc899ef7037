/*
 * Stamps a run of slots with default records, then gives each its category and numbered name: 6
 * records of "FM" from slot 40 become "FM 1" to "FM 6" in slots 40 to 45, and 46 is returned.
 */
#include "presets/PlaceholderPresets.h"

#include <cstdio>

#include "engine/FactoryBank.h"

uint64_t writePlaceholderPresets(PresetRecord* bank, uint64_t firstSlot, uint64_t count, const char* category)
{
    for (uint64_t i = 0; i < count; ++i)
    {
        PresetRecord* record = &bank[firstSlot + i];
        writeDefaultRecord(record, 0x0300, 44100, 2);
        copyRecordText(record->category, sizeof(record->category), category);
        char name[kTextFieldSize];
        std::snprintf(name, sizeof(name), "%s %llu", category, static_cast<unsigned long long>(i + 1));
        copyRecordText(record->name, sizeof(record->name), name);
    }
    return firstSlot + count;
}
