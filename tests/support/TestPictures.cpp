#include "tests/support/TestPictures.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <utility>

#include "engine/media/Base64.h"

namespace gw::test {
namespace {

void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

bool Dark(int x, int y, int n) {
    // The three finder squares: 7 modules, a ring, a light ring, a 3-module core.
    const auto finder = [](int fx, int fy) {
        if (fx < 0 || fy < 0 || fx > 6 || fy > 6) return -1;
        const int ring = std::min(std::min(fx, fy), std::min(6 - fx, 6 - fy));
        return ring == 1 ? 0 : 1;
    };
    for (const auto& [ox, oy] : {std::pair{0, 0}, std::pair{n - 7, 0}, std::pair{0, n - 7}})
        if (const int f = finder(x - ox, y - oy); f >= 0) return f == 1;
    // Elsewhere a fixed scatter.
    return ((x * 7 + y * 13 + x * y) % 5) < 2;
}

}  // namespace

std::vector<uint8_t> CodePicturePng(int modules, int scale) {
    const int side = (modules + 2) * scale;
    std::vector<uint8_t> rgba(static_cast<size_t>(side) * side * 4, 255);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int mx = x / scale - 1, my = y / scale - 1;
            if (mx < 0 || my < 0 || mx >= modules || my >= modules || !Dark(mx, my, modules)) continue;
            uint8_t* p = &rgba[(static_cast<size_t>(y) * side + x) * 4];
            p[0] = p[1] = p[2] = 0;
        }
    std::vector<uint8_t> png;
    stbi_write_png_to_func(Append, &png, side, side, 4, rgba.data(), side * 4);
    return png;
}

std::string CodePictureBase64(int modules, int scale) { return Base64::Encode(CodePicturePng(modules, scale)); }

}  // namespace gw::test
