#include "engine/media/ImageDecoder.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <vector>

#include "engine/media/Base64.h"

using gw::ImageDecodeLimits;
using gw::ImageDecoder;
using gw::Picture;

namespace {

void Append(void* ctx, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(ctx);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// A w x h image whose pixel (x, y) is {x * 40, y * 40, 200, 255 - x} (channels 3 or 4).
std::vector<uint8_t> Pixels(int w, int h, int channels) {
    std::vector<uint8_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            px.push_back(static_cast<uint8_t>(x * 40));
            px.push_back(static_cast<uint8_t>(y * 40));
            px.push_back(200);
            if (channels == 4) px.push_back(static_cast<uint8_t>(255 - x));
        }
    return px;
}

std::vector<uint8_t> Png(int w, int h, int channels = 4) {
    std::vector<uint8_t> out;
    const auto px = Pixels(w, h, channels);
    EXPECT_TRUE(stbi_write_png_to_func(Append, &out, w, h, channels, px.data(), w * channels));
    return out;
}

std::vector<uint8_t> Jpeg(int w, int h) {
    std::vector<uint8_t> out;
    std::vector<uint8_t> solid;
    for (int i = 0; i < w * h; ++i) solid.insert(solid.end(), {30, 120, 210});
    EXPECT_TRUE(stbi_write_jpg_to_func(Append, &out, w, h, 3, solid.data(), 95));
    return out;
}

}  // namespace

TEST(ImageDecoder, DecodesPngPixelsExactly) {
    const auto png = Png(5, 3);
    ASSERT_EQ(ImageDecoder::Detect(png), ImageDecoder::ImageFormat::Png);
    const auto result = ImageDecoder::Decode(png);
    ASSERT_TRUE(result) << result.error;
    const Picture& pic = *result.picture;
    EXPECT_EQ(pic.Width(), 5);
    EXPECT_EQ(pic.Height(), 3);
    EXPECT_EQ(pic.Pixels(), Pixels(5, 3, 4));  // rows from the top
    EXPECT_EQ(pic.PixelAt(4, 2), (std::array<uint8_t, 4>{160, 80, 200, 251}));
    EXPECT_EQ(pic.PixelAt(5, 0), (std::array<uint8_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(pic.Pivot(), glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(pic.PixelsPerUnit(), 100.0f);
    EXPECT_FLOAT_EQ(pic.WorldSize().x, 0.05f);
    EXPECT_FLOAT_EQ(pic.WorldSize().y, 0.03f);
}

TEST(ImageDecoder, OpaqueImagesGetFullAlpha) {
    const auto result = ImageDecoder::Decode(Png(2, 2, 3));
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.picture->PixelAt(1, 1), (std::array<uint8_t, 4>{40, 40, 200, 255}));
}

TEST(ImageDecoder, DecodesJpeg) {
    const auto jpeg = Jpeg(16, 8);
    ASSERT_EQ(ImageDecoder::Detect(jpeg), ImageDecoder::ImageFormat::Jpeg);
    const auto result = ImageDecoder::Decode(jpeg);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.picture->Width(), 16);
    EXPECT_EQ(result.picture->Height(), 8);
    const auto px = result.picture->PixelAt(7, 3);
    EXPECT_NEAR(px[0], 30, 6);
    EXPECT_NEAR(px[1], 120, 6);
    EXPECT_NEAR(px[2], 210, 6);
    EXPECT_EQ(px[3], 255);
}

TEST(ImageDecoder, Base64TextToPicture) {
    const std::string text = gw::Base64::Encode(Png(4, 4));
    const auto bytes = gw::Base64::Decode(text);
    ASSERT_TRUE(bytes);
    const auto result = ImageDecoder::Decode(*bytes);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.picture->WorldSize(), glm::vec2(0.04f, 0.04f));
}

TEST(ImageDecoder, RefusesTruncatedImages) {
    const auto png = Png(32, 32);
    for (size_t keep : {size_t{0}, size_t{4}, size_t{8}, size_t{20}, png.size() / 2, png.size() - 13}) {
        const std::vector<uint8_t> cut(png.begin(), png.begin() + static_cast<long>(keep));
        const auto result = ImageDecoder::Decode(cut);
        EXPECT_FALSE(result) << "png cut to " << keep;
        EXPECT_FALSE(result.error.empty());
    }
    const auto jpeg = Jpeg(32, 32);
    for (size_t keep : {size_t{2}, size_t{3}, size_t{40}}) {
        const std::vector<uint8_t> cut(jpeg.begin(), jpeg.begin() + static_cast<long>(keep));
        EXPECT_FALSE(ImageDecoder::Decode(cut)) << "jpeg cut to " << keep;
    }
}

TEST(ImageDecoder, RefusesOversizedInput) {
    const auto png = Png(8, 8);
    ImageDecodeLimits small;
    small.maxInputBytes = png.size() - 1;
    const auto tooMany = ImageDecoder::Decode(png, small);
    EXPECT_FALSE(tooMany);
    EXPECT_NE(tooMany.error.find("over the limit"), std::string::npos) << tooMany.error;

    ImageDecodeLimits narrow;
    narrow.maxWidth = 7;
    EXPECT_FALSE(ImageDecoder::Decode(png, narrow));
    narrow.maxWidth = 8;
    narrow.maxHeight = 7;
    EXPECT_FALSE(ImageDecoder::Decode(png, narrow));

    EXPECT_FALSE(ImageDecoder::Decode(Png(4097, 1)));  // the default limit is 4096 a side
    EXPECT_TRUE(ImageDecoder::Decode(Png(4096, 1)));

    // A header that claims 5000 x 5000 is refused from the header alone.
    auto forged = Png(2, 2);
    const uint8_t big[] = {0x00, 0x00, 0x13, 0x88};  // IHDR width and height at bytes 16 and 20
    std::copy(std::begin(big), std::end(big), forged.begin() + 16);
    std::copy(std::begin(big), std::end(big), forged.begin() + 20);
    const auto claimed = ImageDecoder::Decode(forged);
    EXPECT_FALSE(claimed);
    EXPECT_NE(claimed.error.find("5000x5000"), std::string::npos) << claimed.error;
}

TEST(ImageDecoder, RefusesOtherFormatsAndNoise) {
    const std::vector<std::vector<uint8_t>> inputs = {
        {},
        {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0},
        {'B', 'M', 0, 0, 0, 0},
        {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
        {0xFF, 0xD8, 0xFF, 0x00, 0x01, 0x02},
    };
    for (const auto& bytes : inputs) {
        const auto result = ImageDecoder::Decode(bytes);
        EXPECT_FALSE(result);
        EXPECT_FALSE(result.error.empty());
    }
}

TEST(Picture, MismatchedPixelsGiveAnEmptyPicture) {
    EXPECT_TRUE(Picture(2, 2, std::vector<uint8_t>(15)).Empty());
    EXPECT_TRUE(Picture(0, 2, {}).Empty());
    EXPECT_TRUE(Picture(-1, -1, std::vector<uint8_t>(4)).Empty());
    const Picture ok(1, 1, {1, 2, 3, 4});
    EXPECT_FALSE(ok.Empty());
    EXPECT_EQ(ok.PixelAt(0, 0), (std::array<uint8_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(Picture().WorldSize(), glm::vec2(0.0f, 0.0f));
}
