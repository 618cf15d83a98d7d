#pragma once
// A civil date and time without a zone attached; `kind` says whether it is UTC
// or the device's local time. Used for server dates, the wall clock and the
// stored pause time.
#include <cstdint>
#include <string>

namespace gw {

struct DateTime {
    enum class Kind { Unspecified, Utc, Local };

    int year = 1;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    Kind kind = Kind::Unspecified;

    // Milliseconds since 1970-01-01T00:00:00 of the civil fields, zone ignored.
    int64_t ToUnixMilliseconds() const;
    static DateTime FromUnixMilliseconds(int64_t ms, Kind kind = Kind::Utc);
    // "yyyy-MM-ddTHH:mm:ss.fff"
    std::string ToIsoString() const;

    bool operator==(const DateTime& o) const;
};

}  // namespace gw
