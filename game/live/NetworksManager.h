#pragma once
// The deposit live channel: the client's one web socket to the game server
// while a player is signed in. The server announces credited deposits on it
// ("deposit", applied by DatabaseManager::RefreshBalance and acknowledged)
// and asks for a fresh token ("reconnect-ws"); the client asks for the
// deposits still pending. A closed socket starts a reconnection cycle: 5 s,
// a token refresh through the session, a new socket, 60 s, again while the
// socket stays closed. At most one cycle runs at a time.
//
// Long-lived, placed in the login scene. The socket belongs to the session
// it was opened for: when that session object is gone, the socket is closed
// and the cycle ended. The address carries both tokens: it is never logged.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/net/WebSocket.h"
#include "engine/tasks/Task.h"
#include "game/foundation/LongLived.h"

namespace gushwell {

class DatabaseManager;

class NetworksManager : public LongLived<NetworksManager> {
public:
    static constexpr double kFindDatabaseDelay = 0.5;  // scaled time
    static constexpr double kReconnectDelay = 5;       // real time
    static constexpr double kReconnectPause = 60;      // real time
    static constexpr const char* kGetPendingData = R"({"request":"get-pending-data"})";
    static constexpr const char* kPendingDataReceived = R"({"request":"pending-data-received"})";

    // The session object: looked up 0.5 s after the first frame and by
    // ConnectServer when absent; forgotten when it is destroyed.
    gw::Ref<DatabaseManager> database;
    // The current socket; absent until the first ConnectServer.
    std::shared_ptr<gw::WebSocket> ws;
    // On after a close event, off after an open or an error event: a
    // reconnection cycle goes on while it is on.
    bool autoReconnect = false;

    void Awake() override;
    void Start() override;
    // The session check, then the socket's events.
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // Closes the socket held (its events are ignored from then on) and opens
    // one at `url` followed by the user uid and both tokens, each
    // percent-encoded. Returns at once; the outcome arrives as events.
    void ConnectServer(std::string url, std::string userUid, std::string accessToken, std::string refreshToken);
    // Asks for the deposits not yet acknowledged; sent only while the socket is open.
    void GetPendingDeposite();
    // Acknowledges the deposit just applied; sent only while the socket is open.
    void PendingDepositeReceived();
    // Closes the socket and, once that has completed, destroys this object.
    void DestroyObj();

    bool Reconnecting() const { return cycle_.IsRunning(); }

private:
    gw::Task FindDatabase();
    void LookUpDatabase();
    // The session object held has been destroyed: its socket and cycle end with it.
    void ForgetDatabase();

    void OnSocketOpen();
    void OnSocketError(const std::string& text);
    void OnSocketClose();
    void OnSocketMessage(const std::string& text);
    bool IsCurrent(std::uint64_t socketId) const { return ws && ws->Id() == socketId; }

    void StartReconnectCycle();
    gw::Task ReconnectServer();
    void Send(const char* frame);
    // Closes the current socket and lets it go: none of its events reach the channel.
    void DropSocket();
    gw::Task DestroyWhenClosed();

    bool holdsDatabase_ = false;
    gw::TaskHandle cycle_;
    // The socket DestroyObj waits for.
    std::shared_ptr<gw::WebSocket> closing_;
};

}  // namespace gushwell
