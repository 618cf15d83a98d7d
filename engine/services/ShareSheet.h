#pragma once
// The share sheet: an intent (action, type, subject, text) offered through a
// chooser with a title.
#include <string>

namespace gw {

struct ShareRequest {
    std::string action;  // "android.intent.action.SEND"
    std::string type;    // "text/plain"
    std::string subject;
    std::string text;
    std::string chooserTitle;
};

class ShareSheet {
public:
    static constexpr const char* kActionSend = "android.intent.action.SEND";

    virtual ~ShareSheet() = default;

    // The current engine's share sheet.
    static ShareSheet& DefaultInstance();

    virtual void Share(const ShareRequest& request) = 0;

    // Called once a frame on the main thread.
    virtual void Poll() {}
};

}  // namespace gw
