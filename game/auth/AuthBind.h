#pragma once
// The account panel's Google binding: the same Google and Firebase chain as
// the login screen's sign-in, ending with the session's binding request for
// the Firebase ID token (which, for the guest, shows the demo panel instead).
// `webClientId` is set by the scene that places the component.
#include <string>

#include "game/auth/GoogleSignInChain.h"

namespace gushwell {

class AuthBind : public GoogleSignInChain {
public:
    void Start() override;

protected:
    void HandOverToken(std::string token) override;
};

}  // namespace gushwell
