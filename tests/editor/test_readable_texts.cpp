// Every number and name the window shows is drawn whole: the framework's own
// text layout, given a label's font, margins and bounds, neither squeezes nor
// shortens it. The edit screen with the widest values of the fields' ranges
// is also rendered into build/tests/editor/ for a look.

#include <gtest/gtest.h>

#include <vector>

#include "EditorTestSupport.h"
#include "PanelTestSupport.h"
#include "editor/GenericBrowserList.h"
#include "editor/GenericImageController.h"
#include "editor/KovModule.h"
#include "engine/AKov.h"
#include "engine/ModuleCodes.h"

using namespace paneltest;

namespace
{
// The glyphs a label draws (as its look lays the text out), whitespace aside.
std::vector<juce::PositionedGlyph> drawnGlyphs(const juce::Label& label)
{
    const auto font = label.getFont();
    const auto area = label.getBorderSize().subtractedFrom(label.getLocalBounds()).toFloat();
    const int lines = juce::jmax(1, int(area.getHeight() / font.getHeight()));
    juce::GlyphArrangement fitted;
    fitted.addFittedText(font, label.getText(), area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                         label.getJustificationType(), lines, label.getMinimumHorizontalScale());
    std::vector<juce::PositionedGlyph> glyphs;
    for (const auto& glyph : fitted)
        if (!glyph.isWhitespace())
            glyphs.push_back(glyph);
    return glyphs;
}

// Shown whole: the same characters as the text, each at its natural width.
bool showsWhole(const juce::Label& label)
{
    juce::GlyphArrangement natural;
    natural.addLineOfText(label.getFont(), label.getText().trim(), 0.0f, 0.0f);
    std::vector<juce::PositionedGlyph> plain;
    for (const auto& glyph : natural)
        if (!glyph.isWhitespace())
            plain.push_back(glyph);
    const auto drawn = drawnGlyphs(label);
    if (drawn.size() != plain.size())
        return false;
    for (size_t i = 0; i < drawn.size(); ++i)
        if (drawn[i].getCharacter() != plain[i].getCharacter()
            || std::abs(drawn[i].getBounds().getWidth() - plain[i].getBounds().getWidth()) > 0.01f)
            return false;
    return true;
}

// Every label on the screen (the combo boxes' own included) that is not shown whole.
void collectSqueezed(const juce::Component& parent, std::vector<juce::String>& squeezed, int& checked)
{
    for (auto* child : parent.getChildren())
    {
        if (!child->isVisible())
            continue;
        if (auto* label = dynamic_cast<const juce::Label*>(child); label != nullptr && label->getText().isNotEmpty())
        {
            ++checked;
            if (!showsWhole(*label))
                squeezed.push_back("'" + label->getText() + "' at " + label->getScreenBounds().toString()
                                   + " in " + parent.getName());
        }
        collectSqueezed(*child, squeezed, checked);
    }
}

std::vector<juce::String> squeezedLabels(const juce::Component& window, int& checked)
{
    std::vector<juce::String> squeezed;
    checked = 0;
    collectSqueezed(window, squeezed, checked);
    return squeezed;
}

// The widest texts of the panels' fields: the factory bank's longest times,
// frequencies, output levels and amounts, and the ordinal suffixes.
void setWidestValues(const PanelEditor& e)
{
    for (int m = 0; m < 8; ++m)
    {
        e.set(m, kParamModuleOn, 1.0f);
        e.set(m, kParamOutOnL, 1.0f);
        e.set(m, kParamOutOnR, 1.0f);
        e.set(m, kParamModTypeA, float(kModMix));
        e.set(m, kParamModTypeB, float(kModAmpl));
    }
    struct Value
    {
        int m, p;
        float v;
    };
    const Value values[] = {
        // The program: levels of 100 and 250, a 4000 ms delay, a power.
        {0, kParamOutLevelL, 100.0f}, {0, kParamOutLevelR, 250.0f}, {0, kParamProcess, kProcessDelay},
        {1, kParamProcess, kProcessPower}, {1, kParamProcessValue1, 2.0f},
        {1, kParamOutLevelL, 2000.0f}, {1, kParamOutLevelR, -200.0f},
        {2, kParamSource, kSourceSine}, {2, kParamFrequency, 20000.0f}, {2, kParamPhase, -180.0f},
        {2, kParamProcess, kProcessBandPass}, {2, kParamProcessValue1, 20000.0f}, {2, kParamProcessValue2, 150.0f},
        {3, kParamProcess, kProcessHighPass}, {3, kParamProcessValue1, 10000.0f},
        {3, kParamModAmountA, -1000.0f}, {3, kParamModAmountB, 1000.0f},
        {4, kParamProcess, kProcessPower}, {4, kParamProcessValue1, -10.0f},
        {5, kParamProcess, kProcessPitchTrack}, {5, kParamProcessValue2, 300.0f},
        {6, kParamProcess, kProcessEnvFollow}, {6, kParamProcessValue1, 100.0f}, {6, kParamProcessValue2, 100.0f},
        {4, kParamModAmountA, -100.0f}, {5, kParamProcessValue1, 150.0f},
        {7, kParamSource, kSourceSineLfo}, {7, kParamPhase, 100.0f}, {7, kParamProcess, kProcessDcOffset},
        {7, kParamProcessValue1, -100.0f}, {7, kParamOutLevelL, -200.0f}, {7, kParamOutLevelR, 2000.0f},
        // Last: the delay lines are divided among the modules that use them.
        {0, kParamProcessValue1, 4000.0f},
    };
    for (const auto& value : values)
        e.set(value.m, value.p, value.v);
}
}

TEST(ReadableTexts, EditScreenShowsTheWidestValuesWhole)
{
    PanelEditor e;
    setWidestValues(e);
    e.showEditScreen();

    EXPECT_EQ(e.text(0, kParamOutLevelL), "100.0");
    EXPECT_EQ(e.text(0, kParamOutLevelR), "250.0");
    EXPECT_EQ(e.text(0, kParamProcessValue1), "4000.0");
    EXPECT_EQ(e.text(3, kParamProcessValue1), "10000.0");
    EXPECT_EQ(e.text(1, kParamOutLevelL), "2000.0");
    int checked = 0;
    const auto squeezed = squeezedLabels(*e.editor, checked);
    EXPECT_TRUE(squeezed.empty()) << juce::StringArray(squeezed.data(), int(squeezed.size())).joinIntoString("\n");
    EXPECT_GT(checked, 8 * 8) << "every panel's fields and boxes were looked at";

    // No field lies under a picture of its panel (the units and the "nd" after a power).
    for (int m = 0; m < 8; ++m)
        for (auto& field : e.panel(m).valueLabels)
            for (auto& picture : e.panel(m).imageLabels)
            {
                if (field->isVisible() && picture->isVisible())
                {
                    EXPECT_FALSE(field->getBounds().intersects(picture->getBounds()))
                        << "module " << m << " '" << field->getText() << "' under picture " << picture->getTag();
                }
            }
    EXPECT_TRUE(e.panel(1).imageLabels[14]->isVisible()) << "the power's suffix";

    const auto shot = e.editor->createComponentSnapshot(e.editor->getLocalBounds());
    const auto file = juce::File(KORVANE_BUNDLE_DIR).getSiblingFile("tests").getChildFile("editor").getChildFile(
        "edit-screen-widest-values.png");
    file.deleteFile();
    juce::FileOutputStream out(file);
    EXPECT_TRUE(out.openedOk() && juce::PNGImageFormat().writeImageToStream(shot, out));
}

TEST(ReadableTexts, EveryFactoryProgramShowsItsNumbersAndNamesWhole)
{
    PanelEditor e(0);
    auto& window = *e.editor;
    std::vector<juce::String> squeezed;
    // The browser's rows, all of them, shown or not.
    auto& top = *window.getBrowser();
    for (int c = 0; c < top.getNumItems(); ++c)
    {
        if (!showsWhole(*top.getItem(c)))
            squeezed.push_back("category " + top.getItem(c)->getText());
        if (auto* list = top.getItem(c)->getSubList())
            for (int r = 0; r < list->getNumItems(); ++r)
                if (!showsWhole(*list->getItem(r)))
                    squeezed.push_back("preset " + list->getItem(r)->getText());
    }
    for (int slot = 0; slot < kProgramCount; ++slot)
    {
        window.selectPreset(slot);
        window.timerCallback();
        // The slider section's numbers, after the refresh and after the tick.
        for (auto row : {KovEditor::kMaxRow, KovEditor::kValueRow, KovEditor::kMinRow})
            for (int k = 0; k < KovEditor::kColumns; ++k)
                if (!showsWhole(*window.getRowLabel(row, k)))
                    squeezed.push_back("program " + juce::String(slot) + " slider " + juce::String(k) + " '"
                                       + window.getRowLabel(row, k)->getText() + "'");
        window.showEditScreen(true);
        int checked = 0;
        for (const auto& s : squeezedLabels(window, checked))
            squeezed.push_back("program " + juce::String(slot) + ": " + s);
        window.showEditScreen(false);
    }
    EXPECT_TRUE(squeezed.empty()) << squeezed.size() << " texts, first: " << (squeezed.empty() ? "" : squeezed[0]);
}
