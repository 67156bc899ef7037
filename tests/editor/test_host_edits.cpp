// What the host hears of slider moves: the editor's own moves as edits it
// can record (begin, values, end), one-shot edits held open long enough for a
// host's touch to see their value, nothing for an entry that changed nothing,
// and nothing back for its own automation or for MIDI controllers.

#include <gtest/gtest.h>

#include "HostEar.h"
#include "SliderSectionRig.h"
#include "engine/AKov.h"
#include "engine/StateChunk.h"

using namespace editortest;
using Row = KovEditor::LabelRow;

namespace
{
struct HeardRig : SliderSectionRig
{
    HostEar ear;
    HeardRig() { editor.processor.addListener(&ear); }
    ~HeardRig() { editor.processor.removeListener(&ear); }
};

} // namespace

TEST(HostEdits, ATubeDragIsOneEditWithEveryMoveAndTheReleaseInIt)
{
    HeardRig rig;
    auto& tube = rig.tube(0);
    tube.mouseDown(mouseAt(tube, {5, rowOfFrame(tube, 30)}, kLeft, rig.clock += 100));
    rig.drag(tube, rowOfFrame(tube, 21), kLeft);
    rig.drag(tube, rowOfFrame(tube, 10), kLeft | kShift);
    EXPECT_EQ(rig.ear.edits(), Edits{"0:bvvv"}) << "still open while the button is down";
    tube.mouseUp(mouseAt(tube, {5, rowOfFrame(tube, 10)}, kLeft, rig.clock += 10));
    EXPECT_EQ(rig.ear.edits(), Edits{"0:bvvvve"});
    EXPECT_EQ(rig.ear.lastValue(0), rig.engine.getSliderNormalized(0)) << "the host holds the value reached";

    // A second drag is an edit of its own; a right click is none.
    rig.ear.heard.clear();
    rig.click(tube, rowOfFrame(tube, 42), kLeft);
    rig.click(tube, 10, kRight);
    EXPECT_EQ(rig.ear.edits(), Edits{"0:bvve"});
    EXPECT_EQ(rig.ear.lastValue(0), 1.0f);
}

TEST(HostEdits, AnEditLeftOpenEndsWhenTheWindowCloses)
{
    const struct
    {
        const char* what;
        void (*edit)(SliderSectionRig&);
    } cases[] = {
        {"a drag cut short",
         [](SliderSectionRig& rig) {
             auto& tube = rig.tube(0);
             tube.mouseDown(mouseAt(tube, {5, rowOfFrame(tube, 30)}, kLeft, rig.clock += 100));
         }},
        {"a typed value still held", [](SliderSectionRig& rig) { rig.type(rig.row(Row::kValueRow, 0), "20"); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        HostEar ear;
        SliderSectionRig rig;
        rig.editor.processor.addListener(&ear);
        c.edit(rig);
        rig.tick();
        EXPECT_EQ(ear.edits(), Edits{"0:bv"});
        rig.editor.processor.editorBeingDeleted(rig.editor.editor);
        delete rig.editor.editor;
        rig.editor.editor = nullptr;
        rig.editor.processor.removeListener(&ear);
        EXPECT_EQ(ear.edits(), Edits{"0:bve"});
        rig.editor.editor = dynamic_cast<KovEditor*>(rig.editor.processor.createEditorIfNeeded());
    }
}

// In a host's touch mode the touch lasts from begin to end edit: one that
// ends within the host's cycle records nothing. A one-shot edit's end comes at
// the first tick at least kHeldEditMs after its last value.
TEST(HostEdits, OneShotEditsStayOpenUntilATickWellAfterTheirValue)
{
    const struct
    {
        const char* what;
        void (*edit)(HeardRig&);
    } cases[] = {
        {"RANDOM", [](HeardRig& rig) { rig.release(KovEditor::kTagRandom); }},
        {"typed value", [](HeardRig& rig) { rig.type(rig.row(Row::kValueRow, 0), "20"); }},
        {"typed maximum", [](HeardRig& rig) { rig.type(rig.row(Row::kMaxRow, 0), "80"); }},
        {"typed minimum", [](HeardRig& rig) { rig.type(rig.row(Row::kMinRow, 0), "10"); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        HeardRig rig;
        c.edit(rig);
        auto open = rig.ear.edits();
        ASSERT_FALSE(open.empty());
        for (const auto& edit : open)
            EXPECT_EQ(edit.substr(1), ":bv") << edit;
        rig.clock += juce::int64(KovEditor::kHeldEditMs) - 1;
        rig.tick();
        EXPECT_EQ(rig.ear.edits(), open) << "too soon";
        rig.clock += 1;
        rig.tick();
        for (auto& edit : open)
            edit += "e";
        EXPECT_EQ(rig.ear.edits(), open);
        for (const auto& edit : open)
        {
            const int k = edit[0] - '0';
            EXPECT_EQ(rig.ear.lastValue(k), rig.editor.processor.getParameter(k)) << k;
        }
    }

    // A second value within the wait is heard in the same edit, which ends
    // that long after the second value.
    HeardRig rig;
    rig.type(rig.row(Row::kValueRow, 0), "20");
    rig.clock += 10;
    rig.type(rig.row(Row::kValueRow, 0), "30");
    rig.clock += 10;
    rig.tick();
    EXPECT_EQ(rig.ear.edits(), Edits{"0:bvv"});
    rig.settle();
    EXPECT_EQ(rig.ear.edits(), Edits{"0:bvve"});

    // A drag on a slider whose edit is held takes the edit over: it ends
    // at the release, not at a tick.
    rig.ear.heard.clear();
    rig.type(rig.row(Row::kValueRow, 0), "40");
    auto& tube = rig.tube(0);
    tube.mouseDown(mouseAt(tube, {5, rowOfFrame(tube, 30)}, kLeft, rig.clock += 1));
    rig.settle();
    rig.settle();
    EXPECT_EQ(rig.ear.edits(), Edits{"0:bvv"});
    tube.mouseUp(mouseAt(tube, {5, rowOfFrame(tube, 30)}, kLeft, rig.clock += 1));
    EXPECT_EQ(rig.ear.edits(), Edits{"0:bvvve"});
}

// The values of a program chosen in the window go out outside any edit: one
// still held open ends before them.
TEST(HostEdits, AProgramChosenInTheWindowEndsAHeldEditFirst)
{
    HeardRig rig;
    rig.type(rig.row(Row::kValueRow, 0), "20");
    rig.editor->choosePreset(30);
    Edits expected {"0:bve"};
    for (int k = 0; k < 7; ++k)
        expected.push_back(std::to_string(k) + ":v outside an edit");
    EXPECT_EQ(rig.ear.edits(), expected);
    rig.settle();
    EXPECT_EQ(rig.ear.edits(), expected) << "nothing ends twice";
}

TEST(HostEdits, RandomTypedValuesAndTheirRowsAreOneEditPerSlider)
{
    HeardRig rig;
    rig.rec.sliderMax[0] = 10.0f;
    rig.release(KovEditor::kTagRandom);
    rig.settle();
    // Program 0 uses sliders 0..2; RANDOM moves each of those whose range reaches 1.
    Edits expected;
    for (int k = 0; k < 7; ++k)
        if (rig.engine.isSliderUsed(uint64_t(k)) && rig.rec.sliderMax[k] - rig.rec.sliderMin[k] >= 1.0f)
            expected.push_back(std::to_string(k) + ":bve");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(rig.ear.edits(), expected);
    EXPECT_EQ(rig.ear.lastValue(0), rig.engine.getSliderNormalized(0));

    // position < 0: the entry changed no position, and the host hears nothing.
    struct Case { Row row; const char* typed; float position; };
    const Case cases[] = {
        {Row::kValueRow, "2.5", 0.25f},
        {Row::kMaxRow, "5", 0.5f},     // the same value, now half way up
        {Row::kMinRow, "1", 0.375f},
        {Row::kValueRow, "inf", -1.0f}, // refused
        {Row::kMaxRow, "abc", -1.0f},   // refused
        {Row::kMinRow, "", -1.0f},      // refused
        {Row::kValueRow, "2.5", -1.0f}, // the value it has
        {Row::kMaxRow, "5.0", -1.0f},   // the maximum it has
        {Row::kNameRow, "Depth", -1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        rig.ear.heard.clear();
        rig.type(rig.row(c.row, 0), c.typed);
        rig.settle();
        if (c.position < 0.0f)
        {
            EXPECT_TRUE(rig.ear.heard.empty());
            continue;
        }
        EXPECT_EQ(rig.ear.edits(), Edits{"0:bve"});
        EXPECT_FLOAT_EQ(rig.ear.lastValue(0), c.position);
    }
    EXPECT_EQ(rig.text(Row::kValueRow, 0), "2.500") << "the refused texts were put back";

    // An unused slider has no value for the host.
    rig.ear.heard.clear();
    rig.type(rig.row(Row::kMaxRow, 3), "7");
    rig.settle();
    EXPECT_TRUE(rig.ear.edits().empty());
}

TEST(HostEdits, SyncAndItsUndoTellTheSlidersTheyMove)
{
    HeardRig rig;
    // The first program whose sync moves a slider.
    auto positions = [&] {
        std::vector<float> p;
        for (int k = 0; k < 7; ++k)
            p.push_back(rig.engine.getSliderNormalized(uint64_t(k)));
        return p;
    };
    int program = -1;
    std::vector<float> unsynced, synced;
    for (int p = 0; p < kProgramCount && program < 0; ++p)
    {
        rig.engine.selectProgram(uint64_t(p), 1);
        unsynced = positions();
        {
            EngineLock lock(rig.engine.engineMutex);
            rig.engine.syncToHostTempo();
        }
        synced = positions();
        {
            EngineLock lock(rig.engine.engineMutex);
            rig.engine.undoTempoSync();
        }
        if (synced != unsynced)
            program = p;
    }
    ASSERT_GE(program, 0);
    rig.engine.selectProgram(uint64_t(program), 1);
    rig.editor->refreshAll();
    unsynced = positions();

    for (bool on : {true, false})
    {
        SCOPED_TRACE(on ? "sync" : "undo");
        rig.ear.heard.clear();
        rig.press(KovEditor::kTagTempoSync);
        rig.settle();
        ASSERT_EQ(rig.engine.isTempoSynced() != 0, on);
        const std::vector<float> now = positions();
        Edits expected;
        for (int k = 0; k < 7; ++k)
            if (now[size_t(k)] != (on ? unsynced : synced)[size_t(k)])
            {
                expected.push_back(std::to_string(k) + ":bve");
                EXPECT_EQ(rig.ear.lastValue(k), now[size_t(k)]) << "slider " << k;
            }
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(rig.ear.edits(), expected);
        synced = now;
    }
}

TEST(HostEdits, HostAutomationAndMidiControllersAreNotToldBack)
{
    HeardRig rig;
    auto& processor = rig.editor.processor;
    processor.prepareToPlay(44100.0, 64);
    processor.setParameter(0, 0.25f);
    rig.tick();
    EXPECT_EQ(rig.text(Row::kValueRow, 0), "25.00");

    rig.engine.chunkHeader->midiController[0] = 7;
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::controllerEvent(1, 7, 127), 0);
    juce::AudioBuffer<float> block(2, 64);
    block.clear();
    processor.processBlock(block, midi);
    rig.tick();
    EXPECT_EQ(rig.text(Row::kValueRow, 0), "100.0");
    // The editor follows both on its ticks and says nothing to the host.
    rig.tick(20);
    EXPECT_TRUE(rig.ear.heard.empty());
}

// A host may call back into the plug-in from inside its automation callback,
// on the same thread (a state save takes the engine lock): every edit tells
// the host with the engine lock free.
TEST(HostEdits, TheHostIsToldWithTheEngineLockFree)
{
    struct LockProbe : HostEar
    {
        AKov* engine = nullptr;
        int toldUnderTheLock = 0;
        void probe()
        {
            if (engine->engineMutex->tryLock())
                engine->engineMutex->unlock();
            else
                ++toldUnderTheLock;
        }
        void audioProcessorParameterChanged(juce::AudioProcessor* p, int index, float value) override
        {
            HostEar::audioProcessorParameterChanged(p, index, value);
            probe();
        }
        void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor* p, int index) override
        {
            HostEar::audioProcessorParameterChangeGestureBegin(p, index);
            probe();
        }
        void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor* p, int index) override
        {
            HostEar::audioProcessorParameterChangeGestureEnd(p, index);
            probe();
        }
    };
    SliderSectionRig rig;
    LockProbe probe;
    probe.engine = &rig.engine;
    rig.editor.processor.addListener(&probe);

    auto& tube = rig.tube(0);
    tube.mouseDown(mouseAt(tube, {5, rowOfFrame(tube, 30)}, kLeft, rig.clock += 100));
    rig.drag(tube, rowOfFrame(tube, 10), kLeft | kShift);
    tube.mouseUp(mouseAt(tube, {5, rowOfFrame(tube, 10)}, kLeft, rig.clock += 10));
    rig.release(KovEditor::kTagRandom);
    for (Row row : {Row::kValueRow, Row::kMaxRow, Row::kMinRow})
        rig.type(rig.row(row, 0), "42");
    rig.type(rig.row(Row::kNameRow, 0), "Depth");
    rig.press(KovEditor::kTagTempoSync);
    rig.press(KovEditor::kTagTempoSync);
    // The held edits end at a tick.
    rig.settle();
    rig.editor.processor.removeListener(&probe);

    const auto edits = probe.edits();
    EXPECT_GE(edits.size(), 4u) << "a drag and RANDOM's three sliders (the typed rows join slider 0's edit)";
    for (const auto& edit : edits)
        EXPECT_TRUE(edit.size() >= 5 && edit.back() == 'e' && edit.find("outside") == std::string::npos) << edit;
    EXPECT_EQ(probe.toldUnderTheLock, 0);
}
