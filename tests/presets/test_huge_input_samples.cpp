// One huge input sample, as a faulty host may send one, played through
// factory programs of several kinds: within 3 s the output sounds as it does
// without it.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/presets/PresetRender.h"

TEST(HugeInputSamples, FactoryProgramsSoundAgainWithinThreeSeconds)
{
    struct Program { uint64_t slot; const char* name; };
    const Program programs[] = {{23, "Simple Chorus"}, {42, "Wenzo Echo"}, {58, "EnvFol -> Comb Filter"},
                                {65, "Simple Compressor"}, {68, "Echo/Feedback 1"}, {93, "Swept Lowpass"}};
    const std::vector<float> clean = noiseSignal(samplesAt(4.5), 0.5f, 7);
    const size_t at = samplesAt(1.0);
    for (const Program& p : programs)
    {
        PresetRender twin(p.slot);
        ASSERT_STREQ(twin.record().name, p.name);
        twin.play(clean, clean);
        const double expected = rms(twin.outL, at + samplesAt(2.5), at + samplesAt(3.0));
        ASSERT_GT(expected, 0.01) << p.name;
        // Beyond 60 dB above full scale a fault; at the bound the limiter's.
        for (float value : {3.0e38f, -1.0e20f, 1.0e10f, 1000.0f})
        {
            SCOPED_TRACE(testing::Message() << p.name << ", one sample of " << value);
            std::vector<float> left = clean;
            left[at] = value;
            PresetRender hit(p.slot);
            hit.play(left, clean);
            for (size_t i = 0; i < left.size(); ++i)
                ASSERT_LE(std::fabs(hit.outL[i]), 1.1f) << "sample " << i;
            const double got = rms(hit.outL, at + samplesAt(2.5), at + samplesAt(3.0));
            EXPECT_GT(got, 0.5 * expected);
            EXPECT_LT(got, 2.0 * expected);
        }
    }
}
