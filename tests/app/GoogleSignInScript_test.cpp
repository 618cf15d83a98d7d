// The real client, run headless on a script with the scripted outside
// services, signs in with Google and reaches the map.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/app/ClientRun.h"
#include "tests/engine/window/XvfbDisplay.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/FakeGoogleProvider.h"

namespace {

using gw::test::ClientRun;
using gw::test::FakeGameServer;
using gw::test::FakeReply;
using gw::test::RunClient;
using gw::test::ScratchDir;

// The script of the closing note: the player taps the Google button, picks an
// account, Firebase signs in and gives its token, the server accepts it.
constexpr const char* kScript = R"(# Sign in with Google and reach the map.
wait 1.2
scene
google-signin success ann@example.com google-id-1a
firebase-signin success fb-uid-1 ann@example.com
firebase-token success firebase-id-2b
tap Canvas/LoginPanel/SignInWithGoogle
wait 4
scene
pref isGoogle
pref auth-token
quit
)";

// A signed-out device whose server accepts the Google token check; the
// environment file points at it (and `more`).
void ServeTheGoogleSignIn(FakeGameServer& server, const std::filesystem::path& envFile, const std::string& more = "") {
    // The refused refresh is what keeps the client on the login screen in spite of the auth-token
    // preference that the tests pass in.
    server.Route("POST", "/auth/refresh", FakeReply::Json(401, R"({"message":"signed out"})"));
    // The tokens in this reply are distinct words, so that a test can search the client's output
    // for them.
    server.Route("POST", "/auth/signin/oauth",
                 FakeReply::Json(200, R"({"status":"success","message":"ok","data":{"gameId":"88","username":"Ann",)"
                                      R"("accessToken":"access-g","refreshToken":"refresh-g"}})"));
    server.Route("GET", "/users/v5",
                 FakeReply::Json(200, R"({"status":"success","data":{"gameId":"88","uid":"u-88","username":"Ann"}})"));
    // `more` is appended as it is, so it has to be made of whole lines. The temporary stream
    // closes at the end of the statement, which leaves the file complete before a client starts.
    std::ofstream(envFile) << "API_HOST=" << server.BaseUrl() << "\nAPI_WSS=" << server.WsUrl("/ws?uid=") << "\n"
                                      << "API_BEARER=bearer-x\nAPI_SALT=salt-x\nGOOGLE_WEB_CLIENT_ID=client.example\n"
                                      << more;
}

TEST(GoogleSignInScript, ThePlayerSignsInWithGoogleAndReachesTheMap) {
    const ScratchDir dir("gw-google");
    FakeGameServer server;
    ServeTheGoogleSignIn(server, dir / "server.env");
    std::ofstream(dir / "script.txt") << kScript;
    // With the scripted services, the answers of Google and Firebase come from the script's own
    // lines, which stand before the tap that uses them. The data folder lies in the scratch
    // folder, so no preferences carry over between runs.
    const ClientRun run =
        RunClient({"--headless", "--scripted-services", "--data-dir", (dir / "data").string(), "--env",
                   (dir / "server.env").string(), "--pref", "auth-token=508287", "--script", (dir / "script.txt").string()},
                  dir / "out.txt");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    // An exact comparison: two `scene` lines and two `pref` lines, nothing else. The token is
    // reported as "(set)", without its value.
    EXPECT_EQ(run.out, "LoginMenu\nMapMenu\nisGoogle 1\nauth-token (set)\n");
    bool checked = false;
    // The body must carry the token that Firebase gave, not Google's own id token. With no such
    // request `checked` stays false; with several, the last one decides.
    for (const auto& r : server.Requests())
        if (r.path == "/auth/signin/oauth") checked = r.body == "OAuthToken=firebase-id-2b";
    EXPECT_TRUE(checked);
    // One token from each step of the chain: Google's to Firebase, Firebase's to the server, and
    // the two that the server returns.
    for (const char* secret : {"google-id-1a", "firebase-id-2b", "refresh-g", "access-g"}) {
        EXPECT_EQ(run.out.find(secret), std::string::npos) << secret;
        EXPECT_EQ(run.err.find(secret), std::string::npos) << secret;
    }
}

// The chain's ends before the server step, played one after another.
TEST(GoogleSignInScript, AScriptPlaysTheGoogleAndFirebaseFailures) {
    const ScratchDir dir("gw-google-failures");
    FakeGameServer server;
    server.Route("POST", "/auth/refresh", FakeReply::Json(401, R"({"message":"signed out"})"));
    std::ofstream(dir / "server.env") << "API_HOST=" << server.BaseUrl() << "\nAPI_BEARER=bearer-x\nAPI_SALT=salt-x\n";
    // Three attempts, each failing one step later: Google, the Firebase sign-in, the Firebase
    // token. The message panel is closed after the first two so that the button can be tapped
    // again. The last attempt has no dump and is checked through the error output.
    std::ofstream(dir / "script.txt") << R"(wait 1.2
google-signin failed NetworkError
tap Canvas/LoginPanel/SignInWithGoogle
frames 3
dump
tap DatabaseManager/SessionCanvas/InfoPanel/CloseButton
google-signin success ann@example.com google-id-1a
firebase-signin cancelled
tap Canvas/LoginPanel/SignInWithGoogle
frames 4
dump
tap DatabaseManager/SessionCanvas/InfoPanel/CloseButton
google-signin success ann@example.com google-id-1a
firebase-signin success fb-uid-1
firebase-token failed quota exceeded
tap Canvas/LoginPanel/SignInWithGoogle
frames 5
scene
quit
)";
    const ClientRun run =
        RunClient({"--headless", "--scripted-services", "--data-dir", (dir / "data").string(), "--env",
                   (dir / "server.env").string(), "--pref", "auth-token=508287", "--script", (dir / "script.txt").string()},
                  dir / "out.txt");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("\"Canceled login NetworkError\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"Login failed..\""), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("TokenAsync encountered an error: quota exceeded"), std::string::npos) << run.err;
    // Cuts out the last line: the search starts at size - 2 to step over the final newline. For
    // "a\nLoginMenu\n", 12 characters, it starts at 10, finds the newline at 1 and keeps the text
    // from 2. With a single line nothing is found, and npos + 1 wraps to 0, the whole text.
    EXPECT_EQ(run.out.substr(run.out.rfind('\n', run.out.size() - 2) + 1), "LoginMenu\n");
    // Without a Firebase token there is nothing to send, so the server step must not be reached;
    // hence no route for it above.
    for (const auto& r : server.Requests()) EXPECT_NE(r.path, "/auth/signin/oauth");
    EXPECT_EQ(run.err.find("google-id-1a"), std::string::npos);
}

// The real client in its window (Xvfb) with the desktop's own sign-in: the
// system opener it finds on the PATH is a script that plays the browser (it
// asks the fake provider's page and follows its redirect to the game's
// loopback), Firebase and the game server are fakes on 127.0.0.1 too.
TEST(GoogleSignInScript, ThePlayerSignsInWithGoogleInTheBrowserEndToEnd) {
    gw::test::XvfbDisplay display;
    ASSERT_TRUE(display.ok()) << display.error();
    const ScratchDir dir("gw-google-browser");
    gw::test::FakeGoogleProvider provider;
    FakeGameServer server;
    ServeTheGoogleSignIn(server, dir / "server.env", provider.EnvLines());
    std::filesystem::create_directories(dir / "bin");
    // curl is not told to follow the redirect; it prints the target, which a second call then
    // fetches. Both addresses must be on the loopback: another first one ends with status 4,
    // another target is left unvisited. The page that the game serves is saved for the check
    // below.
    std::ofstream(dir / "bin/xdg-open") << "#!/bin/sh\n"
                                           "# The browser, played: the provider's page, then where it redirects.\n"
                                           "case \"$1\" in http://127.0.0.1:*) ;; *) exit 4 ;; esac\n"
                                           "location=$(curl -s -o /dev/null -w '%{redirect_url}' \"$1\") || exit 4\n"
                                           "case \"$location\" in http://127.0.0.1:*) ;; *) exit 0 ;; esac\n"
                                           "curl -s -o '" << (dir / "page.html").string() << "' \"$location\"\n";
    // A new file from a stream has no execute permission, and the client could not run it as the
    // opener.
    std::filesystem::permissions(dir / "bin/xdg-open", std::filesystem::perms::owner_all);
    std::ofstream(dir / "script.txt") << "wait 1.2\ntap Canvas/LoginPanel/SignInWithGoogle\nwait 4\nscene\npref isGoogle\nquit\n";

    // Copied into a string because the setenv below may invalidate the pointer that getenv
    // returned.
    const std::string path = std::getenv("PATH");
    const char* lsan = std::getenv("LSAN_OPTIONS");
    // After the copy, `lsan` serves only to tell a variable that was set, even to nothing, from
    // one that was not; the restoring below needs that difference.
    const std::string savedLsan = lsan ? lsan : "";
    ::setenv("PATH", ((dir / "bin").string() + ":" + path).c_str(), 1);
    // SDL's video layer leaves the system D-Bus library's memory to the end.
    ::setenv("LSAN_OPTIONS", (savedLsan.empty() ? "" : savedLsan + ":").append("detect_leaks=0").c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // RunClient hands this process's environment to the client, so the changes have to come before
    // the call. They are undone before the first ASSERT, which would leave the function and let
    // them reach later tests.
    const ClientRun run = RunClient({"--trace", "--data-dir", (dir / "data").string(), "--env",
                                     (dir / "server.env").string(), "--pref", "auth-token=508287", "--script",
                                     (dir / "script.txt").string()},
                                    dir / "out.txt");
    ::setenv("PATH", path.c_str(), 1);
    ::unsetenv("SDL_AUDIODRIVER");
    if (lsan) ::setenv("LSAN_OPTIONS", savedLsan.c_str(), 1);
    else ::unsetenv("LSAN_OPTIONS");

    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    // The newline straight after the address shows that the trace leaves out the query, where the
    // request's parameters are.
    EXPECT_NE(run.out.find("trace url " + provider.Settings().googleAuthUrl + "\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("MapMenu\nisGoogle 1\n"), std::string::npos) << run.out;
    // Proves that the redirect reached the game's own loopback listener and that it answered the
    // browser.
    EXPECT_NE(gw::test::ReadText(dir / "page.html").find("return to the game"), std::string::npos);
    bool checked = false;
    for (const auto& r : server.Requests())
        if (r.path == "/auth/signin/oauth")
            checked = r.body == std::string("OAuthToken=") + gw::test::FakeGoogleProvider::kRefreshedIdToken;
    EXPECT_TRUE(checked);
    for (const auto& secret : gw::test::FakeGoogleProvider::Secrets()) {
        EXPECT_EQ(run.out.find(secret), std::string::npos) << secret;
        EXPECT_EQ(run.err.find(secret), std::string::npos) << secret;
    }
    // The sign-in's state value must stay out of the output as well; the parameter's name is
    // searched for, since the value is not known here.
    EXPECT_EQ(run.out.find("state="), std::string::npos);
    EXPECT_EQ(run.err.find("state="), std::string::npos);
}

}  // namespace
