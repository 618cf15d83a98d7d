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

TEST_F(PreferencesTest, NumbersBeyondTheTypeAskedForReadAsTheFallback) {
    fs::create_directories(dir);
    Write(file, R"({"unsigned": 18446744073709551615, "below": -2147483649, "huge": 1e300, "top": 2147483647})");
    Preferences p;
    ASSERT_TRUE(p.Open(file));
    EXPECT_EQ(p.GetInt("unsigned", 7), 7);
    EXPECT_EQ(p.GetInt("below", 7), 7);
    EXPECT_EQ(p.GetInt("top", 7), 2147483647);
    EXPECT_FLOAT_EQ(p.GetFloat("huge", 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(p.GetFloat("unsigned"), 18446744073709551615.0f);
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

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A file that cannot be read is said so, left exactly as it was, and never
// written over; the store runs on defaults.
TEST_F(PreferencesTest, AFileThatCannotBeReadIsLeftUntouchedAndNotWrittenOver) {
    struct Case {
        const char* name;
        void (*plant)(const std::string& file, const fs::path& dir);
        const char* said;
    };
    const Case cases[] = {
        {"a FIFO", [](const std::string& f, const fs::path&) { ::mkfifo(f.c_str(), 0600); }, "is not a regular file"},
        {"a directory", [](const std::string& f, const fs::path&) { fs::create_directory(f); }, "is not a regular file"},
        {"a link", [](const std::string& f, const fs::path& d) {
             std::ofstream(d / "elsewhere.json") << R"({"quality": 4})";
             fs::create_symlink(d / "elsewhere.json", f);
         }, "it is a symbolic link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.plant(file, dir);
        const auto type = fs::symlink_status(file).type();
        gw::CapturingLogSink sink;
        Preferences p;
        EXPECT_FALSE(p.Open(file));
        EXPECT_FALSE(p.writable());
        EXPECT_TRUE(sink.Contains(c.said)) << sink.AllText();
        EXPECT_TRUE(sink.Contains("left untouched")) << sink.AllText();
        EXPECT_FALSE(p.HasKey("quality")) << "a link is not followed";
        p.SetInt("quality", 1);
        EXPECT_FALSE(p.Save());
        EXPECT_EQ(fs::symlink_status(file).type(), type) << "still what it was";
        EXPECT_FALSE(fs::exists(file + ".tmp"));
        if (type == fs::file_type::symlink) {
            EXPECT_EQ(ReadFile((dir / "elsewhere.json").string()), R"({"quality": 4})");
        }
    }
}

TEST_F(PreferencesTest, EachDamagedFileIsKeptAsideUnderANewNameSayingWhatWasWrong) {
    fs::create_directories(dir);
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const struct {
        std::string text;
        const char* said;
        const char* aside;
    } cases[] = {
        {"{\"quality\": ", "it is not JSON", ".damaged"},
        {"[1,2]", "it holds no JSON object", ".damaged-2"},
        {"{\"a\":" + deep + "}", "nested more than 64 levels deep", ".damaged-3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        Write(file, c.text);
        gw::CapturingLogSink sink;
        Preferences p;
        EXPECT_FALSE(p.Open(file));
        EXPECT_TRUE(sink.Contains(c.said)) << sink.AllText();
        EXPECT_TRUE(sink.Contains("kept aside as " + file + c.aside)) << sink.AllText();
        EXPECT_EQ(ReadFile(file + c.aside), c.text) << "an earlier copy is never overwritten";
        p.SetInt("quality", 1);
        EXPECT_TRUE(p.Save());
    }
    EXPECT_EQ(ReadFile(file + ".damaged"), "{\"quality\": ");
}

TEST_F(PreferencesTest, AFailedWriteIsTriedAgainAtTheNextSave) {
    Preferences p;
    ASSERT_TRUE(p.Open(file));
    p.SetInt("quality", 3);
    fs::create_directory(file + ".tmp");  // the temporary cannot be created
    gw::CapturingLogSink sink;
    EXPECT_FALSE(p.Save());
    p.SaveIfDirty();
    EXPECT_EQ(sink.Count(gw::LogLevel::Error), 1u) << "said once, not every frame";
    fs::remove(file + ".tmp");
    p.SaveIfDirty();
    Preferences q;
    ASSERT_TRUE(q.Open(file));
    EXPECT_EQ(q.GetInt("quality"), 3);
}

TEST_F(PreferencesTest, AnExistingFolderKeepsItsModeAndAPlantedTemporaryLinkIsNotFollowed) {
    fs::create_directories(dir);
    ::chmod(dir.c_str(), 0755);
    Preferences p;
    ASSERT_TRUE(p.Open(file));
    struct stat st {};
    ASSERT_EQ(::stat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);

    const std::string target = (dir / "target.txt").string();
    Write(target, "keep me");
    fs::create_symlink(target, file + ".tmp");
    p.SetString("auth-token", "t");
    EXPECT_TRUE(p.Save());
    EXPECT_EQ(ReadFile(target), "keep me");
    EXPECT_EQ(fs::symlink_status(file).type(), fs::file_type::regular);
}

TEST_F(PreferencesTest, TextThatIsNotUtf8IsRefusedAndTheFileStillSaves) {
    Preferences p;
    ASSERT_TRUE(p.Open(file));
    gw::CapturingLogSink sink;
    for (const char* bad : {"\xff", "a\xc3", "\xed\xa0\x80", "\xc0\xaf", "\xf4\x90\x80\x80"}) {
        EXPECT_FALSE(p.SetString("auth-token", bad));
        EXPECT_FALSE(p.SetString(bad, "value"));
    }
    EXPECT_TRUE(sink.Contains("not valid UTF-8"));
    EXPECT_FALSE(p.HasKey("auth-token"));
    EXPECT_TRUE(p.SetString("name", "Zoë \xf0\x9f\x9b\xa2"));
    EXPECT_TRUE(p.Save());
    Preferences q;
    ASSERT_TRUE(q.Open(file));
    EXPECT_EQ(q.GetString("name"), "Zoë \xf0\x9f\x9b\xa2");
}

}  // namespace
