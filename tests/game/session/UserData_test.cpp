// Guest mode, the automatic sign-in from a stored token and the user record.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/session/DatabaseManager.h"
#include "tests/support/SessionTestBed.h"

using namespace gushwell;
using gw::test::FakeReply;
using gw::test::SessionTestBed;
using gw::test::SessionTestBedOptions;

namespace {

TEST(GuestMode, ADeviceWithoutATokenPlaysAsAGuestWithoutAnyRequest) {
    SessionTestBed bed;
    bed.driver->random().QueueInt(407);
    bed.driver->Frames(1);
    const double start = gw::Time::realtimeSinceStartup();
    ASSERT_TRUE(bed.driver->RunUntilScene("MapMenu", 8));
    // 0.5 s, 0.5 s more, 0.55 s before the load, then the loader's 2 s.
    EXPECT_NEAR(gw::Time::realtimeSinceStartup() - start, 0.5 + 0.5 + 0.55 + 2.0, 0.1);

    auto* session = bed.session();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(bed.server.RequestCount(), 0u);
    EXPECT_TRUE(session->isDemo());
    EXPECT_EQ(session->id, "508287");
    EXPECT_EQ(session->username, "Guests407");
    EXPECT_EQ(session->GetUSDT(), 0);
    EXPECT_EQ(session->GetGwelUSDT(), 0);
    EXPECT_EQ(session->walletSolAddress, "guest");
    EXPECT_EQ(session->walletArbAddress, "");
    EXPECT_EQ(session->uid, "");
    EXPECT_EQ(session->AccesToken, "");
    EXPECT_FALSE(session->showBanner);
    EXPECT_EQ(gw::PlayerPrefs::GetString("auth-token"), "508287");
    EXPECT_EQ(bed.ConnectCount(), 0u) << "guests never open the live channel";
}

// Draws the lowest or the highest value that each asked range allows, as a
// real generator may; a queued scripted value would be clamped into whatever
// range the code asks for, hiding a wrong bound.
class EdgeRandomSource : public gw::RandomSource {
public:
    explicit EdgeRandomSource(bool highest) : highest_(highest) {}
    int RangeInt(int minInclusive, int maxExclusive) override {
        if (maxExclusive <= minInclusive) return minInclusive;
        return highest_ ? maxExclusive - 1 : minInclusive;
    }
    float RangeFloat(float minInclusive, float maxInclusive) override { return highest_ ? maxInclusive : minInclusive; }

private:
    bool highest_;
};

TEST(GuestMode, GuestNamesRunFromZeroTo999AndTheGuestsCallsStayLocal) {
    for (const bool highest : {false, true}) {
        SCOPED_TRACE(highest ? "highest draw" : "lowest draw");
        SessionTestBed bed;
        // The driver's own scripted source goes with this; it is not used below.
        bed.driver->engine().SetRandomSource(std::make_unique<EdgeRandomSource>(highest));
        ASSERT_TRUE(bed.driver->RunUntil([&] { return bed.session() && bed.session()->isDemo(); }, 3));
        // The highest draw is 999: 1000 is never drawn.
        EXPECT_EQ(bed.session()->username, highest ? "Guests999" : "Guests0");
        if (highest) continue;
        ASSERT_TRUE(bed.driver->RunUntilScene("MapMenu", 5));
        bed.driver->Frames(1);
        // GetUserData loads the map without a request; a refresh is never tried.
        bed.session()->GetUserData();
        EXPECT_FALSE(bed.driver->IsActive("DatabaseManager/SessionCanvas/LoadingPanel"));
        EXPECT_TRUE(bed.driver->IsActive("Canvas/LoadingScreen"));
        bed.session()->StartTask(bed.session()->AuthRefreshToken());
        bed.driver->Advance(3);
        EXPECT_EQ(bed.server.RequestCount(), 0u);
        EXPECT_FALSE(bed.session()->isRefreshToken);
    }
}

TEST(AutoSignIn, AStoredTokenIsRefreshedTheRecordLoadedAndTheMapOpened) {
    SessionTestBedOptions options;
    options.prefs = {{"auth-token", "stored-refresh"}};
    SessionTestBed bed(options);
    const std::string record =
        R"({"gameId":4711,"uid":"uid-abc","username":"Pumper","currentBalanceGame":12.5,)"
        R"("wallet":[{"walletAddress":"sol-1","network":"SOL"},{"walletAddress":"arb-1","network":"ARB"},)"
        R"({"walletAddress":"bsc-1","network":"BSC"}],"currentBalance":99.25,"refCode":"REF9","bindGoogle":true})";
    ASSERT_TRUE(bed.SignInFromStoredToken(record));

    const auto refresh = bed.RequestsTo("/auth/refresh");
    ASSERT_EQ(refresh.size(), 1u);
    EXPECT_EQ(refresh[0].method, "POST");
    EXPECT_EQ(refresh[0].body, "");
    EXPECT_EQ(SessionTestBed::GameHeaderNames(refresh[0]),
              (std::vector<std::string>{"Authorization", "x-app-version", "x-device-id", "x-device-platform",
                                        "x-device-type", "x-device-name", "x-refresh-token"}));
    const auto& device = gw::Application::deviceUniqueIdentifier();
    const std::pair<const char*, std::string> tokenCall[] = {
        {"Authorization", std::string("Bearer ") + SessionTestBed::kBearer},
        {"x-app-version", gw::Application::version()},
        {"x-device-id", device},
        {"x-device-platform", "not detected"},
        {"x-device-type", "game"},
        {"x-device-name", "game"},
        {"x-refresh-token", "stored-refresh"},
    };
    for (const auto& [name, value] : tokenCall) EXPECT_EQ(refresh[0].Header(name), value) << name;

    const auto loads = bed.RequestsTo("/users/v5");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].method, "GET");
    EXPECT_EQ(loads[0].target, "/users/v5");
    EXPECT_EQ(SessionTestBed::GameHeaderNames(loads[0]),
              (std::vector<std::string>{"Authorization", "x-app-version", "x-device-id", "x-device-platform",
                                        "x-device-type", "x-access-token", "x-refresh-token"}));
    EXPECT_EQ(loads[0].Header("x-access-token"), "access-1");
    EXPECT_EQ(loads[0].Header("x-refresh-token"), "stored-refresh");
    EXPECT_EQ(loads[0].Header("x-device-id"), device);

    auto* session = bed.session();
    EXPECT_EQ(session->id, "4711") << "a numeric id reads as text";
    EXPECT_EQ(session->uid, "uid-abc");
    EXPECT_EQ(session->username, "Pumper");
    EXPECT_EQ(session->GetGwelUSDT(), 12.5);
    EXPECT_EQ(session->GetUSDT(), 99.25);
    EXPECT_EQ(session->walletSolAddress, "sol-1");
    EXPECT_EQ(session->walletArbAddress, "arb-1");
    EXPECT_EQ(session->walletBscAddress, "bsc-1");
    EXPECT_EQ(session->referralCode, "REF9");
    EXPECT_TRUE(session->isGoogle);
    EXPECT_FALSE(session->showBanner) << "the map has asked for this sign-in's banners";
    EXPECT_EQ(bed.RequestsTo("//banners").size(), 1u);
    EXPECT_FALSE(session->isDemo());
    EXPECT_EQ(session->AccesToken, "access-1");
    EXPECT_EQ(session->RefreshToken, "stored-refresh");
    EXPECT_FALSE(bed.driver->IsActive("DatabaseManager/SessionCanvas/LoadingPanel"));

    ASSERT_EQ(bed.ConnectCount(), 1u);
    EXPECT_EQ(bed.LastUpgradeTarget(), "/ws?uid=uid-abc&accessToken=access-1&refreshToken=stored-refresh");
}

TEST(AutoSignIn, TheMapLoadStarts055SecondsOfGameTimeAfterTheRecordAndActivates2RealSecondsLater) {
    for (const double scale : {1.0, 0.5}) {
        SCOPED_TRACE(testing::Message() << "time scale " << scale);
        SessionTestBedOptions options;
        options.prefs = {{"auth-token", "stored-refresh"}};
        SessionTestBed bed(options);
        bed.server.Route("POST", "/auth/refresh",
                         FakeReply::Json(200, R"({"status":"success","data":{"accessToken":"access-1"}})"));
        bed.server.Route("GET", "/users/v5", FakeReply::Json(200, gw::test::UserRecordReply(R"({"uid":"uid-t"})")));
        bed.driver->Frames(1);
        gw::Time::SetTimeScale(scale);
        double recordAt = -1, loadingAt = -1;
        ASSERT_TRUE(bed.driver->RunUntil(
            [&] {
                const double now = gw::Time::realtimeSinceStartup();
                if (recordAt < 0 && bed.session() && bed.session()->uid == "uid-t") recordAt = now;
                if (loadingAt < 0 && bed.driver->IsActive("Canvas/LoadingScreen")) loadingAt = now;
                return gw::SceneManager::GetActiveSceneName() == "MapMenu";
            },
            10));
        const double mapAt = gw::Time::realtimeSinceStartup();
        ASSERT_GE(recordAt, 0);
        ASSERT_GE(loadingAt, 0);
        const double frame = bed.driver->step();
        EXPECT_NEAR(loadingAt - recordAt, 0.55 / scale, 1.5 * frame) << "game time";
        EXPECT_NEAR(mapAt - loadingAt, 2.0, 2.5 * frame) << "real time";
        EXPECT_EQ(gw::Time::timeScale(), 1.0) << "activation sets the time scale back";
    }
}

TEST(AutoSignIn, OtherPlatformsSendTheirHeaderValues) {
    SessionTestBedOptions options;
    options.prefs = {{"auth-token", "stored-refresh"}};
    options.platform = gw::RuntimePlatform::WindowsEditor;
    SessionTestBed bed(options);
    ASSERT_TRUE(bed.SignInFromStoredToken(R"({"gameId":"1"})"));
    const auto refresh = bed.RequestsTo("/auth/refresh");
    ASSERT_EQ(refresh.size(), 1u);
    EXPECT_EQ(refresh[0].Header("x-device-platform"), "android");
    EXPECT_EQ(refresh[0].Header("x-device-name"), "editor");
}

TEST(UserRecord, MissingAndMistypedKeysReadAsEmptyAndReplaceWhatWasHeld) {
    SessionTestBedOptions options;
    options.prefs = {{"auth-token", "stored-refresh"}};
    SessionTestBed bed(options);
    ASSERT_TRUE(bed.SignInFromStoredToken(
        R"({"gameId":"9","uid":"u","currentBalance":5,"bindGoogle":true,)"
        R"("wallet":[{"walletAddress":"a"},{"walletAddress":"b"},{"walletAddress":"c"}]})"));
    auto* session = bed.session();
    ASSERT_TRUE(session->isGoogle);

    bed.server.Route(
        "GET", "/users/v5",
        FakeReply::Json(200, gw::test::UserRecordReply(
                                 R"({"gameId":"9","uid":"u","currentBalance":"12.5","currentBalanceGame":[1],)"
                                 R"("wallet":[{"walletAddress":"only-sol"}],"bindGoogle":false,"username":null})")));
    const size_t connects = bed.ConnectCount();
    session->GetUserData();
    ASSERT_TRUE(bed.RunUntilConnects(connects + 1));
    EXPECT_EQ(session->GetUSDT(), 12.5) << "a number held as text reads as that number";
    EXPECT_EQ(session->GetGwelUSDT(), 0);
    EXPECT_EQ(session->walletSolAddress, "only-sol");
    EXPECT_EQ(session->walletArbAddress, "");
    EXPECT_EQ(session->walletBscAddress, "");
    EXPECT_EQ(session->username, "");
    EXPECT_FALSE(session->isGoogle) << "bindGoogle false clears the flag";

    // A reply without data stores empties, yet still goes on to the map.
    bed.server.Route("GET", "/users/v5", FakeReply::Json(200, R"({"status":"success"})"));
    session->GetUserData();
    ASSERT_TRUE(bed.RunUntilConnects(connects + 2));
    EXPECT_EQ(session->id, "");
    EXPECT_EQ(session->uid, "");
    bed.driver->Advance(0.7);
    EXPECT_TRUE(bed.driver->IsActive("Canvas/LoadingScreen"));
}

}  // namespace
