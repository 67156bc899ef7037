// MIDI control changes, program changes and MIDI learn.
//
// The learn state is one atomic value (idle, or the slider being learned), so
// arming, moving, cancelling and the audio thread's consuming of it never
// interleave. The map lives in the chunk-header template; its bytes are
// written and read whole, without a lock.

#include <atomic>

#include "engine/AKov.h"
#include "engine/StateChunk.h"

namespace
{

uint8_t loadMapByte(uint8_t& b)
{
    return std::atomic_ref<uint8_t>(b).load(std::memory_order_relaxed);
}

void storeMapByte(uint8_t& b, uint8_t v)
{
    std::atomic_ref<uint8_t>(b).store(v, std::memory_order_relaxed);
}

bool isSlider(int64_t k)
{
    return k >= 0 && k < kSliderCount;
}

} // namespace

void AKov::handleMidiController(uint8_t channel, uint8_t controller, uint8_t value, int32_t)
{
    if (controller == kNoMidiController)
        return;
    const int64_t learning = midiLearnState.exchange(kMidiLearnIdle);
    if (isSlider(learning))
    {
        storeMapByte(chunkHeader->midiController[learning], controller);
        storeMapByte(chunkHeader->midiChannel[learning], channel);
    }
    const float v = float(value & 0xFF) / 127.0f;
    for (int k = 0; k < kSliderCount; ++k)
        if (loadMapByte(chunkHeader->midiController[k]) == controller)
            setSliderNormalized(uint64_t(k), 1, v);
}

void AKov::selectProgramFromMidi(uint8_t, uint8_t program)
{
    selectProgram(program, 1);
}

bool AKov::isMidiLearnActive() const
{
    return isSlider(midiLearnState.load());
}

void AKov::toggleMidiLearn(int64_t k)
{
    // A negative slider would address bytes outside the map.
    if (!isSlider(k))
        return;
    int64_t current = midiLearnState.load();
    while (!midiLearnState.compare_exchange_weak(current, current == k ? kMidiLearnIdle : k))
    {
    }
}

void AKov::cancelMidiLearn()
{
    const int64_t learning = midiLearnState.exchange(kMidiLearnIdle);
    if (!isSlider(learning))
        return;
    storeMapByte(chunkHeader->midiController[learning], kNoMidiController);
    storeMapByte(chunkHeader->midiChannel[learning], 0);
}
