// How the account panel writes what the server sends: long ids and
// addresses cut in the middle and centred, amounts by their nearness to a
// whole number, and dates in each list's pattern.
#include <gtest/gtest.h>

#include <string>

#include "game/account/AccountText.h"
#include "game/account/UIRewardEvent.h"
#include "game/account/UIUserManager.h"

using gushwell::AccountText;

namespace {

std::string Repeat(char c, size_t n) { return std::string(n, c); }

TEST(AccountText, CutsKeepTheHeadAndTheTailAndCentreTheResult) {
    const std::string address44 = "7Yq1" + Repeat('s', 35) + "AbCdE";
    const std::string hash66 = "0x" + Repeat('a', 18) + Repeat('m', 20) + Repeat('z', 26);
    const struct {
        const char* name;
        std::string text;
        int maxLen, head;
        std::string cut;
    } cases[] = {
        // The wallet address of the pages: 6, "...", 5; one over maxLen, so no padding.
        {"a 13-character address stays", "0123456789abc", 13, 6, "0123456789abc"},
        {"a 44-character address", address44, 13, 6, "7Yq1ss...AbCdE"},
        {"30 characters in 20", Repeat('x', 6) + Repeat('-', 15) + Repeat('y', 9), 20, 6, " xxxxxx...yyyyyyyyy "},
        // The history id: 20, "...", 26, three blanks each side of 49.
        {"a 66-character hash", hash66, 55, 20, "   0x" + Repeat('a', 18) + "..." + Repeat('z', 26) + "   "},
        {"55 characters stay whole and unpadded", Repeat('h', 55), 55, 20, Repeat('h', 55)},
        // The reward wallet: 9, "...", 5 (17 in all).
        {"a saved wallet of 44", address44, 12, 9, "7Yq1sssss...AbCdE"},
        // A cut that would not make the text shorter keeps it whole.
        {"14 characters in 13", Repeat('q', 14), 13, 6, Repeat('q', 14)},
        {"shorter than the head, longer than maxLen", Repeat('r', 15), 10, 20, Repeat('r', 15)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AccountText::TruncateAndCenter(c.text, c.maxLen, c.head), c.cut);
    }
    EXPECT_EQ(gushwell::UIUserManager::TruncateAndCenter(address44, 13), "7Yq1ss...AbCdE");
    EXPECT_EQ(gushwell::UIRewardEvent::TruncateAndCenter(address44, 12), "7Yq1sssss...AbCdE");
}

// Characters are UTF-16 units, and a cut never splits an emoji.
TEST(AccountText, ACutThroughAnEmojiLeavesItOutWhole) {
    const std::string emoji = "\xF0\x9F\x98\x80";  // one character, two units
    // The head's 20th unit is the emoji's first half: 19 letters stay.
    const std::string id = Repeat('a', 19) + emoji + Repeat('b', 50);
    const std::string cut = AccountText::TruncateAndCenter(id, 55, 20);
    EXPECT_EQ(cut, "   " + Repeat('a', 19) + "..." + Repeat('b', 26) + "    ");
    // The tail's first unit is the emoji's second half.
    const std::string tail = Repeat('a', 40) + emoji + Repeat('b', 25);
    EXPECT_EQ(AccountText::TruncateAndCenter(tail, 55, 20), "   " + Repeat('a', 20) + "..." + Repeat('b', 25) + "    ");
}

TEST(AccountText, AmountsShowDecimalsOnlyWhenTheyAreThere) {
    const struct {
        float amount;
        int decimals;
        const char* shown;
    } cases[] = {
        {12, 5, "12"},           {12.5f, 5, "12.5"},     {0.123456f, 5, "0.12346"}, {1234567, 5, "1,234,567"},
        // Nearer than 0.0001 to a whole number: the whole number.
        {2.99999f, 5, "3"},      {3.00001f, 5, "3"},     {2.9998f, 5, "2.9998"},   {98.5f, 2, "98.5"},
        {0.125f, 2, "0.13"},      {-0.0f, 5, "0"},         {0.99f, 2, "0.99"},
    };
    for (const auto& c : cases) EXPECT_EQ(AccountText::Amount(c.amount, c.decimals), c.shown) << c.amount;
    EXPECT_EQ(AccountText::Plus(5), "+5");
    EXPECT_EQ(AccountText::Plus(0.1f), "+0.1");
}

TEST(AccountText, DatesFollowTheirPatternAndAnUnreadableOneIsShownAsItCame) {
    EXPECT_EQ(AccountText::Date("2024-03-05T15:07:00", "MMMM d, yyyy"), "March 5, 2024");
    EXPECT_EQ(AccountText::Date("2024-03-05T15:07:00", "MMMM d, yyyy h.mm tt"), "March 5, 2024 3.07 PM");
    EXPECT_EQ(AccountText::Date("2024-03-05T15:07:00", "MMMM d, yyyy HH:mm"), "March 5, 2024 15:07");
    EXPECT_EQ(AccountText::Date("2024-03-05T14:07:00", "MMMM d, yyyy hh:mm"), "March 5, 2024 02:07");
    EXPECT_EQ(AccountText::Date("yesterday", "MMMM d, yyyy"), "yesterday");
    EXPECT_EQ(AccountText::Date("", "MMMM d, yyyy"), "");
}

TEST(AccountText, BalancesAndTheReminderDelay) {
    using gushwell::UIUserManager;
    EXPECT_EQ(UIUserManager::FormatBalance2(0.000004), "0");
    EXPECT_EQ(UIUserManager::FormatBalance2(1234.5), "1,234.5");
    EXPECT_EQ(UIUserManager::FormatBalance2(1234.567891), "1,234.56789");
    EXPECT_EQ(UIUserManager::FormatBalance(1234.567891), "1,234.57");
    EXPECT_EQ(UIUserManager::FormatBalance(0.125), "0.13");
    const int64_t midnight = 1767225600000;  // 2026-01-01T00:00:00Z
    EXPECT_DOUBLE_EQ(UIUserManager::SecondsToNextUtcMidnight(midnight - 30000), 30);
    EXPECT_DOUBLE_EQ(UIUserManager::SecondsToNextUtcMidnight(midnight), 86400);
    EXPECT_DOUBLE_EQ(UIUserManager::SecondsToNextUtcMidnight(midnight + 250), 86399.75);
    EXPECT_DOUBLE_EQ(UIUserManager::SecondsToNextUtcMidnight(-1000), 1);
    EXPECT_EQ(UIUserManager::NetworkOf(0), "SOL");
    EXPECT_EQ(UIUserManager::NetworkOf(1), "ARB");
    EXPECT_EQ(UIUserManager::NetworkOf(2), "BSC");
    EXPECT_EQ(UIUserManager::NetworkOf(7), "SOL");
    EXPECT_EQ(UIUserManager::EscapeURL("a b+c"), "a%20b%2Bc");
}

}  // namespace
