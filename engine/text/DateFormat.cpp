#include "engine/text/DateFormat.h"

#include <ctime>

namespace gw {
namespace {

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
const char* const kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class Cursor {
public:
    explicit Cursor(std::string_view s) : s_(s) {}
    bool AtEnd() const { return i_ >= s_.size(); }
    char Peek() const { return AtEnd() ? '\0' : s_[i_]; }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++i_;
        return true;
    }
    // Exactly `count` digits.
    bool Digits(int count, int& out) {
        if (s_.size() - i_ < static_cast<size_t>(count)) return false;
        out = 0;
        for (int k = 0; k < count; ++k) {
            const char c = s_[i_ + static_cast<size_t>(k)];
            if (!IsDigit(c)) return false;
            out = out * 10 + (c - '0');
        }
        i_ += static_cast<size_t>(count);
        return true;
    }
    // One or more digits, read as milliseconds (the first three count).
    bool Fraction(int& ms) {
        int count = 0;
        ms = 0;
        while (IsDigit(Peek())) {
            if (count < 3) ms = ms * 10 + (Peek() - '0');
            ++count;
            ++i_;
        }
        for (int k = count; k < 3; ++k) ms *= 10;
        return count > 0;
    }

private:
    std::string_view s_;
    size_t i_ = 0;
};

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

void AppendPadded(std::string& out, int value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) out += '-';
    if (static_cast<int>(digits.size()) < width) out.append(static_cast<size_t>(width) - digits.size(), '0');
    out += digits;
}

int Weekday(const DateTime& t) {
    DateTime midnight = t;
    midnight.hour = midnight.minute = midnight.second = midnight.millisecond = 0;
    const int64_t ms = midnight.ToUnixMilliseconds();
    int64_t days = ms / 86400000;
    if (ms % 86400000 != 0 && ms < 0) --days;
    return static_cast<int>(((days % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
}

}  // namespace

DateTime DateFormat::LocalFromUnixMilliseconds(int64_t utcMs) {
    int64_t seconds = utcMs / 1000;
    int64_t ms = utcMs % 1000;
    if (ms < 0) {
        ms += 1000;
        --seconds;
    }
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return DateTime::FromUnixMilliseconds(utcMs, DateTime::Kind::Local);
    DateTime out;
    out.year = local.tm_year + 1900;
    out.month = local.tm_mon + 1;
    out.day = local.tm_mday;
    out.hour = local.tm_hour;
    out.minute = local.tm_min;
    out.second = local.tm_sec > 59 ? 59 : local.tm_sec;
    out.millisecond = static_cast<int>(ms);
    out.kind = DateTime::Kind::Local;
    return out;
}

std::optional<DateTime> DateFormat::Parse(std::string_view text) {
    Cursor c(Trim(text));
    DateTime t;
    if (!c.Digits(4, t.year) || !c.Take('-') || !c.Digits(2, t.month) || !c.Take('-') || !c.Digits(2, t.day))
        return std::nullopt;
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month))
        return std::nullopt;
    if (c.AtEnd()) return t;

    if (!c.Take('T') && !c.Take(' ')) return std::nullopt;
    if (!c.Digits(2, t.hour) || !c.Take(':') || !c.Digits(2, t.minute)) return std::nullopt;
    if (c.Take(':')) {
        if (!c.Digits(2, t.second)) return std::nullopt;
        if ((c.Take('.') || c.Take(',')) && !c.Fraction(t.millisecond)) return std::nullopt;
    }
    if (t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
    if (c.AtEnd()) return t;

    int offsetMinutes = 0;
    if (!c.Take('Z') && !c.Take('z')) {
        int sign = 0;
        if (c.Take('+')) sign = 1;
        else if (c.Take('-')) sign = -1;
        else return std::nullopt;
        int hours = 0;
        int minutes = 0;
        if (!c.Digits(2, hours)) return std::nullopt;
        if (c.Take(':')) {
            if (!c.Digits(2, minutes)) return std::nullopt;
        } else if (!c.AtEnd() && !c.Digits(2, minutes)) {
            return std::nullopt;
        }
        if (hours > 14 || minutes > 59) return std::nullopt;
        offsetMinutes = sign * (hours * 60 + minutes);
    }
    if (!c.AtEnd()) return std::nullopt;
    const int64_t utcMs = t.ToUnixMilliseconds() - static_cast<int64_t>(offsetMinutes) * 60000;
    return LocalFromUnixMilliseconds(utcMs);
}

std::string DateFormat::Format(const DateTime& value, std::string_view pattern) {
    std::string out;
    const int month = value.month >= 1 && value.month <= 12 ? value.month : 1;
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '\'' || c == '"') {
            const size_t end = pattern.find(c, i + 1);
            const size_t stop = end == std::string_view::npos ? pattern.size() : end;
            out.append(pattern.substr(i + 1, stop - i - 1));
            i = end == std::string_view::npos ? pattern.size() : end + 1;
            continue;
        }
        if (c == '\\') {
            if (i + 1 < pattern.size()) out += pattern[i + 1];
            i += 2;
            continue;
        }
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        const int n = static_cast<int>(run);
        switch (c) {
            case 'y':
                if (n == 1) AppendPadded(out, value.year % 100, 1);
                else if (n == 2) AppendPadded(out, value.year % 100, 2);
                else AppendPadded(out, value.year, n);
                break;
            case 'M':
                if (n >= 4) out += kMonths[month - 1];
                else if (n == 3) out.append(kMonths[month - 1], 3);
                else AppendPadded(out, value.month, n);
                break;
            case 'd':
                if (n >= 4) out += kWeekdays[Weekday(value)];
                else if (n == 3) out.append(kWeekdays[Weekday(value)], 3);
                else AppendPadded(out, value.day, n);
                break;
            case 'H':
                AppendPadded(out, value.hour, n >= 2 ? 2 : 1);
                break;
            case 'h': {
                const int h12 = value.hour % 12 == 0 ? 12 : value.hour % 12;
                AppendPadded(out, h12, n >= 2 ? 2 : 1);
                break;
            }
            case 'm':
                AppendPadded(out, value.minute, n >= 2 ? 2 : 1);
                break;
            case 's':
                AppendPadded(out, value.second, n >= 2 ? 2 : 1);
                break;
            case 'f': {
                std::string digits;
                AppendPadded(digits, value.millisecond, 3);
                digits.resize(run > 7 ? 7 : run, '0');
                out += digits;
                break;
            }
            case 't':
                out += value.hour < 12 ? (n >= 2 ? "AM" : "A") : (n >= 2 ? "PM" : "P");
                break;
            default:
                out.append(run, c);
                break;
        }
        i += run;
    }
    return out;
}

std::optional<std::string> DateFormat::Reformat(std::string_view text, std::string_view pattern) {
    const auto parsed = Parse(text);
    if (!parsed) return std::nullopt;
    return Format(*parsed, pattern);
}

}  // namespace gw
