/*
 * Fills one shop row and carries its purchase: the row opens the confirmation, hooks itself to the
 * shared confirm button, and on the click unhooks before it hands its Uid to UIGameManager. A
 * confirmListener_ of zero means not hooked.
 */
#include "game/field/UIBuyMachineButton.h"

#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/field/UIGameManager.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/ToScreen.h"
#include "game/style/Palette.h"

namespace gushwell {

std::string UIBuyMachineButton::FormatBalance2(double balance) { return gw::NumberFormat::Format(balance, "#,##0.##"); }

void UIBuyMachineButton::SetDataButton(std::string uid, double price, const std::string& name) {
    Uid = std::move(uid);
    Price = price;
    if (auto* t = priceText.Get()) t->SetText(FormatBalance2(price));
    if (auto* t = nameText.Get()) t->SetText(name);
}

void UIBuyMachineButton::ConfimBuyMachinePanel() {
    SoundManager::Play(&SoundManager::ButtonMainGame);
    ToScreen(&UIGameManager::OpenConfirmBuyMachine, this);
}

void UIBuyMachineButton::VoucherDiscountButton(float percent) {
    auto* t = priceText.Get();
    if (!t) return;
    // The percent is a fraction: a Price of 200 at 0.25 shows 150. Price itself stays, so
    // PriceDefaultButton can restore the text.
    t->SetText(FormatBalance2(Price - Price * percent));
    t->SetColor(selectVoucher);
}

void UIBuyMachineButton::PriceDefaultButton() {
    auto* t = priceText.Get();
    if (!t) return;
    t->SetText(FormatBalance2(Price));
    t->SetColor(Palette::Untinted);
}

void UIBuyMachineButton::BuyMachineButton() {
    SoundManager::Play(&SoundManager::ButtonMainGame);
    auto* ui = UIGameManager::instance.Get();
    if (!ui) return;
    UnbindConfirm();
    ui->BuyMachineButton(Uid);
}

void UIBuyMachineButton::BindConfirm() {
    auto* ui = UIGameManager::instance.Get();
    // A second hook would make one click buy twice.
    if (!ui || !ui->ConfirmBuyMachine || confirmListener_ != 0) return;
    // The listener holds a Ref instead of this, so a click after the row is destroyed finds
    // nothing to call.
    gw::Ref<UIBuyMachineButton> row(this);
    confirmListener_ = ui->ConfirmBuyMachine->onClick.AddListener([row] {
        if (auto* r = row.Get()) r->BuyMachineButton();
    });
}

void UIBuyMachineButton::UnbindConfirm() {
    auto* ui = UIGameManager::instance.Get();
    if (ui && ui->ConfirmBuyMachine && confirmListener_ != 0) ui->ConfirmBuyMachine->onClick.RemoveListener(confirmListener_);
    // Cleared even when the button is gone, so that a later BindConfirm can hook anew.
    confirmListener_ = 0;
}

}  // namespace gushwell
