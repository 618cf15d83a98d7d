#include "game/foundation/WholeNumber.h"

#include <charconv>

namespace gushwell {

std::optional<int> WholeNumber::Parse(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

}  // namespace gushwell
