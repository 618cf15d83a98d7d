#pragma once
// The login screen's controller: reads the login, register and
// forgot-password fields for AuthManager's requests, refuses a sign-up whose
// two passwords differ, masks or shows the passwords, checks referral codes
// and fetches a random one through the session, and applies a referral code
// that arrives in a deep link (on a device that holds no refresh token).
#include <optional>
#include <string>

#include "engine/app/Subscription.h"
#include "engine/blueprint/Node.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/foundation/SceneSingleton.h"

namespace gushwell {

class AuthManager;
class DatabaseManager;

class UILoginManager : public SceneSingleton<UILoginManager> {
public:
    // A referral code the server can check: exactly this many UTF-16 units.
    static constexpr size_t kReferralCodeLength = 4;

    gw::Ref<DatabaseManager> data;
    gw::Ref<AuthManager> auth;
    gw::Ref<gw::Button> registerPanelButton;
    gw::Ref<gw::InputField> loginInputEmail;
    gw::Ref<gw::InputField> loginInputPass;
    gw::Ref<gw::InputField> registInputEmail;
    gw::Ref<gw::InputField> registInputPass;
    gw::Ref<gw::InputField> registInputConfirmPass;
    gw::Ref<gw::InputField> registInputCode;
    gw::Ref<gw::InputField> ForgotPassInputEmail;
    gw::Ref<gw::GameObject> plus5USDC;
    gw::Ref<gw::GameObject> exitPanel;
    gw::Ref<gw::TweenComponent> exitBack;
    // The three panels that the screen's switches show.
    gw::Ref<gw::GameObject> LoginPanel;
    gw::Ref<gw::GameObject> RegisterPanel;
    gw::Ref<gw::GameObject> ForgotPasswordPanel;

    // What the screen's blueprint binds (the binding test fails on a field left unset).
    static auto BlueprintFields() {
        using C = UILoginManager;
        return std::tuple(GW_FIELD(C, auth), GW_FIELD(C, registerPanelButton), GW_FIELD(C, loginInputEmail),
                          GW_FIELD(C, loginInputPass), GW_FIELD(C, registInputEmail), GW_FIELD(C, registInputPass),
                          GW_FIELD(C, registInputConfirmPass), GW_FIELD(C, registInputCode),
                          GW_FIELD(C, ForgotPassInputEmail), GW_FIELD(C, plus5USDC), GW_FIELD(C, exitPanel),
                          GW_FIELD(C, exitBack), GW_FIELD(C, LoginPanel), GW_FIELD(C, RegisterPanel),
                          GW_FIELD(C, ForgotPasswordPanel));
    }

    void Start() override;
    void OnDestroy() override;

    // Handlers bound to the screen's controls.
    void ButtonLoginEmail();
    void ButtonRegisterEmail();
    void ButtonSendForgotPassword();
    void GetAutoReferralButton();
    void CheckValidCodeRef(std::string code);
    void ToggleHidePassLogin(bool visible);
    void ToggleHidePassRegist(bool visible);
    void ToggleHideConfirmPassRegist(bool visible);
    void ButtonSound();
    void CancelSound();
    void CopySound();
    void ExitGame();

    // Results of the session's referral requests.
    void SetRef(const std::string& refCode);
    void ValidCodeRef(bool right);

    // Deep links: listened to from 0.8 s after the first frame.
    gw::Task WaitCheckDeepLink();
    void OnDeepLinkActivated(const std::string& link);

    // The referral code a link carries: the text after the first "=" of its
    // query, up to the next "=" or the end of the query. None when the link
    // is no absolute URI or its query holds no "=".
    static std::optional<std::string> ReferralCodeOf(const std::string& link);

private:
    static std::string TextOf(const gw::Ref<gw::InputField>& field);
    void PutReferralCode(const std::string& code);
    void ShowRegisterPanelAlone();
    static void SetPasswordShown(const gw::Ref<gw::InputField>& field, bool visible);

    gw::Subscription deepLinks_;
};

}  // namespace gushwell
