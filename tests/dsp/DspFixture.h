#pragma once
// A DspState wired to a zeroed record and run-time block, for driving the
// DSP stages directly without an engine.

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/ModuleCodes.h"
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

    // Set-up for whole blocks through processSamples, as a prepared preset
    // leaves it: every modulation "No Mod", lines of lineLength samples and a
    // pool clear pending.
    void prepareBlocks(int64_t lineLength)
    {
        for (int m = 0; m < kModuleCount; ++m)
        {
            rec.modType[m][0] = rec.modType[m][1] = kModNone;
            rec.quantSemitone[m] = 1.0f;
        }
        rec.delayBufferSize = uint32_t(lineLength);
        dsp.lineMask = uint64_t(lineLength - 1);
        rt.clearPoolRequest = 1;
    }

    // Module m on, with both outputs at `level`.
    void useModule(int m, uint16_t source, uint16_t process, float level = 1.0f)
    {
        rec.moduleOn[m] = 1;
        rec.sourceType[m] = source;
        rec.processType[m] = process;
        rec.outOn[m][0] = rec.outOn[m][1] = 1;
        rec.outLevel[m][0] = rec.outLevel[m][1] = level;
    }

    // The stereo input through processSamples in blocks of n samples;
    // between(b) runs before block b.
    template <typename Between>
    std::array<std::vector<float>, 2> processBlocks(const std::vector<float>& left, const std::vector<float>& right,
                                                    int64_t n, Between between, float rate = 44100.0f)
    {
        std::array<std::vector<float>, 2> in = {left, right};
        std::array<std::vector<float>, 2> out = {std::vector<float>(left.size()), std::vector<float>(left.size())};
        int b = 0;
        for (size_t start = 0; start < left.size(); start += size_t(n), ++b)
        {
            between(b);
            const uint64_t len = uint64_t(std::min<size_t>(size_t(n), left.size() - start));
            float* ins[2] = {in[0].data() + start, in[1].data() + start};
            float* outs[2] = {out[0].data() + start, out[1].data() + start};
            dsp.processSamples(ins, outs, 2, len, 1, rate);
        }
        return out;
    }

    std::array<std::vector<float>, 2> processBlocks(const std::vector<float>& left, const std::vector<float>& right,
                                                    int64_t n, float rate = 44100.0f)
    {
        return processBlocks(left, right, n, [](int) {}, rate);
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
