// The pitch tracker: an average-magnitude-difference search over the
// module's own delay line, smoothed by medians of the best lags, with the
// lag range following the sample rate.

#include "engine/ModuleCodes.h"
#include "engine/dsp/DelayIndex.h"
#include "engine/dsp/DspState.h"

#include <cmath>

namespace
{
constexpr float kNoCandidate = 2147483648.0f;

// The sample at index k of the line: the line wraps once it has been
// filled; before that, samples ahead of its start count as silence.
inline float lineSample(const float* line, uint64_t mask, bool filled, int64_t k)
{
    if (k < 0 && !filled)
        return 0.0f;
    return line[uint64_t(k) & mask];
}

// Sum of |x(p - W + j) - x(p - W + j - lag)| for j = 0, step, ... <= W.
float difference(const float* line, uint64_t mask, bool filled, int64_t p, int64_t window, int64_t lag, int64_t step)
{
    float sum = 0.0f;
    const int64_t first = p - window;
    for (int64_t j = 0; j <= window; j += step)
    {
        const int64_t k = first + j;
        sum += std::fabs(lineSample(line, mask, filled, k) - lineSample(line, mask, filled, k - lag));
    }
    return sum;
}

// The difference sums of many lags run as lanes of vectors: each lane keeps
// its own order of additions, so every sum is the one difference() gives,
// while several lanes share one subtraction and one addition. The samples
// are laid out first, in rows of scratch: `now`, the window's samples
// x(first + t * step), and `back`, a reversed row in which the lane of lag
// firstLag + c * step finds x(first + t * step - lag) at rows - 1 - t + c.
typedef float Lanes __attribute__((vector_size(16)));
typedef uint32_t LaneBits __attribute__((vector_size(16)));
constexpr int kLanes = 4;

inline Lanes loadLanes(const float* from)
{
    Lanes v;
    __builtin_memcpy(&v, from, sizeof(v));
    return v;
}

inline Lanes absLanes(Lanes v)
{
    const LaneBits magnitude = {0x7FFFFFFFu, 0x7FFFFFFFu, 0x7FFFFFFFu, 0x7FFFFFFFu};
    return Lanes(LaneBits(v) & magnitude);
}

// out[i] = x(start + i * stride) for i < count (stride may be negative).
void layOutRow(const float* line, uint64_t mask, bool filled, int64_t start, int64_t stride, int64_t count, float* out)
{
    const int64_t end = start + (count - 1) * stride;
    const int64_t lowest = stride < 0 ? end : start;
    const int64_t highest = stride < 0 ? start : end;
    if (lowest >= 0 && uint64_t(highest) <= mask)
    {
        const float* x = line + start;
        for (int64_t i = 0; i < count; ++i)
            out[i] = x[i * stride];
        return;
    }
    for (int64_t i = 0; i < count; ++i)
        out[i] = lineSample(line, mask, filled, start + i * stride);
}

// The sums of kLanes * V consecutive lanes over rows samples; back is the
// reversed row from its first lane on.
template <int V>
void laneSums(const float* now, const float* back, int64_t rows, float* out)
{
    Lanes sum[V];
    for (int v = 0; v < V; ++v)
        sum[v] = Lanes {0.0f, 0.0f, 0.0f, 0.0f};
    for (int64_t t = 0; t < rows; ++t)
    {
        const float s = now[t];
        const Lanes x = {s, s, s, s};
        const float* b = back + (rows - 1 - t);
#pragma GCC unroll 4
        for (int v = 0; v < V; ++v)
            sum[v] += absLanes(x - loadLanes(b + kLanes * v));
    }
    __builtin_memcpy(out, sum, sizeof(sum));
}

// The rows of one search: lags firstLag + c * step for c < lags, over a
// window that ends at p. False when they do not fit the scratch.
struct SearchRows
{
    float* now;
    float* back;
    int64_t rows;
};

bool layOutSearch(const float* line, uint64_t mask, bool filled, int64_t p, int64_t window, int64_t firstLag, int64_t lags,
                  int64_t step, int64_t pad, bool withNow, float* scratch, SearchRows& out)
{
    const int64_t rows = window / step + 1;
    if (rows > kPitchRowSize || rows + lags + pad > kPitchRowSize)
        return false;
    out.now = scratch;
    out.back = scratch + kPitchRowSize;
    out.rows = rows;
    const int64_t first = p - window;
    if (withNow)
        layOutRow(line, mask, filled, first, step, rows, out.now);
    layOutRow(line, mask, filled, first - firstLag + (rows - 1) * step, -step, rows + lags + pad, out.back);
    return true;
}

// The first of count values, newest first, with at most limit values
// greater and at most limit smaller than itself; 0 when none has.
int64_t median(const int64_t* values, int count, int limit)
{
    for (int a = 0; a < count; ++a)
    {
        int greater = 0;
        int smaller = 0;
        for (int b = 0; b < count; ++b)
        {
            if (values[b] > values[a])
                ++greater;
            else if (values[b] < values[a])
                ++smaller;
        }
        if (greater <= limit && smaller <= limit)
            return values[a];
    }
    return 0;
}
} // namespace

void DspState::computeLagRanges(float sampleRate)
{
    // From the rate alone: the line holds the history a short host block
    // lacks, and a window tied to the block would lose the low pitches.
    pitchWindow = int64_t(0.025f * sampleRate);
    const PresetRecord& rec = *currentRecord;
    for (int m = 0; m < kModuleCount; ++m)
    {
        if (rec.processType[m] != kProcessPitchTrack)
            continue;
        int64_t hi = rec.pitchMaxPeriod[m];
        if (hi == 0 || hi > pitchWindow)
            hi = pitchWindow;
        // Every lag the searches may store must lie inside the table.
        if (hi > kAmdfTableSize)
            hi = kAmdfTableSize;
        int64_t lo = rec.pitchMinPeriod[m];
        if (lo == 0)
            lo = int64_t(0.001f * sampleRate);
        else if (lo <= 4)
            lo = 5;
        else if (lo > hi)
            lo = hi - 10;
        if (lo < 0)
            lo = 0;
        maxLag[m] = hi;
        minLag[m] = lo;
    }
}

float DspState::pitchTrackSample(int64_t m, int64_t ch, float y, int64_t i, float twoOverSr, float sampleRate)
{
    PresetRecord& rec = *currentRecord;
    ModRuntime& rt = *runtime;
    float* line = usableLine(*this, m, ch);
    // Without a line the signal passes and the stored estimate stands.
    if (line == nullptr)
        return y;

    const uint64_t mask = lineMask;
    const int64_t p = int64_t(rt.writePos & mask);
    line[p] = y;
    if (uint64_t(p) == mask)
        rt.lineFilled[m][ch] = 1;

    float est;
    if (rt.holdCountdown[m][ch] > 0.0f)
    {
        rt.holdCountdown[m][ch] = rt.holdCountdown[m][ch] - 1.0f;
        rt.trackedDelaySum[m][ch] = 0.0f;
        rt.delayModSum[m][ch] = 0.0f;
        return rec.trackedFreq[m][ch] * twoOverSr;
    }

    const uint16_t source = rec.sourceType[m];
    const bool searches = (source >= kSourceLeftIn && source <= kSourceStereoIn) || source == kSourceNoise;
    if (searches)
    {
        const bool filled = rt.lineFilled[m][ch] != 0;
        const int64_t window = pitchWindow;
        const int64_t lo = minLag[m];
        const int64_t hi = maxLag[m];

        // Coarse search: every fourth lag on every fourth sample, keeping
        // the three best. A candidate no lag filled is skipped below.
        int64_t lag1 = 0, lag2 = 0, lag3 = 0;
        float b1 = kNoCandidate, b2 = kNoCandidate, b3 = kNoCandidate;
        constexpr int kCoarseLanes = 4 * kLanes;
        const int64_t coarseLags = hi > lo ? (hi - lo + 3) / 4 : 0;
        SearchRows rows {};
        const bool laidOut = coarseLags > 0
            && layOutSearch(line, mask, filled, p, window, lo, coarseLags, 4, kCoarseLanes, true, pitchScratch, rows);
        float group[kCoarseLanes];
        for (int64_t c = 0; c < coarseLags; ++c)
        {
            const int64_t lag = lo + 4 * c;
            const int64_t inGroup = c % kCoarseLanes;
            if (laidOut && inGroup == 0)
                laneSums<4>(rows.now, rows.back + c, rows.rows, group);
            const float v = laidOut ? group[inGroup] : difference(line, mask, filled, p, window, lag, 4);
            amdfTable[lag] = v;
            if (v < b1)
            {
                lag3 = lag2;
                lag2 = lag1;
                b3 = b2;
                b2 = b1;
                lag1 = lag;
                b1 = v;
            }
            else if (v < b2)
            {
                lag3 = lag2;
                b3 = b2;
                lag2 = lag;
                b2 = v;
            }
            else if (v < b3)
            {
                lag3 = lag;
                b3 = v;
            }
        }

        // Fine search around each candidate at full resolution; the
        // window's row is laid out once for the three.
        const int64_t candidates[3] = {lag1, lag2, lag3};
        const bool found[3] = {b1 < kNoCandidate, b2 < kNoCandidate, b3 < kNoCandidate};
        float best = kNoCandidate;
        bool nowReady = false;
        constexpr int kFineLanes = 2 * kLanes;
        for (int c = 0; c < 3; ++c)
        {
            if (!found[c])
                continue;
            const int64_t q = candidates[c];
            const int64_t from = q - 2 > lo ? q - 2 : lo;
            const int64_t to = q + 3 < hi ? q + 3 : hi;
            for (int64_t start = from; start < to; start += kFineLanes)
            {
                const int64_t count = to - start < kFineLanes ? to - start : kFineLanes;
                const bool fine = layOutSearch(line, mask, filled, p, window, start, count, 1, kFineLanes, !nowReady,
                                               pitchScratch, rows);
                nowReady = nowReady || fine;
                if (fine)
                    laneSums<2>(rows.now, rows.back, rows.rows, group);
                for (int64_t k = 0; k < count; ++k)
                {
                    const int64_t lag = start + k;
                    const float v = fine ? group[k] : difference(line, mask, filled, p, window, lag, 1);
                    amdfTable[lag] = v;
                    if (v < best)
                    {
                        lag1 = lag;
                        best = v;
                    }
                }
            }
        }

        int64_t history[5];
        for (int k = 4; k > 0; --k)
            rt.lagHistory[k][m][ch] = rt.lagHistory[k - 1][m][ch];
        rt.lagHistory[0][m][ch] = lag1;
        for (int k = 0; k < 5; ++k)
            history[k] = rt.lagHistory[k][m][ch];
        const int64_t m5 = median(history, 5, 2);

        for (int k = 2; k > 0; --k)
            rt.medianHistory[k][m][ch] = rt.medianHistory[k - 1][m][ch];
        rt.medianHistory[0][m][ch] = m5;
        for (int k = 0; k < 3; ++k)
            history[k] = rt.medianHistory[k][m][ch];
        const int64_t m3 = median(history, 3, 1);

        for (int k = 1; k >= 0; --k)
        {
            if (rt.periodHistory[k][m][ch] < lo)
                rt.periodHistory[k][m][ch] = hi;
            rt.periodHistory[k + 1][m][ch] = rt.periodHistory[k][m][ch];
        }
        rt.periodHistory[0][m][ch] = m3;
        const int64_t sum = 2 * rt.periodHistory[1][m][ch] + rt.periodHistory[0][m][ch] + rt.periodHistory[2][m][ch];
        const float period = float(sum) * 0.25f;

        est = period == 0.0f ? 15.0f : sampleRate / period;
        if (pitchReady == 0 && i < 4096)
            est = 15.0f;
    }
    else
    {
        // An oscillator's frequency is known: the phase step of this module
        // and channel has just computed it.
        est = oscFrequency;
    }

    const float interval = rec.pitchInterval[m];
    if (rt.trackedDelayCount[m][ch] != 0)
    {
        float v = rt.trackedDelaySum[m][ch];
        if (rt.delayModCount[m][ch] != 0)
        {
            v = v + rt.delayModSum[m][ch] * interval + interval;
            rt.delayModSum[m][ch] = 0.0f;
        }
        rt.holdCountdown[m][ch] = v < 0.0f ? 0.0f : v;
        rt.trackedDelaySum[m][ch] = 0.0f;
    }
    else
    {
        float v = 0.0f;
        if (rt.delayModCount[m][ch] != 0)
        {
            v = interval * rt.delayModSum[m][ch];
            rt.delayModSum[m][ch] = 0.0f;
        }
        const float c = v + interval;
        rt.holdCountdown[m][ch] = c < 0.0f ? 0.0f : c;
    }
    rec.trackedFreq[m][ch] = est;
    return est * twoOverSr;
}
