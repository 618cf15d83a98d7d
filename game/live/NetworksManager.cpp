#include "game/live/NetworksManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/net/JsonNode.h"
#include "engine/net/Url.h"
#include "engine/net/WebSocketClient.h"
#include "engine/root/Engine.h"
#include "game/foundation/CustomDebug.h"
#include "game/session/DatabaseManager.h"

namespace gushwell {
namespace {

// The configured base ends inside its query, where the uid belongs.
std::string SocketAddress(const std::string& url, const std::string& userUid, const std::string& accessToken,
                          const std::string& refreshToken) {
    return url + gw::Url::EscapeValue(userUid) + "&accessToken=" + gw::Url::EscapeValue(accessToken) +
           "&refreshToken=" + gw::Url::EscapeValue(refreshToken);
}

}  // namespace

void NetworksManager::Awake() { Claim(); }

void NetworksManager::Start() {
    if (IsCopy()) return;
    StartTask(FindDatabase());
}

gw::Task NetworksManager::FindDatabase() {
    co_await gw::WaitForSeconds(kFindDatabaseDelay);
    LookUpDatabase();
}

void NetworksManager::LookUpDatabase() {
    database = DatabaseManager::instance;
    holdsDatabase_ = static_cast<bool>(database);
}

void NetworksManager::Update() {
    if (IsCopy()) return;
    if (holdsDatabase_ && !database) ForgetDatabase();
    if (!ws) return;
    // A handler may replace the socket; this one stays alive until its
    // dispatch ends, and its handlers ignore whatever is left of it.
    const std::shared_ptr<gw::WebSocket> socket = ws;
    socket->DispatchEvents();
}

void NetworksManager::ForgetDatabase() {
    DropSocket();
    StopTask(cycle_);
    autoReconnect = false;
    database.Reset();
    holdsDatabase_ = false;
}

void NetworksManager::OnApplicationQuit() { DropSocket(); }

void NetworksManager::OnDestroy() {
    DropSocket();
    LongLived::OnDestroy();
}

void NetworksManager::ConnectServer(std::string url, std::string userUid, std::string accessToken,
                                    std::string refreshToken) {
    if (!database) LookUpDatabase();
    DropSocket();
    auto* client = gw::Engine::Current().GetSystem<gw::WebSocketClient>();
    if (!client) return;
    // Like API_HOST: an address that is no web-socket address opens nothing,
    // rather than failing and refreshing the token every minute. The log
    // names the key, never the value.
    if (!gw::Url::IsWebSocket(url)) {
        gw::Log::Warning("API_WSS is not a ws or wss address: the live channel is not opened");
        return;
    }
    ws = client->Create(SocketAddress(url, userUid, accessToken, refreshToken));
    const std::uint64_t id = ws->Id();
    ws->OnOpen([this, id] {
        if (IsCurrent(id)) OnSocketOpen();
    });
    ws->OnError([this, id](const std::string& text) {
        if (IsCurrent(id)) OnSocketError(text);
    });
    ws->OnClose([this, id](int) {
        if (IsCurrent(id)) OnSocketClose();
    });
    ws->OnMessage([this, id](const std::string& text) {
        if (IsCurrent(id)) OnSocketMessage(text);
    });
    ws->Connect();
}

void NetworksManager::DropSocket() {
    if (!ws) return;
    ws->Close();
    ws.reset();
}

// The four connection lines go to the engine's log itself, so the logging
// facade's switch does not silence them.
void NetworksManager::OnSocketOpen() {
    gw::Log::Info("Connection open!");
    autoReconnect = false;
}

void NetworksManager::OnSocketError(const std::string& text) {
    autoReconnect = false;
    gw::Log::Warning("Error! " + gw::EscapeControlCharacters(text));
}

void NetworksManager::OnSocketClose() {
    gw::Log::Info("Connection closed!");
    autoReconnect = true;
    if (instance.Is(this)) StartReconnectCycle();
}

void NetworksManager::OnSocketMessage(const std::string& text) {
    gw::Log::Info("OnMessage! " + gw::EscapeControlCharacters(text));
    const gw::JsonParseResult parsed = gw::JsonNode::Parse(text);
    if (!parsed.IsObject()) return;
    const gw::JsonNode type = parsed.root["data"]["type"];
    if (!type.IsString()) return;
    if (type.AsString() == "reconnect-ws") StartReconnectCycle();
    // A notice that comes before the session is known stays unacknowledged:
    // the server sends it again on the next pending-data request.
    if (type.AsString() == "deposit") {
        if (auto* session = database.Get()) session->RefreshBalance(parsed.root, true);
    }
}

void NetworksManager::StartReconnectCycle() {
    if (Reconnecting()) return;
    cycle_ = StartTask(ReconnectServer());
}

gw::Task NetworksManager::ReconnectServer() {
    do {
        co_await gw::WaitForSecondsRealtime(kReconnectDelay);
        if (auto* session = database.Get()) session->ReconectServer();
        co_await gw::WaitForSecondsRealtime(kReconnectPause);
    } while (autoReconnect);
}

void NetworksManager::GetPendingDeposite() { Send(kGetPendingData); }

void NetworksManager::PendingDepositeReceived() { Send(kPendingDataReceived); }

void NetworksManager::Send(const char* frame) {
    if (!ws || !ws->IsOpen()) return;
    CustomDebug::Log(frame);
    // A send that fails is dropped; the socket's own events tell of a broken link.
    ws->Send(frame);
}

void NetworksManager::DestroyObj() {
    StopTask(cycle_);
    if (!ws) {
        gw::Destroy(gameObject());
        return;
    }
    closing_ = std::move(ws);
    closing_->Close();
    StartTask(DestroyWhenClosed());
}

gw::Task NetworksManager::DestroyWhenClosed() {
    co_await gw::WaitUntil([this] { return closing_->State() == gw::WebSocketState::Closed; });
    gw::Destroy(gameObject());
}

}  // namespace gushwell
