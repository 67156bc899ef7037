#pragma once
// The source value of a module step and the oscillator phase step. Defined
// here, inline, because the block loop runs them for each module, channel
// and sample.

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/ModuleCodes.h"
#include "engine/dsp/DspState.h"

namespace oscillator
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

// A phase's bit pattern: equal patterns give equal sines (unlike ==,
// which does not tell -0 from +0).
inline uint32_t phaseBits(float p)
{
    uint32_t bits;
    std::memcpy(&bits, &p, sizeof(bits));
    return bits;
}

// The remainder of a far-out finite phase, within (-2pi, 2pi).
inline float farPhaseRemainder(float p)
{
    return float(std::fmod(double(p), double(kTwoPi)));
}

// How far the Sine LFO's phase may move from its anchor before the anchor's
// sine and cosine are taken afresh; within it the series below is accurate
// to a few units in the last place of a double.
constexpr double kLfoSeriesReach = 1.0 / 64.0;

// sin(anchor + d) from the anchor's sine and cosine: the slow LFO moves a
// little each sample, and a full double sine per sample is most of a
// chorus's cost. The correction is summed apart from the anchor's sine so
// that the result rounds as the plain call's does.
inline double sineNearAnchor(double s, double c, double d)
{
    const double d2 = d * d;
    const double sinD = d * (1.0 + d2 * (-1.0 / 6.0 + d2 * (1.0 / 120.0 + d2 * (-1.0 / 5040.0))));
    const double cosDMinusOne = d2 * (-0.5 + d2 * (1.0 / 24.0 + d2 * (-1.0 / 720.0 + d2 * (1.0 / 40320.0))));
    return s + (s * cosDMinusOne + c * sinD);
}

// Where the series may stand in for the plain sine in a delay sum r =
// sum + depth * sine. The series and the library's sine (the anchor's
// sine and cosine, the correction's roundings, the library's own error)
// lie within 2^-51 of the true sine, taken here 32 times over: 2^-46.
// Where |r| is at least 2^-12 |depth|, the two sums then lie within
// |r| 2^-33 (2^20 units of r's last place) of each other, and both round
// to one float unless r lies that close to a midpoint between floats: the
// 29 bits a float drops from a double tell. Below, and where r is no
// normal float or depth is not finite, the plain sine is taken.
constexpr uint32_t kLfoDroppedMask = (uint32_t(1) << 29) - 1;
constexpr uint32_t kLfoMidpointReach = uint32_t(1) << 20;
constexpr uint32_t kLfoMidpointShift = kLfoMidpointReach - (uint32_t(1) << 28);

// The range of |r|, as its bit pattern shifted left by one (the sign
// dropped, the order kept), in which the series stands in for a given
// depth: from |depth| 2^-12, and at least 2^-125, up to 2^127.
constexpr uint64_t kLfoSeriesTop = uint64_t(1023 + 127) << 53;

inline void lfoSeriesRange(double depth, uint64_t& from, uint64_t& span)
{
    double floor = std::fabs(depth) * 0x1p-12;
    floor = floor > 0x1p-125 ? floor : 0x1p-125;
    uint64_t bits;
    std::memcpy(&bits, &floor, sizeof(bits));
    from = bits << 1;
    // A NaN or infinite depth leaves no range: the plain sine every time.
    span = from < kLfoSeriesTop ? kLfoSeriesTop - from : 0;
}

// True when every double within the series' reach of r rounds to float(r).
inline bool lfoSeriesRounds(double r, uint64_t from, uint64_t span)
{
    uint64_t bits;
    std::memcpy(&bits, &r, sizeof(bits));
    const uint32_t fromMidpoint = (uint32_t(bits) + kLfoMidpointShift) & kLfoDroppedMask;
    return fromMidpoint >= 2 * kLfoMidpointReach && (bits << 1) - from < span;
}
} // namespace oscillator

// The Sine LFO's double-precision sine at phase p, from the channel's anchor.
KORVANE_LOOP_STAGE double lfoSine(DspState::LfoAnchor& anchor, float p)
{
    const double d = double(p) - anchor.phase;
    if (!(std::fabs(d) <= oscillator::kLfoSeriesReach))
    {
        anchor.phase = double(p);
        anchor.sine = std::sin(anchor.phase);
        anchor.cosine = std::cos(anchor.phase);
        return anchor.sine;
    }
    return oscillator::sineNearAnchor(anchor.sine, anchor.cosine, d);
}

// The Sine LFO's delay sum, float(sum + depth * sin(p)) in double with the
// library's sine: the memo's series where it rounds to the same float,
// else the plain sine (kept in the memo for the other channel).
KORVANE_LOOP_STAGE float lfoDelaySum(DspState::LfoMemo& memo, DspState::LfoAnchor& anchor, float p, float sum,
                                     double depth)
{
    const uint32_t bits = oscillator::phaseBits(p);
    if (bits != memo.phaseBits)
    {
        memo.phaseBits = bits;
        memo.value = lfoSine(anchor, p);
    }
    const double r = double(sum) + depth * memo.value;
    if (__builtin_expect(oscillator::lfoSeriesRounds(r, memo.seriesFrom, memo.seriesSpan), 1))
        return float(r);
    memo.value = std::sin(double(p));
    return float(double(sum) + depth * memo.value);
}

KORVANE_LOOP_STAGE float DspState::reducePhase(float p)
{
    if (!(std::fabs(p) < oscillator::kSteppedReductionLimit))
    {
        if (!std::isfinite(p))
            return 0.0f;
        p = oscillator::farPhaseRemainder(p);
    }
    while (p < 0.0f)
        p += oscillator::kTwoPi;
    while (p >= oscillator::kTwoPi)
        p -= oscillator::kTwoPi;
    return p;
}

KORVANE_LOOP_STAGE float DspState::advanceOscPhase(uint16_t, uint16_t process, int64_t m, int64_t ch, float phaseStep)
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

KORVANE_LOOP_STAGE float DspState::sourceValue(int64_t m, int64_t ch, int64_t i, float phaseStep)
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
    {
        const float p = advanceOscPhase(source, rec.processType[m], m, ch, phaseStep);
        // Both channels of a stereo oscillator usually stand at the same
        // phase: the second one reuses the first one's sine.
        const uint32_t bits = oscillator::phaseBits(p);
        if (bits != sineMemo[m].phaseBits)
        {
            sineMemo[m].phaseBits = bits;
            sineMemo[m].value = std::sin(p);
        }
        return sineMemo[m].value;
    }

    case kSourceTriangle:
    {
        const float p = advanceOscPhase(source, rec.processType[m], m, ch, phaseStep);
        if (p < oscillator::kHalfPi)
            return p * oscillator::kTwoOverPi;
        if (p < oscillator::kPi)
            return (p - oscillator::kHalfPi) * -oscillator::kTwoOverPi + 1.0f;
        if (p < oscillator::kThreeHalfPi)
            return (oscillator::kPi - p) * oscillator::kTwoOverPi;
        return (p - oscillator::kThreeHalfPi - oscillator::kHalfPi) * oscillator::kTwoOverPi;
    }

    case kSourceSquare:
    {
        const float p = advanceOscPhase(source, rec.processType[m], m, ch, phaseStep);
        if (rec.frequency[m] < oscillator::kShapingThreshold)
            return p < oscillator::kPi ? 1.0f : -1.0f;
        if (p < oscillator::kEdge)
            return std::sin(oscillator::kEdgeRate * p);
        if (p < oscillator::kPiMinusEdge)
            return 1.0f;
        if (p < oscillator::kPiPlusEdge)
            return std::sin(oscillator::kEdgeRate * (p - oscillator::kEdgeCentre));
        if (p < oscillator::kTwoPiMinusEdge)
            return -1.0f;
        return std::sin(oscillator::kEdgeRate * (p - oscillator::kTwoPi));
    }

    case kSourceSaw:
    {
        const float p = advanceOscPhase(source, rec.processType[m], m, ch, phaseStep);
        if (rec.frequency[m] < oscillator::kShapingThreshold)
            return p < oscillator::kPi ? p * oscillator::kInvPi : (oscillator::kTwoPi - p) * -oscillator::kInvPi;
        if (p < oscillator::kPiMinusEdge)
            return p * oscillator::kSawSlope;
        if (p < oscillator::kPiPlusEdge)
            return std::sin(oscillator::kEdgeRate * (p - oscillator::kEdgeCentre));
        return -((p - oscillator::kPiPlusEdge) * -oscillator::kSawSlope + 1.0f);
    }

    case kSourceNoise:
    {
        const int64_t r = int64_t(noise.next());
        return float(r - 1073741823) * 9.313226e-10f;
    }

    case kSourceSineLfo:
    {
        const float p = advanceOscPhase(source, rec.processType[m], m, ch, phaseStep);
        float& sum = runtime->delayModSum[m][ch];
        sum = lfoDelaySum(lfoMemo[m], lfoAnchor[m][ch], p, sum, double(rec.phaseOffset[m]));
        return 0.0f;
    }

    default:
        return 0.0f;
    }
}
