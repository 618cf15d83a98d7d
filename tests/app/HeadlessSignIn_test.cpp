// The real client, run headless on an automation script, signs in again from
// a stored token against the fake game server.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/app/ClientRun.h"
#include "tests/support/FakeGameServer.h"

namespace {

namespace fs = std::filesystem;
using gw::test::ClientRun;
using gw::test::FakeGameServer;
using gw::test::FakeReply;
using gw::test::RunClient;

TEST(HeadlessClient, SignsInAgainFromTheStoredTokenAndReachesTheMap) {
    // The process id keeps runs side by side apart; the removal clears what an earlier process
    // with the same id may have left.
    const fs::path dir = fs::temp_directory_path() / ("gw-headless-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);

    FakeGameServer server;
    // Only an access token comes back, a different word from the stored refresh token, so the
    // checks below can tell which one each request carried.
    server.Route("POST", "/auth/refresh",
                 FakeReply::Json(200, R"({"status":"success","data":{"accessToken":"access-1"}})"));
    server.Route("GET", "/users/v5",
                 FakeReply::Json(200, R"({"status":"success","data":{"gameId":"77","uid":"u-1","username":"Ann"}})"));
    std::ofstream(dir / "server.env") << "API_HOST=" << server.BaseUrl() << "\nAPI_WSS=" << server.WsUrl("/ws?uid=") << "\n"
                                      << "API_BEARER=bearer-x\nAPI_SALT=salt-x\n";
    std::ofstream(dir / "script.txt") << "wait 4.5\nscene\npref auth-token\nquit\n";

    const ClientRun run = RunClient({"--headless", "--data-dir", (dir / "data").string(), "--env", (dir / "server.env").string(),
                               "--pref", "auth-token=refresh-1", "--script", (dir / "script.txt").string()},
                              dir / "out.txt");
    EXPECT_EQ(run.exitCode, 0);
    // An exact match, so any further line on the standard output fails the test too.
    EXPECT_EQ(run.out, "MapMenu\nauth-token (set)\n");

    const auto requests = server.Requests();
    // Guards the two indexes below. More requests are allowed, since only the first two and their
    // order matter here.
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[0].method + " " + requests[0].target, "POST /auth/refresh");
    EXPECT_EQ(requests[0].Header("x-refresh-token"), "refresh-1");
    EXPECT_EQ(requests[0].Header("Authorization"), "Bearer bearer-x");
    EXPECT_EQ(requests[1].method + " " + requests[1].target, "GET /users/v5");
    // Closes the chain: the stored refresh-1 bought access-1, and the profile request carries that
    // new token.
    EXPECT_EQ(requests[1].Header("x-access-token"), "access-1");
    fs::remove_all(dir);
}

}  // namespace
