#pragma once
// One engine's white-noise draws: the C library's additive generator (its
// 31-word state, its seeding and its 310 discarded draws), so that noise
// sounds as it always did, without a lock per draw and without another
// engine's draws changing this engine's sequence.

#include <cstdint>

class NoiseGenerator
{
public:
    NoiseGenerator() { seed(1); }

    // Host set-up, never during a block. A seed of 0 counts as 1.
    void seed(uint32_t value)
    {
        if (value == 0)
            value = 1;
        int32_t word = int32_t(value);
        state[0] = word;
        // 16807 * word mod (2^31 - 1) without overflowing 31 bits.
        for (int i = 1; i < kDegree; ++i)
        {
            const int64_t hi = word / 127773;
            const int64_t lo = word % 127773;
            word = int32_t(16807 * lo - 2836 * hi);
            if (word < 0)
                word += 2147483647;
            state[i] = word;
        }
        front = kSeparation;
        rear = 0;
        for (int i = 0; i < 10 * kDegree; ++i)
            next();
    }

    // Audio thread. 0 .. 2^31 - 1, as rand() gives.
    int32_t next()
    {
        const uint32_t sum = uint32_t(state[front]) + uint32_t(state[rear]);
        state[front] = int32_t(sum);
        if (++front == kDegree)
            front = 0;
        if (++rear == kDegree)
            rear = 0;
        return int32_t(sum >> 1);
    }

private:
    static constexpr int kDegree = 31;
    static constexpr int kSeparation = 3;
    int32_t state[kDegree] = {};
    int front = kSeparation;
    int rear = 0;
};
