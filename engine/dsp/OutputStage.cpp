#include <cfloat>
#include <cmath>

#include "engine/AKov.h"
#include "engine/WholeValue.h"
#include "engine/dsp/OutputStage.h"

void DspState::setLimiterRate(float r)
{
    // A rate of 0 (a record that never had one) keeps the coefficients.
    if (r != 0.0f)
    {
        if (attackTime != 0.0f)
            attackCoef = float(std::exp(-1.0 / (double(r) * double(attackTime))));
        if (releaseTime != 0.0f)
            releaseCoef = float(std::exp(-1.0 / (double(r) * double(releaseTime))));
    }
    attackComplement = 1.0f - attackCoef;
    // A negative or absurd stored rate must not make the hold negative or
    // overflow it; the limiter then simply does not hold.
    const float hold = r * 0.5f;
    holdLength = hold > 0.0f && hold < 9.0e18f ? int64_t(hold) : 0;
    holdCounter = holdLength;
    limiterEnvelope = 0.0f;
}

void AKov::setClipIndicator()
{
    storeWhole(dsp->clipIndicator, uint64_t(1));
}

void AKov::clearClipIndicator()
{
    storeWhole(dsp->clipIndicator, uint64_t(0));
    storeWhole(dsp->clipped, uint64_t(0));
}

bool AKov::isClipLatched() const
{
    return dsp != nullptr && loadWhole(dsp->clipIndicator) == 0 && loadWhole(dsp->clipped) == 1;
}

namespace
{
// One channel's sums scaled in place, an overflowing one silenced; its
// magnitudes into peak (first channel) or the larger of the two. True when
// one overflowed.
bool scaleChannel(float* __restrict mix, float* __restrict peak, int64_t n, float scale, bool first)
{
    int overflow = 0;
    for (int64_t i = 0; i < n; ++i)
    {
        const float v = mix[i] * scale;
        const bool over = !(std::fabs(v) <= FLT_MAX);
        overflow |= over ? 1 : 0;
        const float s = over ? 0.0f : v;
        mix[i] = s;
        const float a = std::fabs(s);
        peak[i] = first || a > peak[i] ? a : peak[i];
    }
    return overflow != 0;
}

// One channel's limited and clipped samples into the host's buffer. True
// when one was clipped.
bool writeChannel(const float* __restrict mix, const float* __restrict gain, float* __restrict dest, int64_t n,
    float high, float low, bool replacing)
{
    int clipped = 0;
    const auto clipped1 = [&](float v) __attribute__((always_inline))
    {
        const bool above = v > high;
        const bool below = v < low;
        clipped |= int(above) | int(below);
        const float r = below ? -1.1f : v;
        return above ? 1.1f : r;
    };
    if (replacing)
        for (int64_t i = 0; i < n; ++i)
            dest[i] = clipped1(gain[i] * mix[i]);
    else
        for (int64_t i = 0; i < n; ++i)
            dest[i] = dest[i] + clipped1(gain[i] * mix[i]);
    return clipped != 0;
}
} // namespace

void DspState::limitBlock(float** out, int64_t n, int64_t nch, uint32_t replace, float threshold)
{
    const ModRuntime& rt = *runtime;
    float* const peak = limiterScratch;

    // The channel sums scaled, an overflowing one silenced (it must reach
    // neither the host nor the limiter, whose envelope would never decay
    // from it), and each sample's peak over the channels.
    bool overflow = false;
    for (int64_t ch = 0; ch < nch; ++ch)
        overflow = scaleChannel(outMix[ch], peak, n, rt.outScale[ch], ch == 0) || overflow;
    // Without channels the envelope still runs, on silence.
    if (nch <= 0)
        for (int64_t i = 0; i < n; ++i)
            peak[i] = 0.0f;
    if (overflow)
    {
        nonFiniteSeen = true;
        clipSeen = true;
    }

    // The envelope, sample by sample; the gain of each sample replaces its
    // peak.
    float envelope = limiterEnvelope;
    int64_t hold = holdCounter;
    float gain = limiterGain;
    bool limited = false;
    for (int64_t i = 0; i < n; ++i)
    {
        const float p = peak[i];
        if (p > envelope)
        {
            envelope = envelope * attackCoef + p * attackComplement;
            hold = holdLength;
        }
        else if (hold > 0)
            hold -= 1;
        else
            envelope = envelope * releaseCoef;

        if (envelope > threshold)
        {
            gain = threshold / envelope;
            limited = true;
        }
        else
            gain = 1.0f;
        peak[i] = gain;
    }
    limiterEnvelope = envelope;
    holdCounter = hold;
    limiterGain = gain;

    // Gain, clip and the host's buffers.
    bool clip = false;
    for (int64_t ch = 0; ch < nch; ++ch)
        clip = writeChannel(outMix[ch], peak, out[ch], n, clipHigh, clipLow, (replace & 0xFFu) != 0) || clip;
    if (limited || clip)
        clipSeen = true;
}
