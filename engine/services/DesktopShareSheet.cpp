#include "engine/services/DesktopShareSheet.h"

#include "engine/app/AppServices.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/net/Url.h"

namespace gw {
namespace {

std::string WithCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out.push_back('\r');
        out.push_back(text[i]);
    }
    return out;
}

}  // namespace

DesktopShareSheet::DesktopShareSheet(std::shared_ptr<FreedesktopNotifications> desktop)
    : desktop_(std::move(desktop)) {}

std::string DesktopShareSheet::MailtoAddress(const std::string& subject, const std::string& text) {
    return "mailto:?subject=" + Url::EscapeValue(WithCrLf(subject)) + "&body=" + Url::EscapeValue(WithCrLf(text));
}

void DesktopShareSheet::Share(const ShareRequest& request) {
    requests_.push_back(request);
    Trace::Emit("share");
    AppServices* app = AppServices::Find();
    // Built here from our own parts, so it goes to the opener as it is (the
    // http-only rule is for addresses that come from elsewhere).
    const bool composer = app && app->urlOpener().Open(MailtoAddress(request.subject, request.text));
    if (app) app->SetClipboardText(request.text);
    desktop_->Show(request.chooserTitle.empty() ? "Share" : request.chooserTitle,
                   composer ? kComposerMessage : kClipboardMessage);
    Log::Info("share \"" + EscapeControlCharacters(request.chooserTitle) + "\": \"" +
              EscapeControlCharacters(request.subject) + "\" (" + std::to_string(request.text.size()) +
              " bytes) on the clipboard" + (composer ? " and in the e-mail composer" : ""));
}

}  // namespace gw
