/*
 * Fills one swap row; the fee comes off amountOut before formatting, so 10.5 with a fee of 0.25
 * reads 10.25.
 */
#include "game/account/UIConvertHistory.h"

#include "engine/text/DateFormat.h"
#include "game/account/AccountText.h"
#include "game/account/UiEdits.h"

namespace gushwell {

void UIConvertHistory::SetShowData(const std::string& date, float amountIn, float amountOut, float fee) {
    edit::Write(dateText, AccountText::Date(date, gw::DateFormat::kDateTime24));
    edit::Write(payText, AccountText::Amount(amountIn, 2));
    edit::Write(receive, AccountText::Amount(amountOut - fee, 2));
}

}  // namespace gushwell
