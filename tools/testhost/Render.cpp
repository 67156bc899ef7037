/*
 * Runs audio through a hosted plug-in block by block, and makes the test signals that can serve as
 * its input. Rendering sends the MIDI scheduled for a block just before processing that block, so
 * its events apply there. Signals are described by a kind and colon-separated numbers, and come
 * out as equally long channels at the requested rate.
 */
#include "Render.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>

AudioData renderThrough(PluginHost& host, const AudioData& input, const RenderOptions& options)
{
    const size_t channels = input.channels.size();
    const size_t frames = input.frames();
    // In-place rendering overwrites this copy, leaving the caller's input intact.
    AudioData work = input;
    AudioData output;
    output.sampleRate = input.sampleRate;
    output.channels.assign(channels, std::vector<float>(frames, 0.0f));

    int block = 0;
    // The block size must be positive or the loop would not advance. The last block may be
    // shorter: 1000 frames at 512 give blocks of 512 and 488.
    for (size_t start = 0; start < frames; start += size_t(options.blockSize), ++block)
    {
        const int32_t n = int32_t(std::min(frames - start, size_t(options.blockSize)));
        // With mono input the second pointer stays null.
        float* inputs[2] = {nullptr, nullptr};
        float* outputs[2] = {nullptr, nullptr};
        for (size_t ch = 0; ch < channels && ch < 2; ++ch)
        {
            inputs[ch] = work.channels[ch].data() + start;
            outputs[ch] = options.inPlace ? inputs[ch] : output.channels[ch].data() + start;
        }
        std::vector<MidiEventSpec> events;
        // Blocks count from 0; an event scheduled past the last block is never sent.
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
    // Splits at each colon: "sine:440:0.25" becomes "sine", "440" and "0.25". There is at least
    // one part, so parts[0] exists even for an empty string.
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t colon; (colon = signal.find(':', from)) != std::string::npos; from = colon + 1)
        parts.push_back(signal.substr(from, colon - from));
    parts.push_back(signal.substr(from));
    const size_t frames = size_t(std::llround(seconds * sampleRate));
    out.sampleRate = sampleRate;
    // Zeroed at full length before the kind is examined, so silence needs no more work and the
    // other kinds write only what sounds.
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
        // The fixed seed repeats the same noise on each call. One generator fills the channels in
        // turn, so they differ from each other.
        std::mt19937 generator(12345);
        std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
        for (auto& ch : out.channels)
            for (float& v : ch)
                v = float(amp) * uniform(generator);
        return true;
    }
    if (kind == "plucks" && parts.size() >= 2)
    {
        // Decaying tone bursts with silence between them, stepping through
        // an arpeggio on FREQ, so that echoes and gating can be heard.
        const double freq = std::atof(parts[1].c_str());
        const double amp = parts.size() >= 3 ? std::atof(parts[2].c_str()) : 0.5;
        const double every = parts.size() >= 4 ? std::atof(parts[3].c_str()) : 0.5;
        // The ring is capped at the spacing, so a note ends before the next begins; left out, it
        // is half the spacing.
        const double ring = std::min(every, parts.size() >= 5 ? std::atof(parts[4].c_str()) : every / 2.0);
        // Written as negated comparisons so that NaN is refused as well.
        if (!(freq > 0.0) || !(every > 0.0) || !(ring > 0.0))
        {
            error = "plucks needs a positive FREQ, EVERY and RING";
            return false;
        }
        const double steps[] = {1.0, 1.25, 1.5, 2.0, 1.5, 1.25};
        const double partials[] = {1.0, 0.3, 0.15};
        const double attack = 0.003;
        for (size_t i = 0; i < frames; ++i)
        {
            const double t = double(i) / sampleRate;
            // With EVERY 0.5 and RING 0.25, t = 1.1 falls in note 2 at age 0.1 and sounds at 1.5
            // times FREQ, while t = 1.3 has age 0.3 and stays silent. Note 6 starts the steps
            // again.
            const double note = std::floor(t / every);
            const double age = t - note * every;
            if (age >= ring)
                continue;
            // About 60 dB down over the ring, and exactly 0 at its end.
            const double envelope = std::min(1.0, age / attack) * std::exp(-6.9 * age / ring) * (1.0 - age / ring);
            const double pitch = freq * steps[size_t(note) % std::size(steps)];
            double v = 0.0;
            // Higher partials fade faster: the fundamental gets no extra decay, the third partial
            // a further factor of exp(-6) by the end of the ring. Using age in the sine starts
            // each note at phase zero.
            for (size_t h = 0; h < std::size(partials); ++h)
                v += partials[h] * std::exp(-3.0 * double(h) * age / ring) * std::sin(2.0 * M_PI * pitch * double(h + 1) * age);
            // 1.45, the partials' sum: a note peaks below AMP.
            const float sample = float(amp / 1.45 * envelope * v);
            for (auto& ch : out.channels)
                ch[i] = sample;
        }
        return true;
    }
    if (kind == "impulse")
    {
        // A duration that rounds to no frames leaves the channels empty, hence the check.
        for (auto& ch : out.channels)
            if (!ch.empty())
                ch[0] = 1.0f;
        return true;
    }
    if (kind == "silence")
        return true;
    error = "unknown signal " + signal + " (sine:FREQ[:AMP], plucks:FREQ[:AMP[:EVERY[:RING]]], noise[:AMP], impulse, silence)";
    return false;
}
