/*
 * Builds the map screen as one tree under UIMainManager: the board with its pins, then the hidden
 * panels that lie over it. Pins, pictures and descriptions come from MapFields, so a new row there
 * reaches the board and the buy panel's arrays without a change here. Widgets are bound to
 * UIMainManager, UIMiningSite or UIBanner by member pointers, and labels created without text get
 * it through those references. The banner card is a separate template that Screen looks up by
 * name.
 */
#include "game/map/MapMenuBlueprint.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/Picture.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Animator.h"
#include "game/map/UIBanner.h"
#include "game/map/UIMainManager.h"
#include "game/map/UIMiningSite.h"
#include "game/style/Widgets.h"

namespace gushwell {

using gw::Node;
using gw::UiRect;
using namespace widget;

namespace {

constexpr glm::vec4 kSea{0.10f, 0.33f, 0.52f, 1.0f};
constexpr glm::vec4 kLand{0.74f, 0.62f, 0.40f, 1.0f};
constexpr glm::vec4 kShore{0.86f, 0.80f, 0.58f, 1.0f};
constexpr glm::vec4 kClear{0, 0, 0, 0};

// Clamps first, because casting a float outside the byte range is undefined, then adds 0.5 so that
// the cast rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.
uint8_t Channel(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

Node Centred(Node label) {
    // Changes the text component the node already has, so this is for nodes made by Label.
    label.Set<gw::Text>([](gw::Text& t) { t.alignment = gw::Text::Anchor::MiddleCenter; });
    return label;
}

// A button with its label in the middle.
Node Action(std::string name, std::string label, UiRect rect, glm::vec4 color = Palette::Button) {
    Node button = Button(std::move(name), std::move(label), rect, color);
    // The label is made inside Button, so it is found by its child name "Text" and replaced by its
    // centred form. Under another name it would keep its alignment without any error.
    for (Node& child : button.children)
        if (child.name == "Text") child = Centred(std::move(child));
    return button;
}

Node CloseButton(std::string name) { return Action(std::move(name), "Close", UiRect::Bottom(120, 50), Palette::ButtonQuiet); }

}  // namespace

// Sky over the field's ground with a row of structures in its accent colour
// (pumps on land, platforms at sea, where the water gets waves).
std::shared_ptr<const gw::Sprite> MapMenuBlueprint::FieldPicture(const MapField& field) {
    constexpr int kW = 320, kH = 180;
    // Four bytes a pixel, rows one after another: 320 x 180 x 4 = 230400 bytes.
    std::vector<uint8_t> rgba(static_cast<size_t>(kW) * kH * 4);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // The sky blends from blue at row 0 to a pale tone at the horizon; row 45 is an even
            // mix. The cast keeps the division fractional: with integers each sky row would give 0
            // and the blend would vanish. From row 90 on, the field's flat ground colour is used.
            glm::vec3 c = y < kH / 2 ? glm::mix(glm::vec3(0.62f, 0.80f, 0.95f), glm::vec3(0.92f, 0.90f, 0.80f),
                                                static_cast<float>(y) / (kH / 2))
                                     : field.ground;
            if (field.territory == Territory::Sea && y >= kH / 2 && (y + x / 12) % 14 < 2) c *= 0.85f;
            // Four structures standing on the horizon.
            const int slot = x % 80;
            // Each structure repeats in a slot 80 wide, and 320 / 80 = 4. The mast covers columns
            // 36 to 43 and rows 40 to 99, the deck columns 20 to 59 and rows 86 to 99. Both are
            // centred on column 40 and reach 10 rows below the horizon at row 90.
            const bool mast = slot >= 36 && slot < 44 && y >= kH / 2 - 50 && y < kH / 2 + 10;
            const bool deck = slot >= 20 && slot < 60 && y >= kH / 2 - 4 && y < kH / 2 + 10;
            if (mast || deck) c = field.accent;
            uint8_t* p = &rgba[(static_cast<size_t>(y) * kW + x) * 4];
            p[0] = Channel(c.r);
            p[1] = Channel(c.g);
            p[2] = Channel(c.b);
            p[3] = 255;
        }
    }
    // The buffer is moved into the picture, so rgba must not be used after this line. The sprite's
    // name carries the env code, as in "field-1", which keeps the names of different fields apart.
    auto picture = std::make_shared<const gw::Picture>(kW, kH, std::move(rgba));
    return std::make_shared<const gw::Sprite>("field-" + field.env, glm::ivec2(kW, kH), picture);
}

Node MapMenuBlueprint::Pin(const MapField& field) {
    // The clear image gives the button its 300 by 190 area and draws nothing over the map. The
    // setup lambda captures a copy of the row, so it does not depend on the reference passed in.
    // Measured from the pin's centre, the derrick spans -5 to 85, the name -52 to -8 and the sale
    // tag -106 to -54, so they do not overlap.
    return Node::Element("MiningSite" + field.env, UiRect::Centered({300, 190}, field.pin))
        .With<gw::Image>([](gw::Image& i) { i.SetColor(kClear); })
        .With<gw::Button>()
        .With<UIMiningSite>([field](UIMiningSite& site) {
            site.env = field.env;
            site.UID = field.uid;
            site.price = field.price;
            site.owned = field.owned;
        })
        .OnClick(&UIMiningSite::ShowBuyMining)
        .Into(&UIMainManager::miningSite)
        .Children({
            Picture("Derrick", UiRect::Centered({70, 90}, {0, 40}), glm::vec4(field.accent, 1.0f)),
            Centred(Label("nameText", TextStyle::Badge, UiRect::Centered({300, 44}, {0, -30}), field.name))
                .Into(&UIMiningSite::nameText),
            Panel("sale", UiRect::Centered({220, 52}, {0, -80}), Palette::Badge,
                  {Centred(Label("priceText", TextStyle::Badge, UiRect::Fill())).Into(&UIMiningSite::priceText)})
                .Into(&UIMiningSite::sale),
        });
}

Node MapMenuBlueprint::MapBoard() {
    // On a canvas 1920 high the centre is 960 from the top, so the land ends 140 above it and the
    // shore 100 above it. Pin positions count from that centre: a land pin has to stay above 140,
    // as 268 does, and a sea pin below 100.
    std::vector<Node> children{
        // The land in the north, its shore, the sea below.
        Panel("Land", UiRect::Top(820), kLand),
        Panel("Shore", UiRect::Top(40, 820), kShore),
        Centred(Label("Title", TextStyle::Title, UiRect::Top(120, 60), "Oil Fields")),
        Centred(Label("LandCaption", TextStyle::Button, UiRect::Top(50, 180), "Land fields")),
        Centred(Label("SeaCaption", TextStyle::Body, UiRect::Top(50, 880), "Sea fields")),
    };
    // Pins are added in table order, after the ground and the captions.
    for (const MapField& field : MapFields::All()) children.push_back(Pin(field));
    return Panel("Map", UiRect::Fill(), kSea, std::move(children));
}


// The detail of a field for sale.
Node MapMenuBlueprint::BuyPanel() {
    // The picture's frame of 800 by 450 has the shape of FieldPicture's 320 by 180, enlarged 2.5
    // times, so it is not stretched; change both sizes together. The button starts with
    // UIMainManager::kBuyLabel, and Screen binds its text separately.
    return Panel("miningBuyPanel", UiRect::Fill(), Palette::Backdrop,
                 {
                     Panel("Sheet", UiRect::Centered({920, 1240}), Palette::Panel,
                           {
                               Centred(Label("nameMining", TextStyle::Title, UiRect::Top(120, 40)))
                                   .Into(&UIMainManager::nameMining),
                               Picture("regionImg", UiRect::Centered({800, 450}, {0, 230}), glm::vec4(1.0f))
                                   .Into(&UIMainManager::regionImg),
                               Label("regionDescText", TextStyle::Body, UiRect::Centered({800, 200}, {0, -120}))
                                   .Into(&UIMainManager::regionDescText),
                               Centred(Label("priceMining", TextStyle::Price, UiRect::Centered({800, 80}, {0, -260})))
                                   .Into(&UIMainManager::priceMining),
                               Action("BuyMiningButton", UIMainManager::kBuyLabel, UiRect::Bottom(130, 200))
                                   .OnClick(&UIMainManager::BuyMiningButton)
                                   .Into(&UIMainManager::buyMiningButton),
                               CloseButton("CloseMiningPanel").OnClick(&UIMainManager::CloseMiningPanel),
                           }),
                 })
        .Hidden()
        .Into(&UIMainManager::miningBuyPanel);
}

// The detail of an owned field.
Node MapMenuBlueprint::TravelPanel() {
    // Enter is bound without an env code, so UIMainManager itself has to know which field was
    // opened. Close calls the same handler as in the buy panel, which therefore has to serve both.
    return Panel("miningTravelPanel", UiRect::Fill(), Palette::Backdrop,
                 {
                     Panel("Sheet", UiRect::Centered({920, 640}), Palette::Panel,
                           {
                               Centred(Label("nameMiningTravel", TextStyle::Title, UiRect::Top(120, 60)))
                                   .Into(&UIMainManager::nameMiningTravel),
                               Centred(Label("Question", TextStyle::Body, UiRect::Top(80, 200), "Travel to this field?")),
                               Action("EnterMiningButton", "Enter", UiRect::Bottom(130, 200))
                                   .OnClick(&UIMainManager::EnterMiningButton),
                               CloseButton("CloseMiningPanel").OnClick(&UIMainManager::CloseMiningPanel),
                           }),
                 })
        .Hidden()
        .Into(&UIMainManager::miningTravelPanel);
}

Node MapMenuBlueprint::UsernamePanel() {
    // There is no close button: saving is the only action this prompt offers.
    return Panel("usernamePanel", UiRect::Fill(), Palette::Backdrop,
                 {
                     Panel("Sheet", UiRect::Centered({920, 600}), Palette::Panel,
                           {
                               Centred(Label("Title", TextStyle::Title, UiRect::Top(120, 50), "Choose a username")),
                               Input("inputUsername", "Username", UiRect::Centered({780, 120}, {0, 20}))
                                   .Into(&UIMainManager::inputUsername),
                               Action("SaveUsernameAccount", "Save", UiRect::Bottom(130, 60))
                                   .OnClick(&UIMainManager::SaveUsernameAccount),
                           }),
                 })
        // The prompt pops in, and shrinks away when the name is saved.
        .With<gw::TweenComponent>([](gw::TweenComponent& tweens) {
            // Designated initialisers must follow the order in which TweenDefinition declares its
            // members, hence "to" before "from". Here "from" is given, so the pop starts at zero
            // scale even after an earlier run.
            tweens.Add({.id = "in", .property = gw::TweenProperty::Scale, .to = glm::vec3(1.0f),
                        .from = glm::vec3(0.0f), .duration = 0.3, .ease = gw::Ease::OutBack});
            // hideOnComplete deactivates the panel once it has shrunk; otherwise it would stay
            // active at zero scale.
            tweens.Add({.id = "out", .property = gw::TweenProperty::Scale, .to = glm::vec3(0.0f), .duration = 0.25,
                        .ease = gw::Ease::InQuad, .hideOnComplete = true});
        })
        .Hidden()
        .Into(&UIMainManager::usernamePanel)
        .Into(&UIMainManager::usernamePanelAnim);
}

Node MapMenuBlueprint::BannerPanel() {
    // contenBanner is left empty here and only gives the cards a place. At 960 by 1300 it leaves
    // 30 at the sides and 100 above and below a centred card of 900 by 1100.
    return Panel("bannerPanel", UiRect::Fill(), Palette::Backdrop,
                 {
                     Node::Element("contenBanner", UiRect::Centered({960, 1300}, {0, 80}))
                         .Into(&UIMainManager::contenBanner),
                     Action("CloseAllBanner", "Close all", UiRect::Bottom(110, 80), Palette::ButtonQuiet)
                         .OnClick(&UIMainManager::CloseAllBanner),
                 })
        .Hidden()
        .Into(&UIMainManager::bannerPanel);
}

Node MapMenuBlueprint::TransitionCover() {
    return Panel("transitionOut", UiRect::Fill(), Palette::Panel)
        .With<gw::Animator>([](gw::Animator& animator) {
            gw::AnimatorController controller;
            // The controller has this single state, lasting 0.8 s. Code that plays it has to use
            // the same name.
            controller.AddState("transOut", 0.8);
            animator.SetController(controller);
        })
        .Hidden()
        .Into(&UIMainManager::transitionOut);
}

// One banner: its picture is the tap target; the close control on its corner.
// Its group hides it until the cards before it are gone.
Node MapMenuBlueprint::BannerCard() {
    // The picture and the clear button over it share one inset rectangle, so the tap area matches
    // the image exactly; change the two together. The root's name is the constant Screen uses to
    // look the template up.
    return Panel(kBannerCard, UiRect::Centered({900, 1100}), Palette::Sheet,
                 {
                     Picture("imageCard", UiRect::Fill(20, 160, 20, 20)).Into(&UIBanner::imageCard),
                     Node::Element("buttonRedirect", UiRect::Fill(20, 160, 20, 20))
                         .With<gw::Image>([](gw::Image& i) { i.SetColor(kClear); })
                         .With<gw::Button>()
                         .OnClick(&UIBanner::RedirectButton)
                         .Into(&UIBanner::buttonRedirect),
                     Action("CloseButton", "Close", UiRect::Bottom(110, 25), Palette::ButtonQuiet)
                         .OnClick(&UIBanner::CloseButton),
                 })
        .With<gw::CanvasGroup>()
        .With<UIBanner>();
}


Node MapMenuBlueprint::Screen() {
    // The buy button's text is bound by path because Button creates it internally and no node for
    // it passes through this code. Renaming "BuyMiningButton" or its "Text" child breaks that
    // path.
    return Node::Element("UIMainManager", UiRect::Fill())
        .With<UIMainManager>([](UIMainManager& map) {
            // Both arrays are indexed by env code, so they need the largest code plus one entries:
            // with codes 1 to 6 that is 7, and entry 0 keeps its null picture and empty text.
            map.regionImgs.assign(MapFields::MaxEnv() + 1, nullptr);
            map.regionDesc.assign(MapFields::MaxEnv() + 1, "");
            for (const MapField& field : MapFields::All()) {
                // Within the arrays because MaxEnv reads the same table; a negative code would
                // fall outside them.
                const int k = std::stoi(field.env);
                map.regionImgs[k] = FieldPicture(field);
                map.regionDesc[k] = field.description;
            }
            // The lookup happens when this setup runs, so the template has to be registered by
            // then.
            map.cardBanner = gw::TemplateRegistry::Find(kBannerCard);
        })
        .Bind(&UIMainManager::buyMiningLabel, "BuyMiningButton/Text")
        .Children({
            MapBoard(),
            BuyPanel(),
            TravelPanel(),
            BannerPanel(),
            UsernamePanel(),
            // The map tutorial's steps come with the tutorial controller.
            Node::Element("TutorialPanel", UiRect::Fill()).Hidden().Into(&UIMainManager::TutorialPanel),
            TransitionCover(),
        });
}

}  // namespace gushwell
