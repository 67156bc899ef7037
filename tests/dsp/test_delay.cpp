/*
 * Tests the delay process at two levels: module 0 driven directly through processSample or
 * processBlockRate, and whole renders through processBlocks. The direct per-sample tests open a
 * block with startBlock and then call step once per sample, so the write position carries over
 * from one sample and block to the next. Many inputs are ramps, cubics or lines whose values tell
 * their own position, so a read from the wrong place shows up as a wrong number. The renders cover
 * both the per-sample and the block-rate path, and blockMode tells which one ran.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ModuleCodes.h"
#include "tests/dsp/DspFixture.h"

namespace
{
constexpr float kRate = 44100.0f;
constexpr float kInvSr = 1.0f / kRate;

// The caller owns the fixture. Only channel 0 gets a line here, so the direct tests must stay on
// that channel or give the other one a line first.
std::unique_ptr<DspFixture> delayModule(float time, int64_t lineLength = 1024)
{
    auto f = DspFixture::make();
    f->rec.processType[0] = kProcessDelay;
    f->rec.timeSamples[0] = time;
    f->giveLine(0, 0, 0, lineLength);
    return f;
}

// One sample of module 0, channel 0 as the block loop runs it.
float step(DspFixture& f, float y, int64_t i, int64_t n)
{
    // Counts the current sample too: n at the start of a block and 1 at its end. The crossfade
    // weights the old tap by this number, so a wrong i or n here would bend the fade.
    f.dsp.samplesLeft = n - i;
    const float out = f.dsp.processSample(0, 0, y, i, kInvSr, 2.0f * kInvSr, kRate);
    f.advance();
    return out;
}

// A cubic, which four-point Lagrange interpolation reproduces exactly.
double cubic(double t)
{
    return 0.1 + 2.0e-3 * t - 1.0e-5 * t * t + 2.0e-8 * t * t * t;
}

// Evaluates the cubic through s[0] to s[3], placed at 0, 1, 2 and 3, at position f. At f = 1.5 the
// weights are -1/16, 9/16, 9/16 and -1/16; at a whole f one weight is 1 and the others are 0.
double lagrange(const double s[4], double f)
{
    double sum = 0.0;
    for (int j = 0; j < 4; ++j)
    {
        double w = s[j];
        for (int k = 0; k < 4; ++k)
            if (k != j)
                w *= (f - k) / double(j - k);
        sum += w;
    }
    return sum;
}
} // namespace

TEST(Delay, ReadsTheSignalDelayedByTheTime)
{
    struct Case { float time; bool exact; };
    const Case cases[] = {{0.0f, true}, {1.0f, true}, {7.0f, true}, {100.0f, true},
                          {2.25f, false}, {2.5f, false}, {10.75f, false}, {33.125f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "delay " << c.time);
        auto f = delayModule(c.time);
        const int64_t n = 256;
        f->startBlock(n);
        for (int64_t i = 0; i < 600; ++i)
        {
            // The 600 samples span three blocks, the last one cut short, so reads also reach back
            // over block borders.
            if (i % n == 0)
                f->startBlock(n);
            const float out = step(*f, float(cubic(double(i))), i % n, n);
            // Skips outputs whose four points would reach before the first input. At a delay of
            // 2.25 the read falls between i - 3 and i - 2 and the oldest point is i - 4, so sample
            // 4 is the first complete one; the check starts at 5.
            if (double(i) < double(c.time) + 2.0)
                continue;
            if (c.exact)
            {
                // A whole delay lands on a stored sample, which must come back bit for bit.
                // Fractional delays go through rounded weights and get a tolerance instead.
                ASSERT_EQ(out, float(cubic(double(i) - double(c.time)))) << "sample " << i;
            }
            else
            {
                ASSERT_NEAR(out, cubic(double(i) - double(c.time)), 2e-6) << "sample " << i;
            }
        }
    }
}

// Below one sample the fourth point would lie after the newest sample, in
// the slot of the oldest one: it takes the newest sample's value. Run past
// the line's end, so that the reads near the wrap are covered too.
TEST(Delay, BelowOneSampleTheNewestStandsInForThePointAfterIt)
{
    // Short enough for 40 samples to pass its end twice.
    const int64_t length = 16;
    for (float time : {0.5f, 0.125f, 0.96875f})
    {
        SCOPED_TRACE(testing::Message() << "delay " << time);
        auto f = delayModule(time, length);
        // The line holds what a whole line ago would have been: far off.
        for (int64_t j = 0; j < length; ++j)
            f->dsp.delayLines[0][0][j] = 100.0f;
        const int64_t n = 64;
        f->startBlock(n);
        std::vector<double> x;
        for (int64_t i = 0; i < 40; ++i)
        {
            x.push_back(double(float(std::sin(0.37 * double(i)) + 0.1 * double(i))));
            const float out = step(*f, float(x.back()), i, n);
            if (i < 2)
                continue;
            // The points stand at i - 2, i - 1, i and i + 1, with the newest sample repeated in
            // the last place. Counted from i - 2 the read position is 2 - time, so 1.5 for a delay
            // of 0.5. There the last weight is -1/16, and a stale 100 in that slot would throw the
            // output off by about 6.
            const double s[4] = {x[size_t(i - 2)], x[size_t(i - 1)], x[size_t(i)], x[size_t(i)]};
            ASSERT_NEAR(out, lagrange(s, 2.0 - double(time)), 1e-5) << "sample " << i;
        }
    }
}

TEST(Delay, ModulationOffsetsTheDelay)
{
    // The delay modulation is a factor on the set time, while the tracked sum is in samples: 10 *
    // 0.5 + 4 gives the offset of 9 in the third case.
    struct Case { const char* name; uint16_t modCount; float modSum; uint16_t trackedCount; float trackedSum; float offset; };
    const Case cases[] = {
        {"delay mod scales the time", 1, 0.5f, 0, 0.0f, 5.0f},
        {"tracked period adds to the time", 0, 0.0f, 1, 4.0f, 4.0f},
        {"both", 1, 0.5f, 1, 4.0f, 9.0f},
        {"a count without inputs adds nothing", 1, 0.0f, 0, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto f = delayModule(10.0f);
        f->rt.delayModCount[0][0] = c.modCount;
        f->rt.trackedDelayCount[0][0] = c.trackedCount;
        const int64_t n = 128;
        f->startBlock(n);
        for (int64_t i = 0; i < n; ++i)
        {
            // Set again for every sample, because processing a sample uses up the sums and clears
            // those whose count is not zero.
            f->rt.delayModSum[0][0] = c.modSum;
            f->rt.trackedDelaySum[0][0] = c.trackedSum;
            const float out = step(*f, float(i + 1), i, n);
            EXPECT_EQ(f->dsp.delayOffset[0], c.offset);
            EXPECT_EQ(f->rt.delayModSum[0][0], c.modCount != 0 ? 0.0f : c.modSum);
            EXPECT_EQ(f->rt.trackedDelaySum[0][0], c.trackedCount != 0 ? 0.0f : c.trackedSum);
            // Each case gives a whole delay, so the cast loses nothing. The input at sample i is i
            // + 1, so with an offset of 5 the output must be i + 1 - 15.
            const int64_t back = int64_t(10.0f + c.offset);
            if (i >= back + 2)
            {
                ASSERT_EQ(out, float(i + 1 - back)) << "sample " << i;
            }
        }
    }
}

TEST(Delay, ChangedTimeCrossfadesOverOneBlock)
{
    const int64_t length = 1024;
    auto f = delayModule(10.0f, length);
    // Every line slot holds its own index, and the input keeps it so.
    for (int64_t j = 0; j < length; ++j)
        f->dsp.delayLines[0][0][j] = float(j);
    f->rt.writePos = 500;
    // Sets up a change from 100 to 10 samples by hand: the old time to fade from, and the flag
    // that makes this block a crossfade.
    f->dsp.lastDelay[0] = 100.0f;
    f->dsp.delayChangedInBlock[0] = 1;
    const int64_t n = 64;
    f->startBlock(n);
    for (int64_t i = 0; i < n; ++i)
    {
        const float wp = float(f->rt.writePos);
        const float out = step(*f, wp, i, n);
        const float oldTap = wp - 100.0f;
        const float newTap = wp - 10.0f;
        if (i == 0)
        {
            EXPECT_EQ(out, oldTap) << "the first sample is the old tap alone";
        }
        // The new tap's share grows by 1/n per sample. Halfway, at i = 32, the write position is
        // 532, the taps are 432 and 522, and the output is 477. The last sample still holds 1/64
        // of the old tap; only the next block is free of it.
        EXPECT_NEAR(out, (newTap * float(i) + oldTap * float(n - i)) / float(n), 1e-3) << "sample " << i;
    }

    // The next block reads with interpolation at the new time again.
    f->dsp.delayChangedInBlock[0] = 0;
    f->startBlock(n);
    for (int64_t i = 0; i < n; ++i)
    {
        const float wp = float(f->rt.writePos);
        EXPECT_EQ(step(*f, wp, i, n), wp - 10.0f) << "sample " << i;
    }
}

TEST(Delay, BlockRateCopiesThroughTheLine)
{
    struct Case { const char* name; uint64_t writePos; float time; int64_t n; int64_t back; };
    const int64_t length = 1024;
    // The fraction is cut from the read position, not from the delay, and the cut goes towards
    // zero. 500 - 10.5 = 489.5 becomes 489, which is 11 back; 5 - 10.5 = -5.5 becomes -5, which is
    // 10 back.
    const Case cases[] = {
        {"half-sample time truncates to 11 back", 500, 10.5f, 64, 11},
        {"near the line start the truncation goes the other way", 5, 10.5f, 64, 10},
        {"a block crossing the line end", 1000, 7.0f, 64, 7},
        {"a delay shorter than the block reads the block itself", 300, 3.0f, 64, 3},
        {"zero delay", 300, 0.0f, 64, 0},
        {"negative time acts as 0", 300, -5.0f, 64, 0},
        {"time beyond the line is the longest delay", 300, 5000.0f, 64, length - 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto f = delayModule(c.time, length);
        f->rec.sourceType[0] = kSourceLeftIn;
        float* line = f->dsp.delayLines[0][0];
        // Old line contents are negative and block samples start at 1000, with no value used
        // twice, so each output names the slot it was read from.
        for (int64_t j = 0; j < length; ++j)
            line[j] = -1.0f - float(j);
        f->rt.writePos = c.writePos;
        float* buf = f->dsp.blockBuffers[0][0];
        for (int64_t i = 0; i < c.n; ++i)
            buf[i] = 1000.0f + float(i);
        // The block is written before it is read.
        std::vector<float> written(line, line + length);
        for (int64_t i = 0; i < c.n; ++i)
            written[size_t((int64_t(c.writePos) + i) % length)] = buf[i];
        f->dsp.processBlockRate(0, c.n, 1, kInvSr);
        for (int64_t i = 0; i < length; ++i)
            ASSERT_EQ(line[i], written[size_t(i)]) << "line index " << i;
        for (int64_t i = 0; i < c.n; ++i)
        {
            // The remainder of a negative number is negative in C++, hence the second wrap: write
            // position 5 with 10 back gives -5, which becomes slot 1019.
            const int64_t source = ((int64_t(c.writePos) + i - c.back) % length + length) % length;
            ASSERT_EQ(buf[i], written[size_t(source)]) << "read sample " << i;
            // From here on the delay reaches into the current block, which holds only if the whole
            // block went into the line before the first read.
            if (c.back <= i)
            {
                ASSERT_EQ(buf[i], 1000.0f + float(i - c.back));
            }
        }
    }
}

// Without a line that fits the pool, both the per-sample and the block-rate call must hand the
// input through unchanged and write nothing to the pool.
TEST(Delay, ModuleWithoutAUsableLinePassesItsSignal)
{
    struct Case { const char* name; int64_t offset; };
    const Case cases[] = {{"no line", -1}, {"a line that would leave the pool", kDelayPoolSize - 16}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto f = delayModule(3.0f);
        // Only the start is replaced. Sixteen slots before the pool's end, a line of 1024 samples
        // would run past it.
        f->dsp.delayLines[0][0] = c.offset < 0 ? nullptr : f->dsp.delayPool + c.offset;
        f->startBlock(16);
        for (int64_t i = 0; i < 16; ++i)
            EXPECT_EQ(step(*f, float(i + 1), i, 16), float(i + 1));
        for (int64_t i = 0; i < 16; ++i)
            f->dsp.blockBuffers[0][0][i] = float(i + 1);
        f->dsp.processBlockRate(0, 16, 1, kInvSr);
        for (int64_t i = 0; i < 16; ++i)
            EXPECT_EQ(f->dsp.blockBuffers[0][0][i], float(i + 1));
        for (int64_t j = kDelayPoolSize - 16; j < kDelayPoolSize; ++j)
            EXPECT_EQ(f->dsp.delayPool[j], 0.0f);
    }
}

TEST(Delay, RunawayDelayStaysInsideItsLine)
{
    // None of these gives a delay that can be cast to an integer as it stands: the large ones are
    // out of range, and NaN compares false with either bound of a limit.
    for (float mod : {1.0e30f, -1.0e30f, INFINITY, NAN})
    {
        SCOPED_TRACE(testing::Message() << "delay mod " << mod);
        auto f = delayModule(10.0f, 64);
        // Moves the line to pool slots 64 to 127, so that there are slots to watch on both sides
        // of it.
        f->giveLine(0, 0, 1, 64);
        f->rt.delayModCount[0][0] = 1;
        f->startBlock(32);
        for (int64_t i = 0; i < 32; ++i)
        {
            f->rt.delayModSum[0][0] = mod;
            step(*f, 1.0f, i, 32);
        }
        // Only the module's own line was written.
        for (int64_t j = 0; j < 64; ++j)
            EXPECT_EQ(f->dsp.delayPool[j], 0.0f);
        for (int64_t j = 128; j < 256; ++j)
            EXPECT_EQ(f->dsp.delayPool[j], 0.0f);
    }
}

namespace
{
// Module 1 aims a modulation without effect at module 0, which keeps
// module 0 on the per-sample path.
void forcePerSample(DspFixture& f)
{
    f.rec.moduleOn[1] = 1;
    f.rec.sourceType[1] = kSourceNoOsc;
    f.rec.processType[1] = kProcessNone;
    f.rec.modType[1][0] = kModDestNeedsProcess;
    f.rec.modTarget[1][0] = 0;
}
} // namespace

TEST(DelayInBlocks, EchoAtTheDelayTimeOnBothPaths)
{
    struct Case { float time; int64_t n; bool perSample; };
    // Delays shorter and longer than the block. With 37 samples the left impulse at 5 must return
    // at 42 and the right one at 46; differing heights and places would reveal swapped channels.
    const Case cases[] = {{37.0f, 64, false}, {37.0f, 64, true}, {100.0f, 64, false}, {100.0f, 64, true},
                          {5.0f, 64, false},  {5.0f, 64, true},  {200.0f, 48, false}, {0.0f, 64, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "delay " << c.time << " block " << c.n << (c.perSample ? " per sample" : " block rate"));
        auto f = DspFixture::make(c.n);
        f->prepareBlocks(int64_t(1) << 19);
        f->useModule(0, kSourceStereoIn, kProcessDelay);
        f->rec.timeSamples[0] = c.time;
        if (c.perSample)
            forcePerSample(*f);
        std::vector<float> left(600, 0.0f), right(600, 0.0f);
        left[5] = 0.5f;
        right[9] = 0.25f;
        const auto out = f->processBlocks(left, right, c.n);
        // 1 stands for the per-sample path and -1 for block rate. Without this check a case could
        // pass on the path it was not meant to test.
        EXPECT_EQ(f->dsp.blockMode[0], c.perSample ? 1 : -1);
        const size_t at = size_t(c.time);
        for (size_t t = 0; t < left.size(); ++t)
        {
            ASSERT_NEAR(out[0][t], t == 5 + at ? 0.5f : 0.0f, 1e-6) << "left sample " << t;
            ASSERT_NEAR(out[1][t], t == 9 + at ? 0.25f : 0.0f, 1e-6) << "right sample " << t;
        }
    }
}

TEST(DelayInBlocks, TimeChangeCrossfadesTheNextBlockOnly)
{
    const int64_t n = 64;
    auto f = DspFixture::make(n);
    f->prepareBlocks(int64_t(1) << 19);
    f->useModule(0, kSourceStereoIn, kProcessDelay);
    f->rec.timeSamples[0] = 37.0f;
    std::vector<float> x(512);
    for (size_t t = 0; t < x.size(); ++t)
        x[t] = 0.0005f * float(t % 1000);
    // The callback runs before block b is processed. The change made at 3 thus shapes block 3, and
    // the mode seen at 4 is the one block 3 ran in.
    const auto out = f->processBlocks(x, x, n, [&](int b) {
        if (b == 3)
        {
            // A slider moves the delay time between blocks.
            f->rec.timeSamples[0] = 20.0f;
            // Raised once and not lowered by the test, yet only one block may fade, so processing
            // has to take the request back itself.
            f->dsp.delayChanged[0] = 1;
        }
        if (b == 4)
        {
            EXPECT_EQ(f->dsp.blockMode[0], 1) << "the crossfade block runs per sample";
        }
    });
    EXPECT_EQ(f->dsp.blockMode[0], -1);
    // Times before the start read as silence, as the line is still empty there.
    auto tap = [&](int64_t t) { return t >= 0 ? x[size_t(t)] : 0.0f; };
    for (int64_t t = 0; t < int64_t(x.size()); ++t)
    {
        float expected = tap(t - 37);
        if (t >= 4 * n)
            expected = tap(t - 20);
        else if (t >= 3 * n)
        {
            const int64_t i = t - 3 * n;
            expected = (tap(t - 20) * float(i) + tap(t - 37) * float(n - i)) / float(n);
        }
        ASSERT_NEAR(out[0][size_t(t)], expected, 1e-6) << "sample " << t;
    }
    EXPECT_NEAR(out[0][3 * n], tap(3 * n - 37), 1e-6) << "the block starts at the old tap";
}

// A delay swept below zero stays on the newest input: it never reads ahead
// of the write position into unwritten zeros or into long-past samples.
TEST(DelayInBlocks, SweptBelowZeroReadsTheNewestInput)
{
    const int64_t n = 64;
    const float time = 100.0f;
    auto f = DspFixture::make(n);
    f->prepareBlocks(int64_t(1) << 19);
    f->useModule(0, kSourceStereoIn, kProcessDelay);
    f->rec.timeSamples[0] = time;
    // A full-scale 30 Hz sine at twice the time: the delay swings over -100 .. 300 samples.
    f->useModule(1, kSourceSine, kProcessNone);
    // Keeps the sine out of the audible mix, so the output holds module 0's delayed ramps alone.
    f->rec.outOn[1][0] = f->rec.outOn[1][1] = 0;
    f->rec.frequency[1] = 30.0f;
    f->rec.modType[1][0] = kModDelay;
    f->rec.modTarget[1][0] = 0;
    f->rec.modAmount[1][0] = 2.0f;
    // Rising ramps, different per channel (the two lines are read as a pair),
    // below the limiter's threshold.
    const auto ramp = [](int64_t ch, int64_t t) { return (ch == 0 ? 0.1f : 0.2f) + 1.0e-4f * float(t); };
    std::vector<float> in[2] = {std::vector<float>(4410), std::vector<float>(4410)};
    for (int64_t ch = 0; ch < 2; ++ch)
        for (size_t t = 0; t < in[ch].size(); ++t)
            in[ch][t] = ramp(ch, int64_t(t));
    const auto out = f->processBlocks(in[0], in[1], n);
    size_t newest = 0;
    for (int64_t ch = 0; ch < 2; ++ch)
        for (size_t t = 0; t < in[ch].size(); ++t)
        {
            SCOPED_TRACE(testing::Message() << "channel " << ch << " sample " << t);
            const int64_t s = int64_t(t);
            // Until the longest delay has been filled the tap may read the silence before the start.
            if (s < 3 * int64_t(time) + 3)
                continue;
            // The ramps rise by 1e-4 per sample, so an output's value tells its age. The longest
            // delay is 300 samples, with 3 more for the interpolation's outer points. An unwritten
            // zero would fall below this floor.
            const float oldest = ramp(ch, s - 3 * int64_t(time) - 3);
            ASSERT_GE(out[ch][t], oldest - 1.0e-5f);
            // Passing through 0 the read stays at or below the newest sample:
            // no bump from the slot after it.
            ASSERT_LE(out[ch][t], ramp(ch, s) + 1.0e-6f);
            // The tolerance is a tenth of one ramp step, so only reads practically on the newest
            // sample count.
            if (std::fabs(out[ch][t] - ramp(ch, s)) < 1.0e-5f)
                ++newest;
        }
    // The sine is below -1/2 for a third of each cycle.
    EXPECT_GT(newest, 2 * in[0].size() / 4);
}
