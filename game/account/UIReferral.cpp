/*
 * Fills one referral row; the number arrives as ready text, and the amount shows at most 5
 * decimals.
 */
#include "game/account/UIReferral.h"

#include "game/account/AccountText.h"
#include "game/account/UiEdits.h"

namespace gushwell {

void UIReferral::SetShowData(const std::string& _numb, const std::string&, const std::string& name, float _amount) {
    edit::Write(numb, _numb);
    edit::Write(nameText, name);
    edit::Write(amount, AccountText::Amount(_amount, 5));
}

}  // namespace gushwell
