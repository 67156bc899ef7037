/*
 * Manages the heap memory behind one engine's processing and sets the limiter's starting values.
 * The pool and pitch tables have fixed sizes and live as long as the object, while the block
 * buffers exist only after resizeBlockBuffers has succeeded and are replaced as a set. Until then
 * blockSize is 0 and clearBuffers touches the pool alone. The runtime passed in is borrowed: the
 * destructor leaves it alone.
 */
#include "engine/dsp/DspState.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

DspState::DspState(ModRuntime* rt) : runtime(rt)
{
    delayPool = static_cast<float*>(std::calloc(size_t(kDelayPoolSize), sizeof(float)));
    amdfTable = static_cast<float*>(std::calloc(size_t(kAmdfTableSize), sizeof(float)));
    pitchScratch = static_cast<float*>(std::calloc(size_t(kPitchScratchSize), sizeof(float)));
    limiterThreshold = 0.7f;
    attackTime = 0.001f;
    releaseTime = 0.5f;
    // One-pole smoothing factors at 44.1 kHz: 1 ms of attack is 44.1 samples, giving exp(-1/44.1),
    // about 0.978.
    attackCoef = float(std::exp(-1.0 / (44100.0 * double(attackTime))));
    releaseCoef = float(std::exp(-1.0 / (44100.0 * double(releaseTime))));
    attackComplement = 1.0f - attackCoef;
    holdLength = holdCounter = 22050;
    clipHigh = 1.1f;
    clipLow = -1.1f;
    limiterEnvelope = 0.0f;
    limiterGain = 1.0f;
}

DspState::~DspState()
{
    std::free(delayPool);
    std::free(amdfTable);
    std::free(pitchScratch);
    for (auto& module : blockBuffers)
        for (float*& buffer : module)
        {
            std::free(buffer);
            buffer = nullptr;
        }
    std::free(monoRight);
    for (float* mix : outMix)
        std::free(mix);
    std::free(limiterScratch);
}

void DspState::clearBuffers()
{
    if (blockSize >= 1)
        for (auto& module : blockBuffers)
            for (float* buffer : module)
                if (buffer != nullptr)
                    std::memset(buffer, 0, size_t(blockSize) * sizeof(float));
    std::memset(delayPool, 0, size_t(kDelayPoolSize) * sizeof(float));
    // Valid only because the whole pool was just zeroed.
    poolWrittenEnd = 0;
}

bool DspState::resizeBlockBuffers(int64_t newSize)
{
    if (newSize == blockSize)
        return false;
    // A size of zero still gets one sample, so a null from calloc can only mean failure.
    const size_t samples = newSize > 0 ? size_t(newSize) : 1;
    // Every buffer of the new size or none: when one cannot be had, the
    // previous ones stay with their size, and blocks go through in pieces
    // of that size.
    constexpr int kBuffers = kModuleCount * kChannelCount + 1 + kChannelCount + 1;
    float** owners[kBuffers] = {};
    int next = 0;
    for (auto& module : blockBuffers)
        for (float*& buffer : module)
            owners[next++] = &buffer;
    owners[next++] = &monoRight;
    for (float*& mix : outMix)
        owners[next++] = &mix;
    owners[next++] = &limiterScratch;
    float* fresh[kBuffers] = {};
    bool complete = true;
    for (int i = 0; i < kBuffers && complete; ++i)
        complete = (fresh[i] = static_cast<float*>(std::calloc(samples, sizeof(float)))) != nullptr;
    // The schedule comes last, once every buffer is in hand, so nothing after it can fail.
    if (!complete || !schedule.allocate(samples))
    {
        // Entries never reached are still null, which free ignores.
        for (float* buffer : fresh)
            std::free(buffer);
        return false;
    }
    for (int i = 0; i < kBuffers; ++i)
    {
        std::free(*owners[i]);
        *owners[i] = fresh[i];
    }
    blockSize = newSize;
    // Drops pending delay fades, so the next read takes the plain four-point path.
    std::memset(delayChanged, 0, sizeof(delayChanged));
    std::memset(delayChangedInBlock, 0, sizeof(delayChangedInBlock));
    return true;
}
