#include "engine/time/DateTime.h"

#include <gtest/gtest.h>

using gw::DateTime;

TEST(DateTime, RoundTripsThroughUnixMilliseconds) {
    struct Case { int64_t ms; const char* iso; };
    const Case cases[] = {
        {0, "1970-01-01T00:00:00.000"},
        {951782400000, "2000-02-29T00:00:00.000"},
        {-1, "1969-12-31T23:59:59.999"},
        {1798675200123, "2026-12-31T00:00:00.123"},
    };
    for (const auto& c : cases) {
        const auto t = DateTime::FromUnixMilliseconds(c.ms);
        EXPECT_EQ(t.ToIsoString(), c.iso);
        EXPECT_EQ(t.ToUnixMilliseconds(), c.ms);
    }
}
