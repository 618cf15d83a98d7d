#pragma once
// Numbers as the player reads them. Patterns:
//   "#,##0", "#,##0.##", "0#", ...  custom: '0' a digit always shown, '#' a
//                                   digit shown when needed, ',' between
//                                   digits turns on groups of three, '.' the
//                                   decimal point; trailing '#' decimals drop
//                                   their zeros
//   "F0".."F99" (also "f")          fixed decimals, no grouping ("F" = "F2")
//   "N0".."N99"                     fixed decimals with grouping ("N" = "N2")
//   "", "G", "R"                    the general format (General below)
// Any other pattern gives the general format.
//
// Rounding works on the decimal text of the value, never on its binary
// expansion: a float is first written as the shortest decimal that reads back
// as that float (0.99f is 0.99, 2.675f is 2.675), a double as its shortest
// round-trip decimal cut to 15 significant digits (so arithmetic noise in the
// 16th and 17th digits cannot tip a rounding). The last kept decimal is then
// rounded half away from zero. A result that rounds to zero shows no sign.
//
// The general format is the shortest round-trip text (floats with float
// precision), without grouping. It switches to scientific form ("1.5E+20",
// "1E-05": at least two exponent digits, always signed) when the value has
// more integer digits than max(15, its significant digits) for a double
// (max(7, ...) for a float), or when its decimal exponent is below -4. So
// 1e14 prints in full and 1e15 as "1E+15"; 1e7f as "1E+07" but 12345678f in
// full; 0.0001 as "0.0001" and 0.00001 as "1E-05". NaN prints "NaN",
// infinities "Infinity" and "-Infinity", negative zero "0".
#include <concepts>
#include <string>
#include <string_view>

#include "engine/text/NumberCulture.h"

namespace gw {

class NumberFormat {
public:
    static std::string Format(double value, std::string_view pattern,
                              const NumberCulture& culture = NumberCulture::Current());
    static std::string Format(float value, std::string_view pattern,
                              const NumberCulture& culture = NumberCulture::Current());
    template <std::integral T>
    static std::string Format(T value, std::string_view pattern,
                              const NumberCulture& culture = NumberCulture::Current()) {
        return Format(static_cast<double>(value), pattern, culture);
    }
    // The float overload under a name that cannot be reached by accident
    // through a promotion to double.
    static std::string FormatFloat(float value, std::string_view pattern,
                                   const NumberCulture& culture = NumberCulture::Current()) {
        return Format(value, pattern, culture);
    }

    static std::string General(double value, const NumberCulture& culture = NumberCulture::Current());
    static std::string General(float value, const NumberCulture& culture = NumberCulture::Current());
    template <std::integral T>
    static std::string General(T value, const NumberCulture& culture = NumberCulture::Current()) {
        return General(static_cast<double>(value), culture);
    }

    // The whole number nearest to value, ties going to the even one.
    static double NearestWhole(double value);
    // How far the value's decimal text (the one Format rounds) lies from the
    // nearest whole number, computed exactly in decimal: 12.99 gives 0.01, so
    // a "less than 0.01" test agrees with the digits the player sees.
    // 0 for NaN and infinities.
    static double WholeDistance(double value);
    static double WholeDistance(float value);
    template <std::integral T>
    static double WholeDistance(T) {
        return 0.0;
    }
    // WholeDistance(value) < tolerance.
    static bool IsNearWhole(double value, double tolerance) { return WholeDistance(value) < tolerance; }
    static bool IsNearWhole(float value, double tolerance) { return WholeDistance(value) < tolerance; }
};

}  // namespace gw
