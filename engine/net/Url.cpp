#include "engine/net/Url.h"

#include <algorithm>

namespace gw {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool IsAlnum(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

void AppendEscaped(std::string& out, unsigned char c) {
    out.push_back('%');
    out.push_back(kHex[c >> 4]);
    out.push_back(kHex[c & 0x0F]);
}

bool IsSchemeCharacter(unsigned char c) { return IsAlnum(c) || c == '+' || c == '-' || c == '.'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string DecodeQueryComponent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2])));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

bool UrlParts::SchemeIs(std::string_view lowerCase) const {
    if (scheme.size() != lowerCase.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (Lower(scheme[i]) != lowerCase[i]) return false;
    return true;
}

std::optional<int> UrlParts::PortNumber() const {
    if (!port || port->empty() || port->size() > 5) return std::nullopt;
    int value = 0;
    for (char c : *port) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535) return std::nullopt;
    return value;
}

std::optional<UrlParts> Url::Split(std::string_view url) {
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    const auto first = static_cast<unsigned char>(url[0]);
    if (!((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z'))) return std::nullopt;
    for (size_t i = 1; i < colon; ++i)
        if (!IsSchemeCharacter(static_cast<unsigned char>(url[i]))) return std::nullopt;
    UrlParts parts;
    parts.scheme = url.substr(0, colon);
    std::string_view after = url.substr(colon + 1);
    if (after.substr(0, 2) == "//") {
        parts.hasAuthority = true;
        after.remove_prefix(2);
        const size_t end = std::min(after.find_first_of("/?#"), after.size());
        SplitAuthority(after.substr(0, end), parts);
        after.remove_prefix(end);
    }
    parts.rest = after;
    return parts;
}

void Url::SplitAuthority(std::string_view authority, UrlParts& parts) {
    parts.authority = authority;
    std::string_view hostPort = authority;
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos) {
        parts.userinfo = authority.substr(0, at);
        hostPort = authority.substr(at + 1);
    }
    std::string_view afterHost;
    if (!hostPort.empty() && hostPort.front() == '[') {
        const size_t close = hostPort.find(']');
        if (close == std::string_view::npos) {
            parts.host = hostPort.substr(1);
            parts.hostPortReadable = false;
            return;
        }
        parts.host = hostPort.substr(1, close - 1);
        afterHost = hostPort.substr(close + 1);
        if (!afterHost.empty() && afterHost.front() != ':') parts.hostPortReadable = false;
    } else {
        const size_t colon = hostPort.find(':');
        parts.host = hostPort.substr(0, colon);
        if (colon != std::string_view::npos) afterHost = hostPort.substr(colon);
    }
    if (!afterHost.empty() && afterHost.front() == ':') {
        parts.port = afterHost.substr(1);
        if (parts.port->find(':') != std::string_view::npos) parts.hostPortReadable = false;
    }
}

bool Url::IsWeb(std::string_view url) {
    const auto parts = Split(url);
    return parts && parts->hasAuthority && (parts->SchemeIs("http") || parts->SchemeIs("https"));
}

bool Url::IsWebSocket(std::string_view url) {
    const auto parts = Split(url);
    return parts && parts->hasAuthority && (parts->SchemeIs("ws") || parts->SchemeIs("wss"));
}

std::string Url::Join(std::string_view base, std::string_view relativePath) {
    std::string out;
    out.reserve(base.size() + relativePath.size());
    out.append(base);
    out.append(relativePath);
    return out;
}

std::string Url::EscapeValue(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (char ch : value) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(ch);
        } else {
            AppendEscaped(out, c);
        }
    }
    return out;
}

std::string Url::EscapeFormComponent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsAlnum(c) || c == '*' || c == '-' || c == '.' || c == '_') {
            out.push_back(ch);
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            AppendEscaped(out, c);
        }
    }
    return out;
}

std::string Url::EncodeForm(const NameValueList& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out.push_back('&');
        out += EscapeFormComponent(name);
        out.push_back('=');
        out += EscapeFormComponent(value);
    }
    return out;
}

std::string Url::MaskPassword(std::string_view url) {
    // The authority runs from after the first "//" (with a scheme before it
    // or not: a password is masked wherever it stands) to the first '/', '?'
    // or '#'.
    const auto slashes = url.find("//");
    if (slashes == std::string_view::npos) return std::string(url);
    const size_t start = slashes + 2;
    const size_t end = std::min(url.find_first_of("/?#", start), url.size());
    UrlParts parts;
    SplitAuthority(url.substr(start, end - start), parts);
    if (!parts.userinfo) return std::string(url);
    const auto colon = parts.userinfo->find(':');
    if (colon == std::string_view::npos) return std::string(url);
    std::string out(url.substr(0, start + colon + 1));
    out += "***";
    out += url.substr(start + parts.userinfo->size());
    return out;
}

std::string Url::Redacted(std::string_view url) {
    const auto cut = url.find_first_of("?#");
    return MaskPassword(url.substr(0, cut == std::string_view::npos ? url.size() : cut));
}

std::string Url::WithQuery(std::string_view url, const NameValueList& parameters) {
    std::string out(url);
    char separator = out.find('?') == std::string::npos ? '?' : '&';
    for (const auto& [name, value] : parameters) {
        out.push_back(separator);
        out += EscapeValue(name);
        out.push_back('=');
        out += EscapeValue(value);
        separator = '&';
    }
    return out;
}

NameValueList Url::ParseQuery(std::string_view query) {
    NameValueList out;
    while (!query.empty()) {
        const size_t end = std::min(query.find('&'), query.size());
        const std::string_view pair = query.substr(0, end);
        if (!pair.empty()) {
            const size_t eq = pair.find('=');
            if (eq == std::string_view::npos)
                out.emplace_back(DecodeQueryComponent(pair), std::string());
            else
                out.emplace_back(DecodeQueryComponent(pair.substr(0, eq)), DecodeQueryComponent(pair.substr(eq + 1)));
        }
        query.remove_prefix(std::min(end + 1, query.size()));
    }
    return out;
}

const std::string* Url::Find(const NameValueList& fields, std::string_view name) {
    for (const auto& [n, v] : fields)
        if (n == name) return &v;
    return nullptr;
}

}  // namespace gw
