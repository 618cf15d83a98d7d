#include "game/account/AccountPanels.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/media/Picture.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/account/AccountRows.h"
#include "game/account/ButtonCopy.h"
#include "game/account/PageButton.h"
#include "game/account/PageTab.h"
#include "game/account/UIUserManager.h"
#include "game/auth/AuthBind.h"
#include "game/session/DeploymentSettings.h"
#include "game/style/Layout.h"
#include "game/style/Widgets.h"

namespace gushwell {

using gw::Node;
using gw::UiRect;
using namespace widget;

namespace {

using Ui = UIUserManager;

// The screen's layout table: the header along the top; the panel's sheet
// under it, its tab grid (five a line) and the pages' area; the pages' lines.
constexpr float kHeaderHeight = 150;
constexpr float kSheetWidth = 1040;
constexpr float kInner = kSheetWidth - 2 * kSheetMargin;
constexpr glm::vec2 kTabCell{176, 80};
constexpr float kTabSpacing = 10;
constexpr int kTabsALine = 5;
constexpr float kPagesHeight = 1300;
constexpr float kPageSpacing = 24;
constexpr float kLine = 90;
constexpr float kLabelWidth = 220;
constexpr float kListHeight = 1100;
constexpr float kModalWidth = 860;
const UiRect kButtonLine = UiRect::Centered({0, 110});
const UiRect kChoice = UiRect::Centered({445, 110});

// A form's texts read from the left.
Node AtLeft(Node text) {
    return text.Set<gw::Text>([](gw::Text& t) { t.alignment = gw::Text::Anchor::MiddleLeft; });
}

Node Caption(std::string name, std::string text) {
    return AtLeft(Label(std::move(name), TextStyle::Body, UiRect::Centered({kLabelWidth, kLine}), std::move(text)));
}

// A button with its cover: a dim panel over it that takes the taps while it
// cannot be used (shown by the controller).
Node Covered(std::string name, glm::vec2 size, Node button, std::string coverName, gw::Ref<gw::GameObject> Ui::*cover) {
    return Node::Element(std::move(name), UiRect::Centered(size),
                         {std::move(button), Panel(std::move(coverName), UiRect::Fill(), Palette::Shade).Hidden().Into(cover)});
}

// A tab that opens the page of that name.
Node PageTabNode(std::string name, std::string label, std::string page) {
    return Tab(std::move(name), std::move(label), UiRect::Centered(kTabCell))
        .OnClick(&Ui::ButtonSound)
        .With<PageTab>()
        .Bind(&PageTab::page, std::move(page))
        .OnClick(&PageTab::Open);
}

// A tab whose handler plays the click itself.
Node HandlerTab(std::string name, std::string label, std::string page, void (Ui::*handler)(),
                glm::vec2 size = kTabCell) {
    return Tab(std::move(name), std::move(label), UiRect::Centered(size))
        .With<PageTab>()
        .Bind(&PageTab::page, std::move(page))
        .OnClick(&PageTab::Open)
        .OnClick(handler);
}

Node PageColumn(std::string name, std::vector<Node> lines) {
    return Column(std::move(name), UiRect::Fill(), std::move(lines), kPageSpacing).Hidden();
}

// A "+" amount: a chip under a balance, along the header's edge, that rises a little and fades.
Node RisingAmount(std::string name, std::string textName, gw::Ref<gw::TweenComponent> Ui::*anim,
                  gw::Ref<gw::Text> Ui::*text) {
    return Behind(Panel(std::move(name), UiRect::Centered({220, 60}, {0, -95}), Palette::TimerBack,
                        {Figure(std::move(textName), TextStyle::Price, UiRect::Fill(10, 0, 10, 0)).Into(text)}))
        .With<gw::CanvasGroup>()
        .With<gw::TweenComponent>([](gw::TweenComponent& t) {
            t.Add({.id = "show", .property = gw::TweenProperty::MoveLocal, .to = glm::vec3(0, 20, 0),
                   .from = glm::vec3(0), .duration = 0.6, .ease = gw::Ease::OutQuad});
            gw::TweenDefinition fade = gw::TweenDefinition::Fade("show", 1.0f, 0.0f, 0.5, gw::Ease::InQuad, 0.9);
            fade.hideOnComplete = true;
            t.Add(std::move(fade));
        })
        .Hidden()
        .Into(anim);
}

Node BalanceBox(std::string name, float width, std::string caption, std::string balanceName, gw::Ref<gw::Text> Ui::*balance,
                Node risingAmount) {
    return Column(std::move(name), UiRect::Centered({width, 120}),
                  {
                      Label("Caption", TextStyle::Caption, UiRect::Centered({0, 40}), std::move(caption)),
                      Figure(std::move(balanceName), TextStyle::Price, UiRect::Centered({0, 64})).Into(balance),
                      std::move(risingAmount),
                  },
                  6);
}

std::shared_ptr<const gw::Sprite> Solid(const char* name, glm::vec4 color) {
    const auto channel = [](float v) { return static_cast<uint8_t>(v * 255.0f + 0.5f); };
    std::vector<uint8_t> rgba{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
    auto picture = std::make_shared<const gw::Picture>(1, 1, std::move(rgba));
    return std::make_shared<const gw::Sprite>(name, glm::ivec2(1, 1), picture);
}

// A modal that says something and closes with OK.
Node Notice(std::string name, gw::Ref<gw::GameObject> Ui::*field, std::string title, std::vector<Node> body,
            std::string closeName) {
    std::vector<Node> content{Heading("Title", std::move(title), kModalWidth - 2 * kSheetMargin)};
    for (auto& line : body) content.push_back(std::move(line));
    content.push_back(Button(std::move(closeName), "OK", kButtonLine).OnClick(&Ui::ButtonSound).Hides(field));
    return Modal(std::move(name), kModalWidth, std::move(content)).Hidden().Into(field);
}

}  // namespace

std::shared_ptr<const gw::Sprite> AccountPanels::PageSprite() {
    static const auto sprite = Solid("page", Palette::Sheet);
    return sprite;
}

std::shared_ptr<const gw::Sprite> AccountPanels::CurrentPageSprite() {
    static const auto sprite = Solid("current page", Palette::Highlight);
    return sprite;
}

Node AccountPanels::Header() {
    return Column("Header", UiRect::Top(kHeaderHeight),
                  {
                      Row({
                          Column("userBox", UiRect::Centered({260, 120}),
                                 {
                                     Label("Caption", TextStyle::Caption, UiRect::Centered({0, 40}), "Player"),
                                     Figure("username", TextStyle::Message, UiRect::Centered({0, 64})).Into(&Ui::username),
                                 },
                                 6),
                          BalanceBox("gwelBox", 250, "Earnings USDC", "gwelBalance", &Ui::gwelBalance,
                                     RisingAmount("addGwelAnim", "addGwelText", &Ui::addGwelAnim, &Ui::addGwelText)),
                          BalanceBox("shopBox", 230, "Shop USDC", "USDTBalance", &Ui::USDTBalance,
                                     RisingAmount("addUSDTAnim", "addUSDTText", &Ui::addUSDTAnim, &Ui::addUSDTText)),
                          Button("AccountButton", "Account", UiRect::Centered({200, 100}))
                              .OnClick(&Ui::ButtonSound)
                              .Shows(&Ui::accountPanel),
                      }),
                  },
                  0, {15, 15, 15, 0})
        .With<gw::Image>([](gw::Image& i) { i.SetColor(Palette::Panel); });
}

Node AccountPanels::ProfilePage() {
    const UiRect line = UiRect::Centered({0, kLine});
    return PageColumn(
               "profilePage",
               {
                   FormRow(Caption("NameCaption", "Name"),
                           AtLeft(Figure("usernameProfile", TextStyle::Message, line).Into(&Ui::usernameProfile)), kLabelWidth),
                   FormRow(Caption("IdCaption", "Player ID"),
                           AtLeft(Figure("playerId", TextStyle::Message, line).Into(&Ui::playerId)), kLabelWidth),
                   FormRow(Input("changeUsername", "New username", UiRect::Centered({0, 100})).Into(&Ui::changeUsername),
                           Button("SaveUsernameAccount", "Rename", UiRect::Centered({240, 100}))
                               .OnClick(&Ui::SaveUsernameAccount)),
                   Toggle("PlayMuteMusicEffect", "Music", line, true)
                       .OnToggle(&Ui::PlayMuteMusicEffect)
                       .Into(&Ui::musicToggle)
                       .Bind(&Ui::musicOn, "PlayMuteMusicEffect/Checkmark"),
                   Toggle("PlayMuteSoundEffect", "Sound effects", line, true)
                       .OnToggle(&Ui::PlayMuteSoundEffect)
                       .Into(&Ui::soundToggle)
                       .Bind(&Ui::soundOn, "PlayMuteSoundEffect/Checkmark"),
                   ToggleOff("SetNotificationButton", "Daily reminder", line)
                       .OnToggle(&Ui::SetNotificationButton)
                       .Into(&Ui::notifToggle)
                       .Bind(&Ui::notifOn, "SetNotificationButton/Checkmark"),
                   Button("googleBindBtn", "Link a Google account", kButtonLine)
                       .OnClick(&AuthBind::SignInWithGoogle)
                       .Into(&Ui::googleBindBtn),
                   Label("googleBindConnected", TextStyle::Body, line, "Google account linked")
                       .Hidden()
                       .Into(&Ui::googleBindConnected),
                   Row({
                       Quiet("OpenPlayStore", "Web site", kChoice).OnClick(&Ui::ButtonSound).OnClick(&Ui::OpenPlayStore),
                       Quiet("ExitGame", "Exit game", kChoice).OnClick(&Ui::ExitGame),
                   }),
                   Row({
                       Quiet("ButtonLogout", "Sign out", kChoice).OnClick(&Ui::ButtonLogout),
                       Quiet("OpenDeleteAccount", "Delete account", kChoice)
                           .OnClick(&Ui::ButtonSound)
                           .Shows(&Ui::deleteAccountPanel),
                   }),
                   Label("appVersion", TextStyle::Caption, UiRect::Centered({0, 50})).Into(&Ui::appVersion),
               })
        .Hidden(false);
}

Node AccountPanels::PayoutPage() {
    const UiRect line = UiRect::Centered({0, kLine});
    std::vector<Node> boxes;
    for (int i = 0; i < 6; ++i)
        boxes.push_back(Panel("PinBox" + std::to_string(i), UiRect::Centered({90, 100}), Palette::Input,
                              {Label("Text", TextStyle::Input, UiRect::Fill()).Into(&Ui::ShowPINText)}));
    // The code is typed into an entry laid over the boxes, which mirror it.
    Node pin = Behind(Node::Element("pinTotp", UiRect::Fill()))
                   .With<gw::Image>([](gw::Image& i) { i.SetColor(Palette::Clear); })
                   .With<gw::InputField>([](gw::InputField& f) { f.SetContentType(gw::InputField::ContentType::Password); })
                   .OnEdit(&Ui::OnValueInputPIN)
                   .Into(&Ui::pinTotp);
    Node pinEntry = Column("PinEntry", UiRect::Centered({0, 100}), {Row(std::move(boxes)), std::move(pin)}, 14);
    return PageColumn(
        "payoutPage",
        {
            FormRow(Caption("NetworkCaption", "Network"),
                    Dropdown("SetNetworkPayButton", line, {"SOL", "ARB", "BSC"})
                        .OnChoose(&Ui::SetNetworkPayButton)
                        .Into(&Ui::networkPayDropdown),
                    kLabelWidth),
            FormRow(Caption("WalletCaption", "Wallet"),
                    AddressInput("walletPayout", "Wallet address", line).OnEdit(&Ui::OnValueWallet).Into(&Ui::walletPayout),
                    kLabelWidth),
            FormRow(Caption("MemoCaption", "Memo"), Input("memoPayout", "Memo (optional)", line).Into(&Ui::memoPayout),
                    kLabelWidth),
            Row({
                Caption("BalanceCaption", "Balance"),
                Flexible(AtLeft(Figure("GwelPayout", TextStyle::Price, line).Into(&Ui::GwelPayout))),
                Covered("MaxArea", {200, kLine},
                        Button("MaxInputPayout", "MAX", UiRect::Fill()).OnClick(&Ui::MaxInputPayout), "maxBtnDisable",
                        &Ui::maxBtnDisable),
            }),
            Label("GwelCalculationPayout", TextStyle::Message, UiRect::Centered({0, 100}))
                .Into(&Ui::GwelCalculationPayout),
            FormRow(Caption("TotalCaption", "You get"),
                    AtLeft(Figure("GwelPayoutTotal", TextStyle::Price, line).Into(&Ui::GwelPayoutTotal)), kLabelWidth),
            Row({
                Picture("barcodeCashout", UiRect::Centered({260, 260}), Palette::Input).Into(&Ui::barcodeCashout),
                Column("totpKey", UiRect::Centered({630, 260}),
                       {
                           Label("KeyCaption", TextStyle::Body, UiRect::Centered({0, 50}), "Authenticator key"),
                           Figure("keyCodeCashout", TextStyle::Message, UiRect::Centered({0, 70}))
                               .Into(&Ui::keyCodeCashout),
                           Row({
                               Button("ButtonTOTPCashout", "Show key", UiRect::Centered({300, 100}))
                                   .OnClick(&Ui::ButtonTOTPCashout),
                               Quiet("CopyKey", "Copy", UiRect::Centered({300, 100}))
                                   .With<ButtonCopy>([](ButtonCopy& c) { c.secret = true; })
                                   .Bind(&ButtonCopy::id, "keyCodeCashout")
                                   .OnClick(&ButtonCopy::CopyClipBoard),
                           }),
                       },
                       20),
            }),
            FormRow(Caption("CodeCaption", "Code"), std::move(pinEntry), kLabelWidth),
            Covered("PayArea", {0, 110},
                    Button("PayoutBalanceButton", "Pay out the whole balance", UiRect::Fill()).OnClick(&Ui::PayoutBalanceButton),
                    "payoutBtnDisable", &Ui::payoutBtnDisable),
        });
}

Node AccountPanels::DepositPage() {
    const UiRect line = UiRect::Centered({0, kLine});
    return PageColumn(
        "depositPage",
        {
            // Choosing a network shows its address and starts watching it.
            FormRow(Caption("NetworkCaption", "Network"),
                    Dropdown("SetNetworkDepoButton", line, {"SOL", "ARB", "BSC"})
                        .OnChoose(&Ui::SetNetworkDepoButton)
                        .OnChoose(&Ui::StartListenerDeposit)
                        .Into(&Ui::networkDepoDropdown),
                    kLabelWidth),
            Label("AddressCaption", TextStyle::Body, UiRect::Centered({0, 60}), "Your deposit address on this network"),
            Label("walletText", TextStyle::Message, UiRect::Centered({0, 120})).Into(&Ui::walletText),
            Row({
                Flexible(Figure("walletTruncDepo", TextStyle::Price, line).Into(&Ui::walletTruncDepo)),
                Quiet("CopyAddress", "Copy", UiRect::Centered({220, kLine}))
                    .With<ButtonCopy>()
                    .Bind(&ButtonCopy::id, "walletText")
                    .OnClick(&ButtonCopy::CopyClipBoard),
            }),
            Label("DepositHint", TextStyle::Body, UiRect::Centered({0, 150}),
                  "Send USDC to this address. A deposit joins your shop balance on its own; "
                  "Check deposit looks for it now."),
            Button("DepositCheckButton", "Check deposit", kButtonLine).OnClick(&Ui::DepositCheckButton),
        });
}

namespace {

// A history: its title, the list, the marker of an empty one, the page bar.
Node HistoryPage(std::string name, std::string title, std::string list, std::string emptyName, std::string emptyText,
                 gw::Ref<gw::GameObject> Ui::*empty, std::string barName, PaginationFor kind,
                 gw::Ref<Pagination> Ui::*bar) {
    return PageColumn(std::move(name),
                      {
                          Label("Title", TextStyle::Body, UiRect::Centered({0, 60}), std::move(title)),
                          ScrollList(std::move(list), UiRect::Centered({0, kListHeight}), 14),
                          Behind(Label(std::move(emptyName), TextStyle::Body, UiRect::Centered({800, 80}, {0, 300}),
                                       std::move(emptyText)))
                              .Hidden()
                              .Into(empty),
                          AccountPanels::PageBar(std::move(barName), kind, AccountPanels::kHistoryPageSize).Into(bar),
                      });
}

}  // namespace

Node AccountPanels::PayoutHistoryPage() {
    return HistoryPage("payoutHistoryPage", "Your payouts", "PayoutHistoryList", "noMessagePayout", "No payouts yet",
                       &Ui::noMessagePayout, "paginationListPayout", PaginationFor::Payout_History,
                       &Ui::paginationListPayout);
}

Node AccountPanels::DepositHistoryPage() {
    return HistoryPage("depositHistoryPage", "Your deposits", "DepositHistoryList", "noMessageDeposit",
                       "No deposits yet", &Ui::noMessageDeposit, "paginationListDeposit", PaginationFor::Deposit_History,
                       &Ui::paginationListDeposit);
}

Node AccountPanels::PageBar(std::string name, PaginationFor list, int limitPerPage) {
    const auto control = [](const char* controlName, const char* label, float width) {
        return Tab(controlName, label, UiRect::Centered({width, 80}));
    };
    std::vector<Node> buttons;
    buttons.push_back(control("FirstPage", "<<", 80).OnClick(&Pagination::FirstPage));
    buttons.push_back(control("PrevPage", "<", 70).OnClick(&Pagination::PrevPage));
    for (int i = 0; i < Pagination::kButtons; ++i)
        buttons.push_back(Node::Element(std::string("b") + std::to_string(i), UiRect::Centered({76, 80}),
                                        {Label("Text", TextStyle::Tab, UiRect::Fill(4, 0, 4, 0))})
                              .With<gw::Image>([](gw::Image& image) {
                                  image.SetColor(Palette::Untinted);
                                  image.SetSprite(PageSprite());
                              })
                              .With<gw::Button>()
                              .With<PageButton>()
                              .OnClick(&PageButton::ButtonPage)
                              .Into(&Pagination::pageButtons));
    buttons.push_back(control("NextPage", ">", 70).OnClick(&Pagination::NextPage));
    buttons.push_back(control("LastPage", ">>", 80).OnClick(&Pagination::LastPage));
    return Column(std::move(name), UiRect::Centered({0, 80}),
                  {Column("pageButtonPanel", UiRect::Centered({0, 80}), {Row(std::move(buttons))}, 8)
                       .Into(&Pagination::pageButtonPanel)})
        .With<Pagination>([list, limitPerPage](Pagination& bar) {
            bar.SelectPagination = list;
            bar.limitPerPage = limitPerPage;
            bar.selectImg = CurrentPageSprite();
        });
}

namespace {

// A page's own tabs on one line, and the area of their pages under them
// (the first page shown); a main tab opens its page on the first of them.
constexpr float kSubTabHeight = 80;
constexpr float kSubPagesHeight = kPagesHeight - kSubTabHeight - kPageSpacing;

Node SubTabs(std::string name, std::vector<Node> tabs) {
    return Column(std::move(name), UiRect::Centered({0, kSubTabHeight}), {Row(std::move(tabs))}, kTabSpacing);
}

// The width of each of `count` tabs on a page's line.
constexpr float SubTabWidth(int count) { return (kInner - static_cast<float>(count - 1) * kTabSpacing) / count; }

// A page's text that starts at the top of its box, as long as it runs.
Node FromTop(Node text) {
    return text.Set<gw::Text>([](gw::Text& t) { t.alignment = gw::Text::Anchor::UpperCenter; });
}

// Two choices side by side on a dialog.
const UiRect kDialogChoice = UiRect::Centered({(kModalWidth - 2 * kSheetMargin - kSpacing) / 2, 110});

Node SubPages(std::string name, std::vector<Node> pages) {
    if (!pages.empty()) pages.front().Hidden(false);
    return Node::Element(std::move(name), UiRect::Centered({0, kSubPagesHeight}), std::move(pages));
}

Node SubTab(std::string name, std::string label, std::string page, float width) {
    return Tab(std::move(name), std::move(label), UiRect::Centered({width, kSubTabHeight}))
        .OnClick(&Ui::ButtonSound)
        .With<PageTab>()
        .Bind(&PageTab::page, std::move(page))
        .OnClick(&PageTab::Open);
}

// A list that scrolls, with the marker of an empty one over it.
std::vector<Node> ListLines(std::string list, float height, std::string emptyName, std::string emptyText,
                            gw::Ref<gw::GameObject> Ui::*empty, float rowSpacing = 14) {
    std::vector<Node> lines;
    lines.push_back(ScrollList(std::move(list), UiRect::Centered({0, height}), rowSpacing));
    lines.push_back(Behind(Label(std::move(emptyName), TextStyle::Body, UiRect::Centered({800, 80}), std::move(emptyText)))
                        .Hidden()
                        .Into(empty));
    return lines;
}

std::vector<Node> Lines(std::vector<Node> first, std::vector<Node> more) {
    for (auto& line : more) first.push_back(std::move(line));
    return first;
}

// A figure with its unit after it, on the rest of a line.
Node FigureWithUnit(std::string name, gw::Ref<gw::Text> Ui::*field, std::string unit) {
    const UiRect line = UiRect::Centered({0, kLine});
    return Column(name + "Line", line,
                  {Row({AtLeft(Figure(name, TextStyle::Price, UiRect::Centered({360, kLine})).Into(field)),
                        Flexible(AtLeft(Label("Unit", TextStyle::Body, line, std::move(unit))))})},
                  0);
}

Node ConvertPage() {
    const UiRect line = UiRect::Centered({0, kLine});
    return PageColumn(
        "convertPage",
        {
            FormRow(Caption("NetworkCaption", "Network"),
                    Dropdown("SetNetworkConvertButton", line, {"BSC", "ARB", "SOL"})
                        .OnChoose(&Ui::SetNetworkConvertButton)
                        .Into(&Ui::networkConvert),
                    kLabelWidth),
            FormRow(Caption("BalanceCaption", "Balance"),
                    AtLeft(Figure("balanceUSDT", TextStyle::Price, line).Into(&Ui::balanceUSDT)), kLabelWidth),
            Row({
                Caption("AmountCaption", "To swap"),
                Flexible(AtLeft(Figure("calculationBalance", TextStyle::Price, line, "0").Into(&Ui::calculationBalance))),
                Covered("MaxSwapArea", {200, kLine},
                        Button("MaxInputSwapButton", "MAX", UiRect::Fill()).OnClick(&Ui::MaxInputSwapButton),
                        "maxSwapDisable", &Ui::maxSwapDisable),
            }),
            FormRow(Caption("FeeCaption", "Fee"), AtLeft(Figure("feeSwap", TextStyle::Price, line).Into(&Ui::feeSwap)),
                    kLabelWidth),
            FormRow(Caption("ReturnCaption", "You get"), FigureWithUnit("returnBalance", &Ui::returnBalance, "GWEL"),
                    kLabelWidth),
            // The price line: one side of the pair against the other, turned by a tap.
            Row({
                Caption("PriceCaption", "Price"),
                Flexible(Figure("price1", TextStyle::Message, line).Into(&Ui::price1)),
                Label("Equals", TextStyle::Body, UiRect::Centered({40, kLine}), "="),
                Flexible(Figure("price2", TextStyle::Message, line).Into(&Ui::price2)),
                Tab("SwapPriceButton", "Turn", UiRect::Centered({120, kLine})).OnClick(&Ui::SwapPriceButton),
            }),
            FormRow(Caption("EarningsCaption", "Earnings"),
                    AtLeft(Figure("balanceGwel", TextStyle::Price, line).Into(&Ui::balanceGwel)), kLabelWidth),
            Covered("ConvertArea", {0, 110},
                    Button("ConvertUSDTButton", "Swap the whole balance", UiRect::Fill()).OnClick(&Ui::ConvertUSDTButton),
                    "convertSwapDisable", &Ui::convertSwapDisable),
            Label("ConvertHint", TextStyle::Caption, UiRect::Centered({0, 90}),
                  "MAX shows what your whole swap balance buys after the fee; a swap converts all of it."),
        });
}

Node DepositSwapPage() {
    const UiRect line = UiRect::Centered({0, kLine});
    return PageColumn(
        "depositSwapPage",
        {
            // The same network as the swap's: the two drop-downs move together.
            FormRow(Caption("NetworkCaption", "Network"),
                    Dropdown("SetNetworkConvertButton", line, {"BSC", "ARB", "SOL"})
                        .OnChoose(&Ui::SetNetworkConvertButton)
                        .Into(&Ui::networkDeposit),
                    kLabelWidth),
            FormRow(Caption("BalanceCaption", "Balance"),
                    FigureWithUnit("balanceUSDTDepoLabel", &Ui::balanceUSDTDepoLabel, "USDT"), kLabelWidth),
            FormRow(Caption("ExactCaption", "Exactly"), Dropdown("balanceUSDTDepo", line, {"0"}).Into(&Ui::balanceUSDTDepo),
                    kLabelWidth),
            Label("AddressCaption", TextStyle::Body, UiRect::Centered({0, 60}), "Your swap deposit address on this network"),
            Label("walletUSDTDepo", TextStyle::Message, UiRect::Centered({0, 120})).Into(&Ui::walletUSDTDepo),
            Row({
                Flexible(Figure("walletUSDTDepoTrunc", TextStyle::Price, line).Into(&Ui::walletUSDTDepoTrunc)),
                Quiet("CopyAddress", "Copy", UiRect::Centered({220, kLine}))
                    .With<ButtonCopy>()
                    .Bind(&ButtonCopy::id, "walletUSDTDepo")
                    .OnClick(&ButtonCopy::CopyClipBoard),
            }),
            Label("DepositHint", TextStyle::Body, UiRect::Centered({0, 150}),
                  "Send USDC to this address, then check the deposit: it joins your swap balance."),
            Button("DepositCheckUSDTButton", "Check deposit", kButtonLine).OnClick(&Ui::DepositCheckUSDTButton),
        });
}

// A history of the swap page: its list, the marker of an empty one, its page bar.
Node SwapHistoryPage(std::string name, std::string list, std::string emptyName, std::string emptyText,
                     gw::Ref<gw::GameObject> Ui::*empty, std::string barName, PaginationFor kind, int pageSize,
                     gw::Ref<Pagination> Ui::*bar) {
    const float listHeight = kSubPagesHeight - 80 - kPageSpacing;
    return PageColumn(std::move(name),
                      Lines(ListLines(std::move(list), listHeight, std::move(emptyName), std::move(emptyText), empty),
                            {AccountPanels::PageBar(std::move(barName), kind, pageSize).Into(bar)}));
}

}  // namespace

Node AccountPanels::SwapPage() {
    constexpr float kWidth = SubTabWidth(4);
    return PageColumn(
        "swapPage",
        {
            SubTabs("SwapTabs",
                    {
                        SubTab("SwapTab", "Swap", "convertPage", kWidth),
                        SubTab("SwapDepositTab", "Deposit", "depositSwapPage", kWidth),
                        HandlerTab("ButtonHistoryConvert", "Swaps", "convertHistoryPage", &Ui::ButtonHistoryConvert,
                                   {kWidth, kSubTabHeight}),
                        HandlerTab("ButtonHistoryConvertDepo", "Deposits", "convertDepoHistoryPage",
                                   &Ui::ButtonHistoryConvertDepo, {kWidth, kSubTabHeight}),
                    }),
            SubPages("SwapPages",
                     {
                         ConvertPage(),
                         DepositSwapPage(),
                         SwapHistoryPage("convertHistoryPage", "ConvertHistoryList", "noHistoryConvert", "No swaps yet",
                                         &Ui::noHistoryConvert, "paginationListConvert", PaginationFor::Convert_History,
                                         kConvertPageSize, &Ui::paginationListConvert),
                         SwapHistoryPage("convertDepoHistoryPage", "ConvertDepoHistoryList", "noHistoryDepoConvert",
                                         "No swap deposits yet", &Ui::noHistoryDepoConvert, "paginationListConvertDepo",
                                         PaginationFor::ConvertDepo_History, kConvertDepoPageSize,
                                         &Ui::paginationListConvertDepo),
                     }),
        });
}

Node AccountPanels::InboxPage() {
    constexpr float kListHeight = kPagesHeight - kLine - 80 - 2 * kPageSpacing;
    return PageColumn("inboxPage",
                      Lines(
                          {
                              Row({
                                  Flexible(AtLeft(Label("Title", TextStyle::Body, UiRect::Centered({0, kLine}), "Messages"))),
                                  Quiet("GetInboxNotifButton", "Check for new", UiRect::Centered({380, kLine}))
                                      .OnClick(&Ui::GetInboxNotifButton),
                              }),
                          },
                          Lines(ListLines("MessageList", kListHeight, "noInboxImg", "No messages", &Ui::noInboxImg),
                                {PageBar("paginationListMessage", PaginationFor::Inbox, kInboxPageSize)
                                     .Into(&Ui::paginationListMessage)})))
        .Into(&Ui::inboxPanel);
}

Node AccountPanels::ReferralPage() {
    constexpr float kListHeight = kPagesHeight - kLine - 60 - 80 - 3 * kPageSpacing;
    const UiRect line = UiRect::Centered({0, kLine});
    return PageColumn(
        "referralPage",
        Lines(
            {
                Row({
                    Caption("CodeCaption", "Your code"),
                    Flexible(AtLeft(Figure("referralCode", TextStyle::Price, line).Into(&Ui::referralCode))),
                    Quiet("CopyReferralCode", "Copy", UiRect::Centered({170, kLine}))
                        .With<ButtonCopy>()
                        .Bind(&ButtonCopy::id, "referralCode")
                        .OnClick(&ButtonCopy::CopyClipBoard),
                    Button("ShareTextButton", "Share", UiRect::Centered({200, kLine})).OnClick(&Ui::ShareTextButton),
                }),
                Label("Title", TextStyle::Body, UiRect::Centered({0, 60}), "Players who joined with your code"),
            },
            Lines(ListLines("ReferralList", kListHeight, "emptyRefImg", "Nobody has joined with your code yet",
                            &Ui::emptyRefImg),
                  {PageBar("paginationListReferral", PaginationFor::Referral_History, kReferralPageSize)
                       .Into(&Ui::paginationListReferral)})));
}

Node AccountPanels::EventsPage() {
    const UiRect line = UiRect::Centered({0, kLine});
    const auto half = [](const char* caption, const char* name, gw::Ref<gw::Text> Ui::*field) {
        return Column(std::string(name) + "Box", UiRect::Centered({445, 110}),
                      {Label("Caption", TextStyle::Caption, UiRect::Centered({0, 40}), caption),
                       Figure(name, TextStyle::Price, UiRect::Centered({0, 64})).Into(field)},
                      6);
    };
    Node list = Column("listEventPanel", UiRect::Fill(),
                       Lines({Label("Title", TextStyle::Body, UiRect::Centered({0, 60}), "Events")},
                             ListLines("EventList", kPagesHeight - 60 - kPageSpacing, "emptyEventImg",
                                       "No events right now", &Ui::emptyEventImg)),
                       kPageSpacing)
                    .Into(&Ui::listEventPanel);
    Node detail = Column("DetailEventPanel", UiRect::Fill(),
                         {
                             Row({
                                 Quiet("BackToEvents", "Events", UiRect::Centered({200, kLine}))
                                     .OnClick(&Ui::ButtonSound)
                                     .Hides(&Ui::DetailEventPanel)
                                     .Shows(&Ui::listEventPanel),
                                 Flexible(Figure("Name_text", TextStyle::Message, line).Into(&Ui::Name_text)),
                             }),
                             Picture("imageBanner", UiRect::Centered({0, 360})).Into(&Ui::imageBanner),
                             Label("shortDesc_text", TextStyle::Message, UiRect::Centered({0, 110})).Into(&Ui::shortDesc_text),
                             Row({half("Players", "participants_text", &Ui::participants_text),
                                  half("Your points", "reward_text", &Ui::reward_text)}),
                             Label("GuideCaption", TextStyle::Caption, UiRect::Centered({0, 40}), "How it works"),
                             FromTop(Label("guide_text", TextStyle::Message, UiRect::Centered({0, 450})))
                                 .Into(&Ui::guide_text),
                         },
                         kPageSpacing)
                      .Hidden()
                      .Into(&Ui::DetailEventPanel);
    return Node::Element("eventsPage", UiRect::Fill(), {std::move(list), std::move(detail)}).Hidden();
}

Node AccountPanels::RewardsPage() {
    constexpr float kWidth = SubTabWidth(2);
    const auto listPage = [](const char* name, const char* title, const char* list, const char* emptyName,
                             const char* emptyText, gw::Ref<gw::GameObject> Ui::*empty) {
        return PageColumn(name, Lines({Label("Title", TextStyle::Body, UiRect::Centered({0, 60}), title)},
                                      ListLines(list, kSubPagesHeight - 60 - kPageSpacing, emptyName, emptyText, empty)));
    };
    return PageColumn(
        "rewardsPage",
        {
            SubTabs("RewardTabs",
                    {
                        SubTab("RewardListTab", "Rewards", "rewardListPage", kWidth),
                        HandlerTab("GetRedeemHistory", "History", "redeemHistoryPage",
                                   static_cast<void (Ui::*)()>(&Ui::GetRedeemHistory), {kWidth, kSubTabHeight}),
                    }),
            SubPages("RewardPages",
                     {
                         listPage("rewardListPage", "Rewards for your event points", "RedeemList",
                                  "emptyRedeemEventImg", "No rewards to redeem yet", &Ui::emptyRedeemEventImg),
                         listPage("redeemHistoryPage", "Your redemptions", "RedeemHistoryList",
                                  "emptyRedeemHistoryImg", "No redemptions yet", &Ui::emptyRedeemHistoryImg),
                     }),
        });
}

std::vector<AccountPanels::Page> AccountPanels::Pages() {
    std::vector<Page> pages;
    pages.push_back({PageTabNode("ProfileTab", "Profile", "profilePage"), ProfilePage()});
    pages.push_back({PageTabNode("ButtonPayout", "Payout", "payoutPage").OnClick(&Ui::ButtonPayout), PayoutPage()});
    pages.push_back(
        {PageTabNode("StartListenerDeposit", "Deposit", "depositPage").OnClick(&Ui::StartListenerDeposit), DepositPage()});
    pages.push_back({PageTabNode("PayoutHistoryButton", "Payouts", "payoutHistoryPage").OnClick(&Ui::PayoutHistoryButton),
                     PayoutHistoryPage()});
    pages.push_back(
        {PageTabNode("DepositHistoryButton", "Deposits", "depositHistoryPage").OnClick(&Ui::DepositHistoryButton),
         DepositHistoryPage()});
    pages.push_back({HandlerTab("ButtonOpenConvert", "Swap", "swapPage", &Ui::ButtonOpenConvert), SwapPage()});
    pages.push_back({HandlerTab("GetInboxMailButton", "Inbox", "inboxPage", &Ui::GetInboxMailButton)
                         .Child(Badge("notifMessage", UiRect::Corner({44, 44}, 4), "!").Hidden().Into(&Ui::notifMessage)),
                     InboxPage()});
    pages.push_back(
        {HandlerTab("ButtonHistoryReferral", "Referrals", "referralPage", &Ui::ButtonHistoryReferral), ReferralPage()});
    // A "/event" banner on the map clicks this tab with the panel closed: it opens the panel too.
    pages.push_back({HandlerTab("ButtonEvents", "Events", "eventsPage", &Ui::ButtonEvents)
                         .Shows(&Ui::accountPanel)
                         .Shows(&Ui::listEventPanel)
                         .Hides(&Ui::DetailEventPanel),
                     EventsPage()});
    pages.push_back(
        {HandlerTab("ButtonGetRewardsEvents", "Rewards", "rewardsPage", &Ui::ButtonGetRewardsEvents), RewardsPage()});
    return pages;
}

// Under the header, which stays in view with both balances.
Node AccountPanels::AccountPanel(std::vector<Page> pages) {
    Node tabs = Node::Element("Tabs", UiRect::Centered({0, 2 * kTabCell.y + kTabSpacing}))
                    .With<gw::GridLayoutGroup>([](gw::GridLayoutGroup& g) {
                        g.cellSize = kTabCell;
                        g.spacing = {kTabSpacing, kTabSpacing};
                        g.constraintCount = kTabsALine;
                    });
    Node area = Node::Element("Pages", UiRect::Centered({0, kPagesHeight}));
    for (auto& page : pages) {
        tabs.Child(std::move(page.tab));
        area.Child(std::move(page.page));
    }
    return Modal("accountPanel", kSheetWidth,
                 {
                     Row({
                         Heading("Title", "Account", kInner - 190 - kSpacing),
                         Quiet("CloseAccountPanel", "Close", UiRect::Centered({190, 90}))
                             .OnClick(&Ui::CancelSound)
                             .Hides(&Ui::accountPanel),
                     }),
                     std::move(tabs),
                     std::move(area),
                 },
                 {.offset = {0, -kHeaderHeight / 2}, .backdrop = Palette::Backdrop, .overSheet = {}})
        .Hidden()
        .Into(&Ui::accountPanel);
}

Node AccountPanels::DemoPanel() {
    // Its three entrance tweens: the notice fades in, its title and its button pop.
    const auto pop = [](double delay) {
        return [delay](gw::TweenComponent& t) {
            t.Add({.id = "in", .property = gw::TweenProperty::Scale, .to = glm::vec3(1), .from = glm::vec3(0.6f),
                   .duration = 0.3, .delay = delay, .ease = gw::Ease::OutBack});
        };
    };
    return Modal("demoPanel", kModalWidth,
                 {
                     Heading("Title", "Demo account", kModalWidth - 2 * kSheetMargin)
                         .With<gw::TweenComponent>(pop(0.05))
                         .Into(&Ui::demoAnim),
                     Label("Text", TextStyle::Body, UiRect::Centered({0, 200}),
                           "You are playing as a guest. Sign in with an account to use money and account features."),
                     Button("CloseDemoPanel", "OK", kButtonLine)
                         .OnClick(&Ui::ButtonSound)
                         .Hides(&Ui::demoPanel)
                         .With<gw::TweenComponent>(pop(0.12))
                         .Into(&Ui::demoAnim),
                 })
        .With<gw::CanvasGroup>()
        .With<gw::TweenComponent>([](gw::TweenComponent& t) { t.Add(gw::TweenDefinition::Fade("in", 0.0f, 1.0f, 0.25)); })
        .Into(&Ui::demoAnim)
        .Hidden()
        .Into(&Ui::demoPanel);
}

Node AccountPanels::SuccessPayoutPanel() {
    return Notice("successPayout", &Ui::successPayout, "Payout sent",
                  {Label("Text", TextStyle::Body, UiRect::Centered({0, 130}),
                         "Your whole game balance is on its way to your wallet.")},
                  "CloseSuccessPayout");
}

Node AccountPanels::SuccessDepositPanel() {
    // Also after a check that found nothing new: it says what the balance is.
    return Notice("successDeposit", &Ui::successDeposit, "Deposits",
                  {Label("Text", TextStyle::Body, UiRect::Centered({0, 70}), "Your shop balance is now"),
                   Figure("successDepositText", TextStyle::Price, UiRect::Centered({0, 80})).Into(&Ui::successDepositText)},
                  "CloseSuccessDeposit");
}

Node AccountPanels::DeleteAccountPanel() {
    return Modal("deleteAccountPanel", kModalWidth,
                 {
                     Heading("Title", "Delete your account?", kModalWidth - 2 * kSheetMargin),
                     Label("Text", TextStyle::Body, UiRect::Centered({0, 200}),
                           "Your account, its fields, pumps and balances are deleted for good. This cannot be undone."),
                     Row({
                         Button("DeleteAccount", "Delete", UiRect::Centered({335, 110}), Palette::Badge)
                             .OnClick(&Ui::DeleteAccount)
                             .Hides(&Ui::deleteAccountPanel),
                         Quiet("CancelDeleteAccount", "Cancel", UiRect::Centered({335, 110}))
                             .OnClick(&Ui::CancelSound)
                             .Hides(&Ui::deleteAccountPanel),
                     }),
                 })
        .Hidden()
        .Into(&Ui::deleteAccountPanel);
}

Node AccountPanels::SuccessDepositUSDTPanel() {
    return Notice("successDepositUSDT", &Ui::successDepositUSDT, "Swap deposits",
                  {Label("Text", TextStyle::Body, UiRect::Centered({0, 70}), "Your swap balance is now"),
                   Figure("successDepositUSDTText", TextStyle::Price, UiRect::Centered({0, 80}))
                       .Into(&Ui::successDepositUSDTText)},
                  "CloseSuccessDepositUSDT");
}

namespace {

// An entrance that pops its node from a little smaller.
auto Pop(double delay) {
    return [delay](gw::TweenComponent& t) {
        t.Add({.id = "in", .property = gw::TweenProperty::Scale, .to = glm::vec3(1), .from = glm::vec3(0.8f),
               .duration = 0.25, .delay = delay, .ease = gw::Ease::OutBack});
    };
}

}  // namespace

Node AccountPanels::MessagePanel() {
    constexpr float kWidth = kModalWidth - 2 * kSheetMargin;
    return Modal("messagePanel", kModalWidth,
                 {
                     Figure("titleMsg", TextStyle::Title, UiRect::Centered({kWidth, 100}))
                         .With<gw::TweenComponent>(Pop(0.05))
                         .Into(&Ui::backAnim)
                         .Into(&Ui::titleMsg),
                     Figure("dateMsg", TextStyle::Caption, UiRect::Centered({0, 44})).Into(&Ui::dateMsg),
                     FromTop(Label("message", TextStyle::Message, UiRect::Centered({0, 420}))).Into(&Ui::message),
                     // A claimed attachment's mark covers the claim.
                     Node::Element("ClaimArea", UiRect::Centered({0, 110}),
                                   {Button("ClaimInboxButton", "Claim the reward", UiRect::Fill())
                                        .OnClick(&Ui::ClaimInboxButton)
                                        .Into(&Ui::messageClaim),
                                    Panel("messageClaimed", UiRect::Fill(), Palette::Success,
                                          {Label("Text", TextStyle::Body, UiRect::Fill(), "Reward claimed")})
                                        .Hidden()
                                        .Into(&Ui::messageClaimed)}),
                     Behind(Label("claimIdMessage", TextStyle::Small, UiRect::Centered({0, 0}))).Hidden().Into(&Ui::claimIdMessage),
                     Quiet("CloseMessagePanel", "Close", kButtonLine)
                         .OnClick(&Ui::CancelSound)
                         .Hides(&Ui::messagePanel)
                         .With<gw::TweenComponent>(Pop(0.1))
                         .Into(&Ui::backAnim),
                 })
        .With<gw::CanvasGroup>()
        .With<gw::TweenComponent>([](gw::TweenComponent& t) { t.Add(gw::TweenDefinition::Fade("in", 0.0f, 1.0f, 0.2)); })
        .Into(&Ui::messagePanelAnim)
        .Hidden()
        .Into(&Ui::messagePanel);
}

Node AccountPanels::SuccessClaimInboxPanel() {
    return Notice("successClaimInbox", &Ui::successClaimInbox, "Reward claimed",
                  {Label("Text", TextStyle::Body, UiRect::Centered({0, 70}), "Added to your earnings"),
                   Figure("successClaimInboxText", TextStyle::Price, UiRect::Centered({0, 80}))
                       .Into(&Ui::successClaimInboxText)},
                  "CloseSuccessClaimInbox");
}

Node AccountPanels::SuccessClaimInboxGiveawayPanel() {
    return Notice("successClaimInboxGiveaway", &Ui::successClaimInboxGiveaway, "Referral giveaway",
                  {Label("Text", TextStyle::Body, UiRect::Centered({0, 130}),
                         "Thanks for bringing friends! Your giveaway is in your earnings."),
                   Figure("successClaimInboxGiveawayText", TextStyle::Price, UiRect::Centered({0, 80}))
                       .Into(&Ui::successClaimInboxGiveawayText)},
                  "CloseSuccessClaimInboxGiveaway");
}

Node AccountPanels::InputWalletReedemPanel() {
    const UiRect line = UiRect::Centered({0, kLine});
    return Modal("inputWalletReedemPanel", kModalWidth,
                 {
                     Heading("Title", "Reward wallet", kModalWidth - 2 * kSheetMargin),
                     Row({
                         Caption("NetworkCaption", "Network"),
                         Flexible(AtLeft(Figure("networkReedem_text", TextStyle::Message, line).Into(&Ui::networkReedem_text))),
                     }),
                     AddressInput("walletReedem", "Wallet address", UiRect::Centered({0, 100})).Into(&Ui::walletReedem),
                     Label("Text", TextStyle::Body, UiRect::Centered({0, 130}),
                           "The reward is paid to this wallet. Once saved it cannot be changed."),
                     Row({
                         Button("InputWalletReedemButton", "Save", kDialogChoice).OnClick(&Ui::InputWalletReedemButton),
                         Quiet("CancelWalletReedem", "Cancel", kDialogChoice)
                             .OnClick(&Ui::CancelSound)
                             .Hides(&Ui::inputWalletReedemPanel),
                     }),
                 })
        .Hidden()
        .Into(&Ui::inputWalletReedemPanel);
}

Node AccountPanels::ConfirmReedemPanel() {
    return Modal("confirmReedemPanel", kModalWidth,
                 {
                     Heading("Title", "Redeem this reward?", kModalWidth - 2 * kSheetMargin),
                     Label("Text", TextStyle::Body, UiRect::Centered({0, 130}),
                           "Your points for this reward are redeemed and the reward is sent to its wallet."),
                     Row({
                         Button("ReedemRewardsButton", "Redeem", kDialogChoice).OnClick(&Ui::ReedemRewardsButton),
                         Quiet("CancelReedem", "Cancel", kDialogChoice)
                             .OnClick(&Ui::CancelSound)
                             .Hides(&Ui::confirmReedemPanel),
                     }),
                 })
        .Hidden()
        .Into(&Ui::confirmReedemPanel);
}

Node AccountPanels::Screen() {
    return Node::Element("UIUserManager", UiRect::Fill())
        .With<UIUserManager>([](UIUserManager& ui) {
            ui.rowPayoutHistory = gw::TemplateRegistry::Find(AccountRows::kPayoutHistoryRow);
            ui.rowDepositHistory = gw::TemplateRegistry::Find(AccountRows::kDepositHistoryRow);
            ui.rowMessage = gw::TemplateRegistry::Find(AccountRows::kMessageRow);
            ui.rowReferral = gw::TemplateRegistry::Find(AccountRows::kReferralRow);
            ui.rowConvertHistory = gw::TemplateRegistry::Find(AccountRows::kConvertHistoryRow);
            ui.rowConvertDepoHistory = gw::TemplateRegistry::Find(AccountRows::kDepositHistoryRow);
            ui.rowEvent = gw::TemplateRegistry::Find(AccountRows::kEventCard);
            ui.rowRedeemEvent = gw::TemplateRegistry::Find(AccountRows::kRewardRow);
            ui.rowRedeemHistory = gw::TemplateRegistry::Find(AccountRows::kRedeemHistoryRow);
        })
        // The Google binding of the profile page.
        .With<AuthBind>([](AuthBind& bind) { bind.webClientId = DeploymentSettings::Load().googleWebClientId; })
        .Bind(&Ui::contenPayoutHistory, "PayoutHistoryList/Content")
        .Bind(&Ui::contenDepositHistory, "DepositHistoryList/Content")
        .Bind(&Ui::contenConvertHistory, "ConvertHistoryList/Content")
        .Bind(&Ui::contenConvertDepoHistory, "ConvertDepoHistoryList/Content")
        .Bind(&Ui::contenListMessage, "MessageList/Content")
        .Bind(&Ui::contenListReferral, "ReferralList/Content")
        .Bind(&Ui::contenListEvents, "EventList/Content")
        .Bind(&Ui::contenListRedeemEvent, "RedeemList/Content")
        .Bind(&Ui::contenRedeemHistory, "RedeemHistoryList/Content")
        .Children({
            AccountPanel(Pages()),
            Header(),
            DeleteAccountPanel(),
            SuccessPayoutPanel(),
            SuccessDepositPanel(),
            SuccessDepositUSDTPanel(),
            MessagePanel(),
            SuccessClaimInboxPanel(),
            SuccessClaimInboxGiveawayPanel(),
            InputWalletReedemPanel(),
            ConfirmReedemPanel(),
            DemoPanel(),
        });
}

}  // namespace gushwell
