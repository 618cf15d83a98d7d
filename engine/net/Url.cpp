#include "engine/net/Url.h"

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

}  // namespace gw
