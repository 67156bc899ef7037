#pragma once
// Who hears of the slider moves the editor makes itself, so the host can
// record them: the processor, which tells the host. Host automation and
// MIDI controllers set sliders without it and are never told back.

#include <cstdint>

class SliderEditListener
{
public:
    virtual ~SliderEditListener() = default;
    // Message thread, no engine lock held, for slider k (0..6): a move
    // begins, reaches a normalized value, ends. Values come only between a
    // begin and its end.
    virtual void sliderEditBegan(uint32_t k) = 0;
    virtual void sliderEdited(uint32_t k, float normalized) = 0;
    virtual void sliderEditEnded(uint32_t k) = 0;
};
