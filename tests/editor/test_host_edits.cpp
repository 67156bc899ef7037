// What the host hears of slider moves: the editor's own moves as edits it
// can record (begin, values, end), and nothing back for its own automation
// or for MIDI controllers.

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

TEST(HostEdits, ADragCutShortByTheWindowClosingStillEnds)
{
    HostEar ear;
    {
        SliderSectionRig rig;
        rig.editor.processor.addListener(&ear);
        auto& tube = rig.tube(0);
        tube.mouseDown(mouseAt(tube, {5, rowOfFrame(tube, 30)}, kLeft, rig.clock += 100));
        rig.editor.processor.editorBeingDeleted(rig.editor.editor);
        delete rig.editor.editor;
        rig.editor.editor = nullptr;
        rig.editor.processor.removeListener(&ear);
        EXPECT_EQ(ear.edits(), Edits{"0:bve"});
        rig.editor.editor = dynamic_cast<KovEditor*>(rig.editor.processor.createEditorIfNeeded());
    }
}

TEST(HostEdits, RandomTypedValuesAndTheirRowsAreOneEditPerSlider)
{
    HeardRig rig;
    rig.rec.sliderMax[0] = 10.0f;
    rig.release(KovEditor::kTagRandom);
    // Program 0 uses sliders 0..2; RANDOM moves each of those whose range reaches 1.
    Edits expected;
    for (int k = 0; k < 7; ++k)
        if (rig.engine.isSliderUsed(uint64_t(k)) && rig.rec.sliderMax[k] - rig.rec.sliderMin[k] >= 1.0f)
            expected.push_back(std::to_string(k) + ":bve");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(rig.ear.edits(), expected);
    EXPECT_EQ(rig.ear.lastValue(0), rig.engine.getSliderNormalized(0));

    struct Case { Row row; const char* typed; float position; };
    const Case cases[] = {
        {Row::kValueRow, "2.5", 0.25f},
        {Row::kMaxRow, "5", 0.5f},     // the same value, now half way up
        {Row::kMinRow, "1", 0.375f},
        {Row::kValueRow, "inf", 0.375f}, // refused: the host hears the value kept
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        rig.ear.heard.clear();
        rig.type(rig.row(c.row, 0), c.typed);
        EXPECT_EQ(rig.ear.edits(), Edits{"0:bve"});
        EXPECT_FLOAT_EQ(rig.ear.lastValue(0), c.position);
    }

    // An unused slider has no value for the host.
    rig.ear.heard.clear();
    rig.type(rig.row(Row::kMaxRow, 3), "7");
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
    rig.editor.processor.removeListener(&probe);

    EXPECT_GE(probe.heard.size(), 3u * 8u) << "every edit above was heard";
    EXPECT_EQ(probe.toldUnderTheLock, 0);
}
