#pragma once
// The per-sample delay read on a usable line. Defined here, inline, because
// the block loop runs it for each delay module, channel and sample.

#include "engine/dsp/DelayIndex.h"
#include "engine/dsp/DspState.h"

// The four-point Lagrange read at fraction f from its samples, on one value
// or on the lanes of a vector (the same operations in the same order).
template <typename T>
KORVANE_LOOP_STAGE T lagrangeRead(T s0, T s1, T s2, T s3, T f)
{
    const T t0 = s0 * (f - 1.0f) * (f - 2.0f) * (f - 3.0f) * -0.16666667f;
    const T t1 = s1 * f * (f - 2.0f) * (f - 3.0f) * 0.5f;
    const T t2 = s2 * f * (f - 1.0f) * (f - 3.0f) * -0.5f;
    const T t3 = f * s3 * (f - 1.0f) * (f - 2.0f) * 0.16666667f;
    return t3 + (t2 + (t0 + t1));
}

// lagrangeRead with the four taps in the lanes of one vector, for taps that
// lie in order in the line: each lane makes its term with the same products
// in the same order (f - 0 is f, and f s3 is s3 f), and the terms are added
// as lagrangeRead adds them.
KORVANE_LOOP_STAGE float lagrangeReadInOrder(const float* taps, float f)
{
    using Lanes = float __attribute__((vector_size(16)));
    Lanes s;
    __builtin_memcpy(&s, taps, sizeof(s));
    const Lanes v = {f, f, f, f};
    const Lanes t = s * (v - Lanes{1.0f, 0.0f, 0.0f, 0.0f}) * (v - Lanes{2.0f, 2.0f, 1.0f, 1.0f})
        * (v - Lanes{3.0f, 3.0f, 3.0f, 2.0f}) * Lanes{-0.16666667f, 0.5f, -0.5f, 0.16666667f};
    return t[3] + (t[2] + (t[0] + t[1]));
}

// The tap after s2 (`back` samples behind the newest). Below one sample of
// delay it would be the slot after the newest sample, which holds the oldest
// one in the line; that point takes the newest sample's value instead, so a
// sweep through 0 does not pull in a sample a whole line old.
KORVANE_LOOP_STAGE float fourthTap(const float* line, uint64_t wp, uint64_t back, uint64_t mask, float s2)
{
    return back == 0 ? s2 : line[(wp + 1 - back) & mask];
}

KORVANE_LOOP_STAGE float DspState::delayTime(int64_t m, int64_t ch)
{
    ModRuntime& rt = *runtime;
    const float time = currentRecord->timeSamples[m];
    float offset;
    if (rt.trackedDelayCount[m][ch] == 0)
    {
        offset = 0.0f;
        if (rt.delayModCount[m][ch] != 0)
        {
            offset = rt.delayModSum[m][ch] * time;
            rt.delayModSum[m][ch] = 0.0f;
        }
    }
    else
    {
        // A pitch tracker's period adds to the delay time.
        offset = rt.trackedDelaySum[m][ch];
        if (rt.delayModCount[m][ch] != 0)
        {
            offset = offset + rt.delayModSum[m][ch] * time;
            rt.delayModSum[m][ch] = 0.0f;
        }
        rt.trackedDelaySum[m][ch] = 0.0f;
    }
    // Swept below zero the tap would read ahead of the write position, into
    // unwritten or long-past samples: it stays on the newest one instead.
    if (offset + time < 0.0f)
        offset = -time;
    delayOffset[m] = offset;
    return offset + time;
}

// The four-point read of a delay at time d for write position wp, after
// the write at wp.
KORVANE_LOOP_STAGE float tapRead(const float* line, uint64_t mask, uint64_t wp, float d)
{
    const int64_t k = truncateToIndex(d);
    const uint64_t back = uint64_t(k);
    const uint64_t first = (wp - 2 - back) & mask;
    if (first + 3 <= mask && k != 0)
        return lagrangeReadInOrder(line + first, float(k + 2) - d);
    const float s2 = line[(wp - back) & mask];
    return lagrangeRead(line[first], line[(wp - 1 - back) & mask], s2, fourthTap(line, wp, back, mask, s2),
        float(k + 2) - d);
}

KORVANE_LOOP_STAGE float DspState::delayOnLine(float* line, int64_t m, int64_t ch, float y, int64_t i)
{
    const uint64_t mask = lineMask;
    const uint64_t wp = runtime->writePos;
    line[wp & mask] = y;
    const float d = delayTime(m, ch);

    if (delayChangedInBlock[m] == 0)
        return tapRead(line, mask, wp, d);

    // The delay changed before this block: fade linearly from the old tap to
    // the new one over the block.
    const float oldTap = line[uint64_t(truncateToIndex(writePosF - lastDelay[m])) & mask];
    const float newTap = line[uint64_t(truncateToIndex(writePosF - d)) & mask];
    return (newTap * float(i) + oldTap * float(samplesLeft)) * blockScale;
}

KORVANE_LOOP_STAGE void DspState::delayPairOnLines(float* const* lines, int64_t m, float& y0, float& y1)
{
    using Lanes = float __attribute__((vector_size(16)));
    const uint64_t mask = lineMask;
    const uint64_t wp = runtime->writePos;
    lines[0][wp & mask] = y0;
    const float d0 = delayTime(m, 0);
    lines[1][wp & mask] = y1;
    const float d1 = delayTime(m, 1);
    const int64_t k0 = truncateToIndex(d0);
    const int64_t k1 = truncateToIndex(d1);
    const uint64_t b0 = uint64_t(k0);
    const uint64_t b1 = uint64_t(k1);
    const float* l0 = lines[0];
    const float* l1 = lines[1];
    const uint64_t first0 = (wp - 2 - b0) & mask;
    const uint64_t first1 = (wp - 2 - b1) & mask;
    if (first0 + 3 <= mask && first1 + 3 <= mask && k0 != 0 && k1 != 0)
    {
        y0 = lagrangeReadInOrder(l0 + first0, float(k0 + 2) - d0);
        y1 = lagrangeReadInOrder(l1 + first1, float(k1 + 2) - d1);
        return;
    }
    const float s20 = l0[(wp - b0) & mask];
    const float s21 = l1[(wp - b1) & mask];
    const Lanes r = lagrangeRead(Lanes{l0[first0], l1[first1]},
        Lanes{l0[(wp - 1 - b0) & mask], l1[(wp - 1 - b1) & mask]}, Lanes{s20, s21},
        Lanes{fourthTap(l0, wp, b0, mask, s20), fourthTap(l1, wp, b1, mask, s21)},
        Lanes{float(k0 + 2) - d0, float(k1 + 2) - d1});
    y0 = r[0];
    y1 = r[1];
}
