#include "engine/app/Application.h"

#include "engine/app/AppServices.h"
#include "engine/net/Url.h"
#include "engine/root/Engine.h"

#ifndef GW_PROJECT_VERSION
#define GW_PROJECT_VERSION "0.0.0"
#endif

namespace gw {
namespace {

constexpr size_t kMaxUrlLength = 8192;

}  // namespace

std::string Application::version() { return GW_PROJECT_VERSION; }

RuntimePlatform Application::platform() {
    auto* services = AppServices::Find();
    return services ? services->platform() : RuntimePlatform::LinuxPlayer;
}

bool Application::isEditor() { return IsEditor(platform()); }

bool Application::IsEditor(RuntimePlatform platform) {
    return platform == RuntimePlatform::WindowsEditor || platform == RuntimePlatform::OSXEditor ||
           platform == RuntimePlatform::LinuxEditor;
}

const char* Application::PlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
        case RuntimePlatform::WindowsEditor: return "WindowsEditor";
        case RuntimePlatform::OSXEditor: return "OSXEditor";
        case RuntimePlatform::LinuxEditor: return "LinuxEditor";
        case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
        case RuntimePlatform::OSXPlayer: return "OSXPlayer";
        case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
    }
    return "Unknown";
}

const char* Application::DevicePlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Android:
        case RuntimePlatform::WindowsEditor:
        case RuntimePlatform::OSXEditor: return "android";
        case RuntimePlatform::IPhonePlayer: return "ios";
        default: return "not detected";
    }
}

const std::string& Application::deviceUniqueIdentifier() { return AppServices::Get().deviceUniqueIdentifier(); }

void Application::Quit() { Engine::Current().Quit(); }

bool Application::OpenURL(const std::string& url) { return AppServices::Get().OpenURL(url); }

bool Application::IsOpenableUrl(std::string_view url) {
    if (url.empty() || url.size() > kMaxUrlLength) return false;
    // No blanks or control characters: the address goes to another program
    // whole, and must not read as more than one word or line anywhere.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    // The authority must name a host: after any user part, before any port.
    const auto parts = Url::Split(url);
    if (!parts || !parts->hasAuthority || !(parts->SchemeIs("http") || parts->SchemeIs("https"))) return false;
    return !parts->host.empty() && parts->hostPortReadable;
}

const std::string& Application::absoluteURL() { return AppServices::Get().absoluteURL(); }

Event<const std::string&>& Application::deepLinkActivated() { return AppServices::Get().deepLinkActivated(); }

void Application::SetFocus(bool focused) { Engine::Current().SetFocus(focused); }
void Application::SetPause(bool paused) { Engine::Current().SetPause(paused); }
bool Application::isFocused() { return Engine::Current().focused(); }

void Application::SetScreenNeverSleep(bool neverSleep) { AppServices::Get().SetScreenNeverSleep(neverSleep); }
bool Application::screenNeverSleeps() { return AppServices::Get().screenNeverSleeps(); }

}  // namespace gw
