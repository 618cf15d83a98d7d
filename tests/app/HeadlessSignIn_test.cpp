// The real client, run headless on an automation script, signs in again from
// a stored token against the fake game server.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/FakeGameServer.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using gw::test::FakeGameServer;
using gw::test::FakeReply;

struct ClientRun {
    int exitCode = -1;
    std::string out;
};

// Runs the client with `args`, its output into a file; bounded by the script's own quit.
ClientRun RunClient(const std::vector<std::string>& args, const fs::path& outFile) {
    std::vector<char*> argv;
    std::vector<std::string> all = {GUSHWELL_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ClientRun run;
    if (posix_spawn(&pid, GUSHWELL_BINARY, &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(outFile);
    std::stringstream text;
    text << in.rdbuf();
    run.out = text.str();
    return run;
}

TEST(HeadlessClient, SignsInAgainFromTheStoredTokenAndReachesTheMap) {
    const fs::path dir = fs::temp_directory_path() / ("gw-headless-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);

    FakeGameServer server;
    server.Route("POST", "/auth/refresh",
                 FakeReply::Json(200, R"({"status":"success","data":{"accessToken":"access-1"}})"));
    server.Route("GET", "/users/v5",
                 FakeReply::Json(200, R"({"status":"success","data":{"gameId":"77","uid":"u-1","username":"Ann"}})"));
    std::ofstream(dir / "server.env") << "API_HOST=" << server.BaseUrl() << "\nAPI_WSS=ws://127.0.0.1:1/ws?uid=\n"
                                      << "API_BEARER=bearer-x\nAPI_SALT=salt-x\n";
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
    EXPECT_EQ(requests[0].Header("Authorization"), "Bearer bearer-x");
    EXPECT_EQ(requests[1].method + " " + requests[1].target, "GET /users/v5");
    EXPECT_EQ(requests[1].Header("x-access-token"), "access-1");
    fs::remove_all(dir);
}

}  // namespace
