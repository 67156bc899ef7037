#pragma once
// Index helpers shared by the delay and the pitch tracker: every line index
// is masked into the line, and a line is only used when all of it lies in
// the pool.

#include <cstdint>

#include "engine/dsp/DspState.h"

// Truncation toward zero that stays defined for NaN and huge values (a
// runaway modulation loop); the result is masked into a line afterwards.
inline int64_t truncateToIndex(float v)
{
    constexpr float kLimit = 4.0e18f;
    if (v > -kLimit && v < kLimit)
        return int64_t(v);
    return v >= kLimit ? int64_t(4.0e18) : (v <= -kLimit ? -int64_t(4.0e18) : 0);
}

// The line of module m, channel ch, or none when it has none or when a line
// of lineMask + 1 samples from there would leave the pool.
inline float* usableLine(const DspState& dsp, int64_t m, int64_t ch)
{
    float* line = dsp.delayLines[m][ch];
    const uintptr_t at = reinterpret_cast<uintptr_t>(line);
    const uintptr_t pool = reinterpret_cast<uintptr_t>(dsp.delayPool);
    if (line == nullptr || at < pool)
        return nullptr;
    const uint64_t start = uint64_t((at - pool) / sizeof(float));
    if (dsp.lineMask >= uint64_t(kDelayPoolSize) || start > uint64_t(kDelayPoolSize) - 1 - dsp.lineMask)
        return nullptr;
    return line;
}
