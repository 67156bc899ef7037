#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/ModuleCodes.h"
#include "engine/dsp/DspState.h"

namespace
{
constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kThreeHalfPi = 4.712389f;
constexpr float kTwoOverPi = 0.63661975f;
constexpr float kInvPi = 0.31830987f;
// Width of the shaped edges of square and saw above the shaping threshold.
constexpr float kEdge = 0.06283186f;
constexpr float kPiMinusEdge = 3.0787609f;
constexpr float kPiPlusEdge = 3.2044246f;
constexpr float kEdgeCentre = 3.2672563f;
constexpr float kTwoPiMinusEdge = 6.2203536f;
constexpr float kSawSlope = 0.324806f;
constexpr float kEdgeRate = 25.0f;
constexpr float kShapingThreshold = 20.0f;

// Beyond this many turns the stepwise reduction would take too long, or
// stall once 2pi falls below the phase's resolution.
constexpr float kSteppedReductionLimit = 64.0f * kTwoPi;

// The remainder of a far-out finite phase, within (-2pi, 2pi).
float farPhaseRemainder(float p)
{
    return float(std::fmod(double(p), double(kTwoPi)));
}
} // namespace

float DspState::reducePhase(float p)
{
    if (!(std::fabs(p) < kSteppedReductionLimit))
    {
        if (!std::isfinite(p))
            return 0.0f;
        p = farPhaseRemainder(p);
    }
    while (p < 0.0f)
        p += kTwoPi;
    while (p >= kTwoPi)
        p -= kTwoPi;
    return p;
}

float DspState::reduceWarpedPhase(float q)
{
    if (!(std::fabs(q) < kSteppedReductionLimit))
    {
        if (!std::isfinite(q))
            return 0.0f;
        q = farPhaseRemainder(q);
    }
    while (q >= kTwoPi)
        q -= kTwoPi;
    while (q < 0.0f)
        q += kTwoPi;
    return q;
}

float DspState::advanceOscPhase(uint16_t, uint16_t process, int64_t m, int64_t ch, float phaseStep)
{
    PresetRecord& rec = *currentRecord;
    ModRuntime& rt = *runtime;

    float f;
    if (rec.trackedFreqInputs[m][ch] != 0)
    {
        f = rt.trackedFreqSum[m][ch] + rt.freqModSum[m][ch];
        rt.trackedFreqSum[m][ch] = 0.0f;
        rt.freqModSum[m][ch] = 0.0f;
        rec.trackedFreqInputs[m][ch] = 0;
    }
    else
    {
        f = rec.frequency[m] + rt.freqModSum[m][ch];
        rt.freqModSum[m][ch] = 0.0f;
    }
    oscFrequency = f;

    if (process == kProcessQuantize)
    {
        f = quantizeFrequency(m, f);
        oscFrequency = f;
    }

    const float phase = reducePhase(rec.oscPhase[m][ch] + f * phaseStep);
    rec.oscPhase[m][ch] = phase;

    if (process == kProcessPhaseShape)
        return shapePhase(m, ch, phase);
    return phase;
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

float DspState::sourceValue(int64_t m, int64_t ch, int64_t i, float phaseStep)
{
    const PresetRecord& rec = *currentRecord;
    const uint16_t source = rec.sourceType[m];
    switch (source)
    {
    case kSourceLeftIn:
    case kSourceRightIn:
    case kSourceLRIn:
    case kSourceStereoIn:
        return blockBuffers[m][ch][i];

    case kSourceSine:
        return std::sin(advanceOscPhase(source, rec.processType[m], m, ch, phaseStep));

    case kSourceTriangle:
    {
        const float p = advanceOscPhase(source, rec.processType[m], m, ch, phaseStep);
        if (p < kHalfPi)
            return p * kTwoOverPi;
        if (p < kPi)
            return (p - kHalfPi) * -kTwoOverPi + 1.0f;
        if (p < kThreeHalfPi)
            return (kPi - p) * kTwoOverPi;
        return (p - kThreeHalfPi - kHalfPi) * kTwoOverPi;
    }

    case kSourceSquare:
    {
        const float p = advanceOscPhase(source, rec.processType[m], m, ch, phaseStep);
        if (rec.frequency[m] < kShapingThreshold)
            return p < kPi ? 1.0f : -1.0f;
        if (p < kEdge)
            return std::sin(kEdgeRate * p);
        if (p < kPiMinusEdge)
            return 1.0f;
        if (p < kPiPlusEdge)
            return std::sin(kEdgeRate * (p - kEdgeCentre));
        if (p < kTwoPiMinusEdge)
            return -1.0f;
        return std::sin(kEdgeRate * (p - kTwoPi));
    }

    case kSourceSaw:
    {
        const float p = advanceOscPhase(source, rec.processType[m], m, ch, phaseStep);
        if (rec.frequency[m] < kShapingThreshold)
            return p < kPi ? p * kInvPi : (kTwoPi - p) * -kInvPi;
        if (p < kPiMinusEdge)
            return p * kSawSlope;
        if (p < kPiPlusEdge)
            return std::sin(kEdgeRate * (p - kEdgeCentre));
        return -((p - kPiPlusEdge) * -kSawSlope + 1.0f);
    }

    case kSourceNoise:
    {
        // The process-wide generator, shared with the editor and the chunk
        // export, so that every random value comes from one sequence.
        const int64_t r = int64_t(std::rand());
        return float(r - 1073741823) * 9.313226e-10f;
    }

    case kSourceSineLfo:
    {
        const float p = advanceOscPhase(source, rec.processType[m], m, ch, phaseStep);
        float& sum = runtime->delayModSum[m][ch];
        sum = float(double(sum) + double(rec.phaseOffset[m]) * std::sin(double(p)));
        return 0.0f;
    }

    default:
        return 0.0f;
    }
}
