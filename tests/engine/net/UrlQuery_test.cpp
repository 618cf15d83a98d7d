// The query of an address taken apart and added to, as the sign-in's
// loopback and its provider addresses use it.
#include <gtest/gtest.h>

#include "engine/net/Url.h"

using gw::NameValueList;
using gw::Url;

namespace {

TEST(UrlQuery, ParsesPairsDecodingEscapesAndBlanksAndKeepsWhatIsMalformed) {
    const struct {
        const char* query;
        NameValueList pairs;
    } cases[] = {
        {"", {}},
        {"code=4%2F0Ab&state=x-Y_z~", {{"code", "4/0Ab"}, {"state", "x-Y_z~"}}},
        {"scope=openid+email%20profile", {{"scope", "openid email profile"}}},
        {"a&&b=&=c", {{"a", ""}, {"b", ""}, {"", "c"}}},
        {"bad=%zz%4&end=%", {{"bad", "%zz%4"}, {"end", "%"}}},
        {"k=%E2%82%AC=1", {{"k", "\xE2\x82\xAC=1"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Url::ParseQuery(c.query), c.pairs) << c.query;
    const NameValueList pairs = Url::ParseQuery("a=1&a=2");
    ASSERT_NE(Url::Find(pairs, "a"), nullptr);
    EXPECT_EQ(*Url::Find(pairs, "a"), "1") << "the first one counts";
    EXPECT_EQ(Url::Find(pairs, "b"), nullptr);
}

TEST(UrlQuery, ParametersJoinTheQueryEscapedAndComeBackAsGiven) {
    EXPECT_EQ(Url::WithQuery("https://h/auth", {{"scope", "openid email"}, {"r", "http://127.0.0.1:5"}}),
              "https://h/auth?scope=openid%20email&r=http%3A%2F%2F127.0.0.1%3A5");
    EXPECT_EQ(Url::WithQuery("https://h/v1/token?alt=json", {{"key", "k&v"}}), "https://h/v1/token?alt=json&key=k%26v");
    EXPECT_EQ(Url::WithQuery("https://h/", {}), "https://h/");
    const NameValueList round = {{"state", "a+b/c=d"}, {"e", "é ü"}};
    const std::string address = Url::WithQuery("http://x/", round);
    EXPECT_EQ(Url::ParseQuery(address.substr(address.find('?') + 1)), round);
}

}  // namespace
