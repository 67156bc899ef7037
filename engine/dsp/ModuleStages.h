#pragma once
// The process stage of a planned module, its overflow test and the write
// position's step, shared by the sample loop and the block schedule's kernels. Defined here, inline,
// because both run it for each module, channel and sample.

#include <cfloat>
#include <cmath>

#include "engine/ModuleCodes.h"
#include "engine/dsp/DelayTap.h"
#include "engine/dsp/DspState.h"
#include "engine/dsp/FilterStep.h"

// The overflow test over a block, in a loop the compiler can vectorise;
// true when something overflowed.
inline bool blockFinite(float* __restrict y, uint64_t n)
{
    bool overflow = false;
    for (uint64_t i = 0; i < n; ++i)
    {
        const float v = y[i];
        const bool over = !(std::fabs(v) <= FLT_MAX);
        overflow |= over;
        y[i] = over ? 0.0f : v;
    }
    return overflow;
}

KORVANE_LOOP_STAGE float DspState::processStage(const ModulePlan& p, int64_t ch, float y, int64_t si, const StepConstants& k)
{
    const int64_t m = p.m;
    if (p.delay)
    {
        if (p.line[ch] != nullptr)
            y = delayOnLine(p.line[ch], m, ch, y, si);
    }
    else if (p.filter)
        y = filterSample(m, ch, y, k.invSr);
    else if (p.process)
        // The process was chosen with the plan: the common ones are called
        // straight from here.
        switch (p.processCode)
        {
        case kProcessPower:
            y = powerSample(m, ch, y);
            break;
        case kProcessPitchTrack:
            y = pitchTrackSample(m, ch, y, si, k.twoOverSr, k.sampleRate);
            break;
        case kProcessEnvFollow:
            y = envFollowSample(m, ch, y);
            break;
        case kProcessSampleHold:
            y = sampleHoldSample(m, ch, y);
            break;
        default:
            y = processSample(m, ch, y, si, k.invSr, k.twoOverSr, k.sampleRate);
            break;
        }
    return passFinite(y);
}

KORVANE_LOOP_STAGE float DspState::passFinite(float y)
{
    // A runaway loop stops here: what overflowed is not passed on, and the
    // block ends with a recovery.
    if (!(std::fabs(y) <= FLT_MAX))
    {
        y = 0.0f;
        nonFiniteSeen = true;
    }
    return y;
}

KORVANE_LOOP_STAGE void DspState::advanceClock()
{
    ModRuntime& rt = *runtime;
    rt.writePos += 1;
    writePosF += 1.0f;
    if (int64_t(rt.writePos) > lineLength - 1)
    {
        rt.writePos -= uint64_t(lineLength);
        writePosF = float(rt.writePos);
    }
}
