/*
 * Builds the login screen as trees of nodes, tied by member pointers to fields and handlers of
 * UILoginManager, AuthManager and LoginRegisterAnimation. Clicks later play a sound, start a
 * request, or show a card and restart tweens by the ids set here. Those ids (fadein, fadeout,
 * scale) are plain strings shared with LoginRegisterAnimation, so both sides have to change
 * together. The sign-in card starts visible and the other cards start hidden. A switch shows the
 * new card first and leaves the old one to hide itself when its fade ends.
 */
#include "game/login/LoginPanels.h"

#include <optional>
#include <string>

#include "engine/tween/TweenComponent.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/auth/AuthManager.h"
#include "game/foundation/PanelTween.h"
#include "game/login/LoginRegisterAnimation.h"
#include "game/login/UILoginManager.h"
#include "game/style/Artwork.h"
#include "game/style/Layout.h"
#include "game/style/Widgets.h"

namespace gushwell {

using gw::Node;
using gw::UiRect;
using namespace widget;

namespace {

using Anim = LoginRegisterAnimation;
using Login = UILoginManager;
using PanelField = gw::Ref<gw::GameObject> Login::*;

// The screen's layout table: the cards' width and place (under the logo),
// entries and buttons across them, the narrower controls.
constexpr float kCardWidth = 920;
// The three cards share this width and offset, so one fades in exactly where the other fades out.
// A centred entry 800 wide leaves (920 - 800) / 2 = 60 on each side.
constexpr glm::vec2 kCardOffset{0, -160};
const UiRect kEntry = UiRect::Centered({800, 120});
const UiRect kWide = UiRect::Centered({800, 130});
const UiRect kForgot = UiRect::Centered({460, 80});
const UiRect kExit = UiRect::Centered({300, 90});
const UiRect kAuto = UiRect::Centered({210, 120});
const UiRect kBadge = UiRect::Centered({340, 64});
const UiRect kChoice = UiRect::Centered({325, 130});

// A scale from `from` up to full size, overshooting a little.
gw::TweenDefinition Grow(std::string id, float from, double duration) {
    gw::TweenDefinition grow;
    grow.id = std::move(id);
    grow.property = gw::TweenProperty::Scale;
    // One value fills all the axes, so the shape keeps its proportions: 0.6 starts it at 60
    // percent of both width and height.
    grow.from = glm::vec3(from);
    grow.to = glm::vec3(1.0f);
    grow.duration = duration;
    grow.ease = gw::Ease::OutBack;
    return grow;
}

// A card's entrance and exit: faded as one group; the exit hides the card
// when it has faded out.
Node Faded(Node card) {
    // Both components go on the card's root: the group so that one alpha covers the children too,
    // the tweens because the animation lists (AnimLogin, AnimRegister, AnimForget) hold references
    // to exactly that component type.
    return std::move(card)
        .With<gw::CanvasGroup>()
        .With<gw::TweenComponent>([](gw::TweenComponent& tweens) {
            tweens.Add(gw::TweenDefinition::Fade("fadein", 0.0f, 1.0f, 0.3));
            // The exit leaves its start value unset where the entrance names 0, so a card clicked
            // away during its entrance is not told to jump to full opacity first. Without
            // hideOnComplete a faded card would stay active, merely invisible.
            auto out = gw::TweenDefinition::Fade("fadeout", std::nullopt, 0.0f, 0.25);
            out.hideOnComplete = true;
            tweens.Add(out);
        });
}

// A switch to another card: the click, then the card shown (stopping an exit
// it may still be fading through); the animation handlers bound after it
// fade it in and the other out.
Node Switch(Node control, PanelField card) {
    // The card is named by a pointer to a UILoginManager field, because the blueprint is built
    // before any object exists. Both calls change the local node in place, so handlers chained on
    // the returned control run after these.
    control.OnClick(&Login::ButtonSound).Shows(card);
    return control;
}

// The eye at the right end of a password entry: "Show" while the password
// is hidden, "Hide" while it shows.
Node Eye(std::string name) {
    UiRect rect;
    // Anchor and pivot are both the middle of the right edge, so the position is measured from
    // there. In an entry of 800 by 120 the eye spans x from 646 to 786 and leaves (120 - 84) / 2 =
    // 18 above and below.
    rect.anchorMin = rect.anchorMax = rect.pivot = {1.0f, 0.5f};
    rect.position = {-14, 0};
    rect.size = {140, 84};
    return Node::Element(std::move(name), rect,
                         {
                             Label("Label", TextStyle::Small, UiRect::Fill(6, 0, 6, 0), "Show").Into(&gw::Toggle::offGraphic),
                             Label("Checkmark", TextStyle::Small, UiRect::Fill(6, 0, 6, 0), "Hide").Into(&gw::Toggle::graphic),
                         })
        .With<gw::Image>([](gw::Image& image) { image.SetColor(Palette::ButtonQuiet); })
        .With<gw::Toggle>();
}

Node Password(std::string name, std::string placeholder, gw::Ref<gw::InputField> Login::*field, std::string eye,
              void (Login::*toggle)(bool)) {
    // The eye is a child of the entry and so moves with it. Its on state means a visible password,
    // which is why "Hide" is the on graphic and the handlers take the bool unchanged. The handler
    // must belong to the same field; nothing here checks the pair.
    return Input(std::move(name), std::move(placeholder), kEntry, true)
        .Into(field)
        .Child(Eye(std::move(eye)).OnToggle(toggle));
}

}  // namespace

// The backdrop the screen plays once: it fades in and the logo scales up
// (the derrick above it keeps still).
Node LoginPanels::Backdrop() {
    // LoginRegisterAnimation::Start reaches AnimBack by position: 0 for the fade, 2 for the logo's
    // scale. The derrick carries an empty tween component only to hold a place in that list;
    // without it the list has two entries and the logo's tween is never started.
    return Column("Backdrop", UiRect::Fill(),
                  {
                      Narrow(Picture("Derrick", UiRect::Centered({220, 220}), Palette::Untinted, Artwork::Logo()))
                          .With<gw::TweenComponent>()
                          .Into(&Anim::AnimBack),
                      Narrow(Label("Logo", TextStyle::Title, UiRect::Centered({800, 120}), "Gushwell"))
                          .With<gw::TweenComponent>([](gw::TweenComponent& tweens) { tweens.Add(Grow("scale", 0.6f, 0.5)); })
                          .Into(&Anim::AnimBack),
                  },
                  20, {0, 0, 80, 0})
        .With<gw::Image>([](gw::Image& image) { image.SetColor(Palette::Backdrop); })
        .With<gw::TweenComponent>([](gw::TweenComponent& tweens) {
            // The fade ends at the colour's own alpha instead of 1, so the backdrop settles at the
            // opacity the palette gives it.
            tweens.Add(gw::TweenDefinition::Fade("fadein", 0.0f, Palette::Backdrop.a, 0.6));
        })
        .Into(&Anim::AnimBack);
}

// The starting card: it is not hidden, and LoginRegisterAnimation::Start fades it in. The register
// button is also kept in registerPanelButton because ShowRegisterPanelAlone clicks it from code,
// so a handler added to it runs for deep links too. The Exit button has no fade-out handler, so
// this card stays open under the confirmation.
Node LoginPanels::LoginPanel() {
    return Faded(Card("LoginPanel", kCardWidth,
                      {
                          Heading("Title", "Sign in"),
                          Input("loginInputEmail", "E-mail", kEntry).Into(&Login::loginInputEmail),
                          Password("loginInputPass", "Password", &Login::loginInputPass, "ToggleHidePassLogin",
                                   &Login::ToggleHidePassLogin),
                          Switch(Narrow(Quiet("ForgotPasswordButton", "Forgot password?", kForgot), 1),
                                 &Login::ForgotPasswordPanel)
                              .OnClick(&Anim::ForgetAppear)
                              .OnClick(&Anim::loginDisappear),
                          Button("ButtonLoginEmail", "Sign in", kWide).OnClick(&Login::ButtonLoginEmail),
                          Button("SignInWithGoogle", "Sign in with Google", kWide, Palette::Ink)
                              .OnClick(&AuthManager::SignInWithGoogle),
                          Switch(Quiet("registerPanelButton", "Create an account", kWide), &Login::RegisterPanel)
                              .OnClick(&Anim::RegisterAppear)
                              .OnClick(&Anim::loginDisappear)
                              .Into(&Login::registerPanelButton),
                          Switch(Narrow(Quiet("ExitButton", "Exit", kExit)), &Login::exitPanel),
                      },
                      kCardOffset))
        .Into(&Anim::AnimLogin)
        .Into(&Login::LoginPanel);
}

// The referral entry reports edits to CheckValidCodeRef, which can hide the bonus badge; text
// written by PutReferralCode is not reported and gets its check there. Each password entry has its
// own eye, so one can be readable while the other is masked, and ButtonRegisterEmail compares
// their texts either way.
Node LoginPanels::RegisterPanel() {
    return Faded(Card("RegisterPanel", kCardWidth,
                      {
                          Heading("Title", "Create an account"),
                          Input("registInputEmail", "E-mail", kEntry).Into(&Login::registInputEmail),
                          Password("registInputPass", "Password", &Login::registInputPass, "ToggleHidePassRegist",
                                   &Login::ToggleHidePassRegist),
                          Password("registInputConfirmPass", "Confirm password", &Login::registInputConfirmPass,
                                   "ToggleHideConfirmPassRegist", &Login::ToggleHideConfirmPassRegist),
                          // One check per change of the code: value changes only.
                          FormRow(Input("registInputCode", "Referral code (optional)", kEntry)
                                      .Into(&Login::registInputCode)
                                      .OnEdit(&Login::CheckValidCodeRef),
                                  Button("GetAutoReferralButton", "Auto", kAuto).OnClick(&Login::GetAutoReferralButton)),
                          Label("Hint", TextStyle::Caption, UiRect::Centered({800, 50}), "A friend's code, or Auto for one"),
                          // Its place stays while it is hidden, so the buttons below keep theirs.
                          KeepsSlot(Narrow(Badge("plus5USDC", kBadge, "+5 USDC bonus")))
                              .Into(&Login::plus5USDC)
                              .Hidden(),
                          Button("ButtonRegisterEmail", "Sign up", kWide).OnClick(&Login::ButtonRegisterEmail),
                          Switch(Quiet("loginPanelButton", "I have an account", kWide), &Login::LoginPanel)
                              .OnClick(&Anim::loginAppear)
                              .OnClick(&Anim::RegisterDisappear)
                              .Into(&AuthManager::loginPanelButton),
                      },
                      kCardOffset))
        .Into(&Anim::AnimRegister)
        .Into(&Login::RegisterPanel)
        .Hidden();
}

// Back plays the sound, shows the sign-in card, fades it in and then fades this one out, which
// deactivates it after 0.25 s. Send has no switch attached: it only starts the request, and the
// card stays open.
Node LoginPanels::ForgotPasswordPanel() {
    return Faded(Card("ForgotPasswordPanel", kCardWidth,
                      {
                          Heading("Title", "Reset password"),
                          Label("Hint", TextStyle::Caption, UiRect::Centered({800, 100}),
                                "We will e-mail you a link to choose a new password."),
                          Input("ForgotPassInputEmail", "E-mail", kEntry).Into(&Login::ForgotPassInputEmail),
                          Button("ButtonSendForgotPassword", "Send", kWide).OnClick(&Login::ButtonSendForgotPassword),
                          Switch(Quiet("ForgotBackButton", "Back", kWide), &Login::LoginPanel)
                              .OnClick(&Anim::loginAppear)
                              .OnClick(&Anim::ForgetDisappear),
                      },
                      kCardOffset))
        .Into(&Anim::AnimForget)
        .Into(&Login::ForgotPasswordPanel)
        .Hidden();
}

// It fades in whenever it is shown.
Node LoginPanels::ExitPanel() {
    // The animation lists do not hold this panel. exitBack refers to a tween component, so the
    // FadesWhenShown wrapper has to be applied before the panel is bound to it. The two choices
    // take 2 x 325 = 650 of the 800 width, leaving 150 for the gap and the edges.
    return PanelTween::FadesWhenShown(Modal("exitPanel", 800,
                 {
                     Label("Text", TextStyle::Title, UiRect::Centered({680, 100}), "Leave the game?"),
                     Row({
                         Button("ExitGame", "Exit", kChoice).OnClick(&Login::ExitGame),
                         Quiet("CancelExitButton", "Cancel", kChoice).OnClick(&Login::CancelSound).Hides(&Login::exitPanel),
                     }),
                 }),
                                      0, 1, 0.2)
        .Into(&Login::exitPanel)
        .Into(&Login::exitBack)
        .Hidden();
}

}  // namespace gushwell
