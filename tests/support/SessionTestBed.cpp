#include "tests/support/SessionTestBed.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/app/AppServices.h"
#include "engine/core/Objects.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/services/PlatformServices.h"
#include "game/auth/AuthManager.h"
#include "game/live/NetworksManager.h"
#include "game/session/DatabaseManager.h"

namespace gw::test {

SessionTestBed::SessionTestBed(SessionTestBedOptions options) {
    Log::SetConsoleEnabled(false);
    std::string templ = (std::filesystem::temp_directory_path() / "gw-session-XXXXXX").string();
    if (char* made = ::mkdtemp(templ.data())) dir_ = made;
    envFile = dir_ + "/gushwell.env";
    {
        std::ofstream env(envFile);
        env << "API_HOST=" << server.BaseUrl() << "\n"
            << "API_WSS=" << WsBase() << "\n"
            << "API_BEARER=" << kBearer << "\n"
            << "API_SALT=" << kSalt << "\n"
            << options.extraEnv << "\n";
    }
    GameDriverOptions driverOptions;
    driverOptions.envFile = envFile;
    driver = std::make_unique<GameDriver>(driverOptions);

    auto& services = PlatformServices::Get();
    if (!options.desktopSignIn) {
        google = services.SetGoogleSignIn(std::make_unique<ScriptedGoogleSignInClient>());
        firebase = services.SetFirebaseAuth(std::make_unique<ScriptedFirebaseAuth>());
    }
    push = services.SetPushMessaging(std::make_unique<ScriptedPushMessaging>());
    android = services.SetAndroidBridge(std::make_unique<ScriptedAndroidBridge>(options.apiLevel));
    if (options.notificationsGranted) android->Grant(AndroidBridge::kPostNotifications);
    notifications = services.SetNotifications(std::make_unique<ScriptedNotificationService>());
    shares = services.SetShareSheet(std::make_unique<ScriptedShareSheet>());
    AppServices::Get().SetPlatform(options.platform);
    for (const auto& [key, value] : options.prefs) PlayerPrefs::SetString(key, value);
    for (const auto& [key, value] : options.intPrefs) PlayerPrefs::SetInt(key, value);
    // The server answers what no test scripted with 404 and a message; the
    // start-up check only logs that.
}

SessionTestBed::~SessionTestBed() {
    driver.reset();
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

std::string SessionTestBed::WsBase() const { return server.WsUrl(kWsPath); }

gushwell::DatabaseManager* SessionTestBed::session() const { return gushwell::DatabaseManager::instance.Get(); }

gushwell::AuthManager* SessionTestBed::auth() const { return FindObjectOfType<gushwell::AuthManager>(); }

gushwell::NetworksManager* SessionTestBed::channel() const { return gushwell::NetworksManager::instance.Get(); }

size_t SessionTestBed::ConnectCount() const { return server.Upgrades().size(); }

std::string SessionTestBed::LastUpgradeTarget() const {
    const auto upgrades = server.Upgrades();
    return upgrades.empty() ? std::string() : upgrades.back().target;
}

std::vector<RecordedRequest> SessionTestBed::RequestsTo(const std::string& path) const {
    std::vector<RecordedRequest> out;
    for (auto& r : server.Requests())
        if (r.path == path) out.push_back(r);
    return out;
}

bool SessionTestBed::RunUntilRequests(const std::string& path, size_t count, double maxSeconds) {
    return driver->RunUntil([&] { return RequestsTo(path).size() >= count; }, maxSeconds);
}

bool SessionTestBed::RunUntilConnects(size_t count, double maxSeconds) {
    return driver->RunUntil([&] { return ConnectCount() >= count; }, maxSeconds);
}

bool SessionTestBed::SignInFromStoredToken(const std::string& userRecordJson) {
    server.Route("POST", "/auth/refresh",
                 FakeReply::Json(200, R"({"status":"success","message":"ok","data":{"accessToken":"access-1"}})"));
    server.Route("GET", "/users/v5", FakeReply::Json(200, UserRecordReply(userRecordJson)));
    // The map's account panel asks for the unread-inbox flag on its first frame.
    server.Route("GET", "/inbox/feature", FakeReply::Json(200, R"({"status":"success","data":{"haveUnreadInbox":false}})"));
    const size_t unreadChecks = RequestsTo("/inbox/feature").size();
    if (!driver->RunUntilScene("MapMenu", 10)) return false;
    if (!RunUntilRequests("/inbox/feature", unreadChecks + 1)) return false;
    driver->Frames(2);
    return session() != nullptr;
}

std::vector<std::string> SessionTestBed::GameHeaderNames(const RecordedRequest& request) {
    std::vector<std::string> out;
    for (const auto& name : request.HeaderNames())
        if (name != "Host" && name != "Accept" && name != "Content-Length" && name != "Content-Type")
            out.push_back(name);
    return out;
}

std::string UserRecordReply(const std::string& dataJson) {
    return R"({"status":"success","message":"","data":)" + dataJson + "}";
}

}  // namespace gw::test
