// The session object's creation, start-up, panels, platform name and utilities.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "engine/app/AppServices.h"
#include "engine/app/QualitySettings.h"
#include "engine/app/RecordingUrlOpener.h"
#include "engine/core/Objects.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/services/PlatformServices.h"
#include "engine/ui/Ui.h"
#include "game/auth/AuthManager.h"
#include "game/foundation/SoundManager.h"
#include "game/live/NetworksManager.h"
#include "game/loader/LoadingScene.h"
#include "game/session/DatabaseManager.h"
#include "game/session/DeploymentSettings.h"
#include "tests/support/SessionTestBed.h"

using namespace gushwell;
using gw::test::SessionTestBed;
using gw::test::SessionTestBedOptions;

namespace {

constexpr const char* kPanelRoot = "DatabaseManager/SessionCanvas/";

std::string PanelPath(const std::string& name) { return kPanelRoot + name; }

// A stored token keeps the session on the login screen (the start-up check is
// refused), so these tests see the session object without a scene change.
SessionTestBedOptions OnLoginScreen(SessionTestBedOptions options = {}) {
    options.prefs.emplace_back("auth-token", "stored-refresh");
    return options;
}

TEST(SessionStartup, ReadsTheEnvironmentAndAppliesTheStoredQualityOnItsFirstFrame) {
    auto options = OnLoginScreen();
    options.intPrefs.emplace_back("quality", 0);
    SessionTestBed bed(options);
    bed.driver->Frames(2);
    auto* session = bed.session();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->filename, "prod");
    EXPECT_EQ(session->APIUrl, bed.server.BaseUrl());
    EXPECT_EQ(session->APIWss, bed.WsBase());
    EXPECT_EQ(session->Bearer, SessionTestBed::kBearer);
    EXPECT_EQ(session->Salt, SessionTestBed::kSalt);
    EXPECT_EQ(session->network, "SOL");
    EXPECT_EQ(session->auth, bed.firebase);
    EXPECT_TRUE(gw::Application::screenNeverSleeps());
    EXPECT_EQ(gw::QualitySettings::GetQualityLevel(), 0);
    EXPECT_FALSE(session->isRefreshToken);
    EXPECT_FALSE(session->isRefreshTokenSucces);

    EXPECT_TRUE(bed.log.Contains("Host is: " + bed.server.BaseUrl()));
    EXPECT_FALSE(bed.log.Contains(SessionTestBed::kBearer));
    EXPECT_FALSE(bed.log.Contains(SessionTestBed::kSalt));
}

TEST(SessionStartup, MissingEnvironmentKeysLeaveTheFieldsEmptyAndSendNothingAnywhere) {
    gw::test::FakeGameServer server;
    const std::string wss = server.WsUrl("/ws?uid=");
    // The server is reachable only through the keys that are set; a host
    // without a scheme would still reach it if the client let it through.
    const std::string noScheme = "127.0.0.1:" + std::to_string(server.Port()) + "/";
    struct Case {
        const char* name;
        std::string env;
        std::string host;
        std::string wss;
    };
    const Case cases[] = {
        {"no keys at all", "# nothing here\nOTHER=1\n", "", ""},
        {"only the live channel", "API_WSS=" + wss + "\n", "", wss},
        {"a host that is no web address", "API_HOST=" + noScheme + "\nAPI_WSS=" + wss + "\n", noScheme, wss},
    };
    const std::string dir = testing::TempDir();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string envFile = dir + "/gw-missing-keys.env";
        std::ofstream(envFile) << c.env;
        gw::test::GameDriverOptions options;
        options.envFile = envFile;
        gw::test::GameDriver driver(options);
        driver.engine().preferences().SetString("auth-token", "stored-refresh");
        gw::CapturingLogSink log;
        driver.Advance(1.5);
        auto* session = DatabaseManager::instance.Get();
        ASSERT_NE(session, nullptr);
        EXPECT_EQ(session->APIUrl, c.host);
        EXPECT_EQ(session->APIWss, c.wss);
        EXPECT_EQ(session->Bearer, "");
        EXPECT_EQ(session->Salt, "");
        const auto deployment = DeploymentSettings::Load();
        EXPECT_EQ(deployment.siteUrl, "");
        EXPECT_EQ(deployment.googleWebClientId, "");
        auto* auth = gw::FindObjectOfType<AuthManager>();
        ASSERT_NE(auth, nullptr);
        EXPECT_EQ(auth->webClientId, "");
        EXPECT_EQ(log.Contains("Host is: "), !c.host.empty());
        // No address to send to: the start-up check fails as a connection error.
        EXPECT_TRUE(driver.IsActive(PanelPath("NetworkErrorPanel")));
        session->GetUserData();
        session->ReconectServer();
        session->OpenPlayStore();
        driver.Advance(1);
        EXPECT_EQ(server.RequestCount(), 0u);
        EXPECT_TRUE(dynamic_cast<gw::RecordingUrlOpener&>(gw::AppServices::Get().urlOpener()).urls().empty())
            << "no site address: the store button opens nothing";
    }
}

TEST(SessionStartup, PushHandlersAndThePermissionRequestFollowNotifOffAndTheApiLevel) {
    struct Case {
        int apiLevel;
        bool notifOff;
        bool granted;
        size_t listeners;  // on each push event
        size_t permissionAsks;
        bool loggedAlreadyGranted;
    };
    const Case cases[] = {
        {33, false, false, 1, 1, false}, {33, true, false, 0, 1, false},  // NotifOff still asks for the permission
        {32, false, false, 1, 0, false}, {33, false, true, 1, 0, true},  {34, true, true, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "api " << c.apiLevel << " notifOff " << c.notifOff << " granted "
                                        << c.granted);
        auto options = OnLoginScreen();
        options.apiLevel = c.apiLevel;
        options.notificationsGranted = c.granted;
        if (c.notifOff) options.intPrefs.emplace_back("NotifOff", 1);
        SessionTestBed bed(options);
        bed.driver->Frames(2);
        EXPECT_EQ(bed.push->tokenReceived().listenerCount(), c.listeners);
        EXPECT_EQ(bed.push->messageReceived().listenerCount(), c.listeners);
        ASSERT_EQ(bed.android->requests().size(), c.permissionAsks);
        if (c.permissionAsks) {
            EXPECT_EQ(bed.android->requests()[0].permissions,
                      std::vector<std::string>{"android.permission.POST_NOTIFICATIONS"});
            EXPECT_EQ(bed.android->requests()[0].requestCode, 0);
        }
        EXPECT_EQ(bed.log.Contains("Notification permission already granted."), c.loggedAlreadyGranted);
    }
}

TEST(SessionStartup, ALoginSceneLoadedWhileASessionLivesKeepsTheOldSessionAndChannel) {
    SessionTestBed bed(OnLoginScreen());
    bed.driver->Frames(2);
    auto* session = bed.session();
    auto* channel = bed.channel();
    ASSERT_NE(session, nullptr);
    ASSERT_NE(channel, nullptr);
    session->username = "kept";

    gw::Ref<LoadingScene> oldLoader = LoadingScene::instance;
    oldLoader->LoadScene("LoginMenu");
    ASSERT_TRUE(bed.driver->RunUntil([&] { return !oldLoader; }, 5));
    bed.driver->Frames(2);
    EXPECT_EQ(gw::CountObjectsOfType<DatabaseManager>(), 1u);
    EXPECT_EQ(gw::CountObjectsOfType<NetworksManager>(), 1u);
    EXPECT_EQ(bed.session(), session);
    EXPECT_EQ(bed.session()->username, "kept");
    EXPECT_EQ(bed.channel(), channel);
    EXPECT_TRUE(bed.driver->IsActive("DatabaseManager/SessionCanvas"));
}

TEST(SessionPanels, EachPanelPlaysItsClipShowsAndClosesWithItsButton) {
    SessionTestBed bed(OnLoginScreen());
    bed.driver->Advance(1.0);  // past the start-up check and its own panels
    auto* session = bed.session();
    ASSERT_NE(session, nullptr);
    for (const char* name : {"InfoPanel", "NetworkErrorPanel", "MaintenancePanel", "ForceUpdatePanel",
                             "ServerProblemPanel", "AccountCollidePanel"})
        bed.driver->Find(PanelPath(name))->SetActive(false);

    struct Case {
        void (DatabaseManager::*show)();
        const char* clip;
        const char* panel;
    };
    const Case cases[] = {
        {&DatabaseManager::ShowNetworkError, "error", "NetworkErrorPanel"},
        {&DatabaseManager::ShowForceUpdate, "alert", "ForceUpdatePanel"},
        {&DatabaseManager::ShowMaintenance, "alert", "MaintenancePanel"},
        {&DatabaseManager::ShowServerError, "error", "ServerProblemPanel"},
        {&DatabaseManager::ShowAccountCollide, "alert", "AccountCollidePanel"},
    };
    session->ShowLoadingPanel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        const size_t plays = bed.driver->audio().PlayCount(c.clip);
        (session->*c.show)();
        bed.driver->Frames(1);
        EXPECT_EQ(bed.driver->audio().PlayCount(c.clip), plays + 1);
        EXPECT_TRUE(bed.driver->IsActive(PanelPath(c.panel)));
        EXPECT_TRUE(bed.driver->IsActive(PanelPath("LoadingPanel"))) << "no panel hides the loading panel";
        const size_t closes = bed.driver->audio().PlayCount("close");
        EXPECT_EQ(gw::Ui::Click(bed.driver->Find(PanelPath(c.panel) + "/CloseButton")), gw::Ui::Result::Done);
        bed.driver->Frames(1);
        EXPECT_FALSE(bed.driver->IsActive(PanelPath(c.panel)));
        EXPECT_EQ(bed.driver->audio().PlayCount("close"), closes + 1);
    }

    for (const std::string text : {"Server says hi", ""}) {
        const size_t alerts = bed.driver->audio().PlayCount("alert");
        session->SetShowInformation(text);
        bed.driver->Frames(1);
        EXPECT_EQ(bed.driver->audio().PlayCount("alert"), alerts + 1);
        EXPECT_TRUE(bed.driver->IsActive(PanelPath("InfoPanel")));
        EXPECT_EQ(session->information->text(), text);
        const size_t closes = bed.driver->audio().PlayCount("close");
        EXPECT_EQ(gw::Ui::Click(bed.driver->Find(PanelPath("InfoPanel/CloseButton"))), gw::Ui::Result::Done);
        bed.driver->Frames(1);
        EXPECT_FALSE(bed.driver->IsActive(PanelPath("InfoPanel")));
        EXPECT_EQ(bed.driver->audio().PlayCount("close"), closes + 1);
    }
}

TEST(SessionPanels, StoreButtonsOpenTheConfiguredSiteAndExitQuits) {
    auto options = OnLoginScreen();
    options.extraEnv = "SITE_URL=https://site.example/game";
    SessionTestBed bed(options);
    bed.driver->Frames(2);
    auto& opener = dynamic_cast<gw::RecordingUrlOpener&>(gw::AppServices::Get().urlOpener());
    bed.session()->OpenPlayStore();
    bed.session()->ShowForceUpdate();
    gw::Ui::Click(bed.driver->Find(PanelPath("ForceUpdatePanel/UpdateButton")));
    EXPECT_EQ(opener.urls(), (std::vector<std::string>{"https://site.example/game", "https://site.example/game"}));
    bed.session()->ExitGameButton();
    bed.driver->Frames(1);
    EXPECT_TRUE(bed.driver->engine().quitRequested());
    EXPECT_EQ(bed.driver->audio().PlayCount("ButtonMainGame"), 3u);
}

TEST(SessionUtilities, PlatformNameFollowsTheRunningPlatform) {
    const std::pair<gw::RuntimePlatform, const char*> cases[] = {
        {gw::RuntimePlatform::Android, "android"},
        {gw::RuntimePlatform::WindowsEditor, "android"},
        {gw::RuntimePlatform::OSXEditor, "android"},
        {gw::RuntimePlatform::IPhonePlayer, "ios"},
        {gw::RuntimePlatform::LinuxEditor, "not detected"},
        {gw::RuntimePlatform::LinuxPlayer, "not detected"},
        {gw::RuntimePlatform::WindowsPlayer, "not detected"},
    };
    gw::test::GameDriverOptions options;
    options.loadStartScene = false;
    gw::test::GameDriver driver(options);
    for (const auto& [platform, name] : cases) {
        gw::AppServices::Get().SetPlatform(platform);
        EXPECT_EQ(DatabaseManager::GetPlatformRun(), name) << gw::Application::PlatformName(platform);
    }
}

TEST(SessionUtilities, ConvertStrShortensInSinglePrecision) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0 "},
        {850.0f, "850 "},
        {899.9f, "899.9 "},
        {900.0f, "0.9 K"},
        {1000.0f, "1 K"},
        {1234.0f, "1.2 K"},
        {999999.0f, "0.9 M"},
        {1.5e6f, "1.5 M"},
        {2e9f, "2 B"},
        {-5000.0f, "-5000 "},
        {std::numeric_limits<float>::quiet_NaN(), "NaN "},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(DatabaseManager::ConvertStr(value), text) << value;
}

TEST(SessionUtilities, DeviceIdIsTheMd5OfTheAndroidIdAndEscapeUsesPercentTwenty) {
    gw::test::GameDriverOptions options;
    options.loadStartScene = false;
    gw::test::GameDriver driver(options);
    auto* bridge = gw::PlatformServices::Get().SetAndroidBridge(std::make_unique<gw::ScriptedAndroidBridge>());
    EXPECT_EQ(DatabaseManager::GetDeviceID(), "d41d8cd98f00b204e9800998ecf8427e");
    bridge->SetSecureString("android_id", "abc");
    EXPECT_EQ(DatabaseManager::GetDeviceID(), "900150983cd24fb0d6963f7d28e17f72");

    EXPECT_EQ(DatabaseManager::MyEscapeURL("a b+c&d/é"), "a%20b%2Bc%26d%2F%C3%A9");
    EXPECT_EQ(DatabaseManager::MyEscapeURL(""), "");
}

}  // namespace
