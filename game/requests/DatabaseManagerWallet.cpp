// Payouts and deposits: the payout settings (fee per network, tax), the TOTP
// binding data, the payout itself, the payout history, the deposit check,
// the deposit history and the watch of a deposit address.
#include <string>
#include <utility>

#include "engine/net/Url.h"
#include "game/account/UIUserManager.h"
#include "game/foundation/ToScreen.h"
#include "game/requests/DemoNotice.h"
#include "game/session/DatabaseManager.h"

namespace gushwell {
namespace {

std::string Page(int pageNow, int limitPerPage) {
    return "?page=" + std::to_string(pageNow) + "&limit=" + std::to_string(limitPerPage);
}

// The settings entry of a network's fee; none for any other network.
int FeeEntryOf(const std::string& network) {
    if (network == "SOL") return 2;
    if (network == "ARB") return 3;
    if (network == "BSC") return 4;
    return -1;
}

}  // namespace

void DatabaseManager::GetNetworkFee() {
    if (Front(ShowDemoNotice)) StartTask(WaitGetNetworkFee());
}

gw::Task DatabaseManager::WaitGetNetworkFee() {
    ApiCall call = ApiCall::Get("cashouts/setting/").Handles401();
    call.onSuccess = [this](const gw::JsonNode& reply) {
        // The entries by position; a missing one reads as 0.
        const gw::JsonNode entries = reply["data"];
        // Every network's fee is in the reply: the one taken is that of the network chosen now.
        if (const int entry = FeeEntryOf(network); entry >= 0) {
            networkFee = entries[entry]["value"].AsFloat();
            networkFeeFor = network;
        }
        const float percent = entries[1]["value"].AsFloat() / 100.0f;
        taxPayout = balanceGwelUSDC * static_cast<double>(percent);
        ToScreen(&UIUserManager::RefreshUIBalance);
    };
    co_await Request(std::move(call));
}

void DatabaseManager::GetBindTOTP() {
    if (Front(ShowDemoNotice)) StartTask(WaitGetBindTOTP());
}

gw::Task DatabaseManager::WaitGetBindTOTP() {
    // The reply carries the authenticator key: only a failure's body is logged.
    ApiCall call = ApiCall::Get("users/bind/totp").Handles401().Logs(ReplyLog::Failures);
    call.onSuccess = [](const gw::JsonNode& reply) {
        ToScreen(&UIUserManager::SetCashoutTOTPData, reply["data"]);
    };
    co_await Request(std::move(call));
}

void DatabaseManager::CreatePayoutsBalance(std::string walletPayout, std::string memoPayout, std::string totp) {
    // The network is the one chosen now, kept for the repeat after a token refresh too.
    if (Front(ShowDemoNotice))
        StartTask(WaitCreatePayouts(std::move(walletPayout), std::move(memoPayout), network, std::move(totp)));
}

gw::Task DatabaseManager::WaitCreatePayouts(std::string walletPayout, std::string memoPayout, std::string network,
                                            std::string totp) {
    // No amount: a payout takes the whole game balance.
    ApiCall call = ApiCall::Post("cashouts/v5", {{"walletAddress", walletPayout},
                                                 {"network", network},
                                                 {"memo", memoPayout},
                                                 {"totp", totp}})
                       .Handles401();
    call.onSuccess = [this](const gw::JsonNode&) {
        // The server paid the balance out: zero, whether or not a panel shows it.
        balanceGwelUSDC = 0;
        ToScreen(&UIUserManager::ResetMaxCashout);
        ToScreen(&UIUserManager::RefreshUIBalance);
        ToScreen(&UIUserManager::SuccessPayout);
    };
    co_await Request(std::move(call));
}

void DatabaseManager::GetPayoutsHistory(int pageNow, int limitPerPage) {
    if (Front(ShowDemoNotice)) StartTask(WaitGetPayoutsHistory(pageNow, limitPerPage));
}

gw::Task DatabaseManager::WaitGetPayoutsHistory(int pageNow, int limitPerPage) {
    ApiCall call = ApiCall::Get("cashouts/history/" + Page(pageNow, limitPerPage)).Handles401();
    call.onSuccess = [](const gw::JsonNode& reply) {
        ToScreen(&UIUserManager::SetPayoutHistory, reply["data"], reply["meta"]);
    };
    co_await Request(std::move(call));
}

void DatabaseManager::DepositUSDTAuto(std::string network) {
    if (Front(ShowDemoNotice)) StartTask(WaitDepositUSDTAuto(std::move(network)));
}

gw::Task DatabaseManager::WaitDepositUSDTAuto(std::string network) {
    const std::string net = gw::Url::EscapeValue(network);
    ApiCall call = ApiCall::Post("deposit/v5/" + net + "?network=" + net).Handles401();
    call.onSuccess = [this](const gw::JsonNode& reply) {
        // The balance the server confirmed is kept whether or not a panel shows it.
        const gw::JsonNode current = reply["data"]["currentBalance"];
        const float difference = current.IsNumber() ? static_cast<float>(current.AsDouble() - balanceUSDC) : 0;
        ToScreen(&UIUserManager::AddUIBalanceUSDTAnim, difference);
        if (current.IsNumber()) balanceUSDC = current.AsDouble();
        ToScreen(&UIUserManager::RefreshUIBalanceShop);
        ToScreen(&UIUserManager::SuccessDeposit);
    };
    co_await Request(std::move(call));
}

void DatabaseManager::GetDepositHistory(int pageNow, int limitPerPage) {
    if (Front(ShowDemoNotice)) StartTask(WaitGetDepositHistory(pageNow, limitPerPage));
}

gw::Task DatabaseManager::WaitGetDepositHistory(int pageNow, int limitPerPage) {
    ApiCall call = ApiCall::Get("deposit/" + Page(pageNow, limitPerPage)).Handles401();
    call.onSuccess = [](const gw::JsonNode& reply) {
        ToScreen(&UIUserManager::SetDepositHistory, reply["data"], reply["meta"]);
    };
    co_await Request(std::move(call));
}

void DatabaseManager::ListenerDeposit(std::string network) {
    if (Front(ShowDemoNotice)) StartTask(WaitListenerDeposit(std::move(network)));
}

gw::Task DatabaseManager::WaitListenerDeposit(std::string network) {
    // Deposits the server then credits arrive on the live channel.
    ApiCall call = ApiCall::Post("deposit/v5/start-listener/?network=" + gw::Url::EscapeValue(network)).Handles401();
    co_await Request(std::move(call));
}

}  // namespace gushwell
