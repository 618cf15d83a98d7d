#include "engine/services/ScriptedAndroidBridge.h"

namespace gw {

ScriptedAndroidBridge::ScriptedAndroidBridge(int apiLevel)
    : apiLevel_(apiLevel), replies_([this](Request& request, const PermissionOutcome& outcome) {
          if (outcome == PermissionOutcome::Granted) granted_.insert(request.permissions.begin(), request.permissions.end());
          permissionResult_.Invoke(PermissionResult{request.requestCode, request.permissions, outcome});
      }) {}

void ScriptedAndroidBridge::RequestPermissions(std::vector<std::string> permissions, int requestCode) {
    Request request{std::move(permissions), requestCode};
    requests_.push_back(request);
    replies_.Arrive(std::move(request));
}

std::string ScriptedAndroidBridge::GetSecureString(const std::string& name) const {
    const auto it = secure_.find(name);
    return it == secure_.end() ? std::string{} : it->second;
}

}  // namespace gw
