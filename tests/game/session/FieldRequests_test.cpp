// Field and pump calls: what each success writes, what each failure keeps,
// the pump action's delayed record, and the guest's local behaviour.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/net/JsonNode.h"
#include "engine/scene/SceneRegistry.h"
#include "game/field/GameManager.h"
#include "game/field/MachineManager.h"
#include "game/loader/LoadingScene.h"
#include "engine/ui/Text.h"
#include "game/session/DatabaseManager.h"
#include "tests/game/session/SignedInSession.h"

using namespace gushwell;
using gw::test::FakeReply;

namespace {

using FieldRequests = gw::test::SignedInSession;

// Wraps a piece of JSON in a successful answer. The text goes in as it is, so it must be valid
// JSON itself; "null" gives an answer whose data is null.
FakeReply Data(const std::string& data) {
    return FakeReply::Json(200, R"({"status":"success","message":"ok","data":)" + data + "}");
}

// The failing field is opened twice, once with no record held and once with f-1 open, to show that
// a failure neither creates a record nor replaces one.
TEST_F(FieldRequests, OpeningAFieldKeepsItsRecordAndLoadsItsSceneAFailureKeepsTheOldOne) {
    bed.server.Route("GET", "/fields/f-1", Data(R"({"uid":"f-1","name":"Dunes","pump":[]})"));
    bed.server.Route("GET", "/fields/f-2", FakeReply::Json(404, R"({"message":"No such field"})"));

    session->OpenGetMiningRegion("f-2", "Mining 3");
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(Information(), "No such field");
    EXPECT_TRUE(session->regionData.IsAbsent());
    // Leaves time for a scene load that starts late, so that the unchanged scene means something.
    bed.driver->Advance(3);
    EXPECT_EQ(gw::SceneManager::GetActiveSceneName(), "MapMenu") << "a failed opening loads no scene";

    session->OpenGetMiningRegion("f-1", "Mining 3");
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(session->regionData["name"].AsString(), "Dunes");
    ASSERT_TRUE(bed.driver->RunUntilScene("Mining 3", 4));

    session->OpenGetMiningRegion("f-2", "Mining 3");
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(session->regionData["uid"].AsString(), "f-1") << "the open field stays the current one";
}

// Later calls would send the empty uid (the pump purchase, the fetch after a
// long absence): a record without one is refused and no field opens.
TEST_F(FieldRequests, AFieldRecordWithoutAUidIsRefusedAndOpensNothing) {
    // An older record is held beforehand, so that a refused one can be told from one that was
    // stored or that cleared the field.
    session->regionData = gw::JsonNode::Parse(R"({"uid":"old"})").root;
    // The data is null, the uid is missing, the uid is empty, and the uid is a number rather than
    // text.
    for (const char* data : {"null", R"({"name":"Dunes","pump":[]})", R"({"uid":"","pump":[]})", R"({"uid":7})"}) {
        SCOPED_TRACE(data);
        HidePanels();
        // A known text makes sure that the empty one expected below was written by the refusal and
        // not simply left over.
        session->information->SetText("before");
        bed.server.Route("GET", "/fields/f-1", Data(data));
        session->OpenGetMiningRegion("f-1", "Mining 3");
        ASSERT_TRUE(RunUntilSettled());
        EXPECT_TRUE(Shown("InfoPanel"));
        EXPECT_EQ(Information(), "");
        EXPECT_EQ(session->regionData["uid"].AsString(), "old");
    }
    // One wait after the loop serves all four records, as a load started by any of them would have
    // left MapMenu.
    bed.driver->Advance(3);
    EXPECT_EQ(gw::SceneManager::GetActiveSceneName(), "MapMenu");
}

// The balance carries over from case to case. The first purchase sets 40.5, the text "7" and the
// 440 leave it there, the pump sets 12, and the last two answers leave 12. Changing the order
// means working out the expected balances again.
TEST_F(FieldRequests, PurchasesTakeOnlyANumberAsTheNewShopBalanceAndHandle440EachTheirWay) {
    struct Case {
        const char* name;
        bool pump;
        FakeReply reply;
        double balance;
        // Empty means that neither of the two panels checked below may be up.
        const char* panel;
    };
    const Case cases[] = {
        {"field bought", false, Data(R"({"envCode":3,"uid":"f-9","owned":true,"currentBalance":40.5})"), 40.5, ""},
        {"field bought, balance as text", false, Data(R"({"uid":"f-9","currentBalance":"7"})"), 40.5, ""},
        {"field purchase answered 440", false, FakeReply::Json(440, R"({"message":"in use"})"), 40.5, "InfoPanel"},
        {"pump bought", true, Data(R"({"location":2,"uid":"p-1","currentBalance":12})"), 12, ""},
        {"pump bought without data", true, FakeReply::Json(200, R"({"status":"success"})"), 12, ""},
        {"pump purchase answered 440", true, FakeReply::Json(440, R"({"message":"in use"})"), 12,
         "AccountCollidePanel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HidePanels();
        bed.server.Route("POST", c.pump ? "/pumps/v5/buy/o-1" : "/fields/v5/buy", c.reply);
        const size_t clips = bed.driver->audio().PlayCount("success");
        if (c.pump) {
            session->BuyMachine(2, "o-1");
        } else {
            session->BuyBuilding("3", "f-9");
        }
        // No frame has run since the call, so the panel has to go up within the call itself.
        EXPECT_TRUE(LoadingUp());
        ASSERT_TRUE(RunUntilSettled());
        EXPECT_DOUBLE_EQ(session->balanceUSDC, c.balance);
        // A purchase writes the shop balance only; the game balance keeps the 10 it had at the
        // start.
        EXPECT_DOUBLE_EQ(session->balanceGwelUSDC, 10);
        for (const char* panel : {"InfoPanel", "AccountCollidePanel"}) {
            EXPECT_EQ(Shown(panel), std::string(panel) == c.panel) << panel;
        }
        // The success clip belongs to pump purchases alone: a bought field plays none, while a
        // pump bought without data still does.
        const bool sold = c.pump && std::string(c.panel).empty();
        EXPECT_EQ(bed.driver->audio().PlayCount("success"), clips + (sold ? 1 : 0));
    }
    EXPECT_EQ(Information(), "in use");
}

// The open field of plot 1 holding a finished pump "p-1".
bool EnterField(gw::test::SessionTestBed& bed, DatabaseManager* session) {
    // The record is in place before the scene is loaded, because the field builds its pumps from
    // it; p-1 is later found on plot 1.
    session->regionData = gw::JsonNode::Parse(
                              R"({"uid":"f-1","name":"Dunes","pump":[{"location":1,"uid":"p-1","name":"Nodder",)"
                              R"("envCode":"1","condition":"finished","claimCount":0,"claimLimit":10,)"
                              R"("finishTime":60,"currentTime":0}]})")
                              .root;
    LoadingScene::instance->LoadScene("Mining 1", session, 0);
    // The field's account panel asks for the unread-inbox flag on its first frame.
    const size_t unreadChecks = bed.RequestsTo("/inbox/feature").size();
    // The order of the conditions matters: GameManager is looked up only once the scene is active,
    // then the inbox request is awaited, then the loading panel. Letting the field's own request
    // go first keeps it out of the request counts that tests take afterwards.
    return bed.driver->RunUntilScene("Mining 1", 5) && GameManager::instance.Get() != nullptr &&
           bed.RunUntilRequests("/inbox/feature", unreadChecks + 1) &&
           bed.driver->RunUntil([&] { return !bed.driver->IsActive("DatabaseManager/SessionCanvas/LoadingPanel"); }, 2);
}

// A confirmed action works in two steps: the balance is written when the reply arrives, and the
// pump's record is applied 1.1 seconds later, with the loading panel up in between. A failure
// skips the wait.
TEST_F(FieldRequests, APumpActionWritesOneBalanceAndAppliesTheRecord1Point1SecondsLaterWithThePanelUp) {
    // With no field open, the confirmed balance is still written and the panel comes down at once.
    bed.server.Route("POST", "/pumps/v5/claim/p-1", Data(R"({"location":1,"currentBalanceGame":11})"));
    session->UpdateMachineCondition("p-1", "claim");
    // The limit of 1 is shorter than the 1.1 second delay, so this passes only if the panel does
    // not wait for a record.
    ASSERT_TRUE(RunUntilSettled(1));
    EXPECT_DOUBLE_EQ(session->balanceGwelUSDC, 11);

    ASSERT_TRUE(EnterField(bed, session));
    // Pumps are indexed by the location in their record, so p-1 is at 1 and the one bought below
    // at 2.
    MachineManager* pump = GameManager::instance->oilActive[1].Get();
    ASSERT_NE(pump, nullptr);
    // A pump bought here is set up on the plot its record names.
    bed.server.Route("POST", "/pumps/v5/buy/o-1",
                     Data(R"({"location":2,"uid":"p-2","envCode":"0","condition":"mining","finishTime":60,)"
                          R"("currentTime":60,"currentBalance":90})"));
    session->BuyMachine(2, "o-1");
    ASSERT_TRUE(RunUntilSettled());
    // The uid of the field comes from the open record, not from an argument.
    EXPECT_EQ(bed.RequestsTo("/pumps/v5/buy/o-1")[0].body, "location=2&userFieldUid=f-1");
    EXPECT_EQ(GameManager::instance->oilActive[2]->idMachine(), "p-2");
    // The purchase left 90 here. A round 100 is set so that the cases below can tell an untouched
    // balance from a written one.
    session->balanceUSDC = 100;
    struct Case {
        const char* condition;
        const char* data;
        double game, shop;
    };
    // A game balance in the reply takes precedence: the second claim also carries a shop balance
    // of 1, yet the shop stays at 100. When the game balance is null the shop balance is taken, so
    // the maintenance gives 95 and leaves 14. With neither, as in the overhaul, both stay.
    const Case cases[] = {
        {"claim", R"({"location":1,"claimCount":1,"condition":"mining","currentBalanceGame":12.5})", 12.5, 100},
        {"claim", R"({"location":1,"claimCount":2,"currentBalanceGame":14,"currentBalance":1})", 14, 100},
        {"maintenance", R"({"location":1,"claimCount":3,"currentBalanceGame":null,"currentBalance":95})", 14, 95},
        {"overhaul", R"({"location":1,"claimCount":4})", 14, 95},
    };
    int count = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        bed.server.Route("POST", std::string("/pumps/v5/") + c.condition + "/p-1", Data(c.data));
        const size_t before = bed.server.RequestCount();
        session->UpdateMachineCondition("p-1", c.condition);
        RunUntilNext(before);
        ASSERT_TRUE(bed.driver->RunUntil([&] { return session->balanceGwelUSDC == c.game; }, 3));
        EXPECT_DOUBLE_EQ(session->balanceUSDC, c.shop);
        // The two steps of 1.0 and 0.2 enclose the 1.1 seconds: after the first the pump still has
        // its old count, after the second the new one.
        bed.driver->Advance(1.0);
        EXPECT_TRUE(LoadingUp()) << "the record is applied 1.1 s after the reply";
        EXPECT_EQ(pump->countPlaying, count);
        bed.driver->Advance(0.2);
        EXPECT_FALSE(LoadingUp());
        // The replies carry claimCount 1 to 4 in order, so the expected count goes up by one with
        // each case.
        EXPECT_EQ(pump->countPlaying, ++count);
    }

    // A failure shows the message at once and changes nothing.
    bed.server.Route("POST", "/pumps/v5/claim/p-1", FakeReply::Json(400, R"({"message":"Not finished"})"));
    session->UpdateMachineCondition("p-1", "claim");
    // Again a limit below the delay: a refused action must bring the panel down without waiting.
    ASSERT_TRUE(RunUntilSettled(1));
    EXPECT_EQ(Information(), "Not finished");
    EXPECT_DOUBLE_EQ(session->balanceGwelUSDC, 14);
    EXPECT_EQ(pump->countPlaying, 4);
    bed.server.Route("POST", "/pumps/v5/claim/p-1", FakeReply::Json(503, "{}"));
    session->UpdateMachineCondition("p-1", "claim");
    ASSERT_TRUE(RunUntilSettled(1));
    EXPECT_TRUE(Shown("MaintenancePanel"));
}

// The first claim is refused with a 401, and the session then fetches a token and claims again by
// itself. The panel must not drop between the two answers.
TEST_F(FieldRequests, APumpActionAnswered401IsRepeatedWithTheNewTokenAndThePanelStaysUpThroughout) {
    ASSERT_TRUE(EnterField(bed, session));
    bed.server.Route("POST", "/auth/refresh",
                     FakeReply::Json(200, R"({"status":"success","data":{"accessToken":"access-2"}})"));
    bed.server.Route("POST", "/pumps/v5/claim/p-1",
                     {FakeReply::Json(401, R"({"message":"expired"})"), Data(R"({"location":1,"currentBalanceGame":30})")});
    session->UpdateMachineCondition("p-1", "claim");
    // Only the second reply carries 30, so reaching it shows that the repeat was answered.
    ASSERT_TRUE(bed.driver->RunUntil([&] { return session->balanceGwelUSDC == 30; }, 3));
    EXPECT_TRUE(LoadingUp());
    const auto claims = bed.RequestsTo("/pumps/v5/claim/p-1");
    ASSERT_EQ(claims.size(), 2u);
    EXPECT_EQ(claims[1].Header("x-access-token"), "access-2");
    // A limit of 2 leaves room for the 1.1 second wait before the record is applied.
    ASSERT_TRUE(RunUntilSettled(2));
    // The field's account panel shows the claim: its rise and the new game balance.
    const auto text = [&](const char* path) { return bed.driver->Find<gw::Text>(path)->text(); };
    // The rise is the new balance less the old one: 30 - 10 = 20.
    EXPECT_EQ(text("Canvas/UIUserManager/Header/gwelBox/addGwelAnim/addGwelText"), "+20");
    EXPECT_EQ(text("Canvas/UIUserManager/Header/gwelBox/gwelBalance"), "30");
}

// The guest's shop is built locally, so it is read directly, without a session or server. The key
// lists are compared in order, so moving a key fails the test as surely as dropping one.
TEST(GuestPumpShop, FifteenDistinctOffersWithTheirKeysInOrder) {
    const gw::JsonNode data = DatabaseManager::GuestPumpShop()["data"];
    ASSERT_EQ(data.Size(), 15u);
    std::set<std::string> names;
    for (size_t i = 0; i < data.Size(); ++i) {
        const gw::JsonNode offer = data[i];
        EXPECT_EQ(offer.Keys(), (std::vector<std::string>{"uid", "tier", "name", "envCode", "price", "reward",
                                                          "claimInterval", "claimLimit", "maintenanceFee"}));
        // The uid counts from 1 and envCode from 0, both held as text: the offer at index 3 has
        // uid "4" and envCode "3".
        EXPECT_EQ(offer["uid"].AsString(), std::to_string(i + 1));
        EXPECT_TRUE(offer["tier"].IsString());
        EXPECT_EQ(offer["envCode"].AsString(), std::to_string(i));
        names.insert(offer["name"].AsString());
    }
    // The set drops repeated names, so 15 entries mean that no two offers share one.
    EXPECT_EQ(names.size(), 15u);
    EXPECT_EQ(data[0]["price"].AsDouble(), 0);
    EXPECT_EQ(data[14]["price"].AsDouble(), 5);
    EXPECT_EQ(data[12]["claimLimit"].AsInt(), 1200);
    EXPECT_EQ(data[3]["maintenanceFee"].AsDouble(), 10.2);
    EXPECT_EQ(data[9]["reward"].AsDouble(), 0.5667);
}

}  // namespace
