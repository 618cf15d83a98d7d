// Trace lines and the escaping that keeps outside text on its own line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/net/Url.h"

using namespace gw;

namespace {

TEST(EscapeControlCharacters, WritesEveryControlCharacterAsAnEscape) {
    struct Case {
        std::string text, escaped;
    };
    const Case cases[] = {
        {"plain text, ünïcödé and \"quotes\"", "plain text, ünïcödé and \"quotes\""},
        {"two\nlines\r\tand a tab", "two\\nlines\\r\\tand a tab"},
        {std::string("nul\0bell\a", 9), "nul\\x00bell\\x07"},
        {"\x1b[2Jclear\x7f", "\\x1b[2Jclear\\x7f"},
        {"csi \xc2\x9b" "31m, nel \xc2\x85, nbsp \xc2\xa0", "csi \\u009b31m, nel \\u0085, nbsp \xc2\xa0"},
        {"cut \xc2", "cut \xc2"},
    };
    for (const auto& c : cases) EXPECT_EQ(EscapeControlCharacters(c.text), c.escaped) << c.escaped;
}

TEST(Url, AddressesForShowingLoseTheirPasswordQueryAndFragment) {
    struct Case {
        const char* url;
        const char* masked;
        const char* redacted;
    };
    const Case cases[] = {
        {"https://ann:pw@host.example:8443/api/?x=1", "https://ann:***@host.example:8443/api/?x=1",
         "https://ann:***@host.example:8443/api/"},
        {"http://ann@host/", "http://ann@host/", "http://ann@host/"},
        {"https://host/p?token=secret#frag", "https://host/p?token=secret#frag", "https://host/p"},
        {"https://host/p#a?b", "https://host/p#a?b", "https://host/p"},
        {"https://host/path/with@sign", "https://host/path/with@sign", "https://host/path/with@sign"},
        {"not an address", "not an address", "not an address"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Url::MaskPassword(c.url), c.masked) << c.url;
        EXPECT_EQ(Url::Redacted(c.url), c.redacted) << c.url;
    }
}

TEST(Trace, OneLinePerSideEffectOnlyWhileASinkIsSet) {
    std::vector<std::string> lines;
    Trace::Emit("sound", "Menu");
    EXPECT_FALSE(Trace::enabled());
    Trace::SetSink([&](const std::string& line) { lines.push_back(line); });
    Trace::Emit("sound", "Menu");
    Trace::Emit("share");
    Trace::Emit("clipboard", "REF\nforged");
    Trace::EmitUrl("https://ann:pw@example.com/invitation?ref=secret");
    Trace::SetSink(nullptr);
    Trace::Emit("scene", "LoginMenu");
    EXPECT_EQ(lines, (std::vector<std::string>{"trace sound Menu", "trace share", "trace clipboard REF\\nforged",
                                               "trace url https://ann:***@example.com/invitation"}));
}

}  // namespace
