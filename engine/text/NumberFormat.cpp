#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

namespace gw {
namespace {

// A finite value as decimal digits: value = 0.DIGITS x 10^scale, with no
// leading or trailing zeros in DIGITS; no digits means zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int scale = 0;

    bool IsZero() const { return digits.empty(); }
};

template <typename T>
Decimal ShortestDecimal(T value) {
    Decimal d;
    d.negative = std::signbit(value);
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
    // "-1.2345e+03"
    size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    for (; i < text.size() && text[i] != 'e'; ++i)
        if (text[i] >= '0' && text[i] <= '9') d.digits.push_back(text[i]);
    int exponent = 0;
    if (i < text.size()) {
        size_t e = i + 1;
        if (e < text.size() && text[e] == '+') ++e;
        std::from_chars(text.data() + e, text.data() + text.size(), exponent);
    }
    const size_t first = d.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        d.digits.clear();
        d.scale = 0;
        return d;
    }
    d.digits.erase(0, first);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    d.scale = exponent + 1 - static_cast<int>(first);
    return d;
}

// Keeps the first `keep` significant digits, rounding half away from zero.
void RoundToDigitCount(Decimal& d, long keep) {
    const long n = static_cast<long>(d.digits.size());
    if (keep >= n) return;
    if (keep < 0) {
        d.digits.clear();
        d.scale = 0;
        return;
    }
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        size_t i = d.digits.size();
        while (i > 0 && d.digits[i - 1] == '9') --i;
        if (i == 0) {
            d.digits.assign(1, '1');
            ++d.scale;
        } else {
            d.digits.resize(i);
            ++d.digits[i - 1];
        }
    }
    const size_t last = d.digits.find_last_not_of('0');
    if (last == std::string::npos) {
        d.digits.clear();
        d.scale = 0;
    } else {
        d.digits.erase(last + 1);
    }
}

void RoundToDecimals(Decimal& d, int decimals) {
    if (!d.IsZero()) RoundToDigitCount(d, static_cast<long>(d.scale) + decimals);
}

// The decimal text that patterns round: floats shortest, doubles shortest cut
// to 15 significant digits.
Decimal PatternDecimal(double value) {
    Decimal d = ShortestDecimal(value);
    RoundToDigitCount(d, 15);
    return d;
}
Decimal PatternDecimal(float value) { return ShortestDecimal(value); }

struct PatternSpec {
    bool general = false;
    int minInt = 1;
    int maxFrac = 0;
    int minFrac = 0;
    bool grouping = false;
};

bool ParsePrecision(std::string_view digits, int fallback, int& out) {
    if (digits.empty()) {
        out = fallback;
        return true;
    }
    if (digits.size() > 2) return false;
    for (char c : digits)
        if (c < '0' || c > '9') return false;
    out = 0;
    for (char c : digits) out = out * 10 + (c - '0');
    return true;
}

PatternSpec ParsePattern(std::string_view pattern) {
    PatternSpec spec;
    if (pattern.empty()) {
        spec.general = true;
        return spec;
    }
    const char head = pattern[0];
    if (head == 'G' || head == 'g' || head == 'R' || head == 'r') {
        spec.general = true;
        return spec;
    }
    if (head == 'F' || head == 'f' || head == 'N' || head == 'n') {
        int decimals = 0;
        if (!ParsePrecision(pattern.substr(1), 2, decimals)) {
            spec.general = true;
            return spec;
        }
        spec.minInt = 1;
        spec.maxFrac = spec.minFrac = decimals;
        spec.grouping = head == 'N' || head == 'n';
        return spec;
    }
    if (pattern.find_first_not_of("#0,.") != std::string_view::npos) {
        spec.general = true;
        return spec;
    }
    const size_t point = pattern.find('.');
    const std::string_view intPart = pattern.substr(0, point);
    const std::string_view fracPart =
        point == std::string_view::npos ? std::string_view() : pattern.substr(point + 1);
    spec.minInt = 0;
    bool seenZero = false;
    bool seenPlaceholder = false;
    bool pendingComma = false;
    for (char c : intPart) {
        if (c == ',') {
            pendingComma = seenPlaceholder;
            continue;
        }
        if (pendingComma) spec.grouping = true;  // a comma between two placeholders
        pendingComma = false;
        seenPlaceholder = true;
        if (c == '0') seenZero = true;
        if (seenZero) ++spec.minInt;
    }
    spec.maxFrac = 0;
    spec.minFrac = 0;
    for (char c : fracPart) {
        if (c != '0' && c != '#') continue;
        ++spec.maxFrac;
        if (c == '0') spec.minFrac = spec.maxFrac;
    }
    return spec;
}

void AppendGrouped(std::string& out, const std::string& intDigits, bool grouping, const NumberCulture& culture) {
    if (!grouping) {
        out += intDigits;
        return;
    }
    const size_t n = intDigits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += culture.GroupSeparator();
        out += intDigits[i];
    }
}

std::string NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

std::string FormatDecimal(Decimal d, const PatternSpec& spec, const NumberCulture& culture) {
    RoundToDecimals(d, spec.maxFrac);
    const int n = static_cast<int>(d.digits.size());
    std::string intDigits;
    for (int i = 0; i < d.scale; ++i) intDigits += i < n ? d.digits[static_cast<size_t>(i)] : '0';
    if (static_cast<int>(intDigits.size()) < spec.minInt)
        intDigits.insert(0, static_cast<size_t>(spec.minInt) - intDigits.size(), '0');
    std::string frac;
    for (int i = 0; i < spec.maxFrac; ++i) {
        const int idx = d.scale + i;
        frac += idx >= 0 && idx < n ? d.digits[static_cast<size_t>(idx)] : '0';
    }
    while (static_cast<int>(frac.size()) > spec.minFrac && frac.back() == '0') frac.pop_back();

    std::string out;
    if (d.negative && !d.IsZero()) out += culture.NegativeSign();
    AppendGrouped(out, intDigits, spec.grouping, culture);
    if (!frac.empty()) {
        out += culture.DecimalSeparator();
        out += frac;
    }
    return out;
}

std::string GeneralDecimal(const Decimal& d, int precisionFloor, const NumberCulture& culture) {
    if (d.IsZero()) return "0";
    std::string out;
    if (d.negative) out += culture.NegativeSign();
    const int n = static_cast<int>(d.digits.size());
    const int maxDigits = std::max(n, precisionFloor);
    if (d.scale > maxDigits || d.scale < -3) {
        out += d.digits[0];
        if (n > 1) {
            out += culture.DecimalSeparator();
            out.append(d.digits, 1);
        }
        const int exponent = d.scale - 1;
        out += exponent < 0 ? "E-" : "E+";
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
        return out;
    }
    if (d.scale <= 0) {
        out += '0';
        out += culture.DecimalSeparator();
        out.append(static_cast<size_t>(-d.scale), '0');
        out += d.digits;
        return out;
    }
    if (d.scale >= n) {
        out += d.digits;
        out.append(static_cast<size_t>(d.scale - n), '0');
        return out;
    }
    out.append(d.digits, 0, static_cast<size_t>(d.scale));
    out += culture.DecimalSeparator();
    out.append(d.digits, static_cast<size_t>(d.scale));
    return out;
}

double DistanceOfDecimal(const Decimal& d) {
    const int n = static_cast<int>(d.digits.size());
    if (d.IsZero() || d.scale >= n) return 0.0;
    // The fractional digits, with the zeros between the point and the first digit.
    std::string frac;
    if (d.scale < 0) frac.append(static_cast<size_t>(-d.scale), '0');
    frac.append(d.digits, static_cast<size_t>(std::max(d.scale, 0)));
    const bool aboveHalf = frac[0] > '5' || (frac[0] == '5' && frac.size() > 1);
    if (aboveHalf) {
        // 1 - 0.frac: nines' complement plus one in the last place (which is not 0).
        for (char& c : frac) c = static_cast<char>('9' - c + '0');
        ++frac.back();
    }
    const std::string text = "0." + frac;
    double result = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

}  // namespace

std::string NumberFormat::Format(double value, std::string_view pattern, const NumberCulture& culture) {
    const PatternSpec spec = ParsePattern(pattern);
    if (spec.general) return General(value, culture);
    if (!std::isfinite(value)) return NonFinite(value);
    return FormatDecimal(PatternDecimal(value), spec, culture);
}

std::string NumberFormat::Format(float value, std::string_view pattern, const NumberCulture& culture) {
    const PatternSpec spec = ParsePattern(pattern);
    if (spec.general) return General(value, culture);
    if (!std::isfinite(value)) return NonFinite(value);
    return FormatDecimal(PatternDecimal(value), spec, culture);
}

std::string NumberFormat::General(double value, const NumberCulture& culture) {
    if (!std::isfinite(value)) return NonFinite(value);
    return GeneralDecimal(ShortestDecimal(value), 15, culture);
}

std::string NumberFormat::General(float value, const NumberCulture& culture) {
    if (!std::isfinite(value)) return NonFinite(value);
    return GeneralDecimal(ShortestDecimal(value), 7, culture);
}

double NumberFormat::NearestWhole(double value) {
    if (!std::isfinite(value)) return value;
    const double lower = std::floor(value);
    const double diff = value - lower;  // exact for doubles of this size
    if (diff < 0.5) return lower;
    if (diff > 0.5) return lower + 1.0;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

double NumberFormat::WholeDistance(double value) {
    if (!std::isfinite(value)) return 0.0;
    return DistanceOfDecimal(PatternDecimal(value));
}

double NumberFormat::WholeDistance(float value) {
    if (!std::isfinite(value)) return 0.0;
    return DistanceOfDecimal(PatternDecimal(value));
}

}  // namespace gw
