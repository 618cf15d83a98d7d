#pragma once
// The page bar under each paged list of the account panel: seven page
// buttons showing a window of page numbers with ellipses, the current page
// highlighted, and first, previous, next and last. A tap redraws the bar for
// the target page at once and asks the account panel for that page; the
// reply's page record sets it again (Setup).
//
//   T <= 7:        1 2 ... T (the other buttons hidden)
//   p <= 4:        1 2 3 4 5 ... T
//   5 <= p <= T-4: 1 ... p-1 p p+1 ... T
//   p >= T-3:      1 ... T-4 T-3 T-2 T-1 T
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/blueprint/Node.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"

namespace gushwell {

class PageButton;

// The paged list that a bar serves.
enum class PaginationFor : int32_t {
    Inbox = 0,
    Deposit_History = 1,
    Payout_History = 2,
    Referral_History = 3,
    Convert_History = 4,
    ConvertDepo_History = 5,
};

class Pagination : public gw::Component {
public:
    static constexpr int kButtons = 7;

    PaginationFor SelectPagination = PaginationFor::Inbox;
    int32_t totalPage = 1;
    int32_t pageNow = 1;
    int32_t limitPerPage = 10;
    gw::Ref<gw::GameObject> pageButtonPanel;
    std::vector<gw::Ref<PageButton>> pageButtons;
    std::shared_ptr<const gw::Sprite> selectImg;

    static auto BlueprintFields() {
        using C = Pagination;
        return std::tuple(GW_FIELD(C, pageButtonPanel), GW_FIELD(C, pageButtons), GW_FIELD(C, selectImg));
    }

    // The page size a list asks with: its bar's, or 10 without one.
    static int32_t LimitOf(const gw::Ref<Pagination>& bar) { return bar ? bar->limitPerPage : 10; }

    // The bar starts hidden (unless a reply has set it up already).
    void Start() override;

    // After every reply of the list, with its meta's totalPage and page. A
    // page outside 1..T is shown as the nearest one.
    void Setup(int32_t _totalPage, int32_t _pageNow);
    // The bar redrawn from the page it shows to the target, relabelling only
    // the buttons its rules name (each rule applied is logged).
    void SelectPage(int32_t index);

    // Handlers bound to the bar's controls.
    void FirstPage();
    void PrevPage();
    void NextPage();
    void LastPage();
    // A page button's tap.
    void ButtonPage(PageButton& button);

private:
    void InitPage();
    PageButton* ButtonAt(int i) const;
    void Label(int i, int page);
    void Ellipsis(int i);
    // Asks the account panel for a page of this bar's list.
    void Ask(int32_t page) const;

    bool setUp_ = false;
};

}  // namespace gushwell
