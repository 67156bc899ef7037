// Module fields linked to sliders: the linking clicks, their refusals, the
// question about slave fields, the units propagation and the Alt watch.

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "HostEar.h"
#include "PanelTestSupport.h"
#include "plugin/RecordText.h"

using namespace editortest;
using namespace paneltest;

namespace
{
// Clicks and types into module fields and follows the result through the slider tables of the
// engine's record. Entry 0 of a slider's target list is its master and the later entries are
// slaves, each with a factor that is the slave's value divided by the master's. An edit of a
// master with slaves waits for the user's answer: OK moves the slaves along and keeps their
// factors, Cancel keeps their values and works the factors out anew. Dialog answers arrive as
// messages, so the tests drain the queue before they look at the record.
constexpr int kFreq = kParamFrequency;
// Module 0's codes start at 8 and module 1's at 38, 30 apart. No field has code 0, which leaves 0
// to mean an empty entry in a target list.
constexpr int64_t code(int m, int p) { return 8 + 30 * m + p; }

// Modules 0 and 1 sine oscillators at 440 and 220 Hz, on the edit screen.
struct Linking : PanelEditor
{
    Linking()
    {
        set(0, kParamSource, kSourceSine);
        set(1, kParamModuleOn, 1.0f);
        set(1, kParamSource, kSourceSine);
        set(1, kParamFrequency, 220.0f);
        // Opened last, so that the panels start out with the values set above.
        showEditScreen();
    }
    // Slider 0 with module 0's frequency as master and module 1's as slave.
    void linkMasterAndSlave()
    {
        // The order matters: the plain Alt click makes the slider, and the Shift click adds to the
        // last slider there is. With no slider yet, the Shift click would make module 1's field a
        // master. The slave's factor becomes 220 / 440 = 0.5.
        clickField(field(0, kFreq), kAlt);
        clickField(field(1, kFreq), kAlt | kShift);
    }
    // Copies the bytes of the whole record, so a comparison also catches changes in fields that a
    // test does not name.
    std::vector<char> snapshot() const
    {
        std::vector<char> bytes(sizeof(PresetRecord));
        std::memcpy(bytes.data(), &record(), sizeof(PresetRecord));
        return bytes;
    }
    // Stricter than comparing values: a 0.0 that became -0.0 counts as a change. It looks at the
    // record current now, so after a program change the bytes must come from the new program.
    bool unchangedSince(const std::vector<char>& bytes) const
    {
        return std::memcmp(bytes.data(), &record(), sizeof(PresetRecord)) == 0;
    }
    // Gives an empty text when no dialog is open, so that a missing dialog fails a comparison
    // instead of crashing the test.
    juce::String dialogHeading() const
    {
        auto* dialog = editor->getOpenDialog();
        return dialog != nullptr ? dialog->getHeading() : juce::String();
    }
};

// Clicks the open dialog's OK or Cancel button and lets the answer arrive.
void answer(KovEditor& editor, bool ok)
{
    // A failed assertion here leaves this helper only; the calling test goes on.
    auto* dialog = editor.getOpenDialog();
    ASSERT_NE(dialog, nullptr);
    for (auto* child : dialog->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*>(child))
            if (button->getButtonText() == (ok ? "OK" : "Cancel"))
                button->triggerClick();
    // triggerClick posts the click rather than running it, so the dialog outlives the loop over
    // its children, and nothing is answered until the messages run.
    drainMessages();
}

const char* const kQuestion =
    "This (master) field is linked to other (slave) fields.\nDo you want changes in this field to affect the slave fields?";
}

TEST(SliderLinking, AltClicksLinkUnlinkAndClear)
{
    Linking e;
    auto& r = e.record();
    clickField(e.field(0, kFreq), kAlt);
    EXPECT_EQ(r.sliderTarget[0][0], code(0, kFreq));
    EXPECT_EQ(r.sliderTarget[0][1], 0);
    EXPECT_EQ(r.sliderMin[0], 0.0f);
    // A new slider runs from 0 to twice the field's value and stands in the middle: 2 x 440 = 880,
    // current 440.
    EXPECT_EQ(r.sliderMax[0], 880.0f);
    EXPECT_EQ(r.sliderCurrent[0], 440.0f);
    EXPECT_STREQ(r.sliderName[0], "Freq Hz");
    // A linked field shows its slider's letter instead of its value, A for slider 0 and B for
    // slider 1. A slave adds an apostrophe.
    EXPECT_EQ(e.text(0, kFreq), "A");

    clickField(e.field(1, kFreq), kAlt | kShift);
    EXPECT_EQ(r.sliderTarget[0][1], code(1, kFreq));
    EXPECT_EQ(r.sliderScale[0][1], 0.5f);
    EXPECT_EQ(e.text(1, kFreq), "A'");

    // A second slider, then the first one's master unlinked: the second moves down.
    clickField(e.field(1, kParamOutLevelL), kAlt);
    EXPECT_EQ(r.sliderTarget[1][0], code(1, kParamOutLevelL));
    EXPECT_EQ(e.text(1, kParamOutLevelL), "B");
    // An Alt click on a master that is already linked removes its slider together with the slaves.
    // Slider 1 then moves to place 0, so its field's tag changes from B to A.
    clickField(e.field(0, kFreq), kAlt);
    EXPECT_EQ(r.sliderTarget[0][0], code(1, kParamOutLevelL));
    EXPECT_EQ(r.sliderTarget[1][0], 0);
    EXPECT_EQ(e.text(1, kParamOutLevelL), "A");
    EXPECT_EQ(e.text(0, kFreq), "440.00");
    EXPECT_EQ(e.text(1, kFreq), "220.00");

    // Alt with Command or Ctrl clears all the sliders, whichever field is clicked. The phase
    // clicked here is unlinked and zero, which would be refused as a link.
    for (int keys : {kCommand, kCtrl})
    {
        SCOPED_TRACE(keys);
        // On the first pass slider 0 still holds the output level from above, so this pair goes to
        // slider 1 and two sliders are cleared. The second pass starts with none.
        e.linkMasterAndSlave();
        clickField(e.field(1, kParamPhase), kAlt | keys);
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ(r.sliderTarget[k][0], 0) << k;
        EXPECT_EQ(e.text(0, kFreq), "440.00");
        EXPECT_EQ(e.text(1, kParamOutLevelL), "100.0");
    }
}

TEST(SliderLinking, WithoutAltOnlyMarkerModeLinks)
{
    Linking e;
    clickField(e.field(0, kFreq), 0);
    clickField(e.field(0, kFreq), kShift);
    EXPECT_EQ(e.record().sliderTarget[0][0], 0);
    EXPECT_EQ(e.text(0, kFreq), "440.00");

    press(*e.editor->getControl(KovEditor::kTagMarkerMode));
    ASSERT_TRUE(e.editor->isMarkerModeOn());
    // In marker mode a click without keys links as an Alt click does.
    clickField(e.field(0, kFreq), 0);
    EXPECT_EQ(e.record().sliderTarget[0][0], code(0, kFreq));
    EXPECT_EQ(e.text(0, kFreq), "A");
    // Marker mode off puts the values back.
    press(*e.editor->getControl(KovEditor::kTagMarkerMode));
    EXPECT_EQ(e.text(0, kFreq), "440.00");

    // The main screen never links.
    e.editor->showEditScreen(false);
    clickField(e.field(1, kFreq), kAlt);
    // Slider 0 was taken in marker mode above, so a link made here would land in slider 1.
    EXPECT_EQ(e.record().sliderTarget[1][0], 0);
}

TEST(SliderLinking, RefusedClicksChangeNothing)
{
    struct Case
    {
        const char* name;
        void (*setUp)(Linking&);
        int m, p, keys;
        const char* alert;
    };
    const Case cases[] = {
        {"all seven sliders used",
         [](Linking& e) {
             // A slider counts as used once its entry 0 is not zero, so the same field can stand
             // in for seven different ones.
             for (int k = 0; k < 7; ++k)
                 e.record().sliderTarget[k][0] = uint16_t(code(7, kParamOutLevelL));
         },
         0, kFreq, kAlt, "There was no available marker"},
        {"the last slider's list full",
         [](Linking& e) {
             // Entry 0 is the master and the other 15 are slaves, which leaves the Shift click no
             // free entry.
             for (int j = 0; j < 16; ++j)
                 e.record().sliderTarget[0][j] = uint16_t(code(7, kParamOutLevelL));
         },
         0, kFreq, kAlt | kShift, "There was no available marker"},
        {"zero field, plain", [](Linking&) {}, 0, kParamPhase, kAlt, "You can't link from a field whose value is zero"},
        {"zero field, Shift",
         [](Linking& e) { clickField(e.field(0, kFreq), kAlt); },
         1, kParamPhase, kAlt | kShift, "You can't link to a field whose value is zero"},
        {"master value zero",
         [](Linking& e) {
             // Linked while the level is still 100, since a zero field cannot start a slider, and
             // set to zero afterwards. A slave's factor is its value divided by the master's, so a
             // master at zero allows none.
             clickField(e.field(0, kParamOutLevelL), kAlt);
             e.set(0, kParamOutLevelL, 0.0f);
         },
         1, kFreq, kAlt | kShift, "You can't link to a marker whose master value is zero"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Linking e;
        c.setUp(e);
        // Taken after the setup, which changes the record itself.
        const auto before = e.snapshot();
        clickField(e.field(c.m, c.p), c.keys);
        // Checked both while the alert is open and after it closes, so neither the click nor its
        // OK may store anything.
        EXPECT_TRUE(e.unchangedSince(before));
        ASSERT_NE(e.editor->getOpenDialog(), nullptr);
        // The alert carries its message as the heading and the program's name as the text.
        EXPECT_EQ(e.dialogHeading(), c.alert);
        EXPECT_EQ(e.editor->getOpenDialog()->getText(), "Korvane");
        EXPECT_FALSE(e.editor->getOpenDialog()->hasCancel());
        answer(*e.editor, true);
        EXPECT_TRUE(e.unchangedSince(before));
    }
}

TEST(SliderLinking, ShiftWithNoSliderMakesANewOne)
{
    Linking e;
    auto& r = e.record();
    // Leftovers of an unused slider. The new link has to overwrite them, or the slider would keep
    // a maximum of 5 below its value of 220.
    std::strcpy(r.sliderName[0], "old");
    r.sliderMax[0] = 5.0f;
    clickField(e.field(1, kFreq), kAlt | kShift);
    EXPECT_EQ(r.sliderTarget[0][0], code(1, kFreq));
    // The range follows the clicked field, not module 0's frequency: 2 x 220 = 440.
    EXPECT_EQ(r.sliderMax[0], 440.0f);
    EXPECT_EQ(r.sliderCurrent[0], 220.0f);
    EXPECT_STREQ(r.sliderName[0], "Freq Hz");
    EXPECT_EQ(e.text(1, kFreq), "A");
}

TEST(SliderLinking, SliderNamesKeepTheLabelsBytes)
{
    Linking e;
    // The phase starts at zero, and a zero field would be refused.
    e.set(0, kParamPhase, 90.0f);
    clickField(e.field(0, kParamPhase), kAlt);
    // The record keeps the single byte A1, the degree sign in Mac Roman. The label on the main
    // screen shows the same sign as Unicode, whose UTF-8 form is C2 B0.
    EXPECT_STREQ(e.record().sliderName[0], "\xA1 InitPhase");
    e.editor->showEditScreen(false);
    EXPECT_EQ(e.editor->getRowLabel(KovEditor::kNameRow, 0)->getText(), juce::String::fromUTF8("\xC2\xB0 InitPhase"));
}

TEST(SliderLinking, MasterEditAsksAboutItsSlaves)
{
    for (const bool ok : {true, false})
    {
        SCOPED_TRACE(ok);
        Linking e;
        auto& r = e.record();
        e.linkMasterAndSlave();
        const auto before = e.snapshot();
        typeInto(e.field(0, kFreq), "1000");
        EXPECT_EQ(e.dialogHeading(), kQuestion);
        EXPECT_TRUE(e.editor->getOpenDialog()->hasCancel());
        EXPECT_TRUE(e.unchangedSince(before)) << "nothing of the edit is stored before the answer";
        // Nothing holds the engine while the question is open.
        ASSERT_TRUE(e.engine().engineMutex->tryLock());
        e.engine().engineMutex->unlock();

        answer(*e.editor, ok);
        EXPECT_EQ(e.editor->getOpenDialog(), nullptr);
        EXPECT_EQ(r.frequency[0], 1000.0f);
        EXPECT_EQ(r.sliderMin[0], 0.0f);
        // 1000 lies above the old maximum of 880, so the range grows just far enough to hold it.
        EXPECT_EQ(r.sliderMax[0], 1000.0f);
        EXPECT_EQ(r.sliderCurrent[0], 1000.0f);
        // With OK the slave follows its factor, 1000 x 0.5 = 500. With Cancel it stays at 220 and
        // the factor becomes 220 / 1000 = 0.22, so that a later slider move starts from the value
        // it has.
        EXPECT_EQ(r.frequency[1], ok ? 500.0f : 220.0f);
        EXPECT_FLOAT_EQ(r.sliderScale[0][1], ok ? 0.5f : 0.22f);
        if (ok)
        {
            EXPECT_EQ(e.text(1, kFreq), "500.00");
        }

        // The same field again: no question, the same answer.
        typeInto(e.field(0, kFreq), "900");
        EXPECT_EQ(e.editor->getOpenDialog(), nullptr);
        EXPECT_EQ(r.sliderMax[0], 1000.0f);
        EXPECT_EQ(r.sliderCurrent[0], 900.0f);
        EXPECT_EQ(r.frequency[1], ok ? 450.0f : 220.0f);
        EXPECT_FLOAT_EQ(r.sliderScale[0][1], ok ? 0.5f : 220.0f / 900.0f);

        // Another field in between: the question comes again. A refused
        // entry is no edit: it asks nothing and changes nothing.
        typeInto(e.field(1, kParamOutLevelL), "50");
        // Taken after the level edit, so that the comparison covers the refused entry alone.
        const auto typed = e.snapshot();
        typeInto(e.field(0, kFreq), "abc");
        EXPECT_EQ(e.editor->getOpenDialog(), nullptr);
        EXPECT_TRUE(e.unchangedSince(typed));
        typeInto(e.field(0, kFreq), "800");
        EXPECT_EQ(e.dialogHeading(), kQuestion);
        answer(*e.editor, ok);
    }
}

// The host changes the program under the question, and back: the preparation
// applies every slider to its targets, and the slaves must not move by the
// typed value. The question closes as Cancel; the edit lands in the program
// it was made in only if that program is current again.
TEST(SliderLinking, AProgramChangeUnderTheQuestionClosesItAsCancel)
{
    const struct
    {
        const char* what;
        void (*change)(Linking&);
        bool back;
    } cases[] = {
        {"the host, away and back",
         [](Linking& e) {
             e.processor.setCurrentProgram(0);
             e.processor.setCurrentProgram(kDefaultProgram);
         },
         true},
        {"the host's thread, away and back",
         [](Linking& e) {
             // The change comes from outside the message thread and the thread is joined first, so
             // draining the messages lets the editor react to both changes together.
             std::thread([&e] {
                 e.processor.setCurrentProgram(0);
                 e.processor.setCurrentProgram(kDefaultProgram);
             }).join();
             drainMessages();
         },
         true},
        {"MIDI, away and back within a tick",
         [](Linking& e) {
             e.engine().selectProgramFromMidi(1, 0);
             // By the tick the program has its old number again, so comparing numbers alone would
             // miss that it changed in between.
             e.engine().selectProgram(kDefaultProgram, 1);
             e.editor->timerCallback();
         },
         true},
        {"the host, away", [](Linking& e) { e.processor.setCurrentProgram(0); }, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Linking e;
        // Bound to the bank's slot rather than to the current record, so it still means the edited
        // program after a change.
        auto& r = e.engine().bank[kDefaultProgram];
        e.linkMasterAndSlave();
        typeInto(e.field(0, kFreq), "1000");
        ASSERT_EQ(e.dialogHeading(), kQuestion);
        // A copy from before the change, to show that the typed value does not end up in program
        // 0.
        const auto other = e.engine().bank[0];
        c.change(e);
        drainMessages();
        EXPECT_EQ(e.editor->getOpenDialog(), nullptr) << "closed without an answer";
        EXPECT_EQ(r.frequency[1], 220.0f) << "the slave kept its value";
        // Back in its program the edit is stored as after Cancel, with a factor of 220 / 1000 =
        // 0.22. Away from it the edit is dropped, and 440 and 0.5 remain.
        EXPECT_EQ(r.frequency[0], c.back ? 1000.0f : 440.0f);
        EXPECT_EQ(r.sliderCurrent[0], c.back ? 1000.0f : 440.0f);
        EXPECT_FLOAT_EQ(r.sliderScale[0][1], c.back ? 0.22f : 0.5f);
        EXPECT_EQ(std::memcmp(&other, &e.engine().bank[0], sizeof other), 0) << "the other program is untouched";
        if (c.back)
        {
            // Answered as Cancel: the next edit of the field keeps the slaves.
            typeInto(e.field(0, kFreq), "900");
            EXPECT_EQ(e.editor->getOpenDialog(), nullptr);
            EXPECT_EQ(r.frequency[1], 220.0f);
        }
    }
}

// A typed master value moves its slider, which the host hears as one edit
// once the answer came, held open to the editor's next tick well after it;
// the slaves' answer changes no slider.
TEST(SliderLinking, AMasterEditIsAnEditOfItsSliderForTheHost)
{
    Linking e;
    double now = 0.0;
    // The test moves this clock by hand, so the time an edit is held open passes without waiting.
    e.editor->setClock([&now] { return now; });
    HostEar ear;
    e.processor.addListener(&ear);
    e.linkMasterAndSlave();
    EXPECT_TRUE(ear.edits().empty()) << "linking sets no slider value";
    typeInto(e.field(0, kFreq), "1000");
    EXPECT_TRUE(ear.edits().empty()) << "nothing before the answer";
    answer(*e.editor, true);
    // The edit has begun and carries its value, but it is still open. Its end, the e, comes with a
    // tick once kHeldEditMs have passed.
    EXPECT_EQ(ear.edits(), Edits{"0:bv"});
    EXPECT_EQ(ear.lastValue(0), e.engine().getSliderNormalized(0));
    now += KovEditor::kHeldEditMs;
    e.editor->timerCallback();
    EXPECT_EQ(ear.edits(), Edits{"0:bve"});
    typeInto(e.field(1, kFreq), "300");
    typeInto(e.field(0, kFreq), "1000");
    // Lets the hold time pass again, so an edit begun by either entry would have shown up in full.
    now += KovEditor::kHeldEditMs;
    e.editor->timerCallback();
    EXPECT_EQ(ear.edits(), Edits{"0:bve"}) << "a slave edit sets its factor only; the master's value is the one it has";
    // The listener is destroyed before the processor, so it has to be taken off the list first.
    e.processor.removeListener(&ear);
}

TEST(SliderLinking, SlaveEditSetsItsFactor)
{
    Linking e;
    e.linkMasterAndSlave();
    // The factor becomes 300 / 440, about 0.68. Only master edits ask, so this one is stored at
    // once and leaves the slider and the master where they were.
    typeInto(e.field(1, kFreq), "300");
    EXPECT_EQ(e.editor->getOpenDialog(), nullptr);
    EXPECT_EQ(e.record().frequency[1], 300.0f);
    EXPECT_FLOAT_EQ(e.record().sliderScale[0][1], 300.0f / 440.0f);
    EXPECT_EQ(e.record().frequency[0], 440.0f);
    EXPECT_EQ(e.record().sliderCurrent[0], 440.0f);
}

TEST(SliderLinking, LateAnswersAreDropped)
{
    // After a program change: neither program is touched, nothing is remembered.
    {
        Linking e;
        e.linkMasterAndSlave();
        typeInto(e.field(0, kFreq), "1000");
        const auto asked = e.snapshot();
        // Kept as a pointer, because currentRecord moves on with the program change below.
        PresetRecord* askedRecord = e.engine().currentRecord;
        // Changes the program in the engine without a tick or a message, so the question is still
        // open when it is answered.
        e.engine().selectProgram(0, 0);
        const auto other = e.snapshot();
        answer(*e.editor, true);
        EXPECT_TRUE(e.unchangedSince(other));
        EXPECT_EQ(std::memcmp(asked.data(), askedRecord, sizeof(PresetRecord)), 0);

        e.engine().selectProgram(kDefaultProgram, 0);
        // Brings the fields back to the default program's values before the next entry is typed.
        e.editor->refreshAll();
        typeInto(e.field(0, kFreq), "900");
        EXPECT_EQ(e.dialogHeading(), kQuestion) << "the dropped answer is not remembered";
        answer(*e.editor, false);
    }
    // After the editor went.
    {
        KorvaneAudioProcessor* processor = nullptr;
        auto e = std::make_unique<Linking>();
        e->linkMasterAndSlave();
        typeInto(e->field(0, kFreq), "1000");
        auto* dialog = e->editor->getOpenDialog();
        ASSERT_NE(dialog, nullptr);
        // Closes with OK, but the answer is still waiting in the message queue when the editor is
        // deleted below.
        dialog->close(true);
        const auto before = e->snapshot();
        processor = &e->processor;
        // JUCE expects the processor to be told before its editor is destroyed.
        e->processor.editorBeingDeleted(e->editor);
        delete e->editor;
        // Cleared so that the fixture does not touch the deleted editor later.
        e->editor = nullptr;
        // The answer arrives now, with no editor left to apply it. Had it been applied, the slave
        // would stand at 500 instead of 220.
        drainMessages();
        EXPECT_EQ(std::memcmp(before.data(), processor->getEngine()->currentRecord, sizeof(PresetRecord)), 0);
        EXPECT_EQ(processor->getEngine()->currentRecord->frequency[1], 220.0f);
    }
}

TEST(SliderLinking, TimeUnitsFollowTheMaster)
{
    Linking e;
    auto& r = e.record();
    for (int m : {2, 3})
    {
        e.set(m, kParamModuleOn, 1.0f);
        e.set(m, kParamProcess, kProcessDelay);
    }
    e.set(3, kParamProcessValue1, 20.0f);
    // The edit screen was already open when these values were set, so the panels have to be
    // refreshed before the clicks.
    e.editor->refreshAll();
    clickField(e.field(2, kParamProcessValue1), kAlt);
    clickField(e.field(3, kParamProcessValue1), kAlt | kShift);
    ASSERT_EQ(r.sliderTarget[0][1], code(3, kParamProcessValue1));
    // 20 ms against the master's default 40 ms.
    ASSERT_FLOAT_EQ(r.sliderScale[0][1], 0.5f);

    e.panel(2).timeUnitsCombo->setSelectedId(2, juce::sendNotificationSync);
    EXPECT_EQ(e.dialogHeading(), kQuestion);
    EXPECT_EQ(r.timeUnits[2], kTimeUnitsMs) << "the edit waits for the answer";
    EXPECT_EQ(r.timeUnits[3], kTimeUnitsMs);
    answer(*e.editor, true);
    EXPECT_EQ(r.timeUnits[2], kTimeUnitsTempo);
    EXPECT_EQ(r.timeUnits[3], kTimeUnitsTempo);
    EXPECT_EQ(e.panel(3).timeUnitsCombo->getSelectedId(), 2);
    // In tempo units the factor turns over: 20 / 40 = 0.5 between the times becomes 40 / 20 = 2.
    EXPECT_FLOAT_EQ(r.sliderScale[0][1], 2.0f);

    e.panel(2).timeUnitsCombo->setSelectedId(1, juce::sendNotificationSync);
    // The OK given for this field is remembered, so the slave follows at once, and the factor
    // turns back to 0.5.
    EXPECT_EQ(e.editor->getOpenDialog(), nullptr);
    EXPECT_EQ(r.timeUnits[3], kTimeUnitsMs);
    EXPECT_FLOAT_EQ(r.sliderScale[0][1], 0.5f);
}

TEST(SliderLinking, AltWatchShowsTheTags)
{
    Linking e;
    e.linkMasterAndSlave();
    // The linking clicks left the tags in the fields; this puts the values back, so that the tags
    // seen below come from the watch.
    e.editor->syncAllModules();
    ASSERT_EQ(e.text(0, kFreq), "440.00");
    // This is JUCE's global key state, shared by the whole process. The tick reads it, and the
    // test clears it at its end so that no later test starts with Alt held.
    auto& keys = juce::ModifierKeys::currentModifiers;
    keys = juce::ModifierKeys(juce::ModifierKeys::altModifier);
    e.editor->timerCallback();
    EXPECT_EQ(e.text(0, kFreq), "A");
    EXPECT_EQ(e.text(1, kFreq), "A'");
    keys = juce::ModifierKeys();
    e.editor->timerCallback();
    EXPECT_EQ(e.text(0, kFreq), "440.00");
    EXPECT_EQ(e.text(1, kFreq), "220.00");

    // In marker mode the watch leaves the fields alone.
    press(*e.editor->getControl(KovEditor::kTagMarkerMode));
    // Shows the values in marker mode, so a watch that still ran would change 440.00 to A.
    e.editor->syncAllModules();
    keys = juce::ModifierKeys(juce::ModifierKeys::altModifier);
    e.editor->timerCallback();
    EXPECT_EQ(e.text(0, kFreq), "440.00");
    keys = juce::ModifierKeys();
}

TEST(SliderLinking, EachEditorAsksForItself)
{
    Linking a;
    Linking b;
    a.linkMasterAndSlave();
    b.linkMasterAndSlave();
    typeInto(a.field(0, kFreq), "1000");
    answer(*a.editor, true);
    // The OK given in the first editor must not answer for the second, so what is remembered
    // belongs to one editor. The slaves end apart, at 500 and 220.
    typeInto(b.field(0, kFreq), "1000");
    EXPECT_EQ(b.dialogHeading(), kQuestion);
    EXPECT_EQ(b.record().frequency[1], 220.0f);
    answer(*b.editor, false);
    EXPECT_EQ(a.record().frequency[1], 500.0f);
    EXPECT_EQ(b.record().frequency[1], 220.0f);
}
