#include <gtest/gtest.h>

#include "engine/platform/EnvFile.h"

using gw::EnvFile;

TEST(EnvFile, ReadsKeysLikeADeploymentFile) {
    const auto env = EnvFile::Parse(
        "# server settings\r\n"
        "API_HOST=http://127.0.0.1:8080/\r\n"
        "\r\n"
        "API_WSS = ws://127.0.0.1:9000/ws?uid=\r\n"
        "API_BEARER=abc==def=\n"
        "API_SALT=\n"
        "QUOTED=\"two words\"\n"
        "export EXPORTED=yes\n"
        "no equals sign\n"
        "=nokey\n"
        "  # indented comment\n"
        "LAST=final");
    struct Case {
        const char* key;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"API_HOST", "http://127.0.0.1:8080/"},
        {"API_WSS", "ws://127.0.0.1:9000/ws?uid="},
        {"API_BEARER", "abc==def="},
        {"API_SALT", ""},
        {"QUOTED", "two words"},
        {"EXPORTED", "yes"},
        {"LAST", "final"},
        {"MISSING", std::nullopt},
        {"no equals sign", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(env.Get(c.key), c.value) << c.key;
    EXPECT_TRUE(env.Has("API_SALT")) << "present with an empty value is not absent";
    EXPECT_EQ(env.size(), 7u);
}

TEST(EnvFile, AMissingFileHasNoKeys) {
    const auto env = EnvFile::Load("/nonexistent/gushwell.env");
    EXPECT_FALSE(env.loaded());
    EXPECT_FALSE(env.Get("API_HOST"));
    EXPECT_EQ(env.error(), "No such file or directory");
    const auto folder = EnvFile::Load("/tmp");
    EXPECT_FALSE(folder.loaded());
    EXPECT_EQ(folder.error(), "it is a directory");
}

TEST(EnvFile, AByteOrderMarkAtTheStartIsSkipped) {
    const auto env = EnvFile::Parse("\xEF\xBB\xBF" "API_HOST=http://127.0.0.1:1/\nB=\xEF\xBB\xBFkept\n");
    EXPECT_EQ(env.Get("API_HOST"), "http://127.0.0.1:1/");
    EXPECT_EQ(env.Get("B"), "\xEF\xBB\xBFkept") << "only at the start of the file";
}
