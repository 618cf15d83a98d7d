// The account panel's header, profile and settings against the fake server:
// what its first frame shows, the settings and where they are kept, the
// account's buttons, the demo notice and the exit's reminder.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/AppServices.h"
#include "engine/app/Application.h"
#include "engine/app/RecordingUrlOpener.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Preferences.h"
#include "engine/root/Engine.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Toggle.h"
#include "game/foundation/SoundManager.h"
#include "tests/game/account/AccountSession.h"

using namespace gushwell;
using gw::test::AccountSession;
using gw::test::Data;
using gw::test::FakeReply;
using gw::test::kHeader;
using gw::test::kTabs;
using gw::test::Page;

namespace {

// The player these tests are signed in as. The expected balances, name, id and addresses in the
// first test are these literals after formatting, so a change here has to be carried over there.
struct AccountPanel : AccountSession {
    std::string Record() const override {
        return R"({"gameId":"4711","uid":"uid-abc","username":"Pumper","currentBalanceGame":1234.567891,)"
               R"("currentBalance":98765.432,"refCode":"REF9","bindGoogle":true,"wallet":[)"
               R"({"walletAddress":"7Yq1SoLAddr0000000000000000000000000000AbCdE"},{"walletAddress":"arb-1"},)"
               R"({"walletAddress":"bsc-1"}]})";
    }
};

TEST_F(AccountPanel, ItsFirstFrameShowsTheBalancesNameIdVersionAndTheCutSolAddress) {
    EXPECT_EQ(TextOf(std::string(kHeader) + "userBox/username"), "Pumper");
    // The header groups thousands and keeps five decimals here, so 1234.567891 becomes
    // 1,234.56789; the other balance keeps two, so 98765.432 becomes 98,765.43.
    EXPECT_EQ(TextOf(std::string(kHeader) + "gwelBox/gwelBalance"), "1,234.56789");
    EXPECT_EQ(TextOf(std::string(kHeader) + "shopBox/USDTBalance"), "98,765.43");
    EXPECT_EQ(TextOf(Page("profilePage", "usernameProfile")), "Pumper");
    EXPECT_EQ(TextOf(Page("profilePage", "playerId")), "4711");
    EXPECT_EQ(TextOf(Page("profilePage", "appVersion")), "V " + gw::Application::version());
    EXPECT_EQ(TextOf(Page("depositPage", "walletText")), "7Yq1SoLAddr0000000000000000000000000000AbCdE");
    // The short form is the first six characters, three dots and the last five; the full address
    // stays in walletText.
    EXPECT_EQ(TextOf(Page("depositPage", "walletTruncDepo")), "7Yq1So...AbCdE");
    // Bound to Google: the mark, not the button.
    EXPECT_TRUE(Set(Page("profilePage", "googleBindConnected")));
    EXPECT_FALSE(Set(Page("profilePage", "googleBindBtn")));
    // The fixture has already brought the player to the map, so a second request here would mean
    // that the check runs more than once per arrival.
    EXPECT_EQ(bed.RequestsTo("/inbox/feature").size(), 1u) << "the unread flag, once on the map";
    EXPECT_TRUE(panel()->isFocus) << "from the application's focus";
    // The panel opens from the header on its profile page.
    EXPECT_FALSE(Active(gw::test::kAccountPanel));
    Tap(std::string(kHeader) + "AccountButton");
    EXPECT_TRUE(Active(gw::test::kAccountPanel));
    EXPECT_TRUE(Active(gw::test::kPages + std::string("profilePage")));
    // Each tab shows its page alone.
    Tap(std::string(kTabs) + "PayoutHistoryButton");
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_TRUE(Active(gw::test::kPages + std::string("payoutHistoryPage")));
    EXPECT_FALSE(Active(gw::test::kPages + std::string("profilePage")));
    // Going back to the profile is checked in both directions as well: the new page has to come up
    // and the old one has to go down, since either half alone would pass with two pages or none.
    Tap(std::string(kTabs) + "ProfileTab");
    EXPECT_TRUE(Active(gw::test::kPages + std::string("profilePage")));
    EXPECT_FALSE(Active(gw::test::kPages + std::string("payoutHistoryPage")));
    Tap("Canvas/UIUserManager/accountPanel/CloseAccountPanel");
    EXPECT_FALSE(Active(gw::test::kAccountPanel));
}

TEST_F(AccountPanel, MusicSoundAndRemindersAreStoredAsTheSettingsSay) {
    Tap(std::string(kHeader) + "AccountButton");
    auto* sound = SoundManager::instance.Get();
    ASSERT_TRUE(sound->Backsound->isPlaying());
    // Taken after the header's tap, so that only the three switches tapped below can add to it;
    // two plays are expected from those three taps.
    const size_t clicks = bed.driver->audio().PlayCount("ButtonMainGame");
    Tap(Page("profilePage", "PlayMuteMusicEffect"));
    EXPECT_FALSE(sound->Backsound->isPlaying()) << "stopped at once";
    EXPECT_TRUE(sound->musicIsMute);
    // Read straight after the tap, with the client still running: the setting is stored when the
    // switch changes, not at the exit.
    EXPECT_EQ(gw::PlayerPrefs::GetInt("musicMute"), 1);
    EXPECT_FALSE(Active(Page("profilePage", "PlayMuteMusicEffect/Checkmark")));
    Tap(Page("profilePage", "PlayMuteSoundEffect"));
    EXPECT_TRUE(sound->soundIsMute);
    EXPECT_EQ(gw::PlayerPrefs::GetInt("soundMute"), 1);
    // The reminders' switch stores its own value: turned on, they are off.
    EXPECT_TRUE(Active(Page("profilePage", "SetNotificationButton/Checkmark")));
    Tap(Page("profilePage", "SetNotificationButton"));
    EXPECT_EQ(gw::PlayerPrefs::GetInt("NotifOff"), 1);
    EXPECT_FALSE(Active(Page("profilePage", "SetNotificationButton/Checkmark")));
    EXPECT_EQ(bed.driver->audio().PlayCount("ButtonMainGame"), clicks + 2) << "the sound switch's own click is muted";
    // And back on.
    Tap(Page("profilePage", "PlayMuteMusicEffect"));
    EXPECT_TRUE(sound->Backsound->isPlaying());
    // Turning the music back on writes 0 over the stored 1. The sound switch is not tapped again,
    // so its setting stays muted to the end of this test.
    EXPECT_EQ(gw::PlayerPrefs::GetInt("musicMute"), 0);
    Tap(Page("profilePage", "SetNotificationButton"));
    EXPECT_EQ(gw::PlayerPrefs::GetInt("NotifOff"), 0);
    EXPECT_TRUE(Active(Page("profilePage", "SetNotificationButton/Checkmark")));
}

// What was stored is applied when the game starts again: the switches show it.
TEST(AccountSettings, TheStoredSettingsAreAppliedAtTheNextStart) {
    // This test makes its own bed instead of using the fixture, because the stored values have to
    // be in place before the client starts and reads them.
    auto options = gw::test::SignedInSession::Options();
    options.intPrefs = {{"musicMute", 1}, {"soundMute", 1}, {"NotifOff", 1}};
    gw::test::SessionTestBed bed(options);
    ASSERT_TRUE(bed.SignInFromStoredToken(gw::test::kSignedInRecord));
    auto* sound = SoundManager::instance.Get();
    EXPECT_FALSE(sound->Backsound->isPlaying());
    EXPECT_TRUE(sound->soundIsMute);
    // Looks the switch up by its name on the profile page, so that its logical state can be
    // compared with the checkmark drawn for it.
    const auto toggle = [&](const char* name) { return bed.driver->Find<gw::Toggle>(Page("profilePage", name)); };
    // The three switches do not share one meaning. A stored 1 turns the music and sound switches
    // off, but turns the reminders' switch on; the checkmark is hidden in all three cases, so for
    // the reminders it shows the opposite of isOn.
    EXPECT_FALSE(toggle("PlayMuteMusicEffect")->isOn());
    EXPECT_FALSE(bed.driver->IsActive(Page("profilePage", "PlayMuteMusicEffect/Checkmark")));
    EXPECT_FALSE(toggle("PlayMuteSoundEffect")->isOn());
    EXPECT_FALSE(bed.driver->IsActive(Page("profilePage", "PlayMuteSoundEffect/Checkmark")));
    EXPECT_TRUE(toggle("SetNotificationButton")->isOn()) << "on: the reminders are off";
    EXPECT_FALSE(bed.driver->IsActive(Page("profilePage", "SetNotificationButton/Checkmark")));
    // The exit schedules no reminder and quits.
    UIUserManager::instance->ExitGame();
    // NotifOff is 1 here, so the ledger stays empty; with the setting at its default, the same
    // call schedules one entry, as the next test shows. Quitting does not depend on the setting.
    EXPECT_TRUE(bed.notifications->ledger().entries().empty());
    EXPECT_TRUE(bed.driver->engine().quitRequested());
}

TEST_F(AccountPanel, TheExitRemindsAtTheNextUtcMidnight) {
    // 23:59:30 UTC.
    bed.driver->clock().Set(1767225600000 - 30000);
    panel()->ExitGame();
    // No frame runs between setting the clock and this reading, so the clock still stands where
    // the test put it and the comparison below can be exact.
    const auto entries = bed.notifications->ledger().Scheduled(bed.driver->engine().wallClock());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].notification.title, "Rarazavezud..");
    EXPECT_EQ(entries[0].notification.text, "Come on, check your business now");
    EXPECT_EQ(entries[0].notification.largeIcon, "reminder");
    EXPECT_EQ(entries[0].channelId, "ChID_reminder");
    // The clock was set 30000 ms before a UTC midnight, so the reminder is due exactly 30000 ms
    // from now. The expected time starts from LocalNow because the fire time is compared as local
    // time; using a UTC reading would shift the result by the zone's offset wherever the two
    // differ.
    EXPECT_EQ(entries[0].notification.fireTime.ToUnixMilliseconds(),
              bed.driver->engine().wallClock().LocalNow().ToUnixMilliseconds() + 30000);
    EXPECT_TRUE(bed.driver->engine().quitRequested());
}

TEST_F(AccountPanel, RenameRefusesAnEmptyNameAndShowsTheNewOneInTheHeader) {
    // The reply's data is an empty object and names nobody, so the new name in the header and on
    // the profile can only come from what was typed.
    bed.server.Route("POST", "/users/update-username", Data("{}"));
    Tap(std::string(kHeader) + "AccountButton");
    Tap(Page("profilePage", "SaveUsernameAccount"));
    EXPECT_EQ(Information(), "Username cannot be empty !");
    // The empty name is turned down in the client itself; the message alone would not show that
    // the server was left out of it.
    EXPECT_TRUE(bed.RequestsTo("/users/update-username").empty());
    HidePanels();
    Type(Page("profilePage", "changeUsername"), "Big Oil");
    Tap(Page("profilePage", "SaveUsernameAccount"));
    ASSERT_TRUE(bed.RunUntilRequests("/users/update-username", 1));
    ASSERT_TRUE(RunUntilSettled());
    // The body is form-encoded, so the space in "Big Oil" travels as a plus sign.
    EXPECT_EQ(bed.RequestsTo("/users/update-username")[0].body, "username=Big+Oil");
    EXPECT_EQ(TextOf(std::string(kHeader) + "userBox/username"), "Big Oil");
    EXPECT_EQ(TextOf(Page("profilePage", "usernameProfile")), "Big Oil");
}

TEST_F(AccountPanel, SignOutSignsOutOfGoogleForAGoogleAccountAndDeletionAsksFirst) {
    // Marks the account as a Google one before the sign-out further down, which has to sign out of
    // Google too and set this back to 0.
    gw::PlayerPrefs::SetInt("isGoogle", 1);
    Tap(std::string(kHeader) + "AccountButton");
    // The deletion's confirmation: cancelled, nothing is sent.
    Tap(Page("profilePage", "OpenDeleteAccount"));
    ASSERT_TRUE(Active("Canvas/UIUserManager/deleteAccountPanel"));
    Tap("Canvas/UIUserManager/deleteAccountPanel/CancelDeleteAccount");
    EXPECT_FALSE(Active("Canvas/UIUserManager/deleteAccountPanel"));
    EXPECT_TRUE(bed.RequestsTo("/users/delete").empty());
    // Another status than "success" only shows the message.
    bed.server.Route("POST", "/users/delete", FakeReply::Json(200, R"({"status":"error","message":"Not now"})"));
    // Cancelling closed the confirmation, so it has to be opened again before the deletion can be
    // confirmed.
    Tap(Page("profilePage", "OpenDeleteAccount"));
    Tap("Canvas/UIUserManager/deleteAccountPanel/DeleteAccount");
    ASSERT_TRUE(bed.RunUntilRequests("/users/delete", 1));
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(bed.RequestsTo("/users/delete")[0].body, "reason=Delete+Account+Game");
    EXPECT_EQ(Information(), "Not now");
    // The HTTP status was 200, but the status in the body was "error": the player stays on the map
    // and still signed in, which the sign-out below relies on.
    EXPECT_EQ(gw::SceneManager::GetActiveSceneName(), "MapMenu");
    // Sign-out.
    bed.server.Route("POST", "/auth/signout", FakeReply::Json(200, R"({"status":"success","message":"Bye"})"));
    Tap(Page("profilePage", "ButtonLogout"));
    ASSERT_TRUE(bed.driver->RunUntilScene("LoginMenu", 5));
    // After a sign-out the preference still exists and holds this text; it is neither deleted nor
    // left with the old token.
    EXPECT_EQ(gw::PlayerPrefs::GetString("auth-token"), "508287");
    EXPECT_EQ(gw::PlayerPrefs::GetInt("isGoogle"), 0);
    // Counts by name, since the list can hold other Google calls too; each match adds 1, and
    // exactly one is expected.
    size_t googleSignOuts = 0;
    for (const auto& call : bed.google->calls()) googleSignOuts += call.name == "SignOut";
    EXPECT_EQ(googleSignOuts, 1u);
}

TEST_F(AccountPanel, FocusIsTrackedAsThePlatformReportsIt) {
    // The panel starts focused, so losing the focus comes first; setting it to true at once would
    // change nothing and prove nothing. A frame is run after each change before the panel is read.
    bed.driver->engine().SetFocus(false);
    bed.driver->Frames(1);
    EXPECT_FALSE(panel()->isFocus);
    bed.driver->engine().SetFocus(true);
    bed.driver->Frames(1);
    EXPECT_TRUE(panel()->isFocus);
}

TEST(AccountWebSite, TheProfilesButtonOpensTheConfiguredSite) {
    auto options = gw::test::SignedInSession::Options();
    // The address comes from the client's environment, so it is given in the options before the
    // bed is made.
    options.extraEnv = "SITE_URL=https://site.example/game";
    gw::test::SessionTestBed bed(options);
    ASSERT_TRUE(bed.SignInFromStoredToken(gw::test::kSignedInRecord));
    // A cast to a reference throws std::bad_cast if the service is not the recording one, so the
    // test fails here before any click can open a real browser.
    auto& opener = dynamic_cast<gw::RecordingUrlOpener&>(gw::AppServices::Get().urlOpener());
    gw::Ui::Click(bed.driver->Find(std::string(kHeader) + "AccountButton"));
    bed.driver->Frames(1);
    ASSERT_EQ(gw::Ui::Click(bed.driver->Find(Page("profilePage", "OpenPlayStore"))), gw::Ui::Result::Done);
    // Comparing the whole list also shows that one click opens the site once.
    EXPECT_EQ(opener.urls(), std::vector<std::string>{"https://site.example/game"});
}

}  // namespace

namespace {

// The guest sees the demo notice for every money function and nothing leaves the device.
TEST(AccountGuest, EveryMoneyControlShowsTheDemoNotice) {
    // Made with default options and without a sign-in call, so the client reaches the map by
    // itself as a guest.
    gw::test::SessionTestBed bed;
    ASSERT_TRUE(bed.driver->RunUntilScene("MapMenu", 8));
    bed.driver->Frames(2);
    const std::string demo = "Canvas/UIUserManager/demoPanel";
    // An ASSERT inside a lambda leaves only the lambda. A failed click marks the test as failed,
    // but the steps after the call still run.
    const auto tap = [&](const std::string& path) {
        ASSERT_EQ(gw::Ui::Click(bed.driver->Find(path)), gw::Ui::Result::Done) << path;
        bed.driver->Frames(1);
    };
    tap(std::string(kHeader) + "AccountButton");
    EXPECT_FALSE(bed.driver->IsActive(demo)) << "opening the panel is no money function";
    for (const std::string& control :
         {std::string(kTabs) + "ButtonPayout", Page("payoutPage", "totpKey/ButtonTOTPCashout"),
          Page("payoutPage", "PayArea/PayoutBalanceButton"), std::string(kTabs) + "StartListenerDeposit",
          Page("depositPage", "DepositCheckButton"), std::string(kTabs) + "PayoutHistoryButton",
          std::string(kTabs) + "DepositHistoryButton"}) {
        // Adds the control's path to failure messages, which would otherwise point at the same
        // line for every round of the loop.
        SCOPED_TRACE(control);
        tap(control);
        EXPECT_TRUE(bed.driver->IsActive(demo));
        // The notice is closed and seen to be closed before the next control, so that a notice
        // left over from one control cannot pass for the answer to another.
        tap(demo + "/CloseDemoPanel");
        EXPECT_FALSE(bed.driver->IsActive(demo));
    }
    // The swap, inbox, referral, event and reward pages, their controls and the rows' requests.
    const std::string swap = Page("swapPage", "SwapPages/");
    const std::vector<std::string> controls = {
        std::string(kTabs) + "ButtonOpenConvert", swap + "convertPage/ConvertArea/ConvertUSDTButton",
        Page("swapPage", "SwapTabs/SwapDepositTab"), swap + "depositSwapPage/DepositCheckUSDTButton",
        Page("swapPage", "SwapTabs/ButtonHistoryConvert"), Page("swapPage", "SwapTabs/ButtonHistoryConvertDepo"),
        std::string(kTabs) + "GetInboxMailButton", std::string(kTabs) + "ButtonHistoryReferral",
        std::string(kTabs) + "ButtonEvents", std::string(kTabs) + "ButtonGetRewardsEvents",
        Page("rewardsPage", "RewardTabs/GetRedeemHistory")};
    for (const std::string& control : controls) {
        SCOPED_TRACE(control);
        // The swap's deposit tab is the one exception: it must not raise the notice. The match is
        // on the tab's own name, so "SwapTabs/SwapDepositTab" gives false, while
        // "depositSwapPage/DepositCheckUSDTButton" does not contain it and gives true.
        const bool demoNotice = control.find("SwapDepositTab") == std::string::npos;
        tap(control);
        EXPECT_EQ(bed.driver->IsActive(demo), demoNotice);
        // Without a notice there is no close button to tap, so the exception skips this step.
        if (demoNotice) tap(demo + "/CloseDemoPanel");
    }
    auto* session = gushwell::DatabaseManager::instance.Get();
    // These requests are called on the session directly, without a control of the panel in
    // between, so it is the session that has to turn the guest away.
    const std::vector<std::function<void()>> calls = {
        [&] { session->GetFeeSwap(); },           [&] { session->GetPriceSwap(); },
        [&] { session->GetEventProgress("e"); },  [&] { session->InputWalletRedemRequest("r", "w", nullptr); },
        [&] { session->ReedemRequest("r"); },
    };
    for (const auto& call : calls) {
        call();
        // No frame runs between the call and this check, so the notice has to be up by the time
        // the call returns.
        EXPECT_TRUE(bed.driver->IsActive(demo));
        bed.driver->Find(demo)->SetActive(false);
    }
    // The unread check does nothing at all for the guest.
    tap(std::string(kTabs) + "GetInboxMailButton");
    // The inbox tab raises the notice itself; it has to be gone before the unread check, or the
    // expectation below would see the tab's notice.
    tap(demo + "/CloseDemoPanel");
    tap(Page("inboxPage", "GetInboxNotifButton"));
    EXPECT_FALSE(bed.driver->IsActive(demo));
    // The server's count is not cleared anywhere in this test, so zero covers each control and
    // direct call so far.
    EXPECT_EQ(bed.server.RequestCount(), 0u);
    // Sign-out goes straight back to the login.
    tap(std::string(kTabs) + "ProfileTab");
    // For a signed-in player this button posts to /auth/signout first; the guest reaches the login
    // scene with the request count still at zero.
    tap(Page("profilePage", "ButtonLogout"));
    EXPECT_TRUE(bed.driver->RunUntilScene("LoginMenu", 4));
    EXPECT_EQ(bed.server.RequestCount(), 0u);
}

}  // namespace
