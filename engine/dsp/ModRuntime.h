#pragma once
// The run-time accumulators and signal states of the current preset's
// modules. Owned by the engine, shared with its DspState.

#include <cstdint>

#include "engine/PresetRecord.h"

struct ModRuntime
{
    uint16_t clearPoolRequest;
    float delayModSum[kModuleCount][kChannelCount];
    float mixSum[kModuleCount][kChannelCount];
    float outSum[kChannelCount];
    float ampProduct[kModuleCount][kChannelCount];
    uint64_t writePos;
    float trackedDelaySum[kModuleCount][kChannelCount];
    uint16_t lineFilled[kModuleCount][kChannelCount];
    float envLevel[kModuleCount][kChannelCount];
    float filterFreqModSum[kModuleCount][kChannelCount];
    float trackedFilterSum[kModuleCount][kChannelCount];
    float filterQModSum[kModuleCount][kChannelCount];
    float freqModSum[kModuleCount][kChannelCount];
    float amountModSum[kModuleCount][kChannelCount][2];
    uint16_t delayModCount[kModuleCount][kChannelCount];
    uint16_t trackedDelayCount[kModuleCount][kChannelCount];
    uint16_t mixCount[kModuleCount][kChannelCount];
    uint16_t amountModCount[kModuleCount][kChannelCount][2];
    float outCount[kChannelCount];
    float outScale[kChannelCount];
    uint16_t panCount[kModuleCount][kChannelCount];
    uint16_t powerModCount[kModuleCount][kChannelCount];
    float panSum[kModuleCount][kChannelCount];
    float phaseModSum[kModuleCount][kChannelCount];
    float trackedFreqSum[kModuleCount][kChannelCount];
    float powerModSum[kModuleCount][kChannelCount];
    float heldSample[kModuleCount][kChannelCount];
    float holdCountdown[kModuleCount][kChannelCount];
    int64_t lagHistory[5][kModuleCount][kChannelCount];
    int64_t medianHistory[3][kModuleCount][kChannelCount];
    int64_t periodHistory[3][kModuleCount][kChannelCount];
    double filterState[kModuleCount][2][kChannelCount];
};

// The start of a selected program's sound: sums, products and signal states
// from zero (the routing values survive, every block recomputes them), the
// write position at 0 with the pool cleared before the next block, and the
// oscillators at their start phases. Engine mutex held, or the audio thread
// inside the block; record may be null.
void restartModules(ModRuntime& rt, PresetRecord* record);
