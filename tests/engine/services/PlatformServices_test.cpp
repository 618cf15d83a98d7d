#include <gtest/gtest.h>

#include "engine/app/AppServices.h"
#include "engine/app/Clipboard.h"
#include "engine/app/RecordingUrlOpener.h"
#include "engine/core/Log.h"
#include "engine/services/DesktopShareSheet.h"
#include "engine/services/ScriptedGoogleSignInClient.h"
#include "engine/services/ScriptedShareSheet.h"
#include "tests/engine/services/ServicesFixture.h"

using namespace gw;
using gw::test::ServicesTest;

namespace {

// The game's invitation, as its share text is built.
ShareRequest Invitation() {
    return {ShareSheet::kActionSend, "text/plain", "Gushwell!",
            "Use my code and get 5 USDC for Free!! \nLet's play now and snag more rewards!!\nReferral Code : AB12\n"
            "Register Now https://www.example.invalid/invitation?ref=AB12",
            "Share game"};
}

TEST_F(ServicesTest, EachEngineHasItsOwnServices) {
    EXPECT_EQ(&PlatformServices::Get(), &services);
    EXPECT_EQ(&InstallPlatformServices(driver.engine()), &services) << "installed once";
    auto* scripted = services.SetGoogleSignIn(std::make_unique<ScriptedGoogleSignInClient>());
    {
        TestDriver other;
        InstallPlatformServices(other.engine());
        EXPECT_NE(&GoogleSignInClient::DefaultInstance(), scripted);
    }
    EXPECT_EQ(&GoogleSignInClient::DefaultInstance(), scripted);
}

TEST_F(ServicesTest, AServiceMayBeSwappedFromItsOwnCallback) {
    auto* client = services.SetGoogleSignIn(std::make_unique<ScriptedGoogleSignInClient>());
    client->SetConfiguration(std::make_shared<GoogleSignInConfiguration>());
    client->QueueResult(GoogleSignInResult::Cancelled());
    client->QueueResult(GoogleSignInResult::Cancelled());
    int calls = 0;
    auto swapOut = [&](const GoogleSignInResult&) {
        ++calls;
        services.SetGoogleSignIn(std::make_unique<ScriptedGoogleSignInClient>());
    };
    client->SignIn(swapOut);
    client->SignIn(swapOut);
    driver.Frames(3);  // the replaced client finishes its delivery, then goes
    EXPECT_EQ(calls, 2);
}

TEST_F(ServicesTest, TheDesktopShareOpensTheMailComposerAndPutsTheTextOnTheClipboard) {
    CapturingLogSink log;
    InstallAppServices(driver.engine());  // headless: the opener records
    auto& desktop = ShareSheet::DefaultInstance();
    ASSERT_NE(dynamic_cast<DesktopShareSheet*>(&desktop), nullptr);
    desktop.Share(Invitation());
    EXPECT_EQ(static_cast<DesktopShareSheet&>(desktop).requests().size(), 1u);
    const auto& opened = dynamic_cast<RecordingUrlOpener&>(AppServices::Get().urlOpener()).urls();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0],
              "mailto:?subject=Gushwell%21&body=Use%20my%20code%20and%20get%205%20USDC%20for%20Free%21%21%20%0D%0A"
              "Let%27s%20play%20now%20and%20snag%20more%20rewards%21%21%0D%0AReferral%20Code%20%3A%20AB12%0D%0A"
              "Register%20Now%20https%3A%2F%2Fwww.example.invalid%2Finvitation%3Fref%3DAB12");
    EXPECT_EQ(Clipboard::text(), Invitation().text);
    EXPECT_TRUE(log.Contains("share \"Share game\": \"Gushwell!\""));
    // Without a session bus the message that says so is one line, and the share goes on.
    EXPECT_TRUE(log.Contains("no desktop notifications: there is no session bus"));
    EXPECT_FALSE(log.Contains("AB12"));
    desktop.Share(Invitation());
    driver.Frames(1);
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(log.AllText().find("no desktop notifications"), log.AllText().rfind("no desktop notifications"));

    auto* scripted = services.SetShareSheet(std::make_unique<ScriptedShareSheet>());
    ShareSheet::DefaultInstance().Share(Invitation());
    ASSERT_EQ(scripted->requests().size(), 1u);
    const auto& r = scripted->requests()[0];
    EXPECT_EQ(r.action, "android.intent.action.SEND");
    EXPECT_EQ(r.type, "text/plain");
    EXPECT_EQ(r.subject, "Gushwell!");
    EXPECT_EQ(r.chooserTitle, "Share game");
    EXPECT_EQ(r.text, Invitation().text);
}

TEST_F(ServicesTest, NoDesktopServiceEverLogsAToken) {
    CapturingLogSink log;
    const std::string secret = "eyJhbGciOiJSUzI1NiJ9.secret-token";
    auto configuration = std::make_shared<GoogleSignInConfiguration>();
    configuration->webClientId = "client-id.example";
    GoogleSignInClient::DefaultInstance().SetConfiguration(configuration);
    GoogleSignInClient::DefaultInstance().SignIn(nullptr);
    GoogleSignInClient::DefaultInstance().SignInSilently(nullptr);
    auto op = FirebaseAuth::DefaultInstance().SignInWithCredentialAsync(GoogleCredential(secret, secret));
    AndroidBridge::DefaultInstance().RequestPermissions({AndroidBridge::kPostNotifications}, 0);
    NotificationChannel channel;
    channel.id = "ChID_reminder";
    NotificationService::DefaultInstance().RegisterChannel(channel);
    NotificationService::DefaultInstance().SendNotification({"t", secret, secret, secret, Clock::LocalNow()},
                                                            "ChID_reminder");
    ShareSheet::DefaultInstance().Share({ShareSheet::kActionSend, "text/plain", "s", secret, "c"});
    driver.Frames(2);
    GoogleSignInClient::DefaultInstance().SignOut();
    GoogleSignInClient::DefaultInstance().Disconnect();
    FirebaseAuth::DefaultInstance().SignOut();
    EXPECT_TRUE(op->IsFaulted());
    EXPECT_EQ(log.AllText().find("secret-token"), std::string::npos) << log.AllText();
}

}  // namespace
