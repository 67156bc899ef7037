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
