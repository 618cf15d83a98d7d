/*
 * Draws the engine's state into an SDL surface in memory and hands the result out as pixels,
 * laid-out texts or a PNG. Draw is DrawChanges with everything redrawn. DrawChanges picks the
 * size, Resize keeps or rebuilds the surface, its software renderer and the FrameRenderer as one
 * set, and the FrameRenderer then draws into them. PixelAt, texts and WritePng only read that set,
 * so a drawing has to come first for them to have anything to give.
 */
#include "engine/window/OffscreenFrame.h"

#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/input/InputSystem.h"
#include "engine/root/Engine.h"
#include "engine/window/FrameRenderer.h"

namespace gw {

OffscreenFrame::OffscreenFrame() {
    if (!runtime_.ok()) error_ = "fonts: " + runtime_.error();
}

OffscreenFrame::~OffscreenFrame() {
    // The FrameRenderer holds raw pointers to both of the others, and the renderer draws into the
    // surface, so they go in this order.
    frame_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool OffscreenFrame::Resize(int width, int height) {
    // Keeping the same FrameRenderer also keeps its list of the last frame, without which
    // DrawChanges could not tell what differs.
    if (surface_ && surface_->w == width && surface_->h == height) return true;
    frame_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    // ARGB8888: the format SDL's software renderer blends fastest (translucent fills included).
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    // Copied out as it is: its pixels are opaque.
    if (surface_) SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
    if (!renderer_) {
        error_ = std::string("software renderer: ") + SDL_GetError();
        if (surface_) SDL_FreeSurface(surface_);
        // Left null so that the next call, even at the same size, tries again instead of returning
        // early.
        surface_ = nullptr;
        return false;
    }
    frame_ = std::make_unique<FrameRenderer>(renderer_, surface_);
    return true;
}

bool OffscreenFrame::Draw(Engine& engine) { return DrawChanges(engine, true); }

bool OffscreenFrame::DrawChanges(Engine& engine, bool whole) {
    const InputSystem* input = engine.input();
    int w = input ? input->screenWidth() : 1080, h = input ? input->screenHeight() : 1920;
    if (outputSize_.x > 0 && outputSize_.y > 0) w = outputSize_.x, h = outputSize_.y;
    // A screen larger than any phone's is refused rather than allocated.
    if (w > 8192 || h > 8192) {
        error_ = "screen too large to draw";
        return false;
    }
    if (!Resize(w, h)) return false;
    frame_->drawTexts = drawTexts_;
    changed_ = frame_->DrawChanges(engine, {0, 0, w, h}, whole);
    // SDL may batch render commands; the flush puts them into the surface before its pixels are
    // read directly.
    SDL_RenderFlush(renderer_);
    error_.clear();
    return true;
}

const std::vector<DrawnText>& OffscreenFrame::texts() const {
    static const std::vector<DrawnText> none;
    return frame_ ? frame_->texts() : none;
}

std::array<uint8_t, 4> OffscreenFrame::PixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
    // Rows are stepped by the pitch, in bytes, as a row may be padded beyond width times 4.
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
    uint32_t value = 0;
    std::memcpy(&value, row + static_cast<size_t>(x) * 4, 4);
    uint8_t r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(value, surface_->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

std::string OffscreenFrame::WritePng(const std::string& path) const {
    if (!surface_) return "nothing drawn";
    // RGBA32 means the bytes r, g, b, a in memory on either byte order, which is what the PNG
    // encoder reads.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return std::string("cannot convert the frame: ") + SDL_GetError();
    std::string png;
    const auto append = [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    const bool encoded = stbi_write_png_to_func(append, &png, rgba->w, rgba->h, 4, rgba->pixels, rgba->pitch) != 0;
    SDL_FreeSurface(rgba);
    if (!encoded) return "cannot encode the frame";
    // Every write and the close are checked: a full disk, or a file that
    // takes no data, is a failure, never a picture reported as written.
    const auto cannotWrite = [&path](int error) { return "cannot write " + path + ": " + std::strerror(error); };
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return cannotWrite(errno);
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // Kept now because fclose may overwrite errno.
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written) return cannotWrite(writeError);
    if (!closed) return cannotWrite(errno);
    return {};
}

std::string OffscreenFrame::Shot(Engine& engine, const std::string& path) {
    if (!Draw(engine)) return error_;
    return WritePng(path);
}

}  // namespace gw
