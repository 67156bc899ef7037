#include "Render.h"

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

AudioData renderThrough(PluginHost& host, const AudioData& input, const RenderOptions& options)
{
    const size_t channels = input.channels.size();
    const size_t frames = input.frames();
    AudioData work = input;
    AudioData output;
    output.sampleRate = input.sampleRate;
    output.channels.assign(channels, std::vector<float>(frames, 0.0f));

    int block = 0;
    for (size_t start = 0; start < frames; start += size_t(options.blockSize), ++block)
    {
        const int32_t n = int32_t(std::min(frames - start, size_t(options.blockSize)));
        float* inputs[2] = {nullptr, nullptr};
        float* outputs[2] = {nullptr, nullptr};
        for (size_t ch = 0; ch < channels && ch < 2; ++ch)
        {
            inputs[ch] = work.channels[ch].data() + start;
            outputs[ch] = options.inPlace ? inputs[ch] : output.channels[ch].data() + start;
        }
        std::vector<MidiEventSpec> events;
        for (const ScheduledMidi& m : options.midi)
            if (m.block == block)
                events.push_back(m.event);
        if (!events.empty())
            host.sendMidi(events);
        host.process(inputs, options.inPlace ? inputs : outputs, n);
    }
    if (options.inPlace)
        for (size_t ch = 0; ch < channels; ++ch)
            output.channels[ch] = work.channels[ch];
    return output;
}

bool generateSignal(const std::string& signal, double sampleRate, int channels, double seconds, AudioData& out, std::string& error)
{
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t colon; (colon = signal.find(':', from)) != std::string::npos; from = colon + 1)
        parts.push_back(signal.substr(from, colon - from));
    parts.push_back(signal.substr(from));
    const size_t frames = size_t(std::llround(seconds * sampleRate));
    out.sampleRate = sampleRate;
    out.channels.assign(size_t(channels), std::vector<float>(frames, 0.0f));
    const std::string& kind = parts[0];
    if (kind == "sine" && parts.size() >= 2)
    {
        const double freq = std::atof(parts[1].c_str());
        const double amp = parts.size() >= 3 ? std::atof(parts[2].c_str()) : 0.5;
        for (size_t i = 0; i < frames; ++i)
        {
            const float v = float(amp * std::sin(2.0 * M_PI * freq * double(i) / sampleRate));
            for (auto& ch : out.channels)
                ch[i] = v;
        }
        return true;
    }
    if (kind == "noise")
    {
        const double amp = parts.size() >= 2 ? std::atof(parts[1].c_str()) : 0.5;
        std::mt19937 generator(12345);
        std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
        for (auto& ch : out.channels)
            for (float& v : ch)
                v = float(amp) * uniform(generator);
        return true;
    }
    if (kind == "impulse")
    {
        for (auto& ch : out.channels)
            if (!ch.empty())
                ch[0] = 1.0f;
        return true;
    }
    if (kind == "silence")
        return true;
    error = "unknown signal " + signal + " (sine:FREQ[:AMP], noise[:AMP], impulse, silence)";
    return false;
}
