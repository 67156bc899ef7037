// Module processes: envelope follower, DC offset, power law, sample-and-hold
// and the two-pole filters, per sample and at block rate, plus the two
// processes that act on the oscillator rather than on the signal.

#include <bit>
#include <cmath>

#include "engine/ModuleCodes.h"
#include "engine/dsp/DspState.h"
#include "engine/dsp/FastPowBlock.h"
#include "engine/dsp/FilterStep.h"
#include "engine/dsp/PowerLaw.h"

namespace
{
// The f32 constant pi, widened.
constexpr double kPi = double(3.1415927f);

// Coefficients of the recurrence fresh = a1 * y1 - b2 * y2 + gain * x, which the three filter
// types share. They differ in gain and in how the output is formed from fresh, y1 and y2.
struct FilterCoefficients
{
    double a1;
    double b2;
    double gain;
    double qInv;
};

FilterCoefficients filterCoefficients(uint16_t process, float f, float q, float invSr)
{
    // w is half the angular frequency per sample, hence the 2.0 * w in the cosine below. The fabs
    // folds a frequency that modulation has pushed below zero back to its positive mirror.
    const double w = std::fabs(double(f * invSr)) * kPi;
    const double qd = double(q);
    // The floor covers a Q that modulation drives to zero or below: qInv then stays at 100, and
    // the poles cannot leave the unit circle through a negative Q.
    const double qInv = 1.0 / (qd < 0.01 ? 0.01 : qd);
    const double e1 = std::exp(-w * qInv);
    const double e2 = std::exp(-2.0 * w * qInv);
    FilterCoefficients c;
    // The poles have radius e1 and angle 2w, so a1 is 2 * radius * cos(angle) and b2 the radius
    // squared. At a quarter of the sample rate with Q 1, w is pi / 4, a1 is about 0 and b2 is
    // exp(-pi / 2), about 0.208.
    c.a1 = 2.0 * std::cos(2.0 * w) * e1;
    c.b2 = e2;
    c.qInv = qInv;
    // Cancels the recurrence's gain at zero frequency: a constant input x settles at fresh = x,
    // which filterBlock then halves.
    if (process == kProcessLowPass)
        c.gain = 1.0 - c.a1 + c.b2;
    else if (process == kProcessHighPass)
        c.gain = std::cos(w);
    else
    {
        // In exact arithmetic g is a squared distance and cannot be negative, but near zero
        // frequency a1 approaches 2 and b2 approaches 1, so rounding may take it just below 0. The
        // test keeps the root from becoming NaN.
        const double g = 1.0 - c.a1 + c.b2;
        c.gain = std::sqrt(g > 0.0 ? g : 0.0) * std::cos(w);
    }
    return c;
}

// The output memo's exponent bits when the power was modulated: the memo's
// base and sum stand for it. Never the bits of a base, whose sign is clear.
constexpr uint64_t kModulatedExponent = 0xFFFFFFFFFFFFFFFEu;
} // namespace

float DspState::processSample(int64_t m, int64_t ch, float y, int64_t i, float invSr, float twoOverSr, float sampleRate)
{
    switch (currentRecord->processType[m])
    {
    case kProcessEnvFollow:
        return envFollowSample(m, ch, y);
    case kProcessPitchTrack:
        return pitchTrackSample(m, ch, y, i, twoOverSr, sampleRate);
    case kProcessDcOffset:
        return dcOffsetSample(m, y);
    case kProcessPower:
        return powerSample(m, ch, y);
    case kProcessDelay:
        return delaySample(m, ch, y, i);
    case kProcessSampleHold:
        return sampleHoldSample(m, ch, y);
    case kProcessLowPass:
    case kProcessHighPass:
    case kProcessBandPass:
        return filterSample(m, ch, y, invSr);
    default:
        return y;
    }
}

// Works in place on the module's block buffers. A type without a case, the pitch tracker among
// them, leaves the buffers as they are.
void DspState::processBlockRate(int64_t m, int64_t n, int64_t nch, float invSr)
{
    switch (currentRecord->processType[m])
    {
    case kProcessEnvFollow:
        envFollowBlock(m, n, nch);
        break;
    case kProcessDcOffset:
        dcOffsetBlock(m, n, nch);
        break;
    case kProcessPower:
        powerBlock(m, n, nch);
        break;
    case kProcessDelay:
        delayBlock(m, n, nch);
        break;
    case kProcessSampleHold:
        sampleHoldBlock(m, n, nch);
        break;
    case kProcessLowPass:
    case kProcessHighPass:
    case kProcessBandPass:
        filterBlock(m, n, nch, invSr);
        break;
    default:
        break;
    }
}

// ---- envelope follower ----

float DspState::envFollowSample(int64_t m, int64_t ch, float y)
{
    const PresetRecord& rec = *currentRecord;
    float& level = runtime->envLevel[m][ch];
    // A leaky sum that is stored unscaled: with a decay of 0.99 and a steady |y| of 0.5 it climbs
    // towards 50. envScale is applied to the copy v, so the running state does not depend on it.
    level = rec.decayCoef[m] * level + std::fabs(y);
    float v = level * envScale[m];
    const float thr = rec.envThreshold[m];
    if (thr > std::fabs(v))
    {
        // Expansion below the threshold.
        const float r = v / thr;
        // Gives thr * r^4, which meets the unprocessed level at the threshold, so there is no
        // jump. With thr 0.5 and v 0.25, r is 0.5 and the result 0.03125. The division is only
        // reached with thr above 0, since thr exceeds an absolute value.
        v = (thr * (r * r)) * (r * r);
    }
    // Maps a level of 0 .. 1 to -1 .. 1, so silence gives -1 and not 0.
    return v + v - 1.0f;
}

void DspState::envFollowBlock(int64_t m, int64_t n, int64_t nch)
{
    for (int64_t ch = 0; ch < nch; ++ch)
    {
        float* buf = blockBuffers[m][ch];
        for (int64_t i = 0; i < n; ++i)
            buf[i] = envFollowSample(m, ch, buf[i]);
    }
}

// ---- DC offset ----

float DspState::dcOffsetSample(int64_t m, float y) const
{
    return y + currentRecord->dcOffset[m];
}

void DspState::dcOffsetBlock(int64_t m, int64_t n, int64_t nch)
{
    const float offset = currentRecord->dcOffset[m];
    for (int64_t ch = 0; ch < nch; ++ch)
    {
        float* buf = blockBuffers[m][ch];
        for (int64_t i = 0; i < n; ++i)
            buf[i] = buf[i] + offset;
    }
}

// ---- power law ----

float DspState::powerSample(int64_t m, int64_t ch, float y)
{
    const float power = currentRecord->power[m];
    const double e = std::fabs(double(power));
    const bool negativePower = power < 0.0f;
    // The right channel often raises what the left one just did (a stereo
    // oscillator, a symmetric routing): the latest output is kept per module
    // with the inputs it was made from.
    PowerMemo& memo = powerMemo[m];
    // The count says whether modulation feeds this channel. The sum alone could not, because a
    // modulated channel may well receive a sum of 0.
    const bool modulated = runtime->powerModCount[m][ch] != 0;
    uint64_t exponentBits = std::bit_cast<uint64_t>(e);
    float sum = 0.0f;
    bool fresh = false;
    if (modulated)
    {
        // The power is e^sum. Raising y to it in one step, when that can be
        // shown to give the float of the two pow calls, saves both. The memo
        // keeps the power as made: negated when it is the fast one, known to
        // lie near e^sum only, or the double the library makes.
        sum = runtime->powerModSum[m][ch];
        // Consumed here so that the next sample's contributions start from zero.
        runtime->powerModSum[m][ch] = 0.0f;
        // Bit patterns are compared because a NaN differs from itself as a float and would miss
        // the memo each time, while 0 and -0 compare equal though they are different inputs.
        if (std::bit_cast<uint64_t>(e) != memo.baseBits || std::bit_cast<uint32_t>(sum) != memo.sumBits)
        {
            memo.baseBits = std::bit_cast<uint64_t>(e);
            memo.sumBits = std::bit_cast<uint32_t>(sum);
            memo.power = powerlaw::modulatedPower(power, sum);
            fresh = true;
        }
        exponentBits = kModulatedExponent;
    }
    // fresh is needed because all modulated outputs share one exponent marker: with the same y but
    // a new base or sum, the other tests would match and return the old output.
    if (fresh || std::bit_cast<uint32_t>(y) != memo.inBits || exponentBits != memo.exponentBits
        || negativePower != memo.negativePower)
    {
        memo.inBits = std::bit_cast<uint32_t>(y);
        memo.exponentBits = exponentBits;
        memo.negativePower = negativePower;
        // memo.power goes in by reference. If the fast estimate cannot settle the result,
        // modulatedLaw replaces it with the library's double, which later samples with the same
        // base and sum then reuse.
        memo.out = modulated ? powerlaw::modulatedLaw(y, e, sum, negativePower, memo.power)
                             : powerlaw::law(y, e, negativePower);
    }
    return memo.out;
}

DspState::ChannelPair DspState::powerPairSample(int64_t m, ChannelPair in)
{
    // The memo is left as it is: it only ever maps inputs to the law's
    // result, so what it holds stays true.
    ModRuntime& rt = *runtime;
    const float power = currentRecord->power[m];
    float y[2] = {in.y0, in.y1};
    if (rt.powerModCount[m][0] != 0 && rt.powerModCount[m][1] != 0)
    {
        // Both sums are copied before they are cleared, as the kernel reads the copies.
        const float sum[2] = {rt.powerModSum[m][0], rt.powerModSum[m][1]};
        rt.powerModSum[m][0] = 0.0f;
        rt.powerModSum[m][1] = 0.0f;
        fastpow::modulatedPowerLawPair(y, sum, y, power);
    }
    else if (rt.powerModCount[m][0] == 0 && rt.powerModCount[m][1] == 0)
        fastpow::powerLawPair(y, y, power);
    else
    {
        // With only one channel modulated neither pair kernel fits, so each channel takes the
        // scalar path, which clears its own sum and does use the memo.
        y[0] = powerSample(m, 0, in.y0);
        y[1] = powerSample(m, 1, in.y1);
    }
    return {y[0], y[1]};
}

void DspState::powerBlock(int64_t m, int64_t n, int64_t nch)
{
    // Only the module's own power counts at block rate; powerModSum is neither read nor cleared.
    const float power = currentRecord->power[m];
    for (int64_t ch = 0; ch < nch; ++ch)
        fastpow::powerLawSpan(blockBuffers[m][ch], blockBuffers[m][ch], n, power);
}

// ---- sample and hold ----

float DspState::sampleHoldSample(int64_t m, int64_t ch, float y)
{
    ModRuntime& rt = *runtime;
    const float time = currentRecord->timeSamples[m];
    const float t = rt.holdCountdown[m][ch];
    // Half a sample as the limit rounds fractional times to the nearest count. A time of 2.4
    // counts 2.4, 1.4 and captures at 0.4, repeating the value twice; 2.5 repeats it three times.
    // The remainder is dropped at the reload.
    if (t < 0.5f)
    {
        rt.heldSample[m][ch] = y;
        if (rt.trackedDelayCount[m][ch] != 0)
        {
            // A tracked period replaces the hold time.
            float v = rt.trackedDelaySum[m][ch];
            if (rt.delayModCount[m][ch] != 0)
            {
                // Modulation still scales the module's own time, not the tracked one: a tracked
                // 100 with time 40 and a sum of 0.5 gives 120.
                v = v + time * rt.delayModSum[m][ch];
                rt.delayModSum[m][ch] = 0.0f;
            }
            rt.trackedDelaySum[m][ch] = 0.0f;
            rt.holdCountdown[m][ch] = v > 0.0f ? v : 0.0f;
        }
        else
        {
            float v = 0.0f;
            if (rt.delayModCount[m][ch] != 0)
            {
                v = time * rt.delayModSum[m][ch];
                rt.delayModSum[m][ch] = 0.0f;
            }
            const float c = v + time;
            // A sum of 0.5 on a time of 40 gives 60, and a sum of -1 gives 0. A countdown of 0
            // makes the next sample a capture too, so the signal passes through.
            rt.holdCountdown[m][ch] = c < 0.0f ? 0.0f : c;
        }
        return y;
    }
    rt.holdCountdown[m][ch] = t - 1.0f;
    // Inputs arriving while the value is held are discarded.
    rt.delayModSum[m][ch] = 0.0f;
    rt.trackedDelaySum[m][ch] = 0.0f;
    return rt.heldSample[m][ch];
}

void DspState::sampleHoldBlock(int64_t m, int64_t n, int64_t nch)
{
    ModRuntime& rt = *runtime;
    const float time = currentRecord->timeSamples[m];
    // No modulation or tracked period is read here, so one reload value serves the whole block.
    // The countdown otherwise follows sampleHoldSample and carries over between blocks.
    const float reload = time < 0.0f ? 0.0f : time;
    for (int64_t ch = 0; ch < nch; ++ch)
    {
        float* buf = blockBuffers[m][ch];
        float t = rt.holdCountdown[m][ch];
        float held = rt.heldSample[m][ch];
        for (int64_t i = 0; i < n; ++i)
        {
            if (t < 0.5f)
            {
                held = buf[i];
                t = reload;
            }
            else
            {
                t = t - 1.0f;
                buf[i] = held;
            }
        }
        rt.holdCountdown[m][ch] = t;
        rt.heldSample[m][ch] = held;
    }
}

// ---- two-pole filters ----

void DspState::updateFilterCoefficients(int64_t m, int64_t ch, float invSr)
{
    const PresetRecord& rec = *currentRecord;
    const ModRuntime& rt = *runtime;
    const uint16_t process = rec.processType[m];
    // A tracked frequency replaces the record's, while modulation is added to either. The sums are
    // only read here, not cleared.
    const float f = rec.trackedFilterInputs[m][ch] != 0 ? rt.trackedFilterSum[m][ch] + rt.filterFreqModSum[m][ch]
                                                        : rec.filterFreq[m] + rt.filterFreqModSum[m][ch];
    const float q = rec.filterQ[m] + rt.filterQModSum[m][ch];
    const FilterCoefficients c = filterCoefficients(process, f, q, invSr);
    filterA1[m][ch] = c.a1;
    filterB2[m][ch] = c.b2;
    filterGain[m][ch] = c.gain;
    if (process == kProcessBandPass)
        filterQInv[m][ch] = c.qInv;
    filterCountdown[m][ch] = 160;
}

void DspState::filterBlock(int64_t m, int64_t n, int64_t nch, float invSr)
{
    const PresetRecord& rec = *currentRecord;
    ModRuntime& rt = *runtime;
    const uint16_t process = rec.processType[m];
    // Computed once for the block from the record alone, without modulation or tracked inputs.
    const FilterCoefficients c = filterCoefficients(process, rec.filterFreq[m], rec.filterQ[m], invSr);
    for (int64_t ch = 0; ch < nch; ++ch)
    {
        float* buf = blockBuffers[m][ch];
        double y1 = rt.filterState[m][0][ch];
        double y2 = rt.filterState[m][1][ch];
        for (int64_t i = 0; i < n; ++i)
        {
            // The state holds this raw recurrence value in double, not the shaped output. For a
            // constant input fresh, y1 and y2 become equal, so the high pass and band pass outputs
            // below settle at 0.
            const double fresh = (c.a1 * y1 - c.b2 * y2) + double(buf[i]) * c.gain;
            if (process == kProcessLowPass)
                buf[i] = float(fresh * 0.5);
            else if (process == kProcessHighPass)
                buf[i] = float((fresh + y2) * 0.5 - y1);
            else
                buf[i] = float((fresh - y1) * 2.0 * c.qInv);
            // The shift must follow the output, which still needs both older values, and y2 must
            // take y1 before y1 is overwritten.
            y2 = y1;
            y1 = fresh;
        }
        rt.filterState[m][0][ch] = y1;
        rt.filterState[m][1][ch] = y2;
        if (process == kProcessBandPass && n > 0)
        {
            rt.filterFreqModSum[m][ch] = 0.0f;
            rt.filterQModSum[m][ch] = 0.0f;
        }
    }
}

// ---- processes acting on the oscillator ----

float DspState::quantizeFrequency(int64_t m, float f) const
{
    const PresetRecord& rec = *currentRecord;
    f = std::fabs(f);
    // The grid is anchored at the module's own frequency; the fallback also keeps the division
    // below away from zero.
    const float base = rec.frequency[m] > 0.0f ? rec.frequency[m] : 440.0f;
    const float r = f / base;
    // The factor is about 1 / ln 2, turning the natural logarithm into octaves. A zero ratio is
    // replaced because its logarithm would be infinite.
    const double octaves = std::log(r == 0.0f ? double(0.001f) : double(r)) * 1.4426950216293335;
    const float q = rec.quantSemitone[m];
    // k counts steps of q semitones from base. With base 440 and q 1, 460 lies 0.77 semitones up,
    // so k is 1 and the result about 466.2; with q 2 it is 0.38 steps up and falls back to 440.
    const double k = std::nearbyint(double(12.0f / q) * octaves);
    const float e = float(double(q * 0.083333336f) * k);
    return float(std::exp2(double(e))) * base;
}

float DspState::shapePhase(int64_t m, int64_t ch, float phase)
{
    constexpr float kTwoPi = 6.2831855f;
    constexpr float kHalfPi = 1.5707964f;
    constexpr float kThreeHalfPi = 4.712389f;
    const float shapeBase = currentRecord->phaseShape[m];
    // Modulation is relative to the base shape: a sum of -1 cancels it, -2 flips its sign, and a
    // base of 0 stays 0 under any finite sum.
    float s = runtime->phaseModSum[m][ch] * shapeBase + shapeBase;
    runtime->phaseModSum[m][ch] = 0.0f;

    float q = phase;
    // For a phase within one turn, this puts q - pi / 2 in 0 .. 2 pi. The sine below then gets an
    // angle of 0 .. pi / 2 and stays non-negative, as a fractional power requires.
    if (q < kHalfPi)
        q += kTwoPi;
    float w = 0.0f;
    if (s > 0.0f)
        w = float(std::pow(std::sin(double((q - kHalfPi) * 0.25f)), double(0.12f)) * double(kTwoPi) + double(kHalfPi));
    else if (s < 0.0f)
    {
        // The sine shifted by three quarter turns, plus 1, is 1 - cos, so the base again runs from
        // 0 to 1 but starts flatter. At q = 3 pi / 2, w is about 6.99 here against 7.60 for the
        // positive shape.
        w = float(std::pow(std::sin(double((q - kHalfPi) * 0.25f + kThreeHalfPi)) + 1.0, double(0.12f)) * double(kTwoPi)
                  + double(kHalfPi));
        // The sign has done its work in choosing the curve; from here s is the blend weight. At
        // 0.25 the result is a quarter w and three quarters q.
        s = -s;
    }
    // A shape of 0 keeps the phase as it is.
    if (s == 1.0f)
        q = w;
    else if (s > 1.0f)
        q = w * s;
    else if (s > 0.0f)
        q = w * s + (1.0f - s) * q;
    // The lift by a turn and the warp both take q past 2 pi: w alone reaches 5 pi / 2, and a shape
    // above 1 multiplies that.
    return reduceWarpedPhase(q);
}
