// Panel edits written through the engine: combo picks, typed values, the
// output switches and the module buttons.

#include <gtest/gtest.h>

#include <cmath>

#include "PanelTestSupport.h"

using namespace editortest;
using namespace paneltest;

// Works the module panels of the edit screen through their boxes, buttons and number fields, then
// checks the engine's record and what the panel shows. Every test builds its own editor, so no
// value carries over from one to the next. Where a test needs other values than the defaults, it
// sets them before it opens the edit screen. The record keeps output levels as fractions while the
// fields show percent, so a stored 1.0 reads 100.0.
TEST(ParamEdits, SineLfoSwitchesTheProcessToDelay)
{
    PanelEditor e;
    e.showEditScreen();
    auto& panel = e.panel(0);
    panel.sourceCombo->setSelectedId(kSourceSineLfo, juce::sendNotificationSync);
    EXPECT_EQ(e.record().sourceType[0], kSourceSineLfo);
    EXPECT_EQ(panel.processCombo->getSelectedId(), kProcessDelay);
    EXPECT_TRUE(panel.valueLabels[1]->isVisible());
    EXPECT_TRUE(panel.imageLabels[19]->isVisible());
    EXPECT_EQ(e.text(0, kParamPhase), "2.0");
    EXPECT_EQ(e.text(0, kParamProcessValue1), "40.0");
    EXPECT_EQ(panel.noteCombo->getSelectedId(), 0);
    EXPECT_EQ(panel.octaveCombo->getSelectedId(), 0);
    EXPECT_TRUE(panel.timeUnitsCombo->isVisible());
}

TEST(ParamEdits, TypedFrequencyIsNoNote)
{
    PanelEditor e;
    e.set(0, kParamSource, kSourceSine);
    e.set(0, kParamFrequency, 300.0f);
    e.showEditScreen();
    // 440 Hz is exactly the A above middle C, so the empty note and octave boxes below show that a
    // typed frequency is not matched to a note, even when one fits.
    typeInto(e.field(0, kParamFrequency), "440");
    EXPECT_EQ(e.record().frequency[0], 440.0f);
    EXPECT_EQ(e.text(0, kParamFrequency), "440.00");
    EXPECT_EQ(e.panel(0).noteCombo->getSelectedId(), 0);
    EXPECT_EQ(e.panel(0).octaveCombo->getSelectedId(), 0);

    // A new note shows the note again and the frequency it gives.
    e.panel(0).noteCombo->setSelectedId(1, juce::sendNotificationSync);
    // The octave box was empty; picking the note alone fills it with 4. The note is nine semitones
    // below the A at 440 Hz: 440 / 2^(9/12) = 261.63.
    EXPECT_EQ(e.panel(0).octaveCombo->getText(), "4");
    EXPECT_EQ(e.text(0, kParamFrequency), "261.63");
}

TEST(ParamEdits, TypedNumbers)
{
    struct Case
    {
        const char* typed;
        float stored; // NaN: unchanged
    };
    // NaN compares unequal to everything, itself included, so std::isnan has to pick it out below.
    const float unchanged = std::nanf("");
    // A leading number counts and the rest is dropped, as 12 from 12abc. Text without a number,
    // infinities and NaN are refused, and so is 1e39, which lies above the largest float of about
    // 3.4e38.
    const Case cases[] = {
        {"12abc", 12.0f}, {" 7", 7.0f}, {"-20", -20.0f}, {"x", unchanged},  {"nan", unchanged},
        {"inf", unchanged}, {"-inf", unchanged}, {"1e39", unchanged}, {"", unchanged},
    };
    for (const auto& c : cases)
    for (const bool byReturn : {true, false})
    {
        SCOPED_TRACE(c.typed);
        SCOPED_TRACE(byReturn);
        PanelEditor e;
        // 55 differs from the default of 100, so a refused entry that fell back to the default
        // would fail the test.
        e.set(0, kParamOutLevelL, 55.0f);
        e.showEditScreen();
        typeInto(e.field(0, kParamOutLevelL), c.typed, byReturn);
        const float want = std::isnan(c.stored) ? 55.0f : c.stored;
        // A typed 12 is stored as 0.12. Scaling it back by 100 can be off in the last bit, hence
        // the comparison with a tolerance.
        EXPECT_FLOAT_EQ(e.record().outLevel[0][0] * 100.0f, want);
        // A refused entry has its text replaced by the stored value, so x turns back into 55.0.
        EXPECT_EQ(e.text(0, kParamOutLevelL), juce::String(want, 1));
    }
}

TEST(ParamEdits, UnchangedCommitOfATagShowsTheValue)
{
    PanelEditor e;
    e.showEditScreen();
    auto& label = e.field(0, kParamOutLevelL);
    for (const bool byReturn : {true, false})
    {
        SCOPED_TRACE(byReturn);
        // Set again on both passes, since the first commit leaves 100.0 in the field.
        label.setText("A", juce::dontSendNotification);
        typeInto(label, "A", byReturn);
        EXPECT_EQ(label.getText(), "100.0");
        EXPECT_EQ(e.record().outLevel[0][0], 1.0f);
    }
}

TEST(ParamEdits, UnitChoices)
{
    PanelEditor e;
    e.set(0, kParamSource, kSourceSine);
    e.set(1, kParamModuleOn, 1.0f);
    e.set(1, kParamProcess, kProcessDelay);
    e.showEditScreen();
    e.panel(0).freqUnitsCombo->setSelectedId(3, juce::sendNotificationSync);
    EXPECT_EQ(e.record().freqUnits[0], kUnitsBpm);
    // The default 440 Hz in beats a minute: 440 x 60 = 26400.
    EXPECT_EQ(e.text(0, kParamFrequency), "26400.00");
    EXPECT_EQ(e.panel(0).freqUnitsCombo->getSelectedId(), 3);

    e.panel(1).timeUnitsCombo->setSelectedId(2, juce::sendNotificationSync);
    EXPECT_EQ(e.record().timeUnits[1], kTimeUnitsTempo);
    EXPECT_EQ(e.panel(1).timeUnitsCombo->getSelectedId(), 2);
}

TEST(ParamEdits, OutputSwitches)
{
    PanelEditor e;
    e.showEditScreen();
    auto& panel = e.panel(0);
    // A press toggles, so the stored values expected below hold only if the left output starts
    // switched on.
    ASSERT_TRUE(panel.outLButton->isOn());
    ASSERT_TRUE(panel.valueLabels[6]->isVisible());
    press(*panel.outLButton);
    EXPECT_EQ(e.record().outOn[0][0], 0);
    EXPECT_FALSE(panel.valueLabels[6]->isVisible());
    EXPECT_FALSE(panel.imageLabels[25]->isVisible());
    // The right output's level stays, as the two switches work apart.
    EXPECT_TRUE(panel.valueLabels[7]->isVisible());
    press(*panel.outRButton);
    EXPECT_EQ(e.record().outOn[0][1], 0);
    EXPECT_FALSE(panel.valueLabels[7]->isVisible());
    press(*panel.outLButton);
    EXPECT_EQ(e.record().outOn[0][0], 1);
    EXPECT_TRUE(panel.valueLabels[6]->isVisible());
}

TEST(ParamEdits, ModuleButtons)
{
    PanelEditor e;
    // Module 1 a delay, off; module 0 switched to a delay too.
    e.set(1, kParamProcess, kProcessDelay);
    e.set(0, kParamProcess, kProcessDelay);
    e.set(1, kParamModuleOn, 0.0f);
    {
        // The delay memory is divided under the engine's mutex, which the block releases before
        // the screen opens and buttons are pressed.
        EngineLock lock(e.engine().engineMutex);
        e.engine().allocateDelayLines();
    }
    // The share of a single delay: module 1 is set to a delay too, but does not count while it is
    // off.
    const uint32_t oneDelay = e.record().delayBufferSize;
    e.showEditScreen();
    auto& panel = e.panel(1);

    press(*panel.moduleButton);
    EXPECT_EQ(e.record().moduleOn[1], 1);
    EXPECT_LT(e.record().delayBufferSize, oneDelay) << "the delay memory is divided again";
    const uint32_t twoDelays = e.record().delayBufferSize;
    EXPECT_TRUE(panel.processCombo->isVisible());
    EXPECT_TRUE(panel.timeUnitsCombo->isVisible());
    EXPECT_FALSE(panel.valueLabels[3]->isVisible());

    press(*panel.moduleButton);
    EXPECT_EQ(e.record().moduleOn[1], 0);
    // Switching off does not divide the memory again, so the share stays at the size for two
    // delays.
    EXPECT_EQ(e.record().delayBufferSize, twoDelays);
    // The module button stays visible, as the way to switch the module on again.
    EXPECT_TRUE(panel.moduleButton->isVisible());
    EXPECT_FALSE(panel.processCombo->isVisible());
    EXPECT_FALSE(panel.outLButton->isVisible());
    EXPECT_FALSE(panel.imageLabels[27]->isVisible());
}

TEST(ParamEdits, PanelFieldsAreNotEditedFromTheMainScreen)
{
    PanelEditor e;
    auto& label = e.field(0, kParamOutLevelL);
    label.setText("20", juce::dontSendNotification);
    // setText notified nobody, so the editor's handler is called by hand. On the edit screen 20
    // would be stored as 0.2; here the default 1.0 stays.
    e.editor->labelTextChanged(&label);
    EXPECT_EQ(e.record().outLevel[0][0], 1.0f);
}
