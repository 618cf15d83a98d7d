#pragma once
// The fake game server as the script tests of the real client use it: a
// success reply around a data object, the sign-in from a stored token with
// the player's record, and the environment file that points the client at it.
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/FakeGameServer.h"

namespace gw::test {

inline FakeReply Data(const std::string& data) {
    return FakeReply::Json(200, R"({"status":"success","message":"","data":)" + data + "}");
}

// The refresh of the stored token, then `userRecord` as the player's record.
inline void RouteSignIn(FakeGameServer& server, const std::string& userRecord) {
    server.Route("POST", "/auth/refresh", Data(R"({"accessToken":"access-1"})"));
    server.Route("GET", "/users/v5", Data(userRecord));
}

inline void WriteServerEnv(const std::filesystem::path& file, const FakeGameServer& server) {
    std::ofstream(file) << "API_HOST=" << server.BaseUrl() << "\nAPI_WSS=ws://127.0.0.1:1/ws?uid=\n"
                        << "API_BEARER=bearer-x\nAPI_SALT=salt-x\n";
}

}  // namespace gw::test
