#include "platform/AudioEffectX.h"

AudioEffect::AudioEffect(audioMasterCallback master, VstInt32 programs, VstInt32 params)
    : audioMaster(master), numPrograms(programs), numParams(params)
{
    cEffect.magic = kEffectMagic;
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

AudioEffectX::AudioEffectX(audioMasterCallback master, VstInt32 programs, VstInt32 params)
    : AudioEffect(master, programs, params)
{
}

bool AudioEffectX::getHostVendorString(char* text)
{
    if (audioMaster == nullptr || text == nullptr)
        return false;
    return audioMaster(&cEffect, 32 /* audioMasterGetVendorString */, 0, 0, text, 0.0f) != 0;
}

bool AudioEffectX::updateDisplay()
{
    if (audioMaster == nullptr)
        return false;
    return audioMaster(&cEffect, 42 /* audioMasterUpdateDisplay */, 0, 0, nullptr, 0.0f) != 0;
}
