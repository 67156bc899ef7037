// Granular, Multitap and Pan Effects under a loud steady tone and a DC
// offset: finite, inside the limiter's reach, and no loop that gains.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/presets/PresetRender.h"

namespace
{
constexpr size_t kRate = 44100;

double mean(const std::vector<float>& s, size_t from, size_t to)
{
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += double(s[i]);
    return sum / double(to - from);
}
} // namespace

TEST(PresetBounds, LoudSineStaysFiniteAndBounded)
{
    const std::vector<float> sine = sineSignal(6 * kRate, 440.0f, 0.9f);
    struct Range { uint64_t first; uint64_t last; };
    for (const Range& range : {Range {146, 163}, Range {174, 213}})
        for (uint64_t slot = range.first; slot <= range.last; ++slot)
        {
            PresetRender p(slot);
            SCOPED_TRACE(p.record().name);
            p.play(sine);
            for (const std::vector<float>* out : {&p.outL, &p.outR})
                for (float v : *out)
                    ASSERT_TRUE(std::isfinite(v) && std::fabs(v) <= 1.1f);
        }
}

TEST(PresetBounds, TrainStationFeedbackLetsAnInputOffsetLevelOff)
{
    // At unity loop gain the output offset climbs by about 0.14 every 6 s
    // until the limiter holds it at 0.7.
    PresetRender p(185);
    p.play(std::vector<float>(40 * kRate, 0.01f));
    const double late = mean(p.outL, 35 * kRate, 40 * kRate);
    const double earlier = mean(p.outL, 25 * kRate, 30 * kRate);
    EXPECT_GT(late, 0.1);
    EXPECT_LT(late, 0.3);
    EXPECT_LT(late - earlier, 0.01);
}
