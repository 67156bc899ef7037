#pragma once
// Shared fixtures of the state-chunk and MIDI tests.

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/AKov.h"
#include "engine/StateChunk.h"

namespace chunktest
{

using Chunk = std::vector<uint8_t>;
using MidiMap = std::array<uint8_t, 2 * kSliderCount>;

inline std::unique_ptr<AKov> makeEngine()
{
    return std::make_unique<AKov>(nullptr);
}

inline Chunk exportChunk(AKov& engine, bool isPreset)
{
    void* out = nullptr;
    const int32_t size = engine.writeStateChunk(&out, isPreset);
    const uint8_t* bytes = static_cast<const uint8_t*>(out);
    return Chunk(bytes, bytes + size);
}

// Loads from a const copy and reports whether the host's bytes were changed.
inline bool loadChunk(AKov& engine, const Chunk& chunk, bool isPreset, size_t size, bool* hostBytesKept = nullptr)
{
    const Chunk host = chunk;
    const bool ok = engine.readStateChunk(host.empty() ? nullptr : host.data(), int32_t(size), isPreset);
    if (hostBytesKept != nullptr)
        *hostBytesKept = host == chunk;
    return ok;
}

inline bool loadChunk(AKov& engine, const Chunk& chunk, bool isPreset, bool* hostBytesKept = nullptr)
{
    return loadChunk(engine, chunk, isPreset, chunk.size(), hostBytesKept);
}

inline MidiMap midiMap(const AKov& engine)
{
    MidiMap map;
    std::memcpy(map.data(), engine.chunkHeader->midiController, map.size());
    return map;
}

inline void setMidiMap(AKov& engine, const MidiMap& map)
{
    std::memcpy(engine.chunkHeader->midiController, map.data(), map.size());
}

// Every byte of the record, padding and reserved bytes included, set from a
// pattern that differs per seed.
inline void fillPattern(PresetRecord& record, uint32_t seed)
{
    uint8_t* bytes = reinterpret_cast<uint8_t*>(&record);
    for (uint32_t i = 0; i < sizeof(PresetRecord); ++i)
        bytes[i] = uint8_t((i * 131u + seed * 57u + (i >> 8) * 13u + 7u) & 0xFF);
}

inline std::vector<uint8_t> recordBytes(const PresetRecord& record)
{
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&record);
    return std::vector<uint8_t>(bytes, bytes + sizeof(PresetRecord));
}

// What a fresh engine's current record becomes when a load has copied
// `stored` over it: the load's preparation, applied by another engine.
struct Prepared
{
    std::vector<uint8_t> record;
    uint8_t tempoSynced;
};

inline Prepared preparedAs(const PresetRecord& stored)
{
    auto reference = makeEngine();
    std::memcpy(reference->currentRecord, &stored, sizeof(PresetRecord));
    reference->tempoSynced = (stored.flags & kFlagTempoSync) ? 1 : 0;
    reference->preparePreset();
    return {recordBytes(*reference->currentRecord), reference->tempoSynced};
}

inline void putBig32(Chunk& chunk, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        chunk[at + i] = uint8_t(v >> (24 - 8 * i));
}

inline uint32_t getBig32(const Chunk& chunk, size_t at)
{
    return uint32_t(chunk[at]) << 24 | uint32_t(chunk[at + 1]) << 16 | uint32_t(chunk[at + 2]) << 8 | chunk[at + 3];
}

} // namespace chunktest
