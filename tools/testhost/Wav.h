#pragma once
// Reading and writing WAV files: PCM 16/24/32-bit and 32-bit float in,
// 32-bit float out (exact for every format read).

#include <string>
#include <vector>

struct AudioData
{
    double sampleRate = 44100.0;
    std::vector<std::vector<float>> channels;

    size_t frames() const { return channels.empty() ? 0 : channels[0].size(); }
};

bool readWav(const std::string& path, AudioData& audio, std::string& error);
bool writeWav(const std::string& path, const AudioData& audio, std::string& error);
