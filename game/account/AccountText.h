#pragma once
// How the account panel writes what the server sends: amounts by their
// nearness to a whole number, dates in a row's pattern, and long ids and
// addresses cut in the middle. Lengths and cuts count UTF-16 code units and
// never split a character.
#include <optional>
#include <string>
#include <string_view>

namespace gushwell {

class AccountText {
public:
    // Whole amounts (nearer than 0.0001) as "#,##0", others with at most
    // `decimals` decimals ("#,##0.#####" for 5).
    static std::string Amount(float amount, int decimals);
    // A credited amount: "+" and the amount in the general number format.
    static std::string Plus(float amount);
    // The date text in `pattern` (local time for a stamp with a zone); a text
    // that is no date is shown as it came, an empty one stays empty.
    static std::string Date(std::string_view text, std::string_view pattern);
    // A text longer than `maxLen` becomes its first `head` units, "...", and
    // its last ceil((maxLen - 3) / 2) units; the result is centred in
    // `maxLen` with blanks (never shortened by the padding). A text that the
    // cut would not shorten is kept whole, unpadded.
    static std::string TruncateAndCenter(std::string_view text, int maxLen, int head);
};

}  // namespace gushwell
