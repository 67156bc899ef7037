// The slider section's texts: number format, refresh from the record, the
// timer's follow-up of slider moves, and edits typed into the rows.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "SliderSectionRig.h"
#include "engine/AKov.h"

using namespace editortest;
using Row = KovEditor::LabelRow;

// The number of decimals follows the magnitude before rounding: three below 10, two below 100, one
// from there on. So 9.9996 still gets three decimals and comes out as "10.000", while 10.0 gives
// "10.00". The sign plays no part in the choice, as -9.5 shows.
TEST(SliderSection, NumberFormatByMagnitude)
{
    const struct
    {
        float v;
        const char* text;
    } cases[] = {
        {5.0f, "5.000"},     {-9.5f, "-9.500"},   {9.9996f, "10.000"}, {10.0f, "10.00"},
        {99.5f, "99.50"},    {100.0f, "100.0"},   {1234.5678f, "1234.6"},
        {std::numeric_limits<float>::quiet_NaN(), "nan"},
        {-3.4e38f, "-339999995214436424907732413799364296704.0"},
    };
    for (const auto& c : cases)
    {
        // The longest text, for -3.4e38, takes 42 characters and a closing zero, so
        // kSliderNumberSize has to be at least 43.
        char out[kSliderNumberSize];
        formatSliderNumber(out, c.v);
        EXPECT_STREQ(out, c.text) << c.v;
    }
    formatSliderNumber(nullptr, 1.0f); // nothing to write to
}

TEST(SliderSection, RefreshShowsTheRecord)
{
    SliderSectionRig rig;
    // Eight bytes are seven characters and the closing zero. The record holds one byte per
    // character, and its degree sign 0xA1 must reach the row as the two UTF-8 bytes C2 B0.
    std::memcpy(rig.rec.sliderName[0], "Depth \xA1", 8);
    std::memset(rig.rec.description, 'd', sizeof rig.rec.description); // full, no zero
    // Slider 3 gets a real range, so that its blank rows below come from its missing targets and
    // not from an empty range.
    rig.rec.sliderMin[3] = 1.0f;
    rig.rec.sliderMax[3] = 2.0f;
    rig.editor->refreshAll();

    EXPECT_EQ(rig.text(Row::kMinRow, 0), "0.000");
    EXPECT_EQ(rig.text(Row::kMaxRow, 0), "100.0");
    EXPECT_EQ(rig.text(Row::kValueRow, 0), "50.00");
    EXPECT_EQ(rig.text(Row::kNameRow, 0), juce::String::fromUTF8("Depth \xC2\xB0"));
    EXPECT_TRUE(rig.tube(0).isVisible());

    // A slider without targets: hidden, with empty rows and a blank name.
    EXPECT_FALSE(rig.tube(3).isVisible());
    for (auto r : {Row::kMaxRow, Row::kValueRow, Row::kMinRow, Row::kNameRow})
        EXPECT_FALSE(rig.row(r, 3).isVisible()) << r;
    EXPECT_EQ(rig.text(Row::kValueRow, 3), "");
    EXPECT_EQ(rig.text(Row::kMinRow, 3), "");
    EXPECT_EQ(rig.text(Row::kMaxRow, 3), "");
    EXPECT_EQ(rig.text(Row::kNameRow, 3), " ");

    rig.tick();
    EXPECT_EQ(rig.text(Row::kValueRow, 0), "50.00") << "the tick after a refresh writes the same text";
    // The value 50 is halfway between 0 and 100, and 21 is half of the top frame, 42.
    EXPECT_EQ(rig.tube(0).getValue(), 21);

    auto& description = *rig.editor->getDescriptionLabel();
    EXPECT_EQ(description.findColour(juce::Label::textColourId), juce::Colour(0, 0, 255));
    // No zero ends the text here, so reading has to stop at the 160 bytes of the field.
    EXPECT_EQ(description.getText(), juce::String::repeatedString("d", 160));

    // Lights come and go without touching the rows.
    rig.editor->showMidiLearnLed(0, true);
    rig.editor->showMidiLearnLed(0, false);
    EXPECT_EQ(rig.text(Row::kMaxRow, 0), "100.0");
    EXPECT_EQ(rig.text(Row::kNameRow, 0), juce::String::fromUTF8("Depth \xC2\xB0"));
}

TEST(SliderSection, RefreshOnTheEditScreenLeavesTheColumnsHidden)
{
    SliderSectionRig rig;
    rig.editor->showEditScreen(true);
    // A refresh shows the column of a slider with targets, but while the edit screen is open it
    // has to leave that column hidden.
    rig.editor->refreshAll();
    EXPECT_FALSE(rig.tube(0).isVisible());
    EXPECT_FALSE(rig.row(Row::kValueRow, 0).isVisible());
    rig.editor->showEditScreen(false);
    EXPECT_TRUE(rig.tube(0).isVisible());
    EXPECT_FALSE(rig.tube(3).isVisible()) << "the switch back ends with a refresh";
}

TEST(SliderSection, TimerFollowsHostAutomation)
{
    SliderSectionRig rig;
    rig.editor.processor.setParameter(0, 0.125f);
    // A parameter change reaches the row through the timer, so the old text stands until the next
    // tick.
    EXPECT_EQ(rig.text(Row::kValueRow, 0), "50.00");
    rig.tick();
    EXPECT_EQ(rig.text(Row::kValueRow, 0), "12.50");
    EXPECT_EQ(rig.tube(0).getValue(), 5);
    rig.editor.processor.setParameter(0, 0.25f);
    rig.tick();
    EXPECT_EQ(rig.text(Row::kValueRow, 0), "25.00");
    // A quarter of the top frame 42 is 10.5 and shows frame 10, not 11; the eighth before it is
    // 5.25 and shows frame 5.
    EXPECT_EQ(rig.tube(0).getValue(), 10);
    // The tick clears the flag once it has taken the move. A flag left set would make a later tick
    // write the row again, which the "x" below would reveal.
    EXPECT_EQ(rig.engine.sliderChangedFlags[0].load(), 0);

    rig.editor.processor.setParameter(0, 1.0f);
    rig.tick();
    EXPECT_EQ(rig.tube(0).getValue(), 42) << "the maximum shows the top frame";

    // The row a tick writes is not re-written by later ticks without a move.
    rig.row(Row::kValueRow, 0).setText("x", juce::dontSendNotification);
    rig.tick();
    EXPECT_EQ(rig.text(Row::kValueRow, 0), "x");
}

TEST(SliderSection, ARowBeingTypedIntoStaysOpenWhileItsSliderMoves)
{
    // Tab opens the next row as the typed one is taken, and that commit
    // marks every slider for the next tick, as host automation does.
    SliderSectionRig rig;
    auto& row = rig.row(Row::kValueRow, 0);
    row.showEditor();
    // Passing false sends no text-change message, so the "7" just sits uncommitted in the open
    // editor.
    row.getCurrentTextEditor()->setText("7", false);
    rig.editor.processor.setParameter(0, 0.125f);
    rig.tick(3);
    ASSERT_TRUE(row.isBeingEdited());
    EXPECT_EQ(row.getCurrentTextEditor()->getText(), "7");
    EXPECT_EQ(rig.tube(0).getValue(), 5) << "the tube follows meanwhile";
    // Escape: the row shows where the slider is now.
    row.hideEditor(true);
    // The three ticks above already moved the tube, so the row's own update must outlast them. If
    // it were dropped while the editor was open, the row would stay at "50.00" here.
    rig.tick();
    EXPECT_EQ(rig.text(Row::kValueRow, 0), "12.50");
}

namespace
{
struct Typed
{
    Row row;
    const char* text;
    float min, max, value; // the record afterwards
    const char* shown;     // the row afterwards (before the next tick)
};
}

// The start is a value of 50 in a range of 0 to 100. A typed value is clamped, so 200 becomes 100.
// A leading number counts and the rest is dropped: "12abc" sets the maximum to 12, which also
// pulls the value from 50 down to 12. Text with no number, or one too large for a float such as
// 1e39, leaves the record as it was.
TEST(SliderSection, TypedNumbers)
{
    const Typed cases[] = {
        {Row::kValueRow, "200", 0, 100, 100, "100.0"},
        {Row::kValueRow, "25", 0, 100, 25, "25.00"},
        {Row::kValueRow, "nan", 0, 100, 50, "50.00"},
        {Row::kValueRow, "1e39", 0, 100, 50, "50.00"},
        {Row::kMaxRow, "200", 0, 200, 50, "200.0"},
        {Row::kMaxRow, "12abc", 0, 12, 12, "12.00"},
        {Row::kMinRow, "abc", 10, 100, 50, "10.00"},
        {Row::kMinRow, "", 10, 100, 50, "10.00"},
        {Row::kMaxRow, "abc", 0, 100, 50, "100.0"},
        {Row::kMaxRow, "", 0, 100, 50, "100.0"},
        {Row::kValueRow, "abc", 0, 100, 50, "50.00"},
        {Row::kValueRow, " ", 0, 100, 50, "50.00"},
        {Row::kMinRow, "-5", -5, 100, 50, "-5.000"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + " row " + std::to_string(int(c.row)));
        SliderSectionRig rig;
        // Min cases start at 10 because a refused text wrongly read as 0 could not be told from a
        // minimum of 0. The record is set without a refresh, so the "10.00" shown after a refusal
        // has to be read from it.
        rig.rec.sliderMin[0] = c.row == Row::kMinRow ? 10.0f : 0.0f;
        SliderSectionRig::type(rig.row(c.row, 0), c.text);
        EXPECT_EQ(rig.rec.sliderMin[0], c.min);
        EXPECT_EQ(rig.rec.sliderMax[0], c.max);
        EXPECT_EQ(rig.rec.sliderCurrent[0], c.value);
        EXPECT_EQ(rig.text(c.row, 0), c.shown);
    }
}

TEST(SliderSection, RangeRowsRefuseTextsThatAreNoFiniteNumber)
{
    for (auto row : {Row::kMaxRow, Row::kMinRow})
        for (const char* text : {"nan", "inf", "-inf", "1e39", "-1e39", "abc", "", "-", "."})
        {
            SCOPED_TRACE(std::string(text) + " row " + std::to_string(int(row)));
            SliderSectionRig rig;
            // After a refusal the row must go back to its earlier text, so that it does not keep
            // showing something the record never took.
            const auto before = rig.text(row, 0);
            SliderSectionRig::type(rig.row(row, 0), text);
            EXPECT_EQ(rig.rec.sliderMin[0], 0.0f);
            EXPECT_EQ(rig.rec.sliderMax[0], 100.0f);
            EXPECT_EQ(rig.text(row, 0), before);
        }
}

TEST(SliderSection, TypedTextsAreStoredAsRecordBytes)
{
    SliderSectionRig rig;
    SliderSectionRig::type(rig.row(Row::kNameRow, 0), juce::String::repeatedString("n", 40));
    // A name keeps 31 characters plus the closing zero; the other nine typed are cut.
    EXPECT_EQ(std::strlen(rig.rec.sliderName[0]), 31u);
    EXPECT_EQ(rig.text(Row::kNameRow, 0), juce::String::repeatedString("n", 31));

    SliderSectionRig::type(rig.row(Row::kNameRow, 0), juce::String::fromUTF8("Init \xC2\xB0"));
    EXPECT_STREQ(rig.rec.sliderName[0], "Init \xA1");
    EXPECT_EQ(rig.text(Row::kNameRow, 0), juce::String::fromUTF8("Init \xC2\xB0"));

    // A degree sign per character: 200 two-byte UTF-8 characters, one byte each here.
    auto& description = *rig.editor->getDescriptionLabel();
    SliderSectionRig::type(description, juce::String::repeatedString(juce::String::fromUTF8("\xC2\xB0"), 200));
    // A typed description always leaves room for the zero in its last byte, unlike the full
    // 160-byte one that a refresh can meet. The cut has to come after conversion to record bytes:
    // counted in UTF-8, 159 bytes would hold just 79 degree signs.
    EXPECT_EQ(rig.rec.description[159], 0);
    EXPECT_EQ(std::strlen(rig.rec.description), 159u);
    // Plain char may be signed, and 0xA1 would then compare as a negative number.
    EXPECT_EQ(uint8_t(rig.rec.description[0]), 0xA1);
    EXPECT_EQ(description.getText(), juce::String::repeatedString(juce::String::fromUTF8("\xC2\xB0"), 159))
        << "the row shows what the record kept, as a reload would";
}

TEST(SliderSection, ValueRowOfAnUnusedSliderChangesNothing)
{
    SliderSectionRig rig;
    rig.rec.sliderMin[3] = 0.0f;
    rig.rec.sliderMax[3] = 0.0f; // an empty range the engine would widen
    // The 7 lies outside the range on purpose: clamping it, storing the typed 3 or widening the
    // range would each change a field checked below.
    rig.rec.sliderCurrent[3] = 7.0f;
    SliderSectionRig::type(rig.row(Row::kValueRow, 3), "3");
    EXPECT_EQ(rig.rec.sliderMin[3], 0.0f);
    EXPECT_EQ(rig.rec.sliderMax[3], 0.0f);
    EXPECT_EQ(rig.rec.sliderCurrent[3], 7.0f);
    EXPECT_EQ(rig.text(Row::kValueRow, 3), "");
}
