// The login screen's Google sign-in: the Google result, the two Firebase
// steps and the game server's token check.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/AppServices.h"
#include "engine/net/Url.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Ui.h"
#include "game/auth/AuthManager.h"
#include "game/session/DatabaseManager.h"
#include "tests/support/BrowserPlayer.h"
#include "tests/support/FakeGoogleProvider.h"
#include "tests/support/RealTime.h"
#include "tests/support/SessionTestBed.h"

using namespace gushwell;
using gw::GoogleSignInResult;
using gw::GoogleSignInStatus;
using gw::test::FakeReply;
using gw::test::SessionTestBed;
using gw::test::SessionTestBedOptions;

namespace {

// The two tokens differ so that a mix-up shows: the Google one may only appear in the Firebase
// credential, the Firebase one only in the form body sent to the game server.
constexpr const char* kGoogleToken = "google-id-9c4e";
constexpr const char* kFirebaseToken = "firebase-id-71ab";

// ShownPanels walks this list, so its results come in this order and can be compared with a plain
// vector. The loading panel is left out because LoadingUp checks it separately.
const char* const kPanels[] = {"InfoPanel",        "NetworkErrorPanel",  "MaintenancePanel",
                               "ForceUpdatePanel", "ServerProblemPanel", "AccountCollidePanel"};

// The name may be a deeper path as well, as in "LoadingPanel/CancelArea/CancelButton".
std::string PanelPath(const std::string& name) { return "DatabaseManager/SessionCanvas/" + name; }

GoogleSignInResult Completed() { return GoogleSignInResult::Completed({"g-1", "ann@example.com", "Ann", kGoogleToken}); }

gw::FirebaseUserInfo FirebaseUser() { return {"fb-uid-1", "ann@example.com", "Ann"}; }

// The stored guest id keeps the bed on the login screen. With no stored token, guest mode would
// start at 1.0 s and leave for the map, as the guard test below relies on. The extra environment
// text has no newline at its end, so whoever appends to it must add one first.
SessionTestBedOptions SignedOutDevice() {
    SessionTestBedOptions options;
    options.prefs = {{"auth-token", DatabaseManager::kGuestId}};
    options.extraEnv = "GOOGLE_WEB_CLIENT_ID=client-id.example";
    return options;
}

// A signed-out login screen past its start-up check (which the server refuses).
struct GoogleBed {
    SessionTestBed bed{SignedOutDevice()};
    AuthManager* auth = nullptr;

    // The start-up check has to be over before a test begins, or its panels and log lines would
    // mix with those of the sign-in. Clearing the log last leaves only what the test itself
    // causes.
    GoogleBed() {
        bed.driver->Advance(1.0);
        auth = bed.auth();
        bed.log.Clear();
    }
    bool LoadingUp() const { return bed.driver->IsActive(PanelPath("LoadingPanel")); }
    std::string Info() const { return bed.session()->information->text(); }
    std::vector<std::string> ShownPanels() const {
        std::vector<std::string> out;
        for (const char* name : kPanels)
            if (bed.driver->IsActive(PanelPath(name))) out.push_back(name);
        return out;
    }
    // Counts the recorded calls with exactly this name, so 0 proves that a step such as "SignOut"
    // was not reached.
    size_t GoogleCalls(const std::string& name) const {
        const auto& calls = bed.google->calls();
        return std::count_if(calls.begin(), calls.end(), [&](const auto& c) { return c.name == name; });
    }
    // Runs the chain up to the token check with every outside step
    // succeeding; true when the check was sent and the chain ended.
    bool SignInThroughFirebase(const FakeReply& check) {
        // The route and all three outcomes are in place before the sign-in starts, so no step of
        // the chain has to wait for an answer.
        bed.server.Route("POST", "/auth/signin/oauth", check);
        bed.google->QueueResult(Completed());
        bed.firebase->QueueSignIn(gw::ScriptedOutcome<gw::FirebaseUserInfo>::Succeeded(FirebaseUser()));
        bed.firebase->QueueToken(gw::ScriptedOutcome<std::string>::Succeeded(kFirebaseToken));
        auth->SignInWithGoogle();
        // The order of the conditions matters. The loading panel must be up at once, with no frame
        // run in between; then the token check must arrive; only then does the wait for the panel
        // to go down mean that the chain ended. A step that fails makes the result false without
        // running the later ones.
        return LoadingUp() && bed.RunUntilRequests("/auth/signin/oauth", 1) &&
               bed.driver->RunUntil([&] { return !LoadingUp(); }, 5);
    }
    // Searches the whole log text. The literal "refresh-g" is the refresh token that the server
    // replies in these tests carry, so a logged reply body would be caught too.
    void ExpectNoSecretLogged() const {
        const std::string all = bed.log.AllText();
        EXPECT_EQ(all.find(kGoogleToken), std::string::npos);
        EXPECT_EQ(all.find(kFirebaseToken), std::string::npos);
        EXPECT_EQ(all.find("refresh-g"), std::string::npos);
    }
};

// Inheriting the bed lets test bodies use bed and auth directly. A fatal failure in SetUp keeps
// the body from running, so the tests may dereference auth without checking it again.
struct GoogleTest : ::testing::Test, GoogleBed {
    void SetUp() override { ASSERT_NE(auth, nullptr); }
};

TEST_F(GoogleTest, AGoogleFailureOrCancelEndsTheChainWithItsText) {
    struct Case {
        const char* name;
        GoogleSignInResult result;
        const char* shown;
        const char* logged;  // "" when nothing is logged
    };
    const Case cases[] = {
        {"failed with a status", GoogleSignInResult::Failed({{GoogleSignInStatus::NetworkError, "offline"},
                                                             {GoogleSignInStatus::Timeout, ""}}),
         "Canceled login NetworkError", "Got Error:NetworkError"},
        {"failed with no failure listed", GoogleSignInResult::Failed({}), "Canceled login", ""},
        {"cancelled", GoogleSignInResult::Cancelled(), "Canceled login", ""},
    };
    // All cases share one bed, so the log and the audio record are cleared at the start of each
    // round and the information panel is hidden at its end. Without that, a later case could pass
    // on what an earlier one left behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bed.log.Clear();
        bed.driver->audio().Clear();
        bed.google->QueueResult(c.result);
        auth->SignInWithGoogle();
        EXPECT_EQ(bed.driver->audio().PlayCount("ButtonMainGame"), 1u);
        EXPECT_TRUE(LoadingUp());
        // The result arrives on a later frame and not inside SignInWithGoogle, which is why the
        // panel can be seen up before this line and down after it.
        bed.driver->Frames(2);
        EXPECT_FALSE(LoadingUp());
        EXPECT_EQ(Info(), c.shown);
        EXPECT_EQ(ShownPanels(), std::vector<std::string>{"InfoPanel"});
        if (*c.logged) {
            EXPECT_TRUE(bed.log.Contains(c.logged));
        }
        EXPECT_FALSE(bed.log.Contains("Got Error:Timeout")) << "only the first failure counts";
        EXPECT_TRUE(bed.firebase->credentials().empty());
        // Hidden again so that the next round's ShownPanels check proves the panel was raised
        // anew.
        bed.session()->InfoPanel->SetActive(false);
    }
    EXPECT_TRUE(bed.RequestsTo("/auth/signin/oauth").empty());
    EXPECT_EQ(GoogleCalls("SignOut"), 0u);
}

TEST_F(GoogleTest, TheInteractiveSignInHandsTheConfigurationWithTheIdTokenRequested) {
    // A cancel ends the chain right after the first Google call, so the record holds one entry and
    // the configuration can be read from index 0.
    bed.google->QueueResult(GoogleSignInResult::Cancelled());
    auth->SignInWithGoogle();
    bed.driver->Frames(2);
    ASSERT_EQ(bed.google->calls().size(), 1u);
    const auto& call = bed.google->calls()[0];
    EXPECT_EQ(call.name, "SignIn");
    // The configuration is optional in the record, so it must be known to be there before the
    // lines below look inside it.
    ASSERT_TRUE(call.configuration);
    EXPECT_EQ(call.configuration->webClientId, "client-id.example");
    EXPECT_TRUE(call.configuration->requestEmail);
    EXPECT_TRUE(call.configuration->requestIdToken);
    EXPECT_FALSE(call.configuration->useGameSignIn);
}

TEST_F(GoogleTest, TheSilentAndGamesVariantsShowNoLoadingPanelAndPlayNoClick) {
    auth->OnSignInSilently();
    EXPECT_FALSE(LoadingUp());
    auth->OnGamesSignIn();
    EXPECT_FALSE(LoadingUp());
    // SignInWithGoogle plays this clip once per call, so zero shows that neither variant goes
    // through the button's path.
    EXPECT_EQ(bed.driver->audio().PlayCount("ButtonMainGame"), 0u);
    ASSERT_EQ(bed.google->calls().size(), 2u);
    EXPECT_EQ(bed.google->calls()[0].name, "SignInSilently");
    EXPECT_TRUE(bed.google->calls()[0].configuration->requestIdToken);
    EXPECT_FALSE(bed.google->calls()[0].configuration->useGameSignIn);
    EXPECT_EQ(bed.google->calls()[1].name, "SignIn");
    EXPECT_FALSE(bed.google->calls()[1].configuration->requestIdToken);
    EXPECT_TRUE(bed.google->calls()[1].configuration->useGameSignIn);
    // Their results go through the same evaluation.
    bed.google->QueueResult(GoogleSignInResult::Cancelled());
    // Both calls were made with no result queued and are still waiting, so the cancel queued just
    // now is picked up by a call already under way.
    bed.driver->Frames(2);
    EXPECT_EQ(Info(), "Canceled login");
    auth->OnDisconnect();
    EXPECT_EQ(GoogleCalls("Disconnect"), 1u);
}

TEST_F(GoogleTest, AFirebaseFailureAtEitherStepEndsTheChainBeforeTheTokenCheck) {
    using SignIn = gw::ScriptedOutcome<gw::FirebaseUserInfo>;
    using Token = gw::ScriptedOutcome<std::string>;
    struct Case {
        const char* name;
        SignIn signIn;
        // Left empty when the sign-in itself fails. The token step is not reached then, and an
        // outcome queued for it would be left over for the next case.
        std::optional<Token> token;
        const char* shown;   // "" when the information panel stays down
        const char* logged;  // an error entry of the engine log
    };
    const Case cases[] = {
        {"sign-in cancelled", SignIn::Cancelled(), std::nullopt, "Login failed..", ""},
        {"sign-in faulted", SignIn::Faulted("bad credential"), std::nullopt, "SingIn an error !", ""},
        {"token cancelled", SignIn::Succeeded(FirebaseUser()), Token::Cancelled(), "", "TokenAsync was canceled."},
        {"token faulted", SignIn::Succeeded(FirebaseUser()), Token::Faulted("quota exceeded"), "",
         "TokenAsync encountered an error: quota exceeded"},
    };
    // The fake's credential list grows over the whole loop, so the expected size is counted up
    // before each comparison: 1, 2, 3, 4. Each case must therefore add exactly one credential.
    size_t credentials = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bed.log.Clear();
        bed.google->QueueResult(Completed());
        bed.firebase->QueueSignIn(c.signIn);
        if (c.token) bed.firebase->QueueToken(*c.token);
        auth->SignInWithGoogle();
        ASSERT_TRUE(bed.driver->RunUntil([&] { return !LoadingUp(); }, 2));
        ASSERT_EQ(bed.firebase->credentials().size(), ++credentials);
        EXPECT_EQ(bed.firebase->credentials().back().idToken, kGoogleToken);
        // Firebase gets the Google ID token alone; the access token of the credential stays empty.
        EXPECT_TRUE(bed.firebase->credentials().back().accessToken.empty());
        // The empty text doubles as a flag: the panel must be up exactly when a text is expected.
        // A failed token step is only logged, a failed sign-in only shown.
        EXPECT_EQ(bed.driver->IsActive(PanelPath("InfoPanel")), *c.shown != '\0');
        if (*c.shown) {
            EXPECT_EQ(Info(), c.shown);
        }
        // Only the two token cases have a log text. In them the Firebase sign-in has succeeded, so
        // there is a user to compare and at least one token request for back() to read.
        if (*c.logged) {
            const auto entries = bed.log.Entries();
            EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [&](const gw::LogEntry& e) {
                return e.level == gw::LogLevel::Error && e.text.find(c.logged) != std::string::npos;
            }));
            EXPECT_EQ(bed.session()->User.get(), bed.firebase->CurrentUser().get()) << "the user is kept";
            EXPECT_EQ(bed.firebase->tokenRequests().back(), true) << "forced refresh";
        }
        ExpectNoSecretLogged();
        bed.session()->InfoPanel->SetActive(false);
    }
    // A few more frames give a late request the chance to show up before its absence is checked.
    bed.driver->Frames(3);
    EXPECT_TRUE(bed.RequestsTo("/auth/signin/oauth").empty());
    EXPECT_EQ(GoogleCalls("SignOut"), 0u);
}

TEST_F(GoogleTest, AnAcceptedTokenSignsInMarksGoogleAndReachesTheMap) {
    // Reaching the map needs the user record as well, so this route must exist before the token
    // check is accepted.
    bed.server.Route("GET", "/users/v5",
                     FakeReply::Json(200, gw::test::UserRecordReply(R"({"gameId":"88","uid":"u-88","username":"Ann"})")));
    ASSERT_TRUE(SignInThroughFirebase(FakeReply::Json(
        200, R"({"status":"success","message":"ok","data":{"gameId":"88","username":"Ann",)"
             R"("accessToken":"access-g","refreshToken":"refresh-g","email":"ann@example.com"}})")));
    const auto sent = bed.RequestsTo("/auth/signin/oauth").at(0);
    // The form carries the Firebase token under "OAuthToken", not the Google token that started
    // the chain.
    EXPECT_EQ(sent.body, gw::Url::EncodeForm({{"OAuthToken", kFirebaseToken}}));
    EXPECT_EQ(SessionTestBed::GameHeaderNames(sent),
              (std::vector<std::string>{"Authorization", "x-app-version", "x-device-id", "x-device-platform",
                                        "x-device-type", "x-device-name"}));
    EXPECT_EQ(gw::PlayerPrefs::GetInt("isGoogle"), 1);
    // The refresh token is what gets stored on the device, under the same key that held the guest
    // id; the access token is kept in the session.
    EXPECT_EQ(gw::PlayerPrefs::GetString("auth-token"), "refresh-g");
    EXPECT_EQ(bed.session()->AccesToken, "access-g");
    ASSERT_TRUE(bed.driver->RunUntilScene("MapMenu", 10));
    EXPECT_EQ(bed.session()->id, "88");
    EXPECT_EQ(GoogleCalls("SignOut"), 0u);
    ExpectNoSecretLogged();
}

TEST_F(GoogleTest, AStatusOtherThanSuccessMarksGoogleAndStaysSilently) {
    // An HTTP 200 whose status field is not "success" still marks the account as Google, but sets
    // no id and raises no panel. Compare the refusals below, which leave the mark unset and sign
    // Google out.
    ASSERT_TRUE(SignInThroughFirebase(FakeReply::Json(200, R"({"status":"failed","message":"not-shown-3e"})")));
    EXPECT_EQ(gw::PlayerPrefs::GetInt("isGoogle"), 1);
    EXPECT_TRUE(ShownPanels().empty());
    EXPECT_FALSE(bed.session()->id.has_value());
    EXPECT_EQ(GoogleCalls("SignOut"), 0u);
    EXPECT_FALSE(bed.log.Contains("not-shown-3e")) << "a success body is never logged";
    // Two more seconds would be enough for a user request or a scene change to start, so the
    // checks after this show that the player really stays on the login screen.
    bed.driver->Advance(2);
    EXPECT_TRUE(bed.RequestsTo("/users/v5").empty());
    EXPECT_EQ(gw::SceneManager::GetActiveSceneName(), "LoginMenu");
}

TEST(GoogleTokenCheck, ARefusalSignsTheGoogleAccountOutButNotFirebase) {
    struct Case {
        const char* name;
        FakeReply reply;
        std::vector<std::string> panels;
        // Null and empty differ here: null skips the text check because another panel is up, while
        // "" demands an information panel with no text, as for the reply "<html>".
        const char* shown;  // the information text, when it shows
        // The expected plays of the "error" clip over the whole chain: 2 for a dropped connection,
        // 1 for a 502, 0 for the rest.
        size_t errorClips;
    };
    const Case cases[] = {
        {"400", FakeReply::Json(400, R"({"message":"Token expired"})"), {"InfoPanel"}, "Token expired", 0},
        {"401", FakeReply::Json(401, R"({"message":"Token expired"})"), {"InfoPanel"}, "Token expired", 0},
        {"500", FakeReply::Json(500, R"({"message":"Token expired"})"), {"InfoPanel"}, "Token expired", 0},
        {"400 echoing a token", FakeReply::Json(400, R"({"message":"Token expired","refreshToken":"refresh-g"})"),
         {"InfoPanel"}, "Token expired", 0},
        {"success that is no JSON", FakeReply::Json(200, "<html>"), {"InfoPanel"}, "", 0},
        {"dropped", FakeReply::Dropped(), {"NetworkErrorPanel"}, nullptr, 2},
        {"426", FakeReply::Json(426, "{}"), {"ForceUpdatePanel"}, nullptr, 0},
        {"503", FakeReply::Json(503, "{}"), {"MaintenancePanel"}, nullptr, 0},
        {"502", FakeReply::Json(502, "{}"), {"ServerProblemPanel"}, nullptr, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh bed for each case, since the sign-out count, the audio record and the stored
        // keys are checked as totals and would add up across rounds.
        GoogleBed g;
        ASSERT_TRUE(g.SignInThroughFirebase(c.reply));
        EXPECT_EQ(g.ShownPanels(), c.panels);
        if (c.shown) {
            EXPECT_EQ(g.Info(), c.shown);
        }
        EXPECT_EQ(g.bed.driver->audio().PlayCount("error"), c.errorClips);
        EXPECT_EQ(g.GoogleCalls("SignOut"), 1u);
        EXPECT_EQ(g.bed.firebase->signOutCount(), 0);
        // The key must be missing altogether. GetInt could not tell an unset mark from one stored
        // as 0.
        EXPECT_FALSE(gw::PlayerPrefs::HasKey("isGoogle"));
        EXPECT_FALSE(g.bed.session()->id.has_value());
        g.ExpectNoSecretLogged();
    }
}

TEST(GoogleSignInGuard, TheLoadingPanelGoesDownWhenGuestModeTakesThePlayerToTheMapMidChain) {
    struct Case {
        const char* name;
        bool googleAnswers;  // else the account picker is still open
    };
    const Case cases[] = {{"picker open", false}, {"in Firebase", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SessionTestBed bed;  // never stored a token: guest mode at 1.0 s
        // Starts the sign-in 0.4 s before guest mode takes over, so the chain is still open when
        // the scene changes.
        bed.driver->Advance(0.6);
        // No Firebase outcome is queued, so with a Google answer the chain halts in the Firebase
        // step, and without one it halts in the picker.
        if (c.googleAnswers) bed.google->QueueResult(Completed());
        bed.auth()->SignInWithGoogle();
        ASSERT_TRUE(bed.driver->IsActive(PanelPath("LoadingPanel")));
        ASSERT_TRUE(bed.driver->RunUntilScene("MapMenu", 10));
        // The panel is looked up by the same path in the new scene, so it must be taken down there
        // and does not vanish with the login screen.
        bed.driver->Frames(2);
        EXPECT_FALSE(bed.driver->IsActive(PanelPath("LoadingPanel")));
    }
}

// The desktop's own clients, against a fake provider on 127.0.0.1 with the
// browser played by a test opener: the chain as a player runs it.
TEST(DesktopGoogleSignIn, TheBrowsersSignInReachesTheServerAndThePlayerCanCancelFromTheLoadingPanel) {
    gw::test::FakeGoogleProvider provider;
    SessionTestBedOptions options = SignedOutDevice();
    // The newline ends the client ID entry; without it the provider's first line would run into
    // that value.
    options.extraEnv += "\n" + provider.EnvLines();
    options.desktopSignIn = true;
    SessionTestBed bed(options);
    // The services take over the opener, and the raw pointer is kept only to ask whether the
    // browser has finished.
    auto* browser = gw::AppServices::Get().SetUrlOpener(std::make_unique<gw::test::BrowserPlayer>());
    bed.driver->Advance(1.0);
    const std::string cancel = PanelPath("LoadingPanel/CancelArea/CancelButton");
    EXPECT_FALSE(bed.driver->IsActive(cancel));

    // The tab stays open (or was closed): the player cancels in the game.
    provider.SetConsent(gw::test::FakeGoogleProvider::Consent::Stall);
    bed.auth()->SignInWithGoogle();
    ASSERT_TRUE(bed.driver->IsActive(cancel));
    // The provider is reached over real sockets, so frames have to be run against real time.
    // Waiting for the browser before the click makes sure that the stalled request has reached the
    // provider, which the list of requests below counts on.
    ASSERT_TRUE(gw::test::RunUntilInRealTime(*bed.driver, [&] { return browser->done(); }));
    EXPECT_EQ(gw::Ui::Click(bed.driver->Find(cancel)), gw::Ui::Result::Done);
    bed.driver->Frames(3);
    EXPECT_FALSE(bed.driver->IsActive(PanelPath("LoadingPanel")));
    EXPECT_FALSE(bed.driver->IsActive(cancel));
    EXPECT_EQ(bed.session()->information->text(), "Canceled login");
    bed.session()->InfoPanel->SetActive(false);

    // The player consents: the Google ID token goes to Firebase, whose fresh
    // ID token the game server checks.
    provider.SetConsent(gw::test::FakeGoogleProvider::Consent::Grant);
    bed.server.Route("POST", "/auth/signin/oauth",
                     FakeReply::Json(200, R"({"status":"success","message":"ok","data":{"gameId":"88","username":"Ann",)"
                                          R"("accessToken":"access-g","refreshToken":"refresh-g"}})"));
    bed.server.Route("GET", "/users/v5",
                     FakeReply::Json(200, R"({"status":"success","data":{"gameId":"88","uid":"u-88","username":"Ann"}})"));
    bed.auth()->SignInWithGoogle();
    ASSERT_TRUE(gw::test::RunUntilInRealTime(*bed.driver, [&] { return !bed.RequestsTo("/auth/signin/oauth").empty(); }));
    EXPECT_FALSE(bed.driver->IsActive(cancel)) << "the browser is done with";
    // This is the token from the second Firebase request. The one from the sign-in reply would
    // mean that the forced refresh was skipped.
    EXPECT_EQ(bed.RequestsTo("/auth/signin/oauth")[0].body,
              std::string("OAuthToken=") + gw::test::FakeGoogleProvider::kRefreshedIdToken);
    std::string wire;
    // Joins the requests in the order they came, so one comparison covers their number, order and
    // paths. A second consent page or a repeated exchange would fail it.
    for (const auto& r : provider.server.Requests()) wire += r.method + " " + r.path + "\n";
    EXPECT_EQ(wire,
              "GET /o/oauth2/v2/auth\n"                                   // the stalled tab
              "GET /o/oauth2/v2/auth\nPOST /token\n"                      // the code exchanged
              "POST /v1/accounts:signInWithIdp\nPOST /v1/token\n");       // Firebase, its token refreshed
    ASSERT_TRUE(bed.driver->RunUntilScene("MapMenu", 10));
    EXPECT_EQ(gw::PlayerPrefs::GetInt("isGoogle"), 1);
    const std::string all = bed.log.AllText();
    for (const auto& secret : gw::test::FakeGoogleProvider::Secrets())
        EXPECT_EQ(all.find(secret), std::string::npos) << secret;
}

}  // namespace
