#pragma once
// The block schedule: in which order the modules of a block run, each for
// the whole block where the routing allows it, and how the sends between
// them reach their targets. Made at the start of a block from the module
// plan (DspState::plan), read by the kernels (BlockKernels.cpp).
//
// Within one sample the loop runs the modules in number order, so target t
// receives, in this order, the sends of modules >= t from the previous
// sample and those of modules < t from this sample. Run module by module,
// a sender records each send (amount and value) in an exchange buffer, and
// the target replays the recorded sends in that same order just before its
// own step of each sample; the sends of the block's last sample that the
// loop would carry into the next block are replayed into the accumulators
// when the block ends. A module sending to itself sends directly, as the
// loop does, except the sends a cut delay takes at its write.
//
// A send into a Delay module's input (Mix, Ampl, Ring) is cut when every
// read of the block reaches only samples written before the block: the
// delay then runs in two steps, its reads (with its sends and outputs) and,
// after the senders have run, its writes. Modules that still depend on each
// other within a sample form a group that runs sample by sample.
//
// Each step runs with a kernel chosen once per block. Only the cut delays'
// kernels (and an input's overflow test) run across samples; a module run
// alone sample by sample costs what the loop spends on it plus its
// recorded sends. So the block takes the schedule only where its cut
// delays outweigh those modules, and the sample loop otherwise.

#include <cstddef>
#include <cstdint>

#include "engine/PresetRecord.h"

struct BlockPlan
{
    // What a step of the schedule runs of its module.
    enum class Phase : uint8_t
    {
        // The whole module step, each sample.
        Whole,
        // A cut delay's reads, sends and outputs.
        Read,
        // A cut delay's received input written into its lines.
        Write,
    };
    // A recorded send the step replays before its own step of a sample:
    // from plan entry `sender`, output `output`, of the previous sample or
    // of this one.
    struct Replay
    {
        uint8_t sender;
        uint8_t output;
        bool previousSample;
    };
    // The kernel a step runs with, chosen once per block.
    enum class Kernel : uint8_t
    {
        // Sample by sample through the general stages (any group).
        General,
        // An input that nothing modulates (DspState::runWholeBlock).
        PassThrough,
        // An input without a process whose sends are all recorded.
        PlainInput,
        // Any other module alone in its group, at fixed send amounts and
        // without a panned output: its sends recorded after its block.
        Module,
        // A cut delay's reads, all sends recorded; at a fixed time the
        // reads run across samples.
        DelayRead,
        // A cut delay's writes whose inputs are all Mix sends.
        DelayWrite,
    };
    // One record per module, two for a cut delay.
    struct Step
    {
        // The module's entry in DspState::plan.
        uint8_t entry;
        Phase phase;
        Kernel kernel;
        uint8_t firstReplay;
        uint8_t replayCount;
    };
    // Steps that run together sample by sample (one, unless they form a
    // loop within a sample); groups run one after the other.
    struct Group
    {
        uint8_t firstStep;
        uint8_t stepCount;
    };

    static constexpr int kMaxSteps = 2 * kModuleCount;
    Step steps[kMaxSteps] = {};
    Group groups[kMaxSteps] = {};
    Replay replays[2 * kModuleCount] = {};
    int stepCount = 0;
    int groupCount = 0;
    int replayCount = 0;
    // Per plan entry: the delay is cut, and which outputs are recorded.
    bool cut[kModuleCount] = {};
    bool recorded[kModuleCount][2] = {};

    // Exchange buffers, blockSize samples each, per plan entry: recorded
    // sends (amount and value, per output and channel), a cut delay's
    // source values, and a panned output's share of each channel sum
    // (per step channel and sum channel).
    float* sendAmounts[kModuleCount][2][kChannelCount] = {};
    float* sendValues[kModuleCount][2][kChannelCount] = {};
    float* sourceValues[kModuleCount][kChannelCount] = {};
    float* pannedShares[kModuleCount][kChannelCount][kChannelCount] = {};
    // A cut delay's received Mix input over the block.
    float* mixInput = nullptr;

    BlockPlan() = default;
    ~BlockPlan();
    BlockPlan(const BlockPlan&) = delete;
    BlockPlan& operator=(const BlockPlan&) = delete;
    // Allocates; host set-up only (with the block buffers). False, with the
    // previous buffers kept, when the memory is not there.
    bool allocate(size_t samples);

private:
    float* storage = nullptr;
};
