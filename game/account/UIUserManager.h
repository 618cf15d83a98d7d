#pragma once
// The account panel of the map and of every field: the header that always
// shows the username and both balances (with their rising "+" amounts) and
// opens the panel; the panel's pages (profile and settings, payout with its
// TOTP code, deposit, the payout and deposit histories, and the pages of the
// inbox, referrals, swap and events beside them); the demo notice for the
// guest. It never talks to the server itself: each control calls a front
// method of DatabaseManager, and each reply comes back through one of the
// result methods below, through `instance`.
//
// Source files by family: UIUserManager.cpp (creation, first frame, focus,
// balances, profile and settings, exit), UIUserManagerWallet.cpp (payout and
// deposit), UIUserManagerSwap.cpp (the swap page), UIUserManagerLists.cpp (the
// list rebuild, the histories, the page dispatch), UIUserManagerInbox.cpp (the
// inbox, referrals and sharing), UIUserManagerEvents.cpp (events and rewards).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/blueprint/Blueprint.h"
#include "engine/blueprint/Node.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/net/JsonNode.h"
#include "engine/tasks/Task.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/account/Pagination.h"
#include "game/foundation/SceneSingleton.h"

namespace gushwell {

class DatabaseManager;
class UIRewardEvent;

class UIUserManager : public SceneSingleton<UIUserManager> {
public:
    // Profile, balances and settings.
    gw::Ref<DatabaseManager> data;
    gw::Ref<gw::Text> username;
    gw::Ref<gw::InputField> changeUsername;
    gw::Ref<gw::GameObject> musicOn;
    gw::Ref<gw::GameObject> soundOn;
    gw::Ref<gw::Text> appVersion;
    gw::Ref<gw::GameObject> notifOn;
    gw::Ref<gw::Text> usernameProfile;
    gw::Ref<gw::Text> playerId;
    gw::Ref<gw::Text> gwelBalance;
    gw::Ref<gw::Text> USDTBalance;
    gw::Ref<gw::TweenComponent> addGwelAnim;
    gw::Ref<gw::Text> addGwelText;
    gw::Ref<gw::TweenComponent> addUSDTAnim;
    gw::Ref<gw::Text> addUSDTText;
    gw::Ref<gw::GameObject> googleBindBtn;
    gw::Ref<gw::GameObject> googleBindConnected;
    gw::Ref<gw::GameObject> demoPanel;
    std::vector<gw::Ref<gw::TweenComponent>> demoAnim;
    // The last focus the platform reported; from the application's when created.
    bool isFocus = false;
    // The panel the header's button opens, and its pages' setting switches,
    // set to the stored settings on the first frame.
    gw::Ref<gw::GameObject> accountPanel;
    gw::Ref<gw::GameObject> deleteAccountPanel;
    gw::Ref<gw::Toggle> musicToggle;
    gw::Ref<gw::Toggle> soundToggle;
    gw::Ref<gw::Toggle> notifToggle;

    // Payout.
    gw::Ref<gw::InputField> walletPayout;
    gw::Ref<gw::InputField> memoPayout;
    gw::Ref<gw::Text> GwelPayout;
    gw::Ref<gw::Text> GwelCalculationPayout;
    gw::Ref<gw::Text> GwelPayoutTotal;
    gw::Ref<gw::GameObject> maxBtnDisable;
    gw::Ref<gw::GameObject> payoutBtnDisable;
    gw::Ref<gw::GameObject> successPayout;
    gw::Ref<Pagination> paginationListPayout;
    gw::Prefab rowPayoutHistory;
    gw::Ref<gw::GameObject> contenPayoutHistory;
    gw::Ref<gw::GameObject> noMessagePayout;
    // Deposit.
    std::vector<gw::Ref<gw::Text>> walletText;
    gw::Ref<gw::Text> walletTruncDepo;
    gw::Ref<Pagination> paginationListDeposit;
    gw::Prefab rowDepositHistory;
    gw::Ref<gw::GameObject> contenDepositHistory;
    gw::Ref<gw::GameObject> successDeposit;
    gw::Ref<gw::GameObject> noMessageDeposit;
    // The authenticator code.
    gw::Ref<gw::Image> barcodeCashout;
    gw::Ref<gw::Text> keyCodeCashout;
    gw::Ref<gw::InputField> pinTotp;
    std::vector<gw::Ref<gw::Text>> ShowPINText;
    bool isMax = false;
    std::string networkDepo = "SOL";
    // The two pages' network choices, shown as the network in use when a page opens.
    gw::Ref<gw::Dropdown> networkPayDropdown;
    gw::Ref<gw::Dropdown> networkDepoDropdown;
    // What the deposit-success panel says.
    gw::Ref<gw::Text> successDepositText;

    // Swap: the conversion of the swap balance, its price line and fee, the
    // swap deposit address and check, and both histories.
    gw::Ref<gw::Text> balanceUSDT;
    gw::Ref<gw::Text> calculationBalance;
    gw::Ref<gw::GameObject> maxSwapDisable;
    gw::Ref<gw::Text> price1;
    gw::Ref<gw::Text> price2;
    gw::Ref<gw::Text> balanceGwel;
    gw::Ref<gw::Text> returnBalance;
    gw::Ref<gw::Text> feeSwap;
    gw::Ref<gw::GameObject> convertSwapDisable;
    gw::Ref<gw::Dropdown> networkConvert;
    gw::Prefab rowConvertHistory;
    gw::Ref<gw::GameObject> contenConvertHistory;
    gw::Ref<gw::GameObject> noHistoryConvert;
    gw::Ref<Pagination> paginationListConvert;
    gw::Ref<gw::Dropdown> balanceUSDTDepo;
    gw::Ref<gw::Text> balanceUSDTDepoLabel;
    gw::Ref<gw::Text> walletUSDTDepoTrunc;
    gw::Ref<gw::Text> walletUSDTDepo;
    gw::Ref<gw::Dropdown> networkDeposit;
    gw::Ref<gw::GameObject> successDepositUSDT;
    gw::Prefab rowConvertDepoHistory;
    gw::Ref<gw::GameObject> contenConvertDepoHistory;
    gw::Ref<gw::GameObject> noHistoryDepoConvert;
    gw::Ref<Pagination> paginationListConvertDepo;
    // The network the swap page shows and uses.
    std::string networks = "BSC";
    // A fetch started by a network change has not yet reached its refresh.
    bool getBalance = false;
    // The price line's next direction: USDC to GWEL when true.
    bool isUSDTPrice = true;
    // What the swap-deposit success panel says.
    gw::Ref<gw::Text> successDepositUSDTText;

    // Inbox and referrals.
    gw::Ref<gw::GameObject> inboxPanel;
    gw::Ref<gw::GameObject> notifMessage;
    gw::Ref<Pagination> paginationListMessage;
    gw::Prefab rowMessage;
    gw::Ref<gw::GameObject> contenListMessage;
    gw::Ref<gw::GameObject> messagePanel;
    gw::Ref<gw::TweenComponent> messagePanelAnim;
    std::vector<gw::Ref<gw::TweenComponent>> backAnim;
    gw::Ref<gw::Text> titleMsg;
    gw::Ref<gw::Text> dateMsg;
    gw::Ref<gw::Text> message;
    gw::Ref<gw::Button> messageClaim;
    gw::Ref<gw::GameObject> messageClaimed;
    gw::Ref<gw::Text> claimIdMessage;
    gw::Ref<gw::GameObject> noInboxImg;
    gw::Ref<gw::GameObject> successClaimInbox;
    gw::Ref<gw::Text> successClaimInboxText;
    gw::Ref<gw::GameObject> successClaimInboxGiveaway;
    gw::Ref<gw::Text> successClaimInboxGiveawayText;
    gw::Ref<gw::Text> referralCode;
    gw::Ref<Pagination> paginationListReferral;
    gw::Prefab rowReferral;
    gw::Ref<gw::GameObject> contenListReferral;
    gw::Ref<gw::GameObject> emptyRefImg;
    // A share is under way: from the share sheet until the game is in front again.
    bool isProcessing = false;

    // Events and reward redemption.
    gw::Ref<gw::GameObject> listEventPanel;
    gw::Prefab rowEvent;
    gw::Ref<gw::GameObject> contenListEvents;
    gw::Ref<gw::GameObject> emptyEventImg;
    gw::Ref<gw::GameObject> DetailEventPanel;
    gw::Ref<gw::Image> imageBanner;
    gw::Ref<gw::Text> Name_text;
    gw::Ref<gw::Text> shortDesc_text;
    gw::Ref<gw::Text> participants_text;
    gw::Ref<gw::Text> reward_text;
    gw::Ref<gw::Text> guide_text;
    gw::Ref<gw::Text> networkReedem_text;
    gw::Ref<gw::GameObject> inputWalletReedemPanel;
    gw::Ref<gw::GameObject> confirmReedemPanel;
    gw::Ref<gw::InputField> walletReedem;
    gw::Prefab rowRedeemEvent;
    gw::Ref<gw::GameObject> contenListRedeemEvent;
    gw::Ref<gw::GameObject> emptyRedeemEventImg;
    gw::Prefab rowRedeemHistory;
    gw::Ref<gw::GameObject> contenRedeemHistory;
    gw::Ref<gw::GameObject> emptyRedeemHistoryImg;
    // The reward the open dialog acts on, and the row that gets its saved wallet.
    std::string uidReedem;
    gw::Ref<UIRewardEvent> uiRewardEvent;

    // What the blueprint binds (the binding test fails on a field left unset).
    static auto BlueprintFields() {
        using C = UIUserManager;
        return std::tuple(
            GW_FIELD(C, username), GW_FIELD(C, changeUsername), GW_FIELD(C, musicOn), GW_FIELD(C, soundOn),
            GW_FIELD(C, appVersion), GW_FIELD(C, notifOn), GW_FIELD(C, usernameProfile), GW_FIELD(C, playerId),
            GW_FIELD(C, gwelBalance), GW_FIELD(C, USDTBalance), GW_FIELD(C, addGwelAnim), GW_FIELD(C, addGwelText),
            GW_FIELD(C, addUSDTAnim), GW_FIELD(C, addUSDTText), GW_FIELD(C, googleBindBtn),
            GW_FIELD(C, googleBindConnected), GW_FIELD(C, demoPanel), GW_FIELD(C, demoAnim), GW_FIELD(C, accountPanel), GW_FIELD(C, deleteAccountPanel),
            GW_FIELD(C, musicToggle), GW_FIELD(C, soundToggle), GW_FIELD(C, notifToggle), GW_FIELD(C, walletPayout),
            GW_FIELD(C, memoPayout), GW_FIELD(C, GwelPayout), GW_FIELD(C, GwelCalculationPayout),
            GW_FIELD(C, GwelPayoutTotal), GW_FIELD(C, maxBtnDisable), GW_FIELD(C, payoutBtnDisable),
            GW_FIELD(C, successPayout), GW_FIELD(C, paginationListPayout), GW_FIELD(C, rowPayoutHistory),
            GW_FIELD(C, contenPayoutHistory), GW_FIELD(C, noMessagePayout), GW_FIELD(C, walletText),
            GW_FIELD(C, walletTruncDepo), GW_FIELD(C, paginationListDeposit), GW_FIELD(C, rowDepositHistory),
            GW_FIELD(C, contenDepositHistory), GW_FIELD(C, successDeposit), GW_FIELD(C, noMessageDeposit),
            GW_FIELD(C, barcodeCashout), GW_FIELD(C, keyCodeCashout), GW_FIELD(C, pinTotp), GW_FIELD(C, ShowPINText),
            GW_FIELD(C, networkPayDropdown), GW_FIELD(C, networkDepoDropdown), GW_FIELD(C, successDepositText),
            // Swap.
            GW_FIELD(C, balanceUSDT), GW_FIELD(C, calculationBalance), GW_FIELD(C, maxSwapDisable),
            GW_FIELD(C, price1), GW_FIELD(C, price2), GW_FIELD(C, balanceGwel), GW_FIELD(C, returnBalance),
            GW_FIELD(C, feeSwap), GW_FIELD(C, convertSwapDisable), GW_FIELD(C, networkConvert),
            GW_FIELD(C, rowConvertHistory), GW_FIELD(C, contenConvertHistory), GW_FIELD(C, noHistoryConvert),
            GW_FIELD(C, paginationListConvert), GW_FIELD(C, balanceUSDTDepo), GW_FIELD(C, balanceUSDTDepoLabel),
            GW_FIELD(C, walletUSDTDepoTrunc), GW_FIELD(C, walletUSDTDepo), GW_FIELD(C, networkDeposit),
            GW_FIELD(C, successDepositUSDT), GW_FIELD(C, rowConvertDepoHistory), GW_FIELD(C, contenConvertDepoHistory),
            GW_FIELD(C, noHistoryDepoConvert), GW_FIELD(C, paginationListConvertDepo),
            GW_FIELD(C, successDepositUSDTText),
            // Inbox and referrals.
            GW_FIELD(C, inboxPanel), GW_FIELD(C, notifMessage), GW_FIELD(C, paginationListMessage),
            GW_FIELD(C, rowMessage), GW_FIELD(C, contenListMessage), GW_FIELD(C, messagePanel),
            GW_FIELD(C, messagePanelAnim), GW_FIELD(C, backAnim), GW_FIELD(C, titleMsg), GW_FIELD(C, dateMsg),
            GW_FIELD(C, message), GW_FIELD(C, messageClaim), GW_FIELD(C, messageClaimed), GW_FIELD(C, claimIdMessage),
            GW_FIELD(C, noInboxImg), GW_FIELD(C, successClaimInbox), GW_FIELD(C, successClaimInboxText),
            GW_FIELD(C, successClaimInboxGiveaway), GW_FIELD(C, successClaimInboxGiveawayText),
            GW_FIELD(C, referralCode), GW_FIELD(C, paginationListReferral), GW_FIELD(C, rowReferral),
            GW_FIELD(C, contenListReferral), GW_FIELD(C, emptyRefImg),
            // Events and rewards.
            GW_FIELD(C, listEventPanel), GW_FIELD(C, rowEvent), GW_FIELD(C, contenListEvents),
            GW_FIELD(C, emptyEventImg), GW_FIELD(C, DetailEventPanel), GW_FIELD(C, imageBanner),
            GW_FIELD(C, Name_text), GW_FIELD(C, shortDesc_text), GW_FIELD(C, participants_text),
            GW_FIELD(C, reward_text), GW_FIELD(C, guide_text), GW_FIELD(C, networkReedem_text),
            GW_FIELD(C, inputWalletReedemPanel), GW_FIELD(C, confirmReedemPanel), GW_FIELD(C, walletReedem),
            GW_FIELD(C, rowRedeemEvent), GW_FIELD(C, contenListRedeemEvent), GW_FIELD(C, emptyRedeemEventImg),
            GW_FIELD(C, rowRedeemHistory), GW_FIELD(C, contenRedeemHistory), GW_FIELD(C, emptyRedeemHistoryImg));
    }

    // Lifecycle.
    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool focus) override;

    // Results: balances, name, Google binding, the demo notice.
    void RefreshUIBalance();
    void RefreshUIBalanceShop();
    // A rising "+" amount over the game (shop) balance; only for a positive amount.
    void AddUIBalanceAnim(float value);
    void AddUIBalanceUSDTAnim(float value);
    void RefreshUIUsername();
    void RefreshBindGoogle(bool connected);
    void ShowDemoPanel();

    // Handlers: sounds, the account, settings, the web site, the exit.
    void ButtonSound();
    void ButtonSound2();
    void ButtonSound3();
    void CancelSound();
    void ButtonLogout();
    void DeleteAccount();
    void SaveUsernameAccount();
    void PlayMuteMusicEffect(bool on);
    void PlayMuteSoundEffect(bool on);
    // `on` is stored as it is: true turns the reminders off ("NotifOff" 1).
    void SetNotificationButton(bool on);
    void OpenPlayStore();
    void ExitGame();

    // Payout handlers.
    void ButtonPayout();
    void GetNetworkButton(const std::string& network);
    void SetNetworkPayButton(int network);
    void MaxInputPayout();
    void OnValueWallet(const std::string& value);
    void ButtonTOTPCashout();
    void OnValueInputPIN(const std::string& value);
    void PayoutBalanceButton();
    void ResetPINClose();
    void PayoutHistoryButton();
    // Deposit handlers.
    void SetNetworkDepoButton(int network);
    void DepositCheckButton();
    void StartListenerDeposit();
    void DepositHistoryButton();

    // Payout and deposit results.
    void SetCashoutTOTPData(const gw::JsonNode& totpData);
    void ResetMaxCashout();
    void SuccessPayout();
    void SuccessDeposit();
    void SetPayoutHistory(const gw::JsonNode& historyData, const gw::JsonNode& meta);
    void SetDepositHistory(const gw::JsonNode& depositData, const gw::JsonNode& meta);

    // Swap handlers.
    void ButtonOpenConvert();
    void SetNetworkConvertButton(int network);
    void SwapPriceButton();
    void MaxInputSwapButton();
    void ConvertUSDTButton();
    void DepositCheckUSDTButton();
    void ButtonHistoryConvert();
    void ButtonHistoryConvertDepo();
    // Swap results.
    void RefreshUISwap();
    void ResetUISwap();
    void SuccessDepositUSDT();
    void SetConvertHistory(const gw::JsonNode& historyData, const gw::JsonNode& meta);
    void SetConvertDepoHistory(const gw::JsonNode& historyData, const gw::JsonNode& meta);
    // The swap networks by index: 0 "BSC", 1 "ARB", any other "SOL".
    static std::string SwapNetworkOf(int index);

    // Inbox and referral handlers.
    void GetInboxMailButton();
    void GetInboxNotifButton();
    void ClaimInboxButton();
    void ButtonHistoryReferral();
    // Offers the invitation through the share sheet, one share at a time.
    void ShareTextButton();
    // The invitation: the offer, the code and the link with the code.
    static std::string ShareText(const std::string& code, const std::string& invitationBase);
    // Inbox and referral results.
    void RefreshUIGetCountMessage(bool active);
    void GetListMessage(const gw::JsonNode& messageData, const gw::JsonNode& meta);
    void ReqOpenMessage(const std::string& idMsg);
    void SetMessage(const std::string& _titleMsg, const std::string& _dateMsg, const std::string& _message,
                    const std::string& idMessage, bool isClaimable, bool isClaimed);
    void CallbackClaimInbox(float claimValue, const std::string& title);
    void GetListReferral(const gw::JsonNode& refData, const gw::JsonNode& meta);
    // Every page bar's request for a page of its list.
    void SelectPagePagination(int32_t pageNow, PaginationFor selectPagination);

    // Event and reward handlers.
    void ButtonEvents();
    void ButtonGetRewardsEvents();
    void GetRedeemHistory();
    void InputWalletReedemButton();
    void ReedemRewardsButton();
    // Event and reward results.
    void GetListEvents(const gw::JsonNode& evntData);
    void GetListRedeemEvents(const gw::JsonNode& rewardsData);
    void GetRedeemHistory(const gw::JsonNode& historyData);
    // What the event and reward rows ask of the panel.
    void SetDetailEventPanel(std::shared_ptr<const gw::Sprite> eventSprite, std::shared_ptr<const gw::Sprite> tokenSprite,
                             const std::string& headerName, const std::string& shortDesc, float participants,
                             const std::string& guideDesc);
    void SetInputWalletReedemPanel(const std::string& uid, const std::string& nameNetwork, UIRewardEvent* uiReward);
    void ConfirmReedemPanel(const std::string& uid);
    // The player's points in the opened event.
    void SetRewardsEvent(float points);

    // Formatting shared by the pages.
    static std::string FormatBalance(double balance);
    static std::string FormatBalance2(double balance);
    // A wallet address cut for display (its first 6 characters, "...", its
    // end), centred in `maxLen` (13 on the pages).
    static std::string TruncateAndCenter(const std::string& inputStr, int maxLen);
    static std::string EscapeURL(const std::string& url);
    // Counts the game balance's text from `from` to `to` over 4 s, then redraws it.
    void AddUIBalanceAnim2(int from, int to);
    // The payout and deposit networks by index: 1 "ARB", 2 "BSC", any other "SOL".
    static std::string NetworkOf(int index);
    // Seconds from `utcMilliseconds` to the next midnight UTC (the exit's reminder).
    static double SecondsToNextUtcMidnight(int64_t utcMilliseconds);

    static constexpr const char* kMusicMuteKey = "musicMute";
    static constexpr const char* kSoundMuteKey = "soundMute";
    static constexpr const char* kNotifOffKey = "NotifOff";

private:
    // The list rebuilt from a reply: old rows destroyed, the page bar set from
    // `meta` (for a paged list), the empty marker, one row per element.
    using RowFill = std::function<void(gw::GameObject& row, const gw::JsonNode& element, int position)>;
    void RebuildList(const gw::Ref<gw::GameObject>& container, const gw::Prefab& row,
                     const gw::Ref<gw::GameObject>& empty, const gw::Ref<Pagination>& bar, const gw::JsonNode& list,
                     const gw::JsonNode& meta, const RowFill& fill);
    // The payout line: balance, network fee and tax; empty until the fee of
    // the network shown has arrived.
    std::string PayoutCalculation() const;
    void ShowDepositAddress();
    void RefreshPayoutCover();
    // The swap network chosen (by index) on both drop-downs, told to no one;
    // another network's address leaves the page until the new one's arrives.
    void ShowSwapNetwork(int index);
    gw::Task ShareTextInAnroid();
};

}  // namespace gushwell
