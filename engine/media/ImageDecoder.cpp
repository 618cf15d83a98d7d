#include "engine/media/ImageDecoder.h"

#include <climits>
#include <cstring>
#include <vector>

#include <stb/stb_image.h>

namespace gw {
namespace {

ImageDecodeResult Fail(std::string reason) {
    ImageDecodeResult r;
    r.error = std::move(reason);
    return r;
}

std::string StbReason() {
    const char* reason = stbi_failure_reason();
    return reason && *reason ? reason : "unknown";
}

}  // namespace

ImageDecoder::ImageFormat ImageDecoder::Detect(std::span<const uint8_t> bytes) {
    static const uint8_t kPng[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (bytes.size() >= sizeof kPng && std::memcmp(bytes.data(), kPng, sizeof kPng) == 0) return ImageFormat::Png;
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

ImageDecodeResult ImageDecoder::Decode(std::span<const uint8_t> bytes, const ImageDecodeLimits& limits) {
    if (bytes.empty()) return Fail("no image data");
    if (bytes.size() > limits.maxInputBytes || bytes.size() > static_cast<size_t>(INT_MAX))
        return Fail("image data of " + std::to_string(bytes.size()) + " bytes is over the limit");
    const ImageFormat format = Detect(bytes);
    if (format == ImageFormat::Unknown) return Fail("not a PNG or JPEG image");
    const std::string kind = format == ImageFormat::Png ? "PNG" : "JPEG";

    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels))
        return Fail("unreadable " + kind + " header: " + StbReason());
    if (width <= 0 || height <= 0 || width > limits.maxWidth || height > limits.maxHeight)
        return Fail(kind + " image of " + std::to_string(width) + "x" + std::to_string(height) + " is over the limit");

    int decodedWidth = 0;
    int decodedHeight = 0;
    stbi_uc* pixels = stbi_load_from_memory(data, length, &decodedWidth, &decodedHeight, &channels, 4);
    if (!pixels) return Fail("undecodable " + kind + " image: " + StbReason());
    if (decodedWidth != width || decodedHeight != height) {
        stbi_image_free(pixels);
        return Fail("image size changed while decoding");
    }
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    std::vector<uint8_t> rgba(pixels, pixels + size);
    stbi_image_free(pixels);

    ImageDecodeResult r;
    r.picture.emplace(width, height, std::move(rgba));
    return r;
}

}  // namespace gw
