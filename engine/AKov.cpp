#include "engine/AKov.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>

#include "engine/StateChunk.h"

AKov::AKov(audioMasterCallback audioMaster)
    : AudioEffectX(audioMaster, kProgramCount, kSliderCount)
{
    engineMutex = new EngineMutex;
    engineMutex->initResult = pthread_mutex_init(&engineMutex->mutex, nullptr);

    sliderPending = new std::atomic<uint8_t>[kSliderCount];
    for (int k = 0; k < kSliderCount; ++k)
        sliderPending[k].store(0);
    sliderCurve = static_cast<uint32_t*>(std::calloc(kSliderCount, sizeof(uint32_t)));

    categories = static_cast<PresetCategory*>(std::calloc(kCategoryCount, sizeof(PresetCategory)));
    bank = static_cast<PresetRecord*>(std::calloc(kProgramCount, sizeof(PresetRecord)));

    engineFlags = kEngineFlags;
    intSampleRate = int32_t(getSampleRateOrDefault());

    buildFactoryBank();

    chunkHeader = static_cast<ChunkHeader*>(std::calloc(1, sizeof(ChunkHeader)));
    chunkHeader->magic = kChunkMagic;
    chunkHeader->version = kChunkVersion;
    chunkHeader->headerSize = sizeof(ChunkHeader);
    chunkHeader->recordSize = sizeof(PresetRecord);
    chunkHeader->sliderCount = kSliderCount;
    std::memset(chunkHeader->midiController, kNoMidiController, kSliderCount);
    std::memset(chunkHeader->midiChannel, 0, kSliderCount);
    presetChunkSize = kPresetChunkSize;
    bankChunkSize = kBankChunkSize;
    chunkBuffer = static_cast<uint8_t*>(std::calloc(kBankChunkSize, 1));

    modRuntime = static_cast<ModRuntime*>(std::calloc(1, sizeof(ModRuntime)));

    // 353 differs from 0, so program 0 is prepared, not merely reset.
    currentProgram = kLastProgram;
    selectProgram(0, 0);

    setInitialDelay(0);
    updateTail();
    midiLearnState.store(kMidiLearnIdle);
    std::srand(unsigned(std::time(nullptr)));
    for (auto& flag : sliderChangedFlags)
        flag.store(0);
}

AKov::~AKov()
{
    deleteDspState();
    std::free(categories);
    categories = nullptr;
    std::free(bank);
    bank = nullptr;
    currentRecord = nullptr;
    std::free(chunkBuffer);
    chunkBuffer = nullptr;
    delete[] sliderPending;
    sliderPending = nullptr;
    std::free(sliderCurve);
    sliderCurve = nullptr;
    std::free(chunkHeader);
    chunkHeader = nullptr;
    std::free(modRuntime);
    modRuntime = nullptr;
    if (engineMutex != nullptr)
    {
        if (engineMutex->initResult == 0)
            pthread_mutex_destroy(&engineMutex->mutex);
        delete engineMutex;
        engineMutex = nullptr;
    }
}

void AKov::createDspState()
{
    if (dsp == nullptr)
    {
        dsp = new DspState(modRuntime);
        // Seeded as the process-wide generator is in the constructor.
        dsp->noise.seed(unsigned(std::time(nullptr)));
    }
    dsp->currentRecord = currentRecord;
    allocateDelayLines();
    resetEngine();
}

void AKov::deleteDspState()
{
    delete dsp;
    dsp = nullptr;
}

void AKov::setBlockSize(VstInt32 size)
{
    // Below 1 the host does not know yet: the buffers keep their size, and
    // longer blocks are processed in pieces that fit.
    if (size < 1)
        return;
    AudioEffectX::setBlockSize(size);
    updateBlockBuffers();
    // Without the memory for the new size the buffers keep the old one, and
    // so does everything sized by it (the delays' limit among them).
    if (dsp != nullptr && dsp->blockSize >= 1 && dsp->blockSize != size)
        AudioEffectX::setBlockSize(VstInt32(dsp->blockSize));
}

void AKov::updateBlockBuffers()
{
    if (dsp != nullptr && dsp->resizeBlockBuffers(currentBlockSize()))
        dsp->clearBuffers();
}

void AKov::resetEngine()
{
    updateBlockBuffers();
    if (dsp != nullptr)
        dsp->clearBuffers();
    resetRuntime();
    adaptToSampleRate(currentRecord);
    updateTail();
}

float AKov::getSampleRateOrDefault() const
{
    // 0, NaN, infinite or absurd rates reach no computation.
    const float rate = getSampleRate();
    return rate > 0.0f && rate <= kMaxSampleRate ? rate : 44100.0f;
}

int64_t AKov::currentBlockSize() const
{
    return int64_t(getBlockSize());
}
