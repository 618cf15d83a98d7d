#pragma once
// Standard Base64 (RFC 4648 alphabet, '=' padding).
//
// Decode is strict: only the alphabet, padding only as the last one or two
// characters of the last group of four, the whole a multiple of four, and no
// stray bits in the last character before the padding. Blanks, tabs and line
// breaks are skipped wherever they appear, as line-wrapped encoders emit
// them. Anything else (a "data:" prefix, the URL-safe '-' and '_', a missing
// '=') gives no result. An empty text decodes to no bytes.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

class Base64 {
public:
    static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
    static std::string Encode(std::span<const uint8_t> bytes);

    // The URL-safe form (RFC 4648 section 5) without padding, as PKCE and
    // JSON Web Tokens write it: '-' and '_' for '+' and '/'. DecodeUrl takes
    // the same form (a trailing '=' padding is accepted too).
    static std::string EncodeUrl(std::span<const uint8_t> bytes);
    static std::optional<std::vector<uint8_t>> DecodeUrl(std::string_view text);
};

}  // namespace gw
