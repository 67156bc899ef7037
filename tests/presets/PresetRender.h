#pragma once
// A factory preset selected on an engine of its own and played over whole
// signals, block by block as the audio callback does.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/AKov.h"
#include "tests/presets/SignalMeasures.h"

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

    // Selected at a host block size of its own.
    PresetRender(uint64_t slot, int blockSize) : engine(new AKov(nullptr))
    {
        engine->createDspState();
        engine->setBlockSize(blockSize);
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

// The energy of a band of a spectrum and its energy-weighted centre frequency.
struct BandCentre
{
    double hz = 0.0;
    double energy = 0.0;
};

// Energy spectrum of samples [from, to): of the longest power of two of
// samples from `from`, Hann-windowed.
struct Spectrum
{
    std::vector<double> energy;
    double binHz = 0.0;

    Spectrum(const std::vector<float>& s, size_t from, size_t to)
    {
        size_t n = 1;
        while (2 * n <= to - from)
            n *= 2;
        energy = powerSpectrum(s, from, n);
        binHz = kMeasureRate / double(n);
    }

    // The frequency below which `fraction` of the energy between lowHz and
    // highHz lies.
    double quantile(double lowHz, double highHz, double fraction) const
    {
        const BandCentre all = band(lowHz, highHz);
        double sum = 0.0;
        for (size_t k = first(lowHz); k <= last(highHz); ++k)
        {
            sum += energy[k];
            if (sum >= fraction * all.energy)
                return double(k) * binHz;
        }
        return highHz;
    }

    BandCentre band(double lowHz, double highHz) const
    {
        BandCentre b;
        double weighted = 0.0;
        for (size_t k = first(lowHz); k <= last(highHz); ++k)
        {
            b.energy += energy[k];
            weighted += energy[k] * double(k) * binHz;
        }
        b.hz = b.energy > 0.0 ? weighted / b.energy : 0.0;
        return b;
    }

private:
    size_t first(double hz) const { return size_t(std::ceil(hz / binHz)); }
    size_t last(double hz) const { return std::min(energy.size() - 1, size_t(hz / binHz)); }
};

// Mean frequency of a sine over samples [from, to), from the spacing of its
// zero crossings; 0 with fewer than two.
inline double zeroCrossingHz(const std::vector<float>& s, size_t from, size_t to)
{
    const std::vector<double> cents = pitchCents(s, from, to, 1.0);
    double periods = 0.0;
    for (double c : cents)
        periods += 1.0 / std::exp2(c / 1200.0);
    return cents.empty() ? 0.0 : double(cents.size()) / periods;
}

inline size_t samplesAtMs(double ms)
{
    return size_t(ms * 0.001 * 44100.0 + 0.5);
}

// Largest magnitude within widthMs of ms.
inline double peakNear(const std::vector<float>& s, double ms, double widthMs)
{
    const size_t from = samplesAtMs(std::max(0.0, ms - widthMs));
    const size_t to = std::min(s.size(), samplesAtMs(ms + widthMs) + 1);
    double peak = 0.0;
    for (size_t i = from; i < to; ++i)
        peak = std::max(peak, double(std::fabs(s[i])));
    return peak;
}

// A sine for the first `seconds`, silence after.
inline std::vector<float> toneBurst(size_t n, float frequency, float amplitude, double seconds)
{
    std::vector<float> s = sineSignal(n, frequency, amplitude);
    for (size_t i = std::min(n, size_t(seconds * 44100.0)); i < n; ++i)
        s[i] = 0.0f;
    return s;
}

// The lag in [fromLag, toLag] at which `series`, less its mean, best
// matches itself.
inline size_t repeatLag(std::vector<double> series, size_t fromLag, size_t toLag)
{
    double mean = 0.0;
    for (double v : series)
        mean += v;
    mean /= double(series.size());
    for (double& v : series)
        v -= mean;
    double best = -1e300;
    size_t bestLag = fromLag;
    for (size_t lag = fromLag; lag <= toLag && lag < series.size(); ++lag)
    {
        double sum = 0.0;
        for (size_t i = 0; i + lag < series.size(); ++i)
            sum += series[i] * series[i + lag];
        sum /= double(series.size() - lag);
        if (sum > best)
        {
            best = sum;
            bestLag = lag;
        }
    }
    return bestLag;
}
