// The edit screen's panels: layout, the visibility rules, the note display,
// and syncs that show the engine without writing it.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "PanelTestSupport.h"

using namespace editortest;
using namespace paneltest;

namespace
{
// A panel control by a short name: a parameter's value field "f8", a
// picture "i19", or a combo box by its role.
juce::Component* control(KovModule& panel, const std::string& name)
{
    // The digits after the letter are a parameter number, which paramLabelSlot() turns into a
    // place among the value fields. This test and the next look at the first letter alone, so no
    // role name below may begin with f or i.
    if (name[0] == 'f')
        return panel.valueLabels[size_t(KovModule::paramLabelSlot(std::stoi(name.substr(1))))].get();
    // A picture's number is its index as it stands: "i19" is imageLabels[19].
    if (name[0] == 'i')
        return panel.imageLabels[size_t(std::stoi(name.substr(1)))].get();
    if (name == "source") return panel.sourceCombo.get();
    if (name == "process") return panel.processCombo.get();
    if (name == "note") return panel.noteCombo.get();
    if (name == "octave") return panel.octaveCombo.get();
    if (name == "units") return panel.freqUnitsCombo.get();
    if (name == "time") return panel.timeUnitsCombo.get();
    if (name == "modA") return panel.modACombo.get();
    if (name == "modB") return panel.modBCombo.get();
    if (name == "targetA") return panel.modATargetCombo.get();
    if (name == "targetB") return panel.modBTargetCombo.get();
    if (name == "outL") return panel.outLButton.get();
    if (name == "outR") return panel.outRButton.get();
    // A misspelt name in one of the tables shows up here as a failure that quotes it.
    ADD_FAILURE() << "no control " << name;
    return nullptr;
}

// Gathers the combo boxes, switches, value fields and pictures of one panel. The module button is
// left out because it stays visible while its module is off; tests check it separately.
std::vector<juce::Component*> everyControl(KovModule& panel)
{
    std::vector<juce::Component*> all;
    for (const char* name : {"source", "process", "note", "octave", "units", "time", "modA", "modB", "targetA",
                             "targetB", "outL", "outR"})
        all.push_back(control(panel, name));
    for (auto& label : panel.valueLabels)
        all.push_back(label.get());
    for (auto& image : panel.imageLabels)
        all.push_back(image.get());
    return all;
}

// The ids in list order, so that both the order and the gaps between ids can be compared.
std::vector<int> itemIds(const juce::ComboBox& box)
{
    std::vector<int> ids;
    for (int i = 0; i < box.getNumItems(); ++i)
        ids.push_back(box.getItemId(i));
    return ids;
}
}

TEST(ModulePanels, LayoutAndStyle)
{
    PanelEditor e;
    auto& p5 = e.panel(5);
    // Panel 5 is column 1, row 1, so its controls lie 179 pixels right of and 192 below those of
    // panel 0: a source box at (14, 110) there is at (193, 302) here.
    EXPECT_EQ(p5.sourceCombo->getPosition(), juce::Point<int>(193, 302));
    EXPECT_EQ(p5.outLButton->getPosition(), juce::Point<int>(220, 428));
    EXPECT_EQ(e.panel(3).outRButton->getPosition(), juce::Point<int>(651, 236));
    // Picture 17 (frequency) of panel 6, column 2 row 1: its table place + (9, 77).
    EXPECT_EQ(e.panel(6).imageLabels[17]->getPosition(), juce::Point<int>(77 + 9 + 358, 22 + 77 + 192));
    // A picture's tag is 10000 plus its index, well apart from the small tags of the controls.
    EXPECT_EQ(e.panel(6).imageLabels[17]->getTag(), 10017);
    // The L and R switches of a panel are eight tags apart, as many as there are modules.
    EXPECT_EQ(p5.outLButton->getTag(), 27);
    EXPECT_EQ(p5.outRButton->getTag(), 35);
    // The output level runs from the switch's right edge to its percent sign.
    const auto level = p5.valueLabels[6]->getBounds();
    EXPECT_EQ(level.getX(), p5.outLButton->getRight());
    // One pixel stays free between the field and the sign.
    EXPECT_EQ(level.getRight(), p5.imageLabels[25]->getX() - 1);
    EXPECT_EQ(level.getHeight(), p5.outLButton->getHeight());

    // The ids have gaps, 2, 7 and 13 being absent, so an item's place in the list must not be
    // taken for its id: the second item has id 3.
    EXPECT_EQ(itemIds(*p5.sourceCombo), (std::vector<int> {1, 3, 4, 5, 6, 8, 9, 10, 11, 12, 14}));
    EXPECT_EQ(p5.sourceCombo->getName(), "SOURCE");
    EXPECT_EQ(p5.timeUnitsCombo->getName(), "PROCESS val 2");
    for (const char* name : {"source", "process", "modA", "targetB", "time"})
    {
        // control() returns a plain Component; the names in this loop are all combo boxes, which
        // the cast relies on.
        auto& box = *dynamic_cast<juce::ComboBox*>(control(p5, name));
        EXPECT_EQ(box.findColour(juce::ComboBox::textColourId), juce::Colours::black) << name;
        EXPECT_EQ(box.findColour(juce::ComboBox::backgroundColourId), juce::Colour(232, 255, 255)) << name;
        EXPECT_EQ(box.findColour(juce::ComboBox::buttonColourId), juce::Colour(0, 0, 139)) << name;
        EXPECT_FALSE(box.isTextEditable()) << name;
    }
    auto& value = *p5.valueLabels[0];
    EXPECT_EQ(value.findColour(juce::Label::textColourId), juce::Colours::black);
    EXPECT_EQ(value.findColour(juce::Label::backgroundColourId), juce::Colour(232, 255, 255));
    EXPECT_EQ(value.getFont().getHeight(), 9.0f);
    // Unlike the label rows of the main screen, which open on one click.
    EXPECT_FALSE(value.isEditableOnSingleClick());
    EXPECT_TRUE(value.isEditableOnDoubleClick());

    // The process and MOD kind boxes and the switches lie above what was made before them.
    const int source = e.editor->getIndexOfChildComponent(p5.sourceCombo.get());
    const int note = e.editor->getIndexOfChildComponent(p5.noteCombo.get());
    const int process = e.editor->getIndexOfChildComponent(p5.processCombo.get());
    // A higher child index lies in front, so the order from back to front is note, source,
    // process, switch.
    EXPECT_GT(source, note);
    EXPECT_GT(process, source);
    EXPECT_GT(e.editor->getIndexOfChildComponent(p5.outRButton.get()), process);
}

TEST(ModulePanels, EveryComboReportsToTheEditorOnce)
{
    PanelEditor e;
    e.showEditScreen();
    auto& panel = e.panel(0);
    // Picked items reach the engine, through the one registration each box has.
    panel.modACombo->setSelectedId(kModRing, juce::sendNotificationSync);
    // The synchronous notification calls the listeners before setSelectedId() returns, so the
    // record can be read at once.
    EXPECT_EQ(e.record().modType[0][0], kModRing);
    panel.processCombo->setSelectedId(kProcessLowPass, juce::sendNotificationSync);
    EXPECT_EQ(e.record().processType[0], kProcessLowPass);
    // Takes away the editor's registration. If a pick still reached the engine after this, there
    // would be a second path, and one pick would be handled twice.
    for (auto* box : {panel.processCombo.get(), panel.sourceCombo.get(), panel.modACombo.get()})
        box->removeListener(e.editor);
    panel.processCombo->setSelectedId(kProcessDelay, juce::sendNotificationSync);
    panel.modACombo->setSelectedId(kModMix, juce::sendNotificationSync);
    // The record keeps the low pass and the ring from before, although the boxes now show a delay
    // and a mix.
    EXPECT_EQ(e.record().processType[0], kProcessLowPass);
    EXPECT_EQ(e.record().modType[0][0], kModRing);
}

TEST(ModulePanels, ValueFieldOpensItsEditorOnADoubleClickOnly)
{
    PanelEditor e;
    e.showEditScreen();
    // Held as a Component, through which the mouse handlers can be called.
    juce::Component& label = e.field(0, kParamOutLevelL);
    const auto at = mouseAt(label, {3, 3}, kLeft, nextClickTime());
    label.mouseDown(at);
    label.mouseUp(at);
    // Looked up through the field again, since a plain Component has no text editor to ask for.
    EXPECT_EQ(e.field(0, kParamOutLevelL).getCurrentTextEditor(), nullptr);
    label.mouseDoubleClick(at);
    EXPECT_NE(e.field(0, kParamOutLevelL).getCurrentTextEditor(), nullptr);
    // Closes the field and discards its text, so nothing is entered while the editor is torn down.
    e.field(0, kParamOutLevelL).hideEditor(true);
}

TEST(ModulePanels, ShowOnlyWhatTheModuleCallsFor)
{
    // One setting of the module with the controls that must and must not show. A control in
    // neither list is not checked.
    struct Case
    {
        const char* name;
        // Runs before the edit screen opens, so the panel has to work out what to show from the
        // stored values.
        std::function<void(PanelEditor&)> setUp;
        std::vector<std::string> shown, hidden;
    };
    // This has to remain a constant known at compile time, because the lambdas below use it
    // without capturing it.
    const int m = 2;
    const Case cases[] = {
        {"Noise + Delay",
         [](PanelEditor& e) {
             // The two settings act on different parts: noise leaves the frequency and phase
             // fields away, and the delay brings one value with its time units.
             e.set(m, kParamSource, kSourceNoise);
             e.set(m, kParamProcess, kProcessDelay);
         },
         {"source", "process", "f13", "i4", "time"},
         {"f8", "note", "octave", "units", "f11", "i17", "i18", "i19", "i20", "f14"}},
        {"Sine LFO",
         [](PanelEditor& e) { e.set(m, kParamSource, kSourceSineLfo); },
         {"f8", "note", "octave", "units", "i17", "f11", "i19"},
         {"i18", "i20"}},
        {"PitchTrack + Left In",
         [](PanelEditor& e) { e.set(m, kParamProcess, kProcessPitchTrack); },
         {"f11", "i20", "f13", "f14", "i2", "i7", "i6"},
         {"time", "f8", "i18", "i19", "i4"}},
        {"Raise to Pwr 2",
         [](PanelEditor& e) { e.set(m, kParamProcess, kProcessPower); },
         {"f13", "i14"},
         {"i13", "i15", "i16", "f14", "time"}},
        {"Raise to Pwr -3",
         [](PanelEditor& e) {
             // One of the pictures i13 to i16 follows the number. A negative value gets one too:
             // -3 shows i15 and none of the others.
             e.set(m, kParamProcess, kProcessPower);
             e.set(m, kParamProcessValue1, -3.0f);
         },
         {"i15"},
         {"i13", "i14", "i16"}},
        {"Raise to Pwr 2.5",
         [](PanelEditor& e) {
             // A fraction is not cut down to its whole part: 2.5 shows i16, not the i14 that 2
             // has.
             e.set(m, kParamProcess, kProcessPower);
             e.set(m, kParamProcessValue1, 2.5f);
         },
         {"i16"},
         {"i13", "i14", "i15"}},
        {"MOD A none, MOD B Ring",
         [](PanelEditor& e) { e.set(m, kParamModTypeB, kModRing); },
         {"modA", "modB", "targetB", "f21", "i23", "i21"},
         {"targetA", "f18", "i22"}},
        {"no MOD",
         [](PanelEditor&) {},
         {"modA", "modB", "i29"},
         {"targetA", "targetB", "f18", "f21", "i21", "i22", "i23", "f13", "f14", "time"}},
        {"L off, R on",
         [](PanelEditor& e) { e.set(m, kParamOutOnL, 0.0f); },
         {"outL", "outR", "i24", "f26", "i26"},
         {"f25", "i25"}},
    };
    // Each case gets a fresh editor, so no setting is carried over from the one before.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        PanelEditor e;
        // Without this the panel would show nothing but its button, whatever the case sets.
        e.set(m, kParamModuleOn, 1.0f);
        c.setUp(e);
        e.showEditScreen();
        auto& panel = e.panel(m);
        EXPECT_TRUE(panel.moduleButton->isVisible());
        for (const auto& name : c.shown)
            EXPECT_TRUE(control(panel, name)->isVisible()) << name;
        for (const auto& name : c.hidden)
            EXPECT_FALSE(control(panel, name)->isVisible()) << name;
    }
}

TEST(ModulePanels, ModuleOffShowsOnlyItsButton)
{
    PanelEditor e;
    // The delay would show a value and its time units if the module were on, so there is something
    // that has to stay hidden.
    e.set(1, kParamProcess, kProcessDelay);
    e.showEditScreen();
    auto& panel = e.panel(1);
    EXPECT_TRUE(panel.moduleButton->isVisible());
    EXPECT_FALSE(panel.moduleButton->isOn());
    for (auto* c : everyControl(panel))
        EXPECT_FALSE(c->isVisible());
    // Module 0 is on and shows its parts.
    EXPECT_TRUE(e.panel(0).sourceCombo->isVisible());

    // Back to the main screen: nothing of any panel stays.
    e.editor->showEditScreen(false);
    for (int m = 0; m < 8; ++m)
    {
        // Here the button has to go as well, in contrast to a module that is merely off.
        EXPECT_FALSE(e.panel(m).moduleButton->isVisible());
        for (auto* c : everyControl(e.panel(m)))
            EXPECT_FALSE(c->isVisible());
    }
}

// In the table of cases the module is already on when the screen opens. Here it is switched on by
// a press while the screen shows, and the suffix has to appear on that path too.
TEST(ModulePanels, SwitchedOnRaiseToPowerShowsItsSuffix)
{
    PanelEditor e;
    e.set(3, kParamProcess, kProcessPower);
    e.showEditScreen();
    auto& panel = e.panel(3);
    press(*panel.moduleButton);
    ASSERT_TRUE(panel.moduleButton->isOn());
    EXPECT_TRUE(panel.imageLabels[14]->isVisible());
    EXPECT_TRUE(panel.valueLabels[2]->isVisible());
}

// An id of 0 means "nothing selected" to a JUCE combo box, so a stored 0 passed on unchanged would
// leave the box without its text. It has to be shown as the item for no process.
TEST(ModulePanels, StoredProcessZeroShowsNoProcess)
{
    PanelEditor e;
    e.record().processType[0] = 0;
    e.showEditScreen();
    EXPECT_EQ(e.panel(0).processCombo->getSelectedId(), kProcessNone);
    EXPECT_EQ(e.panel(0).processCombo->getText(), "No Process");
}

TEST(ModulePanels, NoteDisplayFollowsTemperedFrequencies)
{
    PanelEditor e;
    e.set(0, kParamSource, kSourceSine);
    e.set(1, kParamModuleOn, 1.0f);
    e.set(1, kParamSource, kSourceSine);
    // 445 Hz lies between A at 440 and A sharp at about 466.16, so it matches no tempered note.
    e.set(1, kParamFrequency, 445.0f);
    e.showEditScreen();
    auto& a = e.panel(0);
    EXPECT_EQ(a.noteCombo->getText(), "A");
    EXPECT_EQ(a.octaveCombo->getText(), "4");
    EXPECT_EQ(a.freqUnitsCombo->getText(), "Hz");
    EXPECT_EQ(e.text(0, kParamFrequency), "440.00");
    auto& off = e.panel(1);
    // Id 0 means that no item is selected; the box then draws its "-" text. The frequency field
    // still shows the exact value.
    EXPECT_EQ(off.noteCombo->getSelectedId(), 0);
    EXPECT_EQ(off.octaveCombo->getSelectedId(), 0);
    EXPECT_EQ(off.noteCombo->getTextWhenNothingSelected(), "-");
    EXPECT_EQ(off.octaveCombo->getTextWhenNothingSelected(), "-");
    EXPECT_EQ(e.text(1, kParamFrequency), "445.00");
}

// Opening the edit screen, refreshing it and going back all copy engine values into controls. If a
// control reported such a change as a pick, the record would be altered just by looking at it.
TEST(ModulePanels, SyncsWriteNothing)
{
    // Program 0 as stored, and with receiving modules that name no module.
    for (const uint16_t target : {uint16_t(0xFFFE), uint16_t(8), uint16_t(0xFFFF)})
    {
        SCOPED_TRACE(target);
        PanelEditor e(0);
        auto& r = e.record();
        // Stays -1 while no module has been altered, which also skips the check of the target box
        // below.
        int changed = -1;
        // 0xFFFE is this test's own mark for leaving the program as stored. Of the others, 8 is
        // one past the last module index, 7.
        if (target != 0xFFFE)
            for (int m = 0; m < 8 && changed < 0; ++m)
                if (r.moduleOn[m] == 1)
                {
                    // The first module that is on is used, since its panel shows its parts. The
                    // kind set below gives the row a receiving module to display.
                    r.modTarget[m][0] = target;
                    r.modType[m][0] = kModAmpl;
                    changed = m;
                }
        // Copied after the bad target is written, so the comparison covers just what the editor
        // does.
        std::vector<char> before(sizeof(PresetRecord));
        std::memcpy(before.data(), &r, sizeof(PresetRecord));

        auto& edit = *e.editor->getControl(KovEditor::kTagEditScreen);
        press(edit);
        ASSERT_FALSE(e.editor->isMainScreen());
        // Lets anything the switch has queued run now, so a delayed write would also be caught.
        drainMessages();
        if (changed >= 0)
        {
            // Item ids are the module index plus one, so a target of 8 would need id 9, which no
            // module has. The box shows nothing selected instead of a wrong module.
            EXPECT_EQ(e.panel(changed).modATargetCombo->getSelectedId(), 0);
            EXPECT_EQ(e.panel(changed).modATargetCombo->getTextWhenNothingSelected(), "-");
        }
        e.editor->refreshAll();
        drainMessages();
        press(edit);
        drainMessages();
        EXPECT_TRUE(e.editor->isMainScreen());
        // The bad target has to survive too: showing it as "-" must not correct it in the record.
        EXPECT_EQ(std::memcmp(before.data(), &r, sizeof(PresetRecord)), 0);
    }
}

TEST(ModulePanels, ReceivingModulePickWrites)
{
    PanelEditor e;
    e.set(0, kParamModTypeA, kModRing);
    e.record().modTarget[0][0] = 0xFFFF;
    e.showEditScreen();
    // Id 4 is the fourth module, stored as index 3. Starting from 0xFFFF, a stored 3 can come from
    // this pick alone.
    e.panel(0).modATargetCombo->setSelectedId(4, juce::sendNotificationSync);
    EXPECT_EQ(e.record().modTarget[0][0], 3);
}
