#pragma once
// The per-engine state behind Application, QualitySettings and Clipboard:
// installed once on an engine, so that nothing of it leaks from one engine
// (one test) to the next. Its Poll delivers deep links and reaps the browser
// opener on the main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Event.h"
#include "engine/app/MainThreadQueue.h"
#include "engine/app/UrlOpener.h"
#include "engine/core/EngineSystem.h"

namespace gw {

class Engine;

struct AppServicesOptions {
    // The product's name: the device id is derived for it alone.
    std::string product;
    // The link given on the command line (--link), read by absoluteURL.
    std::optional<std::string> launchLink;
    // Where the machine id is looked for, in order.
    std::vector<std::string> machineIdPaths = {"/etc/machine-id", "/var/lib/dbus/machine-id"};
    // Null: recorded on a headless engine, the system opener otherwise.
    std::unique_ptr<UrlOpener> urlOpener;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    std::vector<std::string> qualityNames = {"Low", "High"};
    // Out of range (the default): the highest level.
    int qualityLevel = -1;
};

class AppServices : public EngineSystem {
public:
    AppServices(Engine& engine, AppServicesOptions options);

    // The current engine's; Get aborts with a message when none is installed.
    static AppServices& Get();
    static AppServices* Find();

    void Poll() override;

    Engine& engine() { return engine_; }

    RuntimePlatform platform() const { return platform_; }
    void SetPlatform(RuntimePlatform platform) { platform_ = platform; }

    // Computed on first use: a digest of the machine id specific to this
    // application, else a random id kept in the data folder ("device-id").
    const std::string& deviceUniqueIdentifier();

    bool OpenURL(const std::string& url, UrlOpener::Finished finished = {});
    UrlOpener& urlOpener() { return *opener_; }
    template <class T>
    T* SetUrlOpener(std::unique_ptr<T> opener) {
        T* raw = opener.get();
        opener_ = std::move(opener);
        return raw;
    }

    const std::string& absoluteURL() const { return absoluteUrl_; }
    // A link arriving while the application runs: becomes absoluteURL and is
    // delivered to deepLinkActivated on a later frame. Empty links are ignored.
    void RaiseDeepLink(std::string url);
    Event<const std::string&>& deepLinkActivated() { return deepLinkActivated_; }

    void SetScreenNeverSleep(bool neverSleep) { screenNeverSleeps_ = neverSleep; }
    bool screenNeverSleeps() const { return screenNeverSleeps_; }

    const std::vector<std::string>& qualityNames() const { return qualityNames_; }
    int qualityLevel() const { return qualityLevel_; }
    // Clamped to the levels there are.
    void SetQualityLevel(int level);

    // The text last copied (kept here also when the system clipboard has it).
    const std::string& clipboardText() const { return clipboard_; }
    // A secret text is traced as "(hidden)"; it reaches the system clipboard
    // all the same, since the player copies it on purpose.
    void SetClipboardText(std::string text, bool secret = false);
    // Where copied text goes besides (the window host's system clipboard);
    // null keeps it private to the process (headless).
    using ClipboardWriter = std::function<void(const std::string& text)>;
    void SetSystemClipboard(ClipboardWriter writer) { systemClipboard_ = std::move(writer); }

private:
    std::string ComputeDeviceId() const;
    std::string StoredRandomId() const;

    Engine& engine_;
    std::string product_;
    std::vector<std::string> machineIdPaths_;
    std::unique_ptr<UrlOpener> opener_;
    RuntimePlatform platform_;
    std::string deviceId_;
    std::string absoluteUrl_;
    MainThreadQueue deliveries_;
    Event<const std::string&> deepLinkActivated_;
    bool screenNeverSleeps_ = false;
    std::vector<std::string> qualityNames_;
    int qualityLevel_ = 0;
    std::string clipboard_;
    ClipboardWriter systemClipboard_;
};

// Adds the application services to `engine` (once; a second call returns the
// installed ones unchanged).
AppServices& InstallAppServices(Engine& engine, AppServicesOptions options = {});

}  // namespace gw
