#pragma once
// Processing state of one engine: delay pool, block buffers, per-block
// routing results, filter coefficients and limiter.

#include <cstdint>

#include "engine/PresetRecord.h"
#include "engine/dsp/ModRuntime.h"

constexpr int64_t kDelayPoolSize = int64_t(1) << 20;
// One difference value per lag the pitch tracker may test. The longest lag
// is 25 ms of signal, so this covers every block size up to 768 kHz; above
// that the lag range is clamped to the table.
constexpr int64_t kAmdfTableSize = 19200;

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
    // All of these run on the audio thread inside processSamples, engine mutex
    // held by the caller; none allocates, locks or waits.

    // Sub-step 4 of the module step: the module's process turns y into its
    // output. i is the sample index in the block; invSr, twoOverSr and
    // sampleRate are the block constants. Processes that act on the
    // oscillator (quantize, phase shape) and unknown codes pass y unchanged.
    // After a pitch tracker's step its estimate for the send step is
    // currentRecord->trackedFreq[m][ch].
    float processSample(int64_t m, int64_t ch, float y, int64_t i, float invSr, float twoOverSr, float sampleRate);
    // Step 5 of processBlockPath for a module with blockMode -1: the
    // block-rate form of its process, in place on blockBuffers[m][ch][0..n-1]
    // for ch < nch; any process without one leaves the buffers as copied.
    void processBlockRate(int64_t m, int64_t n, int64_t nch, float invSr);
    // Step 6 of processSamples: pitchWindow for a block of n samples, then
    // minLag/maxLag of every module whose process is PitchTrack, on or off.
    void computeLagRanges(uint64_t n, float sampleRate);
    // For advanceOscPhase: the quantized frequency for f (the caller stores
    // it in oscFrequency), and the warped phase the waveform reads (consumes
    // phaseModSum[m][ch]; the stored phase is not changed).
    float quantizeFrequency(int64_t m, float f) const;
    float shapePhase(int64_t m, int64_t ch, float phase);

    // The individual forms behind the two dispatchers.
    float envFollowSample(int64_t m, int64_t ch, float y);
    float dcOffsetSample(int64_t m, float y) const;
    float powerSample(int64_t m, int64_t ch, float y);
    float sampleHoldSample(int64_t m, int64_t ch, float y);
    float filterSample(int64_t m, int64_t ch, float y, float invSr);
    float delaySample(int64_t m, int64_t ch, float y, int64_t i);
    float pitchTrackSample(int64_t m, int64_t ch, float y, int64_t i, float twoOverSr, float sampleRate);
    void envFollowBlock(int64_t m, int64_t n, int64_t nch);
    void dcOffsetBlock(int64_t m, int64_t n, int64_t nch);
    void powerBlock(int64_t m, int64_t n, int64_t nch);
    void sampleHoldBlock(int64_t m, int64_t n, int64_t nch);
    void filterBlock(int64_t m, int64_t n, int64_t nch, float invSr);
    void delayBlock(int64_t m, int64_t n, int64_t nch);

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
