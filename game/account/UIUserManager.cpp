// Creation, the first frame, focus, the balances with their "+" amounts, the
// profile and settings, the demo notice and the exit with its reminder.
#include "game/account/UIUserManager.h"

#include <cmath>

#include "engine/app/AppServices.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Objects.h"
#include "engine/platform/Preferences.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/WallClock.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"
#include "game/account/AccountText.h"
#include "game/account/UiEdits.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/ToScreen.h"
#include "game/live/NetworksManager.h"
#include "game/session/DatabaseManager.h"
#include "game/session/DeploymentSettings.h"

namespace gushwell {

using edit::Show;
using edit::TextOf;
using edit::Write;

namespace {

// The shared click of the handlers below, which mostly call it first, before they look for a
// session.
void Click() { SoundManager::Play(&SoundManager::ButtonMainGame); }

// A setting's switch and its mark, set to the stored setting without telling anyone.
void ShowSetting(const gw::Ref<gw::Toggle>& toggle, bool isOn, const gw::Ref<gw::GameObject>& mark, bool markShown) {
    // A notifying change would run the switch's handler, which clicks and writes the preference
    // again, though the player touched nothing.
    if (auto* t = toggle.Get()) t->SetIsOnWithoutNotify(isOn);
    Show(mark, markShown);
}

// A "+" amount: its object shown, its text rewritten, its tween from the start.
void PopUp(const gw::Ref<gw::TweenComponent>& anim, const gw::Ref<gw::Text>& text, float value) {
    // Written as a negated test so that NaN is turned away together with zero and negative
    // amounts.
    if (!(value > 0)) return;
    auto* tween = anim.Get();
    // The object is activated before the restart, and the text is replaced in between, so the
    // animation starts with the new amount.
    if (tween) tween->gameObject()->SetActive(true);
    Write(text, AccountText::Plus(value));
    if (tween) tween->Restart("show");
}

}  // namespace

// The session is looked up here because Start and the handlers reach it through `data`; each of
// them checks it for null.
void UIUserManager::Awake() {
    SceneSingleton::Awake();
    data = gw::FindObjectOfType<DatabaseManager>();
    isFocus = gw::Application::isFocused();
}

// Draws everything once from the stored state. Without a session the session's texts stay as they
// are, while the sound switches, version and reminder switch are still set.
void UIUserManager::Start() {
    RefreshUIBalance();
    RefreshUIBalanceShop();
    RefreshUIUsername();
    auto* session = data.Get();
    if (session) session->GetUnreadCountMessage();
    ShowDepositAddress();
    // No MAX and no wallet yet: the payout button starts covered.
    RefreshPayoutCover();
    if (session) {
        Write(playerId, session->id.value_or(""));
        Write(referralCode, session->referralCode);
    }
    if (auto* sound = SoundManager::instance.Get()) {
        // The stored flags say "muted" and the switches say "on", hence the negation for both the
        // switch and its mark.
        ShowSetting(musicToggle, !sound->musicIsMute, musicOn, !sound->musicIsMute);
        ShowSetting(soundToggle, !sound->soundIsMute, soundOn, !sound->soundIsMute);
    }
    Write(appVersion, "V " + gw::Application::version());
    if (session) RefreshBindGoogle(session->isGoogle);
    // The notification switch is on while the reminders are off; its mark says they are on.
    const bool notifOff = gw::PlayerPrefs::GetInt(kNotifOffKey, 0) == 1;
    ShowSetting(notifToggle, notifOff, notifOn, !notifOff);
    // Pending deposits are asked for on the first frame and again on each return of focus, which
    // covers a transfer made in another application.
    ToScreen(&NetworksManager::GetPendingDeposite);
}

void UIUserManager::OnApplicationFocus(bool focus) {
    isFocus = focus;
    if (focus) ToScreen(&NetworksManager::GetPendingDeposite);
}

void UIUserManager::RefreshUIBalance() {
    auto* session = data.Get();
    if (!session) return;
    Write(gwelBalance, FormatBalance2(session->GetGwelUSDT()));
    // The payout line includes the balance, so it is rewritten whenever the balance is.
    Write(GwelCalculationPayout, PayoutCalculation());
}

void UIUserManager::RefreshUIBalanceShop() {
    auto* session = data.Get();
    if (!session) return;
    Write(USDTBalance, FormatBalance(session->GetUSDT()));
    // A deposit notice shows its success panel before the new balance is stored.
    Write(successDepositText, FormatBalance(session->GetUSDT()) + " USDC");
}

void UIUserManager::AddUIBalanceAnim(float value) { PopUp(addGwelAnim, addGwelText, value); }

void UIUserManager::AddUIBalanceUSDTAnim(float value) { PopUp(addUSDTAnim, addUSDTText, value); }

void UIUserManager::RefreshUIUsername() {
    auto* session = data.Get();
    if (!session) return;
    Write(username, session->username);
    Write(usernameProfile, session->username);
}

// The bind button and the connected mark exclude each other: one call sets both from the same
// flag.
void UIUserManager::RefreshBindGoogle(bool connected) {
    Show(googleBindConnected, connected);
    Show(googleBindBtn, !connected);
}

void UIUserManager::ShowDemoPanel() {
    Show(demoPanel, true);
    // The panel is shown first, then each entrance animation restarts, so a second opening plays
    // them again from the beginning.
    for (auto& anim : demoAnim)
        if (auto* tween = anim.Get()) tween->Restart("in");
}

void UIUserManager::ButtonSound() { Click(); }
void UIUserManager::ButtonSound2() { Click(); }
void UIUserManager::ButtonSound3() { Click(); }
void UIUserManager::CancelSound() { SoundManager::Play(&SoundManager::close); }

void UIUserManager::ButtonLogout() {
    Click();
    if (auto* session = data.Get()) session->SignOut();
}

void UIUserManager::DeleteAccount() {
    Click();
    if (auto* session = data.Get()) session->DeactivateAccount();
}

void UIUserManager::SaveUsernameAccount() {
    Click();
    auto* session = data.Get();
    if (!session) return;
    const std::string name = TextOf(changeUsername);
    // An empty name is answered with a notice and never reaches the session's save.
    if (name.empty()) {
        session->SetShowInformation("Username cannot be empty !");
        return;
    }
    session->SaveChangeUsername(name, false);
}

// Music is really started or stopped, not just silenced. The preference is written even when no
// SoundManager exists, so the choice is not lost.
void UIUserManager::PlayMuteMusicEffect(bool on) {
    Click();
    if (auto* sound = SoundManager::instance.Get()) {
        if (auto* music = sound->Backsound.Get()) {
            if (on)
                music->Play();
            else
                music->Stop();
        }
        sound->musicIsMute = !on;
    }
    // The key stores the muted state: on = true writes 0, on = false writes 1.
    gw::PlayerPrefs::SetInt(kMusicMuteKey, on ? 0 : 1);
    Show(musicOn, on);
}

void UIUserManager::PlayMuteSoundEffect(bool on) {
    // The click is requested before the new mute state is applied, so it falls under the old
    // setting.
    Click();
    if (auto* sound = SoundManager::instance.Get()) sound->SetSoundMute(!on);
    gw::PlayerPrefs::SetInt(kSoundMuteKey, on ? 0 : 1);
    Show(soundOn, on);
}

void UIUserManager::SetNotificationButton(bool on) {
    Click();
    gw::PlayerPrefs::SetInt(kNotifOffKey, on ? 1 : 0);
    // The mark is the opposite of the switch: on = true stores 1 and hides it, matching what Start
    // shows.
    Show(notifOn, !on);
}

void UIUserManager::OpenPlayStore() {
    // An unset or non-web address is refused by the opener.
    if (gw::AppServices::Find()) gw::Application::OpenURL(DeploymentSettings::Load().siteUrl);
}

void UIUserManager::ExitGame() {
    // A missing key counts as 0, so reminders are scheduled until the player turns them off.
    if (gw::PlayerPrefs::GetInt(kNotifOffKey, 0) != 1) {
        // The delay is measured from the moment of leaving, and the reminder must be handed over
        // before Quit.
        const double delay = SecondsToNextUtcMidnight(gw::Clock::UtcNowMilliseconds());
        if (auto* session = DatabaseManager::instance.Get())
            session->SchudleNotification("Rarazavezud..", "Come on, check your business now", "", "reminder", delay,
                                         "reminder");
    }
    gw::Application::Quit();
}

// At most two decimals, with trailing zeros dropped: 1234.5 gives "1,234.5" and 1000 gives
// "1,000".
std::string UIUserManager::FormatBalance(double balance) { return gw::NumberFormat::Format(balance, "#,##0.##"); }

// Same grouping with up to five decimals, for the game balance, where smaller fractions are shown:
// 0.00125 stays "0.00125".
std::string UIUserManager::FormatBalance2(double balance) { return gw::NumberFormat::Format(balance, "#,##0.#####"); }

std::string UIUserManager::TruncateAndCenter(const std::string& inputStr, int maxLen) {
    // Passes 6 as the last argument where the reward rows pass 9, so the two shorten the same
    // address differently.
    return AccountText::TruncateAndCenter(inputStr, maxLen, 6);
}

std::string UIUserManager::EscapeURL(const std::string& url) { return DatabaseManager::MyEscapeURL(url); }

void UIUserManager::AddUIBalanceAnim2(int from, int to) {
    // The callbacks run for seconds after this call returns, so they hold a reference they can
    // test rather than a bare `this`.
    const gw::Ref<UIUserManager> self(this);
    gw::Tween::Number(
        static_cast<float>(from), static_cast<float>(to), 4,
        [self](float value) {
            // Whole numbers only while counting. OutBack runs past `to` before settling, so the
            // text may briefly exceed the target.
            if (auto* panel = self.Get()) Write(panel->gwelBalance, gw::NumberFormat::Format(value, "#,##0"));
        },
        gameObject())
        .SetEase(gw::Ease::OutBack)
        .OnComplete([self] {
            // The closing refresh replaces the counted integer with the session's balance and its
            // decimals.
            if (auto* panel = self.Get()) panel->RefreshUIBalance();
        });
}

// These indexes differ from SwapNetworkOf: 0 is "SOL" here but "BSC" there, so an index must not
// be passed from one page's list to the other.
std::string UIUserManager::NetworkOf(int index) {
    if (index == 1) return "ARB";
    if (index == 2) return "BSC";
    return "SOL";
}

double UIUserManager::SecondsToNextUtcMidnight(int64_t utcMilliseconds) {
    constexpr int64_t kDay = 86400000;
    // Integer division rounds toward zero, so a negative time with a remainder is moved down one
    // day to get a true floor: -1 ms belongs to day -1.
    const int64_t today = utcMilliseconds / kDay - (utcMilliseconds % kDay < 0 ? 1 : 0);
    // For 90000000 ms, today is 1, the next midnight is 172800000, and the result is 82800 s.
    // Exactly at midnight the answer is a full 86400 s, never 0.
    return static_cast<double>((today + 1) * kDay - utcMilliseconds) / 1000.0;
}

}  // namespace gushwell
