/*
 * Picks the longest form of a number that fits a label. fittedNumberText measures the usual text
 * at the label's font, then drops decimals one by one, and last tries powers of ten, which
 * shortExponent trims.
 */
#include "editor/FittedNumber.h"

#include <cmath>
#include <cstdio>

namespace
{
// "1.20e+06" as "1.2e6", "2.000e-07" as "2e-7".
juce::String shortExponent(const char* text)
{
    const juce::String s(text);
    const int e = s.indexOfChar('e');
    if (e < 0)
        return s;
    juce::String mantissa = s.substring(0, e);
    if (mantissa.containsChar('.'))
        mantissa = mantissa.trimCharactersAtEnd("0").trimCharactersAtEnd(".");
    const juce::String power = s.substring(e + 1);
    const bool negative = power.startsWithChar('-');
    // "+06" leaves "6"; "+00" leaves nothing and is written as "0".
    const juce::String digits = power.trimCharactersAtStart("+-0");
    return mantissa + "e" + (negative ? "-" : "") + (digits.isEmpty() ? "0" : digits);
}
} // namespace

juce::String fittedNumberText(const juce::Label& label, const juce::String& text, double value)
{
    const auto font = label.getFont();
    const float room = float(label.getBorderSize().subtractedFrom(label.getLocalBounds()).getWidth());
    const auto fits = [&font, room](const juce::String& t) { return font.getStringWidthFloat(t) <= room; };
    if (fits(text) || !std::isfinite(value))
        return text;
    const int point = text.indexOfChar('.');
    char out[64];
    // The test lowers decimals before each pass: "12.345" has three, so 2, 1 and 0 are tried. Each
    // pass rounds value afresh.
    for (int decimals = point < 0 ? 0 : text.length() - point - 1; decimals-- > 0;)
    {
        std::snprintf(out, sizeof out, "%.*f", decimals, value);
        if (fits(out))
            return out;
    }
    // Too wide even whole: as many digits before the power of ten as fit.
    juce::String shortest;
    // 1234567 is tried as "1.235e6", "1.23e6", "1.2e6" and "1e6"; the last is returned even when
    // too wide.
    for (int digits = 3; digits >= 0; --digits)
    {
        std::snprintf(out, sizeof out, "%.*e", digits, value);
        shortest = shortExponent(out);
        if (fits(shortest))
            break;
    }
    return shortest;
}
