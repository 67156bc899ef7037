// Every number and name the window shows is drawn whole: the editor's text
// layout, given a label's font, margins and bounds, neither squeezes nor
// shortens it, and a number too wide for its field loses decimals instead.
// The texts stand out from their boxes (WCAG AA, 4.5:1) in the rendered
// window. The edit screen with the widest values of the fields' ranges is
// also rendered into build/tests/editor/ for a look.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "EditorTestSupport.h"
#include "PanelTestSupport.h"
#include "SliderSectionRig.h"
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
    std::vector<juce::PositionedGlyph> glyphs;
    for (const auto& glyph : EditorLook::arrangeLabelText(label))
        if (!glyph.isWhitespace())
            glyphs.push_back(glyph);
    return glyphs;
}

// The glyphs of the text on one line at the label's font, whitespace aside.
std::vector<juce::PositionedGlyph> naturalGlyphs(const juce::Label& label)
{
    juce::GlyphArrangement natural;
    natural.addLineOfText(label.getFont(), label.getText().trim(), 0.0f, 0.0f);
    std::vector<juce::PositionedGlyph> plain;
    for (const auto& glyph : natural)
        if (!glyph.isWhitespace())
            plain.push_back(glyph);
    return plain;
}

bool sameWidth(const juce::PositionedGlyph& a, const juce::PositionedGlyph& b)
{
    return std::abs(a.getBounds().getWidth() - b.getBounds().getWidth()) <= 0.01f;
}

// Shown whole: the same characters as the text, each at its natural width.
bool showsWhole(const juce::Label& label)
{
    const auto plain = naturalGlyphs(label);
    const auto drawn = drawnGlyphs(label);
    if (drawn.size() != plain.size())
        return false;
    for (size_t i = 0; i < drawn.size(); ++i)
        if (drawn[i].getCharacter() != plain[i].getCharacter() || !sameWidth(drawn[i], plain[i]))
            return false;
    return true;
}

// A slider name: every character drawn, inside the row (a line may be
// condensed a little where the row cannot hold it at its natural width).
bool showsNameWhole(const juce::Label& label)
{
    const auto plain = naturalGlyphs(label);
    const auto drawn = drawnGlyphs(label);
    if (drawn.size() != plain.size())
        return false;
    const auto area = label.getBorderSize().subtractedFrom(label.getLocalBounds()).toFloat().expanded(0.5f);
    for (size_t i = 0; i < drawn.size(); ++i)
        if (drawn[i].getCharacter() != plain[i].getCharacter() || !area.contains(drawn[i].getBounds()))
            return false;
    return true;
}

// The number of text lines a label's glyphs take.
int drawnLines(const juce::Label& label)
{
    std::vector<float> baselines;
    for (const auto& glyph : drawnGlyphs(label))
        if (std::find(baselines.begin(), baselines.end(), glyph.getBaselineY()) == baselines.end())
            baselines.push_back(glyph.getBaselineY());
    return int(baselines.size());
}

double luminance(juce::Colour c)
{
    const auto channel = [](juce::uint8 v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.getRed()) + 0.7152 * channel(c.getGreen()) + 0.0722 * channel(c.getBlue());
}

// The WCAG contrast ratio, 1 to 21.
double contrast(juce::Colour a, juce::Colour b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct TextOnBox
{
    juce::Colour box, core;
    bool uniformBox = true;
};

// A label's box colour (its corners, which no text reaches) and its text's
// core: the pixel inside that stands out most from the box.
TextOnBox measureText(const juce::Image& shot, const juce::Label& label)
{
    const auto area = label.getBounds();
    TextOnBox m;
    m.box = shot.getPixelAt(area.getX() + 1, area.getY() + 1);
    for (auto corner : {area.getTopRight() + juce::Point<int>(-2, 1), area.getBottomLeft() + juce::Point<int>(1, -2),
                        area.getBottomRight() + juce::Point<int>(-2, -2)})
        m.uniformBox = m.uniformBox && shot.getPixelAt(corner.x, corner.y) == m.box;
    m.core = m.box;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (contrast(shot.getPixelAt(x, y), m.box) > contrast(m.core, m.box))
                m.core = shot.getPixelAt(x, y);
    return m;
}

int channelDistance(juce::Colour a, juce::Colour b)
{
    return std::max({std::abs(a.getRed() - b.getRed()), std::abs(a.getGreen() - b.getGreen()),
                     std::abs(a.getBlue() - b.getBlue())});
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
        // The slider section's numbers and names, after the refresh and after the tick.
        for (auto row : {KovEditor::kMaxRow, KovEditor::kValueRow, KovEditor::kMinRow, KovEditor::kNameRow})
            for (int k = 0; k < KovEditor::kColumns; ++k)
            {
                const auto& label = *window.getRowLabel(row, k);
                if (!(row == KovEditor::kNameRow ? showsNameWhole(label) : showsWhole(label)))
                    squeezed.push_back("program " + juce::String(slot) + " slider " + juce::String(k) + " '"
                                       + label.getText() + "'");
            }
        window.showEditScreen(true);
        int checked = 0;
        for (const auto& s : squeezedLabels(window, checked))
            squeezed.push_back("program " + juce::String(slot) + ": " + s);
        window.showEditScreen(false);
    }
    EXPECT_TRUE(squeezed.empty()) << squeezed.size() << " texts, first: " << (squeezed.empty() ? "" : squeezed[0]);
}

TEST(ReadableTexts, SliderSectionTextsStandOutFromTheirBoxes)
{
    // Programs 7, 24 and 100, and the first that uses all seven sliders.
    std::vector<int> programs = {7, 24, 100};
    {
        PanelEditor probe(0);
        for (int slot = 0; slot < kProgramCount && programs.size() == 3; ++slot)
        {
            probe.engine().selectProgram(uint64_t(slot), 0);
            int used = 0;
            for (int k = 0; k < KovEditor::kColumns; ++k)
                used += probe.engine().isSliderUsed(uint64_t(k)) ? 1 : 0;
            if (used == KovEditor::kColumns)
                programs.push_back(slot);
        }
    }
    ASSERT_EQ(programs.size(), 4u) << "a program with seven sliders";
    for (int program : programs)
    {
        SCOPED_TRACE(program);
        PanelEditor e(program);
        e.editor->timerCallback();
        const auto shot = e.editor->createComponentSnapshot(e.editor->getLocalBounds());
        std::vector<const juce::Label*> texts = {e.editor->getDescriptionLabel()};
        for (auto row : {KovEditor::kMaxRow, KovEditor::kValueRow, KovEditor::kMinRow, KovEditor::kNameRow})
            for (int k = 0; k < KovEditor::kColumns; ++k)
                if (e.editor->getRowLabel(row, k)->isVisible())
                    texts.push_back(e.editor->getRowLabel(row, k));
        EXPECT_GE(texts.size(), 9u);
        for (const auto* label : texts)
        {
            SCOPED_TRACE(label->getText().toStdString());
            const auto m = measureText(shot, *label);
            EXPECT_TRUE(m.uniformBox) << "the label lies on one box";
            EXPECT_LE(channelDistance(m.core, label->findColour(juce::Label::textColourId)), 40)
                << "measured on the text: " << m.core.toString();
            EXPECT_GE(contrast(m.box, m.core), 4.5) << m.core.toString() << " on " << m.box.toString();
        }
    }
}

TEST(ReadableTexts, BoxesWithNothingChosenShowADashThatReads)
{
    // Module 2 of program 24: a sine LFO at 0.70 Hz, no tempered note.
    PanelEditor e(24);
    e.showEditScreen();
    auto& panel = e.panel(1);
    for (auto* box : {panel.noteCombo.get(), panel.octaveCombo.get()})
    {
        SCOPED_TRACE(box->getName());
        ASSERT_EQ(box->getSelectedId(), 0);
        ASSERT_EQ(box->getTextWhenNothingSelected(), "-");
        const auto shot = box->createComponentSnapshot(box->getLocalBounds());
        const auto background = box->findColour(juce::ComboBox::backgroundColourId);
        // The pixels that read against the box, inside its outline and left of its arrow.
        juce::Rectangle<int> mark;
        for (int y = 1; y < box->getHeight() - 1; ++y)
            for (int x = 1; x < box->getWidth() - box->getHeight(); ++x)
                if (contrast(shot.getPixelAt(x, y), background) >= 4.5)
                    mark = mark.isEmpty() ? juce::Rectangle<int>(x, y, 1, 1) : mark.getUnion({x, y, 1, 1});
        EXPECT_GE(mark.getWidth(), 4) << mark.toString();
        EXPECT_GE(mark.getHeight(), 2) << mark.toString();
        EXPECT_GE(mark.getX(), 3) << "clear of the box's edge: " << mark.toString();
    }
}

TEST(ReadableTexts, SliderNamesWrapBeforeTheyAreCondensedOrCut)
{
    editortest::OpenEditor editor;
    auto& label = *editor->getRowLabel(KovEditor::kNameRow, 0);
    EXPECT_EQ(label.getBorderSize(), editor->getRowLabel(KovEditor::kValueRow, 0)->getBorderSize())
        << "the numbers' margins";
    const struct
    {
        const char* name;
        int lines;
        bool whole, natural;
    } cases[] = {
        {"Wet Mix", 1, true, true},
        // Too wide for one line: the second line takes the rest, at its
        // natural width while it fits there.
        {"Lowpass Q", 2, true, true},
        {"Filter Mod", 2, true, true},
        {"Inter-stage", 2, true, true},
        // A line a little wider than the row is condensed as far as it
        // needs, and a word is never broken.
        {"Left Delay ms", 2, true, false},
        {"Feedback", 1, true, false},
        // More than two lines hold: the second is cut.
        {"Gain of the second stage", 2, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        label.setText(c.name, juce::dontSendNotification);
        EXPECT_EQ(drawnLines(label), c.lines);
        EXPECT_EQ(showsNameWhole(label), c.whole);
        EXPECT_EQ(showsWhole(label), c.natural);
    }
}

namespace
{
// The text is value rounded to its last digit (or to its mantissa's).
bool roundsTo(const juce::String& text, double value)
{
    const std::string t = text.toStdString();
    const double shown = std::strtod(t.c_str(), nullptr);
    const auto e = t.find('e');
    const auto point = t.find('.');
    const int decimals = point == std::string::npos ? 0 : int((e == std::string::npos ? t.size() : e) - point - 1);
    const int power = e == std::string::npos ? 0 : std::atoi(t.c_str() + e + 1);
    const double half = 0.5 * std::pow(10.0, double(power - decimals));
    return std::fabs(shown - value) <= half * (1.0 + 1e-9);
}
} // namespace

TEST(ReadableTexts, NumbersTooWideForTheirFieldLoseDecimals)
{
    PanelEditor e;
    struct Case
    {
        const char* what;
        int p;
        std::function<void(PresetRecord&)> set;
        bool engineText; // the engine's own text fits
    };
    const Case cases[] = {
        {"440 Hz", kParamFrequency, [](PresetRecord& r) { r.frequency[0] = 440.0f; r.freqUnits[0] = kUnitsHz; }, true},
        {"20000 Hz in BPM", kParamFrequency,
         [](PresetRecord& r) { r.frequency[0] = 20000.0f; r.freqUnits[0] = kUnitsBpm; }, false},
        {"the largest frequency", kParamFrequency,
         [](PresetRecord& r) { r.frequency[0] = 3.4e38f; r.freqUnits[0] = kUnitsHz; }, false},
        {"a huge phase", kParamPhase, [](PresetRecord& r) { r.phaseOffset[0] = -1.0e20f; }, false},
        {"a huge Q", kParamProcessValue2, [](PresetRecord& r) { r.filterQ[0] = 12345678.0f; }, false},
        {"a huge cutoff", kParamProcessValue1, [](PresetRecord& r) { r.filterFreq[0] = 2.0e9f; }, false},
        {"the smallest amount", kParamModAmountA, [](PresetRecord& r) { r.modAmount[0][0] = -3.4e36f; }, false},
        {"a level of 2000 %", kParamOutLevelL, [](PresetRecord& r) { r.outLevel[0][0] = 20.0f; }, true},
        {"a huge level", kParamOutLevelR, [](PresetRecord& r) { r.outLevel[0][1] = 1.0e7f; }, false},
    };
    e.set(0, kParamSource, float(kSourceSine));
    e.set(0, kParamProcess, float(kProcessBandPass));
    e.set(0, kParamModTypeA, float(kModMix));
    e.set(0, kParamOutOnR, 1.0f);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.set(e.record());
        e.showEditScreen();
        const auto& field = e.field(0, c.p);
        ASSERT_TRUE(field.isVisible());
        char engineText[kParamTextSize];
        e.engine().formatModuleParam(0, c.p, engineText);
        const double value = e.engine().formattedParamNumber(0, c.p);
        EXPECT_TRUE(showsWhole(field)) << field.getText();
        EXPECT_TRUE(roundsTo(field.getText(), value)) << field.getText() << " for " << value;
        EXPECT_EQ(field.getText() == engineText, c.engineText) << field.getText() << " / " << engineText;
        e.editor->showEditScreen(false);
    }
    // The slider section's rows, for a slider a BPM field drives.
    editortest::SliderSectionRig rig;
    rig.rec.sliderMax[0] = 2400000.0f;
    rig.rec.sliderCurrent[0] = 1200000.25f;
    rig.rec.sliderMin[0] = -3.0e38f;
    rig.editor->refreshAll();
    rig.tick();
    const std::pair<KovEditor::LabelRow, float> rows[] = {
        {KovEditor::kMaxRow, 2400000.0f}, {KovEditor::kValueRow, 1200000.25f}, {KovEditor::kMinRow, -3.0e38f}};
    for (const auto& [row, value] : rows)
    {
        SCOPED_TRACE(row);
        EXPECT_TRUE(showsWhole(rig.row(row, 0))) << rig.text(row, 0);
        EXPECT_TRUE(roundsTo(rig.text(row, 0), value)) << rig.text(row, 0);
    }
}
