// The swap page: the swap balance converted whole into GWEL with its fee and
// the price line that alternates its direction, MAX, the swap deposit
// address of the chosen network and its check, and the two histories' first
// pages (their lists are rebuilt with the others, in UIUserManagerLists.cpp).
#include <string>

#include "engine/text/NumberFormat.h"
#include "game/account/UIUserManager.h"
#include "game/account/UiEdits.h"
#include "game/foundation/SoundManager.h"
#include "game/session/DatabaseManager.h"

namespace gushwell {

using edit::Show;
using edit::Write;

namespace {

void Click() { SoundManager::Play(&SoundManager::ButtonMainGame); }

// A drop-down set from code tells nobody, so no second fetch chain starts.
void ShowChoice(const gw::Ref<gw::Dropdown>& dropdown, int index) {
    if (auto* d = dropdown.Get()) d->SetValueWithoutNotify(index);
}

}  // namespace

std::string UIUserManager::SwapNetworkOf(int index) {
    if (index == 0) return "BSC";
    if (index == 1) return "ARB";
    return "SOL";
}

void UIUserManager::ShowSwapNetwork(int index) {
    const std::string chosen = SwapNetworkOf(index);
    if (chosen != networks) {
        Write(walletUSDTDepoTrunc, "");
        Write(walletUSDTDepo, "");
    }
    networks = chosen;
    ShowChoice(networkConvert, index);
    ShowChoice(networkDeposit, index);
}

void UIUserManager::ButtonOpenConvert() {
    ResetUISwap();
    // The page opens on BSC, its network reset together with its drop-downs.
    ShowSwapNetwork(0);
    if (auto* session = data.Get()) session->GetBalanceSwap();
    Click();
}

void UIUserManager::SetNetworkConvertButton(int network) {
    ShowSwapNetwork(network);
    // One fetch at a time; its refresh shows the new network's address.
    if (getBalance) return;
    ResetUISwap();
    if (auto* session = data.Get()) session->GetBalanceSwap();
    getBalance = true;
    Click();
}

void UIUserManager::SwapPriceButton() {
    auto* session = data.Get();
    if (!session) return;
    const gw::JsonNode pair = session->pricePair[isUSDTPrice ? "pair1" : "pair2"];
    const std::string usdc = gw::NumberFormat::General(pair["usdc"].AsDouble()) + " USDC";
    const std::string gwel = gw::NumberFormat::General(pair["gwel"].AsDouble()) + " GWEL";
    Write(price1, isUSDTPrice ? usdc : gwel);
    Write(price2, isUSDTPrice ? gwel : usdc);
    isUSDTPrice = !isUSDTPrice;
}

void UIUserManager::MaxInputSwapButton() {
    Click();
    auto* session = data.Get();
    if (!session || !(session->balanceusdt > 0)) return;
    Show(maxSwapDisable, true);
    SwapPriceButton();
    Write(calculationBalance, FormatBalance(session->balanceusdt));
    // What the whole balance buys, less the fee's percent of it.
    const double bought = session->balanceusdt * session->pricePair["pair1"]["gwel"].AsDouble();
    const float share = session->feeSwap / -100.0f;
    Write(returnBalance, FormatBalance(bought + bought * share));
    Show(convertSwapDisable, false);
}

void UIUserManager::ConvertUSDTButton() {
    Click();
    if (auto* session = data.Get()) session->SwapUSDTBalance();
}

void UIUserManager::DepositCheckUSDTButton() {
    Click();
    if (auto* session = data.Get()) session->DepositUSDTSwap(networks);
}

void UIUserManager::ButtonHistoryConvert() {
    Click();
    if (auto* session = data.Get()) session->GetHistoryConvert(1, Pagination::LimitOf(paginationListConvert));
}

void UIUserManager::ButtonHistoryConvertDepo() {
    Click();
    if (auto* session = data.Get()) session->GetHistoryConvertDepo(1, Pagination::LimitOf(paginationListConvertDepo));
}

void UIUserManager::ResetUISwap() {
    Show(maxSwapDisable, false);
    Show(convertSwapDisable, true);
    Write(price1, "");
    Write(price2, "");
    Write(calculationBalance, "0");
    Write(returnBalance, "0");
}

void UIUserManager::RefreshUISwap() {
    getBalance = false;
    auto* session = data.Get();
    if (!session) return;
    Write(balanceUSDT, FormatBalance(session->balanceusdt) + " USDT");
    Write(feeSwap, gw::NumberFormat::General(session->feeSwap) + "%");
    Write(balanceGwel, FormatBalance(session->GetGwelUSDT()) + " GWEL");
    Write(balanceUSDTDepoLabel, FormatBalance(session->balanceusdt));
    if (auto* exact = balanceUSDTDepo.Get()) {
        exact->SetOptionText(0, gw::NumberFormat::General(session->balanceusdt));
        exact->RefreshShownValue();
    }
    // The address of the network shown; none listed for it shows none.
    std::string address;
    for (const gw::JsonNode entry : session->walletSwapNetwork)
        if (entry["network"].AsString() == networks) {
            address = entry["walletAddress"].AsString();
            break;
        }
    Write(walletUSDTDepoTrunc, TruncateAndCenter(address, 13));
    Write(walletUSDTDepo, address);
    ResetUISwap();
    SwapPriceButton();
}

void UIUserManager::SuccessDepositUSDT() {
    SoundManager::Play(&SoundManager::success);
    if (auto* session = data.Get()) Write(successDepositUSDTText, FormatBalance(session->balanceusdt) + " USDT");
    Show(successDepositUSDT, true);
}

}  // namespace gushwell
