#pragma once
// The checksum of a program's output that the benchmark's --save/--check
// and the stored-checksum test compare: FNV-1a over the bytes of every
// sample, blocks in order, left before right.

#include <cstdint>
#include <cstring>

constexpr uint64_t kChecksumStart = 14695981039346656037ull;

inline uint64_t hashSamples(uint64_t h, const float* v, size_t n)
{
    for (size_t i = 0; i < n; ++i)
    {
        uint32_t bits;
        std::memcpy(&bits, &v[i], sizeof(bits));
        for (int b = 0; b < 4; ++b)
        {
            h ^= (bits >> (8 * b)) & 0xFFu;
            h *= 1099511628211ull;
        }
    }
    return h;
}
