/*
 * Saves plugin state as chunks, loads it back and checks what the host then sees. Intact chunks
 * must carry the preset into another instance, damaged ones must leave the receiving instance
 * unchanged, and chunks with non-finite slider numbers must load into something finite. States are
 * compared by asking for a new preset chunk after the load, with withoutRandomByte applied to both
 * sides.
 */
#include <cctype>
#include <cmath>
#include <limits>

#include "PluginTestSupport.h"

TEST(PluginState, PresetChunkRoundTripsIntoAnotherInstance)
{
    LoadedPlugin first;
    ASSERT_TRUE(first.ok());
    first.host.setProgram(33);
    // Both sliders are moved after the selection, so the chunk has to carry their positions and
    // not just the factory preset.
    first.host.setParam(0, 0.3f);
    first.host.setParam(1, 0.8f);
    const std::vector<uint8_t> saved = first.host.getChunk(true);
    ASSERT_EQ(saved.size(), kPresetChunkSize);
    EXPECT_EQ(bigEndian32(saved, 0), int32_t(kChunkMagic));

    // This instance never selects program 33, so any agreement with the first must come from the
    // chunk.
    LoadedPlugin second;
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second.host.setChunk(saved, true), 0);
    EXPECT_EQ(withoutRandomByte(second.host.getChunk(true)), withoutRandomByte(saved));
    EXPECT_EQ(second.host.text(effGetProgramName), first.host.text(effGetProgramName));
    for (int k = 0; k < kSliderCount; ++k)
    {
        SCOPED_TRACE(k);
        EXPECT_EQ(second.host.paramName(k), first.host.paramName(k));
        EXPECT_EQ(second.host.getParam(k), first.host.getParam(k));
    }
}

TEST(PluginState, BankRequestsAlsoCarryTheCurrentPreset)
{
    LoadedPlugin plugin;
    ASSERT_TRUE(plugin.ok());
    plugin.host.setProgram(40);
    const std::vector<uint8_t> bank = plugin.host.getChunk(false);
    EXPECT_EQ(withoutRandomByte(bank), withoutRandomByte(plugin.host.getChunk(true)));

    LoadedPlugin other;
    ASSERT_TRUE(other.ok());
    // The result of the call is not looked at; the chunk read back afterwards shows whether the
    // preset arrived.
    other.host.setChunk(bank, false);
    EXPECT_EQ(withoutRandomByte(other.host.getChunk(true)), withoutRandomByte(bank));
}

TEST(PluginState, RefusedChunksLeaveTheStateAsItWas)
{
    LoadedPlugin source;
    ASSERT_TRUE(source.ok());
    source.host.setProgram(35);
    const std::vector<uint8_t> good = source.host.getChunk(true);
    ASSERT_EQ(good.size(), kPresetChunkSize);

    struct Case { const char* what; std::vector<uint8_t> chunk; };
    std::vector<Case> cases;
    // Each case spoils a good chunk in one way, except the last, which is filler throughout. The
    // two short ones end after 100 bytes and right after the header, where no record follows.
    cases.push_back({"truncated", std::vector<uint8_t>(good.begin(), good.begin() + 100)});
    cases.push_back({"header only", std::vector<uint8_t>(good.begin(), good.begin() + sizeof(ChunkHeader))});
    std::vector<uint8_t> badMagic = good;
    // Flips a single bit of the first byte. Size and records stay valid, so the magic alone has to
    // cause the refusal.
    badMagic[0] ^= 0x20;
    cases.push_back({"wrong magic", badMagic});
    std::vector<uint8_t> farHeader = good;
    // Changes one byte inside the header size field, which moves the start of the records beyond
    // the chunk's end while its real length stays the same.
    farHeader[offsetof(ChunkHeader, headerSize) + 2] = 0x0B;
    cases.push_back({"records past the end", farHeader});
    // This one has the full preset size, so a check of the length alone would let it through.
    cases.push_back({"noise", std::vector<uint8_t>(kPresetChunkSize, 0xA5)});

    LoadedPlugin plugin;
    ASSERT_TRUE(plugin.ok());
    plugin.host.setProgram(12);
    // Moves a slider away from its starting position, so that falling back to the factory preset
    // would show up as a change, just as a partly loaded program 35 would.
    plugin.host.setParam(0, 0.25f);
    const std::vector<uint8_t> before = withoutRandomByte(plugin.host.getChunk(true));
    // One instance takes all the cases in turn, so a change let in by one of them would also fail
    // those after it.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        plugin.host.setChunk(c.chunk, true);
        EXPECT_EQ(withoutRandomByte(plugin.host.getChunk(true)), before);
        EXPECT_EQ(plugin.host.currentProgram(), 12);
    }
}

// A chunk may carry any bit pattern in a slider's numbers: the host still
// gets finite positions and texts, and the program plays finite audio.
TEST(PluginState, NonFiniteSliderNumbersAreRepairedOnLoad)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case { const char* name; float min; float max; float current; };
    // The cases put NaN or an infinity in the minimum, the maximum and the current value, alone
    // and together. The finite numbers beside them are ordinary ones, so a failure points to the
    // bad field.
    const Case cases[] = {
        {"NaN min", nan, 10.0f, 5.0f},
        {"-inf min", -inf, 10.0f, 5.0f},
        {"inf max", 0.0f, inf, 5.0f},
        {"NaN max", 2.0f, nan, 5.0f},
        {"both bounds NaN", nan, nan, 5.0f},
        {"bounds reversed infinities", inf, -inf, 5.0f},
        {"NaN current", 0.0f, 10.0f, nan},
        {"inf current", 0.0f, 10.0f, inf},
        {"-inf current", 0.0f, 10.0f, -inf},
        {"nothing finite", nan, inf, nan},
    };
    const int program = 33;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ReferenceEngine stored;
        stored.select(program);
        for (int k : {0, 1})
        {
            // Written straight into the record, past the engine's slider setters, so that the
            // chunk holds these exact bit patterns.
            stored.engine.currentRecord->sliderMin[k] = c.min;
            stored.engine.currentRecord->sliderMax[k] = c.max;
            stored.engine.currentRecord->sliderCurrent[k] = c.current;
        }
        LoadedPlugin plugin;
        ASSERT_TRUE(plugin.ok());
        plugin.host.setChunk(stored.chunk(), true);
        for (int k = 0; k < kSliderCount; ++k)
        {
            const float v = plugin.host.getParam(k);
            // Comparisons with NaN are false, so this one condition rejects NaN as well as
            // positions outside 0 to 1.
            EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << "slider " << k << ": " << v;
            std::string text = plugin.host.paramDisplay(k);
            // Lower case lets one search find "NaN", "INF" and "inf" alike. The cast is needed
            // because tolower is undefined for negative char values.
            for (char& ch : text)
                ch = char(std::tolower(static_cast<unsigned char>(ch)));
            EXPECT_EQ(text.find("nan"), std::string::npos) << text;
            EXPECT_EQ(text.find("inf"), std::string::npos) << text;
        }
        // Moving a slider keeps it finite too.
        plugin.host.setParam(0, 0.75f);
        EXPECT_TRUE(std::isfinite(plugin.host.getParam(0)));
        // Rendered after the slider move, so the audio is made with the repaired bounds and a new
        // position. The assertion in the loop ends the test at the first bad sample instead of
        // reporting thousands.
        const AudioData output = renderThrough(plugin.host, testSignal("sine:330:0.4", 2, 0.2), RenderOptions {});
        for (const auto& channel : output.channels)
            for (float s : channel)
                ASSERT_TRUE(std::isfinite(s));
    }
}
