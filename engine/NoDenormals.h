#pragma once
// Flush-to-zero and denormals-are-zero for the span of one audio callback,
// the engine's own form of what the framework does for the processor: a
// feedback tail decaying below 1.2e-38 would otherwise fall to the slow
// subnormal arithmetic. Audio thread; restores the caller's mode.

#if defined(__SSE__) || defined(__x86_64__)
#include <xmmintrin.h>
#endif

class ScopedNoDenormalsMode
{
public:
#if defined(__SSE__) || defined(__x86_64__)
    ScopedNoDenormalsMode() : saved(_mm_getcsr()) { _mm_setcsr(saved | kFlushToZero | kDenormalsAreZero); }
    ~ScopedNoDenormalsMode() { _mm_setcsr(saved); }
#else
    ScopedNoDenormalsMode() = default;
#endif
    ScopedNoDenormalsMode(const ScopedNoDenormalsMode&) = delete;
    ScopedNoDenormalsMode& operator=(const ScopedNoDenormalsMode&) = delete;

private:
#if defined(__SSE__) || defined(__x86_64__)
    static constexpr unsigned kFlushToZero = 0x8000u;
    static constexpr unsigned kDenormalsAreZero = 0x0040u;
    unsigned saved;
#endif
};
