#pragma once
// The map screen's panels as blueprints: the board of field pins, the buy
// and travel panels, the banner panel and its card template, the username
// prompt and the opening transition, all under the screen's controller.
#include <memory>

#include "engine/blueprint/Blueprint.h"
#include "engine/blueprint/Node.h"
#include "engine/ui/Sprite.h"
#include "game/map/MapFields.h"

namespace gushwell {

class MapPanels {
public:
    static constexpr const char* kBannerCard = "BannerCard";

    // The controller "UIMainManager" with every panel of the map.
    static gw::Node Screen();
    static gw::Node BannerCard();

    static gw::Node MapBoard();
    static gw::Node Pin(const MapField& field);
    static gw::Node BuyPanel();
    static gw::Node TravelPanel();
    static gw::Node UsernamePanel();
    static gw::Node BannerPanel();
    static gw::Node TransitionCover();
    // The buy panel's picture of a field (drawn by Artwork).
    static std::shared_ptr<const gw::Sprite> FieldPicture(const MapField& field);
};

}  // namespace gushwell
