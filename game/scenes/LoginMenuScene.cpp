#include "game/scenes/LoginMenuScene.h"

#include <initializer_list>
#include <string>

#include "engine/blueprint/Blueprint.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/auth/AuthManager.h"
#include "game/foundation/PanelTween.h"
#include "game/foundation/SoundAssets.h"
#include "game/login/LoginRegisterAnimation.h"
#include "game/login/UILoginManager.h"
#include "game/scenes/LoadingScreen.h"
#include "game/scenes/SessionObjects.h"
#include "game/style/Widgets.h"

namespace gushwell {

using gw::Node;
using gw::UiRect;
using namespace widget;

namespace {

using Anim = LoginRegisterAnimation;
using Login = UILoginManager;

constexpr glm::vec2 kField{800, 120};
constexpr glm::vec2 kWide{800, 130};
constexpr TextStyle kEyeText{32, Palette::Ink};

// The building blocks with their texts placed for this screen: labels centred
// in buttons, titles and the badge; typed text and placeholders centred
// vertically at the left of an entry.
Node Aligned(Node node, gw::Text::Anchor anchor, std::initializer_list<const char*> names) {
    for (auto& child : node.children)
        for (const char* name : names)
            if (child.name == name) child.Set<gw::Text>([anchor](gw::Text& t) { t.alignment = anchor; });
    return node;
}
Node Action(std::string name, std::string label, UiRect rect, glm::vec4 color = Palette::Button) {
    return Aligned(Button(std::move(name), std::move(label), rect, color), gw::Text::Anchor::MiddleCenter, {"Text"});
}
Node Entry(std::string name, std::string placeholder, UiRect rect, bool password = false) {
    return Aligned(Input(std::move(name), std::move(placeholder), rect, password), gw::Text::Anchor::MiddleLeft,
                   {"Text", "Placeholder"});
}
Node Heading(std::string name, const TextStyle& style, UiRect rect, std::string text) {
    return Label(std::move(name), style, rect, std::move(text)).Set<gw::Text>([](gw::Text& t) {
        t.alignment = gw::Text::Anchor::MiddleCenter;
    });
}

// A scale from `from` up to full size, overshooting a little.
gw::TweenDefinition Grow(std::string id, float from, double duration) {
    gw::TweenDefinition grow;
    grow.id = std::move(id);
    grow.property = gw::TweenProperty::Scale;
    grow.from = glm::vec3(from);
    grow.to = glm::vec3(1.0f);
    grow.duration = duration;
    grow.ease = gw::Ease::OutBack;
    return grow;
}

// A panel's entrance and exit: faded as one group; the exit hides the panel
// when it has faded out.
Node Faded(Node panel) {
    return std::move(panel)
        .With<gw::CanvasGroup>()
        .With<gw::TweenComponent>([](gw::TweenComponent& tweens) {
            tweens.Add(gw::TweenDefinition::Fade("fadein", 0.0f, 1.0f, 0.3));
            auto out = gw::TweenDefinition::Fade("fadeout", std::nullopt, 0.0f, 0.25);
            out.hideOnComplete = true;
            tweens.Add(out);
        });
}

// Plays the click, then shows the panel `to` (stopping an exit it may still
// be fading through); the animation handlers bound next to this fade it in
// and the other out.
Node& Opens(Node& control, std::string to) {
    return control.OnClick(&Login::ButtonSound).ListenWith(&gw::Button::onClick, [to](gw::GameObject& self) {
        gw::GameObject* panel = self.root()->Find(to);
        if (!panel) return;
        if (auto* tweens = panel->GetComponent<gw::TweenComponent>()) tweens->PauseAll();
        panel->SetActive(true);
    });
}

// The eye at the right end of a password field: "Show", underlined while on.
Node Eye(std::string name) {
    UiRect rect;
    rect.anchorMin = rect.anchorMax = rect.pivot = {1.0f, 0.5f};
    rect.position = {-14, 0};
    rect.size = {140, 84};
    UiRect underline;
    underline.anchorMin = {0.0f, 0.0f};
    underline.anchorMax = {1.0f, 0.0f};
    underline.pivot = {0.5f, 0.0f};
    underline.size = {0, 10};
    return Node::Element(std::move(name), rect,
                         {
                             Heading("Label", kEyeText, UiRect::Fill(), "Show"),
                             Picture("Checkmark", underline, Palette::Button).Into(&gw::Toggle::graphic),
                         })
        .With<gw::Image>([](gw::Image& image) { image.SetColor(Palette::ButtonQuiet); })
        .With<gw::Toggle>();
}

Node LoginPanel() {
    Node forgot = Action("ForgotPasswordButton", "Forgot password?", UiRect::Centered({460, 80}, {170, 75}),
                         Palette::ButtonQuiet);
    Opens(forgot, "ForgotPasswordPanel").OnClick(&Anim::ForgetAppear).OnClick(&Anim::loginDisappear);
    Node toRegister =
        Action("registerPanelButton", "Create an account", UiRect::Centered(kWide, {0, -380}), Palette::ButtonQuiet);
    Opens(toRegister, "RegisterPanel")
        .OnClick(&Anim::RegisterAppear)
        .OnClick(&Anim::loginDisappear)
        .Into(&Login::registerPanelButton);
    Node exit = Action("ExitButton", "Exit", UiRect::Centered({300, 90}, {0, -510}), Palette::ButtonQuiet);
    Opens(exit, "exitPanel");

    return Faded(Panel("LoginPanel", UiRect::Centered({920, 1180}, {0, -160}), Palette::Panel,
                       {
                           Heading("Title", TextStyle::Title, UiRect::Centered({800, 90}, {0, 500}), "Sign in"),
                           Entry("loginInputEmail", "E-mail", UiRect::Centered(kField, {0, 340}))
                               .Into(&Login::loginInputEmail),
                           Entry("loginInputPass", "Password", UiRect::Centered(kField, {0, 190}), true)
                               .Into(&Login::loginInputPass)
                               .Child(Eye("ToggleHidePassLogin").OnToggle(&Login::ToggleHidePassLogin)),
                           std::move(forgot),
                           Action("ButtonLoginEmail", "Sign in", UiRect::Centered(kWide, {0, -60}))
                               .OnClick(&Login::ButtonLoginEmail),
                           Action("SignInWithGoogle", "Sign in with Google", UiRect::Centered(kWide, {0, -220}),
                                  Palette::Ink)
                               .OnClick(&AuthManager::SignInWithGoogle),
                           std::move(toRegister),
                           std::move(exit),
                       }))
        .Into(&Anim::AnimLogin);
}

Node RegisterPanel() {
    Node toLogin =
        Action("loginPanelButton", "I have an account", UiRect::Centered(kWide, {0, -460}), Palette::ButtonQuiet);
    Opens(toLogin, "LoginPanel")
        .OnClick(&Anim::loginAppear)
        .OnClick(&Anim::RegisterDisappear)
        .Into(&AuthManager::loginPanelButton);

    return Faded(Panel("RegisterPanel", UiRect::Centered({920, 1300}, {0, -160}), Palette::Panel,
                       {
                           Heading("Title", TextStyle::Title, UiRect::Centered({800, 90}, {0, 560}),
                                 "Create an account"),
                           Entry("registInputEmail", "E-mail", UiRect::Centered(kField, {0, 420}))
                               .Into(&Login::registInputEmail),
                           Entry("registInputPass", "Password", UiRect::Centered(kField, {0, 275}), true)
                               .Into(&Login::registInputPass)
                               .Child(Eye("ToggleHidePassRegist").OnToggle(&Login::ToggleHidePassRegist)),
                           Entry("registInputConfirmPass", "Confirm password", UiRect::Centered(kField, {0, 130}),
                                 true)
                               .Into(&Login::registInputConfirmPass)
                               .Child(Eye("ToggleHideConfirmPassRegist")
                                          .OnToggle(&Login::ToggleHideConfirmPassRegist)),
                           // One check per change of the code: value changes only.
                           Entry("registInputCode", "Referral code (optional)",
                                 UiRect::Centered({570, 120}, {-115, -15}))
                               .Into(&Login::registInputCode)
                               .OnEdit(&Login::CheckValidCodeRef),
                           Action("GetAutoReferralButton", "Auto", UiRect::Centered({210, 120}, {295, -15}))
                               .OnClick(&Login::GetAutoReferralButton),
                           Heading("Hint", TextStyle::Caption, UiRect::Centered({800, 50}, {0, -105}),
                                   "A friend's code, or Auto for one"),
                           Aligned(Badge("plus5USDC", UiRect::Centered({340, 64}, {0, -170}), "+5 USDC bonus"),
                                   gw::Text::Anchor::MiddleCenter, {"Text"})
                               .Into(&Login::plus5USDC)
                               .Hidden(),
                           Action("ButtonRegisterEmail", "Sign up", UiRect::Centered(kWide, {0, -300}))
                               .OnClick(&Login::ButtonRegisterEmail),
                           std::move(toLogin),
                       }))
        .Into(&Anim::AnimRegister)
        .Hidden();
}

Node ForgotPasswordPanel() {
    Node back = Action("ForgotBackButton", "Back", UiRect::Centered(kWide, {0, -260}), Palette::ButtonQuiet);
    Opens(back, "LoginPanel").OnClick(&Anim::loginAppear).OnClick(&Anim::ForgetDisappear);

    return Faded(Panel("ForgotPasswordPanel", UiRect::Centered({920, 820}, {0, -160}), Palette::Panel,
                       {
                           Heading("Title", TextStyle::Title, UiRect::Centered({800, 90}, {0, 310}), "Reset password"),
                           Heading("Hint", TextStyle::Caption, UiRect::Centered({800, 100}, {0, 200}),
                                 "We will e-mail you a link to choose a new password."),
                           Entry("ForgotPassInputEmail", "E-mail", UiRect::Centered(kField, {0, 70}))
                               .Into(&Login::ForgotPassInputEmail),
                           Action("ButtonSendForgotPassword", "Send", UiRect::Centered(kWide, {0, -90}))
                               .OnClick(&Login::ButtonSendForgotPassword),
                           std::move(back),
                       }))
        .Into(&Anim::AnimForget)
        .Hidden();
}

Node ExitPanel() {
    return Aligned(MessagePanel("exitPanel", "Leave the game?"), gw::Text::Anchor::MiddleCenter, {"Text"})
        .With<gw::TweenComponent>([](gw::TweenComponent& tweens) { tweens.Add(Grow("in", 0.8f, 0.2)); })
        .With<PanelTween>()
        .Into(&PanelTween::anim)
        .Into(&Login::exitPanel)
        .Into(&Login::exitBack)
        .Children({
            Action("ExitGame", "Exit", UiRect::Centered({600, 130}, {0, -200})).OnClick(&Login::ExitGame),
            Action("CancelExitButton", "Cancel", UiRect::Centered({600, 130}, {0, -360}), Palette::ButtonQuiet)
                .OnClick(&Login::CancelSound)
                .ListenWith(&gw::Button::onClick,
                            [](gw::GameObject& self) { self.parent()->SetActive(false); }),
        })
        .Hidden();
}

// The backdrop group the screen plays once: the backdrop fades in and the
// logo scales up (the derrick between them keeps still).
Node Backdrop() {
    return Node::Element("Backdrop", UiRect::Fill(),
                         {
                             Picture("Derrick", UiRect::Centered({160, 160}, {0, 800}), Palette::Ground)
                                 .With<gw::TweenComponent>()
                                 .Into(&Anim::AnimBack),
                             Heading("Logo", TextStyle::Title, UiRect::Centered({800, 120}, {0, 640}), "Gushwell")
                                 .With<gw::TweenComponent>(
                                     [](gw::TweenComponent& tweens) { tweens.Add(Grow("scale", 0.6f, 0.5)); })
                                 .Into(&Anim::AnimBack),
                         })
        .With<gw::Image>([](gw::Image& image) { image.SetColor(Palette::Backdrop); })
        .With<gw::TweenComponent>([](gw::TweenComponent& tweens) {
            tweens.Add(gw::TweenDefinition::Fade("fadein", 0.0f, Palette::Backdrop.a, 0.6));
        })
        .Into(&Anim::AnimBack);
}

}  // namespace

std::vector<Node> LoginMenuScene::Blueprint() {
    return LoadingScreen::Scene(
        {
            Backdrop(),
            LoginPanel(),
            RegisterPanel(),
            ForgotPasswordPanel(),
            ExitPanel(),
        },
        {
            SoundAssets::Service(),
            SessionObjects::Session(),
            SessionObjects::LiveChannel(),
            SessionObjects::Auth().Into(&Login::auth),
            Node::Named("UILoginManager").With<UILoginManager>(),
            Node::Named("LoginRegisterAnimation").With<LoginRegisterAnimation>(),
        });
}

void LoginMenuScene::Register(gw::SceneRegistry& scenes) {
    scenes.Register(kName, [](const std::string&) { gw::Blueprint::Build(Blueprint()); });
}

}  // namespace gushwell
