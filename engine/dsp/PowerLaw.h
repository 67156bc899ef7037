#pragma once
// The power law of one value: y raised to e (or to e^sum when modulated),
// sign and clamp. The per-sample step (Processes.cpp) and the span kernels
// (FastPowBlock.cpp) both end here, so the law's arithmetic is written once.

#include <cmath>

#include "engine/dsp/FastPow.h"

namespace powerlaw
{
// float(std::pow(double(x), e)) for x > 0, or 1 where that is above 1.
inline float raised(float x, double e)
{
    float v;
    if (fastpow::powerClamped(x, e, v))
        return v;
    return float(std::pow(double(x), e));
}

inline float law(float y, double e, bool negativePower)
{
    // pow(v, 1) is v itself: the unit power, common in the bank, skips the
    // call with the same result.
    const bool unit = e == 1.0;
    if (y > 0.0f)
    {
        if (!unit)
            y = raised(y, e);
    }
    else if (y < 0.0f)
    {
        y = unit ? -y : raised(-y, e);
        if (!negativePower)
            y = -y;
    }
    if (y > 1.0f)
        y = 1.0f;
    else if (y < -1.0f)
        y = -1.0f;
    return y;
}

// The law raising y to e^sum, given the power made for them: negated when
// it is the fast estimate of e^sum (powerExponent), else the library's
// double. The fast power gives way to the library's where it cannot show
// the result, and power is then left as the library's.
inline float modulatedLaw(float y, double e, float sum, bool negativePower, double& power)
{
    if (power < 0.0)
    {
        float v;
        if (y > 0.0f)
        {
            if (fastpow::powerOfPowerClamped(y, -power, v))
                return v;
        }
        else if (y < 0.0f)
        {
            if (fastpow::powerOfPowerClamped(-y, -power, v))
                return negativePower ? v : -v;
        }
        else
            return law(y, -power, negativePower); // y as it is
        power = std::pow(e, double(sum));
    }
    return law(y, power, negativePower);
}

// The power for modulatedLaw: the fast estimate of e^sum, negated, where it
// can be made, else the library's.
inline double modulatedPower(float power, float sum)
{
    double fast;
    return fastpow::powerExponent(std::fabs(power), sum, fast) ? -fast
                                                                : std::pow(std::fabs(double(power)), double(sum));
}
} // namespace powerlaw
