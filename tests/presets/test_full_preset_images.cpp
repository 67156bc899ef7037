// The two presets stored with every field given, "CrossPan Tremolo" and the
// blank user preset, compared byte for byte with record images assembled
// here field by field from their field tables, apart from the preset data.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/PresetRecord.h"
#include "presets/FactoryCategories.h"

namespace
{
// Rows that name a record member, an element and a value are written into a zeroed byte vector as
// long as PresetRecord, and a freshly filled preset must match it throughout. kRecordFields links
// the two directions: imageOf goes from a name to an offset through fieldNamed, and expectImage
// goes from a differing offset back to a name through fieldAt. Whatever no row mentions is
// expected to be zero, padding included, so both tests clear their bank before they call the fill
// function.
struct RecordField
{
    // Spelled as the member is, since the rows find their field by comparing this string.
    const char* name;
    size_t offset;
    size_t size;
    // Size of one scalar with every array dimension removed, so a two-dimensional member is
    // numbered straight through.
    size_t elementSize;
};

// Name, offset and sizes come from one token. A renamed member therefore stops the build here,
// while rows that still use the old name fail only when the test runs.
#define RECORD_FIELD(f)                                                                                  \
    {#f, offsetof(PresetRecord, f), sizeof(PresetRecord::f),                                               \
     sizeof(std::remove_all_extents_t<decltype(PresetRecord::f)>)}

// The pad and reserved members are listed too, so that a stray byte in one of them is reported by
// name. A member missing here would still be compared, because the image spans the whole record,
// but no row could set it and fieldAt could not name it.
const RecordField kRecordFields[] = {
    RECORD_FIELD(version),          RECORD_FIELD(padVersion),      RECORD_FIELD(magic),
    RECORD_FIELD(flags),            RECORD_FIELD(padFlags),        RECORD_FIELD(sampleRate),
    RECORD_FIELD(oscPhase),         RECORD_FIELD(outLevel),        RECORD_FIELD(outOn),
    RECORD_FIELD(dcOffset),         RECORD_FIELD(modTarget),       RECORD_FIELD(decayCoef),
    RECORD_FIELD(envThreshold),     RECORD_FIELD(freqUnits),       RECORD_FIELD(filterFreq),
    RECORD_FIELD(filterQ),          RECORD_FIELD(frequency),       RECORD_FIELD(phaseOffset),
    RECORD_FIELD(delayBufferSize),  RECORD_FIELD(modType),         RECORD_FIELD(modAmount),
    RECORD_FIELD(noteIndex),        RECORD_FIELD(ampModInputs),    RECORD_FIELD(trackedFilterInputs),
    RECORD_FIELD(trackedFreqInputs), RECORD_FIELD(reservedFloat),  RECORD_FIELD(octave),
    RECORD_FIELD(moduleOn),         RECORD_FIELD(phaseShape),      RECORD_FIELD(trackedFreq),
    RECORD_FIELD(pitchMinPeriod),   RECORD_FIELD(pitchInterval),   RECORD_FIELD(pitchMaxPeriod),
    RECORD_FIELD(power),            RECORD_FIELD(processType),     RECORD_FIELD(quantSemitone),
    RECORD_FIELD(timeSamples),      RECORD_FIELD(sourceType),      RECORD_FIELD(reservedFlagA),
    RECORD_FIELD(reservedFlagB),    RECORD_FIELD(reservedFlagC),   RECORD_FIELD(reservedChanFlag),
    RECORD_FIELD(rateUnits),        RECORD_FIELD(sliderTarget),    RECORD_FIELD(sliderMin),
    RECORD_FIELD(sliderMax),        RECORD_FIELD(sliderCurrent),   RECORD_FIELD(sliderName),
    RECORD_FIELD(description),      RECORD_FIELD(sliderScale),     RECORD_FIELD(reservedWord),
    RECORD_FIELD(padReservedWord),  RECORD_FIELD(reservedLongA),   RECORD_FIELD(reservedLongB),
    RECORD_FIELD(timeUnits),        RECORD_FIELD(savedTime),       RECORD_FIELD(savedFrequency),
    RECORD_FIELD(savedFreqUnits),   RECORD_FIELD(savedTimeUnits),  RECORD_FIELD(category),
    RECORD_FIELD(name),             RECORD_FIELD(reservedTail),
};

// The reference points into the static table, so callers may keep it.
const RecordField& fieldNamed(const std::string& name)
{
    for (const RecordField& f : kRecordFields)
        if (name == f.name)
            return f;
    // A non-fatal failure, because the function still has to return a field; the test is marked
    // failed and runs on.
    ADD_FAILURE() << "no field " << name;
    // A misspelt row is then written into the first field, so a later difference there may only be
    // the result of the bad name.
    return kRecordFields[0];
}

// Where an offset lies: the field and the element within it.
std::string fieldAt(size_t offset)
{
    // The end is exclusive, so an offset on a border belongs to the later field. In a field of
    // four-byte elements, the byte 5 past its start gives 5 / 4 = element 1, the same numbering
    // the rows use.
    for (const RecordField& f : kRecordFields)
        if (offset >= f.offset && offset < f.offset + f.size)
            return std::string(f.name) + "[" + std::to_string((offset - f.offset) / f.elementSize) + "]";
    // Also the answer for an offset in a gap between two listed fields, not just for one past the
    // last.
    return "beyond the fields";
}

// One non-zero element of a field table: floats as their bit patterns,
// elements numbered through the field (module x 2 + channel for the pairs,
// slider x 16 + position for the target lists).
struct ImageRow
{
    const char* field;
    size_t element;
    // Bits, not a number to convert: 0x3F000000 is 0.5f and 0xBF800000 is -1.0f. Just the low
    // elementSize bytes reach the image.
    uint32_t value;
};

// Texts need a row type of their own because their length comes from the string and not from the
// element size.
struct ImageText
{
    const char* field;
    size_t element; // the slider for sliderName, else 0
    const char* text;
};

// "CrossPan Tremolo", every field.
const ImageRow kCrossPanTremoloRows[] = {
    {"version", 0, 10}, {"magic", 0, 314159265}, {"flags", 0, 0x0302}, {"sampleRate", 0, 44100},
    {"oscPhase", 0, 0x3EFBDDE2}, {"oscPhase", 1, 0x3EFBDDE2}, {"outLevel", 0, 0x3F000000},
    {"outLevel", 1, 0x3F000000}, {"outLevel", 2, 0x40066666}, {"outLevel", 3, 0x40066666},
    {"outLevel", 4, 0x40066666}, {"outLevel", 5, 0x40066666}, {"outOn", 2, 1}, {"outOn", 3, 1}, {"outOn", 4, 1},
    {"outOn", 5, 1}, {"outOn", 14, 1}, {"outOn", 15, 1}, {"dcOffset", 0, 0x3F666666}, {"dcOffset", 1, 0x3FC00000},
    {"dcOffset", 2, 0x40A00000}, {"modTarget", 0, 1}, {"modTarget", 1, 2}, {"modTarget", 2, 2}, {"modTarget", 3, 2},
    {"modTarget", 4, 1}, {"modTarget", 5, 3}, {"decayCoef", 0, 0x3F7FF48E}, {"freqUnits", 0, 1}, {"freqUnits", 1, 1},
    {"freqUnits", 2, 1}, {"filterFreq", 0, 0x42B40000}, {"filterFreq", 1, 0x43160000}, {"filterFreq", 2, 0x43FA0000},
    {"filterQ", 0, 0x3F800000}, {"filterQ", 1, 0x3F800000}, {"filterQ", 2, 0x3F800000}, {"frequency", 0, 0x40C00000},
    {"frequency", 1, 0x40E00000}, {"frequency", 2, 0x43DC0000}, {"delayBufferSize", 0, 1}, {"modType", 0, 6},
    {"modType", 1, 6}, {"modType", 2, 1}, {"modType", 3, 1}, {"modType", 4, 1}, {"modType", 5, 1},
    {"modType", 14, 1}, {"modType", 15, 1}, {"modAmount", 0, 0x3F800000}, {"modAmount", 1, 0xBF800000},
    {"modAmount", 2, 0x3F800000}, {"modAmount", 3, 0x3F800000}, {"modAmount", 4, 0x3F800000},
    {"modAmount", 5, 0x3F800000}, {"modAmount", 14, 0x3F800000}, {"modAmount", 15, 0x3F800000}, {"noteIndex", 0, 9},
    {"noteIndex", 1, 9}, {"noteIndex", 2, 9}, {"reservedFloat", 0, 0x3F800000}, {"reservedFloat", 1, 0x3F800000},
    {"reservedFloat", 2, 0x3F800000}, {"octave", 0, 4}, {"octave", 1, 4}, {"octave", 2, 4}, {"moduleOn", 0, 1},
    {"moduleOn", 1, 1}, {"moduleOn", 2, 1}, {"moduleOn", 7, 1}, {"phaseShape", 0, 0x3F666666},
    {"phaseShape", 1, 0x3FC00000}, {"phaseShape", 2, 0x40A00000}, {"pitchMinPeriod", 0, 40},
    {"pitchMinPeriod", 1, 40}, {"pitchMinPeriod", 2, 40}, {"pitchInterval", 0, 0x000006E4},
    {"pitchInterval", 1, 0x000006E4}, {"pitchInterval", 2, 0x000006E4}, {"pitchMaxPeriod", 0, 200},
    {"pitchMaxPeriod", 1, 200}, {"pitchMaxPeriod", 2, 200}, {"power", 0, 0x42200000}, {"power", 1, 0x42200000},
    {"power", 2, 0x42200000}, {"processType", 0, 1}, {"processType", 1, 1}, {"processType", 2, 1},
    {"quantSemitone", 0, 0x42B40000}, {"quantSemitone", 1, 0x43160000}, {"quantSemitone", 2, 0x43FA0000},
    {"quantSemitone", 7, 0x3D4CCCCD}, {"timeSamples", 0, 0x45781001}, {"timeSamples", 1, 0x000019D7},
    {"timeSamples", 2, 0x00005622}, {"sourceType", 0, 8}, {"sourceType", 1, 3}, {"sourceType", 2, 4},
    {"sourceType", 7, 6}, {"reservedFlagA", 0, 1}, {"reservedFlagA", 1, 1}, {"reservedFlagA", 2, 1},
    {"reservedFlagC", 0, 1}, {"reservedFlagC", 1, 1}, {"reservedFlagC", 2, 1}, {"reservedChanFlag", 2, 1},
    {"reservedChanFlag", 3, 1}, {"reservedChanFlag", 4, 1}, {"reservedChanFlag", 5, 1}, {"rateUnits", 0, 1},
    {"rateUnits", 1, 1}, {"rateUnits", 2, 1}, {"sliderTarget", 0, 16}, {"sliderTarget", 16, 26},
    {"sliderTarget", 32, 63}, {"sliderTarget", 33, 64}, {"sliderTarget", 34, 93}, {"sliderTarget", 35, 94},
    {"sliderTarget", 48, 243}, {"sliderTarget", 49, 244}, {"sliderMin", 0, 0x3E99999A}, {"sliderMax", 0, 0x41400000},
    {"sliderMax", 1, 0x42C80000}, {"sliderMax", 2, 0x43E10000}, {"sliderMax", 3, 0x43960000},
    {"sliderCurrent", 0, 0x40C00000}, {"sliderCurrent", 1, 0x42C80000}, {"sliderCurrent", 2, 0x43520000},
    {"sliderScale", 0, 0x3F800000}, {"sliderScale", 16, 0x3F800000}, {"sliderScale", 32, 0x3F800000},
    {"sliderScale", 33, 0x3F800000}, {"sliderScale", 34, 0x3F800000}, {"sliderScale", 35, 0x3F800000},
    {"sliderScale", 48, 0x3F800000}, {"sliderScale", 49, 0x3F800000}, {"reservedWord", 0, 46811},
    {"reservedLongA", 0, 150}, {"reservedLongB", 0, 238},
};
// The four slider names land at 0, 1, 2 and 3 times kTextFieldSize within sliderName; the other
// texts start where their field starts.
const ImageText kCrossPanTremoloTexts[] = {
    {"sliderName", 0, "Tremolo Rate hz"},
    {"sliderName", 1, "Mod Depth"},
    {"sliderName", 2, "Wet Mix"},
    {"sliderName", 3, "Dry Mix"},
    {"description", 0, "This tremolo rapidly cross-pans a stereo selection from left to right."},
    {"category", 0, "Tremolo"},
    {"name", 0, "CrossPan Tremolo"},
};

// The blank user preset, every field but the name.
const ImageRow kBlankRows[] = {
    {"version", 0, 10}, {"magic", 0, 314159265}, {"flags", 0, 0x0302}, {"sampleRate", 0, 44100},
    {"delayBufferSize", 0, 1}, {"reservedWord", 0, 8463}, {"reservedLongA", 0, 1022251232},
    {"reservedLongB", 0, 2877292548}, {"outLevel", 0, 0x3F800000}, {"outLevel", 1, 0x3F800000},
    {"dcOffset", 0, 0xBCA3D70A}, {"modTarget", 0, 1}, {"modTarget", 1, 1}, {"decayCoef", 0, 0x3F810288},
    {"filterFreq", 0, 0xC0000000}, {"filterQ", 0, 0x3F800000}, {"frequency", 0, 0x43DBFFFC}, {"modType", 0, 1},
    {"modType", 1, 1}, {"modAmount", 0, 0x3F800000}, {"modAmount", 1, 0x3F800000}, {"noteIndex", 0, 9},
    {"reservedFloat", 0, 0x40400000}, {"octave", 0, 4}, {"moduleOn", 0, 1}, {"phaseShape", 0, 0xBCA3D70A},
    {"pitchMinPeriod", 0, 40}, {"pitchInterval", 0, 0x000006E4}, {"pitchMaxPeriod", 0, 200},
    {"power", 0, 0xC0000000}, {"processType", 0, 1}, {"quantSemitone", 0, 0xC0000000},
    {"timeSamples", 0, 0xC2B06667}, {"sourceType", 0, 1}, {"reservedFlagA", 0, 1}, {"reservedFlagB", 0, 1},
    {"reservedChanFlag", 0, 1}, {"reservedChanFlag", 1, 1}, {"rateUnits", 0, 1},
};
// The name is left out because it differs from one blank to the next; the test passes it as a
// further set.
const ImageText kBlankTexts[] = {
    {"description", 0, "Blank preset."},
    {"category", 0, "User Presets"},
};

// Takes pairs of pointer and count, so tables of different lengths fit in one list. Sets are
// applied in the order given, rows before texts, and a later entry overwrites an earlier one for
// the same place. The tables are only read during the call.
std::vector<uint8_t> imageOf(std::initializer_list<std::pair<const ImageRow*, size_t>> rowSets,
                             std::initializer_list<std::pair<const ImageText*, size_t>> textSets)
{
    // The zeros are part of the expectation: they stand for the elements without a row, the
    // padding and the ends of the texts.
    std::vector<uint8_t> image(sizeof(PresetRecord), 0);
    for (const auto& [rows, count] : rowSets)
        for (size_t i = 0; i < count; ++i)
        {
            const RecordField& f = fieldNamed(rows[i].field);
            // Checks that the element starts inside its field: with four-byte elements in a field
            // of 64 bytes, element 15 starts at 60 and passes, element 16 starts at 64 and fails.
            EXPECT_LT(rows[i].element * f.elementSize, f.size) << f.name;
            const uint32_t v = rows[i].value;
            // Low byte first, so 0x40066666 becomes 66 66 06 40 and a narrower element takes its
            // low-order bytes from the front. This matches records in memory on a little-endian
            // machine, and the copy below needs an elementSize of at most four.
            const uint8_t bytes[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
            std::memcpy(&image[f.offset + rows[i].element * f.elementSize], bytes, f.elementSize);
        }
    for (const auto& [texts, count] : textSets)
        for (size_t i = 0; i < count; ++i)
        {
            const RecordField& f = fieldNamed(texts[i].field);
            // sliderName holds one text per slider, so its step is the width of one text; the
            // other text fields hold a single text and use their full size.
            const size_t width = f.name == std::string("sliderName") ? size_t(kTextFieldSize) : f.size;
            const size_t length = std::strlen(texts[i].text);
            // Strictly less, to leave room for the closing zero: the 13 characters of "Blank
            // preset." need a width of at least 14.
            EXPECT_LT(length, width) << f.name;
            // The terminator is not copied, since the image is already zero there. Leftover
            // characters behind a stored text would therefore show up as a difference.
            std::memcpy(&image[f.offset + texts[i].element * width], texts[i].text, length);
        }
    return image;
}

// Expects an image of exactly sizeof(PresetRecord) bytes, which is what imageOf returns.
void expectImage(const PresetRecord& record, const std::vector<uint8_t>& image)
{
    // Viewing the record as bytes lets the comparison see padding, which a member-by-member check
    // would miss.
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
    for (size_t i = 0; i < sizeof(PresetRecord); ++i)
        if (bytes[i] != image[i])
        {
            // The casts to int make the bytes print as numbers; a uint8_t would be streamed as a
            // character.
            ADD_FAILURE() << record.name << ": first difference at offset " << i << ", " << fieldAt(i) << ": "
                          << int(bytes[i]) << " stored, " << int(image[i]) << " in the image";
            // One report per record is enough, as a single wrong field could otherwise produce a
            // failure for each of its bytes.
            return;
        }
    EXPECT_EQ(std::memcmp(&record, image.data(), sizeof(PresetRecord)), 0);
}

// The count is deduced from the array type, so it follows when rows are added. The pair only
// points at the array, which must outlive the call it is passed to.
template <typename T, size_t N>
std::pair<const T*, size_t> all(const T (&rows)[N])
{
    return {rows, N};
}
} // namespace

TEST(FullyGivenPresets, CrossPanTremoloMatchesItsImage)
{
    std::vector<PresetRecord> bank(8);
    // Clears members and padding alike, so bytes the fill function leaves untouched compare equal
    // to the zeros of the image.
    std::memset(bank.data(), 0, bank.size() * sizeof(PresetRecord));
    // Fatal on a wrong count, since comparing a bank that was not filled as expected would tell
    // nothing. The call fills the whole category, hence the eight records, though just the first
    // is compared.
    ASSERT_EQ(fillTremoloCategory(bank.data(), 0), 8u);
    expectImage(bank[0], imageOf({all(kCrossPanTremoloRows)}, {all(kCrossPanTremoloTexts)}));
}

TEST(FullyGivenPresets, BlankPresetsAreOneImageUnderTwentyFiveNames)
{
    std::vector<PresetRecord> bank(25);
    std::memset(bank.data(), 0, bank.size() * sizeof(PresetRecord));
    ASSERT_EQ(fillUserPresetsCategory(bank.data(), 0), 25u);
    for (size_t n = 1; n <= 25; ++n)
    {
        // Must live as long as the row below, which keeps a pointer to its characters.
        const std::string name = "Blank " + std::to_string(n);
        const ImageText named[] = {{"name", 0, name.c_str()}};
        expectImage(bank[n - 1], imageOf({all(kBlankRows)}, {all(kBlankTexts), all(named)}));

        // Against the first blank, only bytes of the name differ.
        const auto* first = reinterpret_cast<const uint8_t*>(&bank[0]);
        // A second check that does not depend on the tables: the blanks are held against each
        // other. For n = 1 the record meets itself and passes trivially.
        const auto* bytes = reinterpret_cast<const uint8_t*>(&bank[n - 1]);
        for (size_t i = 0; i < sizeof(PresetRecord); ++i)
        {
            if (first[i] != bytes[i])
            {
                // rfind with position 0 tests for a prefix, and the bracket ends the field name,
                // so "sliderName[" does not pass. "Blank 10" against "Blank 1" differs at name[7]
                // alone, the digit 0 against a zero byte.
                EXPECT_EQ(fieldAt(i).rfind("name[", 0), 0u) << name << " differs at " << fieldAt(i);
            }
        }
    }
}
