// The delay process: per-sample interpolated reads from the module's line in
// the shared pool, a one-block crossfade after the delay time changed, and
// a block-rate form made of whole-block copies.

#include <cstring>

#include "engine/dsp/DelayIndex.h"
#include "engine/dsp/DelayTap.h"
#include "engine/dsp/DspState.h"

namespace
{
// Copies n samples between a block and a ring of `length` samples starting at
// ring index pos, wrapping at the ring's end. toRing picks the direction.
void copyRing(float* ring, uint64_t length, uint64_t pos, float* block, uint64_t n, bool toRing)
{
    uint64_t done = 0;
    while (done < n)
    {
        uint64_t chunk = length - pos;
        if (chunk > n - done)
            chunk = n - done;
        if (toRing)
            std::memcpy(ring + pos, block + done, size_t(chunk) * sizeof(float));
        else
            std::memcpy(block + done, ring + pos, size_t(chunk) * sizeof(float));
        done += chunk;
        pos = 0;
    }
}
} // namespace

float DspState::delaySample(int64_t m, int64_t ch, float y, int64_t i)
{
    float* line = usableLine(*this, m, ch);
    if (line == nullptr)
        return y;
    return delayOnLine(line, m, ch, y, i);
}

void DspState::delayBlock(int64_t m, int64_t n, int64_t nch)
{
    float dd = currentRecord->timeSamples[m];
    if (dd < 0.0f)
        dd = 0.0f;
    else if (dd > maxDelay)
        dd = maxDelay;
    const uint64_t mask = lineMask;
    const uint64_t length = mask + 1;
    for (int64_t ch = 0; ch < nch; ++ch)
    {
        float* line = usableLine(*this, m, ch);
        if (line == nullptr || n <= 0)
            continue;
        float* buf = blockBuffers[m][ch];
        const uint64_t w = runtime->writePos & mask;

        // Written before it is read, so a delay shorter than the block reads
        // this block's own earlier samples.
        copyRing(line, length, w, buf, uint64_t(n), true);
        copyRing(line, length, uint64_t(truncateToIndex(float(w) - dd)) & mask, buf, uint64_t(n), false);
    }
}
