#include "game/map/MapPanels.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/TweenComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Animator.h"
#include "game/map/UIBanner.h"
#include "game/map/UIMainManager.h"
#include "game/map/UIMiningSite.h"
#include "game/style/Layout.h"
#include "game/style/PaintedSprite.h"
#include "game/style/Widgets.h"

namespace gushwell {

using gw::Node;
using gw::UiRect;
using namespace widget;

namespace {

// The screen's layout table (the pins' places are in MapFields): the sheets'
// width and the lines on them.
constexpr float kSheetWidth = 920;
const UiRect kLine = UiRect::Centered({800, 80});
const UiRect kWide = UiRect::Centered({800, 130});
const UiRect kClose = UiRect::Centered({800, 120});

Node CloseButton(std::string name) { return Quiet(std::move(name), "Close", kClose); }

}  // namespace

// Sky over the field's ground with a row of structures in its accent colour
// (pumps on land, platforms at sea, where the water gets waves).
std::shared_ptr<const gw::Sprite> MapPanels::FieldPicture(const MapField& field) {
    constexpr int kW = 320, kH = 180;
    return PaintedSprite("field-" + field.env, {kW, kH}, [&field](int x, int y) {
        glm::vec3 c = y < kH / 2 ? glm::mix(glm::vec3(Palette::Sky), glm::vec3(Palette::Horizon),
                                            static_cast<float>(y) / (kH / 2))
                                 : field.ground;
        if (field.territory == Territory::SEA && y >= kH / 2 && (y + x / 12) % 14 < 2) c *= 0.85f;
        // Four structures standing on the horizon.
        const int slot = x % 80;
        const bool mast = slot >= 36 && slot < 44 && y >= kH / 2 - 50 && y < kH / 2 + 10;
        const bool deck = slot >= 20 && slot < 60 && y >= kH / 2 - 4 && y < kH / 2 + 10;
        if (mast || deck) c = field.accent;
        return glm::vec4(c, 1.0f);
    });
}

// A pin: the field's derrick, its name, and the for-sale mark with the price.
Node MapPanels::Pin(const MapField& field) {
    return Column("MiningSite" + field.env, UiRect::Centered({300, 190}, field.pin),
                  {
                      Narrow(Picture("Derrick", UiRect::Centered({70, 90}), glm::vec4(field.accent, 1.0f))),
                      Label("nameText", TextStyle::Badge, UiRect::Centered({300, 44}), field.name)
                          .Into(&UIMiningSite::nameText),
                      Narrow(Panel("sale", UiRect::Centered({220, 52}), Palette::Badge,
                                   {Label("priceText", TextStyle::Badge, UiRect::Fill()).Into(&UIMiningSite::priceText)}))
                          .Into(&UIMiningSite::sale),
                  },
                  3, {0, 0, 10, 0})
        .With<gw::Image>([](gw::Image& i) { i.SetColor(Palette::Clear); })
        .With<gw::Button>()
        .With<UIMiningSite>([field](UIMiningSite& site) {
            site.env = field.env;
            site.UID = field.uid;
            site.price = field.price;
            site.owned = field.owned;
        })
        .OnClick(&UIMiningSite::ShowBuyMining)
        .Into(&UIMainManager::miningSite);
}

// The land in the north with the title, its shore, the sea below; the pins
// where the table puts them.
Node MapPanels::MapBoard() {
    std::vector<Node> lines{
        Column("Land", UiRect::Centered({0, 820}),
               {
                   Label("Title", TextStyle::Title, UiRect::Centered({0, 120}), "Oil Fields"),
                   Label("LandCaption", TextStyle::Button, UiRect::Centered({0, 50}), "Land fields"),
               },
               // Under the account panel's header.
               0, {0, 0, 165, 0})
            .With<gw::Image>([](gw::Image& i) { i.SetColor(Palette::MapLand); }),
        Panel("Shore", UiRect::Centered({0, 40}), Palette::MapShore),
        Label("SeaCaption", TextStyle::Body, UiRect::Centered({0, 90}), "Sea fields"),
    };
    for (const MapField& field : MapFields::All()) lines.push_back(Behind(Pin(field)));
    return Column("Map", UiRect::Fill(), std::move(lines), 0).With<gw::Image>([](gw::Image& i) {
        i.SetColor(Palette::MapSea);
    });
}

// The detail of a field for sale.
Node MapPanels::BuyPanel() {
    return Modal("miningBuyPanel", kSheetWidth,
                 {
                     Heading("nameMining").Into(&UIMainManager::nameMining),
                     Narrow(Picture("regionImg", UiRect::Centered({800, 450}), Palette::Untinted))
                         .Into(&UIMainManager::regionImg),
                     Label("regionDescText", TextStyle::Body, UiRect::Centered({800, 200}))
                         .Into(&UIMainManager::regionDescText),
                     Label("priceMining", TextStyle::Price, kLine).Into(&UIMainManager::priceMining),
                     Button("BuyMiningButton", UIMainManager::kBuyLabel, kWide)
                         .OnClick(&UIMainManager::BuyMiningButton)
                         .Into(&UIMainManager::buyMiningButton),
                     CloseButton("CloseMiningPanel").OnClick(&UIMainManager::CloseMiningPanel),
                 })
        .Hidden()
        .Into(&UIMainManager::miningBuyPanel);
}

// The detail of an owned field.
Node MapPanels::TravelPanel() {
    return Modal("miningTravelPanel", kSheetWidth,
                 {
                     Heading("nameMiningTravel").Into(&UIMainManager::nameMiningTravel),
                     Label("Question", TextStyle::Body, kLine, "Travel to this field?"),
                     Button("EnterMiningButton", "Enter", kWide).OnClick(&UIMainManager::EnterMiningButton),
                     CloseButton("CloseMiningPanel").OnClick(&UIMainManager::CloseMiningPanel),
                 })
        .Hidden()
        .Into(&UIMainManager::miningTravelPanel);
}

// The prompt pops in, and shrinks away when the name is saved.
Node MapPanels::UsernamePanel() {
    return Modal("usernamePanel", kSheetWidth,
                 {
                     Heading("Title", "Choose a username"),
                     Input("inputUsername", "Username", UiRect::Centered({800, 120})).Into(&UIMainManager::inputUsername),
                     Button("SaveUsernameAccount", "Save", kWide).OnClick(&UIMainManager::SaveUsernameAccount),
                 })
        .With<gw::TweenComponent>([](gw::TweenComponent& tweens) {
            tweens.Add({.id = "in", .property = gw::TweenProperty::Scale, .to = glm::vec3(1.0f),
                        .from = glm::vec3(0.0f), .duration = 0.3, .ease = gw::Ease::OutBack});
            tweens.Add({.id = "out", .property = gw::TweenProperty::Scale, .to = glm::vec3(0.0f), .duration = 0.25,
                        .ease = gw::Ease::InQuad, .hideOnComplete = true});
        })
        .Hidden()
        .Into(&UIMainManager::usernamePanel)
        .Into(&UIMainManager::usernamePanelAnim);
}

// The banner cards, one over another, and the control that closes them all.
Node MapPanels::BannerPanel() {
    return Modal("bannerPanel", 960,
                 {
                     Narrow(Node::Element("contenBanner", UiRect::Centered({960, 1300}))).Into(&UIMainManager::contenBanner),
                     Quiet("CloseAllBanner", "Close all", UiRect::Centered({800, 110})).OnClick(&UIMainManager::CloseAllBanner),
                 })
        .Hidden()
        .Into(&UIMainManager::bannerPanel);
}

Node MapPanels::TransitionCover() {
    return Panel("transitionOut", UiRect::Fill(), Palette::Panel)
        .With<gw::Animator>([](gw::Animator& animator) {
            gw::AnimatorController controller;
            controller.AddState("transOut", 0.8);
            animator.SetController(controller);
        })
        .Hidden()
        .Into(&UIMainManager::transitionOut);
}

// One banner: its picture is the tap target, its close control under it.
// Its group hides it until the cards before it are gone.
Node MapPanels::BannerCard() {
    const UiRect picture = UiRect::Fill(20, 160, 20, 20);
    return Column(kBannerCard, UiRect::Centered({900, 1100}),
                  {
                      Picture("imageCard", UiRect::Centered({0, 920})).Into(&UIBanner::imageCard),
                      Behind(Node::Element("buttonRedirect", picture))
                          .With<gw::Image>([](gw::Image& i) { i.SetColor(Palette::Clear); })
                          .With<gw::Button>()
                          .OnClick(&UIBanner::RedirectButton)
                          .Into(&UIBanner::buttonRedirect),
                      Quiet("CloseButton", "Close", UiRect::Centered({0, 110})).OnClick(&UIBanner::CloseButton),
                  },
                  25, {20, 20, 20, 25})
        .With<gw::Image>([](gw::Image& i) { i.SetColor(Palette::Sheet); })
        .With<gw::CanvasGroup>()
        .With<UIBanner>();
}

Node MapPanels::Screen() {
    return Node::Element("UIMainManager", UiRect::Fill())
        .With<UIMainManager>([](UIMainManager& map) {
            map.regionImgs.assign(MapFields::MaxEnv() + 1, nullptr);
            map.regionDesc.assign(MapFields::MaxEnv() + 1, "");
            for (const MapField& field : MapFields::All()) {
                const int k = std::stoi(field.env);
                map.regionImgs[k] = FieldPicture(field);
                map.regionDesc[k] = field.description;
            }
            map.cardBanner = gw::TemplateRegistry::Find(kBannerCard);
        })
        .Bind(&UIMainManager::buyMiningLabel, "BuyMiningButton/Text")
        .Children({
            MapBoard(),
            BuyPanel(),
            TravelPanel(),
            BannerPanel(),
            UsernamePanel(),
            TransitionCover(),
        });
}

}  // namespace gushwell
