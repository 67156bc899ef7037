/*
 * Converts between WAV bytes and AudioData, which holds one float vector per channel. Reading
 * loads the whole file, walks its RIFF chunks to find the format and the sample data, and decodes
 * only after the walk, so the two chunks may come in either order. Writing builds the complete
 * file image in memory first and then stores it in one call. Multi-byte values are put together
 * and taken apart by shifts, so neither the machine's byte order nor alignment matters for them.
 * Failures return false with a message in error.
 */
#include "Wav.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace
{
uint32_t le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}
void put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
}

bool readWav(const std::string& path, AudioData& audio, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        error = "cannot open " + path;
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    {
        error = path + " is not a WAV file";
        return false;
    }
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    for (size_t pos = 12; pos + 8 <= bytes.size();)
    {
        const uint8_t* chunk = bytes.data() + pos;
        const size_t size = le32(chunk + 4);
        // A chunk can claim more bytes than the file holds. This is the part really present, so a
        // cut-off data chunk still yields the frames it has.
        const size_t available = std::min(size, bytes.size() - pos - 8);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && available >= 16)
        {
            format = le16(chunk + 8);
            channels = le16(chunk + 10);
            rate = le32(chunk + 12);
            bits = le16(chunk + 22);
            // Extensible files keep the real format in the first two bytes of the SubFormat field,
            // 24 bytes into the chunk body, hence the need for 26 bytes.
            if (format == kFormatExtensible && available >= 26)
                format = le16(chunk + 32);
        }
        else if (std::memcmp(chunk, "data", 4) == 0)
        {
            data = chunk + 8;
            dataSize = available;
        }
        // Chunks are padded to even length and the pad byte is not counted in size: a size of 5
        // advances by 14.
        pos += 8 + size + (size & 1);
    }
    const bool supported = (format == kFormatPcm && (bits == 16 || bits == 24 || bits == 32)) || (format == kFormatFloat && bits == 32);
    if (data == nullptr || channels == 0 || rate == 0 || !supported)
    {
        error = path + ": only 16/24/32-bit PCM and 32-bit float WAV files are read";
        return false;
    }
    const size_t frameBytes = size_t(channels) * (bits / 8);
    // Rounds down, dropping a partial last frame: 100 bytes of 24-bit stereo at 6 bytes a frame
    // give 16 frames.
    const size_t frames = dataSize / frameBytes;
    audio.sampleRate = rate;
    audio.channels.assign(channels, std::vector<float>(frames));
    for (size_t f = 0; f < frames; ++f)
        for (size_t ch = 0; ch < channels; ++ch)
        {
            const uint8_t* p = data + f * frameBytes + ch * (bits / 8);
            // Integers are divided by their negative full scale. A 24-bit sample goes into the top
            // three bytes of a word and is shifted back by 8 to extend its sign: bytes 00 00 C0
            // give -4194304, then -0.5.
            float v = 0.0f;
            if (format == kFormatFloat)
            {
                const uint32_t word = le32(p);
                std::memcpy(&v, &word, 4);
            }
            else if (bits == 16)
                v = float(int16_t(le16(p))) / 32768.0f;
            else if (bits == 24)
                v = float(int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 8) / 8388608.0f;
            else
                v = float(double(int32_t(le32(p))) / 2147483648.0);
            audio.channels[ch][f] = v;
        }
    return true;
}

bool writeWav(const std::string& path, const AudioData& audio, std::string& error)
{
    const uint16_t channels = uint16_t(audio.channels.size());
    const uint32_t frames = uint32_t(audio.frames());
    const uint32_t dataSize = frames * channels * 4;
    // Float data wants the 18-byte fmt form (no extension bytes) and a fact
    // chunk with the frame count; readers warn about the bare 16-byte form.
    std::vector<uint8_t> out;
    out.reserve(58 + dataSize);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // Counts what follows this field: 4 for WAVE, 26 for fmt, 12 for fact and 8 for the data
    // header, plus the samples.
    put32(out, 50 + dataSize);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 18);
    put16(out, kFormatFloat);
    put16(out, channels);
    put32(out, uint32_t(audio.sampleRate));
    put32(out, uint32_t(audio.sampleRate) * channels * 4);
    put16(out, uint16_t(channels * 4));
    put16(out, 32);
    put16(out, 0);
    out.insert(out.end(), {'f', 'a', 'c', 't'});
    put32(out, 4);
    put32(out, frames);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, dataSize);
    for (uint32_t f = 0; f < frames; ++f)
        for (uint16_t ch = 0; ch < channels; ++ch)
        {
            uint32_t word = 0;
            std::memcpy(&word, &audio.channels[ch][f], 4);
            put32(out, word);
        }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    // A failed open also leaves the stream in a failed state, so one check covers both steps.
    if (!file)
    {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
