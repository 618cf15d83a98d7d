#pragma once
// Dates from the server's texts, written for the player with English month
// names.
//
// Parse accepts ISO 8601 stamps: "yyyy-MM-dd", optionally followed by 'T' (or
// one blank) and "HH:mm", "HH:mm:ss" or "HH:mm:ss.f" (any number of fraction
// digits, kept to the millisecond), optionally followed by a zone: 'Z', or an
// offset "+HH:mm", "+HHmm" or "+HH" (or '-'). Blanks around the text are
// ignored; anything else, and any field out of range, is no date. A stamp with
// a zone is converted to the device's local time (kind Local); one without is
// taken as it is (kind Unspecified); a date alone is that day at 00:00.
//
// Format patterns (the en-US conventions):
//   yyyy year (at least 4 digits), yy two digits, y without padding
//   MMMM month name, MMM its first three letters, MM two digits, M no padding
//   dddd weekday name, ddd its first three letters, dd two digits, d no padding
//   HH / H 24-hour clock, hh / h 12-hour clock (12 for 0), mm / m, ss / s
//   f to fffffff fraction of a second (digits beyond milliseconds are 0)
//   tt "AM"/"PM", t "A"/"P"
//   ':' and '/' the en-US separators; 'text' or "text" literal; \x literal x
// Every other character is written as it is.
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/DateTime.h"

namespace gw {

class DateFormat {
public:
    // The display patterns of the game's lists and panels.
    static constexpr std::string_view kDate = "MMMM d, yyyy";                 // March 5, 2024
    static constexpr std::string_view kDateTimeDotted = "MMMM d, yyyy h.mm tt";  // March 5, 2024 3.07 PM
    static constexpr std::string_view kDateTime24 = "MMMM d, yyyy HH:mm";     // March 5, 2024 15:07
    static constexpr std::string_view kDateTime12 = "MMMM d, yyyy hh:mm";     // March 5, 2024 03:07

    static std::optional<DateTime> Parse(std::string_view text);
    static std::string Format(const DateTime& value, std::string_view pattern);
    // Parse and Format in one step; none when the text is no date.
    static std::optional<std::string> Reformat(std::string_view text, std::string_view pattern);

    // The device's local civil time of a UTC instant (milliseconds since 1970).
    static DateTime LocalFromUnixMilliseconds(int64_t utcMs);
};

}  // namespace gw
