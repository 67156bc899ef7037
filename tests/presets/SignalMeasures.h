#pragma once
// What a listener hears in a rendered preset: level envelopes, the rate at
// which something swings or the period at which it repeats, the pitch of a
// sine, the level of a spectral line or a band, the strongest line in a band.

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <vector>

constexpr double kMeasureRate = 44100.0;

// RMS over 5 ms windows, one value per millisecond, over samples [from, to).
inline std::vector<double> rmsEnvelope(const std::vector<float>& s, size_t from, size_t to)
{
    const size_t window = 220;
    const size_t hop = 44;
    std::vector<double> env;
    for (size_t i = from; i + window <= to; i += hop)
    {
        double sum = 0.0;
        for (size_t j = i; j < i + window; ++j)
            sum += double(s[j]) * double(s[j]);
        env.push_back(std::sqrt(sum / double(window)));
    }
    return env;
}

// Rate in Hz at which a curve sampled at `pointsPerSecond` swings about its
// mean: upward crossings with a hysteresis of a tenth of its range.
inline double swingRate(const std::vector<double>& curve, double pointsPerSecond)
{
    if (curve.size() < 2)
        return 0.0;
    const auto [lo, hi] = std::minmax_element(curve.begin(), curve.end());
    const double mean = 0.5 * (*lo + *hi);
    const double band = 0.1 * (*hi - *lo);
    std::vector<size_t> ups;
    bool below = curve[0] < mean;
    for (size_t i = 1; i < curve.size(); ++i)
    {
        if (below && curve[i] > mean + band)
        {
            ups.push_back(i);
            below = false;
        }
        else if (!below && curve[i] < mean - band)
            below = true;
    }
    if (ups.size() < 2)
        return 0.0;
    return double(ups.size() - 1) * pointsPerSecond / double(ups.back() - ups.front());
}

// Pitch of a sine in cents against `reference`, one value per period, from
// the spacing of its upward zero crossings; `times` receives the crossing
// times in seconds.
inline std::vector<double> pitchCents(const std::vector<float>& s, size_t from, size_t to, double reference,
                                      std::vector<double>* times = nullptr)
{
    std::vector<double> crossings;
    for (size_t i = std::max<size_t>(from, 1); i < to; ++i)
        if (s[i - 1] < 0.0f && s[i] >= 0.0f)
            crossings.push_back(double(i - 1) + double(s[i - 1]) / double(s[i - 1] - s[i]));
    std::vector<double> cents;
    for (size_t k = 1; k < crossings.size(); ++k)
    {
        const double hz = kMeasureRate / (crossings[k] - crossings[k - 1]);
        cents.push_back(1200.0 * std::log2(hz / reference));
        if (times != nullptr)
            times->push_back(crossings[k] / kMeasureRate);
    }
    return cents;
}

// Amplitude of the component at `hz` over samples [from, to), Hann-windowed.
// Phasors turned by one sample each step stand for the tone and the window.
inline double lineAmplitude(const std::vector<float>& s, size_t from, size_t to, double hz)
{
    const std::complex<double> toneStep = std::polar(1.0, -2.0 * M_PI * hz / kMeasureRate);
    const std::complex<double> windowStep = std::polar(1.0, 2.0 * M_PI / double(to - from));
    std::complex<double> tone = std::polar(1.0, -2.0 * M_PI * hz * double(from) / kMeasureRate);
    std::complex<double> window = 1.0;
    std::complex<double> sum = 0.0;
    double weight = 0.0;
    for (size_t i = from; i < to; ++i)
    {
        const double w = 0.5 - 0.5 * window.real();
        sum += double(s[i]) * w * tone;
        weight += w;
        tone *= toneStep;
        window *= windowStep;
    }
    return 2.0 * std::abs(sum) / weight;
}

// Power spectrum of 2^k samples from `from`, Hann-windowed; bin b is
// b x rate / n Hz.
inline std::vector<double> powerSpectrum(const std::vector<float>& s, size_t from, size_t n)
{
    std::vector<std::complex<double>> a(n);
    for (size_t i = 0; i < n; ++i)
        a[i] = double(s[from + i]) * (0.5 - 0.5 * std::cos(2.0 * M_PI * double(i) / double(n)));
    for (size_t i = 1, j = 0; i < n; ++i)
    {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1)
    {
        const std::complex<double> step = std::polar(1.0, -2.0 * M_PI / double(len));
        for (size_t i = 0; i < n; i += len)
        {
            std::complex<double> w = 1.0;
            for (size_t j = 0; j < len / 2; ++j)
            {
                const std::complex<double> u = a[i + j];
                const std::complex<double> v = a[i + j + len / 2] * w;
                a[i + j] = u + v;
                a[i + j + len / 2] = u - v;
                w *= step;
            }
        }
    }
    std::vector<double> power(n / 2);
    for (size_t b = 0; b < n / 2; ++b)
        power[b] = std::norm(a[b]);
    return power;
}

// Mean power per bin between two frequencies, in dB.
inline double bandLevelDb(const std::vector<double>& power, size_t n, double loHz, double hiHz)
{
    const size_t lo = size_t(loHz * double(n) / kMeasureRate);
    const size_t hi = size_t(hiHz * double(n) / kMeasureRate);
    double sum = 0.0;
    for (size_t b = lo; b < hi; ++b)
        sum += power[b];
    return 10.0 * std::log10(sum / double(hi - lo) + 1e-30);
}

inline double correlation(const std::vector<double>& a, const std::vector<double>& b)
{
    const size_t n = std::min(a.size(), b.size());
    double ma = 0.0, mb = 0.0;
    for (size_t i = 0; i < n; ++i)
    {
        ma += a[i];
        mb += b[i];
    }
    ma /= double(n);
    mb /= double(n);
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (size_t i = 0; i < n; ++i)
    {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    return ab / std::sqrt(aa * bb + 1e-300);
}

inline size_t samplesAt(double seconds)
{
    return size_t(seconds * kMeasureRate + 0.5);
}

// The frequency of the strongest component between low and high, searched
// in `step` Hz steps.
inline double strongestFrequency(const std::vector<float>& s, size_t from, size_t to, double low, double high,
                                 double step = 1.0)
{
    double best = low, level = -1.0;
    for (double f = low; f <= high; f += step)
    {
        const double a = lineAmplitude(s, from, to, f);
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

// A sine whose amplitude follows `levels`, one level per `segment` seconds.
inline std::vector<float> steppedSine(double frequency, const std::vector<float>& levels, double segment)
{
    const size_t per = samplesAt(segment);
    std::vector<float> s(per * levels.size());
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = levels[i / per] * float(std::sin(2.0 * M_PI * frequency * double(i) / kMeasureRate));
    return s;
}
