// The swap: the opening chain (swap balance with the deposit addresses, the
// fee, the price pair), the swap of the whole swap balance, the check for a
// swap deposit on one network, and the histories of swaps and swap deposits.
#include <string>
#include <utility>

#include "engine/net/Url.h"
#include "game/account/UIUserManager.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/ToScreen.h"
#include "game/requests/DemoNotice.h"
#include "game/session/DatabaseManager.h"

namespace gushwell {
namespace {

// Builds the opening of a query string, so page 2 with 10 rows gives "?page=2&limit=10". It brings
// its own "?", so it has to come straight after the path, and further parameters follow with "&",
// as in WaitGetHistoryConvert.
std::string Page(int pageNow, int limitPerPage) {
    return "?page=" + std::to_string(pageNow) + "&limit=" + std::to_string(limitPerPage);
}

}  // namespace

// First link of the opening chain. Each later link is started from the success handler of the one
// before, so a failed request ends the chain there. A guest gets the demo notice and no request is
// started.
void DatabaseManager::GetBalanceSwap() {
    if (Front(ShowDemoNotice)) StartTask(WaitGetBalanceSwap());
}

gw::Task DatabaseManager::WaitGetBalanceSwap() {
    // The loading panel is passed on by the two chain calls whose success handler starts another
    // request. WaitGetPriceSwap, the last link, goes without that setting.
    ApiCall call = ApiCall::Get("swap/balance?ticker=USDC").Handles401().PassesLoadingPanelOnSuccess();
    call.onSuccess = [this](const gw::JsonNode& reply) {
        const gw::JsonNode data = reply["data"];
        // The balance and the deposit addresses are stored before the fee is asked for, so they
        // are kept even when a later link fails.
        TakeBalance(data["swapBalance"], balanceusdt);
        walletSwapNetwork = data["wallet"];
        GetFeeSwap();
    };
    co_await Request(std::move(call));
}

void DatabaseManager::GetFeeSwap() {
    if (Front(ShowDemoNotice)) StartTask(WaitGetFeeSwap());
}

// Only stores the fee and moves on. Nothing is redrawn here, because the price is still to come.
gw::Task DatabaseManager::WaitGetFeeSwap() {
    ApiCall call = ApiCall::Get("swap/fees").Handles401().PassesLoadingPanelOnSuccess();
    call.onSuccess = [this](const gw::JsonNode& reply) {
        // The first entry's value; an empty list reads as 0.
        feeSwap = reply["data"][0]["value"].AsFloat();
        GetPriceSwap();
    };
    co_await Request(std::move(call));
}

void DatabaseManager::GetPriceSwap() {
    if (Front(ShowDemoNotice)) StartTask(WaitGetPriceSwap());
}

// Last link, and the only one that redraws the swap screen, once balance, fee and price are all in
// place. If an earlier link fails, the values already stored stay undrawn by this chain.
gw::Task DatabaseManager::WaitGetPriceSwap() {
    ApiCall call = ApiCall::Get("swap/price").Handles401();
    call.onSuccess = [this](const gw::JsonNode& reply) {
        pricePair = reply["data"]["price"];
        ToScreen(&UIUserManager::RefreshUISwap);
    };
    co_await Request(std::move(call));
}

void DatabaseManager::SwapUSDTBalance() {
    if (Front(ShowDemoNotice)) StartTask(WaitSwapUSDTBalance());
}

gw::Task DatabaseManager::WaitSwapUSDTBalance() {
    // No amount: the whole swap balance is converted.
    ApiCall call = ApiCall::Post("swap").Handles401();
    // Both balances are updated before the first redraw, so no screen is drawn with one side of
    // the swap old and the other new. The USDC side comes from the reply, while the swap balance
    // is simply set to 0, as the whole of it was converted.
    call.onSuccess = [this](const gw::JsonNode& reply) {
        TakeBalance(reply["data"]["currentBalance"], balanceUSDC);
        balanceusdt = 0;
        ToScreen(&UIUserManager::RefreshUIBalance);
        // The shop balance the swap changed is redrawn too.
        ToScreen(&UIUserManager::RefreshUIBalanceShop);
        ToScreen(&UIUserManager::RefreshUISwap);
        SetShowInformation(reply["message"].AsString());
        SoundManager::Play(&SoundManager::success);
    };
    co_await Request(std::move(call));
}

void DatabaseManager::DepositUSDTSwap(std::string network) {
    if (Front(ShowDemoNotice)) StartTask(WaitDepositUSDTSwap(std::move(network)));
}

// The network is taken by value because a coroutine can outlive its caller's arguments; a
// reference parameter could dangle after the first suspension.
gw::Task DatabaseManager::WaitDepositUSDTSwap(std::string network) {
    // The network is joined on as the last segment of the path, so it is escaped first.
    ApiCall call = ApiCall::Get("swap/balance/deposit/check/" + gw::Url::EscapeValue(network)).Handles401();
    call.onSuccess = [this](const gw::JsonNode& reply) {
        // The balance the server confirmed is kept whether or not a panel shows it.
        TakeBalance(reply["data"]["swapBalance"], balanceusdt);
        ToScreen(&UIUserManager::RefreshUISwap);
        ToScreen(&UIUserManager::SuccessDepositUSDT);
    };
    co_await Request(std::move(call));
}

void DatabaseManager::GetHistoryConvert(int pageNow, int limitPerPage) {
    if (Front(ShowDemoNotice)) StartTask(WaitGetHistoryConvert(pageNow, limitPerPage));
}

gw::Task DatabaseManager::WaitGetHistoryConvert(int pageNow, int limitPerPage) {
    // Asks for the newest swaps first. The sort parameters come after Page, which has already
    // opened the query.
    ApiCall call = ApiCall::Get("swap/history" + Page(pageNow, limitPerPage) + "&sort=createdAt&order=DESC")
                       .Handles440()
                       .Handles401();
    // The rows and the paging data go straight to the panel and nothing is kept in the session, so
    // a page is requested again each time it is wanted.
    call.onSuccess = [](const gw::JsonNode& reply) {
        ToScreen(&UIUserManager::SetConvertHistory, reply["data"], reply["meta"]);
    };
    co_await Request(std::move(call));
}

void DatabaseManager::GetHistoryConvertDepo(int pageNow, int limitPerPage) {
    if (Front(ShowDemoNotice)) StartTask(WaitGetHistoryConvertDepo(pageNow, limitPerPage));
}

// Unlike the swap history, this names no sort order, so the order of the rows is the server's own.
gw::Task DatabaseManager::WaitGetHistoryConvertDepo(int pageNow, int limitPerPage) {
    ApiCall call = ApiCall::Get("swap/deposit-history" + Page(pageNow, limitPerPage)).Handles440().Handles401();
    call.onSuccess = [](const gw::JsonNode& reply) {
        ToScreen(&UIUserManager::SetConvertDepoHistory, reply["data"], reply["meta"]);
    };
    co_await Request(std::move(call));
}

}  // namespace gushwell
