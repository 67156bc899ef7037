// The random presets heard: stepped, not drawn, so the same input plays the
// same whatever the noise generator's seed.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "tests/presets/PresetRender.h"

namespace
{
constexpr size_t kRate = 44100;

PresetRender rendered(uint64_t slot, const std::vector<float>& in, unsigned seed)
{
    PresetRender p(slot);
    p.engine->dsp->noise.seed(seed);
    p.play(in);
    return p;
}

// Root mean square about the mean: what sounds, without the DC.
double acLevel(const std::vector<float>& s, size_t from, size_t to)
{
    double mean = 0.0;
    for (size_t i = from; i < to; ++i)
        mean += s[i] / double(to - from);
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += (s[i] - mean) * (s[i] - mean);
    return std::sqrt(sum / double(to - from));
}
} // namespace

TEST(RandomSignals, BoundedAndTheSameWhateverTheSeed)
{
    const std::vector<float> sine = sineSignal(2 * kRate, 440.0f, 0.5f);
    for (uint64_t slot = 258; slot <= 265; ++slot)
    {
        const PresetRender one = rendered(slot, sine, 1);
        const PresetRender two = rendered(slot, sine, 2);
        SCOPED_TRACE(one.engine->currentRecord->name);
        for (const std::vector<float>* out : {&one.outL, &one.outR})
            for (float v : *out)
                ASSERT_TRUE(std::isfinite(v) && std::fabs(v) <= 1.1f);
        EXPECT_EQ(std::memcmp(one.outL.data(), two.outL.data(), one.outL.size() * sizeof(float)), 0);
        EXPECT_EQ(std::memcmp(one.outR.data(), two.outR.data(), one.outR.size() * sizeof(float)), 0);
    }
}

TEST(RandomSignals, GeneratorsSoundWithoutAnInputAndTheFiltersWait)
{
    const std::vector<float> silence(2 * kRate, 0.0f);
    for (uint64_t slot = 258; slot <= 265; ++slot)
    {
        const PresetRender p = rendered(slot, silence, 1);
        SCOPED_TRACE(p.engine->currentRecord->name);
        const double level = acLevel(p.outL, kRate / 2, 2 * kRate) + acLevel(p.outR, kRate / 2, 2 * kRate);
        if (slot == 258) // "Fluttery Filters" only filters and delays the input
            EXPECT_LT(rms(p.outL, 0, 2 * kRate) + rms(p.outR, 0, 2 * kRate), 1e-6);
        else
            EXPECT_GT(level, 0.005);
    }
}

TEST(RandomSignals, OvertonesHoldsItsLevelThroughEachHold)
{
    // The sample-and-hold steps every 3250.17 samples; the low-pass takes
    // each new cutoff at its next coefficient refresh (every 160 samples) and
    // settles, so the level steps some 375 samples later. The two halves of a
    // hold sound alike, the halves of a span across a step do not.
    const PresetRender p = rendered(260, std::vector<float>(3 * kRate, 0.0f), 1);
    const double hold = 3250.1702;
    auto change = [&](double offset) {
        double sum = 0.0;
        int count = 0;
        for (int k = 2; (k + 2) * hold < double(p.outL.size()); ++k, ++count)
        {
            const size_t a = size_t(k * hold + offset), m = size_t(k * hold + offset + hold / 2),
                         b = size_t((k + 1) * hold + offset);
            sum += std::fabs(rms(p.outL, a + 50, m) - rms(p.outL, m, b - 50));
        }
        return sum / count;
    };
    const double aligned = change(375.0);
    const double misaligned = change(375.0 + hold / 2);
    EXPECT_GT(misaligned, 4.0 * aligned);
    EXPECT_GT(misaligned, 0.005);
}
