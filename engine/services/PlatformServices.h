#pragma once
// The current engine's outside services: one of each interface, the
// desktop implementations by default, swappable (the scripted stand-ins of
// tests and `--scripted-services`).
// Its Poll (frame phase 2) lets each service deliver what has arrived, so
// every result and event reaches the game on the main thread.
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/services/AndroidBridge.h"
#include "engine/services/FirebaseAuth.h"
#include "engine/services/GoogleSignInClient.h"
#include "engine/services/NotificationService.h"
#include "engine/services/PushMessaging.h"
#include "engine/services/ShareSheet.h"

namespace gw {

class Engine;

class PlatformServices : public EngineSystem {
public:
    PlatformServices();
    ~PlatformServices() override;

    // The current engine's; Get aborts with a message when none is installed.
    static PlatformServices& Get();
    static PlatformServices* Find();

    void Poll() override;

    GoogleSignInClient& googleSignIn() { return *googleSignIn_; }
    FirebaseAuth& firebaseAuth() { return *firebaseAuth_; }
    PushMessaging& pushMessaging() { return *pushMessaging_; }
    AndroidBridge& androidBridge() { return *androidBridge_; }
    NotificationService& notifications() { return *notifications_; }
    ShareSheet& shareSheet() { return *shareSheet_; }

    // Each returns the new service. The one replaced is kept until the next
    // poll, so a service may be swapped from inside one of its own callbacks;
    // what it had not delivered yet is dropped.
    template <class T>
    T* SetGoogleSignIn(std::unique_ptr<T> s) { return Swap(googleSignIn_, std::move(s)); }
    template <class T>
    T* SetFirebaseAuth(std::unique_ptr<T> s) { return Swap(firebaseAuth_, std::move(s)); }
    template <class T>
    T* SetPushMessaging(std::unique_ptr<T> s) { return Swap(pushMessaging_, std::move(s)); }
    template <class T>
    T* SetAndroidBridge(std::unique_ptr<T> s) { return Swap(androidBridge_, std::move(s)); }
    template <class T>
    T* SetNotifications(std::unique_ptr<T> s) { return Swap(notifications_, std::move(s)); }
    template <class T>
    T* SetShareSheet(std::unique_ptr<T> s) { return Swap(shareSheet_, std::move(s)); }

private:
    template <class Base, class T>
    T* Swap(std::unique_ptr<Base>& slot, std::unique_ptr<T> replacement) {
        T* raw = replacement.get();
        retired_.push_back(std::shared_ptr<void>(std::move(slot)));
        slot = std::move(replacement);
        return raw;
    }

    std::unique_ptr<GoogleSignInClient> googleSignIn_;
    std::unique_ptr<FirebaseAuth> firebaseAuth_;
    std::unique_ptr<PushMessaging> pushMessaging_;
    std::unique_ptr<AndroidBridge> androidBridge_;
    std::unique_ptr<NotificationService> notifications_;
    std::unique_ptr<ShareSheet> shareSheet_;
    std::vector<std::shared_ptr<void>> retired_;
};

// Adds the desktop stand-ins to `engine` (once; a second call returns the
// installed ones unchanged).
PlatformServices& InstallPlatformServices(Engine& engine);

}  // namespace gw
