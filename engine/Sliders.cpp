/*
 * Converts the seven sliders between 0 to 1 positions and preset values, delivers their moves to
 * the modules, and edits the list of parameters each one drives. A set writes the record at once
 * if the engine lock is free, and otherwise waits as a request. applyPendingSliders collects those
 * requests, then sends each changed value, times the target's scale, to the module parameters.
 * Positions are also published in atomics, so a host read gets an answer while the lock is taken.
 * Used sliders are kept packed from 0, and each target list ends at its first 0.
 */
#include <cmath>
#include <cstring>

#include "engine/AKov.h"
#include "engine/ModuleCodes.h"
#include "engine/WholeValue.h"

namespace
{
// Counts the letters and the space without the terminator, so a name that goes on after the prefix
// still matches.
constexpr int kLimiterSetupPrefixLength = 13;
constexpr char kLimiterSetupPrefix[] = "Limiter Setup";

char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// The one preset that carries the engine's limiter threshold on slider 0.
bool hasLimiterSetupName(const PresetRecord& r)
{
    // Keeps the loop inside the name field even when the stored name has no terminator; a shorter
    // name fails at its zero byte.
    static_assert(kLimiterSetupPrefixLength < kTextFieldSize);
    for (int i = 0; i < kLimiterSetupPrefixLength; ++i)
        if (lowerAscii(r.name[i]) != lowerAscii(kLimiterSetupPrefix[i]))
            return false;
    return true;
}

bool isValidModule(int64_t m)
{
    // Takes a signed module because a stored code may decode to a negative one, which must not
    // index the module arrays.
    return m >= 0 && m < kModuleCount;
}

// Stored codes are read as signed 16-bit values before decoding.
int64_t storedCode(uint16_t entry)
{
    // An entry of 0xFFFF becomes -1, not 65535.
    return int64_t(int16_t(entry));
}

// Maps a position v in 0 to 1 onto the range. With lo 20, hi 20020 and v 0.5, cubic gives 20 +
// 0.125 * 20000 = 2520, square 5020 and linear 10020, so the bent curves give finer steps near the
// low end.
float curveValue(uint32_t curve, float lo, float hi, float v)
{
    const float d = hi - lo;
    switch (curve)
    {
    case kCurveCubic:
        return lo + float(std::pow(double(v), 3.0) * double(d));
    case kCurveSquare:
        return lo + v * v * d;
    default:
        return lo + v * d;
    }
}

// Inverse of curveValue: 2520 in the range 20 to 20020 gives q = 0.125 and a cubic position of
// 0.5. The callers make hi greater than lo and bring x into the range first; otherwise the
// division could be by zero, and a cube root by pow of a negative q is NaN.
float curvePosition(uint32_t curve, float lo, float hi, float x)
{
    const float d = hi - lo;
    switch (curve)
    {
    case kCurveCubic:
    {
        const float q = (x - lo) / d;
        return float(std::pow(double(q), 0.3333333333333333));
    }
    case kCurveSquare:
        return std::sqrt(std::fabs(x - lo) / d);
    default:
        return (x - lo) / d;
    }
}

// Shared by the host's read (no lock) and the engine's own callers, hence
// every slider number moves as a whole value.
float repairSliderRange(PresetRecord& r, uint64_t k, bool widen, float x)
{
    const float lo = loadWhole(r.sliderMin[k]);
    // An empty or reversed range gets a new upper bound above lo: lo 0 gives 1, lo 5 gives 10, lo
    // -5 gives 5.
    if (lo >= loadWhole(r.sliderMax[k]))
        storeWhole(r.sliderMax[k], lo == 0.0f ? 1.0f : (lo > 0.0f ? 2.0f * lo : -lo));

    // Widening moves a bound out to x and returns x unchanged; without it, x is pulled to the
    // nearer bound instead.
    if (widen)
    {
        if (x < loadWhole(r.sliderMin[k]))
            storeWhole(r.sliderMin[k], x);
        if (x > loadWhole(r.sliderMax[k]))
            storeWhole(r.sliderMax[k], x);
        return x;
    }
    const float min = loadWhole(r.sliderMin[k]);
    const float max = loadWhole(r.sliderMax[k]);
    if (x < min)
    {
        // Clamping writes the bound into sliderCurrent as well, so the call can change the record
        // even when x did not come from it.
        storeWhole(r.sliderCurrent[k], min);
        x = min;
    }
    if (x > max)
    {
        storeWhole(r.sliderCurrent[k], max);
        x = max;
    }
    return x;
}
// The position getSliderNormalized gives, computed without repairing the record.
float positionOf(const PresetRecord& r, uint64_t k, uint32_t curve)
{
    if (loadWhole(r.sliderTarget[k][0]) == 0)
        return 0.0f;
    const float lo = loadWhole(r.sliderMin[k]);
    float hi = loadWhole(r.sliderMax[k]);
    // The same rule as in repairSliderRange, applied to local copies.
    if (lo >= hi)
        hi = lo == 0.0f ? 1.0f : (lo > 0.0f ? 2.0f * lo : -lo);
    float x = loadWhole(r.sliderCurrent[k]);
    if (x < lo)
        x = lo;
    if (x > hi)
        x = hi;
    return curvePosition(curve, lo, hi, x);
}
} // namespace

float AKov::getSliderNormalized(uint64_t k) const
{
    if (k >= uint64_t(kSliderCount))
        return 0.0f;
    // Never waits for the lock, so a host read cannot be held up by a running block or a program
    // change.
    if (!engineMutex->tryLock())
    {
        // Busy: the value last asked for, else the position last published.
        if (sliderRequest[k].load(std::memory_order_acquire) == kRequestValue)
            return sliderRequestValue[k].load(std::memory_order_relaxed);
        return sliderPosition[k].load(std::memory_order_relaxed);
    }
    const float position = getSliderNormalizedLocked(k);
    engineMutex->unlock();
    return position;
}

// The caller holds the engine lock. Although const, it may repair the range in the record, and it
// publishes the position it returns.
float AKov::getSliderNormalizedLocked(uint64_t k) const
{
    if (k >= uint64_t(kSliderCount))
        return 0.0f;
    PresetRecord& r = *currentRecord;
    float position = 0.0f;
    if (loadWhole(r.sliderTarget[k][0]) != 0)
    {
        const float x = repairSliderRange(r, k, false, loadWhole(r.sliderCurrent[k]));
        position = curvePosition(loadWhole(sliderCurve[k]), loadWhole(r.sliderMin[k]), loadWhole(r.sliderMax[k]), x);
    }
    sliderPosition[k].store(position, std::memory_order_relaxed);
    return position;
}

namespace
{
// A NaN has no place in the range: false, and the set is ignored rather
// than written into the preset. Else v is brought into 0 .. 1.
bool fitNormalized(float& v)
{
    if (std::isnan(v))
        return false;
    // Infinities end up at 1 or 0 here, so only NaN is refused.
    if (v > 1.0f)
        v = 1.0f;
    else if (v < 0.0f)
        v = 0.0f;
    return true;
}
} // namespace

void AKov::setSliderNormalized(uint64_t k, int32_t apply, float v)
{
    if (k >= uint64_t(kSliderCount) || !fitNormalized(v))
        return;

    // The record is written only under the lock. A busy engine (a block, a
    // program change, a chunk) takes the request at its next block, in the
    // program current then, never in the one being replaced.
    // A set without a value (the editor's refresh marks every slider so)
    // must not drop a value still waiting as a request.
    if (engineMutex->tryLock())
    {
        setSliderNormalizedLocked(k, apply, v);
        engineMutex->unlock();
        return;
    }
    if (apply == 0)
    {
        // Succeeds only if no request waits. A waiting value stays in place, and applying it marks
        // the slider as changed anyway.
        uint8_t none = 0;
        sliderRequest[k].compare_exchange_strong(none, kRequestFlagsOnly, std::memory_order_release,
                                                 std::memory_order_relaxed);
        return;
    }
    // Stored before the flag is released, so a thread that sees the flag with acquire order also
    // sees this value or a newer one.
    sliderRequestValue[k].store(v, std::memory_order_relaxed);
    sliderRequest[k].store(kRequestValue, std::memory_order_release);
}

void AKov::setSliderNormalizedLocked(uint64_t k, int32_t apply, float v)
{
    if (k >= uint64_t(kSliderCount) || !fitNormalized(v))
        return;
    // An older request must not overwrite this value later.
    if (apply != 0)
        sliderRequest[k].store(0, std::memory_order_relaxed);
    setSliderLocked(k, apply, v);
}

// Common end of direct sets and waiting requests, with the lock held and v already within 0 to 1.
// An unused slider keeps its value but is still marked as changed.
void AKov::setSliderLocked(uint64_t k, int32_t apply, float v)
{
    PresetRecord& r = *currentRecord;
    if (apply != 0 && loadWhole(r.sliderTarget[k][0]) != 0)
    {
        storeWhole(r.sliderCurrent[k], sliderFromNormalized(k, v));
        // Released after the value, so the block that takes the flag reads it.
        sliderPending[k].store(1, std::memory_order_release);
    }

    // For the limiter preset, slider 0 sets the threshold in hundredths: 80 gives 0.8. The value
    // goes into the record as well as the DSP state, so the two stay equal.
    if (loadWhole(r.modType[1][0]) == kModAmountA && hasLimiterSetupName(r) && dsp != nullptr)
    {
        const float x = loadWhole(r.sliderCurrent[0]) * 0.01f;
        storeWhole(r.modAmount[1][0], x);
        storeWhole(dsp->limiterThreshold, x);
    }
    sliderPosition[k].store(positionOf(r, k, loadWhole(sliderCurve[k])), std::memory_order_relaxed);
    sliderChangedFlags[k].store(1, std::memory_order_release);
}

void AKov::takeSliderRequests()
{
    for (int k = 0; k < kSliderCount; ++k)
    {
        // Reads and clears in one step, so a request that arrives afterwards is left for the next
        // call and not lost.
        const uint8_t request = sliderRequest[k].exchange(0, std::memory_order_acq_rel);
        // A request for flags only passes apply = 0, so the number read beside it does not reach
        // sliderCurrent.
        if (request != 0)
            setSliderLocked(uint64_t(k), request == kRequestValue ? 1 : 0, sliderRequestValue[k].load(std::memory_order_relaxed));
    }
}

void AKov::publishSliderPositions() const
{
    for (int k = 0; k < kSliderCount; ++k)
        sliderPosition[k].store(positionOf(*currentRecord, uint64_t(k), loadWhole(sliderCurve[k])), std::memory_order_relaxed);
}

// Neither clamps v nor repairs the range; an index out of range returns v unchanged.
float AKov::sliderFromNormalized(uint64_t k, float v) const
{
    if (k >= uint64_t(kSliderCount))
        return v;
    const PresetRecord& r = *currentRecord;
    return curveValue(loadWhole(sliderCurve[k]), loadWhole(r.sliderMin[k]), loadWhole(r.sliderMax[k]), v);
}

float AKov::sliderToNormalized(uint64_t k, float x)
{
    if (k >= uint64_t(kSliderCount))
        return x;
    // Done before the bounds are read below, because the repair may replace sliderMax.
    const float fitted = fixSliderRange(k, false, x);
    const PresetRecord& r = *currentRecord;
    return curvePosition(loadWhole(sliderCurve[k]), loadWhole(r.sliderMin[k]), loadWhole(r.sliderMax[k]), fitted);
}

bool AKov::isSliderUsed(uint64_t k) const
{
    return k < uint64_t(kSliderCount) && loadWhole(currentRecord->sliderTarget[k][0]) != 0;
}

// Reports an editor move to the listener. If no edit is open, it opens one and, unless holdOpen is
// set, closes it again after the value. True means this call left an edit open, which the caller
// must finish with endSliderEdit; during an edit already open it sends only the value and returns
// false.
bool AKov::sliderChanged(uint32_t k, bool holdOpen)
{
    if (k >= uint32_t(kSliderCount) || sliderEditListener == nullptr)
        return false;
    // A host thread may load a chunk or change the program meanwhile: the
    // use and the position come from one record, the host is told after.
    bool used = false;
    float position = 0.0f;
    {
        EngineLock lock(engineMutex);
        used = isSliderUsed(k);
        position = getSliderNormalizedLocked(k);
    }
    if (!used)
        return false;
    const bool own = !sliderEditOpen[k];
    if (own)
        beginSliderEdit(k);
    sliderEditListener->sliderEdited(k, position);
    if (own && !holdOpen)
        endSliderEdit(k);
    return own && holdOpen;
}

void AKov::beginSliderEdit(uint32_t k)
{
    if (k >= uint32_t(kSliderCount) || sliderEditListener == nullptr || sliderEditOpen[k])
        return;
    // Set before the callback, so a nested begin for the same slider is ignored and begins stay
    // paired with ends.
    sliderEditOpen[k] = true;
    sliderEditListener->sliderEditBegan(k);
}

void AKov::endSliderEdit(uint32_t k)
{
    if (k >= uint32_t(kSliderCount) || !sliderEditOpen[k])
        return;
    // Cleared even when the listener is gone, or the next begin for this slider would be refused.
    sliderEditOpen[k] = false;
    if (sliderEditListener != nullptr)
        sliderEditListener->sliderEditEnded(k);
}

void AKov::applyPendingSliders()
{
    // Comes first because a request raises sliderPending, which the loop below then takes in the
    // same pass.
    takeSliderRequests();
    const float tempo = effectiveTempo();
    const bool tempoChanged = lastTempo != tempo;
    lastTempo = tempo;

    PresetRecord& r = *currentRecord;
    bool anyDue = false;
    for (int k = 0; k < kSliderCount; ++k)
    {
        // Taken before the value is read: a value set meanwhile stays
        // pending for the next block.
        const bool ownChange = sliderPending[k].exchange(0, std::memory_order_acq_rel) != 0;
        const int64_t masterCode = storedCode(r.sliderTarget[k][0]);
        const int64_t m0 = targetModule(masterCode);
        const int64_t p0 = targetParam(masterCode);

        bool due = ownChange;
        // A tempo change makes an unmoved slider due as well, but only if its master is a time or
        // a frequency in tempo units on a module that is switched on.
        if (!due && tempoChanged && isValidModule(m0) && r.moduleOn[m0] == 1)
            due = (p0 == kParamProcessValue1 && r.timeUnits[m0] == kTimeUnitsTempo)
                  || (p0 == kParamFrequency && r.rateUnits[m0] == kUnitsTempo);

        if (due)
        {
            const float value = loadWhole(r.sliderCurrent[k]);
            // The master and its slaves are treated alike here, each with its own scale: a value
            // of 50 with scales 1 and 0.01 sends 50 and 0.5.
            for (int j = 0; j < kSliderTargetCount && r.sliderTarget[k][j] != 0; ++j)
            {
                const int64_t code = storedCode(r.sliderTarget[k][j]);
                const int64_t m = targetModule(code);
                // Skips this entry only; valid targets later in the list are still served.
                if (!isValidModule(m))
                    continue;
                applyModuleParam(uint64_t(m), targetParam(code), value * r.sliderScale[k][j]);
            }
        }
        // Only for a slider that was itself moved; a pass caused by the tempo alone leaves the
        // cache as it was.
        if (ownChange && isValidModule(m0) && p0 >= 0)
            updateTempoSyncCache(uint64_t(k), uint64_t(p0), uint64_t(m0));
        anyDue = anyDue || due;
    }
    if (anyDue)
        publishSliderPositions();
}

// Goes the other way from setSliderLocked: takes the threshold from the record's modAmount into
// the DSP state, held within 0.5 to 1. The record keeps its own number.
void AKov::applyLimiterSetup()
{
    const PresetRecord& r = *currentRecord;
    if (!hasLimiterSetupName(r) || dsp == nullptr)
        return;
    float x = loadWhole(r.modAmount[1][0]);
    if (x < 0.5f)
        x = 0.5f;
    else if (x > 1.0f)
        x = 1.0f;
    storeWhole(dsp->limiterThreshold, x);
}

int64_t AKov::findFreeSlider() const
{
    for (int k = 0; k < kSliderCount; ++k)
        if (currentRecord->sliderTarget[k][0] == 0)
            return k;
    return -1;
}

// Relies on used sliders being packed from 0 and stops at the first unused one. The result is 0
// both for slider 0 alone and for no slider at all.
int64_t AKov::lastUsedSlider() const
{
    int64_t last = 0;
    for (int k = 0; k < kSliderCount && currentRecord->sliderTarget[k][0] != 0; ++k)
        last = k;
    return last;
}

int64_t AKov::findFreeTarget(uint64_t k) const
{
    if (k >= uint64_t(kSliderCount))
        return -1;
    // The index found is also the current length of the list; -1 means that all 16 entries are
    // taken or that k is out of range.
    for (int j = 0; j < kSliderTargetCount; ++j)
        if (currentRecord->sliderTarget[k][j] == 0)
            return j;
    return -1;
}

int64_t AKov::findSliderOfTarget(uint64_t code) const
{
    for (int k = 0; k < kSliderCount; ++k)
        for (int j = 0; j < kSliderTargetCount && currentRecord->sliderTarget[k][j] != 0; ++j)
            if (uint64_t(currentRecord->sliderTarget[k][j]) == code)
                return k;
    return -1;
}

// Writes *k only when the parameter is found, so the caller must look at the two flags first.
// Sliders are searched in order, and the first one holding the code wins, as master or as slave.
void AKov::findTarget(uint64_t m, uint64_t p, uint64_t* k, uint8_t* isSlave, uint8_t* isMaster) const
{
    *isSlave = 0;
    *isMaster = 0;
    // Codes hold modules 0..7 and parameters 0..29 only.
    if (m >= uint64_t(kModuleCount) || p >= 30)
        return;
    const int64_t code = makeTargetCode(int64_t(m), int64_t(p));
    const PresetRecord& r = *currentRecord;
    for (int s = 0; s < kSliderCount; ++s)
    {
        if (r.sliderTarget[s][0] == 0)
            continue;
        if (storedCode(r.sliderTarget[s][0]) == code)
        {
            *k = uint64_t(s);
            *isMaster = 1;
            return;
        }
        for (int j = 1; j < kSliderTargetCount && r.sliderTarget[s][j] != 0; ++j)
            if (storedCode(r.sliderTarget[s][j]) == code)
            {
                *k = uint64_t(s);
                *isSlave = 1;
                return;
            }
    }
}

// Chooses a range that puts the present value in the middle: 5 gives 0 to 10, -5 gives -10 to 0,
// and 0 gives -100 to 100. The caller passes a value in the parameter's own units, which the
// master scale of 1 preserves.
void AKov::newSlider(uint64_t k, int32_t code, float value)
{
    if (k >= uint64_t(kSliderCount))
        return;
    PresetRecord& r = *currentRecord;
    r.sliderTarget[k][0] = uint16_t(code);
    // Ends the list right after the master, so entries left from an earlier use are not read.
    r.sliderTarget[k][1] = 0;
    r.sliderScale[k][0] = 1.0f;
    float lo = -100.0f;
    float hi = 100.0f;
    float current = 0.0f;
    if (value > 0.0f)
    {
        lo = 0.0f;
        hi = 2.0f * value;
        current = value;
    }
    else if (value < 0.0f)
    {
        lo = 2.0f * value;
        hi = 0.0f;
        current = value;
    }
    storeWhole(r.sliderMin[k], lo);
    storeWhole(r.sliderMax[k], hi);
    storeWhole(r.sliderCurrent[k], current);
}

void AKov::removeTarget(uint64_t k, int64_t code)
{
    if (k >= uint64_t(kSliderCount))
        return;
    PresetRecord& r = *currentRecord;
    int j = 0;
    // Stops at the code, at the end mark or after 16 entries; the last two mean there is nothing
    // to remove.
    while (j < kSliderTargetCount && r.sliderTarget[k][j] != 0 && int64_t(r.sliderTarget[k][j]) != code)
        ++j;
    if (j == kSliderTargetCount || r.sliderTarget[k][j] == 0)
        return;
    // Closes the gap so that no 0 cuts off later targets: A, B, C without B becomes A, C. Removing
    // entry 0 makes the next target the master.
    for (; j < kSliderTargetCount - 1; ++j)
    {
        r.sliderTarget[k][j] = r.sliderTarget[k][j + 1];
        r.sliderScale[k][j] = r.sliderScale[k][j + 1];
        if (r.sliderTarget[k][j] == 0)
            break;
    }
    // A full list has no end mark to copy down, so its last entry would otherwise appear twice.
    r.sliderTarget[k][kSliderTargetCount - 1] = 0;
    r.sliderScale[k][kSliderTargetCount - 1] = 0.0f;
}

// Moves the following sliders down one place to keep the used ones packed. With 0 to 3 in use,
// removing 1 puts 2 into 1 and 3 into 2, and leaves 3 unused.
void AKov::removeSlider(uint64_t k)
{
    if (k >= uint64_t(kSliderCount))
        return;
    PresetRecord& r = *currentRecord;
    // Clears the row first, so the slider ends up unused even when no used one follows to take its
    // place.
    std::memset(r.sliderTarget[k], 0, sizeof(r.sliderTarget[k]));
    r.sliderName[k][0] = '\0';

    for (uint64_t i = k; i + 1 < uint64_t(kSliderCount) && r.sliderTarget[i + 1][0] != 0; ++i)
    {
        std::memcpy(r.sliderTarget[i], r.sliderTarget[i + 1], sizeof(r.sliderTarget[i]));
        std::memcpy(r.sliderScale[i], r.sliderScale[i + 1], sizeof(r.sliderScale[i]));
        storeWhole(r.sliderMin[i], loadWhole(r.sliderMin[i + 1]));
        storeWhole(r.sliderMax[i], loadWhole(r.sliderMax[i + 1]));
        storeWhole(r.sliderCurrent[i], loadWhole(r.sliderCurrent[i + 1]));
        std::memcpy(r.sliderName[i], r.sliderName[i + 1], sizeof(r.sliderName[i]));
        // Empties the row just copied; the next pass fills it again if another used slider
        // follows, else it stays the free end.
        for (int j = 0; j < kSliderTargetCount && r.sliderTarget[i + 1][j] != 0; ++j)
            r.sliderTarget[i + 1][j] = 0;
    }
}

// A slider cannot outlive its master: unlinking entry 0 removes the slider with its slaves, any
// other code only shortens the list.
void AKov::unlinkTarget(uint64_t k, uint64_t code)
{
    if (k >= uint64_t(kSliderCount))
        return;
    if (uint64_t(currentRecord->sliderTarget[k][0]) == code)
        removeSlider(k);
    else
        removeTarget(k, int64_t(code));
}

void AKov::clearSliderTargets()
{
    // Makes all sliders unused; their ranges, values and names stay in the record.
    std::memset(currentRecord->sliderTarget, 0, sizeof(currentRecord->sliderTarget));
}

void AKov::makeSliderFinite(uint64_t k)
{
    if (k >= uint64_t(kSliderCount))
        return;
    PresetRecord& r = *currentRecord;
    const float lo = loadWhole(r.sliderMin[k]);
    const float hi = loadWhole(r.sliderMax[k]);
    // A minimum of 3 with an infinite maximum becomes 3 and 3, which the repair opens to 3 to 6.
    if (!std::isfinite(lo) || !std::isfinite(hi))
    {
        // The bounds become equal at the finite one (or 0), and the range
        // repair of equal bounds opens them.
        const float bound = std::isfinite(lo) ? lo : (std::isfinite(hi) ? hi : 0.0f);
        storeWhole(r.sliderMin[k], bound);
        storeWhole(r.sliderMax[k], bound);
        repairSliderRange(r, k, false, bound);
    }
    // Clamped as a value beyond the bounds is; NaN counts as below them.
    const float x = loadWhole(r.sliderCurrent[k]);
    // Done after the bounds, because the replacement value is one of them.
    if (!std::isfinite(x))
        storeWhole(r.sliderCurrent[k], x > 0.0f ? loadWhole(r.sliderMax[k]) : loadWhole(r.sliderMin[k]));
}

float AKov::fixSliderRange(uint64_t k, bool widen, float x)
{
    if (k >= uint64_t(kSliderCount))
        return x;
    return repairSliderRange(*currentRecord, k, widen, x);
}

// Derives the curve from the master target, its module's process type or rate units, and
// sliderMax. It has to run again when one of these changes, or positions are converted with the
// old curve. A frequency in Hz is square with a maximum of 20 and cubic with one of 2000; cases
// not listed stay linear.
void AKov::chooseSliderCurve(uint64_t k)
{
    if (k >= uint64_t(kSliderCount))
        return;
    const PresetRecord& r = *currentRecord;
    uint32_t curve = kCurveLinear;
    const int64_t code = storedCode(r.sliderTarget[k][0]);
    const int64_t m = targetModule(code);
    const int64_t p = targetParam(code);
    if (code != 0 && isValidModule(m))
    {
        const uint16_t process = r.processType[m];
        if (p == kParamProcessValue1
            && (process == kProcessPitchTrack || process == kProcessLowPass || process == kProcessHighPass
                || process == kProcessBandPass))
            curve = kCurveCubic;
        else if (p == kParamFrequency && r.rateUnits[m] == kUnitsBpm)
            curve = kCurveSquare;
        else if (p == kParamFrequency && r.rateUnits[m] == kUnitsHz)
            curve = r.sliderMax[k] < 30.0f ? kCurveSquare : kCurveCubic;
    }
    storeWhole(sliderCurve[k], curve);
}
