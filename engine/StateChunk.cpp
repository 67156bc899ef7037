// Export and load of the state chunk, and its byte-order conversion.
//
// Every record is converted field by field from one table of runs that is
// derived from PresetRecord itself; the same table places each field in the
// wide layout. Loading works on a private copy of the host's bytes, checks
// every offset it will touch before it changes anything, and reads nothing
// outside that copy.

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <type_traits>

#include "engine/AKov.h"
#include "engine/StateChunk.h"
#include "engine/WholeValue.h"

namespace
{

enum class RunKind : uint8_t
{
    Number,  // byte order converted, element by element
    Bytes,   // text and reserved bytes, carried as they are
    Padding, // carried by normal chunks; the wide layout has its own
};

// One field of the record: count elements of width bytes from offset; in the
// wide layout each element is wideWidth bytes from wideOffset.
struct RecordRun
{
    uint32_t offset;
    uint32_t width;
    uint32_t count;
    uint32_t wideWidth;
    RunKind kind;
    uint32_t wideOffset;
};

template <typename T>
constexpr uint32_t elementWidth = uint32_t(sizeof(std::remove_all_extents_t<T>));

#define KV_RUN(field, wide, kind)                                                                                 \
    RecordRun { uint32_t(offsetof(PresetRecord, field)), elementWidth<decltype(PresetRecord::field)>,            \
                uint32_t(sizeof(PresetRecord::field)) / elementWidth<decltype(PresetRecord::field)>, wide, kind, 0 }
#define KV_NUM(field) KV_RUN(field, elementWidth<decltype(PresetRecord::field)>, RunKind::Number)
#define KV_WIDE(field) KV_RUN(field, 8, RunKind::Number)
#define KV_BYTES(field) KV_RUN(field, 1, RunKind::Bytes)
#define KV_PAD(field) KV_RUN(field, 1, RunKind::Padding)

// Places every field in the wide layout: the fields in record order, each
// aligned to a multiple of its own wide width, the padding left out.
template <size_t N>
constexpr std::array<RecordRun, N> placeWide(std::array<RecordRun, N> runs)
{
    uint32_t at = 0;
    for (RecordRun& run : runs)
    {
        if (run.kind == RunKind::Padding)
            continue;
        at = (at + run.wideWidth - 1) / run.wideWidth * run.wideWidth;
        run.wideOffset = at;
        at += run.wideWidth * run.count;
    }
    return runs;
}

constexpr auto kRecordRuns = placeWide(std::array {
    KV_NUM(version), KV_PAD(padVersion), KV_WIDE(magic), KV_NUM(flags), KV_PAD(padFlags), KV_WIDE(sampleRate),
    KV_NUM(oscPhase), KV_NUM(outLevel), KV_NUM(outOn), KV_NUM(dcOffset), KV_NUM(modTarget), KV_NUM(decayCoef),
    KV_NUM(envThreshold), KV_NUM(freqUnits), KV_NUM(filterFreq), KV_NUM(filterQ), KV_NUM(frequency),
    KV_NUM(phaseOffset), KV_WIDE(delayBufferSize), KV_NUM(modType), KV_NUM(modAmount), KV_NUM(noteIndex),
    KV_NUM(ampModInputs), KV_NUM(trackedFilterInputs), KV_NUM(trackedFreqInputs), KV_NUM(reservedFloat),
    KV_NUM(octave), KV_NUM(moduleOn), KV_NUM(phaseShape), KV_NUM(trackedFreq), KV_WIDE(pitchMinPeriod),
    KV_NUM(pitchInterval), KV_WIDE(pitchMaxPeriod), KV_NUM(power), KV_NUM(processType), KV_NUM(quantSemitone),
    KV_NUM(timeSamples), KV_NUM(sourceType), KV_NUM(reservedFlagA), KV_NUM(reservedFlagB), KV_NUM(reservedFlagC),
    KV_NUM(reservedChanFlag), KV_NUM(rateUnits), KV_NUM(sliderTarget), KV_NUM(sliderMin), KV_NUM(sliderMax),
    KV_NUM(sliderCurrent), KV_BYTES(sliderName), KV_BYTES(description), KV_NUM(sliderScale), KV_NUM(reservedWord),
    KV_PAD(padReservedWord), KV_WIDE(reservedLongA), KV_WIDE(reservedLongB), KV_NUM(timeUnits), KV_NUM(savedTime),
    KV_NUM(savedFrequency), KV_NUM(savedFreqUnits), KV_NUM(savedTimeUnits), KV_BYTES(category), KV_BYTES(name),
    KV_BYTES(reservedTail)});

#undef KV_PAD
#undef KV_BYTES
#undef KV_WIDE
#undef KV_NUM
#undef KV_RUN

// The fields that only chunks from kVersionedFieldsSince on convert.
constexpr uint32_t kVersionedBegin = offsetof(PresetRecord, timeUnits);
constexpr uint32_t kVersionedEnd = offsetof(PresetRecord, category);

constexpr bool runsTileRecord()
{
    uint32_t at = 0;
    for (const RecordRun& run : kRecordRuns)
    {
        if (run.offset != at)
            return false;
        at += run.width * run.count;
    }
    return at == sizeof(PresetRecord);
}

constexpr uint32_t wideOffsetOf(uint32_t offset)
{
    for (const RecordRun& run : kRecordRuns)
        if (run.offset == offset)
            return run.wideOffset;
    return 0;
}

constexpr uint32_t wideEnd()
{
    const RecordRun& last = kRecordRuns.back();
    return last.wideOffset + last.wideWidth * last.count;
}

static_assert(runsTileRecord(), "the runs cover every byte of the record once");
static_assert(wideOffsetOf(offsetof(PresetRecord, magic)) == 8);
static_assert(wideOffsetOf(offsetof(PresetRecord, flags)) == 16);
static_assert(wideOffsetOf(offsetof(PresetRecord, sampleRate)) == 24);
static_assert(wideOffsetOf(offsetof(PresetRecord, oscPhase)) == 32);
static_assert(wideOffsetOf(offsetof(PresetRecord, delayBufferSize)) == 464);
static_assert(wideOffsetOf(offsetof(PresetRecord, modType)) == 472);
static_assert(wideOffsetOf(offsetof(PresetRecord, pitchMinPeriod)) == 840);
static_assert(wideOffsetOf(offsetof(PresetRecord, pitchInterval)) == 904);
static_assert(wideOffsetOf(offsetof(PresetRecord, pitchMaxPeriod)) == 936);
static_assert(wideOffsetOf(offsetof(PresetRecord, power)) == 1000);
static_assert(wideOffsetOf(offsetof(PresetRecord, reservedWord)) == 2364);
static_assert(wideOffsetOf(offsetof(PresetRecord, reservedLongA)) == 2368);
static_assert(wideOffsetOf(offsetof(PresetRecord, reservedLongB)) == 2376);
static_assert(wideOffsetOf(offsetof(PresetRecord, timeUnits)) == 2384);
static_assert(wideEnd() == kWideRecordSize);

constexpr uint32_t kMapOffset = offsetof(ChunkHeader, midiController);
constexpr uint32_t kHeaderWords = 7;
constexpr uint32_t kWideMapOffset = offsetof(WideStateChunk, midiMap);
// A normal header is at most 44 bytes; the first record may not start later.
constexpr uint32_t kHeaderSizeLimit = 45;

// Chunks are big-endian; on a big-endian host there is nothing to reverse.
void toOtherOrder(uint8_t* p, uint32_t width)
{
    if constexpr (std::endian::native == std::endian::little)
        std::reverse(p, p + width);
}

template <typename T>
T readHost(const uint8_t* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
T readBig(const uint8_t* p)
{
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, p, sizeof bytes);
    toOtherOrder(bytes, sizeof bytes);
    return readHost<T>(bytes);
}

template <typename T>
void writeHost(uint8_t* p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

// Converts the numeric fields of one record, normal or wide, that lie wholly
// within its first limit bytes. versioned: the chunk's version converts
// timeUnits..savedTimeUnits.
void swapRecordFields(uint8_t* record, uint64_t limit, bool versioned, bool wide)
{
    for (const RecordRun& run : kRecordRuns)
    {
        if (run.kind != RunKind::Number)
            continue;
        if (!versioned && run.offset >= kVersionedBegin && run.offset < kVersionedEnd)
            continue;
        const uint32_t offset = wide ? run.wideOffset : run.offset;
        const uint32_t width = wide ? run.wideWidth : run.width;
        for (uint32_t i = 0; i < run.count; ++i)
        {
            const uint32_t at = offset + i * width;
            if (at + width > limit)
                return;
            toOtherOrder(record + at, width);
        }
    }
}

void swapRecord(uint8_t* record, uint64_t limit, bool versioned)
{
    swapRecordFields(record, limit, versioned, false);
}

void swapWideRecord(uint8_t* record, uint64_t limit, bool versioned)
{
    swapRecordFields(record, limit, versioned, true);
}

// Builds a normal record from a wide one in host order: 64-bit fields keep
// their low 32 bits; version and padding are not carried over.
void narrowRecord(const uint8_t* wide, uint8_t* record)
{
    for (const RecordRun& run : kRecordRuns)
    {
        if (run.kind == RunKind::Padding || run.offset == offsetof(PresetRecord, version))
            continue;
        for (uint32_t i = 0; i < run.count; ++i)
        {
            const uint8_t* from = wide + run.wideOffset + i * run.wideWidth;
            uint8_t* to = record + run.offset + i * run.width;
            if (run.wideWidth == 8)
                writeHost<uint32_t>(to, uint32_t(readHost<uint64_t>(from)));
            else
                std::memcpy(to, from, run.width);
        }
    }
}

// The map bytes are shared with MIDI learn on the audio and message threads;
// each is read and written whole.
uint8_t loadMapByte(uint8_t& b)
{
    return std::atomic_ref<uint8_t>(b).load(std::memory_order_relaxed);
}

void storeMapByte(uint8_t& b, uint8_t v)
{
    std::atomic_ref<uint8_t>(b).store(v, std::memory_order_relaxed);
}

struct FreeBytes
{
    void operator()(uint8_t* p) const { std::free(p); }
};
using Bytes = std::unique_ptr<uint8_t[], FreeBytes>;

Bytes allocateBytes(uint64_t size, bool zeroed)
{
    return Bytes(static_cast<uint8_t*>(zeroed ? std::calloc(size, 1) : std::malloc(size)));
}

} // namespace

void AKov::swapChunk(uint8_t* chunk, uint64_t size, bool fromDisk)
{
    if (chunk == nullptr || size < kHeaderWords * 4)
        return;
    auto word = [&](uint32_t at) { return fromDisk ? readBig<uint32_t>(chunk + at) : readHost<uint32_t>(chunk + at); };
    const uint64_t headerSize = word(offsetof(ChunkHeader, headerSize));
    const int32_t recordCount = int32_t(word(offsetof(ChunkHeader, recordCount)));
    const uint64_t recordSize = word(offsetof(ChunkHeader, recordSize));
    const bool versioned = int32_t(word(offsetof(ChunkHeader, version))) >= kVersionedFieldsSince;
    for (uint32_t w = 0; w < kHeaderWords; ++w)
        toOtherOrder(chunk + 4 * w, 4);
    for (int64_t i = 0; i < recordCount; ++i)
    {
        const uint64_t at = headerSize + uint64_t(i) * recordSize;
        if (at >= size)
            break;
        swapRecord(chunk + at, std::min({recordSize, uint64_t(sizeof(PresetRecord)), size - at}), versioned);
    }
}

void AKov::swapWideChunk(uint8_t* chunk, uint64_t size, bool fromDisk)
{
    if (chunk == nullptr || size < kHeaderWords * 8)
        return;
    auto word = [&](uint32_t at) { return fromDisk ? readBig<uint64_t>(chunk + at) : readHost<uint64_t>(chunk + at); };
    const uint64_t headerSize = word(offsetof(WideStateChunk, headerSize));
    const int64_t recordCount = int64_t(word(offsetof(WideStateChunk, recordCount)));
    const uint64_t recordSize = word(offsetof(WideStateChunk, recordSize));
    const bool versioned = int64_t(word(offsetof(WideStateChunk, version))) >= kVersionedFieldsSince;
    for (uint32_t w = 0; w < kHeaderWords; ++w)
        toOtherOrder(chunk + 8 * w, 8);
    for (int64_t i = 0; i < recordCount; ++i)
    {
        // Checked before the product so that a huge stride cannot wrap.
        if (i > 0 && recordSize > size)
            break;
        const uint64_t at = headerSize + uint64_t(i) * recordSize;
        if (at >= size)
            break;
        swapWideRecord(chunk + at, std::min({recordSize, kWideRecordSize, size - at}), versioned);
    }
}

int32_t AKov::writeStateChunk(void** out, bool isPreset)
{
    if (out == nullptr)
        return 0;
    const uint32_t size = isPreset ? presetChunkSize : bankChunkSize;
    {
        EngineLock lock(engineMutex);
        if (tempoSynced)
            currentRecord->flags |= kFlagTempoSync;
        else
            currentRecord->flags &= uint16_t(~kFlagTempoSync);
        applyPendingSliders();

        ChunkHeader* header = reinterpret_cast<ChunkHeader*>(chunkBuffer);
        std::memcpy(header, chunkHeader, kMapOffset);
        for (int k = 0; k < kSliderCount; ++k)
        {
            header->midiController[k] = loadMapByte(chunkHeader->midiController[k]);
            header->midiChannel[k] = loadMapByte(chunkHeader->midiChannel[k]);
        }
        header->randomByte = uint8_t(std::rand()) & 0xB7;
        header->reserved = 0;

        if (isPreset)
        {
            currentRecord->version = kRecordVersion;
            header->recordCount = 1;
            header->currentProgram = 0;
            std::memcpy(chunkBuffer + sizeof(ChunkHeader), currentRecord, sizeof(PresetRecord));
        }
        else
        {
            for (int slot = 0; slot < kProgramCount; ++slot)
                bank[slot].version = kRecordVersion;
            header->recordCount = kBankRecordCount;
            header->currentProgram = int32_t(currentProgram);
            std::memcpy(chunkBuffer + sizeof(ChunkHeader), bank, sizeof(PresetRecord) * kProgramCount);
        }
    }
    swapChunk(chunkBuffer, size, false);
    *out = chunkBuffer;
    return int32_t(size);
}

bool AKov::readStateChunk(const void* data, int32_t size, bool isPreset)
{
    if (data == nullptr || size <= 0)
        return false;
    const uint64_t hostSize = uint64_t(size);
    Bytes copy = allocateBytes(hostSize, false);
    if (!copy)
        return false;
    std::memcpy(copy.get(), data, hostSize);

    // The bytes the rest of the load reads: the copy, or the copy rebuilt in
    // the normal layout from a wide chunk (its record then in host order).
    uint8_t* work = copy.get();
    uint64_t workSize = hostSize;
    Bytes rebuilt;
    const bool wide = hostSize < 4 || readBig<uint32_t>(work) != chunkHeader->magic;
    if (!wide)
    {
        if (hostSize < kHeaderWords * 4)
            return false;
        for (uint32_t w = 0; w < kHeaderWords; ++w)
            toOtherOrder(work + 4 * w, 4);
    }
    else
    {
        if (!isPreset || hostSize < kHeaderWords * 8)
            return false;
        for (uint32_t w = 0; w < kHeaderWords; ++w)
            toOtherOrder(work + 8 * w, 8);
        const WideStateChunk h = [&] {
            WideStateChunk v {};
            std::memcpy(&v, work, offsetof(WideStateChunk, midiMap));
            return v;
        }();
        if (h.magic != chunkHeader->magic || h.headerSize > kWideHeaderSizeMax)
            return false;
        // The record the load takes, chosen as for the normal layout below;
        // it alone is converted, and it must lie wholly inside the chunk.
        const int32_t program = int32_t(uint32_t(h.currentProgram));
        const uint64_t index = (program >= 1 && program < int32_t(uint32_t(h.recordCount))) ? uint64_t(program) : 0;
        if (index > 0 && h.recordSize > hostSize)
            return false;
        const uint64_t at = h.headerSize + index * h.recordSize;
        if (at > hostSize || hostSize - at < kWideRecordSize)
            return false;
        swapWideRecord(work + at, kWideRecordSize, int64_t(h.version) >= kVersionedFieldsSince);

        workSize = sizeof(StateChunk);
        rebuilt = allocateBytes(workSize, true);
        if (!rebuilt)
            return false;
        ChunkHeader* n = reinterpret_cast<ChunkHeader*>(rebuilt.get());
        n->magic = uint32_t(h.magic);
        n->version = uint32_t(h.version);
        n->headerSize = sizeof(ChunkHeader);
        n->recordCount = uint32_t(h.recordCount);
        n->recordSize = uint32_t(h.recordSize);
        n->currentProgram = int32_t(uint32_t(h.currentProgram));
        n->sliderCount = int32_t(uint32_t(h.sliderCount));
        std::memcpy(rebuilt.get() + kMapOffset, work + kWideMapOffset, 2 * kSliderCount + 1);
        narrowRecord(work + at, rebuilt.get() + sizeof(ChunkHeader));
        work = rebuilt.get();
    }

    ChunkHeader h;
    std::memcpy(&h, work, kMapOffset);
    if (h.headerSize >= kHeaderSizeLimit)
        return false;
    const int64_t count = std::min<int64_t>(int32_t(h.recordCount), isPreset ? 1 : kBankRecordCount);
    const int64_t take = std::min<int64_t>(h.recordSize, sizeof(PresetRecord));
    const int64_t n = take * count;
    // A negative count would make a negative copy length.
    if (n < 0 || uint64_t(h.headerSize + n) > workSize)
        return false;
    const int64_t mapEntries = std::min<int64_t>(h.sliderCount, kSliderCount);
    if (mapEntries > 0 && int64_t(kMapOffset) + h.sliderCount + mapEntries > int64_t(workSize))
        return false;

    // Where each record that is copied starts; a preset load may take a later
    // record of a bank chunk, a bank load places its records one to a slot.
    int64_t source = h.headerSize;
    if (isPreset && !wide && h.currentProgram >= 1 && h.currentProgram < int32_t(h.recordCount))
    {
        source = int64_t(h.headerSize) + int64_t(h.recordSize) * h.currentProgram;
        if (source + n > int64_t(workSize))
            return false;
    }
    if (!isPreset && count > 1 && int64_t(h.headerSize) + int64_t(h.recordSize) * (count - 1) + take > int64_t(workSize))
        return false;

    if (!wide)
    {
        const bool versioned = int32_t(h.version) >= kVersionedFieldsSince;
        if (isPreset)
            swapRecord(work + source, uint64_t(n), versioned);
        else
            for (int64_t i = 0; i < count; ++i)
                swapRecord(work + h.headerSize + i * int64_t(h.recordSize), uint64_t(take), versioned);
    }

    {
        EngineLock lock(engineMutex);
        if (isPreset)
            std::memcpy(currentRecord, work + source, size_t(n));
        else
            for (int64_t i = 0; i < count; ++i)
                std::memcpy(bank + i, work + h.headerSize + i * int64_t(h.recordSize), size_t(take));
        storeWhole(tempoSynced, uint8_t((currentRecord->flags & kFlagTempoSync) ? 1 : 0));
        preparePreset();
        publishSliderPositions();
    }

    for (int64_t k = 0; k < mapEntries; ++k)
    {
        storeMapByte(chunkHeader->midiController[k], work[kMapOffset + k]);
        storeMapByte(chunkHeader->midiChannel[k], work[kMapOffset + h.sliderCount + k]);
    }

    if (!isPreset && uint32_t(h.currentProgram) < uint32_t(kProgramCount))
        selectProgram(uint32_t(h.currentProgram), 1);

    afterStateLoaded();
    return true;
}
