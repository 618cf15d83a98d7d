#include "engine/services/SignInSettings.h"

#include "engine/platform/EnvFile.h"
#include "engine/root/Engine.h"

namespace gw {

SignInSettings SignInSettings::FromEnvFile(const std::string& path) {
    SignInSettings settings;
    if (path.empty()) return settings;
    const EnvFile env = EnvFile::Load(path);
    const auto read = [&env](const char* key, std::string& into) {
        const auto value = env.Get(key);
        if (value && !value->empty()) into = *value;
    };
    read(kGoogleAuthUrlKey, settings.googleAuthUrl);
    read(kGoogleTokenUrlKey, settings.googleTokenUrl);
    read(kGoogleClientSecretKey, settings.googleClientSecret);
    read(kFirebaseAuthUrlKey, settings.firebaseAuthUrl);
    read(kFirebaseTokenUrlKey, settings.firebaseTokenUrl);
    read(kFirebaseApiKeyKey, settings.firebaseApiKey);
    return settings;
}

SignInSettings SignInSettings::Current() {
    const Engine* engine = Engine::CurrentOrNull();
    return engine ? FromEnvFile(engine->options().envFile) : SignInSettings{};
}

}  // namespace gw
