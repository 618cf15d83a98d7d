/*
 * Turns raw amounts, dates and ids into the text the rows show. The methods keep no state and
 * return new strings, so each can be called alone.
 */
#include "game/account/AccountText.h"

#include <algorithm>
#include <cstddef>

#include "engine/text/DateFormat.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Utf16.h"

namespace gushwell {

std::string AccountText::Amount(float amount, int decimals) {
    if (gw::NumberFormat::IsNearWhole(amount, 0.0001)) return gw::NumberFormat::FormatFloat(amount, "#,##0");
    // Without the clamp a negative count would convert to a huge size_t.
    return gw::NumberFormat::FormatFloat(amount, "#,##0." + std::string(static_cast<size_t>(std::max(decimals, 0)), '#'));
}

std::string AccountText::Plus(float amount) {
    std::string text = gw::NumberFormat::General(amount);
    text.insert(text.begin(), '+');
    return text;
}

std::string AccountText::Date(std::string_view text, std::string_view pattern) {
    if (auto shown = gw::DateFormat::Reformat(text, pattern)) return *shown;
    return std::string(text);
}

std::string AccountText::TruncateAndCenter(std::string_view text, int maxLen, int head) {
    const size_t length = gw::Utf16::Length(text);
    if (maxLen < 0 || length <= static_cast<size_t>(maxLen)) return std::string(text);
    const int kept = maxLen - 3;
    // The tail takes the odd unit; a maxLen under 3 makes kept negative, which the clamp turns
    // into no tail.
    const size_t tail = static_cast<size_t>(std::max(kept - kept / 2, 0));
    const size_t front = static_cast<size_t>(std::max(head, 0));
    if (front + 3 + tail >= length) return std::string(text);
    const std::string cut = gw::Utf16::Left(text, front) + "..." + gw::Utf16::Right(text, tail);
    const size_t cutLength = gw::Utf16::Length(cut);
    // With maxLen 55 and head 20 the cut is 20 + 3 + 26 = 49 units; padding left to (49 + 55) / 2
    // = 52 and right to 55 leaves 3 blanks on each side.
    const std::string left = gw::Utf16::PadLeft(cut, (cutLength + static_cast<size_t>(maxLen)) / 2);
    return gw::Utf16::PadRight(left, static_cast<size_t>(maxLen));
}

}  // namespace gushwell
