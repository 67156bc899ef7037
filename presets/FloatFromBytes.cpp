#include <cstring>

#include "presets/FactoryCategories.h"

float floatFromBytes(int32_t b0, int32_t b1, int32_t b2, int32_t b3)
{
    // Taken as bits, so denormals, -0 and integer patterns survive exactly.
    const uint32_t bits = (uint32_t(b0 & 0xFF) << 24) | (uint32_t(b1 & 0xFF) << 16) | (uint32_t(b2 & 0xFF) << 8) | uint32_t(b3 & 0xFF);
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}
