/*
 * Turns input on the login screen into calls on AuthManager and DatabaseManager, and referral
 * answers back into changes of the form. Request handlers read the entries at the moment of the
 * click and skip the call when the manager's reference is unset. A code that comes from the
 * session or from a deep link passes through PutReferralCode, so it gets the same check as a typed
 * one. Links are heard only between the subscription in WaitCheckDeepLink and OnDestroy.
 */
#include "game/login/UILoginManager.h"

#include <utility>

#include "engine/app/Application.h"
#include "engine/core/Objects.h"
#include "engine/net/Url.h"
#include "engine/platform/Preferences.h"
#include "engine/text/Utf16.h"
#include "game/auth/AuthManager.h"
#include "game/foundation/SoundManager.h"
#include "game/login/LoginRegisterAnimation.h"
#include "game/session/DatabaseManager.h"

namespace gushwell {
void UILoginManager::Start() {
    // The one reference found at run time: it is not among the BlueprintFields. It is set before
    // the link task starts, because a code from a link needs it for its check.
    data = gw::FindObjectOfType<DatabaseManager>();
    StartTask(WaitCheckDeepLink());
}

void UILoginManager::OnDestroy() {
    // The callback captures this, so the subscription has to end here; a later link would
    // otherwise call into a destroyed controller.
    deepLinks_.Reset();
    SceneSingleton::OnDestroy();
}

std::string UILoginManager::TextOf(const gw::Ref<gw::InputField>& field) {
    auto* input = field.Get();
    return input ? input->text() : std::string();
}

void UILoginManager::ButtonLoginEmail() {
    SoundManager::Play(&SoundManager::ButtonMainGame);
    if (auto* a = auth.Get()) a->LoginEmail(TextOf(loginInputEmail), TextOf(loginInputPass));
}

void UILoginManager::ButtonRegisterEmail() {
    // Compared before the sound and the request, so a mismatch only shows the message. An unset
    // entry reads as an empty string.
    if (TextOf(registInputPass) != TextOf(registInputConfirmPass)) {
        if (auto* a = auth.Get()) a->ShowInfo("Password and Confirm Password does not match!");
        return;
    }
    SoundManager::Play(&SoundManager::ButtonMainGame);
    if (auto* a = auth.Get())
        a->RegisterEmail(TextOf(registInputEmail), TextOf(registInputPass), TextOf(registInputCode));
}

void UILoginManager::ButtonSendForgotPassword() {
    SoundManager::Play(&SoundManager::ButtonMainGame);
    if (auto* a = auth.Get()) a->SendResetPassword(TextOf(ForgotPassInputEmail));
}

void UILoginManager::GetAutoReferralButton() {
    SoundManager::Play(&SoundManager::ButtonMainGame);
    if (auto* session = data.Get()) session->GetTopRefCode();
}

void UILoginManager::CheckValidCodeRef(std::string code) {
    // Counted in UTF-16 units, not bytes: four letters "é" count as 4, where their UTF-8 form has
    // 8 bytes. Any other length hides the badge without a request.
    if (gw::Utf16::Length(code) == kReferralCodeLength) {
        if (auto* session = data.Get()) session->CheckRefValidator(code);
        return;
    }
    if (auto* badge = plus5USDC.Get()) badge->SetActive(false);
}

void UILoginManager::SetPasswordShown(const gw::Ref<gw::InputField>& field, bool visible) {
    SoundManager::Play(&SoundManager::ButtonMainGame);
    if (auto* input = field.Get())
        input->SetContentType(visible ? gw::InputField::ContentType::Standard : gw::InputField::ContentType::Password);
}

void UILoginManager::ToggleHidePassLogin(bool visible) { SetPasswordShown(loginInputPass, visible); }
void UILoginManager::ToggleHidePassRegist(bool visible) { SetPasswordShown(registInputPass, visible); }
void UILoginManager::ToggleHideConfirmPassRegist(bool visible) { SetPasswordShown(registInputConfirmPass, visible); }

void UILoginManager::ButtonSound() { SoundManager::Play(&SoundManager::ButtonMainGame); }
void UILoginManager::CancelSound() { SoundManager::Play(&SoundManager::close); }
void UILoginManager::CopySound() { SoundManager::Play(&SoundManager::ButtonMainGame); }
void UILoginManager::ExitGame() { gw::Application::Quit(); }

void UILoginManager::SetRef(const std::string& refCode) { PutReferralCode(refCode); }

void UILoginManager::PutReferralCode(const std::string& code) {
    // Text set from code tells no listener: checked here as a typed code
    // is, once per change.
    auto* input = registInputCode.Get();
    // Unchanged text returns early, so the same link opened twice sends no second check.
    if (!input || input->text() == code) return;
    input->SetText(code);
    CheckValidCodeRef(code);
}

void UILoginManager::ShowRegisterPanelAlone() {
    // The register button fades out only the sign-in panel: whatever else
    // is open goes too, so that Back leads to one panel.
    if (auto* exit = exitPanel.Get()) exit->SetActive(false);
    if (auto* animation = gw::FindObjectOfType<LoginRegisterAnimation>()) animation->ForgetDisappear();
    // Clicking the real button runs its whole chain: the sound, the register card shown, its
    // fade-in and the sign-in card's fade-out.
    if (auto* button = registerPanelButton.Get()) button->Click();
}

void UILoginManager::ValidCodeRef(bool right) {
    if (auto* badge = plus5USDC.Get()) badge->SetActive(right);
}

gw::Task UILoginManager::WaitCheckDeepLink() {
    co_await gw::WaitForSeconds(0.8);
    // Subscribing comes first and nothing is awaited before the current URL is read, so both a
    // link that is already present and later ones are handled.
    deepLinks_ = gw::Application::deepLinkActivated().Subscribe([this](const std::string& link) {
        OnDeepLinkActivated(link);
    });
    const std::string current = gw::Application::absoluteURL();
    if (!current.empty()) OnDeepLinkActivated(current);
}

std::optional<std::string> UILoginManager::ReferralCodeOf(const std::string& link) {
    // An absolute URI: a scheme, a colon and something after it; with "//", a non-empty authority.
    const auto uri = gw::Url::Split(link);
    if (!uri || (uri->hasAuthority ? uri->authority.empty() : uri->rest.empty())) return std::nullopt;
    const size_t fragment = link.find('#');
    const size_t question = link.find('?');
    if (question == std::string::npos || question > fragment) return std::nullopt;
    const std::string query = link.substr(question, fragment == std::string::npos ? std::string::npos : fragment - question);
    const size_t first = query.find('=');
    if (first == std::string::npos) return std::nullopt;
    const size_t next = query.find('=', first + 1);
    return query.substr(first + 1, next == std::string::npos ? std::string::npos : next - first - 1);
}

// An empty token slot is filled with the guest id and the link goes on; a slot already holding the
// guest id goes on too. The register card is opened before the code is written into it.
void UILoginManager::OnDeepLinkActivated(const std::string& link) {
    const std::optional<std::string> code = ReferralCodeOf(link);
    if (!code) return;
    const std::string stored = gw::PlayerPrefs::GetString(DatabaseManager::kAuthTokenKey);
    if (stored.empty()) {
        gw::PlayerPrefs::SetString(DatabaseManager::kAuthTokenKey, DatabaseManager::kGuestId);
    } else if (stored != DatabaseManager::kGuestId) {
        // A device with a stored refresh token ignores the link.
        return;
    }
    ShowRegisterPanelAlone();
    PutReferralCode(*code);
    if (auto* a = auth.Get()) a->InvitedByLink();
}

}  // namespace gushwell
