/*
 * Draws a window of page numbers and turns taps into page requests. A reply calls Setup, which
 * redraws the whole bar through InitPage; a tap goes through SelectPage, which relabels only what
 * differs between pageNow and its target, and then Ask sends the page and the list's kind to the
 * account panel. SelectPage builds on the labels already shown, so Setup has to run first.
 */
#include "game/account/Pagination.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/account/PageButton.h"
#include "game/account/UIUserManager.h"
#include "game/foundation/ToScreen.h"

namespace gushwell {

void Pagination::Start() {
    // A hidden page's bar starts with its page, maybe after the page's first reply.
    if (setUp_) return;
    if (auto* panel = pageButtonPanel.Get()) panel->SetActive(false);
}

PageButton* Pagination::ButtonAt(int i) const {
    return i >= 0 && i < static_cast<int>(pageButtons.size()) ? pageButtons[static_cast<size_t>(i)].Get() : nullptr;
}

void Pagination::Label(int i, int page) {
    if (auto* b = ButtonAt(i)) b->Init(page, false);
}

void Pagination::Ellipsis(int i) {
    if (auto* b = ButtonAt(i)) b->Init(0, true);
}

void Pagination::Setup(int32_t _totalPage, int32_t _pageNow) {
    setUp_ = true;
    totalPage = _totalPage;
    // The upper bound is at least 1 because std::clamp needs low <= high; a list of 0 pages gets
    // pageNow 1.
    pageNow = std::clamp(_pageNow, 1, std::max(totalPage, 1));
    if (auto* panel = pageButtonPanel.Get()) panel->SetActive(totalPage > 1);
    if (totalPage >= 1) InitPage();
}

void Pagination::InitPage() {
    const int t = totalPage, p = pageNow;
    // Label and Ellipsis show their button again, so 3 pages leave buttons 3 to 6 hidden.
    for (auto& ref : pageButtons)
        if (auto* b = ref.Get()) b->SetActive(false);
    if (t <= kButtons) {
        for (int k = 1; k <= t; ++k) Label(k - 1, k);
    } else if (p <= 4) {
        for (int k = 1; k <= 5; ++k) Label(k - 1, k);
        Ellipsis(5);
        Label(6, t);
    } else if (p <= t - 4) {
        Label(0, 1);
        Ellipsis(1);
        Label(2, p - 1);
        Label(3, p);
        Label(4, p + 1);
        Ellipsis(5);
        Label(6, t);
    } else {
        Label(0, 1);
        Ellipsis(1);
        for (int k = 0; k < 5; ++k) Label(2 + k, t - 4 + k);
    }
    // An ellipsis keeps the page it stood for: only a shown number counts.
    for (auto& ref : pageButtons) {
        auto* b = ref.Get();
        if (!b) continue;
        const bool number = b->gameObject()->activeSelf() && b->buttonPage.Get() && b->buttonPage->interactable;
        b->SelectButtonPage(number && b->index == p, selectImg);
    }
}

void Pagination::SelectPage(int32_t index) {
    const int t = totalPage;
    if (t < 1) return;
    const int p = std::clamp(index, 1, t);
    const int before = pageNow;
    const int d = t - 4;
    for (auto& ref : pageButtons)
        if (auto* b = ref.Get()) b->SelectButtonPage(false, selectImg);
    int chosen = p - 1;
    if (t > kButtons) {
        const auto middle = [&] {
            Label(2, p - 1);
            Label(3, p);
            Label(4, p + 1);
        };
        // Leaving the first or last window brings its ellipsis back: from 4 to 5 of 20, button 1
        // becomes "..." and buttons 2 to 4 become 4, 5, 6.
        if (before <= 4 && 4 < p) {
            Ellipsis(1);
            middle();
            chosen = 3;
            gw::Log::Info("Menyalakan first ellipse");
        } else if (p <= d && d < before) {
            Ellipsis(5);
            middle();
            chosen = 3;
            gw::Log::Info("Menyalakan last ellipse");
        }
        // Has to follow the step above, whose labels it may overwrite: from 1 to 20 of 20, middle
        // writes 19, 20, 21, then buttons 2 to 5 become 16 to 19 and button 6, already 20, is
        // chosen.
        if (before <= d && d < p) {
            for (int k = 0; k < 4; ++k) Label(2 + k, t - 4 + k);
            chosen = p == t ? 6 : 3;
            gw::Log::Info("Mematikan last ellipse");
        } else if (p <= 4 && 4 < before) {
            for (int k = 0; k < 4; ++k) Label(1 + k, 2 + k);
            chosen = p == 1 ? 0 : 3;
            gw::Log::Info("Mematikan first ellipse");
        } else if (4 < p && p <= d) {
            middle();
            chosen = 3;
            gw::Log::Info("Update select index");
        } else if (p > d) {
            // Both pages lie in the last window, so the labels stay: 18 of 20 is on button 4.
            chosen = p - t + 6;
            gw::Log::Info("Log 5");
        }
    }
    pageNow = p;
    if (auto* b = ButtonAt(chosen)) b->SelectButtonPage(true, selectImg);
}

void Pagination::Ask(int32_t page) const { ToScreen(&UIUserManager::SelectPagePagination, page, SelectPagination); }

void Pagination::FirstPage() {
    if (totalPage < 1) return;
    SelectPage(1);
    Ask(1);
}

void Pagination::PrevPage() {
    if (totalPage < 1 || pageNow < 2) return;
    // Selects the page already shown, so pageNow moves only when the reply calls Setup.
    SelectPage(pageNow);
    Ask(pageNow - 1);
}

void Pagination::NextPage() {
    if (pageNow >= totalPage) return;
    SelectPage(pageNow);
    Ask(pageNow + 1);
}

void Pagination::LastPage() {
    if (totalPage < 1) return;
    SelectPage(totalPage);
    Ask(totalPage);
}

void Pagination::ButtonPage(PageButton& button) {
    // Copied first because SelectPage may relabel this very button: a tap on 7 while page 6 of 20
    // is shown turns its index into 8.
    const int32_t page = button.index;
    SelectPage(page);
    Ask(page);
}

}  // namespace gushwell
