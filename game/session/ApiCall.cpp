#include "game/session/ApiCall.h"

#include <array>

#include "engine/core/Log.h"

namespace gushwell {
namespace {

constexpr std::array<std::string_view, 3> kHiddenKeys = {"accessToken", "refreshToken", "email"};

size_t SkipBlanks(std::string_view text, size_t i) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    return i;
}

// The end (one past the closing quote) of the JSON string starting at `i`.
size_t StringEnd(std::string_view text, size_t i) {
    for (++i; i < text.size(); ++i) {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            return i + 1;
    }
    return text.size();
}

}  // namespace

ApiCall ApiCall::Get(std::string path) {
    ApiCall call;
    call.path = std::move(path);
    return call;
}

ApiCall ApiCall::Post(std::string path, gw::NameValueList form) {
    ApiCall call;
    call.method = gw::HttpMethod::Post;
    call.path = std::move(path);
    call.form = std::move(form);
    return call;
}

ApiCall& ApiCall::Headers(HeaderSet set) {
    headers = set;
    return *this;
}

ApiCall& ApiCall::Handles440() {
    handles440 = true;
    return *this;
}

ApiCall& ApiCall::Handles401() {
    handles401 = true;
    return *this;
}

ApiCall& ApiCall::Logs(ReplyLog which) {
    log = which;
    return *this;
}

ApiCall& ApiCall::LogsPanelReplies() {
    logsPanelReplies = true;
    return *this;
}

ApiCall& ApiCall::ErrorClipFirst() {
    errorClipFirst = true;
    return *this;
}

ApiCall& ApiCall::KeepsLoadingPanelUp() {
    loadingPanel = LoadingPanelAtEnd::LeftUp;
    return *this;
}

ApiCall& ApiCall::LeavesLoadingPanelAlone() {
    loadingPanel = LoadingPanelAtEnd::Untouched;
    return *this;
}

std::string ApiCall::LoggedBody(std::string_view body) {
    // Read as text, not parsed: any body, however nested or broken, is
    // scanned once, string by string.
    std::string out;
    out.reserve(body.size());
    size_t i = 0;
    while (i < body.size()) {
        if (body[i] != '"') {
            out += body[i++];
            continue;
        }
        const size_t end = StringEnd(body, i);
        const std::string_view token = body.substr(i, end - i);
        out += token;
        i = end;
        bool hidden = false;
        for (auto key : kHiddenKeys)
            hidden = hidden || (token.size() == key.size() + 2 && token.substr(1, key.size()) == key);
        if (!hidden) continue;
        const size_t colon = SkipBlanks(body, i);
        if (colon >= body.size() || body[colon] != ':') continue;
        const size_t value = SkipBlanks(body, colon + 1);
        if (value >= body.size() || body[value] != '"') continue;
        out += body.substr(i, value - i);
        out += "\"(hidden)\"";
        i = StringEnd(body, value);
    }
    return gw::EscapeControlCharacters(out);
}

ApiOutcome ApiCall::Classify(const gw::HttpResult& result, bool handles440, bool handles401) {
    // A transport failure comes first, whatever status may be known.
    if (result.TransportFailed()) return ApiOutcome::TransportFailed;
    switch (result.status) {
        case 426:
            return ApiOutcome::ForceUpdate;
        case 503:
            return ApiOutcome::Maintenance;
        case 502:
            return ApiOutcome::ServerProblem;
        case 440:
            if (handles440) return ApiOutcome::AccountCollide;
            break;
        case 401:
            if (handles401) return ApiOutcome::Unauthorized;
            break;
        default:
            break;
    }
    return ApiOutcome::Reply;
}

}  // namespace gushwell
