/*
 * Puts the loaded plugin and a reference engine through the same program selections and slider
 * moves, then compares what the host sees with what the engine holds. A selection or move made on
 * one side has to be repeated on the other before the two are compared. Whole presets are compared
 * as chunks, passed through withoutRandomByte on both sides. Program numbers run from 0 to 353,
 * and 354 serves as the first one out of range.
 */
#include "PluginTestSupport.h"

TEST(PluginPrograms, AllProgramNamesAsTheHostsBufferHoldsThem)
{
    LoadedPlugin plugin;
    ASSERT_TRUE(plugin.ok());
    ReferenceEngine reference;
    ASSERT_EQ(plugin.host.numPrograms(), kProgramCount);
    for (int p = 0; p < kProgramCount; ++p)
    {
        // The bank's name may be longer than the host's buffer, so strnlen stops at the limit even
        // when no zero comes before it.
        const char* name = reference.engine.bank[p].name;
        // Hosts give program names 24 bytes and a zero.
        EXPECT_EQ(plugin.host.programName(p), std::string(name, strnlen(name, kVstMaxProgNameLen))) << "program " << p;
    }
    EXPECT_EQ(plugin.host.programName(353), "");
    EXPECT_EQ(plugin.host.dispatch(effGetProgramNameIndexed, 354), 0);
    EXPECT_EQ(plugin.host.dispatch(effGetProgramNameIndexed, -1), 0);
}

TEST(PluginPrograms, ParameterNamesFollowTheProgram)
{
    LoadedPlugin plugin;
    ASSERT_TRUE(plugin.ok());
    ReferenceEngine reference;
    // These make sure the chosen programs cover both kinds of slider. Without them the test could
    // pass without ever meeting a slider named "(unused)".
    bool sawUsed = false, sawUnused = false;
    for (int p : {0, 30, 164, 200, 353})
    {
        plugin.host.setProgram(p);
        reference.select(p);
        ASSERT_EQ(plugin.host.currentProgram(), p);
        for (int k = 0; k < kSliderCount; ++k)
        {
            SCOPED_TRACE("program " + std::to_string(p) + " slider " + std::to_string(k));
            const std::string expected = reference.paramName(k);
            (expected == "(unused)" ? sawUnused : sawUsed) = true;
            EXPECT_EQ(plugin.host.paramName(k), expected);
            EXPECT_EQ(plugin.host.paramLabel(k), "");
            EXPECT_EQ(plugin.host.paramDisplay(k), "");
        }
        EXPECT_EQ(plugin.host.paramName(7), "");
    }
    EXPECT_TRUE(sawUsed);
    EXPECT_TRUE(sawUnused);
}

TEST(PluginPrograms, ParameterValuesRoundTripThroughTheEngine)
{
    LoadedPlugin plugin;
    ASSERT_TRUE(plugin.ok());
    ReferenceEngine reference;
    const int program = 0;
    plugin.host.setProgram(program);
    reference.select(program);
    const float values[] = {0.0f, 0.1f, 0.37f, 0.5f, 0.999f, 1.0f};
    for (int k = 0; k < kSliderCount; ++k)
        for (float v : values)
        {
            SCOPED_TRACE("slider " + std::to_string(k) + " value " + std::to_string(v));
            plugin.host.setParam(k, v);
            reference.engine.setSliderNormalized(uint64_t(k), 1, v);
            // Exact equality is meant here: plugin and engine must arrive at the same float, for
            // unused sliders too.
            EXPECT_EQ(plugin.host.getParam(k), reference.engine.getSliderNormalized(uint64_t(k)));
            // A used slider must also give back the position it was sent, within 0.001, so 0.37
            // may return as 0.3695. An unused one is held to the engine's answer alone.
            if (reference.engine.isSliderUsed(uint64_t(k)))
            {
                EXPECT_NEAR(plugin.host.getParam(k), v, 1e-3f);
            }
        }
    // The moves reach the preset: both states agree byte for byte.
    EXPECT_EQ(withoutRandomByte(plugin.host.getChunk(true)), withoutRandomByte(reference.chunk()));
}

TEST(PluginPrograms, ProgramChangePreparesThePresetForTheHostRate)
{
    LoadedPlugin plugin(48000.0, 256);
    ASSERT_TRUE(plugin.ok());
    ReferenceEngine reference(48000.0f, 256);
    // The record follows the header directly in the chunk, so a field lies at the header's size
    // plus its offset in the record.
    constexpr size_t kSampleRateField = sizeof(ChunkHeader) + offsetof(PresetRecord, sampleRate);
    // 353 has to stay last: the check after the loop expects it to be the current program still.
    for (int p : {30, 0, 164, 353})
    {
        SCOPED_TRACE(p);
        plugin.host.setProgram(p);
        reference.select(p);
        EXPECT_EQ(plugin.host.currentProgram(), p);
        const std::vector<uint8_t> chunk = plugin.host.getChunk(true);
        ASSERT_EQ(chunk.size(), kPresetChunkSize);
        EXPECT_EQ(bigEndian32(chunk, kSampleRateField), 48000);
        EXPECT_EQ(withoutRandomByte(chunk), withoutRandomByte(reference.chunk()));
    }
    // Out of range: refused, nothing changes.
    plugin.host.setProgram(354);
    EXPECT_EQ(plugin.host.currentProgram(), 353);
}

TEST(PluginPrograms, RenamingTheCurrentProgram)
{
    LoadedPlugin plugin;
    ASSERT_TRUE(plugin.ok());
    plugin.host.setProgram(31);
    // The first 24 of these 40 characters are "A program name of forty ", with the space at the
    // end, so a trimmed name would fail as well.
    char longName[] = "A program name of forty characters long!";
    plugin.host.dispatch(effSetProgramName, 0, 0, longName);
    // A VST 2.x name has at most 24 bytes: no more is read, or stored.
    EXPECT_EQ(plugin.host.text(effGetProgramName), std::string(longName, 24));
    const std::vector<uint8_t> chunk = plugin.host.getChunk(true);
    const size_t nameAt = sizeof(ChunkHeader) + offsetof(PresetRecord, name);
    // The string is read up to its zero, so this also checks that one follows the 24 stored bytes.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(chunk.data() + nameAt)), std::string(longName, 24));
    // Program 31 was renamed; its neighbour must keep the factory name.
    EXPECT_EQ(plugin.host.programName(30), ReferenceEngine().engine.bank[30].name);
}
