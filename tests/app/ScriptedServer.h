#pragma once
// The fake game server as the script tests of the real client use it: a
// success reply around a data object, the sign-in from a stored token with
// the player's record, the environment file that points the client at it,
// the signed-in run of a script, the picture lines of a script, and the
// requests as the server saw them.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/ClientRun.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/TestSecrets.h"

namespace gw::test {

// The refresh of the stored token, then `userRecord` as the player's record,
// and no unread message for the account panel's check in each scene.
inline void RouteSignIn(FakeGameServer& server, const std::string& userRecord) {
    server.Route("POST", "/auth/refresh", Data(R"({"accessToken":"access-1"})"));
    server.Route("GET", "/users/v5", Data(userRecord));
    server.Route("GET", "/inbox/feature", Data(R"({"haveUnreadInbox":false})"));
}

inline void WriteServerEnv(const std::filesystem::path& file, const FakeGameServer& server) {
    std::ofstream(file) << "API_HOST=" << server.BaseUrl() << "\nAPI_WSS=" << server.WsUrl("/ws?uid=") << "\n"
                        << "API_BEARER=" << secrets::kBearer << "\nAPI_SALT=" << secrets::kSalt << "\n";
}

// Runs dir/script.txt on the real client, headless and traced, signed in from
// a stored token against the server of dir/server.env, with `more`
// arguments; a run still going after `bound` is killed (exit code -2).
inline ClientRun RunSignedIn(const ScratchDir& dir, const std::vector<std::string>& more = {},
                             std::chrono::seconds bound = std::chrono::seconds(300)) {
    std::vector<std::string> args = {"--headless", "--trace", "--data-dir", (dir / "data").string(), "--env",
                                     (dir / "server.env").string(), "--pref", "auth-token=refresh-1", "--script",
                                     (dir / "script.txt").string()};
    args.insert(args.end(), more.begin(), more.end());
    return RunClient(args, dir / "out.txt", bound);
}

// The script line that writes the picture NAME.png into GW_SHOT_DIR, or
// nothing when that variable is not set.
inline std::string ShotLine(const std::string& name) {
    const char* dir = std::getenv("GW_SHOT_DIR");
    return dir ? "shot " + (std::filesystem::path(dir) / (name + ".png")).string() + "\n" : std::string();
}

// Each request the server got, "METHOD target[ body]", one a line.
inline std::string Wire(const FakeGameServer& server) {
    std::string wire;
    for (const auto& r : server.Requests()) wire += r.method + " " + r.target + (r.body.empty() ? "" : " " + r.body) + "\n";
    return wire;
}

}  // namespace gw::test
