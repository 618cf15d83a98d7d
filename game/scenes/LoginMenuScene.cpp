#include "game/scenes/LoginMenuScene.h"

#include "engine/blueprint/Blueprint.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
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

// Shows the panel `to` (stopping an exit it may still be fading through);
// the animation handlers bound next to this fade it in and the other out.
Node& Opens(Node& control, std::string to) {
    return control.ListenWith(&gw::Button::onClick, [to](gw::GameObject& self) {
        gw::GameObject* panel = self.root()->Find(to);
        if (!panel) return;
        if (auto* tweens = panel->GetComponent<gw::TweenComponent>()) tweens->PauseAll();
        panel->SetActive(true);
    });
}

// The eye at the right end of a password field.
Node Eye(std::string name) {
    UiRect rect;
    rect.anchorMin = rect.anchorMax = rect.pivot = {1.0f, 0.5f};
    rect.position = {-16, 0};
    rect.size = {150, 80};
    return Toggle(std::move(name), "Show", rect);
}

Node LoginPanel() {
    Node forgot = Button("ForgotPasswordButton", "Forgot password?", UiRect::Centered({460, 80}, {170, 75}),
                         Palette::ButtonQuiet);
    Opens(forgot, "ForgotPasswordPanel").OnClick(&Anim::ForgetAppear).OnClick(&Anim::loginDisappear);
    Node toRegister =
        Button("registerPanelButton", "Create an account", UiRect::Centered(kWide, {0, -380}), Palette::ButtonQuiet);
    Opens(toRegister, "RegisterPanel")
        .OnClick(&Anim::RegisterAppear)
        .OnClick(&Anim::loginDisappear)
        .Into(&Login::registerPanelButton);
    Node exit = Button("ExitButton", "Exit", UiRect::Centered({300, 90}, {0, -510}), Palette::ButtonQuiet);
    Opens(exit, "exitPanel").OnClick(&Login::ButtonSound);

    return Faded(Panel("LoginPanel", UiRect::Centered({920, 1180}, {0, -160}), Palette::Panel,
                       {
                           Label("Title", TextStyle::Title, UiRect::Centered({800, 90}, {0, 500}), "Sign in"),
                           Input("loginInputEmail", "E-mail", UiRect::Centered(kField, {0, 340}))
                               .Into(&Login::loginInputEmail),
                           Input("loginInputPass", "Password", UiRect::Centered(kField, {0, 190}), true)
                               .Into(&Login::loginInputPass)
                               .Child(Eye("ToggleHidePassLogin").OnToggle(&Login::ToggleHidePassLogin)),
                           std::move(forgot),
                           Button("ButtonLoginEmail", "Sign in", UiRect::Centered(kWide, {0, -60}))
                               .OnClick(&Login::ButtonLoginEmail),
                           Button("SignInWithGoogle", "Sign in with Google", UiRect::Centered(kWide, {0, -220}),
                                  Palette::Ink)
                               .OnClick(&AuthManager::SignInWithGoogle),
                           std::move(toRegister),
                           std::move(exit),
                       }))
        .Into(&Anim::AnimLogin);
}

Node RegisterPanel() {
    Node toLogin =
        Button("loginPanelButton", "I have an account", UiRect::Centered(kWide, {0, -450}), Palette::ButtonQuiet);
    Opens(toLogin, "LoginPanel")
        .OnClick(&Anim::loginAppear)
        .OnClick(&Anim::RegisterDisappear)
        .Into(&AuthManager::loginPanelButton);

    return Faded(Panel("RegisterPanel", UiRect::Centered({920, 1300}, {0, -160}), Palette::Panel,
                       {
                           Label("Title", TextStyle::Title, UiRect::Centered({800, 90}, {0, 560}),
                                 "Create an account"),
                           Input("registInputEmail", "E-mail", UiRect::Centered(kField, {0, 410}))
                               .Into(&Login::registInputEmail),
                           Input("registInputPass", "Password", UiRect::Centered(kField, {0, 270}), true)
                               .Into(&Login::registInputPass)
                               .Child(Eye("ToggleHidePassRegist").OnToggle(&Login::ToggleHidePassRegist)),
                           Input("registInputConfirmPass", "Confirm password", UiRect::Centered(kField, {0, 130}),
                                 true)
                               .Into(&Login::registInputConfirmPass)
                               .Child(Eye("ToggleHideConfirmPassRegist")
                                          .OnToggle(&Login::ToggleHideConfirmPassRegist)),
                           // One check per change of the code: value changes only.
                           Input("registInputCode", "Referral code (optional)",
                                 UiRect::Centered({570, 120}, {-115, -10}))
                               .Into(&Login::registInputCode)
                               .OnEdit(&Login::CheckValidCodeRef),
                           Button("GetAutoReferralButton", "Auto", UiRect::Centered({210, 120}, {295, -10}))
                               .OnClick(&Login::GetAutoReferralButton),
                           Badge("plus5USDC", UiRect::Centered({340, 70}, {0, -120}), "+5 USDC bonus")
                               .Into(&Login::plus5USDC)
                               .Hidden(),
                           Button("ButtonRegisterEmail", "Sign up", UiRect::Centered(kWide, {0, -280}))
                               .OnClick(&Login::ButtonRegisterEmail),
                           std::move(toLogin),
                       }))
        .Into(&Anim::AnimRegister)
        .Hidden();
}

Node ForgotPasswordPanel() {
    Node back = Button("ForgotBackButton", "Back", UiRect::Centered(kWide, {0, -260}), Palette::ButtonQuiet);
    Opens(back, "LoginPanel").OnClick(&Anim::loginAppear).OnClick(&Anim::ForgetDisappear);

    return Faded(Panel("ForgotPasswordPanel", UiRect::Centered({920, 820}, {0, -160}), Palette::Panel,
                       {
                           Label("Title", TextStyle::Title, UiRect::Centered({800, 90}, {0, 310}), "Reset password"),
                           Label("Hint", TextStyle::Caption, UiRect::Centered({800, 100}, {0, 200}),
                                 "We will e-mail you a link to choose a new password."),
                           Input("ForgotPassInputEmail", "E-mail", UiRect::Centered(kField, {0, 70}))
                               .Into(&Login::ForgotPassInputEmail),
                           Button("ButtonSendForgotPassword", "Send", UiRect::Centered(kWide, {0, -90}))
                               .OnClick(&Login::ButtonSendForgotPassword),
                           std::move(back),
                       }))
        .Into(&Anim::AnimForget)
        .Hidden();
}

Node ExitPanel() {
    return MessagePanel("exitPanel", "Leave the game?")
        .With<gw::TweenComponent>([](gw::TweenComponent& tweens) {
            gw::TweenDefinition in;
            in.id = "in";
            in.property = gw::TweenProperty::Scale;
            in.from = glm::vec3(0.8f);
            in.to = glm::vec3(1.0f);
            in.duration = 0.2;
            in.ease = gw::Ease::OutBack;
            tweens.Add(in);
        })
        .With<PanelTween>()
        .Into(&PanelTween::anim)
        .Into(&Login::exitPanel)
        .Into(&Login::exitBack)
        .Children({
            Button("ExitGame", "Exit", UiRect::Centered({600, 130}, {0, -200})).OnClick(&Login::ExitGame),
            Button("CancelExitButton", "Cancel", UiRect::Centered({600, 130}, {0, -360}), Palette::ButtonQuiet)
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
                             Picture("Derrick", UiRect::Centered({260, 260}, {0, 780}), Palette::Ground)
                                 .With<gw::TweenComponent>()
                                 .Into(&Anim::AnimBack),
                             Label("Logo", TextStyle::Title, UiRect::Centered({800, 120}, {0, 600}), "Gushwell")
                                 .With<gw::TweenComponent>([](gw::TweenComponent& tweens) {
                                     gw::TweenDefinition scale;
                                     scale.id = "scale";
                                     scale.property = gw::TweenProperty::Scale;
                                     scale.from = glm::vec3(0.6f);
                                     scale.to = glm::vec3(1.0f);
                                     scale.duration = 0.5;
                                     scale.ease = gw::Ease::OutBack;
                                     tweens.Add(scale);
                                 })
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
