/*
 * Turns the host's plain C calls on an AEffect record into virtual calls on the C++ object behind
 * it. The constructor fills the record with free functions and a pointer back to the object; each
 * function recovers that object and forwards, and dispatcher then picks a slot by opcode.
 * AudioEffectX answers its own opcodes first and hands the rest to AudioEffect. Text answers pass
 * through a local scratch buffer, so slots may write up to kTextCapacity bytes while the host's
 * buffer receives a terminated copy, shortened where needed.
 */
#include "platform/AudioEffectX.h"

#include <algorithm>
#include <cstring>

namespace
{
// The record's object field carries an AudioEffect pointer, so the cast back has to name that same
// base and not a derived class. A null record or an empty object field gives null, which the
// callers turn into no action or a zero result.
AudioEffect* effectOf(AEffect* e)
{
    return e != nullptr ? static_cast<AudioEffect*>(e->object) : nullptr;
}

VstIntPtr dispatchEffect(AEffect* e, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    AudioEffect* effect = effectOf(e);
    return effect != nullptr ? effect->dispatcher(opcode, index, value, ptr, opt) : 0;
}

void processReplacingEffect(AEffect* e, float** inputs, float** outputs, VstInt32 sampleFrames)
{
    if (AudioEffect* effect = effectOf(e))
        effect->processReplacing(inputs, outputs, sampleFrames);
}

void setParameterEffect(AEffect* e, VstInt32 index, float value)
{
    if (AudioEffect* effect = effectOf(e))
        effect->setParameter(index, value);
}

float getParameterEffect(AEffect* e, VstInt32 index)
{
    AudioEffect* effect = effectOf(e);
    return effect != nullptr ? effect->getParameter(index) : 0.0f;
}

// What hosts are known to provide for each text, terminating zero included:
// program names as the interface documents them, parameter names a little
// more, labels and displays as wide as common hosts allow.
constexpr size_t kProgramNameRoom = kVstMaxProgNameLen + 1;
constexpr size_t kParamNameRoom = 33;
constexpr size_t kParamTextRoom = 25;
// No extra byte is added here, unlike for program names: the room counts the terminating zero, so
// the longest text that reaches the host is one character shorter than the constant.
constexpr size_t kVendorRoom = kVstMaxVendorStrLen;
constexpr size_t kProductRoom = kVstMaxProductStrLen;
constexpr size_t kEffectNameRoom = kVstMaxEffectNameLen;

// Runs a text slot into a zeroed scratch buffer, then copies at most room - 1
// bytes and a zero into the host's buffer.
template <typename Fill>
void fillHostText(void* ptr, size_t room, Fill fill)
{
    if (ptr == nullptr)
        return;
    char scratch[AudioEffect::kTextCapacity] = {};
    fill(scratch);
    scratch[AudioEffect::kTextCapacity - 1] = '\0';
    // room has to be at least 1, or the subtraction wraps round. With a room of 25, a 30-character
    // text is cut to 24 bytes and the zero goes to index 24.
    const size_t n = std::min(std::strlen(scratch), room - 1);
    std::memcpy(ptr, scratch, n);
    static_cast<char*>(ptr)[n] = '\0';
}

// Also passes on the slot's verdict as 1 or 0. With a null ptr fill never runs and ok stays false;
// when fill itself returns false the host's buffer is still written, with an empty string if the
// slot left the scratch untouched.
template <typename Fill>
VstIntPtr fillHostTextResult(void* ptr, size_t room, Fill fill)
{
    bool ok = false;
    fillHostText(ptr, room, [&](char* text) { ok = fill(text); });
    return ok ? 1 : 0;
}
}

AudioEffect::AudioEffect(audioMasterCallback master, VstInt32 programs, VstInt32 params)
    : audioMaster(master), numPrograms(programs), numParams(params)
{
    cEffect.magic = kEffectMagic;
    cEffect.dispatcher = dispatchEffect;
    cEffect.setParameter = setParameterEffect;
    cEffect.getParameter = getParameterEffect;
    cEffect.processReplacing = processReplacingEffect;
    cEffect.flags = effFlagsCanReplacing;
    cEffect.numPrograms = programs;
    cEffect.numParams = params;
    cEffect.numInputs = 2;
    cEffect.numOutputs = 2;
    cEffect.ioRatio = 1.0f;
    cEffect.object = this;
}

AudioEffect::~AudioEffect() = default;

void AudioEffect::setInitialDelay(VstInt32 delay)
{
    cEffect.initialDelay = delay;
}

void AudioEffect::processReplacing(float**, float**, VstInt32) {}
void AudioEffect::setParameter(VstInt32, float) {}
float AudioEffect::getParameter(VstInt32) { return 0.0f; }
void AudioEffect::setProgramName(char*) {}
// The text defaults write a zero, so the caller's buffer holds a valid empty string even when
// nothing overrides them.
void AudioEffect::getProgramName(char* name) { name[0] = '\0'; }
void AudioEffect::getParameterLabel(VstInt32, char* label) { label[0] = '\0'; }
void AudioEffect::getParameterDisplay(VstInt32, char* text) { text[0] = '\0'; }
void AudioEffect::getParameterName(VstInt32, char* text) { text[0] = '\0'; }
VstInt32 AudioEffect::getChunk(void**, bool) { return 0; }
VstInt32 AudioEffect::setChunk(void*, VstInt32, bool) { return 0; }

VstIntPtr AudioEffect::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    switch (opcode)
    {
    case effOpen: open(); return 0;
    case effClose: close(); return 0;
    case effSetProgram:
        // The range test runs on the full-width value before it is narrowed, so a large number
        // cannot wrap into a valid program. With 8 programs, 0 to 7 pass and everything else is
        // ignored.
        if (value >= 0 && value < numPrograms)
            setProgram(VstInt32(value));
        return 0;
    case effGetProgram: return getProgram();
    case effSetProgramName:
        if (ptr != nullptr)
        {
            // The host's text is copied into a zeroed buffer, so the slot
            // always sees a terminated name however long the host's was.
            char name[kTextCapacity] = {};
            std::strncpy(name, static_cast<const char*>(ptr), kTextCapacity - 1);
            setProgramName(name);
        }
        return 0;
    case effGetProgramName:
        fillHostText(ptr, kProgramNameRoom, [&](char* t) { getProgramName(t); });
        return 0;
    case effGetParamLabel:
        fillHostText(ptr, kParamTextRoom, [&](char* t) { getParameterLabel(index, t); });
        return 0;
    case effGetParamDisplay:
        fillHostText(ptr, kParamTextRoom, [&](char* t) { getParameterDisplay(index, t); });
        return 0;
    case effGetParamName:
        fillHostText(ptr, kParamNameRoom, [&](char* t) { getParameterName(index, t); });
        return 0;
    case effSetSampleRate: setSampleRate(opt); return 0;
    case effSetBlockSize: setBlockSize(VstInt32(value)); return 0;
    case effMainsChanged:
        if (value != 0)
            resume();
        else
            suspend();
        return 0;
    // A non-zero index is handed on as isPreset, and the slot's return value goes back to the host
    // unchanged.
    case effGetChunk: return getChunk(static_cast<void**>(ptr), index != 0);
    case effSetChunk: return setChunk(ptr, VstInt32(value), index != 0);
    default: return 0;
    }
}

AudioEffectX::AudioEffectX(audioMasterCallback master, VstInt32 programs, VstInt32 params)
    : AudioEffect(master, programs, params)
{
}

VstInt32 AudioEffectX::processEvents(VstEvents*) { return 0; }
bool AudioEffectX::getProgramNameIndexed(VstInt32, VstInt32, char*) { return false; }
bool AudioEffectX::getInputProperties(VstInt32, VstPinProperties*) { return false; }
bool AudioEffectX::getOutputProperties(VstInt32, VstPinProperties*) { return false; }

VstIntPtr AudioEffectX::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    switch (opcode)
    {
    case effProcessEvents: return processEvents(static_cast<VstEvents*>(ptr));
    case effGetProgramNameIndexed:
        // A null ptr still reaches the slot, so its true or false answer gets back to the host;
        // fillHostTextResult would return 0 without asking. An override therefore has to accept a
        // null text.
        if (ptr == nullptr)
            return getProgramNameIndexed(VstInt32(value), index, nullptr) ? 1 : 0;
        return fillHostTextResult(ptr, kProgramNameRoom, [&](char* t) { return getProgramNameIndexed(VstInt32(value), index, t); });
    case effGetInputProperties: return getInputProperties(index, static_cast<VstPinProperties*>(ptr)) ? 1 : 0;
    case effGetOutputProperties: return getOutputProperties(index, static_cast<VstPinProperties*>(ptr)) ? 1 : 0;
    case effGetPlugCategory: return getPlugCategory();
    case effGetEffectName: return fillHostTextResult(ptr, kEffectNameRoom, [&](char* t) { return getEffectName(t); });
    case effGetVendorString: return fillHostTextResult(ptr, kVendorRoom, [&](char* t) { return getVendorString(t); });
    case effGetProductString: return fillHostTextResult(ptr, kProductRoom, [&](char* t) { return getProductString(t); });
    case effGetVendorVersion: return getVendorVersion();
    case effCanDo: return ptr != nullptr ? canDo(static_cast<char*>(ptr)) : 0;
    case effGetTailSize: return getGetTailSize();
    case effGetVstVersion: return kVstVersion;
    // The qualified call runs the base version directly; an unqualified one would come back here
    // without end.
    default: return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
    }
}

bool AudioEffectX::getHostVendorString(char* text)
{
    if (audioMaster == nullptr || text == nullptr)
        return false;
    // The host writes straight into text, with no scratch buffer between, so the caller's buffer
    // has to be large enough for the host's answer.
    return audioMaster(&cEffect, audioMasterGetVendorString, 0, 0, text, 0.0f) != 0;
}

bool AudioEffectX::updateDisplay()
{
    if (audioMaster == nullptr)
        return false;
    return audioMaster(&cEffect, audioMasterUpdateDisplay, 0, 0, nullptr, 0.0f) != 0;
}
