#pragma once
// Processing state of one engine: delay pool, block buffers, per-block
// routing results, filter coefficients and limiter.

#include <cstdint>

#include "engine/PresetRecord.h"
#include "engine/dsp/ModRuntime.h"

constexpr int64_t kDelayPoolSize = int64_t(1) << 20;
// One difference value per lag the pitch tracker may test.
constexpr int64_t kAmdfTableSize = 1103;

class DspState
{
public:
    explicit DspState(ModRuntime* runtime);
    ~DspState();
    DspState(const DspState&) = delete;
    DspState& operator=(const DspState&) = delete;

    // Message thread or host set-up, never during a block.
    void clearBuffers();
    // Allocates; host set-up only. True when the size changed.
    bool resizeBlockBuffers(int64_t newSize);

    // Audio thread, engine mutex held by the caller. Never allocates, locks or waits.
    void processSamples(float** in, float** out, int64_t nch, uint64_t n, uint32_t replace, float sampleRate);

    // ---- block loop and routing (BlockLoop.cpp) ----
    void analyseRouting(int64_t nch);
    void processBlockPath(int64_t n, int64_t nch, float** in, float sampleRate);

    // ---- sources and oscillators (Sources.cpp) ----

    // ---- processes (Processes.cpp, Delay.cpp, PitchTracker.cpp) ----

    // ---- modulation routing (Modulation.cpp) ----

    // ---- output mix, limiter and clip (OutputStage.cpp) ----

    // ---- fields ----

    float* delayPool = nullptr;
    float* amdfTable = nullptr;
    float* blockBuffers[kModuleCount][kChannelCount] = {};
    int32_t blockMode[kModuleCount] = {};
    float envScale[kModuleCount] = {};
    int64_t blockSize = 0;
    int64_t lineLength = 1;
    float maxDelay = 0.0f;
    float writePosF = 0.0f;
    int64_t minLag[kModuleCount] = {};
    int64_t maxLag[kModuleCount] = {};
    uint64_t clipped = 0;
    uint64_t clipIndicator = 0;
    float oscFrequency = 0.0f;
    uint64_t lineMask = 1;
    float* delayLines[kModuleCount][kChannelCount] = {};
    float mixScale[kModuleCount] = {};
    double filterA1[kModuleCount][kChannelCount] = {};
    double filterB2[kModuleCount][kChannelCount] = {};
    double filterGain[kModuleCount][kChannelCount] = {};
    double filterQInv[kModuleCount][kChannelCount] = {};
    int64_t filterCountdown[kModuleCount][kChannelCount] = {};
    int64_t pitchWindow = 0;
    PresetRecord* currentRecord = nullptr;
    ModRuntime* runtime = nullptr;
    uint64_t pitchReady = 0;
    float limiterThreshold = 0.7f;
    float attackTime = 0.001f;
    float releaseTime = 0.5f;
    float attackCoef = 0.0f;
    float attackComplement = 0.0f;
    float releaseCoef = 0.0f;
    float clipHigh = 1.1f;
    float clipLow = -1.1f;
    float limiterEnvelope = 0.0f;
    float limiterGain = 1.0f;
    float outSample[kChannelCount] = {};
    int64_t holdLength = 22050;
    int64_t holdCounter = 22050;
    float lastDelay[kModuleCount] = {};
    float delayOffset[kModuleCount] = {};
    uint8_t delayChanged[kModuleCount] = {};
    uint8_t delayChangedInBlock[kModuleCount] = {};
    float blockScale = 0.0f;
    int64_t samplesLeft = 0;
};
