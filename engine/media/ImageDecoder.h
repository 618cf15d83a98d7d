#pragma once
// PNG and JPEG bytes to a Picture (pivot at the centre, 100 pixels per unit).
// The input size and the image's dimensions are checked against the limits
// from the header alone, before any pixel memory is taken, so a hostile or
// broken download cannot make the decoder allocate without bound. Other
// formats are refused even where the decoding library knows them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/media/Picture.h"

namespace gw {

struct ImageDecodeLimits {
    size_t maxInputBytes = 16u * 1024u * 1024u;
    int maxWidth = 4096;
    int maxHeight = 4096;
};

struct ImageDecodeResult {
    std::optional<Picture> picture;
    std::string error;  // empty on success; a short reason otherwise

    explicit operator bool() const { return picture.has_value(); }
};

class ImageDecoder {
public:
    enum class ImageFormat { Unknown, Png, Jpeg };

    // The format told by the leading signature bytes.
    static ImageFormat Detect(std::span<const uint8_t> bytes);
    static ImageDecodeResult Decode(std::span<const uint8_t> bytes, const ImageDecodeLimits& limits = {});
};

}  // namespace gw
