// Plays every factory program, and synthetic worst cases, on a fixed
// test signal at 44.1 kHz (--rate) stereo in 512-sample blocks and prints the
// real-time factor and nanoseconds per sample frame of the block loop.
//
// Every run also prints a checksum of the output samples, so that a change
// made for speed can be shown to leave each sample as it was:
//   korvane_benchmark --save sums.txt     (before the change)
//   korvane_benchmark --check sums.txt    (after it; non-zero exit on a mismatch)
// Times are the thread's CPU time, best of --repeats runs (default 3) of
// --seconds of signal (default 5); --slots N-M, --programs-only and
// --synthetic-only narrow the run for profiling.
//
// With --peer PLUGIN.so (repeatable) it times the built plug-in bundle
// instead, through the test host, interleaved with the given plug-ins, and
// prints each program's speed as a ratio to theirs (PeerComparison.h);
// tools/run-benchmark.sh installs the usual peers and runs both modes.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/AKov.h"
#include "engine/ModuleCodes.h"
#include "engine/NoDenormals.h"
#include "engine/PresetBank.h"
#include "tools/benchmark/BenchmarkSignal.h"
#include "tools/benchmark/OutputChecksum.h"
#include "tools/benchmark/PeerComparison.h"

namespace
{
// Set from --rate while the arguments are read, before the signal, the engine and the synthetic
// records take their rate from it.
float gRate = 44100.0f;
constexpr int32_t kBlock = 512;

// The figures of one program. realTime is seconds of audio per second of CPU time, so higher is
// faster, while a lower nsPerFrame is faster.
struct Result
{
    std::string name;
    double realTime;
    double nsPerFrame;
    uint64_t checksum;
    // playOnce leaves this at false. main fills it in for factory programs, and it keeps them out
    // of the median for built programs.
    bool placeholder = false;
};

// Plays the engine's current program over the whole signal.
Result playOnce(AKov& engine, const std::string& name, const std::vector<float>& sigL, const std::vector<float>& sigR)
{
    // Fix the noise sources' sequence.
    engine.dsp->noise.seed(1);
    // The buffers are allocated once, ahead of the loop, so no allocation here falls inside the
    // timed part.
    std::vector<float> left(kBlock), right(kBlock), outL(kBlock), outR(kBlock);
    uint64_t h = kChecksumStart;
    double seconds = 0.0;
    // Only whole blocks are played. Five seconds at 44.1 kHz are 220500 frames, which gives 430
    // blocks or 220160 frames, and the last 340 are left out.
    const size_t frames = sigL.size() / kBlock * kBlock;
    for (size_t done = 0; done < frames; done += kBlock)
    {
        // The engine is handed non-const pointers, so it works on copies. The shared signal stays
        // the same for each later run.
        std::copy(sigL.begin() + long(done), sigL.begin() + long(done + kBlock), left.begin());
        std::copy(sigR.begin() + long(done), sigR.begin() + long(done + kBlock), right.begin());
        float* in[2] = {left.data(), right.data()};
        float* out[2] = {outL.data(), outR.data()};
        // The clock is read directly around the engine's work, which keeps the copying above and
        // the hashing below out of the result.
        const double t0 = threadSeconds();
        {
            // As the audio callbacks run it.
            const ScopedNoDenormalsMode noDenormals;
            engine.applyPendingSliders();
            engine.dsp->processSamples(in, out, 2, uint64_t(kBlock), 1, gRate);
        }
        seconds += threadSeconds() - t0;
        // The hash is chained block by block, left before right. Changing that order or the block
        // size changes the checksums and makes saved files useless for comparison.
        h = hashSamples(h, outL.data(), kBlock);
        h = hashSamples(h, outR.data(), kBlock);
    }
    // Uses the frames actually played, not the requested seconds. For 220160 frames (4.992 s)
    // taking 0.05 s of CPU time, the factor is about 99.8 and the cost about 227 ns per frame.
    const double audio = double(frames) / double(gRate);
    return {name, audio / seconds, seconds * 1e9 / double(frames), h};
}

// Number of runs per program, the first included. The argument parsing keeps it at 1 or more.
int gRepeats = 3;

// A path relative to the directory of this executable.
std::string besideThisProgram(const char* relative)
{
    char self[4096];
    // readlink does not terminate the string, so the length it returns is what bounds the copy
    // below. On failure the path is returned unchanged and is then relative to the working
    // directory.
    const ssize_t len = readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (len <= 0)
        return relative;
    std::string dir(self, size_t(len));
    // Cuts the program's own name but keeps the slash, so /opt/tools/bench becomes /opt/tools/ and
    // the relative part can be appended directly.
    dir.resize(dir.find_last_of('/') + 1);
    return dir + relative;
}

// The machine is shared: each program is played several times from a
// fresh run-time reset and the fastest run counts; the checksum is that of
// the first run, straight after the program change.
Result play(AKov& engine, const std::string& name, const std::vector<float>& sigL, const std::vector<float>& sigR)
{
    // This run must directly follow the caller's program change, with no reset in between, because
    // its checksum is the one reported.
    Result best = playOnce(engine, name, sigL, sigR);
    for (int r = 1; r < gRepeats; ++r)
    {
        // Clears what the previous run left behind, so that the repeats start alike. The noise is
        // seeded again inside playOnce.
        engine.resetRuntime();
        const Result again = playOnce(engine, name, sigL, sigR);
        if (again.nsPerFrame < best.nsPerFrame)
        {
            // Both figures are taken over together so that they describe the same run. The name
            // and checksum of the first run stay.
            best.nsPerFrame = again.nsPerFrame;
            best.realTime = again.realTime;
        }
    }
    return best;
}

// Gives a synthetic record a known starting point: modules off, no source, process or modulation,
// both outputs on at half level. Fields not set here, such as frequency, power and phaseShape,
// keep what the record held before.
void clearModules(PresetRecord& r)
{
    for (int m = 0; m < kModuleCount; ++m)
    {
        r.moduleOn[m] = 0;
        r.sourceType[m] = kSourceNoOsc;
        r.processType[m] = kProcessNone;
        for (int o = 0; o < 2; ++o)
        {
            r.modType[m][o] = kModNone;
            r.modTarget[m][o] = 0;
            r.modAmount[m][o] = 0.0f;
        }
        for (int ch = 0; ch < 2; ++ch)
        {
            r.outOn[m][ch] = 1;
            r.outLevel[m][ch] = 0.5f;
            r.oscPhase[m][ch] = 0.0f;
        }
        r.quantSemitone[m] = 1.0f;
        r.filterQ[m] = 0.7f;
        r.filterFreq[m] = 1000.0f;
        r.decayCoef[m] = 0.999f;
        r.timeSamples[m] = 0.0f;
    }
}

// One row of the table in allModulating: a source, a process, a frequency and two modulations,
// each with kind, target and amount. Rows are filled by position, so the order of the fields
// matters.
struct ModuleSetup
{
    uint16_t source;
    uint16_t process;
    float frequency;
    uint16_t kindA;
    int targetA;
    float amountA;
    uint16_t kindB;
    int targetB;
    float amountB;
};

// Eight modules, every one on and sending both outputs, covering every
// source, process and modulation kind the loop has.
void allModulating(PresetRecord& r)
{
    clearModules(r);
    // The row number is the module number. The array is sized by kModuleCount, so surplus rows
    // would not compile, while missing ones would be zero-filled.
    const ModuleSetup setup[kModuleCount] = {
        {kSourceStereoIn, kProcessLowPass, 0.0f, kModFilterFreq, 1, 0.3f, kModMix, 7, 0.5f},
        {kSourceSine, kProcessBandPass, 220.0f, kModFreq, 2, 0.2f, kModAmpl, 3, 0.5f},
        {kSourceSaw, kProcessQuantize, 110.0f, kModPhase, 4, 0.4f, kModMix, 5, 0.5f},
        {kSourceNoise, kProcessSampleHold, 0.0f, kModFilterQ, 0, 0.2f, kModPan, 6, 0.8f},
        {kSourceTriangle, kProcessPhaseShape, 3.0f, kModDelay, 5, 0.05f, kModAmountA, 6, 0.3f},
        {kSourceLRIn, kProcessDelay, 0.0f, kModMix, 5, 0.3f, kModRing, 7, 0.5f},
        {kSourceSquare, kProcessHighPass, 440.0f, kModPower, 7, 0.5f, kModMix, 1, 0.4f},
        {kSourceRightIn, kProcessPower, 0.0f, kModFreq, 2, 0.1f, kModAmountB, 0, 0.2f},
    };
    for (int m = 0; m < kModuleCount; ++m)
    {
        const ModuleSetup& s = setup[m];
        r.moduleOn[m] = 1;
        r.sourceType[m] = s.source;
        r.processType[m] = s.process;
        r.frequency[m] = s.frequency;
        r.modType[m][0] = s.kindA;
        r.modTarget[m][0] = uint16_t(s.targetA);
        r.modAmount[m][0] = s.amountA;
        r.modType[m][1] = s.kindB;
        r.modTarget[m][1] = uint16_t(s.targetB);
        r.modAmount[m][1] = s.amountB;
    }
    // These settings must come after clearModules, which gives all modules the same filter and
    // time values. They suit the process of each row: 30 samples for the sample-and-hold in row 3,
    // for instance, and 2000 for the delay in row 5, about 45 ms at 44.1 kHz.
    r.filterFreq[0] = 1200.0f;
    r.filterQ[0] = 2.0f;
    r.filterFreq[1] = 800.0f;
    r.timeSamples[3] = 30.0f;
    r.phaseShape[4] = 0.5f;
    r.timeSamples[5] = 2000.0f;
    r.filterFreq[6] = 300.0f;
    r.power[7] = 1.5f;
}

// Eight pitch trackers on the input (or on noise), analysing every
// `interval` samples over periods minPeriod to maxPeriod (0: the whole range).
void eightTrackers(PresetRecord& r, float interval, int32_t minPeriod = 40, int32_t maxPeriod = 800,
                   uint16_t source = kSourceStereoIn)
{
    clearModules(r);
    for (int m = 0; m < kModuleCount; ++m)
    {
        r.moduleOn[m] = 1;
        r.sourceType[m] = source;
        r.processType[m] = kProcessPitchTrack;
        // Periods are in samples. At 44.1 kHz the default range of 40 to 800 corresponds to about
        // 1100 Hz down to 55 Hz.
        r.pitchMinPeriod[m] = minPeriod;
        r.pitchMaxPeriod[m] = maxPeriod;
        r.pitchInterval[m] = interval;
        // Lower than the 0.5 from clearModules because eight modules play the same kind of signal:
        // their levels add up to 0.8 instead of 4.
        r.outLevel[m][0] = r.outLevel[m][1] = 0.1f;
    }
}

// Prepares a hand-made record the way a program change does.
template <typename Setup>
void selectSynthetic(AKov& engine, uint64_t slot, Setup setup)
{
    // This overwrites the engine's own bank entry, so the factory program in that slot must have
    // been played before.
    PresetRecord& r = engine.bank[slot];
    setup(r);
    r.flags = uint16_t(r.flags | kFlagStereo);
    r.sampleRate = int32_t(gRate);
    // Another program is selected first so that the second call is a real change even when the
    // slot is already current, as it is when several synthetic cases reuse one slot.
    engine.selectProgram(slot == 0 ? 1 : 0, 0);
    engine.selectProgram(slot, 0);
}

} // namespace

// Reads the options, then either hands over to the peer comparison or plays the factory programs,
// then the synthetic cases, and reports. Returns 1 when a checksum differs and 2 for a bad command
// line or an unusable checksum file.
int main(int argc, char** argv)
{
    double seconds = 5.0;
    const char* saveFile = nullptr;
    const char* checkFile = nullptr;
    bool quiet = false;
    bool synthetic = true;
    bool factory = true;
    long firstSlot = 0;
    long lastSlot = long(kProgramCount) - 1;
    bool rateGiven = false;
    bool secondsGiven = false;
    PeerOptions peerOptions;
    // An option that takes a value matches only if another argument follows. Without one it falls
    // through to the usage message.
    for (int a = 1; a < argc; ++a)
    {
        if (std::strcmp(argv[a], "--seconds") == 0 && a + 1 < argc)
        {
            seconds = std::atof(argv[++a]);
            secondsGiven = true;
        }
        else if (std::strcmp(argv[a], "--save") == 0 && a + 1 < argc)
            saveFile = argv[++a];
        else if (std::strcmp(argv[a], "--check") == 0 && a + 1 < argc)
            checkFile = argv[++a];
        else if (std::strcmp(argv[a], "--repeats") == 0 && a + 1 < argc)
            gRepeats = std::max(1, std::atoi(argv[++a]));
        else if (std::strcmp(argv[a], "--rate") == 0 && a + 1 < argc)
        {
            gRate = float(std::atof(argv[++a]));
            rateGiven = true;
        }
        else if (std::strcmp(argv[a], "--peer") == 0 && a + 1 < argc)
            peerOptions.peers.push_back(argv[++a]);
        else if (std::strcmp(argv[a], "--plugin") == 0 && a + 1 < argc)
            peerOptions.korvane = argv[++a];
        else if (std::strcmp(argv[a], "--rounds") == 0 && a + 1 < argc)
            peerOptions.rounds = std::max(1, std::atoi(argv[++a]));
        else if (std::strcmp(argv[a], "--quiet") == 0)
            quiet = true;
        else if (std::strcmp(argv[a], "--programs-only") == 0)
            synthetic = false;
        else if (std::strcmp(argv[a], "--synthetic-only") == 0)
            factory = false;
        else if (std::strcmp(argv[a], "--slots") == 0 && a + 1 < argc)
        {
            // N or N-M
            char* end = nullptr;
            // For 345-349 the first strtol stops at the dash and the second reads 349. For a plain
            // 345 both bounds stay equal. The range includes both ends.
            firstSlot = lastSlot = std::strtol(argv[++a], &end, 10);
            if (end != nullptr && *end == '-')
                lastSlot = std::strtol(end + 1, nullptr, 10);
            // Choosing slots also drops the synthetic cases.
            synthetic = false;
        }
        else
        {
            std::fprintf(stderr,
                         "usage: %s [--seconds S] [--repeats R] [--rate HZ] [--save FILE | --check FILE] [--quiet]\n"
                         "          [--programs-only | --synthetic-only | --slots N[-M]]\n"
                         "       %s --peer PLUGIN.so [--peer PLUGIN.so ...] [--plugin Korvane.vst] [--rounds R]\n"
                         "          [--rate HZ (48000)] [--seconds S (2)] [--slots N[-M]] [--quiet]\n",
                         argv[0], argv[0]);
            return 2;
        }
    }

    // Peer mode returns before this program creates an engine of its own, so --save, --check and
    // --repeats have no effect in it.
    if (!peerOptions.peers.empty())
    {
        if (peerOptions.korvane.empty())
            peerOptions.korvane = besideThisProgram("../Korvane.vst");
        // Rate and length are passed on only if they were given, because the peer comparison has
        // its own defaults, 48000 Hz and 2 s, as the usage text shows.
        if (rateGiven)
            peerOptions.rate = double(gRate);
        if (secondsGiven)
            peerOptions.seconds = seconds;
        peerOptions.firstSlot = firstSlot;
        peerOptions.lastSlot = lastSlot;
        peerOptions.quiet = quiet;
        return runPeerComparison(peerOptions);
    }

    // One signal serves all programs, so their times and checksums rest on the same input. sigR
    // takes its size from sigL and so has to be declared after it.
    std::vector<float> sigL(size_t(seconds * gRate)), sigR(sigL.size());
    makeSignal(sigL, sigR, double(gRate));

    AKov engine(nullptr);
    // Rate and block size are set before the DSP state is created, and that state must exist
    // before playOnce reaches through engine.dsp.
    engine.setSampleRate(gRate);
    engine.setBlockSize(kBlock);
    engine.createDspState();

    std::vector<Result> programs;
    // Slots outside the chosen range are skipped, so a range beyond the bank simply gives an empty
    // list. With --synthetic-only the loop does not run at all.
    for (uint64_t slot = 0; factory && slot < uint64_t(kProgramCount); ++slot)
    {
        if (long(slot) < firstSlot || long(slot) > lastSlot)
            continue;
        engine.selectProgram(slot, 0);
        char name[64];
        // This name is also the key in the checksum file. The slot number keeps programs of the
        // same name apart, and a long name is cut at 63 characters.
        std::snprintf(name, sizeof(name), "%3llu %s", static_cast<unsigned long long>(slot), engine.bank[slot].name);
        programs.push_back(play(engine, name, sigL, sigR));
        programs.back().placeholder = isPlaceholderProgram(engine.bank[slot]);
    }

    std::vector<Result> worst;
    if (synthetic)
    {
        // The synthetic cases come after the factory loop because they overwrite the last slot.
        // They also share it, so fields clearModules leaves alone can carry over from one case to
        // the next, and reordering them may change checksums.
        selectSynthetic(engine, kLastProgram, allModulating);
        worst.push_back(play(engine, "eight modules, all modulating", sigL, sigR));
        selectSynthetic(engine, kLastProgram, [](PresetRecord& r) { eightTrackers(r, 100.0f); });
        worst.push_back(play(engine, "eight pitch trackers, analysis every 101 samples", sigL, sigR));
        // The costliest records a tracker allows: no interval, every lag.
        selectSynthetic(engine, kLastProgram, [](PresetRecord& r) { eightTrackers(r, 0.0f, 0, 0); });
        worst.push_back(play(engine, "eight trackers, interval 0, whole range", sigL, sigR));
        selectSynthetic(engine, kLastProgram, [](PresetRecord& r) { eightTrackers(r, 0.0f, 1, 0, kSourceNoise); });
        worst.push_back(play(engine, "eight trackers on noise, interval 0, from 5", sigL, sigR));
    }

    // --quiet hides only the row per factory program. The summary and the synthetic rows are still
    // printed.
    if (!quiet)
        for (const Result& r : programs)
            std::printf("%-44s %10.1fx %9.1f ns/frame  %016llx\n", r.name.c_str(), r.realTime, r.nsPerFrame,
                        static_cast<unsigned long long>(r.checksum));

    std::vector<double> factors, ns;
    for (const Result& r : programs)
    {
        factors.push_back(r.realTime);
        ns.push_back(r.nsPerFrame);
    }
    // The minimum and maximum are dereferenced below, which needs at least one program. With
    // --synthetic-only the list is empty.
    if (!programs.empty())
    {
        // The slowest program is the one with the smallest real-time factor.
        const auto slowest = std::min_element(programs.begin(), programs.end(),
                                              [](const Result& a, const Result& b) { return a.realTime < b.realTime; });
        std::printf("\n%zu programs, %.1f s of %.1f kHz stereo each, %d-sample blocks, best of %d\n", programs.size(), seconds,
                    gRate / 1000.0f, kBlock, gRepeats);
        std::printf("real-time factor: min %.1fx  median %.1fx  max %.1fx\n", *std::min_element(factors.begin(), factors.end()),
                    median(factors), *std::max_element(factors.begin(), factors.end()));
        std::printf("ns per frame:     min %.1f  median %.1f  max %.1f\n", *std::min_element(ns.begin(), ns.end()), median(ns),
                    *std::max_element(ns.begin(), ns.end()));
        std::printf("slowest program:  %s\n", slowest->name.c_str());
        std::vector<double> built;
        for (size_t k = 0; k < programs.size(); ++k)
            if (!programs[k].placeholder)
                built.push_back(programs[k].nsPerFrame);
        std::printf("built programs:   %zu, median %.1f ns/frame\n\n", built.size(), median(built));
    }
    for (const Result& r : worst)
        std::printf("%-50s %10.1fx %9.1f ns/frame  %016llx\n", r.name.c_str(), r.realTime, r.nsPerFrame,
                    static_cast<unsigned long long>(r.checksum));
    // The share of real time an audio thread spends on the costliest
    // tracker record (the rows named "eight trackers").
    double trackerShare = 0.0;
    // rfind with position 0 tests whether the name starts with this text. The row "eight pitch
    // trackers" does not match, so only the two interval 0 cases count. A factor of 25 gives a
    // share of 0.04.
    for (const Result& r : worst)
        if (r.name.rfind("eight trackers", 0) == 0)
            trackerShare = std::max(trackerShare, 1.0 / r.realTime);
    // The share stays 0 when the synthetic cases were not run, and the line is then left out.
    if (trackerShare > 0.0)
        std::printf("costliest pitch-tracker record at %.1f kHz: %.3f of real time\n", gRate / 1000.0f, trackerShare);

    // Factory and synthetic results are joined so that saving and checking cover whatever this run
    // played.
    std::vector<Result> all = programs;
    all.insert(all.end(), worst.begin(), worst.end());
    if (saveFile != nullptr)
    {
        FILE* f = std::fopen(saveFile, "w");
        if (f == nullptr)
        {
            std::perror(saveFile);
            return 2;
        }
        // The first line records length and rate, for example 5.000 44100.0. Checksums can be
        // compared only between runs that share both.
        std::fprintf(f, "%.3f %.1f\n", seconds, double(gRate));
        for (const Result& r : all)
            std::fprintf(f, "%016llx\t%s\n", static_cast<unsigned long long>(r.checksum), r.name.c_str());
        std::fclose(f);
        std::printf("\nchecksums saved to %s\n", saveFile);
    }
    if (checkFile != nullptr)
    {
        FILE* f = std::fopen(checkFile, "r");
        if (f == nullptr)
        {
            std::perror(checkFile);
            return 2;
        }
        double savedSeconds = 0.0;
        double savedRate = 0.0;
        // Refuses a file from another length or rate, where each checksum would differ for reasons
        // unrelated to the code.
        if (std::fscanf(f, "%lf %lf\n", &savedSeconds, &savedRate) != 2 || std::fabs(savedSeconds - seconds) > 1e-9
            || savedRate != double(gRate))
        {
            std::fprintf(stderr, "%s was written for another signal length or rate\n", checkFile);
            std::fclose(f);
            return 2;
        }
        std::map<std::string, unsigned long long> saved;
        char line[256];
        while (std::fgets(line, sizeof(line), f) != nullptr)
        {
            // The tab separates the checksum from the name, which may itself contain spaces.
            // Writing a terminator over it leaves the hex digits as a string of their own at the
            // start of line.
            char* tab = std::strchr(line, '\t');
            if (tab == nullptr)
                continue;
            *tab = '\0';
            // fgets keeps the newline, which has to go or the name would never equal the one in
            // the results.
            std::string name(tab + 1);
            if (!name.empty() && name.back() == '\n')
                name.pop_back();
            saved[name] = std::strtoull(line, nullptr, 16);
        }
        std::fclose(f);
        int mismatches = 0;
        for (const Result& r : all)
        {
            const auto it = saved.find(r.name);
            // A result missing from the file counts as a mismatch. Names in the file that this run
            // did not play are ignored, so a narrowed run can be held against a full file.
            if (it == saved.end() || it->second != r.checksum)
            {
                std::printf("output differs: %s\n", r.name.c_str());
                ++mismatches;
            }
        }
        std::printf("\n%s: %d of %zu outputs differ\n", checkFile, mismatches, all.size());
        return mismatches == 0 ? 0 : 1;
    }
    return 0;
}
