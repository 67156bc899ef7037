/*
 * Checks the conversion between a record's fixed-width, single-byte text fields and juce::String.
 * Decoding and then encoding must give back each non-zero byte, while characters without a
 * single-byte code become a question mark. The width passed in limits both what is read and what
 * is written.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "plugin/RecordText.h"

namespace
{
TEST(RecordText, EveryNonZeroByteSurvivesDecodeThenEncode)
{
    // Zero is left out because it ends the text.
    for (int byte = 1; byte < 256; ++byte)
    {
        const char field[2] = {char(byte), 0};
        // Filled with ones, so the zero expected after the character can only come from toRecord.
        char stored[4] = {1, 1, 1, 1};
        RecordText::toRecord(RecordText::fromRecord(field, sizeof field), stored, sizeof stored);
        // Without the cast, bytes from 0x80 up would compare as negative where char is signed.
        EXPECT_EQ((unsigned char) stored[0], byte);
        EXPECT_EQ(stored[1], 0) << "byte " << byte;
    }
}

TEST(RecordText, KnownCharactersAndRefusals)
{
    struct Case
    {
        const char* bytes;
        const char* utf8;
    };
    const Case cases[] = {
        {"\xA1" " InitPhase", "\xC2\xB0 InitPhase"},  // degree sign
        {"\x80", "\xC3\x84"},                           // A with diaeresis
        {"LFO Init Phase\xA1", "LFO Init Phase\xC2\xB0"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(RecordText::fromRecord(c.bytes, std::strlen(c.bytes)), juce::String::fromUTF8(c.utf8));
        char stored[32] = {};
        RecordText::toRecord(juce::String::fromUTF8(c.utf8), stored, sizeof stored);
        EXPECT_STREQ(stored, c.bytes);
    }

    // One character of three UTF-8 bytes gives one question mark, not three.
    char stored[8] = {};
    RecordText::toRecord(juce::String::fromUTF8("\xE4\xB8\xAD"), stored, sizeof stored);
    EXPECT_STREQ(stored, "?");
}

TEST(RecordText, WidthBoundsBothWays)
{
    char name[32];
    std::memset(name, 'x', sizeof name);
    // Forty characters go into 32 bytes: 31 are kept and the last byte becomes the terminator.
    RecordText::toRecord(juce::String::repeatedString("abcd", 10), name, sizeof name);
    EXPECT_EQ(std::strlen(name), 31u);
    EXPECT_EQ(name[31], 0);

    // A field filled to the last byte decodes whole and reads nothing after it.
    char description[161];
    std::memset(description, 'd', 160);
    description[160] = 'Z';
    const juce::String text = RecordText::fromRecord(description, 160);
    EXPECT_EQ(text.length(), 160);
    EXPECT_FALSE(text.containsChar('Z'));
}
}
