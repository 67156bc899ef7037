#pragma once
// The state chunk: a header followed by preset records. In memory (the
// engine's template, the export buffer before conversion) every number is in
// host order; in a chunk every number is big-endian, field by field.

#include <cstddef>
#include <cstdint>

#include "engine/PresetRecord.h"

constexpr uint32_t kChunkMagic = (uint32_t('K') << 24) | (uint32_t('o') << 16) | (uint32_t('v') << 8) | uint32_t('p');
constexpr uint32_t kChunkVersion = 0x00010501;
constexpr uint8_t kNoMidiController = 123;
// Records of a bank chunk; a preset chunk carries one.
constexpr int32_t kBankRecordCount = 354;
// Older chunks carry the fields from timeUnits to savedTimeUnits as raw bytes.
constexpr int64_t kVersionedFieldsSince = 0x00010101;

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

// A preset chunk as exported; a bank chunk continues with 353 more records.
struct StateChunk
{
    ChunkHeader header;
    PresetRecord records[1];
};

static_assert(sizeof(StateChunk) == 2544);
static_assert(offsetof(StateChunk, records) == 44);

// The wide layout, written by builds with 64-bit integer fields: only read,
// and only as a preset chunk. Its header is followed by wide records of
// kWideRecordSize bytes in which seven integer fields are 64 bits wide.
struct WideStateChunk
{
    uint64_t magic;
    uint64_t version;
    uint64_t headerSize;
    uint64_t recordCount;
    uint64_t recordSize;
    int64_t currentProgram;
    int64_t sliderCount;
    uint8_t midiMap[2 * kSliderCount];
    uint8_t randomByte;
    uint8_t reserved;
};

constexpr uint64_t kWideRecordSize = 2592;
constexpr uint64_t kWideHeaderSizeMax = 72;

static_assert(sizeof(WideStateChunk) == 72);
static_assert(offsetof(WideStateChunk, sliderCount) == 48);
static_assert(offsetof(WideStateChunk, midiMap) == 56);
static_assert(offsetof(WideStateChunk, randomByte) == 70);
