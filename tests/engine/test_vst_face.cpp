/*
 * Drives the engine the way a VST 2 host does, through the AEffect record and its dispatcher, and
 * checks the answers: identity, pins, program and slider texts, chunks, MIDI events and audio.
 * Helpers send an opcode and collect text from a pre-filled buffer, so an answer that was never
 * written shows up. Later tests pass a fake host callback to count requests going the other way,
 * and the last ones compare audio buffers byte for byte.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/AKov.h"
#include "engine/StateChunk.h"
#include "engine/VstFace.h"

namespace
{
VstIntPtr call(AKov& engine, VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.0f)
{
    AEffect* e = engine.getAeffect();
    return e->dispatcher(e, opcode, index, value, ptr, opt);
}

// The buffer is filled with x first, so an opcode that writes nothing returns a long run of x
// instead of passing for an empty text. The zero in the last byte keeps the read inside the
// buffer.
std::string callText(AKov& engine, VstInt32 opcode, VstInt32 index = 0, VstIntPtr* result = nullptr)
{
    char text[256];
    std::memset(text, 'x', sizeof text);
    text[255] = '\0';
    const VstIntPtr r = call(engine, opcode, index, 0, text);
    if (result != nullptr)
        *result = r;
    return text;
}
}

// The 354 programs are numbered 0 to 353, the limits the program name test relies on. The vendor
// version packs one number per byte, 0x00010501 for 1.5.1, and 2400 stands for VST 2.4.
TEST(VstFace, EffectRecordAndIdentity)
{
    AKov engine(nullptr);
    const AEffect* e = engine.getAeffect();
    EXPECT_EQ(e->magic, kEffectMagic);
    EXPECT_EQ(e->object, &engine);
    EXPECT_EQ(e->numPrograms, 354);
    EXPECT_EQ(e->numParams, 7);
    EXPECT_EQ(e->initialDelay, 0);
    EXPECT_EQ(e->uniqueID, 0);

    struct Text { VstInt32 opcode; const char* expected; };
    for (const Text& t : {Text{effGetEffectName, "Korvane 1.5.1"}, Text{effGetVendorString, "Haskwell, Inc."},
                          Text{effGetProductString, "Korvane 1.5.1"}})
    {
        SCOPED_TRACE(t.opcode);
        VstIntPtr result = 0;
        EXPECT_EQ(callText(engine, t.opcode, 0, &result), t.expected);
        EXPECT_EQ(result, 1);
    }
    EXPECT_EQ(call(engine, effGetVendorVersion), 0x00010501);
    EXPECT_EQ(call(engine, effGetPlugCategory), kPlugCategEffect);
    EXPECT_EQ(call(engine, effGetVstVersion), 2400);
}

// The question must match in full: one extra s at the end of receiveVstMidiEvents already gives
// -1, the answer for no. An empty question gets the same answer.
TEST(VstFace, CanDoAnswersOnlyEventReception)
{
    AKov engine(nullptr);
    struct Case { const char* text; VstIntPtr answer; };
    const Case cases[] = {{"receiveVstEvents", 1}, {"receiveVstMidiEvent", 1}, {"receiveVstMidiEvents", -1},
                          {"sendVstEvents", -1}, {"receiveVstTimeInfo", -1}, {"bypass", -1}, {"", -1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        // A string copy is passed because the dispatcher takes a plain void pointer, which a
        // constant text cannot become without a cast.
        EXPECT_EQ(call(engine, effCanDo, 0, 0, text.data()), c.answer);
    }
}

TEST(VstFace, PinPropertiesForTwoChannelsOnly)
{
    AKov engine(nullptr);
    struct Case { VstInt32 opcode; VstInt32 index; bool ok; const char* label; const char* shortLabel; };
    const Case cases[] = {
        {effGetInputProperties, 0, true, "Korvane input 1", "in 1"},
        {effGetInputProperties, 1, true, "Korvane input 2", "in 2"},
        {effGetOutputProperties, 0, true, "Korvane output 1", "out 1"},
        {effGetOutputProperties, 1, true, "Korvane output 2", "out 2"},
        {effGetInputProperties, 2, false, nullptr, nullptr},
        {effGetOutputProperties, -1, false, nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.opcode) + "/" + std::to_string(c.index));
        VstPinProperties pin;
        // A known byte pattern makes any write visible. For a refused index the whole structure
        // must still hold it, so the engine has to check the index before it fills anything in.
        std::memset(&pin, 0x5A, sizeof pin);
        const VstPinProperties untouched = pin;
        EXPECT_EQ(call(engine, c.opcode, c.index, 0, &pin), c.ok ? 1 : 0);
        if (!c.ok)
        {
            EXPECT_EQ(std::memcmp(&pin, &untouched, sizeof pin), 0);
            continue;
        }
        EXPECT_STREQ(pin.label, c.label);
        EXPECT_STREQ(pin.shortLabel, c.shortLabel);
        EXPECT_EQ(pin.flags, kVstPinIsActive | kVstPinIsStereo);
    }
}

// The program name is cut to 24 characters on its way to the host, so the 28 character name loses
// its last word but keeps the blank before it. Program 353 exists and has an empty name, which
// still counts as a success, unlike 354 and -1.
TEST(VstFace, ProgramNamesIndexedAndCurrent)
{
    AKov engine(nullptr);
    std::strcpy(engine.bank[5].name, "Twenty-eight characters long");
    struct Case { VstInt32 index; VstIntPtr result; const char* text; };
    const Case cases[] = {{5, 1, "Twenty-eight characters "}, {353, 1, ""}, {354, 0, nullptr}, {-1, 0, nullptr}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.index);
        VstIntPtr result = -7;
        const std::string text = callText(engine, effGetProgramNameIndexed, c.index, &result);
        EXPECT_EQ(result, c.result);
        if (c.text != nullptr)
        {
            EXPECT_EQ(text, c.text);
        }
    }
    // Without a buffer there is nowhere to write the name, so even a valid index gives 0.
    EXPECT_EQ(call(engine, effGetProgramNameIndexed, 0, 0, nullptr), 0);

    // A long name is stored as its first 31 bytes; the host reads what its buffer holds.
    char longName[] = "A program name of forty characters long!";
    call(engine, effSetProgramName, 0, 0, longName);
    // The record keeps more than the host gets to see: 31 characters are stored, and the next read
    // returns the first 24 of them.
    EXPECT_EQ(std::string(engine.currentRecord->name), std::string(longName, 31));
    EXPECT_EQ(callText(engine, effGetProgramName), std::string(longName, 24));
}

// A slider name carries its unit after the last blank, so Feedback Amount % gives Feedback Amount
// and %. Without a blank, or with the only blank in front, the whole text is the name and the
// label is a single blank. A blank at the very end gives an empty label instead.
TEST(VstFace, SliderNameSplitsAtLastBlank)
{
    struct Case { const char* sliderName; const char* name; const char* label; };
    const Case cases[] = {
        {"Delay Time ms.", "Delay Time", "ms."},
        {"Mix", "Mix", " "},
        {" Mix", " Mix", " "},
        {"Rate ", "Rate", ""},
        {"", "", " "},
        {"Feedback Amount %", "Feedback Amount", "%"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sliderName);
        char field[kTextFieldSize] = {};
        std::strncpy(field, c.sliderName, sizeof field - 1);
        // One byte longer than the field, since a field without a closing zero can yield 32
        // characters plus the zero.
        char name[kTextFieldSize + 1];
        char label[kTextFieldSize + 1];
        splitSliderName(field, name, label);
        EXPECT_STREQ(name, c.name);
        EXPECT_STREQ(label, c.label);
    }

    // A field filled to the last byte, without a zero, is read as 32 characters.
    char full[kTextFieldSize];
    std::memset(full, 'a', sizeof full);
    // With the blank at position 20 the name gets 20 characters and the label the remaining 11,
    // which proves that the split stops at the end of the field.
    full[20] = ' ';
    char name[kTextFieldSize + 1];
    char label[kTextFieldSize + 1];
    splitSliderName(full, name, label);
    EXPECT_EQ(std::string(name), std::string(20, 'a'));
    EXPECT_EQ(std::string(label), std::string(11, 'a'));
}

// A slider without a master target counts as unused, and numbers outside the range get the same
// texts. 7 and -1 lie just outside the seven sliders.
TEST(VstFace, UnusedSliderTexts)
{
    AKov engine(nullptr);
    for (VstInt32 k : {0, 3, 6, 7, -1})
    {
        // The guard keeps the test from writing outside the record for those two numbers.
        if (k >= 0 && k < kSliderCount)
            engine.currentRecord->sliderTarget[k][0] = 0;
        SCOPED_TRACE(k);
        EXPECT_EQ(callText(engine, effGetParamName, k), "---");
        EXPECT_EQ(callText(engine, effGetParamLabel, k), "");
        EXPECT_EQ(callText(engine, effGetParamDisplay, k), " ");
    }
}

// With no place for the chunk address the answer is 1, not the chunk size and not an error code.
TEST(VstFace, ChunkWithoutPlaceForPointerReportsOneByte)
{
    AKov engine(nullptr);
    EXPECT_EQ(call(engine, effGetChunk, 1, 0, nullptr), 1);
}

// When the engine lock is taken, audio processing must not wait for it but pass the input through.
// The three cases are separate stereo arrays, a missing second channel, and the input arrays given
// again as output.
TEST(VstFace, BusyEngineCopiesInputOnlyBetweenDistinctArrays)
{
    AKov engine(nullptr);
    engine.createDspState();
    constexpr int n = 64;
    struct Case { bool sameArrays; bool mono; };
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}})
    {
        SCOPED_TRACE(std::to_string(c.sameArrays) + std::to_string(c.mono));
        // -9 never occurs in the input, so an output that was not written can be told from a
        // copied one.
        std::vector<float> inL(n), inR(n), outL(n, -9.0f), outR(n, -9.0f);
        for (int i = 0; i < n; ++i)
        {
            inL[i] = float(i) * 0.01f;
            inR[i] = -float(i) * 0.02f;
        }
        float* inputs[2] = {inL.data(), c.mono ? nullptr : inR.data()};
        float* outputs[2] = {outL.data(), c.mono ? nullptr : outR.data()};
        // Holding the lock here stands for another part of the program working on the engine while
        // the host asks for audio.
        engine.engineMutex->lock();
        AEffect* e = engine.getAeffect();
        e->processReplacing(e, inputs, c.sameArrays ? inputs : outputs, n);
        engine.engineMutex->unlock();
        if (c.sameArrays)
        {
            EXPECT_EQ(outL, std::vector<float>(n, -9.0f));
            continue;
        }
        EXPECT_EQ(outL, inL);
        // In the mono case the second output pointer is null, so the array behind it must keep its
        // marker.
        EXPECT_EQ(outR, c.mono ? std::vector<float>(n, -9.0f) : inR);
    }
}

// Whatever the list holds, the host gets 1: a note, a system exclusive event, or no list at all.
// The DSP state is deliberately not created here, so the events must also be accepted without it.
TEST(VstFace, EventsAlwaysAccepted)
{
    AKov engine(nullptr);
    VstMidiEvent note {};
    note.type = kVstMidiType;
    note.byteSize = sizeof note;
    note.midiData[0] = char(0x90);
    note.midiData[1] = 60;
    note.midiData[2] = 100;
    VstEvent sysex {};
    sysex.type = kVstSysExType;
    VstEvents events {};
    events.numEvents = 2;
    // The host passes different event kinds through one pointer type. They share their first
    // fields, and type tells the receiver which one it has.
    events.events[0] = reinterpret_cast<VstEvent*>(&note);
    events.events[1] = &sysex;
    EXPECT_EQ(call(engine, effProcessEvents, 0, 0, &events), 1);
    EXPECT_EQ(call(engine, effProcessEvents, 0, 0, nullptr), 1);
    EXPECT_EQ(engine.currentProgram, 0);
}

// VST sends the sample rate in the float argument and the block size in the value argument. The
// block size must also arrive in the DSP state, which is why that is created first.
TEST(VstFace, HostSetUpReachesBase)
{
    AKov engine(nullptr);
    engine.createDspState();
    call(engine, effSetSampleRate, 0, 0, nullptr, 48000.0f);
    call(engine, effSetBlockSize, 0, 512);
    call(engine, effMainsChanged, 0, 1);
    EXPECT_EQ(engine.getSampleRate(), 48000.0f);
    EXPECT_EQ(engine.getBlockSize(), 512);
    EXPECT_EQ(engine.dsp->blockSize, 512);
}

namespace
{
struct FakeHost
{
    const char* vendor = nullptr;
    int displayUpdates = 0;
};

// The callback has no argument of its own for test data, so the host it stands for is reached
// through this pointer. It must be set before an engine with this callback is created.
FakeHost* fakeHost = nullptr;

VstIntPtr fakeHostCallback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void* ptr, float)
{
    // A null vendor plays a host that does not answer the question: the buffer stays untouched and
    // the result is 0.
    if (opcode == audioMasterGetVendorString && fakeHost->vendor != nullptr)
    {
        std::strcpy(static_cast<char*>(ptr), fakeHost->vendor);
        return 1;
    }
    if (opcode == audioMasterUpdateDisplay)
    {
        ++fakeHost->displayUpdates;
        return 1;
    }
    return 0;
}
}

// The vendor text must match as a whole, in upper or lower case: a longer text that merely begins
// with it does not count. A host that gives no name is never asked.
TEST(VstFace, OnlyAbletonIsAskedToUpdateItsDisplay)
{
    struct Case { const char* vendor; int updates; };
    const Case cases[] = {{"ABLETON", 1}, {"Ableton", 1}, {"ableton", 1}, {"Ableton Live", 0}, {"Bitwig", 0}, {nullptr, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.vendor != nullptr ? c.vendor : "(no answer)");
        FakeHost host {c.vendor, 0};
        fakeHost = &host;
        AKov engine(fakeHostCallback);
        // Requests made while the engine was being created are left out of the count.
        host.displayUpdates = 0;
        engine.notifyHostIfAbleton();
        EXPECT_EQ(host.displayUpdates, c.updates);
        // Every program selection asks again, the host's own included.
        engine.selectProgram(5, 1);
        call(engine, effSetProgram, 0, 6);
        // Three requests in all: the direct call, the selection from the engine side and the one
        // sent by the host.
        EXPECT_EQ(host.displayUpdates, 3 * c.updates);
    }
    // The last host was local to the loop and is gone, so the pointer must not keep its address.
    fakeHost = nullptr;

    AKov withoutHost(nullptr);
    // Without a callback the call has to return quietly; getting past this line is the whole
    // check.
    withoutHost.notifyHostIfAbleton();
}

// The counterpart of the unused slider test: once a master target is set, the texts come from the
// slider. The value is shown with two decimals and rounded, so 123.456 becomes 123.46, and a
// trailing blank in the name still gives an empty label.
TEST(VstFace, UsedSliderTextsSplitTheSliderName)
{
    AKov engine(nullptr);
    struct Case { int k; const char* sliderName; float current; const char* name; const char* label; const char* display; };
    const Case cases[] = {
        {0, "Delay Time ms.", 123.456f, "Delay Time", "ms.", "123.46"},
        {4, "Mix", 0.5f, "Mix", " ", "0.50"},
        {6, "Rate ", -2.0f, "Rate", "", "-2.00"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sliderName);
        PresetRecord* r = engine.currentRecord;
        r->sliderTarget[c.k][0] = uint16_t(AKov::makeTargetCode(0, 7));
        // The field is cleared first so that no tail of a longer earlier name remains behind the
        // new one.
        std::memset(r->sliderName[c.k], 0, kTextFieldSize);
        std::strcpy(r->sliderName[c.k], c.sliderName);
        r->sliderCurrent[c.k] = c.current;
        EXPECT_EQ(callText(engine, effGetParamName, c.k), c.name);
        EXPECT_EQ(callText(engine, effGetParamLabel, c.k), c.label);
        EXPECT_EQ(callText(engine, effGetParamDisplay, c.k), c.display);
    }
}

// Index 1 asks for the chunk of the current program rather than the whole bank. The test saves it,
// changes the name and loads it back, then tries a damaged copy.
TEST(VstFace, ChunksThroughTheDispatcher)
{
    AKov engine(nullptr);
    void* data = nullptr;
    ASSERT_EQ(call(engine, effGetChunk, 1, 0, &data), 2544);
    EXPECT_EQ(data, engine.chunkBuffer);
    // The address points into the engine's own buffer, so the bytes are copied before the engine
    // is used again.
    std::vector<uint8_t> chunk(engine.chunkBuffer, engine.chunkBuffer + 2544);

    std::strcpy(engine.currentRecord->name, "changed");
    EXPECT_EQ(call(engine, effSetChunk, 1, VstIntPtr(chunk.size()), chunk.data()), 1);
    EXPECT_STREQ(engine.currentRecord->name, engine.bank[0].name);
    EXPECT_STRNE(engine.currentRecord->name, "changed");

    // A refused chunk: false, and the current record stays as it was.
    std::vector<uint8_t> bad = chunk;
    // Flipping every bit of the first byte is certain to change it, whatever it was.
    bad[0] ^= 0xFF;
    const PresetRecord before = *engine.currentRecord;
    EXPECT_EQ(call(engine, effSetChunk, 1, VstIntPtr(bad.size()), bad.data()), 0);
    // The whole record is compared, so a load that fails halfway and leaves part of the new data
    // behind would show.
    EXPECT_EQ(std::memcmp(&before, engine.currentRecord, sizeof before), 0);
}

// Channels are stored as 0 to 15, straight from the low four bits of the status byte: 0xB0 gives 0
// and 0xBF gives 15. A slider in learn mode takes the next controller that arrives.
TEST(VstFace, MidiEventsUseChannelsFromZero)
{
    AKov engine(nullptr);
    engine.createDspState();
    auto send = [&](uint8_t status, uint8_t d1, uint8_t d2) {
        VstMidiEvent midi {};
        midi.type = kVstMidiType;
        midi.byteSize = sizeof midi;
        midi.midiData[0] = char(status);
        midi.midiData[1] = char(d1);
        midi.midiData[2] = char(d2);
        VstEvents events {};
        events.numEvents = 1;
        events.events[0] = reinterpret_cast<VstEvent*>(&midi);
        return call(engine, effProcessEvents, 0, 0, &events);
    };

    engine.toggleMidiLearn(2);
    EXPECT_EQ(send(0xB0, 7, 64), 1);
    EXPECT_EQ(engine.chunkHeader->midiController[2], 7);
    EXPECT_EQ(engine.chunkHeader->midiChannel[2], 0);
    engine.toggleMidiLearn(3);
    // Both data bytes have their top bit set, which MIDI data does not use. The controller must
    // still be read as 9.
    send(0xBF, 0x80 | 9, 0x80 | 100);
    EXPECT_EQ(engine.chunkHeader->midiController[3], 9);
    EXPECT_EQ(engine.chunkHeader->midiChannel[3], 15);

    EXPECT_EQ(send(0xC5, 22, 0), 1);
    EXPECT_EQ(engine.currentProgram, 22);
    EXPECT_EQ(engine.getProgram(), 22);
    // A note carries its number in the same place as a program change, so 30 must not be taken for
    // a program.
    send(0x90, 30, 100);
    EXPECT_EQ(engine.currentProgram, 22);
}

// Runs the same signal through separate arrays and in place, and expects identical output from
// both.
TEST(VstFace, ProcessingLeavesTheHostsInputAlone)
{
    constexpr int n = 300;
    for (bool mono : {false, true})
    {
        SCOPED_TRACE(mono ? "mono" : "stereo");
        // The same program in place and with separate arrays: same output,
        // and the separate input keeps its bytes.
        std::vector<float> inL(n), inR(n);
        for (int i = 0; i < n; ++i)
        {
            inL[size_t(i)] = 0.4f * std::sin(float(i) * 0.05f);
            inR[size_t(i)] = 0.3f * std::cos(float(i) * 0.07f);
        }
        const std::vector<float> keptL = inL, keptR = inR;
        std::vector<float> outL(n), outR(n), placeL = inL, placeR = inR;

        // Two engines are needed because processing leaves delays and filters in a new state; a
        // second run on the same engine would start from there and could not match.
        AKov separate(nullptr), inPlace(nullptr);
        for (AKov* engine : {&separate, &inPlace})
        {
            engine->createDspState();
            engine->setProgram(30);
        }
        float* inputs[2] = {inL.data(), mono ? nullptr : inR.data()};
        float* outputs[2] = {outL.data(), mono ? nullptr : outR.data()};
        float* place[2] = {placeL.data(), mono ? nullptr : placeR.data()};
        separate.getAeffect()->processReplacing(separate.getAeffect(), inputs, outputs, n);
        inPlace.getAeffect()->processReplacing(inPlace.getAeffect(), place, place, n);
        // Compared as bytes, so that even a change from 0 to -0 in the host's input would be
        // noticed.
        EXPECT_EQ(std::memcmp(inL.data(), keptL.data(), n * sizeof(float)), 0);
        EXPECT_EQ(std::memcmp(inR.data(), keptR.data(), n * sizeof(float)), 0);
        // The in-place arrays now hold output, so they are compared with the separate output and
        // not with the input.
        EXPECT_EQ(outL, placeL);
        if (!mono)
        {
            EXPECT_EQ(outR, placeR);
        }
    }
}
