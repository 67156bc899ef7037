// The plug-in's exported entry point. JUCE's wrapper builds the effect record
// (its own entry is renamed at compile time); we put a thin dispatcher in
// front of the wrapper's so the host hears the plug-in's own answers where
// JUCE 7 answers differently: capability queries and pin labels. A chunk
// to restore is copied first: the host may hand back the wrapper's own
// effGetChunk buffer, which the wrapper frees before it reads the data.
// Host settings the wrapper would take as they are are made usable first:
// an absurd sample rate counts as 44100; a block size is the low 32 bits of
// its value, as the wrapper reads it, and below 1 counts as not known.
// Careless calls the wrapper would follow into a crash are answered here:
// null result pointers, sysex dumps, unterminated program names, blocks
// while suspended, blocks of no frames, blocks longer than the wrapper
// prepared while it needs its scratch channels, channel arrays shorter than
// the effect record's pin count after a mono arrangement, and a window
// closed or an effect unloaded while a field is typed into.

#undef VSTPluginMain

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "plugin/EntryHooks.h"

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
// Every instance gets the same wrapper dispatcher and process; kept once for all.
std::atomic<AEffectDispatcherProc> frameworkDispatcher {nullptr};
std::atomic<AEffectProcessProc> frameworkProcess {nullptr};

constexpr float kFallbackSampleRate = 44100.0f;
constexpr float kMaxSampleRate = 1.0e6f;
// What hosts read as the plug-in's version (1.5.1), in the effect record and
// from effGetVendorVersion alike.
constexpr VstInt32 kVendorVersion = 151;
// The wrapper's block size until the host announces one.
constexpr VstInt32 kFrameworkDefaultBlockSize = 1024;
// Window closes tried at effClose while the window stays open.
constexpr int kMaxWindowCloses = 4;

// What the audio thread needs to know of each instance's host settings,
// read without a lock, and the instance's processor: a fixed table, a slot
// per live instance. An instance that finds no free slot is processed as it
// comes.
struct InstanceSlot
{
    std::atomic<AEffect*> effect {nullptr};
    // The block size the wrapper holds now, and the longest piece its scratch
    // channels surely hold: they are sized on the first block that needs
    // them, by the size the wrapper holds then, and kept until the next
    // resume; so the smallest size it held since that resume.
    std::atomic<VstInt32> blockSize {kFrameworkDefaultBlockSize};
    std::atomic<VstInt32> preparedBlockSize {kFrameworkDefaultBlockSize};
    // Between effMainsChanged(0) and the next effMainsChanged(1): the
    // wrapper has freed its channel table.
    std::atomic<bool> suspended {false};
    // The channels the processor's arrangement reads and writes; a host may
    // pass arrays of just that many.
    std::atomic<VstInt32> inputs {0};
    std::atomic<VstInt32> outputs {0};
    std::atomic<KorvaneAudioProcessor*> processor {nullptr};
};
constexpr size_t kMaxInstances = 1024;
InstanceSlot instanceSlots[kMaxInstances];

// Any host thread, once per instance, before the host has the effect.
void registerInstance(AEffect* effect, KorvaneAudioProcessor* processor)
{
    for (InstanceSlot& slot : instanceSlots)
    {
        AEffect* none = nullptr;
        if (slot.effect.compare_exchange_strong(none, effect, std::memory_order_acq_rel))
        {
            slot.blockSize.store(kFrameworkDefaultBlockSize, std::memory_order_relaxed);
            slot.preparedBlockSize.store(kFrameworkDefaultBlockSize, std::memory_order_relaxed);
            slot.suspended.store(false, std::memory_order_relaxed);
            slot.inputs.store(effect->numInputs, std::memory_order_relaxed);
            slot.outputs.store(effect->numOutputs, std::memory_order_relaxed);
            slot.processor.store(processor, std::memory_order_release);
            return;
        }
    }
}

KorvaneAudioProcessor* processorOf(const InstanceSlot* slot)
{
    return slot != nullptr ? slot->processor.load(std::memory_order_acquire) : nullptr;
}

// Any thread; lock-free.
InstanceSlot* findInstance(const AEffect* effect)
{
    for (InstanceSlot& slot : instanceSlots)
        if (slot.effect.load(std::memory_order_acquire) == effect)
            return &slot;
    return nullptr;
}

struct CanDoAnswer
{
    std::string_view text;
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

// Reads the host's text no further than its first byte that differs from
// an answer's text and its terminator: a host's buffer need not end where
// the query does.
VstIntPtr answerCanDo(const char* text)
{
    if (text == nullptr)
        return 0;
    for (const CanDoAnswer& a : kCanDoAnswers)
        if (std::strncmp(text, a.text.data(), a.text.size() + 1) == 0)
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

// The host's list holds numEvents pointers, though its type declares two.
VstEvent* const* eventsOf(const VstEvents* events)
{
    return events->events;
}

// The framework reads at least the first byte of any dump, scans it for its
// end and copies it; a dump shorter than its stated size cannot be told from
// a good one. The plug-in reads no sysex, so no sysex event reaches the
// framework. Other events go on in pages, as the framework appends them.
VstIntPtr forwardEventsWithoutSysex(AEffectDispatcherProc framework, AEffect* effect, VstInt32 index, VstIntPtr value,
                                    const VstEvents* events, float opt)
{
    VstEvent* const* list = eventsOf(events);
    bool anySysex = false;
    for (VstInt32 i = 0; i < events->numEvents && !anySysex; ++i)
        anySysex = list[i] != nullptr && list[i]->type == kVstSysExType;
    if (!anySysex)
        return framework(effect, effProcessEvents, index, value, const_cast<VstEvents*>(events), opt);

    constexpr VstInt32 kPage = 64;
    struct EventPage
    {
        VstInt32 numEvents;
        VstIntPtr reserved;
        VstEvent* events[kPage];
    };
    static_assert(offsetof(EventPage, numEvents) == offsetof(VstEvents, numEvents));
    static_assert(offsetof(EventPage, events) == offsetof(VstEvents, events));
    EventPage page {};
    page.reserved = events->reserved;
    VstIntPtr result = 1;
    for (VstInt32 i = 0; i < events->numEvents; ++i)
    {
        VstEvent* e = list[i];
        if (e == nullptr || e->type == kVstSysExType)
            continue;
        page.events[page.numEvents++] = e;
        if (page.numEvents == kPage)
        {
            result = framework(effect, effProcessEvents, index, value, &page, opt);
            page.numEvents = 0;
        }
    }
    if (page.numEvents > 0)
        result = framework(effect, effProcessEvents, index, value, &page, opt);
    return result;
}

VstIntPtr korvaneDispatcher(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    const AEffectDispatcherProc framework = frameworkDispatcher.load();
    switch (opcode)
    {
    case effCanDo: return answerCanDo(static_cast<const char*>(ptr));
    case effGetVendorVersion: return kVendorVersion;
    // The framework writes its answer through these pointers without a look.
    case effEditGetRect:
    case effGetChunk:
        return ptr == nullptr ? 0 : framework(effect, opcode, index, value, ptr, opt);
    case effGetSpeakerArrangement:
        return ptr == nullptr || value == 0 ? 0 : framework(effect, opcode, index, value, ptr, opt);
    case effProcessEvents:
        return ptr == nullptr ? 0 : forwardEventsWithoutSysex(framework, effect, index, value, static_cast<const VstEvents*>(ptr), opt);
    case effGetInputProperties:
    case effGetOutputProperties:
    {
        if (ptr == nullptr)
            return 0;
        const VstIntPtr result = framework(effect, opcode, index, value, ptr, opt);
        if (result != 0)
            relabelPin(static_cast<VstPinProperties*>(ptr), index);
        return result;
    }
    case effSetProgramName:
    {
        // A VST 2.x name has at most kVstMaxProgNameLen bytes; a host's
        // buffer need not hold a terminator within them.
        if (ptr == nullptr)
            return framework(effect, opcode, index, value, ptr, opt);
        char name[kVstMaxProgNameLen + 1] = {};
        std::memcpy(name, ptr, strnlen(static_cast<const char*>(ptr), kVstMaxProgNameLen));
        return framework(effect, opcode, index, value, name, opt);
    }
    case effSetSampleRate:
        return framework(effect, opcode, index, value, ptr, usableSampleRate(opt) ? opt : kFallbackSampleRate);
    case effSetBlockSize:
    {
        // A 32-bit count in a pointer-sized slot, read as the framework reads
        // it: the low half, whatever the host left in the upper one.
        const auto size = VstInt32(value);
        if (size < 1)
            return 0;
        if (InstanceSlot* slot = findInstance(effect))
        {
            slot->blockSize.store(size, std::memory_order_relaxed);
            if (size < slot->preparedBlockSize.load(std::memory_order_relaxed))
                slot->preparedBlockSize.store(size, std::memory_order_relaxed);
        }
        return framework(effect, opcode, index, VstIntPtr(size), ptr, opt);
    }
    case effMainsChanged:
    {
        InstanceSlot* slot = findInstance(effect);
        if (value == 0)
        {
            if (slot != nullptr)
                slot->suspended.store(true, std::memory_order_release);
            return framework(effect, opcode, index, value, ptr, opt);
        }
        const VstIntPtr result = framework(effect, opcode, index, value, ptr, opt);
        if (slot != nullptr)
        {
            slot->preparedBlockSize.store(slot->blockSize.load(std::memory_order_relaxed), std::memory_order_relaxed);
            slot->suspended.store(false, std::memory_order_release);
        }
        return result;
    }
    case effSetSpeakerArrangement:
    {
        const VstIntPtr result = framework(effect, opcode, index, value, ptr, opt);
        InstanceSlot* slot = findInstance(effect);
        if (KorvaneAudioProcessor* processor = processorOf(slot))
        {
            int inputs = 0;
            int outputs = 0;
            entryhooks::channelCounts(*processor, inputs, outputs);
            slot->inputs.store(std::min<VstInt32>(inputs, effect->numInputs), std::memory_order_relaxed);
            slot->outputs.store(std::min<VstInt32>(outputs, effect->numOutputs), std::memory_order_relaxed);
        }
        return result;
    }
    // An open field editor makes its label modal; the framework would then
    // keep the window past effEditClose and delete it at effClose, where its
    // own message thread, no longer held by the host, paints it meanwhile.
    case effEditClose:
    {
        if (KorvaneAudioProcessor* processor = processorOf(findInstance(effect)))
            entryhooks::closeFieldEditors(*processor);
        return framework(effect, opcode, index, value, ptr, opt);
    }
    case effClose:
    {
        InstanceSlot* slot = findInstance(effect);
        // A window still open, or kept for later, is closed as effEditClose
        // closes it (the host's thread keeps the event loop meanwhile), not
        // by the unload. Each close ends one modal component not ours.
        KorvaneAudioProcessor* processor = processorOf(slot);
        for (int i = 0; i < kMaxWindowCloses && processor != nullptr && entryhooks::closeFieldEditors(*processor); ++i)
            framework(effect, effEditClose, 0, 0, nullptr, 0.0f);
        if (slot != nullptr)
        {
            slot->processor.store(nullptr, std::memory_order_relaxed);
            slot->effect.store(nullptr, std::memory_order_release);
        }
        return framework(effect, opcode, index, value, ptr, opt);
    }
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

// The framework processes into scratch channels when two outputs share one
// buffer or an output is missing.
bool needsScratchChannels(float* const* outputs, VstInt32 numOutputs)
{
    for (VstInt32 i = 0; i < numOutputs; ++i)
    {
        if (outputs[i] == nullptr)
            return true;
        for (VstInt32 j = 0; j < i; ++j)
            if (outputs[j] == outputs[i])
                return true;
    }
    return false;
}

// Audio thread. While suspended the framework has no channel table to
// process with: the outputs get silence. A block longer than the wrapper's
// scratch channels hold goes to the framework in pieces that fit them.
void korvaneProcessReplacing(AEffect* effect, float** inputs, float** outputs, VstInt32 frames)
{
    if (frames <= 0)
        return;
    const AEffectProcessProc framework = frameworkProcess.load();
    const InstanceSlot* slot = findInstance(effect);
    const VstInt32 numInputs = slot != nullptr ? slot->inputs.load(std::memory_order_relaxed) : effect->numInputs;
    const VstInt32 numOutputs = slot != nullptr ? slot->outputs.load(std::memory_order_relaxed) : effect->numOutputs;
    if (slot != nullptr && slot->suspended.load(std::memory_order_acquire))
    {
        for (VstInt32 i = 0; outputs != nullptr && i < numOutputs; ++i)
            if (outputs[i] != nullptr)
                std::memset(outputs[i], 0, size_t(frames) * sizeof(float));
        return;
    }
    constexpr VstInt32 kMaxPins = 8;
    VstInt32 piece = 0;
    if (slot != nullptr && outputs != nullptr && numInputs <= kMaxPins && numOutputs <= kMaxPins
        && needsScratchChannels(outputs, numOutputs))
        piece = slot->preparedBlockSize.load(std::memory_order_relaxed);
    if (piece < 1 || frames <= piece)
    {
        framework(effect, inputs, outputs, frames);
        return;
    }
    float* in[kMaxPins] = {};
    float* out[kMaxPins] = {};
    for (VstInt32 done = 0; done < frames; done += piece)
    {
        for (VstInt32 i = 0; i < numInputs; ++i)
            in[i] = inputs != nullptr && inputs[i] != nullptr ? inputs[i] + done : nullptr;
        for (VstInt32 i = 0; i < numOutputs; ++i)
            out[i] = outputs[i] != nullptr ? outputs[i] + done : nullptr;
        framework(effect, inputs != nullptr ? in : nullptr, out, std::min(piece, frames - done));
    }
}
}

// Any host thread, once per instance.
extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback audioMaster)
{
    AEffect* effect = korvaneFrameworkEntry(audioMaster);
    KorvaneAudioProcessor* processor = entryhooks::takeProcessorMadeOnThisThread();
    if (effect == nullptr)
        return nullptr;
    frameworkDispatcher.store(effect->dispatcher);
    frameworkProcess.store(effect->processReplacing);
    effect->dispatcher = korvaneDispatcher;
    effect->processReplacing = korvaneProcessReplacing;
    // The processor has no double-precision path (the flag says so); a host
    // that calls it anyway finds no function rather than one that crashes.
    effect->processDoubleReplacing = nullptr;
    effect->version = kVendorVersion;
    registerInstance(effect, processor);
    return effect;
}
