/*
 * Runs the preset category functions over plain record banks and then through the engine, checking
 * what they write, what they leave alone and what a selected program ends up holding. The byte
 * checks fill two banks that differ beforehand, so a byte on which they agree afterwards must have
 * been written. Category functions take a bank and a first slot and return the next free slot,
 * which lets tests chain them. The later tests build an engine, create its DSP state, select a
 * program and read the prepared record or the limiter threshold.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <strings.h>
#include <vector>

#include "engine/AKov.h"
#include "engine/ModuleCodes.h"
#include "presets/FactoryCategories.h"
#include "presets/PresetWriter.h"

namespace
{
// Any non-zero byte would do as long as the record does not store it by chance. Two untouched
// bytes read as a 16-bit field give 0xA5A5, which the writer tests spell as kFill * 0x101.
constexpr uint8_t kFill = 0xA5;

// Comparing bits rather than values makes the float checks exact. It tells -0 from 0 and lets
// float fields that hold small raw integers, such as 0x6E4, stand in the same table as ordinary
// numbers.
uint32_t bitsOf(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// 64-bit FNV-1a: the byte is xored in before the multiplication, and swapping the two steps would
// give a different hash. The whole memory image counts, padding included, so the bytes a record
// leaves unwritten must have a known value before hashing.
uint64_t fnv1a(const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint64_t hash = 0xCBF29CE484222325ULL;
    for (size_t i = 0; i < size; ++i)
    {
        hash ^= bytes[i];
        hash *= 0x100000001B3ULL;
    }
    return hash;
}

// One row per category. For described categories the name must equal the category text stored in
// the records, and count is both the number of slots filled and the distance between the first
// slot and the returned one.
struct Category
{
    const char* name;
    CategoryFunction fill;
    uint64_t count;
};

// The order of the rows carries no meaning, because the tests that walk this table choose the
// first slot themselves. A category that gains or loses a preset needs its count changed here, or
// the returned-slot check fails.
const Category kCategories[] = {
    {"Assorted FX", fillAssortedCategory, 22},      {"Chorus", fillChorusCategory, 8},
    {"Delay", fillDelayCategory, 24},               {"Filter Utilities", fillFilterUtilitiesCategory, 16},
    {"Flanger", fillFlangerCategory, 19},           {"FM", fillFMCategory, 6},
    {"Limiter", fillLimiterCategory, 1},            {"Modular Synth", fillModularSynthCategory, 9},
    {"Pitch Shift", fillPitchShiftCategory, 22},
    {"Pitch Sweep", fillPitchSweepCategory, 11},
    {"Pitch Track", fillPitchTrackCategory, 11},
    {"Random", fillRandomCategory, 8},
    {"Test Tones", fillTestTonesCategory, 8},
    {"Envelope Follower", fillEnvelopeFollowerCategory, 13},
    {"Feedback", fillFeedbackCategory, 11},
    {"Filter Effects", fillFilterEffectsCategory, 27},
    {"Third Party", fillThirdPartyCategory, 19},    {"Tremolo", fillTremoloCategory, 8},
    {"User Presets", fillUserPresetsCategory, 25},  {"Utilities", fillUtilitiesCategory, 19},
    {"Vibrato", fillVibratoCategory, 8},
    {"Granular", fillGranularCategory, 18},         {"Multitap", fillMultitapCategory, 15},
    {"Pan Effects", fillPanEffectsCategory, 25},
};

// The categories written from factory descriptions; the others hold
// placeholder records.
std::vector<Category> describedCategories()
{
    // The string_view type makes std::find compare characters instead of pointers. A category
    // added to kCategories counts as described unless its name is listed here, so it gets the
    // strict byte checks by default.
    const std::string_view placeholders[] = {"Filter Utilities", "Flanger", "FM", "Modular Synth"};
    std::vector<Category> described;
    for (const Category& category : kCategories)
        if (std::find(std::begin(placeholders), std::end(placeholders), category.name) == std::end(placeholders))
            described.push_back(category);
    return described;
}
// Built during static initialisation. It reads kCategories, so it has to stay below that table in
// this same source file, where definitions are initialised from top to bottom.
const std::vector<Category> kDescribed = describedCategories();

// The memset covers padding as well as fields, which the byte-by-byte comparisons and the
// checksums depend on. Clearing the members one by one would leave the padding undefined.
std::vector<PresetRecord> filledBank(size_t slots, uint8_t fill)
{
    std::vector<PresetRecord> bank(slots);
    std::memset(bank.data(), fill, slots * sizeof(PresetRecord));
    return bank;
}

// A byte counts as written when a bank filled with kFill and a zero bank
// end up holding the same value there.
struct WrittenMap
{
    const uint8_t* filled;
    const uint8_t* zeroed;
    // An untouched byte stays 0xA5 in one bank and 0 in the other, so the two differ; a byte
    // written as 0 is 0 in both and counts as written. This needs a fill function whose output
    // does not depend on what the bank held.
    bool written(size_t offset) const { return filled[offset] == zeroed[offset]; }
    // This is not the opposite of noneWritten: a range written in part fails both. An empty range
    // passes both, which callers use when a text or list fills its field and leaves no rest to
    // check.
    bool allWritten(size_t offset, size_t size) const
    {
        for (size_t i = 0; i < size; ++i)
            if (!written(offset + i))
                return false;
        return true;
    }
    bool noneWritten(size_t offset, size_t size) const
    {
        for (size_t i = 0; i < size; ++i)
            if (written(offset + i))
                return false;
        return true;
    }
};

// Describes where a per-module array lies in the record. Module m's share starts at offset + m *
// elementSize * perModule, so the byte checks can walk all the arrays in one loop whatever their
// element type.
struct ModuleField
{
    const char* name;
    size_t offset;
    size_t elementSize;
    size_t perModule; // 1, or 2 for the per-channel and per-output pairs
};

// For a pair field, field[0] is itself an array of two, so its size is divided by per to get one
// element: two four-byte values give 8 / 2 = 4. A wrong per would still give the right total for a
// module, since the size is multiplied back.
#define MODULE_FIELD(field, per) {#field, offsetof(PresetRecord, field), sizeof(PresetRecord::field[0]) / (per), per}

// moduleOn is left out on purpose of the checks: it is written even for a module without settings,
// while the fields listed here must be written together or not at all. A new per-module field is
// covered once it has a row.
const ModuleField kModuleFields[] = {
    MODULE_FIELD(sourceType, 1),   MODULE_FIELD(processType, 1),   MODULE_FIELD(noteIndex, 1),
    MODULE_FIELD(octave, 1),       MODULE_FIELD(frequency, 1),     MODULE_FIELD(freqUnits, 1),
    MODULE_FIELD(rateUnits, 1),    MODULE_FIELD(phaseOffset, 1),   MODULE_FIELD(dcOffset, 1),
    MODULE_FIELD(decayCoef, 1),    MODULE_FIELD(envThreshold, 1),  MODULE_FIELD(filterFreq, 1),
    MODULE_FIELD(filterQ, 1),      MODULE_FIELD(phaseShape, 1),    MODULE_FIELD(pitchInterval, 1),
    MODULE_FIELD(pitchMinPeriod, 1), MODULE_FIELD(pitchMaxPeriod, 1), MODULE_FIELD(power, 1),
    MODULE_FIELD(quantSemitone, 1), MODULE_FIELD(timeSamples, 1),  MODULE_FIELD(reservedFloat, 1),
    MODULE_FIELD(reservedFlagA, 1), MODULE_FIELD(reservedFlagB, 1), MODULE_FIELD(reservedFlagC, 1),
    MODULE_FIELD(outOn, 2),        MODULE_FIELD(outLevel, 2),      MODULE_FIELD(oscPhase, 2),
    MODULE_FIELD(trackedFreq, 2),  MODULE_FIELD(ampModInputs, 2),  MODULE_FIELD(trackedFilterInputs, 2),
    MODULE_FIELD(trackedFreqInputs, 2), MODULE_FIELD(reservedChanFlag, 2), MODULE_FIELD(modType, 2),
    MODULE_FIELD(modTarget, 2),    MODULE_FIELD(modAmount, 2),
};

// A strlen that stops at the field's end, so a text without a terminator returns width instead of
// reading into the next field. A result below width therefore proves that the terminator lies
// inside the field.
size_t textLength(const char* field, size_t width)
{
    size_t n = 0;
    while (n < width && field[n] != '\0')
        ++n;
    return n;
}

// A text is written up to and including its terminator (none when it fills
// the field) and not beyond.
void expectTextWritten(const WrittenMap& map, size_t offset, const char* field, size_t width, bool mayFill)
{
    const size_t length = textLength(field, width);
    if (!mayFill)
    {
        // A fatal assertion in a helper leaves just the helper, not the test that called it. The
        // caller goes on with its next field.
        ASSERT_LT(length, width);
    }
    // "Chorus" has six characters, so seven bytes must be written. The extra byte matters: in the
    // zero bank a forgotten terminator still looks like one, and it is the comparison with the
    // 0xA5 bank that exposes it.
    const size_t stored = length < width ? length + 1 : width;
    EXPECT_TRUE(map.allWritten(offset, stored));
    EXPECT_TRUE(map.noneWritten(offset + stored, width - stored));
}
} // namespace

TEST(FactoryCategories, WriteOnlyTheirOwnSlotsWhateverTheFirstSlot)
{
    // Large enough for the biggest category, 27 records, at each of the three first slots tried
    // below: 0, 22 and the last one where it still fits, here 113.
    constexpr size_t kSlots = 140;
    for (const Category& category : kCategories)
    {
        SCOPED_TRACE(category.name);
        std::vector<PresetRecord> reference = filledBank(category.count, 0);
        // The category written at slot 0 of a bank of exactly its own size serves as the reference
        // image. The runs at other slots must match it byte for byte, so nothing in a record may
        // depend on where it is placed.
        ASSERT_EQ(category.fill(reference.data(), 0), category.count);
        for (uint64_t first : {uint64_t(0), uint64_t(22), uint64_t(kSlots - category.count)})
        {
            SCOPED_TRACE(first);
            std::vector<PresetRecord> bank = filledBank(kSlots, 0);
            ASSERT_EQ(category.fill(bank.data(), first), first + category.count);
            const auto* bytes = reinterpret_cast<const uint8_t*>(bank.data());
            // Everything before the first slot and, in the loop after it, everything from the
            // returned slot to the end of the bank must still be zero. ASSERT stops at the first
            // stray byte instead of reporting thousands.
            for (size_t i = 0; i < first * sizeof(PresetRecord); ++i)
                ASSERT_EQ(bytes[i], 0) << "byte " << i;
            for (size_t i = (first + category.count) * sizeof(PresetRecord); i < kSlots * sizeof(PresetRecord); ++i)
                ASSERT_EQ(bytes[i], 0) << "byte " << i;
            EXPECT_EQ(std::memcmp(&bank[first], reference.data(), category.count * sizeof(PresetRecord)), 0);
        }
    }
}

TEST(FactoryCategories, LeaveEveryByteTheRecordDoesNotNameAsTheBankHadIt)
{
    for (const Category& category : kDescribed)
    {
        // Both banks are filled by the same function from different starting bytes. The values are
        // then read from the zero bank, where unwritten fields are 0, and the map made from both
        // tells written zeros from untouched ones.
        std::vector<PresetRecord> filled = filledBank(category.count, kFill);
        std::vector<PresetRecord> zeroed = filledBank(category.count, 0);
        category.fill(filled.data(), 0);
        category.fill(zeroed.data(), 0);
        for (uint64_t s = 0; s < category.count; ++s)
        {
            const PresetRecord& r = zeroed[s];
            SCOPED_TRACE(std::string(category.name) + " / " + r.name);
            const WrittenMap map {reinterpret_cast<const uint8_t*>(&filled[s]),
                                  reinterpret_cast<const uint8_t*>(&zeroed[s])};

            // Header and reserved words are written; padding, the fields the
            // preparation owns and the tail are not.
            EXPECT_TRUE(map.allWritten(offsetof(PresetRecord, version), 2));
            EXPECT_TRUE(map.allWritten(offsetof(PresetRecord, magic), 4));
            EXPECT_TRUE(map.allWritten(offsetof(PresetRecord, flags), 2));
            EXPECT_TRUE(map.allWritten(offsetof(PresetRecord, sampleRate), 4));
            EXPECT_TRUE(map.allWritten(offsetof(PresetRecord, delayBufferSize), 4));
            EXPECT_TRUE(map.allWritten(offsetof(PresetRecord, reservedWord), 2));
            EXPECT_TRUE(map.allWritten(offsetof(PresetRecord, reservedLongA), 8));
            EXPECT_TRUE(map.noneWritten(offsetof(PresetRecord, padVersion), 2));
            EXPECT_TRUE(map.noneWritten(offsetof(PresetRecord, padFlags), 2));
            EXPECT_TRUE(map.noneWritten(offsetof(PresetRecord, padReservedWord), 2));
            // The stretch from timeUnits up to category is tested as one block, so a field
            // declared between them is covered too. The selection tests show timeUnits being set
            // later, when a program is selected.
            EXPECT_TRUE(map.noneWritten(offsetof(PresetRecord, timeUnits),
                                        offsetof(PresetRecord, category) - offsetof(PresetRecord, timeUnits)));
            EXPECT_TRUE(map.noneWritten(offsetof(PresetRecord, reservedTail), sizeof(r.reservedTail)));
            EXPECT_EQ(r.version, kRecordVersion);
            EXPECT_EQ(r.magic, kRecordMagic);
            EXPECT_EQ(r.sampleRate, 44100);

            // A module is written whole or, when it has no settings, only
            // switched off.
            for (int m = 0; m < kModuleCount; ++m)
            {
                SCOPED_TRACE(m);
                EXPECT_TRUE(map.allWritten(offsetof(PresetRecord, moduleOn) + 2 * m, 2));
                // The first byte of the module's sourceType decides which of the two cases
                // applies. All other fields must then agree with it, so a module written halfway
                // fails whichever way this byte falls.
                const bool hasSettings = map.written(offsetof(PresetRecord, sourceType) + 2 * m);
                if (!hasSettings)
                {
                    EXPECT_EQ(r.moduleOn[m], 0);
                }
                for (const ModuleField& f : kModuleFields)
                {
                    const size_t size = f.elementSize * f.perModule;
                    const size_t offset = f.offset + m * size;
                    if (hasSettings)
                    {
                        EXPECT_TRUE(map.allWritten(offset, size)) << f.name;
                    }
                    else
                    {
                        EXPECT_TRUE(map.noneWritten(offset, size)) << f.name;
                    }
                }
            }

            // Sliders in use come first; a list is written up to its end mark.
            bool inUse = true;
            // inUse drops to false at the first slider without a target and stays so. A later
            // slider that has a target then fails the check that its first target is 0, which is
            // how a gap in the list is caught.
            for (int k = 0; k < kSliderCount; ++k)
            {
                SCOPED_TRACE(k);
                const size_t targets = offsetof(PresetRecord, sliderTarget) + k * sizeof(r.sliderTarget[k]);
                const size_t scales = offsetof(PresetRecord, sliderScale) + k * sizeof(r.sliderScale[k]);
                const size_t name = offsetof(PresetRecord, sliderName) + k * kTextFieldSize;
                if (r.sliderTarget[k][0] == 0 || !inUse)
                {
                    inUse = false;
                    EXPECT_EQ(r.sliderTarget[k][0], 0);
                    // The check starts two bytes in because the first target of an unused slider
                    // may be written as an end mark or left untouched. Nothing behind it, neither
                    // scales nor name, may be written.
                    EXPECT_TRUE(map.noneWritten(targets + 2, sizeof(r.sliderTarget[k]) - 2));
                    EXPECT_TRUE(map.noneWritten(scales, sizeof(r.sliderScale[k])));
                    EXPECT_TRUE(map.noneWritten(name, kTextFieldSize));
                    continue;
                }
                int count = 0;
                while (count < kSliderTargetCount && r.sliderTarget[k][count] != 0)
                    ++count;
                // Ten targets are followed by an end mark, so 11 entries or 22 bytes must be
                // written, but only ten scales or 40 bytes. A full list has no room for the mark
                // and ends at the array's bound, which readers must check as well.
                const int stored = count < kSliderTargetCount ? count + 1 : count;
                EXPECT_TRUE(map.allWritten(targets, 2 * stored));
                EXPECT_TRUE(map.noneWritten(targets + 2 * stored, 2 * (kSliderTargetCount - stored)));
                EXPECT_TRUE(map.allWritten(scales, 4 * count));
                // A few stored presets carry a scale of 1 in every entry after the end mark.
                const size_t tail = scales + 4 * count, tailSize = 4 * (kSliderTargetCount - count);
                // Testing count first keeps the index inside the array when the list is full. An
                // unwritten scale reads 0 in the zero bank, so a 1 here means the tail was stored,
                // and then all of it must be. With a full list tailSize is 0 and the other branch
                // passes trivially.
                if (count < kSliderTargetCount && r.sliderScale[k][count] == 1.0f)
                {
                    EXPECT_TRUE(map.allWritten(tail, tailSize));
                    for (int j = count; j < kSliderTargetCount; ++j)
                        EXPECT_EQ(r.sliderScale[k][j], 1.0f);
                }
                else
                {
                    EXPECT_TRUE(map.noneWritten(tail, tailSize));
                }
                // The first target receives the slider's value unscaled, since a target is given
                // the current value times its scale. The other scales are thus relative to the
                // first target.
                EXPECT_EQ(r.sliderScale[k][0], 1.0f);
                EXPECT_TRUE(map.allWritten(offsetof(PresetRecord, sliderMin) + 4 * k, 4));
                EXPECT_TRUE(map.allWritten(offsetof(PresetRecord, sliderMax) + 4 * k, 4));
                EXPECT_TRUE(map.allWritten(offsetof(PresetRecord, sliderCurrent) + 4 * k, 4));
                expectTextWritten(map, name, r.sliderName[k], kTextFieldSize, false);
            }

            expectTextWritten(map, offsetof(PresetRecord, name), r.name, kTextFieldSize, false);
            expectTextWritten(map, offsetof(PresetRecord, category), r.category, kTextFieldSize, false);
            // The description is the one text that may use its full width without a terminator, so
            // code reading it must bound the length by kDescriptionSize.
            expectTextWritten(map, offsetof(PresetRecord, description), r.description, kDescriptionSize, true);
            EXPECT_STREQ(r.category, category.name);
            EXPECT_LE(std::strlen(r.name), 30u);
        }
    }
}

TEST(FactoryBank, EveryFactorySlotKeepsItsTextsInsideTheirFields)
{
    AKov engine(nullptr);
    // The loop stops one short of kProgramCount, so the last slot of the engine's bank is not
    // examined.
    for (int slot = 0; slot < kProgramCount - 1; ++slot)
    {
        const PresetRecord& r = engine.bank[slot];
        SCOPED_TRACE(slot);
        EXPECT_LE(textLength(r.name, kTextFieldSize), 30u);
        EXPECT_LT(textLength(r.category, kTextFieldSize), size_t(kTextFieldSize));
        for (int k = 0; k < kSliderCount; ++k)
            EXPECT_LT(textLength(r.sliderName[k], kTextFieldSize), size_t(kTextFieldSize));
        // The bytes after a description must all be zero, not just the first one, so leftovers of
        // a longer earlier text would fail. A description that fills its field makes this loop run
        // zero times.
        const size_t description = textLength(r.description, kDescriptionSize);
        for (size_t i = description; i < size_t(kDescriptionSize); ++i)
            ASSERT_EQ(r.description[i], '\0');
    }
}

// The eleven presets given field by field. The checksums are of the record
// images assembled directly from the field tables.
TEST(FactoryPresets, FullyGivenPresetsMatchTheirStoredImages)
{
    struct Case { uint64_t slot; const char* name; uint64_t checksum; };
    const Case cases[] = {
        {0, "Alpha Double", 0xD93406AB2BFD9D7AULL},        {1, "Backwards Fragmenter", 0x09FC94493837277AULL},
        {16, "Spectral Inverter", 0x7DBD6D938992FA62ULL},  {18, "Vocal Remover", 0x198007C67896F91FULL},
        {22, "Random Chorus", 0x6AE34FB8D9FFC411ULL},      {23, "Simple Chorus", 0x169A47D6A8D110FBULL},
        {24, "Slow, Deep Chorus", 0x946DE6810F9DC49DULL},  {30, "Alternating Echoes", 0x92532EFF00F58B4DULL},
        {32, "TobboSlapback", 0x0BFA89D849914726ULL},      {33, "Faster&FasterEchoes", 0x5BF50216D2163BD5ULL},
        {41, "Growing Echoes", 0x90E7C9115388A005ULL},
    };
    // The bank has to start as zeros because the checksums run over whole records, including the
    // bytes the category functions leave alone. A different fill would change every hash.
    std::vector<PresetRecord> bank = filledBank(kProgramCount, 0);
    // The returned slot of one category is the first slot of the next: 22 after Assorted FX, 30
    // after Chorus. The slot numbers in the table rely on this order and on the counts, so slot 24
    // is the third chorus preset.
    uint64_t next = fillAssortedCategory(bank.data(), 0);
    next = fillChorusCategory(bank.data(), next);
    fillDelayCategory(bank.data(), next);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(bank[c.slot].name, c.name);
        // The name is compared first so that a failure can be read: a wrong name points to a
        // preset in the wrong slot, a right name with a wrong hash to changed contents.
        EXPECT_EQ(fnv1a(&bank[c.slot], sizeof(PresetRecord)), c.checksum);
    }
}

TEST(FactoryPresets, FullyGivenPresetsHoldTheirKeyFields)
{
    // Reads the same unprepared records as the checksum test. A hash can tell that something
    // changed but not what; these rows name the field. Values are those before selection, which
    // may alter them: delayBufferSize of slot 0 is 131072 here and 262144 once selected.
    std::vector<PresetRecord> bank = filledBank(kProgramCount, 0);
    uint64_t next = fillAssortedCategory(bank.data(), 0);
    next = fillChorusCategory(bank.data(), next);
    fillDelayCategory(bank.data(), next);

    struct Case { uint64_t slot; const char* field; uint64_t actual; uint64_t expected; };
    const PresetRecord* b = bank.data();
    // Every value is widened to uint64_t so that integers and floats share one table. Float fields
    // go through bitsOf on both sides, except where the expected side is a raw bit pattern such as
    // 0x6E4.
    const Case cases[] = {
        {0, "delayBufferSize", b[0].delayBufferSize, 131072},
        {0, "reservedLongA", b[0].reservedLongA, 1651076204},
        {0, "timeSamples[1]", bitsOf(b[0].timeSamples[1]), bitsOf(661.5f)},
        {0, "frequency[2]", bitsOf(b[0].frequency[2]), bitsOf(439.99988f)},
        {0, "pitchInterval[0]", bitsOf(b[0].pitchInterval[0]), 0x6E4},
        {0, "modTarget[1][1]", b[0].modTarget[1][1], 5},
        {0, "freqUnits[0]", b[0].freqUnits[0], 0},
        {1, "reservedWord", b[1].reservedWord, 46811},
        {1, "filterQ[7]", bitsOf(b[1].filterQ[7]), bitsOf(64.5f)},
        {1, "oscPhase[7][1]", bitsOf(b[1].oscPhase[7][1]), bitsOf(2.5710616f)},
        {1, "phaseOffset[4]", bitsOf(b[1].phaseOffset[4]), bitsOf(3.1415927f)},
        {16, "modTarget[6][0]", b[16].modTarget[6][0], 17286},
        {16, "modTarget[6][1]", b[16].modTarget[6][1], 17177},
        {16, "reservedFloat[6]", bitsOf(b[16].reservedFloat[6]), 0x40004},
        {16, "trackedFreq[4][0]", bitsOf(b[16].trackedFreq[4][0]), bitsOf(399.26834f)},
        {16, "moduleOn[3]", b[16].moduleOn[3], 0},
        {16, "sourceType[3]", b[16].sourceType[3], 0},
        {16, "processType[7]", b[16].processType[7], 0},
        {16, "reservedLongB", b[16].reservedLongB, 2877292548u},
        {18, "moduleOn[2]", b[18].moduleOn[2], 0},
        {18, "sourceType[2]", b[18].sourceType[2], kSourceRightIn},
        {18, "outOn[2][0]", b[18].outOn[2][0], 0},
        {18, "outOn[2][1]", b[18].outOn[2][1], 1},
        {18, "outLevel[1][0]", bitsOf(b[18].outLevel[1][0]), bitsOf(-2.0f)},
        {18, "timeSamples[0]", bitsOf(b[18].timeSamples[0]), 0xDC8},
        {18, "sliderScale[0][2]", bitsOf(b[18].sliderScale[0][2]), bitsOf(-1.0f)},
        {22, "moduleOn[0]", b[22].moduleOn[0], 0},
        {22, "modAmount[2][0]", bitsOf(b[22].modAmount[2][0]), bitsOf(-1.4f)},
        {22, "reservedLongB", b[22].reservedLongB, 1020000005},
        {23, "modAmount[0][0]", bitsOf(b[23].modAmount[0][0]), bitsOf(0.16199999f)},
        {23, "quantSemitone[3]", bitsOf(b[23].quantSemitone[3]), bitsOf(0.05f)},
        {24, "delayBufferSize", b[24].delayBufferSize, 32768},
        {24, "sliderTarget[3][9]", b[24].sliderTarget[3][9], targetCode(7, kParamModAmountB)},
        {24, "sliderTarget[3][10]", b[24].sliderTarget[3][10], 0},
        {24, "sliderScale[1][4]", bitsOf(b[24].sliderScale[1][4]), bitsOf(0.5285714f)},
        {30, "timeSamples[7]", bitsOf(b[30].timeSamples[7]), bitsOf(3858.7502f)},
        {30, "filterFreq[0]", bitsOf(b[30].filterFreq[0]), bitsOf(-2.0f)},
        {30, "sliderScale[1][7]", bitsOf(b[30].sliderScale[1][7]), bitsOf(0.377f)},
        {32, "sliderTarget[0][0]", b[32].sliderTarget[0][0], targetCode(2, kParamProcessValue1)},
        {32, "processType[2]", b[32].processType[2], kProcessHighPass},
        {32, "sliderTarget[1][0]", b[32].sliderTarget[1][0], targetCode(1, kParamProcessValue1)},
        {32, "processType[1]", b[32].processType[1], kProcessLowPass},
        {33, "trackedFreq[6][0]", bitsOf(b[33].trackedFreq[6][0]), bitsOf(0.1f)},
        {33, "trackedFreq[6][1]", bitsOf(b[33].trackedFreq[6][1]), bitsOf(439.99988f)},
        {33, "pitchInterval[6]", bitsOf(b[33].pitchInterval[6]), bitsOf(882.00006f)},
        {41, "flags", b[41].flags, 0x0300},
        {41, "modAmount[1][0]", bitsOf(b[41].modAmount[1][0]), bitsOf(2.4f)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << b[c.slot].name << " " << c.field;
}

TEST(FactoryPresets, TextsKeepTheirBlanksAndPresetsTheirFlags)
{
    AKov engine(nullptr);
    const PresetRecord* b = engine.bank;
    struct Case { uint64_t slot; const char* actual; const char* expected; };
    // Doubled and trailing blanks, odd hyphens and spellings are part of the stored texts and must
    // not be tidied. The 0xA1 before " InitPhase" is a single byte, not UTF-8, so re-encoding the
    // strings would break the comparison. Slots 301 and 325 are the two ends of the 25 user
    // presets.
    const Case texts[] = {
        {22, b[22].sliderName[3], "Neg  Feedback"},
        {23, b[23].sliderName[2], "Delay Time  ms"},
        {41, b[41].sliderName[1], "Input Level "},
        {40, b[40].sliderName[0], "Delay Time ms."},
        {7, b[7].description, "We split the sound into two parts, lowpass and distort each part,  then lowpass them again. "},
        {19, b[19].description, "16mm classroom projector"},
        {6, b[6].sliderName[0], "Distor- tion"},
        {24, b[24].name, "Slow, Deep Chorus"},
        {21, b[21].name, "78 Record"},
        {29, b[29].name, "5-Delay Chorus3"},
        {53, b[53].name, "3 vs 2 Echoes"},
        {164, b[164].name, "Limiter Setup"},
        {275, b[275].sliderName[2], "\xA1" " InitPhase"},
        {276, b[276].sliderName[4], "\xA1" " InitPhase"},
        {274, b[274].description, "The distortion slider works backwards.  The high mix & hipass vol sliders mix the "
                                  "undistorted highs back into the signal."},
        {277, b[277].description, "Flanger with feedback and echo. "},
        {286, b[286].description, "The signal's amplitude envelope modulates a lowpass filter, and there's some ring "
                                  "modulation.."},
        {289, b[289].sliderName[1], "Feed- forward"},
        {292, b[292].sliderName[0], "LFO Freq  hz"},
        {326, b[326].description, "Use this to adjust the left/right balance, in case one channel is louder  than the "
                                  "other."},
        {347, b[347].description, "Vibrato-like effect that varies the filter frequency  instead of the signal's "
                                  "pitch."},
        {301, b[301].name, "Blank 1"},
        {325, b[325].name, "Blank 25"},
    };
    for (const Case& c : texts)
        EXPECT_STREQ(c.actual, c.expected) << "slot " << c.slot;

    // Only "Double" and "Growing Echoes" are stored with 0x0300.
    for (uint64_t slot = 0; slot < 54; ++slot)
        EXPECT_EQ(b[slot].flags, (slot == 31 || slot == 41) ? 0x0300 : 0x0302) << b[slot].name;
}

TEST(PresetWriter, BoundsTextsAndEndsTargetListsOnlyWhenRoomIsLeft)
{
    // Both texts are longer than their fields, to exercise the two ways of cutting them: the name
    // keeps a terminator, while the description may use every byte.
    const std::string longName(40, 'n');
    const std::string longDescription(170, 'd');
    FactorySlider sliders[2] = {};
    sliders[0].name = "A slider name longer than its field";
    sliders[0].max = 0x42C80000; // 100
    // Slider 0 uses every target entry, which leaves no room for an end mark. Slider 1 has a
    // single target, so its list must be ended. Together they cover both branches of the rule.
    for (int j = 0; j < kSliderTargetCount; ++j)
        sliders[0].targets[j] = {targetCode(j % kModuleCount, kParamOutLevelL), 0x3F000000}; // 0.5
    sliders[0].targets[0].scale = kBitsOne;
    sliders[1].name = "Single";
    sliders[1].targets[0] = {targetCode(3, kParamModAmountB)};
    // Asks for a scale of 1 in the entries behind the single target, the form that a few stored
    // presets have.
    sliders[1].scaleAfterEnd = kBitsOne;
    // One module with nothing but a source type, so everything else checked for module 2 below
    // comes from defaults or from the writer.
    const FactoryModule modules[] = {{.module = 2, .sourceType = kSourceSine}};
    FactoryPreset preset;
    preset.name = longName.c_str();
    preset.description = longDescription.c_str();
    preset.modules = modules;
    preset.sliders = sliders;

    // Starting from 0xA5 rather than zero makes untouched fields visible and proves that the zeros
    // found later were really written.
    std::vector<PresetRecord> bank = filledBank(1, kFill);
    writeFactoryPreset(bank.data(), "Test", preset);
    const PresetRecord& r = bank[0];

    EXPECT_EQ(std::string(r.name), longName.substr(0, kTextFieldSize - 1));
    EXPECT_EQ(std::string(r.sliderName[0]), std::string(sliders[0].name).substr(0, kTextFieldSize - 1));
    // The length is passed explicitly because the description fills its field without a
    // terminator; building the string from the pointer alone would read on into the record.
    EXPECT_EQ(std::string(r.description, kDescriptionSize), longDescription.substr(0, kDescriptionSize));
    // "Test" takes bytes 0 to 3 and its terminator byte 4, so byte 5 is the first that must keep
    // the fill.
    EXPECT_EQ(uint8_t(r.category[5]), kFill) << "nothing written after the terminator";
    for (int j = 0; j < kSliderTargetCount; ++j)
        EXPECT_EQ(r.sliderTarget[0][j], targetCode(j % kModuleCount, kParamOutLevelL));
    EXPECT_EQ(r.sliderScale[0][15], 0.5f);
    EXPECT_EQ(r.sliderTarget[1][0], targetCode(3, kParamModAmountB));
    EXPECT_EQ(r.sliderTarget[1][1], 0);
    // Entry 0 holds the target and entry 1 the end mark; entry 2 still reads 0xA5A5, so the writer
    // stops at the mark instead of clearing the rest.
    EXPECT_EQ(r.sliderTarget[1][2], uint16_t(kFill * 0x101));
    for (int j = 1; j < kSliderTargetCount; ++j)
        EXPECT_EQ(r.sliderScale[1][j], 1.0f) << "the scale after the end mark, entry " << j;
    EXPECT_NE(r.sliderScale[2][1], 1.0f) << "no scale after the end mark unless given";
    EXPECT_EQ(r.sliderTarget[2][0], uint16_t(kFill * 0x101)) << "a slider not listed is left alone";

    // The rule for what a module description leaves out.
    EXPECT_EQ(r.moduleOn[2], 1);
    EXPECT_EQ(r.frequency[2], 440.0f);
    EXPECT_EQ(r.rateUnits[2], kUnitsHz);
    EXPECT_EQ(r.modTarget[2][0], 3);
    EXPECT_EQ(r.modAmount[2][1], 1.0f);
    EXPECT_EQ(r.reservedChanFlag[2][1], 1);
    EXPECT_EQ(r.quantSemitone[2], 40.0f);
    for (int m : {0, 1, 3, 7})
    {
        // Modules without a description are switched off and otherwise left alone: moduleOn is
        // written as 0 while sourceType keeps the fill. Code must look at moduleOn before trusting
        // the other fields of such a module.
        EXPECT_EQ(r.moduleOn[m], 0);
        EXPECT_EQ(r.sourceType[m], uint16_t(kFill * 0x101)) << "module " << m;
    }
}

TEST(PresetWriter, ZeroModulesHoldZerosAndNumberedCopiesDifferOnlyInTheirNames)
{
    const FactoryModule modules[] = {zeroModule(1), dryPathModule(7)};
    FactoryPreset preset;
    preset.name = "Unused";
    preset.modules = modules;
    std::vector<PresetRecord> bank = filledBank(5, kFill);
    // Three copies from slot 1 occupy slots 1 to 3, and the next free slot, 4, is returned. Slots
    // 0 and 4 act as guards on both sides and are checked at the end.
    ASSERT_EQ(writeNumberedPresets(bank.data(), 1, 3, "Test", preset, "Copy"), 4u);

    const PresetRecord& r = bank[1];
    const auto* bytes = reinterpret_cast<const uint8_t*>(&r);
    for (const ModuleField& f : kModuleFields)
        for (size_t i = 0; i < f.elementSize * f.perModule; ++i)
            EXPECT_EQ(bytes[f.offset + f.elementSize * f.perModule + i], 0) << f.name << " of the zero module";
    EXPECT_EQ(r.moduleOn[1], 0);
    // The dry path breaks the mirrors: outputs on, reservedChanFlag 0;
    // quantSemitone 0.05 with filterFreq 0.
    EXPECT_EQ(r.moduleOn[7], 1);
    EXPECT_EQ(r.sourceType[7], kSourceStereoIn);
    EXPECT_EQ(r.processType[7], 0);
    EXPECT_EQ(r.outOn[7][0] + r.outOn[7][1], 2);
    EXPECT_EQ(r.reservedChanFlag[7][0] + r.reservedChanFlag[7][1], 0);
    EXPECT_EQ(r.outLevel[7][1], 0.0f);
    EXPECT_EQ(bitsOf(r.quantSemitone[7]), bitsOf(0.05f));
    EXPECT_EQ(r.filterFreq[7], 0.0f);
    EXPECT_EQ(r.modType[7][1], kModNone);
    EXPECT_EQ(r.modTarget[7][0], 0);
    EXPECT_EQ(r.modAmount[7][0], 1.0f);
    EXPECT_EQ(r.frequency[7], 0.0f);

    for (uint64_t n = 1; n <= 3; ++n)
    {
        // The numbering starts at 1 and the text comes from the last argument; the preset's own
        // name, "Unused", does not appear in the copies.
        EXPECT_STREQ(bank[n].name, ("Copy " + std::to_string(n)).c_str());
        PresetRecord renamed = bank[n];
        // Copying the first record's whole name field over this one removes the one permitted
        // difference, including the bytes behind the terminator, so the rest can be compared with
        // a single memcmp.
        std::memcpy(renamed.name, bank[1].name, sizeof(renamed.name));
        EXPECT_EQ(std::memcmp(&renamed, &bank[1], sizeof(PresetRecord)), 0) << "copy " << n;
    }
    for (uint64_t slot : {0u, 4u})
        EXPECT_EQ(bank[slot].version, uint16_t(kFill * 0x101)) << "slot " << slot << " is not written";
}

TEST(LimiterCategory, HoldsTheRecordTheLimiterSetupRuleRecognises)
{
    std::vector<PresetRecord> bank = filledBank(1, 0);
    ASSERT_EQ(fillLimiterCategory(bank.data(), 0), 1u);
    const PresetRecord& r = bank[0];
    // The 13 characters cover the whole of "Limiter Setup" but not its terminator, so the
    // comparison ignores case and accepts anything that follows.
    EXPECT_EQ(strncasecmp(r.name, "Limiter Setup", 13), 0);
    EXPECT_EQ(r.modType[1][0], kModAmountA);
    EXPECT_EQ(r.sliderTarget[0][0], targetCode(1, kParamModAmountA));
    EXPECT_EQ(r.sliderTarget[0][1], 0);
    EXPECT_EQ(r.sliderScale[0][0], 1.0f);
    // The slider works in percent: its range of 50 to 100 becomes 0.5 to 1.0 as a threshold. The
    // exact float comparison holds because the same multiplication by 0.01 is used on the stored
    // number.
    EXPECT_EQ(r.sliderMin[0] * 0.01f, 0.5f);
    EXPECT_EQ(r.sliderMax[0] * 0.01f, 1.0f);
    // The module's amount must already agree with the slider's current position, or applying the
    // slider again would change the record.
    EXPECT_EQ(r.modAmount[1][0], r.sliderCurrent[0] * 0.01f);
    EXPECT_EQ(r.moduleOn[0], 1);
    EXPECT_EQ(r.sourceType[0], kSourceStereoIn);
}

// ---- with the engine: selection, preparation and the sliders ----

namespace
{
// Lists 303 of the 353 slots that the category table adds up to. The gaps, 105 to 145 and 165 to
// 173, hold 41 and 9 slots, which together match the 50 records of the four placeholder
// categories.
std::vector<uint64_t> describedSlots()
{
    std::vector<uint64_t> slots;
    for (uint64_t s = 0; s < 105; ++s)
        slots.push_back(s);
    slots.push_back(164);
    for (uint64_t s = 146; s <= 163; ++s)
        slots.push_back(s);
    for (uint64_t s = 174; s < 353; ++s)
        slots.push_back(s);
    return slots;
}
} // namespace

TEST(FactoryPresetsSelected, SliderTargetsHoldWhatTheSetterStoresAndNothingIsReported)
{
    for (uint64_t slot : describedSlots())
    {
        testing::internal::CaptureStdout();
        // A fresh engine for each slot keeps state from one preset out of the next; the limiter
        // threshold, for one, survives a change of program.
        auto engine = std::make_unique<AKov>(nullptr);
        engine->createDspState();
        ASSERT_TRUE(engine->selectProgram(slot, 1));
        const std::string printed = testing::internal::GetCapturedStdout();
        PresetRecord* r = engine->currentRecord;
        SCOPED_TRACE(r->name);
        EXPECT_EQ(printed, "");

        // Re-applying every slider to its targets changes nothing: each
        // target already holds what the setter stores for the slider's value.
        const PresetRecord prepared = *r;
        for (int k = 0; k < kSliderCount; ++k)
            for (int j = 0; j < kSliderTargetCount && r->sliderTarget[k][j] != 0; ++j)
            {
                // The stored 16-bit code is read as signed and then widened, so codes with the top
                // bit set become negative before they are split into module and parameter.
                const int64_t code = int16_t(r->sliderTarget[k][j]);
                // The value is the slider's position times the target's scale: a slider at 10 with
                // a scale of 0.5 hands over 5. Where several targets name the same parameter, the
                // last one applied has to leave what the prepared record holds.
                engine->applyModuleParam(uint64_t(AKov::targetModule(code)), AKov::targetParam(code),
                                         r->sliderCurrent[k] * r->sliderScale[k][j]);
            }
        EXPECT_EQ(std::memcmp(&prepared, r, sizeof(PresetRecord)), 0);
    }
}

TEST(FactoryPresetsSelected, PreparationGivesTheDesignedValues)
{
    // Lambdas without captures convert to plain function pointers, so a row can name any field
    // while the table stays an ordinary array. Integer fields are cast to float to share the one
    // return type.
    struct Case { uint64_t slot; const char* field; int module; float (*read)(const PresetRecord&, int); float expected; };
    const Case cases[] = {
        {0, "timeSamples", 1, [](const PresetRecord& r, int m) { return r.timeSamples[m]; }, 661.5f},
        {0, "timeSamples", 2, [](const PresetRecord& r, int m) { return r.timeSamples[m]; }, 1323.0f},
        {0, "outLevel L", 1, [](const PresetRecord& r, int m) { return r.outLevel[m][0]; }, 0.75f},
        {0, "outLevel R", 2, [](const PresetRecord& r, int m) { return r.outLevel[m][1]; }, 0.75f},
        {30, "timeSamples", 1, [](const PresetRecord& r, int m) { return r.timeSamples[m]; }, 30870.002f},
        {30, "timeSamples", 7, [](const PresetRecord& r, int m) { return r.timeSamples[m]; }, 3858.7502f},
        {49, "timeSamples", 1, [](const PresetRecord& r, int m) { return r.timeSamples[m]; }, 441000.0f},
        // The gates' "Tempo BPM" arrives in BPM: 240 BPM is 4 Hz.
        {9, "frequency", 3, [](const PresetRecord& r, int m) { return r.frequency[m]; }, 4.0f},
        {13, "frequency", 5, [](const PresetRecord& r, int m) { return r.frequency[m]; }, 0.25f},
        {13, "freqUnits", 5, [](const PresetRecord& r, int m) { return float(r.freqUnits[m]); }, float(kUnitsBpm)},
        {164, "MOD A amount", 1, [](const PresetRecord& r, int m) { return r.modAmount[m][0]; }, 0.7f},
    };
    for (const Case& c : cases)
    {
        AKov engine(nullptr);
        engine.createDspState();
        ASSERT_TRUE(engine.selectProgram(c.slot, 1));
        // The comparison is exact, so it also fixes the rounding of the preparation. At 44.1 kHz,
        // 661.5 samples are 15 ms and 1323 are 30 ms, while 0.25 Hz in slot 13 is 15 BPM.
        EXPECT_EQ(c.read(*engine.currentRecord, c.module), c.expected)
            << engine.currentRecord->name << " " << c.field << " of module " << c.module;
    }

    // The delay line's length and the flags as they stand after selection. The length can differ
    // from the stored one: slot 24 is stored with 32768 and ends up with 65536. The flags of slot
    // 41 stay at their stored 0x0300.
    struct Lines { uint64_t slot; uint32_t length; uint16_t flags; };
    const Lines lines[] = {{0, 262144, 0x0302}, {24, 65536, 0x0302}, {30, 65536, 0x0302},
                           {31, 262144, 0x0300}, {41, 524288, 0x0300}, {16, 1, 0x0302},
                           // "Fear" and "Phattener" store half the line their delays get.
                           {216, 262144, 0x0302}, {222, 131072, 0x0302},
                           // "Theremin+EnvFol" (ten lines) and "Swirly Random 3" too.
                           {257, 65536, 0x0302}, {265, 524288, 0x0302},
                           // "Filter 60Hz+harmonix", "Filter 60Hz+oddHarm" and "Simple Delay" store 262144,
                           // "Stereo Delay" 131072: two lines per Delay module.
                           {330, 524288, 0x0302}, {331, 524288, 0x0302}, {336, 524288, 0x0302},
                           {337, 262144, 0x0302}, {332, 1, 0x0300}, {344, 1, 0x0300}, {301, 1, 0x0302}};
    for (const Lines& l : lines)
    {
        AKov engine(nullptr);
        engine.createDspState();
        ASSERT_TRUE(engine.selectProgram(l.slot, 1));
        EXPECT_EQ(engine.currentRecord->delayBufferSize, l.length) << engine.currentRecord->name;
        EXPECT_EQ(engine.currentRecord->flags, l.flags) << engine.currentRecord->name;
        EXPECT_EQ(engine.currentRecord->timeUnits[0], kTimeUnitsMs) << engine.currentRecord->name;
    }
}

TEST(FactoryPresetsSelected, LongDelaysFitTheirLineOrAreCutToIt)
{
    // "Dalmertronics" holds 10 s: at 44.1 kHz it fits its line of 2^19
    // samples, at 96 kHz it is cut to the line less one block.
    struct Case { float rate; float expected; };
    // At 96 kHz ten seconds would take 960000 samples, more than the 524288 of the line, so the
    // result is 524288 - 1024 = 523264. The line itself keeps its length at both rates.
    const Case cases[] = {{44100.0f, 441000.0f}, {96000.0f, float(524288 - 1024)}};
    for (const Case& c : cases)
    {
        AKov engine(nullptr);
        // The rate is set before the program is selected because the selection turns times into
        // samples. A row with another rate would otherwise be prepared for the wrong one.
        engine.setSampleRate(c.rate);
        engine.createDspState();
        ASSERT_TRUE(engine.selectProgram(49, 1));
        EXPECT_EQ(engine.currentRecord->delayBufferSize, 524288u) << c.rate;
        EXPECT_EQ(engine.currentRecord->timeSamples[1], c.expected) << c.rate;
        // The category stores 44100 in every described record; after selection the field holds the
        // engine's own rate instead.
        EXPECT_EQ(engine.currentRecord->sampleRate, int32_t(c.rate));
    }
}

TEST(FactoryPresetsSelected, LimiterSetupSliderMovesTheThreshold)
{
    AKov engine(nullptr);
    engine.createDspState();
    ASSERT_TRUE(engine.selectProgram(164, 1));
    EXPECT_EQ(engine.dsp->limiterThreshold, 0.7f);

    struct Step { float normalized; float threshold; };
    // The threshold runs linearly over the slider's range, 0.5 + normalized * 0.5, so the middle
    // gives 0.75. The steps jump between the two ends and then to the middle, so each expected
    // value differs from the one before it.
    const Step steps[] = {{1.0f, 1.0f}, {0.0f, 0.5f}, {0.5f, 0.75f}};
    for (const Step& s : steps)
    {
        engine.setSliderNormalized(0, 1, s.normalized);
        EXPECT_EQ(engine.dsp->limiterThreshold, s.threshold) << "at once, normalized " << s.normalized;
        // The threshold is checked on both sides of this call: setting the slider has to take
        // effect without waiting for it, and the pending update must not move the value
        // afterwards.
        engine.applyPendingSliders();
        EXPECT_EQ(engine.dsp->limiterThreshold, s.threshold) << "after the block, normalized " << s.normalized;
    }

    // The threshold is engine state: it outlives the preset.
    ASSERT_TRUE(engine.selectProgram(0, 1));
    // The last step left 0.75, which differs from the 0.7 the limiter preset starts with, so a
    // return to that preset's value on the change of program would show.
    EXPECT_EQ(engine.dsp->limiterThreshold, 0.75f);
}
