// No double charge on a lost reply: a field purchase, a pump purchase, a pump
// action, a payout, a swap or a reward's redemption whose reply never comes (the connection dropped or cut,
// or the exchange's time-out) may still have been done by the server. The
// state it changes is read again at once, nothing more is charged on it until
// a read has succeeded, and a second charge goes out only when the state read
// back shows the first did not happen.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Ui.h"
#include "game/field/MachineManager.h"
#include "game/field/UIGameManager.h"
#include "game/session/DatabaseManager.h"
#include "tests/game/account/AccountSession.h"
#include "tests/game/field/FieldTestScene.h"
#include "tests/support/SessionTestBed.h"

using namespace gushwell;
using gw::test::Data;
using gw::test::FakeReply;
using gw::test::Pump;

namespace {

// The ways a reply is lost, each a transport failure to the client.
struct Loss {
    const char* name;
    FakeReply reply;
};

std::vector<Loss> Losses() {
    return {{"dropped", FakeReply::Dropped()},
            {"cut after its status", FakeReply::CutAfterStatus(200, R"({"status":"success","data":{}})")},
            // The test driver's exchange bound is 1.5 s of real time (60 s in the game).
            {"never answered", FakeReply::Never()}};
}

// A read whose reply is lost. (A GET dropped before any reply on a reused
// connection is sent again by the HTTP client: a read may be repeated.)
FakeReply LostRead() { return FakeReply::CutAfterStatus(200, R"({"status":"success","data":{}})"); }

std::string FieldList(bool owned) {
    return std::string(R"([{"envCode":"3","uid":"f-3","price":1500,"name":"Flats","owned":)") + (owned ? "true" : "false") +
           "}]";
}

struct LostFieldPurchase : gw::test::SignedInSession {
    static constexpr const char* kButton = "Canvas/UIMainManager/miningBuyPanel/BuyMiningButton";
    void BeforeSignIn() override { bed.server.Route("GET", "//banners", Data("[]")); }

    // The map loaded again on the first of these field lists (the others
    // answer the reads that follow), then the buy panel of field 3.
    void OpenBuyPanel(std::vector<FakeReply> lists) {
        bed.server.Route("GET", "/fields/list", std::move(lists));
        const size_t reads = ListReads();
        session->GetUserData();
        ASSERT_TRUE(bed.driver->RunUntil([&] { return ListReads() > reads && !LoadingUp(); }, 10));
        bed.driver->Advance(0.6);
        HidePanels();
        Tap("Canvas/UIMainManager/Map/MiningSite3");
        ASSERT_EQ(TextOf(std::string(kButton) + "/Text"), "Buy");
    }
    size_t Purchases() const { return bed.RequestsTo("/fields/v5/buy").size(); }
    size_t ListReads() const { return bed.RequestsTo("/fields/list").size(); }
};

TEST_F(LostFieldPurchase, APurchaseTheServerDidIsReadBackAsOwnedAndNeverSentAgain) {
    for (const Loss& loss : Losses()) {
        SCOPED_TRACE(loss.name);
        bed.server.Route("POST", "/fields/v5/buy", loss.reply);
        OpenBuyPanel({Data(FieldList(false)), Data(FieldList(true))});
        const size_t purchases = Purchases(), reads = ListReads();
        Tap(kButton);
        ASSERT_TRUE(bed.driver->RunUntil([&] { return ListReads() == reads + 1 && !LoadingUp(); }, 10));
        EXPECT_TRUE(Shown("NetworkErrorPanel"));
        EXPECT_EQ(Purchases(), purchases + 1);
        EXPECT_EQ(TextOf(std::string(kButton) + "/Text"), "Owned") << "the list read back shows the purchase";
        EXPECT_FALSE(bed.driver->Find<gw::Button>(kButton)->interactable);
        gw::Ui::Click(bed.driver->Find<gw::Button>(kButton));  // as a script's tap would, ignoring the state
        bed.driver->Advance(0.5);
        EXPECT_EQ(Purchases(), purchases + 1);
    }
}

TEST_F(LostFieldPurchase, APurchaseTheServerDidNotDoIsSentAgainOnlyAfterTheListSaysSo) {
    for (const Loss& loss : Losses()) {
        SCOPED_TRACE(loss.name);
        bed.server.Route("POST", "/fields/v5/buy", loss.reply);
        // The first read back is lost too: the button reads the list again instead of buying.
        OpenBuyPanel({Data(FieldList(false)), LostRead(), Data(FieldList(false))});
        const size_t purchases = Purchases(), reads = ListReads();
        Tap(kButton);
        ASSERT_TRUE(bed.driver->RunUntil([&] { return ListReads() == reads + 1 && !LoadingUp(); }, 10));
        HidePanels();
        Tap(kButton);
        ASSERT_TRUE(RunUntilSettled(5));
        EXPECT_EQ(ListReads(), reads + 2) << "the tap read the state";
        EXPECT_EQ(Purchases(), purchases + 1) << "and bought nothing";
        EXPECT_EQ(TextOf(std::string(kButton) + "/Text"), "Buy");
        bed.server.Route("POST", "/fields/v5/buy", FakeReply::Json(400, R"({"message":"Not enough balance"})"));
        Tap(kButton);
        ASSERT_TRUE(RunUntilSettled(5));
        EXPECT_EQ(Purchases(), purchases + 2) << "the list showed the field unsold: a second purchase";
        EXPECT_EQ(Information(), "Not enough balance");
        HidePanels();
    }
}

// A pump purchase and the pump actions in an open field; their state is the field record.
struct LostInField {
    gw::test::SessionTestBed bed{Options()};
    static gw::test::SessionTestBedOptions Options() {
        gw::test::SessionTestBedOptions o;
        o.prefs = {{"auth-token", "refresh-1"}};
        return o;
    }
    static std::string Record(const std::string& pumps) {
        return R"({"status":"success","data":{"uid":"f-1","name":"Red Mesa","pump":[)" + pumps + "]}}";
    }

    explicit LostInField(const std::string& pumps) {
        bed.server.SetDefaultReply(FakeReply::Json(200, R"({"status":"success","data":[]})"));
        EXPECT_TRUE(bed.SignInFromStoredToken(R"({"gameId":"77","uid":"u-1","username":"Ann"})"));
        bed.server.Route("GET", "/fields/f-1", FakeReply::Json(200, Record(pumps)));
        bed.session()->OpenGetMiningRegion("f-1", "Mining 3");
        EXPECT_TRUE(bed.driver->RunUntilScene("Mining 3", 6));
        bed.driver->Advance(1.0);
    }
    MachineManager* plot(int i) const { return bed.driver->Find<MachineManager>("Plot" + std::to_string(i)); }
    void CloseNetworkPanel() { bed.driver->Find("DatabaseManager/SessionCanvas/NetworkErrorPanel")->SetActive(false); }
    bool Loading() const { return bed.driver->IsActive("DatabaseManager/SessionCanvas/LoadingPanel"); }
    size_t Reads() const { return bed.RequestsTo("/fields/f-1").size(); }
    bool RunUntilRead(size_t reads) {
        return bed.driver->RunUntil([&] { return Reads() == reads && !Loading(); }, 10);
    }
    void Buy(int plot, const std::string& offer, int line = __builtin_LINE()) {
        SCOPED_TRACE("bought at line " + std::to_string(line));
        // What the plot's tap does (the camera's glide to it may leave it under the header).
        ASSERT_TRUE(bed.driver->IsActive("Plot" + std::to_string(plot) + "/buyMiningOil"));
        UIGameManager::instance->ShowBuyMachinePanel(plot);
        ASSERT_TRUE(bed.driver->RunUntil([&] { return bed.driver->IsActive("Canvas/BuyOilPanel/oilsBuy/oilsBuy" + offer); }, 5));
        ASSERT_EQ(gw::Ui::Click(bed.driver->Find("Canvas/BuyOilPanel/oilsBuy/oilsBuy" + offer)), gw::Ui::Result::Done);
        ASSERT_EQ(gw::Ui::Click(bed.driver->Find("Canvas/confirmOilPanel/ConfirmBuyMachine")), gw::Ui::Result::Done);
        bed.driver->Frames(1);
    }
};

TEST(LostPumpPurchase, ThePumpTheServerBoughtIsReadBackOnItsPlotAndNoSecondIsSent) {
    for (const Loss& loss : Losses()) {
        SCOPED_TRACE(loss.name);
        LostInField f("");
        f.bed.server.Route("GET", "/pumps/", FakeReply::Json(200, R"({"data":[{"envCode":"6","uid":"s-6","price":40,"name":"Nodder"}]})"));
        f.bed.server.Route("POST", "/pumps/v5/buy/s-6", loss.reply);
        f.bed.server.Route("GET", "/fields/f-1", FakeReply::Json(200, LostInField::Record(Pump(5, "6", "mining", 10, 3600, "new"))));
        f.Buy(5, "6");
        ASSERT_TRUE(f.RunUntilRead(2));
        EXPECT_TRUE(f.bed.driver->IsActive("DatabaseManager/SessionCanvas/NetworkErrorPanel"));
        EXPECT_EQ(f.plot(5)->idMachine(), "new") << "the record read back holds the pump";
        EXPECT_FALSE(f.bed.driver->IsActive("Plot5/buyMiningOil")) << "the plot offers no second purchase";
        EXPECT_EQ(f.bed.RequestsTo("/pumps/v5/buy/s-6").size(), 1u);
    }
}

TEST(LostPumpPurchase, UntilTheRecordIsReadNothingIsBoughtThenAnUnboughtPumpMayBe) {
    LostInField f("");
    f.bed.server.Route("GET", "/pumps/", FakeReply::Json(200, R"({"data":[{"envCode":"6","uid":"s-6","price":40,"name":"Nodder"}]})"));
    f.bed.server.Route("POST", "/pumps/v5/buy/s-6", FakeReply::Dropped());
    f.bed.server.Route("GET", "/fields/f-1", std::vector<FakeReply>{LostRead(), FakeReply::Json(200, LostInField::Record(""))});
    f.Buy(5, "6");
    ASSERT_TRUE(f.RunUntilRead(2));
    f.CloseNetworkPanel();
    f.Buy(5, "6");
    ASSERT_TRUE(f.RunUntilRead(3)) << "the confirmation read the record again";
    EXPECT_EQ(f.bed.RequestsTo("/pumps/v5/buy/s-6").size(), 1u);
    EXPECT_FALSE(f.plot(5)->HasPump());
    f.CloseNetworkPanel();
    f.Buy(5, "6");
    ASSERT_TRUE(f.bed.RunUntilRequests("/pumps/v5/buy/s-6", 2)) << "the record showed the plot empty";
}

TEST(LostPumpAction, ALostClaimOrFeeBlocksTheFieldsActionsUntilTheRecordIsReadBack) {
    const struct {
        const char* action;
        const char* condition;
        MachineManager::StateMine state;
    } cases[] = {{"claim", "finished", MachineManager::StateMine::Finished},
                 {"maintenance", "need_maintenance", MachineManager::StateMine::Maintenance},
                 {"overhaul", "need_overhaul", MachineManager::StateMine::Overhaul}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        LostInField f(Pump(0, "1", c.condition));
        const std::string post = std::string("/pumps/v5/") + c.action + "/p-0";
        // One waits out the exchange's bound, the others are dropped.
        f.bed.server.Route("POST", post, c.state == MachineManager::StateMine::Finished ? FakeReply::Never() : FakeReply::Dropped());
        // The first read back is lost; the second finds that the server did it.
        f.bed.server.Route("GET", "/fields/f-1",
                           std::vector<FakeReply>{LostRead(), FakeReply::Json(200, LostInField::Record(Pump(0, "1", "mining", 5)))});
        f.bed.session()->UpdateMachineCondition("p-0", c.action);
        ASSERT_TRUE(f.RunUntilRead(2));
        EXPECT_EQ(f.plot(0)->GetStateNow(), c.state);
        f.bed.session()->UpdateMachineCondition("p-0", c.action);
        ASSERT_TRUE(f.RunUntilRead(3)) << "a second action reads the record instead";
        EXPECT_EQ(f.bed.RequestsTo(post).size(), 1u);
        EXPECT_EQ(f.plot(0)->GetStateNow(), MachineManager::StateMine::Mining) << "the record read back";
        EXPECT_EQ(f.plot(0)->currenttime, 5);
        f.bed.session()->UpdateMachineCondition("p-0", c.action);
        ASSERT_TRUE(f.bed.RunUntilRequests(post, 2)) << "read: the field's actions are sent again";
    }
}

struct LostPayout : gw::test::AccountSession {
    std::string Record() const override {
        return R"({"gameId":"4711","uid":"uid-abc","username":"Pumper","currentBalanceGame":25,"currentBalance":100})";
    }
    size_t Payouts() const { return bed.RequestsTo("/cashouts/v5").size(); }
    size_t Reads() const { return bed.RequestsTo("/users/v5").size(); }
};

TEST_F(LostPayout, APayoutTheServerMadeIsReadBackAsTheBalanceGoneAndNotSentAgain) {
    for (const Loss& loss : Losses()) {
        SCOPED_TRACE(loss.name);
        session->balanceGwelUSDC = 25;
        bed.server.Route("POST", "/cashouts/v5", loss.reply);
        bed.server.Route("GET", "/users/v5", Data(R"({"currentBalanceGame":0,"currentBalance":100})"));
        const size_t payouts = Payouts(), reads = Reads();
        session->CreatePayoutsBalance("0xW", "", "402719");
        ASSERT_TRUE(bed.driver->RunUntil([&] { return Reads() == reads + 1 && !LoadingUp(); }, 10));
        EXPECT_TRUE(Shown("NetworkErrorPanel"));
        EXPECT_EQ(session->balanceGwelUSDC, 0);
        EXPECT_EQ(TextOf(std::string(gw::test::kHeader) + "gwelBox/gwelBalance"), "0");
        EXPECT_EQ(Payouts(), payouts + 1);
        EXPECT_FALSE(bed.log.Contains("402719"));
        HidePanels();
    }
    EXPECT_EQ(bed.driver->Find("Canvas/UIUserManager/successPayout")->activeSelf(), false)
        << "no success was confirmed";
}

TEST_F(LostPayout, APayoutWaitsForTheBalancesAndGoesAgainOnlyWhenTheyAreUnchanged) {
    bed.server.Route("POST", "/cashouts/v5", FakeReply::Dropped());
    // The balances read back: lost, then with no game balance (which tells
    // nothing), then unchanged.
    bed.server.Route("GET", "/users/v5",
                     std::vector<FakeReply>{LostRead(), Data(R"({"currentBalance":100})"),
                                            Data(R"({"currentBalanceGame":25,"currentBalance":100})")});
    const size_t reads = Reads();
    session->CreatePayoutsBalance("0xW", "", "1");
    ASSERT_TRUE(bed.driver->RunUntil([&] { return Reads() == reads + 1 && !LoadingUp(); }, 10));
    for (size_t read = 2; read <= 3; ++read) {
        session->CreatePayoutsBalance("0xW", "", "1");
        ASSERT_TRUE(bed.driver->RunUntil([&] { return Reads() == reads + read && !LoadingUp(); }, 10));
        EXPECT_EQ(Payouts(), 1u) << "read " << read;
    }
    EXPECT_EQ(session->balanceGwelUSDC, 25);
    bed.server.Route("POST", "/cashouts/v5", Data("{}"));
    session->CreatePayoutsBalance("0xW", "", "1");
    ASSERT_TRUE(bed.RunUntilRequests("/cashouts/v5", 2));
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(session->balanceGwelUSDC, 0);
}

// The swap of the swap balance and a reward's redemption: the same rule, their
// states the swap balance and the reward list.
TEST_F(LostPayout, ASwapOrARedemptionWaitsForItsStateReadAgainBeforeGoingOut) {
    const struct {
        const char* name;
        const char* post;
        const char* read;
        const char* readData;
    } cases[] = {
        {"swap", "/swap", "/swap/balance", R"({"swapBalance":0,"wallet":[]})"},
        {"redemption", "/points/r-1/redeem", "/points/redeem/accounts", "[]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto charge = [&] {
            if (std::string(c.name) == "swap")
                session->SwapUSDTBalance();
            else
                session->ReedemRequest("r-1");
        };
        const auto posts = [&] { return bed.RequestsTo(c.post).size(); };
        const auto reads = [&] { return bed.RequestsTo(c.read).size(); };
        bed.server.Route("POST", c.post, FakeReply::Dropped());
        bed.server.Route("GET", c.read, std::vector<FakeReply>{LostRead(), Data(c.readData)});
        const size_t read0 = reads();
        charge();
        ASSERT_TRUE(bed.driver->RunUntil([&] { return reads() == read0 + 1 && !LoadingUp(); }, 10));
        charge();
        ASSERT_TRUE(bed.driver->RunUntil([&] { return reads() == read0 + 2 && !LoadingUp(); }, 10))
            << "the second charge read the state instead";
        EXPECT_EQ(posts(), 1u);
        bed.driver->Advance(1);
        charge();
        ASSERT_TRUE(bed.RunUntilRequests(c.post, 2)) << "read: charged again";
        ASSERT_TRUE(RunUntilSettled());
        HidePanels();
    }
}

}  // namespace
