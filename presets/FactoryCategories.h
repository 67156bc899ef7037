/*
 * Declares the functions that fill a preset bank with built-in presets, one function per category,
 * together with a pointer type that fits them all. Because the signature is shared, a caller can
 * hold the functions in a table and chain them, passing the slot one returns as firstSlot of the
 * next. The order of those calls therefore decides where each category lands in the bank. The bank
 * is supplied by the caller and no capacity is passed in, so the caller must provide enough room
 * beforehand.
 */
#pragma once
// Each factory category writes its presets into consecutive slots from
// firstSlot and returns the slot after its last one. They store constants
// only: no reads, no allocation.

#include "engine/PresetRecord.h"

float floatFromBytes(int32_t b0, int32_t b1, int32_t b2, int32_t b3);

using CategoryFunction = uint64_t (*)(PresetRecord* bank, uint64_t firstSlot);

// These 24 declarations must keep matching CategoryFunction, or their addresses no longer convert
// to it.
uint64_t fillAssortedCategory(PresetRecord* bank, uint64_t firstSlot);
uint64_t fillChorusCategory(PresetRecord* bank, uint64_t firstSlot);
uint64_t fillDelayCategory(PresetRecord* bank, uint64_t firstSlot);
uint64_t fillEnvelopeFollowerCategory(PresetRecord* bank, uint64_t firstSlot);
uint64_t fillFeedbackCategory(PresetRecord* bank, uint64_t firstSlot);
uint64_t fillFilterEffectsCategory(PresetRecord* bank, uint64_t firstSlot);
uint64_t fillFilterUtilitiesCategory(PresetRecord* bank, uint64_t firstSlot);
uint64_t fillFlangerCategory(PresetRecord* bank, uint64_t firstSlot);
uint64_t fillFMCategory(PresetRecord* bank, uint64_t firstSlot);
uint64_t fillGranularCategory(PresetRecord* bank, uint64_t firstSlot);
uint64_t fillLimiterCategory(PresetRecord* bank, uint64_t firstSlot);
uint64_t fillModularSynthCategory(PresetRecord* bank, uint64_t firstSlot);
uint64_t fillMultitapCategory(PresetRecord* bank, uint64_t firstSlot);
uint64_t fillPanEffectsCategory(PresetRecord* bank, uint64_t firstSlot);
uint64_t fillPitchShiftCategory(PresetRecord* bank, uint64_t firstSlot);
uint64_t fillPitchSweepCategory(PresetRecord* bank, uint64_t firstSlot);
uint64_t fillPitchTrackCategory(PresetRecord* bank, uint64_t firstSlot);
uint64_t fillRandomCategory(PresetRecord* bank, uint64_t firstSlot);
uint64_t fillTestTonesCategory(PresetRecord* bank, uint64_t firstSlot);
uint64_t fillThirdPartyCategory(PresetRecord* bank, uint64_t firstSlot);
uint64_t fillTremoloCategory(PresetRecord* bank, uint64_t firstSlot);
uint64_t fillUserPresetsCategory(PresetRecord* bank, uint64_t firstSlot);
uint64_t fillUtilitiesCategory(PresetRecord* bank, uint64_t firstSlot);
uint64_t fillVibratoCategory(PresetRecord* bank, uint64_t firstSlot);
