// Every row of the account panel's lists, built from its template: what it
// shows for its record (a long text, an emoji at a cut, a missing field),
// its marks and covers, and what a tap on it does.
#include <gtest/gtest.h>

#include <string>

#include "engine/blueprint/Blueprint.h"
#include "engine/host/TestDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/account/AccountRows.h"
#include "game/account/UIConvertHistory.h"
#include "game/account/UIEvent.h"
#include "game/account/UIMessageButton.h"
#include "game/account/UIReference.h"
#include "game/account/UIReferral.h"
#include "game/account/UIRewardEvent.h"

using namespace gushwell;
using gw::Node;

namespace {

struct Rows : ::testing::Test {
    gw::TestDriver driver;
    gw::GameObject* canvas = nullptr;

    void SetUp() override {
        gw::BuildContext::TakeProblems();
        canvas = gw::Blueprint::Build(Node::Element("Canvas", gw::UiRect{}).With<gw::Canvas>());
    }
    // A row made from its template, as the panel makes it.
    template <class C>
    C* Make(Node (*row)()) {
        auto* built = gw::Blueprint::Instantiate(row(), canvas);
        EXPECT_EQ(gw::BuildContext::TakeProblems(), std::vector<std::string>{});
        return built->GetComponent<C>();
    }
    static std::string TextOf(const gw::Component* row, const std::string& path) {
        auto* object = row->gameObject()->Find(path);
        auto* text = object ? object->GetComponent<gw::Text>() : nullptr;
        return text ? text->text() : "(absent)";
    }
    static bool Shown(const gw::Component* row, const std::string& path) {
        auto* object = row->gameObject()->Find(path);
        return object && object->activeSelf();
    }
};

const std::string kEmoji = "\xF0\x9F\x9B\xA2";  // an oil drum: one character, two UTF-16 units

TEST_F(Rows, APayoutRowShowsItsAmountDateCutHashAndStatusMark) {
    auto* row = Make<UIReference>(AccountRows::PayoutHistoryRow);
    const std::string hash = "0x" + std::string(18, 'a') + std::string(20, 'm') + std::string(26, 'z');
    row->SetShowData(1234.5f, "2024-03-05T15:07:00", hash, "pending");
    EXPECT_EQ(TextOf(row, "amount"), "1,234.5");
    EXPECT_EQ(TextOf(row, "date"), "March 5, 2024 3.07 PM");
    EXPECT_EQ(TextOf(row, "id"), "   0x" + std::string(18, 'a') + "..." + std::string(26, 'z') + "   ");
    EXPECT_EQ(TextOf(row, "idTrunc"), hash) << "the copy button copies the whole hash";
    EXPECT_FALSE(Shown(row, "accepted"));
    EXPECT_TRUE(Shown(row, "pending"));
    EXPECT_FALSE(Shown(row, "rejected"));
    // Another status shows no mark; the marks answer only a status that is given.
    row->SetShowData(1, "", "0xshort", "queued");
    for (const char* mark : {"accepted", "pending", "rejected"}) EXPECT_FALSE(Shown(row, mark)) << mark;
    EXPECT_EQ(TextOf(row, "id"), "0xshort");
    EXPECT_EQ(TextOf(row, "date"), "March 5, 2024 3.07 PM") << "an absent date leaves the last one";
}

TEST_F(Rows, ADepositRowHasNoStatusAndAMissingRecordReadsAsNothing) {
    auto* row = Make<UIReference>(AccountRows::DepositHistoryRow);
    EXPECT_TRUE(row->statusObj.empty());
    // A record without its keys: 0, no date, no id.
    row->SetShowData(0, "", "");
    EXPECT_EQ(TextOf(row, "amount"), "0");
    EXPECT_EQ(TextOf(row, "date"), "");
    EXPECT_EQ(TextOf(row, "id"), "");
    // A long id with an emoji at the head's cut loses the emoji whole.
    row->SetShowData(0.123456f, "2024-03-05T09:30:00", std::string(19, 't') + kEmoji + std::string(60, 'x'));
    EXPECT_EQ(TextOf(row, "amount"), "0.12346");
    EXPECT_EQ(TextOf(row, "id"), "   " + std::string(19, 't') + "..." + std::string(26, 'x') + "    ");
    EXPECT_EQ(TextOf(row, "date"), "March 5, 2024 9.30 AM");
}

TEST_F(Rows, AnInboxRowPreviewsThirtyCharactersAndLosesItsMarkWhenTapped) {
    auto* row = Make<UIMessageButton>(AccountRows::MessageRow);
    const std::string thirty(30, 'm');
    row->SetData("m-1", "Welcome", thirty, "2024-03-05T15:07:00", false);
    EXPECT_EQ(TextOf(row, "msg"), thirty);
    EXPECT_EQ(TextOf(row, "titleMsg"), "Welcome");
    EXPECT_EQ(TextOf(row, "dateMsg"), "March 5, 2024");
    EXPECT_TRUE(Shown(row, "readObj")) << "unread";
    row->SetData("m-2", "Long", thirty + "n", "", true);
    EXPECT_EQ(TextOf(row, "msg"), thirty + "...");
    EXPECT_FALSE(Shown(row, "readObj"));
    // The 30th unit is an emoji's first half: the preview keeps 29.
    row->SetData("m-3", kEmoji + " title", std::string(29, 'e') + kEmoji + "tail", "", false);
    EXPECT_EQ(TextOf(row, "msg"), std::string(29, 'e') + "...");
    EXPECT_EQ(TextOf(row, "titleMsg"), kEmoji + " title");
    EXPECT_EQ(row->id, "m-3");
    // A tap: the mark goes at once (the panel, when there is one, opens the message).
    ASSERT_EQ(gw::Ui::Click(row->gameObject()), gw::Ui::Result::Done);
    EXPECT_FALSE(Shown(row, "readObj"));
}

TEST_F(Rows, ReferralAndSwapRowsWriteTheirNumbers) {
    auto* referral = Make<UIReferral>(AccountRows::ReferralRow);
    referral->SetShowData("07", "9", "Bo " + kEmoji, 2.5f);
    EXPECT_EQ(TextOf(referral, "numb"), "07");
    EXPECT_EQ(TextOf(referral, "nameText"), "Bo " + kEmoji);
    EXPECT_EQ(TextOf(referral, "amount"), "2.5");

    auto* swap = Make<UIConvertHistory>(AccountRows::ConvertHistoryRow);
    swap->SetShowData("2024-03-05T15:07:00", 1000.126f, 100, 1.5f);
    EXPECT_EQ(TextOf(swap, "dateText"), "March 5, 2024 15:07");
    EXPECT_EQ(TextOf(swap, "payTextBox/payText"), "1,000.13");
    EXPECT_EQ(TextOf(swap, "receiveBox/receive"), "98.5") << "received after the fee";
}

TEST_F(Rows, AnEventCardShowsItsParticipantsAndKeepsItsFillWithoutAMaximum) {
    auto* card = Make<UIEvent>(AccountRows::EventCard);
    card->SetShowData("ev-1", "", "Spring Rush", "", "Short", 12, 100, "Long");
    EXPECT_EQ(TextOf(card, "header_text"), "Spring Rush");
    EXPECT_EQ(TextOf(card, "participants_text"), "12/100");
    EXPECT_FLOAT_EQ(card->participantsFill->fillAmount(), 0.12f);
    card->SetShowData("ev-2", "", "Empty", "", "", 3, 0, "");
    EXPECT_EQ(TextOf(card, "participants_text"), "3/0");
    EXPECT_FLOAT_EQ(card->participantsFill->fillAmount(), 0.12f) << "no maximum: the fill stays";
    EXPECT_EQ(card->uid, "ev-2");
    EXPECT_EQ(card->headerName, "Empty");
}

TEST_F(Rows, ARewardRowShowsItsNetworkCoversAndTheSavedWallet) {
    auto* reward = Make<UIRewardEvent>(AccountRows::RewardRow);
    const std::string wallet44 = "0xA1B2C3D4E" + std::string(28, '0') + "F1E2D";
    reward->SetShowData("r-1", "", "ABC", true, "", false, 1250, "BSC");
    EXPECT_EQ(TextOf(reward, "Token/nameTokenNet_text"), "$ABC - BEP20");
    EXPECT_EQ(TextOf(reward, "Token/points_text"), "1,250 POINT");
    EXPECT_FALSE(Shown(reward, "WalletArea/inputWalletDisable")) << "a wallet may be entered";
    EXPECT_TRUE(Shown(reward, "RedeemArea/reedemDisable"));
    EXPECT_EQ(TextOf(reward, "walletAddress_text"), "No wallet yet");
    // A fixed wallet that is "null" leaves the template's text.
    reward->SetShowData("r-2", "", "XYZ", false, "null", true, 1250.5, "SOL");
    EXPECT_EQ(TextOf(reward, "Token/nameTokenNet_text"), "$XYZ - SOL");
    EXPECT_EQ(TextOf(reward, "Token/points_text"), "1,250.5 POINT");
    EXPECT_TRUE(Shown(reward, "WalletArea/inputWalletDisable"));
    EXPECT_FALSE(Shown(reward, "RedeemArea/reedemDisable"));
    EXPECT_EQ(TextOf(reward, "walletAddress_text"), "No wallet yet");
    // The server saved a wallet: redeeming opens, the wallet is fixed and shown cut.
    reward->SetShowData("r-3", "", "ABC", true, "", false, 0, "ARB");
    reward->CallbackWalletInput(wallet44);
    EXPECT_FALSE(Shown(reward, "RedeemArea/reedemDisable"));
    EXPECT_TRUE(Shown(reward, "WalletArea/inputWalletDisable"));
    EXPECT_EQ(TextOf(reward, "walletAddress_text"), "0xA1B2C3D...F1E2D");
    EXPECT_EQ(reward->myWalletAddress, wallet44);

    auto* history = Make<UIRewardEvent>(AccountRows::RedeemHistoryRow);
    history->SetShowHistory("", "ABC", 99.999, "accepted");
    EXPECT_EQ(TextOf(history, "Token/nameTokenNet_text"), "$ABC");
    EXPECT_EQ(TextOf(history, "Token/points_text"), "100 POINT");
    EXPECT_TRUE(Shown(history, "accepted"));
    EXPECT_FALSE(Shown(history, "rejected"));
}

}  // namespace
