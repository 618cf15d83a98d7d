// What the live channel asks of the session: a fresh token and a new socket
// (its reconnection cycle), and a deposit notice applied.
#include "engine/tasks/Task.h"
#include "game/account/UIUserManager.h"
#include "game/foundation/ToScreen.h"
#include "game/live/NetworksManager.h"
#include "game/session/DatabaseManager.h"

namespace gushwell {

void DatabaseManager::ReconectServer() { StartTask(WaitReconnectServer()); }

gw::Task DatabaseManager::WaitReconnectServer() {
    JoinTokenRefresh();
    co_await gw::WaitForSeconds(0.3);
    co_await gw::WaitWhile([this] { return isRefreshToken; });
    if (isRefreshTokenSucces) ConnectLiveChannel();
}

void DatabaseManager::ConnectLiveChannel() {
    ToScreen(&NetworksManager::ConnectServer, APIWss, uid, AccesToken, RefreshToken);
}

void DatabaseManager::RefreshBalance(const gw::JsonNode& dataBalance, bool fromDeposit) {
    const gw::JsonNode data = dataBalance["data"];
    if (fromDeposit) {
        // The notice's own amount rises; the panel shows only a positive one.
        ToScreen(&UIUserManager::AddUIBalanceUSDTAnim, data["amount"].AsFloat());
        ToScreen(&UIUserManager::SuccessDeposit);
        // The acknowledgement goes out before the balance is stored, also
        // without an account panel, and also when the notice carries no balance.
        ToScreen(&NetworksManager::PendingDepositeReceived);
    }
    TakeBalance(data["currentBalance"], balanceUSDC);
    ToScreen(&UIUserManager::RefreshUIBalanceShop);
}

}  // namespace gushwell
