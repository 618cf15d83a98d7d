// The page bar: the window of pages it shows for every page count and
// current page, the same window reached at once by every tap a player can
// make on it, and the bar that shows nothing for a list without pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/blueprint/Blueprint.h"
#include "engine/core/Log.h"
#include "engine/host/TestDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/account/AccountPanels.h"
#include "game/account/PageButton.h"
#include "game/account/Pagination.h"

using namespace gushwell;
using gw::Node;

namespace {

// The window of page p out of t pages, as the player reads it: the shown
// buttons' labels, the current one in brackets.
std::string Expected(int t, int p) {
    std::vector<std::string> labels;
    if (t <= 7) {
        for (int k = 1; k <= t; ++k) labels.push_back(std::to_string(k));
    } else if (p <= 4) {
        labels = {"1", "2", "3", "4", "5", "...", std::to_string(t)};
    } else if (p <= t - 4) {
        labels = {"1", "...", std::to_string(p - 1), std::to_string(p), std::to_string(p + 1), "...", std::to_string(t)};
    } else {
        labels = {"1", "..."};
        for (int k = t - 4; k <= t; ++k) labels.push_back(std::to_string(k));
    }
    std::string out;
    for (const auto& l : labels) out += (out.empty() ? "" : " ") + (l == std::to_string(p) ? "[" + l + "]" : l);
    return out;
}

struct PageBar : ::testing::Test {
    gw::TestDriver driver;
    Pagination* bar = nullptr;

    void SetUp() override {
        gw::BuildContext::TakeProblems();
        auto* canvas = gw::Blueprint::Build(
            Node::Element("Canvas", gw::UiRect{}, {AccountPanels::PageBar("bar", PaginationFor::Payout_History, 6)})
                .With<gw::Canvas>());
        ASSERT_EQ(gw::BuildContext::TakeProblems(), std::vector<std::string>{});
        bar = canvas->Find("bar")->GetComponent<Pagination>();
        driver.Frames(1);
    }

    // What the bar shows now.
    std::string Shown() const {
        std::string out;
        for (const auto& ref : bar->pageButtons) {
            const PageButton* b = ref.Get();
            if (!b->gameObject()->activeSelf()) continue;
            const std::string label = b->indexNumber->text();
            const bool current = b->gameObject()->GetComponent<gw::Image>()->sprite() == bar->selectImg;
            out += (out.empty() ? "" : " ") + (current ? "[" + label + "]" : label);
        }
        return out;
    }
    // The pages a player can tap in the window shown: the numbers, first, last, and previous or next (which keep it).
    std::vector<int> Targets() const {
        std::vector<int> pages{1, bar->totalPage, bar->pageNow};
        for (const auto& ref : bar->pageButtons)
            if (ref->gameObject()->activeSelf() && ref->buttonPage->interactable) pages.push_back(ref->index);
        return pages;
    }
};

TEST_F(PageBar, StartsHiddenAndShowsTheWindowOfEveryPageThatEveryTapReachesAtOnce) {
    EXPECT_FALSE(bar->pageButtonPanel->activeSelf());
    for (int t : {1, 2, 7, 8, 40}) {
        for (int p = 1; p <= t; ++p) {
            SCOPED_TRACE("page " + std::to_string(p) + " of " + std::to_string(t));
            bar->Setup(t, p);
            EXPECT_EQ(bar->pageButtonPanel->activeSelf(), t > 1);
            ASSERT_EQ(Shown(), Expected(t, p));
            for (int target : Targets()) {
                SCOPED_TRACE("tapped " + std::to_string(target));
                bar->Setup(t, p);
                bar->SelectPage(target);
                EXPECT_EQ(bar->pageNow, target);
                EXPECT_EQ(Shown(), Expected(t, target));
            }
        }
    }
}

TEST_F(PageBar, TheRedrawLogsTheRuleItApplied) {
    gw::CapturingLogSink log;
    bar->Setup(20, 16);
    bar->SelectPage(17);
    EXPECT_EQ(Shown(), "1 ... 16 [17] 18 19 20");
    EXPECT_TRUE(log.Contains("Mematikan last ellipse"));
    log.Clear();
    bar->SelectPage(16);
    EXPECT_EQ(Shown(), "1 ... 15 [16] 17 ... 20");
    EXPECT_TRUE(log.Contains("Menyalakan last ellipse"));
    EXPECT_TRUE(log.Contains("Update select index"));
}

TEST_F(PageBar, AReplyWithoutPagesOrOutsideThemNeverMakesAPageZero) {
    bar->Setup(5, 3);
    // No meta: no pages. The bar hides and keeps its labels; no tap asks for a page.
    bar->Setup(0, 0);
    EXPECT_FALSE(bar->pageButtonPanel->activeSelf());
    EXPECT_EQ(Shown(), "1 2 [3] 4 5");
    EXPECT_EQ(bar->pageNow, 1);
    bar->LastPage();
    bar->FirstPage();
    bar->NextPage();
    EXPECT_EQ(bar->pageNow, 1);
    // A page past the last is shown as the last.
    bar->Setup(8, 12);
    EXPECT_EQ(Shown(), "1 ... 4 5 6 7 [8]");
    bar->Setup(-3, 2);
    EXPECT_FALSE(bar->pageButtonPanel->activeSelf());
}

}  // namespace
