/*
 * Folds a phase into one turn and, once per block, fills a module's buffers from the host inputs,
 * where sourceValue later reads them sample by sample.
 */
#include <cstring>

#include "engine/dsp/Sources.h"

float DspState::reduceWarpedPhase(float q)
{
    // Written as a negated less-than so that NaN, which fails every comparison, also enters the
    // branch and comes back as 0.
    if (!(std::fabs(q) < oscillator::kSteppedReductionLimit))
    {
        if (!std::isfinite(q))
            return 0.0f;
        q = oscillator::farPhaseRemainder(q);
    }
    while (q >= oscillator::kTwoPi)
        q -= oscillator::kTwoPi;
    while (q < 0.0f)
        q += oscillator::kTwoPi;
    return q;
}

void DspState::copyInputs(int64_t m, int64_t n, int64_t nch, float** in)
{
    const size_t bytes = size_t(n) * sizeof(float);
    float* const* buf = blockBuffers[m];
    switch (currentRecord->sourceType[m])
    {
    case kSourceLeftIn:
        for (int64_t ch = 0; ch < nch; ++ch)
            std::memcpy(buf[ch], in[0], bytes);
        break;
    case kSourceRightIn:
        if (nch == 1)
            std::memset(buf[0], 0, bytes);
        else
            for (int64_t ch = 0; ch < nch; ++ch)
                std::memcpy(buf[ch], in[1], bytes);
        break;
    case kSourceLRIn:
        if (nch == 1)
            std::memcpy(buf[0], in[0], bytes);
        else
            for (int64_t i = 0; i < n; ++i)
            {
                // Both channels get the average: 1.0 and 0.5 give 0.75. With one channel the left
                // input alone is taken, at full level.
                const float v = (in[0][i] + in[1][i]) * 0.5f;
                buf[0][i] = v;
                buf[1][i] = v;
            }
        break;
    case kSourceStereoIn:
        for (int64_t ch = 0; ch < nch; ++ch)
            std::memcpy(buf[ch], in[ch], bytes);
        break;
    default:
        break;
    }
}
