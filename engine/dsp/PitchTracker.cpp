// The pitch tracker: an average-magnitude-difference search over the
// module's own delay line, smoothed by medians of the best lags, with the
// lag range following the sample rate.

#include "engine/ModuleCodes.h"
#include "engine/dsp/DelayIndex.h"
#include "engine/dsp/DspState.h"

#include <cmath>
#include <cstring>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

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
// while several lanes share one subtraction and one addition. Each lane's
// additions form a chain as long as the window, so a pass sums as many
// lanes side by side as the registers hold. Vectors of four lanes run
// everywhere; where the processor has them, eight-lane ones take their
// place (the same operation on each lane, so the same sums).
typedef float Lanes4 __attribute__((vector_size(16)));
typedef int32_t Mask4 __attribute__((vector_size(16)));
typedef float Lanes8 __attribute__((vector_size(32)));
typedef int32_t Mask8 __attribute__((vector_size(32)));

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

// Coarse lags per pass: four vectors of either width.
constexpr int kCoarseLanes = 16;
constexpr int kWideCoarseLanes = 32;
// The fine search sums blocks of eight consecutive lags; three blocks hold
// every lag of the three candidates' ranges.
constexpr int kFineLanes = 8;
constexpr int kFineBlocks = 3;
// Rows summed between two looks at whether a coarse pass can still matter.
constexpr int64_t kCheckRows = 32;
// Samples below the longest lag that a pass's unused lanes may read.
constexpr int64_t kRegionPad = 4 * kWideCoarseLanes + kFineLanes;

// When a coarse pass may stop: every term is >= 0, so a partial sum only
// grows, and a lane whose partial sum is past the limit can no longer be
// chosen (a NaN term makes the sum NaN, which is never past it). A lane is past it when above it, when equal to it from lane
// tieFrom on (where a tie loses), and at once from lane used on (it holds
// no lag of the search).
struct Cutoff
{
    float limit;
    int32_t used;
    int32_t tieFrom;
};

#define KORVANE_LANES inline __attribute__((always_inline))

// The sums of V vectors over rows samples: row t compares now[NowStep * t]
// with the vector at backs[v] + RowStep * t; out receives the V vectors in
// order. With a cutoff, false when the pass stopped there, out then holding
// partial sums. |b - x| is |x - b| (a rounded difference only changes sign
// with its operands): LaggedFirst picks the form the target subtracts
// faster. No helper takes or returns a vector: the eight-lane ones exist
// only inside the functions built for them.
template <typename Vec, int V, int NowStep, int RowStep, bool LaggedFirst>
KORVANE_LANES bool laneSums(const float* now, const float* const* backs, int64_t rows, const Cutoff* cut, float* out)
{
    typedef typename LaneTraits<Vec>::Mask Mask;
    constexpr int kWidth = LaneTraits<Vec>::kWidth;
    const Mask magnitude = Mask {} + 0x7FFFFFFF;
    const float* b[V];
    Vec sum[V];
    for (int v = 0; v < V; ++v)
    {
        b[v] = backs[v];
        sum[v] = Vec {};
    }
    bool complete = true;
    int64_t t = 0;
    for (;;)
    {
        const int64_t end = cut == nullptr || rows - t <= kCheckRows ? rows : t + kCheckRows;
#pragma GCC unroll 4
        for (; t < end; ++t)
        {
            // s - 0 is s, signed zeros included: a plain broadcast.
            const Vec x = now[NowStep * t] - Vec {};
#pragma GCC unroll 8
            for (int v = 0; v < V; ++v)
            {
                Vec lagged;
                __builtin_memcpy(&lagged, b[v] + RowStep * t, sizeof(Vec));
                sum[v] += Vec(Mask(LaggedFirst ? lagged - x : x - lagged) & magnitude);
            }
        }
        if (t >= rows)
            break;
        const Vec limit = cut->limit - Vec {};
        // Lane numbers compared as floats: eight-lane integer comparisons
        // are missing where the float ones exist.
        const Vec used = float(cut->used) - Vec {};
        const Vec tieFrom = float(cut->tieFrom) - Vec {};
        Vec lane = {};
        for (int k = 0; k < kWidth; ++k)
            lane[k] = float(k);
        Mask past = Mask {} - 1;
        for (int v = 0; v < V; ++v)
        {
            const Mask unused = lane >= used;
            const Mask tieLoses = lane >= tieFrom;
            past &= unused | (sum[v] > limit) | ((sum[v] == limit) & tieLoses);
            lane += float(kWidth);
        }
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

// Coarse: lane c at row[c - t], against every fourth sample of the window
// (the row is reversed). Fine: block k's lane j at blocks[k][j + t], holding
// lag start + 7 - j of the block, against every sample.
template <typename Vec, bool LaggedFirst>
KORVANE_LANES bool coarsePass(const float* now, const float* row, int64_t rows, const Cutoff& cut, float* out)
{
    constexpr int kWidth = LaneTraits<Vec>::kWidth;
    const float* backs[4] = {row, row + kWidth, row + 2 * kWidth, row + 3 * kWidth};
    return laneSums<Vec, 4, 4, -1, LaggedFirst>(now, backs, rows, &cut, out);
}

template <typename Vec, int Blocks, bool LaggedFirst>
KORVANE_LANES void finePass(const float* now, const float* const* blocks, int64_t rows, float* out)
{
    constexpr int kPerBlock = kFineLanes / LaneTraits<Vec>::kWidth;
    const float* backs[Blocks * kPerBlock];
    for (int k = 0; k < Blocks; ++k)
        for (int v = 0; v < kPerBlock; ++v)
            backs[kPerBlock * k + v] = blocks[k] + LaneTraits<Vec>::kWidth * v;
    laneSums<Vec, Blocks * kPerBlock, 1, 1, LaggedFirst>(now, backs, rows, nullptr, out);
}

bool coarseSums(const float* now, const float* row, int64_t rows, const Cutoff& cut, float* out)
{
    return coarsePass<Lanes4, true>(now, row, rows, cut, out);
}

void fineSums(const float* now, const float* const* blocks, int count, int64_t rows, float* out)
{
    if (count == 1)
        finePass<Lanes4, 1, true>(now, blocks, rows, out);
    else if (count == 2)
        finePass<Lanes4, 2, true>(now, blocks, rows, out);
    else
        finePass<Lanes4, 3, true>(now, blocks, rows, out);
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx"))) bool coarseSumsWide(const float* now, const float* row, int64_t rows, const Cutoff& cut,
                                                    float* out)
{
    return coarsePass<Lanes8, false>(now, row, rows, cut, out);
}

// Unused blocks repeat the first: three chains take no longer than one.
__attribute__((target("avx"))) void fineSumsWide(const float* now, const float* const* blocks, int count, int64_t rows,
                                                  float* out)
{
    const float* all[kFineBlocks] = {blocks[0], count > 1 ? blocks[1] : blocks[0], count > 2 ? blocks[2] : blocks[0]};
    finePass<Lanes8, kFineBlocks, false>(now, all, rows, out);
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

bool coarseSumsWide(const float* now, const float* row, int64_t rows, const Cutoff& cut, float* out)
{
    return coarseSums(now, row, rows, cut, out);
}

void fineSumsWide(const float* now, const float* const* blocks, int count, int64_t rows, float* out)
{
    fineSums(now, blocks, count, rows, out);
}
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
        if (!ahead(2, v, l))
            return;
        int k = 2;
        for (; k > 0 && ahead(k - 1, v, l); --k)
        {
            value[k] = value[k - 1];
            lag[k] = lag[k - 1];
        }
        value[k] = v;
        lag[k] = l;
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
        // An empty or inverted range has no lag to search, and its region
        // below would reach before the samples the line holds.
        if (hi <= lo)
            return;
        coarseLags = (hi - lo + 3) / 4;
        coarseRows = window / 4 + 1;
        groupLanes = kWideLanes ? kWideCoarseLanes : kCoarseLanes;
        // Every sample the sums read, x(base) .. x(p), as one run: the line
        // itself when it holds them unwrapped, else a copy in scratch.
        const int64_t first = p - window;
        const int64_t base = first - hi - kRegionPad;
        const bool direct = base >= 0;
        const int64_t span = p - base + 1;
        const int64_t backLength = coarseRows + coarseLags + kWideCoarseLanes;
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
    // three best. The pass over the lags around the hint (the latest best
    // lag) goes first, so that the others can stop once they cannot reach
    // the third best.
    Candidates coarse(int64_t hint)
    {
        Candidates best;
        if (coarseLags == 0)
            return best;
        const int64_t g = groupLanes;
        int64_t h0 = 0;
        if (coarseLags > g)
        {
            const int64_t c = hint <= lo ? 0 : (hint >= hi ? coarseLags - 1 : (hint - lo) / 4);
            h0 = c - g / 2;
            h0 = h0 < 0 ? 0 : (h0 > coarseLags - g ? coarseLags - g : h0);
        }
        coarseGroup(best, h0, coarseLags - h0 < g ? coarseLags - h0 : g);
        for (int64_t s = 0; s < h0; s += g)
            coarseGroup(best, s, h0 - s < g ? h0 - s : g);
        for (int64_t s = h0 + g; s < coarseLags; s += g)
            coarseGroup(best, s, coarseLags - s < g ? coarseLags - s : g);
        return best;
    }

    // Fine search at full resolution around each candidate in turn; the
    // best lag stays lag when no difference beats kNoCandidate. Every lag
    // of the three ranges is summed in one pass, then compared in the
    // order of the ranges.
    int64_t fine(const Candidates& candidates, int64_t lag)
    {
        int64_t from[3] = {};
        int64_t to[3] = {};
        int ranges = 0;
        for (int c = 0; c < 3; ++c)
        {
            if (!candidates.found(c))
                continue;
            const int64_t q = candidates.lag[c];
            from[ranges] = q - 2 > lo ? q - 2 : lo;
            to[ranges] = q + 3 < hi ? q + 3 : hi;
            ++ranges;
        }

        // Blocks of kFineLanes lags from the lowest lag not yet held, range
        // by range in increasing order: each range adds at most one.
        int order[3] = {0, 1, 2};
        for (int a = 1; a < ranges; ++a)
            for (int b = a; b > 0 && from[order[b]] < from[order[b - 1]]; --b)
                std::swap(order[b], order[b - 1]);
        int64_t start[kFineBlocks] = {};
        int blocks = 0;
        for (int r = 0; r < ranges; ++r)
            for (int64_t l = from[order[r]]; l < to[order[r]]; ++l)
                if (blocks == 0 || l >= start[blocks - 1] + kFineLanes)
                    start[blocks++] = l;

        float sums[kFineBlocks * kFineLanes];
        if (vectors && blocks > 0)
        {
            const float* rows[kFineBlocks];
            for (int k = 0; k < blocks; ++k)
                rows[k] = win - start[k] - (kFineLanes - 1);
            if (kWideLanes)
                fineSumsWide(win, rows, blocks, window + 1, sums);
            else
                fineSums(win, rows, blocks, window + 1, sums);
        }

        float best = kNoCandidate;
        for (int r = 0; r < ranges; ++r)
            for (int64_t l = from[r]; l < to[r]; ++l)
            {
                float v;
                if (vectors)
                {
                    int k = blocks - 1;
                    while (start[k] > l)
                        --k;
                    v = sums[kFineLanes * k + kFineLanes - 1 - (l - start[k])];
                }
                else
                    v = difference(line, mask, filled, p, window, l, 1);
                table[l] = v;
                if (v < best)
                {
                    lag = l;
                    best = v;
                }
            }
        return lag;
    }

private:
    // Coarse lags lo + 4 * c for c0 <= c < c0 + count (count <= groupLanes).
    void coarseGroup(Candidates& best, int64_t c0, int64_t count)
    {
        float sums[kWideCoarseLanes];
        bool complete = true;
        if (vectors)
        {
            // Lanes from tieFrom on hold lags above the third best's.
            const int64_t above = best.lag[2] - lo - 4 * c0;
            const int64_t tieFrom = above < 0 ? 0 : (above / 4 + 1 < count ? above / 4 + 1 : count);
            const Cutoff cut {best.value[2], int32_t(count), int32_t(tieFrom)};
            const float* row = back + c0 + coarseRows - 1;
            complete = kWideLanes ? coarseSumsWide(win, row, coarseRows, cut, sums)
                                  : coarseSums(win, row, coarseRows, cut, sums);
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
    int groupLanes = kCoarseLanes;
    bool vectors = false;
    const float* win = nullptr;
    float* back = nullptr;
};

// What one search over lags lo .. hi - 1 with a window of W samples costs,
// in differences taken: the coarse rows of every fourth lag, and the three
// fine blocks of eight lags at full resolution.
int64_t searchTerms(int64_t lo, int64_t hi, int64_t window)
{
    if (hi <= lo || window < 0)
        return 0;
    return (hi - lo + 3) / 4 * (window / 4 + 1) + kFineBlocks * kFineLanes * (window + 1);
}

// Differences per second of audio that one tracker's channel may take. At
// about 0.05 ns a difference in the eight-lane sums this is half a percent
// of a core, so eight stereo trackers searching their whole range stay
// under a tenth of real time. The searches factory programs make (every
// 20 to 40 ms over at most the 1 to 25 ms range) cost less at every rate up
// to 256 kHz, so their countdowns never reach the floor.
constexpr double kSearchTermsPerSecond = 1.0e8;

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
    // A short or broken interval waits as long as the search costs.
    const float floor = searches ? dsp.searchIntervalFloor[m] : 0.0f;
    if (!(rt.holdCountdown[m][ch] >= floor))
        rt.holdCountdown[m][ch] = floor;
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
        searchIntervalFloor[m] = float(double(searchTerms(lo, hi, pitchWindow)) * double(sampleRate) / kSearchTermsPerSecond);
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
