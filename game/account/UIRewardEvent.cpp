/*
 * Fills one reward row in either of two forms: a reward on offer, with its wallet and redeem
 * covers, or a past redemption with its status mark. The offer form stores the uid and network
 * name that the two buttons later hand to the account panel. The wallet button also hands over the
 * row itself, so that the saved wallet can come back through CallbackWalletInput.
 */
#include "game/account/UIRewardEvent.h"

#include "engine/text/NumberFormat.h"
#include "game/account/AccountText.h"
#include "game/account/UIUserManager.h"
#include "game/account/UiEdits.h"
#include "game/foundation/PictureDownload.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/ToScreen.h"

namespace gushwell {
namespace {

std::string Points(double points) { return gw::NumberFormat::Format(points, "#,##0.##") + " POINT"; }

}  // namespace

std::string UIRewardEvent::TruncateAndCenter(const std::string& inputStr, int maxLen) {
    return AccountText::TruncateAndCenter(inputStr, maxLen, 9);
}

void UIRewardEvent::ShowWallet(const std::string& wallet) {
    // A blank wallet or the literal text "null" changes nothing: the label and the stored address
    // keep what they had.
    if (wallet.find_first_not_of(" \t\r\n") == std::string::npos || wallet == "null") return;
    edit::Write(walletAddress_text, TruncateAndCenter(wallet, 12));
    // The full address is kept here, since the label holds only the shortened form.
    myWalletAddress = wallet;
}

void UIRewardEvent::SetShowData(const std::string& _uid, const std::string& urlImg, const std::string& name,
                                bool canInputAddress, const std::string& wallet, bool canReedem, double points,
                                const std::string& nameNet) {
    StartTask(PictureDownload::Fetch(urlImg, imageToken));
    uid = _uid;
    // The renamed network is what the wallet dialog gets too, so "BSC" reads as "BEP20" in both
    // places.
    nameNetwork = nameNet == "BSC" ? "BEP20" : nameNet;
    edit::Write(nameTokenNet_text, "$" + name + " - " + nameNetwork);
    // The covers are the inverse of the permissions: canInputAddress false puts the cover over the
    // wallet entry.
    edit::Show(inputWalletDisable, !canInputAddress);
    if (!canInputAddress) ShowWallet(wallet);
    edit::Show(reedemDisable, !canReedem);
    edit::Write(points_text, Points(points));
}

void UIRewardEvent::SetShowHistory(const std::string& urlImg, const std::string& name, double points,
                                   const std::string& status) {
    StartTask(PictureDownload::Fetch(urlImg, imageToken));
    edit::Write(nameTokenNet_text, "$" + name);
    edit::Write(points_text, Points(points));
    edit::ShowStatus(statusObj, status);
}

void UIRewardEvent::CallbackWalletInput(const std::string& wallet) {
    edit::Show(reedemDisable, false);
    edit::Show(inputWalletDisable, true);
    ShowWallet(wallet);
}

void UIRewardEvent::InputWalletButton() {
    SoundManager::Play(&SoundManager::ButtonMainGame);
    ToScreen(&UIUserManager::SetInputWalletReedemPanel, uid, nameNetwork, this);
}

void UIRewardEvent::ReedemButton() {
    SoundManager::Play(&SoundManager::ButtonMainGame);
    ToScreen(&UIUserManager::ConfirmReedemPanel, uid);
}

}  // namespace gushwell
