#pragma once
// The power law's pow, faster than the library's and, where it answers, the
// very float the library's pow rounds to. It computes 2^(e log2 x) in double
// from two tables and short series with a proven error bound, and answers
// only when its result lies farther than that bound from the midpoint
// between two floats: the exact value, and the library's value near it, then
// round to the same float. Otherwise the caller makes the library call.
//
// Why the bound holds (errors relative, u = 2^-53):
// - log2 of a float x = 2^k m, m in [0.75, 1.5), over 256 intervals of m:
//   r = m c - 1 is exact (m and c have 24 bits, so m c fits a double, and it
//   lies within 2^-8 of 1). The series to r^5 leaves r^5/6 < 2^-42.58, its
//   evaluation 3.1u; T = -log2 c is within 1.01u. The two intervals next to
//   1 take c = 1, T = 0, so the parts stay small against the sum L
//   (|T|, |k + T| <= 1.5|L|, |q| <= 0.51|L|): L within 2^-42.5.
// - 2^t, t = n/256 + f with f exact, |f| <= 1/512: the series to f^3 leaves
//   2^-42.69, the table and the sums and products 4u: within 2^-42.6.
// - x^e: t = e L is within 2^-42.48|t|, so the result is within
//   2^-43|t| + 2^-42.6. With the exponent itself a power b^s (w = s log2 b
//   made the same way) that exponent is within 2^-43|w| + 2^-42.6, which
//   adds ln 2 |t| times as much.
// - The library's pow is taken as within 4 ulps (it documents under one),
//   also for the exponent it makes first, which adds ln 2 |t| 2^-50.
// In all the answer and the library's double differ by less than
// (|t| (709|w| + 1964) + 1449) u times the answer; the margin checked
// against the distance to the float rounding midpoint, in the answer's ulps,
// is (|t| (800 W + 2200) + 1600) with W >= |w|.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace fastpow
{
// The tables are made in long double at compile time; the bound needs them
// to well under a unit of a double. Where long double is no wider than
// double (ARM Macs, for one), every answer is left to the library.
constexpr bool kAvailable = std::numeric_limits<long double>::digits >= 64;

// c = 1/centre to float precision and T = -log2 c for the 256 intervals of
// m: 128 of width 2^-9 over [0.75, 1), 128 of width 2^-8 over [1, 1.5),
// indexed by the top eight bits of x's bits less those of 0.75f.
struct LogInterval
{
    double invCentre;
    double log2Centre;
};

constexpr long double kLn2Long = 0.693147180559945309417232121458176568L;

// ln c for c in [2/3, 4/3], by 2 atanh((c - 1)/(c + 1)) in long double.
constexpr long double lnLong(long double c)
{
    const long double z = (c - 1.0L) / (c + 1.0L);
    const long double z2 = z * z;
    long double term = z;
    long double sum = 0.0L;
    for (int n = 1; n < 80; n += 2)
    {
        sum += term / n;
        term *= z2;
    }
    return 2.0L * sum;
}

// e^x for x in [0, ln 2), by its series in long double.
constexpr long double expLong(long double x)
{
    long double term = 1.0L;
    long double sum = 1.0L;
    for (int n = 1; n < 40; ++n)
    {
        term *= x / n;
        sum += term;
    }
    return sum;
}

constexpr std::array<LogInterval, 256> makeLogTable()
{
    std::array<LogInterval, 256> t{};
    for (int i = 0; i < 256; ++i)
    {
        const double centre = i < 128 ? 0.75 + (i + 0.5) / 512.0 : 1.0 + (i - 128 + 0.5) / 256.0;
        // The two intervals next to 1 keep the whole logarithm in the series.
        const float c = (i == 127 || i == 128) ? 1.0f : float(1.0 / centre);
        t[std::size_t(i)] = {double(c), double(-lnLong(c) / kLn2Long)};
    }
    return t;
}

// 2^(j/256).
constexpr std::array<double, 256> makeExp2Table()
{
    std::array<double, 256> t{};
    for (int j = 0; j < 256; ++j)
        t[std::size_t(j)] = double(expLong(kLn2Long * j / 256.0L));
    return t;
}

inline constexpr std::array<LogInterval, 256> kLogTable = makeLogTable();
inline constexpr std::array<double, 256> kExp2Table = makeExp2Table();

// log2(1+r)/r = sum of (-r)^(k-1)/(k ln 2); 2^f = sum of (f ln 2)^k/k!.
constexpr double kInvLn2 = 0x1.71547652b82fep0;
constexpr double kLn2 = 0x1.62e42fefa39efp-1;
constexpr double kLog1 = kInvLn2;
constexpr double kLog2 = -kInvLn2 / 2.0;
constexpr double kLog3 = kInvLn2 / 3.0;
constexpr double kLog4 = -kInvLn2 / 4.0;
constexpr double kLog5 = kInvLn2 / 5.0;
constexpr double kExp1 = kLn2;
constexpr double kExp2 = kLn2 * kLn2 / 2.0;
constexpr double kExp3 = kLn2 * kLn2 * kLn2 / 6.0;

// Is x a positive normal float (not zero, subnormal, infinite or NaN)?
inline bool isPositiveNormal(float x)
{
    return std::bit_cast<uint32_t>(x) - 0x00800000u < 0x7F000000u;
}

// Is x a normal float in (0, 1)?
inline bool isNormalBelowOne(float x)
{
    return std::bit_cast<uint32_t>(x) - 0x00800000u < 0x3F000000u;
}

// log2 of a positive normal float, within 2^-42.5.
inline double log2Of(float x)
{
    const uint32_t bits = std::bit_cast<uint32_t>(x);
    const uint32_t offset = bits - 0x3F400000u; // 0.75f
    const int32_t k = int32_t(offset) >> 23;
    const LogInterval& e = kLogTable[(offset >> 15) & 255u];
    const float m = std::bit_cast<float>(bits - (uint32_t(k) << 23));
    const double r = double(m) * e.invCentre - 1.0;
    const double r2 = r * r;
    const double q = r * ((kLog1 + r * kLog2) + r2 * ((kLog3 + r * kLog4) + r2 * kLog5));
    return (double(k) + e.log2Centre) + q;
}

// 2^t for t in [-160, 70], within 2^-42.6.
inline double exp2Of(double t)
{
    constexpr double kShift = 0x1.8p52;
    const double shifted = t * 256.0 + kShift;
    // The low word of shifted holds t * 256 rounded to an integer.
    const int32_t n = int32_t(uint32_t(std::bit_cast<uint64_t>(shifted)));
    const double f = t - (shifted - kShift) * (1.0 / 256.0);
    const double p = (1.0 + f * kExp1) + (f * f) * (kExp2 + f * kExp3);
    const double scale = std::bit_cast<double>(uint64_t(1023 + (n >> 8)) << 52);
    return kExp2Table[std::size_t(n & 255)] * p * scale;
}

// x^e as float, given l = log2 x < 0, e >= 0 and W, a bound on the |w| the
// exponent was made from (0 for an exact one), when that can be shown.
inline bool raiseBelowOne(double l, double e, double w, float& out)
{
    const double t = e * l;
    if (t >= -125.9)
    {
        const double v = exp2Of(t);
        const double margin = -t * (800.0 * w + 2200.0) + 1600.0;
        const int64_t fromMidpoint = int64_t(std::bit_cast<uint64_t>(v) & 0x1FFFFFFFu) - 0x10000000;
        if (double(fromMidpoint < 0 ? -fromMidpoint : fromMidpoint) <= margin)
            return false;
        out = float(v);
        return true;
    }
    if (t < -152.0)
    {
        // Below half the smallest subnormal float: the library's result
        // rounds to zero, with or without flushing.
        out = 0.0f;
        return true;
    }
    // Results in or near the subnormal floats go to the library.
    return false;
}

// min(float(std::pow(double(x), e)), 1.0f), for x > 0 and e >= 0 (infinity
// included), when it can be shown; false for the caller to call pow.
inline bool powerClamped(float x, double e, float& out)
{
    if (!kAvailable || !(e >= 0.0))
        return false;
    if (isNormalBelowOne(x))
        return raiseBelowOne(log2Of(x), e, 0.0, out);
    if (!isPositiveNormal(x))
        return false;
    // x^e >= 1 and the library gets within a few ulps of it: clamped.
    out = 1.0f;
    return true;
}

// b^s for b > 0, within the bound above, for powerOfPowerClamped; false
// where that is not shown to work (the caller makes the double pow).
inline bool powerExponent(float b, float s, double& e)
{
    const uint32_t sMagnitude = std::bit_cast<uint32_t>(s) & 0x7FFFFFFFu;
    if (!kAvailable || !isPositiveNormal(b) || !(sMagnitude == 0 || isPositiveNormal(std::bit_cast<float>(sMagnitude))))
        return false;
    const double w = double(s) * log2Of(b);
    if (!(w >= -64.0 && w <= 64.0))
        return false;
    e = exp2Of(w);
    return true;
}

// min(float(std::pow(double(x), std::pow(double(b), double(s)))), 1.0f)
// for x > 0, given e from powerExponent(b, s, e), when it can be shown.
inline bool powerOfPowerClamped(float x, double e, float& out)
{
    if (!kAvailable)
        return false;
    if (isNormalBelowOne(x))
    {
        // |w| = |log2 e| lies within 1 of e's binary exponent.
        const int64_t binade = int64_t(std::bit_cast<uint64_t>(e) >> 52) - 1023;
        const double w = double(binade < 0 ? -binade : binade) + 1.0;
        return raiseBelowOne(log2Of(x), e, w, out);
    }
    if (!isPositiveNormal(x))
        return false;
    // x >= 1, and b^s is never negative nor NaN here.
    out = 1.0f;
    return true;
}
} // namespace fastpow
