#include "engine/text/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

using gw::NumberCulture;
using gw::NumberFormat;

namespace {

struct DoubleCase {
    double value;
    const char* pattern;
    const char* expected;
};

struct FloatCase {
    float value;
    const char* pattern;
    const char* expected;
};

const NumberCulture kEn = NumberCulture::EnUs();
const NumberCulture kDe = *NumberCulture::ForName("de-DE");

}  // namespace

TEST(NumberFormat, DoublePatterns) {
    const DoubleCase cases[] = {
        // Whole numbers with groups of three.
        {2500, "#,##0", "2,500"},
        {1234567, "#,##0", "1,234,567"},
        {999.5, "#,##0", "1,000"},
        {0.4, "#,##0", "0"},
        {2.5, "#,##0", "3"},  // half away from zero, not to even
        {-2.5, "#,##0", "-3"},
        {-0.4, "#,##0", "0"},  // no "-0"
        {-0.0, "#,##0", "0"},
        {1e20, "#,##0", "100,000,000,000,000,000,000"},
        // Fixed decimals, no grouping.
        {2500.75, "F2", "2500.75"},
        {1234567.891, "F2", "1234567.89"},
        {0.125, "F2", "0.13"},
        {2.675, "F2", "2.68"},  // binary 2.67499999... would give 2.67
        {1.0049999999999997, "F2", "1.01"},  // noise past 15 digits does not tip it
        {-0.001, "F2", "0.00"},
        {12.34, "F1", "12.3"},
        {0.25, "F1", "0.3"},
        {0.05, "F2", "0.05"},
        {0.005, "F3", "0.005"},
        {0.0005, "F4", "0.0005"},
        {3, "F0", "3"},
        {1234.5, "N2", "1,234.50"},
        // At most two or five decimals, trailing zeros dropped.
        {1500, "#,##0.##", "1,500"},
        {1234.567, "#,##0.##", "1,234.57"},
        {0.125, "#,##0.##", "0.13"},
        {100 - 100 * 0.1, "#,##0.##", "90"},
        {1250.5, "#,##0.##", "1,250.5"},
        {1250, "#,##0.##", "1,250"},
        {12.345678, "#,##0.##", "12.35"},
        {10 - 0.5 - 0.3, "#,##0.##", "9.2"},
        {10 - 0.5 - 0.295, "#,##0.##", "9.21"},
        {-0.004, "#,##0.##", "0"},
        {0.995, "#,##0.##", "1"},
        {0.000004, "#,##0.#####", "0"},
        {0.000005, "#,##0.#####", "0.00001"},
        {1234.5, "#,##0.#####", "1,234.5"},
        {0.123456, "#,##0.#####", "0.12346"},
        // Row numbers.
        {0, "0#", "00"},
        {1, "0#", "01"},
        {9, "0#", "09"},
        {10, "0#", "10"},
        {123, "0#", "123"},
        {-5, "0#", "-05"},
        // Other custom shapes.
        {0.5, "#.##", ".5"},
        {7, "000", "007"},
        {3.1, "0.00", "3.10"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormat::Format(c.value, c.pattern, kEn), c.expected) << c.value << " " << c.pattern;
}

TEST(NumberFormat, FloatPatternsRoundTheDecimalThePlayerSees) {
    const FloatCase cases[] = {
        {0.99f, "#,##0.##", "0.99"},
        {0.99f, "F2", "0.99"},
        {2.675f, "F2", "2.68"},  // binary 2.6749999523...
        {0.005f, "F2", "0.01"},  // binary 0.0049999998...
        {1.005f, "F2", "1.01"},  // binary 1.00499999523...
        {12.5f, "#,##0.#####", "12.5"},
        {12, "#,##0", "12"},
        {0.123456f, "#,##0.#####", "0.12346"},
        {1234567, "#,##0", "1,234,567"},
        {100.0f - 1.5f, "#,##0.##", "98.5"},
        {16777216.0f, "#,##0", "16,777,216"},
        {-0.001f, "F2", "0.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormat::Format(c.value, c.pattern, kEn), c.expected) << c.value << " " << c.pattern;
    EXPECT_EQ(NumberFormat::FormatFloat(0.99f, "F2", kEn), "0.99");
}

TEST(NumberFormat, UnknownPatternsFallBackToGeneral) {
    for (const char* pattern : {"", "G", "R", "X3", "F123", "0.00 USD", "#;(#)"})
        EXPECT_EQ(NumberFormat::Format(12.5, pattern, kEn), "12.5") << pattern;
}

TEST(NumberFormat, GeneralIsShortestRoundTrip) {
    const struct {
        double value;
        const char* expected;
    } doubles[] = {
        {0.5, "0.5"},
        {0.004, "0.004"},
        {12.345678, "12.345678"},
        {0.1 + 0.2, "0.30000000000000004"},
        {-12.5, "-12.5"},
        {-0.0, "0"},
        {100, "100"},
        {12345678.9, "12345678.9"},
        {1e14, "100000000000000"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1.5e20, "1.5E+20"},
        {1e100, "1E+100"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1.2345e-7, "1.2345E-07"},
        {5e-324, "5E-324"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : doubles) EXPECT_EQ(NumberFormat::General(c.value, kEn), c.expected) << c.expected;

    const struct {
        float value;
        const char* expected;
    } floats[] = {
        {0.99f, "0.99"},
        {0.1f, "0.1"},
        {12.5f, "12.5"},
        {1234567.0f, "1234567"},
        {12345678.0f, "12345678"},
        {1e7f, "1E+07"},
        {1.5e7f, "1.5E+07"},
        {3.4028235e38f, "3.4028235E+38"},
        {1e-5f, "1E-05"},
        {-0.0f, "0"},
    };
    for (const auto& c : floats) EXPECT_EQ(NumberFormat::General(c.value, kEn), c.expected) << c.expected;

    // Counts are printed as plain whole numbers ("12/100").
    EXPECT_EQ(NumberFormat::General(12, kEn) + "/" + NumberFormat::General(100, kEn), "12/100");
}

TEST(NumberFormat, CultureSeparators) {
    EXPECT_EQ(NumberFormat::Format(1234.5, "#,##0.#####", kDe), "1.234,5");
    EXPECT_EQ(NumberFormat::Format(1234567, "#,##0", kDe), "1.234.567");
    EXPECT_EQ(NumberFormat::Format(2500.75, "F2", kDe), "2500,75");
    EXPECT_EQ(NumberFormat::General(0.5, kDe), "0,5");
    EXPECT_EQ(NumberFormat::General(1.5e20, kDe), "1,5E+20");

    const NumberCulture fr = *NumberCulture::ForName("fr-FR");
    EXPECT_EQ(NumberFormat::Format(1234567.25, "#,##0.##", fr), "1\u202F234\u202F567,25");

    EXPECT_EQ(NumberCulture::Current().Name(), "en-US");
    {
        NumberCulture::Scope scope(kDe);
        EXPECT_EQ(NumberFormat::Format(10 - 0.5 - 0.3, "#,##0.##"), "9,2");
        EXPECT_EQ(NumberFormat::General(0.5f), "0,5");
    }
    EXPECT_EQ(NumberFormat::Format(10 - 0.5 - 0.3, "#,##0.##"), "9.2");
}

TEST(NumberCulture, ForName) {
    const struct {
        const char* name;
        const char* decimal;
        const char* group;
    } cases[] = {
        {"en-US", ".", ","}, {"de-DE", ",", "."},       {"de_DE.UTF-8", ",", "."}, {"de", ",", "."},
        {"id-ID", ",", "."}, {"de-CH", ".", "\u2019"},  {"pt-BR", ",", "."},       {"ru-RU", ",", "\u00A0"},
        {"C", ".", ","},     {"C.UTF-8", ".", ","},     {"en_GB", ".", ","},
    };
    for (const auto& c : cases) {
        const auto culture = NumberCulture::ForName(c.name);
        ASSERT_TRUE(culture) << c.name;
        EXPECT_EQ(culture->DecimalSeparator(), c.decimal) << c.name;
        EXPECT_EQ(culture->GroupSeparator(), c.group) << c.name;
    }
    EXPECT_FALSE(NumberCulture::ForName("xx-YY"));
    EXPECT_EQ(NumberCulture::ForName("de_DE.UTF-8")->Name(), "de-DE");
}

TEST(NumberFormat, NearestWholeTiesToEven) {
    const struct {
        double value;
        double expected;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
                 {2.4, 2}, {2.6, 3}, {-2.6, -3}, {1e300, 1e300}, {4503599627370497.0, 4503599627370497.0}};
    for (const auto& c : cases) EXPECT_EQ(NumberFormat::NearestWhole(c.value), c.expected) << c.value;
}

TEST(NumberFormat, WholeDistanceIsMeasuredOnTheDecimal) {
    // Exactly equal to the decimal literal, so thresholds agree with the digits shown.
    EXPECT_EQ(NumberFormat::WholeDistance(12.99), 0.01);  // binary: 0.00999999999999979
    EXPECT_EQ(NumberFormat::WholeDistance(0.99f), 0.01);
    EXPECT_EQ(NumberFormat::WholeDistance(12.99f), 0.01);
    EXPECT_EQ(NumberFormat::WholeDistance(12.5), 0.5);
    EXPECT_EQ(NumberFormat::WholeDistance(-2.75), 0.25);
    EXPECT_EQ(NumberFormat::WholeDistance(0.0005f), 0.0005);
    EXPECT_EQ(NumberFormat::WholeDistance(1.00005f), 0.00005);
    EXPECT_EQ(NumberFormat::WholeDistance(3.0), 0.0);
    EXPECT_EQ(NumberFormat::WholeDistance(1e20), 0.0);
    EXPECT_EQ(NumberFormat::WholeDistance(7), 0.0);
    EXPECT_EQ(NumberFormat::WholeDistance(std::nan("")), 0.0);
    EXPECT_TRUE(NumberFormat::IsNearWhole(12.995, 0.01));
    EXPECT_FALSE(NumberFormat::IsNearWhole(12.99, 0.01));
}

// The game's two distance-chosen displays, built from the pieces above.
TEST(NumberFormat, DistanceChosenDisplays) {
    const auto price = [](double v) {
        return NumberFormat::Format(v, NumberFormat::IsNearWhole(v, 0.01) ? "#,##0" : "F2", kEn);
    };
    EXPECT_EQ(price(2500), "2,500");
    EXPECT_EQ(price(2500.75), "2500.75");
    EXPECT_EQ(price(1999.999), "2,000");
    EXPECT_EQ(price(12.99), "12.99");

    const auto fee = [](float v) {
        const double d = NumberFormat::WholeDistance(v);
        const char* pattern = d >= 0.1 ? "F1" : d >= 0.01 ? "F2" : d >= 0.001 ? "F3" : d >= 0.0001 ? "F4" : "#,##0";
        return NumberFormat::Format(v, pattern, kEn);
    };
    const FloatCase fees[] = {
        {12.34f, "", "12.3"}, {0.05f, "", "0.05"}, {0.005f, "", "0.005"}, {0.0005f, "", "0.0005"},
        {1500, "", "1,500"},  {25, "", "25"},      {0.25f, "", "0.3"},    {0.99f, "", "0.99"},
    };
    for (const auto& c : fees) EXPECT_EQ(fee(c.value), c.expected) << c.value;

    const auto history = [](float v) {
        return NumberFormat::Format(v, NumberFormat::IsNearWhole(v, 0.0001) ? "#,##0" : "#,##0.#####", kEn);
    };
    const FloatCase rows[] = {
        {12, "", "12"}, {12.5f, "", "12.5"}, {0.123456f, "", "0.12346"}, {1234567, "", "1,234,567"},
    };
    for (const auto& c : rows) EXPECT_EQ(history(c.value), c.expected) << c.value;
}

TEST(NumberCulture, FromEnvironment) {
    const char* saved = std::getenv("LC_ALL");
    const std::string keep = saved ? saved : "";
    setenv("LC_ALL", "id_ID.UTF-8", 1);
    EXPECT_EQ(NumberCulture::FromEnvironment().DecimalSeparator(), ",");
    setenv("LC_ALL", "tlh", 1);  // unknown: en-US
    EXPECT_EQ(NumberCulture::FromEnvironment().Name(), "en-US");
    if (saved) setenv("LC_ALL", keep.c_str(), 1);
    else unsetenv("LC_ALL");
}
