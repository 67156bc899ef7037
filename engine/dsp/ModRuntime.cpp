/*
 * Resets a ModRuntime by clearing it whole and copying the counts and output scales back, then
 * sets the record's oscillator phases.
 */
#include "engine/dsp/ModRuntime.h"

#include <cstring>

#include "engine/ModuleCodes.h"

void restartModules(ModRuntime& rt, PresetRecord* record)
{
    // Taken before the memset, which would otherwise wipe the values restored below.
    const ModRuntime routing = rt;
    std::memset(&rt, 0, sizeof(rt));
    std::memcpy(rt.delayModCount, routing.delayModCount, sizeof(rt.delayModCount));
    std::memcpy(rt.trackedDelayCount, routing.trackedDelayCount, sizeof(rt.trackedDelayCount));
    std::memcpy(rt.mixCount, routing.mixCount, sizeof(rt.mixCount));
    std::memcpy(rt.amountModCount, routing.amountModCount, sizeof(rt.amountModCount));
    std::memcpy(rt.outCount, routing.outCount, sizeof(rt.outCount));
    std::memcpy(rt.outScale, routing.outScale, sizeof(rt.outScale));
    std::memcpy(rt.panCount, routing.panCount, sizeof(rt.panCount));
    std::memcpy(rt.powerModCount, routing.powerModCount, sizeof(rt.powerModCount));
    rt.writePos = 0;
    // Set after the memset, since that clears the request too.
    rt.clearPoolRequest = 1;

    if (record == nullptr)
        return;
    PresetRecord& r = *record;
    for (int m = 0; m < kModuleCount; ++m)
    {
        // A sine LFO on a delay starts at 0 whatever its phaseOffset; a pitch tracker's phases are
        // left as they are.
        if (r.sourceType[m] == kSourceSineLfo && r.processType[m] == kProcessDelay)
            r.oscPhase[m][0] = r.oscPhase[m][1] = 0.0f;
        else if (r.processType[m] != kProcessPitchTrack)
            r.oscPhase[m][0] = r.oscPhase[m][1] = r.phaseOffset[m];
    }
}
