// What odd hosts do through the VST 2.x interface: settings nobody should
// send, a chunk handed straight back, names that are not UTF-8, the tail a
// host honours when the input stops, and calls that used to take the host
// down with the plug-in: blocks while suspended or of no frames, block sizes
// the wrapper never prepared, memory that runs out, short channel arrays,
// long event lists and unterminated texts.

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

#include "PluginTestSupport.h"
#include "engine/ModuleCodes.h"

namespace
{
// The first factory program for which pick(record, tail seconds) holds.
template <typename Pick>
int findProgram(Pick pick)
{
    ReferenceEngine reference;
    for (int p = 0; p < kProgramCount; ++p)
    {
        reference.select(p);
        if (pick(*reference.engine.currentRecord, reference.engine.tailSeconds.load()))
            return p;
    }
    return -1;
}

bool usesPitchTracker(const PresetRecord& r)
{
    for (int m = 0; m < kModuleCount; ++m)
        if (r.moduleOn[m] != 0 && r.processType[m] == kProcessPitchTrack)
            return true;
    return false;
}

float peakOf(const std::vector<float>& samples)
{
    float peak = 0.0f;
    for (float v : samples)
        peak = std::isfinite(v) ? std::max(peak, std::fabs(v)) : std::numeric_limits<float>::infinity();
    return peak;
}

// Decodes UTF-8 into code points; false for any malformed sequence.
bool decodeUtf8(const std::string& text, std::vector<uint32_t>& points)
{
    points.clear();
    for (size_t i = 0; i < text.size();)
    {
        const auto b = uint8_t(text[i]);
        const int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0 || i + size_t(extra) >= text.size() + (extra == 0 ? 1 : 0))
            return false;
        uint32_t cp = extra == 0 ? b : uint32_t(b & (0x3F >> extra));
        for (int e = 1; e <= extra; ++e)
        {
            const auto c = uint8_t(text[i + size_t(e)]);
            if ((c & 0xC0) != 0x80)
                return false;
            cp = cp << 6 | (c & 0x3F);
        }
        points.push_back(cp);
        i += size_t(extra) + 1;
    }
    return true;
}

constexpr size_t kChunkRecord = sizeof(ChunkHeader);
} // namespace

TEST(PluginHostBoundary, OddRatesAndBlockSizesStillSound)
{
    // A delay program whose first module tracks pitch instead: the tracker
    // and the delay lines both take the rate.
    const int program = findProgram([](const PresetRecord&, double tail) { return tail > 1.5; });
    ASSERT_GE(program, 0);
    ReferenceEngine reference;
    reference.select(program);
    PresetRecord& edited = *reference.engine.currentRecord;
    for (int m = 0; m < kModuleCount; ++m)
        if (edited.moduleOn[m] != 0 && edited.processType[m] == kProcessDelay)
        {
            edited.processType[m] = kProcessPitchTrack;
            break;
        }
    ASSERT_TRUE(usesPitchTracker(edited));
    // And a program that sounds of its own, so the rate shows from the first sample.
    const int endless = findProgram([](const PresetRecord&, double tail) { return tail == 0.0; });
    ASSERT_GE(endless, 0);
    ReferenceEngine sounding;
    sounding.select(endless);
    const std::vector<uint8_t> chunks[] = {reference.chunk(), sounding.chunk()};
    struct Case { const char* what; double rate; int32_t block; };
    const Case cases[] = {
        {"infinite rate", std::numeric_limits<double>::infinity(), 512},
        {"rate 3e38", 3.0e38, 512},
        {"rate 2e6", 2.0e6, 512},
        {"NaN rate", std::numeric_limits<double>::quiet_NaN(), 512},
        {"negative rate", -48000.0, 512},
        {"block size 0", 44100.0, 0},
        {"block size -1", 48000.0, -1},
        {"infinite rate, block size 0", std::numeric_limits<double>::infinity(), 0},
    };
    const AudioData input = testSignal("sine:200:0.5", 2, 0.2);
    auto render = [&](const std::vector<uint8_t>& chunk, double rate, int32_t block) {
        LoadedPlugin plugin(rate, block);
        std::vector<float> all;
        if (!plugin.ok())
            return all;
        plugin.host.suspend();
        EXPECT_EQ(plugin.host.setChunk(chunk, true), 0);
        plugin.host.resume();
        std::vector<float> inL(256), inR(256), outL(256), outR(256);
        for (size_t at = 0; at + 256 <= input.frames(); at += 256)
        {
            std::copy_n(input.channels[0].begin() + long(at), 256, inL.begin());
            std::copy_n(input.channels[1].begin() + long(at), 256, inR.begin());
            float* in[2] = {inL.data(), inR.data()};
            float* out[2] = {outL.data(), outR.data()};
            plugin.host.process(in, out, 256);
            all.insert(all.end(), outL.begin(), outL.end());
            all.insert(all.end(), outR.begin(), outR.end());
        }
        return all;
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Sounds exactly as the host's usable setting would: 44100 Hz for
        // the rate, the default 1024 for the block size.
        const bool usableRate = c.rate > 0.0 && c.rate <= 1.0e6;
        for (const std::vector<uint8_t>& chunk : chunks)
        {
            const std::vector<float> expected = render(chunk, usableRate ? c.rate : 44100.0, c.block >= 1 ? c.block : 1024);
            const std::vector<float> got = render(chunk, c.rate, c.block);
            const float peak = peakOf(got);
            EXPECT_TRUE(std::isfinite(peak));
            EXPECT_GT(peak, 0.01f);
            EXPECT_TRUE(got == expected);
        }
    }
}

TEST(PluginHostBoundary, ItsOwnChunkHandedStraightBack)
{
    for (bool preset : {true, false})
    {
        SCOPED_TRACE(preset ? "preset" : "bank");
        LoadedPlugin plugin;
        ASSERT_TRUE(plugin.ok());
        plugin.host.setProgram(33);
        plugin.host.setParam(0, 0.3f);
        const std::vector<uint8_t> before = plugin.host.getChunk(true);
        void* data = nullptr;
        const VstIntPtr size = plugin.host.dispatch(effGetChunk, preset ? 1 : 0, 0, &data);
        ASSERT_GT(size, 0);
        plugin.host.dispatch(effSetChunk, preset ? 1 : 0, size, data);
        EXPECT_EQ(withoutRandomByte(plugin.host.getChunk(true)), withoutRandomByte(before));
    }
}

TEST(PluginHostBoundary, RecordNamesAreMacRomanWhateverTheirBytes)
{
    const int program = findProgram([](const PresetRecord& r, double) {
        for (int k = 0; k < kSliderCount; ++k)
            if (r.sliderTarget[k][0] == 0)
                return false;
        return true;
    });
    ASSERT_GE(program, 0);
    LoadedPlugin plugin;
    ASSERT_TRUE(plugin.ok());
    plugin.host.setProgram(program);
    const std::vector<uint8_t> original = plugin.host.getChunk(true);

    // Hand-made names (every high byte, no terminator, a lone lead byte),
    // then seeded random ones.
    std::vector<std::vector<uint8_t>> names;
    for (int start = 0x80; start < 0x100; start += kTextFieldSize)
    {
        std::vector<uint8_t> bytes;
        for (int b = start; b < start + int(kTextFieldSize); ++b)
            bytes.push_back(uint8_t(0x80 + (b - 0x80) % 0x80));
        names.push_back(bytes);
    }
    names.push_back({'D', 'e', 'l', 'a', 'y', ' ', 0xC3, 0});
    std::mt19937 rng(8);
    for (int i = 0; i < 60; ++i)
    {
        std::vector<uint8_t> bytes(kTextFieldSize);
        for (auto& b : bytes)
            b = uint8_t(rng() % 4 == 0 ? rng() % 0x80 : 0x80 + rng() % 0x80);
        if (i % 2 == 0)
            bytes[rng() % kTextFieldSize] = 0;
        names.push_back(bytes);
    }

    for (size_t at = 0; at < names.size(); at += kSliderCount)
    {
        std::vector<uint8_t> chunk = original;
        std::vector<size_t> lengths;
        for (int k = 0; k < kSliderCount; ++k)
        {
            const std::vector<uint8_t>& name = names[(at + size_t(k)) % names.size()];
            std::vector<uint8_t> field(kTextFieldSize, 0);
            std::copy(name.begin(), name.end(), field.begin());
            std::copy(field.begin(), field.end(), chunk.begin() + long(kChunkRecord + offsetof(PresetRecord, sliderName) + size_t(k) * kTextFieldSize));
            if (k == 0)
                std::copy(field.begin(), field.end(), chunk.begin() + long(kChunkRecord + offsetof(PresetRecord, name)));
            lengths.push_back(size_t(std::find(field.begin(), field.end(), 0) - field.begin()));
        }
        ASSERT_EQ(plugin.host.setChunk(chunk, true), 0);
        std::vector<uint32_t> points;
        for (int k = 0; k < kSliderCount; ++k)
        {
            SCOPED_TRACE(testing::Message() << "name " << at + size_t(k));
            const std::string text = plugin.host.paramName(k);
            ASSERT_TRUE(decodeUtf8(text, points));
            // One character per byte up to the zero, never past the field
            // (the wrapper keeps at most 32 bytes of the text).
            EXPECT_LE(points.size(), std::min<size_t>(lengths[size_t(k)], kTextFieldSize - 1));
            EXPECT_TRUE(text.size() >= 29 || points.size() == std::min<size_t>(lengths[size_t(k)], kTextFieldSize - 1));
            EXPECT_EQ(plugin.host.paramLabel(k), "");
            EXPECT_EQ(plugin.host.paramDisplay(k), "");
        }
        for (const std::string& text : {plugin.host.text(effGetProgramName), plugin.host.programName(program)})
            EXPECT_TRUE(decodeUtf8(text, points));
    }

    // A few characters whose code is known.
    std::vector<uint8_t> chunk = original;
    const uint8_t known[] = {'D', 'e', 'l', 'a', 'y', ' ', 0xC3, 0xA1, 0x80, 0xFF, 0};
    std::copy(std::begin(known), std::end(known), chunk.begin() + long(kChunkRecord + offsetof(PresetRecord, sliderName)));
    ASSERT_EQ(plugin.host.setChunk(chunk, true), 0);
    EXPECT_EQ(plugin.host.paramName(0), "Delay \u221A\u00B0\u00C4\u02C7");
}

TEST(PluginHostBoundary, TailReachesTheHost)
{
    struct Case { const char* what; bool (*pick)(const PresetRecord&, double); };
    const Case cases[] = {
        {"delay program", [](const PresetRecord&, double tail) { return tail > 1.5; }},
        {"program without a delay", [](const PresetRecord&, double tail) { return tail == 1.5; }},
        {"endless program", [](const PresetRecord&, double tail) { return tail == 0.0; }},
    };
    for (double rate : {44100.0, 96000.0})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.what << " at " << rate);
            const int program = findProgram(c.pick);
            ASSERT_GE(program, 0);
            ReferenceEngine reference {float(rate)};
            reference.select(program);
            const double seconds = reference.engine.tailSeconds.load();
            const double told = seconds > 0.0 ? std::min(seconds, 60.0) : 60.0;

            LoadedPlugin plugin(rate);
            ASSERT_TRUE(plugin.ok());
            EXPECT_EQ(plugin.host.effect()->flags & effFlagsNoSoundInStop, 0);
            plugin.host.setProgram(program);
            EXPECT_EQ(plugin.host.dispatch(effGetTailSize), VstIntPtr(int32_t(told * rate)));
        }
}

TEST(PluginHostBoundary, CarelessCallsAreAnsweredNotFollowed)
{
    LoadedPlugin plugin;
    ASSERT_TRUE(plugin.ok());
    PluginHost& host = plugin.host;
    VstSpeakerArrangement* arrangement = nullptr;
    const auto someWhere = reinterpret_cast<VstIntPtr>(&arrangement);
    // Calls whose answer goes through a pointer the host left null.
    struct Case { const char* what; VstInt32 opcode; VstInt32 index; VstIntPtr value; };
    const Case cases[] = {
        {"editor rect", effEditGetRect, 0, 0},
        {"preset chunk", effGetChunk, 1, 0},
        {"bank chunk", effGetChunk, 0, 0},
        {"events", effProcessEvents, 0, 0},
        {"input pin", effGetInputProperties, 0, 0},
        {"output pin", effGetOutputProperties, 1, 0},
        {"both arrangements", effGetSpeakerArrangement, 0, 0},
        {"output arrangement", effGetSpeakerArrangement, 0, someWhere},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(host.dispatch(c.opcode, c.index, c.value, nullptr), 0);
    }
    EXPECT_EQ(host.dispatch(effGetSpeakerArrangement, 0, 0, &arrangement), 0) << "input arrangement";

    // A name that fills the host's 24 bytes with no terminator after them.
    std::vector<char> name(kVstMaxProgNameLen, 'Q');
    host.dispatch(effSetProgramName, 0, 0, name.data());
    EXPECT_EQ(host.text(effGetProgramName), std::string(name.begin(), name.end()));

    // The instance still answers as before.
    ERect* rect = nullptr;
    EXPECT_NE(host.dispatch(effEditGetRect, 0, 0, &rect), 0);
    EXPECT_NE(rect, nullptr);
    EXPECT_EQ(host.getChunk(true).size(), kPresetChunkSize);
    EXPECT_EQ(host.dispatch(effGetSpeakerArrangement, 0, someWhere, &arrangement), 1);
}

TEST(PluginHostBoundary, SysexNeverReachesTheFrameworkWhileOtherEventsDo)
{
    LoadedPlugin plugin;
    ASSERT_TRUE(plugin.ok());
    char goodDump[] = {char(0xF0), 0x7E, char(0xF7)};
    char shortDump[] = {char(0xF0), 0x01, 0x02};
    std::vector<VstMidiSysexEvent> sysex(4);
    sysex[0].sysexDump = nullptr;   // no dump at all
    sysex[0].dumpBytes = 8;
    sysex[1].sysexDump = shortDump; // says 4096, holds 3
    sysex[1].dumpBytes = 4096;
    sysex[2].sysexDump = goodDump;  // says nothing, the framework reads a byte anyway
    sysex[2].dumpBytes = 0;
    sysex[3].sysexDump = goodDump;
    sysex[3].dumpBytes = 3;
    for (VstMidiSysexEvent& e : sysex)
    {
        e.type = kVstSysExType;
        e.byteSize = sizeof(VstMidiSysexEvent);
    }
    // Sysex among more events than one page of the filter holds, a null
    // event among them, and a program change last.
    std::vector<VstMidiEvent> midi(150);
    for (VstMidiEvent& e : midi)
    {
        e.type = kVstMidiType;
        e.byteSize = sizeof(VstMidiEvent);
        e.midiData[0] = char(0xB0);
        e.midiData[1] = 8; // bound to no slider
        e.midiData[2] = 1;
    }
    midi.back().midiData[0] = char(0xC0);
    midi.back().midiData[1] = 40;
    std::vector<VstEvent*> order;
    for (size_t i = 0; i < midi.size(); ++i)
    {
        if (i % 37 == 0)
            order.push_back(reinterpret_cast<VstEvent*>(&sysex[(i / 37) % sysex.size()]));
        if (i == 70)
            order.push_back(nullptr);
        order.push_back(reinterpret_cast<VstEvent*>(&midi[i]));
    }
    std::vector<uint8_t> storage(sizeof(VstEvents) + sizeof(VstEvent*) * order.size());
    auto* list = reinterpret_cast<VstEvents*>(storage.data());
    list->numEvents = VstInt32(order.size());
    std::copy(order.begin(), order.end(), list->events);
    EXPECT_EQ(plugin.host.dispatch(effProcessEvents, 0, 0, list), 1);

    std::vector<float> l(64), r(64);
    float* io[2] = {l.data(), r.data()};
    plugin.host.process(io, io, 64);
    EXPECT_EQ(plugin.host.currentProgram(), 40);
}

namespace
{
// How a host hands its buffers over in one call.
enum class Wiring
{
    Separate,
    InPlace,
    SharedOutputs,
    LastOutputMissing,
};

struct WiringCase
{
    const char* what;
    Wiring wiring;
};

constexpr WiringCase kWirings[] = {
    {"separate buffers", Wiring::Separate},
    {"in place", Wiring::InPlace},
    {"outputs share a buffer", Wiring::SharedOutputs},
    {"the last output missing", Wiring::LastOutputMissing},
};

// What no block writes: an output left as it was shows it.
constexpr float kUnwritten = 0.25f;

// One call's buffers, wired as a host wires them. The pointer arrays hold
// exactly one entry per channel, on the heap, so a read past them shows.
struct Call
{
    int32_t frames;
    std::vector<float> inputs[2];
    std::vector<float> outputs[2];
    std::vector<float*> in;
    std::vector<float*> out;

    Call(Wiring wiring, int channels, const AudioData& input, size_t at, int32_t length)
        : frames(length), in(size_t(channels)), out(size_t(channels))
    {
        for (size_t ch = 0; ch < size_t(channels); ++ch)
        {
            const auto from = input.channels[ch].begin() + long(at);
            inputs[ch].assign(from, from + frames);
            outputs[ch].assign(size_t(frames), kUnwritten);
            in[ch] = inputs[ch].data();
            out[ch] = wiring == Wiring::InPlace ? in[ch] : wiring == Wiring::SharedOutputs ? outputs[0].data() : outputs[ch].data();
        }
        if (wiring == Wiring::LastOutputMissing)
            out.back() = nullptr;
    }
    void run(AEffect* effect, int32_t count) { effect->processReplacing(effect, in.data(), out.data(), count); }
    void run(AEffect* effect) { run(effect, frames); }
    // Each buffer the host passed as an output, once.
    std::vector<float> heard() const
    {
        std::vector<float> all;
        for (size_t ch = 0; ch < out.size(); ++ch)
            if (out[ch] != nullptr && std::find(out.begin(), out.begin() + long(ch), out[ch]) == out.begin() + long(ch))
                all.insert(all.end(), out[ch], out[ch] + frames);
        return all;
    }
};

// Plays calls of the given lengths through the instance from frame `at` of
// the input on, appending what the host hears to `heard`.
void play(PluginHost& host, const AudioData& input, Wiring wiring, int channels, const std::vector<int32_t>& calls,
          size_t& at, std::vector<float>& heard)
{
    for (int32_t frames : calls)
    {
        Call call(wiring, channels, input, at, frames);
        call.run(host.effect());
        const std::vector<float> part = call.heard();
        heard.insert(heard.end(), part.begin(), part.end());
        at += size_t(frames);
    }
}

// `total` frames in calls of `piece` frames.
std::vector<int32_t> callsOf(int32_t piece, int32_t total)
{
    std::vector<int32_t> calls;
    for (int32_t done = 0; done < total; done += piece)
        calls.push_back(std::min(piece, total - done));
    return calls;
}

bool allEqual(const std::vector<float>& samples, float value)
{
    return std::all_of(samples.begin(), samples.end(), [value](float v) { return v == value; });
}

constexpr int kPlucksProgram = 30;

AudioData plucks(double seconds)
{
    return testSignal("plucks:330:0.5:0.02:0.01", 2, seconds);
}

// A host session: one instance, resumed, playing the plucks program from the
// start of the input, wired one way throughout, and what it heard so far.
struct Session
{
    LoadedPlugin plugin;
    const AudioData& input;
    Wiring wiring;
    int channels;
    size_t at = 0;
    std::vector<float> heard;

    Session(const AudioData& signal, Wiring how, int channelCount = 2, int32_t blockSize = 512)
        : plugin(44100.0, blockSize, channelCount), input(signal), wiring(how), channels(channelCount)
    {
        if (plugin.ok())
            plugin.host.setProgram(kPlucksProgram);
    }
    PluginHost& host() { return plugin.host; }
    void play(const std::vector<int32_t>& calls)
    {
        if (plugin.ok())
            ::play(plugin.host, input, wiring, channels, calls, at, heard);
    }
    // A call at the session's place in the input, which it does not hear.
    Call aside(int32_t frames) const { return Call(wiring, channels, input, at, frames); }
};
} // namespace

TEST(PluginHostBoundary, BlocksWhileSuspendedAreSilentAndTheNextResumeAsBefore)
{
    const AudioData input = plucks(0.2);
    for (const WiringCase& w : kWirings)
        for (bool playedBefore : {true, false})
        {
            SCOPED_TRACE(testing::Message() << w.what << (playedBefore ? ", a block before the suspend" : ", suspended at once"));
            // The same host session with and without blocks while suspended.
            auto render = [&](bool blocksWhileSuspended) {
                Session session(input, w.wiring);
                if (playedBefore)
                    session.play({512});
                session.host().suspend();
                for (int32_t frames : {512, 4096})
                    if (blocksWhileSuspended && session.plugin.ok())
                    {
                        Call call = session.aside(frames);
                        call.run(session.host().effect());
                        EXPECT_TRUE(allEqual(call.heard(), 0.0f)) << frames << " frames while suspended";
                    }
                session.host().resume();
                session.play({512, 512, 512});
                return session.heard;
            };
            const std::vector<float> expected = render(false);
            EXPECT_GT(peakOf(expected), 0.01f);
            EXPECT_TRUE(render(true) == expected);
        }
}

TEST(PluginHostBoundary, LongBlocksIntoScratchChannelsGoInPiecesTheWrapperPrepared)
{
    // The host's block size before the resume and, after a first block,
    // one it announces while resumed; the block size a host that behaves
    // would have set instead, and the calls it would make.
    constexpr VstIntPtr kHigh = VstIntPtr(1) << 32;
    struct Case { const char* what; VstIntPtr announced; VstIntPtr later; int32_t behaved; int32_t piece; };
    const Case cases[] = {
        {"longer than announced", 512, 0, 512, 512},
        {"raised while resumed", 64, 4096, 64, 64},
        {"upper half set", kHigh + 64, 0, 64, 64},
        {"upper half set, raised while resumed", 64, kHigh + 4096, 64, 64},
        {"low half zero: not known", kHigh, 0, 1024, 1024},
        {"low half negative: not known", kHigh / 2 + 64, 0, 1024, 1024},
    };
    constexpr int32_t kLong = 4096 + 100;
    const AudioData input = plucks(double(64 + 3 * kLong) / 44100.0);
    for (const Case& c : cases)
        for (Wiring wiring : {Wiring::SharedOutputs, Wiring::LastOutputMissing})
        {
            SCOPED_TRACE(testing::Message() << c.what << (wiring == Wiring::SharedOutputs ? ", shared outputs" : ", right output missing"));
            std::vector<float> got;
            {
                PluginHost host;
                ASSERT_TRUE(host.load(bundlePath())) << host.error();
                host.setSampleRate(44100.0);
                host.dispatch(effSetBlockSize, 0, c.announced);
                ASSERT_TRUE(host.setChannels(2));
                host.resume();
                host.setProgram(kPlucksProgram);
                size_t at = 0;
                play(host, input, wiring, 2, {64}, at, got);
                if (c.later != 0)
                    host.dispatch(effSetBlockSize, 0, c.later);
                play(host, input, wiring, 2, {kLong, kLong, kLong}, at, got);
            }
            Session behaved(input, wiring, 2, c.behaved);
            behaved.play({64});
            behaved.play(callsOf(c.piece, 3 * kLong));
            EXPECT_GT(peakOf(behaved.heard), 0.01f);
            EXPECT_TRUE(got == behaved.heard);
        }
}

TEST(PluginHostBoundary, FrameCountsBelowOneProcessNothing)
{
    const AudioData input = plucks(0.1);
    for (const WiringCase& w : kWirings)
        for (int32_t count : {0, -1, -4096, std::numeric_limits<int32_t>::min()})
        {
            SCOPED_TRACE(testing::Message() << w.what << ", " << count << " frames");
            auto render = [&](bool withEmptyCall) {
                Session session(input, w.wiring);
                session.play({512});
                if (withEmptyCall && session.plugin.ok())
                {
                    Call call = session.aside(512);
                    call.run(session.host().effect(), count);
                    EXPECT_TRUE(call.heard() == session.aside(512).heard()) << "the buffers stay as they were";
                }
                session.play({512, 512});
                return session.heard;
            };
            EXPECT_TRUE(render(true) == render(false));
        }
}

namespace
{
// Caps the process's address space a little above what it maps now, for as
// long as it lives: larger allocations then fail as they would on a host
// whose memory has run out.
class AddressSpaceCap
{
public:
    explicit AddressSpaceCap(size_t headroom)
    {
        getrlimit(RLIMIT_AS, &before);
        unsigned long long mappedKiB = 0;
        if (FILE* status = std::fopen("/proc/self/status", "r"))
        {
            char line[256];
            while (std::fgets(line, sizeof line, status) != nullptr)
                if (std::sscanf(line, "VmSize: %llu kB", &mappedKiB) == 1)
                    break;
            std::fclose(status);
        }
        rlimit capped = before;
        capped.rlim_cur = rlim_t(mappedKiB * 1024 + headroom);
        active = mappedKiB > 0 && setrlimit(RLIMIT_AS, &capped) == 0;
    }
    ~AddressSpaceCap() { setrlimit(RLIMIT_AS, &before); }
    AddressSpaceCap(const AddressSpaceCap&) = delete;
    AddressSpaceCap& operator=(const AddressSpaceCap&) = delete;
    bool active = false;

private:
    rlimit before {};
};
} // namespace

TEST(PluginHostBoundary, BlockSizesTheMemoryCannotHoldKeepThePreviousBuffers)
{
    // Block sizes whose buffers fail at the first one, part way through
    // them, and at the block plan's exchange buffers after all of them.
    constexpr size_t kHeadroom = size_t(64) << 20;
    struct Case { const char* what; int32_t frames; };
    const Case cases[] = {{"the first buffer", 1 << 28}, {"a buffer part way", 1 << 22}, {"the block plan", 1 << 18}};
    const AudioData input = plucks(0.25);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto render = [&](bool hugeBlocks) {
            Session session(input, Wiring::Separate);
            session.play({512});
            session.host().suspend();
            if (hugeBlocks)
                session.host().setBlockSize(c.frames);
            {
                AddressSpaceCap cap(kHeadroom);
                EXPECT_TRUE(cap.active);
                session.host().resume();
            }
            // Prepared for the size the buffers have: its delays keep their times.
            session.host().setProgram(kPlucksProgram + 1);
            session.play({2048, 2048, 2048});
            return session.heard;
        };
        // The previous 512-frame buffers, in pieces of that size, as if the
        // host had not asked for more.
        const std::vector<float> expected = render(false);
        EXPECT_GT(peakOf(expected), 0.01f);
        EXPECT_TRUE(render(true) == expected);
    }
}

TEST(PluginHostBoundary, ArraysOfOneChannelAfterAMonoArrangement)
{
    const AudioData input = plucks(0.2);
    constexpr int32_t kLong = 2048 + 100;
    const WiringCase wirings[] = {
        {"separate buffers", Wiring::Separate},
        {"in place", Wiring::InPlace},
        {"the output missing", Wiring::LastOutputMissing},
    };
    for (const WiringCase& w : wirings)
    {
        SCOPED_TRACE(w.what);
        auto render = [&](const std::vector<int32_t>& calls, bool suspended) {
            Session session(input, w.wiring, 1);
            if (suspended)
                session.host().suspend();
            session.play(calls);
            return session.heard;
        };
        const std::vector<float> expected = render(callsOf(512, 2 * kLong), false);
        EXPECT_TRUE(render({kLong, kLong}, false) == expected);
        EXPECT_TRUE(allEqual(render({kLong}, true), 0.0f));
        if (w.wiring != Wiring::LastOutputMissing)
        {
            EXPECT_GT(peakOf(expected), 0.01f);
        }
    }
}

TEST(PluginHostBoundary, EveryEventOfAListLongerThanItsTypeArrives)
{
    for (size_t count : {3, 4, 65, 300})
    {
        SCOPED_TRACE(count);
        LoadedPlugin plugin;
        ASSERT_TRUE(plugin.ok());
        // Controllers bound to no slider, then a program change last.
        std::vector<MidiEventSpec> events(count);
        for (MidiEventSpec& e : events)
            e.bytes[0] = 0xB0, e.bytes[1] = 8, e.bytes[2] = 1;
        const int program = 10 + int(count % 100);
        events.back().bytes[0] = 0xC0;
        events.back().bytes[1] = uint8_t(program);
        EXPECT_EQ(plugin.host.sendMidi(events), 1);
        std::vector<float> l(64), r(64);
        float* io[2] = {l.data(), r.data()};
        plugin.host.process(io, io, 64);
        EXPECT_EQ(plugin.host.currentProgram(), program);
    }
}

TEST(PluginHostBoundary, CapabilityTextsAreReadNoFurtherThanTheirAnswers)
{
    // Each text ends at the last byte before a page the process may not
    // read: no terminator follows one that has none of its own.
    const auto page = size_t(sysconf(_SC_PAGESIZE));
    auto* map = static_cast<char*>(mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(map, MAP_FAILED);
    ASSERT_EQ(mprotect(map + page, page, PROT_NONE), 0);
    LoadedPlugin plugin;
    ASSERT_TRUE(plugin.ok());
    struct Case { std::string bytes; VstIntPtr answer; };
    const Case cases[] = {
        {std::string("bypass", 7), 1},
        {std::string("receiveVstMidiEvents", 21), 1},
        {"bypassed", 0},
        {"receiveVstMidiEventsX", 0},
        {std::string(64, 'x'), 0},
        {std::string(1, '\0'), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bytes.c_str());
        char* text = map + page - c.bytes.size();
        std::copy(c.bytes.begin(), c.bytes.end(), text);
        EXPECT_EQ(plugin.host.dispatch(effCanDo, 0, 0, text), c.answer);
    }
    munmap(map, 2 * page);
}
