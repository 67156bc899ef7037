// The command-line host as a user runs it: WAV files in and out, chunks in
// files, mono, bypass.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "PluginTestSupport.h"
#include "Wav.h"

namespace
{
std::string scratchPath(const std::string& name)
{
    return std::string(::testing::TempDir()) + "korvane-" + std::to_string(getpid()) + "-" + name;
}

int runHost(const std::string& arguments)
{
    const std::string command = std::string(KORVANE_TESTHOST) + " " + bundlePath() + " " + arguments + " > /dev/null";
    return std::system(command.c_str());
}

std::vector<uint8_t> readBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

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
    std::vector<uint8_t> file = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                                 1, 0, 2, 0, 0x80, 0xBB, 0, 0, 0, 0xEE, 2, 0, 4, 0, 16, 0, 'd', 'a', 't', 'a', 12, 0, 0, 0};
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
    EXPECT_EQ(audio.channels[0], (std::vector<float>{0.0f, 0.5f, -1.0f / 32768.0f}));
    EXPECT_EQ(audio.channels[1], (std::vector<float>{-1.0f, 32767.0f / 32768.0f, 1.0f / 32768.0f}));

    const std::string floats = scratchPath("float.wav");
    audio.channels[0][1] = 0.123456789f;
    ASSERT_TRUE(writeWav(floats, audio, error)) << error;
    AudioData back;
    ASSERT_TRUE(readWav(floats, back, error)) << error;
    EXPECT_EQ(back.sampleRate, audio.sampleRate);
    EXPECT_EQ(back.channels, audio.channels);
    std::remove(pcm.c_str());
    std::remove(floats.c_str());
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
        ASSERT_EQ(runHost("--program 30 --input " + in + " --channels " + channels + " --block 333 --bypass --render " + out), 0);
        AudioData output;
        ASSERT_TRUE(readWav(out, output, error)) << error;
        EXPECT_EQ(output.sampleRate, 48000.0);
        EXPECT_TRUE(output.channels == input.channels);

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
    ASSERT_EQ(runHost("--program 33 --param 0=0.3 --save-chunk " + first), 0);
    ASSERT_EQ(runHost("--load-chunk " + first + " --save-chunk " + second), 0);
    const std::vector<uint8_t> a = readBytes(first);
    const std::vector<uint8_t> b = readBytes(second);
    ASSERT_EQ(a.size(), kPresetChunkSize);
    EXPECT_EQ(withoutRandomByte(a), withoutRandomByte(b));
    std::remove(first.c_str());
    std::remove(second.c_str());
}
