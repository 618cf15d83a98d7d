#pragma once
// The Google sign-in client of a desktop build: there is no Google account
// service here, so every sign-in fails, on a later frame, with the status
// ApiNotConnected and a message saying the service is not available.
#include "engine/app/MainThreadQueue.h"
#include "engine/services/GoogleSignInClient.h"

namespace gw {

class DesktopGoogleSignInClient : public GoogleSignInClient {
public:
    static constexpr const char* kUnavailable = "Google sign-in is not available on this platform";

    void SignIn(Callback onFinished) override { Refuse(std::move(onFinished)); }
    void SignInSilently(Callback onFinished) override { Refuse(std::move(onFinished)); }
    void SignOut() override {}
    void Disconnect() override {}
    void Poll() override { queue_.Drain(); }

private:
    void Refuse(Callback onFinished);
    MainThreadQueue queue_;
};

}  // namespace gw
