// The automation commands of the real client, each run end to end.
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "tests/app/ClientRun.h"
#include "tests/engine/window/XvfbDisplay.h"
#include "tests/support/FakeGameServer.h"

namespace {

using gw::test::ClientRun;
using gw::test::FakeGameServer;
using gw::test::FakeReply;
using gw::test::RunClient;
using gw::test::ScratchDir;

ClientRun RunScript(const ScratchDir& dir, const std::string& script, std::vector<std::string> args) {
    std::ofstream(dir / "script.txt") << script;
    std::vector<std::string> all = {"--headless", "--data-dir", (dir / "data").string()};
    all.insert(all.end(), args.begin(), args.end());
    all.insert(all.end(), {"--script", (dir / "script.txt").string()});
    return RunClient(all, dir / "out.txt");
}

// The Unix seconds of each "clock" line, in order.
std::vector<double> ClockReadings(const std::string& out) {
    std::vector<double> readings;
    const std::regex line(R"(clock (-?\d+\.\d{3})\n)");
    for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it)
        readings.push_back(std::stod((*it)[1].str()));
    return readings;
}

TEST(Automation, AwayMovesTheWallClockOnAsAPlayerComingBackLater) {
    const ScratchDir dir("gw-away");
    const ClientRun run = RunScript(dir, "frames 2\nclock\naway 7200\nclock\nscene\nquit\n", {});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto readings = ClockReadings(run.out);
    ASSERT_EQ(readings.size(), 2u) << run.out;
    EXPECT_GE(readings[1] - readings[0], 7200.0);
    EXPECT_LT(readings[1] - readings[0], 7230.0) << "away runs no frames, so hardly any real time passes";
    EXPECT_NE(run.out.find("LoginMenu\n"), std::string::npos) << "still in the same scene";
}

TEST(Automation, TraceShowsTheLoginMusicAClickAndTheOpenedAddressWithoutItsQuery) {
    const ScratchDir dir("gw-trace");
    FakeGameServer server;
    // The stored token is checked at start-up; a 426 brings up the update panel.
    server.Route("POST", "/auth/refresh", FakeReply::Json(426, R"({"message":"update"})"));
    std::ofstream(dir / "server.env") << "API_HOST=" << server.BaseUrl() << "\nSITE_URL=https://example.com/store?ref=secret-ref\n";
    const ClientRun run = RunScript(
        dir, "wait 1.5\ntap DatabaseManager/SessionCanvas/ForceUpdatePanel/UpdateButton\nquit\n",
        {"--trace", "--env", (dir / "server.env").string(), "--pref", "auth-token=refresh-secret"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.out.rfind("trace scene LoginMenu\ntrace sound Menu\n", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("trace sound alert\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("trace sound ButtonMainGame\ntrace url https://example.com/store\n"), std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("secret"), std::string::npos) << run.out;
    EXPECT_EQ(run.err.find("secret"), std::string::npos) << run.err;
}

TEST(Automation, ScriptedAnswersReachTheStandIns) {
    const ScratchDir dir("gw-scripted");
    const ClientRun run = RunScript(dir,
                                    "frames 3\n"
                                    "google-signin success ann@example.com google-id-token-secret\n"
                                    "google-signin failed NetworkError\n"
                                    "firebase-signin success uid-1 ann@example.com\n"
                                    "firebase-token failed no token today\n"
                                    "notification-permission granted\n"
                                    "push-token push-token-secret\n"
                                    "push-message Reward \"Your pumps are full\"\n"
                                    "frames 2\n"
                                    "services\n"
                                    "google-signin failed Bogus\n"
                                    "quit\n",
                                    {"--scripted-services", "--trace"});
    EXPECT_EQ(run.exitCode, 1) << "the one bad line";
    EXPECT_NE(run.out.find("google-signin queued 2 waiting 0 calls -\n"
                           "firebase-signin queued 1 waiting 0 calls 0 signouts 0\n"
                           "firebase-token queued 1 waiting 0 calls 0\n"
                           "notification-permission queued 0 waiting 0 calls 1\n"
                           "notifications sent 1\n"
                           "shares 0\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("trace notification Reward\n"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("script line 11: google-signin: unknown status 'Bogus'"), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("secret"), std::string::npos) << run.out;
    EXPECT_EQ(run.err.find("secret"), std::string::npos) << run.err;
}

TEST(Automation, WithoutTheScriptedServicesTheirCommandsSaySo) {
    const ScratchDir dir("gw-unscripted");
    const ClientRun run = RunScript(dir, "google-signin cancelled\nquit\n", {});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "script line 1: google-signin: the scripted services are not in use (run with --scripted-services)\n");
}

TEST(Automation, AScriptThatIsNoReadableFileEndsTheRunWithAMessage) {
    const ScratchDir dir("gw-noscript");
    std::filesystem::create_directories(dir / "folder");
    for (const std::string& path : {(dir / "folder").string(), (dir / "missing.txt").string()}) {
        const ClientRun run = RunClient({"--headless", "--data-dir", (dir / "data").string(), "--script", path}, dir / "out.txt");
        EXPECT_EQ(run.exitCode, 2) << path;
        EXPECT_EQ(run.err.rfind("gushwell: cannot read script " + path + ": ", 0), 0u) << run.err;
    }
}

}  // namespace

namespace {

// Local input the client cannot use gets one clear line, never a crash.
TEST(Automation, BadLocalInputIsSaidClearly) {
    const ScratchDir dir("gw-badinput");
    std::filesystem::create_directories(dir / "env-folder");
    std::ofstream(dir / "ftp.env") << "\xEF\xBB\xBF" "API_HOST=ftp://ann:pw-secret-7@files.example/\n";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"a preference that is not UTF-8", {"--pref", "auth-token=\xff"}, 2,
         {"gushwell: --pref auth-token: the value is not valid UTF-8 text\n"}},
        {"a missing environment file", {"--env", (dir / "missing.env").string()}, 0,
         {"gushwell: cannot read the environment file " + (dir / "missing.env").string() +
          ": No such file or directory\n"}},
        {"an environment file that is a folder", {"--env", (dir / "env-folder").string()}, 0,
         {"gushwell: cannot read the environment file " + (dir / "env-folder").string() + ": it is a directory\n"}},
        {"a server address that is not http, after a byte-order mark", {"--env", (dir / "ftp.env").string()}, 0,
         {"Host is: ftp://ann:***@files.example/", "API_HOST is not an http or https address"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ClientRun run = RunScript(dir, "frames 3\nquit\n", c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        for (const auto& text : c.said) EXPECT_NE(run.err.find(text), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("pw-secret-7"), std::string::npos) << run.err;
    }
}

}  // namespace

namespace {

// Every step of a Google sign-in answered from the script: the picker, the
// Firebase credential sign-in and its ID token, which the login screen then
// sends to the game server.
TEST(Automation, AScriptedGoogleSignInRunsThroughTheLoginScreenToTheServer) {
    const ScratchDir dir("gw-google-services");
    FakeGameServer server;
    server.Route("POST", "/auth/refresh", FakeReply::Json(401, R"({"message":"signed out"})"));
    server.Route("POST", "/auth/signin/oauth", FakeReply::Json(400, R"({"message":"no such player"})"));
    std::ofstream(dir / "server.env") << "API_HOST=" << server.BaseUrl() << "\n";
    const ClientRun run = RunScript(dir,
                                    "frames 3\n"
                                    "google-signin success ann@example.com google-id-secret\n"
                                    "firebase-signin success uid-1 ann@example.com\n"
                                    "firebase-token success firebase-id-secret\n"
                                    "tap Canvas/LoginPanel/SignInWithGoogle\n"
                                    "wait 1\n"
                                    "services\n"
                                    "quit\n",
                                    {"--scripted-services", "--trace", "--env", (dir / "server.env").string(),
                                     "--pref", "auth-token=508287"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("trace sound ButtonMainGame\n"), std::string::npos) << "the button's click: " << run.out;
    EXPECT_NE(run.out.find("google-signin queued 0 waiting 0 calls SignIn"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("firebase-signin queued 0 waiting 0 calls 1"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("firebase-token queued 0 waiting 0 calls 1\n"), std::string::npos) << run.out;
    const auto checks = server.Requests();
    bool sent = false;
    for (const auto& r : checks) sent = sent || (r.target == "/auth/signin/oauth" && r.body.find("firebase-id-secret") != std::string::npos);
    EXPECT_TRUE(sent) << "the scripted ID token reached the server";
    EXPECT_EQ(run.out.find("secret"), std::string::npos) << run.out;
    EXPECT_EQ(run.err.find("secret"), std::string::npos) << run.err;
}

}  // namespace

namespace {

// With a display, the first line names the window host, even when the sound
// device then fails to open (here a sound driver that does not exist, as on
// a machine without a sound card): the game says so after it and runs on.
TEST(Automation, TheWindowHostLineComesBeforeAnySoundComplaint) {
    gw::test::XvfbDisplay display;
    ASSERT_TRUE(display.ok()) << display.error();
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Under LeakSanitizer: the system D-Bus library that SDL's video layer
    // uses keeps memory to the end (the window tests suppress just that).
    const char* lsan = std::getenv("LSAN_OPTIONS");
    const std::string savedLsan = lsan ? lsan : "";
    ::setenv("LSAN_OPTIONS", (savedLsan.empty() ? "" : savedLsan + ":").append("detect_leaks=0").c_str(), 1);
    ScratchDir dir("gw-window-start");
    std::ofstream(dir / "script.txt") << "wait 0.1\n";
    const ClientRun run = RunClient({"--data-dir", (dir / "data").string(), "--script", (dir / "script.txt").string()},
                                    dir / "out.txt");
    ::unsetenv("SDL_AUDIODRIVER");
    if (lsan) ::setenv("LSAN_OPTIONS", savedLsan.c_str(), 1);
    else ::unsetenv("LSAN_OPTIONS");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string all = run.err + run.out;
    const size_t host = all.find("gushwell: window host, 540x960");
    ASSERT_NE(host, std::string::npos) << all;
    EXPECT_EQ(all.rfind('\n', host), std::string::npos) << "the first line: " << all;
    const size_t sound = all.find("no sound: ");
    ASSERT_NE(sound, std::string::npos) << all;
    EXPECT_GT(sound, host);
}

}  // namespace
