// The start-up token check and the e-mail account requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/net/Url.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/auth/AuthManager.h"
#include "game/session/DatabaseManager.h"
#include "tests/support/SessionTestBed.h"

using namespace gushwell;
using gw::test::FakeReply;
using gw::test::SessionTestBed;
using gw::test::SessionTestBedOptions;

namespace {

// Order matters here: ShownPanels returns names in this sequence, so an expected list with more
// than one panel has to follow it. The loading panel is not in the list, and the tests check it
// separately.
const char* const kPanels[] = {"InfoPanel",        "NetworkErrorPanel",  "MaintenancePanel",
                               "ForceUpdatePanel", "ServerProblemPanel", "AccountCollidePanel"};

std::string PanelPath(const std::string& name) { return "DatabaseManager/SessionCanvas/" + name; }

// The stored token is the guest id, which the tests below read back as "508287". With a value
// stored, the start-up check posts it to /auth/refresh. Without one the device would enter guest
// mode by itself, as the last test in this file relies on.
SessionTestBedOptions SignedOutDevice() {
    SessionTestBedOptions options;
    options.prefs = {{"auth-token", DatabaseManager::kGuestId}};
    options.extraEnv = "GOOGLE_WEB_CLIENT_ID=client-id.example";
    return options;
}

// Which of the shared panels show.
std::vector<std::string> ShownPanels(gw::test::GameDriver& driver) {
    std::vector<std::string> out;
    for (const char* name : kPanels)
        if (driver.IsActive(PanelPath(name))) out.push_back(name);
    return out;
}

TEST(StartupCheck, TheStoredValueIsPostedAndEachAnswerEndsAsTheTableSays) {
    struct Case {
        const char* name;
        FakeReply reply;
        std::vector<std::string> panels;
        // Expected plays of the "error" clip, counted from a new bed: two for a dropped
        // connection, one for a 502, none for the other answers.
        size_t errorClips;
        // Whether the marker text "refused-4b1" from the reply ends up in the log. It does for the
        // error statuses, while a 200 is not logged even when its status field says "failed" or
        // its body cannot be parsed.
        bool bodyLogged;
    };
    // The status comparison is case-sensitive. The row with "Success" carries an access token and
    // still counts as a refusal, so no record load follows and the session gets no id.
    const Case cases[] = {
        {"refused", FakeReply::Json(401, R"({"message":"refused-4b1"})"), {}, 0, true},
        {"440", FakeReply::Json(440, R"({"message":"refused-4b1"})"), {}, 0, true},
        {"status not success", FakeReply::Json(200, R"({"status":"failed","message":"refused-4b1"})"), {}, 0, false},
        {"status in other letter case",
         FakeReply::Json(200, R"({"status":"Success","data":{"accessToken":"a"}})"),
         {},
         0,
         false},
        {"success that is no JSON", FakeReply::Json(200, "refused-4b1 <html>"), {}, 0, false},
        {"dropped", FakeReply::Dropped(), {"NetworkErrorPanel"}, 2, false},
        {"426", FakeReply::Json(426, R"({"message":"refused-4b1"})"), {"ForceUpdatePanel"}, 0, true},
        {"503", FakeReply::Json(503, R"({"message":"refused-4b1"})"), {"MaintenancePanel"}, 0, true},
        {"502", FakeReply::Json(502, R"({"message":"refused-4b1"})"), {"ServerProblemPanel"}, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The check runs once at start-up, so each row needs its own bed, and the route must be
        // set before the first frame runs.
        SessionTestBed bed(SignedOutDevice());
        bed.server.Route("POST", "/auth/refresh", c.reply);
        ASSERT_TRUE(bed.RunUntilRequests("/auth/refresh", 1, 3));
        // The request has only just been seen at this point. The extra time lets the answer take
        // effect, and it would also expose a retry, which the count of exactly one request then
        // rules out.
        bed.driver->Advance(1.5);
        const auto refresh = bed.RequestsTo("/auth/refresh");
        ASSERT_EQ(refresh.size(), 1u);
        EXPECT_EQ(refresh[0].Header("x-refresh-token"), "508287");
        EXPECT_EQ(ShownPanels(*bed.driver), c.panels);
        EXPECT_EQ(bed.driver->audio().PlayCount("error"), c.errorClips);
        EXPECT_EQ(bed.log.Contains("refused-4b1"), c.bodyLogged);
        // A record load is what follows an accepted sign-in, so its absence shows that the answer
        // was not taken as a success.
        EXPECT_TRUE(bed.RequestsTo("/users/v5").empty());
        EXPECT_FALSE(bed.session()->id.has_value()) << "no guest mode either";
        EXPECT_FALSE(bed.driver->IsActive(PanelPath("LoadingPanel")));
        EXPECT_EQ(gw::SceneManager::GetActiveSceneName(), "LoginMenu");
    }
}

TEST(StartupCheck, TheGoogleConfigurationIsBuiltFromTheDeploymentSetting) {
    SessionTestBed bed(SignedOutDevice());
    // These frames give the login scene time to create the manager and build its configuration,
    // which the assertions below read.
    bed.driver->Frames(2);
    auto* auth = bed.auth();
    ASSERT_NE(auth, nullptr);
    // The manager must point at the very session object the bed uses, since later tests call the
    // manager and then read the results from the session.
    EXPECT_EQ(auth->data.Get(), bed.session());
    // The id travels from the environment entry in SignedOutDevice to the manager's field and from
    // there into the configuration, so both places are compared with the same text.
    EXPECT_EQ(auth->webClientId, "client-id.example");
    ASSERT_TRUE(auth->configuration);
    EXPECT_EQ(auth->configuration->webClientId, "client-id.example");
    EXPECT_TRUE(auth->configuration->requestEmail);
    EXPECT_TRUE(auth->configuration->requestIdToken);
    EXPECT_FALSE(auth->configuration->useGameSignIn);
}

// Starts each e-mail test on the login scene, with the start-up check finished and the guest id
// still stored. The session has no id yet, so whatever a test finds there later comes from its own
// request.
struct EmailTest : ::testing::Test {
    SessionTestBed bed{SignedOutDevice()};
    AuthManager* auth = nullptr;

    void SetUp() override {
        // Past the start-up check, which the server refuses.
        bed.driver->Advance(1.0);
        auth = bed.auth();
        ASSERT_NE(auth, nullptr);
        // Exactly one refresh proves that the check has already run. Otherwise its answer could
        // arrive during a test and change the panels or the clip count that the test is measuring.
        ASSERT_EQ(bed.RequestsTo("/auth/refresh").size(), 1u);
    }
    bool LoadingUp() const { return bed.driver->IsActive(PanelPath("LoadingPanel")); }
    std::string Info() const { return bed.session()->information->text(); }
    // Frames until the loading panel is down again.
    bool RunUntilDone() {
        // This only waits for the panel to be down, so it says something about a request only if
        // that request raised the panel first. LoginEmail and RegisterEmail raise it before they
        // return; SendResetPassword does not, and its tests wait for the request or the message
        // instead.
        return bed.driver->RunUntil([&] { return !LoadingUp(); }, 5);
    }
};

TEST_F(EmailTest, SignInPostsThePasswordWithTheSaltAndHandsTheRecordToTheSession) {
    bed.server.Route(
        "POST", "/auth/signin/email",
        FakeReply::Json(200, R"({"status":"success","message":"Welcome","data":{"gameId":"77","username":"Mail",)"
                             R"("accessToken":"access-mail","refreshToken":"refresh-mail","email":"a@b.c"}})"));
    // The record load fails, so what the sign-in itself stored stays to be seen.
    bed.server.Route("GET", "/users/v5", FakeReply::Json(500, R"({"message":"Try later"})"));
    auth->LoginEmail("a@b.c", "p w&1");
    EXPECT_TRUE(LoadingUp());
    // An accepted sign-in opens the socket connection as well as loading the record, so waiting
    // for the connection means the sign-in answer has been processed.
    ASSERT_TRUE(bed.RunUntilConnects(1));
    bed.driver->Frames(1);
    const auto sent = bed.RequestsTo("/auth/signin/email").at(0);
    // The salt is appended to the password before the form encoding. The space and the "&" in the
    // password show that the encoding covers it: an unescaped "&" would cut the field short and
    // start another one.
    EXPECT_EQ(sent.body,
              gw::Url::EncodeForm({{"email", "a@b.c"}, {"password", std::string("p w&1") + SessionTestBed::kSalt}}));
    // Sign-in sends the device type and name on top of the four headers that sign-up sends, so the
    // two lists have to be kept apart.
    EXPECT_EQ(SessionTestBed::GameHeaderNames(sent),
              (std::vector<std::string>{"Authorization", "x-app-version", "x-device-id", "x-device-platform",
                                        "x-device-type", "x-device-name"}));

    auto* session = bed.session();
    EXPECT_EQ(session->id, "77");
    EXPECT_EQ(session->username, "Mail");
    EXPECT_EQ(session->Email, "a@b.c");
    EXPECT_EQ(session->AccesToken, "access-mail");
    EXPECT_EQ(session->RefreshToken, "refresh-mail");
    EXPECT_TRUE(session->showBanner);
    EXPECT_EQ(gw::PlayerPrefs::GetString("auth-token"), "refresh-mail") << "kept although the record load failed";
    const auto load = bed.RequestsTo("/users/v5").at(0);
    // The load must use the tokens from this answer. The guest id that was stored until now would
    // identify the wrong account.
    EXPECT_EQ(load.Header("x-access-token"), "access-mail");
    EXPECT_EQ(load.Header("x-refresh-token"), "refresh-mail");
    // The text left on the panel belongs to the failed record load, not to the "Welcome" of the
    // sign-in answer.
    EXPECT_EQ(Info(), "Try later");
    EXPECT_FALSE(LoadingUp());
    // The uid is empty although the session already holds the id "77", while both tokens are
    // filled in.
    EXPECT_EQ(bed.LastUpgradeTarget(), "/ws?uid=&accessToken=access-mail&refreshToken=refresh-mail");
    // Gives a scene change time to happen, so that still being on the login scene means something.
    bed.driver->Advance(3);
    EXPECT_EQ(gw::SceneManager::GetActiveSceneName(), "LoginMenu") << "no map without a record";
}

TEST_F(EmailTest, SignInFailuresShowWhatTheTableSays) {
    struct Case {
        const char* name;
        FakeReply reply;
        std::vector<std::string> panels;
        const char* message;
    };
    // Three outcomes are easily confused. A JSON object with a 200 but no "success" status ends
    // silently, with no panel. A 200 whose body is not a JSON object opens the information panel
    // with empty text. A plain failure opens it with the server's message, if the body has one.
    // 426, 503, 502 and a dropped connection open their own panel and leave the information text
    // alone.
    const Case cases[] = {
        {"status not success", FakeReply::Json(200, R"({"status":"failed","message":"Not now"})"), {}, ""},
        {"success without status", FakeReply::Json(200, R"({"data":{"gameId":"1"}})"), {}, ""},
        {"wrong password",
         FakeReply::Json(400, R"({"status":"error","message":"Wrong password"})"),
         {"InfoPanel"},
         "Wrong password"},
        {"401 is an ordinary failure", FakeReply::Json(401, R"({"message":"Locked"})"), {"InfoPanel"}, "Locked"},
        {"failure that is no JSON", FakeReply::Json(500, "oops"), {"InfoPanel"}, ""},
        {"success that is no JSON", FakeReply::Json(200, "<html>welcome</html>"), {"InfoPanel"}, ""},
        {"success that is a JSON array", FakeReply::Json(200, R"([{"status":"success"}])"), {"InfoPanel"}, ""},
        {"force update", FakeReply::Json(426, R"({"message":"Update"})"), {"ForceUpdatePanel"}, ""},
        {"maintenance", FakeReply::Json(503, "{}"), {"MaintenancePanel"}, ""},
        {"server problem", FakeReply::Json(502, R"({"message":"Gateway"})"), {"ServerProblemPanel"}, ""},
        {"dropped", FakeReply::Dropped(), {"NetworkErrorPanel"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One bed serves all the rows, so the panels and the text left by the previous row are
        // cleared first. Otherwise a row that expects nothing would see its predecessor's result.
        for (const char* name : kPanels) bed.driver->Find(PanelPath(name))->SetActive(false);
        bed.session()->information->SetText("");
        bed.server.Route("POST", "/auth/signin/email", c.reply);
        auth->LoginEmail("a@b.c", "pw");
        ASSERT_TRUE(RunUntilDone());
        EXPECT_EQ(ShownPanels(*bed.driver), c.panels);
        EXPECT_EQ(Info(), c.message);
        EXPECT_FALSE(bed.session()->id.has_value());
    }
    EXPECT_TRUE(bed.RequestsTo("/users/v5").empty());
    // None of the failures may touch the stored token, so the guest id from SignedOutDevice is
    // still there after the whole table.
    EXPECT_EQ(gw::PlayerPrefs::GetString("auth-token"), "508287");
}

TEST_F(EmailTest, AConnectionErrorPlaysTheErrorClipTwiceInOneFrame) {
    struct Case {
        const char* path;
        // Holds the call itself, so that it runs only after the route is set and the starting
        // count is taken.
        std::function<void()> start;
    };
    const Case cases[] = {
        {"/auth/v5/sign-up", [&] { auth->RegisterEmail("a@b.c", "pw", ""); }},
        {"/auth/signin/email", [&] { auth->LoginEmail("a@b.c", "pw"); }},
        {"/auth/forgot-password", [&] { auth->SendResetPassword("a@b.c"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        for (const char* name : kPanels) bed.driver->Find(PanelPath(name))->SetActive(false);
        bed.server.Route("POST", c.path, FakeReply::Dropped());
        // The play count keeps growing over the rows, so each row compares against its own
        // starting value.
        const size_t before = bed.driver->audio().PlayCount("error");
        c.start();
        // Stops at the first frame that played any: both plays belong to it.
        ASSERT_TRUE(bed.driver->RunUntil([&] { return bed.driver->audio().PlayCount("error") > before; }, 5));
        EXPECT_EQ(bed.driver->audio().PlayCount("error"), before + 2);
        EXPECT_EQ(ShownPanels(*bed.driver), std::vector<std::string>{"NetworkErrorPanel"});
        // Further frames would reveal a third play that came late.
        bed.driver->Frames(2);
        EXPECT_EQ(bed.driver->audio().PlayCount("error"), before + 2);
        EXPECT_FALSE(LoadingUp());
    }
}

TEST(StartupCheck, AConnectionErrorPlaysTheErrorClipTwiceInOneFrame) {
    SessionTestBed bed(SignedOutDevice());
    bed.server.Route("POST", "/auth/refresh", FakeReply::Dropped());
    // The bed is new, so the count starts at zero. The run stops at the first frame with a play,
    // and finding two there means both fell into that frame.
    ASSERT_TRUE(bed.driver->RunUntil([&] { return bed.driver->audio().PlayCount("error") > 0; }, 3));
    EXPECT_EQ(bed.driver->audio().PlayCount("error"), 2u);
    EXPECT_EQ(ShownPanels(*bed.driver), std::vector<std::string>{"NetworkErrorPanel"});
}

TEST_F(EmailTest, ASignInWithoutARefreshTokenKeepsTheStoredOne) {
    bed.server.Route("POST", "/auth/signin/email",
                     FakeReply::Json(200, R"({"status":"success","data":{"gameId":"5","accessToken":"access-5"}})"));
    auth->LoginEmail("a@b.c", "pw");
    // The record load starts only after the sign-in answer was accepted, so by now the token would
    // have been overwritten if it were going to be.
    ASSERT_TRUE(bed.RunUntilRequests("/users/v5", 1));
    EXPECT_EQ(bed.session()->id, "5");
    // The answer has no refreshToken field. The stored value must survive that, because it is what
    // the next start-up check posts.
    EXPECT_EQ(gw::PlayerPrefs::GetString("auth-token"), "508287");
}

TEST_F(EmailTest, SignUpShowsTheMessageThenOpensTheLoginPanelThenHidesTheLoadingPanel) {
    bed.server.Route("POST", "/auth/v5/sign-up",
                     FakeReply::Json(200, R"({"status":"success","message":"Check your mail"})"));
    // Stays at -1 if the button is never clicked. The time difference below is then negative and
    // the check fails instead of passing by accident.
    double clickedAt = -1;
    bool loadingAtClick = false;
    std::string infoAtClick;
    // The order of the steps cannot be read from the final state, so the listener records the
    // panel and the text at the moment of the click.
    auth->loginPanelButton->onClick.AddListener([&] {
        clickedAt = gw::Time::time();
        loadingAtClick = LoadingUp();
        infoAtClick = Info();
    });
    auth->RegisterEmail("new@b.c", "p w", "");
    EXPECT_TRUE(LoadingUp());
    ASSERT_TRUE(bed.RunUntilRequests("/auth/v5/sign-up", 1));
    // One frame after the request the answer has been handled. The message is already up, while
    // the switch to the login panel is still to come.
    bed.driver->Frames(1);
    const double answeredAt = gw::Time::time();
    EXPECT_TRUE(bed.driver->IsActive(PanelPath("InfoPanel")));
    ASSERT_TRUE(RunUntilDone());
    // The click is due 0.2 after the answer. The tolerance is two and a half sixtieths, about
    // 0.04, so anything from roughly 0.16 to 0.24 passes; the delay is only noticed on a frame
    // boundary.
    EXPECT_NEAR(clickedAt - answeredAt, 0.2, 2.5 / 60);
    EXPECT_TRUE(loadingAtClick);
    EXPECT_EQ(infoAtClick, "Check your mail");

    const auto sent = bed.RequestsTo("/auth/v5/sign-up")[0];
    // The empty referral code is still sent as an empty field, not left out. The space in the
    // password becomes "+" and the "@" becomes "%40".
    EXPECT_EQ(sent.body, "email=new%40b.c&password=p+w&referralCode=") << "no salt on sign-up";
    EXPECT_EQ(SessionTestBed::GameHeaderNames(sent),
              (std::vector<std::string>{"Authorization", "x-app-version", "x-device-id", "x-device-platform"}));
}

TEST_F(EmailTest, ARefusedSignUpShowsTheMessageAndDoesNotSwitchPanels) {
    bed.server.Route("POST", "/auth/v5/sign-up", FakeReply::Json(400, R"({"message":"E-mail taken"})"));
    int clicks = 0;
    auth->loginPanelButton->onClick.AddListener([&] { ++clicks; });
    auth->RegisterEmail("a@b.c", "pw", "CODE7");
    ASSERT_TRUE(bed.RunUntilRequests("/auth/v5/sign-up", 1));
    bed.driver->Frames(1);
    // Unlike an accepted sign-up, a refused one does not keep the loading panel up for the 0.2
    // delay.
    EXPECT_FALSE(LoadingUp()) << "hidden at once";
    EXPECT_EQ(Info(), "E-mail taken");
    // Longer than the 0.2 after which an accepted sign-up clicks the button, so a delayed click
    // would have been counted by now.
    bed.driver->Advance(0.5);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(bed.RequestsTo("/auth/v5/sign-up")[0].body, "email=a%40b.c&password=pw&referralCode=CODE7");
}

// Sign-up and reset meet the frame's panels as the sign-in does, show no
// server message then, and a sign-up whose success is no JSON object opens
// no login panel.
TEST_F(EmailTest, SignUpAndResetShowThePanelsOfTheFrameAndASignUpThatIsNoJsonIsAFailure) {
    struct Case {
        const char* name;
        const char* path;
        FakeReply reply;
        std::vector<std::string> panels;
    };
    const Case cases[] = {
        {"sign-up 426", "/auth/v5/sign-up", FakeReply::Json(426, R"({"message":"Update"})"), {"ForceUpdatePanel"}},
        {"sign-up 503", "/auth/v5/sign-up", FakeReply::Json(503, R"({"message":"Later"})"), {"MaintenancePanel"}},
        {"sign-up 502", "/auth/v5/sign-up", FakeReply::Json(502, R"({"message":"Gateway"})"), {"ServerProblemPanel"}},
        {"sign-up success that is no JSON", "/auth/v5/sign-up", FakeReply::Json(200, "<html>ok</html>"), {"InfoPanel"}},
        {"reset 426", "/auth/forgot-password", FakeReply::Json(426, R"({"message":"Update"})"), {"ForceUpdatePanel"}},
        {"reset 503", "/auth/forgot-password", FakeReply::Json(503, R"({"message":"Later"})"), {"MaintenancePanel"}},
        {"reset 502", "/auth/forgot-password", FakeReply::Json(502, R"({"message":"Gateway"})"), {"ServerProblemPanel"}},
    };
    int switches = 0;
    // Added once, outside the loop, because the button is the same for all rows. Adding it per row
    // would count a single click several times.
    auth->loginPanelButton->onClick.AddListener([&] { ++switches; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* name : kPanels) bed.driver->Find(PanelPath(name))->SetActive(false);
        // A known text makes it visible whether a row wrote to the panel. The rows with a panel of
        // their own must leave "before" in place, while the sign-up that is no JSON replaces it
        // with an empty text.
        bed.session()->information->SetText("before");
        bed.server.Route("POST", c.path, c.reply);
        const size_t before = bed.RequestsTo(c.path).size();
        // Converted to a string so that the characters are compared; comparing two char pointers
        // would only compare addresses.
        if (std::string(c.path) == "/auth/v5/sign-up")
            auth->RegisterEmail("a@b.c", "pw", "");
        else
            auth->SendResetPassword("a@b.c");
        // The reset does not raise the loading panel, so RunUntilDone alone could return before
        // its request had even been sent. Waiting for the request first covers both kinds of row.
        ASSERT_TRUE(bed.RunUntilRequests(c.path, before + 1));
        bed.driver->Frames(1);
        ASSERT_TRUE(RunUntilDone());
        // Again longer than the 0.2 delay of the login panel switch, so a wrong switch would show
        // up in the counter.
        bed.driver->Advance(0.5);
        EXPECT_EQ(ShownPanels(*bed.driver), c.panels);
        EXPECT_EQ(Info(), c.panels[0] == "InfoPanel" ? "" : "before") << "no server message with a panel";
    }
    EXPECT_EQ(switches, 0);
    EXPECT_EQ(gw::SceneManager::GetActiveSceneName(), "LoginMenu");
}

TEST_F(EmailTest, PasswordResetShowsTheServersMessageEitherWayAndNeverTheLoadingPanel) {
    struct Case {
        int status;
        const char* message;
        bool loadingUpBefore;  // shown by something else: the reset hides it although it never shows it
    };
    // The messages must differ from row to row. The wait below ends when the information text
    // equals the row's message, and a repeated text would end it before the new answer had
    // arrived.
    const Case cases[] = {{200, "Mail sent", false}, {404, "Unknown address", false}, {200, "Sent again", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // The message is pasted into the JSON without escaping, so it must not contain quotes or
        // backslashes.
        bed.server.Route("POST", "/auth/forgot-password",
                         FakeReply::Json(c.status, std::string(R"({"message":")") + c.message + "\"}"));
        const size_t before = bed.RequestsTo("/auth/forgot-password").size();
        if (c.loadingUpBefore) {
            bed.session()->ShowLoadingPanel();
        } else {
            bed.session()->HideLoadingPanel();
        }
        auth->SendResetPassword("a@b.c");
        // Sampled straight after the call and then again inside the wait, so a loading panel that
        // flashed up for only some of the frames is still noticed. The row that starts with the
        // panel up skips this.
        bool everShown = !c.loadingUpBefore && LoadingUp();
        ASSERT_TRUE(bed.driver->RunUntil(
            [&] {
                if (!c.loadingUpBefore) everShown = everShown || LoadingUp();
                return Info() == c.message;
            },
            5));
        bed.driver->Frames(1);
        EXPECT_FALSE(everShown);
        // In the last row the panel was up before the call, so this shows that the reset takes it
        // down.
        EXPECT_FALSE(LoadingUp());
        ASSERT_EQ(bed.RequestsTo("/auth/forgot-password").size(), before + 1);
        const auto sent = bed.RequestsTo("/auth/forgot-password").back();
        EXPECT_EQ(sent.body, "email=a%40b.c");
        EXPECT_EQ(sent.Header("x-device-name"), "game");
        EXPECT_FALSE(sent.HasHeader("x-refresh-token"));
    }
}

TEST_F(EmailTest, ShowInfoReachesTheInformationPanelAndDeleteAccountDoesNothing) {
    for (const char* name : kPanels) bed.driver->Find(PanelPath(name))->SetActive(false);
    const size_t alerts = bed.driver->audio().PlayCount("alert");
    // Opens the information panel with a known text. The rest of the test uses that state as its
    // baseline, which is why InfoPanel is still expected after the delete button.
    auth->ShowInfo("Fill in both fields");
    bed.driver->Frames(1);
    EXPECT_EQ(ShownPanels(*bed.driver), std::vector<std::string>{"InfoPanel"});
    EXPECT_EQ(Info(), "Fill in both fields");
    EXPECT_EQ(bed.driver->audio().PlayCount("alert"), alerts + 1);

    // The login scene's delete button: the player sees no change and nothing is sent.
    const size_t requests = bed.server.RequestCount();
    // Counts the plays of all clips rather than one by name, so that a sound of any kind from the
    // delete button would be noticed.
    const auto plays = [&] {
        const auto& events = bed.driver->audio().events();
        return std::count_if(events.begin(), events.end(),
                             [](const auto& e) { return e.kind == gw::NullAudioBackend::Event::Kind::Play; });
    };
    const auto sounds = plays();
    const std::string scene = gw::SceneManager::GetActiveSceneName();
    auth->ButtonDeleteAccount();
    // Leaves time for a delayed request, sound or scene change before the state is compared.
    bed.driver->Advance(1);
    ASSERT_NE(bed.session(), nullptr);
    EXPECT_EQ(ShownPanels(*bed.driver), std::vector<std::string>{"InfoPanel"});
    EXPECT_EQ(Info(), "Fill in both fields");
    EXPECT_FALSE(LoadingUp());
    EXPECT_EQ(plays(), sounds);
    EXPECT_EQ(bed.server.RequestCount(), requests);
    EXPECT_EQ(gw::SceneManager::GetActiveSceneName(), scene);
    EXPECT_EQ(gw::PlayerPrefs::GetString("auth-token"), "508287");
}

// A device that never stored a token enters guest mode by itself; an e-mail
// sign-in still in flight when the map replaces the login scene must not
// leave the loading panel up over the map.
TEST(EmailSignIn, TheLoadingPanelGoesWhenTheLoginSceneUnloadsUnderTheSignIn) {
    // No stored token is set here, unlike in SignedOutDevice. That is what sends the device into
    // guest mode and on to the map without any input.
    SessionTestBedOptions options;
    options.extraEnv = "GOOGLE_WEB_CLIENT_ID=client-id.example";
    SessionTestBed bed(options);
    bed.server.Route("POST", "/auth/signin/email", FakeReply::Never());
    // Frames without waiting on the exchange: the sign-in stays in flight throughout.
    bed.driver->SetIoWaitBound(std::chrono::milliseconds(0));
    bed.driver->Frames(2);
    ASSERT_NE(bed.auth(), nullptr);
    bed.auth()->LoginEmail("a@b.c", "pw");
    // Confirms that the sign-in raised the panel before the scene changes; without this the final
    // check could pass with a panel that had never been up.
    ASSERT_TRUE(bed.driver->IsActive(PanelPath("LoadingPanel")));
    ASSERT_TRUE(bed.driver->RunUntilScene("MapMenu", 6));
    // One frame for the unloading of the login scene to take effect on the panel, which belongs to
    // the session and is still there on the map.
    bed.driver->Frames(1);
    EXPECT_FALSE(bed.driver->IsActive(PanelPath("LoadingPanel")));
}

}  // namespace
