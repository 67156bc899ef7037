#pragma once
// A factory preset selected on an engine of its own and played over whole
// signals, block by block as the audio callback does.

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>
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

// Uniform white noise from the shared generator, seeded for repeatable runs.
inline std::vector<float> noiseSignal(size_t n, float amplitude, unsigned seed)
{
    std::srand(seed);
    std::vector<float> s(n);
    for (float& v : s)
        v = amplitude * (float(std::rand()) / float(RAND_MAX) * 2.0f - 1.0f);
    return s;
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

// Energy of a band of a spectrum and its energy-weighted centre frequency.
struct BandCentre
{
    double hz = 0.0;
    double energy = 0.0;
};

// Amplitude of a sine at `frequency` in a Hann-windowed signal.
inline double lineAmplitude(const std::vector<double>& windowed, double frequency)
{
    return 4.0 * std::sqrt(lineEnergy(windowed, frequency)) / double(windowed.size());
}

// Energy spectrum of a windowed signal, zero-padded to a power of two
// (radix-2 FFT): energy[k] lies at k x binHz.
struct Spectrum
{
    std::vector<double> energy;
    double binHz = 0.0;

    explicit Spectrum(const std::vector<double>& windowed)
    {
        size_t n = 1;
        while (n < windowed.size())
            n *= 2;
        std::vector<std::complex<double>> x(n);
        for (size_t i = 0; i < windowed.size(); ++i)
            x[i] = windowed[i];
        for (size_t i = 1, j = 0; i < n; ++i)
        {
            size_t bit = n >> 1;
            for (; j & bit; bit >>= 1)
                j ^= bit;
            j ^= bit;
            if (i < j)
                std::swap(x[i], x[j]);
        }
        for (size_t len = 2; len <= n; len *= 2)
        {
            const std::complex<double> step = std::polar(1.0, -2.0 * M_PI / double(len));
            for (size_t i = 0; i < n; i += len)
            {
                std::complex<double> w = 1.0;
                for (size_t k = 0; k < len / 2; ++k, w *= step)
                {
                    const std::complex<double> u = x[i + k], v = x[i + k + len / 2] * w;
                    x[i + k] = u + v;
                    x[i + k + len / 2] = u - v;
                }
            }
        }
        energy.resize(n / 2 + 1);
        for (size_t k = 0; k <= n / 2; ++k)
            energy[k] = std::norm(x[k]);
        binHz = 44100.0 / double(n);
    }

    // The frequency below which `fraction` of the energy between lowHz and
    // highHz lies.
    double quantile(double lowHz, double highHz, double fraction) const
    {
        const size_t lo = size_t(std::ceil(lowHz / binHz)), hi = size_t(highHz / binHz);
        double total = 0.0;
        for (size_t k = lo; k <= hi; ++k)
            total += energy[k];
        double sum = 0.0;
        for (size_t k = lo; k <= hi; ++k)
        {
            sum += energy[k];
            if (sum >= fraction * total)
                return double(k) * binHz;
        }
        return highHz;
    }

    // Energy between lowHz and highHz and its energy-weighted centre.
    BandCentre band(double lowHz, double highHz) const
    {
        BandCentre b;
        double weighted = 0.0;
        for (size_t k = size_t(std::ceil(lowHz / binHz)); k <= size_t(highHz / binHz); ++k)
        {
            b.energy += energy[k];
            weighted += energy[k] * double(k) * binHz;
        }
        b.hz = b.energy > 0.0 ? weighted / b.energy : 0.0;
        return b;
    }
};

// Frequency of samples [from, to) from their interpolated upward zero
// crossings; 0 with fewer than two.
inline double zeroCrossingHz(const std::vector<float>& s, size_t from, size_t to)
{
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0.0f && s[i] >= 0.0f)
        {
            const double at = double(i - 1) + double(s[i - 1]) / double(s[i - 1] - s[i]);
            if (first < 0.0)
                first = at;
            last = at;
            ++crossings;
        }
    return crossings >= 2 ? 44100.0 * double(crossings - 1) / (last - first) : 0.0;
}
