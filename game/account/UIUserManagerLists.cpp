// The lists of the account panel: the rebuild every list reply gets, the
// payout, deposit, swap and swap-deposit histories, and the page dispatch of
// every page bar.
#include "engine/blueprint/Blueprint.h"
#include "engine/core/Objects.h"
#include "game/account/Pagination.h"
#include "game/account/UIConvertHistory.h"
#include "game/account/UIReference.h"
#include "game/account/UIUserManager.h"
#include "game/account/UiEdits.h"
#include "game/foundation/SoundManager.h"
#include "game/session/DatabaseManager.h"

namespace gushwell {
namespace {

// A history row: amount, date, transaction id and (payouts only) status.
void FillHistory(gw::GameObject& row, const gw::JsonNode& element, const char* idKey, bool withStatus) {
    // idKey names the field holding the transaction id, since payouts keep it under "txHash" and
    // the deposit lists under "txId". Without a status the row gets an empty string, which
    // edit::ShowStatus takes as "leave the marks alone".
    if (auto* history = row.GetComponent<UIReference>())
        history->SetShowData(element["amount"].AsFloat(), element["createdAt"].AsString(), element[idKey].AsString(),
                             withStatus ? element["status"].AsString() : std::string());
}

}  // namespace

// Replaces the whole list on each reply: old rows go, the page bar and the empty mark are set,
// then one row is built per element and handed to the caller's fill. Nothing is merged with the
// previous page, so a reply has to hold the full page to be shown.
void UIUserManager::RebuildList(const gw::Ref<gw::GameObject>& container, const gw::Prefab& row,
                                const gw::Ref<gw::GameObject>& empty, const gw::Ref<Pagination>& bar,
                                const gw::JsonNode& list, const gw::JsonNode& meta, const RowFill& fill) {
    auto* parent = container.Get();
    if (parent)
        for (const auto& child : parent->children()) gw::Destroy(child.get());
    // The bar is set before the early return below, so it follows the reply even when the
    // container is gone or the list is no array.
    if (auto* pages = bar.Get()) pages->Setup(meta["totalPage"].AsInt(), meta["page"].AsInt());
    // A reply that is no array counts as empty, just like an array of size 0.
    edit::Show(empty, !list.IsArray() || list.Size() == 0);
    if (!parent || !list.IsArray()) return;
    int position = 0;
    // The position moves on only when a row was really built, so numbering has no gaps: if the
    // second of three rows fails to build, the third is filled with position 1.
    for (const gw::JsonNode element : list)
        if (auto* built = gw::Blueprint::Instantiate(row, parent)) fill(*built, element, position++);
}

void UIUserManager::SetPayoutHistory(const gw::JsonNode& historyData, const gw::JsonNode& meta) {
    // Payouts are the one history here that passes a status to its rows.
    RebuildList(contenPayoutHistory, rowPayoutHistory, noMessagePayout, paginationListPayout, historyData, meta,
                [](gw::GameObject& row, const gw::JsonNode& e, int) { FillHistory(row, e, "txHash", true); });
}

void UIUserManager::SetDepositHistory(const gw::JsonNode& depositData, const gw::JsonNode& meta) {
    RebuildList(contenDepositHistory, rowDepositHistory, noMessageDeposit, paginationListDeposit, depositData, meta,
                [](gw::GameObject& row, const gw::JsonNode& e, int) { FillHistory(row, e, "txId", false); });
}

void UIUserManager::SetConvertHistory(const gw::JsonNode& historyData, const gw::JsonNode& meta) {
    RebuildList(contenConvertHistory, rowConvertHistory, noHistoryConvert, paginationListConvert, historyData, meta,
                [](gw::GameObject& row, const gw::JsonNode& e, int) {
                    // A swap has two amounts and a fee but no transaction id, so its rows use
                    // their own component instead of FillHistory.
                    if (auto* swap = row.GetComponent<UIConvertHistory>())
                        swap->SetShowData(e["createdAt"].AsString(), e["amountIn"].AsFloat(),
                                          e["amountOut"].AsFloat(), e["fee"].AsFloat());
                });
}

void UIUserManager::SetConvertDepoHistory(const gw::JsonNode& historyData, const gw::JsonNode& meta) {
    RebuildList(contenConvertDepoHistory, rowConvertDepoHistory, noHistoryDepoConvert, paginationListConvertDepo,
                historyData, meta,
                [](gw::GameObject& row, const gw::JsonNode& e, int) { FillHistory(row, e, "txId", false); });
}

// Serves every page bar: selectPagination says which list the bar belongs to, and pageNow counts
// from 1. Only the lower bound is checked here. The reply later rebuilds that list through
// RebuildList, which also sets the bar anew.
void UIUserManager::SelectPagePagination(int32_t pageNow, PaginationFor selectPagination) {
    // A bar without pages (no meta, or none) never asks for page 0.
    if (pageNow < 1) return;
    // A refused page number stays silent, while a valid one clicks even if there is no session to
    // ask.
    SoundManager::Play(&SoundManager::ButtonMainGame);
    auto* session = data.Get();
    if (!session) return;
    // Each case pairs a request with the bar of the same list, so the page size matches the one
    // used for page 1. A new PaginationFor value needs its own case, or its bar would click and
    // fetch nothing.
    switch (selectPagination) {
        case PaginationFor::Inbox:
            session->GetListMessage(pageNow, Pagination::LimitOf(paginationListMessage));
            break;
        case PaginationFor::Deposit_History:
            session->GetDepositHistory(pageNow, Pagination::LimitOf(paginationListDeposit));
            break;
        case PaginationFor::Payout_History:
            session->GetPayoutsHistory(pageNow, Pagination::LimitOf(paginationListPayout));
            break;
        case PaginationFor::Referral_History:
            session->GetListReferral(pageNow, Pagination::LimitOf(paginationListReferral));
            break;
        case PaginationFor::Convert_History:
            session->GetHistoryConvert(pageNow, Pagination::LimitOf(paginationListConvert));
            break;
        case PaginationFor::ConvertDepo_History:
            session->GetHistoryConvertDepo(pageNow, Pagination::LimitOf(paginationListConvertDepo));
            break;
    }
}

}  // namespace gushwell
