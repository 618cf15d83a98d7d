#pragma once
// The few Android calls the game makes: the API level, checking and asking
// for a permission on the current activity, and a secure setting. The answer
// to a permission request is raised as an event on the main thread on a later frame.
#include <string>
#include <vector>

#include "engine/app/Event.h"

namespace gw {

enum class PermissionOutcome {
    Granted,
    Denied,
    Cancelled,  // the request was dismissed without an answer
};

struct PermissionResult {
    int requestCode = 0;
    std::vector<std::string> permissions;
    PermissionOutcome outcome = PermissionOutcome::Denied;
};

class AndroidBridge {
public:
    static constexpr const char* kPostNotifications = "android.permission.POST_NOTIFICATIONS";

    virtual ~AndroidBridge() = default;

    // The current engine's bridge.
    static AndroidBridge& DefaultInstance();

    // The device's API level (Build.VERSION.SDK_INT); 0 when not on Android.
    virtual int ApiLevel() const = 0;
    bool IsVersionAtLeast(int apiLevel) const { return ApiLevel() >= apiLevel; }

    virtual bool IsPermissionGranted(const std::string& permission) const = 0;
    // The player's answer is raised by permissionResult.
    virtual void RequestPermissions(std::vector<std::string> permissions, int requestCode) = 0;
    // A secure system setting ("android_id"); empty when there is none.
    virtual std::string GetSecureString(const std::string& name) const = 0;

    Event<const PermissionResult&>& permissionResult() { return permissionResult_; }

    // Raises the answers that arrived; called once a frame on the main thread.
    virtual void Poll() {}

protected:
    Event<const PermissionResult&> permissionResult_;
};

}  // namespace gw
