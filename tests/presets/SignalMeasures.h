#pragma once
// What a listener hears in a rendered signal: the level of one frequency,
// the strongest frequency in a band, a level over time and the period of
// its swing. All at 44.1 kHz.

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdlib>
#include <vector>

constexpr double kMeasureRate = 44100.0;

inline size_t samplesAt(double seconds)
{
    return size_t(seconds * kMeasureRate + 0.5);
}

// Amplitude of the component at `frequency` in samples [from, to), a Hann
// window keeping neighbouring tones out.
inline double toneAmplitude(const std::vector<float>& s, size_t from, size_t to, double frequency)
{
    // Phasors turned by one sample each step, for the tone and the window.
    const std::complex<double> toneStep = std::polar(1.0, -2.0 * M_PI * frequency / kMeasureRate);
    const std::complex<double> windowStep = std::polar(1.0, 2.0 * M_PI / double(to - from));
    std::complex<double> tone = std::polar(1.0, -2.0 * M_PI * frequency * double(from) / kMeasureRate);
    std::complex<double> window = 1.0;
    std::complex<double> sum = 0.0;
    double weights = 0.0;
    for (size_t i = from; i < to; ++i)
    {
        const double hann = 0.5 - 0.5 * window.real();
        sum += hann * double(s[i]) * tone;
        weights += hann;
        tone *= toneStep;
        window *= windowStep;
    }
    return 2.0 * std::abs(sum) / weights;
}

// The frequency of the strongest component between low and high, searched
// in `step` Hz steps.
inline double strongestFrequency(const std::vector<float>& s, size_t from, size_t to, double low, double high,
                                 double step = 1.0)
{
    double best = low, level = -1.0;
    for (double f = low; f <= high; f += step)
    {
        const double a = toneAmplitude(s, from, to, f);
        if (a > level)
            level = a, best = f;
    }
    return best;
}

// RMS level in consecutive windows of `window` samples.
inline std::vector<double> levelCurve(const std::vector<float>& s, size_t window)
{
    std::vector<double> curve;
    for (size_t start = 0; start + window <= s.size(); start += window)
    {
        double sum = 0.0;
        for (size_t i = start; i < start + window; ++i)
            sum += double(s[i]) * double(s[i]);
        curve.push_back(std::sqrt(sum / double(window)));
    }
    return curve;
}

// Normalised autocorrelation of `curve` from `first` on at `lag` entries.
inline double repeatScore(const std::vector<double>& curve, size_t first, size_t lag)
{
    double mean = 0.0;
    for (size_t i = first; i < curve.size(); ++i)
        mean += curve[i];
    mean /= double(curve.size() - first);
    double sum = 0.0, a2 = 0.0, b2 = 0.0;
    for (size_t i = first; i + lag < curve.size(); ++i)
    {
        const double a = curve[i] - mean, b = curve[i + lag] - mean;
        sum += a * b, a2 += a * a, b2 += b * b;
    }
    return sum / std::sqrt(a2 * b2 + 1e-30);
}

// The period, in entries of `curve` from `first` on, at which the curve
// repeats itself: the shortest lag between minLag and maxLag whose
// autocorrelation peaks at 0.9 or more of the best one there, so that a
// multiple of the period does not count as the period.
inline size_t repeatLag(const std::vector<double>& curve, size_t first, size_t minLag, size_t maxLag)
{
    std::vector<double> score;
    for (size_t lag = minLag; lag <= maxLag + 1 && first + lag < curve.size(); ++lag)
        score.push_back(repeatScore(curve, first, lag));
    double best = -2.0;
    for (double v : score)
        best = std::max(best, v);
    for (size_t i = 1; i + 1 < score.size(); ++i)
        if (score[i] >= score[i - 1] && score[i] >= score[i + 1] && score[i] >= 0.9 * best)
            return minLag + i;
    return minLag;
}

inline std::vector<float> noiseBurst(size_t n, float amplitude, unsigned seed)
{
    std::srand(seed);
    std::vector<float> s(n);
    for (float& v : s)
        v = amplitude * (float(std::rand()) / float(RAND_MAX) * 2.0f - 1.0f);
    return s;
}

// A sine whose amplitude follows `levels`, one level per `segment` seconds.
inline std::vector<float> steppedSine(double frequency, const std::vector<float>& levels, double segment)
{
    const size_t per = samplesAt(segment);
    std::vector<float> s(per * levels.size());
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = levels[i / per] * float(std::sin(2.0 * M_PI * frequency * double(i) / kMeasureRate));
    return s;
}
