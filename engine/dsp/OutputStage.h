#pragma once
// The output stage of every module step and of every sample. Defined here,
// inline, because the block loop runs it for each module, channel and
// sample; a call per step would cost more than the stage itself.

#include <cfloat>
#include <cmath>

#include "engine/WholeValue.h"
#include "engine/dsp/DspState.h"

KORVANE_LOOP_STAGE void DspState::moduleOutput(int64_t m, int64_t ch, float y, int64_t nch, float* sums)
{
    const PresetRecord& rec = *currentRecord;
    ModRuntime& rt = *runtime;

    const float out = rec.outOn[m][ch] != 0 ? y * rec.outLevel[m][ch] : 0.0f;
    if (rt.panCount[m][ch] != 0)
    {
        float p = rt.panSum[m][ch] / float(int16_t(rt.panCount[m][ch])) * 0.5f + 0.5f;
        if (p < 0.0f)
            p = 0.0f;
        else if (p > 1.0f)
            p = 1.0f;
        const float left = (1.0f - p) * out;
        const float right = out * p;
        for (int64_t j = 0; j < nch; ++j)
            if (rec.outOn[m][j] != 0)
                sums[j] += j == 0 ? left : right;
    }
    else if (rec.outOn[m][ch] != 0)
        sums[ch] += out;
}

inline DspState::OutputStep DspState::chooseOutputStep(const PresetRecord& rec, const ModRuntime& rt, int64_t m, int64_t ch)
{
    if (rt.panCount[m][ch] != 0)
        return OutputStep::Panned;
    return rec.outOn[m][ch] != 0 ? OutputStep::Direct : OutputStep::Silent;
}

KORVANE_LOOP_STAGE void DspState::outputStep(OutputStep step, float level, int64_t m, int64_t ch, float y, int64_t nch, float* sums)
{
    if (step == OutputStep::Direct)
        sums[ch] += y * level;
    else if (step == OutputStep::Panned)
        moduleOutput(m, ch, y, nch, sums);
}
