/*
 * Checks a pitch tracker that finds the lag at which the recent signal differs least from its own
 * past and reports the matching frequency. A fixture holds the settings (rec), the running state
 * (rt) and the processor (dsp); most tests set up module 0 as a tracker and then inspect that
 * state sample by sample. Lag ranges have to be computed before a block starts, and the write
 * position advances after a sample has been inspected, so a probe still sees the position just
 * analysed. Expected results come from known sine frequencies, from tables of worked cases and
 * from a slow reference search that the tracker has to equal. Cases build their own fixtures, so
 * no tracker state passes from one test to another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/ModuleCodes.h"
#include "tests/dsp/DspFixture.h"

namespace
{
// Builds a fixture whose module 0 tracks pitch from the given source, with a delay line for
// channel 0. The lineLength has to be a power of two, since positions are wrapped with a bit mask.
// Setting pitchReady here lets the tracker work from the first block; a test that wants the state
// after a clear resets it to 0.
std::unique_ptr<DspFixture> tracker(uint16_t source, int32_t minPeriod, int32_t maxPeriod, float interval,
                                    int64_t blockSize = 512, int64_t lineLength = int64_t(1) << 16)
{
    auto f = DspFixture::make(blockSize);
    f->rec.moduleOn[0] = 1;
    f->rec.processType[0] = kProcessPitchTrack;
    f->rec.sourceType[0] = source;
    f->rec.pitchMinPeriod[0] = minPeriod;
    f->rec.pitchMaxPeriod[0] = maxPeriod;
    f->rec.pitchInterval[0] = interval;
    f->giveLine(0, 0, 0, lineLength);
    f->dsp.pitchReady = 1;
    return f;
}

// Runs module 0, channel 0 over `blocks` blocks of n samples of signal(t),
// as the block loop does; calls probe(t, output) after every sample.
template <typename Signal, typename Probe>
void run(DspFixture& f, float rate, int64_t n, int blocks, Signal signal, Probe probe)
{
    // The sample count runs on across blocks, so the signal has no jump at a block boundary, while
    // i restarts at 0 in each block.
    int64_t t = 0;
    for (int b = 0; b < blocks; ++b)
    {
        // The ranges depend on the rate and on the record, and the samples of the coming block
        // search within them, so this has to precede processing.
        f.dsp.computeLagRanges(rate);
        f.startBlock(n);
        for (int64_t i = 0; i < n; ++i, ++t)
        {
            const float out = f.dsp.processSample(0, 0, signal(t), i, 1.0f / rate, 2.0f / rate, rate);
            // The probe runs before advance(), so writePos still names the sample that was just
            // processed. The reference search relies on this.
            probe(t, out);
            f.advance();
        }
        // Set after the block, so a test that starts with pitchReady at 0 sees the effect during
        // its first block only.
        f.dsp.pitchReady = 1;
    }
}
} // namespace

TEST(PitchTracker, LagRangeFollowsTheRate)
{
    // The window is 25 ms cut to whole samples: 0.025 * 44100 = 1102.5 gives 1102. A period of 0
    // selects the default bound, 1 ms for the shortest (44.1 gives 44) and the window for the
    // longest. With 40 and 30 the lower bound becomes 30 - 10 = 20; with 40 and 5 it would be -5
    // and stops at 0.
    struct Case { const char* name; uint64_t n; float rate; int32_t minP; int32_t maxP; int64_t window; int64_t lo; int64_t hi; };
    const Case cases[] = {
        {"periods inside the window", 512, 44100.0f, 40, 200, 1102, 40, 200},
        {"a short block keeps the periods", 64, 44100.0f, 40, 200, 1102, 40, 200},
        {"shortest period raised to 5", 512, 44100.0f, 3, 200, 1102, 5, 200},
        {"no periods: 1 ms to 25 ms", 512, 44100.0f, 0, 0, 1102, 44, 1102},
        {"window 25 ms at a block of 1", 1, 44100.0f, 0, 0, 1102, 44, 1102},
        {"window 25 ms at a long block", 4096, 44100.0f, 0, 0, 1102, 44, 1102},
        {"longest period past the window", 16, 44100.0f, 40, 5000, 1102, 40, 1102},
        {"shortest above the longest: 10 below it", 512, 44100.0f, 40, 30, 1102, 20, 30},
        {"shortest far above the longest: from 0", 512, 44100.0f, 40, 5, 1102, 0, 5},
        {"low rate", 1, 8000.0f, 0, 0, 200, 8, 200},
        {"high rate", 8192, 192000.0f, 0, 0, 4800, 192, 4800},
        {"beyond the table the range is clamped", 65536, 1.0e6f, 0, 0, 25000, 1000, kAmdfTableSize},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto f = DspFixture::make();
        for (int m : {2, 5})
        {
            f->rec.processType[m] = kProcessPitchTrack;
            f->rec.pitchMinPeriod[m] = c.minP;
            f->rec.pitchMaxPeriod[m] = c.maxP;
        }
        f->rec.moduleOn[2] = 1; // module 5 stays off and still gets its range
        f->rec.processType[3] = kProcessDelay;
        f->rec.pitchMinPeriod[3] = c.minP;
        // A marker no computed range can produce, so a write to the delay module's entry would
        // show.
        f->dsp.minLag[3] = -7;
        f->dsp.computeLagRanges(c.rate);
        EXPECT_EQ(f->dsp.pitchWindow, c.window);
        for (int m : {2, 5})
        {
            EXPECT_EQ(f->dsp.minLag[m], c.lo) << "module " << m;
            EXPECT_EQ(f->dsp.maxLag[m], c.hi) << "module " << m;
        }
        EXPECT_EQ(f->dsp.minLag[3], -7) << "other processes keep their range";
    }
}

TEST(PitchTracker, SearchExaminesOnlyTheLagRange)
{
    // Coarse lags start at the lower bound and go up in steps of 4, staying below the upper bound:
    // from 40 with a bound of 200 the last one is 196.
    struct Case { const char* name; int64_t n; float rate; int32_t minP; int32_t maxP; int64_t coarseFrom; int64_t coarseTo; };
    const Case cases[] = {
        {"coarse lags 40, 44 ... 196", 512, 44100.0f, 40, 200, 40, 196},
        {"coarse lags 40, 44 ... 196 at a short block", 64, 44100.0f, 40, 200, 40, 196},
        {"a window longer than the table", 65536, 1.0e6f, 0, 0, 1000, kAmdfTableSize - 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The interval of 100000 samples is longer than the longest block here, 65536, so the
        // analysis at the first sample is the only one.
        auto f = tracker(kSourceLeftIn, c.minP, c.maxP, 100000.0f, c.n);
        // NaN marks an entry as untouched: a finite value afterwards proves that the lag was
        // examined, and a remaining NaN that it was not.
        for (int64_t j = 0; j < kAmdfTableSize; ++j)
            f->dsp.amdfTable[j] = NAN;
        // One analysis, at the first sample, over a line already full of noise.
        for (int64_t j = 0; j < (int64_t(1) << 16); ++j)
            f->dsp.delayLines[0][0][j] = float((j * 2654435761u) % 1000) / 500.0f - 1.0f;
        // Marking the line as filled makes samples before position 0 wrap round to its end instead
        // of counting as silence, so the window and its lags read the noise.
        f->rt.lineFilled[0][0] = 1;
        f->rt.writePos = 3000;
        run(*f, c.rate, c.n, 1, [](int64_t) { return 0.3f; }, [](int64_t, float) {});
        for (int64_t lag = c.coarseFrom; lag <= c.coarseTo; lag += 4)
            EXPECT_FALSE(std::isnan(f->dsp.amdfTable[lag])) << "coarse lag " << lag;
        for (int64_t j = 0; j < kAmdfTableSize; ++j)
            if (j < c.coarseFrom || j >= f->dsp.maxLag[0])
            {
                ASSERT_TRUE(std::isnan(f->dsp.amdfTable[j])) << "lag " << j << " outside the range";
            }
    }
}

TEST(PitchTracker, ReportsASineFrequency)
{
    // The upper bounds keep two periods out of range wherever they would match as well as one. At
    // 96 kHz a 60 Hz tone has a period of 1600 samples; its double, 3200, lies past the 2400
    // sample window.
    struct Case { float rate; int64_t n; int32_t minP; int32_t maxP; double freq; };
    const Case cases[] = {
        {44100.0f, 512, 40, 200, 300.0},
        {44100.0f, 512, 40, 200, 440.0},
        {44100.0f, 512, 40, 200, 1000.0},
        // Bounded below two periods: a pure tone matches at both.
        {44100.0f, 1024, 0, 600, 100.0},
        {48000.0f, 2048, 100, 400, 220.0},
        // Periods longer than 1103 lags need the larger table.
        {96000.0f, 4096, 0, 0, 60.0},
        {192000.0f, 8192, 0, 0, 50.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.freq << " Hz at " << c.rate << " Hz, block " << c.n);
        auto f = tracker(kSourceLeftIn, c.minP, c.maxP, float(c.n / 4), c.n);
        const double omega = 2.0 * M_PI * c.freq / double(c.rate);
        const int blocks = 12;
        // Only the last 4 of the 12 blocks are judged, so the line has filled and the estimate has
        // left its starting value by then.
        const int64_t settled = int64_t(c.n) * (blocks - 4);
        float worst = 0.0f;
        run(*f, c.rate, c.n, blocks, [&](int64_t t) { return float(0.8 * std::sin(omega * double(t))); },
            [&](int64_t t, float out) {
                if (t < settled)
                    return;
                // The output is the frequency scaled by 2 / rate. The comparison is exact because
                // both sides do the same float multiplication.
                const float est = f->rec.trackedFreq[0][0];
                EXPECT_EQ(out, est * (2.0f / c.rate));
                worst = std::max(worst, std::fabs(est / float(c.freq) - 1.0f));
            });
        EXPECT_LT(worst, 0.03f);
    }
}

// The window does not shrink with the host block: a 200 Hz period (220.5
// samples) is found at every block length.
TEST(PitchTracker, ReportsASineFrequencyAtAnyBlockLength)
{
    const float rate = 44100.0f;
    // This is 60 periods of 220.5 samples. The block count is rounded down, so a block of 4096
    // runs 3 blocks, or 12288 samples, which still goes well past the half where checking starts.
    const int64_t total = 13230;
    const double omega = 2.0 * M_PI * 200.0 / double(rate);
    for (int64_t n : {1, 64, 256, 512, 4096})
    {
        SCOPED_TRACE(testing::Message() << "block " << n);
        // The upper bound of 441 is itself not searched. That matters because 441 is exactly two
        // periods and would match better than 220 or 221, halving the reported frequency.
        auto f = tracker(kSourceLeftIn, 147, 441, 441.0f, n);
        float worst = 0.0f;
        run(*f, rate, n, int(total / n), [&](int64_t t) { return float(0.8 * std::sin(omega * double(t))); },
            [&](int64_t t, float) {
                if (t >= total / 2)
                    worst = std::max(worst, std::fabs(f->rec.trackedFreq[0][0] / 200.0f - 1.0f));
            });
        EXPECT_LT(worst, 0.03f);
    }
}

TEST(PitchTracker, FirstBlockAfterAPoolClearReports15Hz)
{
    auto f = tracker(kSourceLeftIn, 150, 400, 256.0f, 8192);
    f->dsp.pitchReady = 0;
    std::vector<float> est;
    const double omega = 2.0 * M_PI * 200.0 / 44100.0;
    run(*f, 44100.0f, 8192, 1, [&](int64_t t) { return float(std::sin(omega * double(t))); },
        [&](int64_t, float) { est.push_back(f->rec.trackedFreq[0][0]); });
    // With pitchReady at 0 the estimate stays at 15 Hz for these 4096 samples; in the rest of the
    // same block the tracker starts to work and has to arrive near 200 Hz by the end.
    for (size_t i = 0; i < 4096; ++i)
        ASSERT_EQ(est[i], 15.0f) << "sample " << i;
    EXPECT_NEAR(est.back(), 200.0f, 6.0f);
}

TEST(PitchTracker, AnalysisIntervalAndItsModulation)
{
    // The period is the distance between two analyses. A wait of w samples gives ceil(w) + 1, so
    // intervals of 3 and 2.5 both give 4, and a wait of 0 analyses every sample.
    struct Case { const char* name; float interval; uint16_t modCount; float modSum; uint16_t trackedCount; float trackedSum; int period; };
    const Case cases[] = {
        {"interval 3", 3.0f, 0, 0.0f, 0, 0.0f, 4},
        {"interval 2.5", 2.5f, 0, 0.0f, 0, 0.0f, 4},
        {"interval 0", 0.0f, 0, 0.0f, 0, 0.0f, 1},
        {"delay mod stretches the interval", 4.0f, 1, 0.5f, 0, 0.0f, 7},
        {"tracked period replaces the interval", 4.0f, 0, 0.0f, 1, 5.0f, 6},
        {"tracked period plus delay mod", 4.0f, 1, 0.5f, 1, 5.0f, 12},
        {"negative interval acts as 0", 4.0f, 1, -3.0f, 0, 0.0f, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // An oscillator source: the estimate is the oscillator's frequency.
        auto f = tracker(kSourceSine, 0, 0, c.interval);
        f->rt.delayModCount[0][0] = c.modCount;
        f->rt.trackedDelayCount[0][0] = c.trackedCount;
        std::vector<int64_t> analyses;
        run(*f, 44100.0f, 512, 1,
            [&](int64_t t) {
                // The oscillator frequency is different at every sample, so a stored estimate
                // equal to t + 100 shows that the analysis ran at exactly sample t. The modulation
                // sums are set again each time so that they are present whenever an analysis falls
                // due.
                f->dsp.oscFrequency = float(t + 100);
                f->rt.delayModSum[0][0] = c.modSum;
                f->rt.trackedDelaySum[0][0] = c.trackedSum;
                return 0.0f;
            },
            [&](int64_t t, float) {
                if (f->rec.trackedFreq[0][0] == float(t + 100))
                    analyses.push_back(t);
            });
        ASSERT_GE(analyses.size(), 3u);
        EXPECT_EQ(analyses[0], 0);
        for (size_t k = 1; k < analyses.size(); ++k)
            ASSERT_EQ(analyses[k] - analyses[k - 1], c.period) << "analysis " << k;
    }
}

TEST(PitchTracker, EstimateWithoutASearch)
{
    // Each row expects the estimate that one call leaves behind. The stored 77 survives only where
    // there is no line, and there the input of 0.25 also passes through unchanged.
    struct Case { const char* name; uint16_t source; bool line; float osc; float expected; };
    // osc NAN: no oscillator step has run yet.
    const Case cases[] = {
        {"\"No Osc\" before any oscillator step reports 0", kSourceNoOsc, true, NAN, 0.0f},
        {"\"No Osc\" reports the latest oscillator frequency", kSourceNoOsc, true, 330.0f, 330.0f},
        {"oscillator source reports its frequency", kSourceSaw, true, 523.25f, 523.25f},
        {"sine LFO source reports its frequency", kSourceSineLfo, true, 2.5f, 2.5f},
        {"without a line the stored estimate stands", kSourceLeftIn, false, 523.25f, 77.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto f = tracker(c.source, 0, 0, 10.0f);
        if (!c.line)
            f->dsp.delayLines[0][0] = nullptr;
        f->rec.trackedFreq[0][0] = 77.0f;
        if (!std::isnan(c.osc))
            f->dsp.oscFrequency = c.osc;
        // A sum of absolute differences cannot be negative, so -1 marks the entry as untouched.
        // Lag 100 is on the coarse grid of the default range (44 + 14 * 4), so a search would have
        // overwritten it.
        f->dsp.amdfTable[100] = -1.0f;
        f->dsp.computeLagRanges(44100.0f);
        f->startBlock(512);
        const float out = f->dsp.processSample(0, 0, 0.25f, 0, 1.0f / 44100.0f, 2.0f / 44100.0f, 44100.0f);
        EXPECT_EQ(f->rec.trackedFreq[0][0], c.expected);
        EXPECT_EQ(out, c.line ? c.expected * (2.0f / 44100.0f) : 0.25f);
        EXPECT_EQ(f->dsp.amdfTable[100], -1.0f) << "no search ran";
    }
}

TEST(PitchTracker, UnfilledLineReadsSilenceBeforeItsStart)
{
    // Coarse sums from two runs that differ only in stale data at the end of the line; they are
    // copied out because each fixture ends with its pass.
    float tables[2][256];
    for (int variant = 0; variant < 2; ++variant)
    {
        auto f = tracker(kSourceNoise, 0, 0, 1000.0f);
        float* line = f->dsp.delayLines[0][0];
        // Old contents at the end of the line must not count before it is filled.
        if (variant == 1)
            for (int64_t j = (int64_t(1) << 16) - 600; j < (int64_t(1) << 16); ++j)
                line[j] = 1.0e3f;
        for (int64_t j = 0; j < 100; ++j)
            line[j] = std::sin(0.2f * float(j));
        // The window reaches back 1102 samples from position 100, so most of it lies before
        // position 0. Masking alone would map position -1 to 65535, right into the stale values of
        // the second variant.
        f->rt.writePos = 100;
        f->dsp.computeLagRanges(44100.0f);
        f->startBlock(512);
        f->dsp.processSample(0, 0, 0.5f, 0, 1.0f / 44100.0f, 2.0f / 44100.0f, 44100.0f);
        std::copy(f->dsp.amdfTable, f->dsp.amdfTable + 256, tables[variant]);
    }
    for (int lag = 44; lag < 256; lag += 4)
        EXPECT_EQ(tables[0][lag], tables[1][lag]) << "lag " << lag;
}

namespace
{
// The search as plainly as it can be written: every difference summed in
// full, the lags visited in increasing order, the candidates one by one.
struct PlainSearch
{
    // Stays 0 when no lag qualifies.
    int64_t best = 0;
    // Lags with their full sums in the order visited. A lag can appear twice, since candidates 4
    // apart share the lag midway between them; both entries then hold the same value.
    std::vector<std::pair<int64_t, float>> fine;
};

// Reads position k, which may be negative. In an unfilled line that means silence; in a filled one
// the mask wraps it, so with a mask of 2047 position -1 reads 2047.
float plainSample(const float* line, uint64_t mask, bool filled, int64_t k)
{
    return k < 0 && !filled ? 0.0f : line[uint64_t(k) & mask];
}

// Sums the differences over the window that ends at p, both ends included: for w = 1102 a step of
// 4 takes 276 terms. The order from oldest to newest matters, because float rounding depends on it
// and the fine sums are compared bit for bit.
float plainDifference(const float* line, uint64_t mask, bool filled, int64_t p, int64_t w, int64_t lag, int64_t step)
{
    float sum = 0.0f;
    for (int64_t j = 0; j <= w; j += step)
        sum += std::fabs(plainSample(line, mask, filled, p - w + j) - plainSample(line, mask, filled, p - w + j - lag));
    return sum;
}

// Takes coarse sums at every fourth lag, keeps the three lowest, then sums in full at each lag
// within 2 of those three. The range includes lo and excludes hi; an empty range gives best 0 and
// no fine entries.
PlainSearch plainSearch(const float* line, uint64_t mask, bool filled, int64_t p, int64_t w, int64_t lo, int64_t hi)
{
    // Acts as the value of an empty slot. Sums that are NaN, infinite or at least this large never
    // compare below it and so never become candidates.
    const float none = 2147483648.0f;
    int64_t lag[3] = {0, 0, 0};
    float value[3] = {none, none, none};
    for (int64_t l = lo; l < hi; l += 4)
    {
        const float v = plainDifference(line, mask, filled, p, w, l, 4);
        // Inserts the lag into a list sorted by value. The strict comparison keeps the earlier lag
        // ahead on a tie: values 9, 4, 6, 4 at lags 40, 44, 48, 52 leave 44, 52, 48.
        for (int k = 0; k < 3; ++k)
            if (v < value[k])
            {
                for (int j = 2; j > k; --j)
                {
                    value[j] = value[j - 1];
                    lag[j] = lag[j - 1];
                }
                value[k] = v;
                lag[k] = l;
                break;
            }
    }
    PlainSearch r;
    // Remains the answer if no fine sum turns out usable, as when a NaN falls between the samples
    // that the coarse step visits.
    r.best = lag[0];
    float best = none;
    for (int c = 0; c < 3; ++c)
    {
        if (!(value[c] < none))
            continue;
        // The neighbourhood is clipped to the range: with bounds 40 and 200, candidate 40 yields
        // 40 to 42, while 196 yields 194 to 198.
        for (int64_t l = std::max(lag[c] - 2, lo); l < std::min(lag[c] + 3, hi); ++l)
        {
            const float v = plainDifference(line, mask, filled, p, w, l, 1);
            r.fine.emplace_back(l, v);
            // Strict again, so equal fine sums go to the better coarse candidate, which need not
            // have the smaller lag.
            if (v < best)
            {
                best = v;
                r.best = l;
            }
        }
    }
    return r;
}

// Stricter than ==, since it tells 0 from -0, yet it accepts any two NaNs, whose bits may differ
// with the order of operations.
bool sameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof(a)) == 0 || (std::isnan(a) && std::isnan(b));
}
} // namespace

// The tracker stops sums that can no longer win, visits the coarse lags
// around the latest best lag first and sums the fine ranges together: it
// must still pick the lag, and store the fine differences, of the plain
// search, ties and non-finite samples included.
TEST(PitchTracker, SearchMatchesThePlainSearch)
{
    enum class Signal { ToneAndNoise, Silence, ExactPeriod, InfiniteSample, NanSample };
    // hint: when not 0, the latest best lag is set to it before each analysis.
    struct Case { const char* name; Signal signal; int32_t minP; int32_t maxP; int64_t lineLength; int64_t hint; };
    const Case cases[] = {
        {"tone and noise, wide range", Signal::ToneAndNoise, 40, 800, int64_t(1) << 16, 0},
        {"tone and noise, 33 coarse lags, wrapping line", Signal::ToneAndNoise, 147, 276, 2048, 0},
        {"tone and noise, whole window, line shorter than the reach", Signal::ToneAndNoise, 0, 0, 2048, 0},
        {"tone and noise, range of 10 lags", Signal::ToneAndNoise, 30, 20, 4096, 0},
        {"tone and noise, the latest best lag far off", Signal::ToneAndNoise, 40, 800, 4096, 700},
        {"silence: every lag ties", Signal::Silence, 40, 800, 4096, 0},
        {"silence: the ties below the latest best lag win", Signal::Silence, 40, 800, 4096, 600},
        {"period of exactly 100 samples: its multiples tie", Signal::ExactPeriod, 40, 800, 4096, 0},
        {"period of exactly 100 samples, the latest best lag at a multiple", Signal::ExactPeriod, 40, 800, 4096, 500},
        {"period of exactly 100 samples, from lag 5", Signal::ExactPeriod, 3, 300, int64_t(1) << 16, 0},
        {"one infinite sample", Signal::InfiniteSample, 40, 800, 4096, 0},
        {"one NaN sample", Signal::NanSample, 147, 276, 4096, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto f = tracker(kSourceLeftIn, c.minP, c.maxP, 57.0f, 512, c.lineLength);
        uint32_t noise = 12345u;
        int analyses = 0;
        run(*f, 44100.0f, 512, 12,
            [&](int64_t t) {
                // A countdown at or below 0 means that the coming sample is analysed, so the hint
                // is in place just before the search reads it.
                if (c.hint != 0 && f->rt.holdCountdown[0][0] <= 0.0f)
                    f->rt.lagHistory[0][0][0] = c.hint;
                // The unsigned arithmetic wraps, giving the same noise in every run; the
                // conversion below scales it to between -1 and 1.
                noise = noise * 1664525u + 1013904223u;
                const float white = float(int32_t(noise)) * (1.0f / 2147483648.0f);
                // The factor grows with t, so the pitch itself rises twice as fast: from 180 Hz to
                // about 426 Hz over the 6144 samples.
                const float tone = float(0.6 * std::sin(2.0 * M_PI * (180.0 + 0.02 * double(t)) * double(t) / 44100.0));
                switch (c.signal)
                {
                case Signal::ToneAndNoise:
                    return tone + 0.2f * white;
                case Signal::Silence:
                    return 0.0f;
                case Signal::ExactPeriod:
                    // Multiples of 1/64 are exact in float, so lags of 100, 200 and so on give a
                    // difference of exactly 0 and really tie.
                    return float(t % 100 - 50) / 64.0f;
                case Signal::InfiniteSample:
                    return t == 2500 ? INFINITY : tone;
                case Signal::NanSample:
                    return t == 2500 ? NAN : tone;
                }
                return 0.0f;
            },
            [&](int64_t t, float) {
                // An analysis reloads the countdown with the interval of 57, and it has dropped
                // below that by the next sample, so equality picks out the samples where a search
                // just ran.
                if (f->rt.holdCountdown[0][0] != 57.0f)
                    return; // no analysis at this sample
                ++analyses;
                const PlainSearch plain =
                    plainSearch(f->dsp.delayLines[0][0], f->dsp.lineMask, f->rt.lineFilled[0][0] != 0,
                                int64_t(f->rt.writePos & f->dsp.lineMask), f->dsp.pitchWindow, f->dsp.minLag[0],
                                f->dsp.maxLag[0]);
                ASSERT_EQ(f->rt.lagHistory[0][0][0], plain.best) << "sample " << t;
                // Only fine sums are compared, because a coarse sum may have been stopped early
                // and then holds a partial value.
                for (const auto& [lag, v] : plain.fine)
                    ASSERT_TRUE(sameBits(f->dsp.amdfTable[lag], v))
                        << "sample " << t << ", lag " << lag << ": " << f->dsp.amdfTable[lag] << " for " << v;
            });
        // One analysis every 58 samples makes 106 in 6144 samples. The bound keeps the test from
        // passing because the probe returned early throughout.
        EXPECT_GT(analyses, 90);
    }
}

TEST(PitchTrackerInBlocks, EstimateFollowsTheInputAndDrivesADelay)
{
    const int64_t n = 512;
    auto f = DspFixture::make(n);
    f->prepareBlocks(int64_t(1) << 18);
    f->useModule(0, kSourceLeftIn, kProcessPitchTrack);
    f->rec.outOn[0][1] = 0; // one channel
    f->rec.pitchMinPeriod[0] = 40;
    f->rec.pitchMaxPeriod[0] = 200;
    f->rec.pitchInterval[0] = 128.0f;
    // Module 1 delays the input by 10 samples plus one tracked period.
    f->useModule(1, kSourceLeftIn, kProcessDelay);
    // With module 1 kept off the outputs, out[0] carries the tracker's signal alone and can be
    // checked against its estimate.
    f->rec.outOn[1][0] = f->rec.outOn[1][1] = 0;
    f->rec.timeSamples[1] = 10.0f;
    f->rec.modType[0][0] = kModDelay;
    f->rec.modTarget[0][0] = 1;
    f->rec.modAmount[0][0] = 1.0f;

    struct Phase { double freq; int blocks; };
    // Both tones have whole periods, 100 and 147 samples, within the range of 40 to 200. The
    // second phase continues with the same fixture, so the tracker has to leave its earlier
    // answer.
    const Phase phases[] = {{441.0, 30}, {300.0, 30}};
    // Carried from one phase to the next, so the sine changes frequency without a jump.
    double phase = 0.0;
    for (const Phase& p : phases)
    {
        SCOPED_TRACE(testing::Message() << p.freq << " Hz");
        std::vector<float> in(size_t(n * p.blocks));
        for (float& s : in)
        {
            s = float(0.5 * std::sin(phase));
            phase += 2.0 * M_PI * p.freq / 44100.0;
        }
        const auto out = f->processBlocks(in, in, n);
        EXPECT_NEAR(f->rec.trackedFreq[0][0], p.freq, 0.01 * p.freq);
        EXPECT_NEAR(out[0].back(), f->rec.trackedFreq[0][0] * (2.0f / 44100.0f), 1e-6);
        // The offset holds only the tracked period, about 100 and then 147 samples, without the
        // fixed 10 samples of delay.
        EXPECT_NEAR(f->dsp.delayOffset[1], 44100.0 / p.freq, 0.01 * 44100.0 / p.freq);
    }
}

// Whatever periods a record holds, the searches read only the samples the
// window and the lag range reach (the sanitized build checks the reads at
// the line's and the scratch's first sample), a range left empty or
// inverted finds no candidate, and any other range finds what the plain
// search finds.
TEST(PitchTracker, EveryPeriodBoundStaysInsideItsSamples)
{
    const int64_t kLine = int64_t(1) << 15;
    for (const float rate : {44100.0f, 192000.0f})
    {
        const int32_t window = int32_t(0.025f * rate);
        const int32_t table = int32_t(kAmdfTableSize);
        // Values on either side of each limit, plus negative and extreme ones. They are used in
        // all pairs, so inverted ranges and integer overflow in the range arithmetic are covered
        // too.
        const int32_t bounds[] = {0, 1, 4, 5, -1, -300, INT32_MIN, window - 1, window, window + 1, table - 1, table,
                                  table + 1, INT32_MAX};
        for (const int32_t minP : bounds)
            for (const int32_t maxP : bounds)
            {
                SCOPED_TRACE(testing::Message() << rate << " Hz, periods " << minP << " to " << maxP);
                auto f = tracker(kSourceNoise, minP, maxP, 0.0f, 512, kLine);
                for (int64_t j = 0; j < kAmdfTableSize; ++j)
                    f->dsp.amdfTable[j] = NAN;
                f->dsp.computeLagRanges(rate);
                const int64_t lo = f->dsp.minLag[0];
                const int64_t hi = f->dsp.maxLag[0];
                ASSERT_GE(lo, 0);
                ASSERT_LE(hi, kAmdfTableSize);
                float* line = f->dsp.delayLines[0][0];
                for (int64_t j = 0; j < kLine; ++j)
                    line[j] = float((j * 2654435761u) % 1000) / 500.0f - 1.0f;
                // One analysis with the sample at p just written.
                const auto analyseAt = [&](int64_t p, bool filled) {
                    f->rt.writePos = uint64_t(p);
                    f->rt.lineFilled[0][0] = filled ? 1 : 0;
                    // A countdown of 0 makes the next sample an analysis, whatever wait the
                    // previous call left.
                    f->rt.holdCountdown[0][0] = 0.0f;
                    f->startBlock(512);
                    // Feeding back the value already stored at p means that writing it leaves the
                    // noise as it was for the next position.
                    f->dsp.processSample(0, 0, line[p], 0, 1.0f / rate, 2.0f / rate, rate);
                };
                // An unfilled line's first sample: the region lies before it,
                // copied into the scratch.
                analyseAt(0, false);
                if (hi <= lo)
                {
                    EXPECT_EQ(f->rt.lagHistory[0][0][0], 0) << "no candidate";
                    for (int64_t j = 0; j < kAmdfTableSize; ++j)
                        ASSERT_TRUE(std::isnan(f->dsp.amdfTable[j])) << "lag " << j << " searched";
                }
                else
                {
                    const PlainSearch plain = plainSearch(line, f->dsp.lineMask, false, 0, f->dsp.pitchWindow, lo, hi);
                    EXPECT_EQ(f->rt.lagHistory[0][0][0], plain.best);
                }
                // Around the sample from which the region lies in the line
                // itself, starting at its first sample.
                const int64_t reach = f->dsp.pitchWindow + std::max<int64_t>(hi, 0);
                // These calls assert nothing themselves; they move the start of the region in
                // steps of 8 across the first samples of the line, and the last call covers its
                // far end.
                for (int64_t s = 0; s <= 160; s += 8)
                    analyseAt(reach + s, true);
                analyseAt(kLine - 1, true);
            }
    }
}

// Analyses every sample over the whole lag range would take several times
// real time at high rates: the countdown waits at least as long as the
// search costs, while the intervals factory programs use keep their cadence.
TEST(PitchTracker, SearchIntervalHasAFloorFromItsCost)
{
    // The floored flag tells which wait is expected: the cost floor when true, the plain interval
    // when false. Only cases that search are subject to the floor, so the oscillator with interval
    // 0 is analysed at every sample.
    struct Case { const char* name; float rate; uint16_t source; float interval; bool floored; };
    const Case cases[] = {
        {"interval 0, whole range, 44.1 kHz", 44100.0f, kSourceLeftIn, 0.0f, true},
        {"interval 0, whole range, 192 kHz", 192000.0f, kSourceNoise, 0.0f, true},
        {"NaN interval", 96000.0f, kSourceStereoIn, NAN, true},
        {"20 ms at 44.1 kHz", 44100.0f, kSourceLeftIn, 0.02f * 44100.0f, false},
        {"20 ms at 96 kHz", 96000.0f, kSourceLeftIn, 0.02f * 96000.0f, false},
        {"20 ms at 192 kHz", 192000.0f, kSourceNoise, 0.02f * 192000.0f, false},
        {"an oscillator's analysis costs no search", 192000.0f, kSourceSine, 0.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto f = tracker(c.source, 0, 0, c.interval, 512, int64_t(1) << 15);
        // Called ahead of run() because the floor has to be known before the probe is built; run()
        // then repeats the computation with the same rate.
        f->dsp.computeLagRanges(c.rate);
        const float floor = f->dsp.searchIntervalFloor[0];
        EXPECT_GT(floor, 0.0f);
        std::vector<int64_t> analyses;
        run(*f, c.rate, 512, 40, [](int64_t t) { return float(t % 97) / 97.0f - 0.5f; },
            [&](int64_t t, float) {
                // The order of the arguments matters: std::max returns its first argument when the
                // comparison is false, so a NaN interval yields the floor. Swapped, it would yield
                // NaN, which equals nothing, and no analysis would be counted.
                if (f->rt.holdCountdown[0][0] != 0.0f && f->rt.holdCountdown[0][0] == std::max(floor, c.interval))
                    analyses.push_back(t);
                else if (c.source == kSourceSine && f->rt.holdCountdown[0][0] == 0.0f)
                    analyses.push_back(t);
            });
        ASSERT_GE(analyses.size(), 3u);
        const float wait = c.floored ? floor : (c.source == kSourceSine ? 0.0f : c.interval);
        for (size_t k = 1; k < analyses.size(); ++k)
        {
            // The countdown takes ceil(wait) samples to run out and the analysis falls on the
            // next: 20 ms at 192 kHz is 3840 samples, so analyses are 3841 apart.
            ASSERT_EQ(analyses[k] - analyses[k - 1], int64_t(std::ceil(wait)) + 1) << "analysis " << k;
        }
        if (!c.floored && c.source != kSourceSine)
        {
            // The cadence alone would not show how the floor compares, so this confirms that it
            // lies below the requested interval.
            EXPECT_LT(floor, c.interval);
        }
    }
}
