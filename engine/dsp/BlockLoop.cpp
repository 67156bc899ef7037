#include <cfloat>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/ModuleCodes.h"
#include "engine/WholeValue.h"
#include "engine/dsp/DelayTap.h"
#include "engine/dsp/DspState.h"
#include "engine/dsp/FilterStep.h"
#include "engine/dsp/Modulation.h"
#include "engine/dsp/ModuleStages.h"
#include "engine/dsp/OutputStage.h"
#include "engine/dsp/Sources.h"

namespace
{
// A channel 1 that is neither heard nor sends anything is not computed.
bool monoRule(const PresetRecord& rec, int64_t m)
{
    return rec.outOn[m][1] == 0 && rec.modType[m][0] == kModNone && rec.modType[m][1] == kModNone;
}

bool isInputSource(uint16_t source)
{
    return source >= kSourceLeftIn && source <= kSourceStereoIn;
}

// Sources whose value is always 0.
bool isSilentSource(uint16_t source)
{
    switch (source)
    {
    case kSourceLeftIn:
    case kSourceRightIn:
    case kSourceLRIn:
    case kSourceStereoIn:
    case kSourceSine:
    case kSourceTriangle:
    case kSourceSquare:
    case kSourceSaw:
    case kSourceNoise:
    case kSourceSineLfo:
        return false;
    default:
        return true;
    }
}

// Processes that change the signal in the per-sample step; the others
// (and those acting on the oscillator) pass it through.
bool hasSampleProcess(uint16_t process)
{
    switch (process)
    {
    case kProcessEnvFollow:
    case kProcessPitchTrack:
    case kProcessDcOffset:
    case kProcessPower:
    case kProcessDelay:
    case kProcessSampleHold:
    case kProcessLowPass:
    case kProcessHighPass:
    case kProcessBandPass:
        return true;
    default:
        return false;
    }
}

// Kinds that put something into a target's accumulators.
bool isSendingKind(uint16_t kind)
{
    switch (kind)
    {
    case kModAmpl:
    case kModRing:
    case kModMix:
    case kModPan:
    case kModFreq:
    case kModDelay:
    case kModSampleHold:
    case kModPhase:
    case kModPower:
    case kModFilterFreq:
    case kModFilterQ:
    case kModAmountA:
    case kModAmountB:
        return true;
    default:
        return false;
    }
}

// The one accumulator a kind adds a * y to, at channel 0 of target t, or
// null for the kinds whose send step does more than that.
float* additiveSum(ModRuntime& rt, uint16_t kind, bool tracker, int t)
{
    switch (kind)
    {
    case kModMix:
        return rt.mixSum[t];
    case kModPan:
        return rt.panSum[t];
    case kModDelay:
    case kModSampleHold:
        return tracker ? nullptr : rt.delayModSum[t];
    case kModPhase:
        return rt.phaseModSum[t];
    case kModPower:
        return rt.powerModSum[t];
    case kModAmountA:
        return reinterpret_cast<float*>(rt.amountModSum[t]);
    case kModAmountB:
        return reinterpret_cast<float*>(rt.amountModSum[t]) + 1;
    default:
        return nullptr;
    }
}

// +1e-15 on even samples, -1e-15 on odd ones, in pairs so that the loop
// vectorises.
void addDither(float* __restrict x, uint64_t n)
{
    uint64_t i = 0;
    for (; i + 1 < n; i += 2)
    {
        x[i] += 1.0e-15f;
        x[i + 1] += -1.0e-15f;
    }
    if (i < n)
        x[i] += 1.0e-15f;
}

// No musical input lies beyond 60 dB above full scale: a finite sample
// there is a fault of the host, as a non-finite one is. Let through, it would
// hold the limiter's envelope up for tens of seconds.
constexpr float kInputBound = 1000.0f;

// Silences the finite samples beyond kInputBound; true when there was one.
// Non-finite samples are left to the modules' own test, as before.
bool silenceHugeInputs(float* __restrict x, uint64_t n)
{
    int huge = 0;
    for (uint64_t i = 0; i < n; ++i)
    {
        const float a = std::fabs(x[i]);
        const bool h = a > kInputBound && a <= FLT_MAX;
        huge |= int(h);
        x[i] = h ? 0.0f : x[i];
    }
    return huge != 0;
}

// The source reads host input channel ch (copyInputs) in a call of nch channels.
bool readsInput(uint16_t source, int64_t ch, int64_t nch)
{
    switch (source)
    {
    case kSourceLeftIn:
        return ch == 0;
    case kSourceRightIn:
        return ch == 1 && nch == 2;
    case kSourceLRIn:
    case kSourceStereoIn:
        return ch < nch;
    default:
        return false;
    }
}

template <typename T, size_t N>
void zero(T (&values)[N])
{
    std::memset(values, 0, sizeof(values));
}
} // namespace

KORVANE_LOOP_STAGE float DspState::sourceStage(const ModulePlan& p, int64_t ch, int64_t si, const StepConstants& k)
{
    const int64_t m = p.m;
    return p.inputSource ? blockBuffers[m][ch][si] : p.silentSource ? 0.0f : sourceValue(m, ch, si, k.phaseStep);
}

KORVANE_LOOP_STAGE float DspState::receiveStage(const ModulePlan& p, int64_t ch, float x)
{
    const int64_t m = p.m;
    if (p.mixIn[ch] || (p.ampIn[ch] && currentRecord->ampModInputs[m][ch] != 0))
        return receiveModulation(m, ch, x, p.mixIn[ch], p.mixReplaces);
    return x;
}

KORVANE_LOOP_STAGE void DspState::plainSendsWithAmplitudes(const ModulePlan& p, int64_t ch, float y)
{
    const auto plainSend = [&](int o) __attribute__((always_inline))
    {
        float* sum = p.sendTo[ch][o];
        if (sum == nullptr)
            return;
        const float a = p.sendAmount[o];
        if (p.sendOp[o] == SendOp::Add)
        {
            *sum += a * y * p.sendFactor[o];
            return;
        }
        uint16_t& inputs = *p.sendCount[ch][o];
        if (p.sendOp[o] == SendOp::Ampl)
        {
            const float g = (a * y) * 0.5f + 0.5f;
            *sum = inputs != 0 ? g * *sum : g;
        }
        else
            *sum = inputs != 0 ? (*sum * y) * a : a * y;
        inputs += 1;
    };
    plainSend(0);
    plainSend(1);
}

KORVANE_LOOP_STAGE void DspState::sendStage(const ModulePlan& p, int64_t ch, float y, float sampleRate)
{
    if (!p.send[ch])
        return;
    if (p.plainSends[ch])
    {
        // Fixed amounts, each added to one accumulator; the factor of the
        // kinds not scaled by their target is 1, which changes nothing.
        if (float* sum = p.sendTo[ch][0])
            *sum += p.sendAmount[0] * y * p.sendFactor[0];
        if (float* sum = p.sendTo[ch][1])
            *sum += p.sendAmount[1] * y * p.sendFactor[1];
        return;
    }
    if (p.ampSends[ch])
    {
        plainSendsWithAmplitudes(p, ch, y);
        return;
    }
    sendModulation(p.m, ch, y, currentRecord->trackedFreq[p.m][ch], sampleRate);
}

KORVANE_LOOP_STAGE float DspState::moduleStep(const ModulePlan& p, int64_t ch, int64_t si, const StepConstants& k)
{
    return processStage(p, ch, receiveStage(p, ch, sourceStage(p, ch, si, k)), si, k);
}

void DspState::runWholeBlock(const ModulePlan& p, uint64_t n, int64_t nch, const StepConstants& k)
{
    const PresetRecord& rec = *currentRecord;
    ModRuntime& rt = *runtime;
    const int64_t m = p.m;
    if (n == 0)
        return;
    // Nothing sends it a pan input: the loop would only have cleared what
    // was left of one.
    for (int64_t ch = 0; ch < nch; ++ch)
        rt.panSum[m][ch] = 0.0f;

    const bool received = rec.ampModInputs[m][0] != 0 || rec.ampModInputs[m][1] != 0;
    if (p.inputSource && !p.process && !p.send[0] && !p.send[1] && !received)
    {
        // The input as the block path left it: only the overflow test.
        for (int64_t ch = 0; ch < p.channels; ++ch)
            if (blockFinite(blockBuffers[m][ch], n))
                nonFiniteSeen = true;
        return;
    }

    // The delay reads the write position as the loop would have moved it.
    const uint64_t writePos = rt.writePos;
    const float writePosFloat = writePosF;
    for (uint64_t i = 0; i < n; ++i)
    {
        samplesLeft = int64_t(n - i);
        const int64_t si = int64_t(i);
        const auto step = [&](int64_t ch) __attribute__((always_inline))
        {
            const float y = moduleStep(p, ch, si, k);
            sendStage(p, ch, y, k.sampleRate);
            blockBuffers[m][ch][si] = y;
        };
        if (p.channels > 0)
            step(0);
        if (p.channels > 1)
            step(1);
        if (p.delay)
            advanceClock();
    }
    rt.writePos = writePos;
    writePosF = writePosFloat;
}

void DspState::prepareLfoSums()
{
    for (int m = 0; m < kModuleCount; ++m)
        oscillator::lfoSeriesRange(double(currentRecord->phaseOffset[m]), lfoMemo[m].seriesFrom, lfoMemo[m].seriesSpan);
}

void DspState::processSamples(float** in, float** out, int64_t nch, uint64_t n, uint32_t replace, float sampleRate)
{
    if (nch > kChannelCount)
        nch = kChannelCount;
    if (nch < 0)
        nch = 0;

    // The block buffers hold blockSize samples; a longer host block is
    // processed as consecutive blocks that fit.
    if (blockSize < 1)
    {
        if (n != 0 && (replace & 0xFFu) != 0)
            for (int64_t ch = 0; ch < nch; ++ch)
                std::memset(out[ch], 0, size_t(n) * sizeof(float));
        return;
    }
    const uint64_t piece = uint64_t(blockSize);
    // One output channel (both pointers on it): the right channel goes to a
    // scratch buffer and the host gets (L + R) / 2, not the last one written.
    if (nch == 2 && out[0] == out[1] && monoRight != nullptr)
    {
        for (uint64_t done = 0; done < n; done += piece)
        {
            const uint64_t len = n - done < piece ? n - done : piece;
            float* inPart[kChannelCount] = {in[0] + done, in[1] + done};
            float* left = out[0] + done;
            float* outPart[kChannelCount] = {left, monoRight};
            if ((replace & 0xFFu) == 0)
                std::memcpy(monoRight, left, size_t(len) * sizeof(float));
            processBlock(inPart, outPart, nch, len, replace, sampleRate);
            for (uint64_t i = 0; i < len; ++i)
                left[i] = (left[i] + monoRight[i]) / 2.0f;
        }
        return;
    }
    if (n <= piece)
    {
        processBlock(in, out, nch, n, replace, sampleRate);
        return;
    }
    for (uint64_t done = 0; done < n; done += piece)
    {
        const uint64_t len = n - done < piece ? n - done : piece;
        float* inPart[kChannelCount] = {};
        float* outPart[kChannelCount] = {};
        for (int64_t ch = 0; ch < nch; ++ch)
        {
            inPart[ch] = in[ch] + done;
            outPart[ch] = out[ch] + done;
        }
        processBlock(inPart, outPart, nch, len, replace, sampleRate);
    }
}

void DspState::processBlock(float** in, float** out, int64_t nch, uint64_t n, uint32_t replace, float sampleRate)
{
    PresetRecord& rec = *currentRecord;
    ModRuntime& rt = *runtime;

    if (n != 0)
        blockScale = 1.0f / float(n);

    // Huge samples out; the dither keeps the inputs, and every state fed
    // from them, away from subnormals.
    bool hugeInput[kChannelCount] = {false, false};
    for (int64_t ch = 0; ch < nch; ++ch)
    {
        hugeInput[ch] = silenceHugeInputs(in[ch], n);
        addDither(in[ch], n);
    }

    if (rt.clearPoolRequest == 1)
    {
        rt.clearPoolRequest = 0;
        pitchReady = 0;
        // Only what lines have covered since the last clear can be other
        // than zero.
        std::memset(delayPool, 0, size_t(poolWrittenEnd) * sizeof(float));
        poolWrittenEnd = 0;
        for (int m = 0; m < kModuleCount; ++m)
            lastDelay[m] = rec.timeSamples[m];
    }

    const float invSr = 1.0f / sampleRate;
    const float twoOverSr = invSr + invSr;
    const float phaseStep = 6.2831855f * invSr;

    for (int m = 0; m < kModuleCount; ++m)
    {
        delayChangedInBlock[m] = delayChanged[m];
        delayChanged[m] = 0;
    }

    computeLagRanges(sampleRate);
    prepareLfoSums();

    lineLength = int64_t(int32_t(rec.delayBufferSize));
    maxDelay = float(lineLength) - 1.0f;

    analyseRouting(nch);
    processBlockPath(int64_t(n), nch, in, sampleRate);

    writePosF = float(lineMask & rt.writePos);
    nonFiniteSeen = false;
    clipSeen = false;
    planBlock(nch);
    // A huge input sample restarts the modules, as a non-finite one does
    // once a module meets it: here, when a module takes that input.
    for (int64_t ch = 0; ch < nch; ++ch)
        if (hugeInput[ch])
            for (int64_t q = 0; q < planCount; ++q)
                nonFiniteSeen = nonFiniteSeen || readsInput(rec.sourceType[plan[q].m], ch, nch);
    // The "Limiter Setup" slider may store a new threshold from another
    // thread; it takes effect from the next block.
    const float threshold = loadWhole(limiterThreshold);

    // Nothing sends to a module that is off, so clearing its pan input once
    // keeps it clear for the whole block.
    if (n != 0)
        for (int m = 0; m < kModuleCount; ++m)
            if (rec.moduleOn[m] == 0)
                for (int64_t ch = 0; ch < nch; ++ch)
                    rt.panSum[m][ch] = 0.0f;

    const StepConstants k = {phaseStep, invSr, twoOverSr, sampleRate};
    // The sample loop is compiled for the call's channel count, so that the
    // per-channel loops of its stages have constant bounds.
    const auto sampleLoop = [&](auto channels) __attribute__((always_inline))
    {
        constexpr int64_t kNch = decltype(channels)::value;
        for (uint64_t i = 0; i < n; ++i)
        {
            samplesLeft = int64_t(n - i);
            const int64_t si = int64_t(i);
            // The channel sums of this sample, kept out of memory that the
            // sends write.
            float sums[kChannelCount] = {0.0f, 0.0f};

            for (int64_t q = 0; q < planCount; ++q)
            {
                const ModulePlan& p = plan[q];
                const int64_t m = p.m;
                if (p.passThrough)
                {
                    for (int64_t ch = 0; ch < kNch; ++ch)
                        if (p.output[ch] == OutputStep::Direct)
                            sums[ch] += blockBuffers[m][ch][si] * p.outLevel[ch];
                    continue;
                }
                // The step is spelled out once per channel (there are at most
                // two), so that every [m][ch] index within it is a constant.
                const auto step = [&](int64_t ch) __attribute__((always_inline))
                {
                    const float y = moduleStep(p, ch, si, k);
                    sendStage(p, ch, y, sampleRate);
                    outputStep(p.output[ch], p.outLevel[ch], m, ch, y, kNch, sums);
                };
                static_assert(kChannelCount == 2);
                if (p.paired)
                {
                    // Both channels a stage at a time: each stage of a
                    // channel reads only that channel's entries, and those
                    // its module shares (the memos, delayOffset) are left
                    // as the channel order leaves them.
                    float y0 = receiveStage(p, 0, sourceStage(p, 0, si, k));
                    float y1 = receiveStage(p, 1, sourceStage(p, 1, si, k));
                    if (p.pairStep != PairStep::Stages)
                    {
                        if (p.pairStep == PairStep::DelayLines)
                            delayPairOnLines(p.line, m, y0, y1);
                        else
                        {
                            const ChannelPair raised = powerPairSample(m, {y0, y1});
                            y0 = raised.y0;
                            y1 = raised.y1;
                        }
                        y0 = passFinite(y0);
                        y1 = passFinite(y1);
                    }
                    else
                    {
                        y0 = processStage(p, 0, y0, si, k);
                        y1 = processStage(p, 1, y1, si, k);
                    }
                    sendStage(p, 0, y0, sampleRate);
                    sendStage(p, 1, y1, sampleRate);
                    outputStep(p.output[0], p.outLevel[0], m, 0, y0, kNch, sums);
                    outputStep(p.output[1], p.outLevel[1], m, 1, y1, kNch, sums);
                }
                else
                {
                    if (p.channels > 0)
                        step(0);
                    if (p.channels > 1)
                        step(1);
                }
                for (int64_t ch = 0; ch < kNch; ++ch)
                    rt.panSum[m][ch] = 0.0f;
            }

            for (int64_t ch = 0; ch < kNch; ++ch)
            {
                outMix[ch][si] = sums[ch];
            }
            advanceClock();
        }
    };
    if (!wholeBlocks && planSchedule(n))
        runSchedule(n, nch, k);
    else if (!wholeBlocks)
    {
        // Their overflow test for the whole block, and their pan inputs,
        // which nothing fills, cleared.
        for (int64_t q = 0; q < planCount; ++q)
            if (plan[q].passThrough)
                runWholeBlock(plan[q], n, nch, k);
        if (nch == 2)
            sampleLoop(std::integral_constant<int64_t, 2>());
        else if (nch == 1)
            sampleLoop(std::integral_constant<int64_t, 1>());
        else
            sampleLoop(std::integral_constant<int64_t, 0>());
    }
    else
    {
        // Modules that share nothing run one after the other, each for the
        // whole block, and their outputs are summed a channel at a time in
        // module order, as the loop would add them.
        for (int64_t q = 0; q < planCount; ++q)
            runWholeBlock(plan[q], n, nch, k);
        for (int64_t ch = 0; ch < nch; ++ch)
        {
            float* mix = outMix[ch];
            std::memset(mix, 0, size_t(n) * sizeof(float));
            for (int64_t q = 0; q < planCount; ++q)
                if (plan[q].output[ch] == OutputStep::Direct)
                {
                    const float* y = blockBuffers[plan[q].m][ch];
                    const float level = plan[q].outLevel[ch];
                    for (uint64_t i = 0; i < n; ++i)
                        mix[i] += y[i] * level;
                }
        }
        for (uint64_t i = 0; i < n; ++i)
            advanceClock();
    }
    limitBlock(out, int64_t(n), nch, replace, threshold);

    for (int m = 0; m < kModuleCount; ++m)
        lastDelay[m] = rec.timeSamples[m] + delayOffset[m];
    pitchReady = 1;
    if (clipSeen)
        storeWhole(clipped, uint64_t(1));

    if (nonFiniteSeen || !std::isfinite(limiterEnvelope) || !runtimeStateFinite())
        recoverFromOverflow();
}

void DspState::analyseRouting(int64_t nch)
{
    const PresetRecord& rec = *currentRecord;
    ModRuntime& rt = *runtime;

    for (int64_t ch = 0; ch < nch; ++ch)
        rt.outCount[ch] = 0.0f;
    for (int m = 0; m < kModuleCount; ++m)
        for (int64_t ch = 0; ch < nch; ++ch)
        {
            rt.mixCount[m][ch] = 0;
            rt.delayModCount[m][ch] = 0;
            rt.trackedDelayCount[m][ch] = 0;
            rt.panCount[m][ch] = 0;
            rt.powerModCount[m][ch] = 0;
            rt.amountModCount[m][ch][0] = 0;
            rt.amountModCount[m][ch][1] = 0;
            filterA1[m][ch] = 0.0;
            filterB2[m][ch] = 0.0;
            filterGain[m][ch] = 0.0;
            filterQInv[m][ch] = 1.0;
            filterCountdown[m][ch] = 0;
        }

    // A line is handed out only when every index it can be written or read
    // at lies inside the pool; a module left without one passes its signal
    // unchanged.
    const int64_t lineReach = lineMask < uint64_t(kDelayPoolSize)
        ? (int64_t(lineMask) > lineLength - 1 ? int64_t(lineMask) : lineLength - 1)
        : kDelayPoolSize;
    int64_t line = -1;
    for (int m = 0; m < kModuleCount; ++m)
    {
        if (rec.moduleOn[m] == 0)
            continue;
        if (rec.processType[m] == kProcessEnvFollow)
            envScale[m] = rec.timeSamples[m] >= 1.0f ? 1.0f / rec.timeSamples[m] : 1.0f;

        const bool mono = monoRule(rec, m);
        for (int64_t ch = 0; ch < nch; ++ch)
        {
            if (!(ch >= 1 && mono))
            {
                if (rec.sourceType[m] == kSourceSineLfo)
                    rt.delayModCount[m][ch] += 1;
                for (int o = 0; o < 2; ++o)
                {
                    const int t = int16_t(rec.modTarget[m][o]);
                    if (t < 0 || t >= kModuleCount || rec.moduleOn[t] != 1)
                        continue;
                    switch (rec.modType[m][o])
                    {
                    case kModMix:
                        rt.mixCount[t][ch] += 1;
                        break;
                    case kModPan:
                        rt.panCount[t][ch] += 1;
                        break;
                    case kModDelay:
                    case kModSampleHold:
                        if (rec.processType[m] == kProcessPitchTrack)
                            rt.trackedDelayCount[t][ch] += 1;
                        else
                            rt.delayModCount[t][ch] += 1;
                        break;
                    case kModPower:
                        rt.powerModCount[t][ch] += 1;
                        break;
                    case kModAmountA:
                        rt.amountModCount[t][ch][0] += 1;
                        break;
                    case kModAmountB:
                        rt.amountModCount[t][ch][1] += 1;
                        break;
                    default:
                        break;
                    }
                }
                if (rt.panCount[m][ch] != 0)
                {
                    for (int64_t j = 0; j < nch; ++j)
                        if (rec.outOn[m][j] != 0)
                            rt.outCount[j] += 1.0f;
                }
                else if (rec.outOn[m][ch] != 0)
                    rt.outCount[ch] += 1.0f;
            }

            if (rec.processType[m] == kProcessDelay || rec.processType[m] == kProcessPitchTrack)
            {
                line += 1;
                const int64_t start = line * lineLength;
                const bool fits = start >= 0 && start + lineReach < kDelayPoolSize;
                delayLines[m][ch] = fits ? delayPool + start : nullptr;
                if (fits && start + lineReach + 1 > poolWrittenEnd)
                    poolWrittenEnd = start + lineReach + 1;
            }
            else
                delayLines[m][ch] = nullptr;
        }

        float k = (rec.sourceType[m] == kSourceNoOsc || rec.sourceType[m] == kSourceSineLfo) ? 0.0f : 1.0f;
        for (int j = 0; j < kModuleCount; ++j)
        {
            if (rec.moduleOn[j] == 0)
                continue;
            for (int o = 0; o < 2; ++o)
                if (rec.modType[j][o] == kModMix && rec.modTarget[j][o] == m)
                    k += 1.0f;
        }
        mixScale[m] = k != 0.0f ? 1.0f / k : 0.0f;
    }
    linesInUse = line + 1;

    for (int64_t ch = 0; ch < nch; ++ch)
        rt.outScale[ch] = rt.outCount[ch] > 0.0f ? 1.0f / rt.outCount[ch] : 0.0f;
}

void DspState::processBlockPath(int64_t n, int64_t nch, float** in, float sampleRate)
{
    const PresetRecord& rec = *currentRecord;
    const float invSr = 1.0f / sampleRate;

    for (int m = 0; m < kModuleCount; ++m)
    {
        blockMode[m] = 0;
        if (rec.moduleOn[m] == 0)
            continue;

        for (int j = 0; j < kModuleCount && blockMode[m] == 0; ++j)
        {
            if (rec.moduleOn[j] == 0)
                continue;
            for (int o = 0; o < 2; ++o)
                if (rec.modTarget[j][o] == m && rec.modType[j][o] != kModNone)
                    blockMode[m] = 1;
        }
        if (rec.processType[m] == kProcessDelay && delayChangedInBlock[m] != 0)
            blockMode[m] = 1;

        const uint16_t source = rec.sourceType[m];
        if (isInputSource(source))
            copyInputs(m, n, nch, in);

        if (blockMode[m] != 0 || !isInputSource(source) || rec.processType[m] == kProcessPitchTrack)
            continue;

        blockMode[m] = -1;
        processBlockRate(m, n, nch, invSr);
    }
}

void DspState::planBlock(int64_t nch)
{
    const PresetRecord& rec = *currentRecord;
    ModRuntime& rt = *runtime;
    planCount = 0;
    for (int m = 0; m < kModuleCount; ++m)
    {
        if (rec.moduleOn[m] == 0)
            continue;
        ModulePlan& p = plan[planCount++];
        p.m = m;
        p.channels = nch >= 1 && monoRule(rec, m) ? 1 : nch;
        p.inputSource = isInputSource(rec.sourceType[m]);
        p.silentSource = isSilentSource(rec.sourceType[m]);
        p.process = blockMode[m] != -1 && hasSampleProcess(rec.processType[m]);
        p.delay = p.process && rec.processType[m] == kProcessDelay;
        p.processCode = rec.processType[m];
        // A pitch tracker reads oscFrequency, which the other channel's
        // source step sets: its channels keep their order.
        p.paired = p.channels == 2 && rec.processType[m] != kProcessPitchTrack;
        p.filter = p.process
            && (rec.processType[m] == kProcessLowPass || rec.processType[m] == kProcessHighPass
                || rec.processType[m] == kProcessBandPass);
        for (int64_t ch = 0; ch < kChannelCount; ++ch)
        {
            p.line[ch] = p.delay && ch < p.channels ? usableLine(*this, m, ch) : nullptr;
            p.output[ch] = ch < p.channels ? chooseOutputStep(rec, rt, m, ch) : OutputStep::Silent;
            p.outLevel[ch] = rec.outLevel[m][ch];
        }
        // Both lines read in one pass once both are written: only when
        // neither channel's reads can reach the other's line.
        const bool delayPair = p.paired && p.line[0] != nullptr && p.line[1] != nullptr && delayChangedInBlock[m] == 0
            && lineMask < uint64_t(lineLength);
        const bool powerPair = p.paired && p.process && rec.processType[m] == kProcessPower;
        p.pairStep = delayPair ? PairStep::DelayLines : powerPair ? PairStep::PowerLaws : PairStep::Stages;
        bool sends[2];
        const bool tracker = rec.processType[m] == kProcessPitchTrack;
        for (int o = 0; o < 2; ++o)
        {
            const int t = int16_t(rec.modTarget[m][o]);
            sends[o] = t >= 0 && t < kModuleCount && rec.moduleOn[t] == 1 && isSendingKind(rec.modType[m][o]);
            sendTarget[m][o] = int8_t(sends[o] ? t : -1);
            float* sum = sends[o] ? additiveSum(rt, rec.modType[m][o], tracker, t) : nullptr;
            const int64_t stride = rec.modType[m][o] == kModAmountA || rec.modType[m][o] == kModAmountB ? 2 : 1;
            for (int64_t ch = 0; ch < kChannelCount; ++ch)
                sendSum[m][ch][o] = sum != nullptr ? sum + ch * stride : nullptr;
        }
        for (int64_t ch = 0; ch < kChannelCount; ++ch)
        {
            bool folds = false;
            const bool amountModulated = ch < nch && (rt.amountModCount[m][ch][0] != 0 || rt.amountModCount[m][ch][1] != 0);
            p.send[ch] = sends[0] || sends[1] || amountModulated;
            p.plainSends[ch] = !amountModulated;
            for (int o = 0; o < 2; ++o)
            {
                p.sendTo[ch][o] = sendSum[m][ch][o];
                p.sendFactor[o] = 1.0f;
                p.sendOp[o] = SendOp::Add;
                p.sendCount[ch][o] = nullptr;
                // The amplitude kinds fold y into the target's product and
                // count the input.
                const uint16_t kind = rec.modType[m][o];
                if (sends[o] && (kind == kModAmpl || kind == kModRing))
                {
                    p.sendTo[ch][o] = &rt.ampProduct[sendTarget[m][o]][ch];
                    p.sendCount[ch][o] = &currentRecord->ampModInputs[sendTarget[m][o]][ch];
                    p.sendOp[o] = kind == kModAmpl ? SendOp::Ampl : SendOp::Ring;
                    folds = true;
                }
                // The kinds scaled by a value of the target's add a * y
                // times that value.
                const int t = sendTarget[m][o];
                if (sends[o] && !tracker && p.sendTo[ch][o] == nullptr)
                    switch (rec.modType[m][o])
                    {
                    case kModFreq:
                        p.sendTo[ch][o] = &rt.freqModSum[t][ch];
                        p.sendFactor[o] = rec.frequency[t];
                        break;
                    case kModFilterFreq:
                        p.sendTo[ch][o] = &rt.filterFreqModSum[t][ch];
                        p.sendFactor[o] = rec.filterFreq[t];
                        break;
                    case kModFilterQ:
                        p.sendTo[ch][o] = &rt.filterQModSum[t][ch];
                        p.sendFactor[o] = rec.filterQ[t];
                        break;
                    default:
                        break;
                    }
                if (sends[o] && p.sendTo[ch][o] == nullptr)
                    p.plainSends[ch] = false;
            }
            p.ampSends[ch] = p.plainSends[ch] && folds;
            p.plainSends[ch] = p.plainSends[ch] && !folds;
        }
        p.mixReplaces = rec.sourceType[m] == kSourceNoOsc || rec.sourceType[m] == kSourceSineLfo;
        for (int64_t ch = 0; ch < kChannelCount; ++ch)
        {
            p.mixIn[ch] = ch < nch && rt.mixCount[m][ch] != 0;
            // Left from the record or an earlier block, or sent in this one
            // (marked below).
            p.ampIn[ch] = rec.ampModInputs[m][ch] != 0;
        }
        p.sendAmount[0] = rec.modAmount[m][0];
        p.sendAmount[1] = rec.modAmount[m][1];
    }

    for (int64_t q = 0; q < planCount; ++q)
        for (int o = 0; o < 2; ++o)
        {
            const int64_t m = plan[q].m;
            const uint16_t kind = rec.modType[m][o];
            const int t = sendTarget[m][o];
            if (t >= 0 && (kind == kModAmpl || kind == kModRing))
                for (int64_t r = 0; r < planCount; ++r)
                    if (plan[r].m == t)
                        plan[r].ampIn[0] = plan[r].ampIn[1] = true;
        }

    // The whole block module by module when no module feeds another. Shared
    // per-sample state keeps the sample loop: the noise draws interleave
    // between noise sources, and a pitch tracker reads the latest
    // oscillator's frequency and the write position.
    int64_t noiseSources = 0;
    wholeBlocks = !referencePathOnly;
    for (int64_t q = 0; q < planCount; ++q)
    {
        const int64_t m = plan[q].m;
        noiseSources += rec.sourceType[m] == kSourceNoise ? 1 : 0;
        if (rec.processType[m] == kProcessPitchTrack || noiseSources > 1)
            wholeBlocks = false;
        for (int o = 0; o < 2; ++o)
            if (sendTarget[m][o] >= 0 && sendTarget[m][o] != m)
                wholeBlocks = false;
        // A module panning itself adds to both sums within its step.
        if (plan[q].output[0] == OutputStep::Panned || plan[q].output[1] == OutputStep::Panned)
            wholeBlocks = false;
    }

    // Inputs that nothing modulates and that send nothing: the loop only
    // adds them to the sums.
    for (int64_t q = 0; q < planCount; ++q)
    {
        ModulePlan& p = plan[q];
        const int64_t m = p.m;
        bool unfed = true;
        for (int64_t r = 0; r < planCount; ++r)
            for (int o = 0; o < 2; ++o)
                unfed = unfed && sendTarget[plan[r].m][o] != m;
        p.passThrough = !wholeBlocks && unfed && p.inputSource && !p.process && !p.send[0] && !p.send[1]
            && !p.mixIn[0] && !p.mixIn[1] && !p.ampIn[0] && !p.ampIn[1] && p.output[0] != OutputStep::Panned
            && p.output[1] != OutputStep::Panned;
    }
}

bool DspState::runtimeStateFinite() const
{
    const ModRuntime& rt = *runtime;
    const PresetRecord& rec = *currentRecord;
    // Only the state of the channels the loop computes: a channel the mono
    // rule skips (or one beyond the host's) still collects what others send
    // it, which nothing takes, so a product of Ampl Mod inputs may overflow
    // there unheard. Taken up later, it reaches a module signal, whose own
    // test restarts.
    for (int64_t q = 0; q < planCount; ++q)
    {
        const int64_t m = plan[q].m;
        for (int64_t ch = 0; ch < plan[q].channels; ++ch)
            if (!(std::isfinite(rt.delayModSum[m][ch]) && std::isfinite(rt.mixSum[m][ch])
                    && std::isfinite(rt.ampProduct[m][ch]) && std::isfinite(rt.trackedDelaySum[m][ch])
                    && std::isfinite(rt.envLevel[m][ch]) && std::isfinite(rt.filterFreqModSum[m][ch])
                    && std::isfinite(rt.trackedFilterSum[m][ch]) && std::isfinite(rt.filterQModSum[m][ch])
                    && std::isfinite(rt.freqModSum[m][ch]) && std::isfinite(rt.amountModSum[m][ch][0])
                    && std::isfinite(rt.amountModSum[m][ch][1]) && std::isfinite(rt.panSum[m][ch])
                    && std::isfinite(rt.phaseModSum[m][ch]) && std::isfinite(rt.trackedFreqSum[m][ch])
                    && std::isfinite(rt.powerModSum[m][ch]) && std::isfinite(rt.heldSample[m][ch])
                    && std::isfinite(rt.holdCountdown[m][ch]) && std::isfinite(rt.filterState[m][0][ch])
                    && std::isfinite(rt.filterState[m][1][ch]) && std::isfinite(rec.trackedFreq[m][ch])))
                return false;
        if (!std::isfinite(delayOffset[m]))
            return false;
    }
    return std::isfinite(oscFrequency);
}

void DspState::recoverFromOverflow()
{
    PresetRecord& rec = *currentRecord;

    // What a re-selection of the program does: the next block sounds as a
    // fresh engine's first one.
    restartModules(*runtime, currentRecord);
    zero(rec.ampModInputs);
    zero(rec.trackedFilterInputs);
    zero(rec.trackedFreqInputs);

    for (auto& module : rec.trackedFreq)
        for (float& f : module)
            if (!std::isfinite(f))
                f = 0.0f;
    for (int m = 0; m < kModuleCount; ++m)
    {
        if (!std::isfinite(delayOffset[m]))
            delayOffset[m] = 0.0f;
        lastDelay[m] = rec.timeSamples[m] + delayOffset[m];
    }
    std::memcpy(delayChanged, delayChangedAtStart, sizeof(delayChanged));
    oscFrequency = 0.0f;

    limiterEnvelope = 0.0f;
    limiterGain = 1.0f;
    holdCounter = holdLength;
    nonFiniteSeen = false;
}
