// What the slider section's controls do: tubes, MIDI learn, random values,
// the clip light, tempo sync, and the timer's 16th-tick polls.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

#include "SliderSectionRig.h"
#include "engine/AKov.h"
#include "engine/StateChunk.h"

using namespace editortest;
using Row = KovEditor::LabelRow;

// Frames run from 0 to 42, so on slider 0's range of 0 to 100 one frame is worth 100/42, about
// 2.38, and frame 21 is exactly 50. A tube edit has to reach four places together: the tube's own
// frame, the record, the text in the value row and the pending flag.
TEST(Tubes, MouseSetsTheSliderAndTheValueRow)
{
    SliderSectionRig rig;
    auto& tube = rig.tube(0);

    rig.click(tube, tube.getHeight() - 1, kLeft);
    EXPECT_EQ(tube.getValue(), 0);
    EXPECT_EQ(rig.rec.sliderCurrent[0], 0.0f) << "bottom row: the minimum";

    // The press at frame 30 alone would give about 71.43. The drag then ends at frame 21 and must
    // read 50, so a plain drag takes the position under the mouse and not a distance from the
    // press.
    tube.mouseDown(mouseAt(tube, {5, rowOfFrame(tube, 30)}, kLeft, rig.clock += 100));
    rig.drag(tube, rowOfFrame(tube, 21), kLeft);
    EXPECT_EQ(tube.getValue(), 21);
    EXPECT_FLOAT_EQ(rig.rec.sliderCurrent[0], 50.0f);
    EXPECT_EQ(rig.text(Row::kValueRow, 0), "50.00");
    EXPECT_EQ(rig.engine.sliderPending[0].load(), 1) << "the audio thread applies it";

    rig.drag(tube, 1, kLeft);
    EXPECT_EQ(tube.getValue(), 42);
    EXPECT_EQ(rig.rec.sliderCurrent[0], 100.0f) << "top frame: the maximum";
}

// A host thread holds the engine lock while it loads a chunk into the
// current record (here: slider 0 becomes 1000 .. 1010 at 1000.5). An edit
// made meanwhile waits for the load and lands in the record loaded, from its
// range; an edit that went ahead would be overwritten by the load or write
// into the record being replaced.
TEST(SliderEdits, WaitForALoadUnderWayAndLandInTheRecordLoaded)
{
    // Each case is one way to edit slider 0, with bounds that only the loaded range can satisfy.
    // Reckoned from the old range of 0 to 100, the top frame would be 100 and no random value
    // would come near 1000.
    struct Case
    {
        const char* what;
        std::function<void(SliderSectionRig&)> edit;
        float low, high; // the value lies here
        // RANDOM needs this as well as the bounds: the load itself leaves 1000.5, which lies
        // between 1000 and 1009, so an edit overwritten by the load would pass on the bounds
        // alone.
        bool whole;      // and is a whole step from the minimum
    };
    const Case cases[] = {
        {"tube to its top frame", [](SliderSectionRig& rig) { rig.click(rig.tube(0), rowOfFrame(rig.tube(0), 42), kLeft); },
         1009.999f, 1010.0f, false},
        {"RANDOM", [](SliderSectionRig& rig) { rig.release(KovEditor::kTagRandom); }, 1000.0f, 1009.0f, true},
        {"typed value", [](SliderSectionRig& rig) { SliderSectionRig::type(rig.row(Row::kValueRow, 0), "1002.5"); },
         1002.5f, 1002.5f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh rig for each case, since the load leaves its range and value behind in the
        // record.
        SliderSectionRig rig;
        std::atomic<bool> held {false};
        // The thread sleeps with the lock held and before it writes anything. An edit that ignored
        // the lock would therefore run first and have its value replaced by 1000.5.
        std::thread load([&] {
            rig.engine.engineMutex->lock();
            held = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            rig.rec.sliderMin[0] = 1000.0f;
            rig.rec.sliderMax[0] = 1010.0f;
            rig.rec.sliderCurrent[0] = 1000.5f;
            rig.engine.engineMutex->unlock();
        });
        // Without this wait the edit could take the mutex before the loader does, and the case
        // would no longer test an edit made during a load.
        while (!held)
            std::this_thread::yield();
        c.edit(rig);
        // Joining before the read means the loader's writes to the record are finished, and a
        // std::thread destroyed while still joinable would end the whole program.
        load.join();
        const float v = rig.rec.sliderCurrent[0];
        EXPECT_TRUE(v >= c.low && v <= c.high) << v;
        if (c.whole)
        {
            EXPECT_EQ(v, std::round(v));
        }
        rig.tick();
        EXPECT_EQ(rig.text(Row::kValueRow, 0), sliderNumberText(v));
    }
}

TEST(Tubes, ShiftDragMovesATenthAndShowsTheValueReached)
{
    SliderSectionRig rig;
    auto& tube = rig.tube(0);
    rig.click(tube, rowOfFrame(tube, 21), kLeft); // 50
    // The target is 14 frames above the start, yet one shifted drag event moves a tenth of one
    // frame: 50 + 0.238 = 50.238, shown as 50.24. In frames that is 21.1, which truncates to 21,
    // so the tube stays put while the value moves.
    rig.drag(tube, rowOfFrame(tube, 35), kLeft | kShift);
    // One frame up is 100/42; a tenth of it lands between frames.
    EXPECT_NEAR(rig.rec.sliderCurrent[0], 50.0f + 100.0f / 42.0f / 10.0f, 1e-4);
    EXPECT_EQ(rig.text(Row::kValueRow, 0), "50.24");
    EXPECT_EQ(tube.getValue(), 21) << "the value, not the mouse";
}

TEST(Tubes, FrameOnlyForValuesInsideAUsableRange)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The frame is the value's share of the range times 42, used when it lands in 0 to 42. At -1
    // the share gives -0.42, which truncates to 0 and counts; at -10 it gives -4.2, so the tube is
    // left alone, as it is at 200, which gives 84. Empty and NaN ranges have no usable share, and
    // 1e30 over a width of 1e-30 is beyond what a float can hold.
    const struct
    {
        float min, max, value;
        int frame; // 7 = left where it was
    } cases[] = {
        {0, 100, 100, 42}, {0, 100, 0, 0},    {0, 100, 50, 21},    {0, 100, -1, 0}, // truncated toward zero
        {0, 100, 200, 7},  {0, 100, -10, 7},  {50, 50, 50, 7},     {0, nan, 5, 7},
        {0, 100, 1e30f, 7}, {-1e30f, 1e30f, 1e30f, 42}, {0, 1e-30f, 1e30f, 7},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " at " << c.value);
        SliderSectionRig rig;
        // Frame 7 is a marker that no computed case yields, so a tube left alone can be told from
        // one set to 0 or 42.
        rig.tube(0).setValue(7, false);
        rig.rec.sliderMin[0] = c.min;
        rig.rec.sliderMax[0] = c.max;
        rig.rec.sliderCurrent[0] = c.value;
        rig.editor->updateTubes(0);
        EXPECT_EQ(rig.tube(0).getValue(), c.frame);
    }
}

// The engine's learn state changes with the click itself, while lights that should go out wait for
// the timer's next poll. A second right click on the armed slider ends learning; one on another
// slider moves it there.
TEST(MidiLearn, RightClicksArmMoveAndEndLearning)
{
    SliderSectionRig rig;
    rig.click(rig.tube(3), 10, kRight);
    EXPECT_TRUE(rig.editor->getMidiLearnLed(3)->isVisible());
    EXPECT_EQ(rig.engine.midiLearnSlider(), 3);

    rig.click(rig.tube(3), 10, kRight);
    EXPECT_FALSE(rig.engine.isMidiLearnActive());
    EXPECT_TRUE(rig.editor->getMidiLearnLed(3)->isVisible()) << "until the timer sees it";

    rig.click(rig.tube(3), 10, kRight);
    rig.click(rig.tube(5), 10, kRight);
    EXPECT_EQ(rig.engine.midiLearnSlider(), 5);
    EXPECT_TRUE(rig.editor->getMidiLearnLed(3)->isVisible());
    EXPECT_TRUE(rig.editor->getMidiLearnLed(5)->isVisible());

    // The light carries the same tag.
    rig.click(*rig.editor->getMidiLearnLed(5), 1, kRight);
    EXPECT_FALSE(rig.engine.isMidiLearnActive());
    // No poll ran while slider 3 or 5 was armed, so the poll has to put out every light that is
    // on, not just that of a slider it had seen learning.
    rig.tickToPoll();
    EXPECT_FALSE(rig.editor->getMidiLearnLed(3)->isVisible()) << "armed and ended between two polls";
    EXPECT_FALSE(rig.editor->getMidiLearnLed(5)->isVisible());
}

TEST(MidiLearn, MidiButtonCancelsOnRelease)
{
    SliderSectionRig rig;
    // Slider 2 starts with a controller assigned so that the release can be seen to remove the
    // assignment as well as end the learning.
    rig.engine.chunkHeader->midiController[2] = 20;
    rig.click(rig.tube(2), 10, kRight);
    rig.press(KovEditor::kTagMidi);
    EXPECT_EQ(rig.engine.midiLearnSlider(), 2) << "the press does nothing";
    EXPECT_TRUE(rig.editor->getMidiLearnLed(2)->isVisible());

    rig.release(KovEditor::kTagMidi);
    EXPECT_FALSE(rig.engine.isMidiLearnActive());
    EXPECT_EQ(rig.engine.chunkHeader->midiController[2], kNoMidiController);
    // Unlike a right click that ends learning, the button puts the light out at once, with no
    // timer tick in between.
    EXPECT_FALSE(rig.editor->getMidiLearnLed(2)->isVisible());
    EXPECT_EQ(rig.editor->getControl(KovEditor::kTagMidi)->getValue(), 2);
}

TEST(MidiLearn, TimerAnimatesWhileArmedAndResetsWhenAControllerEndsIt)
{
    SliderSectionRig rig;
    auto& button = *rig.editor->getControl(KovEditor::kTagMidi);
    rig.click(rig.tube(1), 10, kRight);
    rig.tick(3);
    EXPECT_EQ(button.getValue(), 2) << "only the 16th ticks animate";
    // The frames run back and forth between 2 and 0, one step for each poll, starting from the
    // idle frame 2.
    int frames[6] = {};
    for (int& f : frames)
    {
        rig.tickToPoll();
        f = button.getValue();
    }
    EXPECT_EQ(std::vector<int>(frames, frames + 6), (std::vector<int> {1, 0, 1, 2, 1, 0}));

    // Controller 21 arrives while slider 1 is armed, so the engine assigns it and ends learning by
    // itself. The editor finds out at the next poll. The last frame was 0, so one more animation
    // step would show 1; the 2 expected below proves a reset.
    rig.engine.handleMidiController(0, 21, 64, 0);
    EXPECT_FALSE(rig.engine.isMidiLearnActive());
    EXPECT_EQ(rig.engine.chunkHeader->midiController[1], 21);
    EXPECT_TRUE(rig.editor->getMidiLearnLed(1)->isVisible());
    rig.tickToPoll();
    EXPECT_FALSE(rig.editor->getMidiLearnLed(1)->isVisible());
    EXPECT_EQ(button.getValue(), 2) << "the idle frame, not the one it had reached";
}

TEST(RandomButton, WholeStepsFromTheMinimumOnRelease)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    SliderSectionRig rig;
    // A range gives as many choices as it has whole units, counted from the minimum: 0 to 10 gives
    // 0 to 9, and 2.5 to 5 gives 2.5 or 3.5. The other five have no whole unit, a NaN bound or a
    // width far too large to count in an int, and must leave the slider alone.
    const float ranges[7][2] = {{0, 10}, {0, 0.5f}, {2.5f, 5}, {0, nan}, {0, 1e30f}, {-1e30f, 1e30f}, {3, 3}};
    for (int k = 0; k < 7; ++k)
    {
        rig.engine.sliderCurve[k] = kCurveLinear;
        rig.rec.sliderMin[k] = ranges[k][0];
        rig.rec.sliderMax[k] = ranges[k][1];
        // 0.25 is no whole step from any of these minimums, so any write by the button shows.
        rig.rec.sliderCurrent[k] = 0.25f;
    }
    rig.press(KovEditor::kTagRandom);
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(rig.rec.sliderCurrent[k], 0.25f) << "the press does nothing";

    // One release could pass by luck. If 10 were wrongly among eleven equal choices for slider 0,
    // forty rounds would miss it only about 2 times in 100.
    for (int round = 0; round < 40; ++round)
    {
        rig.release(KovEditor::kTagRandom);
        const float v0 = rig.rec.sliderCurrent[0];
        EXPECT_TRUE(v0 >= 0 && v0 <= 9 && std::fabs(v0 - std::round(v0)) < 1e-5f) << v0;
        EXPECT_TRUE(rig.rec.sliderCurrent[2] == 2.5f || rig.rec.sliderCurrent[2] == 3.5f) << rig.rec.sliderCurrent[2];
        for (int k : {1, 3, 4, 5, 6})
            EXPECT_EQ(rig.rec.sliderCurrent[k], 0.25f) << "slider " << k;
    }
    EXPECT_EQ(rig.text(Row::kValueRow, 2).substring(0, 2), rig.rec.sliderCurrent[2] == 2.5f ? "2." : "3.")
        << "the section is refreshed";
}

// The light shows 1 when clear and 0 when clipping is latched. A press flips what is shown, and
// only a flip to 1 clears the engine's latch; every 16th tick the timer copies the latch back to
// the light.
TEST(ClipLight, FollowsTheLatchAndClearsItOnTheRightPress)
{
    SliderSectionRig rig;
    auto& clip = *rig.editor->getControl(KovEditor::kTagClip);
    ASSERT_NE(rig.engine.dsp, nullptr);
    EXPECT_EQ(clip.getValue(), 1) << "clear";

    rig.engine.dsp->clipped = 1;
    rig.engine.setClipIndicator();
    rig.tick();
    EXPECT_EQ(clip.getValue(), 1) << "only the 16th tick looks";
    rig.tickToPoll();
    EXPECT_EQ(clip.getValue(), 0);

    rig.press(KovEditor::kTagClip);
    EXPECT_EQ(clip.getValue(), 1);
    EXPECT_EQ(rig.engine.dsp->clipIndicator, 0u);
    EXPECT_EQ(rig.engine.dsp->clipped, 0u);

    // Latched again but not yet shown: this press turns it to 0 and clears nothing.
    rig.engine.dsp->clipped = 1;
    rig.engine.setClipIndicator();
    rig.press(KovEditor::kTagClip);
    EXPECT_EQ(clip.getValue(), 0);
    EXPECT_EQ(rig.engine.dsp->clipIndicator, 1u);
    rig.press(KovEditor::kTagClip);
    EXPECT_EQ(rig.engine.dsp->clipIndicator, 0u);
    // The latch is already clear here, so this flip to 0 makes the light claim a clip that is not
    // there until the next poll corrects it.
    rig.press(KovEditor::kTagClip);
    EXPECT_EQ(clip.getValue(), 0);
    rig.tickToPoll();
    EXPECT_EQ(clip.getValue(), 1) << "the timer puts back the latch's look";

    // With the DSP state gone there is no latch to read, and the frame falls back to 1. Two
    // presses are needed because the first only flips the light to 0; the second takes the
    // clearing path.
    rig.engine.deleteDspState();
    EXPECT_EQ(rig.editor->getClipIndicatorFrame(), 1);
    rig.press(KovEditor::kTagClip);
    rig.press(KovEditor::kTagClip); // the clearing press, without a DSP state
    rig.tickToPoll();
    EXPECT_EQ(clip.getValue(), 1);
}

// No timer tick is run here, so the 0 can only come from the editor reading the latch while it is
// being built.
TEST(ClipLight, AnEditorOpenedWhileLatchedShowsItAtOnce)
{
    KorvaneAudioProcessor processor;
    processor.getEngine()->setClipIndicator();
    auto* editor = dynamic_cast<KovEditor*>(processor.createEditorIfNeeded());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getControl(KovEditor::kTagClip)->getValue(), 0);
    // JUCE expects the processor to forget its active editor before that editor is deleted, and
    // the editor must be gone before the processor leaves scope.
    processor.editorBeingDeleted(editor);
    delete editor;
}

TEST(ClipLight, TwoEditorsEachPollTheirOwnLatch)
{
    SliderSectionRig a, b;
    a.engine.setClipIndicator();
    b.engine.setClipIndicator();
    // The calls alternate on purpose. With one tick counter shared by both editors, every 16th
    // count would be even and fall to b, and a would never poll in all 64 rounds.
    for (int i = 0; i < 64; ++i)
    {
        a.editor->timerCallback();
        b.editor->timerCallback();
    }
    EXPECT_EQ(a.editor->getControl(KovEditor::kTagClip)->getValue(), 0);
    EXPECT_EQ(b.editor->getControl(KovEditor::kTagClip)->getValue(), 0);
}

TEST(TempoSync, ButtonSwitchesTheEngineBothWaysAndRefreshes)
{
    SliderSectionRig rig;
    auto& button = *rig.editor->getControl(KovEditor::kTagTempoSync);
    // The marker text shows whether the press rewrites the row. It is set without notification so
    // that the label does not report it as a typed value.
    rig.row(Row::kValueRow, 0).setText("x", juce::dontSendNotification);
    rig.press(KovEditor::kTagTempoSync);
    EXPECT_EQ(rig.engine.isTempoSynced(), 1);
    EXPECT_EQ(button.getValue(), 1);
    EXPECT_EQ(rig.text(Row::kValueRow, 0), "50.00");

    rig.press(KovEditor::kTagTempoSync);
    EXPECT_EQ(rig.engine.isTempoSynced(), 0);
    EXPECT_EQ(button.getValue(), 0);

    // The engine is changed directly here, so the button can follow only if the refresh reads the
    // engine's state.
    rig.engine.tempoSynced = 1;
    rig.editor->refreshAll();
    EXPECT_EQ(button.getValue(), 1);
    rig.engine.tempoSynced = 0;
    rig.editor->refreshAll();
    EXPECT_EQ(button.getValue(), 0);
}
