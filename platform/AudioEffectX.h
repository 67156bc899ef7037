#pragma once
// A small stand-in for the SDK's effect base classes: the services the
// engine relies on (rates, block size, current program, host queries) and
// the virtual slots a dispatcher reaches from the AEffect record.

#include "pluginterfaces/vst2.x/aeffectx.h"

class AudioEffect
{
public:
    AudioEffect(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams);
    virtual ~AudioEffect();

    virtual void setSampleRate(float sampleRate) { this->sampleRate = sampleRate; }
    virtual void setBlockSize(VstInt32 blockSize) { this->blockSize = blockSize; }
    float getSampleRate() const { return sampleRate; }
    VstInt32 getBlockSize() const { return blockSize; }
    void setInitialDelay(VstInt32 delay);
    virtual VstInt32 getProgram() { return curProgram; }

    AEffect* getAeffect() { return &cEffect; }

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

    // Without a host callback these report false and leave text untouched.
    virtual bool getHostVendorString(char* text);
    virtual bool updateDisplay();
};
