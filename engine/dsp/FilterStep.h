#pragma once
// The per-sample step of the two-pole filters. Defined here, inline, because
// the block loop runs it for each filter module, channel and sample; the
// coefficients, recomputed every 161 samples, stay out of line.

#include "engine/ModuleCodes.h"
#include "engine/dsp/DspState.h"

KORVANE_LOOP_STAGE float DspState::filterSample(int64_t m, int64_t ch, float y, float invSr)
{
    PresetRecord& rec = *currentRecord;
    ModRuntime& rt = *runtime;
    const uint16_t process = rec.processType[m];
    if (filterCountdown[m][ch] > 0)
        --filterCountdown[m][ch];
    else
        updateFilterCoefficients(m, ch, invSr);
    // Modulation arriving between two coefficient computations is dropped.
    rt.filterFreqModSum[m][ch] = 0.0f;
    rt.filterQModSum[m][ch] = 0.0f;
    rt.trackedFilterSum[m][ch] = 0.0f;
    rec.trackedFilterInputs[m][ch] = 0;

    double& y1 = rt.filterState[m][0][ch];
    double& y2 = rt.filterState[m][1][ch];
    const double y1old = y1;
    const double y2old = y2;
    const double fresh = (filterA1[m][ch] * y1old - filterB2[m][ch] * y2old) + double(y) * filterGain[m][ch];
    y2 = y1old;
    y1 = fresh;
    if (process == kProcessLowPass)
        return float(fresh * 0.5);
    if (process == kProcessHighPass)
        return float(((fresh + y2old) + y1old * -2.0) * 0.5);
    return float((fresh - y1old) * 2.0 * filterQInv[m][ch]);
}
