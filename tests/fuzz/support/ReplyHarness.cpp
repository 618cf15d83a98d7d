#include "tests/fuzz/support/ReplyHarness.h"

#include <stdlib.h>

#include "engine/scene/SceneRegistry.h"
#include "game/session/DatabaseManager.h"
#include "tests/fuzz/support/FuzzCheck.h"

namespace gw::fuzz {
namespace {

constexpr const char* kRecord =
    R"({"gameId":"4711","uid":"uid-abc","username":"Pumper","currentBalanceGame":10,)"
    R"("wallet":[{"walletAddress":"sol-1"},{"walletAddress":"arb-1"},{"walletAddress":"bsc-1"}],)"
    R"("currentBalance":100,"refCode":"REF9","bindGoogle":false})";
constexpr const char* kField =
    R"({"status":"success","data":{"uid":"f-1","name":"Red Mesa","pump":[)"
    R"({"location":0,"uid":"p-0","name":"Jack","envCode":"1","reward":0.5,"claimCount":3,"claimLimit":1440,)"
    R"("maintenanceFee":25,"overhaulFee":0.25,"condition":"finished","finishTime":3600,"currentTime":3600},)"
    R"({"location":1,"uid":"p-1","name":"Jack","envCode":"2","reward":0.5,"claimCount":3,"claimLimit":1440,)"
    R"("maintenanceFee":25,"overhaulFee":0.25,"condition":"mining","finishTime":3600,"currentTime":100}]}})";
constexpr const char* kFieldScene = "Mining 3";
constexpr const char* kMapScene = "MapMenu";
// Simulated seconds a reply and what it sets off may take (a pump action's
// record comes 1.1 s after its reply) before a loading panel still up counts
// as stuck.
constexpr double kSettleSeconds = 20;

test::SessionTestBedOptions Options() {
    test::SessionTestBedOptions options;
    options.prefs = {{"auth-token", "refresh-1"}};
    // Longer than any run: the server must outlive the target.
    options.serverLifetime = std::chrono::hours(24);
    return options;
}

// Whatever address a reply names (a picture's), nothing leaves the machine:
// every transfer but those to 127.0.0.1 goes to a proxy that is not there.
void KeepTransfersHome() {
    for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "HTTPS_PROXY", "ALL_PROXY"})
        ::setenv(name, "http://127.0.0.1:9", 1);
    ::setenv("no_proxy", "127.0.0.1", 1);
    ::setenv("NO_PROXY", "127.0.0.1", 1);
}

}  // namespace

ReplyHarness& ReplyHarness::Get() {
    // Never destroyed: at exit the engine's own statics may go first.
    static ReplyHarness* harness = new ReplyHarness;
    return *harness;
}

ReplyHarness::ReplyHarness() {
    KeepTransfersHome();
    bed_ = std::make_unique<test::SessionTestBed>(Options());
    FuzzCheck(bed_->SignInFromStoredToken(kRecord), "the harness's sign-in did not reach the map");
}

ReplyHarness& ReplyHarness::OnMap() {
    ReplyHarness& harness = Get();
    harness.ToMap();
    return harness;
}

gushwell::DatabaseManager& ReplyHarness::session() {
    auto* session = bed_->session();
    FuzzCheck(session != nullptr, "the session object is gone");
    return *session;
}

bool ReplyHarness::LoadingUp() const {
    return bed_->driver->IsActive("DatabaseManager/SessionCanvas/LoadingPanel");
}

void ReplyHarness::Restore() {
    auto& s = session();
    s.id = "4711";
    s.uid = "uid-abc";
    s.AccesToken = "access-1";
    s.RefreshToken = "refresh-1";
}

void ReplyHarness::Exchange(const char* method, const char* path, std::string_view body,
                            const std::function<void()>& send) {
    bed_->log.Clear();
    bed_->server.ForgetRequests();
    Restore();
    bed_->server.Route(method, path, test::FakeReply::Json(200, std::string(body)));
    send();
    int frames = 0;
    // A request that goes out shows the loading panel until its reply is handled.
    bed_->driver->RunUntil([&] { return ++frames > 2 && !LoadingUp(); }, kSettleSeconds);
    FuzzCheck(!LoadingUp(), "the loading panel stayed up after the reply");
}

void ReplyHarness::EnterField() {
    if (bed_->driver->engine().scenes().activeSceneName() == kFieldScene) return;
    Restore();
    bed_->server.Route("GET", std::string("/fields/") + kFuzzFieldUid, test::FakeReply::Json(200, kField));
    session().OpenGetMiningRegion(kFuzzFieldUid, kFieldScene);
    FuzzCheck(bed_->driver->RunUntilScene(kFieldScene, 10), "the field did not open");
    bed_->driver->Advance(1.0);  // the opening transition
}

void ReplyHarness::ToMap() {
    if (bed_->driver->engine().scenes().activeSceneName() == kMapScene) return;
    Restore();
    bed_->server.Route("GET", "/users/v5", test::FakeReply::Json(200, test::UserRecordReply(kRecord)));
    session().GetUserData();
    FuzzCheck(bed_->driver->RunUntilScene(kMapScene, 10), "the map did not open");
}

}  // namespace gw::fuzz
