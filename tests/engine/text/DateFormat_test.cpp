#include "engine/text/DateFormat.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using gw::DateFormat;
using gw::DateTime;

namespace {

// Runs a test in a fixed device zone (POSIX TZ rules need no zone database).
class DateFormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        SetZone("UTC0");
    }
    void TearDown() override {
        if (saved_) setenv("TZ", saved_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    static void SetZone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

std::string Show(std::string_view text, std::string_view pattern) {
    return DateFormat::Reformat(text, pattern).value_or("<none>");
}

}  // namespace

TEST_F(DateFormatTest, DisplayPatterns) {
    const struct {
        const char* text;
        std::string_view pattern;
        const char* expected;
    } cases[] = {
        {"2024-03-05T15:07:00", DateFormat::kDate, "March 5, 2024"},
        {"2024-03-05T15:07:00", DateFormat::kDateTimeDotted, "March 5, 2024 3.07 PM"},
        {"2024-03-05T15:07:00", DateFormat::kDateTime24, "March 5, 2024 15:07"},
        {"2024-03-05T14:07:00", DateFormat::kDateTime12, "March 5, 2024 02:07"},
        {"2024-03-05T00:05:00", DateFormat::kDateTimeDotted, "March 5, 2024 12.05 AM"},
        {"2024-03-05T12:00:00", DateFormat::kDateTimeDotted, "March 5, 2024 12.00 PM"},
        {"2024-03-05T00:05:00", DateFormat::kDateTime12, "March 5, 2024 12:05"},
        {"2024-12-25T09:30:00", DateFormat::kDateTime24, "December 25, 2024 09:30"},
        {"0987-01-01T00:00:00", DateFormat::kDate, "January 1, 0987"},
    };
    for (const auto& c : cases) EXPECT_EQ(Show(c.text, c.pattern), c.expected) << c.text << " " << c.pattern;
}

TEST_F(DateFormatTest, StampsWithAZoneBecomeDeviceTime) {
    SetZone("<+07>-7");
    EXPECT_EQ(Show("2024-03-05T08:07:00.000Z", DateFormat::kDateTime24), "March 5, 2024 15:07");
    EXPECT_EQ(Show("2024-03-05T23:30:00Z", DateFormat::kDateTime24), "March 6, 2024 06:30");
    EXPECT_EQ(Show("2024-03-05T15:07:00+07:00", DateFormat::kDateTime24), "March 5, 2024 15:07");
    EXPECT_EQ(Show("2024-03-05T04:37:00-0530", DateFormat::kDateTime24), "March 5, 2024 17:07");
    EXPECT_EQ(Show("2024-03-05T10:07:00+02", DateFormat::kDateTime24), "March 5, 2024 15:07");
    // Without a zone the text is taken as it is.
    EXPECT_EQ(Show("2024-03-05T08:07:00", DateFormat::kDateTime24), "March 5, 2024 08:07");

    const auto zoned = DateFormat::Parse("2024-03-05T08:07:00Z");
    ASSERT_TRUE(zoned);
    EXPECT_EQ(zoned->kind, DateTime::Kind::Local);
    EXPECT_EQ(DateFormat::Parse("2024-03-05T08:07:00")->kind, DateTime::Kind::Unspecified);

    // Daylight saving is the zone's own rule.
    SetZone("EST5EDT,M3.2.0,M11.1.0");
    EXPECT_EQ(Show("2024-03-10T06:59:00Z", DateFormat::kDateTime24), "March 10, 2024 01:59");
    EXPECT_EQ(Show("2024-03-10T07:00:00Z", DateFormat::kDateTime24), "March 10, 2024 03:00");
    EXPECT_EQ(Show("2024-01-01T02:00:00Z", DateFormat::kDateTime24), "December 31, 2023 21:00");
}

TEST_F(DateFormatTest, ParsesTheIsoShapes) {
    const struct {
        const char* text;
        const char* iso;
    } cases[] = {
        {"2024-05-01T10:20:30.000Z", "2024-05-01T10:20:30.000"},
        {"2024-05-01T10:20:30.5Z", "2024-05-01T10:20:30.500"},
        {"2024-05-01T10:20:30.123456789Z", "2024-05-01T10:20:30.123"},
        {"2024-05-01T10:20:30", "2024-05-01T10:20:30.000"},
        {"2024-05-01T10:20", "2024-05-01T10:20:00.000"},
        {"2024-05-01 10:20:30", "2024-05-01T10:20:30.000"},
        {"2024-05-01", "2024-05-01T00:00:00.000"},
        {"  2024-05-01T10:20:30Z \n", "2024-05-01T10:20:30.000"},
        {"2024-02-29T00:00:00", "2024-02-29T00:00:00.000"},
        {"2024-05-01T10:20:30+00:00", "2024-05-01T10:20:30.000"},
    };
    for (const auto& c : cases) {
        const auto t = DateFormat::Parse(c.text);
        ASSERT_TRUE(t) << c.text;
        EXPECT_EQ(t->ToIsoString(), c.iso) << c.text;
    }
}

TEST_F(DateFormatTest, RejectsWhatIsNoDate) {
    for (const char* text : {"", "null", "March 5, 2024", "2024-3-5", "2024-03-05T", "2024-03-05T15",
                             "2024-03-05T15:7", "2024-02-30", "2023-02-29", "2024-13-01", "0000-01-01",
                             "2024-03-05T24:00:00", "2024-03-05T23:60:00", "2024-03-05T15:07:00.",
                             "2024-03-05T15:07:00Zjunk", "2024-03-05T15:07:00+25:00", "2024-03-05T15:07:00+0",
                             "2024-03-05X15:07:00", "1709651220"})
        EXPECT_FALSE(DateFormat::Parse(text)) << text;
    EXPECT_FALSE(DateFormat::Reformat("not a date", DateFormat::kDate));
}

TEST_F(DateFormatTest, FormatTokens) {
    DateTime t;
    t.year = 2024;
    t.month = 3;
    t.day = 5;
    t.hour = 15;
    t.minute = 7;
    t.second = 9;
    t.millisecond = 45;
    const struct {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"dddd, MMM d", "Tuesday, Mar 5"},
        {"ddd dd/MM/yy", "Tue 05/03/24"},
        {"M/d/yyyy", "3/5/2024"},
        {"H:m:s", "15:7:9"},
        {"HH:mm:ss.fff", "15:07:09.045"},
        {"hh t", "03 P"},
        {"'at' h\\h", "at 3h"},
        {"\"MMMM\" MMMM", "MMMM March"},
        {"yyyyy", "02024"},
    };
    for (const auto& c : cases) EXPECT_EQ(DateFormat::Format(t, c.pattern), c.expected) << c.pattern;

    const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                            "July",    "August",   "September", "October", "November", "December"};
    for (int m = 1; m <= 12; ++m) {
        t.month = m;
        EXPECT_EQ(DateFormat::Format(t, "MMMM"), months[m - 1]);
    }
}
