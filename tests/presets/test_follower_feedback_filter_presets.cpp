// The Envelope Follower, Feedback and Filter Effects categories as stored:
// the fields their modules derive from one value, the sliders' agreement
// with their targets, and the records' edge cases.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/AKov.h"
#include "engine/ModuleCodes.h"
#include "presets/FactoryCategories.h"
#include "tests/presets/PresetRender.h"

namespace
{
// Slots 54 to 104, the end being exclusive, index both the raw bank and PresetRender. The Stored
// tests read records just as the fill functions write them; the Selected tests go through
// PresetRender, where the slider values have already reached their targets. A field can therefore
// rightly differ between the two groups.
constexpr uint64_t kFirstSlot = 54;
constexpr uint64_t kEndSlot = 105;

// The three categories written into their slots of a zero bank, unprepared.
std::vector<PresetRecord> storedBank()
{
    std::vector<PresetRecord> bank(kEndSlot);
    // Bytes the fill functions leave unwritten read as zero, which the end-mark and counter checks
    // rely on.
    std::memset(bank.data(), 0, bank.size() * sizeof(PresetRecord));
    // Each fill function returns the next free slot, so the calls must stay in this order. A
    // preset added or dropped shifts all later slots, and the end check catches it before the
    // fixed slot numbers mislead.
    uint64_t next = fillEnvelopeFollowerCategory(bank.data(), kFirstSlot);
    next = fillFeedbackCategory(bank.data(), next);
    EXPECT_EQ(fillFilterEffectsCategory(bank.data(), next), kEndSlot);
    return bank;
}

uint32_t bitsOf(float value)
{
    // Comparing bits allows no rounding tolerance and tells 0.0 from -0.0, which == would not.
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// The two sliders stored at a value their targets do not hold yet.
bool storedApartFromTargets(const PresetRecord& r, int k)
{
    // Slider indexes count from zero, so these are EnvRemover's first slider and the CMaj chimes'
    // third.
    return (k == 0 && std::strcmp(r.name, "EnvRemover") == 0) ||
           (k == 2 && std::strcmp(r.name, "VelvetChimes - CMaj") == 0);
}
} // namespace

TEST(StoredFollowerFeedbackFilterPresets, ModulesHoldWhatTheirProcessValueGives)
{
    const std::vector<PresetRecord> bank = storedBank();
    for (uint64_t slot = kFirstSlot; slot < kEndSlot; ++slot)
    {
        const PresetRecord& r = bank[slot];
        for (int m = 0; m < kModuleCount; ++m)
        {
            SCOPED_TRACE(std::string(r.name) + " module " + std::to_string(m + 1));
            const uint16_t process = r.processType[m];
            if (process == kProcessNone || process == 0)
                continue;
            // The one display value is stored in five fields, as the setter stores it.
            const float v = r.filterFreq[m];
            EXPECT_EQ(bitsOf(r.quantSemitone[m]), bitsOf(v));
            EXPECT_EQ(bitsOf(r.dcOffset[m]), bitsOf(0.01f * v));
            EXPECT_EQ(bitsOf(r.phaseShape[m]), bitsOf(0.01f * v));
            // A value of 50 gives about 2205 samples, 50 ms at 44.1 kHz. The product must stay in
            // float and in this order, since regrouping can change the last bit and fail the
            // comparison.
            EXPECT_EQ(bitsOf(r.timeSamples[m]), bitsOf(0.001f * v * 44100.0f));
            if (process == kProcessPower)
            {
                EXPECT_EQ(bitsOf(r.power[m]), bitsOf(v));
            }
            if (process == kProcessEnvFollow)
            {
                // The coefficient is a half-life: multiplied in timeSamples times, it leaves one
                // half. For 2205 samples it is about 0.999686. The work is done in double and
                // rounded to float once, at the end.
                EXPECT_EQ(bitsOf(r.decayCoef[m]),
                          bitsOf(float(std::exp(std::log(0.5) / double(r.timeSamples[m])))));
            }
        }
        // Run-time counters are zero but for the three channels stored mid-count.
        for (int m = 0; m < kModuleCount; ++m)
            for (int c = 0; c < kChannelCount; ++c)
            {
                const bool gated = std::strcmp(r.name, "Drums Gate Bass") == 0 && m == 6 && c == 1;
                const bool counting = (std::strcmp(r.name, "EnvRemover") == 0 ||
                                       std::strcmp(r.name, "Simple Compressor") == 0) && m == 2;
                EXPECT_EQ(r.ampModInputs[m][c], gated ? 14196 : counting ? 1 : 0) << r.name << " " << m;
                EXPECT_EQ(r.trackedFilterInputs[m][c] | r.trackedFreqInputs[m][c], 0) << r.name;
            }
    }
}

TEST(StoredFollowerFeedbackFilterPresets, EverySliderTargetHoldsWhatTheSetterStoresForTheSliderValue)
{
    const std::vector<PresetRecord> bank = storedBank();
    AKov engine(nullptr);
    int differing = 0;
    for (uint64_t slot = kFirstSlot; slot < kEndSlot; ++slot)
    {
        const PresetRecord& stored = bank[slot];
        for (int k = 0; k < kSliderCount; ++k)
            for (int j = 0; j < kSliderTargetCount && stored.sliderTarget[k][j] != 0; ++j)
            {
                // Each target starts from a fresh copy, so one setter call cannot hide or disturb
                // the result of another.
                PresetRecord r = stored;
                engine.currentRecord = &r;
                // Narrowing to a signed 16-bit value makes a code with its top bit set negative
                // before the module and parameter are split out.
                const int64_t code = int16_t(stored.sliderTarget[k][j]);
                engine.applyModuleParam(uint64_t(AKov::targetModule(code)), AKov::targetParam(code),
                                        stored.sliderCurrent[k] * stored.sliderScale[k][j]);
                // The setter also sizes the delay lines; that belongs to the preparation.
                r.delayBufferSize = stored.delayBufferSize;
                // Comparing the whole record also catches a setter that changes some field other
                // than the target's own.
                const bool same = std::memcmp(&r, &stored, sizeof(PresetRecord)) == 0;
                if (storedApartFromTargets(stored, k))
                {
                    EXPECT_FALSE(same) << stored.name << " slider " << k + 1;
                    ++differing;
                }
                else
                {
                    EXPECT_TRUE(same) << stored.name << " slider " << k + 1 << " target " << j;
                }
            }
    }
    // The engine outlives the loop's local copies, so the pointer to the last one is cleared
    // rather than left dangling.
    engine.currentRecord = nullptr;
    // Two targets differ in EnvRemover and eight in the CMaj chimes. The count also fails if a
    // renamed preset stops matching the exceptions.
    EXPECT_EQ(differing, 2 + 8);
}

TEST(StoredFollowerFeedbackFilterPresets, EdgeCasesOfTheRecords)
{
    const std::vector<PresetRecord> bank = storedBank();
    const PresetRecord& amaj = bank[98];
    ASSERT_STREQ(amaj.name, "VelvetChimes - AMaj");
    // A full row has no zero to stop at, so code walking the targets must also stop at
    // kSliderTargetCount.
    for (int j = 0; j < kSliderTargetCount; ++j)
        EXPECT_NE(amaj.sliderTarget[3][j], 0) << "sixteen targets without an end mark, entry " << j;
    EXPECT_EQ(amaj.sliderTarget[4][0], 0);
    EXPECT_EQ(amaj.sliderName[4][0], '\0');

    const PresetRecord& remover = bank[62];
    ASSERT_STREQ(remover.name, "EnvRemover");
    for (int m : {3, 5, 6, 7})
        EXPECT_EQ(remover.moduleOn[m], 0) << m;
    // Module 7 is switched off, yet its settings are still stored and must be kept.
    EXPECT_EQ(remover.sourceType[6], kSourceSaw);
    EXPECT_EQ(remover.frequency[6], 0.0f);
    EXPECT_EQ(remover.phaseOffset[6], 3.1415927f);
    EXPECT_EQ(remover.modType[6][0], kModMix);
    EXPECT_EQ(remover.modTarget[6][0], 4);
    // The slider's 50.03 ms would be about 2206.3 samples, but the target holds 2205, which is 50
    // ms. This is the mismatch the slider test expects.
    EXPECT_EQ(remover.sliderCurrent[0], 50.03f);
    EXPECT_EQ(remover.timeSamples[0], 2205.0f);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(remover.sliderScale[k][15], 1.0f) << "scale after the end mark of slider " << k + 1;

    const PresetRecord& compressor = bank[65];
    ASSERT_STREQ(compressor.name, "Simple Compressor");
    EXPECT_EQ(compressor.moduleOn[3], 0);
    EXPECT_EQ(compressor.sourceType[3], 0);

    struct Text { uint64_t slot; const char* actual; const char* expected; };
    // The trailing space in "Filter Q " and the double space after 'sounds' belong to the stored
    // text and must not be tidied.
    const Text texts[] = {
        {96, bank[96].sliderName[2], "Filter Q "},
        {56, bank[56].description,
         "An envelope follower detects 's' sounds  from the highpassed speech input. The resulting signal is used "
         "to lowpass the input and attenuate sibilants."},
        {54, bank[54].category, "Envelope Follower"},
        {77, bank[77].category, "Feedback"},
        {104, bank[104].category, "Filter Effects"},
    };
    for (const Text& t : texts)
        EXPECT_STREQ(t.actual, t.expected) << "slot " << t.slot;
    for (uint64_t slot = kFirstSlot; slot < kEndSlot; ++slot)
        EXPECT_EQ(bank[slot].flags, 0x0302) << bank[slot].name;
}

TEST(SelectedFollowerFeedbackFilterPresets, SelectionPlaysTheSliderValuesOfTheTwoDifferingPresets)
{
    PresetRender remover(62);
    // Selection has replaced the stored 2205 with the slider's value. Exact equality works because
    // the expression multiplies in the setter's order.
    EXPECT_EQ(remover.record().timeSamples[0], 0.001f * 50.03f * 44100.0f);
    EXPECT_EQ(remover.record().timeSamples[1], 0.001f * 50.03f * 44100.0f);
    PresetRender chimes(100);
    ASSERT_STREQ(chimes.record().name, "VelvetChimes - CMaj");
    // The slider is a percentage, so 85.041 becomes about 0.85 in every module.
    for (int m = 0; m < kModuleCount; ++m)
        EXPECT_EQ(chimes.record().modAmount[m][0], 0.01f * 85.041f) << m;
}

// A dry module at level 0 still counts among the modules on an output, and a
// negative level plays its module inverted.
TEST(SelectedFollowerFeedbackFilterPresets, OutputDivisorAndInvertedLevels)
{
    const std::vector<float> tone = sineSignal(22050, 1000.0f, 0.3f);
    PresetRender lisper(63);
    ASSERT_STREQ(lisper.record().name, "Lisper");
    lisper.play(tone);
    // Only the second quarter second is measured, leaving out the onset.
    const double counted = rms(lisper.outL, 11025, 22050);
    PresetRender withoutDry(63);
    // The silent module is switched off after selection and before playing. With two modules
    // counted the sum is halved; with one it is not, hence the ratio of 2.
    withoutDry.record().moduleOn[7] = 0;
    withoutDry.play(tone);
    EXPECT_NEAR(rms(withoutDry.outL, 11025, 22050) / counted, 2.0, 0.02);

    PresetRender inverted(70);
    ASSERT_STREQ(inverted.record().name, "Echo/Feedback 3");
    inverted.play(tone);
    double worst = 0.0, loudest = 0.0;
    for (size_t i = 0; i < tone.size(); ++i)
    {
        // If one side is the other inverted, left plus right cancels to nearly zero at each
        // sample.
        worst = std::max(worst, double(std::fabs(inverted.outL[i] + inverted.outR[i])));
        loudest = std::max(loudest, double(std::fabs(inverted.outL[i])));
    }
    // Silence would also cancel perfectly, so the output must first be shown to be audible.
    EXPECT_GT(loudest, 0.01);
    EXPECT_LT(worst, 1e-6 * loudest + 1e-9);
}

// Loud sustained input drives the follower-fed loops above unity gain; the
// output stage keeps every preset finite and inside its clip.
TEST(SelectedFollowerFeedbackFilterPresets, LoudSustainedSineStaysBounded)
{
    const std::vector<float> loud = sineSignal(6 * 44100, 440.0f, 0.9f);
    for (uint64_t slot = kFirstSlot; slot < kEndSlot; ++slot)
    {
        PresetRender p(slot);
        SCOPED_TRACE(p.record().name);
        // A fixed seed makes presets that use noise give the same output on each run.
        p.engine->dsp->noise.seed(5);
        p.play(loud);
        // ASSERT leaves the whole test at the first bad sample, so later presets are not tried,
        // but a runaway loop does not flood the log.
        for (const std::vector<float>* out : {&p.outL, &p.outR})
            for (float v : *out)
                ASSERT_TRUE(std::isfinite(v) && std::fabs(v) <= 1.1f);
    }
}
