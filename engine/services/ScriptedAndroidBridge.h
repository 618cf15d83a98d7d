#pragma once
// An Android bridge for tests: a settable API level, permissions and secure
// settings; permission requests are recorded and answered with the outcomes
// the test queued (ScriptedReplies), on a later frame. A granted answer also
// grants the permissions.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/services/AndroidBridge.h"
#include "engine/services/ScriptedReplies.h"

namespace gw {

class ScriptedAndroidBridge : public AndroidBridge {
public:
    struct Request {
        std::vector<std::string> permissions;
        int requestCode = 0;
    };

    explicit ScriptedAndroidBridge(int apiLevel = 33);

    int ApiLevel() const override { return apiLevel_; }
    bool IsPermissionGranted(const std::string& permission) const override { return granted_.count(permission) != 0; }
    void RequestPermissions(std::vector<std::string> permissions, int requestCode) override;
    std::string GetSecureString(const std::string& name) const override;
    void Poll() override { replies_.Drain(); }

    void SetApiLevel(int level) { apiLevel_ = level; }
    void Grant(const std::string& permission) { granted_.insert(permission); }
    void SetSecureString(const std::string& name, std::string value) { secure_[name] = std::move(value); }
    void QueueAnswer(PermissionOutcome outcome) { replies_.Queue(outcome); }

    const std::vector<Request>& requests() const { return requests_; }
    size_t waitingCount() const { return replies_.waitingCount(); }
    size_t queuedCount() const { return replies_.queuedCount(); }

private:
    int apiLevel_;
    std::set<std::string> granted_;
    std::map<std::string, std::string> secure_;
    std::vector<Request> requests_;
    ScriptedReplies<Request, PermissionOutcome> replies_;
};

}  // namespace gw
