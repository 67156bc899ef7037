// Any bytes a host may hand back as saved state: load them as a preset chunk
// and as a bank chunk, then process one block of the result.

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/AKov.h"
#include "engine/StateChunk.h"

namespace
{

constexpr uint64_t kBlock = 64;

struct Harness
{
    std::unique_ptr<AKov> engine = std::make_unique<AKov>(nullptr);
    std::vector<PresetRecord> pristineBank;
    ChunkHeader pristineHeader;
    std::vector<float> buffers[4];

    Harness()
    {
        engine->setBlockSize(VstInt32(kBlock));
        engine->createDspState();
        pristineBank.assign(engine->bank, engine->bank + kProgramCount);
        pristineHeader = *engine->chunkHeader;
        for (auto& b : buffers)
            b.resize(kBlock);
    }

    // Every input starts from the same engine: factory bank, program 0
    // prepared, no bindings, fresh DSP state.
    void restore()
    {
        std::copy(pristineBank.begin(), pristineBank.end(), engine->bank);
        *engine->chunkHeader = pristineHeader;
        engine->tempoSynced = 0;
        engine->cancelMidiLearn();
        engine->currentProgram = kLastProgram;
        engine->selectProgram(0, 0);
        engine->resetEngine();
    }

    // One block as the audio callback runs it.
    void processBlock()
    {
        for (uint64_t i = 0; i < kBlock; ++i)
        {
            buffers[0][i] = 0.5f * float(std::sin(0.07 * double(i)));
            buffers[1][i] = (i % 16 < 8) ? 0.25f : -0.25f;
        }
        float* in[2] = {buffers[0].data(), buffers[1].data()};
        float* out[2] = {buffers[2].data(), buffers[3].data()};
        if (!engine->engineMutex->tryLock())
            return;
        engine->applyPendingSliders();
        engine->dsp->processSamples(in, out, 2, kBlock, 1, engine->getSampleRateOrDefault());
        engine->engineMutex->unlock();
    }
};

Harness* harness = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    harness = new Harness;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int32_t hostSize = int32_t(std::min<size_t>(size, INT32_MAX));
    for (bool isPreset : {true, false})
    {
        harness->restore();
        harness->engine->readStateChunk(data, hostSize, isPreset);
        harness->processBlock();
    }
    return 0;
}
