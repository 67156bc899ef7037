#include <cmath>
#include <ctime>
#include <memory>

#include "PluginTestSupport.h"

namespace
{
// Runs input through the reference engine block by block, as the processor
// hands blocks to it (mono: both channel pointers on the one buffer).
AudioData referenceRender(ReferenceEngine& reference, const AudioData& input, int block, float tempo)
{
    AudioData out = input;
    const bool mono = out.channels.size() == 1;
    for (size_t start = 0; start < out.frames(); start += size_t(block))
    {
        const int32_t n = int32_t(std::min(out.frames() - start, size_t(block)));
        float* ch0 = out.channels[0].data() + start;
        float* ch1 = mono ? ch0 : out.channels[1].data() + start;
        float* in[2] = {ch0, ch1};
        float* outs[2] = {ch0, ch1};
        reference.process(in, outs, n, float(input.sampleRate), tempo);
    }
    return out;
}

bool anyDifference(const AudioData& a, const AudioData& b)
{
    return a.channels != b.channels;
}

// A program whose sound does not depend on the random generator, so two
// engines given the same input give the same output.
constexpr int kEchoProgram = 30;
}

TEST(PluginAudio, BlocksMatchTheEngineInEveryLayout)
{
    struct Case { int channels; bool inPlace; int block; };
    const Case cases[] = {{2, false, 512}, {2, true, 512}, {1, true, 256}, {1, false, 100}, {2, true, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.channels) + " channel(s), in place " + std::to_string(c.inPlace) + ", block " + std::to_string(c.block));
        LoadedPlugin plugin(44100.0, c.block, c.channels);
        ASSERT_TRUE(plugin.ok());
        ReferenceEngine reference(44100.0f, c.block);
        plugin.host.setProgram(kEchoProgram);
        reference.select(kEchoProgram);
        plugin.host.tempo = 96.0;

        AudioData input = testSignal("sine:330:0.4", c.channels, 0.2);
        input.channels[0][7] = 0.9f;
        RenderOptions options;
        options.blockSize = c.block;
        options.inPlace = c.inPlace;
        const AudioData output = renderThrough(plugin.host, input, options);
        const AudioData expected = referenceRender(reference, input, c.block, 96.0f);
        ASSERT_EQ(output.channels.size(), size_t(c.channels));
        EXPECT_TRUE(output.channels == expected.channels);
        EXPECT_TRUE(anyDifference(output, input)) << "the echo preset changes the sound";
    }
}

TEST(PluginAudio, BypassPassesTheBlockAndIgnoresItsMidi)
{
    for (int channels : {2, 1})
        for (bool inPlace : {false, true})
        {
            SCOPED_TRACE(std::to_string(channels) + " channel(s), in place " + std::to_string(inPlace));
            LoadedPlugin plugin(44100.0, 256, channels);
            ASSERT_TRUE(plugin.ok());
            plugin.host.setProgram(kEchoProgram);
            ASSERT_EQ(plugin.host.setBypass(true), true);

            const AudioData input = testSignal("noise:0.5", channels, 0.1);
            RenderOptions options;
            options.blockSize = 256;
            options.inPlace = inPlace;
            // A program change that an unbypassed block would act on.
            options.midi.push_back({1, MidiEventSpec {0, {0xC0, 5, 0}}});
            const AudioData output = renderThrough(plugin.host, input, options);
            EXPECT_TRUE(output.channels == input.channels);
            EXPECT_EQ(plugin.host.currentProgram(), kEchoProgram);

            plugin.host.setBypass(false);
            const AudioData processed = renderThrough(plugin.host, input, options);
            EXPECT_TRUE(anyDifference(processed, input));
            EXPECT_EQ(plugin.host.currentProgram(), 5);
        }
}

TEST(PluginAudio, MidiProgramChangeOnAnyChannelUpTo127)
{
    LoadedPlugin plugin;
    ASSERT_TRUE(plugin.ok());
    const AudioData input = testSignal("silence", 2, 0.05);
    struct Case { uint8_t status; uint8_t program; int expected; };
    // A data byte with its top bit set is no MIDI data: nothing is selected.
    const Case cases[] = {{0xC0, 31, 31}, {0xCF, 2, 2}, {0x90, 40, 2}, {0xC3, 20, 20}, {0xC0, 0x80, 20},
                          {0xC5, 0xFF, 20}, {0xC0, 0x7F, 127}, {0xC0, 0xA1, 127}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.status));
        RenderOptions options;
        options.midi.push_back({0, MidiEventSpec {0, {c.status, c.program, 0}}});
        renderThrough(plugin.host, input, options);
        EXPECT_EQ(plugin.host.currentProgram(), c.expected);
    }
}

TEST(PluginAudio, LearnedControllerMovesItsSlider)
{
    LoadedPlugin plugin;
    ASSERT_TRUE(plugin.ok());
    plugin.host.setProgram(kEchoProgram);
    ReferenceEngine reference;
    reference.select(kEchoProgram);
    constexpr int k = 1;
    ASSERT_TRUE(reference.engine.isSliderUsed(k));

    // A state whose controller map binds controller 7 to the slider, as MIDI learn leaves it.
    std::vector<uint8_t> chunk = plugin.host.getChunk(true);
    ASSERT_EQ(chunk.size(), kPresetChunkSize);
    chunk[offsetof(ChunkHeader, midiController) + k] = 7;
    chunk[offsetof(ChunkHeader, midiChannel) + k] = 1;
    plugin.host.setChunk(chunk, true);
    ASSERT_EQ(plugin.host.getChunk(true)[offsetof(ChunkHeader, midiController) + k], 7);

    const AudioData input = testSignal("silence", 2, 0.05);
    struct Case { uint8_t status; uint8_t controller; uint8_t value; bool moves; };
    const Case cases[] = {{0xB0, 7, 127, true}, {0xB0, 8, 0, false}, {0xB5, 7, 0, true}, {0xB0, 7, 64, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.status) + "/" + std::to_string(c.controller) + "=" + std::to_string(c.value));
        const float before = plugin.host.getParam(k);
        RenderOptions options;
        options.midi.push_back({0, MidiEventSpec {3, {c.status, c.controller, c.value}}});
        renderThrough(plugin.host, input, options);
        if (!c.moves)
        {
            EXPECT_EQ(plugin.host.getParam(k), before);
            continue;
        }
        reference.engine.setSliderNormalized(k, 1, float(c.value) / 127.0f);
        EXPECT_EQ(plugin.host.getParam(k), reference.engine.getSliderNormalized(k));
        EXPECT_NEAR(plugin.host.getParam(k), float(c.value) / 127.0f, 1e-3f);
    }
    // Neither the controllers nor the host's own sets come back as automation.
    plugin.host.setParam(k, 0.3f);
    renderThrough(plugin.host, input, RenderOptions {});
    EXPECT_EQ(plugin.host.automations, 0);
    EXPECT_EQ(plugin.host.beginEdits, 0);
    EXPECT_EQ(plugin.host.endEdits, 0);
}

// A host with one output channel hears both channels of a program that
// echoes left and right in turn, not just the one written last.
TEST(PluginAudio, MonoOutputMixesBothChannels)
{
    const AudioData impulse = testSignal("impulse", 1, 1.5);
    LoadedPlugin mono(44100.0, 512, 1);
    LoadedPlugin stereo(44100.0, 512, 2);
    ASSERT_TRUE(mono.ok() && stereo.ok());
    for (LoadedPlugin* p : {&mono, &stereo})
        p->host.setProgram(kEchoProgram);
    ASSERT_EQ(mono.host.programName(kEchoProgram), "Alternating Echoes");

    AudioData both = impulse;
    both.channels.push_back(impulse.channels[0]);
    RenderOptions options;
    const AudioData heard = renderThrough(mono.host, impulse, options);
    const AudioData pair = renderThrough(stereo.host, both, options);
    ASSERT_EQ(heard.channels.size(), 1u);
    double leftOnly = 0.0;
    for (size_t i = 0; i < heard.frames(); ++i)
    {
        const float l = pair.channels[0][i];
        const float r = pair.channels[1][i];
        // The one input feeds both channels with its own rounding.
        ASSERT_NEAR(heard.channels[0][i], (l + r) / 2.0f, 1e-6f) << i;
        if (std::fabs(r) < 1e-4f)
            leftOnly = std::max(leftOnly, double(std::fabs(l)));
    }
    EXPECT_GT(leftOnly, 0.05) << "the program has left echoes where the right is silent";
}

namespace
{
// Renders a plug-in's output block by block into out, the tempo its host reports.
struct Player
{
    LoadedPlugin plugin;
    AudioData out;
    Player() { plugin.host.tempo = 96.0; }
    void block(const AudioData& input, size_t start, int32_t n)
    {
        if (out.channels.empty())
            out = input;
        float* io[2] = {out.channels[0].data() + start, out.channels[1].data() + start};
        plugin.host.process(io, io, n);
    }
};
} // namespace

// Nothing an engine plays depends on another instance in the process: the
// noise sequence and the latest host tempo belong to each one.
TEST(PluginAudio, TwoInstancesRenderWhatEachRendersAlone)
{
    constexpr int kNoiseProgram = 17;
    ReferenceEngine synced;
    synced.select(kEchoProgram);
    synced.engine.syncToHostTempo();
    const std::vector<uint8_t> syncedChunk = synced.chunk();

    // Engines seed their noise from the clock's seconds: all four from the same second.
    std::unique_ptr<Player> players[4];
    for (std::time_t before = 0; before != std::time(nullptr);)
    {
        before = std::time(nullptr);
        for (auto& p : players)
            p = std::make_unique<Player>();
    }
    for (auto& p : players)
        ASSERT_TRUE(p->plugin.ok());
    Player& echoAlone = *players[0];
    Player& noiseAlone = *players[1];
    Player& echo = *players[2];
    Player& noise = *players[3];
    for (Player* p : {&echoAlone, &echo})
        p->plugin.host.setChunk(syncedChunk, true);
    for (Player* p : {&noiseAlone, &noise})
        p->plugin.host.setProgram(kNoiseProgram);

    // Long enough for the first echoes.
    const AudioData input = testSignal("sine:330:0.4", 2, 1.2);
    const int32_t block = 512;
    for (Player* alone : {&echoAlone, &noiseAlone})
        for (size_t start = 0; start < input.frames(); start += block)
            alone->block(input, start, int32_t(std::min(input.frames() - start, size_t(block))));
    // The noise engine runs first in each block, so it meets each new tempo first.
    for (size_t start = 0; start < input.frames(); start += block)
        for (Player* p : {&noise, &echo})
            p->block(input, start, int32_t(std::min(input.frames() - start, size_t(block))));

    EXPECT_TRUE(echo.out.channels == echoAlone.out.channels);
    Player unsynced;
    unsynced.plugin.host.setProgram(kEchoProgram);
    for (size_t start = 0; start < input.frames(); start += block)
        unsynced.block(input, start, int32_t(std::min(input.frames() - start, size_t(block))));
    EXPECT_TRUE(anyDifference(echo.out, unsynced.out)) << "the echoes follow the host's tempo";
    EXPECT_TRUE(noise.out.channels == noiseAlone.out.channels);
    EXPECT_TRUE(anyDifference(noise.out, input));
}
