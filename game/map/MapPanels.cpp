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
#include "game/foundation/CostLines.h"
#include "game/foundation/PanelTween.h"
#include "game/map/UIBanner.h"
#include "game/map/UIMainManager.h"
#include "game/map/UIMiningSite.h"
#include "game/style/Artwork.h"
#include "game/style/Layout.h"
#include "game/style/Widgets.h"

namespace gushwell {

using gw::Node;
using gw::UiRect;
using namespace widget;

namespace {

// The screen's layout table (the pins' places are in MapFields): the sheets'
// width and the lines on them, the banners' card.
constexpr float kSheetWidth = 920;
const UiRect kLine = UiRect::Centered({800, 80});
const UiRect kWide = UiRect::Centered({800, 130});
const UiRect kClose = UiRect::Centered({420, 120});
constexpr glm::vec2 kBannerArea{880, 1150};
const UiRect kBannerButton = UiRect::Centered({300, 110});

Node CloseButton(std::string name) { return Narrow(Quiet(std::move(name), "Close", kClose)); }

// A text on a dark tag, where the map's colours behind it vary.
Node Tagged(std::string name, const TextStyle& style, glm::vec2 size, std::string text = {}) {
    const TextStyle st = style;
    return Narrow(Panel(std::move(name), UiRect::Centered(size), Palette::Tag)
                      .With<gw::Text>([st, text](gw::Text& t) {
                          t.SetText(text);
                          t.fontSize = st.size;
                          t.SetColor(st.color);
                          t.fit = st.fit;
                          t.wrap = st.wrap;
                      }));
}

}  // namespace

std::shared_ptr<const gw::Sprite> MapPanels::FieldPicture(const MapField& field) {
    return Artwork::FieldView(field.env, field.ground, field.accent, field.territory == Territory::SEA);
}

// A pin: the map marker with a pump in it, the field's name on a dark tag,
// and the for-sale mark with the price in gold on its tag.
Node MapPanels::Pin(const MapField& field) {
    return Column("MiningSite" + field.env, UiRect::Centered({300, 236}, field.pin),
                  {
                      Narrow(Picture("Marker", UiRect::Centered({100, 125}), Palette::Untinted, Artwork::Pin())),
                      Tagged("nameText", TextStyle::Tag, {290, 50}, field.name).Into(&UIMiningSite::nameText),
                      Narrow(Panel("sale", UiRect::Centered({210, 50}), Palette::Tag,
                                   {Label("priceText", TextStyle::TagPrice, UiRect::Fill(8, 0, 8, 0))
                                        .Into(&UIMiningSite::priceText)}))
                          .Into(&UIMiningSite::sale),
                  },
                  4)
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

// The land in the north with the title on its band, its shore, the sea
// below; the pins where the table puts them.
Node MapPanels::MapBoard() {
    std::vector<Node> lines{
        Column("Land", UiRect::Centered({0, 820}),
               {
                   Panel("TitleBand", UiRect::Centered({0, 110}), Palette::Band,
                         {Label("Title", TextStyle::Title, UiRect::Fill(), "Oil Fields")}),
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

// The detail of a field for sale, with what it costs.
Node MapPanels::BuyPanel() {
    std::vector<Node> content{
        Heading("nameMining").Into(&UIMainManager::nameMining),
        Narrow(Picture("regionImg", UiRect::Centered({800, 450}), Palette::Untinted)).Into(&UIMainManager::regionImg),
        Label("regionDescText", TextStyle::Body, UiRect::Centered({800, 150})).Into(&UIMainManager::regionDescText),
    };
    for (auto& line :
         CostLines::Rows(Label("priceMining", TextStyle::Price, UiRect::Centered({0, 0})).Into(&UIMainManager::priceMining),
                         "Price", 330))
        content.push_back(std::move(line));
    content.push_back(Button("BuyMiningButton", UIMainManager::kBuyLabel, kWide)
                          .OnClick(&UIMainManager::BuyMiningButton)
                          .Into(&UIMainManager::buyMiningButton));
    content.push_back(CloseButton("CloseMiningPanel").OnClick(&UIMainManager::CloseMiningPanel));
    return Modal("miningBuyPanel", kSheetWidth, std::move(content))
        .With<CostLines>()
        .Into(&UIMainManager::buyCost)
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

// The prompt fades in, and fades away when the name is saved: the shade
// over the map never shows an edge.
Node MapPanels::UsernamePanel() {
    return Modal("usernamePanel", kSheetWidth,
                 {
                     Heading("Title", "Choose a username"),
                     Input("inputUsername", "Username", UiRect::Centered({800, 120})).Into(&UIMainManager::inputUsername),
                     Button("SaveUsernameAccount", "Save", kWide).OnClick(&UIMainManager::SaveUsernameAccount),
                 })
        .With<gw::CanvasGroup>()
        .With<gw::TweenComponent>([](gw::TweenComponent& tweens) {
            tweens.Add(gw::TweenDefinition::Fade("in", 0.0f, 1.0f, 0.3));
            auto out = gw::TweenDefinition::Fade("out", std::nullopt, 0.0f, 0.25, gw::Ease::InQuad);
            out.hideOnComplete = true;
            tweens.Add(out);
        })
        .Hidden()
        .Into(&UIMainManager::usernamePanel)
        .Into(&UIMainManager::usernamePanelAnim);
}

// The banner cards, one at a time: under them how many there are, the way
// to the next one, and the control that closes them all.
Node MapPanels::BannerPanel() {
    return Modal("bannerPanel", kBannerArea.x + 2 * kSheetMargin,
                 {
                     Narrow(Node::Element("contenBanner", UiRect::Centered(kBannerArea))).Into(&UIMainManager::contenBanner),
                     Row({
                         Quiet("CloseAllBanner", "Close all", kBannerButton).OnClick(&UIMainManager::CloseAllBanner),
                         KeepsSlot(Label("bannerCount", TextStyle::Body, UiRect::Centered({200, 110})))
                             .Into(&UIMainManager::bannerCount),
                         KeepsSlot(Quiet("NextBanner", "Next \u203A", kBannerButton))
                             .OnClick(&UIMainManager::NextBanner)
                             .Into(&UIMainManager::nextBanner),
                     }),
                 })
        .Hidden()
        .Into(&UIMainManager::bannerPanel);
}

// Coming back from a field: the cover fades off the map.
Node MapPanels::TransitionCover() {
    return PanelTween::FadesWhenShown(Panel("transitionOut", UiRect::Fill(), Palette::Transition), 1, 0, 0.8)
        .With<gw::Animator>([](gw::Animator& animator) {
            gw::AnimatorController controller;
            controller.AddState("transOut", 0.8);
            animator.SetController(controller);
        })
        .Hidden()
        .Into(&UIMainManager::transitionOut);
}

// One banner: its picture is the tap target, its close control under it.
// Its group hides it while another card is the one shown.
Node MapPanels::BannerCard() {
    const UiRect picture = UiRect::Fill(20, 160, 20, 20);
    return Column(kBannerCard, UiRect::Fill(),
                  {
                      // A picture of another shape keeps its proportions.
                      Picture("imageCard", UiRect::Centered({0, 970}))
                          .Set<gw::Image>([](gw::Image& i) { i.preserveAspect = true; })
                          .Into(&UIBanner::imageCard),
                      Behind(Node::Element("buttonRedirect", picture))
                          .With<gw::Image>([](gw::Image& i) { i.SetColor(Palette::Clear); })
                          .With<gw::Button>()
                          .OnClick(&UIBanner::RedirectButton)
                          .Into(&UIBanner::buttonRedirect),
                      Narrow(Quiet("CloseButton", "Close", kClose)).OnClick(&UIBanner::CloseButton),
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
