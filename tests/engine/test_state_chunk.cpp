/*
 * Exercises the engine's state chunks, exported for one preset or for the whole bank of 354
 * records, and loaded back. The tests that load build or export a chunk, often patch single header
 * words, load it into another engine, then compare record bytes, program, tempo sync and MIDI map.
 * Two side effects shape the expected values. Export writes into the live record, so reference
 * copies are taken after it. Loading prepares the record that becomes current, so that one is
 * compared through preparedAs, while the other bank slots are compared byte for byte.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "ChunkTestSupport.h"

using namespace chunktest;

namespace
{

// The header tests pin these sizes to 44 and 2500 bytes, so a preset chunk has 44 + 2500 = 2544
// bytes and a bank chunk 44 + 354 * 2500 = 885044. A change to either struct changes the chunk
// layout.
constexpr size_t kHeader = sizeof(ChunkHeader);
constexpr size_t kRecord = sizeof(PresetRecord);

// Everything a load may change, to show that a refused chunk changed nothing.
struct EngineState
{
    // A byte copy of all 354 slots, not a pointer, so a write to a slot that isn't current shows
    // up too.
    std::vector<uint8_t> bank;
    MidiMap map;
    uint8_t tempoSynced;
    int64_t currentProgram;
    VstInt32 curProgram;
    // Compared as an address: it tells whether the current slot moved, while the contents are
    // covered by the bank copy. Two states are therefore comparable only when taken from the same
    // engine.
    const PresetRecord* currentRecord;
    int64_t learn;

    explicit EngineState(AKov& e)
        : bank(reinterpret_cast<const uint8_t*>(e.bank), reinterpret_cast<const uint8_t*>(e.bank) + kRecord * kProgramCount),
          map(midiMap(e)), tempoSynced(e.tempoSynced), currentProgram(e.currentProgram), curProgram(e.getProgram()),
          currentRecord(e.currentRecord), learn(e.midiLearnSlider())
    {
    }
    // Being defaulted, it takes in each member, so a field added to the struct and filled in the
    // constructor is compared without further work here.
    bool operator==(const EngineState&) const = default;
};

// A preset chunk of a patterned record with a learned map, big-endian.
Chunk patternedPresetChunk(uint32_t seed, uint8_t tempoSynced, PresetRecord* exported = nullptr)
{
    // The map set below lists the seven controller bytes first, then the seven channel bytes, the
    // order in which they stand in the header from byte 28.
    auto e = makeEngine();
    fillPattern(*e->currentRecord, seed);
    e->tempoSynced = tempoSynced;
    setMidiMap(*e, {10, 11, 12, 13, 14, 15, 16, 1, 2, 3, 4, 5, 6, 7});
    Chunk chunk = exportChunk(*e, true);
    // The copy must come after the export, which sets the version to 10 and the tempo-sync bit in
    // the live record. Taken earlier, it would differ from what the chunk holds.
    if (exported != nullptr)
        *exported = *e->currentRecord;
    return chunk;
}

} // namespace

TEST(StateChunk, ExportedHeaderBytes)
{
    struct Case { bool isPreset; int64_t program; size_t size; uint32_t count; uint32_t current; };
    // Program 9 is selected for the preset case too, yet its header must say 0: the chunk has a
    // single record, so the index counts records in the chunk, not bank slots. The bank case
    // writes 9 itself.
    const Case cases[] = {{true, 9, 2544, 1, 0}, {false, 9, 885044, 354, 9}, {false, 0, 885044, 354, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.isPreset ? "preset" : "bank");
        auto e = makeEngine();
        e->selectProgram(uint64_t(c.program), 1);
        const Chunk a = exportChunk(*e, c.isPreset);
        ASSERT_EQ(a.size(), c.size);
        const uint8_t head[] = {'K', 'o', 'v', 'p', 0x00, 0x01, 0x05, 0x01, 0, 0, 0, 0x2C};
        EXPECT_EQ(0, std::memcmp(a.data(), head, sizeof head));
        EXPECT_EQ(getBig32(a, 12), c.count);
        EXPECT_EQ(getBig32(a, 16), 2500u);
        EXPECT_EQ(getBig32(a, 20), c.current);
        EXPECT_EQ(getBig32(a, 24), 7u);
        // Controller bytes fill 28 to 34 and channel bytes 35 to 41, which leaves byte 42 for the
        // random value and 43 as zero. A fresh engine exports 0x7B and 0 for each slider.
        for (int k = 0; k < kSliderCount; ++k)
        {
            EXPECT_EQ(a[28 + k], 0x7B);
            EXPECT_EQ(a[35 + k], 0);
        }
        EXPECT_EQ(a[43], 0);
        // Exports of one state differ at most in the random byte, whose
        // bits 0x08 and 0x40 are never set.
        for (int i = 0; i < 32; ++i)
        {
            Chunk b = exportChunk(*e, c.isPreset);
            EXPECT_EQ(b[42] & 0x48, 0);
            // Evens out the random byte so that the comparison covers all the other bytes. The bit
            // check has to come first, as this overwrites the value it looks at.
            b[42] = a[42];
            ASSERT_EQ(a, b);
        }
    }
}

TEST(StateChunk, RecordFieldsAreBigEndianByTheirOwnWidth)
{
    // numeric: written in host order, expected big-endian in the chunk;
    // otherwise the bytes travel as they are.
    struct Case { const char* field; size_t offset; size_t width; bool numeric; uint32_t value; };
    const Case cases[] = {
        {"padding after version", 2, 2, false, 0xCDAB},
        {"magic", 4, 4, true, 314159265u},
        {"flags", 8, 2, true, 0x0107},
        {"padding after flags", 10, 2, false, 0x3412},
        {"sampleRate", 12, 4, true, 48000},
        {"oscPhase[0][0]", 16, 4, true, 0x40490FDB},
        {"outOn[7][1]", 174, 2, true, 0x0001},
        {"delayBufferSize", 448, 4, true, 0x00010000},
        {"octave[0]", 692, 2, true, 0xFFFD},
        {"pitchMaxPeriod[7]", 912, 4, true, 0x12345678},
        {"sliderTarget[6][15]", 1362, 2, true, 0x0102},
        {"sliderName[0]", 1448, 4, false, 0x64636241},
        {"description end", 1828, 4, false, 0x44434241},
        {"sliderScale[6][15]", 2276, 4, true, 0x3F800000},
        {"reservedWord", 2280, 2, true, 0xBEEF},
        {"padding after reservedWord", 2282, 2, false, 0x0201},
        {"reservedLongA", 2284, 4, true, 0xCAFEF00D},
        {"reservedLongB", 2288, 4, true, 0x01020304},
        {"timeUnits[0]", 2292, 2, true, 0x0002},
        {"savedTime[0]", 2308, 4, true, 0xBF800000},
        {"savedTimeUnits[7]", 2402, 2, true, 0xFFFE},
        {"category", 2404, 4, false, 0x79616C65},
        {"reservedTail end", 2496, 4, false, 0x0D0C0B0A},
    };
    auto e = makeEngine();
    // Export puts this setting into bit 0x2000 of flags. With 0 that bit stays clear, so the
    // 0x0107 written to flags below reaches the chunk unchanged.
    e->tempoSynced = 0;
    // Copies the low bytes of the value, which relies on a little-endian host when the width is 2:
    // 0xFFFD is stored as FD FF.
    for (const Case& c : cases)
        std::memcpy(reinterpret_cast<uint8_t*>(e->currentRecord) + c.offset, &c.value, c.width);
    const Chunk chunk = exportChunk(*e, true);
    EXPECT_EQ(chunk[kHeader], 0x00);
    EXPECT_EQ(chunk[kHeader + 1], 0x0A) << "version is written as 10";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.field);
        for (size_t j = 0; j < c.width; ++j)
        {
            // A numeric field is expected high byte first, so octave 0xFFFD gives FF FD. Padding
            // and text keep their memory order, so 0xCDAB gives AB CD.
            const uint8_t expected = c.numeric ? uint8_t(c.value >> (8 * (c.width - 1 - j))) : uint8_t(c.value >> (8 * j));
            EXPECT_EQ(chunk[kHeader + c.offset + j], expected) << "byte " << j;
        }
    }
}

TEST(StateChunk, ExportWritesTempoSyncBitAndVersionIntoTheLiveRecord)
{
    for (uint8_t synced : {0, 1})
    {
        auto e = makeEngine();
        e->currentRecord->version = 3;
        // Starts with the bit opposite to the setting, so both setting and clearing it are seen:
        // 0x0301 becomes 0x2301 when synced, 0x2301 becomes 0x0301 when not. The other flag bits
        // must survive.
        e->currentRecord->flags = synced ? 0x0301 : 0x2301;
        e->tempoSynced = synced;
        exportChunk(*e, true);
        EXPECT_EQ(e->currentRecord->version, 10);
        EXPECT_EQ(e->currentRecord->flags, synced ? 0x2301 : 0x0301);
    }
}

TEST(StateChunk, PresetRoundTripRestoresRecordAndMap)
{
    for (uint8_t synced : {0, 1})
    {
        SCOPED_TRACE(int(synced));
        PresetRecord exported;
        const Chunk chunk = patternedPresetChunk(synced + 3, synced, &exported);
        auto b = makeEngine();
        // The chunk's header names record 0, so a target slot other than 0 shows that a preset
        // load doesn't take its destination from the header.
        b->selectProgram(4, 1);
        bool hostKept = false;
        ASSERT_TRUE(loadChunk(*b, chunk, true, &hostKept));
        EXPECT_TRUE(hostKept);
        const Prepared expected = preparedAs(exported);
        EXPECT_EQ(recordBytes(*b->currentRecord), expected.record);
        EXPECT_EQ(b->currentRecord, b->bank + 4) << "a preset load replaces the current slot";
        EXPECT_EQ(b->currentProgram, 4);
        EXPECT_EQ(b->tempoSynced, expected.tempoSynced);
        EXPECT_EQ(midiMap(*b), (MidiMap {10, 11, 12, 13, 14, 15, 16, 1, 2, 3, 4, 5, 6, 7}));
    }
}

TEST(StateChunk, BankRoundTripPlacesEverySlotAndSelectsTheProgram)
{
    auto a = makeEngine();
    a->selectProgram(7, 1);
    // Each slot gets its own seed, so a record that lands in the wrong slot fails the comparison.
    for (int slot = 0; slot < kProgramCount; ++slot)
        fillPattern(a->bank[slot], uint32_t(slot));
    const Chunk chunk = exportChunk(*a, false);
    auto b = makeEngine();
    ASSERT_TRUE(loadChunk(*b, chunk, false));
    EXPECT_EQ(b->currentProgram, 7);
    EXPECT_EQ(b->getProgram(), 7);
    EXPECT_EQ(b->currentRecord, b->bank + 7);
    // Slots 0 (current during the load) and 7 (selected after it) are prepared.
    for (int slot = 1; slot < kProgramCount; ++slot)
        if (slot != 7)
        {
            ASSERT_EQ(recordBytes(b->bank[slot]), recordBytes(a->bank[slot])) << "slot " << slot;
        }
}

TEST(StateChunk, AcceptedVariantsLoadWhatTheChunkSays)
{
    struct Built
    {
        Chunk chunk;
        bool isPreset;
        PresetRecord stored; // the current record as the copy leaves it
    };
    struct Case { const char* name; std::function<Built(const PresetRecord& before)> build; };
    // In the 2400-byte case the cut falls inside savedTimeUnits: entries 6 and 7, at offsets 2400
    // and 2402, keep their earlier values along with all that follows. In the old-version case the
    // expected bytes from 2292 up to 2404 are taken raw from the chunk, since versions below
    // 0x00010101 get no byte swap there. The short header drops only bytes 42 and 43, so the map,
    // which ends at byte 41, stays whole.
    const Case cases[] = {
        {"no record: the current preset is prepared again",
         [](const PresetRecord& before) {
             Chunk c = patternedPresetChunk(1, 0);
             putBig32(c, 12, 0);
             return Built {c, true, before};
         }},
        {"2400-byte record keeps the last 100 bytes",
         [](const PresetRecord& before) {
             PresetRecord r;
             Chunk c = patternedPresetChunk(2, 1, &r);
             putBig32(c, 16, 2400);
             c.resize(kHeader + 2400);
             PresetRecord stored = before;
             std::memcpy(&stored, &r, 2400);
             return Built {c, true, stored};
         }},
        {"longer record: only its first 2500 bytes",
         [](const PresetRecord&) {
             PresetRecord r;
             Chunk c = patternedPresetChunk(3, 0, &r);
             putBig32(c, 16, 2600);
             c.resize(kHeader + 2600, 0xEE);
             return Built {c, true, r};
         }},
        {"old version carries timeUnits to savedTimeUnits unconverted",
         [](const PresetRecord&) {
             PresetRecord r;
             Chunk c = patternedPresetChunk(4, 1, &r);
             putBig32(c, 4, 0x00010100);
             std::memcpy(reinterpret_cast<uint8_t*>(&r) + 2292, c.data() + kHeader + 2292, 2404 - 2292);
             return Built {c, true, r};
         }},
        {"short header: the record starts at headerSize",
         [](const PresetRecord&) {
             PresetRecord r;
             Chunk c = patternedPresetChunk(5, 0, &r);
             c.erase(c.begin() + 42, c.begin() + 44);
             putBig32(c, 8, 42);
             return Built {c, true, r};
         }},
        {"bank chunk as preset takes the record at currentProgram",
         [](const PresetRecord&) {
             auto a = makeEngine();
             for (int slot = 0; slot < kProgramCount; ++slot)
                 fillPattern(a->bank[slot], uint32_t(slot + 100));
             a->selectProgram(3, 1);
             Chunk c = exportChunk(*a, false);
             return Built {c, true, a->bank[3]};
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto b = makeEngine();
        // Must run before the load, because the builders receive a reference to the live record
        // and some copy it as the starting point of the expected result.
        const Built built = c.build(*b->currentRecord);
        bool hostKept = false;
        ASSERT_TRUE(loadChunk(*b, built.chunk, built.isPreset, &hostKept));
        EXPECT_TRUE(hostKept);
        const Prepared expected = preparedAs(built.stored);
        EXPECT_EQ(recordBytes(*b->currentRecord), expected.record);
        EXPECT_EQ(b->tempoSynced, expected.tempoSynced);
        // Holds for the bank chunk too: its header says 3, which picks the record to read but
        // doesn't move the engine off program 0.
        EXPECT_EQ(b->currentProgram, 0);
    }
}

TEST(StateChunk, BankRecordsOfAnotherSizeLandOneToASlot)
{
    auto a = makeEngine();
    for (int slot = 0; slot < kProgramCount; ++slot)
        fillPattern(a->bank[slot], uint32_t(slot + 7));
    a->selectProgram(2, 1);
    const Chunk full = exportChunk(*a, false);
    for (uint32_t recordSize : {2400u, 2600u})
    {
        SCOPED_TRACE(recordSize);
        // Records of the chunk carry the first bytes of the bank's slots.
        Chunk c(full.begin(), full.begin() + kHeader);
        putBig32(c, 16, recordSize);
        for (int slot = 0; slot < kProgramCount; ++slot)
        {
            const auto* rec = full.data() + kHeader + slot * kRecord;
            c.insert(c.end(), rec, rec + std::min<size_t>(recordSize, kRecord));
            // Brings the chunk to the exact end of this record. For 2600 it adds 100 filler bytes,
            // which must not reach any slot; for 2400 the size is already right.
            c.resize(kHeader + (slot + 1) * size_t(recordSize), 0x5A);
        }
        auto b = makeEngine();
        // Leaves out slots 0 and 2, which the load prepares and so may alter, and includes 353,
        // the last one.
        const int slots[] = {1, 100, 353};
        std::vector<std::vector<uint8_t>> before;
        for (int slot : slots)
            before.push_back(recordBytes(b->bank[slot]));
        ASSERT_TRUE(loadChunk(*b, c, false));
        EXPECT_EQ(b->currentProgram, 2);
        for (size_t i = 0; i < 3; ++i)
        {
            const int slot = slots[i];
            std::vector<uint8_t> expected = recordBytes(a->bank[slot]);
            // A short record overwrites only the front of its slot, so the last 100 bytes must
            // still be those the slot had before the load.
            if (recordSize < kRecord)
                std::copy(before[i].begin() + recordSize, before[i].end(), expected.begin() + recordSize);
            EXPECT_EQ(recordBytes(b->bank[slot]), expected) << "slot " << slot;
        }
    }
}

TEST(StateChunk, MapTakesSliderCountEntries)
{
    const MidiMap before {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    struct Case { int32_t sliderCount; MidiMap expected; };
    // With five sliders, bytes 28 to 32 give controllers 40 to 44 and bytes 33 to 37 give channels
    // 45 to 49. Entries 5 and 6 of both halves keep 6, 7 and 13, 14. A count of zero or less
    // leaves the map alone, but the load still succeeds.
    const Case cases[] = {
        {7, {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53}},
        // Channel bytes follow the controller bytes: from 33 with five sliders.
        {5, {40, 41, 42, 43, 44, 6, 7, 45, 46, 47, 48, 49, 13, 14}},
        {0, before},
        {-3, before},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sliderCount);
        Chunk chunk = patternedPresetChunk(9, 0);
        putBig32(chunk, 24, uint32_t(c.sliderCount));
        for (int i = 0; i < 14; ++i)
            chunk[28 + i] = uint8_t(40 + i);
        auto b = makeEngine();
        setMidiMap(*b, before);
        ASSERT_TRUE(loadChunk(*b, chunk, true));
        EXPECT_EQ(midiMap(*b), c.expected);
    }
}


TEST(StateChunk, WideLayoutIsConvertedToTheNormalOne)
{
    PresetRecord first, second;
    fillPattern(first, 21);
    fillPattern(second, 22);
    struct Case { const char* name; uint64_t version; std::vector<PresetRecord> records; int64_t program; const PresetRecord* loads; };
    // A program index past the last record falls back to the first one: with one record, 5 loads
    // the same data as 0.
    const Case cases[] = {
        {"current version", 0x00010501, {first}, 0, &first},
        {"old version", 0x00010100, {first}, 0, &first},
        {"two records, program 1", 0x00010501, {first, second}, 1, &second},
        {"program beyond the records", 0x00010501, {first}, 5, &first},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Chunk chunk = wideChunk(c.records, c.version, c.program, 7);
        const uint8_t magic[] = {0, 0, 0, 0, 'K', 'o', 'v', 'p'};
        ASSERT_EQ(0, std::memcmp(chunk.data(), magic, 8));
        // sampleRate, 64 bits wide, big-endian with its high word first.
        EXPECT_EQ(getBig32(chunk, 72 + 24), 0xA5A5000Cu);
        // Only this low word carries the value. The high word checked above is a marker, which the
        // load has to drop when it narrows the field to 32 bits.
        EXPECT_EQ(getBig32(chunk, 72 + 28), uint32_t(c.records[0].sampleRate));
        const bool versioned = c.version >= 0x00010101;
        // Reads the two bytes low byte first, as a little-endian host would. An old chunk then
        // gives the record's own value, while a newer one, stored high byte first, gives the
        // swapped value.
        const uint16_t timeUnits0 = uint16_t(chunk[72 + 2384] | chunk[72 + 2385] << 8);
        EXPECT_EQ(timeUnits0 == c.records[0].timeUnits[0], !versioned) << "old chunks carry timeUnits as it is";

        auto b = makeEngine();
        bool hostKept = false;
        ASSERT_TRUE(loadChunk(*b, chunk, true, &hostKept));
        EXPECT_TRUE(hostKept);
        const Prepared expected = preparedAs(narrowed(*c.loads));
        EXPECT_EQ(recordBytes(*b->currentRecord), expected.record);
        EXPECT_EQ(b->tempoSynced, expected.tempoSynced);
        EXPECT_EQ(midiMap(*b), (MidiMap {60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73}));
    }
}

TEST(StateChunk, RefusedChunksChangeNothing)
{
    PresetRecord r;
    fillPattern(r, 30);
    const Chunk preset = patternedPresetChunk(31, 1);
    const Chunk wide = wideChunk({r}, 0x00010501, 0, 7);
    // sizeChange is added to the real chunk length to form the size passed to the load, so a case
    // can announce one byte less, or a negative size, over intact data.
    struct Case { const char* name; std::function<Chunk()> build; bool isPreset; int64_t sizeChange; };
    auto with = [](Chunk c, size_t at, uint32_t v) { putBig32(c, at, v); return c; };
    // Header fields of the wide layout are 64 bits wide, so the offsets double: headerSize is at
    // 16, recordCount at 24, record size at 32, the selected record at 40 and sliderCount at 48.
    auto withWide = [](Chunk c, size_t at, uint64_t v) {
        for (int i = 0; i < 8; ++i)
            c[at + i] = uint8_t(v >> (56 - 8 * i));
        return c;
    };
    // Changes only the stated record size, not the data: at 2501 bytes, 354 records need 354 bytes
    // more than the chunk has.
    auto bankOf = [](uint32_t recordSize) {
        auto a = makeEngine();
        Chunk c = exportChunk(*a, false);
        putBig32(c, 16, recordSize);
        return c;
    };
    // Many cases miss a limit by little: with headerSize 45 the record would end at 2545 of 2544
    // bytes, and 7 sliders need 42 bytes where "map cut" has 40. That case also sets recordCount 0
    // and headerSize 28, so the map alone is at fault. In "wide selected record far away" the
    // offset 8 * (2^62 - 1) wraps to -8 in 64 bits, so a plain sum would seem to lie inside the
    // chunk.
    const Case cases[] = {
        {"no data", [] { return Chunk {}; }, true, 0},
        {"negative size", [&] { return preset; }, true, -int64_t(preset.size()) - 5},
        {"three bytes", [&] { return Chunk(preset.begin(), preset.begin() + 3); }, true, 0},
        {"header words cut", [&] { return Chunk(preset.begin(), preset.begin() + 27); }, true, 0},
        {"map cut", [&] { return with(with(Chunk(preset.begin(), preset.begin() + 40), 12, 0), 8, 28); }, true, 0},
        {"one byte short of the record", [&] { return preset; }, true, -1},
        {"headerSize 45", [&] { return with(preset, 8, 45); }, true, 0},
        {"headerSize huge", [&] { return with(preset, 8, 0xFFFFFFF0u); }, true, 0},
        {"recordCount -1", [&] { return with(preset, 12, 0xFFFFFFFFu); }, true, 0},
        {"recordCount -1 with small records", [&] { return with(with(preset, 12, 0xFFFFFFFFu), 16, 10); }, true, 0},
        {"selected record past the end", [&] { return with(with(preset, 12, 2), 20, 1); }, true, 0},
        {"selected record far past the end", [&] { return with(with(with(preset, 12, 0x7FFFFFFF), 20, 0x7FFFFFFE), 16, 0xFFFFFFFFu); }, true, 0},
        {"channel bytes past the end", [&] { return with(preset, 24, 2600); }, true, 0},
        {"sliderCount huge", [&] { return with(preset, 24, 0x7FFFFFFF); }, true, 0},
        {"bank one byte short", [&] { return bankOf(2500); }, false, -1},
        {"bank records too long for the chunk", [&] { return bankOf(2501); }, false, 0},
        {"bank of a preset chunk's size", [&] { return with(preset, 12, 354); }, false, 0},
        {"wide chunk as bank", [&] { return wide; }, false, 0},
        {"wide other magic", [&] { return withWide(wide, 0, 0x4B6F7671); }, true, 0},
        {"other first bytes", [&] { Chunk c = preset; c[0] = 'X'; return c; }, true, 0},
        {"wide headerSize 73", [&] { return withWide(wide, 16, 73); }, true, 0},
        {"wide header cut", [&] { return Chunk(wide.begin(), wide.begin() + 55); }, true, 0},
        {"wide record one byte short", [&] { return wide; }, true, -1},
        {"wide selected record missing", [&] { return withWide(withWide(wide, 24, 2), 40, 1); }, true, 0},
        {"wide selected record far away", [&] { return withWide(withWide(withWide(wide, 24, 9), 40, 8), 32, ~0ull / 4); }, true, 0},
        {"wide channel bytes past the rebuilt map", [&] { return withWide(wide, 48, 5000); }, true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto e = makeEngine();
        e->selectProgram(2, 1);
        // The preset chunk was exported with tempo sync on, and the program, map and learn slider
        // set here also differ from what it would load, so a partly applied chunk is noticed.
        e->tempoSynced = 0;
        setMidiMap(*e, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
        e->toggleMidiLearn(3);
        const EngineState before(*e);
        const Chunk chunk = c.build();
        bool hostKept = false;
        EXPECT_FALSE(loadChunk(*e, chunk, c.isPreset, size_t(int64_t(chunk.size()) + c.sizeChange), &hostKept));
        EXPECT_TRUE(hostKept);
        EXPECT_TRUE(EngineState(*e) == before);
        // No lock is left behind.
        ASSERT_TRUE(e->engineMutex->tryLock());
        e->engineMutex->unlock();
    }
}

TEST(StateChunk, ExportNeedsAnOutPointer)
{
    auto e = makeEngine();
    // Both kinds of export must return 0 when there is nowhere to hand the chunk over.
    EXPECT_EQ(e->writeStateChunk(nullptr, true), 0);
    EXPECT_EQ(e->writeStateChunk(nullptr, false), 0);
}
