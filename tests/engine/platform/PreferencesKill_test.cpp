// A client killed at any moment keeps its preferences. A child process saves
// them in a loop and is killed with SIGKILL at a random moment, a few hundred
// times; after each kill the file reads back whole, every key holding the
// value of the last save the child finished or of the one it was in.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

namespace fs = std::filesystem;

namespace {

constexpr int kKills = 300;
constexpr int kKeys = 40;

std::string Key(int k) { return "key" + std::to_string(k); }

// Long enough that a save writes some kilobytes: a kill can land inside one.
std::string ValueOf(int k, int generation) {
    return "value of key " + std::to_string(k) + " in save " + std::to_string(generation) + std::string(100, '.');
}

void Report(int fd, int generation) {
    if (::write(fd, &generation, sizeof generation) != static_cast<ssize_t>(sizeof generation)) ::_exit(1);
}

// The child: reports the generation it read, goes on from it, and reports
// each save it finished.
[[noreturn]] void SaveForever(const std::string& file, int reportFd) {
    gw::Log::SetConsoleEnabled(false);
    gw::Preferences prefs;
    prefs.Open(file);
    const int start = prefs.GetInt("generation", -1);
    Report(reportFd, start);
    for (int generation = start + 1;; ++generation) {
        for (int k = 0; k < kKeys; ++k) prefs.SetString(Key(k), ValueOf(k, generation));
        prefs.SetInt("generation", generation);
        if (prefs.Save()) Report(reportFd, generation);
    }
}

// The last generation the child reported finished, else `fallback`.
int LastReported(int fd, int fallback) {
    int generation = 0, last = fallback;
    while (::read(fd, &generation, sizeof generation) == static_cast<ssize_t>(sizeof generation)) last = generation;
    return last;
}

TEST(PreferencesKill, AfterEachKillEveryKeyHoldsTheOldOrTheNewValue) {
    const fs::path dir = fs::temp_directory_path() / ("gw-prefs-kill-" + std::to_string(::getpid()));
    const std::string file = (dir / "prefs.json").string();
    fs::remove_all(dir);
    {
        gw::Preferences first;
        ASSERT_TRUE(first.Open(file));
        for (int k = 0; k < kKeys; ++k) first.SetString(Key(k), ValueOf(k, 0));
        first.SetInt("generation", 0);
        ASSERT_TRUE(first.Save());
    }
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // From the child's start on: its first save and a few more.
    std::uniform_int_distribution<int> delayMicroseconds(0, 6000);

    int generation = 0, midWrite = 0, inFlightKept = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill + 1));
        int report[2];
        ASSERT_EQ(::pipe2(report, O_CLOEXEC), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            SaveForever(file, report[1]);
        }
        ::close(report[1]);
        int start = -2;
        ASSERT_EQ(::read(report[0], &start, sizeof start), static_cast<ssize_t>(sizeof start));
        ASSERT_EQ(start, generation) << "the child starts from the last save";
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own";
        const int finished = LastReported(report[0], generation);
        ::close(report[0]);
        if (fs::exists(file + ".tmp")) ++midWrite;

        ASSERT_GT(fs::file_size(file), 0u) << "the file is never empty";
        gw::CapturingLogSink log;
        gw::Preferences back;
        ASSERT_TRUE(back.Open(file)) << log.AllText();
        const int held = back.GetInt("generation", -1);
        ASSERT_TRUE(held == finished || held == finished + 1)
            << "holds save " << held << " after save " << finished << " finished";
        if (held == finished + 1) ++inFlightKept;
        for (int k = 0; k < kKeys; ++k) ASSERT_EQ(back.GetString(Key(k)), ValueOf(k, held));
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_FALSE(fs::exists(file + ".tmp")) << "the next start removes a half-written temporary";
        EXPECT_FALSE(fs::exists(file + ".damaged"));
        generation = held;
    }
    std::printf("kill test: %d kills survived, %d saves made; %d killed with a temporary half written, "
                "%d kept the save the child was in\n",
                kKills, generation, midWrite, inFlightKept);
    fs::remove_all(dir);
}

}  // namespace
