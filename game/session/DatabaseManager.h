#pragma once
// The long-lived server session: configuration, tokens, the user record,
// balances and the shared panels; every request of the game API is one of
// its methods, run on one request frame (ApiCall).
//
// Source files by family. Here, in game/session: DatabaseManager.cpp
// (creation, start-up, panels, utilities), DatabaseManagerRequest.cpp (the
// frame and its headers), DatabaseManagerPush.cpp (push messages,
// notifications, Android). The families that hand their results to screens,
// the scene loader or the live channel live above those, in game/requests:
// DatabaseManagerRefresh.cpp (token refresh, return to the login scene),
// DatabaseManagerLive.cpp (the live channel's reconnect and deposit
// notice), DatabaseManagerUser.cpp (sign-in results, user record, guest
// mode, scene loads), DatabaseManagerField.cpp (fields and pumps),
// DatabaseManagerAccount.cpp (sign-out, deletion, Google binding, name
// change), DatabaseManagerReferral.cpp (referral codes, referred players,
// banners), DatabaseManagerInbox.cpp (the inbox), DatabaseManagerWallet.cpp
// (payouts and deposits), DatabaseManagerSwap.cpp (the swap, its deposits
// and histories), DatabaseManagerEvents.cpp (events and reward
// redemption). A new family goes beside them.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/Subscription.h"
#include "engine/blueprint/Node.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/net/HttpExchange.h"
#include "engine/net/JsonNode.h"
#include "engine/services/FirebaseAuth.h"
#include "engine/services/PushMessaging.h"
#include "engine/ui/Text.h"
#include "game/foundation/LongLived.h"
#include "game/session/ApiCall.h"

namespace gushwell {

class UIRewardEvent;

class DatabaseManager : public LongLived<DatabaseManager> {
public:
    // The guest's game id; stored as "auth-token" it also marks a signed-out device.
    static constexpr const char* kGuestId = "508287";
    static constexpr const char* kAuthTokenKey = "auth-token";
    static constexpr const char* kIsGoogleKey = "isGoogle";

    std::string filename = "prod";
    std::string APIUrl;
    std::string APIWss;
    std::string Bearer;
    std::string Salt;
    // The platform's Firebase Authentication client, taken at start-up (the
    // platform keeps its services for the engine's life).
    gw::FirebaseAuth* auth = nullptr;
    std::shared_ptr<gw::FirebaseUser> User;
    std::string AccesToken;
    std::string RefreshToken;
    std::string Email;
    double balanceGwelUSDC = 0;
    double balanceUSDC = 0;
    double pointEvent = 0;
    std::string walletArbAddress;
    std::string walletSolAddress;
    std::string walletBscAddress;
    bool BepActive = false, EthActive = false, GwelActive = false;
    // The signed-in game id; unset until a sign-in or guest mode sets it
    // (the long scene load waits for it; any text counts, the empty one too).
    std::optional<std::string> id;
    std::string uid;
    std::string username;
    std::string referralCode;
    bool isGoogle = false;
    std::string spritePoint;
    gw::JsonNode regionData;
    gw::Ref<gw::GameObject> LoadingPanel;
    // On the loading panel: Cancel, while a Google sign-in waits on the player in the browser.
    gw::Ref<gw::GameObject> CancelArea;
    gw::Ref<gw::GameObject> InfoPanel;
    gw::Ref<gw::GameObject> NetworkErrorPanel;
    gw::Ref<gw::GameObject> MaintenancePanel;
    gw::Ref<gw::GameObject> ForceUpdatePanel;
    gw::Ref<gw::GameObject> ServerProblemPanel;
    gw::Ref<gw::GameObject> AccountCollidePanel;
    gw::Ref<gw::Text> information;
    float networkFee = 0;
    double taxPayout = 0;
    std::string network = "SOL";
    // The network whose fee `networkFee` holds (empty before the first
    // settings reply): the payout page shows a fee only for the network it shows.
    std::string networkFeeFor;
    bool transitionIn = false;
    bool showBanner = false;
    bool isRefreshToken = false;
    bool isRefreshTokenSucces = false;
    double balanceusdt = 0;
    gw::JsonNode walletSwapNetwork;
    float feeSwap = 0;
    gw::JsonNode pricePair;

    // What the blueprint binds (the binding test fails on a field left unset).
    static auto BlueprintFields() {
        using C = DatabaseManager;
        return std::tuple(GW_FIELD(C, LoadingPanel), GW_FIELD(C, CancelArea), GW_FIELD(C, InfoPanel), GW_FIELD(C, NetworkErrorPanel),
                          GW_FIELD(C, MaintenancePanel), GW_FIELD(C, ForceUpdatePanel), GW_FIELD(C, ServerProblemPanel),
                          GW_FIELD(C, AccountCollidePanel), GW_FIELD(C, information));
    }

    double GetGwelUSDT() const { return balanceGwelUSDC; }
    double GetUSDT() const { return balanceUSDC; }
    double GetPointEvent() const { return pointEvent; }
    bool isDemo() const { return id == kGuestId; }

    // Lifecycle: the single-instance rule when created, the start-up on the first frame.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Panels. None hides the loading panel.
    void SetShowInformation(const std::string& info);
    void ShowNetworkError();
    void ShowForceUpdate();
    void ShowMaintenance();
    void ShowServerError();
    void ShowAccountCollide();
    void ShowLoadingPanel();
    void HideLoadingPanel();

    static std::string GetPlatformRun();

    // Handlers bound to controls.
    void LoadGameScene(const std::string& name);
    void ExitGameButton();
    void OpenPlayStore();

    // Utilities.
    static std::string ConvertStr(float value);
    static std::string GetDeviceID();
    static std::string MyEscapeURL(const std::string& url);
    // Only a JSON number replaces a stored balance: false, and `balance`
    // kept, for anything else (absent, null, text, true).
    static bool TakeBalance(const gw::JsonNode& value, double& balance);

    // The request frame (DatabaseManagerRequest.cpp).
    //
    // A front method: Front(guest behaviour) runs the guest behaviour and
    // returns false for the guest, else shows the loading panel and returns
    // true; the caller then starts its Wait task, which co_awaits
    // Request(call). Request holds the loading panel (LoadingPanelHold) and
    // hides it however the task ends, destroyed with its owner included.
    bool Front(const std::function<void()>& guestBehaviour = {});
    gw::Task Request(ApiCall call, int attempt = 0);
    // The headers of a set, in order, with the values held now.
    gw::NameValueList Headers(HeaderSet set) const;
    // Sends APIUrl + path with a header set. Null (nothing sent) when the engine
    // has no HTTP client or APIUrl is no http(s) address.
    std::shared_ptr<gw::HttpExchange> Send(gw::HttpMethod method, const std::string& path,
                                           const gw::NameValueList& form, HeaderSet set) const;
    // Shows the panel of a panel outcome; false for Unauthorized and Reply.
    bool ShowOutcomePanel(ApiOutcome outcome);
    // The exchange's result; a transport failure when there was no exchange.
    static gw::HttpResult ResultOf(const std::shared_ptr<gw::HttpExchange>& exchange);

    // Token refresh and the end of a session (DatabaseManagerRefresh.cpp).
    gw::Task AuthRefreshToken();
    void RestartSceneMenu();

    // What the live channel asks of the session (DatabaseManagerLive.cpp):
    // a fresh token and a new socket, and a deposit notice applied (with
    // `fromDeposit` the pop-up, the success panel and the acknowledgement,
    // then the shop balance, which only a JSON number "currentBalance" replaces).
    void ReconectServer();
    gw::Task WaitReconnectServer();
    void RefreshBalance(const gw::JsonNode& dataBalance, bool fromDeposit);

    // Sign-in results, user record and guest mode (DatabaseManagerUser.cpp).
    void SetUserData(const gw::JsonNode& dataGet);
    void SetUserDataAutoLogin(const gw::JsonNode& dataGet);
    gw::Task LoadUserData();
    void GetUserData();
    void SetDemoUserData();
    gw::Task TransitionLoadGameScene(double time);

    // Fields and pumps (DatabaseManagerField.cpp).
    void GetMiningRegion();
    gw::Task WaitGetMiningRegion();
    void OpenGetMiningRegion(std::string uid, std::string name);
    gw::Task WaitOpenGetMiningRegion(std::string uid, std::string name);
    void BuyBuilding(std::string env, std::string uid);
    gw::Task WaitBuyBuilding(std::string env, std::string uid);
    void GetBuyMachine(std::string teritory);
    gw::Task WaitGetBuyMachine(std::string teritory);
    void BuyMachine(int garagePos, std::string uidTaxi);
    gw::Task WaitBuyMachine(int garagePos, std::string uidTaxi);
    void UpdateMachineCondition(std::string machineUid, std::string condition);
    gw::Task WaitUpdateMachineCondition(std::string machineUid, std::string condition);
    // The pump shop a guest sees for either territory: {"data":[15 offers]}.
    static gw::JsonNode GuestPumpShop();

    // The account itself (DatabaseManagerAccount.cpp).
    void SignOut();
    gw::Task WaitSignOut();
    void DeactivateAccount();
    gw::Task WaitDeactivateAccount(std::string reason);
    void ReqBindGoogle(std::string token);
    gw::Task BindToken(std::string token);
    void SaveChangeUsername(std::string name, bool callback);
    gw::Task WaitChangeUsername(std::string name, bool callback);

    // Referrals and banners (DatabaseManagerReferral.cpp).
    void GetTopRefCode();
    gw::Task WaitGetTopRef();
    void CheckRefValidator(std::string code);
    gw::Task WaitCheckRefValidator(std::string code);
    void GetListReferral(int pageNow, int limitPerPage);
    gw::Task WaitGetListReferral(int pageNow, int limitPerPage);
    void GetListBanner();
    gw::Task WaitGetBanner();

    // The inbox (DatabaseManagerInbox.cpp).
    void GetUnreadCountMessage();
    gw::Task WaitGetUnreadCountMessage();
    void GetListMessage(int pageNow, int limitPerPage);
    gw::Task WaitGetListMessage(int pageNow, int limitPerPage);
    void OpenMessage(std::string uid);
    gw::Task WaitOpenMessage(std::string uid);
    void ClaimInbox(std::string messageId);
    gw::Task WaitClaimInbox(std::string messageId);

    // Payouts and deposits (DatabaseManagerWallet.cpp; the deposit notice of
    // the live channel is RefreshBalance).
    void GetNetworkFee();
    gw::Task WaitGetNetworkFee();
    void GetBindTOTP();
    gw::Task WaitGetBindTOTP();
    void CreatePayoutsBalance(std::string walletPayout, std::string memoPayout, std::string totp);
    gw::Task WaitCreatePayouts(std::string walletPayout, std::string memoPayout, std::string network, std::string totp);
    void GetPayoutsHistory(int pageNow, int limitPerPage);
    gw::Task WaitGetPayoutsHistory(int pageNow, int limitPerPage);
    void DepositUSDTAuto(std::string network);
    gw::Task WaitDepositUSDTAuto(std::string network);
    void GetDepositHistory(int pageNow, int limitPerPage);
    gw::Task WaitGetDepositHistory(int pageNow, int limitPerPage);
    void ListenerDeposit(std::string network);
    gw::Task WaitListenerDeposit(std::string network);

    // The swap (DatabaseManagerSwap.cpp). Opening the swap page runs a chain:
    // the balance's success calls GetFeeSwap, the fee's GetPriceSwap, each
    // through its front, and the loading panel stays up until the last link.
    void GetBalanceSwap();
    gw::Task WaitGetBalanceSwap();
    void GetFeeSwap();
    gw::Task WaitGetFeeSwap();
    void GetPriceSwap();
    gw::Task WaitGetPriceSwap();
    void SwapUSDTBalance();
    gw::Task WaitSwapUSDTBalance();
    void DepositUSDTSwap(std::string network);
    gw::Task WaitDepositUSDTSwap(std::string network);
    void GetHistoryConvert(int pageNow, int limitPerPage);
    gw::Task WaitGetHistoryConvert(int pageNow, int limitPerPage);
    void GetHistoryConvertDepo(int pageNow, int limitPerPage);
    gw::Task WaitGetHistoryConvertDepo(int pageNow, int limitPerPage);

    // Events and reward redemption (DatabaseManagerEvents.cpp).
    void GetListEvent();
    gw::Task WaitGetListEvent();
    void GetEventProgress(std::string eventUid);
    gw::Task WaitGetEventProgress(std::string eventUid);
    void GetRedeemList();
    gw::Task WaitGetRedeemList();
    // The row that opened the wallet entry gets the wallet once the server saved it.
    void InputWalletRedemRequest(std::string uid, std::string wallet, gw::Ref<UIRewardEvent> uiReward);
    gw::Task WaitInputWalletRedem(std::string uid, std::string wallet, gw::Ref<UIRewardEvent> uiReward);
    // A success fetches the reward list again, through its front.
    void ReedemRequest(std::string uid);
    gw::Task WaitReedemRequest(std::string uid);
    void GetRedeemHistory();
    gw::Task WaitGetRedeemHistory();

    // Push messages, notifications and the Android bridge (DatabaseManagerPush.cpp).
    static bool IsAndroidVersionAtLeast(int apiLevel);
    void RequestNotificationPermission();
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const gw::PushMessage& message);
    void SchudleNotification(const std::string& title, const std::string& text, const std::string& iconSmall,
                             const std::string& iconLarge, double notificationTime,
                             const std::string& notificationType);
    static std::string CreateChannels(const std::string& notificationType);

    // Signs the Google account out on this device (the Google chain's failed
    // server steps, the sign-outs).
    void SignOutGoogle();

private:
    void ShowPanel(gw::Ref<gw::GameObject>& panel);
    // Starts a token refresh unless one is running (a 401 joins the running one).
    void JoinTokenRefresh();
    ApiCall UserDataCall();
    void StoreUserRecord(const gw::JsonNode& data);
    void ConnectLiveChannel();
    // The pump action's second step: the new record 1.1 s after the reply.
    gw::Task ApplyMachineRecord(gw::JsonNode record);
    // A refused refresh, or a sign-out or deletion the server confirmed: the
    // device is signed out (the guest id stored, Google and Firebase signed out).
    void ResetStoredSignIn();
    // Reads "message" into the information panel and tells a "success" status.
    bool ShowStatusReply(const gw::JsonNode& reply);

    gw::Subscription tokenSubscription_;
    gw::Subscription messageSubscription_;
};

}  // namespace gushwell
