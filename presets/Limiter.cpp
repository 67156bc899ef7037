// Factory presets of the "Limiter" category: the one preset through which
// the user sets the engine's output limiter threshold.
//
// The engine recognises it by its name ("Limiter Setup") together with MOD A
// of module 1 being "Mod A Mod": slider 0 drives that MOD A amount, and the
// engine takes the amount as the threshold. Slider 0 runs 50..100 % so the
// threshold spans exactly the limiter's 0.5..1.0 range, and starts at 70 %,
// the threshold the engine starts with. Module 1 is kept switched off: it
// only carries the amount and never sounds. Module 0 passes the input
// through, so the preset can be heard while the threshold is set.

#include "presets/FactoryCategories.h"
#include "presets/PresetWriter.h"

namespace
{
constexpr FactoryModule kLimiterSetupModules[] = {
    {.module = 0, .sourceType = kSourceStereoIn},
    {.module = 1, .moduleOn = 0, .outOn = {0, 0}, .modType = {kModAmountA, kModNone},
     .modAmount = {0x3F333333 /* 0.7 */, 0x3F800000 /* 1 */}},
};
constexpr FactorySlider kLimiterSetupSliders[] = {
    {.name = "Limiter Thresh %", .min = 0x42480000 /* 50 */, .max = 0x42C80000 /* 100 */,
     .current = 0x428C0000 /* 70 */, .targets = {{targetCode(1, kParamModAmountA)}}},
};

constexpr FactoryPreset kPresets[] = {
    {.name = "Limiter Setup",
     .description = "The first slider sets the output limiter's threshold, 50% to 100% of full scale. The setting "
                    "stays in force for every preset until it is set again.",
     .modules = kLimiterSetupModules, .sliders = kLimiterSetupSliders},
};
} // namespace

uint64_t fillLimiterCategory(PresetRecord* bank, uint64_t firstSlot)
{
    return writeFactoryPresets(bank, firstSlot, "Limiter", kPresets);
}
