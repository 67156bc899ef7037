/*
 * Runs selectProgram on throwaway engines and checks what it does to the chosen record: index
 * bounds, slider clamping, corrected values, division of the delay memory, rescaling to the host
 * rate and the choice of slider curves. A case usually fills a record through blankSlot, selects
 * that slot and reads the same record back, because selection edits the bank in place. The full
 * preparation runs on a change of program, so the record must be filled first, and selecting the
 * current slot again skips it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/AKov.h"
#include "engine/FactoryBank.h"
#include "engine/ModuleCodes.h"

namespace
{
constexpr uint64_t kSlot = 120;

// A fresh default record in a slot other than the current one, so that
// selecting it runs the full preparation.
PresetRecord& blankSlot(AKov& engine, uint64_t slot = kSlot)
{
    PresetRecord& r = engine.bank[slot];
    // The slot's factory contents are wiped first, so a field that writeDefaultRecord leaves alone
    // reads 0 and not some preset's value. The name comes last because a default record has an
    // empty one.
    std::memset(&r, 0, sizeof(r));
    writeDefaultRecord(&r, 0x0300, 44100, 2);
    copyRecordText(r.name, sizeof(r.name), "Fixture");
    return r;
}
} // namespace

TEST(ProgramSelection, ConstructionPreparesProgramZero)
{
    AKov engine(nullptr);
    EXPECT_EQ(engine.currentProgram, 0);
    // currentRecord is a pointer into bank and not a copy, so a change made through bank is a
    // change to the selected program.
    EXPECT_EQ(engine.currentRecord, engine.bank);
    EXPECT_EQ(engine.bank[0].sampleRate, 44100);
    EXPECT_EQ(engine.bank[0].timeUnits[0], kTimeUnitsMs);
    EXPECT_EQ(engine.midiLearnSlider(), -1);
    EXPECT_FLOAT_EQ(engine.hostTempo.load(), 120.0f);
}

TEST(ProgramSelection, IndexBoundsAndCurrentProgram)
{
    AKov engine(nullptr);
    EXPECT_FALSE(engine.selectProgram(354, 0));
    // The bank has 354 slots, 0 to 353. The largest unsigned value is what -1 turns into and must
    // be refused as well; a refused index leaves the current program as it was.
    EXPECT_FALSE(engine.selectProgram(~uint64_t(0), 0));
    EXPECT_EQ(engine.currentProgram, 0);
    EXPECT_TRUE(engine.selectProgram(353, 1));
    EXPECT_EQ(engine.currentProgram, 353);
    EXPECT_EQ(engine.currentRecord, engine.bank + 353);
    EXPECT_EQ(engine.getProgram(), 353);
}

TEST(ProgramSelection, ReselectionOnlyResetsRuntime)
{
    AKov engine(nullptr);
    PresetRecord& r = blankSlot(engine);
    r.phaseOffset[0] = 0.25f;
    ASSERT_TRUE(engine.selectProgram(kSlot, 0));
    // These values go in after the first selection. A full preparation would clamp 5 to the
    // maximum of 1 and print a message; the second selection must keep it, stay silent and just
    // restart both oscillator phases from phaseOffset.
    r.sliderMin[0] = 0.0f;
    r.sliderMax[0] = 1.0f;
    r.sliderCurrent[0] = 5.0f;
    r.oscPhase[0][0] = 3.0f;
    r.timeUnits[1] = 7;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(engine.selectProgram(kSlot, 0));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(r.sliderCurrent[0], 5.0f);
    EXPECT_EQ(r.timeUnits[1], 7);
    EXPECT_EQ(r.oscPhase[0][0], 0.25f);
    EXPECT_EQ(r.oscPhase[0][1], 0.25f);
}

TEST(ProgramSelection, SliderRangeClampPrintsMessage)
{
    // The minimum is tested only if the maximum did not hit. In the reversed row 50 is above 0 and
    // becomes 0, and is not then raised to the minimum of 100, so one message appears. The range
    // itself stays as stored.
    struct Case { float min, max, current, expected; const char* message; };
    const Case cases[] = {
        {0.0f, 100.0f, 120.0f, 100.0f, "Korvane: preset Fixture has sliderCurrent > sliderMax\n"},
        {10.0f, 100.0f, 5.0f, 10.0f, "Korvane: preset Fixturehas sliderCurrent < sliderMin\n"},
        {0.0f, 100.0f, 50.0f, 50.0f, ""},
        // Reversed range: the maximum wins when the value is above it.
        {100.0f, 0.0f, 50.0f, 0.0f, "Korvane: preset Fixture has sliderCurrent > sliderMax\n"},
    };
    for (const Case& c : cases)
    {
        AKov engine(nullptr);
        PresetRecord& r = blankSlot(engine);
        r.sliderMin[2] = c.min;
        r.sliderMax[2] = c.max;
        r.sliderCurrent[2] = c.current;
        testing::internal::CaptureStdout();
        engine.selectProgram(kSlot, 0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.message);
        EXPECT_EQ(r.sliderCurrent[2], c.expected);
        EXPECT_EQ(r.sliderMin[2], c.min);
        EXPECT_EQ(r.sliderMax[2], c.max);
    }
}

TEST(ProgramSelection, UnterminatedNameIsPrintedWithinItsField)
{
    AKov engine(nullptr);
    PresetRecord& r = blankSlot(engine);
    // All 32 bytes are filled, leaving no terminator, so the message must stop at the end of the
    // field. Slider 0, at 2 with a maximum of 1, makes it print.
    std::memset(r.name, 'N', sizeof(r.name));
    r.sliderMax[0] = 1.0f;
    r.sliderCurrent[0] = 2.0f;
    testing::internal::CaptureStdout();
    engine.selectProgram(kSlot, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Korvane: preset " + std::string(32, 'N') + " has sliderCurrent > sliderMax\n");
}

TEST(ProgramSelection, DelayLineDivision)
{
    // Delay and pitch modules share the memory evenly, each share rounded down to a power of two
    // so that length - 1 can serve as a mask. One module gets 524288 samples; three would get
    // 174762 each and are cut to 131072. With no such module the length and the mask are both 1.
    struct Case { int delayModules; int pitchModules; uint32_t length; uint64_t mask; };
    const Case cases[] = {
        {0, 0, 1, 1}, {1, 0, 524288, 0x7FFFF}, {1, 1, 262144, 0x3FFFF},
        {3, 0, 131072, 0x1FFFF}, {4, 0, 131072, 0x1FFFF}, {4, 1, 65536, 0xFFFF}, {8, 0, 65536, 0xFFFF},
    };
    for (const Case& c : cases)
    {
        AKov engine(nullptr);
        engine.createDspState();
        PresetRecord& r = blankSlot(engine);
        for (int m = 0; m < c.delayModules + c.pitchModules; ++m)
        {
            r.moduleOn[m] = 1;
            r.processType[m] = m < c.delayModules ? kProcessDelay : kProcessPitchTrack;
            r.timeSamples[m] = 200000.0f;
        }
        engine.selectProgram(kSlot, 0);
        SCOPED_TRACE(testing::Message() << c.delayModules << " delay, " << c.pitchModules << " pitch");
        EXPECT_EQ(r.delayBufferSize, c.length);
        EXPECT_EQ(engine.dsp->lineMask, c.mask);
        if (c.delayModules > 0)
        {
            // A delay time must stay 1024 samples short of the line: with 65536 samples, 200000
            // becomes 64512, while a line of 262144 leaves it unchanged.
            EXPECT_EQ(r.timeSamples[0], std::fmin(200000.0f, float(c.length) - 1024.0f));
        }
    }
}

TEST(ProgramSelection, RescalesToHostRate)
{
    AKov engine(nullptr);
    // The record is stored at 44100, so selecting it at 88200 doubles what is counted in samples:
    // 1000 becomes 2000, and the pitch periods 1 and 221 become 2 and 442.
    engine.setSampleRate(88200.0f);
    PresetRecord& r = blankSlot(engine);
    const uint16_t processes[] = {kProcessDelay, kProcessSampleHold, kProcessEnvFollow, kProcessLowPass};
    for (int m = 0; m < 4; ++m)
    {
        r.processType[m] = processes[m];
        r.timeSamples[m] = 1000.0f;
    }
    r.pitchMinPeriod[5] = 1;
    r.pitchMaxPeriod[5] = 221;
    engine.selectProgram(kSlot, 0);
    EXPECT_EQ(r.sampleRate, 88200);
    EXPECT_EQ(engine.intSampleRate, 88200);
    EXPECT_EQ(r.timeSamples[0], 2000.0f);
    EXPECT_EQ(r.timeSamples[1], 2000.0f);
    EXPECT_EQ(r.timeSamples[2], 2000.0f);
    EXPECT_EQ(r.timeSamples[3], 1000.0f); // only timed processes follow the rate
    EXPECT_EQ(r.pitchInterval[0], 3528.0f);
    EXPECT_EQ(r.pitchMinPeriod[0], 80);
    EXPECT_EQ(r.pitchMaxPeriod[0], 400);
    EXPECT_EQ(r.pitchMinPeriod[5], 2);
    EXPECT_EQ(r.pitchMaxPeriod[5], 442);
    // The coefficient is worked out from the rescaled time, so that a level halves after 2000
    // samples and not after 1000.
    EXPECT_EQ(r.decayCoef[0], float(std::exp(std::log(0.5) / 2000.0)));
    EXPECT_EQ(r.decayCoef[4], 0.95f);

    // The limiter used the stored 44100 on this selection, the new rate on the next.
    engine.createDspState();
    EXPECT_EQ(engine.dsp->holdLength, 44100);
    blankSlot(engine, kSlot + 1);
    engine.selectProgram(kSlot + 1, 0);
    engine.selectProgram(kSlot + 1, 0);
    EXPECT_EQ(engine.dsp->holdLength, 44100);
    EXPECT_EQ(engine.dsp->releaseCoef, float(std::exp(-1.0 / (88200.0 * double(0.5f)))));
}

TEST(ProgramSelection, ZeroOrInvalidHostRateCountsAs44100)
{
    // None of these can serve as a rate. NaN fails every ordered comparison, so a plain test for
    // values up to 0 would let it through; all four must leave the 500 samples unscaled.
    for (float rate : {0.0f, -48000.0f, NAN, INFINITY})
    {
        AKov engine(nullptr);
        engine.setSampleRate(rate);
        PresetRecord& r = blankSlot(engine);
        r.processType[0] = kProcessDelay;
        r.timeSamples[0] = 500.0f;
        engine.selectProgram(kSlot, 0);
        EXPECT_EQ(engine.intSampleRate, 44100);
        EXPECT_EQ(r.timeSamples[0], 500.0f);
    }
}

TEST(ProgramSelection, CorrectionsOfStoredValues)
{
    AKov engine(nullptr);
    PresetRecord& r = blankSlot(engine);
    // 0x2007 survives, 0x0040 is dropped and 0x0300 is added: 0x2047 becomes 0x2307.
    r.flags = 0x2007 | 0x0040; // mono preset with its own bits
    r.timeUnits[0] = 0;
    r.timeUnits[1] = 2;
    r.timeUnits[2] = 3;
    r.quantSemitone[0] = 0.0f;
    r.quantSemitone[1] = -0.0f;
    r.quantSemitone[2] = 0.5f;
    r.moduleOn[1] = 1;
    r.outOn[1][0] = 0;
    r.outOn[1][1] = 1;
    // In a module that is on, the right output takes over the left one: level 0.3 becomes 0.8
    // here, and the right switch of module 1 goes from 1 to 0.
    r.outLevel[0][0] = 0.8f;
    r.outLevel[0][1] = 0.3f;
    r.moduleOn[3] = 0; // off: keeps its source and outputs
    r.outLevel[3][1] = 0.2f;
    r.savedTime[4] = 9.0f;
    engine.selectProgram(kSlot, 0);
    EXPECT_EQ(r.flags, 0x0300 | 0x2007);
    EXPECT_EQ(r.timeUnits[0], 1);
    EXPECT_EQ(r.timeUnits[1], 2);
    EXPECT_EQ(r.timeUnits[2], 1);
    EXPECT_EQ(r.quantSemitone[0], 0.05f);
    EXPECT_EQ(r.quantSemitone[1], 0.05f);
    EXPECT_EQ(r.quantSemitone[2], 0.5f);
    EXPECT_EQ(r.sourceType[0], kSourceStereoIn);
    EXPECT_EQ(r.outOn[0][1], 1);
    EXPECT_EQ(r.outLevel[0][1], 0.8f);
    EXPECT_EQ(r.sourceType[1], kSourceStereoIn);
    EXPECT_EQ(r.outOn[1][1], 0);
    EXPECT_EQ(r.sourceType[3], kSourceLeftIn);
    EXPECT_EQ(r.outLevel[3][1], 0.2f);
    EXPECT_EQ(r.savedTime[4], -1.0f);
    EXPECT_EQ(r.savedFrequency[4], -1.0f);
    EXPECT_EQ(r.savedFreqUnits[4], 0xFFFF);
    EXPECT_EQ(r.savedTimeUnits[4], 0xFFFF);
    EXPECT_EQ(engine.savedSliderMin[6], -3726403.0f);
    EXPECT_STREQ(engine.savedSliderName[6], "he3fhxy");
}

TEST(ProgramSelection, SliderCurveFromMasterTarget)
{
    // Entry 0 of a slider's target list is the master and decides the curve. For a frequency the
    // units of that module count and, in Hz, the slider's maximum too: 20 gives the square curve,
    // 2000 the cubic one.
    struct Case { int param; uint16_t process; uint16_t rateUnits; float sliderMax; uint32_t curve; };
    const Case cases[] = {
        {kParamProcessValue1, kProcessLowPass, 0, 100.0f, kCurveCubic},
        {kParamProcessValue1, kProcessPitchTrack, 0, 100.0f, kCurveCubic},
        {kParamProcessValue1, kProcessDelay, 0, 100.0f, kCurveLinear},
        {kParamFrequency, kProcessNone, kUnitsBpm, 300.0f, kCurveSquare},
        {kParamFrequency, kProcessNone, kUnitsHz, 20.0f, kCurveSquare},
        {kParamFrequency, kProcessNone, kUnitsHz, 2000.0f, kCurveCubic},
        {kParamFrequency, kProcessNone, 0, 2000.0f, kCurveLinear},
        {kParamOutLevelL, kProcessLowPass, kUnitsHz, 100.0f, kCurveLinear},
    };
    for (const Case& c : cases)
    {
        AKov engine(nullptr);
        PresetRecord& r = blankSlot(engine);
        r.processType[2] = c.process;
        r.rateUnits[2] = c.rateUnits;
        r.sliderTarget[0][0] = uint16_t(AKov::makeTargetCode(2, c.param));
        r.sliderScale[0][0] = 1.0f;
        r.sliderMax[0] = c.sliderMax;
        r.sliderTarget[1][0] = 30000; // decodes to a module that does not exist
        engine.selectProgram(kSlot, 0);
        EXPECT_EQ(engine.sliderCurve[0], c.curve) << "param " << c.param << " process " << c.process;
        EXPECT_EQ(engine.sliderCurve[1], uint32_t(kCurveLinear));
    }
}

TEST(ProgramSelection, DefaultRecordOfLastSlot)
{
    AKov engine(nullptr);
    const PresetRecord& r = engine.bank[353];
    EXPECT_EQ(r.version, 10);
    EXPECT_EQ(r.magic, 314159265u);
    EXPECT_EQ(r.flags, 0x0300);
    EXPECT_EQ(r.name[0], '\0');
    EXPECT_EQ(r.category[0], '\0');
    EXPECT_EQ(r.description[0], '\0');
    // modTarget points at the next module, and the last one wraps around to 0.
    const uint16_t targets[] = {1, 2, 3, 4, 5, 6, 7, 0};
    for (int m = 0; m < kModuleCount; ++m)
    {
        EXPECT_EQ(r.moduleOn[m], m == 0 ? 1 : 0);
        EXPECT_EQ(r.sourceType[m], kSourceLeftIn);
        EXPECT_EQ(r.modTarget[m][0], targets[m]);
        EXPECT_EQ(r.modTarget[m][1], targets[m]);
        EXPECT_EQ(r.outOn[m][0], 1);
        EXPECT_EQ(r.outLevel[m][1], 1.0f);
        EXPECT_EQ(r.pitchInterval[m], 1764.0f);
    }
    for (int slot = 0; slot < kProgramCount; ++slot)
        for (int k = 0; k < kSliderCount; ++k)
        {
            if (engine.bank[slot].sliderTarget[k][0] == 0)
            {
                EXPECT_EQ(engine.bank[slot].sliderName[k][0], '\0') << "slot " << slot;
            }
        }
}

TEST(EngineLifecycle, PrepareToPlayRefitsAndClears)
{
    AKov engine(nullptr);
    engine.createDspState();
    EXPECT_EQ(engine.dsp->blockSize, 1024);
    engine.dsp->delayPool[5] = 1.0f;
    engine.setSampleRate(48000.0f);
    engine.setBlockSize(512);
    // The rate and block size must be set before this call; the checks below expect the record and
    // buffers to fit them and the delay pool to be zeroed.
    engine.resetEngine();
    EXPECT_EQ(engine.dsp->blockSize, 512);
    EXPECT_EQ(engine.dsp->delayPool[5], 0.0f);
    EXPECT_EQ(engine.currentRecord->sampleRate, 48000);
    EXPECT_EQ(engine.modRuntime->clearPoolRequest, 1);
    // Asking for the size already in use returns false, as there is nothing to resize.
    EXPECT_FALSE(engine.dsp->resizeBlockBuffers(512));
}
