/*
 * Turns typed and slider values into the stored preset fields of the current record, and back
 * again for display, labels and text. Writes enter through setModuleParam, which sends menu codes
 * and unit choices to setModuleChoice, apart from a few switches and codes it stores itself, and
 * continuous values to applyModuleParam. A new source or process also loads default values and
 * removes the sliders bound to parameters whose meaning changed. The getters undo the same
 * arithmetic, so a formula changed on one side must change on the other. Methods that take a
 * module number do nothing, or return zero, null or empty text, when it is out of range or no
 * record is loaded.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/AKov.h"
#include "engine/ModuleCodes.h"

// Display units are what the user types and sliders send; the record holds
// Hz, samples, fractions and radians. All conversion between the two happens
// here, with the products in single precision as the stored presets expect.

namespace
{
constexpr float kCent = 0.01f;
constexpr float kMilli = 0.001f;
constexpr float kDegreeInRadians = 0.017453292f;
constexpr float kPerMinute = 1.0f / 60.0f;

// The default times are products of the millisecond factor, not literals:
// 0.001f * 40 and 0.04f differ in the last bit.
constexpr float kTime15ms = kMilli * 15.0f;
constexpr float kTime20ms = kMilli * 20.0f;
constexpr float kTime40ms = kMilli * 40.0f;
constexpr float kTime80ms = kMilli * 80.0f;

// One past the last zero-based target. setModuleChoice stores code - 1, so the menu's eight
// entries give 0 to 7 and code 9 gives this value, which drops the matching amount slider.
constexpr uint16_t kNoModule = 8;

// A range test, so it relies on the three filter codes staying adjacent (14 to 16).
bool isFilterProcess(int64_t process)
{
    return process >= kProcessLowPass && process <= kProcessBandPass;
}

// The processes for which timeUnits counts. The envelope follower also keeps its time in
// timeSamples, but that is read and written in milliseconds whatever the unit code says.
bool isTimedProcess(int64_t process)
{
    return process == kProcessDelay || process == kProcessSampleHold;
}

// The pitch periods divide the display values and the tracker, so they
// never drop below one sample (a pitch above the rate) nor overflow.
int32_t periodSamples(float samples)
{
    // Written as a negated comparison so that NaN also ends up as one sample.
    if (!(samples >= 1.0f))
        return 1;
    // This is 2^31, the first float above INT32_MAX; converting it or anything larger to int32_t
    // would be undefined.
    if (samples >= 2147483648.0f)
        return INT32_MAX;
    return int32_t(samples);
}

// Menu codes and switches arrive as floats; values that have no integer
// (NaN, infinities, beyond 64 bits) are not codes at all.
bool truncateCode(float v, int64_t* code)
{
    // -2^63 is exact as a float and fits, while 2^63 does not fit in int64_t, hence one inclusive
    // and one exclusive bound. NaN fails both tests.
    if (!(v >= -9223372036854775808.0f && v < 9223372036854775808.0f))
        return false;
    *code = int64_t(v);
    return true;
}

float decayFromTime(float timeSamples)
{
    // A zero time would make the exponent minus infinity and the factor 0, so a fixed short decay
    // stands in.
    if (timeSamples == 0.0f)
        return 0.95f;
    return float(std::exp(std::log(0.5) / double(timeSamples)));
}
} // namespace

// The result is positive even when the host reports no tempo, zero or NaN, so callers can divide
// by it. Every call loads the value afresh, so two calls may see different tempos.
float AKov::effectiveTempo() const
{
    const float tempo = hostTempo.load(std::memory_order_relaxed);
    return tempo > 0.0f ? tempo : 120.0f;
}

// Equal-tempered pitch from the stored note and octave, with C of octave 4 as the reference. It
// reads the record, so both fields must be stored before the call.
float AKov::noteFrequency(uint64_t m) const
{
    // The index is unsigned, so a negative number passed by a caller wraps to a huge one and fails
    // this same test.
    if (m >= uint64_t(kModuleCount) || currentRecord == nullptr)
        return 0.0f;
    // Note 9 in octave 4 gives 9/12 + 4 - 4 = 0.75, and 261.6255 * 2^0.75 is about 440 Hz.
    const float exponent = float(currentRecord->noteIndex[m]) / 12.0f + float(currentRecord->octave[m]) - 4.0f;
    return float(261.62548828125 * std::pow(2.0, double(exponent)));
}

float AKov::getDisplayFrequency(uint64_t m) const
{
    if (m >= uint64_t(kModuleCount) || currentRecord == nullptr)
        return 0.0f;
    const PresetRecord& r = *currentRecord;
    // A stored 2 Hz shows as 120 in bpm, and as 1 in tempo units when the host runs at 120. Codes
    // other than 3 and 4 show plain Hz.
    switch (r.freqUnits[m])
    {
    case kUnitsBpm: return r.frequency[m] * 60.0f;
    case kUnitsTempo: return r.frequency[m] * 60.0f / effectiveTempo();
    default: return r.frequency[m];
    }
}

float AKov::getDisplayPhase(uint64_t m) const
{
    if (m >= uint64_t(kModuleCount) || currentRecord == nullptr)
        return 0.0f;
    const PresetRecord& r = *currentRecord;
    // Pitch tracking takes precedence over the LFO source. applyModuleParam and getParamLabel test
    // in the same order, so value, label and stored field stay in step. 882 samples at 44100 Hz
    // show as 20 ms.
    if (r.processType[m] == kProcessPitchTrack)
        return r.pitchInterval[m] / (float(r.sampleRate) * kMilli);
    if (r.sourceType[m] == kSourceSineLfo)
        return r.phaseOffset[m] * 100.0f;
    return r.phaseOffset[m] / kDegreeInRadians;
}

float AKov::getDisplayProcessValue1(uint64_t m) const
{
    if (m >= uint64_t(kModuleCount) || currentRecord == nullptr)
        return 0.0f;
    const PresetRecord& r = *currentRecord;
    // A record without a sample rate would otherwise divide by zero in the millisecond
    // conversions.
    const float msRate = r.sampleRate == 0 ? 44100.0f : float(r.sampleRate);
    switch (r.processType[m])
    {
    // The low pitch limit is kept as the longest period. The division is between integers, so a
    // typed value can read back changed: 440 Hz at 44100 is stored as 100 samples and shows as
    // 441.
    case kProcessPitchTrack:
        // A stored period below 1 would divide by zero.
        return float(r.sampleRate / std::max<int32_t>(1, r.pitchMaxPeriod[m]));
    case kProcessQuantize: return r.quantSemitone[m];
    case kProcessDcOffset: return r.dcOffset[m] * 100.0f;
    case kProcessPhaseShape: return r.phaseShape[m] * 100.0f;
    case kProcessPower: return r.power[m];
    case kProcessDelay:
    case kProcessSampleHold:
        // The multiplier is inverse to the time: at 44100 Hz and 120 bpm, 22050 samples show as 1
        // and 44100 samples as 0.5.
        if (r.timeUnits[m] == kTimeUnitsTempo)
            return float(r.sampleRate) * 60.0f / (effectiveTempo() * r.timeSamples[m]);
        return r.timeSamples[m] * 1000.0f / msRate;
    case kProcessLowPass:
    case kProcessHighPass:
    case kProcessBandPass: return r.filterFreq[m];
    default: return r.timeSamples[m] * 1000.0f / msRate;
    }
}

float AKov::getDisplayProcessValue2(uint64_t m) const
{
    if (m >= uint64_t(kModuleCount) || currentRecord == nullptr)
        return 0.0f;
    const PresetRecord& r = *currentRecord;
    switch (r.processType[m])
    {
    case kProcessEnvFollow: return r.envThreshold[m] * 100.0f;
    // The high pitch limit is the shortest period, the counterpart of pitchMaxPeriod in value 1.
    case kProcessPitchTrack: return float(r.sampleRate / std::max<int32_t>(1, r.pitchMinPeriod[m]));
    default: return r.filterQ[m];
    }
}

// Returns menu parameters as codes and continuous ones in display units. Parameter numbers without
// a case give 0.
float AKov::getParamValue(uint64_t m, uint64_t p) const
{
    if (m >= uint64_t(kModuleCount) || currentRecord == nullptr)
        return 0.0f;
    const PresetRecord& r = *currentRecord;
    // The record holds unsigned 16-bit fields, but they are read as signed here: 0xFFFF becomes -1
    // and is then raised to the lowest allowed code instead of showing as 65535.
    const auto asSigned = [](uint16_t field) { return int32_t(int16_t(field)); };
    const auto atLeastOne = [](int32_t x) { return float(std::max(1, x)); };
    const auto notNegative = [](int32_t x) { return float(std::max(0, x)); };
    switch (p)
    {
    case kParamModuleOn: return float(std::clamp(asSigned(r.moduleOn[m]), 0, 1));
    case kParamSource: return atLeastOne(asSigned(r.sourceType[m]));
    case kParamProcess: return atLeastOne(asSigned(r.processType[m]));
    case kParamReserved: return atLeastOne(asSigned(r.reservedFlagB[m]));
    case kParamModTypeA: return atLeastOne(asSigned(r.modType[m][0]));
    case kParamModTypeB: return atLeastOne(asSigned(r.modType[m][1]));
    // Undoes the offsets of setModuleChoice: note index 9 reads as item 10, and octave 4 on the
    // next line as item 8.
    case kParamNote: return atLeastOne(asSigned(r.noteIndex[m]) + 1);
    case kParamOctave: return atLeastOne(int32_t(r.octave[m]) + 4);
    case kParamFreqUnits: return notNegative(asSigned(r.freqUnits[m]));
    case kParamModTargetA: return notNegative(asSigned(r.modTarget[m][0]));
    case kParamModTargetB: return notNegative(asSigned(r.modTarget[m][1]));
    case kParamOutOnL: return notNegative(asSigned(r.outOn[m][0]));
    case kParamOutOnR: return notNegative(asSigned(r.outOn[m][1]));
    case kParamTimeUnits: return notNegative(asSigned(r.timeUnits[m]));
    // Frequency and the two process values are floored at zero; phase, modulation amounts and
    // output levels keep their sign.
    case kParamFrequency: return std::max(0.0f, getDisplayFrequency(m));
    case kParamFreqUnitsConvert: return float(asSigned(r.freqUnits[m]));
    case kParamPhase: return getDisplayPhase(m);
    case kParamProcessValue1: return std::max(0.0f, getDisplayProcessValue1(m));
    case kParamProcessValue2: return std::max(0.0f, getDisplayProcessValue2(m));
    case kParamModAmountA: return r.modAmount[m][0] * 100.0f;
    case kParamModAmountB: return r.modAmount[m][1] * 100.0f;
    case kParamOutLevelL: return r.outLevel[m][0] * 100.0f;
    case kParamOutLevelR: return r.outLevel[m][1] * 100.0f;
    default: return 0.0f;
    }
}

// The buffer must hold kParamTextSize bytes, since that size is passed to snprintf whatever the
// caller allocated.
void AKov::formatModuleParam(uint64_t m, int64_t p, char* out) const
{
    if (out == nullptr)
        return;
    // Terminated before the checks, so a bad module or a parameter without a text leaves an empty
    // string rather than old contents.
    out[0] = '\0';
    if (m >= uint64_t(kModuleCount) || currentRecord == nullptr)
        return;
    const PresetRecord& r = *currentRecord;
    switch (p)
    {
    case kParamFrequency: std::snprintf(out, kParamTextSize, "%.2f", formattedParamNumber(m, p)); break;
    case kParamPhase:
    case kParamProcessValue1:
    case kParamProcessValue2:
    case kParamModAmountA:
    case kParamModAmountB:
    case kParamOutLevelL:
    case kParamOutLevelR: std::snprintf(out, kParamTextSize, "%.1f", formattedParamNumber(m, p)); break;
    case kParamModTargetA: std::snprintf(out, kParamTextSize, "%i", int(int16_t(r.modTarget[m][0]))); break;
    case kParamModTargetB: std::snprintf(out, kParamTextSize, "%i", int(int16_t(r.modTarget[m][1]))); break;
    case kParamOutOnL: std::snprintf(out, kParamTextSize, "%i", int(int16_t(r.outOn[m][0]))); break;
    case kParamOutOnR: std::snprintf(out, kParamTextSize, "%i", int(int16_t(r.outOn[m][1]))); break;
    default: break;
    }
}

// Uses the same conversions as getParamValue but without its floor at zero, so a negative stored
// value prints as negative.
double AKov::formattedParamNumber(uint64_t m, int64_t p) const
{
    if (m >= uint64_t(kModuleCount) || currentRecord == nullptr)
        return 0.0;
    const PresetRecord& r = *currentRecord;
    switch (p)
    {
    case kParamFrequency: return double(getDisplayFrequency(m));
    case kParamPhase: return double(getDisplayPhase(m));
    case kParamProcessValue1: return double(getDisplayProcessValue1(m));
    case kParamProcessValue2: return double(getDisplayProcessValue2(m));
    case kParamModAmountA: return double(r.modAmount[m][0] * 100.0f);
    case kParamModAmountB: return double(r.modAmount[m][1] * 100.0f);
    case kParamOutLevelL: return double(r.outLevel[m][0] * 100.0f);
    case kParamOutLevelR: return double(r.outLevel[m][1] * 100.0f);
    default: return 0.0;
    }
}

// The returned texts are literals and must not be freed. Null means the parameter has no label in
// the module's present state, so callers have to test for it.
const char* AKov::getParamLabel(uint64_t m, int64_t p) const
{
    if (m >= uint64_t(kModuleCount) || currentRecord == nullptr)
        return nullptr;
    const PresetRecord& r = *currentRecord;
    const uint16_t process = r.processType[m];
    const uint16_t timeUnits = r.timeUnits[m];
    switch (p)
    {
    case kParamFrequency:
        if (r.freqUnits[m] == kUnitsTempo)
            return "x Host Tempo";
        if (r.freqUnits[m] == kUnitsBpm)
            return "BPM";
        return "Freq Hz";
    case kParamPhase:
        if (process == kProcessPitchTrack)
            return "PitchTrk Int ms";
        if (r.sourceType[m] == kSourceSineLfo)
            return "LFO Mod Depth %";
        // 0xA1 is the degree sign in the artwork's Mac OS Roman font.
        return "\xA1 InitPhase";
    case kParamProcessValue1:
        switch (process)
        {
        case kProcessEnvFollow: return "EnvFol Time ms";
        case kProcessPitchTrack: return "PitchTrk Lo Hz";
        case kProcessQuantize: return "Quant Semitone";
        case kProcessDcOffset: return "DC Offset %";
        case kProcessPhaseShape: return "Phase Shape %";
        case kProcessPower: return "Raise to power";
        case kProcessDelay:
            // A unit code that is neither milliseconds nor tempo gives no label, although
            // getDisplayProcessValue1 still returns a time in milliseconds for it.
            if (timeUnits == kTimeUnitsMs)
                return "Delay Time ms.";
            return timeUnits == kTimeUnitsTempo ? "x Host Tempo" : nullptr;
        case kProcessSampleHold:
            if (timeUnits == kTimeUnitsMs)
                return "S/H Time ms";
            return timeUnits == kTimeUnitsTempo ? "S/H x Tempo" : nullptr;
        case kProcessLowPass: return "Lowpass Freq Hz";
        case kProcessHighPass: return "Highpass Freq Hz";
        case kProcessBandPass: return "Bandpass Freq Hz";
        default: return nullptr;
        }
    case kParamProcessValue2:
        switch (process)
        {
        case kProcessEnvFollow: return "EnvFol Thresh %";
        case kProcessPitchTrack: return "PitchTrk Hi Hz";
        case kProcessLowPass: return "Lowpass Q";
        case kProcessHighPass: return "Highpass Q";
        case kProcessBandPass: return "Bandpass Q";
        default: return nullptr;
        }
    case kParamModAmountA:
    case kParamModAmountB: return "% Mod Amp";
    case kParamOutLevelL:
    case kParamOutLevelR: return "Output Volume";
    default: return nullptr;
    }
}

void AKov::setModuleParam(uint64_t m, uint64_t p, float v)
{
    if (m >= uint64_t(kModuleCount) || currentRecord == nullptr || p < 1 || p > 27 || !std::isfinite(v))
        return;
    PresetRecord& r = *currentRecord;
    int64_t code = 0;
    // Codes are converted before anything is stored, so a finite but huge value such as 1e20
    // leaves the record untouched.
    switch (p)
    {
    case kParamModuleOn:
    case kParamSource:
    case kParamProcess:
    case kParamNote:
    case kParamOctave:
    case kParamFreqUnits:
    case kParamFreqUnitsConvert:
    case kParamModTypeA:
    case kParamModTypeB:
    case kParamModTargetA:
    case kParamModTargetB:
    case kParamOutOnL:
    case kParamOutOnR:
    case kParamTimeUnits:
        if (!truncateCode(v, &code))
            return;
        break;
    default: break;
    }

    switch (p)
    {
    case kParamModuleOn: r.moduleOn[m] = uint16_t(code); return;
    case kParamSource:
    case kParamProcess:
    case kParamNote:
    case kParamOctave:
    case kParamModTypeA:
    case kParamModTypeB:
    case kParamModTargetA:
    case kParamModTargetB:
    case kParamTimeUnits: setModuleChoice(m, int64_t(p), code); return;
    // Changes the unit without converting slider values; kParamFreqUnitsConvert is the variant
    // that does.
    case kParamFreqUnits:
        r.freqUnits[m] = uint16_t(code);
        r.rateUnits[m] = uint16_t(code);
        return;
    case kParamFreqUnitsConvert:
        // The slider conversion reads the old rateUnits and the new freqUnits.
        r.freqUnits[m] = uint16_t(code);
        setModuleChoice(m, kParamFreqUnitsConvert, code);
        // applyModuleParam chooses its frequency formula by rateUnits, so later values are read in
        // the new unit only once this is stored.
        r.rateUnits[m] = uint16_t(code);
        return;
    case kParamOutOnL: r.outOn[m][0] = uint16_t(code); return;
    case kParamOutOnR: r.outOn[m][1] = uint16_t(code); return;
    default: break;
    }

    // Continuous values arrive here, as do numbers without a case of their own, such as 10 or 12,
    // which applyModuleParam ignores.
    applyModuleParam(m, int64_t(p), v);
    // These two parameters can be expressed in host tempo. The outputs start at zero, so the cache
    // is left alone unless findTarget reports a master slider.
    if (p == kParamFrequency || p == kParamProcessValue1)
    {
        uint64_t k = 0;
        uint8_t isSlave = 0;
        uint8_t isMaster = 0;
        findTarget(m, p, &k, &isSlave, &isMaster);
        if (isMaster != 0)
            updateTempoSyncCache(k, p, m);
    }
}

void AKov::setModuleChoice(uint64_t m, int64_t p, int64_t code)
{
    if (m >= uint64_t(kModuleCount) || currentRecord == nullptr)
        return;
    PresetRecord& r = *currentRecord;
    const float rate = float(r.sampleRate);
    switch (p)
    {
    case kParamSource:
    {
        // The old source is kept because removeSlidersForModule compares it with the new one,
        // which it reads from the record. The new value must therefore be stored before that call.
        const uint16_t previous = r.sourceType[m];
        r.sourceType[m] = uint16_t(code);
        removeSlidersForModule(int64_t(m), 0, previous);
        const uint16_t source = r.sourceType[m];
        // Covers codes 8 to 11, so noise is excluded. The pitch is set only when coming from "No
        // Osc"; switching between waveforms keeps the user's tuning.
        if (source >= kSourceSine && source <= kSourceSaw && previous == kSourceNoOsc)
        {
            // Note, octave and frequency describe the same pitch, A at 440 Hz, and must be changed
            // together.
            r.octave[m] = 4;
            r.noteIndex[m] = 9;
            r.frequency[m] = 440.0f;
        }
        else if (source == kSourceSineLfo)
        {
            // Choosing the LFO also switches the process to a delay: 40 ms, 2 % depth and 6 Hz.
            // The time is stored before the delay lines are allocated, as in the plain delay case
            // below.
            r.processType[m] = kProcessDelay;
            r.timeSamples[m] = rate * kTime40ms;
            r.phaseOffset[m] = 0.02f;
            r.frequency[m] = 6.0f;
            allocateDelayLines();
        }
        return;
    }
    case kParamProcess:
    {
        const uint16_t previous = r.processType[m];
        r.processType[m] = uint16_t(code);
        removeSlidersForModule(int64_t(m), 1, previous);
        switch (r.processType[m])
        {
        case kProcessEnvFollow:
            r.timeSamples[m] = rate * kTime15ms;
            // The coefficient is derived from the time, so any code that changes timeSamples for
            // this process must recompute it.
            r.decayCoef[m] = decayFromTime(r.timeSamples[m]);
            r.envThreshold[m] = 0.0f;
            break;
        case kProcessPitchTrack:
            r.pitchInterval[m] = rate * kTime20ms;
            allocateDelayLines();
            // 100 Hz and 300 Hz as periods: 441 and 147 samples at 44100 Hz.
            r.pitchMaxPeriod[m] = periodSamples(rate / 100.0f);
            r.pitchMinPeriod[m] = periodSamples(rate / 300.0f);
            break;
        case kProcessQuantize: r.quantSemitone[m] = 2.0f; break;
        case kProcessDcOffset: r.dcOffset[m] = 0.0f; break;
        case kProcessPhaseShape: r.phaseShape[m] = 0.5f; break;
        case kProcessPower: r.power[m] = 2.0f; break;
        case kProcessDelay:
            r.timeSamples[m] = rate * kTime40ms;
            allocateDelayLines();
            break;
        case kProcessSampleHold: r.timeSamples[m] = rate * kTime80ms; break;
        case kProcessLowPass:
        case kProcessHighPass:
        case kProcessBandPass:
            // Moving between low, high and band pass keeps frequency and Q, matching
            // removeSlidersForModule, which then keeps their sliders too.
            if (!isFilterProcess(previous))
            {
                r.filterFreq[m] = 500.0f;
                r.filterQ[m] = 1.0f;
            }
            break;
        default: break;
        }
        return;
    }
    case kParamNote:
        // Menu items count from 1, so item 10 ("A") is stored as 9. The index goes in first
        // because noteFrequency reads it.
        r.noteIndex[m] = uint16_t(code - 1);
        r.frequency[m] = noteFrequency(m);
        return;
    case kParamOctave:
        r.octave[m] = int16_t(code - 4);
        r.frequency[m] = noteFrequency(m);
        return;
    // Stores no unit itself: setModuleParam writes freqUnits before this call and rateUnits after
    // it.
    case kParamFreqUnitsConvert: convertSliderUnits(int64_t(r.rateUnits[m]), code, m, kParamFrequency); return;
    case kParamModTypeA:
        r.modType[m][0] = uint16_t(code);
        // The old amount belonged to another modulation type, so its slider goes and the amount
        // restarts at 1, shown as 100 %.
        removeSlidersForModule(int64_t(m), 2, 0);
        r.modAmount[m][0] = 1.0f;
        return;
    case kParamModTypeB:
        r.modType[m][1] = uint16_t(code);
        removeSlidersForModule(int64_t(m), 3, 0);
        r.modAmount[m][1] = 1.0f;
        return;
    case kParamModTargetA:
        r.modTarget[m][0] = uint16_t(code - 1);
        if (r.modTarget[m][0] == kNoModule)
            removeSlidersForModule(int64_t(m), 2, 0);
        return;
    case kParamModTargetB:
        r.modTarget[m][1] = uint16_t(code - 1);
        if (r.modTarget[m][1] == kNoModule)
            removeSlidersForModule(int64_t(m), 3, 0);
        return;
    case kParamTimeUnits:
    {
        // Saved because the field is overwritten before convertSliderUnits, which needs both the
        // old and the new unit.
        const uint16_t previous = r.timeUnits[m];
        r.timeUnits[m] = uint16_t(code);
        convertSliderUnits(int64_t(previous), code, m, kParamProcessValue1);
        return;
    }
    default: return;
    }
}

void AKov::applyModuleParam(uint64_t m, int64_t p, float v)
{
    if (m >= uint64_t(kModuleCount) || currentRecord == nullptr || !std::isfinite(v))
        return;
    PresetRecord& r = *currentRecord;
    const float rate = float(r.sampleRate);
    const uint16_t process = r.processType[m];
    switch (p)
    {
    case kParamFrequency:
        // Driven by rateUnits, with freqUnits brought into line by each branch. Codes 0 to 2 count
        // as Hz; an unknown code changes nothing. In tempo units, 2 at 120 bpm stores 4 Hz.
        switch (r.rateUnits[m])
        {
        case 0:
        case 1:
        case 2:
            r.freqUnits[m] = kUnitsHz;
            r.frequency[m] = v;
            break;
        case kUnitsBpm:
            r.freqUnits[m] = kUnitsBpm;
            r.frequency[m] = v * kPerMinute;
            break;
        case kUnitsTempo:
            r.freqUnits[m] = kUnitsTempo;
            r.frequency[m] = effectiveTempo() * v * kPerMinute;
            break;
        default: break;
        }
        return;

    case kParamPhase:
        if (process == kProcessPitchTrack)
        {
            // Capped at half a second; zero or a negative value falls back to 40 ms. 20 ms at
            // 44100 Hz stores 882 samples.
            const float ms = std::min(v, 500.0f);
            r.pitchInterval[m] = ms > 0.0f ? ms * kMilli * rate : rate * 0.04f;
        }
        else if (r.sourceType[m] == kSourceSineLfo)
            r.phaseOffset[m] = v * kCent;
        else
            r.phaseOffset[m] = v * kDegreeInRadians;
        return;

    case kParamProcessValue1:
    {
        // A multiplier of 2 at 120 bpm and 44100 Hz gives 44100 * 60 / 240 = 11025 samples. Zero
        // or less cannot be divided by and gives 50 seconds' worth of samples instead. Processes
        // that are not timed take the millisecond branch.
        if (isTimedProcess(process) && r.timeUnits[m] == kTimeUnitsTempo)
        {
            const double samples = v > 0.0f ? double(rate) * 60.0 / (double(effectiveTempo()) * double(v))
                                             : double(rate) * 60.0 / 1.2;
            r.timeSamples[m] = float(samples);
        }
        else
            r.timeSamples[m] = kMilli * v * rate;
        if (process == kProcessDelay && dsp != nullptr)
            dsp->delayChanged[m] = 1;

        // Must precede the decay computation below, where a negative time would yield a factor
        // above 1 and a growing envelope.
        if ((process == kProcessEnvFollow || isTimedProcess(process)) && r.timeSamples[m] < 0.0f)
            r.timeSamples[m] = 0.0f;

        switch (process)
        {
        case kProcessEnvFollow:
            // Both stored levels restart from zero so that the new decay does not continue from a
            // level built up with the old one. The runtime block may be absent.
            if (modRuntime != nullptr)
            {
                modRuntime->envLevel[m][0] = 0.0f;
                modRuntime->envLevel[m][1] = 0.0f;
            }
            r.decayCoef[m] = decayFromTime(r.timeSamples[m]);
            break;
        case kProcessPitchTrack:
            // Changes v itself, so the shared fields written further down receive the floored
            // value as well.
            v = std::max(0.0f, v);
            // Adding 0.5 rounds to the nearest period. Zero has no period and gives one second's
            // worth of samples, the period of 1 Hz.
            r.pitchMaxPeriod[m] = v > 0.0f ? periodSamples(rate / v + 0.5f) : std::max<int32_t>(1, r.sampleRate);
            break;
        case kProcessPower: r.power[m] = v; break;
        case kProcessDelay: allocateDelayLines(); break;
        default: break;
        }

        // The value-13 fields of all processes share the one display value.
        r.filterFreq[m] = v;
        // Runs whatever the process is: entering 50 stores a filter frequency of 50 and an offset
        // of 0.5 together. A field of an inactive process can thus hold a leftover, which
        // setModuleChoice replaces when that process is chosen.
        r.dcOffset[m] = kCent * v;
        r.phaseShape[m] = kCent * v;
        // Keeps the quantizing step from being exactly zero.
        r.quantSemitone[m] = v == 0.0f ? 0.05f : v;
        if (modRuntime != nullptr)
        {
            modRuntime->holdCountdown[m][0] = 0.0f;
            modRuntime->holdCountdown[m][1] = 0.0f;
        }
        return;
    }

    case kParamProcessValue2:
        if (process == kProcessEnvFollow)
            r.envThreshold[m] = v < 0.0f ? 0.0f : kCent * v;
        else if (process == kProcessPitchTrack)
        {
            // Negative input means 400 Hz and zero means 10 samples. Unlike the low limit this one
            // truncates: 650 Hz at 44100 gives 67 samples here but 68 there.
            const float hz = v < 0.0f ? 400.0f : v;
            r.pitchMinPeriod[m] = hz > 0.0f ? periodSamples(rate / hz) : 10;
        }
        else
            r.filterQ[m] = v <= 0.0f ? 0.01f : v;
        return;

    case kParamModAmountA:
        r.modAmount[m][0] = kCent * v;
        // An amount that modulates amount A needs the limiter set up again. For a delay modulation
        // the flag belongs to the target module, not to m, and the range test keeps kNoModule from
        // being used as an index.
        if (r.modType[m][0] == kModAmountA)
            applyLimiterSetup();
        else if (r.modType[m][0] == kModDelay && dsp != nullptr && r.modTarget[m][0] < kModuleCount)
            dsp->delayChanged[r.modTarget[m][0]] = 1;
        return;

    case kParamModAmountB:
        r.modAmount[m][1] = kCent * v;
        if (r.modType[m][1] == kModDelay && dsp != nullptr && r.modTarget[m][1] < kModuleCount)
            dsp->delayChanged[r.modTarget[m][1]] = 1;
        return;

    case kParamOutLevelL: r.outLevel[m][0] = kCent * v; return;
    case kParamOutLevelR: r.outLevel[m][1] = kCent * v; return;
    default: return;
    }
}

// Removes sliders bound to parameters of module m that a menu choice has redefined. The kind is 0
// for source, 1 for process, 2 and 3 for modulation A and B; previous matters for the first two.
// Call it after the new choice is stored.
void AKov::removeSlidersForModule(int64_t m, uint64_t kind, uint64_t previous)
{
    if (m < 0 || m >= kModuleCount || currentRecord == nullptr || kind > 3)
        return;
    const PresetRecord& r = *currentRecord;
    const auto matches = [&](int64_t param) {
        switch (kind)
        {
        case 0:
            if (param == kParamFrequency || param == kParamPhase)
                return true;
            // Entering or leaving the LFO source also affects the process value, because choosing
            // the LFO installs its own delay time.
            return param == kParamProcessValue1 &&
                   (r.sourceType[m] == kSourceSineLfo || previous == kSourceSineLfo);
        case 1:
            if (isFilterProcess(int64_t(previous)) && isFilterProcess(r.processType[m]))
                return false;
            return param == kParamPhase || param == kParamProcessValue1 || param == kParamProcessValue2;
        case 2: return param == kParamModAmountA;
        default: return param == kParamModAmountB;
        }
    };
    // Downward, because removing a slider moves the later ones down.
    for (int64_t k = kSliderCount - 1; k >= 0; --k)
    {
        for (int j = 0; j < kSliderTargetCount; ++j)
        {
            // Target lists end at the first zero code; later entries of that slider are not looked
            // at.
            const int64_t code = int16_t(r.sliderTarget[k][j]);
            if (code == 0)
                break;
            // Code 76 decodes to (76 - 8) / 30 = module 2 and remainder 8, the frequency.
            if (targetModule(code) == m && matches(targetParam(code)))
            {
                // One matching target removes the whole slider, including its other targets. The
                // inner loop must stop here, since slot k may now hold a later slider, which has
                // already been checked.
                removeSlider(uint64_t(k));
                break;
            }
        }
    }
}
