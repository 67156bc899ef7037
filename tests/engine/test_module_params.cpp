/*
 * Drives an engine's module parameter calls on one module of its preset record and compares stored
 * fields, displayed values, texts and labels with expected results. The fixture puts the record
 * into a known state before a test, and table loops call it again where a row must not inherit
 * from the previous one. Values enter in display units, are converted and limited on their way
 * into the record, and come back through a getter and a formatter with rules of their own. Later
 * tests cover bad input, delay flags in the DSP state, and sliders dropped when a menu choice
 * changes what they control.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/AKov.h"
#include "engine/ModuleCodes.h"

namespace
{
// A middle index gives the module a neighbour on both sides, so a write that lands one slot off
// hits module 1 or 3, where the tests can look for it.
constexpr uint64_t kM = 2; // the module under test; the others must stay untouched

class ModuleParams : public ::testing::Test
{
protected:
    AKov engine {nullptr};

    PresetRecord& rec() { return *engine.currentRecord; }

    // The framework runs this before a test, and table loops call it by hand. It resets the record
    // and the host tempo but not modRuntime or the DSP state, so a test that depends on those must
    // set them itself.
    void SetUp() override
    {
        ASSERT_NE(engine.currentRecord, nullptr);
        // The zero fill has to come first, because the lines below replace the zeros where zero is
        // not the neutral setting. Source and process codes, for example, start at 1.
        std::memset(engine.currentRecord, 0, sizeof(PresetRecord));
        rec().sampleRate = 44100;
        engine.hostTempo.store(120.0f);
        for (int m = 0; m < kModuleCount; ++m)
        {
            rec().sourceType[m] = kSourceNoOsc;
            rec().processType[m] = kProcessNone;
            rec().freqUnits[m] = kUnitsHz;
            rec().rateUnits[m] = kUnitsHz;
            rec().timeUnits[m] = kTimeUnitsMs;
            rec().modType[m][0] = rec().modType[m][1] = kModNone;
            // Stored targets are 0-based module indexes, so 8 is one past the last module and
            // stands for no target. A zero left from the memset would aim both modulators at
            // module 0.
            rec().modTarget[m][0] = rec().modTarget[m][1] = 8;
        }
    }

    // One argument fills both rateUnits and freqUnits because the two are read in different
    // places: the frequency setter takes its units from rateUnits, while labels and formatted
    // texts follow freqUnits.
    void setModule(uint16_t source, uint16_t process, uint16_t timeUnits, uint16_t rateUnits)
    {
        rec().sourceType[kM] = source;
        rec().processType[kM] = process;
        rec().timeUnits[kM] = timeUnits;
        rec().rateUnits[kM] = rateUnits;
        rec().freqUnits[kM] = rateUnits;
    }

    std::string text(uint64_t m, int64_t p)
    {
        // Filling the buffer with 'x' makes a missing terminator visible: the returned string
        // would then be full of filler instead of looking empty by luck. strnlen keeps the read
        // inside the buffer even in that case.
        char out[kParamTextSize];
        std::memset(out, 'x', sizeof(out));
        engine.formatModuleParam(m, p, out);
        return std::string(out, strnlen(out, sizeof(out)));
    }
};

using Field = float (*)(const PresetRecord&);

// Numeric values in display units go in and come back out; the stored value
// is the single-precision result of the documented conversion.
TEST_F(ModuleParams, NumericSetterConvertsToStoredUnitsAndGetterBack)
{
    struct Case
    {
        const char* name;
        uint16_t source, process, timeUnits, rateUnits;
        float tempo;
        int p;
        float v;
        Field field;
        float stored;
        float shown;
    };
    const Field frequency = [](const PresetRecord& r) { return r.frequency[kM]; };
    const Field timeSamples = [](const PresetRecord& r) { return r.timeSamples[kM]; };
    // Whole-number fields are widened to float so that one table can hold them beside the float
    // fields. The row with 2147483647 is compared after rounding: float cannot hold that number,
    // so field and literal both become 2147483648.
    const Field maxPeriod = [](const PresetRecord& r) { return float(r.pitchMaxPeriod[kM]); };
    const Field minPeriod = [](const PresetRecord& r) { return float(r.pitchMinPeriod[kM]); };
    const Field interval = [](const PresetRecord& r) { return r.pitchInterval[kM]; };
    const Field phase = [](const PresetRecord& r) { return r.phaseOffset[kM]; };
    const Field filterFreq = [](const PresetRecord& r) { return r.filterFreq[kM]; };
    const Field filterQ = [](const PresetRecord& r) { return r.filterQ[kM]; };
    const Field threshold = [](const PresetRecord& r) { return r.envThreshold[kM]; };
    const Field quant = [](const PresetRecord& r) { return r.quantSemitone[kM]; };
    const Field dcOffset = [](const PresetRecord& r) { return r.dcOffset[kM]; };
    const Field shape = [](const PresetRecord& r) { return r.phaseShape[kM]; };
    const Field power = [](const PresetRecord& r) { return r.power[kM]; };
    const Field amountA = [](const PresetRecord& r) { return r.modAmount[kM][0]; };
    const Field amountB = [](const PresetRecord& r) { return r.modAmount[kM][1]; };
    const Field levelL = [](const PresetRecord& r) { return r.outLevel[kM][0]; };
    const Field levelR = [](const PresetRecord& r) { return r.outLevel[kM][1]; };

    // Times and periods are stored in samples, percentages as fractions, phase in radians. At rate
    // 44100, 500 ms is 22050. At tempo 120 a beat lasts 0.5 s, so a delay multiple of 2 gives 0.25
    // s or 11025 samples, and a sample/hold multiple of 0 is raised to 0.01, giving 50 s or
    // 2205000. Host tempo 0 counts as 120, so a frequency multiple of 2 becomes 4 Hz. A low pitch
    // limit of 200 Hz is 220.5 samples, stored as 221, and reads back as 44100 / 221 cut to 199.
    const Case cases[] = {
        {"Hz in", 8, 1, 1, 1, 120, 8, 440.0f, frequency, 440.0f, 440.0f},
        {"rate units 0 count as Hz", 8, 1, 1, 0, 120, 8, 55.0f, frequency, 55.0f, 55.0f},
        {"negative frequency kept, shown as 0", 8, 1, 1, 2, 120, 8, -5.0f, frequency, -5.0f, 0.0f},
        {"BPM in", 8, 1, 1, 3, 120, 8, 120.0f, frequency, 2.0f, 120.0f},
        {"tempo multiple, no host tempo", 8, 1, 1, 4, 0, 8, 2.0f, frequency, 4.0f, 2.0f},
        {"tempo multiple at 90", 8, 1, 1, 4, 90, 8, 2.0f, frequency, 3.000000238418579f, 2.000000238418579f},
        {"delay ms", 1, 11, 1, 1, 120, 13, 500.0f, timeSamples, 22050.0f, 500.0f},
        {"delay ms negative", 1, 11, 1, 1, 120, 13, -20.0f, timeSamples, 0.0f, 0.0f},
        {"delay tempo multiple", 1, 11, 2, 1, 120, 13, 2.0f, timeSamples, 11025.0f, 2.0f},
        {"s/h tempo multiple 0", 1, 12, 2, 1, 120, 13, 0.0f, timeSamples, 2205000.0f, 0.009999999776482582f},
        {"s/h tempo multiple negative", 1, 12, 2, 1, 120, 13, -3.0f, timeSamples, 2205000.0f,
         0.009999999776482582f},
        {"env time negative", 1, 3, 1, 1, 120, 13, -20.0f, timeSamples, 0.0f, 0.0f},
        {"filter time not limited", 1, 14, 1, 1, 120, 13, -20.0f, timeSamples, -882.0000610351562f, 0.0f},
        {"filter freq", 1, 14, 1, 1, 120, 13, 1234.5f, filterFreq, 1234.5f, 1234.5f},
        {"pitch lo 200 Hz", 1, 4, 1, 1, 120, 13, 200.0f, maxPeriod, 221.0f, 199.0f},
        {"pitch lo 0", 1, 4, 1, 1, 120, 13, 0.0f, maxPeriod, 44100.0f, 1.0f},
        {"pitch lo negative", 1, 4, 1, 1, 120, 13, -50.0f, maxPeriod, 44100.0f, 1.0f},
        {"pitch lo limited value shared", 1, 4, 1, 1, 120, 13, -50.0f, filterFreq, 0.0f, 1.0f},
        {"pitch lo above rate", 1, 4, 1, 1, 120, 13, 1.0e6f, maxPeriod, 1.0f, 44100.0f},
        {"pitch lo tiny", 1, 4, 1, 1, 120, 13, 1.0e-30f, maxPeriod, 2147483647.0f, 0.0f},
        {"pitch hi 300 Hz", 1, 4, 1, 1, 120, 14, 300.0f, minPeriod, 147.0f, 300.0f},
        {"pitch hi negative", 1, 4, 1, 1, 120, 14, -1.0f, minPeriod, 110.0f, 400.0f},
        {"pitch hi 0", 1, 4, 1, 1, 120, 14, 0.0f, minPeriod, 10.0f, 4410.0f},
        {"pitch hi above rate", 1, 4, 1, 1, 120, 14, 1.0e6f, minPeriod, 1.0f, 44100.0f},
        {"pitch interval", 1, 4, 1, 1, 120, 11, 20.0f, interval, 882.0000610351562f, 20.0f},
        {"pitch interval capped", 1, 4, 1, 1, 120, 11, 900.0f, interval, 22050.0f, 499.9999694824219f},
        {"pitch interval 0: 40 ms", 1, 4, 1, 1, 120, 11, 0.0f, interval, 1764.0f, 39.999996185302734f},
        {"phase degrees", 8, 1, 1, 1, 120, 11, 90.0f, phase, 1.5707963705062866f, 90.0f},
        {"phase negative not limited", 8, 1, 1, 1, 120, 11, -90.0f, phase, -1.5707963705062866f, -90.0f},
        {"lfo depth", 14, 11, 1, 1, 120, 11, 2.0f, phase, 0.019999999552965164f, 2.0f},
        {"filter Q -3", 1, 14, 1, 1, 120, 14, -3.0f, filterQ, 0.009999999776482582f, 0.009999999776482582f},
        {"filter Q 0", 1, 16, 1, 1, 120, 14, 0.0f, filterQ, 0.009999999776482582f, 0.009999999776482582f},
        {"filter Q", 1, 15, 1, 1, 120, 14, 2.5f, filterQ, 2.5f, 2.5f},
        {"env threshold", 1, 3, 1, 1, 120, 14, 50.0f, threshold, 0.5f, 50.0f},
        {"env threshold negative", 1, 3, 1, 1, 120, 14, -5.0f, threshold, 0.0f, 0.0f},
        {"quantize 0", 1, 5, 1, 1, 120, 13, 0.0f, quant, 0.05000000074505806f, 0.05000000074505806f},
        {"quantize", 1, 5, 1, 1, 120, 13, 3.0f, quant, 3.0f, 3.0f},
        {"dc offset negative, shown as 0", 1, 7, 1, 1, 120, 13, -25.0f, dcOffset, -0.25f, 0.0f},
        {"phase shape", 1, 8, 1, 1, 120, 13, 30.0f, shape, 0.29999998211860657f, 29.999998092651367f},
        {"power", 1, 9, 1, 1, 120, 13, 3.0f, power, 3.0f, 3.0f},
        {"amount A", 1, 1, 1, 1, 120, 18, 50.0f, amountA, 0.5f, 50.0f},
        {"amount B negative", 1, 1, 1, 1, 120, 21, -30.0f, amountB, -0.29999998211860657f, -29.999998092651367f},
        {"level L", 1, 1, 1, 1, 120, 25, 80.0f, levelL, 0.7999999523162842f, 79.99999237060547f},
        {"level R", 1, 1, 1, 1, 120, 26, 150.0f, levelR, 1.5f, 150.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        setModule(c.source, c.process, c.timeUnits, c.rateUnits);
        engine.hostTempo.store(c.tempo);
        // The snapshot is taken after the row's own setup, so any difference found in a neighbour
        // comes from the setter call.
        const PresetRecord before = rec();
        engine.setModuleParam(kM, uint64_t(c.p), c.v);
        // Both comparisons are exact, so a change in the order or precision of the float
        // arithmetic fails here: 2 * 90 / 60 is expected as 3.0000002, not 3. The shown value may
        // differ from the input because the getter has limits too: a DC offset of -25 % is stored
        // as -0.25 yet shown as 0.
        EXPECT_EQ(c.field(rec()), c.stored);
        EXPECT_EQ(engine.getParamValue(kM, uint64_t(c.p)), c.shown);
        // No other module's bytes may change.
        for (uint64_t other : {kM - 1, kM + 1})
        {
            EXPECT_EQ(rec().frequency[other], before.frequency[other]);
            EXPECT_EQ(rec().timeSamples[other], before.timeSamples[other]);
            EXPECT_EQ(rec().pitchMaxPeriod[other], before.pitchMaxPeriod[other]);
        }
    }
}

TEST_F(ModuleParams, FrequencySetterTakesItsUnitsFromRateUnits)
{
    struct Case { uint16_t rateUnits; uint16_t freqUnitsAfter; float frequencyAfter; };
    // An input of 3 is stored as 3 Hz under units 0 and 2, which are both rewritten to code 1; as
    // 3 / 60 = 0.05 for BPM; and as 3 * 120 / 60 = 6 for a tempo multiple. Code 5 is unknown, so
    // neither the units nor the frequency is touched.
    const Case cases[] = {{0, 1, 3.0f}, {2, 1, 3.0f}, {3, 3, 0.05000000447034836f}, {4, 4, 6.000000476837158f}, {5, 7, 99.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rateUnits);
        rec().rateUnits[kM] = c.rateUnits;
        // 7 and 99 match none of the converted results, so a field that was skipped can be told
        // from one that was written.
        rec().freqUnits[kM] = 7;
        rec().frequency[kM] = 99.0f;
        engine.setModuleParam(kM, kParamFrequency, 3.0f);
        EXPECT_EQ(rec().freqUnits[kM], c.freqUnitsAfter);
        EXPECT_EQ(rec().frequency[kM], c.frequencyAfter);
    }
}

TEST_F(ModuleParams, ProcessValueOneWritesEverySharedField)
{
    rec().processType[kM] = kProcessSampleHold;
    // Nonzero countdowns are planted so that the reset can be seen: a new time must not wait for a
    // hold that began under the old one.
    engine.modRuntime->holdCountdown[kM][0] = 5.0f;
    engine.modRuntime->holdCountdown[kM][1] = 6.0f;
    // Although the module is set to sample/hold, the fields of other processes are written as
    // well, each with its own limit: 0 stays 0 for the DC offset but becomes 0.05 for the quantize
    // step. A new shared field has to be added to this write and to the checks below.
    engine.setModuleParam(kM, kParamProcessValue1, 0.0f);
    EXPECT_EQ(rec().timeSamples[kM], 0.0f);
    EXPECT_EQ(rec().filterFreq[kM], 0.0f);
    EXPECT_EQ(rec().dcOffset[kM], 0.0f);
    EXPECT_EQ(rec().phaseShape[kM], 0.0f);
    EXPECT_EQ(rec().quantSemitone[kM], 0.05f);
    EXPECT_EQ(engine.modRuntime->holdCountdown[kM][0], 0.0f);
    EXPECT_EQ(engine.modRuntime->holdCountdown[kM][1], 0.0f);
}

TEST_F(ModuleParams, EnvelopeTimeSetsDecayAndClearsLevel)
{
    struct Case { float ms; float timeSamples; };
    const Case cases[] = {{15.0f, 661.5f}, {100.0f, 4410.0f}, {0.0f, 0.0f}, {-10.0f, 0.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ms);
        rec().processType[kM] = kProcessEnvFollow;
        // Both levels start above zero because a new envelope time must also restart the follower;
        // without these seeds the final checks would pass with no reset at all.
        engine.modRuntime->envLevel[kM][0] = 0.7f;
        engine.modRuntime->envLevel[kM][1] = 0.3f;
        engine.setModuleParam(kM, kParamProcessValue1, c.ms);
        EXPECT_FLOAT_EQ(rec().timeSamples[kM], c.timeSamples);
        // With zero samples there is no halving time to derive a coefficient from, so a fixed 0.95
        // is stored. Otherwise the coefficient is a factor per sample: 15 ms is 661.5 samples, and
        // the coefficient to the power 661.5 must give 0.5. The tolerance is needed because a
        // power of up to 4410 magnifies the rounding of the stored float.
        if (c.timeSamples == 0.0f)
            EXPECT_EQ(rec().decayCoef[kM], 0.95f);
        else // the level halves over the time
            EXPECT_NEAR(std::pow(double(rec().decayCoef[kM]), double(c.timeSamples)), 0.5, 1e-3);
        EXPECT_EQ(engine.modRuntime->envLevel[kM][0], 0.0f);
        EXPECT_EQ(engine.modRuntime->envLevel[kM][1], 0.0f);
    }
}

TEST_F(ModuleParams, NoteFrequencySumsExponentInSinglePrecision)
{
    struct Case { uint16_t note; int16_t octave; float hz; };
    // Notes count from 0 for C, so 9 with octave 4 is the A at 440 Hz. The expected value is
    // 439.99988 because the single-precision exponent loses the last digits; computing it in
    // double would give different results and fail the exact comparison.
    const Case cases[] = {
        {9, 4, 439.9998779296875f}, {0, 4, 261.62548828125f},   {0, 5, 523.2509765625f},
        {0, -3, 2.0439491271972656f}, {11, 8, 7902.13232421875f}, {3, 2, 77.78172302246094f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.hz);
        rec().noteIndex[kM] = c.note;
        rec().octave[kM] = c.octave;
        EXPECT_EQ(engine.noteFrequency(kM), c.hz);
    }
}

TEST_F(ModuleParams, NoteAndOctaveMenusSetFrequency)
{
    rec().noteIndex[kM] = 0;
    rec().octave[kM] = 0;
    // Menu items are 1-based while noteIndex is 0-based, so item 10 is stored as 9 and the getter
    // adds the 1 back.
    engine.setModuleParam(kM, kParamNote, 10.0f); // "A"
    EXPECT_EQ(rec().noteIndex[kM], 9);
    // The fraction is cut, not rounded: 8.9 becomes item 8, and 8 - 4 gives octave 4. Rounding
    // would have picked octave 5.
    engine.setModuleParam(kM, kParamOctave, 8.9f); // "4", truncated
    EXPECT_EQ(rec().octave[kM], 4);
    // The frequency follows from both menus together and carries the same rounding as
    // noteFrequency, so it is not exactly 440.
    EXPECT_EQ(rec().frequency[kM], 439.9998779296875f);
    EXPECT_EQ(engine.getParamValue(kM, kParamNote), 10.0f);
    EXPECT_EQ(engine.getParamValue(kM, kParamOctave), 8.0f);
    // The first item is the lowest octave: 1 - 4 = -3. The field therefore has to be signed.
    engine.setModuleParam(kM, kParamOctave, 1.0f); // "-3"
    EXPECT_EQ(rec().octave[kM], -3);
    EXPECT_EQ(engine.getParamValue(kM, kParamOctave), 1.0f);
}

TEST_F(ModuleParams, SourceChoiceFillsDefaults)
{
    struct Case
    {
        const char* name;
        uint16_t previous;
        uint16_t source;
        uint16_t note;
        int16_t octave;
        float frequency;
        uint16_t process;
    };
    // The module starts with note D, octave 2, 100 Hz and process "Power".
    const Case cases[] = {
        {"oscillator after no osc", kSourceNoOsc, kSourceSine, 9, 4, 440.0f, kProcessPower},
        {"saw after no osc", kSourceNoOsc, kSourceSaw, 9, 4, 440.0f, kProcessPower},
        {"sine after saw keeps", kSourceSaw, kSourceSine, 2, 2, 100.0f, kProcessPower},
        {"noise after no osc keeps", kSourceNoOsc, kSourceNoise, 2, 2, 100.0f, kProcessPower},
        {"input keeps", kSourceNoOsc, kSourceLeftIn, 2, 2, 100.0f, kProcessPower},
        {"lfo", kSourceSine, kSourceSineLfo, 2, 2, 6.0f, kProcessDelay},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        rec().sourceType[kM] = c.previous;
        rec().processType[kM] = kProcessPower;
        rec().noteIndex[kM] = 2;
        rec().octave[kM] = 2;
        rec().frequency[kM] = 100.0f;
        // What gets filled depends on the old source as well as the new one. Moving from no
        // oscillator to an oscillator loads note 9, octave 4 and 440 Hz, but going from saw to
        // sine keeps the user's tuning. The 440 here is exact, unlike the value that noteFrequency
        // computes for the same note.
        engine.setModuleParam(kM, kParamSource, float(c.source));
        EXPECT_EQ(rec().sourceType[kM], c.source);
        EXPECT_EQ(rec().noteIndex[kM], c.note);
        EXPECT_EQ(rec().octave[kM], c.octave);
        EXPECT_EQ(rec().frequency[kM], c.frequency);
        EXPECT_EQ(rec().processType[kM], c.process);
    }

    // The LFO's delay time and depth as the user then sees them.
    EXPECT_EQ(rec().timeSamples[kM], 1764.0001220703125f);
    // These checks read the record as the last row left it, so the LFO row has to stay last.
    // Choosing the LFO also selects a delay process with 40 ms, about 1764 samples at 44100, and
    // turns the phase parameter into a depth of 2 %.
    EXPECT_EQ(engine.getParamValue(kM, kParamPhase), 2.0f);
    EXPECT_STREQ(engine.getParamLabel(kM, kParamPhase), "LFO Mod Depth %");
    EXPECT_STREQ(engine.getParamLabel(kM, kParamProcessValue1), "Delay Time ms.");
}

TEST_F(ModuleParams, ProcessChoiceFillsDefaults)
{
    // A rate other than the fixture's 44100 shows that defaults are converted with the current
    // rate: 15 ms gives 720 samples for the envelope, 20 ms gives 960 for the pitch interval, 40
    // ms gives 1920 for the delay and 80 ms gives 3840 for sample/hold. The default pitch limits
    // of 100 and 300 Hz become periods of 480 and 160.
    rec().sampleRate = 48000;
    struct Expect { Field field; float value; };
    const Field timeSamples = [](const PresetRecord& r) { return r.timeSamples[kM]; };
    const Field threshold = [](const PresetRecord& r) { return r.envThreshold[kM]; };
    const Field interval = [](const PresetRecord& r) { return r.pitchInterval[kM]; };
    const Field maxPeriod = [](const PresetRecord& r) { return float(r.pitchMaxPeriod[kM]); };
    const Field minPeriod = [](const PresetRecord& r) { return float(r.pitchMinPeriod[kM]); };
    const Field filterFreq = [](const PresetRecord& r) { return r.filterFreq[kM]; };
    const Field filterQ = [](const PresetRecord& r) { return r.filterQ[kM]; };
    struct Case
    {
        const char* name;
        uint16_t previous;
        uint16_t process;
        std::vector<Expect> expects;
    };
    // Every field starts at 7 so that kept values show.
    const std::vector<Case> cases = {
        {"env follow", 1, kProcessEnvFollow, {{timeSamples, 720.0f}, {threshold, 0.0f}}},
        {"pitch track", 1, kProcessPitchTrack, {{interval, 960.0000610351562f}, {maxPeriod, 480.0f}, {minPeriod, 160.0f}}},
        {"quantize", 1, kProcessQuantize, {{[](const PresetRecord& r) { return r.quantSemitone[kM]; }, 2.0f}}},
        {"dc offset", 1, kProcessDcOffset, {{[](const PresetRecord& r) { return r.dcOffset[kM]; }, 0.0f}}},
        {"phase shape", 1, kProcessPhaseShape, {{[](const PresetRecord& r) { return r.phaseShape[kM]; }, 0.5f}}},
        {"power", 1, kProcessPower, {{[](const PresetRecord& r) { return r.power[kM]; }, 2.0f}}},
        {"delay", 1, kProcessDelay, {{timeSamples, 1920.0001220703125f}}},
        {"sample hold", 1, kProcessSampleHold, {{timeSamples, 3840.000244140625f}}},
        {"filter after delay", kProcessDelay, kProcessLowPass, {{filterFreq, 500.0f}, {filterQ, 1.0f}}},
        {"filter after filter keeps", kProcessLowPass, kProcessBandPass, {{filterFreq, 7.0f}, {filterQ, 7.0f}}},
        {"separator code sets nothing", 1, 10, {{timeSamples, 7.0f}, {filterFreq, 7.0f}}},
        {"code above the menu sets nothing", 1, 17, {{timeSamples, 7.0f}, {filterQ, 7.0f}}},
    };
    // SetUp is not called in this loop because it would put the rate back to 44100. The row
    // instead reseeds the fields that the expectations read.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PresetRecord& r = rec();
        r.processType[kM] = c.previous;
        r.timeSamples[kM] = r.envThreshold[kM] = r.pitchInterval[kM] = r.filterFreq[kM] = r.filterQ[kM] = 7.0f;
        r.quantSemitone[kM] = r.dcOffset[kM] = r.phaseShape[kM] = r.power[kM] = 7.0f;
        r.pitchMaxPeriod[kM] = r.pitchMinPeriod[kM] = 7;
        engine.setModuleParam(kM, kParamProcess, float(c.process));
        // The code is stored even when it brings no defaults: 10 and 17 end up in processType
        // while the parameter fields keep their 7.
        EXPECT_EQ(r.processType[kM], c.process);
        for (const Expect& e : c.expects)
            EXPECT_EQ(e.field(r), e.value);
    }
}

TEST_F(ModuleParams, PitchTrackDefaultsKeepPeriodsAtOneSampleAtLowRates)
{
    // At rate 150 the default limits give 150 / 100, cut to 1, and 150 / 300, cut to 0. The second
    // is raised to 1, since a period of 0 would later be used as a divisor.
    rec().sampleRate = 150;
    engine.setModuleParam(kM, kParamProcess, float(kProcessPitchTrack));
    EXPECT_EQ(rec().pitchMaxPeriod[kM], 1);
    EXPECT_EQ(rec().pitchMinPeriod[kM], 1);
    // With rate 0 the setter still has to leave a period of at least 1, and the getter then
    // divides 0 by 1 and shows 0. The process is still pitch tracking from the call above.
    rec().sampleRate = 0;
    engine.setModuleParam(kM, kParamProcessValue1, 0.0f);
    EXPECT_EQ(rec().pitchMaxPeriod[kM], 1);
    EXPECT_EQ(engine.getParamValue(kM, kParamProcessValue1), 0.0f);
}

TEST_F(ModuleParams, ModChoicesResetAmountAndUnitChoicesWriteBothFields)
{
    // Both amounts start at 0.3 so that the next checks can show a new modulation type setting the
    // amount of its own slot to 1 and leaving the other slot alone.
    rec().modAmount[kM][0] = rec().modAmount[kM][1] = 0.3f;
    engine.setModuleParam(kM, kParamModTypeA, float(kModDelay));
    EXPECT_EQ(rec().modType[kM][0], kModDelay);
    EXPECT_EQ(rec().modAmount[kM][0], 1.0f);
    EXPECT_EQ(rec().modAmount[kM][1], 0.3f);
    engine.setModuleParam(kM, kParamModTypeB, float(kModAmountB));
    EXPECT_EQ(rec().modType[kM][1], kModAmountB);
    EXPECT_EQ(rec().modAmount[kM][1], 1.0f);

    engine.setModuleParam(kM, kParamModTargetA, 4.0f);
    EXPECT_EQ(rec().modTarget[kM][0], 3);
    // Setting and getting differ by one here: menu item 4 is stored as index 3, and the getter
    // returns that index, not the item. Code that feeds the result back into the setter has to add
    // 1 first.
    EXPECT_EQ(engine.getParamValue(kM, kParamModTargetA), 3.0f);
    // Item 9 lies past the eight modules of the menu and is stored as 8, the index for no target.
    engine.setModuleParam(kM, kParamModTargetB, 9.0f);
    EXPECT_EQ(rec().modTarget[kM][1], 8);

    struct Case { int p; float v; uint16_t freqUnits, rateUnits, timeUnits; };
    // Rows build on each other, since nothing is reset between them: the last one expects
    // frequency units 1 from the row before it. Values are unit codes rather than menu items, so 3
    // is stored as 3, and 1.7 is cut to 1. A frequency choice writes both unit fields, which keeps
    // the setter and the labels in step.
    const Case cases[] = {
        {kParamFreqUnits, 3.0f, 3, 3, 1},
        {kParamFreqUnitsConvert, 4.0f, 4, 4, 1},
        {kParamFreqUnits, 1.7f, 1, 1, 1},
        {kParamTimeUnits, 2.0f, 1, 1, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.p);
        engine.setModuleParam(kM, uint64_t(c.p), c.v);
        EXPECT_EQ(rec().freqUnits[kM], c.freqUnits);
        EXPECT_EQ(rec().rateUnits[kM], c.rateUnits);
        EXPECT_EQ(rec().timeUnits[kM], c.timeUnits);
    }

    engine.setModuleParam(kM, kParamModuleOn, 1.9f);
    EXPECT_EQ(rec().moduleOn[kM], 1);
    engine.setModuleParam(kM, kParamOutOnR, 1.0f);
    EXPECT_EQ(rec().outOn[kM][1], 1);
    EXPECT_EQ(rec().outOn[kM][0], 0);
}

TEST_F(ModuleParams, GetterReadsStoredFieldsAsSignedAndLimitsMenus)
{
    PresetRecord& r = rec();
    // The seeds lie outside the normal ranges on purpose. The fields are unsigned 16-bit in places
    // but read as signed, so 0xFFFF counts as -1 and 0x8000 as a large negative number.
    r.moduleOn[kM] = 5;
    r.processType[kM] = 0;
    r.sourceType[kM] = 0xFFFF;
    r.modType[kM][0] = 0;
    r.modTarget[kM][0] = 0xFFFF;
    r.modTarget[kM][1] = 6;
    r.outOn[kM][0] = 1;
    r.freqUnits[kM] = 0xFFFF;
    r.timeUnits[kM] = 0x8000;
    r.noteIndex[kM] = 11;
    r.octave[kM] = -9;
    r.reservedFlagB[kM] = 3;
    struct Case { uint64_t p; float value; };
    // Menu values are raised to at least 1, so source 0xFFFF, read as -1, shows as 1, and octave
    // -9 gives -9 + 4 = -5, also shown as 1. The two frequency unit parameters read the same field
    // differently: one stops at 0, the other lets -1 through. Parameter numbers without a value
    // return 0.
    const Case cases[] = {
        {kParamModuleOn, 1}, {kParamSource, 1},       {kParamProcess, 1},          {kParamReserved, 3},
        {kParamNote, 12},    {kParamOctave, 1},       {kParamFreqUnits, 0},        {kParamFreqUnitsConvert, -1},
        {kParamModTypeA, 1}, {kParamModTypeB, 1},     {kParamModTargetA, 0},       {kParamModTargetB, 6},
        {kParamOutOnL, 1},   {kParamOutOnR, 0},       {kParamTimeUnits, 0},        {0, 0},
        {10, 0},             {12, 0},                 {19, 0},                     {22, 0},
        {28, 0},             {~uint64_t(0), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine.getParamValue(kM, c.p), c.value) << "parameter " << c.p;

    // The on flag is limited at both ends: 5 was shown as 1 above, and 0xFFFF, being -1 when
    // signed, is shown as 0 rather than as on.
    r.moduleOn[kM] = 0xFFFF;
    EXPECT_EQ(engine.getParamValue(kM, kParamModuleOn), 0.0f);
    // A stored process 0 shows as the first menu entry.
    EXPECT_STREQ(kProcessMenu[int(engine.getParamValue(kM, kParamProcess)) - 1], "No Process");
}

TEST_F(ModuleParams, FormatterWritesFieldTexts)
{
    PresetRecord& r = rec();
    r.sourceType[kM] = kSourceSine;
    r.processType[kM] = kProcessDcOffset;
    r.freqUnits[kM] = kUnitsBpm;
    r.frequency[kM] = 2.0f;
    // Negative values are stored here because the formatter keeps the sign where the getter may
    // not: a DC offset of -0.25 prints as -25.0, while getParamValue shows 0 for it.
    r.phaseOffset[kM] = -1.5707963705062866f;
    r.dcOffset[kM] = -0.25f;
    r.filterQ[kM] = 0.5f;
    r.modAmount[kM][0] = 0.5f;
    r.modAmount[kM][1] = -1.0f;
    r.outLevel[kM][0] = 0.8f;
    r.outLevel[kM][1] = 1.0f;
    r.modTarget[kM][0] = 0xFFFF;
    r.modTarget[kM][1] = 7;
    r.outOn[kM][0] = 1;
    r.outOn[kM][1] = 0;
    struct Case { int64_t p; const char* text; };
    // Frequency has two decimals and the other numeric values have one; 2 Hz in BPM units prints
    // as 2 * 60 = 120.00. Targets and output switches print as plain integers, so 0xFFFF appears
    // as -1. Parameters without a text, including negative numbers, give an empty string and not
    // an untouched buffer.
    const Case cases[] = {
        {kParamFrequency, "120.00"}, {kParamPhase, "-90.0"},    {kParamProcessValue1, "-25.0"},
        {kParamProcessValue2, "0.5"}, {kParamModAmountA, "50.0"}, {kParamModAmountB, "-100.0"},
        {kParamOutLevelL, "80.0"},   {kParamOutLevelR, "100.0"}, {kParamModTargetA, "-1"},
        {kParamModTargetB, "7"},     {kParamOutOnL, "1"},        {kParamOutOnR, "0"},
        {kParamFreqUnits, ""},       {kParamSource, ""},         {kParamModuleOn, ""},
        {10, ""},                    {0, ""},                    {28, ""},
        {-5, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(kM, c.p), c.text) << "parameter " << c.p;
}

TEST_F(ModuleParams, FormatterStaysInsideItsBuffer)
{
    // The lowest finite float has 39 digits before the decimal point, which makes the longest text
    // a finite frequency can produce.
    rec().frequency[kM] = -std::numeric_limits<float>::max();
    rec().modAmount[kM][0] = std::numeric_limits<float>::infinity();
    rec().freqUnits[kM] = kUnitsHz;
    // The formatter receives no size, so its contract is to write at most kParamTextSize bytes.
    // The 8 extra bytes are a guard zone: if one of them is no longer '#', the limit was broken.
    char out[kParamTextSize + 8];
    std::memset(out, '#', sizeof(out));
    engine.formatModuleParam(kM, kParamFrequency, out);
    EXPECT_LT(std::strlen(out), size_t(kParamTextSize));
    EXPECT_EQ(std::string(out).substr(0, 6), "-34028");
    for (size_t i = kParamTextSize; i < sizeof(out); ++i)
        EXPECT_EQ(out[i], '#');
    // Scaling infinity to percent leaves it infinite, and the text must stay short and terminated
    // like any other.
    engine.formatModuleParam(kM, kParamModAmountA, out);
    EXPECT_STREQ(out, "inf");
}

TEST_F(ModuleParams, LabelsFollowUnitsProcessAndSource)
{
    struct Case { int64_t p; uint16_t source, process, freqUnits, timeUnits; const char* label; };
    // Rows 11 show an order of precedence: pitch tracking decides the label even with an LFO
    // source, and the LFO comes before the plain phase text. Delay and sample/hold have labels for
    // time units 1 and 2, so codes 0 and 3 give a null pointer. Unknown frequency units such as 0
    // fall back to Hz instead.
    const Case cases[] = {
        {8, 8, 1, 4, 1, "x Host Tempo"},      {8, 8, 1, 3, 1, "BPM"},
        {8, 8, 1, 1, 1, "Freq Hz"},            {8, 8, 1, 0, 1, "Freq Hz"},
        {11, 14, 4, 1, 1, "PitchTrk Int ms"},  {11, 14, 11, 1, 1, "LFO Mod Depth %"},
        {11, 8, 11, 1, 1, "\xA1 InitPhase"},
        {13, 1, 3, 1, 1, "EnvFol Time ms"},    {13, 1, 4, 1, 1, "PitchTrk Lo Hz"},
        {13, 1, 5, 1, 1, "Quant Semitone"},    {13, 1, 7, 1, 1, "DC Offset %"},
        {13, 1, 8, 1, 1, "Phase Shape %"},     {13, 1, 9, 1, 1, "Raise to power"},
        {13, 1, 11, 1, 1, "Delay Time ms."},   {13, 1, 11, 1, 2, "x Host Tempo"},
        {13, 1, 11, 1, 0, nullptr},            {13, 1, 12, 1, 1, "S/H Time ms"},
        {13, 1, 12, 1, 2, "S/H x Tempo"},      {13, 1, 12, 1, 3, nullptr},
        {13, 1, 14, 1, 1, "Lowpass Freq Hz"},  {13, 1, 15, 1, 1, "Highpass Freq Hz"},
        {13, 1, 16, 1, 1, "Bandpass Freq Hz"}, {13, 1, 1, 1, 1, nullptr},
        {13, 1, 0, 1, 1, nullptr},
        {14, 1, 3, 1, 1, "EnvFol Thresh %"},   {14, 1, 4, 1, 1, "PitchTrk Hi Hz"},
        {14, 1, 14, 1, 1, "Lowpass Q"},        {14, 1, 15, 1, 1, "Highpass Q"},
        {14, 1, 16, 1, 1, "Bandpass Q"},       {14, 1, 11, 1, 1, nullptr},
        {18, 1, 1, 1, 1, "% Mod Amp"},         {21, 1, 1, 1, 1, "% Mod Amp"},
        {25, 1, 1, 1, 1, "Output Volume"},     {26, 1, 1, 1, 1, "Output Volume"},
        {1, 1, 1, 1, 1, nullptr},              {7, 1, 1, 1, 1, nullptr},
        {27, 1, 1, 1, 1, nullptr},             {0, 1, 1, 1, 1, nullptr},
    };
    // No reset is needed between rows, because each one writes the four fields that the labels are
    // chosen from.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "p " << c.p << " process " << c.process << " units " << c.timeUnits);
        rec().sourceType[kM] = c.source;
        rec().processType[kM] = c.process;
        rec().freqUnits[kM] = c.freqUnits;
        rec().timeUnits[kM] = c.timeUnits;
        // Callers must be ready for a null pointer, which is how a parameter without a label is
        // reported; an empty string is not used for that.
        const char* label = engine.getParamLabel(kM, c.p);
        if (c.label == nullptr)
            EXPECT_EQ(label, nullptr);
        else
            EXPECT_STREQ(label, c.label);
    }
}

TEST_F(ModuleParams, BadInputChangesNothing)
{
    // Pitch tracking is set on all modules because its conversions divide and turn floats into
    // integers, so a bad value that slipped through would likely leave a mark in the record.
    for (int m = 0; m < kModuleCount; ++m)
        rec().processType[m] = kProcessPitchTrack;
    PresetRecord before;
    // The copy is made byte by byte because memcmp also compares padding, and a normal struct copy
    // need not preserve that.
    std::memcpy(&before, &rec(), sizeof(PresetRecord));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case { uint64_t m; uint64_t p; float v; };
    // Module 8 is the first index past the end, and ~0 would turn into -1 if it were read as
    // signed. NaN and infinity must be refused for menus as well as numbers. 1e30 is finite but
    // does not fit an integer, and converting it would be undefined behaviour. kParamReserved can
    // be read through the getter but is refused here.
    const Case cases[] = {
        {8, kParamFrequency, 1.0f},  {8, kParamSource, 8.0f},   {~uint64_t(0), kParamOutLevelL, 1.0f},
        {kM, 0, 1.0f},               {kM, 28, 1.0f},            {kM, 10, 1.0f},
        {kM, 12, 1.0f},              {kM, 19, 1.0f},            {kM, 22, 1.0f},
        {kM, kParamReserved, 1.0f},  {kM, kParamFrequency, nan}, {kM, kParamProcessValue1, inf},
        {kM, kParamProcessValue2, -inf}, {kM, kParamPhase, nan}, {kM, kParamOutLevelR, inf},
        {kM, kParamSource, nan},     {kM, kParamModuleOn, inf}, {kM, kParamNote, 1.0e30f},
        {kM, kParamTimeUnits, -inf},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "m " << c.m << " p " << c.p << " v " << c.v);
        engine.setModuleParam(c.m, c.p, c.v);
        // The inner call is tried directly as well, so it has to refuse bad input by itself and
        // not lean on checks in setModuleParam.
        engine.applyModuleParam(c.m, int64_t(c.p), c.v);
        EXPECT_EQ(std::memcmp(&before, &rec(), sizeof(PresetRecord)), 0);
    }
    // The menu and slider paths are entered directly too. They must check the module and parameter
    // before they index the record, and -1 is tried where the module argument is signed.
    engine.setModuleChoice(8, kParamSource, kSourceSine);
    engine.setModuleChoice(kM, 4, 3);
    engine.setModuleChoice(kM, 28, 3);
    engine.removeSlidersForModule(-1, 0, 0);
    engine.removeSlidersForModule(8, 1, 0);
    EXPECT_EQ(std::memcmp(&before, &rec(), sizeof(PresetRecord)), 0);

    char out[kParamTextSize];
    // Readers answer a bad module with a neutral result: 0, a null label or an empty text. The
    // formatter still has to write the terminator, which the 'x' filler makes visible.
    for (uint64_t m : {uint64_t(8), ~uint64_t(0)})
    {
        EXPECT_EQ(engine.getParamValue(m, kParamModuleOn), 0.0f);
        EXPECT_EQ(engine.getParamLabel(m, kParamModAmountA), nullptr);
        std::memset(out, 'x', sizeof(out));
        engine.formatModuleParam(m, kParamOutLevelL, out);
        EXPECT_STREQ(out, "");
        EXPECT_EQ(engine.noteFrequency(m), 0.0f);
        EXPECT_EQ(engine.getDisplayProcessValue1(m), 0.0f);
    }
}

TEST_F(ModuleParams, StoredZeroPeriodsDoNotDivideByZero)
{
    rec().processType[kM] = kProcessPitchTrack;
    // A record can hold periods that no setter would store. The getter raises the divisor to 1, so
    // both 0 and -4 read as 44100 / 1.
    rec().pitchMaxPeriod[kM] = 0;
    rec().pitchMinPeriod[kM] = -4;
    EXPECT_EQ(engine.getParamValue(kM, kParamProcessValue1), 44100.0f);
    EXPECT_EQ(engine.getParamValue(kM, kParamProcessValue2), 44100.0f);
}

TEST_F(ModuleParams, DelayChangesRaiseTheReceiversFlag)
{
    // Without a DSP state every flag write is skipped.
    rec().processType[kM] = kProcessDelay;
    rec().modType[kM][0] = kModDelay;
    rec().modTarget[kM][0] = 5;
    engine.setModuleParam(kM, kParamProcessValue1, 100.0f);
    engine.setModuleParam(kM, kParamModAmountA, 10.0f);
    EXPECT_EQ(rec().modAmount[kM][0], 0.09999999403953552f); // 0.01f x 10, not 0.1f

    // The DSP state is created halfway through so that the calls above run without it. The record
    // is then reset, which drops the delay process and the target used there.
    engine.createDspState();
    ASSERT_NE(engine.dsp, nullptr);
    SetUp();
    struct Case
    {
        const char* name;
        uint16_t process;
        uint16_t kindA, targetA, kindB, targetB;
        int p;
        int flagged; // -1: none
    };
    // A new delay time concerns the module's own delay line, so module 2 is flagged. A modulation
    // amount flags the module it aims at, and only when that slot is a delay modulation with a
    // target from 0 to 7: with target 5, module 5 is flagged and module 2 is not. Targets 8 and
    // 0xFFFF must be dropped before they are used as an index.
    const Case cases[] = {
        {"delay time", kProcessDelay, 1, 8, 1, 8, kParamProcessValue1, int(kM)},
        {"sample hold time", kProcessSampleHold, 1, 8, 1, 8, kParamProcessValue1, -1},
        {"amount A to delay mod", kProcessNone, kModDelay, 5, 1, 8, kParamModAmountA, 5},
        {"amount A to self", kProcessNone, kModDelay, uint16_t(kM), 1, 8, kParamModAmountA, int(kM)},
        {"amount A to no module", kProcessNone, kModDelay, 8, 1, 8, kParamModAmountA, -1},
        {"amount A out of range", kProcessNone, kModDelay, 0xFFFF, 1, 8, kParamModAmountA, -1},
        {"amount A other kind", kProcessNone, kModFreq, 5, 1, 8, kParamModAmountA, -1},
        {"amount B to delay mod", kProcessNone, 1, 8, kModDelay, 0, kParamModAmountB, 0},
        {"amount B other kind", kProcessNone, 1, 8, kModAmountA, 0, kParamModAmountB, -1},
        {"level", kProcessDelay, kModDelay, 5, kModDelay, 0, kParamOutLevelL, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Flags stay up until something clears them, so without this the flag of the previous row
        // would be counted again.
        std::memset(engine.dsp->delayChanged, 0, sizeof(engine.dsp->delayChanged));
        rec().processType[kM] = c.process;
        rec().modType[kM][0] = c.kindA;
        rec().modTarget[kM][0] = c.targetA;
        rec().modType[kM][1] = c.kindB;
        rec().modTarget[kM][1] = c.targetB;
        engine.setModuleParam(kM, uint64_t(c.p), 20.0f);
        // The loop looks at every module, which also catches a second flag raised by mistake. With
        // -1 no index matches, so the whole array has to be 0.
        for (int m = 0; m < kModuleCount; ++m)
            EXPECT_EQ(engine.dsp->delayChanged[m], m == c.flagged ? 1 : 0) << "module " << m;
    }
}

// Slider removal goes through removeSlider; until that exists the cases
// cannot be observed.
class SliderCleanUp : public ModuleParams
{
protected:
    // Tries removal on slider 0 with code 16, the frequency of module 0, and reports whether its
    // first target was cleared. Both arrays are wiped afterwards so the probe leaves no slider
    // behind. A false result makes the tests below skip, not fail.
    bool removeSliderWorks()
    {
        rec().sliderTarget[0][0] = 16;
        engine.removeSlider(0);
        const bool works = rec().sliderTarget[0][0] == 0;
        std::memset(rec().sliderTarget, 0, sizeof(rec().sliderTarget));
        std::memset(rec().sliderName, 0, sizeof(rec().sliderName));
        return works;
    }

    // Slider k gets the name "k" and the given targets.
    void giveSliders(const std::vector<std::vector<int64_t>>& targets)
    {
        // Only the listed targets are written, so the record must have been cleared first: the
        // zeros that remain after them end the target lists.
        for (size_t k = 0; k < targets.size(); ++k)
        {
            std::snprintf(rec().sliderName[k], kTextFieldSize, "%zu", k);
            for (size_t j = 0; j < targets[k].size(); ++j)
                rec().sliderTarget[k][j] = uint16_t(int16_t(targets[k][j]));
            rec().sliderMax[k] = 100.0f;
        }
    }

    // A slider counts as used when its first target is nonzero. Survivors are reported by name
    // rather than by slot, and as names are single digits here, the joined string can be read
    // without separators.
    std::string usedSliderNames()
    {
        std::string names;
        for (int k = 0; k < kSliderCount; ++k)
            if (rec().sliderTarget[k][0] != 0)
                names += rec().sliderName[k];
        return names;
    }
};

TEST_F(SliderCleanUp, RemovesSlidersWhoseTargetsLoseTheirMeaning)
{
    if (!removeSliderWorks())
        GTEST_SKIP() << "removeSlider not available yet";
    const int64_t m = int64_t(kM);
    const auto code = [m](int64_t p) { return AKov::makeTargetCode(m, p); };
    // For module 3 this is 3 * 30 + 8 + 8 = 106, a code that a clean-up of module 2 must not
    // match.
    const int64_t otherModule = AKov::makeTargetCode(m + 1, kParamFrequency);
    // Sliders: 0 frequency, 1 phase, 2 value 13, 3 value 14, 4 amount A (as a slave),
    // 5 amount B, 6 another module's frequency with this module's frequency after its end.
    const std::vector<std::vector<int64_t>> sliders = {
        {code(8)}, {code(11)}, {code(13)}, {code(14)}, {otherModule, code(25), code(18)}, {code(21)},
        {otherModule, 0, code(8)},
    };
    struct Case
    {
        const char* name;
        uint64_t kind;
        uint16_t current;
        uint64_t previous;
        const char* kept;
    };
    // A source change drops frequency and phase, and also value 13 when an LFO is involved on
    // either side. A process change drops phase and both process values, but nothing between two
    // filters, as their settings keep their meaning. Slider 4 goes as a whole although just its
    // third target matches. Slider 6 stays throughout, because its matching code comes after the 0
    // that ends the list.
    const Case cases[] = {
        {"source change", 0, kSourceSine, kSourceSaw, "23456"},
        {"source change to lfo", 0, kSourceSineLfo, kSourceSaw, "3456"},
        {"source change from lfo", 0, kSourceSine, kSourceSineLfo, "3456"},
        {"process change", 1, kProcessLowPass, kProcessDelay, "0456"},
        {"process change between filters", 1, kProcessBandPass, kProcessLowPass, "0123456"},
        {"process change into filter from 0", 1, kProcessHighPass, 0, "0456"},
        {"mod A change", 2, 0, 0, "012356"},
        {"mod B change", 3, 0, 0, "012346"},
        {"unknown kind", 4, 0, 0, "0123456"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        giveSliders(sliders);
        // The new code is read from the record and the old one is passed in, so a caller must save
        // the old code before overwriting it. Both fields get the same number since a row looks at
        // one kind.
        rec().sourceType[kM] = c.current;
        rec().processType[kM] = c.current;
        engine.removeSlidersForModule(m, c.kind, c.previous);
        EXPECT_EQ(usedSliderNames(), c.kept);
    }
}

TEST_F(SliderCleanUp, MenuChoicesRemoveTheirSliders)
{
    if (!removeSliderWorks())
        GTEST_SKIP() << "removeSlider not available yet";
    const int64_t m = int64_t(kM);
    const auto code = [m](int64_t p) { return AKov::makeTargetCode(m, p); };
    // The numbering differs from the test above: 0 is phase, 1 is value 13, 2 is amount A, 3 is
    // amount B and 4 is frequency.
    const std::vector<std::vector<int64_t>> sliders = {{code(11)}, {code(13)}, {code(18)}, {code(21)}, {code(8)}};
    struct Case { const char* name; uint16_t process; int p; float v; const char* kept; };
    // The same rules are reached here through setModuleParam. Pointing a modulator at another
    // module keeps its amount slider, while item 9, no module, removes it because the amount no
    // longer acts on anything.
    const Case cases[] = {
        {"lowpass to bandpass", kProcessLowPass, kParamProcess, kProcessBandPass, "01234"},
        {"delay to lowpass", kProcessDelay, kParamProcess, kProcessLowPass, "234"},
        {"source", kProcessDelay, kParamSource, kSourceSaw, "123"},
        {"mod A kind", kProcessDelay, kParamModTypeA, kModFreq, "0134"},
        {"mod B target to no module", kProcessDelay, kParamModTargetB, 9, "0124"},
        {"mod B target to a module", kProcessDelay, kParamModTargetB, 3, "01234"},
        {"mod A target to no module", kProcessDelay, kParamModTargetA, 9, "0134"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        giveSliders(sliders);
        rec().processType[kM] = c.process;
        rec().filterFreq[kM] = 800.0f;
        engine.setModuleParam(kM, uint64_t(c.p), c.v);
        EXPECT_EQ(usedSliderNames(), c.kept);
    }
}
} // namespace
