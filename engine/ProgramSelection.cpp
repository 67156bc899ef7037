/*
 * Switches the engine to another preset and makes that record fit the running host. selectProgram
 * moves the current record under the engine lock, then either prepares it or, for the program
 * already current, only restarts the run-time state. Preparation works on the bank's record in
 * place: flags, sample rate, delay lines, module settings, sliders and finally tempo units. Steps
 * that follow the switch run once the lock is released.
 */
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "engine/AKov.h"
#include "engine/ModuleCodes.h"
#include "engine/WholeValue.h"

namespace
{
// Both the line count and the clamp of delay times in allocateDelayLines ask this, so they agree
// on which modules own a line.
bool usesDelayLine(const PresetRecord& r, int m)
{
    return r.moduleOn[m] != 0 && (r.processType[m] == kProcessPitchTrack || r.processType[m] == kProcessDelay);
}

// Float to i32 with the C truncation, kept inside the type for values a
// corrupt chunk may carry (the plain cast is undefined there).
int32_t truncateToInt32(double value)
{
    // NaN fails both comparisons below and would otherwise reach the cast.
    if (std::isnan(value))
        return 0;
    if (value >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}

void printRangeMessage(const char* format, const PresetRecord& r)
{
    // The stored name may lack its terminator; never read past the field.
    char name[kTextFieldSize + 1];
    std::memcpy(name, r.name, kTextFieldSize);
    name[kTextFieldSize] = '\0';
    std::printf(format, name);
}

} // namespace

bool AKov::selectProgram(uint64_t index, uint8_t /*notify*/)
{
    // The index is unsigned, so a negative program number converted by a caller arrives as a huge
    // value and is refused here too.
    if (index > kLastProgram)
        return false;
    {
        EngineLock lock(engineMutex);
        const int64_t previous = currentProgram;
        currentProgram.store(int64_t(index));
        currentRecord = bank + index;
        storeWhole(curProgram, VstInt32(index));
        if (dsp != nullptr)
            dsp->currentRecord = currentRecord;
        // Selecting the current program again keeps the record as it has been edited; only a real
        // change goes through the full preparation.
        if (previous != int64_t(index))
            preparePreset();
        else
            resetRuntime();
        // Refreshes the positions that host reads fall back on when they find the engine busy.
        publishSliderPositions();
    }
    afterProgramSelected();
    return true;
}

void AKov::afterProgramSelected()
{
    updateTail();
    notifyHostIfAbleton();
}

void AKov::afterStateLoaded()
{
    updateTail();
}

void AKov::preparePreset()
{
    presetPreparations.fetch_add(1, std::memory_order_relaxed);
    PresetRecord& r = *currentRecord;
    resetRuntime();
    // Saved before the merge below, which replaces the preset's own stereo bit with the engine's;
    // the mono test further down needs the original.
    const uint16_t storedFlags = r.flags;
    // Bits in 0x2007 come from the preset and the rest from the engine: engine 0x0300 and stored
    // 0x2001 give 0x2301.
    r.flags = uint16_t((engineFlags & 0xDFF8) | (storedFlags & 0x2007));
    // Must precede allocateDelayLines, which compares times with a limit counted in samples at the
    // new rate.
    adaptToSampleRate(currentRecord);
    allocateDelayLines();

    const bool monoPreset = (storedFlags & kFlagStereo) == 0;
    for (int m = 0; m < kModuleCount; ++m)
    {
        if (r.timeUnits[m] != kTimeUnitsMs && r.timeUnits[m] != kTimeUnitsTempo)
            r.timeUnits[m] = kTimeUnitsMs;
        r.savedTime[m] = -1.0f;
        r.savedFrequency[m] = -1.0f;
        r.savedFreqUnits[m] = 0xFFFF;
        r.savedTimeUnits[m] = 0xFFFF;
        // A mono preset is spread over both channels: the left input becomes the stereo one, and
        // the right output copies the left's switch and level.
        if (monoPreset && r.moduleOn[m] != 0)
        {
            if (r.sourceType[m] == kSourceLeftIn)
                r.sourceType[m] = kSourceStereoIn;
            if (r.outOn[m][0] == 1)
            {
                r.outOn[m][1] = 1;
                r.outLevel[m][1] = r.outLevel[m][0];
            }
            else
            {
                r.outOn[m][1] = 0;
            }
        }
        if (r.quantSemitone[m] == 0.0f)
            r.quantSemitone[m] = 0.05f;
    }

    for (int k = 0; k < kSliderCount; ++k)
    {
        emptySliderCache(uint64_t(k));
        // Comes before the clamps, because a NaN would pass both comparisons unnoticed.
        makeSliderFinite(uint64_t(k));
        if (r.sliderCurrent[k] > r.sliderMax[k])
        {
            r.sliderCurrent[k] = r.sliderMax[k];
            printRangeMessage("Korvane: preset %s has sliderCurrent > sliderMax\n", r);
        }
        else if (r.sliderMin[k] > r.sliderCurrent[k])
        {
            r.sliderCurrent[k] = r.sliderMin[k];
            printRangeMessage("Korvane: preset %shas sliderCurrent < sliderMin\n", r);
        }
        // Runs after the bounds are repaired, since the curve can depend on sliderMax.
        chooseSliderCurve(uint64_t(k));
    }

    if (tempoSynced)
        syncToHostTempo();
    else
        undoTempoSync();
    if (dsp != nullptr)
        std::memcpy(dsp->delayChangedAtStart, dsp->delayChanged, sizeof(dsp->delayChanged));
}

void AKov::resetRuntime()
{
    if (modRuntime == nullptr)
        return;
    restartModules(*modRuntime, currentRecord);

    if (currentRecord == nullptr || dsp == nullptr)
        return;
    PresetRecord& r = *currentRecord;
    DspState& d = *dsp;
    for (int m = 0; m < kModuleCount; ++m)
        d.lastDelay[m] = r.timeSamples[m];
    d.setLimiterRate(float(r.sampleRate));
    storeWhole(d.clipped, uint64_t(0));
    storeWhole(d.clipIndicator, uint64_t(0));
}

void AKov::adaptToSampleRate(PresetRecord* record)
{
    if (record == nullptr)
        return;
    PresetRecord& r = *record;
    const double hostRate = double(getSampleRateOrDefault());
    const int32_t rate = truncateToInt32(double(float(hostRate) + 0.001f));
    // Set before the early return, so it follows the host even when the record already matches.
    intSampleRate = rate;
    if (rate == r.sampleRate)
        return;
    // From 44100 to 48000 the factor is about 1.088, so 1000 samples become about 1088.
    const float factor = r.sampleRate == 0 ? 1.0f : float(rate) / float(r.sampleRate);
    r.sampleRate = rate;
    // The run-time reset set the limiter for the old rate.
    if (dsp != nullptr && record == currentRecord)
        dsp->setLimiterRate(float(rate));
    for (int m = 0; m < kModuleCount; ++m)
    {
        const uint16_t process = r.processType[m];
        if (process == kProcessEnvFollow || process == kProcessDelay || process == kProcessSampleHold)
            r.timeSamples[m] *= factor;
        r.pitchInterval[m] *= factor;
        const int32_t maxPeriod = r.pitchMaxPeriod[m];
        const int32_t minPeriod = r.pitchMinPeriod[m];
        r.pitchMaxPeriod[m] = truncateToInt32(double(float(maxPeriod) * factor));
        r.pitchMinPeriod[m] = truncateToInt32(double(float(minPeriod) * factor));
        // Truncation can turn a short period into 0: 2 * 0.459 gives 0, which is raised to 1. A
        // period stored as 0 stays 0.
        if (maxPeriod >= 1 && r.pitchMaxPeriod[m] < 1)
            r.pitchMaxPeriod[m] = 1;
        if (minPeriod >= 1 && r.pitchMinPeriod[m] < 1)
            r.pitchMinPeriod[m] = 1;
        // Uses the time already rescaled above; a zero time would divide by zero, so it gets a
        // fixed factor.
        r.decayCoef[m] = r.timeSamples[m] == 0.0f ? 0.95f : float(std::exp(std::log(0.5) / double(r.timeSamples[m])));
    }
}

void AKov::allocateDelayLines()
{
    if (currentRecord == nullptr)
        return;
    PresetRecord& r = *currentRecord;
    const int channels = (engineFlags & kFlagStereo) ? 2 : 1;
    int modules = 0;
    for (int m = 0; m < kModuleCount; ++m)
        if (usesDelayLine(r, m))
            ++modules;
    // The more lines, the shorter each one, so that together they stay within 2^20 samples. Three
    // delay modules in stereo make 6 lines of 131072 samples, 786432 in all; the maximum is 16
    // lines of 65536.
    const int lines = channels * modules;
    uint32_t length;
    uint64_t mask;
    if (lines == 0)
        length = 1, mask = 1;
    else if (lines == 1)
        length = 1u << 20, mask = 0xFFFFF;
    else if (lines == 2)
        length = 1u << 19, mask = 0x7FFFF;
    else if (lines <= 4)
        length = 1u << 18, mask = 0x3FFFF;
    else if (lines <= 8)
        length = 1u << 17, mask = 0x1FFFF;
    else
        length = 1u << 16, mask = 0xFFFF;
    r.delayBufferSize = length;
    if (dsp != nullptr)
        dsp->lineMask = mask;
    // A host block longer than a line would leave a negative limit; no delay
    // time can then be honoured, so the shortest one is kept.
    float limit = float(int64_t(length) - currentBlockSize());
    if (limit < 0.0f)
        limit = 0.0f;
    // The limit leaves one host block free in the line: 65536 samples with a block of 512 allow a
    // delay of 65024.
    for (int m = 0; m < kModuleCount; ++m)
        if (usesDelayLine(r, m) && r.timeSamples[m] > limit)
            r.timeSamples[m] = limit;
}
