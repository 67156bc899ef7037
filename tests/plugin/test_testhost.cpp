// The command-line host as a user runs it: WAV files in and out, chunks in
// files, mono, bypass, rates.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "PluginTestSupport.h"
#include "Wav.h"

namespace
{
// The process id keeps test runs going on at the same time apart: "in.wav" in process 4711 becomes
// "korvane-4711-in.wav". Within one process the same name gives the same path, so each test
// removes its files when it is done.
std::string scratchPath(const std::string& name)
{
    return std::string(::testing::TempDir()) + "korvane-" + std::to_string(getpid()) + "-" + name;
}

// Throws away the host's standard output but leaves its error output visible in the test log. The
// result is the status from std::system, not a plain exit code, so callers compare it with 0 and
// nothing else. The arguments reach the shell unquoted, so paths in them must not contain spaces.
int runHost(const std::string& arguments)
{
    const std::string command = std::string(KORVANE_TESTHOST) + " " + bundlePath() + " " + arguments + " > /dev/null";
    return std::system(command.c_str());
}

// What a shell command prints on stdout and stderr, and its exit status.
std::string commandOutput(const std::string& command, int& status)
{
    std::string text;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    // The status is left as it was here, so callers must pass in a nonzero one for a failed start
    // to count as a failure.
    if (pipe == nullptr)
        return text;
    char buffer[512];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, n);
    // Waits for the command to end. It comes after the loop has read to the end of the pipe, so
    // the command cannot be stuck on a full one.
    status = pclose(pipe);
    return text;
}

// A file that cannot be opened gives an empty vector and no error, so callers have to check the
// size.
std::vector<uint8_t> readBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Replaces an existing file. The stream closes when the function returns, so the bytes are written
// out before a reader opens the path.
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
}

TEST(TestHostWav, ReadsPcmAndFloatExactly)
{
    // A 16-bit stereo file of three frames, written by hand.
    const int16_t samples[] = {0, -32768, 16384, 32767, -1, 1};
    // The 12 near the end is the size of the sample data: three frames of two samples with two
    // bytes each. It has to change along with the samples above.
    std::vector<uint8_t> file = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                                 1, 0, 2, 0, 0x80, 0xBB, 0, 0, 0, 0xEE, 2, 0, 4, 0, 16, 0, 'd', 'a', 't', 'a', 12, 0, 0, 0};
    // WAV stores the low byte first, so -32768 is written as 0x00, 0x80.
    for (int16_t s : samples)
    {
        file.push_back(uint8_t(s));
        file.push_back(uint8_t(uint16_t(s) >> 8));
    }
    const std::string pcm = scratchPath("pcm.wav");
    writeBytes(pcm, file);
    AudioData audio;
    std::string error;
    ASSERT_TRUE(readWav(pcm, audio, error)) << error;
    EXPECT_EQ(audio.sampleRate, 48000.0);
    ASSERT_EQ(audio.channels.size(), 2u);
    // Frames are interleaved, so the left channel gets the samples 0, 16384 and -1, and the right
    // one the others. Each is divided by 32768, which a float holds exactly: 16384 becomes 0.5,
    // and 32767 stays just below 1.
    EXPECT_EQ(audio.channels[0], (std::vector<float>{0.0f, 0.5f, -1.0f / 32768.0f}));
    EXPECT_EQ(audio.channels[1], (std::vector<float>{-1.0f, 32767.0f / 32768.0f, 1.0f / 32768.0f}));

    const std::string floats = scratchPath("float.wav");
    // Times 32768 this is about 4045.43, not a whole number, so a writer that stored 16-bit
    // samples would fail the exact comparison below.
    audio.channels[0][1] = 0.123456789f;
    ASSERT_TRUE(writeWav(floats, audio, error)) << error;
    AudioData back;
    ASSERT_TRUE(readWav(floats, back, error)) << error;
    EXPECT_EQ(back.sampleRate, audio.sampleRate);
    EXPECT_EQ(back.channels, audio.channels);
    std::remove(pcm.c_str());
    std::remove(floats.c_str());
}

// Our float files as a reader written elsewhere sees them: no header
// complaints, and the rate, channels and samples we wrote.
TEST(TestHostWav, FloatFilesReadCleanlyWithSox)
{
    AudioData audio;
    audio.sampleRate = 48000.0;
    // These are sums of powers of two with short decimal forms, so they survive the trip through
    // sox's printed text and can be compared exactly.
    audio.channels = {{0.5f, -0.25f, 0.125f}, {-1.0f, 0.75f, 0.0f}};
    const std::string path = scratchPath("sox.wav");
    std::string error;
    ASSERT_TRUE(writeWav(path, audio, error)) << error;

    int status = -1;
    // The dat format is plain text: header lines that start with a semicolon, then one line per
    // frame with the time and a value for each channel. Warnings from sox land in the same text,
    // where the search for "WARN" finds them.
    const std::string text = commandOutput("sox " + path + " -t dat -", status);
    ASSERT_EQ(status, 0) << "sox (tools/install-deps.sh installs it) said:\n" << text;
    EXPECT_EQ(text.find("WARN"), std::string::npos) << text;
    EXPECT_NE(text.find("; Sample Rate 48000"), std::string::npos) << text;
    EXPECT_NE(text.find("; Channels 2"), std::string::npos) << text;
    std::istringstream lines(text);
    std::vector<float> left, right;
    for (std::string line; std::getline(lines, line);)
    {
        double time = 0.0, l = 0.0, r = 0.0;
        // Skips the header and whatever else does not start with three numbers, so the vectors
        // hold sample lines alone.
        if (line.find("; ") == 0 || std::sscanf(line.c_str(), "%lf %lf %lf", &time, &l, &r) != 3)
            continue;
        left.push_back(float(l));
        right.push_back(float(r));
    }
    EXPECT_EQ(left, audio.channels[0]) << text;
    EXPECT_EQ(right, audio.channels[1]) << text;
    std::remove(path.c_str());
}

// The host does not resample, so a rate other than the file's is refused
// rather than written as a label on the file's samples.
TEST(TestHostCommandLine, RateOtherThanTheInputFilesIsRefused)
{
    const std::string in = scratchPath("rate-in.wav");
    const std::string out = scratchPath("rate-out.wav");
    std::string error;
    ASSERT_TRUE(writeWav(in, testSignal("noise:0.5", 2, 0.1, 44100.0), error)) << error;
    // Used with commandOutput instead of runHost, because the test needs to read the refusal
    // message.
    const std::string host = std::string(KORVANE_TESTHOST) + " " + bundlePath() + " --input " + in;

    int status = -1;
    const std::string refused = commandOutput(host + " --rate 48000 --render " + out, status);
    EXPECT_NE(status, 0);
    EXPECT_NE(refused.find("--rate 48000 differs from the 44100 Hz of " + in), std::string::npos) << refused;
    // Has to come before the second run, which renders to the same path.
    EXPECT_FALSE(std::ifstream(out).good()) << "nothing is rendered";

    // The same command with the file's own rate must work, which shows that the refusal came from
    // the rate and not from the option.
    const std::string same = commandOutput(host + " --rate 44100 --render " + out, status);
    EXPECT_EQ(status, 0) << same;
    AudioData output;
    ASSERT_TRUE(readWav(out, output, error)) << error;
    EXPECT_EQ(output.sampleRate, 44100.0);
    std::remove(in.c_str());
    std::remove(out.c_str());
}

TEST(TestHostCommandLine, BypassedWavComesOutAsItWent)
{
    for (const char* channels : {"1", "2"})
    {
        SCOPED_TRACE(channels);
        const AudioData input = testSignal("noise:0.7", std::atoi(channels), 0.3, 48000.0);
        const std::string in = scratchPath("in.wav");
        const std::string out = scratchPath("out.wav");
        std::string error;
        ASSERT_TRUE(writeWav(in, input, error)) << error;
        // The float file keeps each sample exactly, so bypass can be held to bit-for-bit equality,
        // here in blocks of 333 samples.
        ASSERT_EQ(runHost("--program 30 --input " + in + " --channels " + channels + " --block 333 --bypass --render " + out), 0);
        AudioData output;
        ASSERT_TRUE(readWav(out, output, error)) << error;
        EXPECT_EQ(output.sampleRate, 48000.0);
        // Compared inside EXPECT_TRUE so that a failure does not print the sample vectors.
        EXPECT_TRUE(output.channels == input.channels);

        // The same program and input without bypass must sound different. Otherwise the equality
        // above could come from a preset that does nothing.
        ASSERT_EQ(runHost("--program 30 --input " + in + " --channels " + channels + " --in-place --render " + out), 0);
        ASSERT_TRUE(readWav(out, output, error)) << error;
        EXPECT_FALSE(output.channels == input.channels) << "unbypassed, the echo preset changes the sound";
        std::remove(in.c_str());
        std::remove(out.c_str());
    }
}

TEST(TestHostCommandLine, ChunkFilesRoundTrip)
{
    const std::string first = scratchPath("first.chunk");
    const std::string second = scratchPath("second.chunk");
    // Slider 0 is moved so that the file differs from the factory preset.
    ASSERT_EQ(runHost("--program 33 --param 0=0.3 --save-chunk " + first), 0);
    // A new process that is given no program or slider, so what it saves has to come from the
    // first file.
    ASSERT_EQ(runHost("--load-chunk " + first + " --save-chunk " + second), 0);
    const std::vector<uint8_t> a = readBytes(first);
    const std::vector<uint8_t> b = readBytes(second);
    // The size is checked first because two unreadable files would both come back empty and
    // compare as equal.
    ASSERT_EQ(a.size(), kPresetChunkSize);
    EXPECT_EQ(withoutRandomByte(a), withoutRandomByte(b));
    std::remove(first.c_str());
    std::remove(second.c_str());
}
