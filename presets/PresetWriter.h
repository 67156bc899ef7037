#pragma once
// The factory presets are constant descriptions; writeFactoryPresets turns
// them into bank records. Every float of a description is held as its IEEE
// single-precision pattern (FloatBits) and reaches the record through
// floatFromBytes, so stored values survive exactly, denormal patterns
// included.
//
// The rule for what a description leaves out: a field a FactoryModule does
// not give takes the value of a fresh module of the default record (note A,
// octave 4, 440 Hz, filter 40 Hz at Q 1, power 40, MOD kinds "No Mod" with
// amount 1 aimed at the next module, outputs on at level 1), except that
// the mirrors of a stored preset follow the fields they mirror (rateUnits =
// freqUnits, phaseShape = dcOffset, quantSemitone = filterFreq,
// reservedChanFlag = outOn), the run-time and reserved fields are 0 and
// reservedFloat is 1. A preset header not given is flags 0x0302 at 44100 Hz
// with a line length of 1 and reserved words 0. Modules a preset does not
// list are switched off and keep the zero of the bank; so do sliders after
// the last one listed, text bytes after a terminator and targets after an
// end mark (but for a slider's scaleAfterEnd).

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/ModuleCodes.h"
#include "engine/PresetRecord.h"

using FloatBits = uint32_t;

constexpr FloatBits kBitsOne = 0x3F800000; // 1.0
constexpr FloatBits kBitsForty = 0x42200000; // 40.0

constexpr uint16_t targetCode(int module, int param)
{
    return uint16_t(8 + 30 * module + param);
}

struct FactoryModule
{
    uint8_t module = 0;
    uint16_t moduleOn = 1;
    uint16_t sourceType = kSourceNoOsc;
    uint16_t processType = kProcessNone;
    uint16_t noteIndex = 9;
    int16_t octave = 4;
    FloatBits frequency = 0x43DC0000; // 440.0
    uint16_t freqUnits = kUnitsHz;
    uint16_t rateUnits = freqUnits;
    FloatBits phaseOffset = 0;
    FloatBits dcOffset = 0;
    FloatBits decayCoef = 0x3F7AE148; // 0.98
    FloatBits envThreshold = 0;
    FloatBits filterFreq = kBitsForty;
    FloatBits filterQ = kBitsOne;
    FloatBits phaseShape = dcOffset;
    FloatBits pitchInterval = 0x44DC8000; // 1764.0
    int32_t pitchMinPeriod = 40;
    int32_t pitchMaxPeriod = 200;
    FloatBits power = kBitsForty;
    FloatBits quantSemitone = filterFreq;
    FloatBits timeSamples = 0;
    FloatBits reservedFloat = kBitsOne;
    uint16_t reservedFlagA = 0;
    uint16_t reservedFlagB = 0;
    uint16_t reservedFlagC = 0;
    uint16_t outOn[kChannelCount] = {1, 1};
    FloatBits outLevel[kChannelCount] = {kBitsOne, kBitsOne};
    FloatBits oscPhase[kChannelCount] = {0, 0};
    FloatBits trackedFreq[kChannelCount] = {0, 0};
    uint16_t ampModInputs[kChannelCount] = {0, 0};
    uint16_t trackedFilterInputs[kChannelCount] = {0, 0};
    uint16_t trackedFreqInputs[kChannelCount] = {0, 0};
    uint16_t reservedChanFlag[kChannelCount] = {outOn[0], outOn[1]};
    uint16_t modType[2] = {kModNone, kModNone};
    uint16_t modTarget[2] = {uint16_t((module + 1) % kModuleCount), uint16_t((module + 1) % kModuleCount)};
    FloatBits modAmount[2] = {kBitsOne, kBitsOne};
};

// A module description whose every field is 0, for the stored modules that
// hold nothing but what they need to sound; set those fields after it.
constexpr FactoryModule zeroModule(uint8_t m)
{
    FactoryModule d;
    d.module = m;
    d.moduleOn = 0;
    d.sourceType = 0;
    d.processType = 0;
    d.noteIndex = 0;
    d.octave = 0;
    d.frequency = 0;
    d.freqUnits = 0;
    d.rateUnits = 0;
    d.phaseOffset = 0;
    d.dcOffset = 0;
    d.decayCoef = 0;
    d.envThreshold = 0;
    d.filterFreq = 0;
    d.filterQ = 0;
    d.phaseShape = 0;
    d.pitchInterval = 0;
    d.pitchMinPeriod = 0;
    d.pitchMaxPeriod = 0;
    d.power = 0;
    d.quantSemitone = 0;
    d.timeSamples = 0;
    d.reservedFloat = 0;
    d.reservedFlagA = 0;
    d.reservedFlagB = 0;
    d.reservedFlagC = 0;
    for (int c = 0; c < kChannelCount; ++c)
    {
        d.outOn[c] = 0;
        d.outLevel[c] = 0;
        d.oscPhase[c] = 0;
        d.trackedFreq[c] = 0;
        d.ampModInputs[c] = 0;
        d.trackedFilterInputs[c] = 0;
        d.trackedFreqInputs[c] = 0;
        d.reservedChanFlag[c] = 0;
    }
    for (int o = 0; o < 2; ++o)
    {
        d.modType[o] = 0;
        d.modTarget[o] = 0;
        d.modAmount[o] = 0;
    }
    return d;
}

// The dry path as stored presets hold it when it has no process: the zero
// module on, with Stereo In, both outputs on at level 0 (a "Dry Mix" slider
// raises them), No Mod at amount 1 and quantSemitone 0.05.
constexpr FactoryModule dryPathModule(uint8_t m)
{
    FactoryModule d = zeroModule(m);
    d.moduleOn = 1;
    d.sourceType = kSourceStereoIn;
    d.quantSemitone = 0x3D4CCCCD; // 0.05
    d.outOn[0] = d.outOn[1] = 1;
    d.modType[0] = d.modType[1] = kModNone;
    d.modAmount[0] = d.modAmount[1] = kBitsOne;
    return d;
}

struct FactoryTarget
{
    uint16_t code = 0; // 0 ends the list
    FloatBits scale = kBitsOne;
};

struct FactorySlider
{
    const char* name = "";
    FloatBits min = 0;
    FloatBits max = 0;
    FloatBits current = 0;
    FactoryTarget targets[kSliderTargetCount] = {};
    // Some stored presets carry a scale in the unused entries too, from the
    // end mark to the last; 0 leaves those entries as the bank had them.
    FloatBits scaleAfterEnd = 0;
};

struct FactoryPreset
{
    const char* name = "";
    const char* description = "";
    uint16_t flags = 0x0302;
    int32_t sampleRate = 44100;
    uint32_t delayBufferSize = 1;
    uint16_t reservedWord = 0;
    uint32_t reservedLongA = 0;
    uint32_t reservedLongB = 0;
    std::span<const FactoryModule> modules;
    std::span<const FactorySlider> sliders; // the sliders in use, slider 0 first
};

// Writes one preset into `record`, touching only the fields it names.
void writeFactoryPreset(PresetRecord* record, const char* category, const FactoryPreset& preset);

// Writes `preset` into `count` consecutive slots from firstSlot, named
// "<baseName> 1" to "<baseName> <count>"; returns the slot after the last.
uint64_t writeNumberedPresets(PresetRecord* bank, uint64_t firstSlot, uint64_t count, const char* category,
                              const FactoryPreset& preset, const char* baseName);

// Writes `presets` into consecutive slots from firstSlot; returns the slot
// after the last one.
uint64_t writeFactoryPresets(PresetRecord* bank, uint64_t firstSlot, const char* category,
                             std::span<const FactoryPreset> presets);
