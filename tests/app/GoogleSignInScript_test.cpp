// The real client, run headless on a script with the scripted outside
// services, signs in with Google and reaches the map.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/app/ClientRun.h"
#include "tests/support/FakeGameServer.h"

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

TEST(GoogleSignInScript, ThePlayerSignsInWithGoogleAndReachesTheMap) {
    const ScratchDir dir("gw-google");
    FakeGameServer server;
    server.Route("POST", "/auth/refresh", FakeReply::Json(401, R"({"message":"signed out"})"));
    server.Route("POST", "/auth/signin/oauth",
                 FakeReply::Json(200, R"({"status":"success","message":"ok","data":{"gameId":"88","username":"Ann",)"
                                      R"("accessToken":"access-g","refreshToken":"refresh-g"}})"));
    server.Route("GET", "/users/v5",
                 FakeReply::Json(200, R"({"status":"success","data":{"gameId":"88","uid":"u-88","username":"Ann"}})"));
    std::ofstream(dir / "server.env") << "API_HOST=" << server.BaseUrl() << "\nAPI_WSS=ws://127.0.0.1:1/ws?uid=\n"
                                      << "API_BEARER=bearer-x\nAPI_SALT=salt-x\nGOOGLE_WEB_CLIENT_ID=client.example\n";
    std::ofstream(dir / "script.txt") << kScript;
    const ClientRun run =
        RunClient({"--headless", "--scripted-services", "--data-dir", (dir / "data").string(), "--env",
                   (dir / "server.env").string(), "--pref", "auth-token=508287", "--script", (dir / "script.txt").string()},
                  dir / "out.txt");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "LoginMenu\nMapMenu\nisGoogle 1\nauth-token (set)\n");
    bool checked = false;
    for (const auto& r : server.Requests())
        if (r.path == "/auth/signin/oauth") checked = r.body == "OAuthToken=firebase-id-2b";
    EXPECT_TRUE(checked);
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
    EXPECT_EQ(run.out.substr(run.out.rfind('\n', run.out.size() - 2) + 1), "LoginMenu\n");
    for (const auto& r : server.Requests()) EXPECT_NE(r.path, "/auth/signin/oauth");
    EXPECT_EQ(run.err.find("google-id-1a"), std::string::npos);
}

}  // namespace
