#include "engine/dsp/BlockPlan.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/ModuleCodes.h"
#include "engine/dsp/DspState.h"

BlockPlan::~BlockPlan()
{
    std::free(storage);
}

bool BlockPlan::allocate(size_t samples)
{
    constexpr size_t kBuffers = 2 * sizeof(sendAmounts) / sizeof(float*) + sizeof(sourceValues) / sizeof(float*)
        + sizeof(pannedShares) / sizeof(float*) + 1;
    // On failure the previous buffers stay, with their size.
    if (samples > SIZE_MAX / sizeof(float) / kBuffers)
        return false;
    auto* fresh = static_cast<float*>(std::calloc(kBuffers * samples, sizeof(float)));
    if (fresh == nullptr)
        return false;
    std::free(storage);
    storage = fresh;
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
    return true;
}

namespace
{
// The kinds a module takes in at its receive stage, before a delay's write.
bool isInputKind(uint16_t kind)
{
    return kind == kModMix || kind == kModAmpl || kind == kModRing;
}

// Two kinds of send add to, or act on, the same sum of their target.
bool sameSum(uint16_t a, uint16_t b)
{
    const auto sum = [](uint16_t kind)
    {
        switch (kind)
        {
        case kModRing:
            return int(kModAmpl);
        case kModSampleHold:
            return int(kModDelay);
        default:
            return int(kind);
        }
    };
    return sum(a) == sum(b);
}
} // namespace

bool DspState::boundedSender(const ModulePlan& p) const
{
    switch (currentRecord->sourceType[p.m])
    {
    case kSourceSine:
    case kSourceTriangle:
    case kSourceSquare:
    case kSourceSaw:
    case kSourceSineLfo:
        break;
    default:
        return false;
    }
    // Nothing received, and no process but those acting on the phase.
    return !p.process && !p.mixIn[0] && !p.mixIn[1] && !p.ampIn[0] && !p.ampIn[1];
}

bool DspState::cuttableDelay(const ModulePlan& p, uint64_t n) const
{
    const PresetRecord& rec = *currentRecord;
    const ModRuntime& rt = *runtime;
    const int64_t m = p.m;
    if (!p.delay || p.channels < 1 || delayChangedInBlock[m] != 0)
        return false;
    const bool lfo = rec.sourceType[m] == kSourceSineLfo;
    // The largest delay-time sum: what is left in it, its own LFO's depth
    // (times a sine), and the Delay sends of oscillators, each at most its
    // amount (times an oscillator's value, at most 1).
    double sum = 0.0;
    for (int64_t ch = 0; ch < p.channels; ++ch)
    {
        if (p.line[ch] == nullptr || rt.trackedDelayCount[m][ch] != 0 || !std::isfinite(rt.delayModSum[m][ch]))
            return false;
        if (std::fabs(double(rt.delayModSum[m][ch])) > sum)
            sum = std::fabs(double(rt.delayModSum[m][ch]));
    }
    if (lfo)
        sum += std::fabs(double(rec.phaseOffset[m]));
    for (int64_t q = 0; q < planCount; ++q)
        for (int o = 0; o < 2; ++o)
        {
            const int64_t j = plan[q].m;
            const uint16_t kind = rec.modType[j][o];
            if (sendTarget[j][o] != m || (kind != kModDelay && kind != kModSampleHold))
                continue;
            if (!boundedSender(plan[q]) || rt.amountModCount[j][0][o] != 0 || rt.amountModCount[j][1][o] != 0)
                return false;
            sum += std::fabs(double(rec.modAmount[j][o]));
        }
    const float time = rec.timeSamples[m];
    if (!std::isfinite(time) || !std::isfinite(sum))
        return false;
    // The margin covers the roundings of the sums and products many times.
    const double reach = sum * std::fabs(double(time)) * 1.01 + 0.01;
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
    // Fixed send amounts, each send recorded or a plain one to itself (one
    // that adds to its sum: the amplitude kinds fold into a product), and
    // outputs to a single sum.
    bool plainSends = true;
    bool allRecorded = true;
    for (int64_t ch = 0; ch < p.channels; ++ch)
    {
        plainSends = plainSends && p.output[ch] != OutputStep::Panned;
        for (int o = 0; o < 2; ++o)
        {
            const bool recorded = sendTarget[m][o] < 0 || s.recorded[step.entry][o];
            plainSends = plainSends && rt.amountModCount[m][ch][o] == 0 && (recorded || (p.sendTo[ch][o] != nullptr && p.sendOp[o] == SendOp::Add));
            allRecorded = allRecorded && recorded;
        }
    }
    switch (step.phase)
    {
    case BlockPlan::Phase::Whole:
        if (plainSends && allRecorded && step.replayCount == 0 && p.inputSource && !p.process && !p.mixIn[0]
            && !p.mixIn[1] && !p.ampIn[0] && !p.ampIn[1])
            return BlockPlan::Kernel::PlainInput;
        if (plainSends)
            return BlockPlan::Kernel::Module;
        break;
    case BlockPlan::Phase::Read:
        if (plainSends && allRecorded)
            return BlockPlan::Kernel::DelayRead;
        break;
    case BlockPlan::Phase::Write:
    {
        // Mix sends only, taken in by every channel it computes.
        bool mixOnly = true;
        for (int64_t ch = 0; ch < p.channels; ++ch)
            mixOnly = mixOnly && !p.ampIn[ch] && (p.mixIn[ch] || step.replayCount == 0);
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
    bool anyCut = false;
    for (int64_t q = 0; q < entries; ++q)
    {
        s.cut[q] = cuttableDelay(plan[q], n);
        anyCut = anyCut || s.cut[q];
        if (s.cut[q])
            edges[2 * q] |= 1u << (2 * q + 1);
    }
    // Without a cut delay the cost estimate below never takes the schedule.
    if (!anyCut && !scheduleWhenPlanned)
        return false;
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
        // Within a group the steps take the loop's own order, so a send
        // between members goes straight to its target, unless a send from
        // outside the group is replayed into the same sum (the additions
        // would then change order).
        if ((members & (members - 1)) != 0)
            for (int64_t q = 0; q < entries; ++q)
                for (int o = 0; o < 2; ++o)
                {
                    const int t = sendTarget[plan[q].m][o];
                    if (!s.recorded[q][o] || !(members & (1u << (2 * q))) || !(members & (1u << (2 * entryOf[t]))))
                        continue;
                    bool shared = false;
                    for (int64_t j = 0; j < entries; ++j)
                        for (int u = 0; u < 2; ++u)
                            shared = shared
                                || (s.recorded[j][u] && !(members & (1u << (2 * j))) && sendTarget[plan[j].m][u] == t
                                    && sameSum(rec.modType[plan[j].m][u], rec.modType[plan[q].m][o]));
                    if (!shared)
                        s.recorded[q][o] = false;
                }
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

    // Run module by module, a step costs about what the sample loop spends
    // on it unless its kernel runs across samples (a cut delay's reads and
    // writes, an input's overflow test); each step of the general kernels
    // adds the recording and replay of its sends. The schedule is taken
    // where the cut delays outweigh the modules run sample by sample.
    int cuts = 0;
    int sampleSteps = 0;
    for (int st = 0; st < s.stepCount; ++st)
        switch (s.steps[st].kernel)
        {
        case BlockPlan::Kernel::General:
            sampleSteps += BlockPlan::kMaxSteps;
            break;
        case BlockPlan::Kernel::Module:
            sampleSteps += 1;
            break;
        case BlockPlan::Kernel::DelayRead:
            cuts += 1;
            break;
        default:
            break;
        }
    return scheduleWhenPlanned || (cuts > 0 && cuts >= sampleSteps);
}
