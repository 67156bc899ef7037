#pragma once
// The per-sample delay read on a usable line. Defined here, inline, because
// the block loop runs it for each delay module, channel and sample.

#include "engine/dsp/DelayIndex.h"
#include "engine/dsp/DspState.h"

KORVANE_LOOP_STAGE float DspState::delayOnLine(float* line, int64_t m, int64_t ch, float y, int64_t i)
{
    ModRuntime& rt = *runtime;
    const float time = currentRecord->timeSamples[m];
    const uint64_t mask = lineMask;
    const uint64_t wp = rt.writePos;
    line[wp & mask] = y;

    if (rt.trackedDelayCount[m][ch] == 0)
    {
        float offset = 0.0f;
        if (rt.delayModCount[m][ch] != 0)
        {
            offset = rt.delayModSum[m][ch] * time;
            rt.delayModSum[m][ch] = 0.0f;
        }
        delayOffset[m] = offset;
    }
    else
    {
        // A pitch tracker's period adds to the delay time.
        float offset = rt.trackedDelaySum[m][ch];
        if (rt.delayModCount[m][ch] != 0)
        {
            offset = offset + rt.delayModSum[m][ch] * time;
            rt.delayModSum[m][ch] = 0.0f;
        }
        rt.trackedDelaySum[m][ch] = 0.0f;
        delayOffset[m] = offset;
    }
    // Swept below zero the tap would read ahead of the write position, into
    // unwritten or long-past samples: it stays on the newest one instead.
    if (delayOffset[m] + time < 0.0f)
        delayOffset[m] = -time;
    const float d = delayOffset[m] + time;

    if (delayChangedInBlock[m] == 0)
    {
        const int64_t k = truncateToIndex(d);
        const uint64_t back = uint64_t(k);
        const float s0 = line[(wp - 2 - back) & mask];
        const float s1 = line[(wp - 1 - back) & mask];
        const float s2 = line[(wp - back) & mask];
        const float s3 = line[(wp + 1 - back) & mask];
        const float f = float(k + 2) - d;
        const float t0 = s0 * (f - 1.0f) * (f - 2.0f) * (f - 3.0f) * -0.16666667f;
        const float t1 = s1 * f * (f - 2.0f) * (f - 3.0f) * 0.5f;
        const float t2 = s2 * f * (f - 1.0f) * (f - 3.0f) * -0.5f;
        const float t3 = f * s3 * (f - 1.0f) * (f - 2.0f) * 0.16666667f;
        return t3 + (t2 + (t0 + t1));
    }

    // The delay changed before this block: fade linearly from the old tap to
    // the new one over the block.
    const float oldTap = line[uint64_t(truncateToIndex(writePosF - lastDelay[m])) & mask];
    const float newTap = line[uint64_t(truncateToIndex(writePosF - d)) & mask];
    return (newTap * float(i) + oldTap * float(samplesLeft)) * blockScale;
}
