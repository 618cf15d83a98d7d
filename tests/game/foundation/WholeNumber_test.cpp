/*
 * Checks the parser of whole numbers against a table of texts, from plain digits to signs, spaces
 * and other characters around them.
 */
#include <gtest/gtest.h>

#include "game/foundation/WholeNumber.h"

using gushwell::WholeNumber;

TEST(WholeNumber, OnlyATextThatIsExactlyOneWholeNumberIsRead) {
    const struct {
        const char* text;
        // An empty optional means the text is refused; 2147483648, one past the largest 32-bit
        // int, is refused, not wrapped.
        std::optional<int> value;
    } cases[] = {
        {"0", 0},
        {"12", 12},
        {"-3", -3},
        {"007", 7},
        {"2147483647", 2147483647},
        {"", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"+1", std::nullopt},
        {"1.5", std::nullopt},
        {"1e2", std::nullopt},
        {"1-2", std::nullopt},
        {"x", std::nullopt},
        {"2147483648", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(WholeNumber::Parse(c.text), c.value) << '"' << c.text << '"';
}
