// The processor itself, without a host: what the wrapper cannot show, such as
// a block arriving while the engine is busy.

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

#include "engine/AKov.h"
#include "engine/StateChunk.h"
#include "plugin/KorvaneAudioProcessor.h"

namespace
{
// A play head set by hand, with three distinct answers: no position at all, a position without a
// tempo, and a position with one. HostTempoReachesTheEngine expects a different result for each,
// so the first two must not be merged.
struct FixedPlayHead : juce::AudioPlayHead
{
    bool hasPosition = true;
    std::optional<double> bpm;

    juce::Optional<PositionInfo> getPosition() const override
    {
        if (!hasPosition)
            return {};
        PositionInfo info;
        if (bpm)
            info.setBpm(*bpm);
        return info;
    }
};

// Brings a processor up step by step: bus layout, play head, rate and block size, then
// prepareToPlay. The processor is given the address of head, so a test can change hasPosition or
// bpm between blocks and the next block sees it.
struct Processor
{
    KorvaneAudioProcessor processor;
    FixedPlayHead head;

    explicit Processor(int channels = 2, int block = 256, double rate = 44100.0)
    {
        const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add(set);
        layout.outputBuses.add(set);
        EXPECT_TRUE(processor.setBusesLayout(layout));
        processor.setPlayHead(&head);
        // JUCE stores the rate and block size here for getSampleRate and getBlockSize; calling
        // prepareToPlay alone would not set them.
        processor.setRateAndBufferSizeDetails(rate, block);
        processor.prepareToPlay(rate, block);
    }
    AKov& engine() { return *processor.getEngine(); }
};

// Channel 0 rises and channel 1 falls from a shared 0.1, so swapped or merged channels show.
// Sample 100 is 0.1 + 0.1 = 0.2 on channel 0 and 0.1 - 0.05 = 0.05 on channel 1.
juce::AudioBuffer<float> ramp(int channels, int n)
{
    juce::AudioBuffer<float> buffer(channels, n);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < n; ++i)
            buffer.setSample(ch, i, 0.001f * float(i) * (ch == 0 ? 1.0f : -0.5f) + 0.1f);
    return buffer;
}

// Compares bit patterns, not values: 0.0 and -0.0 count as different, and equal NaN bits as the
// same. The sizes are checked first, since memcmp reads a's sample count from both buffers.
bool sameSamples(const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;
    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        if (std::memcmp(a.getReadPointer(ch), b.getReadPointer(ch), sizeof(float) * size_t(a.getNumSamples())) != 0)
            return false;
    return true;
}
}

TEST(Processor, BusyEngineBlockPassesUnprocessedAndTheNextIsProcessed)
{
    for (int channels : {2, 1})
    {
        SCOPED_TRACE(channels);
        Processor p(channels);
        p.processor.setCurrentProgram(30);
        const int k = 1;
        ASSERT_TRUE(p.engine().isSliderUsed(k));
        p.processor.setParameter(k, 0.9f);
        juce::MidiBuffer midi;

        const juce::AudioBuffer<float> input = ramp(channels, 256);
        // processBlock works in place, so the input is kept apart as the reference for both
        // comparisons.
        juce::AudioBuffer<float> block = input;
        // Holding the mutex plays the part of another thread at work on the engine. The block must
        // then come back bit for bit, and the slider move must stay pending rather than be lost.
        p.engine().engineMutex->lock();
        p.processor.processBlock(block, midi);
        p.engine().engineMutex->unlock();
        EXPECT_TRUE(sameSamples(block, input));
        EXPECT_NE(p.engine().sliderPending[k].load(), 0) << "the pending move waits for a processed block";

        // With the mutex free, the same input must come out changed and the pending flag of the
        // slider must be cleared.
        block = input;
        p.processor.processBlock(block, midi);
        EXPECT_FALSE(sameSamples(block, input));
        EXPECT_EQ(p.engine().sliderPending[k].load(), 0);
    }
}

// The steps share one processor and their order matters: the third expects 97.5 only because the
// second set it, and the first shows that a missing position replaces the initial 120 with 0. The
// tempos are exact in a float, so the comparisons need no tolerance.
TEST(Processor, HostTempoReachesTheEngine)
{
    Processor p;
    EXPECT_EQ(p.engine().hostTempo.load(), 120.0f) << "until the first processed block";
    struct Step { bool hasPosition; std::optional<double> bpm; float expected; };
    const Step steps[] = {
        {false, std::nullopt, 0.0f},  // no time information before any: 0
        {true, 97.5, 97.5f},
        {false, std::nullopt, 97.5f}, // no time information: the last tempo stays
        {true, std::nullopt, 0.0f},   // time information without a valid tempo
        {true, 140.0, 140.0f},
    };
    juce::MidiBuffer midi;
    for (const Step& s : steps)
    {
        p.head.hasPosition = s.hasPosition;
        p.head.bpm = s.bpm;
        juce::AudioBuffer<float> block = ramp(2, 64);
        p.processor.processBlock(block, midi);
        EXPECT_EQ(p.engine().hostTempo.load(), s.expected);
    }
}

// Learning is armed for slider 4 before the block, so the controller event inside it makes the
// binding. JUCE counts channels from 1, and the map must hold that same 1, not a zero-based 0.
TEST(Processor, ControlChangesArriveWithChannelsFromOne)
{
    Processor p;
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::controllerEvent(1, 21, 100), 5);
    p.engine().toggleMidiLearn(4);
    juce::AudioBuffer<float> block = ramp(2, 64);
    p.processor.processBlock(block, midi);
    EXPECT_EQ(p.engine().chunkHeader->midiController[4], 21);
    EXPECT_EQ(p.engine().chunkHeader->midiChannel[4], 1);

    // Sent on channel 16 although the binding is on channel 1: a program change is taken from
    // either, and its number is used as it stands, 40 for program 40.
    juce::MidiBuffer change;
    change.addEvent(juce::MidiMessage::programChange(16, 40), 0);
    p.processor.processBlock(block, change);
    EXPECT_EQ(p.processor.getCurrentProgram(), 40);
}

TEST(Processor, NamesAndTextsOutsideTheRanges)
{
    Processor p;
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wdeprecated-declarations")
    EXPECT_EQ(p.processor.getNumParameters(), 7);
    // With seven parameters the valid indices are 0 to 6, so 7 is the first one past the end.
    for (int i : {-1, 7, 100})
        EXPECT_EQ(p.processor.getParameterName(i), juce::String());
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(p.processor.getParameterText(i), juce::String());
    EXPECT_EQ(p.processor.getInputChannelName(0), "1");
    EXPECT_EQ(p.processor.getOutputChannelName(1), "2");
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
    EXPECT_EQ(p.processor.getProgramName(353), juce::String());
    EXPECT_EQ(p.processor.getProgramName(354), juce::String());
    EXPECT_EQ(p.processor.getProgramName(-1), juce::String());

    // The name has 40 characters and 31 are kept, the same limit RecordText::toRecord applies to a
    // 32-byte field.
    p.processor.changeProgramName(7, "A program name of forty characters long!");
    EXPECT_EQ(p.processor.getProgramName(7), juce::String("A program name of forty charact"));
    // Nothing is compared after these two calls; returning normally is all they have to do.
    p.processor.changeProgramName(354, "nowhere");
    p.processor.changeProgramName(-1, "nowhere");
}

TEST(Processor, ReselectingTheCurrentProgramDoesNothing)
{
    Processor p;
    p.processor.setCurrentProgram(30);
    PresetRecord* record = p.engine().currentRecord;
    // A marker in a run-time field that a selection or a reset would rewrite.
    const float marker = 12345.0f;
    record->oscPhase[0][0] = marker;
    p.processor.setCurrentProgram(30);
    EXPECT_EQ(record->oscPhase[0][0], marker);
    // Selecting a different program must still take effect, with the reported number and the
    // engine's record pointer moving together.
    p.processor.setCurrentProgram(31);
    EXPECT_EQ(p.processor.getCurrentProgram(), 31);
    EXPECT_EQ(p.engine().currentRecord, p.engine().bank + 31);
}

TEST(Processor, StateInformationIsThePresetChunk)
{
    Processor p;
    p.processor.setCurrentProgram(33);
    juce::MemoryBlock state;
    p.processor.getStateInformation(state);
    ASSERT_EQ(state.getSize(), size_t(kPresetChunkSize));

    // A new processor stands on program 0, so the preset saved from program 33 lands in slot 0,
    // which is why the names compared have different indices.
    Processor other;
    other.processor.setStateInformation(state.getData(), int(state.getSize()));
    EXPECT_EQ(other.processor.getProgramName(0), p.processor.getProgramName(33));
    juce::MemoryBlock again;
    other.processor.getStateInformation(again);
    // The sizes must match before the memcmp below, which reads state's length from both blocks.
    ASSERT_EQ(again.getSize(), state.getSize());
    auto* a = static_cast<uint8_t*>(state.getData());
    auto* b = static_cast<uint8_t*>(again.getData());
    // This header byte varies between two writes of the same state, so it is blanked on both
    // sides.
    a[offsetof(ChunkHeader, randomByte)] = b[offsetof(ChunkHeader, randomByte)] = 0;
    EXPECT_EQ(std::memcmp(a, b, state.getSize()), 0);
}

TEST(Processor, HostRateOfZeroPlaysAt44100)
{
    Processor zero(2, 256, 0.0);
    Processor standard(2, 256, 44100.0);
    juce::MidiBuffer midi;
    // A gate driven by an oscillator, whose rate the host's rate sets.
    for (Processor* p : {&zero, &standard})
        p->processor.setCurrentProgram(9);
    // Eight blocks make 2048 samples, about 46 ms at 44100 Hz. Oscillator state carries over from
    // block to block, so a rate that differed would have time to show.
    for (int block = 0; block < 8; ++block)
    {
        SCOPED_TRACE(block);
        juce::AudioBuffer<float> a = ramp(2, 256);
        juce::AudioBuffer<float> b = a;
        zero.processor.processBlock(a, midi);
        standard.processor.processBlock(b, midi);
        EXPECT_TRUE(sameSamples(a, b));
    }
}

