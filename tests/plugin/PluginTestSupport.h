#pragma once
// Shared set-up of the plug-in tests: the bundle under test, a host holding
// one instance of it, and a reference engine driven the way the processor
// drives its own, so host-side results can be compared with the engine's.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "PluginHost.h"
#include "Render.h"
#include "engine/AKov.h"
#include "engine/StateChunk.h"

inline std::string bundlePath()
{
    return KORVANE_BUNDLE_DIR;
}

// One instance of the plug-in, set up and resumed as a host does before processing.
struct LoadedPlugin
{
    PluginHost host;

    explicit LoadedPlugin(double rate = 44100.0, int32_t block = 512, int channels = 2)
    {
        if (!host.load(bundlePath()))
        {
            ADD_FAILURE() << host.error();
            return;
        }
        host.setSampleRate(rate);
        host.setBlockSize(block);
        EXPECT_TRUE(host.setChannels(channels));
        host.resume();
    }
    bool ok() const { return host.effect() != nullptr; }
};

// The engine alone, prepared like the plug-in: constructed, rate and block
// size set, reset; then a program selected.
struct ReferenceEngine
{
    AKov engine {nullptr};

    explicit ReferenceEngine(float rate = 44100.0f, int32_t block = 512)
    {
        engine.createDspState();
        engine.setSampleRate(rate);
        engine.setBlockSize(block);
        engine.resetEngine();
    }
    void select(int program) { engine.selectProgram(uint64_t(program), 1); }
    std::string paramName(int k)
    {
        if (!engine.isSliderUsed(uint64_t(k)))
            return "(unused)";
        return std::string(engine.currentRecord->sliderName[k], strnlen(engine.currentRecord->sliderName[k], kTextFieldSize - 1));
    }
    std::vector<uint8_t> chunk()
    {
        void* data = nullptr;
        const int32_t size = engine.writeStateChunk(&data, true);
        const auto* bytes = static_cast<const uint8_t*>(data);
        return size > 0 ? std::vector<uint8_t>(bytes, bytes + size) : std::vector<uint8_t>();
    }
    // One block the way the processor runs it, with the lock free.
    void process(float** in, float** out, int32_t n, float rate, float tempo)
    {
        engine.hostTempo.store(tempo);
        engine.applyPendingSliders();
        engine.dsp->processSamples(in, out, 2, uint64_t(n), 1, rate);
    }
};

// The header's random byte differs from chunk to chunk; everything else must not.
constexpr size_t kChunkRandomByte = offsetof(ChunkHeader, randomByte);

inline std::vector<uint8_t> withoutRandomByte(std::vector<uint8_t> chunk)
{
    if (chunk.size() > kChunkRandomByte)
        chunk[kChunkRandomByte] = 0;
    return chunk;
}

inline int32_t bigEndian32(const std::vector<uint8_t>& bytes, size_t at)
{
    return int32_t(uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | uint32_t(bytes[at + 3]));
}

inline AudioData testSignal(const char* signal, int channels, double seconds = 0.25, double rate = 44100.0)
{
    AudioData audio;
    std::string error;
    EXPECT_TRUE(generateSignal(signal, rate, channels, seconds, audio, error)) << error;
    return audio;
}
