/*
 * Works out how long the output rings on and hands it over in samples. computeTailSeconds returns
 * -1 for an endless tail, which it finds from a loop of Mix edges or an audible source; otherwise
 * it adds up the delay times. updateTail runs it under the engine lock and stores the result in
 * tailSeconds, with -1 stored as 0, and getTailSamples refreshes that value before using it.
 */
#include <cmath>
#include <limits>

#include "engine/AKov.h"
#include "engine/ModuleCodes.h"

namespace
{
constexpr int kNoEdge = -1;

// The Mix edge of module m through output o, or kNoEdge.
int mixSuccessor(const PresetRecord& r, int m, int o)
{
    if (r.moduleOn[m] == 0 || r.modType[m][o] != kModMix || !(r.modAmount[m][o] > 0.0f))
        return kNoEdge;
    const int t = r.modTarget[m][o];
    if (t < 0 || t >= kModuleCount || r.moduleOn[t] == 0)
        return kNoEdge;
    return t;
}

// Adds one to counts for each arrival at a module, over every path of up to kModuleCount edges.
// That is long enough for any loop through the start, and the depth limit ends the recursion when
// there is one.
void walk(const int successors[kModuleCount][2], int from, int depth, int counts[kModuleCount])
{
    if (depth == kModuleCount)
        return;
    for (int o = 0; o < 2; ++o)
    {
        const int next = successors[from][o];
        if (next == kNoEdge)
            continue;
        ++counts[next];
        walk(successors, next, depth + 1, counts);
    }
}
} // namespace

bool AKov::hasMixCycle() const
{
    if (currentRecord == nullptr)
        return false;
    int successors[kModuleCount][2];
    for (int m = 0; m < kModuleCount; ++m)
        for (int o = 0; o < 2; ++o)
            successors[m][o] = mixSuccessor(*currentRecord, m, o);
    for (int s = 0; s < kModuleCount; ++s)
    {
        // Only the start's own count proves a loop: if both outputs of module 0 feed module 1,
        // counts[1] reaches 2 without one.
        int counts[kModuleCount] = {};
        counts[s] = 1;
        walk(successors, s, 0, counts);
        if (counts[s] >= 2)
            return true;
    }
    return false;
}

double AKov::computeTailSeconds() const
{
    if (currentRecord == nullptr)
        return 1.5;
    const PresetRecord& r = *currentRecord;
    if (hasMixCycle())
        return -1.0;
    for (int m = 0; m < kModuleCount; ++m)
    {
        const uint16_t source = r.sourceType[m];
        if (r.moduleOn[m] == 0 || source < kSourceSine || source > kSourceNoise)
            continue;
        for (int c = 0; c < kChannelCount; ++c)
            if (r.outOn[m][c] != 0 && r.outLevel[m][c] > 0.0f)
                return -1.0;
        for (int o = 0; o < 2; ++o)
            if (mixSuccessor(r, m, o) != kNoEdge)
                return -1.0;
    }
    float sum = 0.0f;
    for (int m = 0; m < kModuleCount; ++m)
        if (r.moduleOn[m] != 0 && r.processType[m] == kProcessDelay)
            sum += r.timeSamples[m];
    // At 44100 Hz, delays of 44100 and 22050 samples give 1.5 + 0.5 = 2 s; a lone 22050 gives 1 s,
    // raised to 1.5.
    const double t = double(sum / float(r.sampleRate)) + 0.5;
    return t > 1.5 ? t : 1.5;
}

void AKov::updateTail()
{
    double seconds;
    {
        EngineLock lock(engineMutex);
        seconds = computeTailSeconds();
    }
    tailSeconds.store(seconds < 0.0 ? 0.0 : seconds);
}

int32_t AKov::getTailSamples()
{
    updateTail();
    const float rate = getSampleRateOrDefault();
    const double samples = tailSeconds.load() * double(rate);
    // A corrupt record (zero rate, huge times) must not overflow the host's int.
    if (!(samples < double(std::numeric_limits<int32_t>::max())))
        return std::numeric_limits<int32_t>::max();
    return int32_t(samples);
}
