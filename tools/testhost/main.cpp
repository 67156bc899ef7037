// korvane-testhost: loads a VST 2.x plug-in and drives it from the command line.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PluginHost.h"
#include "Render.h"
#include "Wav.h"

namespace
{
void usage()
{
    std::puts(
        "usage: korvane-testhost PLUGIN [settings] [actions]\n"
        "  PLUGIN             a .vst bundle folder or a plug-in binary\n"
        "settings:\n"
        "  --rate HZ          sample rate (default: the input's, else 44100); an input file must have it\n"
        "  --block N          block size (default 512)\n"
        "  --channels 1|2     mono or stereo (default: the input's, else 2)\n"
        "  --signal WHAT      generated input: sine:FREQ[:AMP], noise[:AMP], impulse, silence,\n"
        "                     plucks:FREQ[:AMP[:EVERY[:RING]]] (a note every EVERY s, dying away in RING s)\n"
        "  --seconds S        length of a generated input (default 2)\n"
        "  --input FILE.wav   input file instead of a generated signal\n"
        "  --tempo BPM        host tempo (0: time info without a valid tempo)\n"
        "  --no-time-info     answer no time info at all\n"
        "  --in-place         process with outputs = inputs\n"
        "  --bypass           ask the plug-in to bypass while rendering\n"
        "  --midi B:D:HEX     MIDI bytes (e.g. b00740) sent before block B at frame D\n"
        "actions, run in order:\n"
        "  --info             identity, flags and capability answers\n"
        "  --programs         program names\n"
        "  --params           parameter names, labels, displays and values\n"
        "  --param I=V        set parameter I to V (0..1)\n"
        "  --program N        select program N\n"
        "  --save-chunk FILE  write the program chunk to FILE\n"
        "  --load-chunk FILE  give FILE to the plug-in as program chunk\n"
        "  --render OUT.wav   process the input into OUT.wav");
}

const char* const kCanDoQueries[] = {"receiveVstEvents", "receiveVstMidiEvent", "receiveVstMidiEvents", "sendVstEvents",
                                     "sendVstMidiEvent", "sendVstMidiEvents", "receiveVstTimeInfo", "conformsToWindowRules",
                                     "bypass", "openCloseAnyThread", "offline", "midiProgramNames"};

// Mixes fields read straight from the AEffect with answers fetched through the dispatcher, so the
// host must already have a plug-in loaded.
void printInfo(PluginHost& host)
{
    const AEffect* e = host.effect();
    // The ID is four characters packed with the first one in the highest byte, and the final 0
    // ends the string: 0x41424344 prints as ABCD.
    const char id[5] = {char(e->uniqueID >> 24), char(e->uniqueID >> 16), char(e->uniqueID >> 8), char(e->uniqueID), 0};
    std::printf("effect name: %s\n", host.text(effGetEffectName).c_str());
    std::printf("product: %s\n", host.text(effGetProductString).c_str());
    std::printf("vendor: %s\n", host.text(effGetVendorString).c_str());
    std::printf("vendor version: %ld\n", long(host.dispatch(effGetVendorVersion)));
    std::printf("unique id: %s (0x%08X)\n", id, unsigned(e->uniqueID));
    std::printf("category: %ld\n", long(host.dispatch(effGetPlugCategory)));
    std::printf("vst version: %ld\n", long(host.dispatch(effGetVstVersion)));
    std::printf("inputs: %d\noutputs: %d\n", e->numInputs, e->numOutputs);
    std::printf("programs: %d\nparameters: %d\n", e->numPrograms, e->numParams);
    std::printf("initial delay: %d\n", e->initialDelay);
    std::printf("tail size: %ld\n", long(host.dispatch(effGetTailSize)));
    std::printf("flags: 0x%X%s%s%s%s%s\n", unsigned(e->flags), (e->flags & effFlagsHasEditor) ? " editor" : "",
                (e->flags & effFlagsCanReplacing) ? " replacing" : "", (e->flags & effFlagsProgramChunks) ? " chunks" : "",
                (e->flags & effFlagsIsSynth) ? " synth" : "", (e->flags & effFlagsNoSoundInStop) ? " no-sound-in-stop" : "");
    // Asks about the first two pins in each direction whatever numInputs and numOutputs say; a
    // zero answer prints as (none).
    for (VstInt32 opcode : {effGetInputProperties, effGetOutputProperties})
        for (VstInt32 pin = 0; pin < 2; ++pin)
        {
            // Zeroed for each query, so fields that a plug-in leaves unset print as empty text and
            // 0 rather than leftovers of the previous pin.
            VstPinProperties properties {};
            const VstIntPtr ok = host.dispatch(opcode, pin, 0, &properties);
            std::printf("%s pin %d: %s\n", opcode == effGetInputProperties ? "input" : "output", pin,
                        ok ? (std::string(properties.label) + " [" + properties.shortLabel + "] flags " + std::to_string(properties.flags)).c_str()
                           : "(none)");
        }
    for (const char* query : kCanDoQueries)
        std::printf("canDo %s: %ld\n", query, long(host.canDo(query)));
}

// Replaces whatever bytes held. An empty file counts as success with an empty vector; only a
// failed open returns false.
bool readFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(file);
}

// Splits BLOCK:DELTA:HEX and leaves out untouched on failure. For example, 3:64:b00740 means block
// 3, frame 64 and the bytes b0 07 40.
bool parseMidi(const std::string& text, ScheduledMidi& out)
{
    int block = 0, delta = 0;
    char hex[16] = {};
    // Up to 15 hex characters are read although 6 is the limit, so an overlong event is seen as
    // such and rejected instead of being cut to three bytes.
    if (std::sscanf(text.c_str(), "%d:%d:%15s", &block, &delta, hex) != 3 || std::strlen(hex) < 2 || std::strlen(hex) > 6)
        return false;
    out.block = block;
    out.event.deltaFrames = delta;
    // Takes two digits per byte. A shorter event fills only its leading bytes, and the others keep
    // the values MidiEventSpec gave them.
    for (size_t i = 0; i * 2 < std::strlen(hex); ++i)
        out.event.bytes[i] = uint8_t(std::strtoul(std::string(hex + i * 2, 2).c_str(), nullptr, 16));
    return true;
}

// Formats for messages without trailing zeros: 44100 stays 44100, where std::to_string would give
// 44100.000000.
std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Returns the exit status, so that main can report an error and leave in one statement.
int fail(const std::string& message)
{
    std::fprintf(stderr, "korvane-testhost: %s\n", message.c_str());
    return 1;
}
}

// Parses the whole command line first, then prepares the input, loads the plug-in and finally runs
// the actions. Settings therefore apply to all actions wherever they stand on the line, and a bad
// option or input file is reported before the plug-in is loaded.
int main(int argc, char** argv)
{
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0)
    {
        usage();
        return argc < 2 ? 1 : 0;
    }
    const std::string pluginPath = argv[1];

    // A rate of 0, like a channel count of 0 below, means not given; both are filled in once the
    // input file, if there is one, has been read.
    double rate = 0.0, seconds = 2.0, tempo = 120.0;
    int block = 512, channels = 0;
    bool inPlace = false, bypass = false, timeInfo = true;
    std::string signal, inputPath;
    RenderOptions render;
    std::vector<std::pair<std::string, std::string>> actions;

    for (int i = 2; i < argc; ++i)
    {
        const std::string arg = argv[i];
        // Consumes the next argument by advancing the loop's own i, which is captured by
        // reference, so the loop does not see the value as an option. It must be called exactly
        // once per option that takes a value. The program exits if the arguments have run out.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
            {
                std::fprintf(stderr, "korvane-testhost: %s needs a value\n", arg.c_str());
                std::exit(1);
            }
            return argv[++i];
        };
        if (arg == "--rate") rate = std::atof(value().c_str());
        else if (arg == "--block") block = std::atoi(value().c_str());
        else if (arg == "--channels") channels = std::atoi(value().c_str());
        else if (arg == "--seconds") seconds = std::atof(value().c_str());
        else if (arg == "--signal") signal = value();
        else if (arg == "--input") inputPath = value();
        else if (arg == "--tempo") tempo = std::atof(value().c_str());
        else if (arg == "--no-time-info") timeInfo = false;
        else if (arg == "--in-place") inPlace = true;
        else if (arg == "--bypass") bypass = true;
        else if (arg == "--midi")
        {
            // Events are parsed right here, so a malformed one stops the program during option
            // parsing and not in the middle of a render.
            ScheduledMidi m;
            const std::string text = value();
            if (!parseMidi(text, m))
                return fail("bad MIDI event " + text + " (BLOCK:DELTA:HEXBYTES)");
            render.midi.push_back(m);
        }
        else if (arg == "--info" || arg == "--programs" || arg == "--params") actions.emplace_back(arg, "");
        else if (arg == "--param" || arg == "--program" || arg == "--save-chunk" || arg == "--load-chunk" || arg == "--render")
            actions.emplace_back(arg, value());
        else
        {
            usage();
            return fail("unknown option " + arg);
        }
    }
    if (block <= 0)
        return fail("the block size must be positive");

    std::string error;
    AudioData input;
    if (!inputPath.empty() && !readWav(inputPath, input, error))
        return fail(error);
    // The host does not resample: relabelling a file's rate would change its pitch and speed.
    if (!inputPath.empty() && rate > 0.0 && rate != input.sampleRate)
        return fail("--rate " + number(rate) + " differs from the " + number(input.sampleRate) + " Hz of " + inputPath +
                    "; the test host does not resample (leave out --rate, or give a file at " + number(rate) + " Hz)");
    // With a file, a rate given by the user has already been found equal to the file's, so only
    // the missing case is left to fill in.
    if (rate <= 0.0)
        rate = inputPath.empty() ? 44100.0 : input.sampleRate;
    // A file with more than two channels falls back to its first two, and a mono file stays mono
    // unless --channels says otherwise.
    if (channels == 0)
        channels = inputPath.empty() ? 2 : int(std::min<size_t>(input.channels.size(), 2));
    if (channels != 1 && channels != 2)
        return fail("--channels must be 1 or 2");
    // Fits the file to the chosen count: a mono file with --channels 2 gets a copy of its channel
    // as the second one, and a stereo file with --channels 1 keeps only its first. back() is valid
    // because readWav rejects files with no channels.
    if (!inputPath.empty())
        input.channels.resize(size_t(channels), input.channels.back());
    else if (!generateSignal(signal.empty() ? "sine:440:0.5" : signal, rate, channels, seconds, input, error))
        return fail(error);

    PluginHost host;
    // Tempo and time info are set before load, so they already hold the user's choice when the
    // plug-in's code first runs.
    host.tempo = tempo;
    host.provideTimeInfo = timeInfo;
    if (!host.load(pluginPath))
        return fail("cannot load " + pluginPath + ": " + host.error());
    host.setSampleRate(rate);
    host.setBlockSize(block);
    // A refusal is only a warning, because actions such as --info are still useful; the run goes
    // on with the same input.
    if (!host.setChannels(channels))
        std::fprintf(stderr, "korvane-testhost: the plug-in refused %d channel(s)\n", channels);

    // All actions share one host, so changes carry over: --render a.wav --param 0=0.5 --render
    // b.wav renders before and after the change. An action that fails ends the run, and the later
    // ones are not reached.
    for (const auto& [action, argument] : actions)
    {
        if (action == "--info")
            printInfo(host);
        else if (action == "--programs")
        {
            for (int32_t p = 0; p < host.numPrograms(); ++p)
                std::printf("%d\t%s\n", p, host.programName(p).c_str());
            std::printf("current: %d\n", host.currentProgram());
        }
        else if (action == "--params")
            for (int32_t p = 0; p < host.numParams(); ++p)
                std::printf("%d\t%s\t%s\t%s\t%.6f\n", p, host.paramName(p).c_str(), host.paramLabel(p).c_str(),
                            host.paramDisplay(p).c_str(), double(host.getParam(p)));
        else if (action == "--param")
        {
            // Splits at the first equals sign: 3=0.25 sets parameter 3 to 0.25.
            const size_t eq = argument.find('=');
            if (eq == std::string::npos)
                return fail("--param needs I=V");
            host.setParam(std::atoi(argument.substr(0, eq).c_str()), float(std::atof(argument.substr(eq + 1).c_str())));
        }
        else if (action == "--program")
            host.setProgram(std::atoi(argument.c_str()));
        else if (action == "--save-chunk")
        {
            const std::vector<uint8_t> chunk = host.getChunk(true);
            // An empty chunk counts as failure, and the short-circuit keeps writeFile from running
            // then, so an existing file is not replaced by an empty one.
            if (chunk.empty() || !writeFile(argument, chunk))
                return fail("no chunk written to " + argument);
            std::printf("chunk: %zu bytes to %s\n", chunk.size(), argument.c_str());
        }
        else if (action == "--load-chunk")
        {
            std::vector<uint8_t> chunk;
            if (!readFile(argument, chunk))
                return fail("cannot read " + argument);
            host.setChunk(chunk, true);
        }
        else if (action == "--render")
        {
            // During parsing render collected only the MIDI events; the other options are added
            // here. The events stay in it, so each --render in one run is given the same schedule.
            render.blockSize = block;
            render.inPlace = inPlace;
            // Rendering is bracketed by resume and suspend. Bypass is switched on after resume and
            // off again before suspend, so it does not leak into later actions. If the plug-in
            // refuses bypass, the render still takes place and a warning is printed.
            host.resume();
            if (bypass && !host.setBypass(true))
                std::fprintf(stderr, "korvane-testhost: the plug-in does not bypass\n");
            const AudioData output = renderThrough(host, input, render);
            if (bypass)
                host.setBypass(false);
            // Suspended before the file is written, so a failed write does not leave processing
            // switched on.
            host.suspend();
            if (!writeWav(argument, output, error))
                return fail(error);
            std::printf("rendered: %zu frames, %zu channel(s) at %.0f Hz to %s\n", output.frames(), output.channels.size(),
                        output.sampleRate, argument.c_str());
        }
    }
    // Reached only when no action ended the run early. A refused channel count or bypass has
    // merely printed a warning, so the exit status is still 0.
    host.unload();
    return 0;
}
