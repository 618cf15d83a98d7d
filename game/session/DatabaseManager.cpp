// Creation, start-up, the shared panels and the small utilities.
#include "game/session/DatabaseManager.h"

#include <cmath>

#include "engine/app/AppServices.h"
#include "engine/app/Application.h"
#include "engine/app/Digest.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/net/Url.h"
#include "engine/platform/EnvFile.h"
#include "engine/platform/Preferences.h"
#include "engine/root/Engine.h"
#include "engine/services/PlatformServices.h"
#include "engine/text/NumberFormat.h"
#include "game/foundation/SoundManager.h"
#include "game/session/DeploymentSettings.h"

namespace gushwell {

// Runs before Start(), which relies on the claim being settled when it asks IsCopy().
void DatabaseManager::Awake() { Claim(); }

void DatabaseManager::Start() {
    // A copy stops here, before it would read the configuration or subscribe to push messages a
    // second time.
    if (IsCopy()) return;
    auto* app = gw::AppServices::Find();
    if (app) app->SetScreenNeverSleep(true);

    const std::string& envPath = gw::Engine::Current().options().envFile;
    // Without a path the set is empty; a key that is absent leaves its field as it was.
    const gw::EnvFile env = envPath.empty() ? gw::EnvFile{} : gw::EnvFile::Load(envPath);
    if (auto host = env.Get("API_HOST")) {
        // A password in the address is masked; the rest is no secret.
        gw::Log::Info("Host is: " + gw::EscapeControlCharacters(gw::Url::MaskPassword(*host)));
        APIUrl = *host;
        // The address is stored either way and start-up goes on; this test only adds the warning.
        if (!gw::Url::IsWeb(APIUrl))
            gw::Log::Warning("API_HOST is not an http or https address: no request is sent");
    }
    if (auto wss = env.Get("API_WSS")) APIWss = *wss;
    if (auto bearer = env.Get("API_BEARER")) Bearer = *bearer;
    if (auto salt = env.Get("API_SALT")) Salt = *salt;

    auto* services = gw::PlatformServices::Find();
    if (services) auth = &services->firebaseAuth();

    // The current level is the fallback, so a device with no stored choice keeps it.
    if (app) app->SetQualityLevel(gw::PlayerPrefs::GetInt("quality", app->qualityLevel()));

    // A missing preference reads as 0, so push messages are on unless 1 was stored.
    if (services && gw::PlayerPrefs::GetInt("NotifOff", 0) != 1) {
        auto& push = services->pushMessaging();
        // Both handlers capture this, so the subscriptions are held in members and must end before
        // the object does.
        tokenSubscription_ =
            push.tokenReceived().Subscribe([this](const std::string& token) { OnTokenReceived(token); });
        messageSubscription_ =
            push.messageReceived().Subscribe([this](const gw::PushMessage& message) { OnMessageReceived(message); });
    }
    // From API level 33 (Android 13) an app has to ask the player before it may show
    // notifications.
    if (services && IsAndroidVersionAtLeast(33)) RequestNotificationPermission();
}

void DatabaseManager::OnDestroy() {
    // Ended before the base class's teardown, so no push message reaches a half-destroyed session.
    tokenSubscription_.Reset();
    messageSubscription_.Reset();
    LongLived::OnDestroy();
}

void DatabaseManager::ShowPanel(gw::Ref<gw::GameObject>& panel) {
    // A panel that is unbound or already destroyed is skipped without an error; the callers'
    // sounds play regardless.
    if (auto* p = panel.Get()) p->SetActive(true);
}

void DatabaseManager::SetShowInformation(const std::string& info) {
    SoundManager::Play(&SoundManager::alert);
    // The text is set before the panel appears, so an earlier message is not shown with it.
    if (auto* text = information.Get()) text->SetText(info);
    ShowPanel(InfoPanel);
}

void DatabaseManager::ShowNetworkError() {
    SoundManager::Play(&SoundManager::error);
    ShowPanel(NetworkErrorPanel);
}

void DatabaseManager::ShowForceUpdate() {
    SoundManager::Play(&SoundManager::alert);
    ShowPanel(ForceUpdatePanel);
}

void DatabaseManager::ShowMaintenance() {
    SoundManager::Play(&SoundManager::alert);
    ShowPanel(MaintenancePanel);
}

void DatabaseManager::ShowServerError() {
    SoundManager::Play(&SoundManager::error);
    ShowPanel(ServerProblemPanel);
}

void DatabaseManager::ShowAccountCollide() {
    SoundManager::Play(&SoundManager::alert);
    ShowPanel(AccountCollidePanel);
}

void DatabaseManager::ShowLoadingPanel() { ShowPanel(LoadingPanel); }

void DatabaseManager::HideLoadingPanel() {
    if (auto* p = LoadingPanel.Get()) p->SetActive(false);
}

std::string DatabaseManager::GetPlatformRun() { return gw::Application::devicePlatformName(); }

void DatabaseManager::ExitGameButton() {
    SoundManager::Play(&SoundManager::ButtonMainGame);
    gw::Application::Quit();
}

void DatabaseManager::OpenPlayStore() {
    SoundManager::Play(&SoundManager::ButtonMainGame);
    // An unset or non-web address is refused by the opener.
    if (gw::AppServices::Find()) gw::Application::OpenURL(DeploymentSettings::Load().siteUrl);
}

std::string DatabaseManager::ConvertStr(float value) {
    static const char* const kSuffix[] = {"", "K", "M", "B", "T"};
    int step = 0;
    // Each step divides by 1000 and rounds down to one decimal: 1234 becomes 1.2 with "K". The
    // limit is 900, not 1000, so 950 gives 0.9 K, and 950000 passes through 950 K to 0.9 M. Four
    // steps at most keep the index inside kSuffix; negative values skip the loop.
    while (value >= 900.0f && step < 4) {
        value = std::floor(value / 100.0f) / 10.0f;
        ++step;
    }
    // Whole values drop the decimal: 2000 gives "2 K". Below 900 the suffix is empty but the space
    // stays, so 5 gives "5 ".
    const bool whole = std::floor(value) == value;
    return gw::NumberFormat::FormatFloat(value, whole ? "F0" : "F1") + " " + kSuffix[step];
}

bool DatabaseManager::TakeBalance(const gw::JsonNode& value, double& balance) {
    if (!value.IsNumber()) return false;
    balance = value.AsDouble();
    return true;
}

std::string DatabaseManager::GetDeviceID() {
    std::string androidId;
    if (auto* services = gw::PlatformServices::Find())
        androidId = services->androidBridge().GetSecureString("android_id");
    std::string hex = gw::Md5Hex(androidId);
    // Pads on the left to the 32 digits of an MD5 in hex; a 30-digit text would get two zeros in
    // front.
    if (hex.size() < 32) hex.insert(0, 32 - hex.size(), '0');
    return hex;
}

std::string DatabaseManager::MyEscapeURL(const std::string& url) {
    const std::string escaped = gw::Url::EscapeFormComponent(url);
    std::string out;
    out.reserve(escaped.size());
    for (char c : escaped) {
        // Form encoding writes a space as '+' and a real plus as %2B, so a '+' found here stands
        // for a space: "a b+c" is first "a+b%2Bc", then "a%20b%2Bc".
        if (c == '+')
            out += "%20";
        else
            out += c;
    }
    return out;
}

}  // namespace gushwell
