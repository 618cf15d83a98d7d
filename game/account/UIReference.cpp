/*
 * Fills one history row, with optional parts steered by the template's flags; amounts show at most
 * 5 decimals.
 */
#include "game/account/UIReference.h"

#include "engine/text/DateFormat.h"
#include "game/account/AccountText.h"
#include "game/account/UiEdits.h"

namespace gushwell {

void UIReference::SetShowData(float _amount, const std::string& _date, const std::string& _id,
                              const std::string& status) {
    if (id) {
        if (useTrunc) {
            edit::Write(id, AccountText::TruncateAndCenter(_id, trunc, 20));
            // Keeps the uncut id, since the visible label has lost its middle and may carry
            // padding blanks.
            edit::Write(idTrunc, _id);
        } else {
            edit::Write(id, _id);
        }
    }
    edit::Write(amount, AccountText::Amount(_amount, 5));
    // An empty date leaves the label's present text in place.
    if (!_date.empty())
        edit::Write(date, AccountText::Date(_date, dateWithTime ? gw::DateFormat::kDateTimeDotted : gw::DateFormat::kDate));
    edit::ShowStatus(statusObj, status);
}

}  // namespace gushwell
