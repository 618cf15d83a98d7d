#include "engine/text/Utf16.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace gw {
namespace {

struct Step {
    size_t bytes;  // length of the sequence in the UTF-8 text
    size_t units;  // UTF-16 units it stands for
};

// One character at the start of s (non-empty). Invalid, overlong and
// surrogate-coding sequences step one byte that counts one unit.
Step NextChar(std::string_view s) {
    const auto b = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
    const uint8_t lead = b(0);
    if (lead < 0x80) return {1, 1};
    size_t len = 0;
    uint32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) {
        len = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        len = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        len = 4;
        cp = lead & 0x07;
    } else {
        return {1, 1};
    }
    if (s.size() < len) return {1, 1};
    for (size_t i = 1; i < len; ++i) {
        if ((b(i) & 0xC0) != 0x80) return {1, 1};
        cp = (cp << 6) | (b(i) & 0x3F);
    }
    static const uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {1, 1};
    return {len, cp >= 0x10000 ? size_t{2} : size_t{1}};
}

// Characters whose units lie wholly inside [start, end).
std::string Slice(std::string_view s, size_t start, size_t end) {
    std::string out;
    size_t unit = 0;
    size_t i = 0;
    while (i < s.size() && unit < end) {
        const Step step = NextChar(s.substr(i));
        if (unit >= start && unit + step.units <= end) out.append(s.substr(i, step.bytes));
        unit += step.units;
        i += step.bytes;
    }
    return out;
}

size_t SaturatingAdd(size_t a, size_t b) {
    return b > std::numeric_limits<size_t>::max() - a ? std::numeric_limits<size_t>::max() : a + b;
}

}  // namespace

size_t Utf16::Length(std::string_view utf8) {
    size_t units = 0;
    for (size_t i = 0; i < utf8.size();) {
        const Step step = NextChar(utf8.substr(i));
        units += step.units;
        i += step.bytes;
    }
    return units;
}

std::string Utf16::Substring(std::string_view utf8, size_t start, size_t length) {
    return Slice(utf8, start, SaturatingAdd(start, length));
}

std::string Utf16::Substring(std::string_view utf8, size_t start) {
    return Slice(utf8, start, std::numeric_limits<size_t>::max());
}

std::string Utf16::Left(std::string_view utf8, size_t count) { return Slice(utf8, 0, count); }

std::string Utf16::Right(std::string_view utf8, size_t count) {
    const size_t len = Length(utf8);
    return Slice(utf8, len - std::min(count, len), len);
}

std::string Utf16::PadLeft(std::string_view utf8, size_t totalUnits, char pad) {
    const size_t len = Length(utf8);
    std::string out;
    if (len < totalUnits) out.append(totalUnits - len, pad);
    out.append(utf8);
    return out;
}

std::string Utf16::PadRight(std::string_view utf8, size_t totalUnits, char pad) {
    const size_t len = Length(utf8);
    std::string out(utf8);
    if (len < totalUnits) out.append(totalUnits - len, pad);
    return out;
}

}  // namespace gw
