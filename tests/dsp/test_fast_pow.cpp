// The power law's own pow against the library's: the error bounds its
// answers rest on, and bit for bit the same floats over millions of inputs
// from the ranges the bank uses and their edges, with and without flushing.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/NoDenormals.h"
#include "engine/dsp/FastPow.h"
#include "engine/dsp/FastPowBlock.h"
#include "tests/dsp/DspFixture.h"

namespace
{
constexpr long double kU = 0x1p-53L;

// The power law as plain library calls.
float plainLaw(float y, double e, bool negativePower)
{
    if (y > 0.0f)
    {
        if (e != 1.0)
            y = float(std::pow(double(y), e));
    }
    else if (y < 0.0f)
    {
        y = e == 1.0 ? -y : float(std::pow(double(-y), e));
        if (!negativePower)
            y = -y;
    }
    return y > 1.0f ? 1.0f : (y < -1.0f ? -1.0f : y);
}

float plainModulatedLaw(float y, float power, float sum)
{
    return plainLaw(y, std::pow(std::fabs(double(power)), double(sum)), power < 0.0f);
}

float bitsToFloat(uint32_t b) { return std::bit_cast<float>(b); }

// True while the engine's flush mode is on: a subnormal then reads as zero.
bool flushing()
{
    volatile float tiny = 1e-40f;
    return tiny * 1.0f == 0.0f;
}

bool isSubnormal(float x)
{
    const uint32_t bits = std::bit_cast<uint32_t>(x);
    return (bits & 0x7F800000u) == 0 && (bits & 0x007FFFFFu) != 0;
}

// Inputs below 1 the way the law sees them: every binade from the smallest
// normal float up, uniform in (0, 1), next to 1, and next to the log table's
// interval edges.
struct InputDraw
{
    std::mt19937_64 rng{0x5eed};

    float operator()()
    {
        const uint64_t r = rng();
        switch (r % 4)
        {
        case 0:
            return bitsToFloat(uint32_t(0x00800000u + (r >> 8) % (0x3F800000u - 0x00800000u)));
        case 1:
            return float((r >> 11) * 0x1p-53) + 0x1p-40f;
        case 2:
            return bitsToFloat(uint32_t(0x3F800000u - 1u - (r >> 8) % 4096u));
        default:
        {
            // An interval edge of m in [0.75, 1.5) a few ulps either side, in
            // a random binade.
            const uint32_t edge = 0x3F400000u + uint32_t((r >> 8) % 256u) * 0x8000u;
            const int32_t ulps = int32_t((r >> 20) % 9u) - 4;
            const int32_t binade = -int32_t((r >> 32) % 60u);
            return bitsToFloat(uint32_t(int32_t(edge) + ulps + binade * 0x800000));
        }
        }
    }
};

// The fast path's answers over a run, each of them checked.
struct Answers
{
    int64_t asked = 0;
    int64_t answered = 0;

    // False when the fast path answered a float other than the library's.
    bool agree(bool fast, float v, float plain)
    {
        ++asked;
        answered += fast ? 1 : 0;
        return !fast || std::bit_cast<uint32_t>(v) == std::bit_cast<uint32_t>(plain);
    }

    void expectMostAnswered() const
    {
        if (fastpow::kAvailable)
            EXPECT_GT(answered, asked * 9 / 10) << "the library is left the rare cases and the subnormal results";
        else
            EXPECT_EQ(answered, 0);
    }
};

// Runs body under the engine's flush-to-zero mode and without it.
template <typename Body>
void inBothModes(Body body)
{
    body();
    const ScopedNoDenormalsMode noDenormals;
    body();
}
} // namespace

TEST(FastPow, TablesAreWithinTheirBounds)
{
    if (!fastpow::kAvailable)
        GTEST_SKIP() << "no long double wider than double: the library answers";
    for (int i = 0; i < 256; ++i)
    {
        SCOPED_TRACE(i);
        const fastpow::LogInterval& e = fastpow::kLogTable[size_t(i)];
        EXPECT_EQ(double(float(e.invCentre)), e.invCentre) << "24 bits, so that m c is exact";
        const long double exact = -std::log2(static_cast<long double>(e.invCentre));
        EXPECT_LE(std::fabs(static_cast<long double>(e.log2Centre) - exact), 1.01L * kU * std::fabs(exact));
        // Both ends of the interval stay within 2^-8 of 1 after the reduction.
        const float lo = bitsToFloat(0x3F400000u + uint32_t(i) * 0x8000u);
        const float hi = bitsToFloat(0x3F400000u + uint32_t(i) * 0x8000u + 0x7FFFu);
        EXPECT_LT(std::fabs(double(lo) * e.invCentre - 1.0), 0x1p-8);
        EXPECT_LT(std::fabs(double(hi) * e.invCentre - 1.0), 0x1p-8);
    }
    for (int j = 0; j < 256; ++j)
    {
        const long double exact = std::exp2(static_cast<long double>(j) / 256.0L);
        EXPECT_LE(std::fabs(static_cast<long double>(fastpow::kExp2Table[size_t(j)]) - exact), 1.01L * kU * exact) << j;
    }
}

TEST(FastPow, LogAndExpAreWithinTheBoundsTheAnswersRestOn)
{
    if (!fastpow::kAvailable)
        GTEST_SKIP() << "no long double wider than double: the library answers";
    InputDraw draw;
    std::uniform_real_distribution<double> anyT(-160.0, 70.0);
    long double worstLog = 0.0L, worstExp = 0.0L;
    for (int i = 0; i < 1000000; ++i)
    {
        // Above 1 too: the base of a modulated power may be.
        const float x = i % 2 == 0 ? draw() : 1.0f / draw();
        if (!fastpow::isPositiveNormal(x))
            continue;
        const long double exact = std::log2(static_cast<long double>(x));
        if (exact != 0.0L)
            worstLog = std::max(worstLog, std::fabs((fastpow::log2Of(x) - exact) / exact));
        const double t = i % 3 == 0 ? anyT(draw.rng) : anyT(draw.rng) * 0x1p-40;
        const long double power = std::exp2(static_cast<long double>(t));
        worstExp = std::max(worstExp, std::fabs((fastpow::exp2Of(t) - power) / power));
    }
    EXPECT_LE(worstLog, std::exp2(-42.5L));
    EXPECT_LE(worstExp, std::exp2(-42.6L));
}

TEST(FastPow, RaisesBitForBitAsTheLibrary)
{
    // Exponents of the bank's power laws and about them, and the extremes
    // a modulated power reaches.
    std::vector<double> exponents = {0.0, 1e-7, 0.1, 0.2518889, 0.4, 0.5, 0.5002, 0.7, 0.75, 0.8, 0.9,
                                     1.1, 1.3, 1.4, 2.0, 3.52, 5.0, 5.059, 10.0, 20.0, 40.0, 50.0,
                                     60.0, 1000.0, 7.1e6, 1e300, INFINITY};
    InputDraw draw;
    std::uniform_real_distribution<double> around(0.1, 10.0);
    for (int i = 0; i < 100; ++i)
        exponents.push_back(around(draw.rng));
    for (int i = 0; i < 100; ++i)
        exponents.push_back(double(float(around(draw.rng))));
    inBothModes([&] {
        Answers answers;
        for (const double e : exponents)
            for (int i = 0; i < 12000; ++i)
            {
                const float x = i == 0 ? FLT_MIN : (i == 1 ? 1.0f : (i == 2 ? 2.5f : draw()));
                const float plain = std::fmin(float(std::pow(double(x), e)), 1.0f);
                float v = 0.0f;
                const bool fast = fastpow::powerClamped(x, e, v);
                ASSERT_TRUE(answers.agree(fast, v, plain))
                    << std::hexfloat << "x " << x << " e " << e << " pow " << std::pow(double(x), e) << " got " << v;
            }
        answers.expectMostAnswered();
    });
}

TEST(FastPow, RaisesToAModulatedPowerBitForBitAsTheTwoLibraryCalls)
{
    // Bases of the bank's modulated power laws, and bases and sums over the
    // ranges the bank's modulation reaches.
    std::vector<float> bases = {0.3007f, 0.5f, 0.7f, 0.75f, 1.0f, 1.00005f, 1.4f, 2.0f, 4.0f, 10.0f, 40.0f};
    InputDraw draw;
    std::uniform_real_distribution<double> logBase(-27.0, 27.0);
    for (int i = 0; i < 40; ++i)
        bases.push_back(float(std::exp2(logBase(draw.rng))));
    std::uniform_real_distribution<float> anySum(-12.0f, 12.0f);
    std::uniform_real_distribution<float> smallSum(-0.01f, 0.01f);
    inBothModes([&] {
        Answers answers;
        for (const float b : bases)
            for (int i = 0; i < 50000; ++i)
            {
                const float s = i % 50 == 0 ? 0.0f : (i % 4 == 0 ? smallSum(draw.rng) : anySum(draw.rng));
                const float x = draw();
                double e;
                if (!fastpow::powerExponent(b, s, e))
                    continue;
                // As the law does it: pow(v, 1) is v itself.
                const double power = std::pow(double(b), double(s));
                const float plain = std::fmin(power == 1.0 ? x : float(std::pow(double(x), power)), 1.0f);
                float v = 0.0f;
                const bool fast = fastpow::powerOfPowerClamped(x, e, v);
                ASSERT_TRUE(answers.agree(fast, v, plain))
                    << std::hexfloat << "x " << x << " b " << b << " s " << s << " b^s " << power << " got " << v;
            }
        answers.expectMostAnswered();
    });
}

TEST(FastPow, PowerSampleMatchesThePlainLawOnBothChannelsAndModes)
{
    // Signs, zeros, inputs above 1, a subnormal, NaN; modulated and plain
    // steps in turn on one module, channels repeating each other or not,
    // so that every path of the memo is taken.
    const float inputs[] = {0.3f, -0.3f, 0.0f, -0.0f, 1.0f, -1.5f, 2.0f, 1e-40f, NAN, 0.999f, -1e-20f};
    const float powers[] = {2.0f, -2.0f, 0.5f, 1.0f, -1.0f, 40.0f, 0.0f, 1e-30f};
    const float sums[] = {0.0f, 1.0f, -0.5f, 0.25f, 30.0f, -30.0f, 1e-40f};
    inBothModes([&] {
        for (const float power : powers)
        {
            auto f = DspFixture::make();
            f->rec.processType[0] = kProcessPower;
            f->rec.power[0] = power;
            int step = 0;
            for (const float sum : sums)
                for (const float y : inputs)
                    for (int ch = 0; ch < 2; ++ch)
                    {
                        const bool modulated = (step++ % 5) != 0;
                        // The right channel sees the left one's input every other time.
                        const float in = ch == 1 && step % 2 == 0 ? -y : y;
                        // No subnormal reaches the law while flushing (the
                        // inputs are dithered, results flushed), and a clamp
                        // made of min/max or of branches reads one apart then.
                        if (flushing() && isSubnormal(in))
                            continue;
                        f->rt.powerModCount[0][ch] = modulated ? 1 : 0;
                        f->rt.powerModSum[0][ch] = modulated ? sum : 0.0f;
                        const float plain = modulated ? plainModulatedLaw(in, power, sum)
                                                      : plainLaw(in, std::fabs(double(power)), power < 0.0f);
                        const float got = f->dsp.powerSample(0, ch, in);
                        ASSERT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(plain))
                            << "power " << power << " sum " << sum << " y " << in << " channel " << ch
                            << (modulated ? " modulated" : "");
                    }
        }
    });
}

TEST(FastPow, SpansMatchThePerValueLawOnEveryLanePath)
{
    // Spans of every length up to two vectors and a long one, in place or
    // not, with the edges mixed in among ordinary inputs: every lane of
    // a vector may be the one that goes to the library.
    std::vector<fastpow::SpanKernels> paths = {fastpow::spanKernels(false)};
    if (fastpow::processorHasAvx2())
        paths.push_back(fastpow::spanKernels(true));
    const float edges[] = {0.0f, -0.0f, 1.0f, -1.0f, 2.5f, -3.0f, FLT_MIN, 1e-40f, -1e-40f, NAN, INFINITY, -INFINITY};
    const float powers[] = {2.0f,  -2.0f, 0.5f,   -0.2487562f, 1.0f,     -1.0f, 0.0f,
                            3.63f, 40.0f, 1e-30f, 1e30f,       INFINITY, NAN};
    const float sums[] = {0.0f, -0.0f, 1.0f, -0.5f, 0.25f, 30.0f, -30.0f, 1e-40f, NAN, INFINITY};
    InputDraw draw;
    std::uniform_real_distribution<float> anySum(-3.0f, 3.0f);
    inBothModes([&] {
        for (const fastpow::SpanKernels& path : paths)
            for (const float power : powers)
                for (const int64_t n : {1, 2, 3, 4, 5, 7, 8, 9, 517})
                    for (const bool inPlace : {false, true})
                    {
                        std::vector<float> y(static_cast<size_t>(n)), s(static_cast<size_t>(n));
                        for (int64_t i = 0; i < n; ++i)
                        {
                            const uint64_t r = draw.rng();
                            const float x = r % 5 == 0 ? edges[r / 5 % std::size(edges)] : draw();
                            y[size_t(i)] = r % 2 == 0 ? x : -x;
                            s[size_t(i)] = r % 7 == 0 ? sums[r / 7 % std::size(sums)] : anySum(draw.rng);
                            // As in the per-value test: no subnormal reaches the law while flushing.
                            if (flushing() && isSubnormal(y[size_t(i)]))
                                y[size_t(i)] = 0.5f;
                        }
                        for (const int kernel : {0, 1, 2, 3})
                        {
                            const bool modulated = kernel % 2 == 1;
                            // The pair kernels take two values at a time; an
                            // odd span's last value is left out.
                            const bool pair = kernel >= 2;
                            const int64_t checked = pair ? n - n % 2 : n;
                            std::vector<float> out = inPlace ? y : std::vector<float>(size_t(n), -7.0f);
                            const float* source = inPlace ? out.data() : y.data();
                            for (int64_t i = 0; pair && i < checked; i += 2)
                                if (modulated)
                                    path.pairModulated(source + i, s.data() + i, out.data() + i, power);
                                else
                                    path.pairLaw(source + i, out.data() + i, power);
                            if (!pair && modulated)
                                path.modulated(source, s.data(), out.data(), n, power);
                            else if (!pair)
                                path.law(source, out.data(), n, power);
                            for (int64_t i = 0; i < checked; ++i)
                            {
                                const float in = y[size_t(i)];
                                const float plain = modulated ? plainModulatedLaw(in, power, s[size_t(i)])
                                                              : plainLaw(in, std::fabs(double(power)), power < 0.0f);
                                ASSERT_EQ(std::bit_cast<uint32_t>(out[size_t(i)]), std::bit_cast<uint32_t>(plain))
                                    << "power " << power << " y " << in << " sum " << s[size_t(i)] << " lane " << i
                                    << " of " << n << (modulated ? " modulated" : "") << (inPlace ? " in place" : "")
                                    << (pair ? " pair kernel" : "") << (&path == &paths[0] ? " SSE2" : " AVX2");
                            }
                        }
                    }
    });
}

TEST(FastPow, PowerPairMatchesThePlainLawWhicheverChannelsAreModulated)
{
    const float inputs[] = {0.3f, -0.7f, 0.0f, 1.5f, -1e-20f, 0.999f};
    const float powers[] = {2.0f, -0.2487562f, 1.0f, 3.63f};
    const float sums[] = {0.0f, 0.83f, -1.2f};
    inBothModes([&] {
        for (const float power : powers)
            for (int modulation = 0; modulation < 4; ++modulation)
            {
                auto f = DspFixture::make();
                f->rec.processType[0] = kProcessPower;
                f->rec.power[0] = power;
                const bool modulated[2] = {(modulation & 1) != 0, (modulation & 2) != 0};
                for (const float sum : sums)
                    for (const float y : inputs)
                    {
                        float pair[2] = {y, -y * 0.5f};
                        const float sumOf[2] = {sum, sum * 0.5f};
                        float plain[2];
                        for (int ch = 0; ch < 2; ++ch)
                        {
                            f->rt.powerModCount[0][ch] = modulated[ch] ? 1 : 0;
                            f->rt.powerModSum[0][ch] = modulated[ch] ? sumOf[ch] : 0.0f;
                            plain[ch] = modulated[ch] ? plainModulatedLaw(pair[ch], power, sumOf[ch])
                                                      : plainLaw(pair[ch], std::fabs(double(power)), power < 0.0f);
                        }
                        const DspState::ChannelPair raised = f->dsp.powerPairSample(0, {pair[0], pair[1]});
                        pair[0] = raised.y0;
                        pair[1] = raised.y1;
                        for (int ch = 0; ch < 2; ++ch)
                        {
                            ASSERT_EQ(std::bit_cast<uint32_t>(pair[ch]), std::bit_cast<uint32_t>(plain[ch]))
                                << "power " << power << " sum " << sumOf[ch] << " y " << y << " channel " << ch
                                << " modulation " << modulation;
                            EXPECT_EQ(f->rt.powerModSum[0][ch], 0.0f) << "a power input lasts one sample";
                        }
                    }
            }
    });
}
