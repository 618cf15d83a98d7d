// The login screen through its controls: e-mail sign-in, sign-up and reset,
// the referral code, the password eyes, the panel switches and deep links.
#include <gtest/gtest.h>

#include "engine/app/AppServices.h"
#include "engine/net/Url.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Ui.h"
#include "game/login/UILoginManager.h"
#include "game/session/DatabaseManager.h"
#include "tests/support/SessionTestBed.h"

using namespace gushwell;
using gw::test::FakeReply;
using gw::test::SessionTestBed;
using gw::test::SessionTestBedOptions;

namespace {

// The paths end in a slash so that the name of a control can be appended. They are also passed as
// they are when asking whether a panel is shown.
constexpr const char* kLogin = "Canvas/LoginPanel/";
constexpr const char* kRegister = "Canvas/RegisterPanel/";
constexpr const char* kForgot = "Canvas/ForgotPasswordPanel/";

// A null token leaves the preference unset, which makes a fresh device. The guest id stands for a
// signed-out device that has already been in guest mode.
SessionTestBedOptions Device(const char* storedToken) {
    SessionTestBedOptions options;
    if (storedToken) options.prefs = {{"auth-token", storedToken}};
    return options;
}

// The login screen of a signed-out device, past its start-up check.
struct LoginScreen {
    SessionTestBed bed;

    // The default of one second takes the screen past its start-up steps, including the point at
    // 0.8 s from which links are listened to. Tests about the start-up itself pass a smaller
    // value. Sounds played until then are forgotten, so click counts begin at zero.
    explicit LoginScreen(const char* storedToken = DatabaseManager::kGuestId, double settle = 1.0)
        : bed(Device(storedToken)) {
        bed.driver->Advance(settle);
        bed.driver->audio().Clear();
    }

    gw::Ui::Result Tap(const std::string& path) {
        // The result tells whether the control could be used at all. The frame after it lets the
        // screen act on the click before the test looks.
        const auto result = gw::Ui::Click(bed.driver->Find(path));
        bed.driver->Frames(1);
        return result;
    }
    gw::Ui::Result Type(const std::string& path, const std::string& text) {
        const auto result = gw::Ui::Type(bed.driver->Find(path), text);
        bed.driver->Frames(1);
        return result;
    }
    gw::InputField* Field(const std::string& path) const { return bed.driver->Find<gw::InputField>(path); }
    bool Shown(const std::string& path) const { return bed.driver->IsActive(path); }
    size_t Clicks() const { return bed.driver->audio().PlayCount("ButtonMainGame"); }
    std::string Info() const { return bed.session()->information->text(); }
    // A request counts as finished when the loading panel is gone. This is also true before the
    // panel has come up, so where a request starts with some delay the test waits for the request
    // first.
    bool Done() {
        return bed.driver->RunUntil([&] { return !Shown("DatabaseManager/SessionCanvas/LoadingPanel"); }, 5);
    }
};

TEST(LoginScreen, EmailSignInSendsWhatWasTyped) {
    LoginScreen s;
    // What matters here is the request that was sent; the reply just has to bring it to an end.
    s.bed.server.Route("POST", "/auth/signin/email", FakeReply::Json(200, R"({"status":"failed"})"));
    ASSERT_TRUE(s.Shown(kLogin));
    EXPECT_EQ(s.Type(std::string(kLogin) + "loginInputEmail", "ann@example.com"), gw::Ui::Result::Done);
    EXPECT_EQ(s.Type(std::string(kLogin) + "loginInputPass", "Secret 1"), gw::Ui::Result::Done);
    EXPECT_EQ(s.Tap(std::string(kLogin) + "ButtonLoginEmail"), gw::Ui::Result::Done);
    EXPECT_EQ(s.Clicks(), 1u);
    ASSERT_TRUE(s.bed.RunUntilRequests("/auth/signin/email", 1));
    // The salt is appended to the typed password before the form is encoded. The expected body
    // goes through the same encoder, so the @ and the space match whatever form it gives them.
    EXPECT_EQ(s.bed.RequestsTo("/auth/signin/email")[0].body,
              gw::Url::EncodeForm({{"email", "ann@example.com"},
                                   {"password", std::string("Secret 1") + SessionTestBed::kSalt}}));
    EXPECT_TRUE(s.Done());
}

TEST(LoginScreen, SignUpRefusesDifferentPasswordsAndOtherwiseSendsTheCodeAsTyped) {
    LoginScreen s;
    s.bed.server.Route("POST", "/auth/v5/sign-up", FakeReply::Json(200, R"({"message":"Check your mail"})"));
    ASSERT_EQ(s.Tap(std::string(kLogin) + "registerPanelButton"), gw::Ui::Result::Done);
    ASSERT_TRUE(s.Shown(kRegister));
    s.Type(std::string(kRegister) + "registInputEmail", "ann@example.com");
    s.Type(std::string(kRegister) + "registInputPass", "Secret1");
    // Differs from the password only in the case of its first letter, so the comparison has to
    // respect case.
    s.Type(std::string(kRegister) + "registInputConfirmPass", "secret1");
    // The leading space is deliberate: it has to reach the server, which shows that the code is
    // not trimmed.
    s.Type(std::string(kRegister) + "registInputCode", " ab1");
    // Opening the register panel played a click of its own, which must not be counted with the
    // sign-up's.
    s.bed.driver->audio().Clear();

    s.Tap(std::string(kRegister) + "ButtonRegisterEmail");
    EXPECT_EQ(s.Info(), "Password and Confirm Password does not match!");
    EXPECT_EQ(s.Clicks(), 0u) << "a refused sign-up plays no click";
    EXPECT_EQ(s.bed.driver->audio().PlayCount("alert"), 1u);
    // Leaves time for a request sent in spite of the refusal to reach the server.
    s.bed.driver->Advance(0.5);
    EXPECT_TRUE(s.bed.RequestsTo("/auth/v5/sign-up").empty());

    // The other fields keep what was typed before the refusal, so correcting this one is enough to
    // send the form.
    s.Type(std::string(kRegister) + "registInputConfirmPass", "Secret1");
    s.Tap(std::string(kRegister) + "ButtonRegisterEmail");
    EXPECT_EQ(s.Clicks(), 1u);
    ASSERT_TRUE(s.bed.RunUntilRequests("/auth/v5/sign-up", 1));
    EXPECT_EQ(s.bed.RequestsTo("/auth/v5/sign-up")[0].body,
              gw::Url::EncodeForm({{"email", "ann@example.com"}, {"password", "Secret1"}, {"referralCode", " ab1"}}));
    ASSERT_TRUE(s.Done());
    // The sign-up's switch back to the login panel.
    EXPECT_EQ(s.Info(), "Check your mail");
    EXPECT_TRUE(s.Shown(kLogin));
    // The register panel fades out and stays active while it does, so it is checked after a second
    // and not at once.
    s.bed.driver->Advance(1);
    EXPECT_FALSE(s.Shown(kRegister));
}

TEST(LoginScreen, ResetSendsTheTypedAddress) {
    LoginScreen s;
    s.bed.server.Route("POST", "/auth/forgot-password", FakeReply::Json(400, R"({"message":"Unknown e-mail"})"));
    ASSERT_EQ(s.Tap(std::string(kLogin) + "ForgotPasswordButton"), gw::Ui::Result::Done);
    ASSERT_TRUE(s.Shown(kForgot));
    s.Type(std::string(kForgot) + "ForgotPassInputEmail", "ann@example.com");
    s.bed.driver->audio().Clear();
    s.Tap(std::string(kForgot) + "ButtonSendForgotPassword");
    EXPECT_EQ(s.Clicks(), 1u);
    ASSERT_TRUE(s.bed.RunUntilRequests("/auth/forgot-password", 1));
    EXPECT_EQ(s.bed.RequestsTo("/auth/forgot-password")[0].body,
              gw::Url::EncodeForm({{"email", "ann@example.com"}}));
    // The text of the refusal comes from the server's reply, even though its status is 400.
    ASSERT_TRUE(s.bed.driver->RunUntil([&] { return s.Info() == "Unknown e-mail"; }, 5));
    s.Tap(std::string(kForgot) + "ForgotBackButton");
    EXPECT_TRUE(s.Shown(kLogin));
}

TEST(LoginScreen, EachEyeShowsOrMasksOnlyItsOwnPassword) {
    LoginScreen s;
    s.Tap(std::string(kLogin) + "registerPanelButton");
    struct Case {
        std::string field;
        std::string eye;
    };
    const Case cases[] = {
        {std::string(kLogin) + "loginInputPass", std::string(kLogin) + "loginInputPass/ToggleHidePassLogin"},
        {std::string(kRegister) + "registInputPass", std::string(kRegister) + "registInputPass/ToggleHidePassRegist"},
        {std::string(kRegister) + "registInputConfirmPass",
         std::string(kRegister) + "registInputConfirmPass/ToggleHideConfirmPassRegist"},
    };
    // Sets the texts directly because the fields are on two panels, which are not both open for a
    // player to type into.
    for (const auto& c : cases) s.Field(c.field)->SetText("pw12");
    // What the eye says: "Show" while the password is hidden, "Hide" while it shows.
    const auto says = [&](const std::string& eye) {
        // Joins the texts of both parts of the eye. Comparing with a single word then also shows
        // that just one of them is visible, since two would run together.
        std::string shown;
        for (const char* part : {"/Label", "/Checkmark"})
            if (auto text = s.bed.driver->Find<gw::Text>(eye + part)->DumpText()) shown += *text;
        return shown;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.eye);
        auto* field = s.Field(c.field);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->contentType(), gw::InputField::ContentType::Password);
        // One star for each of the four characters of pw12.
        EXPECT_EQ(field->displayText(), "****");
        EXPECT_EQ(says(c.eye), "Show");
        s.bed.driver->audio().Clear();
        // The eye sits on the register panel for two of them: show it.
        gw::Ui::Click(s.bed.driver->Find(c.eye));
        // No frame is run between the click and these checks, so the field and the eye have to
        // change within the click itself.
        EXPECT_EQ(field->contentType(), gw::InputField::ContentType::Standard);
        EXPECT_EQ(field->textComponent->text(), "pw12") << "redrawn at once";
        EXPECT_EQ(says(c.eye), "Hide");
        // The password fields not belonging to this eye must stay masked, also the one that shares
        // the register panel with it.
        for (const auto& other : cases) {
            if (other.field != c.field) {
                EXPECT_EQ(s.Field(other.field)->contentType(), gw::InputField::ContentType::Password);
            }
        }
        gw::Ui::Click(s.bed.driver->Find(c.eye));
        EXPECT_EQ(field->displayText(), "****");
        // One click for showing and one for masking; the sounds were cleared at the start of this
        // case.
        EXPECT_EQ(s.Clicks(), 2u);
    }
}

// A fresh device (no stored token) chose guest mode at 0.5 s and would enter
// it at 1.0 s. A player who came through an invitation stays on the register
// panel with the friend's code instead; without a link, and for a link that
// arrives once guest mode began, guest mode goes on as before.
TEST(LoginScreen, ALaunchLinkOnAFreshDeviceKeepsTheRegisterPanelWithTheCode) {
    // Sets the clock to 0.1 s. The link is raised then, the first look is at 0.1 + 0.65 = 0.75 s,
    // just before links are listened to, and the second at 0.85 s, just after. The link therefore
    // has to be kept until the screen is ready for it.
    LoginScreen s(nullptr, 0.1);
    s.bed.server.Route("POST", "/referral/validation", FakeReply::Json(200, R"({"data":true})"));
    gw::AppServices::Get().RaiseDeepLink("https://play.example/invitation?ref=AB12");
    s.bed.driver->Advance(0.65);
    EXPECT_FALSE(s.Shown(kRegister)) << "links are listened to from 0.8 s";
    // Nothing is stored at 0.75 s; by 0.85 s, with the link handled, the guest id is in the
    // preferences even though guest mode is not entered.
    EXPECT_EQ(gw::PlayerPrefs::GetString("auth-token"), "");
    s.bed.driver->Advance(0.1);
    EXPECT_TRUE(s.Shown(kRegister));
    EXPECT_EQ(gw::PlayerPrefs::GetString("auth-token"), DatabaseManager::kGuestId);
    // Goes well past 1.0 s, when guest mode would have begun, so staying in the login scene shows
    // that the link called it off.
    s.bed.driver->Advance(3);
    ASSERT_EQ(gw::SceneManager::GetActiveSceneName(), "LoginMenu");
    EXPECT_TRUE(s.Shown(kRegister));
    EXPECT_FALSE(s.Shown(kLogin));
    EXPECT_EQ(s.Field(std::string(kRegister) + "registInputCode")->text(), "AB12");
    EXPECT_FALSE(s.bed.session()->id.has_value()) << "no guest state";
    // The friend's code is checked like a typed one, and nothing else is sent.
    EXPECT_EQ(s.bed.server.RequestCount(), 1u);
    ASSERT_EQ(s.bed.RequestsTo("/referral/validation").size(), 1u);
    EXPECT_EQ(s.bed.RequestsTo("/referral/validation")[0].body, "referralCode=AB12");
    EXPECT_TRUE(s.Shown(std::string(kRegister) + "plus5USDC"));
}

TEST(LoginScreen, GuestModeOnAFreshDeviceGoesOnWithoutALinkOrForALinkAfterItBegan) {
    struct Case {
        const char* name;
        double linkAt;  // seconds after start; negative: no link
    };
    const Case cases[] = {{"no link", -1}, {"a link after guest mode began", 1.05}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No settling time, so that linkAt counts from the very start of the screen.
        LoginScreen s(nullptr, 0.0);
        if (c.linkAt >= 0) {
            s.bed.driver->Advance(c.linkAt);
            // At 1.05 s guest mode has begun, and the session already carries the guest id when
            // the link arrives.
            ASSERT_EQ(s.bed.session()->id, std::optional<std::string>(DatabaseManager::kGuestId));
            gw::AppServices::Get().RaiseDeepLink("https://play.example/invitation?ref=AB12");
        }
        ASSERT_TRUE(s.bed.driver->RunUntilScene("MapMenu", 10));
        EXPECT_EQ(s.bed.session()->id, std::optional<std::string>(DatabaseManager::kGuestId));
        EXPECT_EQ(gw::PlayerPrefs::GetString("auth-token"), DatabaseManager::kGuestId);
        // The code of the late link is not even checked with the server.
        EXPECT_EQ(s.bed.server.RequestCount(), 0u);
    }
}

TEST(LoginScreen, ALinkIsIgnoredOnASignedInDeviceOrWithoutACode) {
    struct Case {
        const char* stored;
        const char* link;
    };
    // One reason per row: a stored token of a signed-in player, a link without a code, and a text
    // that has a code but no scheme or host.
    const Case cases[] = {
        {"refresh-77", "https://play.example/invitation?ref=AB12"},
        {DatabaseManager::kGuestId, "https://play.example/invitation"},
        {DatabaseManager::kGuestId, "invitation?ref=AB12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        // The default second takes the screen past the point where it begins to listen, so these
        // links are not ignored merely for being early.
        LoginScreen s(c.stored);
        gw::AppServices::Get().RaiseDeepLink(c.link);
        s.bed.driver->Frames(2);
        EXPECT_FALSE(s.Shown(kRegister));
        EXPECT_EQ(s.Field(std::string(kRegister) + "registInputCode")->text(), "");
        // The stored token must be left as it was; in particular, a signed-in device must not be
        // turned into a guest.
        EXPECT_EQ(gw::PlayerPrefs::GetString("auth-token"), c.stored);
    }
}

TEST(LoginScreen, ALinkArrivingWhileTheScreenRunsFillsTheCode) {
    LoginScreen s;
    // The game's own scheme is accepted as well as a web address.
    gw::AppServices::Get().RaiseDeepLink("gushwell://invite?ref=ZZ99&src=mail");
    s.bed.driver->Frames(2);
    EXPECT_TRUE(s.Shown(kRegister));
    EXPECT_EQ(s.Field(std::string(kRegister) + "registInputCode")->text(), "ZZ99&src");
}

// Whatever panel is open when an invitation arrives, the register panel is
// then the only one, and its way back leads to the sign-in panel alone.
TEST(LoginScreen, AnInvitationLinkShowsTheRegisterPanelAloneWhateverWasOpen) {
    const char* const panels[] = {kLogin, kRegister, kForgot, "Canvas/exitPanel/"};
    // Returns the open panels in the order of the array. Comparing the whole list with a single
    // entry shows both that the panel is open and that the others are not.
    const auto shownPanels = [&](LoginScreen& s) {
        std::vector<std::string> shown;
        for (const char* panel : panels)
            if (s.Shown(panel)) shown.push_back(panel);
        return shown;
    };
    struct Case {
        const char* name;
        const char* opener;  // a control of the sign-in panel, or none
    };
    const Case cases[] = {{"sign-in", nullptr},
                          {"forgot password", "ForgotPasswordButton"},
                          {"exit", "ExitButton"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoginScreen s;
        if (c.opener) {
            ASSERT_EQ(s.Tap(std::string(kLogin) + c.opener), gw::Ui::Result::Done);
        }
        // A panel that is fading out still counts as shown, so each switch gets a second to finish
        // before the next step or check.
        s.bed.driver->Advance(1);
        gw::AppServices::Get().RaiseDeepLink("https://play.example/invitation?ref=AB12");
        s.bed.driver->Advance(1);
        EXPECT_EQ(shownPanels(s), std::vector<std::string>{kRegister});
        // The way back must not bring up again the panel that was open before the invitation.
        s.Tap(std::string(kRegister) + "loginPanelButton");
        s.bed.driver->Advance(1);
        EXPECT_EQ(shownPanels(s), std::vector<std::string>{kLogin});
    }
}

TEST(LoginScreen, OnlyAFourUnitCodeIsCheckedOncePerChangeAndTheVerdictSetsTheBadge) {
    LoginScreen s;
    // The replies are used in turn, one per check: a valid code, an invalid one, and a reply
    // without a verdict. An unexpected check would shift the order and upset the later steps.
    s.bed.server.Route("POST", "/referral/validation",
                       {FakeReply::Json(200, R"({"data":true})"), FakeReply::Json(200, R"({"data":false})"),
                        FakeReply::Json(200, R"({"message":"no data"})")});
    s.Tap(std::string(kLogin) + "registerPanelButton");
    const std::string code = std::string(kRegister) + "registInputCode";
    const std::string badge = std::string(kRegister) + "plus5USDC";
    const auto checks = [&] { return s.bed.RequestsTo("/referral/validation"); };

    s.Type(code, "AB1");
    s.Type(code, "AB1CD");
    // The literal is split before the A because a hex escape takes in all the hex digits that
    // follow it, and A is one.
    s.Type(code, "\xF0\x9F\x98\x80" "A");  // one emoji is two units: 3 in all
    s.bed.driver->Advance(0.3);
    // Lengths of 3, 5 and 3 units have been typed and none was checked, although the last of them
    // takes five bytes.
    EXPECT_TRUE(checks().empty());

    s.Type(code, "AB1C");
    ASSERT_TRUE(s.Done());
    ASSERT_EQ(checks().size(), 1u);
    EXPECT_EQ(checks()[0].body, gw::Url::EncodeForm({{"referralCode", "AB1C"}}));
    EXPECT_TRUE(s.Shown(badge));
    s.Type(code, "AB1C");  // no change: no second check
    s.bed.driver->Advance(0.3);
    EXPECT_EQ(checks().size(), 1u);

    s.Type(code, "AB1");  // a length change hides the badge at once
    // The badge is gone after the single frame that follows the typing, with no wait for the
    // server.
    EXPECT_FALSE(s.Shown(badge));
    // Four units, but three characters and six bytes, so a count of characters or bytes would not
    // have started this check.
    s.Type(code, "\xF0\x9F\x98\x80" "AB");  // four units
    ASSERT_TRUE(s.Done());
    EXPECT_EQ(checks().size(), 2u);
    EXPECT_FALSE(s.Shown(badge));
    s.Type(code, "WXYZ");
    ASSERT_TRUE(s.Done());
    EXPECT_FALSE(s.Shown(badge)) << "a reply without data is no valid code";
}

TEST(LoginScreen, TheAutoReferralButtonFillsTheCodeField) {
    LoginScreen s;
    // The second reply gives the code as a number, not as a text; the field has to show its
    // digits.
    s.bed.server.Route("GET", "/referral/get-random",
                       {FakeReply::Json(200, R"({"data":"QX7Z"})"), FakeReply::Json(200, R"({"data":4521})")});
    s.Tap(std::string(kLogin) + "registerPanelButton");
    s.bed.driver->audio().Clear();
    s.Tap(std::string(kRegister) + "GetAutoReferralButton");
    EXPECT_EQ(s.Clicks(), 1u);
    ASSERT_TRUE(s.Done());
    EXPECT_EQ(s.Field(std::string(kRegister) + "registInputCode")->text(), "QX7Z");
    // Only the names of the game's own headers are compared, in their order.
    EXPECT_EQ(SessionTestBed::GameHeaderNames(s.bed.RequestsTo("/referral/get-random")[0]),
              (std::vector<std::string>{"Authorization", "x-app-version", "x-device-platform"}));
    s.Tap(std::string(kRegister) + "GetAutoReferralButton");
    ASSERT_TRUE(s.Done());
    EXPECT_EQ(s.Field(std::string(kRegister) + "registInputCode")->text(), "4521");
}

// A code the game puts in the field itself (a link, Auto) is checked as a
// typed one is: once per change of a four-unit code; any other length hides
// the badge without a check.
TEST(LoginScreen, ACodeFromALinkOrAutoIsCheckedLikeATypedOne) {
    LoginScreen s;
    s.bed.server.Route("POST", "/referral/validation",
                       {FakeReply::Json(200, R"({"data":true})"), FakeReply::Json(200, R"({"data":false})")});
    // Three codes in turn: one of five units, one of four, and the same four again. Just the
    // middle one should lead to a check.
    s.bed.server.Route("GET", "/referral/get-random",
                       {FakeReply::Json(200, R"({"data":"QX7Z9"})"), FakeReply::Json(200, R"({"data":"QX7Z"})"),
                        FakeReply::Json(200, R"({"data":"QX7Z"})")});
    const std::string badge = std::string(kRegister) + "plus5USDC";
    const auto checks = [&] { return s.bed.RequestsTo("/referral/validation"); };

    gw::AppServices::Get().RaiseDeepLink("https://play.example/invitation?ref=AB12");
    // The loading panel may not be up yet right after the link, and Done would then return at
    // once. Waiting for the request first rules that out.
    ASSERT_TRUE(s.bed.RunUntilRequests("/referral/validation", 1));
    ASSERT_TRUE(s.Done());
    ASSERT_EQ(checks().size(), 1u);
    EXPECT_EQ(checks()[0].body, "referralCode=AB12");
    EXPECT_TRUE(s.Shown(badge)) << "the invited player sees the bonus";

    s.Tap(std::string(kRegister) + "GetAutoReferralButton");  // five units: no check
    ASSERT_TRUE(s.Done());
    EXPECT_EQ(s.Field(std::string(kRegister) + "registInputCode")->text(), "QX7Z9");
    EXPECT_FALSE(s.Shown(badge)) << "the earlier code's badge goes";
    EXPECT_EQ(checks().size(), 1u);

    s.Tap(std::string(kRegister) + "GetAutoReferralButton");
    // Two requests follow each other here: the random code arrives and fills the field, and this
    // change starts the check. Waiting for the second check covers both.
    ASSERT_TRUE(s.bed.RunUntilRequests("/referral/validation", 2));
    ASSERT_TRUE(s.Done());
    ASSERT_EQ(checks().size(), 2u);
    EXPECT_EQ(checks()[1].body, "referralCode=QX7Z");
    EXPECT_FALSE(s.Shown(badge));
    s.Tap(std::string(kRegister) + "GetAutoReferralButton");  // the same code: no change, no check
    ASSERT_TRUE(s.bed.RunUntilRequests("/referral/get-random", 3));
    // Leaves time for the reply to fill the field and for an unwanted third check to show up.
    s.bed.driver->Advance(0.5);
    EXPECT_EQ(checks().size(), 2u);
}

TEST(LoginScreen, AReferralResultWithNoLoginScreenIsDropped) {
    LoginScreen s(nullptr, 0.1);  // guest mode takes this device to the map
    s.bed.server.Route("GET", "/referral/get-random", FakeReply::Json(200, R"({"data":"QX7Z"})"));
    ASSERT_TRUE(s.bed.driver->RunUntilScene("MapMenu", 10));
    EXPECT_EQ(UILoginManager::instance.Get(), nullptr);
    // Called on the session itself, since the button is gone with the login scene. The session has
    // moved on to the map and still sends the request.
    s.bed.session()->GetTopRefCode();
    ASSERT_TRUE(s.bed.RunUntilRequests("/referral/get-random", 1));
    // The loading panel has to close although there is no code field left to take the result.
    EXPECT_TRUE(s.Done());
}

TEST(LoginScreen, ThePanelsFadeInAndOutAsTheySwitch) {
    // No settling time, since after a second the opening animations might be over before the test
    // could see them.
    LoginScreen s(DatabaseManager::kGuestId, 0.0);
    s.bed.driver->Frames(2);
    // A path without a tween component gives false instead of a crash, so a missing animation
    // fails the check in the normal way.
    const auto playing = [&](const std::string& path, const char* id) {
        auto* tweens = s.bed.driver->Find<gw::TweenComponent>(path);
        return tweens && tweens->IsPlaying(id);
    };
    EXPECT_TRUE(playing("Canvas/LoginPanel", "fadein"));
    EXPECT_TRUE(playing("Canvas/Backdrop", "fadein"));
    EXPECT_TRUE(playing("Canvas/Backdrop/Logo", "scale"));
    // Lets the opening animations end, so that those seen next belong to the switch.
    s.bed.driver->Advance(1.5);

    s.Tap(std::string(kLogin) + "registerPanelButton");
    EXPECT_TRUE(playing("Canvas/RegisterPanel", "fadein"));
    EXPECT_TRUE(playing("Canvas/LoginPanel", "fadeout"));
    // Straight back before the exit has faded out: the login panel stays.
    s.Tap(std::string(kRegister) + "loginPanelButton");
    // The fade-out begun by the first switch would hide the login panel at its end. The wait goes
    // past that moment, so an exit that was not called off would be noticed.
    s.bed.driver->Advance(1);
    EXPECT_TRUE(s.Shown(kLogin));
    EXPECT_FALSE(s.Shown(kRegister));
}

TEST(LoginScreen, EveryPanelSwitchPlaysTheClick) {
    LoginScreen s;
    // The order matters: each control sits on the panel that the one before it has opened, and the
    // last leads back to the sign-in panel.
    const std::string switches[] = {
        std::string(kLogin) + "registerPanelButton", std::string(kRegister) + "loginPanelButton",
        std::string(kLogin) + "ForgotPasswordButton", std::string(kForgot) + "ForgotBackButton",
    };
    for (const std::string& control : switches) {
        SCOPED_TRACE(control);
        // Taken anew for each control, so one that plays no click cannot be covered up by another
        // that plays two.
        const size_t clicks = s.Clicks();
        ASSERT_EQ(s.Tap(control), gw::Ui::Result::Done);
        EXPECT_EQ(s.Clicks(), clicks + 1);
        s.bed.driver->Advance(1);
    }
}

TEST(LoginScreen, TheExitPanelOpensClosesAndQuits) {
    LoginScreen s;
    s.Tap(std::string(kLogin) + "ExitButton");
    EXPECT_TRUE(s.Shown("Canvas/exitPanel"));
    EXPECT_EQ(s.Clicks(), 1u);
    s.Tap("Canvas/exitPanel/CancelExitButton");
    EXPECT_FALSE(s.Shown("Canvas/exitPanel"));
    // Cancelling plays the closing sound and leaves the game running; the request to quit comes
    // with the other button.
    EXPECT_EQ(s.bed.driver->audio().PlayCount("close"), 1u);
    EXPECT_FALSE(s.bed.driver->engine().quitRequested());
    // Cancelling has closed the panel, so it must be opened again before its second button can be
    // tapped.
    s.Tap(std::string(kLogin) + "ExitButton");
    s.Tap("Canvas/exitPanel/ExitGame");
    EXPECT_TRUE(s.bed.driver->engine().quitRequested());
}

}  // namespace
