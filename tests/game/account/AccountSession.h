#pragma once
// A signed-in player on the map with the account panel in reach: the paths
// of its header, tabs and pages, and the player's actions on them.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Ui.h"
#include "game/account/UIUserManager.h"
#include "tests/game/session/SignedInSession.h"

namespace gw::test {

inline constexpr const char* kHeader = "Canvas/UIUserManager/Header/";
inline constexpr const char* kAccountPanel = "Canvas/UIUserManager/accountPanel";
inline constexpr const char* kTabs = "Canvas/UIUserManager/accountPanel/Tabs/";
inline constexpr const char* kPages = "Canvas/UIUserManager/accountPanel/Pages/";

inline std::string Page(const std::string& page, const std::string& control) { return kPages + page + "/" + control; }

struct AccountSession : SignedInSession {
    using SignedInSession::SignedInSession;

    void SetUp() override {
        SignedInSession::SetUp();
        ASSERT_NE(panel(), nullptr);
    }

    gushwell::UIUserManager* panel() const { return gushwell::UIUserManager::instance.Get(); }
    // Shown by its own flag, in a panel that may be closed.
    bool Set(const std::string& path) const {
        auto* object = bed.driver->Find(path);
        return object && object->activeSelf();
    }
    // A player's actions and their frame.
    void Type(const std::string& path, const std::string& text) {
        ASSERT_EQ(gw::Ui::Type(bed.driver->Find(path), text), gw::Ui::Result::Done) << path;
        bed.driver->Frames(1);
    }
    void Choose(const std::string& path, int index) {
        ASSERT_EQ(gw::Ui::Choose(bed.driver->Find(path), index), gw::Ui::Result::Done) << path;
        bed.driver->Frames(1);
    }
    // Opens the panel and one of its tabs, and lets the tab's request end.
    void Open(const std::string& tab) {
        Tap(std::string(kHeader) + "AccountButton");
        Tap(kTabs + tab);
        ASSERT_TRUE(RunUntilSettled());
    }
};

}  // namespace gw::test
