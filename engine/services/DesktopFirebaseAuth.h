#pragma once
// Firebase Authentication on a desktop build: the service is not reachable
// from here, so every credential sign-in faults on a later frame with a text
// saying so; there is never a current user.
#include "engine/app/MainThreadQueue.h"
#include "engine/services/FirebaseAuth.h"

namespace gw {

class DesktopFirebaseAuth : public FirebaseAuth {
public:
    static constexpr const char* kUnavailable = "Firebase Authentication is not available on this platform";

    std::shared_ptr<const SignInOperation> SignInWithCredentialAsync(const Credential& credential) override;
    std::shared_ptr<FirebaseUser> CurrentUser() const override { return nullptr; }
    void SignOut() override {}
    void Poll() override { queue_.Drain(); }

private:
    MainThreadQueue queue_;
};

}  // namespace gw
