#pragma once
// A player signed in from a stored token against the fake server, on the
// map, with the session's panels hidden: the start of every request test.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/session/DatabaseManager.h"
#include "tests/support/SessionTestBed.h"

namespace gw::test {

inline constexpr const char* kSignedInRecord =
    R"({"gameId":"4711","uid":"uid-abc","username":"Pumper","currentBalanceGame":10,)"
    R"("wallet":[{"walletAddress":"sol-1"},{"walletAddress":"arb-1"},{"walletAddress":"bsc-1"}],)"
    R"("currentBalance":100,"refCode":"REF9","bindGoogle":false})";

struct SignedInSession : ::testing::Test {
    SessionTestBed bed;
    gushwell::DatabaseManager* session = nullptr;

    // A fixture with settings of its own passes its options.
    explicit SignedInSession(SessionTestBedOptions options = Options()) : bed(std::move(options)) {}

    static SessionTestBedOptions Options() {
        SessionTestBedOptions options;
        options.prefs = {{"auth-token", "refresh-1"}};
        return options;
    }

    // The user record of the sign-in, and what the server is told before it.
    virtual std::string Record() const { return kSignedInRecord; }
    virtual void BeforeSignIn() {}

    void SetUp() override {
        BeforeSignIn();
        ASSERT_TRUE(bed.SignInFromStoredToken(Record()));
        session = bed.session();
        HidePanels();
    }

    static std::string PanelPath(const std::string& name) { return "DatabaseManager/SessionCanvas/" + name; }
    bool Shown(const std::string& panel) const { return bed.driver->IsActive(PanelPath(panel)); }
    bool LoadingUp() const { return Shown("LoadingPanel"); }
    std::string Information() const { return session->information->text(); }

    void HidePanels() {
        for (const char* name : {"InfoPanel", "NetworkErrorPanel", "MaintenancePanel", "ForceUpdatePanel",
                                 "ServerProblemPanel", "AccountCollidePanel", "LoadingPanel"})
            bed.driver->Find(PanelPath(name))->SetActive(false);
    }

    // The UI as a player sees and touches it.
    bool Active(const std::string& path) const { return bed.driver->IsActive(path); }
    std::string TextOf(const std::string& path) const {
        auto* text = bed.driver->Find<gw::Text>(path);
        return text ? text->text() : "(absent)";
    }
    // A click and its frame.
    void Tap(const std::string& path, int line = __builtin_LINE()) {
        SCOPED_TRACE("tapped at line " + std::to_string(line));
        ASSERT_EQ(gw::Ui::Click(bed.driver->Find(path)), gw::Ui::Result::Done) << path;
        bed.driver->Frames(1);
    }

    // Frames until the server has seen one more request than `before`, then
    // one frame for the reply to be handled; the request, or an empty one.
    RecordedRequest RunUntilNext(size_t before, double maxSeconds = 5) {
        if (!bed.driver->RunUntil([&] { return bed.server.RequestCount() > before; }, maxSeconds)) return {};
        return bed.server.Requests()[before];
    }
    // Frames until the loading panel is down again.
    bool RunUntilSettled(double maxSeconds = 5) {
        return bed.driver->RunUntil([&] { return !LoadingUp(); }, maxSeconds);
    }
};

}  // namespace gw::test
