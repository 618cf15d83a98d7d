#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

using gw::Preferences;
namespace fs = std::filesystem;

namespace {

struct PreferencesTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("gw-prefs-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string file = (dir / "prefs.json").string();
    void SetUp() override { fs::remove_all(dir); }
    void TearDown() override { fs::remove_all(dir); }
    void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
};

TEST_F(PreferencesTest, RoundTripsTypedValuesThroughTheFile) {
    {
        Preferences p;
        ASSERT_TRUE(p.Open(file));
        p.SetInt("quality", 3);
        p.SetFloat("volume", 0.8f);
        p.SetString("auth-token", "abc=def");
        p.SetString("gone", "x");
        p.DeleteKey("gone");
        ASSERT_TRUE(p.Save());
    }
    Preferences q;
    ASSERT_TRUE(q.Open(file));
    EXPECT_EQ(q.GetInt("quality"), 3);
    EXPECT_FLOAT_EQ(q.GetFloat("volume"), 0.8f);
    EXPECT_EQ(q.GetString("auth-token"), "abc=def");
    EXPECT_FALSE(q.HasKey("gone"));
    EXPECT_EQ(q.GetInt("missing", 7), 7);
    EXPECT_EQ(q.GetString("missing"), "");
}

TEST_F(PreferencesTest, TheFileAndItsFolderAreReadableOnlyByTheOwner) {
    Preferences p;
    p.Open(file);
    p.SetString("auth-token", "t");
    p.Save();
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(PreferencesTest, ALeftoverTemporaryFromAnInterruptedWriteIsIgnored) {
    {
        Preferences p;
        p.Open(file);
        p.SetInt("quality", 2);
        p.Save();
    }
    Write(file + ".tmp", "{\"quality\": 5, \"trunc");
    Preferences q;
    EXPECT_TRUE(q.Open(file));
    EXPECT_EQ(q.GetInt("quality"), 2);
    EXPECT_FALSE(fs::exists(file + ".tmp"));
}

TEST_F(PreferencesTest, ADamagedFileIsKeptAsideAndReadsAsEmpty) {
    for (const char* damaged : {"{\"quality\": ", "[1,2]", "\x01\x02garbage", ""}) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        Write(file, damaged);
        gw::CapturingLogSink sink;
        Preferences p;
        EXPECT_FALSE(p.Open(file)) << damaged;
        EXPECT_FALSE(p.HasKey("quality"));
        EXPECT_TRUE(fs::exists(file + ".damaged"));
        EXPECT_EQ(sink.Count(gw::LogLevel::Warning), 1u);
        p.SetInt("quality", 1);
        EXPECT_TRUE(p.Save());
    }
}

TEST_F(PreferencesTest, ReadsAreLenientAcrossTypes) {
    Preferences p;
    p.SetString("isGoogle", "1");
    p.SetString("bad", "1x");
    p.SetInt("n", 508287);
    EXPECT_EQ(p.GetInt("isGoogle"), 1);
    EXPECT_EQ(p.GetInt("bad", -1), -1);
    EXPECT_EQ(p.GetString("n"), "508287");
    EXPECT_FLOAT_EQ(p.GetFloat("n"), 508287.0f);
}

TEST_F(PreferencesTest, SecretsAreDescribedWithoutTheirValue) {
    Preferences p;
    p.RegisterSecret("auth-token", {"508287"});
    EXPECT_EQ(p.Describe("auth-token"), "(absent)");
    p.SetString("auth-token", "eyJ.secret");
    EXPECT_EQ(p.Describe("auth-token"), "(set)");
    p.SetString("auth-token", "508287");
    EXPECT_EQ(p.Describe("auth-token"), "508287");
    p.SetInt("quality", 2);
    EXPECT_EQ(p.Describe("quality"), "2");
}

}  // namespace
