#pragma once
// A small stand-in for the SDK's effect base classes: the services the
// engine relies on (rates, block size, current program, host queries) and
// the virtual slots a dispatcher reaches from the AEffect record.

#include <atomic>

#include "pluginterfaces/vst2.x/aeffectx.h"

class AudioEffect
{
public:
    AudioEffect(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams);
    virtual ~AudioEffect();
    AudioEffect(const AudioEffect&) = delete;
    AudioEffect& operator=(const AudioEffect&) = delete;

    // ---- host set-up; the host is not processing ----
    virtual void open() {}
    virtual void close() {}
    virtual void suspend() {}
    virtual void resume() {}
    virtual void setSampleRate(float sampleRate) { this->sampleRate = sampleRate; }
    virtual void setBlockSize(VstInt32 blockSize) { this->blockSize = blockSize; }
    float getSampleRate() const { return sampleRate; }
    VstInt32 getBlockSize() const { return blockSize; }
    void setInitialDelay(VstInt32 delay);

    // ---- audio thread ----
    virtual void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames);

    // ---- parameters and programs; text slots write into buffers of kTextCapacity bytes ----
    virtual void setParameter(VstInt32 index, float value);
    virtual float getParameter(VstInt32 index);
    // Any thread: the number moves whole.
    virtual VstInt32 getProgram() { return std::atomic_ref<VstInt32>(curProgram).load(std::memory_order_relaxed); }
    virtual void setProgram(VstInt32 program) { std::atomic_ref<VstInt32>(curProgram).store(program, std::memory_order_relaxed); }
    virtual void setProgramName(char* name);
    virtual void getProgramName(char* name);
    virtual void getParameterLabel(VstInt32 index, char* label);
    virtual void getParameterDisplay(VstInt32 index, char* text);
    virtual void getParameterName(VstInt32 index, char* text);
    virtual VstInt32 getChunk(void** data, bool isPreset);
    virtual VstInt32 setChunk(void* data, VstInt32 byteSize, bool isPreset);

    // The host's entry into the slots above: any host thread, as the opcode demands.
    virtual VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);

    AEffect* getAeffect() { return &cEffect; }

    // Size of the scratch buffers the text slots write into; the dispatcher
    // then fits each text to what hosts are known to provide.
    static constexpr int kTextCapacity = 256;

protected:
    audioMasterCallback audioMaster = nullptr;
    float sampleRate = 44100.0f;
    VstInt32 blockSize = 1024;
    VstInt32 numPrograms = 0;
    VstInt32 numParams = 0;
    VstInt32 curProgram = 0;
    AEffect cEffect {};
};

class AudioEffectX : public AudioEffect
{
public:
    AudioEffectX(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams);

    // Audio thread, before the block's processReplacing.
    virtual VstInt32 processEvents(VstEvents* events);
    virtual bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text);
    virtual bool getInputProperties(VstInt32 index, VstPinProperties* properties);
    virtual bool getOutputProperties(VstInt32 index, VstPinProperties* properties);
    virtual VstInt32 getGetTailSize() { return 0; }
    virtual bool getEffectName(char*) { return false; }
    virtual bool getVendorString(char*) { return false; }
    virtual bool getProductString(char*) { return false; }
    virtual VstInt32 getVendorVersion() { return 0; }
    virtual VstInt32 canDo(char*) { return 0; }
    virtual VstInt32 getPlugCategory() { return kPlugCategUnknown; }

    VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) override;

    // Without a host callback these report false and leave text untouched.
    virtual bool getHostVendorString(char* text);
    virtual bool updateDisplay();
};
