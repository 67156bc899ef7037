#pragma once
// The benchmark's test signal, clock, median and program kinds, shared by
// its two modes.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <vector>

#include "engine/PresetRecord.h"

// A tone gliding over four octaves, bursts of noise and clicks; the right
// channel differs from the left.
inline void makeSignal(std::vector<float>& left, std::vector<float>& right, double rate)
{
    uint32_t noise = 12345u;
    for (size_t i = 0; i < left.size(); ++i)
    {
        const double t = double(i) / rate;
        const double hz = 80.0 * std::pow(2.0, std::fmod(t, 2.0) * 4.0);
        noise = noise * 1664525u + 1013904223u;
        const float white = float(int32_t(noise)) * (1.0f / 2147483648.0f);
        const bool burst = std::fmod(t, 0.5) < 0.05;
        const bool click = i % 11025 == 0;
        const float tone = float(0.6 * std::sin(2.0 * M_PI * hz * t));
        left[i] = tone + (burst ? 0.3f * white : 0.0f) + (click ? 0.9f : 0.0f);
        right[i] = 0.8f * tone - (burst ? 0.2f * white : 0.0f);
    }
}

// CPU time of this thread: time the scheduler gives to others on a shared
// machine does not count.
inline double threadSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// A program still holding the bank's placeholder record: its name is its
// category and its number.
inline bool isPlaceholderProgram(const PresetRecord& r)
{
    const size_t len = strnlen(r.category, sizeof(r.category));
    return std::strncmp(r.name, r.category, len) == 0 && r.name[len] == ' ' && r.name[len + 1] >= '1'
        && r.name[len + 1] <= '9';
}
