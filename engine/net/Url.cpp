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
    // The authority runs from after "//" to the first '/', '?' or '#'.
    const auto scheme = url.find("//");
    if (scheme == std::string_view::npos) return std::string(url);
    const size_t start = scheme + 2;
    const size_t end = std::min(url.find_first_of("/?#", start), url.size());
    const std::string_view authority = url.substr(start, end - start);
    const auto at = authority.rfind('@');
    if (at == std::string_view::npos) return std::string(url);
    const auto colon = authority.substr(0, at).find(':');
    if (colon == std::string_view::npos) return std::string(url);
    std::string out(url.substr(0, start + colon + 1));
    out += "***";
    out += url.substr(start + at);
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
