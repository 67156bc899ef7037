#include <cmath>

#include "engine/AKov.h"
#include "engine/dsp/OutputStage.h"

void DspState::setLimiterRate(float r)
{
    attackCoef = float(std::exp(-1.0 / (double(r) * double(attackTime))));
    attackComplement = 1.0f - attackCoef;
    releaseCoef = float(std::exp(-1.0 / (double(r) * double(releaseTime))));
    holdLength = int64_t(r * 0.5f);
}

void AKov::setClipIndicator()
{
    dsp->clipIndicator = 1;
}

void AKov::clearClipIndicator()
{
    dsp->clipIndicator = 0;
    dsp->clipped = 0;
}
