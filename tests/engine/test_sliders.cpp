/*
 * Tests how a slider value travels from the host to the parameters it controls.
 * setSliderNormalized maps a value from 0 to 1 into the slider's range through its curve, stores
 * it in the record and marks it pending; applyPendingSliders then scales it for each entry of the
 * target list, converts units and writes the parameter. Entry 0 of that list is the master, which
 * also picks the curve, and code 0 marks an empty entry. Other tests edit the lists and ranges,
 * and the last two hold engineMutex to show how sets and reads behave while the engine is busy.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "engine/AKov.h"
#include "engine/FactoryBank.h"
#include "engine/ModuleCodes.h"
#include "tests/engine/EngineFixture.h"

namespace
{
class Sliders : public CleanEngineTest
{
protected:
    // Fills one slider directly in the record, going round the code under test. All its old
    // targets are cleared so that the list ends after the given ones; scales beyond them, the
    // curve and the pending flag are left as they were. The caller must pass no more than
    // kSliderTargetCount targets.
    void makeSlider(int k, std::vector<std::pair<uint16_t, float>> targets, float min, float max, float current,
                    const char* name = "")
    {
        std::memset(r.sliderTarget[k], 0, sizeof(r.sliderTarget[k]));
        for (size_t j = 0; j < targets.size(); ++j)
        {
            r.sliderTarget[k][j] = targets[j].first;
            r.sliderScale[k][j] = targets[j].second;
        }
        r.sliderMin[k] = min;
        r.sliderMax[k] = max;
        r.sliderCurrent[k] = current;
        copyRecordText(r.sliderName[k], kTextFieldSize, name);
    }
};

TEST_F(Sliders, CurvesMapBothWays)
{
    // The value is min + (max - min) * shaped v, where v is taken as it is, squared or cubed. From
    // -40 to 40 the cube of 0.25 is 0.015625, so 80 * 0.015625 = 1.25 gives -38.75; the square
    // curve from 10 to 26 gives 10 + 16 * 0.0625 = 11.
    struct Case { uint32_t curve; float min, max, v, value; };
    const Case cases[] = {
        {kCurveLinear, 0.0f, 100.0f, 0.25f, 25.0f},
        {kCurveLinear, -50.0f, 50.0f, 0.75f, 25.0f},
        {kCurveCubic, 0.0f, 100.0f, 0.5f, 12.5f},
        {kCurveCubic, 0.0f, 8.0f, 0.5f, 1.0f},
        {kCurveCubic, -40.0f, 40.0f, 0.25f, -38.75f},
        // The cube and the product in double, rounded once: in single precision this would be 343.
        {kCurveCubic, 0.0f, 1000.0f, 0.7f, 342.999969f},
        {kCurveSquare, 0.0f, 100.0f, 0.5f, 25.0f},
        {kCurveSquare, 10.0f, 26.0f, 0.25f, 11.0f},
        {kCurveSquare, 0.0f, 100.0f, 1.0f, 100.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "curve " << c.curve << " v " << c.v);
        makeSlider(2, {{code(0, kParamOutLevelL), 1.0f}}, c.min, c.max, c.min);
        engine.sliderCurve[2] = c.curve;
        EXPECT_EQ(engine.sliderFromNormalized(2, c.v), c.value);
        EXPECT_EQ(engine.sliderToNormalized(2, c.value), c.v);
        r.sliderCurrent[2] = c.value;
        EXPECT_EQ(engine.getSliderNormalized(2), c.v);
    }
    // Past the last slider both conversions hand the value back.
    EXPECT_EQ(engine.sliderFromNormalized(7, 0.3f), 0.3f);
    EXPECT_EQ(engine.sliderToNormalized(7, 42.0f), 42.0f);
}

TEST_F(Sliders, SetNormalizedLimitsMarksAndIgnores)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* what;
        bool used;
        int32_t apply;
        float v;
        float current;
        uint8_t pending;
        uint8_t changed;
    };
    // The two flags differ: pending asks the next block to write the targets, while changed
    // records that the slider was touched. A set with apply 0 or on an unused slider raises
    // changed alone, and NaN raises neither. Inside the range, 0.5 between 20 and 100 gives 60.
    const Case cases[] = {
        {"above 1 gives the maximum", true, 1, 1.5f, 100.0f, 1, 1},
        {"below 0 gives the minimum", true, 1, -2.0f, 20.0f, 1, 1},
        {"infinity gives the maximum", true, 1, inf, 100.0f, 1, 1},
        {"inside the range", true, 1, 0.5f, 60.0f, 1, 1},
        {"apply 0 keeps the value", true, 0, 0.9f, 50.0f, 0, 1},
        {"unused slider ignores the value", false, 1, 0.7f, 50.0f, 0, 1},
        {"NaN changes nothing", true, 1, nan, 50.0f, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // SetUp is run again for each row because flags would carry over: the row with apply 0
        // expects pending 0 straight after one that left it at 1.
        SetUp();
        if (c.used)
            makeSlider(3, {{code(2, kParamOutLevelL), 1.0f}}, 20.0f, 100.0f, 50.0f);
        else
            makeSlider(3, {}, 20.0f, 100.0f, 50.0f);
        engine.setSliderNormalized(3, c.apply, c.v);
        EXPECT_EQ(r.sliderCurrent[3], c.current);
        EXPECT_EQ(engine.sliderPending[3].load(), c.pending);
        EXPECT_EQ(engine.sliderChangedFlags[3].load(), c.changed);
    }
}

TEST_F(Sliders, OutOfRangeSliderIndexTouchesNothing)
{
    // Slider 6, the last one, is in use so that an index wrongly pulled back to the end of the
    // array would change something the comparison can see. Index 7 is the first one past it.
    makeSlider(6, {{code(0, kParamOutLevelL), 1.0f}}, 0.0f, 10.0f, 5.0f);
    const PresetRecord before = r;
    engine.setSliderNormalized(7, 1, 0.5f);
    engine.setSliderNormalized(UINT64_MAX, 1, 0.5f);
    EXPECT_EQ(engine.getSliderNormalized(7), 0.0f);
    EXPECT_FALSE(engine.isSliderUsed(7));
    EXPECT_EQ(engine.findFreeTarget(7), -1);
    engine.newSlider(7, code(0, kParamOutLevelR), 3.0f);
    engine.removeSlider(7);
    engine.removeTarget(7, code(0, kParamOutLevelL));
    engine.unlinkTarget(7, code(0, kParamOutLevelL));
    EXPECT_EQ(engine.fixSliderRange(7, true, 99.0f), 99.0f);
    EXPECT_EQ(std::memcmp(&before, &r, sizeof(r)), 0);
    for (int k = 0; k < kSliderCount; ++k)
    {
        EXPECT_EQ(engine.sliderPending[k].load(), 0);
        EXPECT_EQ(engine.sliderChangedFlags[k].load(), 0);
    }
}

TEST_F(Sliders, ReadingRepairsEmptyOrReversedRange)
{
    // Reading has a side effect: a range whose maximum is not above its minimum gets a new
    // maximum, 10 for a minimum of 5, 1 for 0 and 4 for -4. The repair has to come before the
    // limiting: 6 to 2 becomes 6 to 12, so the value 9 stays and reads (9 - 6) / (12 - 6) = 0.5,
    // where the old maximum would have cut it to 2.
    struct Case { float min, max, current, repairedMax, current2, normalized; };
    const Case cases[] = {
        {5.0f, 5.0f, 5.0f, 10.0f, 5.0f, 0.0f},
        {0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f},
        {-4.0f, -4.0f, -4.0f, 4.0f, -4.0f, 0.0f},
        {6.0f, 2.0f, 9.0f, 12.0f, 9.0f, 0.5f},
        // A value beyond the range is limited and written back.
        {0.0f, 100.0f, 150.0f, 100.0f, 100.0f, 1.0f},
        {0.0f, 100.0f, -5.0f, 100.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " at " << c.current);
        makeSlider(1, {{code(0, kParamOutLevelL), 1.0f}}, c.min, c.max, c.current);
        EXPECT_EQ(engine.getSliderNormalized(1), c.normalized);
        EXPECT_EQ(r.sliderMin[1], c.min);
        EXPECT_EQ(r.sliderMax[1], c.repairedMax);
        EXPECT_EQ(r.sliderCurrent[1], c.current2);
    }

    // A typed value is limited to the range and written back before it is converted.
    makeSlider(1, {{code(0, kParamOutLevelL), 1.0f}}, 0.0f, 100.0f, 30.0f);
    EXPECT_EQ(engine.sliderToNormalized(1, 150.0f), 1.0f);
    EXPECT_EQ(r.sliderCurrent[1], 100.0f);

    // An unused slider reads 0 and is not repaired.
    makeSlider(4, {}, 3.0f, 3.0f, 3.0f);
    EXPECT_EQ(engine.getSliderNormalized(4), 0.0f);
    EXPECT_EQ(r.sliderMax[4], 3.0f);
}

TEST_F(Sliders, FixRangeWidensOrLimits)
{
    // With widen the nearer limit moves out to x and the current value stays at 4. Without it the
    // limits stay, and an x outside them is limited and also drags the current value along: 25
    // returns 10 and leaves 10 as current, while 5 returns 5 and leaves 4.
    struct Case { bool widen; float x, result, min, max, current; };
    const Case cases[] = {
        {true, -7.0f, -7.0f, -7.0f, 10.0f, 4.0f},
        {true, 25.0f, 25.0f, 0.0f, 25.0f, 4.0f},
        {true, 5.0f, 5.0f, 0.0f, 10.0f, 4.0f},
        {false, -7.0f, 0.0f, 0.0f, 10.0f, 0.0f},
        {false, 25.0f, 10.0f, 0.0f, 10.0f, 10.0f},
        {false, 5.0f, 5.0f, 0.0f, 10.0f, 4.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "widen " << c.widen << " x " << c.x);
        makeSlider(0, {{code(0, kParamOutLevelL), 1.0f}}, 0.0f, 10.0f, 4.0f);
        EXPECT_EQ(engine.fixSliderRange(0, c.widen, c.x), c.result);
        EXPECT_EQ(r.sliderMin[0], c.min);
        EXPECT_EQ(r.sliderMax[0], c.max);
        EXPECT_EQ(r.sliderCurrent[0], c.current);
    }
}

TEST_F(Sliders, CurveFollowsMasterTarget)
{
    // The units matter for a frequency and the process for kParamProcessValue1; an output level
    // stays linear even on a lowpass module in Hz. An empty master or a code past the last module
    // falls back to linear too.
    struct Case { const char* what; uint16_t target; uint16_t process; uint16_t rateUnits; float max; uint32_t curve; };
    const Case cases[] = {
        {"frequency in BPM", code(2, kParamFrequency), kProcessNone, kUnitsBpm, 600.0f, kCurveSquare},
        {"frequency in Hz below 30", code(2, kParamFrequency), kProcessNone, kUnitsHz, 20.0f, kCurveSquare},
        {"frequency in Hz from 30", code(2, kParamFrequency), kProcessNone, kUnitsHz, 2000.0f, kCurveCubic},
        {"frequency in tempo units", code(2, kParamFrequency), kProcessNone, kUnitsTempo, 4.0f, kCurveLinear},
        {"frequency with units 0", code(2, kParamFrequency), kProcessNone, 0, 4.0f, kCurveLinear},
        {"lowpass cutoff", code(2, kParamProcessValue1), kProcessLowPass, kUnitsHz, 5000.0f, kCurveCubic},
        {"pitch track lowest pitch", code(2, kParamProcessValue1), kProcessPitchTrack, kUnitsHz, 300.0f, kCurveCubic},
        {"delay time", code(2, kParamProcessValue1), kProcessDelay, kUnitsHz, 300.0f, kCurveLinear},
        {"output level", code(2, kParamOutLevelL), kProcessLowPass, kUnitsHz, 20.0f, kCurveLinear},
        {"unused slider", 0, kProcessLowPass, kUnitsHz, 20.0f, kCurveLinear},
        {"code beyond the last module", 248 + kParamFrequency, kProcessNone, kUnitsHz, 20.0f, kCurveLinear},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        r.processType[2] = c.process;
        r.rateUnits[2] = c.rateUnits;
        makeSlider(5, {}, 0.0f, c.max, 0.0f);
        r.sliderTarget[5][0] = c.target;
        // 7 has to be overwritten, so a linear result must come from chooseSliderCurve and not
        // from what was there before.
        engine.sliderCurve[5] = 7;
        engine.chooseSliderCurve(5);
        EXPECT_EQ(engine.sliderCurve[5], c.curve);
    }
}

TEST_F(Sliders, PendingSliderReachesEveryTargetOnce)
{
    // Each target gets the slider value times its own scale. These parameters are set in percent
    // and stored as fractions: 50 * 1 gives 0.5, 50 * 0.5 gives 0.25 and 50 * -2 gives -1.
    makeSlider(0, {{code(0, kParamOutLevelL), 1.0f}, {code(1, kParamOutLevelR), 0.5f}, {code(3, kParamModAmountB), -2.0f}},
               0.0f, 100.0f, 0.0f);
    engine.setSliderNormalized(0, 1, 0.5f);
    ASSERT_EQ(engine.sliderPending[0].load(), 1);

    engine.applyPendingSliders();
    EXPECT_EQ(engine.sliderPending[0].load(), 0);
    EXPECT_EQ(r.outLevel[0][0], 0.5f);
    EXPECT_EQ(r.outLevel[1][1], 0.25f);
    EXPECT_EQ(r.modAmount[3][1], -1.0f);

    // Not pending any more: the next block leaves the targets alone.
    r.outLevel[0][0] = 0.9f;
    engine.applyPendingSliders();
    EXPECT_EQ(r.outLevel[0][0], 0.9f);
}

TEST_F(Sliders, SliderValuesArriveInDisplayUnits)
{
    // The slider works in display units while the record holds Hz and samples. 120 BPM is 2 Hz;
    // twice a host tempo of 120 is 240 beats a minute, thus 4 Hz as a rate and 0.25 s, or 11025
    // samples at 44100, as a time.
    struct Case { const char* what; uint16_t param; uint16_t units; float value; float hz, samples; };
    const Case cases[] = {
        {"120 BPM", kParamFrequency, kUnitsBpm, 120.0f, 2.0f, 0.0f},
        {"2 x host tempo as a rate", kParamFrequency, kUnitsTempo, 2.0f, 4.0f, 0.0f},
        {"2 x host tempo as a time", kParamProcessValue1, kTimeUnitsTempo, 2.0f, 0.0f, 11025.0f},
        {"250 ms", kParamProcessValue1, kTimeUnitsMs, 250.0f, 0.0f, 11025.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        r.moduleOn[4] = 1;
        r.processType[4] = kProcessDelay;
        if (c.param == kParamFrequency)
            r.rateUnits[4] = c.units;
        else
            r.timeUnits[4] = c.units;
        // Both fields start at 0 because the one that is not the target must still be 0
        // afterwards.
        r.frequency[4] = 0.0f;
        r.timeSamples[4] = 0.0f;
        makeSlider(1, {{code(4, c.param), 1.0f}}, 0.0f, c.value, 0.0f);
        engine.setSliderNormalized(1, 1, 1.0f);
        engine.applyPendingSliders();
        EXPECT_FLOAT_EQ(r.frequency[4], c.hz);
        EXPECT_FLOAT_EQ(r.timeSamples[4], c.samples);
    }
}

TEST_F(Sliders, TempoWatchReappliesTempoFollowingSliders)
{
    // No slider is set in these rows; a difference between lastTempo and the host tempo is what
    // makes applyPendingSliders write again, and then for a target whose module is on and whose
    // units follow the tempo. At tempo 100 a slider at 2 gives 44100 * 60 / (100 * 2) = 13230
    // samples; at tempo 90 a rate of 2 gives 3 Hz.
    struct Case
    {
        const char* what;
        uint16_t param;
        uint16_t moduleOn;
        uint16_t units;
        float before, after;
        bool reapplied;
    };
    const Case cases[] = {
        {"delay time in tempo units", kParamProcessValue1, 1, kTimeUnitsTempo, 120.0f, 100.0f, true},
        {"module off", kParamProcessValue1, 0, kTimeUnitsTempo, 120.0f, 100.0f, false},
        {"delay time in ms", kParamProcessValue1, 1, kTimeUnitsMs, 120.0f, 100.0f, false},
        {"tempo 0 counts as 120", kParamProcessValue1, 1, kTimeUnitsTempo, 120.0f, 0.0f, false},
        {"tempo unchanged", kParamProcessValue1, 1, kTimeUnitsTempo, 100.0f, 100.0f, false},
        {"frequency in tempo units", kParamFrequency, 1, kUnitsTempo, 120.0f, 90.0f, true},
        {"frequency in Hz", kParamFrequency, 1, kUnitsHz, 120.0f, 90.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        r.moduleOn[2] = c.moduleOn;
        r.processType[2] = kProcessDelay;
        if (c.param == kParamProcessValue1)
            r.timeUnits[2] = c.units;
        else
            r.rateUnits[2] = c.units;
        makeSlider(0, {{code(2, c.param), 1.0f}}, 0.0f, 8.0f, 2.0f);
        r.timeSamples[2] = 1.0f;
        r.frequency[2] = 1.0f;
        engine.lastTempo = c.before;
        engine.hostTempo.store(c.after);

        engine.applyPendingSliders();
        const float tempo = c.after > 0.0f ? c.after : 120.0f;
        if (!c.reapplied)
        {
            EXPECT_EQ(r.timeSamples[2], 1.0f);
            EXPECT_EQ(r.frequency[2], 1.0f);
        }
        else if (c.param == kParamProcessValue1)
            EXPECT_EQ(r.timeSamples[2], float(44100.0 * 60.0 / (double(tempo) * 2.0)));
        else
            EXPECT_EQ(r.frequency[2], tempo * 2.0f * (1.0f / 60.0f));
        // lastTempo is brought up to date even if no slider followed the tempo, and it holds the
        // tempo in effect: 120 when the host reports 0.
        EXPECT_EQ(engine.lastTempo, tempo);
    }
}

TEST_F(Sliders, EveryEngineSeesATempoChange)
{
    // The last tempo seen must belong to each engine. If the two shared it, the first block would
    // store 100 and the second engine would find no change, leaving its delay at 1 and not at
    // 13230.
    AKov second(nullptr);
    PresetRecord& r2 = *second.currentRecord;
    for (PresetRecord* rec : {&r, &r2})
    {
        std::memset(rec, 0, sizeof(*rec));
        writeDefaultRecord(rec, kEngineFlags, 44100, 2);
        rec->moduleOn[0] = 1;
        rec->processType[0] = kProcessDelay;
        rec->timeUnits[0] = kTimeUnitsTempo;
        rec->sliderTarget[0][0] = code(0, kParamProcessValue1);
        rec->sliderScale[0][0] = 1.0f;
        rec->sliderMin[0] = 0.0f;
        rec->sliderMax[0] = 8.0f;
        rec->sliderCurrent[0] = 2.0f;
        rec->timeSamples[0] = 1.0f;
    }
    engine.hostTempo.store(100.0f);
    second.hostTempo.store(100.0f);

    engine.applyPendingSliders();
    second.applyPendingSliders();
    EXPECT_EQ(r.timeSamples[0], 13230.0f);
    EXPECT_EQ(r2.timeSamples[0], 13230.0f);
}

TEST_F(Sliders, TargetListLookups)
{
    EXPECT_EQ(engine.findFreeSlider(), 0);
    // 0 means either slider 0 or no used slider at all; isSliderUsed tells the two apart.
    EXPECT_EQ(engine.lastUsedSlider(), 0);
    makeSlider(0, {{code(1, kParamFrequency), 1.0f}, {code(2, kParamFrequency), 2.0f}}, 0, 1, 0);
    EXPECT_EQ(engine.lastUsedSlider(), 0);
    makeSlider(1, {{code(3, kParamOutLevelL), 1.0f}}, 0, 1, 0);
    // Leaves a gap at 2. lastUsedSlider stops before the first gap and reports 1 although slider 3
    // is in use, so its answer covers all used sliders just when they are packed from 0 upwards.
    makeSlider(3, {{code(4, kParamOutLevelL), 1.0f}, {code(2, kParamFrequency), 1.0f}}, 0, 1, 0);

    EXPECT_EQ(engine.findFreeSlider(), 2);
    EXPECT_EQ(engine.lastUsedSlider(), 1);
    EXPECT_EQ(engine.findFreeTarget(0), 2);
    EXPECT_EQ(engine.findFreeTarget(2), 0);
    EXPECT_EQ(engine.findSliderOfTarget(code(2, kParamFrequency)), 0);
    EXPECT_EQ(engine.findSliderOfTarget(code(4, kParamOutLevelL)), 3);
    EXPECT_EQ(engine.findSliderOfTarget(code(5, kParamOutLevelL)), -1);
    // 0 marks an empty entry, so it must not match the free places in the lists.
    EXPECT_EQ(engine.findSliderOfTarget(0), -1);
    EXPECT_TRUE(engine.isSliderUsed(3));
    EXPECT_FALSE(engine.isSliderUsed(2));

    struct Case { uint64_t m, p; uint8_t slave, master; uint64_t k; };
    const Case cases[] = {
        {1, kParamFrequency, 0, 1, 0},
        {2, kParamFrequency, 1, 0, 0},
        {4, kParamOutLevelL, 0, 1, 3},
        {3, kParamOutLevelR, 0, 0, 99},
        {9, kParamFrequency, 0, 0, 99},
        {0, 200, 0, 0, 99},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "module " << c.m << " parameter " << c.p);
        // The start values 99 and 7 show what the call writes: on a miss both flags must still be
        // set to 0, while k is checked just for a hit.
        uint64_t k = 99;
        uint8_t slave = 7;
        uint8_t master = 7;
        engine.findTarget(c.m, c.p, &k, &slave, &master);
        EXPECT_EQ(slave, c.slave);
        EXPECT_EQ(master, c.master);
        if (c.slave || c.master)
        {
            EXPECT_EQ(k, c.k);
        }
    }

    for (int k = 0; k < kSliderCount; ++k)
        makeSlider(k, {{code(k, kParamOutLevelL), 1.0f}}, 0, 1, 0);
    for (int j = 0; j < kSliderTargetCount; ++j)
        r.sliderTarget[6][j] = code(j % 8, kParamOutLevelR);
    EXPECT_EQ(engine.findFreeSlider(), -1);
    EXPECT_EQ(engine.lastUsedSlider(), 6);
    EXPECT_EQ(engine.findFreeTarget(6), -1);

    engine.clearSliderTargets();
    for (int k = 0; k < kSliderCount; ++k)
        for (int j = 0; j < kSliderTargetCount; ++j)
            EXPECT_EQ(r.sliderTarget[k][j], 0);
    // Clearing empties the codes and leaves the scales.
    EXPECT_EQ(r.sliderScale[0][0], 1.0f);
}

TEST_F(Sliders, NewSliderTakesItsRangeFromTheTargetValue)
{
    // The range is laid so that the value sits in the middle, with 0 at one end: 30 gives 0 to 60
    // and -2 gives -4 to 0. A value of 0 has no size to go by and gets -100 to 100.
    struct Case { float value, min, max; };
    const Case cases[] = {{0.0f, -100.0f, 100.0f}, {30.0f, 0.0f, 60.0f}, {-2.0f, -4.0f, 0.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        // The old slider has two targets, a name and a cubic curve: the target list must be
        // replaced as a whole, while the name and the curve stay.
        makeSlider(2, {{code(5, kParamPhase), 3.0f}, {code(6, kParamPhase), 3.0f}}, 1, 2, 1, "Kept");
        engine.sliderCurve[2] = kCurveCubic;
        engine.newSlider(2, code(1, kParamModAmountA), c.value);
        EXPECT_EQ(r.sliderTarget[2][0], code(1, kParamModAmountA));
        EXPECT_EQ(r.sliderTarget[2][1], 0);
        EXPECT_EQ(r.sliderScale[2][0], 1.0f);
        EXPECT_EQ(r.sliderMin[2], c.min);
        EXPECT_EQ(r.sliderMax[2], c.max);
        EXPECT_EQ(r.sliderCurrent[2], c.value);
        EXPECT_STREQ(r.sliderName[2], "Kept");
        EXPECT_EQ(engine.sliderCurve[2], kCurveCubic);
        EXPECT_EQ(engine.sliderPending[2].load(), 0);
    }
}

TEST_F(Sliders, RemoveSliderMovesLaterSlidersDown)
{
    const char* names[] = {"Zero", "One", "Two", "Three"};
    // The numbers rise with k, so each field tells which slider it came from: after the removal,
    // slider 1 must hold minimum 2, maximum 12, current 7 and second scale 2.5, all from the old
    // slider 2.
    for (int k = 0; k < 4; ++k)
        makeSlider(k, {{code(k, kParamOutLevelL), 1.0f}, {code(k, kParamOutLevelR), 0.5f + k}}, float(k), float(10 + k),
                   float(5 + k), names[k]);

    engine.removeSlider(1);
    for (int k = 1; k < 3; ++k)
    {
        SCOPED_TRACE(k);
        EXPECT_EQ(r.sliderTarget[k][0], code(k + 1, kParamOutLevelL));
        EXPECT_EQ(r.sliderTarget[k][1], code(k + 1, kParamOutLevelR));
        EXPECT_EQ(r.sliderScale[k][1], 1.5f + k);
        EXPECT_EQ(r.sliderMin[k], float(k + 1));
        EXPECT_EQ(r.sliderMax[k], float(11 + k));
        EXPECT_EQ(r.sliderCurrent[k], float(6 + k));
        EXPECT_STREQ(r.sliderName[k], names[k + 1]);
    }
    EXPECT_EQ(r.sliderTarget[0][0], code(0, kParamOutLevelL));
    EXPECT_FALSE(engine.isSliderUsed(3));
    EXPECT_EQ(r.sliderTarget[3][1], 0);
    // The place left empty at the end loses its targets but keeps its name and range, so ask
    // isSliderUsed whether a slider is in use and do not go by its name.
    EXPECT_STREQ(r.sliderName[3], "Three");
    EXPECT_EQ(r.sliderMax[3], 13.0f);
    EXPECT_EQ(engine.lastUsedSlider(), 2);
    EXPECT_EQ(engine.findFreeSlider(), 3);

    // The last used slider: nothing moves, the place keeps its range with no name.
    engine.removeSlider(2);
    EXPECT_FALSE(engine.isSliderUsed(2));
    EXPECT_STREQ(r.sliderName[2], "");
    EXPECT_EQ(r.sliderMin[2], 3.0f);
    EXPECT_EQ(r.sliderMax[2], 13.0f);
    EXPECT_EQ(r.sliderCurrent[2], 8.0f);
    EXPECT_EQ(r.sliderScale[2][1], 3.5f);
}

TEST_F(Sliders, RemoveSliderWithAllSevenUsed)
{
    for (int k = 0; k < kSliderCount; ++k)
        makeSlider(k, {{code(k, kParamOutLevelL), 1.0f}}, 0, float(k + 1), 0, "s");
    // With every place used the shift runs up to index 6, which has no neighbour to copy from and
    // is emptied instead.
    engine.removeSlider(0);
    for (int k = 0; k < kSliderCount - 1; ++k)
    {
        EXPECT_EQ(r.sliderTarget[k][0], code(k + 1, kParamOutLevelL));
        EXPECT_EQ(r.sliderMax[k], float(k + 2));
    }
    EXPECT_FALSE(engine.isSliderUsed(6));
    EXPECT_EQ(engine.findFreeSlider(), 6);
}

TEST_F(Sliders, RemoveTargetAndUnlink)
{
    makeSlider(4, {{11, 1.0f}, {12, 2.0f}, {13, 3.0f}, {14, 4.0f}}, 0, 1, 0, "Four");
    // Later entries close up, each code together with its scale, so that the list keeps no hole.
    // The place freed at the end gets code 0 and scale 0.
    engine.removeTarget(4, 12);
    const uint16_t codes[] = {11, 13, 14, 0};
    const float scales[] = {1.0f, 3.0f, 4.0f, 0.0f};
    for (int j = 0; j < 4; ++j)
    {
        EXPECT_EQ(r.sliderTarget[4][j], codes[j]) << j;
        EXPECT_EQ(r.sliderScale[4][j], scales[j]) << j;
    }
    // A code the list does not hold leaves it alone.
    engine.removeTarget(4, 99);
    EXPECT_EQ(r.sliderTarget[4][2], 14);

    // A full list: the last entry becomes empty.
    std::vector<std::pair<uint16_t, float>> full;
    for (int j = 0; j < kSliderTargetCount; ++j)
        full.push_back({uint16_t(20 + j), float(j)});
    makeSlider(4, full, 0, 1, 0);
    // Code 23 sits at index 3, so 24 moves there with its scale of 4 and 35 moves to index 14;
    // index 15 has nothing behind it and must be zeroed.
    engine.removeTarget(4, 23);
    EXPECT_EQ(r.sliderTarget[4][2], 22);
    EXPECT_EQ(r.sliderTarget[4][3], 24);
    EXPECT_EQ(r.sliderScale[4][3], 4.0f);
    EXPECT_EQ(r.sliderTarget[4][14], 35);
    EXPECT_EQ(r.sliderTarget[4][15], 0);
    EXPECT_EQ(r.sliderScale[4][15], 0.0f);
    engine.removeTarget(4, 35);
    EXPECT_EQ(r.sliderTarget[4][13], 34);
    EXPECT_EQ(r.sliderTarget[4][14], 0);

    // Unlinking a slave removes the entry; unlinking the master removes the slider.
    makeSlider(0, {{11, 1.0f}, {12, 1.0f}}, 0, 1, 0, "A");
    makeSlider(1, {{31, 1.0f}, {32, 1.0f}}, 0, 1, 0, "B");
    engine.unlinkTarget(0, 12);
    EXPECT_EQ(r.sliderTarget[0][0], 11);
    EXPECT_EQ(r.sliderTarget[0][1], 0);
    engine.unlinkTarget(0, 11);
    EXPECT_EQ(r.sliderTarget[0][0], 31);
    EXPECT_STREQ(r.sliderName[0], "B");
}

TEST_F(Sliders, LimiterSetupPresetSetsTheThreshold)
{
    engine.createDspState();
    ASSERT_NE(engine.dsp, nullptr);
    // The rule applies when the name begins with Limiter Setup, in capitals or not, and
    // modType[1][0] is kModAmountA. Slider 0's value then goes to the threshold and to modAmount
    // as a fraction: 25 gives 0.25, even though slider 3 is the one being set.
    struct Case { const char* name; uint16_t kind; bool qualifies; };
    const Case cases[] = {
        {"Limiter Setup", kModAmountA, true},
        {"Limiter Setup Copy", kModAmountA, true},
        {"LIMITER SETUP", kModAmountA, true},
        {"Limiter Set", kModAmountA, false},
        {"Limiter Setup", kModAmountB, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Set back for each row, since a 0.25 left by the row before would look like a match.
        engine.dsp->limiterThreshold = 0.7f;
        r.modAmount[1][0] = 1.0f;
        copyRecordText(r.name, kTextFieldSize, c.name);
        r.modType[1][0] = c.kind;
        makeSlider(0, {{code(1, kParamModAmountA), 1.0f}}, 0.0f, 100.0f, 25.0f);
        makeSlider(3, {{code(4, kParamOutLevelL), 1.0f}}, 0.0f, 100.0f, 50.0f);

        // Any slider, even without applying its value, sets the threshold at once, unlimited.
        engine.setSliderNormalized(3, 0, 0.2f);
        EXPECT_EQ(engine.dsp->limiterThreshold, c.qualifies ? 0.25f : 0.7f);
        EXPECT_EQ(r.modAmount[1][0], c.qualifies ? 0.25f : 1.0f);
    }

    // Slider 0 applied by the next block: the numeric setter limits to 0.5..1.
    copyRecordText(r.name, kTextFieldSize, "Limiter Setup");
    r.modType[1][0] = kModAmountA;
    engine.setSliderNormalized(0, 1, 0.25f);
    EXPECT_EQ(engine.dsp->limiterThreshold, 0.25f);
    engine.applyPendingSliders();
    EXPECT_EQ(r.modAmount[1][0], 0.25f);
    EXPECT_EQ(engine.dsp->limiterThreshold, 0.5f);

    struct Limit { float amount, threshold; };
    for (const Limit& l : {Limit {0.1f, 0.5f}, Limit {0.8f, 0.8f}, Limit {3.0f, 1.0f}})
    {
        r.modAmount[1][0] = l.amount;
        engine.applyLimiterSetup();
        EXPECT_EQ(engine.dsp->limiterThreshold, l.threshold) << l.amount;
    }
    // With another name the call does nothing, so the threshold keeps the 1 left by the last row
    // and does not become 0.9.
    copyRecordText(r.name, kTextFieldSize, "Other");
    r.modAmount[1][0] = 0.9f;
    engine.applyLimiterSetup();
    EXPECT_EQ(engine.dsp->limiterThreshold, 1.0f);

    // The threshold is engine state: another preset keeps it.
    ASSERT_TRUE(engine.selectProgram(engine.currentProgram == 0 ? 1 : 0, 1));
    EXPECT_EQ(engine.dsp->limiterThreshold, 1.0f);
}

TEST_F(Sliders, LimiterRuleNeedsADspState)
{
    // dsp stays null until createDspState is called. The rule must then do nothing at all, so
    // modAmount keeps its 1 although name and kind match.
    ASSERT_EQ(engine.dsp, nullptr);
    copyRecordText(r.name, kTextFieldSize, "Limiter Setup");
    r.modType[1][0] = kModAmountA;
    r.modAmount[1][0] = 1.0f;
    makeSlider(0, {{code(1, kParamModAmountA), 1.0f}}, 0.0f, 100.0f, 25.0f);
    engine.setSliderNormalized(0, 0, 0.5f);
    engine.applyLimiterSetup();
    EXPECT_EQ(r.modAmount[1][0], 1.0f);
}
} // namespace

// A set that finds the engine busy (a block, a program change, a chunk) waits
// as a request for the next block and lands in the program current then.
TEST(SliderRequests, BusyEngineDefersTheSetToTheNextBlock)
{
    constexpr int k = 1;
    struct Case { const char* what; int from; int to; bool newerDirectSet; bool markBusy = false, markFree = false; };
    const Case cases[] = {
        {"program changed meanwhile", 30, 33, false},
        {"same program", 30, 30, false},
        {"a later set wins over the request", 30, 33, true},
        // A set without a value (a refresh marking the slider) keeps the request.
        {"marked while still busy", 30, 30, false, true},
        {"marked once free", 30, 30, false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AKov engine(nullptr);
        engine.createDspState();
        engine.selectProgram(uint64_t(c.from), 1);
        // An unused slider ignores the value, so both programs must use slider 1 or the checks
        // below would show nothing.
        ASSERT_TRUE(engine.isSliderUsed(k));
        const float oldSlot = engine.bank[c.from].sliderCurrent[k];

        // The test thread holds engineMutex in place of a running block, so setSliderNormalized
        // has to come back without waiting for it and leave the record as it is.
        engine.engineMutex->lock();
        engine.setSliderNormalized(k, 1, 0.9f);
        EXPECT_EQ(engine.bank[c.from].sliderCurrent[k], oldSlot);
        if (c.markBusy)
            engine.setSliderNormalized(k, 0, 0.1f);
        engine.engineMutex->unlock();
        if (c.markFree)
            engine.setSliderNormalized(k, 0, 0.1f);

        engine.selectProgram(uint64_t(c.to), 1);
        ASSERT_TRUE(engine.isSliderUsed(k));
        if (c.from != c.to)
        {
            EXPECT_EQ(engine.bank[c.from].sliderCurrent[k], oldSlot);
        }
        const float wanted = c.newerDirectSet ? 0.3f : 0.9f;
        // The mutex is free now, so 0.3 goes straight into the record, and the 0.9 still waiting
        // must be dropped and not overwrite it.
        if (c.newerDirectSet)
            engine.setSliderNormalized(k, 1, wanted);
        engine.engineMutex->lock();
        engine.applyPendingSliders();
        engine.engineMutex->unlock();
        // A request is kept as a normalized value and converted by the range and curve of the
        // program that is current when it lands.
        EXPECT_EQ(engine.currentRecord->sliderCurrent[k], engine.sliderFromNormalized(k, wanted));
        EXPECT_NEAR(engine.getSliderNormalized(k), wanted, 1e-5f);
        if (c.from != c.to)
        {
            EXPECT_EQ(engine.bank[c.from].sliderCurrent[k], oldSlot);
        }
    }
}

TEST(SliderRequests, BusyEngineReadsTheLastValueAskedForOrPublished)
{
    AKov engine(nullptr);
    engine.createDspState();
    engine.selectProgram(30, 1);
    engine.setSliderNormalized(1, 1, 0.25f);
    // Read while the mutex is free. The same value must come back while it is held, until a newer
    // request such as 0.75 takes over as the answer.
    const float published = engine.getSliderNormalized(1);
    engine.engineMutex->lock();
    EXPECT_EQ(engine.getSliderNormalized(1), published);
    engine.setSliderNormalized(1, 1, 0.75f);
    EXPECT_EQ(engine.getSliderNormalized(1), 0.75f);
    engine.engineMutex->unlock();
}
