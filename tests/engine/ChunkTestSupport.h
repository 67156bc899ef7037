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

// A wide chunk in host order built from normal records by the wide layout's
// own table, then converted to big-endian. The 64-bit fields get high words
// that the load must drop.
inline Chunk wideChunk(const std::vector<PresetRecord>& records, uint64_t version, int64_t currentProgram, int64_t sliderCount)
{
    constexpr size_t kWideHeader = 72;
    Chunk c(kWideHeader + records.size() * kWideRecordSize, 0);
    auto put64 = [&](size_t at, uint64_t v) { std::memcpy(c.data() + at, &v, 8); };
    put64(0, kChunkMagic);
    put64(8, version);
    put64(16, kWideHeader);
    put64(24, records.size());
    put64(32, kWideRecordSize);
    put64(40, uint64_t(currentProgram));
    put64(48, uint64_t(sliderCount));
    for (int i = 0; i < 14; ++i)
        c[56 + i] = uint8_t(60 + i);
    c[70] = 0x11;
    for (size_t i = 0; i < records.size(); ++i)
    {
        uint8_t* w = c.data() + kWideHeader + i * kWideRecordSize;
        const uint8_t* n = reinterpret_cast<const uint8_t*>(&records[i]);
        struct Same { size_t from, to, wide; };
        for (const Same& s : {Same {16, 448, 32}, Same {452, 820, 472}, Same {852, 884, 904}, Same {916, 2280, 1000},
                              Same {2292, 2500, 2384}})
            std::memcpy(w + s.wide, n + s.from, s.to - s.from);
        for (const Same& s : {Same {0, 2, 0}, Same {8, 10, 16}, Same {2280, 2282, 2364}})
            std::memcpy(w + s.wide, n + s.from, 2);
        // Padding of the wide layout, which the load must not carry over.
        std::memset(w + 2, 0xAA, 6);
        std::memset(w + 18, 0xAA, 6);
        std::memset(w + 2366, 0xAA, 2);
        struct Long { size_t normal, wide; };
        std::vector<Long> longs {{4, 8}, {12, 24}, {448, 464}, {2284, 2368}, {2288, 2376}};
        for (size_t m = 0; m < 8; ++m)
        {
            longs.push_back({820 + 4 * m, 840 + 8 * m});
            longs.push_back({884 + 4 * m, 936 + 8 * m});
        }
        for (const Long& l : longs)
        {
            uint32_t low;
            std::memcpy(&low, n + l.normal, 4);
            const uint64_t v = uint64_t(0xA5A50000u + l.normal) << 32 | low;
            std::memcpy(w + l.wide, &v, 8);
        }
    }
    AKov::swapWideChunk(c.data(), c.size(), false);
    return c;
}

// The normal record a wide record becomes: no version, no padding.
inline PresetRecord narrowed(PresetRecord r)
{
    r.version = 0;
    std::memset(r.padVersion, 0, 2);
    std::memset(r.padFlags, 0, 2);
    std::memset(r.padReservedWord, 0, 2);
    return r;
}

} // namespace chunktest
