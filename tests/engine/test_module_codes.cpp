/*
 * Holds the integer codes behind the module parameters to fixed values: slider target codes, which
 * pack a module and a parameter into one number, and the texts of the null-terminated menus.
 * Target codes are first decoded from known numbers, then built and decoded again across the
 * modules, so both directions must share the same arithmetic. Menu codes are 1-based positions in
 * their text arrays, while frequency units pass through a mapping of their own.
 */
#include <gtest/gtest.h>

#include "engine/AKov.h"
#include "engine/ModuleCodes.h"

namespace
{
// The count stops at the null pointer that ends the array and leaves it out; a menu without that
// end would be read past its bounds.
int64_t menuLength(const char* const* menu)
{
    int64_t n = 0;
    while (menu[n] != nullptr)
        ++n;
    return n;
}
} // namespace

TEST(ModuleCodes, TargetCodesDecodeWithTruncatingDivision)
{
    struct Case { int64_t code; int64_t module; int64_t param; };
    // A code is module * 30 + parameter + 8, so 111 is 3 * 30 + 13 + 8. Codes below 8 depend on
    // division truncating toward zero: 7 gives -1 / 30 = 0 with remainder -1, where flooring would
    // give module -1 and parameter 29.
    const Case cases[] = {
        {8, 0, 0},    {247, 7, 29}, {111, 3, 13}, {16, 0, 8},  {34, 0, 26},
        {0, 0, -8},   {7, 0, -1},   {-1, 0, -9},  {-22, -1, 0}, {38, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(AKov::targetModule(c.code), c.module);
        EXPECT_EQ(AKov::targetParam(c.code), c.param);
    }
}

TEST(ModuleCodes, EncodingRoundTripsForEveryTargetableParameter)
{
    const int64_t targetable[] = {kParamFrequency, kParamPhase, kParamProcessValue1, kParamProcessValue2,
                                  kParamModAmountA, kParamModAmountB, kParamOutLevelL, kParamOutLevelR};
    const int64_t module0Codes[] = {16, 19, 21, 22, 26, 29, 33, 34};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(AKov::makeTargetCode(0, targetable[i]), module0Codes[i]);
    EXPECT_EQ(AKov::makeTargetCode(3, 13), 111);
    for (int64_t m = 0; m < kModuleCount; ++m)
        for (int64_t p : targetable)
        {
            const int64_t code = AKov::makeTargetCode(m, p);
            EXPECT_GE(code, 8);
            EXPECT_LE(code, 247);
            EXPECT_EQ(AKov::targetModule(code), m);
            EXPECT_EQ(AKov::targetParam(code), p);
        }
}

TEST(ModuleCodes, MenuTextsSitAtTheirCodes)
{
    struct Case { const char* const* menu; int64_t code; const char* text; };
    const Case cases[] = {
        {kSourceMenu, kSourceNoOsc, "No Osc"},       {kSourceMenu, 2, "-"},
        {kSourceMenu, kSourceLRIn, "L+R In"},         {kSourceMenu, kSourceStereoIn, "Stereo In"},
        {kSourceMenu, kSourceSine, "Sine"},           {kSourceMenu, kSourceNoise, "Noise"},
        {kSourceMenu, 13, "-"},                       {kSourceMenu, kSourceSineLfo, "Sine LFO"},
        {kProcessMenu, kProcessNone, "No Process"},   {kProcessMenu, kProcessEnvFollow, "Env. Follow"},
        {kProcessMenu, kProcessQuantize, "Quantize Frq"}, {kProcessMenu, 6, "-"},
        {kProcessMenu, kProcessPower, "Raise to Pwr"}, {kProcessMenu, kProcessDelay, "Delay"},
        {kProcessMenu, kProcessSampleHold, "Samp/Hold"}, {kProcessMenu, kProcessBandPass, "BandPass"},
        {kModTypeMenu, kModNone, "No Mod"},           {kModTypeMenu, kModPan, "Pan Mod"},
        {kModTypeMenu, kModDelay, "Delay Mod *"},     {kModTypeMenu, kModSampleHold, "S/H Mod *"},
        {kModTypeMenu, kModFilterQ, "Filter Q *"},    {kModTypeMenu, kModAmountB, "Mod B Mod"},
        {kModTypeMenu, 20, "-"},
        {kModTypeMenu, kModDestNeedsProcess, "* Dest Needs Corresponding Process"},
        {kNoteMenu, 1, "C"},    {kNoteMenu, 10, "A"},   {kNoteMenu, 12, "B"},
        {kOctaveMenu, 1, "-3"}, {kOctaveMenu, 4, "0"},  {kOctaveMenu, 12, "8"},
        {kFreqUnitsMenu, 2, "Tempo"}, {kFreqUnitsMenu, 3, "bpm"},
        {kTimeUnitsMenu, 1, "ms"},    {kTimeUnitsMenu, 2, "Tempo"},
        {kModTargetMenu, 1, "1"},     {kModTargetMenu, 8, "8"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // The fatal assertion ends the test before the next line can index past the menu. A code
        // equal to the length is still valid, because entry code - 1 is read.
        ASSERT_LE(c.code, menuLength(c.menu));
        EXPECT_STREQ(c.menu[c.code - 1], c.text);
    }

    struct Length { const char* const* menu; int64_t entries; };
    const Length lengths[] = {{kSourceMenu, 14}, {kProcessMenu, 16}, {kModTypeMenu, 21}, {kNoteMenu, 12},
                              {kOctaveMenu, 12}, {kFreqUnitsMenu, 3}, {kTimeUnitsMenu, 2}, {kModTargetMenu, 8}};
    for (const Length& l : lengths)
        EXPECT_EQ(menuLength(l.menu), l.entries) << l.menu[0];
}

TEST(ModuleCodes, FrequencyUnitsMenuMapsItemsToCodesAndBack)
{
    struct Case { int64_t item; int64_t units; };
    const Case toUnits[] = {{1, kUnitsHz}, {2, kUnitsTempo}, {3, kUnitsBpm}};
    for (const Case& c : toUnits)
        EXPECT_EQ(freqUnitsFromMenuItem(c.item), c.units) << c.item;
    // Menu order and stored codes cross over: item 2 is code 4 and item 3 is code 3. Codes with no
    // entry of their own, such as 0, 2 or 0xFFFF, fall back to item 1.
    const Case toItem[] = {{1, 0}, {1, 1}, {1, 2}, {3, 3}, {2, 4}, {1, 5}, {1, 0xFFFF}};
    for (const Case& c : toItem)
        EXPECT_EQ(menuItemFromFreqUnits(c.units), c.item) << c.units;
}
