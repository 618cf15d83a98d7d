#pragma once
// The share sheet of a desktop build: the player's e-mail composer opens
// through a `mailto:` address with the subject and the text (handed to the
// system opener as one argument, never through a shell), the text goes on
// the clipboard as well, to paste anywhere else, and a desktop notification
// says so. Each request is also kept, and logged without its text.
#include <memory>
#include <string>
#include <vector>

#include "engine/services/FreedesktopNotifications.h"
#include "engine/services/ShareSheet.h"

namespace gw {

class DesktopShareSheet : public ShareSheet {
public:
    static constexpr const char* kComposerMessage =
        "The text is on the clipboard, ready to paste; your e-mail program opens with it too.";
    static constexpr const char* kClipboardMessage = "The text is on the clipboard, ready to paste.";

    explicit DesktopShareSheet(std::shared_ptr<FreedesktopNotifications> desktop =
                                   std::make_shared<FreedesktopNotifications>());

    void Share(const ShareRequest& request) override;
    void Poll() override { desktop_->Poll(); }
    const std::vector<ShareRequest>& requests() const { return requests_; }

    // "mailto:?subject=...&body=..." (RFC 6068): every byte but the unreserved
    // ones percent-encoded, line breaks as CR LF.
    static std::string MailtoAddress(const std::string& subject, const std::string& text);

private:
    std::shared_ptr<FreedesktopNotifications> desktop_;
    std::vector<ShareRequest> requests_;
};

}  // namespace gw
