/*
 * Readies a DspState for processing and lets a test build a patch by writing to the record.
 * module() switches a module on, route() aims it at another, and run() plays the input. Phases,
 * delay lines and the write position carry over between run() calls, so consecutive calls continue
 * one signal.
 */
#pragma once
// A DspState wired to its own record and run-time block, every module off,
// for driving whole signals through the block loop.

#include <cstring>
#include <memory>
#include <vector>

#include "engine/ModuleCodes.h"
#include "engine/dsp/DspState.h"

struct DspRig
{
    std::unique_ptr<ModRuntime> rt;
    std::unique_ptr<PresetRecord> rec;
    // Declared last so that it is destroyed first, while the two blocks it points at still exist.
    std::unique_ptr<DspState> dsp;

    explicit DspRig(int64_t blockSize = 512, uint32_t lineLength = uint32_t(1) << 17)
        : rt(new ModRuntime), rec(new PresetRecord), dsp()
    {
        std::memset(rt.get(), 0, sizeof(ModRuntime));
        std::memset(rec.get(), 0, sizeof(PresetRecord));
        dsp.reset(new DspState(rt.get()));
        dsp->currentRecord = rec.get();
        dsp->resizeBlockBuffers(blockSize);
        dsp->clearBuffers();
        rec->sampleRate = 44100;
        rec->delayBufferSize = lineLength;
        // Length minus one works as a mask only for a power of two: 65536 gives 0xFFFF, the low 16
        // bits.
        dsp->lineMask = lineLength - 1;
        rt->clearPoolRequest = 1;
        for (int m = 0; m < kModuleCount; ++m)
        {
            rec->sourceType[m] = kSourceNoOsc;
            rec->processType[m] = kProcessNone;
            rec->quantSemitone[m] = 1.0f;
            for (int o = 0; o < 2; ++o)
            {
                rec->modType[m][o] = kModNone;
                // Left at zero, the target would name module 0.
                rec->modTarget[m][o] = 0xFFFF;
            }
        }
    }

    // Module m on with a source, heard at level 1 on the given outputs.
    void module(int m, uint16_t source, bool left = true, bool right = true, float frequency = 0.0f)
    {
        rec->moduleOn[m] = 1;
        rec->sourceType[m] = source;
        rec->frequency[m] = frequency;
        rec->outOn[m][0] = left ? 1 : 0;
        rec->outOn[m][1] = right ? 1 : 0;
        // Set even for an output that is off; a test wanting another level writes it after this
        // call.
        rec->outLevel[m][0] = 1.0f;
        rec->outLevel[m][1] = 1.0f;
    }

    // o is 0 or 1; a second call with the same from and o replaces the first.
    void route(int from, int o, uint16_t kind, int to, float amount)
    {
        rec->modType[from][o] = kind;
        rec->modTarget[from][o] = uint16_t(to);
        rec->modAmount[from][o] = amount;
    }

    // Runs one call; inputs are copied (the loop writes into them), the
    // outputs start from `prefill`.
    std::vector<std::vector<float>> run(const std::vector<std::vector<float>>& input, uint32_t replace = 1,
                                        float sampleRate = 44100.0f, float prefill = 0.0f)
    {
        const int64_t nch = int64_t(input.size());
        // The first channel sets the length, so a second must be no shorter; the pointer arrays
        // allow two at most.
        const uint64_t n = nch > 0 ? input[0].size() : 0;
        std::vector<std::vector<float>> in = input;
        std::vector<std::vector<float>> out(size_t(nch), std::vector<float>(size_t(n), prefill));
        float* inPtr[2] = {};
        float* outPtr[2] = {};
        for (int64_t ch = 0; ch < nch; ++ch)
        {
            inPtr[ch] = in[size_t(ch)].data();
            outPtr[ch] = out[size_t(ch)].data();
        }
        dsp->processSamples(inPtr, outPtr, nch, n, replace, sampleRate);
        return out;
    }
};

// With one channel, right goes unused.
inline std::vector<std::vector<float>> constantInput(int64_t nch, size_t n, float left, float right = 0.0f)
{
    std::vector<std::vector<float>> in(size_t(nch), std::vector<float>(n, left));
    if (nch > 1)
        in[1].assign(n, right);
    return in;
}
