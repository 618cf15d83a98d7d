/*
 * Fills the settings from the engine's environment file; with an empty path nothing is read and
 * the fields stay empty.
 */
#include "game/session/DeploymentSettings.h"

#include "engine/platform/EnvFile.h"
#include "engine/root/Engine.h"

namespace gushwell {

DeploymentSettings DeploymentSettings::Load() { return FromFile(gw::Engine::Current().options().envFile); }

DeploymentSettings DeploymentSettings::FromFile(const std::string& path) {
    DeploymentSettings settings;
    if (path.empty()) return settings;
    const auto env = gw::EnvFile::Load(path);
    settings.siteUrl = env.Get(kSiteUrlKey).value_or("");
    // Must follow the siteUrl line, whose value stands in when this key is absent.
    settings.invitationUrl = env.Get(kInvitationUrlKey).value_or(settings.siteUrl);
    settings.googleWebClientId = env.Get(kGoogleWebClientIdKey).value_or("");
    return settings;
}

}  // namespace gushwell
