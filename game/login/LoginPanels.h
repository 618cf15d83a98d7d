#pragma once
// The login screen's panels as blueprints: the backdrop with the logo, the
// sign-in, register and forgot-password panels (each a card of the screen's
// column, faded in and out by LoginRegisterAnimation), and the exit
// confirmation. The login scene places them on its canvas.
//
//   Canvas/LoginPanel/loginInputEmail, loginInputPass/ToggleHidePassLogin,
//       ForgotPasswordButton, ButtonLoginEmail, SignInWithGoogle,
//       registerPanelButton, ExitButton
//   Canvas/RegisterPanel/registInputEmail, registInputPass, registInputConfirmPass,
//       registInputCode, GetAutoReferralButton, plus5USDC, ButtonRegisterEmail, loginPanelButton
//   Canvas/ForgotPasswordPanel/ForgotPassInputEmail, ButtonSendForgotPassword, ForgotBackButton
//   Canvas/exitPanel/ExitGame, CancelExitButton
#include "engine/blueprint/Node.h"

namespace gushwell {

class LoginPanels {
public:
    static gw::Node Backdrop();
    static gw::Node LoginPanel();
    static gw::Node RegisterPanel();
    static gw::Node ForgotPasswordPanel();
    static gw::Node ExitPanel();
};

}  // namespace gushwell
