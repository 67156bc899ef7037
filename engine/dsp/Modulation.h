/*
 * Passes modulation between modules through accumulators held per target and channel.
 * sendModulation scales a module's output by each output's amount and folds it into the target's
 * sum or product, where it waits until the target takes it. receiveModulation takes the mix and
 * amplitude values and resets them, so that each contribution counts once.
 */
#pragma once
// The receive stage and the send step of the modulation routing. Defined
// here, inline, because the block loop runs them for each module, channel
// and sample.

#include "engine/ModuleCodes.h"
#include "engine/dsp/DspState.h"

KORVANE_LOOP_STAGE float DspState::receiveModulation(int64_t m, int64_t ch, float x, bool mixed, bool mixReplaces)
{
    PresetRecord& rec = *currentRecord;
    ModRuntime& rt = *runtime;

    float y = x;
    if (mixed)
    {
        if (mixReplaces)
            y = rt.mixSum[m][ch] * mixScale[m];
        else
            y = (x + rt.mixSum[m][ch]) * mixScale[m];
        rt.mixSum[m][ch] = 0.0f;
    }
    // The count, not the product, tells whether anything arrived: the product rests at 0 and would
    // silence an unmodulated module.
    if (rec.ampModInputs[m][ch] != 0)
    {
        y = y * rt.ampProduct[m][ch];
        rt.ampProduct[m][ch] = 0.0f;
        rec.ampModInputs[m][ch] = 0;
    }
    return y;
}

KORVANE_LOOP_STAGE float DspState::sendAmount(int64_t m, int64_t ch, int o)
{
    ModRuntime& rt = *runtime;
    float a = currentRecord->modAmount[m][o];
    if (rt.amountModCount[m][ch][o] != 0)
    {
        // The modulation is relative to the stored amount: 0.5 with a sum of 0.2 gives 0.5 + 0.2 *
        // 0.5 = 0.6.
        const float s = rt.amountModSum[m][ch][o];
        rt.amountModSum[m][ch][o] = 0.0f;
        a = a + s * a;
    }
    return a;
}

KORVANE_LOOP_STAGE void DspState::applySend(int64_t m, int64_t ch, int o, float a, float y, float est, float sampleRate)
{
    PresetRecord& rec = *currentRecord;
    ModRuntime& rt = *runtime;
    const bool tracker = rec.processType[m] == kProcessPitchTrack;
    const int t = sendTarget[m][o];
    // This shortcut adds a plain a * y, so it fits only kinds whose case below does just that;
    // those that scale, count or use est need a null pointer here.
    if (float* sum = sendSum[m][ch][o])
    {
        *sum += a * y;
        return;
    }

    switch (rec.modType[m][o])
    {
    case kModAmpl:
    {
        // Maps the signal around one half: a = 0.5 and y = -1 give 0.25. The first input replaces
        // the resting 0, later ones multiply.
        const float g = (a * y) * 0.5f + 0.5f;
        rt.ampProduct[t][ch] = rec.ampModInputs[t][ch] != 0 ? g * rt.ampProduct[t][ch] : g;
        rec.ampModInputs[t][ch] += 1;
        break;
    }
    case kModRing:
        rt.ampProduct[t][ch] = rec.ampModInputs[t][ch] != 0 ? (rt.ampProduct[t][ch] * y) * a : a * y;
        rec.ampModInputs[t][ch] += 1;
        break;
    case kModMix:
        rt.mixSum[t][ch] += a * y;
        break;
    case kModPan:
        rt.panSum[t][ch] += a * y;
        break;
    case kModFreq:
        // A tracker sends its estimate as an absolute value and counts it; other sources shift in
        // proportion to the target's own frequency.
        if (tracker)
        {
            rt.trackedFreqSum[t][ch] += a * est;
            rec.trackedFreqInputs[t][ch] += 1;
        }
        else
            rt.freqModSum[t][ch] += a * y * rec.frequency[t];
        break;
    case kModDelay:
    case kModSampleHold:
        if (tracker)
        {
            // An estimate of 0 would divide to infinity. With a = 1, a rate of 48000 and an
            // estimate of 480, 100 is added.
            if (est != 0.0f)
                rt.trackedDelaySum[t][ch] += (a * sampleRate) / est;
        }
        else
            rt.delayModSum[t][ch] += a * y;
        break;
    case kModPhase:
        rt.phaseModSum[t][ch] += a * y;
        break;
    case kModPower:
        rt.powerModSum[t][ch] += a * y;
        break;
    case kModFilterFreq:
        if (tracker)
        {
            rt.trackedFilterSum[t][ch] += a * est;
            rec.trackedFilterInputs[t][ch] += 1;
        }
        else
            rt.filterFreqModSum[t][ch] += a * y * rec.filterFreq[t];
        break;
    case kModFilterQ:
        rt.filterQModSum[t][ch] += a * y * rec.filterQ[t];
        break;
    case kModAmountA:
        rt.amountModSum[t][ch][0] += a * y;
        break;
    case kModAmountB:
        rt.amountModSum[t][ch][1] += a * y;
        break;
    default:
        break;
    }
}

KORVANE_LOOP_STAGE void DspState::sendModulation(int64_t m, int64_t ch, float y, float est, float sampleRate)
{
#pragma GCC unroll 2
    for (int o = 0; o < 2; ++o)
    {
        // Called before the target test because it also clears the amount sum, which would
        // otherwise pile up on an output without a target.
        const float a = sendAmount(m, ch, o);
        // The target of this output for the block, or -1 when it is out of
        // range, off, or the kind sends nothing.
        if (sendTarget[m][o] < 0)
            continue;
        applySend(m, ch, o, a, y, est, sampleRate);
    }
}
