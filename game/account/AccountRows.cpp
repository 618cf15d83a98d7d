/*
 * Builds the blueprints of the account lists' rows as trees of nodes and registers them as
 * templates for a scene. RowColumn gives each row its shared width, spacing, padding and
 * background, and the row functions fill it with lines of text, pictures and buttons. Into ties a
 * child node to a field of the component placed on the row's root, so that component can reach its
 * labels and marks without searching for them. Nothing here holds list data: texts, pictures and
 * marks start empty, hidden or with a placeholder. Register must run for a scene before its lists
 * can ask for a row by name.
 */
#include "game/account/AccountRows.h"

#include <utility>
#include <vector>

#include "engine/blueprint/Blueprint.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/account/ButtonCopy.h"
#include "game/account/UIConvertHistory.h"
#include "game/account/UIEvent.h"
#include "game/account/UIMessageButton.h"
#include "game/account/UIReference.h"
#include "game/account/UIReferral.h"
#include "game/account/UIRewardEvent.h"
#include "game/style/Layout.h"
#include "game/style/Widgets.h"

namespace gushwell {

using gw::Node;
using gw::UiRect;
using namespace widget;

namespace {

// The rows' layout table: every row as wide as its list, on the panel's colour.
constexpr float kRowWidth = 920;
constexpr float kRowSpacing = 10;
// The row heights below are counted with 15 above, 15 below and kRowSpacing between lines. A
// history row is 60 + 10 + 50 + 30 = 150, so a change here or in the spacing means going over
// those heights again. Across, the 20 on either side leaves 920 - 40 = 880 for a line.
const gw::LayoutGroup::Padding kRowPadding{20, 20, 15, 15};

// The height is fixed by the caller and not worked out from the lines, so adding a line to a row
// means raising its height by the line and one more gap.
Node RowColumn(std::string name, float height, std::vector<Node> lines) {
    return Column(std::move(name), UiRect::Centered({kRowWidth, height}), std::move(lines), kRowSpacing, kRowPadding)
        .With<gw::Image>([](gw::Image& i) { i.SetColor(Palette::Panel); });
}

// A history's status marks: accepted, pending, rejected, of which at most one shows.
template <class C>
std::vector<Node> StatusMarks(std::vector<gw::Ref<gw::GameObject>> C::*marks) {
    // The member pointer lets one table serve both UIReference and UIRewardEvent, whose statusObj
    // fields have the same type. All the marks go into that one vector, so the order of this table
    // matters to code that picks a mark by its position.
    const struct {
        const char* name;
        const char* text;
        glm::vec4 color;
    } kinds[] = {{"accepted", "Accepted", Palette::Success},
                 {"pending", "Pending", Palette::ButtonQuiet},
                 {"rejected", "Rejected", Palette::Badge}};
    // Each mark starts hidden, so a row shows no status until its component turns one on.
    std::vector<Node> nodes;
    for (const auto& k : kinds)
        nodes.push_back(Panel(k.name, UiRect::Centered({170, 50}), k.color,
                              {Label("Text", TextStyle::Badge, UiRect::Fill(), k.text)})
                            .Hidden()
                            .Into(marks));
    return nodes;
}

// A history of payouts (with their status) or deposits: amount and date,
// then the id cut to fit with a button that copies it whole.
Node HistoryRow(const char* name, bool withStatus) {
    // The amount has a fixed width and the date is the flexible part, so the date gives way when a
    // status mark joins the line.
    std::vector<Node> top{Figure("amount", TextStyle::Price, UiRect::Centered({330, 60})).Into(&UIReference::amount),
                          Flexible(Figure("date", TextStyle::Small, UiRect::Centered({0, 60})).Into(&UIReference::date))};
    // A deposit row skips this and ties nothing to statusObj, so UIReference has to work with no
    // marks as well as with three.
    if (withStatus)
        for (auto& mark : StatusMarks(&UIReference::statusObj)) top.push_back(std::move(mark));
    // The Copy button is bound by name to the hidden idTrunc label and not to the visible id, so
    // what is copied does not depend on the text shown. Renaming that label means changing the
    // name in Bind too. The label has no size and sits behind the layout, which is why the height
    // counts only two lines.
    return RowColumn(name, 150,
                     {
                         Row(std::move(top)),
                         Row({
                             Flexible(Figure("id", TextStyle::Small, UiRect::Centered({0, 50})).Into(&UIReference::id)),
                             Tab("CopyId", "Copy", UiRect::Centered({150, 50}))
                                 .With<ButtonCopy>()
                                 .Bind(&ButtonCopy::id, "idTrunc")
                                 .OnClick(&ButtonCopy::CopyClipBoard),
                         }),
                         Behind(Label("idTrunc", TextStyle::Small, UiRect::Centered({0, 0}))).Hidden().Into(&UIReference::idTrunc),
                     })
        .With<UIReference>([](UIReference& r) {
            r.dateWithTime = true;
            r.useTrunc = true;
        });
}

// A control with its cover, which takes the taps while the control cannot be used.
Node CoveredButton(std::string area, std::string name, std::string label, std::string cover,
                   gw::Ref<gw::GameObject> UIRewardEvent::*field, void (UIRewardEvent::*handler)()) {
    // The cover comes after the button and fills the same 240 by 80 area, so it lies on top when
    // shown; swapping the two would leave the button in reach. It starts hidden, so the button
    // works until the component shows the cover. Both field and handler belong to UIRewardEvent,
    // so this can only be used inside a row that carries it.
    return Node::Element(std::move(area), UiRect::Centered({240, 80}),
                         {Button(std::move(name), std::move(label), UiRect::Fill()).OnClick(handler),
                          Panel(std::move(cover), UiRect::Fill(), Palette::Shade).Hidden().Into(field)});
}

Node TokenIcon() { return Picture("imageToken", UiRect::Centered({100, 100})).Into(&UIRewardEvent::imageToken); }

// Two lines of 60 with a gap of 10 make the 130 of this column. It is flexible, so it takes the
// width left beside the icon and whatever else is on the line.
Node TokenLines() {
    return Flexible(Column("Token", UiRect::Centered({0, 130}),
                           {
                               Figure("nameTokenNet_text", TextStyle::Message, UiRect::Centered({0, 60}))
                                   .Into(&UIRewardEvent::nameTokenNet_text),
                               Figure("points_text", TextStyle::Price, UiRect::Centered({0, 60}))
                                   .Into(&UIRewardEvent::points_text),
                           },
                           10));
}

}  // namespace

Node AccountRows::PayoutHistoryRow() { return HistoryRow(kPayoutHistoryRow, true); }

Node AccountRows::DepositHistoryRow() { return HistoryRow(kDepositHistoryRow, false); }

// The whole row opens its message.
Node AccountRows::MessageRow() {
    // The button and the component sit on the root, beside the background image, so a tap anywhere
    // on the row reaches ButtonDetail. The "New" badge is the object in readObj and, unlike the
    // status marks, is not hidden here.
    return RowColumn(kMessageRow, 180,
                     {
                         Row({
                             Flexible(Figure("titleMsg", TextStyle::Message, UiRect::Centered({0, 56}))
                                          .Into(&UIMessageButton::titleMsg)),
                             Badge("readObj", UiRect::Centered({110, 44}), "New").Into(&UIMessageButton::readObj),
                         }),
                         Figure("msg", TextStyle::Small, UiRect::Centered({0, 40})).Into(&UIMessageButton::msg),
                         Figure("dateMsg", TextStyle::Caption, UiRect::Centered({0, 30})).Into(&UIMessageButton::dateMsg),
                     })
        .With<gw::Button>()
        .With<UIMessageButton>()
        .OnClick(&UIMessageButton::ButtonDetail);
}

Node AccountRows::ReferralRow() {
    // One line of 70 with the padding of 30 gives the height of 100. The name takes what the fixed
    // number and amount columns leave.
    return RowColumn(kReferralRow, 100,
                     {Row({
                         Figure("numb", TextStyle::Body, UiRect::Centered({80, 70})).Into(&UIReferral::numb),
                         Flexible(Figure("nameText", TextStyle::Message, UiRect::Centered({0, 70})).Into(&UIReferral::nameText)),
                         Figure("amount", TextStyle::Price, UiRect::Centered({260, 70})).Into(&UIReferral::amount),
                     })})
        .With<UIReferral>();
}

Node AccountRows::ConvertHistoryRow() {
    // The caption and figure need 36 + 6 + 56 = 98 of the box's 100. The box is named after its
    // figure, such as "payTextBox" around "payText", so the two boxes and their figures all have
    // different names. Two boxes of 430 take 860 of the 880 a line has.
    const auto amount = [](const char* caption, const char* name, gw::Ref<gw::Text> UIConvertHistory::*field) {
        return Column(std::string(name) + "Box", UiRect::Centered({430, 100}),
                      {Label("Caption", TextStyle::Caption, UiRect::Centered({0, 36}), caption),
                       Figure(name, TextStyle::Price, UiRect::Centered({0, 56})).Into(field)},
                      6);
    };
    return RowColumn(kConvertHistoryRow, 190,
                     {
                         Figure("dateText", TextStyle::Small, UiRect::Centered({0, 40})).Into(&UIConvertHistory::dateText),
                         Row({amount("Paid USDC", "payText", &UIConvertHistory::payText),
                              amount("Received GWEL", "receive", &UIConvertHistory::receive)}),
                     })
        .With<UIConvertHistory>();
}

// The whole card opens the event's detail page.
Node AccountRows::EventCard() {
    // The picture, header and participants line take 240 + 56 + 40, and with two gaps and the
    // padding that is 386 of the 420. The bar's fill covers the whole track but starts at an
    // amount of 0, so it looks empty until UIEvent sets it.
    return RowColumn(kEventCard, 420,
                     {
                         Picture("imageCard", UiRect::Centered({0, 240})).Into(&UIEvent::imageCard),
                         Figure("header_text", TextStyle::Message, UiRect::Centered({0, 56})).Into(&UIEvent::header_text),
                         Row({
                             Figure("participants_text", TextStyle::Small, UiRect::Centered({220, 40}))
                                 .Into(&UIEvent::participants_text),
                             Flexible(Panel("participantsTrack", UiRect::Centered({0, 24}), Palette::Sheet,
                                            {Panel("participantsFill", UiRect::Fill(), Palette::Progress)
                                                 .Set<gw::Image>([](gw::Image& i) { i.SetFillAmount(0); })
                                                 .Into(&UIEvent::participantsFill)})),
                         }),
                     })
        .With<gw::Button>()
        .With<UIEvent>()
        .OnClick(&UIEvent::OpenDetailEventButton);
}

// UIRewardEvent serves this row and the redemption history, and each ties only some of its fields.
// Here the wallet text and both covers are set while statusObj stays empty. "No wallet yet" shows
// until the component writes an address.
Node AccountRows::RewardRow() {
    return RowColumn(kRewardRow, 330,
                     {
                         Row({TokenIcon(), TokenLines()}),
                         Row({
                             Flexible(Figure("walletAddress_text", TextStyle::Small, UiRect::Centered({0, 60}), "No wallet yet")
                                          .Into(&UIRewardEvent::walletAddress_text)),
                             CoveredButton("WalletArea", "InputWalletButton", "Wallet", "inputWalletDisable",
                                           &UIRewardEvent::inputWalletDisable, &UIRewardEvent::InputWalletButton),
                         }),
                         Narrow(CoveredButton("RedeemArea", "ReedemButton", "Redeem", "reedemDisable",
                                              &UIRewardEvent::reedemDisable, &UIRewardEvent::ReedemButton),
                                1.0f),
                     })
        .With<UIRewardEvent>();
}

// Ties the token fields and the status marks but no wallet text or covers, so UIRewardEvent must
// not count on those being there. The token column's 130 and the padding of 30 make the height of
// 160.
Node AccountRows::RedeemHistoryRow() {
    std::vector<Node> line{TokenIcon(), TokenLines()};
    for (auto& mark : StatusMarks(&UIRewardEvent::statusObj)) line.push_back(std::move(mark));
    return RowColumn(kRedeemHistoryRow, 160, {Row(std::move(line))}).With<UIRewardEvent>();
}

// The functions themselves are handed over, not finished nodes. Each key is the same constant that
// names the row's root, so the two stay equal when a name changes. A new row function needs its
// own line here, or no list can find it by name.
void AccountRows::Register(const std::string& scene) {
    gw::TemplateRegistry::Register(kPayoutHistoryRow, PayoutHistoryRow, scene);
    gw::TemplateRegistry::Register(kDepositHistoryRow, DepositHistoryRow, scene);
    gw::TemplateRegistry::Register(kMessageRow, MessageRow, scene);
    gw::TemplateRegistry::Register(kReferralRow, ReferralRow, scene);
    gw::TemplateRegistry::Register(kConvertHistoryRow, ConvertHistoryRow, scene);
    gw::TemplateRegistry::Register(kEventCard, EventCard, scene);
    gw::TemplateRegistry::Register(kRewardRow, RewardRow, scene);
    gw::TemplateRegistry::Register(kRedeemHistoryRow, RedeemHistoryRow, scene);
}

}  // namespace gushwell
