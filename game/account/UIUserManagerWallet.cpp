// The payout page (network, fee and tax, MAX, wallet and memo, the
// authenticator code and its key) and the deposit page (the address of the
// chosen network, the deposit check, the address watch).
#include <algorithm>
#include <memory>

#include "engine/media/Base64.h"
#include "engine/media/ImageDecoder.h"
#include "engine/media/Picture.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Utf16.h"
#include "game/account/UIUserManager.h"
#include "game/account/UiEdits.h"
#include "game/foundation/SoundManager.h"
#include "game/session/DatabaseManager.h"
#include "game/style/Palette.h"

namespace gushwell {

using edit::Show;
using edit::TextOf;
using edit::Write;

namespace {

// The drop-down index of a network name (the order of NetworkOf).
int IndexOf(const std::string& network) { return network == "ARB" ? 1 : network == "BSC" ? 2 : 0; }

// A drop-down set from code tells nobody, so no second request starts.
void ShowChoice(const gw::Ref<gw::Dropdown>& dropdown, const std::string& network) {
    if (auto* d = dropdown.Get()) d->SetValueWithoutNotify(IndexOf(network));
}

}  // namespace

std::string UIUserManager::PayoutCalculation() const {
    auto* session = data.Get();
    if (!session || session->networkFeeFor != session->network) return {};
    return FormatBalance(session->GetGwelUSDT()) + " USDC - (" + gw::NumberFormat::General(session->networkFee) +
           " (network fee) + " + FormatBalance(session->taxPayout) + " (tax))";
}

void UIUserManager::RefreshPayoutCover() {
    Show(payoutBtnDisable, TextOf(walletPayout).empty() || !isMax);
}

void UIUserManager::ButtonPayout() {
    auto* session = data.Get();
    if (!session) return;
    ShowChoice(networkPayDropdown, session->network);
    session->GetNetworkFee();
}

void UIUserManager::GetNetworkButton(const std::string&) {
    if (auto* session = data.Get()) session->GetNetworkFee();
}

void UIUserManager::SetNetworkPayButton(int network) {
    auto* session = data.Get();
    if (!session) return;
    session->network = NetworkOf(network);
    // The other network's fee, tax and total leave the page until this one's arrive;
    // MAX is pressed again for the new total.
    Write(GwelCalculationPayout, PayoutCalculation());
    Write(GwelPayoutTotal, "");
    ResetMaxCashout();
    RefreshPayoutCover();
    session->GetNetworkFee();
}

void UIUserManager::MaxInputPayout() {
    SoundManager::Play(&SoundManager::ButtonMainGame);
    auto* session = data.Get();
    if (!session) return;
    const double balance = session->GetGwelUSDT();
    Write(GwelPayout, FormatBalance2(balance));
    const std::string calculation = PayoutCalculation();
    Write(GwelCalculationPayout, calculation);
    // Without the fee of the network shown there is no total to show yet.
    if (calculation.empty()) return;
    double total = balance - session->networkFee - session->taxPayout;
    if (!(total >= 0)) total = 0;
    Write(GwelPayoutTotal, FormatBalance(total) + " USDC");
    isMax = true;
    Show(maxBtnDisable, true);
    RefreshPayoutCover();
}

void UIUserManager::OnValueWallet(const std::string&) { RefreshPayoutCover(); }

void UIUserManager::ButtonTOTPCashout() {
    if (auto* session = data.Get()) session->GetBindTOTP();
    SoundManager::Play(&SoundManager::ButtonMainGame);
}

void UIUserManager::OnValueInputPIN(const std::string& value) {
    for (size_t i = 0; i < ShowPINText.size(); ++i) {
        const std::string digit = gw::Utf16::Substring(value, i, 1);
        Write(ShowPINText[i], digit == " " ? std::string() : digit);
    }
}

void UIUserManager::PayoutBalanceButton() {
    if (auto* session = data.Get())
        session->CreatePayoutsBalance(TextOf(walletPayout), TextOf(memoPayout), TextOf(pinTotp));
    ResetPINClose();
}

void UIUserManager::ResetPINClose() {
    for (auto& box : ShowPINText) Write(box, "");
    if (auto* pin = pinTotp.Get()) pin->SetText("");
}

void UIUserManager::PayoutHistoryButton() {
    if (auto* session = data.Get()) session->GetPayoutsHistory(1, Pagination::LimitOf(paginationListPayout));
}

void UIUserManager::ShowDepositAddress() {
    auto* session = data.Get();
    if (!session) return;
    const std::string& address = networkDepo == "ARB"   ? session->walletArbAddress
                                 : networkDepo == "BSC" ? session->walletBscAddress
                                                        : session->walletSolAddress;
    for (auto& text : walletText) Write(text, address);
    Write(walletTruncDepo, TruncateAndCenter(address, 13));
}

void UIUserManager::SetNetworkDepoButton(int network) {
    networkDepo = NetworkOf(network);
    ShowDepositAddress();
}

void UIUserManager::DepositCheckButton() {
    SoundManager::Play(&SoundManager::ButtonMainGame);
    if (auto* session = data.Get()) session->DepositUSDTAuto(networkDepo);
}

void UIUserManager::StartListenerDeposit() {
    ShowChoice(networkDepoDropdown, networkDepo);
    if (auto* session = data.Get()) session->ListenerDeposit(networkDepo);
}

void UIUserManager::DepositHistoryButton() {
    if (auto* session = data.Get()) session->GetDepositHistory(1, Pagination::LimitOf(paginationListDeposit));
}

void UIUserManager::SetCashoutTOTPData(const gw::JsonNode& totpData) {
    Write(keyCodeCashout, totpData["key"].AsString());
    // A text that is no Base64 of a picture leaves the picture shown as it was.
    const auto bytes = gw::Base64::Decode(totpData["image"].AsString());
    if (!bytes) return;
    gw::ImageDecodeResult decoded = gw::ImageDecoder::Decode(*bytes);
    auto* image = barcodeCashout.Get();
    if (!decoded || !image) return;
    auto picture = std::make_shared<const gw::Picture>(std::move(*decoded.picture));
    image->SetColor(Palette::Untinted);
    image->SetSprite(
        std::make_shared<const gw::Sprite>("totp", glm::ivec2(picture->Width(), picture->Height()), picture));
}

void UIUserManager::ResetMaxCashout() {
    isMax = false;
    Show(maxBtnDisable, false);
}

void UIUserManager::SuccessPayout() {
    SoundManager::Play(&SoundManager::success);
    Show(successPayout, true);
}

void UIUserManager::SuccessDeposit() {
    SoundManager::Play(&SoundManager::success);
    Show(successDeposit, true);
}

}  // namespace gushwell
