// Thread stress of the plug-in binary, for the ThreadSanitizer run: one
// audio thread (MIDI controller and program-change events through
// effProcessEvents, then a block) while three host threads set and read
// parameters, change and rename programs, and get and set state chunks.
// With --editor the loading thread meanwhile keeps the editor open and busy
// (EditorDriver.cpp). Exits non-zero when a block comes out non-finite or the
// editor cannot be had; the sanitizer reports races itself.

#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "EditorDriver.h"
#include "pluginterfaces/vst2.x/aeffectx.h"

namespace
{
using Clock = std::chrono::steady_clock;
constexpr int32_t kBlock = 256;
constexpr double kRate = 44100.0;

std::atomic<bool> running {true};
std::atomic<long> samplesDone {0};

// Host answers: the time info lives per thread, so no two threads share it.
VstIntPtr hostCallback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float)
{
    thread_local VstTimeInfo time {};
    switch (opcode)
    {
    case audioMasterVersion: return kVstVersion;
    case audioMasterGetTime:
        time = VstTimeInfo {};
        time.sampleRate = kRate;
        time.samplePos = double(samplesDone.load(std::memory_order_relaxed));
        time.tempo = 100.0 + double(samplesDone.load(std::memory_order_relaxed) / 44100 % 60);
        time.timeSigNumerator = 4;
        time.timeSigDenominator = 4;
        time.flags = kVstTempoValid | kVstTimeSigValid;
        return reinterpret_cast<VstIntPtr>(&time);
    case audioMasterGetSampleRate: return VstIntPtr(kRate);
    case audioMasterGetBlockSize: return kBlock;
    case audioMasterWantMidi:
    case audioMasterAutomate:
    case audioMasterUpdateDisplay: return 1;
    default: return 0;
    }
}

VstIntPtr call(AEffect* e, VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.0f)
{
    return e->dispatcher(e, opcode, index, value, ptr, opt);
}

// paced: a pause of a quarter block after each block, as a host's audio
// thread leaves the engine free between blocks; without it the blocks follow
// each other at once and the editor would seldom get the engine's lock.
bool audioThread(AEffect* e, unsigned seed, bool paced)
{
    std::mt19937 rng(seed);
    std::vector<float> inL(kBlock), inR(kBlock), outL(kBlock), outR(kBlock);
    float* in[2] = {inL.data(), inR.data()};
    float* out[2] = {outL.data(), outR.data()};
    // Up to four controllers and a program change per call: the host's list
    // holds more entries than its type declares.
    constexpr int kMaxEvents = 5;
    VstMidiEvent midi[kMaxEvents] {};
    struct
    {
        VstInt32 numEvents;
        VstIntPtr reserved;
        VstEvent* events[kMaxEvents];
    } list {};
    static_assert(offsetof(decltype(list), events) == offsetof(VstEvents, events));
    double phase = 0.0;
    bool finite = true;
    for (long block = 0; running.load(); ++block)
    {
        for (int32_t i = 0; i < kBlock; ++i, phase += 2.0 * M_PI * 220.0 / kRate)
            inL[size_t(i)] = inR[size_t(i)] = float(0.5 * std::sin(phase));
        const int controllers = 1 + int(rng() % 4);
        int n = 0;
        for (; n < controllers; ++n)
        {
            midi[n] = VstMidiEvent {};
            midi[n].type = kVstMidiType;
            midi[n].byteSize = sizeof(VstMidiEvent);
            midi[n].midiData[0] = char(0xB0 | (rng() & 0x0F));
            midi[n].midiData[1] = char(rng() % 120);
            midi[n].midiData[2] = char(rng() & 0x7F);
        }
        if (block % 97 == 0)
        {
            midi[n] = midi[0];
            midi[n].midiData[0] = char(0xC0);
            midi[n].midiData[1] = char(rng() & 0x7F);
            midi[n].midiData[2] = 0;
            ++n;
        }
        list.numEvents = n;
        for (int i = 0; i < n; ++i)
            list.events[i] = reinterpret_cast<VstEvent*>(&midi[i]);
        call(e, effProcessEvents, 0, 0, &list);
        e->processReplacing(e, in, out, kBlock);
        for (int32_t i = 0; i < kBlock; ++i)
            finite = finite && std::isfinite(outL[size_t(i)]) && std::isfinite(outR[size_t(i)]);
        samplesDone.fetch_add(kBlock, std::memory_order_relaxed);
        if (paced)
            std::this_thread::sleep_for(std::chrono::duration<double>(kBlock / kRate / 4.0));
    }
    return finite;
}

void parameterThread(AEffect* e, unsigned seed)
{
    std::mt19937 rng(seed);
    char text[256];
    while (running.load())
    {
        const VstInt32 k = VstInt32(rng() % 7);
        e->setParameter(e, k, float(rng() % 1001) / 1000.0f);
        (void) e->getParameter(e, k);
        call(e, effGetParamName, k, 0, text);
        call(e, effGetParamLabel, k, 0, text);
        call(e, effGetParamDisplay, k, 0, text);
    }
}

void programThread(AEffect* e, unsigned seed)
{
    std::mt19937 rng(seed);
    char text[256];
    while (running.load())
    {
        const VstInt32 p = VstInt32(rng() % 354);
        call(e, effSetProgram, 0, p);
        (void) call(e, effGetProgram);
        call(e, effGetProgramName, 0, 0, text);
        if (rng() % 4 == 0)
        {
            std::snprintf(text, sizeof text, "Stress %u", unsigned(rng() % 1000));
            call(e, effSetProgramName, 0, 0, text);
        }
        call(e, effGetProgramNameIndexed, VstInt32(rng() % 354), 0, text);
        (void) call(e, effGetTailSize);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

void chunkThread(AEffect* e, unsigned seed)
{
    std::mt19937 rng(seed);
    while (running.load())
    {
        const bool preset = rng() % 4 != 0;
        void* data = nullptr;
        const VstIntPtr size = call(e, effGetChunk, preset ? 1 : 0, 0, &data);
        if (size > 0 && data != nullptr)
        {
            std::vector<uint8_t> copy(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
            call(e, effSetChunk, preset ? 1 : 0, VstIntPtr(copy.size()), copy.data());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: korvane-stress <plug-in .so> [seconds] [--editor]\n");
        return 2;
    }
    const double seconds = argc > 2 ? std::atof(argv[2]) : 20.0;
    const bool withEditor = argc > 3 && std::strcmp(argv[3], "--editor") == 0;
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
    {
        std::fprintf(stderr, "korvane-stress: %s\n", dlerror());
        return 2;
    }
    using Entry = AEffect* (*)(audioMasterCallback);
    auto entry = reinterpret_cast<Entry>(dlsym(library, "VSTPluginMain"));
    AEffect* e = entry != nullptr ? entry(hostCallback) : nullptr;
    if (e == nullptr || e->magic != kEffectMagic)
    {
        std::fprintf(stderr, "korvane-stress: no effect from %s\n", argv[1]);
        return 2;
    }
    call(e, effOpen);
    call(e, effSetSampleRate, 0, 0, nullptr, float(kRate));
    call(e, effSetBlockSize, 0, kBlock);
    call(e, effMainsChanged, 0, 1);

    bool finite = true;
    std::thread audio([&] { finite = audioThread(e, 1, withEditor); });
    std::thread params(parameterThread, e, 2);
    std::thread programs(programThread, e, 3);
    std::thread chunks(chunkThread, e, 4);
    std::thread clock([seconds] {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        running.store(false);
    });
    const bool editorRan = !withEditor || driveEditor(e, running, seconds);
    clock.join();
    audio.join();
    params.join();
    programs.join();
    chunks.join();

    call(e, effMainsChanged, 0, 0);
    call(e, effClose);
    std::printf("korvane-stress: %ld samples processed, output %s\n", samplesDone.load(), finite ? "finite" : "NOT finite");
    return finite && editorRan ? 0 : 1;
}
