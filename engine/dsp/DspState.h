#pragma once
// Processing state of one engine: delay pool, block buffers, per-block
// routing results, filter coefficients and limiter.

#include <bit>
#include <cstdint>

#include "engine/PresetRecord.h"
#include "engine/dsp/BlockPlan.h"
#include "engine/dsp/ModRuntime.h"
#include "engine/dsp/NoiseGenerator.h"

// The per-sample stages that the block loop compiles in place.
#define KORVANE_LOOP_STAGE inline __attribute__((always_inline))

constexpr int64_t kDelayPoolSize = int64_t(1) << 20;
// One difference value per lag the pitch tracker may test. The longest lag
// is 25 ms of signal, so this covers every rate up to 768 kHz; above that
// the lag range is clamped to the table.
constexpr int64_t kAmdfTableSize = 19200;
// Scratch for the pitch tracker's window and lagged samples when they wrap
// around the line or reach before its start (PitchTracker.cpp).
constexpr int64_t kPitchScratchSize = 4 * kAmdfTableSize;

class DspState
{
public:
    explicit DspState(ModRuntime* runtime);
    ~DspState();
    DspState(const DspState&) = delete;
    DspState& operator=(const DspState&) = delete;

    // Message thread or host set-up, never during a block.
    void clearBuffers();
    // Allocates; host set-up only. True when the size changed; false also
    // when the memory for the new size is not there (the old size stays).
    bool resizeBlockBuffers(int64_t newSize);

    // Audio thread, engine mutex held by the caller. Never allocates, locks or
    // waits. Blocks longer than blockSize are processed in pieces.
    void processSamples(float** in, float** out, int64_t nch, uint64_t n, uint32_t replace, float sampleRate);

    // ---- block loop and routing (BlockLoop.cpp) ----
    // Audio thread, inside processSamples.
    void analyseRouting(int64_t nch);
    void processBlockPath(int64_t n, int64_t nch, float** in, float sampleRate);
    // One block of at most blockSize samples; processSamples cuts longer ones.
    void processBlock(float** in, float** out, int64_t nch, uint64_t n, uint32_t replace, float sampleRate);
    // After a block in which a non-finite value was caught: the restart a
    // re-selection of the program gives (lines, signal states, phases, write
    // position, limiter), so that a runaway feedback loop starts again from
    // the input, sounding as a fresh engine, instead of staying stuck.
    void recoverFromOverflow();
    // The run-time state the planned channels of this block read is finite.
    bool runtimeStateFinite() const;

    // ---- sources and oscillators (Sources.h, inline for the loop; Sources.cpp) ----
    // Audio thread, inside processSamples.
    float advanceOscPhase(uint16_t source, uint16_t process, int64_t m, int64_t ch, float phaseStep);
    // The source value x of module m, channel ch, for sample i.
    float sourceValue(int64_t m, int64_t ch, int64_t i, float phaseStep);
    // Once per block: the host inputs into the block buffers of module m.
    void copyInputs(int64_t m, int64_t n, int64_t nch, float** in);
    // Phase reductions into [0, 2pi): the oscillator's (adds first) and the
    // warped phase's (subtracts first). Both end for any value: a non-finite
    // phase becomes 0, and one too far out to be stepped down is reduced
    // with a remainder instead of the stepwise loop.
    static float reducePhase(float p);
    static float reduceWarpedPhase(float q);

    // ---- processes (Processes.cpp, Delay.cpp, PitchTracker.cpp) ----
    // All of these run on the audio thread inside processSamples, engine mutex
    // held by the caller; none allocates, locks or waits.

    // Sub-step 4 of the module step: the module's process turns y into its
    // output. i is the sample index in the block; invSr, twoOverSr and
    // sampleRate are the block constants. Processes that act on the
    // oscillator (quantize, phase shape) and unknown codes pass y unchanged.
    // After a pitch tracker's step its estimate for the send step is
    // currentRecord->trackedFreq[m][ch].
    float processSample(int64_t m, int64_t ch, float y, int64_t i, float invSr, float twoOverSr, float sampleRate);
    // Step 5 of processBlockPath for a module with blockMode -1: the
    // block-rate form of its process, in place on blockBuffers[m][ch][0..n-1]
    // for ch < nch; any process without one leaves the buffers as copied.
    void processBlockRate(int64_t m, int64_t n, int64_t nch, float invSr);
    // Step 6 of processSamples: pitchWindow (25 ms), then minLag/maxLag of
    // every module whose process is PitchTrack, on or off, and the shortest
    // countdown between its searches that the audio thread can afford.
    void computeLagRanges(float sampleRate);
    // Before the samples of a block: what the Sine LFOs' delay sums need of
    // their depths (Sources.h).
    void prepareLfoSums();
    // For advanceOscPhase: the quantized frequency for f (the caller stores
    // it in oscFrequency), and the warped phase the waveform reads (consumes
    // phaseModSum[m][ch]; the stored phase is not changed).
    float quantizeFrequency(int64_t m, float f) const;
    float shapePhase(int64_t m, int64_t ch, float phase);

    // The individual forms behind the two dispatchers.
    float envFollowSample(int64_t m, int64_t ch, float y);
    float dcOffsetSample(int64_t m, float y) const;
    float powerSample(int64_t m, int64_t ch, float y);
    // powerSample for channels 0 and 1 at once, as two lanes; the pair is
    // passed by value so that the loop keeps both in registers.
    struct ChannelPair
    {
        float y0;
        float y1;
    };
    ChannelPair powerPairSample(int64_t m, ChannelPair y);
    float sampleHoldSample(int64_t m, int64_t ch, float y);
    float filterSample(int64_t m, int64_t ch, float y, float invSr);
    // filterSample's coefficient step, from the filter inputs of this sample.
    void updateFilterCoefficients(int64_t m, int64_t ch, float invSr);
    float delaySample(int64_t m, int64_t ch, float y, int64_t i);
    // delaySample once the line is known to be usable (usableLine).
    float delayOnLine(float* line, int64_t m, int64_t ch, float y, int64_t i);
    // The delay time of channel ch for this sample (sets delayOffset[m]).
    float delayTime(int64_t m, int64_t ch);
    // delayOnLine for both channels of a module without a fade, the two
    // reads in the lanes of one vector; lines may not overlap.
    void delayPairOnLines(float* const* lines, int64_t m, float& y0, float& y1);
    float pitchTrackSample(int64_t m, int64_t ch, float y, int64_t i, float twoOverSr, float sampleRate);
    void envFollowBlock(int64_t m, int64_t n, int64_t nch);
    void dcOffsetBlock(int64_t m, int64_t n, int64_t nch);
    void powerBlock(int64_t m, int64_t n, int64_t nch);
    void sampleHoldBlock(int64_t m, int64_t n, int64_t nch);
    void filterBlock(int64_t m, int64_t n, int64_t nch, float invSr);
    void delayBlock(int64_t m, int64_t n, int64_t nch);

    // ---- modulation routing (Modulation.h, inline for the loop) ----
    // Audio thread, inside processSamples.
    // Mix and amplitude inputs of module m, channel ch, turn x into y.
    // mixed: the channel has mix inputs this block; mixReplaces: they
    // replace x (a source without a signal of its own) rather than add to it.
    float receiveModulation(int64_t m, int64_t ch, float x, bool mixed, bool mixReplaces);
    // MOD A then MOD B of module m send y (est: a pitch tracker's estimate).
    void sendModulation(int64_t m, int64_t ch, float y, float est, float sampleRate);
    // Its two halves for output o: the amount (consumes an amount input),
    // and what the send does to its target (sendTarget[m][o] >= 0).
    float sendAmount(int64_t m, int64_t ch, int o);
    void applySend(int64_t m, int64_t ch, int o, float a, float y, float est, float sampleRate);

    // ---- output mix, limiter and clip (OutputStage.h, inline for the loop; OutputStage.cpp) ----
    // Audio thread, inside processSamples.
    // sums: the sample's channel sums, which the loop keeps.
    void moduleOutput(int64_t m, int64_t ch, float y, int64_t nch, float* sums);
    // The output step the plan chose for a channel: moduleOutput for a
    // panned one, a single sum for the others.
    enum class OutputStep : uint8_t
    {
        Silent,
        Direct,
        Panned,
    };
    static OutputStep chooseOutputStep(const PresetRecord& rec, const ModRuntime& rt, int64_t m, int64_t ch);
    void outputStep(OutputStep step, float level, int64_t m, int64_t ch, float y, int64_t nch, float* sums);
    // The limiter and clip over the block's channel sums (outMix), written
    // to the host's buffers; threshold: read once for the block.
    void limitBlock(float** out, int64_t n, int64_t nch, uint32_t replace, float threshold);
    // Limiter coefficients and hold length for a sample rate r (Hz).
    // Engine mutex held or host not processing.
    void setLimiterRate(float r);

    // ---- fields ----

    float* delayPool = nullptr;
    // The end of the part of the pool that lines have covered since it was
    // last cleared; beyond it the pool is all zeros.
    int64_t poolWrittenEnd = 0;
    float* amdfTable = nullptr;
    float* pitchScratch = nullptr;
    float* blockBuffers[kModuleCount][kChannelCount] = {};
    int32_t blockMode[kModuleCount] = {};
    float envScale[kModuleCount] = {};
    int64_t blockSize = 0;
    int64_t lineLength = 1;
    float maxDelay = 0.0f;
    float writePosF = 0.0f;
    int64_t minLag[kModuleCount] = {};
    int64_t maxLag[kModuleCount] = {};
    float searchIntervalFloor[kModuleCount] = {};
    uint64_t clipped = 0;
    uint64_t clipIndicator = 0;
    float oscFrequency = 0.0f;
    uint64_t lineMask = 1;
    float* delayLines[kModuleCount][kChannelCount] = {};
    float mixScale[kModuleCount] = {};
    double filterA1[kModuleCount][kChannelCount] = {};
    double filterB2[kModuleCount][kChannelCount] = {};
    double filterGain[kModuleCount][kChannelCount] = {};
    double filterQInv[kModuleCount][kChannelCount] = {};
    int64_t filterCountdown[kModuleCount][kChannelCount] = {};
    int64_t pitchWindow = 0;
    PresetRecord* currentRecord = nullptr;
    ModRuntime* runtime = nullptr;
    uint64_t pitchReady = 0;
    float limiterThreshold = 0.7f;
    float attackTime = 0.001f;
    float releaseTime = 0.5f;
    float attackCoef = 0.0f;
    float attackComplement = 0.0f;
    float releaseCoef = 0.0f;
    float clipHigh = 1.1f;
    float clipLow = -1.1f;
    float limiterEnvelope = 0.0f;
    float limiterGain = 1.0f;
    int64_t holdLength = 22050;
    int64_t holdCounter = 22050;
    float lastDelay[kModuleCount] = {};
    float delayOffset[kModuleCount] = {};
    uint8_t delayChanged[kModuleCount] = {};
    uint8_t delayChangedInBlock[kModuleCount] = {};
    // The delays the program's preparation marked as changed: the first block
    // after an overflow restart fades them in as the first after it did.
    uint8_t delayChangedAtStart[kModuleCount] = {};
    float blockScale = 0.0f;
    int64_t samplesLeft = 0;

    // ---- block loop bookkeeping (BlockLoop.cpp) ----
    // Delay lines handed out by the latest routing analysis.
    int64_t linesInUse = 0;
    // A non-finite value was caught in the current block.
    bool nonFiniteSeen = false;
    // The limiter or the clip test acted in the current block: clipped is
    // set once at its end (a whole-value store per sample would make the
    // compiler reload the loop's state after it).
    bool clipSeen = false;
    // The right channel of a block for a host with one output channel
    // (blockSize samples, allocated with the block buffers).
    float* monoRight = nullptr;
    // How a paired module's process runs (ModulePlan::pairStep), and what
    // a plain send does with its accumulator (ModulePlan::sendOp).
    enum class PairStep : uint8_t
    {
        Stages,
        DelayLines,
        PowerLaws,
    };
    enum class SendOp : uint8_t
    {
        Add,
        Ampl,
        Ring,
    };
    // What the per-sample loop does for each module that is on, decided
    // once per block from the record, which the loop itself never changes
    // in these respects.
    struct ModulePlan
    {
        int64_t m;
        int64_t channels;
        bool inputSource;
        // No Osc, a separator or an unknown code: x is 0.
        bool silentSource;
        bool process;
        // The record's process code, read once per block.
        uint16_t processCode;
        // The process is a delay: the loop reads line[ch] directly, none
        // when the channel has no usable line (the signal passes).
        bool delay;
        // The process is one of the two-pole filters, called directly.
        bool filter;
        // Two channels, run a stage at a time (channel 0, then 1).
        bool paired;
        // An input that nothing modulates, without a per-sample process and
        // sends: its overflow test runs for the whole block (runWholeBlock),
        // and the loop only adds it to the sums.
        bool passThrough;
        // The channel has mix inputs; the mix replaces the source value.
        bool mixIn[kChannelCount];
        bool mixReplaces;
        // The channel may receive an amplitude or ring input this block.
        bool ampIn[kChannelCount];
        // Paired, with both channels' process in one step: both delay lines
        // read together (delayPairOnLines), or both power laws in the lanes
        // of one vector (powerPairSample); else stage by stage.
        PairStep pairStep;
        bool send[kChannelCount];
        // Every send of the channel adds a fixed amount times y times a
        // factor to one accumulator (sendTo, none for an output that sends
        // nothing).
        bool plainSends[kChannelCount];
        // As plainSends, but some sends fold y into an amplitude product
        // instead (sendOp).
        bool ampSends[kChannelCount];
        // What a send does with its accumulator: adds to it, or folds into
        // an amplitude product whose input count is sendCount.
        SendOp sendOp[2];
        float* sendTo[kChannelCount][2];
        uint16_t* sendCount[kChannelCount][2];
        float sendAmount[2];
        // The target's value a send is scaled by, 1 for the unscaled kinds.
        float sendFactor[2];
        float* line[kChannelCount];
        // How y reaches the channel sums, per channel (OutputStage.h).
        OutputStep output[kChannelCount];
        float outLevel[kChannelCount];
    };
    ModulePlan plan[kModuleCount] = {};
    // The block constants every module step reads.
    struct StepConstants
    {
        float phaseStep;
        float invSr;
        float twoOverSr;
        float sampleRate;
    };
    // Sub-steps 1 to 5 of the step of a planned module for channel ch of
    // sample si: the value its output step receives. Its stages: the source
    // value, the modulation received, the process with the overflow test.
    float moduleStep(const ModulePlan& p, int64_t ch, int64_t si, const StepConstants& k);
    float sourceStage(const ModulePlan& p, int64_t ch, int64_t si, const StepConstants& k);
    float receiveStage(const ModulePlan& p, int64_t ch, float x);
    float processStage(const ModulePlan& p, int64_t ch, float y, int64_t si, const StepConstants& k);
    // Sub-step 6: the send step of channel ch, if it has one.
    void sendStage(const ModulePlan& p, int64_t ch, float y, float sampleRate);
    // sendStage's plain sends of a plan with amplitude sends among them.
    void plainSendsWithAmplitudes(const ModulePlan& p, int64_t ch, float y);
    // The overflow test that ends the process stage.
    float passFinite(float y);
    // The write position's step after each sample.
    void advanceClock();
    // No module sends to another in this block: each runs for the whole
    // block in turn (runWholeBlock), instead of the sample loop.
    bool wholeBlocks = false;
    // Test-only: every block runs through the per-sample loop, the
    // reference the faster schedules are compared with bit for bit.
    bool referencePathOnly = false;
    // Test-only: the schedule for every block it can plan, also where its
    // cost estimate prefers the sample loop.
    bool scheduleWhenPlanned = false;
    // A module's steps for the whole block, in the order the sample loop
    // would take them; the values its output steps receive are left in its
    // block buffers.
    void runWholeBlock(const ModulePlan& p, uint64_t n, int64_t nch, const StepConstants& k);

    // ---- block schedule (BlockPlan.cpp, BlockKernels.cpp) ----
    // Audio thread, inside processSamples, after planBlock.
    BlockPlan schedule;
    // Plans the block as a schedule; false when it must run sample by
    // sample.
    bool planSchedule(uint64_t n);
    // A delay whose reads over a block of n samples all lie before the block.
    bool cuttableDelay(const ModulePlan& p, uint64_t n) const;
    // The module's output is an oscillator's value, within [-1, 1].
    bool boundedSender(const ModulePlan& p) const;
    BlockPlan::Kernel chooseKernel(const BlockPlan::Step& step) const;
    // The whole-block kernels (BlockPlan::Kernel), for plan entry q.
    void plainInputBlock(const ModulePlan& p, int64_t q, uint64_t n, int64_t nch);
    void moduleBlock(const BlockPlan::Step& step, uint64_t n, int64_t nch, const StepConstants& k);
    void delayReadBlock(const BlockPlan::Step& step, uint64_t n, int64_t nch, const StepConstants& k);
    // delayReadBlock for a delay swept by its own Sine LFO alone.
    void lfoDelayReads(const ModulePlan& p, int64_t q, uint64_t n, float phaseStep);
    template <int Channels>
    void lfoDelayReadsFor(const ModulePlan& p, int64_t q, uint64_t n, float phaseStep);
    void delayWriteBlock(const BlockPlan::Step& step, uint64_t n);
    void recordPlainSends(const ModulePlan& p, int64_t q, int64_t ch, uint64_t n);
    // A step's replays as single additions to one sum each (what the send
    // step of their kinds does); false when one does more.
    struct AddedReplays
    {
        int count;
        float* sum[4 * kModuleCount];
        float factor[4 * kModuleCount];
        const float* amounts[4 * kModuleCount];
        const float* values[4 * kModuleCount];
        bool previousSample[4 * kModuleCount];
    };
    bool addedReplays(const BlockPlan::Step& step, AddedReplays& added);
    // Their additions before the step of sample i.
    void addReplays(const AddedReplays& added, uint64_t i);
    // A step's replays into channel ch of one sum, per sample of the
    // block: from `start` (what is left in the sum), then 0 after each
    // sample's step, plus the sends in their order.
    void sumReplays(const BlockPlan::Step& step, int64_t ch, float start, float* sum, uint64_t n) const;
    // The replays into channels the module does not compute, which only
    // add up.
    void replayUncomputed(const BlockPlan::Step& step, uint64_t n);
    // A cut delay's time is moved by Delay sends from other modules alone.
    bool sweptBySends(const BlockPlan::Step& step) const;
    // Runs the planned schedule and leaves the channel sums in outMix.
    void runSchedule(uint64_t n, int64_t nch, const StepConstants& k);
    // A group through the general kernels, sample by sample.
    void runGroup(const BlockPlan::Group& group, uint64_t n, int64_t nch, const StepConstants& k);
    // The kernels of its steps, for sample i of plan entry q.
    void wholeStep(const ModulePlan& p, int64_t q, uint64_t i, int64_t nch, const StepConstants& k);
    void cutDelayRead(const ModulePlan& p, int64_t q, uint64_t i, int64_t nch, const StepConstants& k);
    void cutDelayWrite(const ModulePlan& p, int64_t q, uint64_t i);
    void replaySends(const BlockPlan::Step& step, uint64_t i, float sampleRate);
    float scheduledSource(const ModulePlan& p, int64_t ch, int64_t si, const StepConstants& k);
    void scheduledSend(const ModulePlan& p, int64_t q, int64_t ch, float y, uint64_t i, float sampleRate);
    void scheduledOutput(const ModulePlan& p, int64_t q, int64_t ch, float y, uint64_t i, int64_t nch);
    // The sum of every module's output for each channel and sample of the
    // block, in module order (blockSize samples each), and the limiter's
    // per-sample peaks and gains (blockSize).
    float* outMix[kChannelCount] = {};
    float* limiterScratch = nullptr;
    // Per module and output the module it sends to in this block, -1 for
    // none (target out of range or off, or a kind that sends nothing).
    int8_t sendTarget[kModuleCount][2] = {};
    // Per module, channel and output, for the kinds that only add a * y to
    // one accumulator of the target: that accumulator's entry for the
    // channel; null for the kinds that do more.
    float* sendSum[kModuleCount][kChannelCount][2] = {};

    // ---- sources bookkeeping (Sources.h) ----
    // The latest sine per module and the phase it was taken at; the reduced
    // phase is never NaN, so the all-ones pattern marks an empty entry.
    struct SineMemo
    {
        uint32_t phaseBits = 0xFFFFFFFFu;
        float value = 0.0f;
    };
    // seriesFrom, seriesSpan: lfoSeriesRange of the module's depth, set for
    // each block (prepareLfoSums); an empty range until then, which takes
    // the plain sine.
    struct LfoMemo
    {
        uint32_t phaseBits = 0xFFFFFFFFu;
        double value = 0.0;
        uint64_t seriesFrom = 0;
        uint64_t seriesSpan = 0;
    };
    // Per module and channel, the phase the Sine LFO's sine is stepped from
    // with a short series (lfoSine in Sources.h), its sine and cosine; a NaN
    // anchor means none yet.
    struct LfoAnchor
    {
        double phase = __builtin_nan("");
        double sine = 0.0;
        double cosine = 1.0;
    };
    // ---- power law bookkeeping (Processes.cpp) ----
    // Per module, the latest modulated power with the bits of the base and
    // sum it was raised from (negated when it is the fast estimate of e^sum,
    // else the library's double), and the latest power law output with the
    // bits of its inputs; a modulated power's exponent bits are a marker
    // that the base and sum stand for it (Processes.cpp). An empty entry
    // holds all-ones NaN inputs: the base never has its sign set, and the
    // law passes such a NaN through as stored.
    struct PowerMemo
    {
        uint64_t baseBits = 0xFFFFFFFFFFFFFFFFu;
        uint32_t sumBits = 0xFFFFFFFFu;
        double power = __builtin_nan("");
        uint32_t inBits = 0xFFFFFFFFu;
        uint64_t exponentBits = 0xFFFFFFFFFFFFFFFFu;
        bool negativePower = false;
        float out = std::bit_cast<float>(0xFFFFFFFFu);
    };
    PowerMemo powerMemo[kModuleCount];
    SineMemo sineMemo[kModuleCount];
    LfoMemo lfoMemo[kModuleCount];
    LfoAnchor lfoAnchor[kModuleCount][kChannelCount];
    // The noise sources' draws, this engine's own; seeded when the engine
    // creates this state.
    NoiseGenerator noise;
    int64_t planCount = 0;
    void planBlock(int64_t nch);
};
