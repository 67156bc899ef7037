#pragma once
// A DspState wired to a zeroed record and run-time block, for driving the
// DSP stages directly without an engine.

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/PresetRecord.h"
#include "engine/dsp/DspState.h"
#include "engine/dsp/ModRuntime.h"

struct DspFixture
{
    PresetRecord rec;
    ModRuntime rt;
    DspState dsp;

    explicit DspFixture(int64_t blockSize = 512) : dsp(&rt)
    {
        std::memset(&rec, 0, sizeof(rec));
        std::memset(&rt, 0, sizeof(rt));
        dsp.currentRecord = &rec;
        dsp.resizeBlockBuffers(blockSize);
        dsp.clearBuffers();
        for (int m = 0; m < kModuleCount; ++m)
            dsp.filterQInv[m][0] = dsp.filterQInv[m][1] = 1.0;
    }

    static std::unique_ptr<DspFixture> make(int64_t blockSize = 512)
    {
        return std::make_unique<DspFixture>(blockSize);
    }

    // Gives module m, channel ch line number `index` of `length` samples.
    void giveLine(int m, int ch, int64_t index, int64_t length)
    {
        dsp.lineLength = length;
        dsp.lineMask = uint64_t(length - 1);
        dsp.maxDelay = float(length) - 1.0f;
        dsp.delayLines[m][ch] = dsp.delayPool + index * length;
    }

    // The write index step that the block loop takes after every sample.
    void advance()
    {
        rt.writePos += 1;
        dsp.writePosF += 1.0f;
        if (int64_t(rt.writePos) > dsp.lineLength - 1)
        {
            rt.writePos -= uint64_t(dsp.lineLength);
            dsp.writePosF = float(rt.writePos);
        }
    }

    // The block constants of processSamples for a block of n samples.
    void startBlock(int64_t n)
    {
        if (n != 0)
            dsp.blockScale = 1.0f / float(n);
        dsp.writePosF = float(dsp.lineMask & rt.writePos);
        for (int m = 0; m < kModuleCount; ++m)
            for (int ch = 0; ch < kChannelCount; ++ch)
                dsp.filterCountdown[m][ch] = 0;
    }
};
