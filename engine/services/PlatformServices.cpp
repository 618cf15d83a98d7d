#include "engine/services/PlatformServices.h"

#include <cstdio>
#include <cstdlib>

#include "engine/root/Engine.h"
#include "engine/services/DesktopAndroidBridge.h"
#include "engine/services/DesktopFirebaseAuth.h"
#include "engine/services/DesktopGoogleSignInClient.h"
#include "engine/services/DesktopNotificationService.h"
#include "engine/services/DesktopPushMessaging.h"
#include "engine/services/DesktopShareSheet.h"

namespace gw {

PlatformServices::PlatformServices()
    : googleSignIn_(std::make_unique<DesktopGoogleSignInClient>()),
      firebaseAuth_(std::make_unique<DesktopFirebaseAuth>()),
      pushMessaging_(std::make_unique<DesktopPushMessaging>()),
      androidBridge_(std::make_unique<DesktopAndroidBridge>()) {
    // One connection to the desktop's notification service for both.
    auto desktop = std::make_shared<FreedesktopNotifications>();
    notifications_ = std::make_unique<DesktopNotificationService>(desktop);
    shareSheet_ = std::make_unique<DesktopShareSheet>(desktop);
}

PlatformServices::~PlatformServices() = default;

PlatformServices* PlatformServices::Find() {
    auto* engine = Engine::CurrentOrNull();
    return engine ? engine->GetSystem<PlatformServices>() : nullptr;
}

PlatformServices& PlatformServices::Get() {
    auto* services = Find();
    if (!services) {
        std::fprintf(stderr, "the platform services are not installed (InstallPlatformServices)\n");
        std::abort();
    }
    return *services;
}

void PlatformServices::Poll() {
    retired_.clear();
    googleSignIn_->Poll();
    firebaseAuth_->Poll();
    pushMessaging_->Poll();
    androidBridge_->Poll();
    notifications_->Poll();
    shareSheet_->Poll();
}

PlatformServices& InstallPlatformServices(Engine& engine) {
    if (auto* installed = engine.GetSystem<PlatformServices>()) return *installed;
    return *engine.AddSystem(std::make_unique<PlatformServices>());
}

}  // namespace gw
