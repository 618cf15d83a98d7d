/*
 * Fills an inbox row and keeps the message id, which a tap sends to the account panel. SetData has
 * to run before ButtonDetail, or the id sent is empty.
 */
#include "game/account/UIMessageButton.h"

#include "engine/text/DateFormat.h"
#include "engine/text/Utf16.h"
#include "game/account/AccountText.h"
#include "game/account/UIUserManager.h"
#include "game/account/UiEdits.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/ToScreen.h"

namespace gushwell {

void UIMessageButton::SetData(const std::string& uid, const std::string& title, const std::string& message,
                              const std::string& date, bool isRead) {
    id = uid;
    edit::Write(titleMsg, title);
    // Exactly 30 units stay whole; 31 are cut to at most 30 plus "...", so a preview can reach 33.
    const bool longer = gw::Utf16::Length(message) > kPreviewLength;
    edit::Write(msg, longer ? gw::Utf16::Left(message, kPreviewLength) + "..." : message);
    edit::Write(dateMsg, AccountText::Date(date, gw::DateFormat::kDate));
    edit::Show(readObj, !isRead);
}

void UIMessageButton::ButtonDetail() {
    SoundManager::Play(&SoundManager::ButtonMainGame);
    ToScreen(&UIUserManager::ReqOpenMessage, id);
    edit::Show(readObj, false);
}

}  // namespace gushwell
