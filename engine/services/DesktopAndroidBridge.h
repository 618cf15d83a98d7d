#pragma once
// The Android bridge on a desktop build, which is not Android: API level 0,
// no secure settings, and no permission gate (every permission counts as
// granted; a request is answered granted on a later frame).
#include "engine/app/MainThreadQueue.h"
#include "engine/services/AndroidBridge.h"

namespace gw {

class DesktopAndroidBridge : public AndroidBridge {
public:
    int ApiLevel() const override { return 0; }
    bool IsPermissionGranted(const std::string&) const override { return true; }
    void RequestPermissions(std::vector<std::string> permissions, int requestCode) override {
        queue_.Post([this, permissions = std::move(permissions), requestCode] {
            permissionResult_.Invoke(PermissionResult{requestCode, permissions, PermissionOutcome::Granted});
        });
    }
    std::string GetSecureString(const std::string&) const override { return {}; }
    void Poll() override { queue_.Drain(); }

private:
    MainThreadQueue queue_;
};

}  // namespace gw
