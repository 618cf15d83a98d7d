#include "engine/media/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using gw::Base64;

namespace {
std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }
}  // namespace

TEST(Base64, DecodesGoodText) {
    const struct {
        const char* text;
        const char* bytes;
    } cases[] = {
        {"", ""},
        {"Zg==", "f"},
        {"Zm8=", "fo"},
        {"Zm9v", "foo"},
        {"Zm9vYg==", "foob"},
        {"Zm9vYmFy", "foobar"},
        {"Zm9v\r\nYmFy\n", "foobar"},  // line-wrapped
        {" Zm 9v Yg = = ", "foob"},
        {"+/+/", "\xFB\xFF\xBF"},
    };
    for (const auto& c : cases) {
        const auto decoded = Base64::Decode(c.text);
        ASSERT_TRUE(decoded) << c.text;
        EXPECT_EQ(*decoded, Bytes(c.bytes)) << c.text;
    }
}

TEST(Base64, RejectsBadText) {
    for (const char* text : {
             "Zg",          // padding missing
             "Zg=",         // length not a multiple of four
             "Zm9vY",       // truncated
             "Z===",        // too much padding
             "=Zm9",        // padding first
             "Zg=a",        // data after padding in the group
             "Zg==Zg==",    // data after the padded group
             "Zm9v=",       // padding after a full group
             "Zh==",        // stray bits under the padding
             "Zm9=",        // stray bits under the padding
             "Zm9v!A==",    // outside the alphabet
             "Zm-_",        // URL-safe alphabet
             "data:image/png;base64,Zm9v",
         })
        EXPECT_FALSE(Base64::Decode(text)) << text;
    EXPECT_FALSE(Base64::Decode(std::string_view("Zm9v\0YmFy", 9)));
}

TEST(Base64, EncodeRoundTripsEveryByte) {
    std::vector<uint8_t> all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(i));
    for (size_t len : {0u, 1u, 2u, 3u, 4u, 255u, 256u}) {
        const std::vector<uint8_t> part(all.begin(), all.begin() + static_cast<long>(len));
        const std::string text = Base64::Encode(part);
        EXPECT_EQ(text.size() % 4, 0u);
        const auto back = Base64::Decode(text);
        ASSERT_TRUE(back) << len;
        EXPECT_EQ(*back, part) << len;
        // Dropping the last character always breaks it.
        if (!text.empty()) {
            EXPECT_FALSE(Base64::Decode(std::string_view(text).substr(0, text.size() - 1)));
        }
    }
    EXPECT_EQ(Base64::Encode(Bytes("foobar")), "Zm9vYmFy");
    EXPECT_EQ(Base64::Encode(Bytes("fo")), "Zm8=");
}
