#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "engine/AKov.h"
#include "engine/FactoryBank.h"
#include "engine/ModuleCodes.h"

inline uint16_t code(int64_t m, int64_t p)
{
    return uint16_t(AKov::makeTargetCode(m, p));
}

// An engine whose current record is a fresh default record as preparation
// leaves it (times in ms, rates in Hz, nothing saved before sync), with no
// slider pending and the host at 120 BPM.
class CleanEngineTest : public ::testing::Test
{
protected:
    AKov engine {nullptr};
    PresetRecord& r = *engine.currentRecord;

    void SetUp() override
    {
        std::memset(&r, 0, sizeof(r));
        writeDefaultRecord(&r, kEngineFlags, 44100, 2);
        for (int m = 0; m < kModuleCount; ++m)
        {
            r.timeUnits[m] = kTimeUnitsMs;
            r.rateUnits[m] = kUnitsHz;
            r.savedFrequency[m] = -1.0f;
            r.savedTime[m] = -1.0f;
            r.savedFreqUnits[m] = 0xFFFF;
            r.savedTimeUnits[m] = 0xFFFF;
        }
        for (int k = 0; k < kSliderCount; ++k)
        {
            engine.sliderCurve[k] = kCurveLinear;
            engine.sliderPending[k].store(0);
            engine.sliderChangedFlags[k].store(0);
            engine.emptySliderCache(uint64_t(k));
        }
        engine.tempoSynced = 0;
        engine.lastTempo = 120.0f;
        engine.hostTempo.store(120.0f);
    }
};
