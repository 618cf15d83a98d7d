#pragma once
// The server's codes and plot indexes written as text: a whole decimal
// number and nothing else ("12", "-3"; no blank, "+", point or exponent).
#include <optional>
#include <string_view>

namespace gushwell {

struct WholeNumber {
    // The number, or nothing when the text is not exactly one that fits an int.
    static std::optional<int> Parse(std::string_view text);
};

}  // namespace gushwell
