// Temporary definitions so the core links while its parts are written.
// Each group goes away when the file named above it lands.

#include "engine/AKov.h"
#include "engine/ModuleCodes.h"

// ---- dsp/OutputStage.cpp ----
void AKov::setClipIndicator() {}
void AKov::clearClipIndicator() {}

// ---- dsp/BlockLoop.cpp ----
void DspState::processSamples(float** in, float** out, int64_t nch, uint64_t n, uint32_t, float)
{
    for (int64_t ch = 0; ch < nch; ++ch)
        for (uint64_t i = 0; i < n; ++i)
            out[ch][i] = in[ch][i];
}
void DspState::analyseRouting(int64_t) {}
void DspState::processBlockPath(int64_t, int64_t, float**, float) {}
