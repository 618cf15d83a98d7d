#pragma once
// Pictures the fake server hands out: a PNG of a QR-like square of modules
// (the authenticator's binding picture), as bytes or as Base64.
#include <cstdint>
#include <string>
#include <vector>

namespace gw::test {

// `modules` x `modules` black and white squares of `scale` pixels, with a
// finder square in three corners.
std::vector<uint8_t> CodePicturePng(int modules = 29, int scale = 8);
std::string CodePictureBase64(int modules = 29, int scale = 8);

}  // namespace gw::test
