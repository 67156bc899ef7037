/*
 * Checks what a VST 2 host learns about the plug-in without processing any audio: the fields of
 * its AEffect record, the answers to dispatcher opcodes and the symbols its binary exports. The
 * tests share no state, as each loads its own instance or opens the binary itself. Loading is
 * asserted first, because a failed ASSERT leaves the test before anything touches an effect that
 * isn't there. Tables of cases run under SCOPED_TRACE, so a failure names its row.
 */
#include "PluginTestSupport.h"

TEST(PluginIdentity, WhatTheHostReadsFromTheRecordAndTheDispatcher)
{
    LoadedPlugin plugin;
    ASSERT_TRUE(plugin.ok());
    PluginHost& host = plugin.host;
    const AEffect* e = host.effect();
    EXPECT_EQ(e->uniqueID, CCONST('K', 'o', 'v', 'p'));
    EXPECT_EQ(e->numInputs, 2);
    EXPECT_EQ(e->numOutputs, 2);
    EXPECT_EQ(e->numPrograms, 354);
    EXPECT_EQ(e->numParams, 7);
    EXPECT_EQ(e->initialDelay, 0);
    EXPECT_EQ(e->version, 151) << "the version hosts have always read, as effGetVendorVersion gives it";
    // Flags are masked one at a time, so further bits in the word do not fail the test.
    EXPECT_NE(e->flags & effFlagsProgramChunks, 0);
    EXPECT_NE(e->flags & effFlagsCanReplacing, 0);
    EXPECT_EQ(e->flags & effFlagsIsSynth, 0);
    EXPECT_EQ(e->flags & effFlagsCanDoubleReplacing, 0);
    EXPECT_EQ(e->processDoubleReplacing, nullptr) << "no double-precision path a host could call anyway";

    struct Text { VstInt32 opcode; const char* expected; };
    for (const Text& t : {Text{effGetEffectName, "Korvane 1.5.1"}, Text{effGetProductString, "Korvane 1.5.1"},
                          Text{effGetVendorString, "Haskwell"}})
    {
        SCOPED_TRACE(t.expected);
        EXPECT_EQ(host.text(t.opcode), t.expected);
    }
    struct Number { VstInt32 opcode; VstIntPtr expected; };
    for (const Number& n : {Number{effGetVendorVersion, 151}, Number{effGetPlugCategory, kPlugCategEffect},
                            Number{effGetVstVersion, 2400}, Number{effGetNumMidiOutputChannels, 0}})
    {
        SCOPED_TRACE(n.opcode);
        EXPECT_EQ(host.dispatch(n.opcode), n.expected);
    }
    // Only a positive count is required here, while the MIDI output count above must be exactly 0.
    EXPECT_GT(host.dispatch(effGetNumMidiInputChannels), 0);
}

TEST(PluginIdentity, CapabilityAnswers)
{
    LoadedPlugin plugin;
    ASSERT_TRUE(plugin.ok());
    // In the canDo convention 1 means yes, -1 means a definite no and 0 means don't know, so -1
    // and 0 are not interchangeable in this table.
    struct Case { const char* query; VstIntPtr answer; };
    const Case cases[] = {
        {"receiveVstEvents", 1}, {"receiveVstMidiEvent", 1}, {"receiveVstMidiEvents", 1},
        {"sendVstEvents", -1}, {"sendVstMidiEvent", -1}, {"sendVstMidiEvents", -1},
        {"receiveVstTimeInfo", 1}, {"conformsToWindowRules", 1}, {"bypass", 1},
        {"openCloseAnyThread", -1},
        // Texts the plug-in does not know, framework extensions among them.
        {"supportsViewDpiScaling", 0}, {"hasCockosExtensions", 0}, {"MPE", 0}, {"offline", 0}, {"", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(plugin.host.canDo(c.query), c.answer);
    }
}

TEST(PluginIdentity, PinsAreNumberedStereoPairs)
{
    for (int channels : {2, 1})
    {
        SCOPED_TRACE(channels);
        LoadedPlugin plugin(44100.0, 512, channels);
        ASSERT_TRUE(plugin.ok());
        for (VstInt32 opcode : {effGetInputProperties, effGetOutputProperties})
            for (VstInt32 pin = 0; pin < 3; ++pin)
            {
                SCOPED_TRACE(std::to_string(opcode) + "/" + std::to_string(pin));
                VstPinProperties properties {};
                const VstIntPtr ok = plugin.host.dispatch(opcode, pin, 0, &properties);
                if (pin >= channels)
                {
                    EXPECT_EQ(ok, 0);
                    continue;
                }
                EXPECT_EQ(ok, 1);
                // Labels count from 1, so pin 0 reads "1".
                EXPECT_EQ(std::string(properties.label), std::to_string(pin + 1));
                EXPECT_EQ(std::string(properties.shortLabel), std::to_string(pin + 1));
                // Compared for equality, so an extra bit fails; the stereo bit is expected even in
                // the one-channel layout.
                EXPECT_EQ(properties.flags, kVstPinIsActive | kVstPinIsStereo);
            }
    }
}

TEST(PluginIdentity, OnlyTheChannelLayoutsTwoTwoAndOneOne)
{
    struct Case { int inputs; int outputs; bool accepted; };
    for (const Case& c : {Case{2, 2, true}, Case{1, 1, true}, Case{1, 2, false}, Case{2, 1, false}})
    {
        SCOPED_TRACE(std::to_string(c.inputs) + "/" + std::to_string(c.outputs));
        // A fresh host for each case keeps an accepted layout from influencing the next answer.
        PluginHost host;
        ASSERT_TRUE(host.load(bundlePath())) << host.error();
        VstSpeakerArrangement in {};
        VstSpeakerArrangement out {};
        in.type = c.inputs == 1 ? kSpeakerArrMono : kSpeakerArrStereo;
        in.numChannels = c.inputs;
        out.type = c.outputs == 1 ? kSpeakerArrMono : kSpeakerArrStereo;
        out.numChannels = c.outputs;
        // The input arrangement travels as an integer in the value argument and the output one in
        // the pointer argument. Comparing with 0 turns the reply into a bool to match the table.
        EXPECT_EQ(host.dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr>(&in), &out) != 0, c.accepted);
    }
}

TEST(PluginIdentity, BundleExportsOnlyTheEntryPoints)
{
    const std::string binary = bundlePath() + "/Contents/x86_64-linux/Korvane.so";
    // RTLD_NOW resolves undefined functions at once, so a missing one fails here rather than at a
    // first call; RTLD_LOCAL keeps the symbols out of later global lookups.
    void* handle = dlopen(binary.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    void* entry = dlsym(handle, "VSTPluginMain");
    EXPECT_NE(entry, nullptr);
    // Both names must give the same address, which also shows that this main is not some other
    // function.
    EXPECT_EQ(dlsym(handle, "main"), entry);
    EXPECT_EQ(dlsym(handle, "korvaneFrameworkEntry"), nullptr);
    EXPECT_EQ(dlsym(handle, "createPluginFilter"), nullptr);
    dlclose(handle);
}
