#include "engine/dsp/BlockPlan.h"

#include <cmath>
#include <cstdlib>

#include "engine/ModuleCodes.h"
#include "engine/dsp/DspState.h"

BlockPlan::~BlockPlan()
{
    std::free(storage);
}

void BlockPlan::allocate(size_t samples)
{
    std::free(storage);
    constexpr size_t kBuffers = 2 * sizeof(sendAmounts) / sizeof(float*) + sizeof(sourceValues) / sizeof(float*)
        + sizeof(pannedShares) / sizeof(float*) + 1;
    storage = static_cast<float*>(std::calloc(kBuffers * samples, sizeof(float)));
    float* next = storage;
    const auto take = [&]()
    {
        float* buffer = next;
        next += samples;
        return buffer;
    };
    for (int q = 0; q < kModuleCount; ++q)
        for (int ch = 0; ch < kChannelCount; ++ch)
        {
            for (int o = 0; o < 2; ++o)
            {
                sendAmounts[q][o][ch] = take();
                sendValues[q][o][ch] = take();
            }
            sourceValues[q][ch] = take();
            for (int j = 0; j < kChannelCount; ++j)
                pannedShares[q][ch][j] = take();
        }
    mixInput = take();
}

namespace
{
// The kinds a module takes in at its receive stage, before a delay's write.
bool isInputKind(uint16_t kind)
{
    return kind == kModMix || kind == kModAmpl || kind == kModRing;
}
} // namespace

bool DspState::cuttableDelay(const ModulePlan& p, uint64_t n) const
{
    const PresetRecord& rec = *currentRecord;
    const ModRuntime& rt = *runtime;
    const int64_t m = p.m;
    if (!p.delay || p.channels < 1 || delayChangedInBlock[m] != 0)
        return false;
    const bool lfo = rec.sourceType[m] == kSourceSineLfo;
    for (int64_t ch = 0; ch < p.channels; ++ch)
    {
        if (p.line[ch] == nullptr || rt.trackedDelayCount[m][ch] != 0)
            return false;
        // Only its own LFO moves the delay time, from a clear sum.
        if (rt.delayModCount[m][ch] != (lfo ? 1 : 0) || (lfo && rt.delayModSum[m][ch] != 0.0f))
            return false;
    }
    const float time = rec.timeSamples[m];
    const float depth = lfo ? rec.phaseOffset[m] : 0.0f;
    if (!std::isfinite(time) || !std::isfinite(depth))
        return false;
    // The LFO adds depth * sine (|sine| <= 1) and the time is scaled by the
    // sum; the margin covers the roundings of both products many times.
    const double reach = lfo ? std::fabs(double(depth) * double(time)) * 1.001 + 0.001 : 0.0;
    const double shortest = double(time) - reach;
    const double longest = double(time) + reach;
    // The newest of the four taps of the block's last read lies before the
    // block, and the oldest tap of the first read after the line's end.
    if (!(shortest >= double(n) + 3.0) || !(longest + double(n) + 4.0 <= double(lineMask)))
        return false;
    // The write position steps through the block without a jump the mask
    // would not make.
    const uint64_t start = runtime->writePos;
    return start + n <= uint64_t(lineLength) || uint64_t(lineLength) == lineMask + 1;
}

BlockPlan::Kernel DspState::chooseKernel(const BlockPlan::Step& step) const
{
    const PresetRecord& rec = *currentRecord;
    const ModRuntime& rt = *runtime;
    const BlockPlan& s = schedule;
    const ModulePlan& p = plan[step.entry];
    const int64_t m = p.m;
    if (p.passThrough)
        return BlockPlan::Kernel::PassThrough;
    // Every send recorded at a fixed amount, and outputs a single sum.
    bool plainSends = true;
    for (int64_t ch = 0; ch < p.channels; ++ch)
    {
        plainSends = plainSends && p.output[ch] != OutputStep::Panned;
        for (int o = 0; o < 2; ++o)
            plainSends = plainSends && rt.amountModCount[m][ch][o] == 0
                && (sendTarget[m][o] < 0 || s.recorded[step.entry][o]);
    }
    switch (step.phase)
    {
    case BlockPlan::Phase::Whole:
        if (plainSends && step.replayCount == 0 && p.inputSource && !p.process && !p.mixIn[0] && !p.mixIn[1]
            && !p.ampIn[0] && !p.ampIn[1])
            return BlockPlan::Kernel::PlainInput;
        break;
    case BlockPlan::Phase::Read:
        if (plainSends && step.replayCount == 0)
            return BlockPlan::Kernel::DelayRead;
        break;
    case BlockPlan::Phase::Write:
    {
        bool mixOnly = true;
        for (int64_t ch = 0; ch < p.channels; ++ch)
            mixOnly = mixOnly && p.mixIn[ch] && !p.ampIn[ch];
        for (int r = step.firstReplay; r < step.firstReplay + step.replayCount; ++r)
            mixOnly = mixOnly && rec.modType[plan[s.replays[r].sender].m][s.replays[r].output] == kModMix;
        if (mixOnly)
            return BlockPlan::Kernel::DelayWrite;
        break;
    }
    }
    return BlockPlan::Kernel::General;
}

bool DspState::planSchedule(uint64_t n)
{
    const PresetRecord& rec = *currentRecord;
    BlockPlan& s = schedule;
    if (referencePathOnly || n == 0 || planCount == 0 || s.sendAmounts[0][0][0] == nullptr)
        return false;

    // Shared per-sample state keeps the sample loop: a pitch tracker reads
    // the latest oscillator's frequency and its estimate goes out with its
    // sends; noise draws interleave between noise sources; and lines that
    // reach into each other's samples need the loop's order of writes.
    int noiseSources = 0;
    bool delays = false;
    int entryOf[kModuleCount];
    for (int m = 0; m < kModuleCount; ++m)
        entryOf[m] = -1;
    for (int64_t q = 0; q < planCount; ++q)
    {
        const int64_t m = plan[q].m;
        entryOf[m] = int(q);
        if (rec.processType[m] == kProcessPitchTrack)
            return false;
        noiseSources += rec.sourceType[m] == kSourceNoise ? 1 : 0;
        delays = delays || plan[q].delay;
    }
    if (noiseSources > 1 || (delays && lineMask >= uint64_t(lineLength)))
        return false;

    // Nodes: 2q the module (a cut delay's reads), 2q + 1 a cut delay's writes.
    const int64_t entries = planCount;
    uint32_t edges[BlockPlan::kMaxSteps] = {};
    for (int64_t q = 0; q < entries; ++q)
    {
        s.cut[q] = cuttableDelay(plan[q], n);
        if (s.cut[q])
            edges[2 * q] |= 1u << (2 * q + 1);
    }
    for (int64_t q = 0; q < entries; ++q)
    {
        const int64_t m = plan[q].m;
        for (int o = 0; o < 2; ++o)
        {
            s.recorded[q][o] = false;
            const int t = sendTarget[m][o];
            if (t < 0)
                continue;
            const int r = entryOf[t];
            const bool intoWrite = s.cut[r] && isInputKind(rec.modType[m][o]);
            if (t == m && !intoWrite)
                continue;
            s.recorded[q][o] = true;
            edges[2 * q] |= 1u << (2 * r + (intoWrite ? 1 : 0));
        }
    }

    // What each node reaches, then the strongly connected components.
    const int nodes = int(2 * entries);
    uint32_t present = 0;
    for (int64_t q = 0; q < entries; ++q)
        present |= (1u << (2 * q)) | (s.cut[q] ? 1u << (2 * q + 1) : 0u);
    uint32_t reach[BlockPlan::kMaxSteps];
    for (int v = 0; v < nodes; ++v)
        reach[v] = edges[v];
    for (int k = 0; k < nodes; ++k)
        for (int v = 0; v < nodes; ++v)
            if (reach[v] & (1u << k))
                reach[v] |= reach[k];
    uint32_t component[BlockPlan::kMaxSteps];
    for (int v = 0; v < nodes; ++v)
    {
        component[v] = 1u << v;
        for (int u = 0; u < nodes; ++u)
            if ((reach[v] & (1u << u)) && (reach[u] & (1u << v)))
                component[v] |= 1u << u;
    }

    // Components in an order that puts every sender before its targets,
    // the lowest-numbered ready one first.
    s.stepCount = 0;
    s.groupCount = 0;
    s.replayCount = 0;
    uint32_t placed = 0;
    while ((placed & present) != present)
    {
        int chosen = -1;
        for (int v = 0; v < nodes && chosen < 0; ++v)
        {
            if (!(present & (1u << v)) || (placed & (1u << v)))
                continue;
            bool ready = true;
            for (int u = 0; u < nodes && ready; ++u)
                if ((present & (1u << u)) && !(placed & (1u << u)) && !(component[v] & (1u << u))
                    && (edges[u] & component[v]))
                    ready = false;
            if (ready)
                chosen = v;
        }
        if (chosen < 0)
            return false;
        const uint32_t members = component[chosen] & present;
        // A loop within a sample runs sample by sample; one through a cut
        // delay's own steps cannot.
        if ((members & (members - 1)) != 0)
            for (int v = 0; v < nodes; ++v)
                if ((members & (1u << v)) && ((v & 1) != 0 || s.cut[v / 2]))
                    return false;
        BlockPlan::Group& g = s.groups[s.groupCount++];
        g.firstStep = uint8_t(s.stepCount);
        g.stepCount = 0;
        for (int v = 0; v < nodes; ++v)
            if (members & (1u << v))
            {
                const int q = v / 2;
                BlockPlan::Step& step = s.steps[s.stepCount++];
                g.stepCount += 1;
                step.entry = uint8_t(q);
                step.phase = (v & 1) != 0 ? BlockPlan::Phase::Write
                    : s.cut[q]            ? BlockPlan::Phase::Read
                                          : BlockPlan::Phase::Whole;
                // Its replays: the previous sample's sends from this module
                // and those above it, then this sample's from those below.
                step.firstReplay = uint8_t(s.replayCount);
                for (int pass = 0; pass < 2; ++pass)
                    for (int64_t j = pass == 0 ? q : 0; j < (pass == 0 ? entries : q); ++j)
                        for (int o = 0; o < 2; ++o)
                        {
                            const int64_t sender = plan[j].m;
                            // A cut delay takes its inputs at its writes,
                            // everything else at its reads.
                            const bool here = !s.cut[q]
                                || isInputKind(rec.modType[sender][o]) == (step.phase == BlockPlan::Phase::Write);
                            if (s.recorded[j][o] && entryOf[sendTarget[sender][o]] == q && here)
                                s.replays[s.replayCount++] = {uint8_t(j), uint8_t(o), pass == 0};
                        }
                step.replayCount = uint8_t(s.replayCount - step.firstReplay);
                step.kernel = (members & (members - 1)) != 0 ? BlockPlan::Kernel::General : chooseKernel(step);
            }
        placed |= members;
    }
    return true;
}
