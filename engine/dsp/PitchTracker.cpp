// The pitch tracker: an average-magnitude-difference search over the
// module's own delay line, smoothed by medians of the best lags, with the
// lag range following the sample rate.

#include "engine/ModuleCodes.h"
#include "engine/dsp/DelayIndex.h"
#include "engine/dsp/DspState.h"

#include <cmath>
#include <cstring>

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
// while several lanes share one subtraction and one addition. Vectors of
// four lanes run everywhere; where the processor has them, eight-lane ones
// take their place (the same operations on each lane, so the same sums).
typedef float Lanes4 __attribute__((vector_size(16)));
typedef int32_t Mask4 __attribute__((vector_size(16)));
typedef float Lanes8 __attribute__((vector_size(32)));
typedef int32_t Mask8 __attribute__((vector_size(32)));
constexpr int kCoarseLanes = 16;
constexpr int kFineLanes = 8;
// Rows summed between two looks at whether a group can still matter.
constexpr int64_t kCheckRows = 32;
// Samples below the longest lag that a group's unused lanes may read.
constexpr int64_t kRegionPad = 4 * kCoarseLanes + 8;

template <typename Vec>
struct LaneTraits;
template <>
struct LaneTraits<Lanes4>
{
    typedef Mask4 Mask;
    static constexpr int kWidth = 4;
};
template <>
struct LaneTraits<Lanes8>
{
    typedef Mask8 Mask;
    static constexpr int kWidth = 8;
};

// When a group of sums may stop: every term is >= 0, so a partial sum only
// grows, and a lane whose partial sum is past the limit can no longer be
// chosen. A lane is past it when above it, when equal to it where a tie
// loses, and at once when it holds no lag of the search (all bits set).
struct Cutoff
{
    float limit = kNoCandidate;
    int32_t unused[kCoarseLanes] = {};
    int32_t tieLoses[kCoarseLanes] = {};
};

#define KORVANE_LANES inline __attribute__((always_inline))

// The sums of V vectors of lanes over rows samples: row t compares
// now[NowStep * t] with the vectors at back + RowStep * t + VectorStep * v. True when every
// sum is complete; false when the group stopped at the cutoff, out then
// holding partial sums. |b - x| is |x - b| (a rounded difference only
// changes sign with its operands): LaggedFirst picks the form the target
// subtracts faster.
template <typename Vec, int V, int NowStep, int RowStep, int VectorStep, bool LaggedFirst>
KORVANE_LANES bool laneSums(const float* now, const float* back, int64_t rows, float cutLimit, const int32_t* cutUnused,
                            const int32_t* cutTieLoses, float* out)
{
    typedef typename LaneTraits<Vec>::Mask Mask;
    constexpr int kWidth = LaneTraits<Vec>::kWidth;
    const Mask magnitude = Mask {} + 0x7FFFFFFF;
    // No helper takes or returns a vector: the eight-lane ones exist only
    // inside the functions built for them.
    const Vec limit = cutLimit - Vec {};
    Vec sum[V];
    Mask unused[V];
    Mask tieLoses[V];
    for (int v = 0; v < V; ++v)
    {
        sum[v] = Vec {};
        __builtin_memcpy(&unused[v], cutUnused + kWidth * v, sizeof(Mask));
        __builtin_memcpy(&tieLoses[v], cutTieLoses + kWidth * v, sizeof(Mask));
    }
    bool complete = true;
    int64_t t = 0;
    for (;;)
    {
        const int64_t end = rows - t > kCheckRows ? t + kCheckRows : rows;
#pragma GCC unroll 4
        for (; t < end; ++t)
        {
            // s - 0 is s, signed zeros included: a plain broadcast.
            const Vec x = now[NowStep * t] - Vec {};
            const float* b = back + RowStep * t;
#pragma GCC unroll 4
            for (int v = 0; v < V; ++v)
            {
                Vec lagged;
                __builtin_memcpy(&lagged, b + VectorStep * v, sizeof(Vec));
                sum[v] += Vec(Mask(LaggedFirst ? lagged - x : x - lagged) & magnitude);
            }
        }
        if (t >= rows)
            break;
        Mask past = unused[0] | (sum[0] > limit) | ((sum[0] == limit) & tieLoses[0]);
        for (int v = 1; v < V; ++v)
            past &= unused[v] | (sum[v] > limit) | ((sum[v] == limit) & tieLoses[v]);
        uint64_t words[kWidth / 2];
        __builtin_memcpy(words, &past, sizeof(past));
        uint64_t all = ~uint64_t(0);
        for (int k = 0; k < kWidth / 2; ++k)
            all &= words[k];
        if (all == ~uint64_t(0))
        {
            complete = false;
            break;
        }
    }
    __builtin_memcpy(out, sum, sizeof(sum));
    return complete;
}

// Coarse: kCoarseLanes lanes over a reversed row, lane c at back[c - t],
// against every fourth sample of the window.
// Fine: kFineLanes lanes read forward, lane j at back[j + t] holding lag
// start + 7 - j; up to four lags need only the upper four lanes.
bool coarseSums(const float* now, const float* back, int64_t rows, const Cutoff& cut, float* out)
{
    return laneSums<Lanes4, 4, 4, -1, 4, true>(now, back, rows, cut.limit, cut.unused, cut.tieLoses, out);
}

bool fineSums(const float* now, const float* back, int64_t rows, int64_t count, const Cutoff& cut, float* out)
{
    if (count <= 4)
        return laneSums<Lanes4, 1, 1, 1, 4, true>(now, back + 4, rows, cut.limit, cut.unused + 4, cut.tieLoses + 4, out + 4);
    return laneSums<Lanes4, 2, 1, 1, 4, true>(now, back, rows, cut.limit, cut.unused, cut.tieLoses, out);
}

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>

__attribute__((target("avx"))) bool coarseSumsWide(const float* now, const float* back, int64_t rows, const Cutoff& cut,
                                                    float* out)
{
    return laneSums<Lanes8, 2, 4, -1, 8, false>(now, back, rows, cut.limit, cut.unused, cut.tieLoses, out);
}

__attribute__((target("avx"))) bool fineSumsWide(const float* now, const float* back, int64_t rows, int64_t count,
                                                  const Cutoff& cut, float* out)
{
    if (count <= 4)
        return laneSums<Lanes4, 1, 1, 1, 4, false>(now, back + 4, rows, cut.limit, cut.unused + 4, cut.tieLoses + 4, out + 4);
    return laneSums<Lanes8, 1, 1, 1, 8, false>(now, back, rows, cut.limit, cut.unused, cut.tieLoses, out);
}

// The processor has the eight-lane operations and the system keeps their
// registers (both bits, else the upper lanes would be lost on a switch).
bool detectWideLanes()
{
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (__get_cpuid(1, &a, &b, &c, &d) == 0)
        return false;
    const unsigned osSaves = 1u << 27;
    const unsigned avx = 1u << 28;
    if ((c & osSaves) == 0 || (c & avx) == 0)
        return false;
    unsigned lo = 0, hi = 0;
    __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
    return (lo & 6u) == 6u;
}

// Decided when the library loads, so that no analysis waits on it.
const bool kWideLanes = detectWideLanes();
#else
constexpr bool kWideLanes = false;
#endif

// out[k - base] = x(k) for base <= k <= p.
void copyRegion(const float* line, uint64_t mask, bool filled, int64_t base, int64_t p, float* out)
{
    int64_t k = base;
    for (; k < 0; ++k)
        out[k - base] = lineSample(line, mask, filled, k);
    std::memcpy(out + (k - base), line + k, size_t(p - k + 1) * sizeof(float));
}

// The three best coarse lags, ordered by value and then by lag: the order a
// visit in increasing lags with strict comparisons gives, whatever order
// the lags are offered in. An empty place holds kNoCandidate.
struct Candidates
{
    float value[3] = {kNoCandidate, kNoCandidate, kNoCandidate};
    int64_t lag[3] = {-1, -1, -1};

    bool ahead(int k, float v, int64_t l) const { return v < value[k] || (v == value[k] && l < lag[k]); }

    void offer(float v, int64_t l)
    {
        for (int k = 0; k < 3; ++k)
            if (ahead(k, v, l))
            {
                for (int j = 2; j > k; --j)
                {
                    value[j] = value[j - 1];
                    lag[j] = lag[j - 1];
                }
                value[k] = v;
                lag[k] = l;
                return;
            }
    }

    bool found(int k) const { return value[k] < kNoCandidate; }
};

// The search of one analysis over the window that ends at p.
class LagSearch
{
public:
    LagSearch(DspState& dsp, const float* line, uint64_t mask, bool filled, int64_t p, int64_t lo, int64_t hi)
        : table(dsp.amdfTable), line(line), mask(mask), filled(filled), p(p), window(dsp.pitchWindow), lo(lo), hi(hi)
    {
        coarseLags = hi > lo ? (hi - lo + 3) / 4 : 0;
        coarseRows = window / 4 + 1;
        // Every sample the sums read, x(base) .. x(p), as one run: the line
        // itself when it holds them unwrapped, else a copy in scratch.
        const int64_t first = p - window;
        const int64_t base = first - hi - kRegionPad;
        const bool direct = base >= 0;
        const int64_t span = p - base + 1;
        const int64_t backLength = coarseRows + coarseLags + kCoarseLanes;
        vectors = window >= 0 && (direct ? 0 : span) + backLength <= kPitchScratchSize;
        if (!vectors)
            return;
        float* scratch = dsp.pitchScratch;
        const float* run = line + (direct ? base : 0);
        if (!direct)
        {
            copyRegion(line, mask, filled, base, p, scratch);
            run = scratch;
            scratch += span;
        }
        win = run + (first - base);
        // The coarse row, reversed: the lane of coarse lag c finds
        // x(first + 4 * t - lo - 4 * c) at coarseRows - 1 - t + c.
        back = scratch;
        const float* top = win - lo + 4 * (coarseRows - 1);
#pragma GCC unroll 4
        for (int64_t j = 0; j < backLength; ++j)
            back[j] = top[-4 * j];
    }

    // Coarse search: every fourth lag on every fourth sample, keeping the
    // three best. The group of lags around the hint (the latest best lag)
    // goes first, so that the other groups can stop once they cannot reach
    // the third best.
    Candidates coarse(int64_t hint)
    {
        Candidates best;
        if (coarseLags == 0)
            return best;
        int64_t h0 = 0;
        if (coarseLags > kCoarseLanes)
        {
            const int64_t c = hint <= lo ? 0 : (hint >= hi ? coarseLags - 1 : (hint - lo) / 4);
            h0 = c - kCoarseLanes / 2;
            h0 = h0 < 0 ? 0 : (h0 > coarseLags - kCoarseLanes ? coarseLags - kCoarseLanes : h0);
        }
        coarseGroup(best, h0, coarseLags - h0 < kCoarseLanes ? coarseLags - h0 : kCoarseLanes);
        for (int64_t s = 0; s < h0; s += kCoarseLanes)
            coarseGroup(best, s, h0 - s < kCoarseLanes ? h0 - s : kCoarseLanes);
        for (int64_t s = h0 + kCoarseLanes; s < coarseLags; s += kCoarseLanes)
            coarseGroup(best, s, coarseLags - s < kCoarseLanes ? coarseLags - s : kCoarseLanes);
        return best;
    }

    // Fine search at full resolution around each candidate in turn; the
    // best lag stays lag when no difference beats kNoCandidate. A lag that
    // an earlier candidate's range held is not summed again: its sum is the
    // same and cannot beat the best a second time.
    int64_t fine(const Candidates& candidates, int64_t lag)
    {
        float best = kNoCandidate;
        int64_t from[3] = {};
        int64_t to[3] = {};
        int ranges = 0;
        for (int c = 0; c < 3; ++c)
        {
            if (!candidates.found(c))
                continue;
            const int64_t q = candidates.lag[c];
            const int64_t a = q - 2 > lo ? q - 2 : lo;
            const int64_t b = q + 3 < hi ? q + 3 : hi;
            auto held = [&](int64_t l) {
                for (int r = 0; r < ranges; ++r)
                    if (l >= from[r] && l < to[r])
                        return true;
                return false;
            };
            for (int64_t start = a; start < b;)
            {
                if (held(start))
                {
                    ++start;
                    continue;
                }
                int64_t end = start + 1;
                while (end < b && !held(end))
                    ++end;
                fineGroup(start, end - start, best, lag);
                start = end;
            }
            from[ranges] = a;
            to[ranges] = b;
            ++ranges;
        }
        return lag;
    }

private:
    // Coarse lags lo + 4 * c for c0 <= c < c0 + count (count <= kCoarseLanes).
    void coarseGroup(Candidates& best, int64_t c0, int64_t count)
    {
        float sums[kCoarseLanes];
        bool complete = true;
        if (vectors)
        {
            Cutoff cut;
            cut.limit = best.value[2];
            // Lanes from firstLater on hold lags above the third best's.
            const int64_t above = best.lag[2] - lo - 4 * c0;
            const int64_t firstLater = above < 0 ? 0 : above / 4 + 1;
            for (int k = 0; k < kCoarseLanes; ++k)
            {
                cut.unused[k] = k < count ? 0 : -1;
                cut.tieLoses[k] = k >= firstLater ? -1 : 0;
            }
            const float* row = back + c0 + coarseRows - 1;
            complete = kWideLanes ? coarseSumsWide(win, row, coarseRows, cut, sums) : coarseSums(win, row, coarseRows, cut, sums);
        }
        else
        {
            for (int64_t k = 0; k < count; ++k)
                sums[k] = difference(line, mask, filled, p, window, lo + 4 * (c0 + k), 4);
        }
        for (int64_t k = 0; k < count; ++k)
        {
            const int64_t lag = lo + 4 * (c0 + k);
            table[lag] = sums[k];
            if (complete)
                best.offer(sums[k], lag);
        }
    }

    // Lags start .. start + count - 1 (count <= 5). The lanes read the
    // window forward, so vector v holds lags start + 4 * v + 3 down to
    // start + 4 * v.
    void fineGroup(int64_t start, int64_t count, float& best, int64_t& lag)
    {
        float sums[kFineLanes];
        bool complete = true;
        if (vectors)
        {
            Cutoff cut;
            cut.limit = best;
            for (int j = 0; j < kFineLanes; ++j)
            {
                cut.unused[j] = kFineLanes - 1 - j < count ? 0 : -1;
                cut.tieLoses[j] = -1;
            }
            const float* row = win - start - (kFineLanes - 1);
            complete = kWideLanes ? fineSumsWide(win, row, window + 1, count, cut, sums)
                                  : fineSums(win, row, window + 1, count, cut, sums);
        }
        for (int64_t k = 0; k < count; ++k)
        {
            const int64_t l = start + k;
            const float v = vectors ? sums[kFineLanes - 1 - k] : difference(line, mask, filled, p, window, l, 1);
            table[l] = v;
            if (complete && v < best)
            {
                lag = l;
                best = v;
            }
        }
    }

    float* table;
    const float* line;
    uint64_t mask;
    bool filled;
    int64_t p;
    int64_t window;
    int64_t lo;
    int64_t hi;
    int64_t coarseLags = 0;
    int64_t coarseRows = 0;
    bool vectors = false;
    const float* win = nullptr;
    float* back = nullptr;
};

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

// One analysis of module m, channel ch, whose sample at p was just written:
// the estimate, the reloaded interval countdown and the output. Out of line,
// so that the samples between analyses pay for none of its registers.
__attribute__((noinline)) float analyse(DspState& dsp, int64_t m, int64_t ch, const float* line, int64_t p, int64_t i,
                                        float twoOverSr, float sampleRate)
{
    PresetRecord& rec = *dsp.currentRecord;
    ModRuntime& rt = *dsp.runtime;
    float est;
    const uint16_t source = rec.sourceType[m];
    const bool searches = (source >= kSourceLeftIn && source <= kSourceStereoIn) || source == kSourceNoise;
    if (searches)
    {
        const int64_t lo = dsp.minLag[m];
        const int64_t hi = dsp.maxLag[m];
        LagSearch search(dsp, line, dsp.lineMask, rt.lineFilled[m][ch] != 0, p, lo, hi);
        const Candidates candidates = search.coarse(rt.lagHistory[0][m][ch]);
        // A candidate no lag filled is skipped; with none at all the best lag is 0.
        const int64_t lag1 = search.fine(candidates, candidates.found(0) ? candidates.lag[0] : 0);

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
        if (dsp.pitchReady == 0 && i < 4096)
            est = 15.0f;
    }
    else
    {
        // An oscillator's frequency is known: the phase step of this module
        // and channel has just computed it.
        est = dsp.oscFrequency;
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
    float* line = usableLine(*this, m, ch);
    // Without a line the signal passes and the stored estimate stands.
    if (line == nullptr)
        return y;

    ModRuntime& rt = *runtime;
    const uint64_t mask = lineMask;
    const int64_t p = int64_t(rt.writePos & mask);
    line[p] = y;
    if (uint64_t(p) == mask)
        rt.lineFilled[m][ch] = 1;

    if (rt.holdCountdown[m][ch] > 0.0f)
    {
        rt.holdCountdown[m][ch] = rt.holdCountdown[m][ch] - 1.0f;
        rt.trackedDelaySum[m][ch] = 0.0f;
        rt.delayModSum[m][ch] = 0.0f;
        return currentRecord->trackedFreq[m][ch] * twoOverSr;
    }
    return analyse(*this, m, ch, line, p, i, twoOverSr, sampleRate);
}
