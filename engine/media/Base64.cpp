#include "engine/media/Base64.h"

#include <array>

namespace gw {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr int8_t kPad = -2;
constexpr int8_t kSkip = -3;
constexpr int8_t kBad = -1;

constexpr std::array<int8_t, 256> MakeTable() {
    std::array<int8_t, 256> t{};
    for (auto& v : t) v = kBad;
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    t['='] = kPad;
    t[' '] = t['\t'] = t['\r'] = t['\n'] = kSkip;
    return t;
}
constexpr std::array<int8_t, 256> kTable = MakeTable();

}  // namespace

std::optional<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    int quad[4] = {0, 0, 0, 0};
    int filled = 0;
    int padding = 0;
    bool finished = false;  // a group with padding has closed the text
    for (const char ch : text) {
        const int8_t v = kTable[static_cast<unsigned char>(ch)];
        if (v == kSkip) continue;
        if (v == kBad || finished) return std::nullopt;
        if (v == kPad) {
            // '=' may stand only in the third or fourth place, and once it
            // starts, the group ends with '='.
            if (filled < 2) return std::nullopt;
            ++padding;
            quad[filled++] = 0;
        } else {
            if (padding > 0) return std::nullopt;
            quad[filled++] = v;
        }
        if (filled < 4) continue;
        const uint32_t bits = (static_cast<uint32_t>(quad[0]) << 18) | (static_cast<uint32_t>(quad[1]) << 12) |
                              (static_cast<uint32_t>(quad[2]) << 6) | static_cast<uint32_t>(quad[3]);
        out.push_back(static_cast<uint8_t>(bits >> 16));
        if (padding < 2) out.push_back(static_cast<uint8_t>(bits >> 8));
        if (padding < 1) out.push_back(static_cast<uint8_t>(bits));
        // The bits that padding drops must be zero, so each text has one meaning.
        if ((padding == 1 && (bits & 0xFF) != 0) || (padding == 2 && (bits & 0xFFFF) != 0)) return std::nullopt;
        if (padding > 0) finished = true;
        filled = 0;
    }
    if (filled != 0) return std::nullopt;
    return out;
}

std::string Base64::Encode(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t bits = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += kAlphabet[(bits >> 18) & 63];
        out += kAlphabet[(bits >> 12) & 63];
        out += kAlphabet[(bits >> 6) & 63];
        out += kAlphabet[bits & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        uint32_t bits = uint32_t{bytes[i]} << 16;
        if (rest == 2) bits |= uint32_t{bytes[i + 1]} << 8;
        out += kAlphabet[(bits >> 18) & 63];
        out += kAlphabet[(bits >> 12) & 63];
        out += rest == 2 ? kAlphabet[(bits >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string Base64::EncodeUrl(std::span<const uint8_t> bytes) {
    std::string out = Encode(bytes);
    while (!out.empty() && out.back() == '=') out.pop_back();
    for (char& c : out) c = c == '+' ? '-' : c == '/' ? '_' : c;
    return out;
}

std::optional<std::vector<uint8_t>> Base64::DecodeUrl(std::string_view text) {
    std::string standard(text);
    for (char& c : standard) {
        // The standard alphabet's own '+' and '/' are not part of this form.
        if (c == '+' || c == '/') return std::nullopt;
        c = c == '-' ? '+' : c == '_' ? '/' : c;
    }
    if (standard.find('=') == std::string::npos) standard.append((4 - standard.size() % 4) % 4, '=');
    return Decode(standard);
}

}  // namespace gw
