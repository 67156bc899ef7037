// The plug-in's exported entry point. JUCE's wrapper builds the effect record
// (its own entry is renamed at compile time); we put a thin dispatcher in
// front of the wrapper's so the host hears the plug-in's own answers where
// JUCE 7 answers differently: capability queries and pin labels. A chunk
// to restore is copied first: the host may hand back the wrapper's own
// effGetChunk buffer, which the wrapper frees before it reads the data.
// Host settings the wrapper would take as they are are made usable first:
// an absurd sample rate counts as 44100, a block size below 1 as not known.

#undef VSTPluginMain

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

// In the wrapper's own namespace, as the wrapper includes it: its
// dispatcher is then called through a pointer of exactly its type.
namespace Vst2
{
#include "pluginterfaces/vst2.x/aeffectx.h"
}
using namespace Vst2;

extern "C" AEffect* korvaneFrameworkEntry(audioMasterCallback audioMaster);

namespace
{
// Every instance gets the same wrapper dispatcher; kept once for all.
std::atomic<AEffectDispatcherProc> frameworkDispatcher {nullptr};

constexpr float kFallbackSampleRate = 44100.0f;
constexpr float kMaxSampleRate = 1.0e6f;

struct CanDoAnswer
{
    const char* text;
    VstIntPtr answer;
};

constexpr CanDoAnswer kCanDoAnswers[] = {
    {"receiveVstEvents", 1},    {"receiveVstMidiEvent", 1}, {"receiveVstMidiEvents", 1},
    {"sendVstEvents", -1},      {"sendVstMidiEvent", -1},   {"sendVstMidiEvents", -1},
    {"receiveVstTimeInfo", 1},  {"conformsToWindowRules", 1}, {"bypass", 1},
    {"openCloseAnyThread", -1},
};

bool usableSampleRate(float rate)
{
    return rate > 0.0f && rate <= kMaxSampleRate;
}

VstIntPtr answerCanDo(const char* text)
{
    if (text == nullptr)
        return 0;
    for (const CanDoAnswer& a : kCanDoAnswers)
        if (std::strcmp(text, a.text) == 0)
            return a.answer;
    return 0;
}

// Pins are labelled by channel name ("1", "2") and marked stereo, as the
// processor's channel names and stereo-pair answers say.
void relabelPin(VstPinProperties* pin, VstInt32 index)
{
    char number[16];
    std::snprintf(number, sizeof number, "%d", int(index) + 1);
    std::snprintf(pin->label, sizeof pin->label, "%s", number);
    std::snprintf(pin->shortLabel, sizeof pin->shortLabel, "%.7s", number);
    pin->flags = kVstPinIsActive | kVstPinIsStereo;
}

VstIntPtr korvaneDispatcher(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    const AEffectDispatcherProc framework = frameworkDispatcher.load();
    switch (opcode)
    {
    case effCanDo: return answerCanDo(static_cast<const char*>(ptr));
    case effGetInputProperties:
    case effGetOutputProperties:
    {
        const VstIntPtr result = framework(effect, opcode, index, value, ptr, opt);
        if (result != 0 && ptr != nullptr)
            relabelPin(static_cast<VstPinProperties*>(ptr), index);
        return result;
    }
    case effSetSampleRate:
        return framework(effect, opcode, index, value, ptr, usableSampleRate(opt) ? opt : kFallbackSampleRate);
    case effSetBlockSize:
        return value < 1 ? 0 : framework(effect, opcode, index, value, ptr, opt);
    case effSetChunk:
    {
        if (ptr == nullptr || value <= 0)
            return framework(effect, opcode, index, value, ptr, opt);
        const auto* bytes = static_cast<const uint8_t*>(ptr);
        std::vector<uint8_t> copy(bytes, bytes + value);
        return framework(effect, opcode, index, value, copy.data(), opt);
    }
    default: return framework(effect, opcode, index, value, ptr, opt);
    }
}
}

// Any host thread, once per instance.
extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback audioMaster)
{
    AEffect* effect = korvaneFrameworkEntry(audioMaster);
    if (effect == nullptr)
        return nullptr;
    frameworkDispatcher.store(effect->dispatcher);
    effect->dispatcher = korvaneDispatcher;
    return effect;
}
