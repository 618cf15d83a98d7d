#pragma once
// Lengths and cuts of UTF-8 text counted in UTF-16 code units, the way the
// game counts "characters": a letter outside the Basic Multilingual Plane (an
// emoji) counts two. A byte that is not part of valid UTF-8 counts one, as the
// replacement character it stands for.
//
// Cuts never split a UTF-8 sequence. When a cut boundary falls between the two
// halves of a surrogate pair, that character is left out (the result is one
// unit shorter than asked) rather than producing half a character. Positions
// and lengths are clamped to the text, so no call throws or reads outside it.
#include <cstddef>
#include <string>
#include <string_view>

namespace gw {

class Utf16 {
public:
    static size_t Length(std::string_view utf8);
    // The units [start, start + length), clamped.
    static std::string Substring(std::string_view utf8, size_t start, size_t length);
    // The units from start to the end, clamped.
    static std::string Substring(std::string_view utf8, size_t start);
    // The first / last `count` units (the whole text when it is shorter).
    static std::string Left(std::string_view utf8, size_t count);
    static std::string Right(std::string_view utf8, size_t count);
    // Padded with `pad` on the left / right up to `totalUnits`; never shortened.
    static std::string PadLeft(std::string_view utf8, size_t totalUnits, char pad = ' ');
    static std::string PadRight(std::string_view utf8, size_t totalUnits, char pad = ' ');
};

}  // namespace gw
