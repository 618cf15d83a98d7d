/*
 * Fills an event card and keeps the values its detail page needs. SetShowData writes the texts at
 * once and starts two separate picture downloads, whose callbacks store their sprites later;
 * OpenDetailEventButton then passes on whatever is stored at the time of the tap.
 */
#include "game/account/UIEvent.h"

#include <utility>

#include "engine/text/NumberFormat.h"
#include "game/account/UIUserManager.h"
#include "game/account/UiEdits.h"
#include "game/foundation/PictureDownload.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/ToScreen.h"
#include "game/session/DatabaseManager.h"
#include "game/style/Palette.h"

namespace gushwell {

void UIEvent::SetShowData(const std::string& _uid, const std::string& urlImg, const std::string& name,
                          const std::string& _linkTicker, const std::string& _shortDesc, float _participants,
                          float _maxParticipant, const std::string& _guideDesc) {
    // The callbacks hold a Ref instead of this, and check it, because the card may be gone when a
    // picture arrives.
    const gw::Ref<UIEvent> self(this);
    StartTask(PictureDownload::Fetch(urlImg, [self](std::shared_ptr<const gw::Sprite> picture) {
        auto* card = self.Get();
        if (!card) return;
        // The card keeps its own share before the picture is moved into the image; after the move
        // the pointer would be empty.
        card->eventSprite = picture;
        if (auto* image = card->imageCard.Get()) {
            image->SetColor(Palette::Untinted);
            image->SetSprite(std::move(picture));
        }
    }));
    edit::Write(header_text, name);
    edit::Write(participants_text,
                gw::NumberFormat::General(_participants) + "/" + gw::NumberFormat::General(_maxParticipant));
    // A maximum of 0 would divide by zero, so the bar then stays as it was; 30 of 120 fills it to
    // 0.25.
    if (_maxParticipant > 0)
        if (auto* fill = participantsFill.Get()) fill->SetFillAmount(_participants / _maxParticipant);
    uid = _uid;
    headerName = name;
    shortDesc = _shortDesc;
    participants = _participants;
    maxParticipant = _maxParticipant;
    guideDesc = _guideDesc;
    StartTask(PictureDownload::Fetch(_linkTicker, [self](std::shared_ptr<const gw::Sprite> picture) {
        if (auto* card = self.Get()) card->tokenSprite = std::move(picture);
    }));
}

void UIEvent::OpenDetailEventButton() {
    SoundManager::Play(&SoundManager::ButtonMainGame);
    ToScreen(&DatabaseManager::GetEventProgress, uid);
    ToScreen(&UIUserManager::SetDetailEventPanel, eventSprite, tokenSprite, headerName, shortDesc, participants,
             guideDesc);
}

}  // namespace gushwell
