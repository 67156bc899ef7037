/*
 * Plays one generated signal through the plug-in under test and through its peers, and reports how
 * their CPU times compare. Each plug-in is opened once into a Player, which keeps its host and
 * buffers, and stays loaded for the whole run. Timing keeps the smallest play time per program and
 * per peer, and the table and group summaries are worked out from those minima alone. Results are
 * indexed by position in the list of chosen slots, so a position must go through that list to give
 * a program number. A separate engine instance supplies the names and module settings and plays no
 * audio.
 */
#include "tools/benchmark/PeerComparison.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

#include "PluginHost.h"
#include "engine/AKov.h"
#include "engine/ModuleCodes.h"
#include "engine/PresetBank.h"
#include "tools/benchmark/BenchmarkSignal.h"

namespace
{
// The block size announced to each host, the length of each channel buffer and the step of the
// play loop; the three must agree.
constexpr int32_t kBlock = 512;

struct Player
{
    std::unique_ptr<PluginHost> host;
    std::string name;
    int inputs = 0;
    int outputs = 0;
    std::vector<std::vector<float>> in, out;
};

// Fills error only on failure. Rate, block size and channels are set while the plug-in is
// suspended, and the buffers exist before it resumes.
bool open(Player& p, const std::string& path, double rate, std::string& error)
{
    p.host = std::make_unique<PluginHost>();
    if (!p.host->load(path))
    {
        error = path + ": " + p.host->error();
        return false;
    }
    p.host->suspend();
    p.host->setSampleRate(rate);
    p.host->setBlockSize(kBlock);
    p.host->setChannels(2);
    AEffect* e = p.host->effect();
    // The upper bound of 8 matches the pointer arrays in playOnce. A plug-in may have no inputs,
    // but at least one output buffer is always made.
    p.inputs = std::clamp(int(e->numInputs), 0, 8);
    p.outputs = std::clamp(int(e->numOutputs), 1, 8);
    p.in.assign(size_t(p.inputs), std::vector<float>(kBlock));
    p.out.assign(size_t(p.outputs), std::vector<float>(kBlock));
    const size_t slash = path.find_last_of('/');
    p.name = slash == std::string::npos ? path : path.substr(slash + 1);
    p.host->resume();
    return true;
}

// Seconds of thread time the plug-in took over the whole signal; the
// copies into its input buffers are not counted.
double playOnce(Player& p, const std::vector<float>& sigL, const std::vector<float>& sigR)
{
    float* in[8] = {};
    float* out[8] = {};
    for (int ch = 0; ch < p.inputs; ++ch)
        in[ch] = p.in[size_t(ch)].data();
    for (int ch = 0; ch < p.outputs; ++ch)
        out[ch] = p.out[size_t(ch)].data();
    double seconds = 0.0;
    // Only whole blocks are played: 96000 samples give 187 blocks, or 95744 frames, and the last
    // 256 samples are left out.
    const size_t frames = sigL.size() / kBlock * kBlock;
    for (size_t done = 0; done < frames; done += kBlock)
    {
        for (int ch = 0; ch < p.inputs; ++ch)
        {
            const std::vector<float>& s = ch % 2 == 0 ? sigL : sigR;
            std::copy(s.begin() + long(done), s.begin() + long(done + kBlock), p.in[size_t(ch)].begin());
        }
        // The clock covers the calling thread only, so work a plug-in hands to threads of its own
        // does not show in the result.
        const double t0 = threadSeconds();
        p.host->process(in, out, kBlock);
        seconds += threadSeconds() - t0;
    }
    return seconds;
}

// On and doing something: the modules a program spends time on.
int activeModules(const PresetRecord& r)
{
    int count = 0;
    for (int m = 0; m < kModuleCount; ++m)
        count += r.moduleOn[m] != 0 ? 1 : 0;
    return count;
}

// Once the count is known to be one, the first module found on is the only one, and its type
// decides.
bool singleDelay(const PresetRecord& r)
{
    if (activeModules(r) != 1)
        return false;
    for (int m = 0; m < kModuleCount; ++m)
        if (r.moduleOn[m] != 0)
            return r.processType[m] == kProcessDelay;
    return false;
}

struct Group
{
    const char* title;
    // Positions in the list of chosen slots, not program numbers: with firstSlot 10, member 0 is
    // program 10.
    std::vector<size_t> members;
};
} // namespace

int runPeerComparison(const PeerOptions& options)
{
    std::string error;
    Player korvane;
    if (!open(korvane, options.korvane, options.rate, error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    std::vector<Player> peers(options.peers.size());
    for (size_t k = 0; k < peers.size(); ++k)
        if (!open(peers[k], options.peers[k], options.rate, error))
        {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }

    // The bank as the engine builds it, for the programs' names and shapes.
    AKov bankEngine(nullptr);
    // Both ends are cut to the bank, so each slot is a valid bank index. A first slot beyond the
    // last leaves the list empty, and then no peer is played either.
    const long last = options.lastSlot < 0 ? long(kProgramCount) - 1 : std::min(options.lastSlot, long(kProgramCount) - 1);
    std::vector<long> slots;
    for (long s = std::max(0L, options.firstSlot); s <= last; ++s)
        slots.push_back(s);

    std::vector<float> sigL(size_t(options.seconds * options.rate)), sigR(sigL.size());
    makeSignal(sigL, sigR, options.rate);
    // Rounded down as in playOnce, so that times are divided by the frames really played.
    const double frames = double(sigL.size() / kBlock * kBlock);

    // Infinity makes the first play replace the starting value without a special case.
    const double never = std::numeric_limits<double>::infinity();
    std::vector<double> programBest(slots.size(), never);
    std::vector<double> peerBest(peers.size(), never);
    // Rounds of every program, each followed by every peer, so that the
    // machine's load swings over both alike; the fastest play of each counts.
    for (int round = 0; round < options.rounds; ++round)
        for (size_t k = 0; k < slots.size(); ++k)
        {
            // The program change happens outside the timed section. Peers play once per program
            // and round: with 10 programs and 3 rounds, a program's best comes from 3 plays and a
            // peer's from 30.
            korvane.host->setProgram(int32_t(slots[k]));
            programBest[k] = std::min(programBest[k], playOnce(korvane, sigL, sigR));
            for (size_t p = 0; p < peers.size(); ++p)
                peerBest[p] = std::min(peerBest[p], playOnce(peers[p], sigL, sigR));
        }

    const auto ns = [&](double seconds) { return seconds * 1e9 / frames; };
    if (!options.quiet)
    {
        std::printf("%-44s %9s", "program", "ns/frame");
        for (const Player& p : peers)
            std::printf("  %18.18s", p.name.c_str());
        std::printf("\n");
        for (size_t k = 0; k < slots.size(); ++k)
        {
            const PresetRecord& r = bankEngine.bank[slots[size_t(k)]];
            char name[64];
            std::snprintf(name, sizeof(name), "%3ld %s", slots[k], r.name);
            std::printf("%-44s %9.1f", name, ns(programBest[k]));
            // Above 1 the program is the faster one: a peer at 30 ns and a program at 20 ns give
            // 1.50x.
            for (size_t p = 0; p < peers.size(); ++p)
                std::printf("  %17.2fx", peerBest[p] / programBest[k]);
            std::printf("\n");
        }
        std::printf("\n");
    }

    std::printf("%zu programs and %zu peers through one host, %.0f Hz, %d-sample blocks, %.1f s each, fastest of %d rounds\n",
                slots.size(), peers.size(), options.rate, kBlock, options.seconds, options.rounds);
    for (size_t p = 0; p < peers.size(); ++p)
        std::printf("peer %-40s %9.1f ns/frame\n", peers[p].name.c_str(), ns(peerBest[p]));

    // The groups overlap: a built program whose only active module is a Delay counts in all three.
    Group groups[] = {{"all programs", {}}, {"built programs", {}}, {"single Delay module", {}}};
    for (size_t k = 0; k < slots.size(); ++k)
    {
        const PresetRecord& r = bankEngine.bank[slots[k]];
        groups[0].members.push_back(k);
        if (!isPlaceholderProgram(r))
            groups[1].members.push_back(k);
        if (singleDelay(r))
            groups[2].members.push_back(k);
    }
    // Speed as a ratio to a peer: how many times the peer's time the
    // program's is, inverted (1.0 = as fast as the peer).
    for (const Group& g : groups)
    {
        // An empty group has no first member to start the search for the slowest from.
        if (g.members.empty())
            continue;
        std::vector<double> times;
        size_t slowest = g.members.front();
        for (size_t k : g.members)
        {
            times.push_back(programBest[k]);
            if (programBest[k] > programBest[slowest])
                slowest = k;
        }
        // With an even count this is the mean of the middle two, so it may be no program's own
        // time.
        const double mid = median(times);
        std::printf("\n%s (%zu): median %.1f ns/frame, slowest %.1f ns/frame (%ld %s)\n", g.title, g.members.size(), ns(mid),
                    ns(programBest[slowest]), slots[slowest], bankEngine.bank[slots[slowest]].name);
        for (size_t p = 0; p < peers.size(); ++p)
            std::printf("  against %-28s median %.2fx  slowest %.2fx\n", peers[p].name.c_str(), peerBest[p] / mid,
                        peerBest[p] / programBest[slowest]);
    }
    return 0;
}
