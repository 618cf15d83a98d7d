#include "engine/app/Application.h"

#include "engine/app/AppServices.h"
#include "engine/core/Engine.h"

#ifndef GW_PROJECT_VERSION
#define GW_PROJECT_VERSION "0.0.0"
#endif

namespace gw {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    return true;
}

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
    const auto colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    const auto scheme = url.substr(0, colon);
    if (!EqualsIgnoringCase(scheme, "http") && !EqualsIgnoringCase(scheme, "https")) return false;
    if (url.substr(colon + 1, 2) != "//") return false;
    // The authority must name a host: after any user part, before any port.
    const auto rest = url.substr(colon + 3);
    auto authority = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
    std::string_view host = authority;
    if (!host.empty() && host.front() == '[') {
        const auto close = host.find(']');
        if (close == std::string_view::npos) return false;
        host = host.substr(1, close - 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    return !host.empty();
}

const std::string& Application::absoluteURL() { return AppServices::Get().absoluteURL(); }

Event<const std::string&>& Application::deepLinkActivated() { return AppServices::Get().deepLinkActivated(); }

void Application::SetFocus(bool focused) { Engine::Current().SetFocus(focused); }
void Application::SetPause(bool paused) { Engine::Current().SetPause(paused); }
bool Application::isFocused() { return Engine::Current().focused(); }

void Application::SetScreenNeverSleep(bool neverSleep) { AppServices::Get().SetScreenNeverSleep(neverSleep); }
bool Application::screenNeverSleeps() { return AppServices::Get().screenNeverSleeps(); }

}  // namespace gw
