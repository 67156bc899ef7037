/*
 * Drives the engine's MIDI input with short scripts of steps and checks what they leave behind. A
 * step arms or disarms learning for a slider, cancels it, or sends a control change, which binds
 * the armed slider and moves the sliders bound to that controller. Bindings live in a map in the
 * chunk header, while the armed slider is separate state. Slider moves are checked against a
 * second engine that gets the same values through the host's path. Further tests cover program
 * changes and what a saved chunk carries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChunkTestSupport.h"

using namespace chunktest;

namespace
{

// The fields a step does not use stay zero, so toggle and cancel can leave them out.
struct MidiStep
{
    enum Kind { Toggle, Cancel, Control } kind;
    int64_t slider = 0;
    uint8_t channel = 0, controller = 0, value = 0;
};

MidiStep toggle(int64_t k) { return {MidiStep::Toggle, k}; }
MidiStep cancel() { return {MidiStep::Cancel}; }
MidiStep control(uint8_t channel, uint8_t controller, uint8_t value)
{
    return {MidiStep::Control, 0, channel, controller, value};
}

void run(AKov& e, const std::vector<MidiStep>& steps)
{
    for (const MidiStep& s : steps)
    {
        if (s.kind == MidiStep::Toggle)
            e.toggleMidiLearn(s.slider);
        else if (s.kind == MidiStep::Cancel)
            e.cancelMidiLearn();
        else
            e.handleMidiController(s.channel, s.controller, s.value, 17);
    }
}

// Slider 3 starts bound to controller 9 from channel 2; the rest are free.
MidiMap startMap()
{
    // The first seven bytes are the controllers of sliders 0 to 6, the next seven their channels.
    // Slider 3 therefore has its controller at index 3 and its channel at index 10; controller 123
    // marks a free slider.
    return {123, 123, 123, 9, 123, 123, 123, 0, 0, 0, 2, 0, 0, 0};
}

// Works on a copy, so calls can be nested to describe several bindings. Controller 123 with
// channel 0 describes a removed one.
MidiMap bound(MidiMap map, int k, uint8_t controller, uint8_t channel)
{
    map[k] = controller;
    map[7 + k] = channel;
    return map;
}

// Seven used sliders with a plain range, so that every move shows.
void useAllSliders(AKov& e)
{
    for (int k = 0; k < kSliderCount; ++k)
    {
        // The codes run from 33 for slider 0 to 213 for slider 6, so no two sliders share a
        // target.
        e.currentRecord->sliderTarget[k][0] = uint16_t(8 + 30 * k + 25);
        e.currentRecord->sliderScale[k][0] = 1.0f;
        e.currentRecord->sliderMin[k] = 0.0f;
        e.currentRecord->sliderMax[k] = 100.0f;
        e.currentRecord->sliderCurrent[k] = 50.0f;
        e.sliderCurve[k] = kCurveLinear;
    }
}

} // namespace

// Toggling the armed slider disarms it and keeps its binding, whereas cancel removes the binding
// too. Controller 123 must not bind, since the slider would then read as free. Slider numbers
// outside 0 to 6 change nothing, even while another slider is armed.
TEST(MidiLearn, StateAndMapFollowEachStep)
{
    struct Case { const char* name; std::vector<MidiStep> steps; int64_t learning; MidiMap map; };
    const Case cases[] = {
        {"arm", {toggle(2)}, 2, startMap()},
        {"arm twice disarms, binding kept", {toggle(3), toggle(3)}, kMidiLearnIdle, startMap()},
        {"arm moves to another slider", {toggle(3), toggle(5)}, 5, startMap()},
        {"cancel removes the learning slider's binding", {toggle(3), cancel()}, kMidiLearnIdle,
         bound(startMap(), 3, 123, 0)},
        {"cancel when idle", {cancel()}, kMidiLearnIdle, startMap()},
        {"control change binds and disarms", {toggle(2), control(1, 7, 127)}, kMidiLearnIdle,
         bound(startMap(), 2, 7, 1)},
        {"controller 123 neither binds nor disarms", {toggle(2), control(1, 123, 127)}, 2, startMap()},
        {"one controller on two sliders", {toggle(2), control(4, 7, 1), toggle(4), control(5, 7, 1)},
         kMidiLearnIdle, bound(bound(startMap(), 2, 7, 4), 4, 7, 5)},
        {"rebinding a bound slider", {toggle(3), control(16, 70, 0)}, kMidiLearnIdle, bound(startMap(), 3, 70, 16)},
        {"control change when idle binds nothing", {control(1, 7, 64)}, kMidiLearnIdle, startMap()},
        {"no slider 7", {toggle(7)}, kMidiLearnIdle, startMap()},
        {"no negative slider", {toggle(-1), toggle(-5), control(1, 7, 1)}, kMidiLearnIdle, startMap()},
        {"slider 7 leaves learning armed", {toggle(1), toggle(7)}, 1, startMap()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto e = makeEngine();
        EXPECT_FALSE(e->isMidiLearnActive());
        // The map has to be in place before the steps run, because they edit it.
        setMidiMap(*e, startMap());
        run(*e, c.steps);
        EXPECT_EQ(e->midiLearnSlider(), c.learning);
        EXPECT_EQ(e->isMidiLearnActive(), c.learning != kMidiLearnIdle);
        EXPECT_EQ(midiMap(*e), c.map);
    }
}

// The channel is stored with a binding but not compared: a slider bound on channel 1 also follows
// channel 3. A message that binds also moves, so after slider 1 learns controller 7, already held
// by slider 4, the value 20 moves both to 20/127.
TEST(MidiLearn, ControlChangeMovesBoundSlidersAsHostAutomation)
{
    // moves: the sliders that must be set, each from the value / 127.
    struct Case { const char* name; std::vector<MidiStep> steps; std::vector<std::pair<int, float>> moves; };
    const Case cases[] = {
        {"no binding", {control(1, 7, 100)}, {}},
        {"value 64", {toggle(2), control(1, 7, 0), control(1, 7, 64)}, {{2, 0.0f}, {2, 64.0f / 127.0f}}},
        {"value 0", {toggle(2), control(1, 7, 127), control(3, 7, 0)}, {{2, 1.0f}, {2, 0.0f}}},
        {"learning message moves its slider", {toggle(5), control(1, 20, 127)}, {{5, 1.0f}}},
        {"both sliders of one controller in order",
         {toggle(4), control(1, 7, 10), toggle(1), control(1, 7, 20), control(9, 7, 30)},
         {{4, 10.0f / 127.0f}, {1, 20.0f / 127.0f}, {4, 20.0f / 127.0f}, {1, 30.0f / 127.0f}, {4, 30.0f / 127.0f}}},
        {"controller 123 moves no unbound slider", {control(1, 123, 90)}, {}},
        {"another controller", {toggle(0), control(1, 7, 5), control(1, 8, 90)}, {{0, 5.0f / 127.0f}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto viaMidi = makeEngine();
        auto viaHost = makeEngine();
        // Both engines need the same setup, as their records are compared byte for byte at the
        // end.
        useAllSliders(*viaMidi);
        useAllSliders(*viaHost);
        run(*viaMidi, c.steps);
        // Replays the expected moves through the host's call. Equal records alone would not do:
        // the pending and changed flags must match too, since the editor's timer relies on the
        // changed flags to follow a move.
        for (const auto& [k, v] : c.moves)
            viaHost->setSliderNormalized(uint64_t(k), 1, v);
        EXPECT_EQ(recordBytes(*viaMidi->currentRecord), recordBytes(*viaHost->currentRecord));
        for (int k = 0; k < kSliderCount; ++k)
        {
            EXPECT_EQ(viaMidi->sliderPending[k].load(), viaHost->sliderPending[k].load()) << "slider " << k;
            EXPECT_EQ(viaMidi->sliderChangedFlags[k].load(), viaHost->sliderChangedFlags[k].load()) << "slider " << k;
        }
    }
}

TEST(MidiProgramChange, SelectsTheProgramOnAnyChannel)
{
    struct Case { uint8_t channel; uint8_t program; };
    const Case cases[] = {{0, 5}, {15, 5}, {1, 127}, {16, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.channel) + "/" + std::to_string(c.program));
        auto e = makeEngine();
        // Starting from program 9 makes the case for program 0 a real change, which an ignored
        // message would fail.
        e->selectProgram(9, 1);
        e->selectProgramFromMidi(c.channel, c.program);
        EXPECT_EQ(e->currentProgram, c.program);
        // The current record is a pointer into the bank, so it has to move along with the program
        // number.
        EXPECT_EQ(e->currentRecord, e->bank + c.program);
        EXPECT_EQ(e->getProgram(), c.program);
    }
}

TEST(MidiLearn, StateChunkCarriesTheMapButNotTheLearnState)
{
    auto a = makeEngine();
    // Slider 2 learns controller 7 on channel 1 and slider 6 learns 74 on channel 11. Slider 0 is
    // left armed, so that the export happens in the middle of learning.
    run(*a, {toggle(2), control(1, 7, 127), toggle(6), control(11, 74, 3), toggle(0)});
    const Chunk chunk = exportChunk(*a, true);
    const uint8_t map[] = {123, 123, 7, 123, 123, 123, 74, 0, 0, 1, 0, 0, 0, 11};
    // The map starts at byte 28 of the chunk, controllers first: slider 6 has its 74 at map index
    // 6 and its channel 11 at index 13.
    EXPECT_EQ(0, std::memcmp(chunk.data() + 28, map, sizeof map));

    auto b = makeEngine();
    // Arming a different slider than in the first engine shows that a load neither copies the
    // armed slider nor disarms the one already waiting.
    b->toggleMidiLearn(4);
    ASSERT_TRUE(loadChunk(*b, chunk, true));
    EXPECT_EQ(midiMap(*b), midiMap(*a));
    EXPECT_EQ(b->midiLearnSlider(), 4);
    EXPECT_EQ(a->midiLearnSlider(), 0);
}
