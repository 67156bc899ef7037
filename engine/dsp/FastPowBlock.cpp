/*
 * Compiles one lane source several times, each in its own namespace with its own LANES, and
 * gathers the resulting functions into a SpanKernels set. The public functions only forward
 * through kChosen, which is filled by a call during static initialisation, so they may be used
 * only after this file's static objects have been constructed.
 */
#include "engine/dsp/FastPowBlock.h"

#include <cmath>
#include <cstddef>

#include "engine/dsp/FastPow.h"
#include "engine/dsp/PowerLaw.h"

namespace fastpow
{
namespace
{
namespace twoLanes
{
#define LANES 2
#include "engine/dsp/FastPowLanes.inc"
#undef LANES
} // namespace twoLanes

#if defined(__x86_64__) || defined(__i386__)
#define KORVANE_AVX2_LANES 1
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
namespace fourLanes
{
#define LANES 4
#include "engine/dsp/FastPowLanes.inc"
#undef LANES
} // namespace fourLanes
// Two values in 128-bit lanes with AVX2's integer and conversion steps.
namespace twoLanesAvx2
{
#define LANES 2
#include "engine/dsp/FastPowLanes.inc"
#undef LANES
} // namespace twoLanesAvx2
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#endif

SpanKernels chooseAtLoad()
{
    return spanKernels(processorHasAvx2());
}

const SpanKernels kChosen = chooseAtLoad();
} // namespace

bool processorHasAvx2()
{
#ifdef KORVANE_AVX2_LANES
    // Also called before the constructors that set up the feature bits.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

// Pass true only after processorHasAvx2() has said so: the AVX2 functions would stop an older
// processor with an illegal instruction.
SpanKernels spanKernels(bool avx2)
{
#ifdef KORVANE_AVX2_LANES
    if (avx2)
        return {fourLanes::lawSpan, fourLanes::modulatedSpan, twoLanesAvx2::lawVector, twoLanesAvx2::modulatedVector};
#endif
    (void)avx2;
    return {twoLanes::lawSpan, twoLanes::modulatedSpan, twoLanes::lawVector, twoLanes::modulatedVector};
}

void powerLawSpan(const float* y, float* out, int64_t n, float power)
{
    kChosen.law(y, out, n, power);
}

void powerLawPair(const float* y, float* out, float power)
{
    kChosen.pairLaw(y, out, power);
}

void modulatedPowerLawPair(const float* y, const float* sum, float* out, float power)
{
    kChosen.pairModulated(y, sum, out, power);
}

void modulatedPowerLawSpan(const float* y, const float* sum, float* out, int64_t n, float power)
{
    kChosen.modulated(y, sum, out, n, power);
}
} // namespace fastpow
