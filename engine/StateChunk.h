#pragma once
// The header of an exported state chunk. In memory (the engine's template)
// its words are in host order; in a chunk they are big-endian.

#include <cstddef>
#include <cstdint>

#include "engine/PresetRecord.h"

constexpr uint32_t kChunkMagic = (uint32_t('K') << 24) | (uint32_t('o') << 16) | (uint32_t('v') << 8) | uint32_t('p');
constexpr uint32_t kChunkVersion = 0x00010501;
constexpr uint8_t kNoMidiController = 123;

struct ChunkHeader
{
    uint32_t magic;
    uint32_t version;
    uint32_t headerSize;
    uint32_t recordCount;
    uint32_t recordSize;
    int32_t currentProgram;
    int32_t sliderCount;
    uint8_t midiController[kSliderCount];
    uint8_t midiChannel[kSliderCount];
    uint8_t randomByte;
    uint8_t reserved;
};

static_assert(sizeof(ChunkHeader) == 44);
static_assert(offsetof(ChunkHeader, sliderCount) == 24);
static_assert(offsetof(ChunkHeader, midiController) == 28);
static_assert(offsetof(ChunkHeader, midiChannel) == 35);
static_assert(offsetof(ChunkHeader, randomByte) == 42);
