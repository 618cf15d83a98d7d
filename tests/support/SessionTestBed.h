#pragma once
// The real client on a test clock against the fake game server: an
// environment file that points the session at 127.0.0.1, scripted platform
// services installed before the first frame, preferences seeded, and a log
// capture running from the start. Every wait is bounded.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/services/ScriptedAndroidBridge.h"
#include "engine/services/ScriptedFirebaseAuth.h"
#include "engine/services/ScriptedGoogleSignInClient.h"
#include "engine/services/ScriptedNotificationService.h"
#include "engine/services/ScriptedPushMessaging.h"
#include "engine/services/ScriptedShareSheet.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/GameDriver.h"

namespace gushwell {
class AuthManager;
class DatabaseManager;
class NetworksManager;
}  // namespace gushwell

namespace gw::test {

struct SessionTestBedOptions {
    // Written before the first frame: text entries, and integer entries
    // ("quality", "NotifOff", "isGoogle") as the client itself writes them.
    std::vector<std::pair<std::string, std::string>> prefs;
    std::vector<std::pair<std::string, int>> intPrefs;
    int apiLevel = 33;
    bool notificationsGranted = true;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    // More KEY=VALUE lines for the environment file.
    std::string extraEnv;
    // Keeps the desktop's own Google sign-in and Firebase Authentication
    // (their addresses from extraEnv): `google` and `firebase` stay null.
    bool desktopSignIn = false;
};

class SessionTestBed {
public:
    static constexpr const char* kBearer = "bearer-5f1c77";
    static constexpr const char* kSalt = "salt-93ad0e";
    static constexpr const char* kWsPath = "/ws?uid=";

    explicit SessionTestBed(SessionTestBedOptions options = {});
    ~SessionTestBed();
    SessionTestBed(const SessionTestBed&) = delete;
    SessionTestBed& operator=(const SessionTestBed&) = delete;

    CapturingLogSink log;
    FakeGameServer server;
    std::string envFile;
    std::unique_ptr<GameDriver> driver;
    ScriptedGoogleSignInClient* google = nullptr;
    ScriptedFirebaseAuth* firebase = nullptr;
    ScriptedPushMessaging* push = nullptr;
    ScriptedAndroidBridge* android = nullptr;
    ScriptedNotificationService* notifications = nullptr;
    ScriptedShareSheet* shares = nullptr;

    std::string WsBase() const;
    gushwell::DatabaseManager* session() const;
    gushwell::AuthManager* auth() const;
    gushwell::NetworksManager* channel() const;
    // The live channel's sockets as the server saw them: upgrades so far,
    // and the last one's target ("/ws?uid=...&accessToken=...&refreshToken=...").
    size_t ConnectCount() const;
    std::string LastUpgradeTarget() const;

    // Requests the server has seen at this path (query ignored).
    std::vector<RecordedRequest> RequestsTo(const std::string& path) const;
    // Frames until the server has seen `count` requests at `path`.
    bool RunUntilRequests(const std::string& path, size_t count, double maxSeconds = 5);
    // Frames until the server has seen `count` web-socket upgrades in all.
    bool RunUntilConnects(size_t count, double maxSeconds = 5);

    // Signs in from a stored token through the real start-up check and waits
    // until the map scene is up: refresh → access token, user record → map,
    // and the map's account panel has asked for the unread-inbox flag.
    bool SignInFromStoredToken(const std::string& userRecordJson);

    // Our own request headers in arrival order (the HTTP client's Host,
    // Accept and body headers left out).
    static std::vector<std::string> GameHeaderNames(const RecordedRequest& request);

private:
    std::string dir_;
};

// A user record reply with the given data object.
std::string UserRecordReply(const std::string& dataJson);

}  // namespace gw::test
