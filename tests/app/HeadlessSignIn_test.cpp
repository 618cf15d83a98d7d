// The real client, run headless on an automation script, signs in again from
// a stored token against the fake game server.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/app/ClientRun.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/TestSecrets.h"

namespace {

namespace fs = std::filesystem;
using gw::test::ClientRun;
using gw::test::FakeGameServer;
using gw::test::FakeReply;
using gw::test::RunClient;

TEST(HeadlessClient, SignsInAgainFromTheStoredTokenAndReachesTheMap) {
    const gw::test::ScratchDir dir("gw-headless");

    FakeGameServer server;
    server.Route("POST", "/auth/refresh",
                 FakeReply::Json(200, R"({"status":"success","data":{"accessToken":"access-1"}})"));
    server.Route("GET", "/users/v5",
                 FakeReply::Json(200, R"({"status":"success","data":{"gameId":"77","uid":"u-1","username":"Ann"}})"));
    std::ofstream(dir / "server.env") << "API_HOST=" << server.BaseUrl() << "\nAPI_WSS=" << server.WsUrl("/ws?uid=") << "\n"
                                      << "API_BEARER=" << gw::test::secrets::kBearer << "\nAPI_SALT=" << gw::test::secrets::kSalt << "\n";
    std::ofstream(dir / "script.txt") << "wait 4.5\nscene\npref auth-token\nquit\n";

    const ClientRun run = RunClient({"--headless", "--data-dir", (dir / "data").string(), "--env", (dir / "server.env").string(),
                               "--pref", "auth-token=refresh-1", "--script", (dir / "script.txt").string()},
                              dir / "out.txt");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "MapMenu\nauth-token (set)\n");

    const auto requests = server.Requests();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[0].method + " " + requests[0].target, "POST /auth/refresh");
    EXPECT_EQ(requests[0].Header("x-refresh-token"), "refresh-1");
    EXPECT_EQ(requests[0].Header("Authorization"), std::string("Bearer ") + gw::test::secrets::kBearer);
    EXPECT_EQ(requests[1].method + " " + requests[1].target, "GET /users/v5");
    EXPECT_EQ(requests[1].Header("x-access-token"), "access-1");
}

}  // namespace
