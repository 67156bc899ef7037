// The edit screen from the keyboard: Tab's way down each panel and on to
// the next, Return on a value field, Space or Return on an output switch.
// (The focus itself needs a window: the screenshot test "keyboard" shows it.)

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "PanelTestSupport.h"

using namespace paneltest;

namespace
{
// Every control of the panels by name, "2.source" for module 2's source box.
std::map<const juce::Component*, std::string> panelControlNames(const PanelEditor& e)
{
    std::map<const juce::Component*, std::string> names;
    for (int m = 0; m < KovEditor::kModules; ++m)
    {
        auto& panel = e.panel(m);
        const std::pair<const juce::Component*, const char*> controls[] = {
            {panel.sourceCombo.get(), "source"},        {panel.noteCombo.get(), "note"},
            {panel.octaveCombo.get(), "octave"},        {panel.freqUnitsCombo.get(), "units"},
            {panel.processCombo.get(), "process"},      {panel.timeUnitsCombo.get(), "timeUnits"},
            {panel.modACombo.get(), "modA"},            {panel.modATargetCombo.get(), "targetA"},
            {panel.modBCombo.get(), "modB"},            {panel.modBTargetCombo.get(), "targetB"},
            {panel.outLButton.get(), "L"},              {panel.outRButton.get(), "R"},
            {panel.valueLabels[0].get(), "frequency"},  {panel.valueLabels[1].get(), "phase"},
            {panel.valueLabels[2].get(), "value1"},     {panel.valueLabels[3].get(), "value2"},
            {panel.valueLabels[4].get(), "amountA"},    {panel.valueLabels[5].get(), "amountB"},
            {panel.valueLabels[6].get(), "levelL"},     {panel.valueLabels[7].get(), "levelR"},
            {panel.moduleButton.get(), "button"},
        };
        for (const auto& [control, name] : controls)
            names[control] = std::to_string(m + 1) + "." + name;
    }
    return names;
}
} // namespace

TEST(Keyboard, TabRunsDownEachPanelInReadingOrderThenToTheNext)
{
    PanelEditor e(24);
    e.showEditScreen();
    const auto names = panelControlNames(e);
    std::vector<std::string> order;
    for (auto* c : e.editor->createKeyboardFocusTraverser()->getAllComponents(e.editor))
    {
        const auto name = names.find(c);
        ASSERT_NE(name, names.end()) << "only the panels' controls take Tab: " << c->getName();
        order.push_back(name->second);
    }
    // Module 1 takes stereo in without a process and has two MOD rows and
    // both outputs; module 2 is a sine LFO through a delay.
    const std::vector<std::string> firstTwo = {
        "1.source", "1.process", "1.modA", "1.targetA", "1.amountA", "1.modB", "1.targetB", "1.amountB",
        "1.L", "1.levelL", "1.R", "1.levelR",
        "2.source", "2.note", "2.octave", "2.phase", "2.frequency", "2.units", "2.process", "2.value1", "2.timeUnits",
        "2.modA", "2.targetA", "2.amountA", "2.modB", "2.targetB", "2.amountB", "2.L", "2.levelL", "2.R", "2.levelR",
    };
    ASSERT_GE(order.size(), firstTwo.size());
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + long(firstTwo.size())), firstTwo);
    // Each panel's controls come before the next panel's, and only what shows.
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_LE(order[i - 1].front(), order[i].front()) << order[i - 1] << " before " << order[i];
    for (const auto* c : e.editor->createKeyboardFocusTraverser()->getAllComponents(e.editor))
        EXPECT_TRUE(c->isVisible());
}

TEST(Keyboard, ReturnOpensAFieldAndSwitchesToggleAsAClickDoes)
{
    PanelEditor e(24);
    e.showEditScreen();
    auto& amount = e.field(0, kParamModAmountA);
    EXPECT_FALSE(amount.keyPressed(juce::KeyPress('5'))) << "other keys are the window's";
    EXPECT_FALSE(amount.isBeingEdited());
    EXPECT_TRUE(amount.keyPressed(juce::KeyPress(juce::KeyPress::returnKey)));
    ASSERT_TRUE(amount.isBeingEdited());
    amount.getCurrentTextEditor()->setText("50", false);
    amount.getCurrentTextEditor()->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    editortest::drainMessages();
    EXPECT_EQ(e.record().modAmount[0][0], 0.5f);
    EXPECT_EQ(amount.getText(), "50.0");

    auto& right = *e.panel(0).outRButton;
    const auto& level = e.field(0, kParamOutLevelR);
    EXPECT_TRUE(right.getWantsKeyboardFocus());
    for (auto key : {juce::KeyPress::spaceKey, juce::KeyPress::returnKey})
    {
        const bool wasOn = right.isOn();
        EXPECT_TRUE(right.keyPressed(juce::KeyPress(key)));
        EXPECT_NE(right.isOn(), wasOn);
        EXPECT_EQ(e.record().outOn[0][1], wasOn ? 0 : 1);
        EXPECT_EQ(level.isVisible(), !wasOn);
    }
    // The module buttons take neither the focus nor keys.
    auto& button = *e.panel(0).moduleButton;
    EXPECT_FALSE(button.getWantsKeyboardFocus());
    EXPECT_FALSE(button.keyPressed(juce::KeyPress(juce::KeyPress::spaceKey)));
    EXPECT_TRUE(button.isOn());
}
