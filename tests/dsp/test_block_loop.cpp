#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>

#include "dsp/DspRig.h"

namespace
{
std::vector<float> tone(size_t n, float amplitude, double hz, double phase = 0.0)
{
    std::vector<float> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = amplitude * float(std::sin(2.0 * M_PI * hz * double(i) / 44100.0 + phase));
    return v;
}

// A patch that exercises per-sample and block-rate paths, a delay line and
// a filter: a filtered input, a delayed copy fed back, and an oscillator.
void busyPatch(DspRig& rig)
{
    rig.module(0, kSourceStereoIn, true, true);
    rig.rec->processType[0] = kProcessLowPass;
    rig.rec->filterFreq[0] = 2000.0f;
    rig.rec->filterQ[0] = 0.8f;
    rig.module(1, kSourceLeftIn, true, true);
    rig.rec->processType[1] = kProcessDelay;
    rig.rec->timeSamples[1] = 37.5f;
    rig.route(1, 0, kModMix, 1, 0.4f);
    rig.module(2, kSourceSine, true, false, 220.0f);
    rig.rec->outLevel[2][0] = 0.3f;
    rig.route(2, 0, kModFreq, 3, 0.2f);
    rig.module(3, kSourceTriangle, false, true, 330.0f);
}
} // namespace

// A host block longer than the block buffers plays exactly as the same
// samples delivered in blocks of the buffer size.
TEST(BlockLoop, LongHostBlockIsCutIntoBufferSizedBlocks)
{
    struct Case { int64_t blockSize; size_t n; };
    const Case cases[] = {{64, 1000}, {64, 128}, {100, 1001}, {1, 7}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.n);
        DspRig whole(c.blockSize, 1u << 16);
        DspRig pieces(c.blockSize, 1u << 16);
        busyPatch(whole);
        busyPatch(pieces);
        const std::vector<float> left = tone(c.n, 0.5f, 440.0);
        const std::vector<float> right = tone(c.n, 0.4f, 550.0, 1.0);
        const auto got = whole.run({left, right});
        std::vector<std::vector<float>> want(2);
        for (size_t done = 0; done < c.n; done += size_t(c.blockSize))
        {
            const size_t len = std::min(size_t(c.blockSize), c.n - done);
            const std::vector<float> l(left.begin() + long(done), left.begin() + long(done + len));
            const std::vector<float> r(right.begin() + long(done), right.begin() + long(done + len));
            const auto part = pieces.run({l, r});
            for (size_t ch = 0; ch < 2; ++ch)
                want[ch].insert(want[ch].end(), part[ch].begin(), part[ch].end());
        }
        for (size_t ch = 0; ch < 2; ++ch)
            for (size_t i = 0; i < c.n; ++i)
                ASSERT_EQ(got[ch][i], want[ch][i]) << ch << " " << i;
    }
}

// Without block buffers nothing is processed; a replacing call is silent.
TEST(BlockLoop, NoBlockBuffersGiveSilence)
{
    DspRig rig(0);
    busyPatch(rig);
    const auto out = rig.run({tone(32, 0.5f, 440.0), tone(32, 0.5f, 440.0)}, 1, 44100.0f, 0.9f);
    for (size_t ch = 0; ch < 2; ++ch)
        for (float v : out[ch])
            ASSERT_EQ(v, 0.0f);
}

TEST(BlockLoop, EmptyBlock)
{
    DspRig rig(64);
    busyPatch(rig);
    rig.dsp->delayOffset[1] = 2.0f;
    rig.dsp->pitchReady = 0;
    float left = 0.5f, right = 0.5f;
    float* in[2] = {&left, &right};
    float outL = 0.25f, outR = 0.25f;
    float* out[2] = {&outL, &outR};
    rig.dsp->processSamples(in, out, 2, 0, 1, 44100.0f);
    EXPECT_EQ(outL, 0.25f);
    EXPECT_EQ(outR, 0.25f);
    EXPECT_EQ(rig.dsp->pitchReady, 1u);
    EXPECT_EQ(rig.dsp->lastDelay[1], 39.5f);
    EXPECT_EQ(rig.dsp->blockMode[0], -1);
    EXPECT_NE(rig.dsp->delayLines[1][0], nullptr);
}

// Channel 1 of a module that is neither heard on the right nor sends
// anything is not computed: its phase stays.
TEST(BlockLoop, MonoRule)
{
    struct Case { const char* what; bool rightOut; uint16_t modA; bool advances; };
    const Case cases[] = {
        {"right off, no modulation", false, kModNone, false},
        {"right on", true, kModNone, true},
        {"right off but modulating", false, kModPhase, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DspRig rig(32);
        rig.module(0, kSourceSine, true, c.rightOut, 1000.0f);
        rig.rec->modType[0][0] = c.modA;
        rig.rec->modTarget[0][0] = 4;
        rig.rec->oscPhase[0][1] = 1.0f;
        rig.run(constantInput(2, 32, 0.0f));
        EXPECT_NE(rig.rec->oscPhase[0][0], 0.0f);
        EXPECT_EQ(rig.rec->oscPhase[0][1] != 1.0f, c.advances);
    }
}

// Lines go out in module order, channels in order within a module, as long
// as they lie inside the pool.
TEST(BlockLoop, DelayLineAssignment)
{
    struct Case { const char* what; uint32_t lineLength; uint64_t mask; int64_t expected[4]; };
    const Case cases[] = {
        {"four lines of 2^18", 1u << 18, (1u << 18) - 1, {0, 1 << 18, 2 << 18, 3 << 18}},
        {"a division for one line hands out one", 1u << 20, (1u << 20) - 1, {0, -1, -1, -1}},
        {"a mask beyond the line stays inside the pool", 1u << 18, (1u << 20) - 1, {0, -1, -1, -1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DspRig rig(64, c.lineLength);
        rig.dsp->lineMask = c.mask;
        rig.module(2, kSourceLeftIn, true, true);
        rig.rec->processType[2] = kProcessDelay;
        rig.rec->timeSamples[2] = 10.0f;
        rig.module(5, kSourceLeftIn, false, true);
        rig.rec->processType[5] = kProcessPitchTrack;
        rig.module(6, kSourceLeftIn, true, true);
        rig.run(constantInput(2, 64, 0.1f, 0.2f));
        float* const lines[4] = {rig.dsp->delayLines[2][0], rig.dsp->delayLines[2][1], rig.dsp->delayLines[5][0],
                                 rig.dsp->delayLines[5][1]};
        for (int k = 0; k < 4; ++k)
            if (c.expected[k] < 0)
                EXPECT_EQ(lines[k], nullptr) << k;
            else
                EXPECT_EQ(lines[k], rig.dsp->delayPool + c.expected[k]) << k;
        EXPECT_EQ(rig.dsp->delayLines[6][0], nullptr);
    }
}

// Which modules run at block rate: an input source, no modulation of any
// kind aimed at them, no pitch tracking, no fresh delay change.
TEST(BlockLoop, BlockModes)
{
    struct Case { const char* what; std::function<void(DspRig&)> setup; int32_t mode; };
    const Case cases[] = {
        {"plain input module", [](DspRig&) {}, -1},
        {"oscillator source", [](DspRig& r) { r.rec->sourceType[1] = kSourceSine; }, 0},
        {"off module", [](DspRig& r) { r.rec->moduleOn[1] = 0; }, 0},
        {"aimed at by a kind with no effect", [](DspRig& r) { r.route(0, 1, kModDestNeedsProcess, 1, 1.0f); }, 1},
        {"aimed at by itself", [](DspRig& r) { r.route(1, 0, kModPhase, 1, 1.0f); }, 1},
        {"aimed at by a module that is off", [](DspRig& r) { r.route(3, 0, kModMix, 1, 1.0f); }, -1},
        {"aimed at with No Mod", [](DspRig& r) { r.route(0, 0, kModNone, 1, 1.0f); }, -1},
        {"pitch tracker", [](DspRig& r) { r.rec->processType[1] = kProcessPitchTrack; }, 0},
        {"delay whose time changed",
         [](DspRig& r) {
             r.rec->processType[1] = kProcessDelay;
             r.dsp->delayChanged[1] = 1;
         },
         1},
        {"delay unchanged", [](DspRig& r) { r.rec->processType[1] = kProcessDelay; }, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DspRig rig(32);
        rig.module(0, kSourceLeftIn, true, true);
        rig.module(1, kSourceLeftIn, true, true);
        c.setup(rig);
        rig.run(constantInput(2, 32, 0.1f, 0.2f));
        EXPECT_EQ(rig.dsp->blockMode[1], c.mode);
    }
}

// A changed delay time is seen by exactly one block.
TEST(BlockLoop, DelayChangeSeenByOneBlock)
{
    DspRig rig(32);
    rig.module(1, kSourceLeftIn, true, true);
    rig.rec->processType[1] = kProcessDelay;
    rig.rec->timeSamples[1] = 4.0f;
    rig.dsp->delayChanged[1] = 1;
    rig.run(constantInput(2, 32, 0.1f, 0.2f));
    EXPECT_EQ(rig.dsp->blockMode[1], 1);
    EXPECT_EQ(rig.dsp->delayChanged[1], 0);
    rig.run(constantInput(2, 32, 0.1f, 0.2f));
    EXPECT_EQ(rig.dsp->blockMode[1], -1);
}

// A module that is off sends nothing and has its pan input cleared.
TEST(BlockLoop, ModuleOffIsSilentAndSendsNothing)
{
    DspRig rig(32);
    rig.module(0, kSourceLeftIn, true, true);
    rig.route(0, 0, kModMix, 1, 1.0f);
    rig.module(1, kSourceNoOsc, true, true);
    rig.rec->moduleOn[0] = 0;
    rig.rt->panSum[0][0] = 0.5f;
    const auto out = rig.run(constantInput(2, 32, 0.5f, 0.5f));
    for (size_t i = 0; i < 32; ++i)
        ASSERT_EQ(out[0][i], 0.0f);
    EXPECT_EQ(rig.rt->panSum[0][0], 0.0f);
    EXPECT_EQ(rig.rt->mixSum[1][0], 0.0f);
}

// A pool-clear request empties the pool before anything reads it.
TEST(BlockLoop, PoolClearRequest)
{
    DspRig rig(32, 1u << 16);
    rig.module(0, kSourceLeftIn, true, false);
    rig.rec->processType[0] = kProcessDelay;
    rig.rec->timeSamples[0] = 8.0f;
    rig.run(constantInput(1, 32, 0.3f));
    rig.rt->clearPoolRequest = 1;
    rig.dsp->pitchReady = 1;
    float probe = 0.0f;
    float* in[1] = {&probe};
    float out0 = 0.0f;
    float* out[1] = {&out0};
    // An empty block: the clear happens, then the end-of-block steps.
    rig.dsp->processSamples(in, out, 1, 0, 1, 44100.0f);
    EXPECT_EQ(rig.rt->clearPoolRequest, 0);
    for (int64_t k = 0; k < (1 << 16); ++k)
        ASSERT_EQ(rig.dsp->delayPool[k], 0.0f) << k;
    EXPECT_EQ(rig.dsp->pitchReady, 1u);
    // The line no longer holds the earlier block: the next one starts silent.
    const auto next = rig.run(constantInput(1, 32, 0.3f));
    EXPECT_EQ(next[0][0], 0.0f);
}

// Modules that share nothing run module by module for the whole block; a
// pitch tracker that is neither heard nor sends makes the same patch run
// sample by sample (it reads shared state). Both must give the same bits,
// block after block, at any block length.
TEST(BlockLoop, WholeBlocksSoundAsTheSampleLoop)
{
    const auto patch = [](DspRig& rig, bool withTracker)
    {
        rig.module(0, kSourceStereoIn, true, true);
        rig.rec->outLevel[0][1] = 0.7f;
        // A delay swept by its own output, so it reads sample by sample.
        rig.module(1, kSourceStereoIn, true, true);
        rig.rec->processType[1] = kProcessDelay;
        rig.rec->timeSamples[1] = 40.0f;
        rig.route(1, 0, kModDelay, 1, 0.5f);
        rig.module(2, kSourceSaw, true, false, 110.0f);
        rig.rec->processType[2] = kProcessBandPass;
        rig.rec->filterFreq[2] = 900.0f;
        rig.rec->filterQ[2] = 2.0f;
        rig.module(3, kSourceNoise, false, true);
        rig.rec->processType[3] = kProcessSampleHold;
        rig.rec->timeSamples[3] = 20.0f;
        rig.rec->outLevel[3][1] = 0.2f;
        if (withTracker)
        {
            rig.module(7, kSourceLeftIn, false, false);
            rig.rec->processType[7] = kProcessPitchTrack;
        }
    };
    DspRig whole;
    DspRig looped;
    patch(whole, false);
    patch(looped, true);
    whole.dsp->noise.seed(7);
    looped.dsp->noise.seed(7);
    const auto left = tone(4096, 0.5f, 330.0);
    const auto right = tone(4096, 0.4f, 440.0, 1.0);
    size_t done = 0;
    for (const size_t length : {512u, 100u, 1u, 333u, 512u, 64u})
    {
        const std::vector<std::vector<float>> in = {
            std::vector<float>(left.begin() + long(done), left.begin() + long(done + length)),
            std::vector<float>(right.begin() + long(done), right.begin() + long(done + length))};
        const auto a = whole.run(in);
        const auto b = looped.run(in);
        EXPECT_TRUE(whole.dsp->wholeBlocks);
        EXPECT_FALSE(looped.dsp->wholeBlocks);
        for (size_t ch = 0; ch < 2; ++ch)
            for (size_t i = 0; i < length; ++i)
                ASSERT_EQ(std::bit_cast<uint32_t>(a[ch][i]), std::bit_cast<uint32_t>(b[ch][i]))
                    << "block at " << done << ", channel " << ch << ", sample " << i;
        done += length;
    }
    EXPECT_EQ(whole.dsp->limiterEnvelope, looped.dsp->limiterEnvelope);
    EXPECT_EQ(whole.rt->writePos, looped.rt->writePos);
}
