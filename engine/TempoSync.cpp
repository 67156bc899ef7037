/*
 * Moves slow oscillator rates and long delay or hold times onto power-of-two multiples of the
 * host's beat, and back again. syncToHostTempo saves the old module values in the record and the
 * old slider values in the engine's cache before it changes them, and convertSliderUnits carries
 * the slider's bounds and name over to the new units. While sync is on, updateTempoSyncCache keeps
 * the saved values in step with edits, so that undoTempoSync restores the latest setting and not
 * the one from before the sync. Marker values tell undo what was never saved.
 */
#include <cmath>
#include <cstring>

#include "engine/AKov.h"
#include "engine/FactoryBank.h"
#include "engine/ModuleCodes.h"
#include "engine/WholeValue.h"

namespace
{
constexpr float kNoSavedModuleValue = -1.0f;
constexpr uint16_t kNoSavedUnits = 0xFFFF;
// Slow enough to follow the beat: LFO rates up to 20 Hz, times from 50 ms.
constexpr float kSyncMaxFrequency = 20.0f;
constexpr float kSyncMinSeconds = 0.05f;

// Compares the whole part only, so any number that truncates to the marker counts as empty.
bool isCacheNumberEmpty(float x)
{
    return std::trunc(x) == AKov::kNoSavedSliderNumber;
}

bool isCacheNameEmpty(const char* name)
{
    return std::strncmp(name, AKov::kNoSavedSliderName, kTextFieldSize) == 0;
}

bool isTempoSource(uint16_t source)
{
    return source == kSourceSine || source == kSourceTriangle || source == kSourceSquare || source == kSourceSaw
           || source == kSourceSineLfo;
}

// The power-of-two multiple of the beat rate nearest (in octaves) to a rate in Hz.
float quantiseToTempo(float rate, float tempo)
{
    // At 120 BPM, 3 Hz is 1.5 times the beat; log2 is about 0.58, which rounds to 1, so the result
    // is 2 beats per second, 4 Hz. A ratio of zero or less has no logarithm and is taken as 0.1,
    // which ends up at one eighth of the beat rate.
    double ratio = double(rate * 60.0f / tempo);
    if (ratio <= 0.0)
        ratio = 0.1;
    const double n = std::nearbyint(std::log(ratio) / std::log(2.0));
    return float(std::exp2(n)) * tempo / 60.0f;
}

// The module of slider k's first target, which is its master. The code is read as signed, and the
// result may be out of range, so callers check it before using it as an index.
int64_t masterModule(const PresetRecord& r, uint64_t k)
{
    return AKov::targetModule(int64_t(int16_t(r.sliderTarget[k][0])));
}

void saveSliderToCache(AKov& e, uint64_t k)
{
    const PresetRecord& r = *e.currentRecord;
    e.savedSliderMin[k] = loadWhole(r.sliderMin[k]);
    e.savedSliderMax[k] = loadWhole(r.sliderMax[k]);
    e.savedSliderCurrent[k] = loadWhole(r.sliderCurrent[k]);
    std::memcpy(e.savedSliderName[k], r.sliderName[k], kTextFieldSize);
}

void setSliderName(PresetRecord& r, uint64_t k, const char* text)
{
    copyRecordText(r.sliderName[k], kTextFieldSize, text);
}
} // namespace

void AKov::emptySliderCache(uint64_t k)
{
    if (k >= uint64_t(kSliderCount))
        return;
    savedSliderMin[k] = kNoSavedSliderNumber;
    savedSliderMax[k] = kNoSavedSliderNumber;
    savedSliderCurrent[k] = kNoSavedSliderNumber;
    copyRecordText(savedSliderName[k], kTextFieldSize, kNoSavedSliderName);
}

void AKov::syncToHostTempo()
{
    storeWhole(tempoSynced, uint8_t(1));
    for (int k = 0; k < kSliderCount; ++k)
        emptySliderCache(uint64_t(k));

    PresetRecord& r = *currentRecord;
    const float tempo = effectiveTempo();
    for (int m = 0; m < kModuleCount; ++m)
    {
        // The markers are set even for modules that are off or stay unsynced, so that undo cannot
        // pick up values left by an earlier sync.
        r.savedFrequency[m] = kNoSavedModuleValue;
        r.savedTime[m] = kNoSavedModuleValue;
        r.savedFreqUnits[m] = kNoSavedUnits;
        r.savedTimeUnits[m] = kNoSavedUnits;
        if (r.moduleOn[m] == 0)
            continue;

        uint64_t k = 0;
        uint8_t isSlave = 0;
        uint8_t isMaster = 0;
        if (isTempoSource(r.sourceType[m]))
        {
            findTarget(uint64_t(m), kParamFrequency, &k, &isSlave, &isMaster);
            // A slave follows its master, so the master's value decides.
            int64_t from = m;
            if (isSlave && masterModule(r, k) >= 0 && masterModule(r, k) < kModuleCount)
                from = masterModule(r, k);
            if (r.frequency[from] <= kSyncMaxFrequency)
            {
                // Both the module's values and the master's slider must be saved before the lines
                // below overwrite them.
                r.savedFrequency[m] = r.frequency[m];
                r.savedFreqUnits[m] = r.freqUnits[m];
                if (isMaster)
                    saveSliderToCache(*this, k);
                r.freqUnits[m] = kUnitsTempo;
                r.frequency[m] = quantiseToTempo(r.frequency[m], tempo);
                // Runs after frequency and freqUnits are set, because it takes the slider's new
                // position from the module, and before rateUnits changes, because that still names
                // the slider's old units.
                convertSliderUnits(int64_t(r.rateUnits[m]), kUnitsTempo, uint64_t(m), kParamFrequency);
                r.rateUnits[m] = kUnitsTempo;
            }
        }

        if (r.processType[m] == kProcessDelay || r.processType[m] == kProcessSampleHold)
        {
            findTarget(uint64_t(m), kParamProcessValue1, &k, &isSlave, &isMaster);
            int64_t from = m;
            if (isSlave && masterModule(r, k) >= 0 && masterModule(r, k) < kModuleCount)
                from = masterModule(r, k);
            const float rate = float(r.sampleRate);
            // At 44100 Hz the limit is 2205 samples; shorter times are left alone.
            if (r.timeSamples[from] >= rate * kSyncMinSeconds)
            {
                if (isMaster)
                    saveSliderToCache(*this, k);
                r.savedTimeUnits[m] = r.timeUnits[m];
                r.savedTime[m] = r.timeSamples[m];
                r.timeUnits[m] = kTimeUnitsTempo;
                // The time is quantised as a rate: at 44100 Hz and 120 BPM, 13230 samples are 3.33
                // Hz, which becomes 4 Hz and so 11025 samples. A slave may have a zero time
                // although its master passed the test, hence the guard against dividing by it.
                const float moduleRate = r.timeSamples[m] == 0.0f ? rate : rate / r.timeSamples[m];
                r.timeSamples[m] = rate / quantiseToTempo(moduleRate, tempo);
                if (r.processType[m] == kProcessDelay && dsp != nullptr)
                    dsp->delayChanged[m] = 1;
                convertSliderUnits(int64_t(r.savedTimeUnits[m]), kTimeUnitsTempo, uint64_t(m), kParamProcessValue1);
            }
        }
    }
}

// Restores module values first, then sliders, each only where something was saved, and then sends
// the slider values to their targets. Saved times are in samples and need no conversion.
void AKov::undoTempoSync()
{
    storeWhole(tempoSynced, uint8_t(0));
    PresetRecord& r = *currentRecord;
    for (int m = 0; m < kModuleCount; ++m)
    {
        if (r.moduleOn[m] == 0)
            continue;
        if (r.savedFrequency[m] != kNoSavedModuleValue)
            r.frequency[m] = r.savedFrequency[m];
        if (r.savedFreqUnits[m] != kNoSavedUnits)
        {
            r.freqUnits[m] = r.savedFreqUnits[m];
            r.rateUnits[m] = r.savedFreqUnits[m];
        }
        if (r.savedTime[m] != kNoSavedModuleValue)
        {
            r.timeSamples[m] = r.savedTime[m];
            if (r.processType[m] == kProcessDelay && dsp != nullptr)
                dsp->delayChanged[m] = 1;
        }
        if (r.savedTimeUnits[m] != kNoSavedUnits)
            r.timeUnits[m] = r.savedTimeUnits[m];
    }

    for (int k = 0; k < kSliderCount; ++k)
    {
        if (!isCacheNumberEmpty(savedSliderMin[k]))
            storeWhole(r.sliderMin[k], savedSliderMin[k]);
        if (!isCacheNumberEmpty(savedSliderMax[k]))
            storeWhole(r.sliderMax[k], savedSliderMax[k]);
        if (!isCacheNumberEmpty(savedSliderCurrent[k]))
            storeWhole(r.sliderCurrent[k], savedSliderCurrent[k]);
        if (!isCacheNameEmpty(savedSliderName[k]))
            setSliderName(r, uint64_t(k), savedSliderName[k]);
        // Every target is sent its slider's value, so targets and sliders
        // agree again after the undo.
        const float value = loadWhole(r.sliderCurrent[k]);
        // A zero code ends the target list; a code outside the modules is skipped.
        for (int j = 0; j < kSliderTargetCount && r.sliderTarget[k][j] != 0; ++j)
        {
            const int64_t code = int64_t(int16_t(r.sliderTarget[k][j]));
            const int64_t m = targetModule(code);
            if (m < 0 || m >= kModuleCount)
                continue;
            applyModuleParam(uint64_t(m), targetParam(code), value * r.sliderScale[k][j]);
        }
    }
}

uint8_t AKov::isTempoSynced() const
{
    return loadWhole(tempoSynced);
}

// Converts the slider for which parameter p of module m is the master; for a slave or an
// unassigned parameter it does nothing. The module must already hold its new value and units.
void AKov::convertSliderUnits(int64_t from, int64_t to, uint64_t m, uint64_t p)
{
    if (p != uint64_t(kParamFrequency) && p != uint64_t(kParamProcessValue1))
        return;
    uint64_t k = 0;
    uint8_t isSlave = 0;
    uint8_t isMaster = 0;
    findTarget(m, p, &k, &isSlave, &isMaster);
    if (!isMaster)
        return;

    PresetRecord& r = *currentRecord;
    const float min = loadWhole(r.sliderMin[k]);
    const float max = loadWhole(r.sliderMax[k]);
    const float tempo = effectiveTempo();
    // Done even when the units stay the same, so the slider still follows a changed module value.
    storeWhole(r.sliderCurrent[k], p == uint64_t(kParamFrequency) ? getDisplayFrequency(m) : getDisplayProcessValue1(m));

    if (to != from)
    {
        float newMin = min;
        float newMax = max;
        const char* name = nullptr;
        if (p == uint64_t(kParamFrequency))
        {
            if (from == kUnitsHz && to == kUnitsBpm)
            {
                newMin = min * 60.0f;
                newMax = max * 60.0f;
                name = "BPM";
            }
            else if (from == kUnitsHz && to == kUnitsTempo)
            {
                newMin = min * 60.0f / tempo;
                newMax = max * 60.0f / tempo;
                name = "x Host Tempo";
            }
            else if (from == kUnitsBpm && to == kUnitsHz)
            {
                newMin = min / 60.0f;
                newMax = max / 60.0f;
                name = "Hz";
            }
            else if (from == kUnitsBpm && to == kUnitsTempo)
            {
                newMin = min / tempo;
                newMax = max / tempo;
                name = "x Host Tempo";
            }
            else if (from == kUnitsTempo && to == kUnitsHz)
            {
                newMin = tempo * min / 60.0f;
                newMax = tempo * max / 60.0f;
                name = "Hz";
            }
            else if (from == kUnitsTempo && to == kUnitsBpm)
            {
                newMin = tempo * min;
                newMax = tempo * max;
                name = "BPM";
            }
        }
        else if (from == kTimeUnitsTempo)
        {
            // A tempo multiple is a rate, so the bounds swap ends.
            const float fastest = tempo * max / 60.0f;
            const float slowest = tempo * min / 60.0f;
            // At 120 BPM, multiples 0.5 to 4 are 1 to 8 Hz, so the new bounds are 125 and 1000 ms.
            // A zero rate would have no finite period and gets 10000 ms.
            newMin = fastest == 0.0f ? 10000.0f : 1000.0f / fastest;
            newMax = slowest == 0.0f ? 10000.0f : 1000.0f / slowest;
            name = "Delay Time ms.";
        }
        else if (from == kTimeUnitsMs)
        {
            // The reverse: 125 to 1000 ms at 120 BPM become 0.5 to 4. A bound that cannot be
            // divided by becomes 20.
            newMin = tempo * max > 0.0f ? 60.0f / (max * 0.001f * tempo) : 20.0f;
            newMax = tempo * min > 0.0f ? 60.0f / (min * 0.001f * tempo) : 20.0f;
            name = "x Host Tempo";
        }
        // A pair of units with no rule above leaves name null, and the bounds and name stay as
        // they were.
        if (name != nullptr)
        {
            storeWhole(r.sliderMin[k], newMin);
            storeWhole(r.sliderMax[k], newMax);
            setSliderName(r, k, name);
        }
    }

    fixSliderRange(k, true, loadWhole(r.sliderCurrent[k]));
}

void AKov::updateTempoSyncCache(uint64_t k, uint64_t p, uint64_t m)
{
    if (k >= uint64_t(kSliderCount) || m >= uint64_t(kModuleCount))
        return;
    // A slider without a cached position was not converted by the sync, so undo has nothing of it
    // to restore.
    if (tempoSynced == 0 || isCacheNumberEmpty(savedSliderCurrent[k]))
        return;
    PresetRecord& r = *currentRecord;
    if (p == uint64_t(kParamProcessValue1))
    {
        if (r.savedTimeUnits[m] == kTimeUnitsMs)
        {
            const float rate = r.sampleRate == 0 ? 44100.0f : float(r.sampleRate);
            // The position is kept in the units the slider had before the sync: 11025 samples at
            // 44100 Hz are 250 ms.
            savedSliderCurrent[k] = r.timeSamples[m] * 1000.0f / rate;
        }
        else
        {
            savedSliderCurrent[k] = float(r.sampleRate) * 60.0f / (effectiveTempo() * r.timeSamples[m]);
        }
        r.savedTime[m] = r.timeSamples[m];
    }
    else if (p == uint64_t(kParamFrequency))
    {
        // The module's frequency is in Hz, so 4 Hz is cached as 240 for a slider that was in BPM.
        // With other units the cached position stays, but savedFrequency is still updated.
        if (r.savedFreqUnits[m] == kUnitsHz)
            savedSliderCurrent[k] = r.frequency[m];
        else if (r.savedFreqUnits[m] == kUnitsBpm)
            savedSliderCurrent[k] = r.frequency[m] * 60.0f;
        r.savedFrequency[m] = r.frequency[m];
    }
}
