// The request frame on the user-record call: the status tests in order, the
// 401 refresh-and-repeat, the refresh's own outcomes and the reconnect.
#include <gtest/gtest.h>

#include <map>

#include "engine/app/Application.h"
#include "engine/core/Objects.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/SceneRegistry.h"
#include "game/auth/AuthManager.h"
#include "game/foundation/SoundManager.h"
#include "game/live/NetworksManager.h"
#include "game/loader/LoadingScene.h"
#include "game/session/DatabaseManager.h"
#include "tests/support/SessionTestBed.h"

using namespace gushwell;
using gw::test::FakeReply;
using gw::test::SessionTestBed;
using gw::test::SessionTestBedOptions;

namespace {

// Puts the session's request frame through scripted answers and checks what the player sees, what
// is sent next and which state is kept. Most tests use a fixture signed in from a stored token,
// holding access-1 and refresh-1; they set routes, start the user-record call and wait for the
// live channel to connect, which marks the end of an answered attempt. A 401 leads through one
// refresh to one repeat. The request log keeps the sign-in's own traffic, so totals start at one
// record load and one refresh.
constexpr const char* kRecord =
    R"({"gameId":"4711","uid":"uid-abc","username":"Pumper","currentBalanceGame":12.5,)"
    R"("wallet":[{"walletAddress":"sol-1","network":"SOL"},{"walletAddress":"arb-1","network":"ARB"},)"
    R"({"walletAddress":"bsc-1","network":"BSC"}],"currentBalance":99.25,"refCode":"REF9","bindGoogle":true})";

// The panels that can close a failed request. The loading panel is not among them, as it belongs
// to the request in flight and is checked by itself.
const char* const kPanels[] = {"InfoPanel",        "NetworkErrorPanel",  "MaintenancePanel",
                               "ForceUpdatePanel", "ServerProblemPanel", "AccountCollidePanel"};

std::string PanelPath(const std::string& name) { return "DatabaseManager/SessionCanvas/" + name; }

// A successful refresh answer. It carries an access token and no refresh token, which is why
// refresh-1 stays in use after it.
FakeReply Refreshed(const std::string& token) {
    return FakeReply::Json(200, R"({"status":"success","message":"","data":{"accessToken":")" + token + R"("}})");
}

struct RequestFrameTest : ::testing::Test {
    SessionTestBed bed{Options()};
    DatabaseManager* session = nullptr;

    // Static, so that the bed's initializer can call it during construction and the plain tests
    // below can build their own beds with it.
    static SessionTestBedOptions Options() {
        SessionTestBedOptions options;
        options.prefs = {{"auth-token", "refresh-1"}};
        return options;
    }

    void SetUp() override {
        ASSERT_TRUE(bed.SignInFromStoredToken(kRecord));
        session = bed.session();
        // Later checks tell the token from the sign-in, access-1, from those that a refresh
        // brings, access-2 and access-3.
        ASSERT_EQ(session->AccesToken, "access-1");
        HidePanels();
    }

    void HidePanels() {
        // Needed before each row of a table: a panel stays up until something hides it, and one
        // left from the row before would be counted again.
        for (const char* name : kPanels) bed.driver->Find(PanelPath(name))->SetActive(false);
    }
    bool Shown(const std::string& name) const { return bed.driver->IsActive(PanelPath(name)); }
    bool LoadingUp() const { return Shown("LoadingPanel"); }
    // Runs one front call to its end (the live channel is opened at the end of every answered attempt).
    bool RunGetUserData() {
        // Taken before the call, so the connection made by the sign-in is not mistaken for the end
        // of this one.
        const size_t connects = bed.ConnectCount();
        session->GetUserData();
        if (!bed.RunUntilConnects(connects + 1)) return false;
        // One more frame for whatever follows the connect within the request's task.
        bed.driver->Frames(1);
        return true;
    }
};

TEST_F(RequestFrameTest, EveryFailureShowsItsPanelHidesTheLoadingPanelAndKeepsTheState) {
    struct Case {
        const char* name;
        FakeReply reply;
        const char* panel;
        const char* message;
        const char* clip;
    };
    // A lost connection and the statuses 426, 503, 502 and 440 each have a panel of their own.
    // Other failures share InfoPanel with the server's message, or with empty text when the body
    // has none that can be read, as with an object in place of the text. The message column is
    // compared only for InfoPanel.
    const Case cases[] = {
        {"connection dropped", FakeReply::Dropped(), "NetworkErrorPanel", "", "error"},
        {"426", FakeReply::Json(426, R"({"message":"update"})"), "ForceUpdatePanel", "", "alert"},
        {"503", FakeReply::Json(503, R"({"message":"later"})"), "MaintenancePanel", "", "alert"},
        {"502", FakeReply::Json(502, "bad gateway"), "ServerProblemPanel", "", "error"},
        {"440", FakeReply::Json(440, R"({"message":"elsewhere"})"), "AccountCollidePanel", "", "alert"},
        {"500 with a message", FakeReply::Json(500, R"({"status":"error","message":"Internal trouble"})"), "InfoPanel",
         "Internal trouble", "alert"},
        {"404", FakeReply::Json(404, R"({"message":"No such user"})"), "InfoPanel", "No such user", "alert"},
        {"500 with an empty body", FakeReply::Json(500, ""), "InfoPanel", "", "alert"},
        {"success that is no JSON", FakeReply::Json(200, "<html>proxy</html>"), "InfoPanel", "", "alert"},
        {"success that is a JSON array", FakeReply::Json(200, "[1,2,3]"), "InfoPanel", "", "alert"},
        {"message of the wrong type", FakeReply::Json(400, R"({"message":{"nested":1}})"), "InfoPanel", "", "alert"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HidePanels();
        bed.server.Route("GET", "/users/v5", c.reply);
        const size_t errors = bed.driver->audio().PlayCount("error");
        const size_t alerts = bed.driver->audio().PlayCount("alert");
        const size_t connects = bed.ConnectCount();
        session->GetUserData();
        // No frame has run yet, so the call itself has to raise the loading panel.
        EXPECT_TRUE(LoadingUp());
        ASSERT_TRUE(bed.RunUntilConnects(connects + 1));
        EXPECT_FALSE(LoadingUp());
        for (const char* panel : kPanels) EXPECT_EQ(Shown(panel), std::string(panel) == c.panel) << panel;
        if (std::string(c.panel) == "InfoPanel") {
            EXPECT_EQ(session->information->text(), c.message);
        }
        // Exactly one clip for the one panel: a doubled or a second panel's clip fails.
        const bool error = std::string(c.clip) == "error";
        // Both counters are checked in every row: a 502 must give errors + 1 and alerts + 0, a 503
        // the reverse.
        EXPECT_EQ(bed.driver->audio().PlayCount("error"), errors + (error ? 1 : 0));
        EXPECT_EQ(bed.driver->audio().PlayCount("alert"), alerts + (error ? 0 : 1));
        // These are the values of kRecord from the sign-in; a failed load must not clear or
        // replace them.
        EXPECT_EQ(session->username, "Pumper");
        EXPECT_EQ(session->balanceUSDC, 99.25);
        EXPECT_EQ(session->uid, "uid-abc");
        // No map load follows a failure.
        bed.driver->Advance(0.7);
        EXPECT_FALSE(bed.driver->IsActive("Canvas/LoadingScreen"));
    }
    EXPECT_EQ(bed.RequestsTo("/auth/refresh").size(), 1u) << "no failure above starts a refresh";
}

TEST_F(RequestFrameTest, ATransportFailureAfterTheStatusLineShowsTheNetworkPanelWhateverTheStatus) {
    // Kept as text so that one value serves as the trace label and, through stoi, as the status.
    const char* const statuses[] = {"200", "401", "502", "500"};
    for (const char* status : statuses) {
        SCOPED_TRACE(status);
        HidePanels();
        // The body is a well-formed record named "Cut". If the status were looked at before the
        // transport error, the 200 row would rename the player and the 401 row would start a
        // refresh.
        bed.server.Route("GET", "/users/v5",
                         FakeReply::CutAfterStatus(std::stoi(status),
                                                   gw::test::UserRecordReply(R"({"gameId":"1","username":"Cut"})")));
        const size_t errors = bed.driver->audio().PlayCount("error");
        ASSERT_TRUE(RunGetUserData());
        // Collected by name, so a failure prints which panels were up and not just that one
        // differed.
        std::vector<std::string> shown;
        for (const char* panel : kPanels)
            if (Shown(panel)) shown.push_back(panel);
        EXPECT_EQ(shown, std::vector<std::string>{"NetworkErrorPanel"});
        EXPECT_EQ(bed.driver->audio().PlayCount("error"), errors + 1);
        EXPECT_FALSE(LoadingUp());
        EXPECT_EQ(session->username, "Pumper") << "no success effect";
        bed.driver->Advance(0.7);
        EXPECT_FALSE(bed.driver->IsActive("Canvas/LoadingScreen"));
    }
    EXPECT_EQ(bed.RequestsTo("/auth/refresh").size(), 1u) << "a cut 401 starts no refresh";
}

TEST_F(RequestFrameTest, AUserRecordWhoseStatusIsNotSuccessStillCountsAsSuccess) {
    // The HTTP status decides and the "failed" in the body does not, so name and balance are taken
    // over: the balance goes from 99.25 to 7.
    bed.server.Route("GET", "/users/v5",
                     FakeReply::Json(200, R"({"status":"failed","message":"odd","data":{"gameId":"4711",)"
                                          R"("uid":"uid-abc","username":"Renamed","currentBalance":7}})"));
    ASSERT_TRUE(RunGetUserData());
    EXPECT_EQ(session->username, "Renamed");
    EXPECT_EQ(session->GetUSDT(), 7);
    EXPECT_FALSE(Shown("InfoPanel"));
    bed.driver->Advance(0.7);
    EXPECT_TRUE(bed.driver->IsActive("Canvas/LoadingScreen")) << "the map is loaded again";
}

TEST_F(RequestFrameTest, AFailedUserRecordLoadStillOpensTheLiveChannelWithTheValuesHeld) {
    bed.server.Route("GET", "/users/v5", FakeReply::Json(500, R"({"message":"down"})"));
    const size_t connects = bed.ConnectCount();
    ASSERT_TRUE(RunGetUserData());
    // The helper returns once the count has been reached; this shows that it was not passed, so
    // the failed load opened the channel once.
    ASSERT_EQ(bed.ConnectCount(), connects + 1);
    // With no new record, the address is built from what the sign-in left: the uid and both
    // tokens.
    EXPECT_EQ(bed.LastUpgradeTarget(), "/ws?uid=uid-abc&accessToken=access-1&refreshToken=refresh-1");
    EXPECT_EQ(session->information->text(), "down");
}

TEST_F(RequestFrameTest, CallsThatDoNotHandle440Or401ShowTheMessageAndStartNoRefresh) {
    const std::pair<int, const char*> cases[] = {{440, "Account in use"}, {401, "Session expired"}};
    for (const auto& [status, message] : cases) {
        SCOPED_TRACE(status);
        HidePanels();
        bed.server.Route("GET", "/users/v5", FakeReply::Json(status, std::string(R"({"message":")") + message + "\"}"));
        const size_t before = bed.RequestsTo("/users/v5").size();
        // A bare call that sets only its path. GetUserData uses the same path but does handle 440
        // and 401, so the difference lies in the call's settings and not in the address.
        ApiCall call;
        call.path = "users/v5";
        // Front has to agree before a request is started, as in RequestOwner below.
        ASSERT_TRUE(session->Front());
        session->StartTask(session->Request(call));
        ASSERT_TRUE(bed.RunUntilRequests("/users/v5", before + 1));
        // This call is followed by its loading panel and not by a connect, so the panel going down
        // is taken as its end.
        ASSERT_TRUE(bed.driver->RunUntil([&] { return !LoadingUp(); }, 5));
        EXPECT_TRUE(Shown("InfoPanel"));
        EXPECT_FALSE(Shown("AccountCollidePanel"));
        EXPECT_EQ(session->information->text(), message);
    }
    // Gives a refresh that was wrongly started the time to reach the server before the count.
    bed.driver->Advance(1);
    EXPECT_EQ(bed.RequestsTo("/auth/refresh").size(), 1u) << "only the start-up check";
}

TEST_F(RequestFrameTest, A401RefreshesTheTokenAndRepeatsOnceWithTheLoadingPanelUpThroughout) {
    // The two answers are given in turn: the first request is refused, the repeat gets the record.
    bed.server.Route(
        "GET", "/users/v5",
        {FakeReply::Json(401, R"({"message":"expired"})"), FakeReply::Json(200, gw::test::UserRecordReply(kRecord))});
    bed.server.Route("POST", "/auth/refresh", Refreshed("access-2"));
    const size_t connects = bed.ConnectCount();
    // The socket's id changes when a new connection is asked for, which gives the exact frame in
    // which the repeat ended.
    const uint64_t socket = bed.channel()->ws->Id();
    session->GetUserData();
    bool alwaysUp = true;
    // Up to the repeat's end, where the live channel is asked to connect.
    ASSERT_TRUE(bed.driver->RunUntil(
        [&] {
            // Tested before the panel is sampled, because in the frame that ends the repeat the
            // panel may rightly be down.
            if (bed.channel()->ws->Id() != socket) return true;
            // Once false it stays false, so a panel that dropped for a single frame between the
            // refusal and the repeat is caught.
            alwaysUp = alwaysUp && LoadingUp();
            return false;
        },
        5));
    EXPECT_TRUE(alwaysUp);
    bed.driver->Frames(1);
    EXPECT_FALSE(LoadingUp());

    const auto loads = bed.RequestsTo("/users/v5");
    ASSERT_EQ(loads.size(), 3u);  // the sign-in's, the refused one, the repeat
    EXPECT_EQ(loads[1].Header("x-access-token"), "access-1");
    // The repeat must read the token again when it is sent; reusing the first attempt's headers
    // would send access-1 and be refused again.
    EXPECT_EQ(loads[2].Header("x-access-token"), "access-2");
    const auto refreshes = bed.RequestsTo("/auth/refresh");
    ASSERT_EQ(refreshes.size(), 2u);
    EXPECT_EQ(refreshes[1].Header("x-refresh-token"), "refresh-1");
    EXPECT_FALSE(refreshes[1].HasHeader("x-access-token"));
    // After a refresh that worked, the success flag stays set while the flag for a running refresh
    // is cleared.
    EXPECT_TRUE(session->isRefreshTokenSucces);
    EXPECT_FALSE(session->isRefreshToken);
    EXPECT_EQ(session->RefreshToken, "refresh-1") << "the refresh never replaces the refresh token";
    EXPECT_EQ(gw::PlayerPrefs::GetString("auth-token"), "refresh-1");

    bed.driver->Advance(1);
    EXPECT_EQ(bed.ConnectCount(), connects + 1) << "the refused attempt does not open the channel";
    EXPECT_EQ(bed.LastUpgradeTarget(), "/ws?uid=uid-abc&accessToken=access-2&refreshToken=refresh-1");
}

TEST_F(RequestFrameTest, ARepeatThatMeets401AgainFailsWithTheMessageInsteadOfLooping) {
    bed.server.Route(
        "GET", "/users/v5",
        {FakeReply::Json(401, R"({"message":"expired"})"), FakeReply::Json(401, R"({"message":"Still expired"})")});
    bed.server.Route("POST", "/auth/refresh", Refreshed("access-2"));
    // The helper waits for a connect, so this also shows that a repeat which fails still opens the
    // channel, unlike the first refused attempt.
    ASSERT_TRUE(RunGetUserData());
    bed.driver->Advance(1);
    // Three loads are the sign-in's, the refused one and its repeat; the two refreshes are the
    // start-up check and the one for the first 401. A loop would raise both numbers.
    EXPECT_EQ(bed.RequestsTo("/users/v5").size(), 3u);
    EXPECT_EQ(bed.RequestsTo("/auth/refresh").size(), 2u);
    EXPECT_TRUE(Shown("InfoPanel"));
    EXPECT_EQ(session->information->text(), "Still expired");
    EXPECT_FALSE(LoadingUp());
}

TEST_F(RequestFrameTest, Two401sDuringOneRefreshShareIt) {
    const FakeReply record = FakeReply::Json(200, gw::test::UserRecordReply(kRecord));
    // The order matters: both first attempts must meet a 401 before either repeat is sent, and
    // then each repeat finds a record.
    bed.server.Route("GET", "/users/v5", {FakeReply::Json(401, "{}"), FakeReply::Json(401, "{}"), record, record});
    bed.server.Route("POST", "/auth/refresh", Refreshed("access-2"));
    // Started back to back with no frame between them, so the second 401 comes while the refresh
    // for the first may still be running.
    session->GetUserData();
    session->GetUserData();
    // One load from the sign-in, two refused and two repeated make five.
    ASSERT_TRUE(bed.RunUntilRequests("/users/v5", 5));
    bed.driver->Advance(0.5);
    EXPECT_EQ(bed.RequestsTo("/auth/refresh").size(), 2u) << "the start-up check and one refresh";
    const auto loads = bed.RequestsTo("/users/v5");
    ASSERT_EQ(loads.size(), 5u);
    // Both waiting calls go on with the token of the one shared refresh.
    EXPECT_EQ(loads[3].Header("x-access-token"), "access-2");
    EXPECT_EQ(loads[4].Header("x-access-token"), "access-2");
}

TEST(RequestFrameRefusal, ARefusedRefreshSignsTheDeviceOutAndReturnsToAFreshLoginScene) {
    struct Case {
        int status;
        int isGoogle;
        size_t googleSignOuts;
    };
    // 400 and 499 are the two ends of the range that counts as a refusal. The Google sign-out
    // depends on the stored flag and not on the status: 401 and 400 run with the flag and expect
    // one, 440 and 499 run without it and expect none.
    const Case cases[] = {{401, 1, 1}, {440, 0, 0}, {400, 1, 1}, {499, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // A new bed for each row, since the refusal destroys the session that the row started
        // with.
        SessionTestBed bed(RequestFrameTest::Options());
        ASSERT_TRUE(bed.SignInFromStoredToken(kRecord));
        // Set after the sign-in, so that the row decides the value that the sign-out finds.
        gw::PlayerPrefs::SetInt("isGoogle", c.isGoogle);
        bed.server.Route("GET", "/users/v5", FakeReply::Json(401, "{}"));
        bed.server.Route("POST", "/auth/refresh", FakeReply::Json(c.status, R"({"message":"refused"})"));
        // A Ref turns false once its object is destroyed, which is what the wait below tests; a
        // plain pointer would be left dangling.
        gw::Ref<DatabaseManager> oldSession(bed.session());
        // Copies that keep following the old objects. The static instance may point to a new sound
        // service later, so it could not show that this one is gone.
        gw::Ref<SoundManager> oldSound = SoundManager::instance;
        gw::Ref<NetworksManager> channel = NetworksManager::instance;
        const size_t clicks = bed.driver->audio().PlayCount("ButtonMainGame");
        oldSession->GetUserData();
        ASSERT_TRUE(bed.driver->RunUntil([&] { return !oldSession; }, 5));
        EXPECT_EQ(gw::PlayerPrefs::GetString("auth-token"), "508287");
        EXPECT_EQ(gw::PlayerPrefs::GetInt("isGoogle"), 0);
        EXPECT_EQ(bed.google->calls().size(), c.googleSignOuts);
        // Guards the index below: in the rows without a Google sign-out the list of calls is
        // empty.
        if (c.googleSignOuts) {
            EXPECT_EQ(bed.google->calls()[0].name, "SignOut");
        }
        EXPECT_EQ(bed.firebase->signOutCount(), 1);
        EXPECT_EQ(bed.driver->audio().PlayCount("ButtonMainGame"), clicks + 1);
        EXPECT_FALSE(oldSound) << "the sound service went with the session";
        // Read before the login scene has loaded. For that while there is no session, so code that
        // runs then has to allow for a null one.
        EXPECT_EQ(bed.session(), nullptr);

        ASSERT_TRUE(bed.driver->RunUntilScene("LoginMenu", 4));
        bed.driver->Frames(2);
        // ASSERT, because the lines below go through the pointer.
        ASSERT_NE(bed.session(), nullptr) << "the login scene brought a fresh session";
        EXPECT_EQ(bed.session()->username, "");
        EXPECT_FALSE(bed.session()->id.has_value());
        EXPECT_NE(SoundManager::instance.Get(), nullptr);
        EXPECT_TRUE(channel) << "the live channel stays";
        // The channel outlives the session, so the fresh login scene must not add a second one.
        EXPECT_EQ(gw::CountObjectsOfType<NetworksManager>(), 1u);
        EXPECT_EQ(bed.RequestsTo("/users/v5").size(), 2u) << "the refused call was not repeated";
    }
}

TEST_F(RequestFrameTest, ARefreshAnswered503ShowsMaintenanceAndKeepsThePlayerSignedIn) {
    bed.server.Route("GET", "/users/v5", FakeReply::Json(401, "{}"));
    bed.server.Route("POST", "/auth/refresh", FakeReply::Json(503, "{}"));
    const size_t connects = bed.ConnectCount();
    session->GetUserData();
    ASSERT_TRUE(bed.driver->RunUntil([&] { return Shown("MaintenancePanel"); }, 5));
    bed.driver->Advance(1);
    EXPECT_FALSE(LoadingUp());
    EXPECT_FALSE(session->isRefreshToken);
    EXPECT_FALSE(session->isRefreshTokenSucces);
    // The sign-in's load and the refused one. The waiting request is dropped and not repeated, and
    // so no connect follows either.
    EXPECT_EQ(bed.RequestsTo("/users/v5").size(), 2u);
    EXPECT_EQ(bed.ConnectCount(), connects);
    // The same object as before, so the session was kept and not replaced by a new one.
    EXPECT_EQ(bed.session(), session);
    EXPECT_EQ(gw::PlayerPrefs::GetString("auth-token"), "refresh-1");
    EXPECT_EQ(gw::SceneManager::GetActiveSceneName(), "MapMenu");
}

// Only a 400-499 refusal signs out; every other failed refresh shows its panel,
// keeps the player signed in and drops the request that waited on it.
TEST_F(RequestFrameTest, ARefreshThatFailsWithoutARefusalShowsItsPanelAndKeepsThePlayerSignedIn) {
    struct Case {
        const char* name;
        FakeReply reply;
        const char* panel;
    };
    // Two rows carry something that looks like a token: the cut answer has one in its body and the
    // other has the number 7. Neither may be taken over, which the check for access-1 below shows.
    const Case cases[] = {
        {"426", FakeReply::Json(426, R"({"message":"update"})"), "ForceUpdatePanel"},
        {"502", FakeReply::Json(502, "bad gateway"), "ServerProblemPanel"},
        {"dropped", FakeReply::Dropped(), "NetworkErrorPanel"},
        {"cut after its status", FakeReply::CutAfterStatus(200, R"({"data":{"accessToken":"cut"}})"),
         "NetworkErrorPanel"},
        // A server fault, or a success without an access token, is no refusal either.
        {"500", FakeReply::Json(500, R"({"message":"boom"})"), "ServerProblemPanel"},
        {"504", FakeReply::Json(504, "gateway time-out"), "ServerProblemPanel"},
        {"200, no JSON", FakeReply::Json(200, "<html>ok</html>"), "ServerProblemPanel"},
        {"200, a JSON array", FakeReply::Json(200, "[]"), "ServerProblemPanel"},
        {"200, no accessToken", FakeReply::Json(200, R"({"status":"success","data":{}})"), "ServerProblemPanel"},
        {"200, accessToken no text", FakeReply::Json(200, R"({"status":"success","data":{"accessToken":7}})"),
         "ServerProblemPanel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HidePanels();
        // Set again for every row: the session survives each failure, so each round starts with a
        // refused record load.
        bed.server.Route("GET", "/users/v5", FakeReply::Json(401, "{}"));
        bed.server.Route("POST", "/auth/refresh", c.reply);
        // The bed is shared by all rows and its log grows, so each row is measured against its own
        // starting counts.
        const size_t loads = bed.RequestsTo("/users/v5").size();
        const size_t refreshes = bed.RequestsTo("/auth/refresh").size();
        const size_t connects = bed.ConnectCount();
        session->GetUserData();
        ASSERT_TRUE(bed.driver->RunUntil([&] { return Shown(c.panel); }, 5));
        // Time for a second panel, a repeated request or a late sign-out to appear, since the wait
        // above stops at the first sign of the expected panel.
        bed.driver->Advance(1);
        std::vector<std::string> shown;
        for (const char* panel : kPanels)
            if (Shown(panel)) shown.push_back(panel);
        EXPECT_EQ(shown, std::vector<std::string>{c.panel});
        EXPECT_FALSE(LoadingUp());
        EXPECT_FALSE(session->isRefreshToken);
        EXPECT_FALSE(session->isRefreshTokenSucces);
        EXPECT_EQ(session->AccesToken, "access-1");
        EXPECT_EQ(bed.RequestsTo("/auth/refresh").size(), refreshes + 1) << "a dropped refresh is not sent again";
        EXPECT_EQ(bed.RequestsTo("/users/v5").size(), loads + 1) << "the waiting request is dropped";
        EXPECT_EQ(bed.ConnectCount(), connects);
        // ASSERT, because the following rows go on using this session pointer, which would dangle
        // after a sign-out.
        ASSERT_EQ(bed.session(), session) << "still signed in";
        EXPECT_EQ(gw::PlayerPrefs::GetString("auth-token"), "refresh-1");
        EXPECT_EQ(bed.firebase->signOutCount(), 0);
        EXPECT_EQ(gw::SceneManager::GetActiveSceneName(), "MapMenu");
    }
}

// A scene whose objects end the session while they are being created: the
// old scene's loader is gone and the new one has not published itself yet.
struct EndSessionOnAwake : gw::Component {
    void Awake() override {
        // The test for null keeps this quiet once the session is gone.
        if (auto* session = DatabaseManager::instance.Get()) session->RestartSceneMenu();
    }
};

TEST(RequestFrameRestart, TheReturnToTheLoginSceneWorksBeforeTheNewLoaderPublishedItself) {
    SessionTestBed bed(RequestFrameTest::Options());
    ASSERT_TRUE(bed.SignInFromStoredToken(kRecord));
    bed.driver->engine().scenes().Register("Probe", [](const std::string&) {
        // Created before Ender, so the new loader already exists when the session is ended and
        // only its publishing is still to come.
        gw::GameObject::Create("SceneLoader")->AddComponent<LoadingScene>();
        gw::GameObject::Create("Ender")->AddComponent<EndSessionOnAwake>();
    });
    gw::SceneManager::LoadSceneAsync("Probe");
    // The probe scene has to become the active one first; only then does reaching LoginMenu show
    // that the return was started from inside it.
    ASSERT_TRUE(bed.driver->RunUntilScene("Probe", 1));
    EXPECT_TRUE(bed.driver->RunUntilScene("LoginMenu", 4));
}

// A screen that started a request, destroyed before the answer came.
struct RequestOwner : gw::Component {
    // One handler serves for success, failure and panel, so whichever way the answer would be
    // handled, the caller hears of it.
    void Send(DatabaseManager& session, ApiCall::ReplyHandler onAnswer = {}) {
        ApiCall call;
        call.path = "users/v5";
        call.onSuccess = onAnswer;
        call.onFailure = onAnswer;
        // This callback takes an outcome and no reply, so the handler is wrapped and given an
        // empty object. It is set only when there is a handler, so an empty one is never called.
        if (onAnswer) call.onPanel = [onAnswer](ApiOutcome) { onAnswer(gw::JsonNode::EmptyObject()); };
        // StartTask is this component's own, so the request's task belongs to the screen and not
        // to the session. The two tests below rest on that: either of the two can be destroyed
        // without the other.
        if (session.Front()) StartTask(session.Request(std::move(call)));
    }
};

// The login scene's sign-in calls await the session's frame from their own
// tasks: a session destroyed (a sign-out) before the answer came ends the
// frame where the answer arrives, with no effect run on the session gone.
TEST_F(RequestFrameTest, ARequestOwnedByAnotherObjectEndsWhenTheSessionIsGone) {
    // Dropped only after 100 ms, which leaves time to destroy the session while the request is
    // still open.
    bed.server.Route("GET", "/users/v5", FakeReply::Dropped(std::chrono::milliseconds(100)));
    const size_t before = bed.RequestsTo("/users/v5").size();
    auto* owner = gw::GameObject::Create("Screen")->AddComponent<RequestOwner>();
    bool answered = false;
    // The flag is captured by reference and is set by any of the three callbacks, so it stays
    // false only if none of them ran.
    owner->Send(*session, [&answered](const gw::JsonNode&) { answered = true; });
    gw::Destroy(session->gameObject());
    // The destruction takes effect at the end of a frame that does not wait for the answer.
    bed.driver->SetIoWaitBound(std::chrono::milliseconds(0));
    bed.driver->Frames(1);
    ASSERT_FALSE(DatabaseManager::instance);
    // From here the frames may wait for the exchange again, so the request is seen at the server
    // and its drop comes back to a session that no longer exists.
    bed.driver->SetIoWaitBound(std::chrono::milliseconds(3000));
    ASSERT_TRUE(bed.RunUntilRequests("/users/v5", before + 1));
    bed.driver->Advance(0.2);
    EXPECT_FALSE(answered);
}

TEST_F(RequestFrameTest, TheLoadingPanelGoesWhenTheTaskOwningTheRequestIsDestroyed) {
    // No answer ever comes, so nothing but the end of the owner's task can take the loading panel
    // down.
    bed.server.Route("GET", "/users/v5", FakeReply::Never());
    // Frames without waiting on the exchange: it stays in flight throughout.
    bed.driver->SetIoWaitBound(std::chrono::milliseconds(0));
    auto* owner = gw::GameObject::Create("Screen")->AddComponent<RequestOwner>();
    owner->Send(*session);
    bed.driver->Frames(2);
    EXPECT_TRUE(LoadingUp());
    // The session stays alive here. Its panel would hang over the game for good if it were lowered
    // only by an answer.
    gw::Destroy(owner->gameObject());
    bed.driver->Frames(1);
    EXPECT_FALSE(LoadingUp());
}

TEST_F(RequestFrameTest, ReconnectRefreshesThenOpensTheChannelWithTheNewToken) {
    bed.server.Route("POST", "/auth/refresh", Refreshed("access-3"));
    const size_t connects = bed.ConnectCount();
    session->ReconectServer();
    ASSERT_TRUE(bed.RunUntilConnects(connects + 1));
    // The address holds access-3, so the channel was opened after the refresh had been answered
    // and not alongside it.
    EXPECT_EQ(bed.LastUpgradeTarget(), "/ws?uid=uid-abc&accessToken=access-3&refreshToken=refresh-1");
    EXPECT_FALSE(LoadingUp()) << "no loading panel for the reconnect";
}

TEST(RequestFrameGuest, TheGuestNeverRefreshesSoTheReconnectNeverConnects) {
    SessionTestBed bed;  // no stored token: a real guest session
    ASSERT_TRUE(bed.driver->RunUntilScene("MapMenu", 8));
    bed.driver->Frames(1);
    auto* session = bed.session();
    ASSERT_NE(session, nullptr);
    // The zero counts below would prove nothing about a guest if a player were signed in here.
    ASSERT_TRUE(session->isDemo());
    // Were it refreshed, the server's default refusal would also sign the guest out.
    session->ReconectServer();
    bed.driver->Advance(1);
    EXPECT_EQ(bed.server.RequestCount(), 0u);
    EXPECT_EQ(bed.ConnectCount(), 0u);
    EXPECT_FALSE(session->isRefreshToken);
    EXPECT_FALSE(session->isRefreshTokenSucces);
    EXPECT_EQ(bed.session(), session);
}

}  // namespace

namespace {

// Each header set as it arrives at the server, names in order and values, from
// the calls that send it. The session holds other tokens than the stored one,
// so a set that sends the wrong refresh token fails.
TEST(HeaderSets, EachSetArrivesInItsOrderWithTheValuesHeldWhenSent) {
    SessionTestBedOptions options;
    options.prefs = {{"auth-token", "stored-refresh"}};
    SessionTestBed bed(options);
    // Refused only with maintenance, so the session stays on the login screen.
    bed.server.Route("POST", "/auth/refresh", FakeReply::Json(503, "{}"));
    ASSERT_TRUE(bed.RunUntilRequests("/auth/refresh", 1, 3));
    bed.driver->Frames(2);
    auto* session = bed.session();
    auto* auth = bed.auth();
    ASSERT_NE(session, nullptr);
    ASSERT_NE(auth, nullptr);
    // Set by hand, as nobody has signed in. Both differ from the stored token, so the checks can
    // tell which source each set reads.
    session->AccesToken = "held-access";
    session->RefreshToken = "held-refresh";

    // Each call waits until its request has arrived before the next is made, so the positions used
    // in the table below are fixed.
    session->GetUserData();
    ASSERT_TRUE(bed.RunUntilRequests("/users/v5", 1));
    session->ReconectServer();
    ASSERT_TRUE(bed.RunUntilRequests("/auth/refresh", 2));
    auth->LoginEmail("a@b.c", "pw");
    ASSERT_TRUE(bed.RunUntilRequests("/auth/signin/email", 1));
    auth->SendResetPassword("a@b.c");
    ASSERT_TRUE(bed.RunUntilRequests("/auth/forgot-password", 1));
    auth->RegisterEmail("a@b.c", "pw", "");
    ASSERT_TRUE(bed.RunUntilRequests("/auth/v5/sign-up", 1));
    session->CheckRefValidator("AB12");
    ASSERT_TRUE(bed.RunUntilRequests("/referral/validation", 1));
    session->GetTopRefCode();
    ASSERT_TRUE(bed.RunUntilRequests("/referral/get-random", 1));

    // The refresh token is left out because its value depends on the set; the table gives it for
    // each row.
    const std::map<std::string, std::string> values = {
        {"Authorization", std::string("Bearer ") + SessionTestBed::kBearer},
        {"x-app-version", gw::Application::version()},
        {"x-device-id", gw::Application::deviceUniqueIdentifier()},
        {"x-device-platform", "not detected"},
        {"x-device-type", "game"},
        {"x-device-name", "game"},
        {"x-access-token", "held-access"},
    };
    using Names = std::vector<std::string>;
    const Names signedIn = {"Authorization", "x-app-version",  "x-device-id",    "x-device-platform",
                            "x-device-type", "x-access-token", "x-refresh-token"};
    // Differs from the signed-in set in two ways: it names the device and it sends no access
    // token.
    const Names tokenCall = {"Authorization", "x-app-version", "x-device-id",    "x-device-platform",
                             "x-device-type", "x-device-name", "x-refresh-token"};
    const Names signIn = {"Authorization",     "x-app-version", "x-device-id",
                          "x-device-platform", "x-device-type", "x-device-name"};
    const Names signUp = {"Authorization", "x-app-version", "x-device-id", "x-device-platform"};
    const Names anonymous = {"Authorization", "x-app-version", "x-device-id", "x-device-platform", "x-device-type"};
    const Names minimal = {"Authorization", "x-app-version", "x-device-platform"};
    struct Case {
        const char* path;
        size_t index;
        const Names* names;
        const char* refreshToken;  // when the set has one
    };
    // The index picks one of several requests to a path. /auth/refresh is asked twice, at start-up
    // and by the reconnect, and both send the stored token, although the session holds another by
    // the second time; the user-record call sends the held one.
    const Case cases[] = {
        {"/users/v5", 0, &signedIn, "held-refresh"},
        {"/auth/refresh", 0, &tokenCall, "stored-refresh"},  // the start-up check
        {"/auth/refresh", 1, &tokenCall, "stored-refresh"},  // the session's refresh
        {"/auth/signin/email", 0, &signIn, nullptr},
        {"/auth/forgot-password", 0, &signIn, nullptr},
        {"/auth/v5/sign-up", 0, &signUp, nullptr},
        {"/referral/validation", 0, &anonymous, nullptr},
        {"/referral/get-random", 0, &minimal, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.path << " #" << c.index);
        const auto sent = bed.RequestsTo(c.path);
        // ASSERT, so that a request which never came ends the test here and is not read past the
        // end of the list.
        ASSERT_GT(sent.size(), c.index);
        const auto& request = sent[c.index];
        // Names and order are compared as a whole, so a header that is missing, added or moved
        // fails even when all the values are right.
        EXPECT_EQ(SessionTestBed::GameHeaderNames(request), *c.names);
        for (const auto& name : *c.names) {
            if (name == "x-refresh-token") {
                EXPECT_EQ(request.Header(name), c.refreshToken);
            } else {
                // at() throws for a name that is not in the map, so a header added to one of the
                // sets needs its value there too.
                EXPECT_EQ(request.Header(name), values.at(name)) << name;
            }
        }
    }
}

}  // namespace
