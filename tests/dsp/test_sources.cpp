/*
 * Checks what a module's source produces: oscillator waveforms, noise, the Sine LFO and the audio
 * inputs. Most tests call the engine for single samples, setting the stored phase in rec and the
 * modulation sums in rt beforehand and reading them back afterwards, since a call moves the phase
 * on and uses up the frequency inputs. The others run whole blocks through the rig and compare the
 * output or the resulting delay. Many comparisons are exact to the bit, so the expected values
 * repeat the engine's float and double steps in the same order.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "dsp/DspRig.h"
#include "engine/dsp/Sources.h"

namespace
{
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
// A fiftieth of pi. Across this width 25 * phase grows from 0 to pi / 2, so sin(25 * phase) climbs
// from 0 to 1 and forms the rounded edge of the shaped square.
constexpr float kEdge = 0.06283186f;
} // namespace

// The waveform is read at the stored phase when the phase step is 0.
TEST(Sources, WaveformsAtKnownPhases)
{
    struct Case { const char* what; uint16_t source; float frequency; float phase; float expected; float tol; };
    // The frequency selects the form: the square is hard at 19.9 Hz and shaped at 20 Hz. The
    // shaped square falls from 1 to -1 within kEdge on either side of pi. The shaped saw climbs to
    // 1 at pi - kEdge, so phase 1.0 reads 1 / 3.0787609, about 0.3248; it drops to -1 at pi +
    // kEdge and returns to 0 at 2 pi.
    const Case cases[] = {
        {"sine at pi/2", kSourceSine, 440.0f, kPi / 2, 1.0f, 1e-6f},
        {"sine at 3pi/2", kSourceSine, 440.0f, 3 * kPi / 2, -1.0f, 1e-6f},
        {"triangle at 0", kSourceTriangle, 440.0f, 0.0f, 0.0f, 0.0f},
        {"triangle at pi/4", kSourceTriangle, 440.0f, kPi / 4, 0.5f, 1e-6f},
        {"triangle peak", kSourceTriangle, 440.0f, 1.5707964f, 1.0f, 1e-6f},
        {"triangle at pi", kSourceTriangle, 440.0f, kPi, 0.0f, 1e-6f},
        {"triangle trough", kSourceTriangle, 440.0f, 4.712389f, -1.0f, 1e-6f},
        {"triangle at 7pi/4", kSourceTriangle, 440.0f, 7 * kPi / 4, -0.5f, 1e-6f},
        {"hard square below pi", kSourceSquare, 19.9f, 3.14159f, 1.0f, 0.0f},
        {"hard square at pi", kSourceSquare, 19.9f, kPi, -1.0f, 0.0f},
        {"hard square near 0", kSourceSquare, 19.9f, 0.001f, 1.0f, 0.0f},
        {"shaped square at 0", kSourceSquare, 20.0f, 0.0f, 0.0f, 0.0f},
        {"shaped square rising edge", kSourceSquare, 20.0f, kEdge / 2, std::sin(25.0f * (kEdge / 2)), 1e-6f},
        {"shaped square top", kSourceSquare, 20.0f, 1.0f, 1.0f, 0.0f},
        {"shaped square at pi", kSourceSquare, 20.0f, kPi, std::sin(25.0f * (kPi - 3.2672563f)), 1e-6f},
        {"shaped square bottom", kSourceSquare, 20.0f, 4.0f, -1.0f, 0.0f},
        {"shaped square closing edge", kSourceSquare, 20.0f, 6.25f, std::sin(25.0f * (6.25f - kTwoPi)), 1e-6f},
        {"hard saw rising", kSourceSaw, 10.0f, kPi / 2, 0.5f, 1e-6f},
        {"hard saw falling half", kSourceSaw, 10.0f, 3 * kPi / 2, -0.5f, 1e-6f},
        {"shaped saw ramp", kSourceSaw, 20.0f, 1.0f, 0.324806f, 1e-7f},
        {"shaped saw top", kSourceSaw, 20.0f, 3.0787609f, 1.0f, 1e-6f},
        {"shaped saw bottom", kSourceSaw, 20.0f, 3.2044246f, -1.0f, 0.0f},
        {"shaped saw returns to 0", kSourceSaw, 20.0f, 6.2831850f, 0.0f, 1e-5f},
        {"no oscillator", kSourceNoOsc, 440.0f, 1.0f, 0.0f, 0.0f},
        {"separator code", 7, 440.0f, 1.0f, 0.0f, 0.0f},
        {"unknown code", 99, 440.0f, 1.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DspRig rig;
        rig.module(0, c.source, true, true, c.frequency);
        rig.rec->oscPhase[0][0] = c.phase;
        EXPECT_NEAR(rig.dsp->sourceValue(0, 0, 0, 0.0f), c.expected, c.tol);
        // With a step of 0 the phase has to come back exactly as stored, so reading the waveform
        // has no side effect on it.
        EXPECT_EQ(rig.rec->oscPhase[0][0], c.phase);
    }
}

TEST(Sources, NoiseStaysInRangeAndVaries)
{
    DspRig rig;
    rig.module(0, kSourceNoise);
    double sum = 0.0;
    // The limits start the wrong way round so that the first draw replaces both.
    float lo = 1.0f, hi = -1.0f;
    const int count = 20000;
    for (int i = 0; i < count; ++i)
    {
        const float x = rig.dsp->sourceValue(0, 0, 0, 0.0f);
        ASSERT_GE(x, -1.0f);
        ASSERT_LE(x, 1.0f);
        sum += x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    // The mean of 20000 evenly spread draws strays by only about 0.004, so 0.05 leaves ample room
    // for any seed.
    EXPECT_NEAR(sum / count, 0.0, 0.05);
    EXPECT_LT(lo, -0.9f);
    EXPECT_GT(hi, 0.9f);
}

// Each engine draws its noise from its own generator, which gives the C
// library's sequence for the same seed (the sound of every noise program).
TEST(Sources, NoiseFollowsTheLibrarySequenceOfItsOwnSeed)
{
    // The seeds include 0 and values from 2^31 upwards, which do not fit a signed 32-bit integer.
    for (unsigned seed : {0u, 1u, 3u, 1798300000u, 2147483648u, 4294967295u})
    {
        SCOPED_TRACE(seed);
        DspRig rig;
        DspRig other;
        rig.module(0, kSourceNoise);
        other.module(0, kSourceNoise);
        rig.dsp->noise.seed(seed);
        other.dsp->noise.seed(seed);
        std::srand(seed);
        for (int i = 0; i < 2000; ++i)
        {
            // One library draw is paired with one engine draw. If the engine took its noise from
            // std::rand itself, it would use up values of this sequence and the two would drift
            // apart.
            const int64_t r = int64_t(std::rand());
            // Draws elsewhere take nothing from this engine's sequence.
            other.dsp->sourceValue(0, 0, 0, 0.0f);
            // The scale is about 2^-30, so draws of 0 to 2147483647 map onto -1 to 1. This relies
            // on a library whose RAND_MAX is 2147483647.
            ASSERT_EQ(rig.dsp->sourceValue(0, 0, 0, 0.0f), float(r - 1073741823) * 9.313226e-10f) << "draw " << i;
        }
    }
}

// The phase moves by f * 2pi / rate per sample and stays in [0, 2pi); any
// frequency, however wild, ends the reduction.
TEST(Sources, PhaseStepAndReduction)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case { const char* what; float frequency; float start; float freqMod; float expected; };
    // Radians per sample for each Hz. At 441 Hz the phase moves by about 0.0628, a hundredth of a
    // cycle, so a start at 6.28 passes 2 pi and ends near 0.0596.
    const float step = 6.2831855f * (1.0f / 44100.0f);
    const Case cases[] = {
        {"0 Hz holds the phase", 0.0f, 1.25f, 0.0f, 1.25f},
        {"one step", 441.0f, 0.5f, 0.0f, 0.5f + 441.0f * step},
        {"wraps past 2pi", 441.0f, 6.28f, 0.0f, (6.28f + 441.0f * step) - kTwoPi},
        {"negative frequency wraps below 0", -441.0f, 0.01f, 0.0f, (0.01f + -441.0f * step) + kTwoPi},
        {"freq mod adds to the base", 441.0f, 0.0f, 441.0f, 882.0f * step},
        {"infinite frequency", inf, 1.0f, 0.0f, 0.0f},
        {"NaN frequency", nan, 1.0f, 0.0f, 0.0f},
        {"frequency modulated to infinity", 440.0f, 1.0f, inf, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DspRig rig;
        rig.module(0, kSourceSine, true, true, c.frequency);
        rig.rec->oscPhase[0][0] = c.start;
        rig.rt->freqModSum[0][0] = c.freqMod;
        const float p = rig.dsp->advanceOscPhase(kSourceSine, kProcessNone, 0, 0, step);
        EXPECT_FLOAT_EQ(p, c.expected);
        // The frequency input counts for one sample only and has to be cleared even when it was
        // infinite, or it would spoil the following samples.
        EXPECT_EQ(rig.rt->freqModSum[0][0], 0.0f);
    }

    // Far-out finite phases land inside [0, 2pi) too.
    for (float f : {1.0e9f, -3.0e12f, 3.0e38f, -3.0e38f})
    {
        // At -3e12 Hz one step is about 4.3e8 radians, where neighbouring floats lie 32 apart.
        // Adding or subtracting 2 pi there changes nothing, so a reduction by repeated steps would
        // not end.
        SCOPED_TRACE(f);
        DspRig rig;
        rig.module(0, kSourceSine, true, true, f);
        const float p = rig.dsp->advanceOscPhase(kSourceSine, kProcessNone, 0, 0, step);
        EXPECT_GE(p, 0.0f);
        EXPECT_LT(p, kTwoPi);
    }
}

// A pitch tracker's Freq Mod replaces the base frequency for the sample.
TEST(Sources, TrackedFrequencyReplacesBase)
{
    DspRig rig;
    rig.module(0, kSourceSine, true, true, 1000.0f);
    rig.rec->trackedFreqInputs[0][0] = 1;
    rig.rt->trackedFreqSum[0][0] = 200.0f;
    // The ordinary modulation still adds to the tracked value: 200 + 20 = 220 Hz, with the stored
    // 1000 Hz left out.
    rig.rt->freqModSum[0][0] = 20.0f;
    rig.dsp->advanceOscPhase(kSourceSine, kProcessNone, 0, 0, 0.001f);
    EXPECT_EQ(rig.dsp->oscFrequency, 220.0f);
    EXPECT_FLOAT_EQ(rig.rec->oscPhase[0][0], 220.0f * 0.001f);
    // Count and sum are both cleared, so the tracker has to deliver its frequency again for the
    // next sample.
    EXPECT_EQ(rig.rec->trackedFreqInputs[0][0], 0);
    EXPECT_EQ(rig.rt->trackedFreqSum[0][0], 0.0f);
}

TEST(Sources, SineLfoMovesOwnDelayAndIsSilent)
{
    DspRig rig;
    rig.module(0, kSourceSineLfo, true, true, 1.0f);
    // For a Sine LFO the phase offset serves as its depth. At phase pi / 2 the sine is 1, so a
    // standing sum of 0.5 becomes 0.52, while the source itself returns 0.
    rig.rec->phaseOffset[0] = 0.02f;
    rig.rec->oscPhase[0][0] = kPi / 2;
    rig.rt->delayModSum[0][0] = 0.5f;
    EXPECT_EQ(rig.dsp->sourceValue(0, 0, 0, 0.0f), 0.0f);
    EXPECT_EQ(rig.rt->delayModSum[0][0], float(0.5 + double(0.02f) * std::sin(double(kPi / 2))));
}

// The Sine LFO's delay sum is float(sum + depth * sin(p)) with the library's
// double sine, bit for bit, however the sine is stepped: at slow and fast
// rates, shallow and deep, with sums already standing, both channels at one
// phase (sharing a sine) or apart.
TEST(Sources, SineLfoDelaySumIsThePlainSineBitForBit)
{
    struct Case { const char* name; float rate; float frequency; float depth; float rightPhase; float standing; };
    const Case cases[] = {
        {"0.5 Hz, depth 0.30183", 44100.0f, 0.5f, 0.301832646f, 0.0f, 0.0f},
        {"0.5 Hz, depth 0.30183, sums standing", 44100.0f, 0.5f, 0.301832646f, 0.0f, 0.75f},
        {"7 Hz, depth 1, channels apart", 44100.0f, 7.0f, 1.0f, 1.3f, 0.0f},
        {"0.1 Hz at 96 kHz, depth 0.02", 96000.0f, 0.1f, 0.02f, 0.0f, 0.25f},
        {"3.3 Hz at 192 kHz, depth 5", 192000.0f, 3.3f, 5.0f, 2.0f, 0.0f},
        {"0.013 Hz at 48 kHz, depth 0.001", 48000.0f, 0.013f, 0.001f, 0.0f, 0.0f},
        {"440 Hz, depth 0.7: the anchor moves every sample", 44100.0f, 440.0f, 0.7f, 0.5f, 0.0f},
        {"negative depth", 44100.0f, 1.7f, -0.45f, 0.0f, -0.3f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DspRig rig;
        rig.module(0, kSourceSineLfo, true, true, c.frequency);
        rig.rec->phaseOffset[0] = c.depth;
        // Channel 0 keeps its starting phase of 0, so a right phase of 0 lets both channels run in
        // step and any other value sets them apart.
        rig.rec->oscPhase[0][1] = c.rightPhase;
        rig.dsp->prepareLfoSums();
        const float step = 6.2831855f / c.rate;
        uint32_t noise = 99u;
        for (int k = 0; k < 40000; ++k)
            for (int ch = 0; ch < 2; ++ch)
            {
                // A simple generator with wrapping 32-bit arithmetic. Read as signed and scaled by
                // 2^-31 it lies between -1 and 1, so the standing sum changes with each call and
                // stays within the row's limit.
                noise = noise * 1664525u + 1013904223u;
                const float sum = c.standing == 0.0f ? 0.0f : c.standing * float(int32_t(noise)) * 0x1p-31f;
                // The source adds to this sum, so it is set anew before each call; otherwise the
                // contributions would pile up.
                rig.rt->delayModSum[0][ch] = sum;
                rig.dsp->sourceValue(0, ch, 0, step);
                // The phase is read after the call because the source advances it first and then
                // takes the sine.
                const double sine = std::sin(double(rig.rec->oscPhase[0][ch]));
                const float expected = float(double(sum) + double(c.depth) * sine);
                // Comparing bit patterns also tells 0 from -0 and leaves no room for a difference
                // in the last place.
                ASSERT_EQ(std::bit_cast<uint32_t>(rig.rt->delayModSum[0][ch]), std::bit_cast<uint32_t>(expected))
                    << "sample " << k << ", channel " << ch << ": " << rig.rt->delayModSum[0][ch] << " for " << expected;
            }
    }
}

// The same through whole blocks: a Sine LFO sweeping its own delay, fed by
// a stereo input, takes each sample's delay from the plain sine, sample by
// sample and on the block schedule (a delay longer than the block).
TEST(Sources, SineLfoSweepsItsDelayByThePlainSine)
{
    struct Case { const char* name; float time; uint64_t block; };
    const Case cases[] = {
        {"40-sample delay, every sample", 40.0f, 1},
        {"600-sample delay, 64-frame blocks", 600.0f, 64},
    };
    // The sum swings between about -0.302 and 0.302, so a delay of 600 samples is shifted by up to
    // about 181 samples either way.
    const float depth = 0.301832646f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DspRig rig(int64_t(c.block));
        rig.module(0, kSourceStereoIn, false, false);
        rig.route(0, 0, kModMix, 1, 1.0f);
        rig.module(1, kSourceSineLfo, true, true, 0.5f);
        rig.rec->processType[1] = kProcessDelay;
        rig.rec->timeSamples[1] = c.time;
        rig.rec->phaseOffset[1] = depth;
        int checked = 0;
        for (uint64_t done = 0; done < 30000; done += c.block)
        {
            std::vector<std::vector<float>> in(2, std::vector<float>(c.block));
            for (uint64_t i = 0; i < c.block; ++i)
            {
                in[0][i] = std::sin(0.01f * float(done + i));
                in[1][i] = std::cos(0.013f * float(done + i));
            }
            // No other module sends to this delay, so the standing sum is 0 and the LFO's share is
            // all there is. The stored phase is that of the block's last sample, so it is compared
            // with the last delay offset.
            rig.run(in);
            // The block's last delay, channel 1's.
            const float sum = float(0.0 + double(depth) * std::sin(double(rig.rec->oscPhase[1][1])));
            ASSERT_EQ(std::bit_cast<uint32_t>(rig.dsp->delayOffset[1]), std::bit_cast<uint32_t>(sum * c.time))
                << "block ending at " << done + c.block;
            ++checked;
        }
        // Guards against a loop that checks next to nothing: blocks of 64 give 469 checks and
        // blocks of 1 give 30000.
        EXPECT_GT(checked, 400);
    }
}

// Input sources as heard at the output: one module, heard on the outputs of
// the call's channels.
TEST(Sources, InputRouting)
{
    struct Case { const char* what; uint16_t source; int64_t nch; float left; float right; float outL; float outR; };
    // L+R is the mean of both inputs, (0.25 - 0.5) / 2 = -0.125, but in mono it is the left input
    // at full level, not half of it.
    const Case cases[] = {
        {"left in, stereo", kSourceLeftIn, 2, 0.25f, -0.5f, 0.25f, 0.25f},
        {"right in, stereo", kSourceRightIn, 2, 0.25f, -0.5f, -0.5f, -0.5f},
        {"L+R in, stereo", kSourceLRIn, 2, 0.25f, -0.5f, -0.125f, -0.125f},
        {"stereo in", kSourceStereoIn, 2, 0.25f, -0.5f, 0.25f, -0.5f},
        {"left in, mono", kSourceLeftIn, 1, 0.25f, 0.0f, 0.25f, 0.0f},
        {"right in, mono gives silence", kSourceRightIn, 1, 0.25f, 0.0f, 0.0f, 0.0f},
        {"L+R in, mono gives the left input", kSourceLRIn, 1, 0.25f, 0.0f, 0.25f, 0.0f},
        {"stereo in, mono", kSourceStereoIn, 1, 0.25f, 0.0f, 0.25f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DspRig rig(64);
        rig.module(0, c.source);
        const auto out = rig.run(constantInput(c.nch, 64, c.left, c.right));
        for (size_t i = 0; i < 64; ++i)
        {
            ASSERT_NEAR(out[0][i], c.outL, 1e-6f) << i;
            // A mono call is checked on its single channel only; outR has no meaning in those
            // rows.
            if (c.nch > 1)
            {
                ASSERT_NEAR(out[1][i], c.outR, 1e-6f) << i;
            }
        }
    }
}

// A whole oscillator signal: a sine started at phase 0 plays sin(k * step)
// sample k = 0, 1, ..., the first sample already one step on.
TEST(Sources, SineSignalThroughTheLoop)
{
    DspRig rig(256);
    rig.module(0, kSourceSine, true, true, 441.0f);
    rig.rec->outLevel[0][0] = 0.5f;
    rig.rec->outLevel[0][1] = 0.5f;
    const auto out = rig.run(constantInput(2, 256, 0.0f));
    const float step = 6.2831855f * (1.0f / 44100.0f);
    float phase = 0.0f;
    for (size_t i = 0; i < 256; ++i)
    {
        // The phase is built up step by step with the engine's own reduction, not as k * step, so
        // it gathers the same rounding and the outputs can be compared exactly. The 256 samples
        // cover 2.56 cycles, so the wrap happens twice.
        phase = DspState::reducePhase(phase + 441.0f * step);
        ASSERT_EQ(out[0][i], std::sin(phase) * 0.5f) << i;
        ASSERT_EQ(out[1][i], out[0][i]) << i;
    }
}
