#pragma once
// A factory preset selected on an engine of its own and played over whole
// signals, block by block as the audio callback does.

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/AKov.h"

struct PresetRender
{
    std::unique_ptr<AKov> engine;
    std::vector<float> outL;
    std::vector<float> outR;

    explicit PresetRender(uint64_t slot) : engine(new AKov(nullptr))
    {
        engine->createDspState();
        engine->selectProgram(slot, 1);
    }

    PresetRecord& record() { return *engine->currentRecord; }

    // Plays the stereo input through the preset in blocks of the engine's
    // block size; the output replaces outL and outR.
    void play(const std::vector<float>& inL, const std::vector<float>& inR)
    {
        const size_t n = inL.size();
        outL.assign(n, 0.0f);
        outR.assign(n, 0.0f);
        const size_t block = size_t(engine->currentBlockSize());
        for (size_t start = 0; start < n; start += block)
        {
            const size_t count = std::min(block, n - start);
            std::vector<float> l(inL.begin() + start, inL.begin() + start + count);
            std::vector<float> r(inR.begin() + start, inR.begin() + start + count);
            float* in[2] = {l.data(), r.data()};
            float* out[2] = {outL.data() + start, outR.data() + start};
            engine->applyPendingSliders();
            engine->dsp->processSamples(in, out, 2, count, 1, 44100.0f);
        }
    }

    void play(const std::vector<float>& mono) { play(mono, mono); }
};

inline std::vector<float> sineSignal(size_t n, float frequency, float amplitude)
{
    std::vector<float> s(n);
    for (size_t i = 0; i < n; ++i)
        s[i] = amplitude * float(std::sin(2.0 * M_PI * frequency * double(i) / 44100.0));
    return s;
}

inline std::vector<float> impulseSignal(size_t n, float amplitude)
{
    std::vector<float> s(n, 0.0f);
    s[0] = amplitude;
    return s;
}

// Root mean square of samples [from, to).
inline double rms(const std::vector<float>& s, size_t from, size_t to)
{
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += double(s[i]) * double(s[i]);
    return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

// Samples [from, to) under a Hann window, for the line measurements below.
inline std::vector<double> hannWindowed(const std::vector<float>& s, size_t from, size_t to)
{
    std::vector<double> w(to - from);
    for (size_t i = 0; i < w.size(); ++i)
        w[i] = double(s[from + i]) * (0.5 - 0.5 * std::cos(2.0 * M_PI * double(i) / double(w.size())));
    return w;
}

// Energy of a windowed signal at `frequency` (Goertzel).
inline double lineEnergy(const std::vector<double>& windowed, double frequency)
{
    const double c = 2.0 * std::cos(2.0 * M_PI * frequency / 44100.0);
    double s1 = 0.0, s2 = 0.0;
    for (double x : windowed)
    {
        const double s0 = x + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - c * s1 * s2;
}

// The energy of a band of a windowed signal's spectrum and its
// energy-weighted centre frequency, from lines half the resolution apart.
struct BandCentre
{
    double hz = 0.0;
    double energy = 0.0;
};

inline BandCentre bandCentre(const std::vector<double>& windowed, double lowHz, double highHz)
{
    const double step = 44100.0 / double(windowed.size()) / 2.0;
    BandCentre b;
    double weighted = 0.0;
    for (double f = lowHz; f <= highHz; f += step)
    {
        const double e = lineEnergy(windowed, f);
        b.energy += e;
        weighted += e * f;
    }
    b.hz = b.energy > 0.0 ? weighted / b.energy : 0.0;
    return b;
}
