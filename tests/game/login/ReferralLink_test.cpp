// The referral code a deep link carries.
#include <gtest/gtest.h>

#include "game/login/UILoginManager.h"

using gushwell::UILoginManager;

TEST(ReferralLink, TheCodeIsTheTextAfterTheFirstEqualsOfTheQuery) {
    struct Case {
        const char* link;
        std::optional<std::string> code;
    };
    const Case cases[] = {
        {"https://play.example/invitation?ref=AB12", "AB12"},
        {"gushwell://open?ref=AB12", "AB12"},
        // Up to the next "=": a second parameter's name comes along.
        {"https://play.example/invitation?ref=AB12&src=share", "AB12&src"},
        {"https://play.example/invitation?ref=AB12#top", "AB12"},
        {"https://play.example/invitation?ref=", ""},
        {"https://play.example/invitation?ref=%41B", "%41B"},  // as written
        // Ignored: no query, no "=" in it, "=" only in the fragment, no absolute URI.
        {"https://play.example/invitation", std::nullopt},
        {"https://play.example/invitation?ref", std::nullopt},
        {"https://play.example/invitation#?ref=AB12", std::nullopt},
        {"https://play.example/a=b", std::nullopt},
        {"invitation?ref=AB12", std::nullopt},
        {"?ref=AB12", std::nullopt},
        {"https://?ref=AB12", std::nullopt},
        {"1ab://x?ref=AB12", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        EXPECT_EQ(UILoginManager::ReferralCodeOf(c.link), c.code);
    }
}
