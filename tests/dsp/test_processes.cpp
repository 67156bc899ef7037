/*
 * Checks the processes a module applies to its signal, plus the quantize and phase-shape steps of
 * the oscillators, against closed-form results or against a second way of computing them. Two
 * helpers feed module 0, channel 0, one sample at a time or in whole blocks, and the last tests
 * send stereo signals through complete block processing. Settings go into rec, modulation sums and
 * levels into rt, and derived factors such as envScale into dsp, so a test that bypasses the block
 * loop has to fill in matching values itself. Processes keep state between samples, which is why
 * each case builds a new fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "engine/ModuleCodes.h"
#include "tests/dsp/DspFixture.h"

namespace
{
constexpr float kRate = 44100.0f;
constexpr float kInvSr = 1.0f / kRate;
constexpr double kTwoPi = 6.283185307179586;

// Runs process `process` of module 0, channel 0 over `in`, per sample.
std::vector<float> runPerSample(DspFixture& f, const std::vector<float>& in, int64_t blockLength = 512)
{
    // A block starts at sample 0 and again at each multiple of blockLength. The position handed to
    // processSample counts from that start, so with blocks of 512, sample 513 is position 1 of the
    // second block.
    std::vector<float> out(in.size());
    for (size_t i = 0; i < in.size(); ++i)
    {
        if (int64_t(i) % blockLength == 0)
            f.startBlock(blockLength);
        out[i] = f.dsp.processSample(0, 0, in[i], int64_t(i) % blockLength, kInvSr, 2.0f * kInvSr, kRate);
    }
    return out;
}

// The same signal through the block-rate form, in blocks of blockLength.
std::vector<float> runBlockRate(DspFixture& f, const std::vector<float>& in, int64_t blockLength = 512)
{
    std::vector<float> out(in.size());
    for (size_t start = 0; start < in.size(); start += size_t(blockLength))
    {
        // The last block may be short: 3000 samples in blocks of 512 give five full blocks and one
        // of 440.
        const int64_t n = std::min<int64_t>(blockLength, int64_t(in.size() - start));
        // The block form works in place: it finds its input in this buffer and leaves its output
        // there. The result has to be copied out before the next block's input overwrites it.
        std::copy(in.begin() + int64_t(start), in.begin() + int64_t(start) + n, f.dsp.blockBuffers[0][0]);
        f.dsp.processBlockRate(0, n, 1, kInvSr);
        std::copy(f.dsp.blockBuffers[0][0], f.dsp.blockBuffers[0][0] + n, out.begin() + int64_t(start));
    }
    return out;
}

std::vector<float> sine(double freq, size_t length, double amplitude = 1.0)
{
    // Each phase is worked out in double from the sample index instead of by adding steps, so
    // rounding errors do not build up over long signals.
    std::vector<float> s(length);
    for (size_t i = 0; i < length; ++i)
        s[i] = float(amplitude * std::sin(kTwoPi * freq * double(i) / double(kRate)));
    return s;
}

float peakAfter(const std::vector<float>& s, size_t from)
{
    // Samples before from are left out so that a filter's start-up transient does not count as its
    // level. If from lies at or past the end, the result is 0.
    float peak = 0.0f;
    for (size_t i = from; i < s.size(); ++i)
        peak = std::max(peak, std::fabs(s[i]));
    return peak;
}
} // namespace

TEST(EnvFollower, SettlesOnSilenceAndFollowsLevel)
{
    // The expected output is 2v - 1, so silence sits at -1. For amplitude 0.3, v is about 0.433
    // and the output about -0.134. Below the threshold T, v becomes T * (v / T)^4: amplitude 0.1
    // gives v of about 0.144, which T = 0.5 pushes down to about 0.0035, for an output near
    // -0.993.
    struct Case { const char* name; float amplitude; float threshold; float expected; float tol; };
    // timeSamples 100: a steady input of amplitude A gives v near A / ln 2.
    const Case cases[] = {
        {"silence", 0.0f, 0.0f, -1.0f, 0.0f},
        {"silence below a threshold", 0.0f, 0.5f, -1.0f, 0.0f},
        {"steady level, no threshold", 0.3f, 0.0f, float(2.0 * 0.3 / std::log(2.0) - 1.0), 0.01f},
        {"level above the threshold", 0.3f, 0.2f, float(2.0 * 0.3 / std::log(2.0) - 1.0), 0.01f},
        {"level expanded below the threshold", 0.1f, 0.5f,
         float(2.0 * 0.5 * std::pow(0.1 / std::log(2.0) / 0.5, 4.0) - 1.0), 0.002f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto f = DspFixture::make();
        f->rec.processType[0] = kProcessEnvFollow;
        f->rec.timeSamples[0] = 100.0f;
        // This is 0.5^(1/100), so a level left alone halves in 100 samples. It has to agree with
        // timeSamples and with envScale below, because the expected A / ln 2 comes from adding a
        // hundredth of the magnitude per sample under exactly this decay.
        f->rec.decayCoef[0] = std::exp(std::log(0.5f) / 100.0f);
        f->rec.envThreshold[0] = c.threshold;
        f->dsp.envScale[0] = 1.0f / 100.0f;
        // A square of amplitude A has a steady magnitude.
        std::vector<float> in(4000);
        for (size_t i = 0; i < in.size(); ++i)
            in[i] = (i & 1) != 0 ? c.amplitude : -c.amplitude;
        const std::vector<float> out = runPerSample(*f, in);
        EXPECT_NEAR(out.back(), c.expected, c.tol);
    }
}

TEST(EnvFollower, DecayHalvesTheLevelInTheHoldTime)
{
    auto f = DspFixture::make();
    f->rec.processType[0] = kProcessEnvFollow;
    f->rec.timeSamples[0] = 200.0f;
    f->rec.decayCoef[0] = std::exp(std::log(0.5f) / 200.0f);
    f->dsp.envScale[0] = 1.0f / 200.0f;
    // The level is planted directly, so only the decay is at work: 200 silent samples at a
    // half-time of 200 take 100 down to 50. The tolerance covers the rounding of 200 float
    // multiplications.
    f->rt.envLevel[0][0] = 100.0f;
    std::vector<float> silence(200, 0.0f);
    runPerSample(*f, silence);
    EXPECT_NEAR(f->rt.envLevel[0][0], 50.0f, 0.05f);
}

TEST(PowerLaw, SignsExponentModulationAndClamp)
{
    struct Case { float power; uint16_t modCount; float modSum; float y; float expected; };
    // All modulated rows follow one rule: the exponent is |power| raised to the modulation input.
    // Power 4 with input -1 gives exponent 0.25, and 0.0625^0.25 is 0.5; with input 0.5 the
    // exponent is 2, so -0.25 becomes -0.0625. The count matters as well as the sum: a sum of 0
    // leaves the full exponent when no input is connected, but gives exponent 1 when one is.
    const Case cases[] = {
        {2.0f, 0, 0.0f, -0.5f, -0.25f},    // odd symmetry kept
        {-2.0f, 0, 0.0f, -0.5f, 0.25f},    // negative power folds the negative half up
        {-2.0f, 0, 0.0f, 0.5f, 0.25f},     // |power| is the exponent
        {2.0f, 0, 0.0f, 0.0f, 0.0f},
        {0.5f, 0, 0.0f, 4.0f, 1.0f},       // clamped above
        {0.5f, 0, 0.0f, -4.0f, -1.0f},     // clamped below
        {-0.5f, 0, 0.0f, -4.0f, 1.0f},     // folded, then clamped
        {2.0f, 1, 1.0f, 0.5f, 0.25f},      // input 1: the full exponent
        {2.0f, 1, 0.0f, 0.5f, 0.5f},       // input 0: exponent 1
        {4.0f, 1, -1.0f, 0.0625f, 0.5f},   // input -1: the reciprocal
        {4.0f, 1, 0.5f, -0.25f, -0.0625f}, // input 0.5: the square root of the power
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "power " << c.power << " mod " << c.modSum << " y " << c.y);
        auto f = DspFixture::make();
        f->rec.processType[0] = kProcessPower;
        f->rec.power[0] = c.power;
        f->rt.powerModCount[0][0] = c.modCount;
        f->rt.powerModSum[0][0] = c.modSum;
        EXPECT_FLOAT_EQ(f->dsp.processSample(0, 0, c.y, 0, kInvSr, 2.0f * kInvSr, kRate), c.expected);
        EXPECT_EQ(f->rt.powerModSum[0][0], 0.0f) << "the modulation input is consumed";
    }
}

TEST(SampleHold, TakesANewValueEveryPeriod)
{
    struct Case { float time; int period; };
    // floor(T + 0.5) + 1 samples between new values; a negative time acts as 0.
    const Case cases[] = {{3.0f, 4}, {0.0f, 1}, {-2.0f, 1}, {2.4f, 3}, {2.6f, 4}, {10.0f, 11}};
    for (const Case& c : cases)
    {
        for (bool blockRate : {false, true})
        {
            SCOPED_TRACE(testing::Message() << "time " << c.time << (blockRate ? " block rate" : " per sample"));
            // Blocks of 64 are not a multiple of periods such as 3 or 11, so the hold counter has
            // to carry over from block to block. With period 11, value 55 is still held when the
            // second block starts at sample 64, and the next one is taken at 66.
            auto f = DspFixture::make(64);
            f->rec.processType[0] = kProcessSampleHold;
            f->rec.sourceType[0] = kSourceLeftIn;
            f->rec.timeSamples[0] = c.time;
            // The ramp's values all differ and start at 1, so an output tells which sample was
            // held, and a buffer left at 0 cannot pass for a held value.
            std::vector<float> ramp(200);
            for (size_t i = 0; i < ramp.size(); ++i)
                ramp[i] = float(i + 1);
            const std::vector<float> out = blockRate ? runBlockRate(*f, ramp, 64) : runPerSample(*f, ramp, 64);
            for (size_t i = 0; i < out.size(); ++i)
            {
                // Rounds the index down to the latest multiple of the period: for sample 10 and
                // period 4 this is 8, so the output has to be ramp[8], which is 9.
                const size_t taken = i - i % size_t(c.period);
                ASSERT_EQ(out[i], ramp[taken]) << "sample " << i;
            }
        }
    }
}

TEST(SampleHold, DelayModAndTrackedPeriodSetTheHoldTime)
{
    struct Case { const char* name; uint16_t modCount; float modSum; uint16_t trackedCount; float trackedSum; int period; };
    // The hold time is the tracked period, or the stored time without one, plus the stored time
    // multiplied by the delay mod sum. The mod scales the stored 3 even when a tracked period is
    // present, so the third row holds for 5 + 3 = 8 and not 10. Each period is one sample longer
    // than the hold time.
    const Case cases[] = {
        // Hold time 3 x (1 + 1) = 6 samples.
        {"delay mod doubles the time", 1, 1.0f, 0, 0.0f, 7},
        // A tracked period of 5 replaces the hold time of 3.
        {"tracked period replaces the time", 0, 0.0f, 1, 5.0f, 6},
        // Tracked 5 plus 3 x 1 from the delay mod.
        {"tracked period plus delay mod", 1, 1.0f, 1, 5.0f, 9},
        // Hold time 3 x (1 - 2) is negative: every sample.
        {"negative modulated time acts as 0", 1, -2.0f, 0, 0.0f, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto f = DspFixture::make();
        f->rec.processType[0] = kProcessSampleHold;
        f->rec.timeSamples[0] = 3.0f;
        // The counts say which inputs are connected and are set once, whereas the sums are
        // refilled before each sample in the loop below.
        f->rt.delayModCount[0][0] = c.modCount;
        f->rt.trackedDelayCount[0][0] = c.trackedCount;
        std::vector<size_t> taken;
        for (size_t i = 0; i < 60; ++i)
        {
            // Senders deliver their inputs in every sample.
            f->rt.delayModSum[0][0] = c.modSum;
            f->rt.trackedDelaySum[0][0] = c.trackedSum;
            const float out = f->dsp.processSample(0, 0, float(i + 1), 0, kInvSr, 2.0f * kInvSr, kRate);
            // Input values do not repeat, so an output equal to the current input means that a new
            // value was taken at this very sample.
            if (out == float(i + 1))
                taken.push_back(i);
        }
        // With fewer than two takes the loop below would compare nothing and pass. The longest
        // period, 9, yields seven takes in 60 samples.
        ASSERT_GE(taken.size(), 3u);
        for (size_t k = 1; k < taken.size(); ++k)
            EXPECT_EQ(taken[k] - taken[k - 1], size_t(c.period)) << "take " << k;
    }
}

namespace
{
// Magnitude response of the two-pole recursion with its output combination,
// from the pole radius and angle.
double filterResponse(uint16_t process, double f, double q, double probe)
{
    // The same floor that the filters are expected to apply; it also keeps a Q of 0 from dividing
    // by zero here.
    const double qd = std::max(0.01, q);
    // This is half the cutoff's angle per sample, so the poles sit at angle 2w. A higher Q brings
    // the radius closer to 1 and sharpens the resonance: 1000 Hz with Q 0.707 gives w of about
    // 0.071 and a radius of about 0.904.
    const double w = M_PI * f / double(kRate);
    const double radius = std::exp(-w / qd);
    const double a1 = 2.0 * radius * std::cos(2.0 * w);
    const double b2 = radius * radius;
    // The lowpass gain equals the recursion's denominator at 0 Hz, which cancels it there. With
    // the output factor of 0.5 applied below, a constant input comes out at exactly half its
    // level.
    double gain = 1.0 - a1 + b2;
    if (process == kProcessHighPass)
        gain = std::cos(w);
    else if (process == kProcessBandPass)
        gain = std::sqrt(std::max(0.0, 1.0 - a1 + b2)) * std::cos(w);
    // One sample of delay at the probe frequency, as a point on the unit circle. Putting it into
    // the transfer function gives the steady-state response without running a signal.
    const std::complex<double> z1 = std::polar(1.0, -kTwoPi * probe / double(kRate));
    const std::complex<double> h = gain / (1.0 - a1 * z1 + b2 * z1 * z1);
    // The lowpass takes the recursion as it is. The highpass factor is (1 - z1)^2 and the bandpass
    // factor 1 - z1, so both vanish at 0 Hz, where z1 is 1.
    std::complex<double> out = 0.5 * h;
    if (process == kProcessHighPass)
        out = 0.5 * h * (1.0 - 2.0 * z1 + z1 * z1);
    else if (process == kProcessBandPass)
        out = 2.0 / qd * h * (1.0 - z1);
    return std::abs(out);
}
} // namespace

TEST(Filters, GainOfWholeSignals)
{
    struct Case { const char* name; uint16_t process; float freq; float q; double probe; };
    const Case cases[] = {
        {"lowpass at DC", kProcessLowPass, 1000.0f, 0.707f, 0.0},
        {"lowpass at cutoff", kProcessLowPass, 1000.0f, 0.707f, 1000.0},
        {"lowpass resonant at cutoff", kProcessLowPass, 2000.0f, 5.0f, 2000.0},
        {"lowpass stopband", kProcessLowPass, 500.0f, 0.707f, 8000.0},
        {"highpass at cutoff", kProcessHighPass, 1000.0f, 0.707f, 1000.0},
        {"highpass passband", kProcessHighPass, 300.0f, 0.707f, 10000.0},
        {"bandpass at cutoff", kProcessBandPass, 1500.0f, 2.0f, 1500.0},
        {"bandpass off centre", kProcessBandPass, 1500.0f, 2.0f, 6000.0},
        {"Q of 0 acts as 0.01", kProcessLowPass, 1000.0f, 0.0f, 100.0},
    };
    for (const Case& c : cases)
    {
        for (bool blockRate : {false, true})
        {
            SCOPED_TRACE(testing::Message() << c.name << (blockRate ? ", block rate" : ", per sample"));
            auto f = DspFixture::make();
            f->rec.processType[0] = c.process;
            f->rec.filterFreq[0] = c.freq;
            f->rec.filterQ[0] = c.q;
            // A sine of 0 Hz would be all zeros, so the DC probe is a constant of the same 0.5
            // level.
            const std::vector<float> in = c.probe == 0.0 ? std::vector<float>(20000, 0.5f) : sine(c.probe, 20000, 0.5);
            const std::vector<float> out = blockRate ? runBlockRate(*f, in) : runPerSample(*f, in);
            const double expected = filterResponse(c.process, c.freq, c.q, c.probe);
            // Only the last 5000 samples count, after the transient has died away. The relative
            // part of the tolerance allows for samples that miss the crest of the sine; the
            // absolute part keeps the check meaningful where the expected gain is close to 0.
            EXPECT_NEAR(peakAfter(out, 15000) / 0.5, expected, 0.01 * expected + 1e-4);
        }
    }
    // The lowpass passes DC at half its level.
    EXPECT_NEAR(filterResponse(kProcessLowPass, 1000.0, 0.707, 0.0), 0.5, 1e-12);
}

TEST(Filters, SettleToZeroWhereTheyMust)
{
    struct Case { const char* name; uint16_t process; float freq; float q; float input; };
    // The highpass and bandpass cancel a constant through their zeros at 0 Hz. At a cutoff of 0
    // the lowpass has radius 1, so its gain is 1 - 2 + 1 = 0; nothing enters the recursion and its
    // empty state stays empty.
    const Case cases[] = {
        {"highpass on a constant", kProcessHighPass, 200.0f, 0.707f, 0.8f},
        {"bandpass on a constant", kProcessBandPass, 200.0f, 3.0f, 0.8f},
        {"lowpass at 0 Hz has no input gain", kProcessLowPass, 0.0f, 0.707f, 0.8f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto f = DspFixture::make();
        f->rec.processType[0] = c.process;
        f->rec.filterFreq[0] = c.freq;
        f->rec.filterQ[0] = c.q;
        const std::vector<float> out = runPerSample(*f, std::vector<float>(44100, c.input));
        EXPECT_LT(peakAfter(out, 40000), 1e-6f);
    }
}

TEST(Filters, CoefficientsEvery161SamplesAndAtEachBlockStart)
{
    auto f = DspFixture::make();
    f->rec.processType[0] = kProcessLowPass;
    f->rec.filterFreq[0] = 1000.0f;
    f->rec.filterQ[0] = 1.0f;
    std::vector<int> computed;
    // The coefficient is positive near these frequencies, so -1 cannot match it and the
    // computation at sample 0 is recorded.
    double previous = -1.0;
    const int64_t blockLength = 400;
    for (int64_t i = 0; i < 800; ++i)
    {
        if (i % blockLength == 0)
            f->startBlock(blockLength);
        // A new frequency input arrives in every sample.
        f->rt.filterFreqModSum[0][0] = float(i + 1);
        f->dsp.processSample(0, 0, 0.0f, i % blockLength, kInvSr, 2.0f * kInvSr, kRate);
        // A recomputation shows only as a changed coefficient, which is why the frequency input
        // has to differ from sample to sample. With a steady input, only the first one would be
        // seen.
        if (f->dsp.filterA1[0][0] != previous)
            computed.push_back(int(i));
        previous = f->dsp.filterA1[0][0];
        EXPECT_EQ(f->rt.filterFreqModSum[0][0], 0.0f) << "inputs between computations are discarded";
    }
    // The count restarts with the block: after 322 the next computation would fall on 483, but the
    // block start at 400 comes first, and 561 and 722 follow from there.
    EXPECT_EQ(computed, (std::vector<int>{0, 161, 322, 400, 561, 722}));
}

TEST(Filters, TrackedFrequencyReplacesTheStoredOne)
{
    auto tracked = DspFixture::make();
    tracked->rec.processType[0] = kProcessBandPass;
    tracked->rec.filterFreq[0] = 5000.0f;
    tracked->rec.filterQ[0] = 2.0f;
    tracked->rec.trackedFilterInputs[0][0] = 1;
    // The tracked 800 Hz plus the modulation of 200 Hz make 1000 Hz, and the stored 5000 Hz plays
    // no part. The second fixture stores 1000 Hz directly, so both should compute identical
    // coefficients.
    tracked->rt.trackedFilterSum[0][0] = 800.0f;
    tracked->rt.filterFreqModSum[0][0] = 200.0f;
    tracked->dsp.processSample(0, 0, 0.0f, 0, kInvSr, 2.0f * kInvSr, kRate);

    auto plain = DspFixture::make();
    plain->rec.processType[0] = kProcessBandPass;
    plain->rec.filterFreq[0] = 1000.0f;
    plain->rec.filterQ[0] = 2.0f;
    plain->dsp.processSample(0, 0, 0.0f, 0, kInvSr, 2.0f * kInvSr, kRate);

    EXPECT_EQ(tracked->dsp.filterA1[0][0], plain->dsp.filterA1[0][0]);
    EXPECT_EQ(tracked->dsp.filterGain[0][0], plain->dsp.filterGain[0][0]);
    EXPECT_EQ(tracked->dsp.filterQInv[0][0], 0.5);
    // The count is used up together with the sum, so a tracked frequency holds for one computation
    // and has to be sent again for the next.
    EXPECT_EQ(tracked->rec.trackedFilterInputs[0][0], 0);
    EXPECT_EQ(tracked->rt.trackedFilterSum[0][0], 0.0f);
}

TEST(BlockRate, MatchesThePerSampleForm)
{
    struct Case { const char* name; uint16_t process; float tol; };
    // A tolerance of 0 demands equal values, so a change to the arithmetic or its order in just
    // one of the two forms can fail these rows.
    const Case cases[] = {
        {"env follow", kProcessEnvFollow, 0.0f},  {"dc offset", kProcessDcOffset, 0.0f},
        {"power", kProcessPower, 0.0f},          {"samp/hold", kProcessSampleHold, 0.0f},
        {"lowpass", kProcessLowPass, 0.0f},      {"bandpass", kProcessBandPass, 0.0f},
        // The block-rate highpass combines its terms in another order.
        {"highpass", kProcessHighPass, 1e-6f},   {"no process", kProcessNone, 0.0f},
        {"quantize acts on oscillators only", kProcessQuantize, 0.0f},
    };
    std::vector<float> in = sine(330.0, 3000, 0.9);
    // Since 7919 leaves 2 when divided by 13, this adds a pattern of 13 steps between 0 and about
    // 0.046, so the input is not a plain sine.
    for (size_t i = 0; i < in.size(); ++i)
        in[i] += 0.05f * float((i * 7919) % 13) / 13.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<float> outputs[2];
        for (int form = 0; form < 2; ++form)
        {
            auto f = DspFixture::make();
            // All settings are filled in for each process, and both forms get the same ones.
            // envScale has to stay 1 / timeSamples, here 1 / 5.
            PresetRecord& r = f->rec;
            r.processType[0] = c.process;
            r.sourceType[0] = kSourceLeftIn;
            r.timeSamples[0] = 5.0f;
            r.decayCoef[0] = std::exp(std::log(0.5f) / 5.0f);
            r.envThreshold[0] = 0.3f;
            r.dcOffset[0] = 0.25f;
            r.power[0] = -1.5f;
            r.filterFreq[0] = 2500.0f;
            r.filterQ[0] = 1.5f;
            f->dsp.envScale[0] = 0.2f;
            outputs[form] = form == 0 ? runPerSample(*f, in) : runBlockRate(*f, in);
        }
        for (size_t i = 0; i < in.size(); ++i)
            ASSERT_NEAR(outputs[0][i], outputs[1][i], c.tol) << "sample " << i;
    }
}

TEST(OscillatorProcesses, QuantizeToSemitoneSteps)
{
    struct Case { float base; float step; float f; double expected; };
    // The distance from the base in semitones is rounded to the nearest multiple of the step. 450
    // Hz lies 0.39 above 440 and falls back, 460 Hz lies 0.77 above and moves up one. For an input
    // of 0 the ratio is taken as 0.001, about 119.6 semitones down, which rounds to ten octaves.
    const Case cases[] = {
        {440.0f, 1.0f, 450.0f, 440.0},
        {440.0f, 1.0f, 460.0f, 440.0 * std::pow(2.0, 1.0 / 12.0)},
        {440.0f, 1.0f, -450.0f, 440.0},                  // the magnitude is quantised
        {440.0f, 12.0f, 700.0f, 880.0},                  // octave steps
        {440.0f, 12.0f, 0.0f, 440.0 * std::pow(2.0, -120.0 / 12.0)}, // ln of 0.001 below the base
        {0.0f, 1.0f, 450.0f, 440.0},                     // no base: 440 Hz reference
        {220.0f, 7.0f, 330.0f, 220.0 * std::pow(2.0, 7.0 / 12.0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "base " << c.base << " step " << c.step << " f " << c.f);
        auto f = DspFixture::make();
        f->rec.frequency[0] = c.base;
        f->rec.quantSemitone[0] = c.step;
        EXPECT_NEAR(f->dsp.quantizeFrequency(0, c.f), c.expected, c.expected * 1e-5);
    }
}

TEST(OscillatorProcesses, PhaseShapeMixesAndTerminates)
{
    constexpr float kHalfPi = 1.5707964f;
    constexpr float kTwoPiF = 6.2831855f;
    struct Case { const char* name; float shape; float modSum; float phase; float expected; float tol; };
    // The warped phase at pi is sin(pi / 8)^0.12 * 2 pi + pi / 2, about 7.17, which wraps to about
    // 0.887. The half-shape row adds the 2 pi back because the mix uses the unwrapped value and
    // the wrap comes afterwards: 0.5 * 7.17 + 0.5 * 3.14 is about 5.16.
    const float warpAtPi = float(std::pow(std::sin(double((3.1415927f - kHalfPi) * 0.25f)), double(0.12f)) * kTwoPi + double(kHalfPi)) - kTwoPiF;
    const Case cases[] = {
        {"shape 0 leaves the phase", 0.0f, 0.0f, 2.0f, 2.0f, 0.0f},
        {"shape 0 below pi/2", 0.0f, 0.0f, 0.3f, 0.3f, 1e-6f},
        {"shape 1 at pi/2 is pi/2", 1.0f, 0.0f, kHalfPi, kHalfPi, 1e-6f},
        {"shape 1 reads the warped phase", 1.0f, 0.0f, 3.1415927f, warpAtPi, 1e-5f},
        {"phase mod -1 cancels the shape", 1.0f, -1.0f, 2.0f, 2.0f, 0.0f},
        {"half shape mixes halfway", 0.5f, 0.0f, 3.1415927f, 0.5f * (warpAtPi + kTwoPiF) + 0.5f * 3.1415927f, 1e-5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto f = DspFixture::make();
        f->rec.phaseShape[0] = c.shape;
        f->rt.phaseModSum[0][0] = c.modSum;
        EXPECT_NEAR(f->dsp.shapePhase(0, 0, c.phase), c.expected, c.tol);
        EXPECT_EQ(f->rt.phaseModSum[0][0], 0.0f);
    }
    // A runaway shape still ends inside [0, 2 pi).
    for (float shape : {1.0e30f, -1.0e30f, INFINITY, NAN})
    {
        auto f = DspFixture::make();
        f->rec.phaseShape[0] = shape;
        const float q = f->dsp.shapePhase(0, 0, 2.0f);
        // Both comparisons are false for NaN, so a NaN result fails here too.
        EXPECT_TRUE(q >= 0.0f && q < kTwoPiF) << "shape " << shape << " gave " << q;
    }
}

namespace
{
void setProcessValues(PresetRecord& r)
{
    r.timeSamples[0] = 5.0f;
    r.decayCoef[0] = std::exp(std::log(0.5f) / 5.0f);
    r.envThreshold[0] = 0.3f;
    r.dcOffset[0] = 0.25f;
    r.power[0] = 2.0f;
    r.filterFreq[0] = 1200.0f;
    r.filterQ[0] = 0.9f;
}
} // namespace

TEST(ProcessesInBlocks, BlockRateAndPerSamplePathsAgree)
{
    const uint16_t processes[] = {kProcessEnvFollow, kProcessDcOffset, kProcessPower, kProcessSampleHold,
                                  kProcessLowPass, kProcessHighPass, kProcessBandPass};
    // The two channels carry different signals, so swapped or shared channel state shows up as a
    // mismatch.
    std::vector<float> left = sine(500.0, 2048, 0.6), right = sine(170.0, 2048, 0.4);
    for (uint16_t process : processes)
    {
        SCOPED_TRACE(testing::Message() << "process " << process);
        std::array<std::vector<float>, 2> outs[2];
        for (int path = 0; path < 2; ++path)
        {
            auto f = DspFixture::make(256);
            f->prepareBlocks(int64_t(1) << 20);
            f->useModule(0, kSourceStereoIn, process, 0.5f);
            setProcessValues(f->rec);
            if (path == 1)
            {
                // A modulation without effect keeps module 0 per sample.
                f->rec.moduleOn[1] = 1;
                f->rec.sourceType[1] = kSourceNoOsc;
                f->rec.processType[1] = kProcessNone;
                f->rec.modType[1][0] = kModDestNeedsProcess;
                f->rec.modTarget[1][0] = 0;
            }
            outs[path] = f->processBlocks(left, right, 256);
            // Confirms that the two runs really took different routes, -1 for block rate and 1 for
            // per sample. Otherwise the comparison below could match a path against itself.
            EXPECT_EQ(f->dsp.blockMode[0], path == 0 ? -1 : 1);
        }
        for (int ch = 0; ch < 2; ++ch)
            for (size_t t = 0; t < left.size(); ++t)
                ASSERT_NEAR(outs[0][ch][t], outs[1][ch][t], 1e-6) << "channel " << ch << " sample " << t;
    }
}

TEST(ProcessesInBlocks, SettledOutputOfSteadyInputs)
{
    struct Case { const char* name; uint16_t process; float input; float expected; };
    // Module output level 0.5.
    const Case cases[] = {
        {"follower on silence sits at -1", kProcessEnvFollow, 0.0f, -0.5f},
        {"dc offset on silence", kProcessDcOffset, 0.0f, 0.125f},
        {"lowpass passes DC at half level", kProcessLowPass, 0.4f, 0.1f},
        {"highpass removes DC", kProcessHighPass, 0.4f, 0.0f},
        {"bandpass removes DC", kProcessBandPass, 0.4f, 0.0f},
        {"power law squares", kProcessPower, -0.5f, -0.125f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto f = DspFixture::make(512);
        f->prepareBlocks(int64_t(1) << 20);
        f->useModule(0, kSourceLeftIn, c.process, 0.5f);
        setProcessValues(f->rec);
        // Sixteen blocks of constant input let the filters and the follower settle; only the very
        // last sample of each channel is compared.
        const std::vector<float> in(8192, c.input);
        const auto out = f->processBlocks(in, in, 512);
        for (int ch = 0; ch < 2; ++ch)
            EXPECT_NEAR(out[ch].back(), c.expected, 1e-5) << "channel " << ch;
    }
}
