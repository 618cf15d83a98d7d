// The game server that bench/window_load.sh plays against: the fake game
// server of the tests, on 127.0.0.1, with a signed-in player who owns one
// 5 x 5 field where eight pumps are mining (so its workers walk). The token
// refresh answers only after --login-seconds, so the login screen stands
// still that long first. Prints the environment file's lines for the client,
// then serves until its standard input closes.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

#include "tests/support/FakeGameServer.h"

namespace {

using gw::test::FakeGameServer;
using gw::test::FakeReply;

FakeReply Data(const std::string& data) {
    return FakeReply::Json(200, R"({"status":"success","message":"","data":)" + data + "}");
}

std::string Pump(int location) {
    return R"({"location":)" + std::to_string(location) + R"(,"uid":"p-)" + std::to_string(location) +
           R"(","name":"Jack","envCode":")" + std::to_string(location % 15 + 1) +
           R"(","reward":0.5,"claimCount":1,"claimLimit":1440,"maintenanceFee":3.4,"overhaulFee":10,)"
           R"("condition":"mining","finishTime":36000,"currentTime":30000})";
}

}  // namespace

int main(int argc, char** argv) {
    double loginSeconds = 10;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--login-seconds") loginSeconds = std::atof(argv[i + 1]);

    gw::test::FakeGameServerOptions options;
    options.lifetime = std::chrono::hours(2);
    FakeGameServer server(options);
    FakeReply refresh = Data(R"({"accessToken":"access-1"})");
    refresh.delay = std::chrono::milliseconds(static_cast<long long>(loginSeconds * 1000));
    server.Route("POST", "/auth/refresh", refresh);
    server.Route("GET", "/users/v5",
                 Data(R"({"gameId":"77","uid":"u-1","username":"Ann","currentBalance":400,"currentBalanceGame":10})"));
    server.Route("GET", "/fields/list", Data(R"([{"envCode":"3","uid":"f-1","price":0,"name":"Salt Flats","owned":true}])"));
    server.Route("GET", "//banners", Data("[]"));
    // The account panel's header asks for the inbox's unread flag (unrouted, it would show "Not found").
    server.Route("GET", "/inbox/feature", Data(R"({"haveUnreadInbox":false})"));
    std::string pumps;
    for (int plot : {0, 3, 6, 8, 12, 16, 18, 24}) {
        if (!pumps.empty()) pumps += ',';
        pumps += Pump(plot);
    }
    server.Route("GET", "/fields/f-1", Data(R"({"uid":"f-1","name":"Salt Flats","pump":[)" + pumps + "]}"));
    server.Route("GET", "/pumps/", Data(R"([{"envCode":"2","uid":"s-2","price":40,"name":"Dipper"}])"));

    std::cout << "API_HOST=" << server.BaseUrl() << "\nAPI_WSS=" << server.WsUrl("/ws?uid=") << "\n"
              << "API_BEARER=bearer-x\nAPI_SALT=salt-x\n"
              << std::flush;
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return 0;
}
