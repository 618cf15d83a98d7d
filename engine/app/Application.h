#pragma once
// The application as the game sees it: version, running platform, device id,
// quitting, the browser, deep links, focus and pause, screen sleep. Each call
// reaches the current engine's AppServices (InstallAppServices), except the
// version and the platform tables, which need no engine.
#include <string>
#include <string_view>

#include "engine/app/Event.h"

namespace gw {

enum class RuntimePlatform {
    Android,
    IPhonePlayer,
    WindowsEditor,
    OSXEditor,
    LinuxEditor,
    WindowsPlayer,
    OSXPlayer,
    LinuxPlayer,
};

class Application {
public:
    // The project's version text ("0.1.0").
    static std::string version();

    // The platform this build runs on; tests may pretend another (AppServices::SetPlatform).
    static RuntimePlatform platform();
    static bool isEditor();
    static bool IsEditor(RuntimePlatform platform);
    static const char* PlatformName(RuntimePlatform platform);
    // The request header's platform value: "android" on Android and in the
    // editor on Windows or macOS, "ios" on the iPhone, "not detected" otherwise.
    static const char* DevicePlatformName(RuntimePlatform platform);
    static const char* devicePlatformName() { return DevicePlatformName(platform()); }

    // A stable id of this installation (32 lower-case hexadecimal digits).
    static const std::string& deviceUniqueIdentifier();

    static void Quit();

    // Opens an http or https address in the browser (headless: recorded);
    // anything else is refused and false returned.
    static bool OpenURL(const std::string& url);
    static bool IsOpenableUrl(std::string_view url);

    // The deep link the application was opened with, or the latest one received.
    static const std::string& absoluteURL();
    // Links received while running, delivered on the main thread on a later frame.
    static Event<const std::string&>& deepLinkActivated();

    static void SetFocus(bool focused);
    static void SetPause(bool paused);
    static bool isFocused();

    static void SetScreenNeverSleep(bool neverSleep);
    static bool screenNeverSleeps();
};

}  // namespace gw
