#include <gtest/gtest.h>

#include <regex>

#include "engine/app/AppServices.h"
#include "engine/app/Application.h"
#include "engine/app/Clipboard.h"
#include "engine/app/QualitySettings.h"
#include "engine/app/RecordingUrlOpener.h"
#include "engine/app/SystemUrlOpener.h"
#include "engine/core/Log.h"
#include "engine/host/TestDriver.h"
#include "tests/support/Recorder.h"

using namespace gw;

namespace {

struct AppTest : ::testing::Test {
    std::vector<std::string> hooks;  // outlives the engine, whose teardown still records
    TestDriver driver;
    AppServices& app = InstallAppServices(driver.engine());
};

TEST(ApplicationPlatform, TheRequestHeaderTableAndTheEditorFlag) {
    struct Case {
        RuntimePlatform platform;
        const char* header;
        bool editor;
    };
    const std::vector<Case> cases = {
        {RuntimePlatform::Android, "android", false},
        {RuntimePlatform::WindowsEditor, "android", true},
        {RuntimePlatform::OSXEditor, "android", true},
        {RuntimePlatform::IPhonePlayer, "ios", false},
        {RuntimePlatform::LinuxEditor, "not detected", true},
        {RuntimePlatform::LinuxPlayer, "not detected", false},
        {RuntimePlatform::WindowsPlayer, "not detected", false},
        {RuntimePlatform::OSXPlayer, "not detected", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Application::PlatformName(c.platform));
        EXPECT_STREQ(Application::DevicePlatformName(c.platform), c.header);
        EXPECT_EQ(Application::IsEditor(c.platform), c.editor);
    }
}

TEST_F(AppTest, ALinuxDesktopPlayerWithTheProjectVersion) {
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_STREQ(Application::devicePlatformName(), "not detected");
    EXPECT_FALSE(Application::isEditor());
    EXPECT_TRUE(std::regex_match(Application::version(), std::regex(R"(\d+\.\d+\.\d+)"))) << Application::version();

    app.SetPlatform(RuntimePlatform::IPhonePlayer);  // tests may pretend another platform
    EXPECT_STREQ(Application::devicePlatformName(), "ios");
}

TEST_F(AppTest, OpensOnlyHttpAndHttpsAddressesAndRecordsThemWhenHeadless) {
    auto* recorder = dynamic_cast<RecordingUrlOpener*>(&app.urlOpener());
    ASSERT_NE(recorder, nullptr) << "a headless engine never starts a browser";
    CapturingLogSink log;
    struct Case {
        std::string url;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"https://example.com/", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/path?q=1#top", true},
        {"https://user@example.com:8443/x", true},
        {"http://[::1]:8080/", true},
        {"https://example.com/?q=$(reboot);`id`|x", true},  // harmless: never reaches a shell
        {"", false},
        {"example.com", false},
        {"ftp://example.com/file", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"httpx://example.com", false},
        {"https:example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"https://:443/", false},
        {"https://user@/", false},
        {"https://[::1/", false},
        {" https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"https://example.com/\x7f", false},
        {"-https://example.com", false},
        {"https://example.com/" + std::string(9000, 'a'), false},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        EXPECT_EQ(Application::OpenURL(c.url), c.opens) << c.url;
        if (c.opens) expected.push_back(c.url);
    }
    EXPECT_EQ(recorder->urls(), expected);
    EXPECT_EQ(log.Count(LogLevel::Warning), cases.size() - expected.size());
    EXPECT_FALSE(log.Contains("passwd")) << "a refused address is not written to the log";
}

TEST(AppServicesOpener, AWindowedEngineUsesTheSystemOpener) {
    TestDriver driver(EngineOptions{.dataDir = {}, .envFile = {}, .headless = false});
    EXPECT_NE(dynamic_cast<SystemUrlOpener*>(&InstallAppServices(driver.engine()).urlOpener()), nullptr);
}

TEST(AppServicesDeepLinks, TheLaunchLinkIsThereBeforeTheFirstFrame) {
    TestDriver driver;
    AppServicesOptions options;
    options.launchLink = "https://example.com/invitation?ref=AB12";
    InstallAppServices(driver.engine(), std::move(options));
    EXPECT_EQ(Application::absoluteURL(), "https://example.com/invitation?ref=AB12");
}

TEST_F(AppTest, LinkEventsArriveOnALaterFrameAndBecomeTheCurrentLink) {
    std::vector<std::string> received;
    auto subscription = Application::deepLinkActivated().Subscribe([&](const std::string& link) {
        received.push_back(link + "@" + std::to_string(Time::frameCount()) + " current " + Application::absoluteURL());
        if (link == "gw://first") app.RaiseDeepLink("gw://from-listener");
    });
    EXPECT_EQ(Application::absoluteURL(), "");
    app.RaiseDeepLink("gw://first");
    app.RaiseDeepLink("");  // nothing arrives for an empty link
    EXPECT_TRUE(received.empty()) << "never inside the call that raised it";
    driver.Frames(3);
    EXPECT_EQ(received, (std::vector<std::string>{"gw://first@1 current gw://first",
                                                  "gw://from-listener@2 current gw://from-listener"}));
    subscription.Reset();
    app.RaiseDeepLink("gw://unheard");
    driver.Frames(1);
    EXPECT_EQ(received.size(), 2u);
    EXPECT_EQ(Application::absoluteURL(), "gw://unheard");
}

TEST_F(AppTest, FocusPauseAndQuitReachTheComponents) {
    GameObject::Create("A")->AddComponent<test::Recorder>(&hooks);
    driver.Frames(1);
    hooks.clear();
    Application::SetFocus(false);
    Application::SetPause(true);
    EXPECT_FALSE(Application::isFocused());
    driver.Frames(1);
    Application::SetPause(false);
    Application::SetFocus(true);
    driver.Frames(1);
    Application::Quit();
    EXPECT_TRUE(driver.engine().quitRequested());
    EXPECT_EQ(hooks, (std::vector<std::string>{"A:Focus(false)", "A:Pause(true)", "A:Pause(false)", "A:Focus(true)",
                                             "A:Quit"}));
}

TEST_F(AppTest, QualityClipboardAndScreenSleepBelongToTheirEngine) {
    EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "High"}));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1) << "starts at the highest level";
    for (auto [asked, applied] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {-3, 0}, {7, 1}}) {
        QualitySettings::SetQualityLevel(asked);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), applied) << asked;
    }
    QualitySettings::SetQualityLevel(0);
    Clipboard::SetText("ref AB12");
    Application::SetScreenNeverSleep(true);
    EXPECT_EQ(Clipboard::text(), "ref AB12");
    EXPECT_TRUE(Application::screenNeverSleeps());
    {
        TestDriver other;  // the current engine while it lives
        InstallAppServices(other.engine());
        EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
        EXPECT_EQ(Clipboard::text(), "");
        EXPECT_FALSE(Application::screenNeverSleeps());
    }
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(Clipboard::text(), "ref AB12");
}

TEST(AppServicesInstall, OptionsNameTheLevelsAndASecondInstallKeepsTheFirst) {
    TestDriver driver;
    AppServicesOptions options;
    options.qualityNames = {"Very Low", "Low", "Medium", "High"};
    options.qualityLevel = 2;
    AppServices& first = InstallAppServices(driver.engine(), std::move(options));
    EXPECT_EQ(&InstallAppServices(driver.engine()), &first);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(QualitySettings::names().size(), 4u);
}

}  // namespace
