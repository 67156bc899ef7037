/*
 * Checks how long the engine says a preset keeps sounding once its input stops. Each case edits a
 * default record in bank slot 200, selects it and compares the tail worked out from its modules: a
 * live delay can lengthen it, while an audible generator or a closed mix loop makes it endless,
 * given as -1. The second test turns the tail into samples at the host's rate.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>

#include <cstring>
#include <functional>

#include "engine/AKov.h"
#include "engine/FactoryBank.h"
#include "engine/ModuleCodes.h"

namespace
{
// Module 0 of the default record is a "Left In" pass-through: 1.5 s.
void mix(PresetRecord& r, int from, int o, int to, float amount)
{
    // Only the sending module is switched on. A target that must be live is enabled by the caller,
    // which is the one difference between the two noise cases.
    r.moduleOn[from] = 1;
    r.modType[from][o] = kModMix;
    r.modTarget[from][o] = uint16_t(to);
    r.modAmount[from][o] = amount;
}
} // namespace

TEST(TailTime, Cases)
{
    struct Case { const char* name; std::function<void(PresetRecord&)> edit; double seconds; };
    // At 44100 Hz a delay of 88200 samples is 2 s and gives 2.5 s, while two live delays of 22050
    // samples still give 1.5 s. A mix loop with zero or NaN amounts does not count as a loop.
    const Case cases[] = {
        {"pass-through", [](PresetRecord&) {}, 1.5},
        {"one delay of 2 s", [](PresetRecord& r) { r.processType[0] = kProcessDelay; r.timeSamples[0] = 88200.0f; }, 2.5},
        {"two short delays", [](PresetRecord& r) {
             r.processType[0] = r.processType[1] = kProcessDelay;
             r.moduleOn[1] = 1;
             r.timeSamples[0] = r.timeSamples[1] = 22050.0f; }, 1.5},
        {"delay that is off", [](PresetRecord& r) { r.processType[1] = kProcessDelay; r.timeSamples[1] = 441000.0f; }, 1.5},
        {"silent sine", [](PresetRecord& r) { r.sourceType[0] = kSourceSine; r.outLevel[0][0] = 0.0f; r.outOn[0][1] = 0; }, 1.5},
        {"audible sine", [](PresetRecord& r) { r.sourceType[0] = kSourceSine; r.outLevel[0][0] = 0.0f; r.outLevel[0][1] = 0.5f; }, -1.0},
        {"sine LFO", [](PresetRecord& r) { r.sourceType[0] = kSourceSineLfo; }, 1.5},
        {"noise mixed into a live module", [](PresetRecord& r) {
             r.sourceType[0] = kSourceNoise; r.outOn[0][0] = r.outOn[0][1] = 0;
             mix(r, 0, 0, 2, 0.3f); r.moduleOn[2] = 1; }, -1.0},
        {"noise mixed into an off module", [](PresetRecord& r) {
             r.sourceType[0] = kSourceNoise; r.outOn[0][0] = r.outOn[0][1] = 0; mix(r, 0, 0, 2, 0.3f); }, 1.5},
        {"two-module mix loop", [](PresetRecord& r) { mix(r, 0, 0, 1, 0.5f); mix(r, 1, 1, 0, 0.5f); }, -1.0},
        {"self mix", [](PresetRecord& r) { mix(r, 3, 1, 3, 0.1f); }, -1.0},
        {"loop of eight", [](PresetRecord& r) { for (int m = 0; m < 8; ++m) mix(r, m, 0, (m + 1) % 8, 1.0f); }, -1.0},
        {"zero-amount loop", [](PresetRecord& r) { mix(r, 0, 0, 1, 0.0f); mix(r, 1, 1, 0, 0.0f); }, 1.5},
        {"NaN-amount self mix", [](PresetRecord& r) { mix(r, 2, 0, 2, NAN); }, 1.5},
        {"target out of range", [](PresetRecord& r) { mix(r, 0, 0, 8, 1.0f); r.modTarget[0][0] = 0xFFFF; mix(r, 1, 0, 9, 1.0f); }, 1.5},
    };
    for (const Case& c : cases)
    {
        AKov engine(nullptr);
        PresetRecord& r = engine.bank[200];
        std::memset(&r, 0, sizeof(r));
        writeDefaultRecord(&r, 0x0300, 44100, 2);
        // The edit comes before the selection because the stored tailSeconds is compared too.
        c.edit(r);
        engine.selectProgram(200, 0);
        EXPECT_DOUBLE_EQ(engine.computeTailSeconds(), c.seconds) << c.name;
        // An endless tail is -1 from the computation but 0 in the stored field.
        EXPECT_DOUBLE_EQ(engine.tailSeconds, c.seconds < 0 ? 0.0 : c.seconds) << c.name;
    }
}

TEST(TailTime, SamplesAtHostRate)
{
    AKov engine(nullptr);
    PresetRecord& r = engine.bank[200];
    std::memset(&r, 0, sizeof(r));
    writeDefaultRecord(&r, 0x0300, 44100, 2);
    r.moduleOn[0] = 1;
    r.processType[0] = kProcessDelay;
    r.timeSamples[0] = 88200.0f;
    r.sampleRate = 44100;
    engine.selectProgram(200, 0);
    engine.setSampleRate(48000.0f);
    // 2.5 s at the host's 48000 Hz, not at the record's 44100 Hz.
    EXPECT_EQ(engine.getTailSamples(), 120000);
    r.sampleRate = 0; // corrupt record: the tail saturates instead of overflowing
    EXPECT_EQ(engine.getTailSamples(), INT32_MAX);
    r.sampleRate = 44100;
    r.sourceType[0] = kSourceSaw;
    // The saw makes the tail endless, which is given as 0 samples.
    EXPECT_EQ(engine.getTailSamples(), 0);
}
