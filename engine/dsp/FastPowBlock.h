#pragma once
// The power law over a span of values, samples of a block or the lanes of
// anything else, in vector lanes: each lane makes the fast pow's answer in
// the scalar one's order of operations (FastPow.h), and a lane it cannot
// show is finished by the per-value law (PowerLaw.h). The results are the
// per-value law's, bit for bit, on every path. AVX2 lanes are used where the
// processor has them, chosen once at load.
// Audio thread or any other; no allocation, no lock.

#include <cstdint>

namespace fastpow
{
// out[i] = the law of y[i] raised to |power| (negated halves folded up when
// power < 0). out may be y.
void powerLawSpan(const float* y, float* out, int64_t n, float power);
// out[i] = the law of y[i] raised to |power|^sum[i]. out may be y.
void modulatedPowerLawSpan(const float* y, const float* sum, float* out, int64_t n, float power);

// Two values, such as a module's two channels, in the two lanes of one
// vector on every processor (a wider one would be half empty).
void powerLawPair(const float* y, float* out, float power);
void modulatedPowerLawPair(const float* y, const float* sum, float* out, float power);

// Each path by name, for the test that compares them where the processor
// has AVX2: the span kernels and the two-lane ones the pairs use.
struct SpanKernels
{
    using Law = void (*)(const float* y, float* out, int64_t n, float power);
    using Modulated = void (*)(const float* y, const float* sum, float* out, int64_t n, float power);
    using PairLaw = void (*)(const float* y, float* out, float power);
    using PairModulated = void (*)(const float* y, const float* sum, float* out, float power);
    Law law;
    Modulated modulated;
    // Exactly two values.
    PairLaw pairLaw;
    PairModulated pairModulated;
};
bool processorHasAvx2();
// Without AVX2, two SSE2 lanes for spans and pairs; with it (only where the
// processor has it), four AVX2 lanes for spans and AVX2's 128-bit steps for
// pairs.
SpanKernels spanKernels(bool avx2);
} // namespace fastpow
