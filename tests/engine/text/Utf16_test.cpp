#include "engine/text/Utf16.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using gw::Utf16;

namespace {
const std::string kGrin = "\xF0\x9F\x98\x80";  // U+1F600, a surrogate pair
const std::string kMixed = "a" + kGrin + "b";    // 4 units: a, high, low, b
}  // namespace

TEST(Utf16, LengthCountsCodeUnits) {
    const struct {
        std::string text;
        size_t units;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"h\xC3\xA9llo", 5},   // é: two bytes, one unit
        {"\xE2\x82\xAC", 1},   // €: three bytes, one unit
        {kGrin, 2},
        {kMixed, 4},
        {"\xFF", 1},           // not UTF-8: one unit per byte
        {"\xE2\x82", 2},       // cut-off sequence
        {"\xC0\xAF", 2},       // overlong
        {"\xED\xA0\x80", 3},   // a surrogate coded in UTF-8
    };
    for (const auto& c : cases) EXPECT_EQ(Utf16::Length(c.text), c.units) << c.text;
}

TEST(Utf16, CutsNeverSplitACharacter) {
    const struct {
        std::string text;
        size_t start;
        size_t length;
        std::string expected;
    } cases[] = {
        {"h\xC3\xA9llo", 1, 3, "\xC3\xA9ll"},
        {kMixed, 0, 1, "a"},
        {kMixed, 0, 2, "a"},  // ends inside the pair: the pair is left out
        {kMixed, 0, 3, "a" + kGrin},
        {kMixed, 2, 2, "b"},  // starts inside the pair: the pair is left out
        {kMixed, 1, 2, kGrin},
        {"abc", 1, 100, "bc"},
        {"abc", 5, 2, ""},
        {"abc", 1, SIZE_MAX, "bc"},
        {"a\xFF" "b", 1, 1, "\xFF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf16::Substring(c.text, c.start, c.length), c.expected) << c.text << " " << c.start;
    EXPECT_EQ(Utf16::Substring("abcdef", 4), "ef");
    EXPECT_EQ(Utf16::Substring("abcdef", 40), "");
}

TEST(Utf16, LeftAndRight) {
    const std::string thirty(30, 'm');
    EXPECT_EQ(Utf16::Left(thirty + "xyz", 30), thirty);
    EXPECT_EQ(Utf16::Left("ab", 30), "ab");
    EXPECT_EQ(Utf16::Right("0123456789", 5), "56789");
    EXPECT_EQ(Utf16::Right("ab", 5), "ab");
    EXPECT_EQ(Utf16::Right(kMixed, 2), "b");
    EXPECT_EQ(Utf16::Right(kMixed, 3), kGrin + "b");
    // A 30-unit preview of a text that has an emoji across the 30th unit.
    const std::string text = std::string(29, 'x') + kGrin + "tail";
    EXPECT_EQ(Utf16::Length(text), 35u);
    EXPECT_EQ(Utf16::Left(text, 30), std::string(29, 'x'));
}

TEST(Utf16, PaddingCountsUnits) {
    EXPECT_EQ(Utf16::PadLeft("ab", 5), "   ab");
    EXPECT_EQ(Utf16::PadRight("ab", 5, '.'), "ab...");
    EXPECT_EQ(Utf16::PadLeft(kGrin, 3), " " + kGrin);
    EXPECT_EQ(Utf16::PadRight("abcdef", 3), "abcdef");  // never shortens
}
