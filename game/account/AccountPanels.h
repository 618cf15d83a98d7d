#pragma once
// The account panel's blueprints, one function each: the header on the map
// and in every field (the username, both balances with their "+" amounts,
// and AccountButton), the panel with its tabs and pages, the demo notice,
// the success panels and the deletion's confirmation, and a page bar. The
// map scene and the field family place Screen(); the list rows are
// AccountRows.
//
//   Canvas/UIUserManager/Header/AccountButton, .../Header/gwelBox/gwelBalance
//   Canvas/UIUserManager/accountPanel/Tabs/<the page's handler> (ProfileTab for the profile)
//   Canvas/UIUserManager/accountPanel/Pages/<page>/<control>
//   Canvas/UIUserManager/accountPanel/Pages/swapPage/SwapTabs/<tab>, .../swapPage/SwapPages/<page>/<control>
//   Canvas/UIUserManager/demoPanel/CloseDemoPanel, successPayout/..., successDeposit/..., messagePanel/...
#include <memory>
#include <string>
#include <vector>

#include "engine/blueprint/Node.h"
#include "engine/ui/Sprite.h"
#include "game/account/Pagination.h"

namespace gushwell {

class AccountPanels {
public:
    // A page of the panel with the tab that opens it. The next pages are
    // entries added to Pages(); the tabs fill the grid's second line.
    struct Page {
        gw::Node tab;
        gw::Node page;
    };

    // The controller "UIUserManager" with the header and every panel.
    static gw::Node Screen();
    static std::vector<Page> Pages();

    static gw::Node Header();
    static gw::Node AccountPanel(std::vector<Page> pages);
    static gw::Node ProfilePage();
    static gw::Node PayoutPage();
    static gw::Node DepositPage();
    static gw::Node PayoutHistoryPage();
    static gw::Node DepositHistoryPage();
    // The swap page with its own tabs: the swap, the swap deposit and both histories.
    static gw::Node SwapPage();
    static gw::Node InboxPage();
    static gw::Node ReferralPage();
    // The events list, and an event's detail page in its place.
    static gw::Node EventsPage();
    // The rewards with their own tabs: the rewards and the redemption history.
    static gw::Node RewardsPage();
    static gw::Node DemoPanel();
    static gw::Node SuccessPayoutPanel();
    static gw::Node SuccessDepositPanel();
    static gw::Node DeleteAccountPanel();
    static gw::Node SuccessDepositUSDTPanel();
    // An opened message with its attachment's claim, and the claim's two pop-ups.
    static gw::Node MessagePanel();
    static gw::Node SuccessClaimInboxPanel();
    static gw::Node SuccessClaimInboxGiveawayPanel();
    // A reward's wallet entry, and the redemption's confirmation.
    static gw::Node InputWalletReedemPanel();
    static gw::Node ConfirmReedemPanel();
    // The seven page buttons with first, previous, next and last, for `list`,
    // asking `limitPerPage` rows a page.
    static gw::Node PageBar(std::string name, PaginationFor list, int limitPerPage);

    // The page buttons' pictures: their own, and the current page's.
    static std::shared_ptr<const gw::Sprite> PageSprite();
    static std::shared_ptr<const gw::Sprite> CurrentPageSprite();

    // Rows a page of the payout and of the deposit history.
    static constexpr int kHistoryPageSize = 6;
    // Rows a page of the other paged lists, as many as their lists show.
    static constexpr int kConvertPageSize = 5;
    static constexpr int kConvertDepoPageSize = 6;
    static constexpr int kInboxPageSize = 5;
    static constexpr int kReferralPageSize = 8;
};

}  // namespace gushwell
