// Granular, Multitap and Pan Effects records against their sliders: in the
// bank a target's field already holds what the setter stores for the
// slider's value, save the few records whose selection rewrites them.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/AKov.h"
#include "engine/ModuleCodes.h"

namespace
{
// Bank records are checked against what the engine writes, either by running the setter on a copy
// of a record or by selecting a program and reading the record that becomes current. The setter
// works on whatever currentRecord points to, so the agreement test aims that pointer at its copy
// before the call and clears it afterwards. Targets that selection rewrites are expected to
// disagree in the bank, and a second test pins the values they take once selected. The rest pins
// stored bytes, a loop gain and fields that selection must leave alone. Module indices in the code
// start at zero, while failure messages count from one.
constexpr uint64_t kEchoVerb = 175;
constexpr uint64_t kShroedVerb1 = 183;
constexpr uint64_t kTrainStation = 185;
constexpr uint64_t kReverseStutter = 161;

// Gives 58 slots in ascending order, 18 from the first range and 40 from the second; 164 to 173
// are left out.
std::vector<uint64_t> newSlots()
{
    std::vector<uint64_t> slots;
    for (uint64_t s = 146; s <= 163; ++s)
        slots.push_back(s);
    for (uint64_t s = 174; s <= 213; ++s)
        slots.push_back(s);
    return slots;
}

// Comparing bits is stricter than comparing floats: -0 and 0 are equal as floats but differ here,
// and a NaN matches itself if its bits are the same. Copying with memcpy avoids the undefined
// behaviour of reading a float through an integer pointer.
uint32_t bitsOf(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// The fields the module's process (or source) reads for a target, as bits;
// a module that is off reads none.
std::vector<uint32_t> readFields(const PresetRecord& r, int m, int64_t param)
{
    if (r.moduleOn[m] == 0)
        return {};
    const uint16_t process = r.processType[m];
    switch (param)
    {
    case kParamFrequency: return {bitsOf(r.frequency[m])};
    case kParamPhase:
        // The same parameter code lands in a different field for a pitch tracker, so the process
        // type has to be read before the field is chosen.
        return {process == kProcessPitchTrack ? bitsOf(r.pitchInterval[m]) : bitsOf(r.phaseOffset[m])};
    case kParamProcessValue1:
        switch (process)
        {
        // One slider value determines two fields here, and both must match for the target to
        // agree.
        case kProcessEnvFollow: return {bitsOf(r.timeSamples[m]), bitsOf(r.decayCoef[m])};
        case kProcessDelay:
        case kProcessSampleHold: return {bitsOf(r.timeSamples[m])};
        case kProcessPitchTrack: return {uint32_t(r.pitchMaxPeriod[m])};
        case kProcessQuantize: return {bitsOf(r.quantSemitone[m])};
        case kProcessDcOffset: return {bitsOf(r.dcOffset[m])};
        case kProcessPhaseShape: return {bitsOf(r.phaseShape[m])};
        case kProcessPower: return {bitsOf(r.power[m])};
        case kProcessLowPass:
        case kProcessHighPass:
        case kProcessBandPass: return {bitsOf(r.filterFreq[m])};
        default: return {};
        }
    case kParamProcessValue2:
        switch (process)
        {
        case kProcessEnvFollow: return {bitsOf(r.envThreshold[m])};
        case kProcessPitchTrack: return {uint32_t(r.pitchMinPeriod[m])};
        case kProcessLowPass:
        case kProcessHighPass:
        case kProcessBandPass: return {bitsOf(r.filterQ[m])};
        default: return {};
        }
    case kParamModAmountA: return {bitsOf(r.modAmount[m][0])};
    case kParamModAmountB: return {bitsOf(r.modAmount[m][1])};
    case kParamOutLevelL: return {bitsOf(r.outLevel[m][0])};
    case kParamOutLevelR: return {bitsOf(r.outLevel[m][1])};
    // An unlisted parameter gives an empty list for both records, so it counts as agreement. A new
    // parameter code needs a case here before the test can notice a mismatch in it.
    default: return {};
    }
}

// Selection rewrites these targets (the stored values are kept as given).
bool rewrittenAtSelection(uint64_t slot, int slider, int module)
{
    // The module numbers are zero-based, so 4 to 6 appear as modules 5 to 7 in the failure
    // messages.
    if (slot == kEchoVerb)
        return slider == 0 && module >= 4 && module <= 6;
    if (slot == kShroedVerb1)
        return slider <= 1 && module >= 1 && module <= 5;
    return false;
}

// The caller owns the engine and keeps it alive while reading through currentRecord.
std::unique_ptr<AKov> selected(uint64_t slot)
{
    auto engine = std::make_unique<AKov>(nullptr);
    engine->createDspState();
    engine->selectProgram(slot, 1);
    return engine;
}
} // namespace

TEST(FactorySliderAgreement, BankTargetsHoldWhatTheSetterStoresForTheSliderValue)
{
    AKov engine(nullptr);
    int checked = 0;
    for (uint64_t slot : newSlots())
    {
        // A copy, so the reference values stay fixed while the setter runs.
        const PresetRecord stored = engine.bank[slot];
        SCOPED_TRACE(stored.name);
        for (int k = 0; k < kSliderCount; ++k)
            for (int j = 0; j < kSliderTargetCount && stored.sliderTarget[k][j] != 0; ++j)
            {
                // Going through int16_t makes a code with its top bit set negative before it is
                // widened to 64 bits.
                const int64_t code = int16_t(stored.sliderTarget[k][j]);
                const int m = int(AKov::targetModule(code));
                const int64_t param = AKov::targetParam(code);
                PresetRecord probe = stored;
                // The setter's writes land in the probe, which starts equal to the stored record,
                // so a field that differs afterwards was changed by this one call.
                engine.currentRecord = &probe;
                engine.applyModuleParam(uint64_t(m), param, stored.sliderCurrent[k] * stored.sliderScale[k][j]);
                // The probe dies at the end of this pass, and the pointer would dangle without
                // this.
                engine.currentRecord = nullptr;
                const bool agrees = readFields(probe, m, param) == readFields(stored, m, param);
                // The check works both ways: an ordinary target must agree, and a listed exception
                // must disagree. An exception whose stored value is brought into line with its
                // slider therefore fails until it is taken off the list.
                EXPECT_EQ(agrees, !rewrittenAtSelection(slot, k, m))
                    << "slider " << char('A' + k) << " target " << j << " (module " << m + 1 << ", parameter "
                    << param << ")";
                ++checked;
            }
    }
    // Without a minimum count, empty target lists would let the test pass with nothing compared.
    EXPECT_GT(checked, 400) << "the loop reached the targets";
}

TEST(FactorySliderAgreement, SelectionWritesTheSlidersIntoTheRewrittenTargets)
{
    struct Case { uint64_t slot; int module; float timeSamples; float modAmountA; };
    // A zero modAmountA means that the row checks the time only.
    const Case cases[] = {
        {kEchoVerb, 4, 42274.6f, 0.0f},          {kEchoVerb, 5, 42274.6f, 0.0f},
        {kEchoVerb, 6, 58227.3f, 0.0f},          {kShroedVerb1, 1, 7393.2f, 0.7644444f},
        {kShroedVerb1, 2, 7912.1f, 0.7466666f},  {kShroedVerb1, 3, 8690.3f, 0.7111111f},
        {kShroedVerb1, 4, 9209.1f, 0.6933333f},  {kShroedVerb1, 5, 10117.1f, 0.6577778f},
    };
    for (const Case& c : cases)
    {
        // A separate engine with no program selected supplies the values as stored.
        AKov bank(nullptr);
        auto engine = selected(c.slot);
        const PresetRecord& r = *engine->currentRecord;
        SCOPED_TRACE(std::string(r.name) + " module " + std::to_string(c.module + 1));
        // The stored time must differ from the selected one, or the next check could pass without
        // selection having written anything.
        EXPECT_NE(bank.bank[c.slot].timeSamples[c.module], r.timeSamples[c.module]);
        // The expected times are rounded to one decimal, which can put them off by 0.05.
        EXPECT_NEAR(r.timeSamples[c.module], c.timeSamples, 0.06f);
        if (c.modAmountA != 0.0f)
        {
            EXPECT_NEAR(r.modAmount[c.module][0], c.modAmountA, 1e-6f);
        }
    }

    // "Reverse Stutter" aims sliders A and B at module 4, which stays off.
    auto engine = selected(kReverseStutter);
    const PresetRecord& r = *engine->currentRecord;
    // The agreement test reads no fields of a module that is off, so these targets are checked
    // here: selection still writes both slider values, unscaled, into the module.
    EXPECT_EQ(r.moduleOn[3], 0);
    EXPECT_EQ(r.frequency[3], r.sliderCurrent[0]);
    EXPECT_EQ(r.filterFreq[3], r.sliderCurrent[1]);
}

TEST(FactorySliderAgreement, TrainStationFeedbackStaysBelowUnityLoopGain)
{
    AKov bank(nullptr);
    const PresetRecord& r = bank.bank[kTrainStation];
    ASSERT_STREQ(r.sliderName[3], "Feedback");
    EXPECT_EQ(r.sliderMax[3], 250.0f);
    EXPECT_EQ(r.sliderCurrent[3], 245.0f);
    // Loop gain at DC: low-pass 0.5, four Mix inputs at 1/4, and the three
    // returns the slider sets.
    const float returns = r.modAmount[5][1] + r.modAmount[4][1] + r.modAmount[7][0];
    // The fixed factors multiply to 0.125, so the returns must sum to 7.84 to give 0.98. A sum of
    // 8 would reach unity, where an offset no longer dies away.
    EXPECT_NEAR(0.5f * 0.25f * returns, 0.98f, 1e-4f);
}

TEST(FactoryRecordEdges, StoredBytesAndValuesReadBackAsGiven)
{
    AKov engine(nullptr);
    const PresetRecord* b = engine.bank;

    // The degree sign is the Mac Roman byte 0xA1, the name's 13th byte.
    for (uint64_t slot : {149, 155, 156})
    {
        SCOPED_TRACE(b[slot].name);
        // strlen counts bytes: "Init Phase1 " takes 12 and the sign one more. Saving the name as
        // UTF-8 would make the sign two bytes and the length 14.
        EXPECT_EQ(std::strlen(b[slot].sliderName[slot == 149 ? 3 : 1]), 13u);
        EXPECT_STREQ(b[slot].sliderName[slot == 149 ? 3 : 1], "Init Phase1 \xA1");
    }

    struct Bits { uint64_t slot; const char* field; uint32_t actual; uint32_t expected; };
    // Bit patterns keep neighbouring floats apart: 0xC2480000 is -50 and 0xC2480001 is the next
    // float below it, a difference that a tolerance would hide.
    const Bits bits[] = {
        {161, "sliderMax[1] (-0)", bitsOf(b[161].sliderMax[1]), 0x80000000},
        {161, "sliderCurrent[1]", bitsOf(b[161].sliderCurrent[1]), 0xC0000002},
        {146, "power[0]", bitsOf(b[146].power[0]), 0xC2480000},
        {148, "power[0]", bitsOf(b[148].power[0]), 0xC2480001},
        {160, "frequency[0]", bitsOf(b[160].frequency[0]), 0x3EFFFFFF},
        {205, "pitchInterval[0]", bitsOf(b[205].pitchInterval[0]), 0x44A56000},
        {198, "frequency[5]", bitsOf(b[198].frequency[5]), bitsOf(-12.000001f)},
    };
    for (const Bits& c : bits)
        EXPECT_EQ(c.actual, c.expected) << b[c.slot].name << " " << c.field;

    struct Counters { uint64_t slot; int module; uint16_t left; uint16_t right; };
    const Counters counters[] = {{159, 2, 1, 1}, {159, 6, 1, 1}, {160, 2, 1, 1},
                                 {160, 6, 1, 1}, {199, 0, 1, 34816}, {199, 1, 1, 1}};
    for (const Counters& c : counters)
    {
        EXPECT_EQ(b[c.slot].ampModInputs[c.module][0], c.left) << b[c.slot].name << " module " << c.module + 1;
        EXPECT_EQ(b[c.slot].ampModInputs[c.module][1], c.right) << b[c.slot].name << " module " << c.module + 1;
    }

    // Only "ShroedVerb 1" stores scales after its end marks (sliders A-D).
    for (uint64_t slot : newSlots())
        for (int k = 0; k < kSliderCount; ++k)
        {
            int j = 0;
            // Stops at the end mark, so the loop below covers the mark's own entry and those after
            // it, and nothing when the list is full.
            while (j < kSliderTargetCount && b[slot].sliderTarget[k][j] != 0)
                ++j;
            const float expected = (slot == kShroedVerb1 && k < 4) ? 1.0f : 0.0f;
            for (; j < kSliderTargetCount; ++j)
                ASSERT_EQ(b[slot].sliderScale[k][j], expected) << b[slot].name << " slider " << k << " entry " << j;
        }

    // The stray spaces and the split word belong to the stored text, so tidying them breaks these
    // checks.
    EXPECT_STREQ(b[183].sliderName[2], "Feed- forward");
    EXPECT_STREQ(b[178].sliderName[0], " Delay Time ms");
    EXPECT_STREQ(b[178].sliderName[1], "Feed forward ");
    EXPECT_STREQ(b[205].sliderName[1], "PitchTrk  Hi hz");
    EXPECT_STREQ(b[199].description, "This periodically  inverts the phase of one or both channels. To keep one "
                                     "channel fixed, set its Rate slider to 0. Set Phases to either 100 or -100.");
}

TEST(FactoryRecordEdges, SelectionKeepsProcessCodeZeroAndThePitchTrackerState)
{
    struct Zero { uint64_t slot; int module; };
    // Each of these modules must come out of selection switched on and with code 0, so zero cannot
    // be taken to mean that the module is off.
    const Zero zeros[] = {{189, 7}, {190, 7}, {195, 7}, {201, 4}, {201, 5}, {193, 5}, {157, 3}, {163, 7}};
    for (const Zero& z : zeros)
    {
        auto engine = selected(z.slot);
        const PresetRecord& r = *engine->currentRecord;
        EXPECT_EQ(r.moduleOn[z.module], 1) << r.name << " module " << z.module + 1;
        EXPECT_EQ(r.processType[z.module], 0) << r.name << " module " << z.module + 1;
    }

    auto engine = selected(205);
    const PresetRecord& r = *engine->currentRecord;
    ASSERT_STREQ(r.name, "PitchTrack->Pan");
    // Exact equality is intended for the phases and tracked frequencies: a selection that reset or
    // recomputed them, even by a rounding step, would fail.
    for (int c = 0; c < kChannelCount; ++c)
        EXPECT_EQ(r.oscPhase[0][c], 8.726646f);
    EXPECT_EQ(r.trackedFreq[0][0], 188.46153f);
    EXPECT_EQ(r.trackedFreq[0][1], 297.97296f);

    // "M-S Decoder" uses two sliders; the host sees the others unused.
    auto decoder = selected(202);
    ASSERT_STREQ(decoder->currentRecord->name, "M-S Decoder");
    // Every slider is asked, so the test fails if a used one is hidden as well as if an unused one
    // is shown.
    for (uint64_t k = 0; k < uint64_t(kSliderCount); ++k)
        EXPECT_EQ(decoder->isSliderUsed(k), k < 2) << "slider " << k;
}
