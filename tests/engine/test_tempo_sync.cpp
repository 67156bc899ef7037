/*
 * Checks how the engine ties slow oscillators and long delay times to the host tempo, and how it
 * lets go of them again. A sync rounds a module value to a power of two of the beat, switches its
 * units and keeps the old value and units in the record; the undo puts them back. A slider that
 * controls such a value has its range, position and name converted as well, with the originals
 * cached in the engine. Changes made between sync and undo must survive the undo, so several tests
 * edit a slider or parameter in that window.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/AKov.h"
#include "engine/FactoryBank.h"
#include "engine/ModuleCodes.h"
#include "tests/engine/EngineFixture.h"

namespace
{
// The helpers write straight into the record r instead of going through setModuleParam, so
// preparing a case triggers no unit conversion and fills no cache.
class TempoSync : public CleanEngineTest
{
protected:
    void lfo(int m, float hz)
    {
        r.moduleOn[m] = 1;
        r.sourceType[m] = kSourceSineLfo;
        r.frequency[m] = hz;
    }

    void delay(int m, float samples, uint16_t process = kProcessDelay)
    {
        r.moduleOn[m] = 1;
        r.processType[m] = process;
        r.timeSamples[m] = samples;
    }

    // Sets up a slider with a master target in slot 0 and no slave in slot 1; a test that needs a
    // slave fills slot 1 afterwards. Current is only stored here, so the caller must pass a number
    // that matches the module value where that matters.
    void slider(int k, uint16_t master, float min, float max, float current, const char* name)
    {
        r.sliderTarget[k][0] = master;
        r.sliderTarget[k][1] = 0;
        r.sliderScale[k][0] = 1.0f;
        r.sliderMin[k] = min;
        r.sliderMax[k] = max;
        r.sliderCurrent[k] = current;
        copyRecordText(r.sliderName[k], kTextFieldSize, name);
    }
};

// At 120 BPM the beat is 2 Hz, so 5 Hz is 2.5 beats and moves to 2 beats, 4 Hz, while 1.5 Hz is
// 0.75 and moves to 1 beat, 2 Hz. 0 Hz has no nearest power and lands on an eighth, 0.25 Hz.
// Values up to 20 Hz take part and 20.5 Hz does not. A tempo of 0 or below counts as 120.
TEST_F(TempoSync, SlowOscillatorsMoveToPowerOfTwoBeats)
{
    struct Case { float tempo; uint16_t source; uint16_t on; float hz, expected; bool synced; };
    const Case cases[] = {
        {120.0f, kSourceSineLfo, 1, 5.0f, 4.0f, true},
        {120.0f, kSourceSineLfo, 1, 3.0f, 4.0f, true},
        {120.0f, kSourceSine, 1, 1.5f, 2.0f, true},
        {120.0f, kSourceSaw, 1, 0.0f, 0.25f, true},
        {120.0f, kSourceTriangle, 1, 20.0f, 16.0f, true},
        {120.0f, kSourceSquare, 1, 20.5f, 20.5f, false},
        {120.0f, kSourceNoise, 1, 5.0f, 5.0f, false},
        {120.0f, kSourceLeftIn, 1, 5.0f, 5.0f, false},
        {120.0f, kSourceSineLfo, 0, 5.0f, 5.0f, false},
        {0.0f, kSourceSineLfo, 1, 5.0f, 4.0f, true},
        {-30.0f, kSourceSineLfo, 1, 1.5f, 2.0f, true},
        {90.0f, kSourceSineLfo, 1, 1.0f, 0.75f, true},
        {90.0f, kSourceSineLfo, 1, 6.0f, 6.0f, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.hz << " Hz at " << c.tempo << " BPM, source " << c.source);
        // The fixture is set up again for each case, so that values and saved fields left by the
        // previous case cannot satisfy the checks.
        SetUp();
        engine.hostTempo.store(c.tempo);
        lfo(2, c.hz);
        r.sourceType[2] = c.source;
        r.moduleOn[2] = c.on;
        engine.syncToHostTempo();
        EXPECT_EQ(engine.isTempoSynced(), 1);
        EXPECT_EQ(r.frequency[2], c.expected);
        // The units tell whether a module was synced even where the number stays the same: 6 Hz at
        // 90 BPM is already 4 beats.
        EXPECT_EQ(r.freqUnits[2], c.synced ? kUnitsTempo : kUnitsHz);
        EXPECT_EQ(r.rateUnits[2], c.synced ? kUnitsTempo : kUnitsHz);
        // -1 and 0xFFFF mean that nothing was saved, so a module left out of the sync must still
        // hold them.
        EXPECT_EQ(r.savedFrequency[2], c.synced ? c.hz : -1.0f);
        EXPECT_EQ(r.savedFreqUnits[2], c.synced ? kUnitsHz : 0xFFFF);

        engine.undoTempoSync();
        EXPECT_EQ(engine.isTempoSynced(), 0);
        EXPECT_EQ(r.frequency[2], c.hz);
        EXPECT_EQ(r.freqUnits[2], kUnitsHz);
        EXPECT_EQ(r.rateUnits[2], kUnitsHz);
    }
}

// Times round as the inverse of the beat: at 120 BPM a beat is 22050 samples, so 13230 samples is
// 1.67 x Host Tempo, goes to 2 and becomes 11025 samples. At 90 BPM a beat is 29400 samples, and
// 44100 goes to 0.5, 58800 samples. 1764 samples, 40 ms, is too short to take part, while 2205
// samples, 50 ms, is synced.
TEST_F(TempoSync, LongTimesMoveToPowerOfTwoBeats)
{
    // The DSP state has to exist before the loop, because the delayChanged flags live in it.
    engine.createDspState();
    ASSERT_NE(engine.dsp, nullptr);
    struct Case { float tempo; uint16_t process; float samples, expected; float shown; };
    const Case cases[] = {
        {120.0f, kProcessDelay, 13230.0f, 11025.0f, 2.0f},
        {120.0f, kProcessDelay, 22050.0f, 22050.0f, 1.0f},
        {120.0f, kProcessDelay, 2205.0f, 2756.25f, 8.0f},
        {120.0f, kProcessDelay, 1764.0f, 1764.0f, 0.0f},
        {120.0f, kProcessSampleHold, 13230.0f, 11025.0f, 2.0f},
        {120.0f, kProcessEnvFollow, 13230.0f, 13230.0f, 0.0f},
        {90.0f, kProcessDelay, 44100.0f, 58800.0f, 0.5f},
        {0.0f, kProcessDelay, 13230.0f, 11025.0f, 2.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.samples << " samples at " << c.tempo << " BPM, process " << c.process);
        SetUp();
        engine.dsp->delayChanged[3] = 0;
        engine.hostTempo.store(c.tempo);
        delay(3, c.samples, c.process);
        // A shown value of 0 in the table marks a case that must not be synced.
        const bool synced = c.shown != 0.0f;
        engine.syncToHostTempo();
        EXPECT_EQ(r.timeSamples[3], c.expected);
        EXPECT_EQ(r.timeUnits[3], synced ? kTimeUnitsTempo : kTimeUnitsMs);
        EXPECT_EQ(r.savedTime[3], synced ? c.samples : -1.0f);
        EXPECT_EQ(r.savedTimeUnits[3], synced ? kTimeUnitsMs : 0xFFFF);
        // Only a real delay raises the flag. Sample and hold has its time synced too, but its flag
        // stays down.
        EXPECT_EQ(engine.dsp->delayChanged[3], synced && c.process == kProcessDelay ? 1 : 0);
        if (synced)
        {
            EXPECT_FLOAT_EQ(engine.getDisplayProcessValue1(3), c.shown);
        }

        // Cleared between the two steps, so that a flag seen below can only come from the undo.
        engine.dsp->delayChanged[3] = 0;
        engine.undoTempoSync();
        EXPECT_EQ(r.timeSamples[3], c.samples);
        EXPECT_EQ(r.timeUnits[3], kTimeUnitsMs);
        EXPECT_EQ(engine.dsp->delayChanged[3], synced && c.process == kProcessDelay ? 1 : 0);
    }
}

// With a beat of 2 Hz, 1 Hz is already half a beat: the frequency stays, but the slider now counts
// in beats, so 0.1..10 Hz becomes 0.05..5 and the position 0.5.
TEST_F(TempoSync, FrequencySliderFollowsSyncAndUndo)
{
    lfo(1, 1.0f);
    slider(0, code(1, kParamFrequency), 0.1f, 10.0f, 1.0f, "LFO Rate");
    engine.syncToHostTempo();
    EXPECT_EQ(r.frequency[1], 1.0f);
    EXPECT_FLOAT_EQ(r.sliderMin[0], 0.05f);
    EXPECT_FLOAT_EQ(r.sliderMax[0], 5.0f);
    EXPECT_EQ(r.sliderCurrent[0], 0.5f);
    EXPECT_STREQ(r.sliderName[0], "x Host Tempo");
    // The cache holds the Hz numbers and the user's own name, which could not be worked out again
    // from the converted slider.
    EXPECT_EQ(engine.savedSliderMin[0], 0.1f);
    EXPECT_EQ(engine.savedSliderMax[0], 10.0f);
    EXPECT_EQ(engine.savedSliderCurrent[0], 1.0f);
    EXPECT_STREQ(engine.savedSliderName[0], "LFO Rate");

    engine.undoTempoSync();
    EXPECT_EQ(r.sliderMin[0], 0.1f);
    EXPECT_EQ(r.sliderMax[0], 10.0f);
    EXPECT_EQ(r.sliderCurrent[0], 1.0f);
    EXPECT_STREQ(r.sliderName[0], "LFO Rate");
    EXPECT_EQ(r.frequency[1], 1.0f);
    EXPECT_EQ(r.freqUnits[1], kUnitsHz);
}

// The undo must not bring back the position from before the sync if the user has moved the slider
// since. The cached position therefore follows each move, converted back to the original units:
// 0.25 beats at 2 Hz is 0.5 Hz.
TEST_F(TempoSync, SliderMovedWhileSyncedIsKeptByTheUndo)
{
    lfo(1, 1.0f);
    slider(0, code(1, kParamFrequency), 0.1f, 10.0f, 1.0f, "LFO Rate");
    engine.syncToHostTempo();

    // The position is given in beats here, because the slider range was converted by the sync.
    engine.setSliderNormalized(0, 1, engine.sliderToNormalized(0, 0.25f));
    EXPECT_FLOAT_EQ(r.sliderCurrent[0], 0.25f);
    // The move reaches the module and the cache is checked only after this call, which works
    // through the sliders still waiting.
    engine.applyPendingSliders();
    EXPECT_FLOAT_EQ(r.frequency[1], 0.5f);
    EXPECT_FLOAT_EQ(engine.savedSliderCurrent[0], 0.5f);

    engine.undoTempoSync();
    // 0.5 Hz is the moved position, not the 1 Hz from before the sync, while range and name do
    // come back unchanged.
    EXPECT_FLOAT_EQ(r.sliderCurrent[0], 0.5f);
    EXPECT_FLOAT_EQ(r.frequency[1], 0.5f);
    EXPECT_EQ(r.sliderMin[0], 0.1f);
    EXPECT_EQ(r.sliderMax[0], 10.0f);
    EXPECT_STREQ(r.sliderName[0], "LFO Rate");
}

// The same rule for a value typed into the module instead of moved on the slider. 13230 samples is
// 300 ms, which syncs to 2 x Host Tempo, 250 ms.
TEST_F(TempoSync, TypedDelayTimeWhileSyncedIsKeptByTheUndo)
{
    delay(4, 13230.0f);
    slider(2, code(4, kParamProcessValue1), 10.0f, 1000.0f, 300.0f, "Time");
    engine.syncToHostTempo();
    EXPECT_EQ(r.timeSamples[4], 11025.0f);
    EXPECT_FLOAT_EQ(r.sliderCurrent[2], 2.0f);
    // Milliseconds and beats run in opposite directions, so the ends swap: at 500 ms per beat,
    // 1000 ms gives the new minimum 0.5 and 10 ms the new maximum 50.
    EXPECT_FLOAT_EQ(r.sliderMin[2], 0.5f);
    EXPECT_FLOAT_EQ(r.sliderMax[2], 50.0f);

    engine.setModuleParam(4, kParamProcessValue1, 4.0f);
    EXPECT_EQ(r.timeSamples[4], 5512.5f);
    // 4 x Host Tempo is 125 ms, or 5512.5 samples. Slider cache and saved module time both take
    // the new value, so the undo finds them in agreement.
    EXPECT_FLOAT_EQ(engine.savedSliderCurrent[2], 125.0f);
    EXPECT_EQ(r.savedTime[4], 5512.5f);

    engine.undoTempoSync();
    EXPECT_EQ(r.timeUnits[4], kTimeUnitsMs);
    EXPECT_FLOAT_EQ(r.sliderCurrent[2], 125.0f);
    EXPECT_EQ(r.sliderMin[2], 10.0f);
    EXPECT_EQ(r.sliderMax[2], 1000.0f);
    EXPECT_FLOAT_EQ(r.timeSamples[4], 5512.5f);
}

// First an edit with no sync in force, then one during a sync that passed this module by. In both,
// a written cache would make a later undo restore something that was never converted.
TEST_F(TempoSync, CacheUpdatesOnlyWhileSynced)
{
    delay(4, 13230.0f);
    slider(2, code(4, kParamProcessValue1), 10.0f, 1000.0f, 300.0f, "Time");
    engine.setModuleParam(4, kParamProcessValue1, 200.0f);
    EXPECT_EQ(engine.savedSliderCurrent[2], AKov::kNoSavedSliderNumber);
    EXPECT_EQ(r.savedTime[4], -1.0f);

    // Synced, but the slider's master was not quantised: its cache stays empty.
    lfo(5, 40.0f);
    slider(3, code(5, kParamFrequency), 0.0f, 100.0f, 40.0f, "Fast");
    engine.syncToHostTempo();
    engine.setModuleParam(5, kParamFrequency, 50.0f);
    EXPECT_EQ(engine.savedSliderCurrent[3], AKov::kNoSavedSliderNumber);
    EXPECT_EQ(r.savedFrequency[5], -1.0f);
}

// A change of units through the menu converts the slider without any sync: 100 ms at 500 ms per
// beat is 5 x Host Tempo. The delay time itself must not move.
TEST_F(TempoSync, TimeUnitsMenuConvertsTheDelaySlider)
{
    delay(1, 4410.0f);
    slider(0, code(1, kParamProcessValue1), 10.0f, 1000.0f, 100.0f, "Delay");
    engine.setModuleParam(1, kParamTimeUnits, kTimeUnitsTempo);
    EXPECT_FLOAT_EQ(r.sliderMin[0], 0.5f);
    EXPECT_FLOAT_EQ(r.sliderMax[0], 50.0f);
    EXPECT_FLOAT_EQ(r.sliderCurrent[0], 5.0f);
    EXPECT_STREQ(r.sliderName[0], "x Host Tempo");
    EXPECT_EQ(r.timeSamples[1], 4410.0f);

    engine.setModuleParam(1, kParamTimeUnits, kTimeUnitsMs);
    EXPECT_FLOAT_EQ(r.sliderMin[0], 10.0f);
    EXPECT_FLOAT_EQ(r.sliderMax[0], 1000.0f);
    EXPECT_FLOAT_EQ(r.sliderCurrent[0], 100.0f);
    // The conversion writes the standard name for the units, so the original name Delay does not
    // return here as it would after an undo.
    EXPECT_STREQ(r.sliderName[0], "Delay Time ms.");
}

// Calls the conversion directly for each pair of units. At 100 BPM a beat lasts 600 ms, so
// 100..300 ms becomes 2..6. An end of 0 has no inverse and gets a fixed limit instead: 20 beats,
// or 10000 ms.
TEST_F(TempoSync, SliderRangeFollowsUnitChanges)
{
    struct Case
    {
        uint16_t param;
        int64_t from, to;
        float min, max;
        float newMin, newMax, value;
        const char* name;
    };
    // Frequency module: 2 Hz at 100 BPM. Time module: 6615 samples = 150 ms = 4 x Host Tempo.
    const Case cases[] = {
        {kParamFrequency, kUnitsHz, kUnitsBpm, 1.0f, 10.0f, 60.0f, 600.0f, 120.0f, "BPM"},
        {kParamFrequency, kUnitsHz, kUnitsTempo, 1.0f, 10.0f, 0.6f, 6.0f, 1.2f, "x Host Tempo"},
        {kParamFrequency, kUnitsBpm, kUnitsHz, 60.0f, 600.0f, 1.0f, 10.0f, 2.0f, "Hz"},
        {kParamFrequency, kUnitsBpm, kUnitsTempo, 60.0f, 600.0f, 0.6f, 6.0f, 1.2f, "x Host Tempo"},
        {kParamFrequency, kUnitsTempo, kUnitsHz, 0.6f, 6.0f, 1.0f, 10.0f, 2.0f, "Hz"},
        {kParamFrequency, kUnitsTempo, kUnitsBpm, 0.6f, 6.0f, 60.0f, 600.0f, 120.0f, "BPM"},
        // No rule: the range stays, the value is re-read and the range widened to hold it.
        {kParamFrequency, 0, kUnitsTempo, 0.1f, 1.0f, 0.1f, 1.2f, 1.2f, "Old"},
        {kParamFrequency, kUnitsHz, kUnitsHz, 1.0f, 10.0f, 1.0f, 10.0f, 2.0f, "Old"},
        {kParamProcessValue1, kTimeUnitsMs, kTimeUnitsTempo, 100.0f, 300.0f, 2.0f, 6.0f, 4.0f, "x Host Tempo"},
        {kParamProcessValue1, kTimeUnitsMs, kTimeUnitsTempo, 0.0f, 300.0f, 2.0f, 20.0f, 4.0f, "x Host Tempo"},
        {kParamProcessValue1, kTimeUnitsTempo, kTimeUnitsMs, 2.0f, 6.0f, 100.0f, 300.0f, 150.0f, "Delay Time ms."},
        {kParamProcessValue1, kTimeUnitsTempo, kTimeUnitsMs, 0.0f, 6.0f, 100.0f, 10000.0f, 150.0f, "Delay Time ms."},
        {kParamProcessValue1, 3, kTimeUnitsMs, 1.0f, 2.0f, 1.0f, 150.0f, 150.0f, "Old"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "parameter " << c.param << " from " << c.from << " to " << c.to
                                        << " range " << c.min << ".." << c.max);
        SetUp();
        engine.hostTempo.store(100.0f);
        lfo(2, 2.0f);
        delay(2, 6615.0f);
        // The new units must be in the record before the call, because the conversion reads the
        // module value back in them.
        r.freqUnits[2] = uint16_t(c.to);
        r.timeUnits[2] = uint16_t(c.to);
        // The slider starts at 0 on purpose: the expected position can then only come from the
        // module, not from converting the old position.
        slider(1, code(2, c.param), c.min, c.max, 0.0f, "Old");
        engine.convertSliderUnits(c.from, c.to, 2, c.param);
        EXPECT_FLOAT_EQ(r.sliderMin[1], c.newMin);
        EXPECT_FLOAT_EQ(r.sliderMax[1], c.newMax);
        EXPECT_FLOAT_EQ(r.sliderCurrent[1], c.value);
        EXPECT_STREQ(r.sliderName[1], c.name);
    }
}

// A slider is converted through its master alone. The three calls name a slave of the slider,
// another parameter of the master's module, and a module no slider points to; none may change the
// record.
TEST_F(TempoSync, OnlyAMasterSliderIsConverted)
{
    lfo(2, 2.0f);
    lfo(3, 2.0f);
    slider(1, code(3, kParamFrequency), 1.0f, 10.0f, 2.0f, "Rate");
    r.sliderTarget[1][1] = code(2, kParamFrequency);
    r.sliderScale[1][1] = 1.0f;
    const PresetRecord before = r;
    r.freqUnits[2] = kUnitsBpm;
    engine.convertSliderUnits(kUnitsHz, kUnitsBpm, 2, kParamFrequency);
    engine.convertSliderUnits(kUnitsHz, kUnitsBpm, 3, kParamPhase);
    engine.convertSliderUnits(kUnitsHz, kUnitsBpm, 9, kParamFrequency);
    // Put back before the comparison, so that the test's own edit does not count as a difference.
    r.freqUnits[2] = kUnitsHz;
    EXPECT_EQ(std::memcmp(&before, &r, sizeof(r)), 0);
}

// Two parameters set the same units: the convert one rescales the slider, the plain one changes
// only the units and leaves the slider in beats.
TEST_F(TempoSync, FrequencyUnitsMenuConvertsButThePlainUnitsDoNot)
{
    engine.hostTempo.store(100.0f);
    lfo(2, 2.0f);
    slider(0, code(2, kParamFrequency), 1.0f, 10.0f, 2.0f, "Rate");
    engine.setModuleParam(2, kParamFreqUnitsConvert, kUnitsBpm);
    EXPECT_FLOAT_EQ(r.sliderMin[0], 60.0f);
    EXPECT_FLOAT_EQ(r.sliderMax[0], 600.0f);
    EXPECT_STREQ(r.sliderName[0], "BPM");
    engine.setModuleParam(2, kParamFreqUnitsConvert, kUnitsTempo);
    EXPECT_FLOAT_EQ(r.sliderMin[0], 0.6f);
    EXPECT_FLOAT_EQ(r.sliderMax[0], 6.0f);
    EXPECT_STREQ(r.sliderName[0], "x Host Tempo");

    engine.setModuleParam(2, kParamFreqUnits, kUnitsHz);
    EXPECT_EQ(r.rateUnits[2], kUnitsHz);
    EXPECT_FLOAT_EQ(r.sliderMin[0], 0.6f);
    EXPECT_FLOAT_EQ(r.sliderMax[0], 6.0f);
    EXPECT_STREQ(r.sliderName[0], "x Host Tempo");
}

// A slave shares its master's fate. With the master at 10 Hz, the slave's 30 Hz goes to 32 Hz
// although it is above the 20 Hz limit; with the master at 25 Hz, the slave's 5 Hz stays, although
// alone it would go to 4 Hz.
TEST_F(TempoSync, SlaveIsQuantisedWhenItsMasterIs)
{
    struct Case { float master, slave, masterAfter, slaveAfter; };
    const Case cases[] = {
        {10.0f, 30.0f, 8.0f, 32.0f},
        {25.0f, 5.0f, 25.0f, 5.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "master " << c.master << " slave " << c.slave);
        SetUp();
        lfo(0, c.master);
        lfo(1, c.slave);
        slider(0, code(0, kParamFrequency), 0.0f, 40.0f, c.master, "Rate");
        r.sliderTarget[0][1] = code(1, kParamFrequency);
        // The slave is rounded from its own value: 3 times the synced master would be 24 Hz, not
        // 32.
        r.sliderScale[0][1] = 3.0f;
        // A second slider on the slave's module value sees only the module move.
        slider(1, code(6, kParamOutLevelL), 0.0f, 100.0f, 50.0f, "Level");
        r.sliderTarget[1][1] = code(1, kParamFrequency);
        engine.syncToHostTempo();
        EXPECT_EQ(r.frequency[0], c.masterAfter);
        EXPECT_EQ(r.frequency[1], c.slaveAfter);
        EXPECT_EQ(r.sliderMax[1], 100.0f);
        EXPECT_STREQ(r.sliderName[1], "Level");
        EXPECT_STREQ(r.sliderName[0], c.masterAfter != c.master ? "x Host Tempo" : "Rate");
    }
}

// Units saved by one sync must not leak into the undo of the next. 1800 BPM is 30 Hz, too fast to
// be synced, so the second undo has nothing to restore and must leave BPM alone instead of writing
// the earlier Hz.
TEST_F(TempoSync, SecondSyncForgetsUnitsOfTheFirst)
{
    lfo(2, 5.0f);
    engine.syncToHostTempo();
    engine.undoTempoSync();
    EXPECT_EQ(r.freqUnits[2], kUnitsHz);

    engine.setModuleParam(2, kParamFreqUnits, kUnitsBpm);
    engine.setModuleParam(2, kParamFrequency, 1800.0f);
    EXPECT_FLOAT_EQ(r.frequency[2], 30.0f);
    engine.syncToHostTempo();
    engine.undoTempoSync();
    EXPECT_EQ(r.freqUnits[2], kUnitsBpm);
    EXPECT_EQ(r.rateUnits[2], kUnitsBpm);
    EXPECT_FLOAT_EQ(r.frequency[2], 30.0f);
}

// Even with an empty cache the undo sends each slider on: 40 of 100 gives the master 0.4 and the
// slave, at scale 0.5, gives 0.2.
TEST_F(TempoSync, UndoSendsEverySliderToItsTargets)
{
    // Not synced and nothing cached, as after a preset preparation.
    slider(0, code(0, kParamOutLevelL), 0.0f, 100.0f, 40.0f, "Level");
    r.sliderTarget[0][1] = code(5, kParamOutLevelR);
    r.sliderScale[0][1] = 0.5f;
    r.moduleOn[3] = 0;
    r.frequency[3] = 7.0f;
    // A saved value is planted for a module that is off, so the last check would catch an undo
    // that ignores moduleOn.
    r.savedFrequency[3] = 2.0f;
    // Set by hand, since a real sync would fill the caches this test needs empty.
    engine.tempoSynced = 1;
    engine.undoTempoSync();
    EXPECT_EQ(engine.isTempoSynced(), 0);
    EXPECT_FLOAT_EQ(r.outLevel[0][0], 0.4f);
    EXPECT_FLOAT_EQ(r.outLevel[5][1], 0.2f);
    EXPECT_EQ(r.sliderCurrent[0], 40.0f);
    EXPECT_STREQ(r.sliderName[0], "Level");
    // A module that is off is left alone by the undo.
    EXPECT_EQ(r.frequency[3], 7.0f);
}
} // namespace
