#pragma once
// Message digests written as lower-case hexadecimal text (two digits a byte).
#include <string>
#include <string_view>

namespace gw {

// MD5 of the bytes of `data` (UTF-8 text as it is): 32 hexadecimal digits.
std::string Md5Hex(std::string_view data);
// SHA-256 of the bytes of `data`: 64 hexadecimal digits.
std::string Sha256Hex(std::string_view data);

}  // namespace gw
