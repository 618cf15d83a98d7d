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
//   Canvas/UIUserManager/demoPanel/CloseDemoPanel, successPayout/..., successDeposit/...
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
    static gw::Node DemoPanel();
    static gw::Node SuccessPayoutPanel();
    static gw::Node SuccessDepositPanel();
    static gw::Node DeleteAccountPanel();
    // The seven page buttons with first, previous, next and last, for `list`,
    // asking `limitPerPage` rows a page.
    static gw::Node PageBar(std::string name, PaginationFor list, int limitPerPage);

    // The page buttons' pictures: their own, and the current page's.
    static std::shared_ptr<const gw::Sprite> PageSprite();
    static std::shared_ptr<const gw::Sprite> CurrentPageSprite();

    // Rows a page of the payout and of the deposit history.
    static constexpr int kHistoryPageSize = 6;
};

}  // namespace gushwell
