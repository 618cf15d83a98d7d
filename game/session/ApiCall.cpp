#include "game/session/ApiCall.h"

#include <cctype>
#include <cstdlib>

#include "engine/core/Log.h"

namespace gushwell {
namespace {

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

// The end of the JSON value starting at `i`: a string, an object or array
// (brackets counted, strings skipped; no recursion, however deep), or a
// number or literal up to the next delimiter. A broken value runs to the end.
size_t ValueEnd(std::string_view text, size_t i) {
    if (text[i] == '"') return StringEnd(text, i);
    if (text[i] == '{' || text[i] == '[') {
        size_t depth = 0;
        while (i < text.size()) {
            const char c = text[i];
            if (c == '"') {
                i = StringEnd(text, i);
                continue;
            }
            if (c == '{' || c == '[') ++depth;
            if ((c == '}' || c == ']') && --depth == 0) return i + 1;
            ++i;
        }
        return text.size();
    }
    while (i < text.size() && std::string_view(",}] \t\r\n").find(text[i]) == std::string_view::npos) ++i;
    return i;
}

// A quoted key as the JSON reader sees it, in lower case: escapes decoded
// (an escaped letter still names the same key), other characters as '?'.
std::string KeyName(std::string_view quoted) {
    std::string name;
    for (size_t i = 1; i + 1 < quoted.size(); ++i) {
        char c = quoted[i];
        if (c == '\\' && i + 2 < quoted.size()) {
            c = quoted[++i];
            if (c == 'u' && i + 4 < quoted.size()) {
                const long unit = std::strtol(std::string(quoted.substr(i + 1, 4)).c_str(), nullptr, 16);
                c = unit > 0 && unit < 0x80 ? static_cast<char>(unit) : '?';
                i += 4;
            }
        }
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return name;
}

// Tokens of any kind, passwords, secrets, TOTP codes, the e-mail address,
// and the authenticator's key and its picture.
bool IsSecretKey(const std::string& name) {
    for (const char* part : {"token", "password", "secret", "totp"})
        if (name.find(part) != std::string::npos) return true;
    return name == "email" || name == "key" || name == "image";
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

ApiCall& ApiCall::PassesLoadingPanelOnSuccess() {
    loadingPanel = LoadingPanelAtEnd::PassedOnBySuccess;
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
        const size_t colon = SkipBlanks(body, i);
        if (colon >= body.size() || body[colon] != ':' || !IsSecretKey(KeyName(token))) continue;
        const size_t value = SkipBlanks(body, colon + 1);
        if (value >= body.size()) continue;
        out += body.substr(i, value - i);
        out += "\"(hidden)\"";
        i = ValueEnd(body, value);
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
