// The kernels that run a block by its schedule (BlockPlan.h): a module's
// step for one sample in each of its phases, the replay of recorded sends,
// and the run of the groups in order with the carry and the output sums.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/ModuleCodes.h"
#include "engine/dsp/BlockPlan.h"
#include "engine/dsp/DelayIndex.h"
#include "engine/dsp/DelayTap.h"
#include "engine/dsp/DspState.h"
#include "engine/dsp/FilterStep.h"
#include "engine/dsp/Modulation.h"
#include "engine/dsp/ModuleStages.h"
#include "engine/dsp/OutputStage.h"
#include "engine/dsp/Sources.h"

namespace
{
// Sources that step an oscillator phase (and so set oscFrequency).
bool stepsOscillator(uint16_t source)
{
    // runSchedule asks this to decide whose oscFrequency outlives the block. A new source that
    // steps a phase must be listed here, or the frequency left behind would come from another
    // module.
    switch (source)
    {
    case kSourceSine:
    case kSourceTriangle:
    case kSourceSquare:
    case kSourceSaw:
    case kSourceSineLfo:
        return true;
    default:
        return false;
    }
}

// The same read for n consecutive write positions from wp at a fixed time
// d of at least one sample (a cut delay's is longer than the block), across
// samples where the taps of a run of reads lie in order in the line: each
// lane is one read with the scalar read's products in its order.
void tapReadsAcross(const float* line, uint64_t mask, uint64_t wp, float d, float* __restrict out, uint64_t n)
{
    using Lanes = float __attribute__((vector_size(16)));
    constexpr uint64_t kLanes = sizeof(Lanes) / sizeof(float);
    // Splits the time into a whole index and the position f within four neighbouring samples. For
    // d = 10.25, k is 10 and f is 1.75: the taps are wp - 12 to wp - 9, and 1.75 past the first
    // one is wp - 10.25. The newest tap for sample i is wp + i + 1 - k, which must not be a sample
    // still to be written.
    const int64_t k = truncateToIndex(d);
    const float f = float(k + 2) - d;
    const Lanes fl = {f, f, f, f};
    // The mask wraps the index, which needs a line whose length is a power of two, mask + 1.
    const uint64_t first = (wp - 2 - uint64_t(k)) & mask;
    uint64_t i = 0;
    while (i < n)
    {
        const uint64_t at = (first + i) & mask;
        // The four taps would run past the end of the line, so this sample takes the scalar read,
        // which wraps by the mask. With mask = 7 that is the case for starts 5, 6 and 7.
        if (at + 3 > mask)
        {
            out[i] = tapRead(line, mask, wp + i, d);
            ++i;
            continue;
        }
        // Counts the starts from at whose four taps still lie in order. With mask = 7 and at = 0
        // the run is 5: starts 0 to 4, the last one reading samples 4 to 7.
        uint64_t run = mask - 2 - at;
        if (run > n - i)
            run = n - i;
        const float* s = line + at;
        uint64_t j = 0;
        // The parameter at is an offset within the run and hides the line index of the same name.
        // s already points at the start of the run, while out still needs i added. The memcpy
        // loads and stores need no alignment.
        const auto lanes = [&](uint64_t at) __attribute__((always_inline))
        {
            Lanes s0, s1, s2, s3;
            __builtin_memcpy(&s0, s + at, sizeof(Lanes));
            __builtin_memcpy(&s1, s + at + 1, sizeof(Lanes));
            __builtin_memcpy(&s2, s + at + 2, sizeof(Lanes));
            __builtin_memcpy(&s3, s + at + 3, sizeof(Lanes));
            const Lanes y = lagrangeRead(s0, s1, s2, s3, fl);
            __builtin_memcpy(out + i + at, &y, sizeof(Lanes));
        };
        // Two vectors at a time, then one, then single samples: a run of 11 is read as 8 + 0 + 3.
        for (; j + 2 * kLanes <= run; j += 2 * kLanes)
        {
            lanes(j);
            lanes(j + kLanes);
        }
        for (; j + kLanes <= run; j += kLanes)
            lanes(j);
        for (; j < run; ++j)
            out[i + j] = lagrangeRead(s[j], s[j + 1], s[j + 2], s[j + 3], f);
        i += run;
    }
}

} // namespace

// ---- the stages of one sample, for the general kernels ----

KORVANE_LOOP_STAGE float DspState::scheduledSource(const ModulePlan& p, int64_t ch, int64_t si, const StepConstants& k)
{
    const int64_t m = p.m;
    // An input module finds its samples in its own block buffer, where its output may later
    // replace them, so the source has to be read first. sourceValue can step an oscillator, so
    // this is called once per channel and sample; a second call would advance the phase twice.
    return p.inputSource ? blockBuffers[m][ch][si] : p.silentSource ? 0.0f : sourceValue(m, ch, si, k.phaseStep);
}


KORVANE_LOOP_STAGE void DspState::scheduledSend(const ModulePlan& p, int64_t q, int64_t ch, float y, uint64_t i, float sampleRate)
{
    if (!p.send[ch])
        return;
    const int64_t m = p.m;
    // The short path needs both outputs unrecorded, because it adds straight to the sums and
    // leaves nothing for a later replay. A null sum means there is nothing to add for that output.
    if (p.plainSends[ch] && !schedule.recorded[q][0] && !schedule.recorded[q][1])
    {
        // As the loop's plain sends.
        if (float* sum = p.sendTo[ch][0])
            *sum += p.sendAmount[0] * y * p.sendFactor[0];
        if (float* sum = p.sendTo[ch][1])
            *sum += p.sendAmount[1] * y * p.sendFactor[1];
        return;
    }
#pragma GCC unroll 2
    for (int o = 0; o < 2; ++o)
    {
        const float a = sendAmount(m, ch, o);
        if (sendTarget[m][o] < 0)
            continue;
        // A recorded send is not applied here. Its amount and value wait in slot i until the
        // target's step replays them; applying it now as well would count it twice.
        if (schedule.recorded[q][o])
        {
            schedule.sendAmounts[q][o][ch][i] = a;
            schedule.sendValues[q][o][ch][i] = y;
        }
        else
            applySend(m, ch, o, a, y, 0.0f, sampleRate);
    }
}

KORVANE_LOOP_STAGE void DspState::scheduledOutput(const ModulePlan& p, int64_t q, int64_t ch, float y, uint64_t i, int64_t nch)
{
    // Direct keeps y without its level, which runSchedule applies when it adds up the outputs. A
    // module that is neither Direct nor Panned stores nothing here.
    if (p.output[ch] == OutputStep::Direct)
        blockBuffers[p.m][ch][i] = y;
    else if (p.output[ch] == OutputStep::Panned)
    {
        // Its share of each channel sum, added in module order at the end:
        // 0 + share is the share itself, up to the sign of a zero, which a
        // sum never holds as -0.
        float shares[kChannelCount] = {0.0f, 0.0f};
        moduleOutput(p.m, ch, y, nch, shares);
        for (int64_t j = 0; j < nch; ++j)
            schedule.pannedShares[q][ch][j][i] = shares[j];
    }
}

KORVANE_LOOP_STAGE void DspState::replaySends(const BlockPlan::Step& step, uint64_t i, float sampleRate)
{
    const BlockPlan& s = schedule;
    for (int r = step.firstReplay; r < step.firstReplay + step.replayCount; ++r)
    {
        const BlockPlan::Replay& replay = s.replays[r];
        // A previousSample replay gives the target what was sent one sample earlier: at i = 5 it
        // reads slot 4. At i = 0 there is no earlier slot in this block, and runSchedule has
        // already put the last block's final send into the accumulators.
        if (replay.previousSample && i == 0)
            continue;
        const uint64_t at = replay.previousSample ? i - 1 : i;
        const ModulePlan& sender = plan[replay.sender];
        for (int64_t ch = 0; ch < sender.channels; ++ch)
            if (sender.send[ch])
                applySend(sender.m, ch, replay.output, s.sendAmounts[replay.sender][replay.output][ch][at],
                    s.sendValues[replay.sender][replay.output][ch][at], 0.0f, sampleRate);
    }
}

KORVANE_LOOP_STAGE void DspState::wholeStep(const ModulePlan& p, int64_t q, uint64_t i, int64_t nch, const StepConstants& k)
{
    const int64_t m = p.m;
    const int64_t si = int64_t(i);
    // In a pair, both channels receive their modulation before either is processed, and both are
    // processed before either sends. The unpaired branch finishes a channel, sends and output
    // included, before the next one reads its source. Changing either order can change which sums
    // a channel sees within the sample.
    if (p.paired)
    {
        float y0 = receiveModulation(m, 0, scheduledSource(p, 0, si, k), p.mixIn[0], p.mixReplaces);
        float y1 = receiveModulation(m, 1, scheduledSource(p, 1, si, k), p.mixIn[1], p.mixReplaces);
        if (p.pairStep == PairStep::DelayLines)
        {
            delayPairOnLines(p.line, m, y0, y1);
            y0 = passFinite(y0);
            y1 = passFinite(y1);
        }
        else
        {
            y0 = processStage(p, 0, y0, si, k);
            y1 = processStage(p, 1, y1, si, k);
        }
        scheduledSend(p, q, 0, y0, i, k.sampleRate);
        scheduledSend(p, q, 1, y1, i, k.sampleRate);
        scheduledOutput(p, q, 0, y0, i, nch);
        scheduledOutput(p, q, 1, y1, i, nch);
    }
    else
        for (int64_t ch = 0; ch < p.channels; ++ch)
        {
            const float x = scheduledSource(p, ch, si, k);
            const float y = processStage(p, ch, receiveModulation(m, ch, x, p.mixIn[ch], p.mixReplaces), si, k);
            scheduledSend(p, q, ch, y, i, k.sampleRate);
            scheduledOutput(p, q, ch, y, i, nch);
        }
    // The pan inputs hold for one sample. They are cleared after the outputs have been made, and
    // for all nch channels, even those the module does not compute.
    for (int64_t ch = 0; ch < nch; ++ch)
        runtime->panSum[m][ch] = 0.0f;
}

KORVANE_LOOP_STAGE void DspState::cutDelayRead(const ModulePlan& p, int64_t q, uint64_t i, int64_t nch, const StepConstants& k)
{
    const int64_t m = p.m;
    const uint64_t wp = runtime->writePos;
    for (int64_t ch = 0; ch < p.channels; ++ch)
    {
        // The source is stepped in the Read phase and kept for cutDelayWrite. The Write phase
        // comes later in the same sample and must not step it again.
        schedule.sourceValues[q][ch][i] = scheduledSource(p, ch, int64_t(i), k);
        const float d = delayTime(m, ch);
        const float y = passFinite(tapRead(p.line[ch], lineMask, wp, d));
        scheduledSend(p, q, ch, y, i, k.sampleRate);
        scheduledOutput(p, q, ch, y, i, nch);
    }
    for (int64_t ch = 0; ch < nch; ++ch)
        runtime->panSum[m][ch] = 0.0f;
}

KORVANE_LOOP_STAGE void DspState::cutDelayWrite(const ModulePlan& p, int64_t q, uint64_t i)
{
    const int64_t m = p.m;
    // runGroup moves the clock only after the group's last step, so this is the same write
    // position that cutDelayRead used for the sample.
    const uint64_t at = runtime->writePos & lineMask;
    for (int64_t ch = 0; ch < p.channels; ++ch)
        p.line[ch][at] = receiveModulation(m, ch, schedule.sourceValues[q][ch][i], p.mixIn[ch], p.mixReplaces);
}

// ---- whole-block kernels ----

void DspState::recordPlainSends(const ModulePlan& p, int64_t q, int64_t ch, uint64_t n)
{
    if (!p.send[ch])
        return;
    // Reads the finished block, so the module's buffer must already hold its n output samples.
    const float* y = blockBuffers[p.m][ch];
    for (int o = 0; o < 2; ++o)
    {
        if (sendTarget[p.m][o] < 0)
            continue;
        // The amount is the same for the whole block, yet it is written out n times. Replays can
        // then read plain sends and sends with a changing amount in the same way.
        const float a = currentRecord->modAmount[p.m][o];
        float* __restrict amounts = schedule.sendAmounts[q][o][ch];
        for (uint64_t i = 0; i < n; ++i)
            amounts[i] = a;
        std::memcpy(schedule.sendValues[q][o][ch], y, size_t(n) * sizeof(float));
    }
}

void DspState::plainInputBlock(const ModulePlan& p, int64_t q, uint64_t n, int64_t nch)
{
    for (int64_t ch = 0; ch < p.channels; ++ch)
    {
        // A true result marks the block as having held a non-finite value. The check comes before
        // recordPlainSends, which copies the samples from the same buffer.
        if (blockFinite(blockBuffers[p.m][ch], n))
            nonFiniteSeen = true;
        recordPlainSends(p, q, ch, n);
    }
    for (int64_t ch = 0; ch < nch; ++ch)
        runtime->panSum[p.m][ch] = 0.0f;
}

KORVANE_LOOP_STAGE void DspState::addReplays(const AddedReplays& added, uint64_t i)
{
    for (int r = 0; r < added.count; ++r)
    {
        // The same rule as in replaySends: sample 0 has no earlier slot in this block.
        if (added.previousSample[r] && i == 0)
            continue;
        const uint64_t at = added.previousSample[r] ? i - 1 : i;
        *added.sum[r] += added.amounts[r][at] * added.values[r][at] * added.factor[r];
    }
}

// Resolves a step's replays once per block into sum pointers and factors, so that addReplays only
// multiplies and adds for each sample. On false the list may be partly filled and must not be
// used; the callers then go through replaySends.
bool DspState::addedReplays(const BlockPlan::Step& step, AddedReplays& added)
{
    const PresetRecord& rec = *currentRecord;
    ModRuntime& rt = *runtime;
    const BlockPlan& s = schedule;
    added.count = 0;
    for (int r = step.firstReplay; r < step.firstReplay + step.replayCount; ++r)
    {
        const BlockPlan::Replay& replay = s.replays[r];
        const ModulePlan& sender = plan[replay.sender];
        const int64_t j = sender.m;
        const int o = replay.output;
        const int t = sendTarget[j][o];
        for (int64_t ch = 0; ch < sender.channels; ++ch)
        {
            if (!sender.send[ch])
                continue;
            float* sum = sendSum[j][ch][o];
            float factor = 1.0f;
            // A ready sum pointer takes amount times value as it is. Without one, the three kinds
            // below scale by the target's own setting: a frequency of 440, an amount of 0.5 and a
            // value of 0.2 add 44 to freqModSum. The factor is read here once and holds for the
            // whole block.
            if (sum == nullptr)
                switch (rec.modType[j][o])
                {
                case kModFreq:
                    sum = &rt.freqModSum[t][ch];
                    factor = rec.frequency[t];
                    break;
                case kModFilterFreq:
                    sum = &rt.filterFreqModSum[t][ch];
                    factor = rec.filterFreq[t];
                    break;
                case kModFilterQ:
                    sum = &rt.filterQModSum[t][ch];
                    factor = rec.filterQ[t];
                    break;
                default:
                    // Any other kind is more than one product added to a sum, so the whole step
                    // has to take the general path.
                    return false;
                }
            // Entries keep the order of replays and then channels, which is the order in which
            // replaySends applies them. Float sums depend on that order.
            const int a = added.count++;
            added.sum[a] = sum;
            added.factor[a] = factor;
            added.amounts[a] = s.sendAmounts[replay.sender][o][ch];
            added.values[a] = s.sendValues[replay.sender][o][ch];
            added.previousSample[a] = replay.previousSample;
        }
    }
    return true;
}

void DspState::moduleBlock(const BlockPlan::Step& step, uint64_t n, int64_t nch, const StepConstants& k)
{
    ModRuntime& rt = *runtime;
    // Copies of the plan in locals: the stores of the loop cannot reach
    // them, so the loop does not read them again after each store.
    const ModulePlan p = plan[step.entry];
    const int64_t m = p.m;
    const int64_t q = step.entry;
    // A delay moves the clock in the loop below. The position is put back afterwards, because the
    // other groups run over the same samples and runSchedule advances the clock for the block
    // once.
    const uint64_t writePos = rt.writePos;
    const float writePosFloat = writePosF;
    float* const out[kChannelCount] = {blockBuffers[m][0], blockBuffers[m][1]};
    // The sends it takes straight to itself.
    float* direct[kChannelCount][2] = {};
    for (int64_t ch = 0; ch < p.channels; ++ch)
        for (int o = 0; o < 2; ++o)
            if (p.send[ch] && sendTarget[m][o] >= 0 && !schedule.recorded[q][o])
                direct[ch][o] = p.sendTo[ch][o];
    // Replays that add a * y times a factor to one sum go straight there.
    AddedReplays added;
    // Falls back to replaySends if even one replay of the step cannot be written as a plain
    // product.
    const bool additive = addedReplays(step, added);
    const bool replays = step.replayCount != 0;
    for (uint64_t i = 0; i < n; ++i)
    {
        // Counts down from n at the first sample to 1 at the last. The code called from the loop
        // sees it as the samples remaining, this one included.
        samplesLeft = int64_t(n - i);
        if (additive)
            addReplays(added, i);
        else if (replays)
            replaySends(step, i, k.sampleRate);
        for (int64_t ch = 0; ch < p.channels; ++ch)
        {
            float y = scheduledSource(p, ch, int64_t(i), k);
            // With neither a Mix nor an amplitude input there is nothing to receive, and the
            // source goes to the stage as it is.
            if (p.mixIn[ch] || p.ampIn[ch])
                y = receiveModulation(m, ch, y, p.mixIn[ch], p.mixReplaces);
            y = processStage(p, ch, y, int64_t(i), k);
            // The whole block is kept here for two later readers: recordPlainSends below and the
            // output sums in runSchedule.
            out[ch][i] = y;
            if (float* sum = direct[ch][0])
                *sum += p.sendAmount[0] * y * p.sendFactor[0];
            if (float* sum = direct[ch][1])
                *sum += p.sendAmount[1] * y * p.sendFactor[1];
        }
        // Only a replayed send fills its pan inputs; the loop clears them
        // after each step.
        if (replays)
            for (int64_t ch = 0; ch < nch; ++ch)
                rt.panSum[m][ch] = 0.0f;
        // Of the modules run here, only a delay has its write position moved with each sample.
        if (p.delay)
            advanceClock();
    }
    for (int64_t ch = 0; ch < nch; ++ch)
        rt.panSum[m][ch] = 0.0f;
    rt.writePos = writePos;
    writePosF = writePosFloat;
    // Recorded once the loop is done. Targets in later groups read these slots, and so do targets
    // that take the previous sample.
    for (int64_t ch = 0; ch < p.channels; ++ch)
        recordPlainSends(p, q, ch, n);
}

template <int Channels>
void DspState::lfoDelayReadsFor(const ModulePlan& p, int64_t q, uint64_t n, float phaseStep)
{
    PresetRecord& rec = *currentRecord;
    ModRuntime& rt = *runtime;
    const int64_t m = p.m;
    // The write position stays fixed and the reads use wp + i, so this kernel has no clock to
    // restore.
    const uint64_t wp = rt.writePos;
    const uint64_t mask = lineMask;
    const float frequency = rec.frequency[m];
    const double depth = double(rec.phaseOffset[m]);
    const float time = rec.timeSamples[m];
    // The oscillator's and the delay's per-sample state in locals, stored
    // back after the block: the loop's source step of a Sine LFO (its phase,
    // its memo shared by the channels, each channel's anchor) and the delay
    // time it moves. The source itself is silent.
    float phase[Channels];
    float freqMod[Channels];
    float timeSum[Channels];
    LfoAnchor anchor[Channels];
    const float* line[Channels];
    float* out[Channels];
    for (int ch = 0; ch < Channels; ++ch)
    {
        phase[ch] = rec.oscPhase[m][ch];
        freqMod[ch] = rt.freqModSum[m][ch];
        timeSum[ch] = rt.delayModSum[m][ch];
        anchor[ch] = lfoAnchor[m][ch];
        line[ch] = p.line[ch];
        out[ch] = blockBuffers[m][ch];
        // Zero sources are still stored, because delayWriteBlock reads them when it fills the
        // line.
        std::fill_n(schedule.sourceValues[q][ch], n, 0.0f);
    }
    LfoMemo memo = lfoMemo[m];
    float frequencyNow = oscFrequency;
    float offset = delayOffset[m];
    for (uint64_t i = 0; i < n; ++i)
#pragma GCC unroll 2
        for (int ch = 0; ch < Channels; ++ch)
        {
            // What other modules left in the frequency sum counts for the first sample only. It is
            // cleared on the next line, and no replays arrive in this kernel.
            const float f = frequency + freqMod[ch];
            freqMod[ch] = 0.0f;
            frequencyNow = f;
            // The phase is stepped before it is used, so the first sample already sees the
            // advanced phase.
            const float ph = reducePhase(phase[ch] + f * phaseStep);
            phase[ch] = ph;
            const float sum = lfoDelaySum(memo, anchor[ch], ph, timeSum[ch], depth);
            // The delay time of the step: the sum scales the time and is
            // cleared.
            offset = sum * time;
            timeSum[ch] = 0.0f;
            // Keeps the total time from going below zero. With time = 100, a sum of 0.25 reads at
            // 125; a sum of -1.5 would give -50, so the offset becomes -100 and the read is at 0.
            if (offset + time < 0.0f)
                offset = -time;
            out[ch][i] = tapRead(line[ch], mask, wp + i, offset + time);
        }
    for (int ch = 0; ch < Channels; ++ch)
    {
        rec.oscPhase[m][ch] = phase[ch];
        rt.freqModSum[m][ch] = freqMod[ch];
        rt.delayModSum[m][ch] = timeSum[ch];
        lfoAnchor[m][ch] = anchor[ch];
    }
    lfoMemo[m] = memo;
    // Holds the frequency of the last channel in the last sample, which runSchedule may pick up as
    // the block's final value.
    oscFrequency = frequencyNow;
    delayOffset[m] = offset;
}

void DspState::lfoDelayReads(const ModulePlan& p, int64_t q, uint64_t n, float phaseStep)
{
    // The channel count fixed at compile time: the two channels' steps of a
    // sample then run one after the other with their state in registers.
    if (p.channels == 2)
        lfoDelayReadsFor<2>(p, q, n, phaseStep);
    else if (p.channels == 1)
        lfoDelayReadsFor<1>(p, q, n, phaseStep);
}

bool DspState::sweptBySends(const BlockPlan::Step& step) const
{
    const PresetRecord& rec = *currentRecord;
    const ModulePlan& p = plan[step.entry];
    // A Sine LFO moves the delay time from its own source, so the sends alone do not give the
    // time.
    if (rec.sourceType[p.m] == kSourceSineLfo)
        return false;
    for (int64_t ch = 0; ch < p.channels; ++ch)
        if (runtime->delayModCount[p.m][ch] == 0)
            return false;
    for (int r = step.firstReplay; r < step.firstReplay + step.replayCount; ++r)
    {
        const uint16_t kind = rec.modType[plan[schedule.replays[r].sender].m][schedule.replays[r].output];
        // sumReplays adds up replays without looking at their kind. A single frequency or Mix send
        // among them would end up in the delay time, so one such send rules out the short path.
        if (kind != kModDelay && kind != kModSampleHold)
            return false;
    }
    return true;
}

void DspState::delayReadBlock(const BlockPlan::Step& step, uint64_t n, int64_t nch, const StepConstants& k)
{
    const ModRuntime& rt = *runtime;
    const ModulePlan& p = plan[step.entry];
    const int64_t m = p.m;
    const int64_t q = step.entry;
    const uint64_t wp = rt.writePos;
    bool swept = false;
    // One channel with delay modulation is enough to leave the fixed-time path, since the branches
    // below treat the channels alike.
    for (int64_t ch = 0; ch < p.channels; ++ch)
        swept = swept || rt.delayModCount[m][ch] != 0;
    const PresetRecord& rec = *currentRecord;
    // The fastest path needs an LFO that nothing disturbs within the block: no replayed sends and
    // no tracked frequency input on either output.
    if (swept && step.replayCount == 0 && rec.sourceType[m] == kSourceSineLfo && rec.trackedFreqInputs[m][0] == 0
        && rec.trackedFreqInputs[m][1] == 0)
        lfoDelayReads(p, q, n, k.phaseStep);
    else if (swept && sweptBySends(step))
    {
        // The sources can run ahead for the whole block because sweptBySends has ruled out the
        // Sine LFO, the source that would move the delay time.
        for (uint64_t i = 0; i < n; ++i)
            for (int64_t ch = 0; ch < p.channels; ++ch)
                schedule.sourceValues[q][ch][i] = scheduledSource(p, ch, int64_t(i), k);
        // The time of each sample from the Delay sends it replays, in their
        // order: the sum scales the time, and the delay clears it.
        const float time = rec.timeSamples[m];
        // Borrows the Mix scratch buffer. delayWriteBlock fills it anew for its own sums, so
        // nothing needs to survive from here.
        float* __restrict sum = schedule.mixInput;
        float offset = delayOffset[m];
        for (int64_t ch = 0; ch < p.channels; ++ch)
        {
            // What the last block left in the delay sum goes into sample 0, and the accumulator is
            // then cleared as consumed.
            sumReplays(step, ch, runtime->delayModSum[m][ch], sum, n);
            runtime->delayModSum[m][ch] = 0.0f;
            float* out = blockBuffers[m][ch];
            for (uint64_t i = 0; i < n; ++i)
            {
                offset = sum[i] * time;
                // The same floor as in lfoDelayReadsFor: the offset may take away the whole time
                // but no more.
                if (offset + time < 0.0f)
                    offset = -time;
                out[i] = tapRead(p.line[ch], lineMask, wp + i, offset + time);
            }
        }
        delayOffset[m] = offset;
        // sumReplays served the computed channels only. Sends to a channel beyond them still have
        // to reach their accumulators.
        replayUncomputed(step, n);
    }
    else if (swept)
    {
        // The time moves each sample; the channels keep their order within
        // a sample (they share the LFO's memo).
        AddedReplays added;
        const bool additive = addedReplays(step, added);
        for (uint64_t i = 0; i < n; ++i)
        {
            if (additive)
                addReplays(added, i);
            else
                replaySends(step, i, k.sampleRate);
            for (int64_t ch = 0; ch < p.channels; ++ch)
            {
                // The source comes before delayTime, because an LFO source moves the time that the
                // same sample reads with.
                schedule.sourceValues[q][ch][i] = scheduledSource(p, ch, int64_t(i), k);
                const float d = delayTime(m, ch);
                blockBuffers[m][ch][i] = tapRead(p.line[ch], lineMask, wp + i, d);
            }
        }
    }
    else
    {
        for (uint64_t i = 0; i < n; ++i)
        {
            // Even with a fixed time the replays must run, sample by sample and ahead of the
            // source, since they may change sums that the source reads, such as the frequency.
            replaySends(step, i, k.sampleRate);
            for (int64_t ch = 0; ch < p.channels; ++ch)
                schedule.sourceValues[q][ch][i] = scheduledSource(p, ch, int64_t(i), k);
        }
        // A fixed time: the same d for every sample.
        for (int64_t ch = 0; ch < p.channels; ++ch)
            tapReadsAcross(p.line[ch], lineMask, wp, delayTime(m, ch), blockBuffers[m][ch], n);
    }
    // Whichever branch ran, the block buffers now hold the delayed samples. The checks and the
    // recorded sends follow here once for all of them.
    for (int64_t ch = 0; ch < p.channels; ++ch)
    {
        if (blockFinite(blockBuffers[m][ch], n))
            nonFiniteSeen = true;
        recordPlainSends(p, q, ch, n);
    }
    for (int64_t ch = 0; ch < nch; ++ch)
        runtime->panSum[m][ch] = 0.0f;
}

void DspState::delayWriteBlock(const BlockPlan::Step& step, uint64_t n)
{
    ModRuntime& rt = *runtime;
    const BlockPlan& s = schedule;
    const ModulePlan& p = plan[step.entry];
    const int64_t m = p.m;
    // Samples go to wp up to wp + n - 1. The Read step of this block must have run before, as it
    // may need the older samples stored in those places.
    const uint64_t wp = rt.writePos;
    const uint64_t mask = lineMask;
    const float scale = mixScale[m];
    float* __restrict mix = s.mixInput;
    for (int64_t ch = 0; ch < p.channels; ++ch)
    {
        // The Mix sum of each sample: what the last block left, or 0 after
        // each receive, plus the replayed sends in their order.
        sumReplays(step, ch, rt.mixSum[m][ch], mix, n);
        // The carried sum is now part of mix[0]. Leaving it in place would add it again in the
        // next block.
        if (p.mixIn[ch])
            rt.mixSum[m][ch] = 0.0f;
        const float* __restrict x = s.sourceValues[step.entry][ch];
        float* line = p.line[ch];
        // Three ways to fill the line. Without a Mix input the source is stored unscaled. With x =
        // 0.5, mix = 0.3 and scale = 0.5, a replacing Mix stores 0.15 and an adding one 0.4.
        if (!p.mixIn[ch])
            for (uint64_t i = 0; i < n; ++i)
                line[(wp + i) & mask] = x[i];
        else if (p.mixReplaces)
            for (uint64_t i = 0; i < n; ++i)
                line[(wp + i) & mask] = mix[i] * scale;
        else
            for (uint64_t i = 0; i < n; ++i)
                line[(wp + i) & mask] = (x[i] + mix[i]) * scale;
    }
    replayUncomputed(step, n);
}

void DspState::replayUncomputed(const BlockPlan::Step& step, uint64_t n)
{
    // The loop starts at the module's own channel count, so a mono module handles channel 1 here
    // and a stereo module has nothing to do.
    const BlockPlan& s = schedule;
    // A channel the module does not compute keeps adding up what is sent
    // to it, sample by sample.
    for (int64_t ch = plan[step.entry].channels; ch < kChannelCount; ++ch)
        for (uint64_t i = 0; i < n; ++i)
            for (int r = step.firstReplay; r < step.firstReplay + step.replayCount; ++r)
            {
                const BlockPlan::Replay& replay = s.replays[r];
                const ModulePlan& sender = plan[replay.sender];
                // Passes over senders that lack this channel or do not send on it, and the earlier
                // sample that sample 0 does not have.
                if (ch >= sender.channels || !sender.send[ch] || (replay.previousSample && i == 0))
                    continue;
                const uint64_t at = replay.previousSample ? i - 1 : i;
                applySend(sender.m, ch, replay.output, s.sendAmounts[replay.sender][replay.output][ch][at],
                    s.sendValues[replay.sender][replay.output][ch][at], 0.0f, 0.0f);
            }
}

void DspState::sumReplays(const BlockPlan::Step& step, int64_t ch, float start, float* __restrict sum, uint64_t n) const
{
    const BlockPlan& s = schedule;
    // Written without a test, so n must be at least 1.
    sum[0] = start;
    for (uint64_t i = 1; i < n; ++i)
        sum[i] = 0.0f;
    // Goes replay by replay rather than sample by sample, yet each sum[i] still gets its terms in
    // the order of the replay list. The rounding is therefore that of the per-sample replay.
    for (int r = step.firstReplay; r < step.firstReplay + step.replayCount; ++r)
    {
        const BlockPlan::Replay& replay = s.replays[r];
        const ModulePlan& sender = plan[replay.sender];
        if (ch >= sender.channels || !sender.send[ch])
            continue;
        const float* __restrict a = s.sendAmounts[replay.sender][replay.output][ch];
        const float* __restrict y = s.sendValues[replay.sender][replay.output][ch];
        // Shifted by one sample: a[0] * y[0] lands in sum[1]. The product in slot n - 1 is left
        // out here, and runSchedule sends it on at the end of the block.
        if (replay.previousSample)
            for (uint64_t i = 1; i < n; ++i)
                sum[i] += a[i - 1] * y[i - 1];
        else
            for (uint64_t i = 0; i < n; ++i)
                sum[i] += a[i] * y[i];
    }
}

// ---- the schedule ----

void DspState::runGroup(const BlockPlan::Group& group, uint64_t n, int64_t nch, const StepConstants& k)
{
    ModRuntime& rt = *runtime;
    const BlockPlan::Step* steps = schedule.steps + group.firstStep;
    // The steps read the write position as the loop would have moved it.
    const uint64_t writePos = rt.writePos;
    const float writePosFloat = writePosF;
    for (uint64_t i = 0; i < n; ++i)
    {
        samplesLeft = int64_t(n - i);
        // All steps of the group run for one sample before the next sample begins, so a step can
        // use what an earlier step sent in the same sample.
        for (int st = 0; st < group.stepCount; ++st)
        {
            const BlockPlan::Step& step = steps[st];
            const ModulePlan& p = plan[step.entry];
            // Replays come first, so the step finds its accumulators filled when it reads them.
            replaySends(step, i, k.sampleRate);
            if (step.phase == BlockPlan::Phase::Whole)
                wholeStep(p, step.entry, i, nch, k);
            else if (step.phase == BlockPlan::Phase::Read)
                cutDelayRead(p, step.entry, i, nch, k);
            else
                cutDelayWrite(p, step.entry, i);
        }
        advanceClock();
    }
    rt.writePos = writePos;
    writePosF = writePosFloat;
}

void DspState::runSchedule(uint64_t n, int64_t nch, const StepConstants& k)
{
    const PresetRecord& rec = *currentRecord;
    const BlockPlan& s = schedule;
    // The loop leaves oscFrequency as the highest-numbered oscillator set it
    // in the last sample.
    int64_t lastOscillator = -1;
    // With no oscillator in the schedule this value is written back unchanged.
    float lastFrequency = oscFrequency;

    for (int g = 0; g < s.groupCount; ++g)
    {
        const BlockPlan::Group& group = s.groups[g];
        const BlockPlan::Step* steps = s.steps + group.firstStep;
        // The kernels other than General take the group's first step alone. Only runGroup walks
        // through the rest.
        const ModulePlan& single = plan[steps[0].entry];
        switch (steps[0].kernel)
        {
        case BlockPlan::Kernel::PassThrough:
            runWholeBlock(single, n, nch, k);
            break;
        case BlockPlan::Kernel::PlainInput:
            plainInputBlock(single, steps[0].entry, n, nch);
            break;
        case BlockPlan::Kernel::Module:
            moduleBlock(steps[0], n, nch, k);
            break;
        case BlockPlan::Kernel::DelayRead:
            delayReadBlock(steps[0], n, nch, k);
            break;
        case BlockPlan::Kernel::DelayWrite:
            delayWriteBlock(steps[0], n);
            break;
        case BlockPlan::Kernel::General:
            runGroup(group, n, nch, k);
            break;
        }
        for (int st = 0; st < group.stepCount; ++st)
        {
            const ModulePlan& p = plan[steps[st].entry];
            // A Write step does not touch the source, so it says nothing about oscFrequency.
            // Groups may run out of module order: if module 5 runs before module 2, the value from
            // 5 is kept, because 2 is not greater.
            if (steps[st].phase != BlockPlan::Phase::Write && p.channels > 0 && p.m > lastOscillator
                && stepsOscillator(rec.sourceType[p.m]))
            {
                lastOscillator = p.m;
                lastFrequency = oscFrequency;
            }
        }
    }
    oscFrequency = lastFrequency;

    // The last sample's sends to targets at or below their senders reach
    // the accumulators, as the loop leaves them for the next block.
    for (int st = 0; st < s.stepCount; ++st)
    {
        const BlockPlan::Step& step = s.steps[st];
        for (int r = step.firstReplay; r < step.firstReplay + step.replayCount; ++r)
        {
            const BlockPlan::Replay& replay = s.replays[r];
            // Same-sample replays were used up within the block. Those that lag by one sample have
            // used slots 0 to n - 2, so slot n - 1 is still owed. This waits until the last group
            // has run, since a step still to come would otherwise take the value one sample too
            // early.
            if (!replay.previousSample)
                continue;
            const ModulePlan& sender = plan[replay.sender];
            for (int64_t ch = 0; ch < sender.channels; ++ch)
                if (sender.send[ch])
                    applySend(sender.m, ch, replay.output, s.sendAmounts[replay.sender][replay.output][ch][n - 1],
                        s.sendValues[replay.sender][replay.output][ch][n - 1], 0.0f, k.sampleRate);
        }
    }

    // The channel sums in module order, each module's shares in the order
    // of its channel steps.
    for (int64_t ch = 0; ch < nch; ++ch)
    {
        float* mix = outMix[ch];
        std::memset(mix, 0, size_t(n) * sizeof(float));
        // Adds in plan order rather than in the order the groups ran, so regrouping the schedule
        // does not change the rounding of the mix.
        for (int64_t q = 0; q < planCount; ++q)
        {
            const ModulePlan& p = plan[q];
            for (int64_t stepCh = 0; stepCh < p.channels; ++stepCh)
                if (p.output[stepCh] == OutputStep::Direct && stepCh == ch)
                {
                    // A Direct module adds to its own channel only, and its level is applied here
                    // and not in the kernels. A Panned module can add a share of each of its
                    // channels to each output channel.
                    const float* y = blockBuffers[p.m][ch];
                    const float level = p.outLevel[ch];
                    for (uint64_t i = 0; i < n; ++i)
                        mix[i] += y[i] * level;
                }
                else if (p.output[stepCh] == OutputStep::Panned && rec.outOn[p.m][ch] != 0)
                {
                    // Indexed first by the module channel that made the sample and then by the
                    // output channel that receives it. The pan has already been applied, so no
                    // level follows.
                    const float* share = s.pannedShares[q][stepCh][ch];
                    for (uint64_t i = 0; i < n; ++i)
                        mix[i] += share[i];
                }
        }
    }
    // The kernels left the clock at the start of the block, so it moves over the n samples here,
    // once for all groups.
    for (uint64_t i = 0; i < n; ++i)
        advanceClock();
}
