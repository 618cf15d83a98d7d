#pragma once
// Frames drawn off screen, at the engine's own screen size, by SDL's
// software renderer: what `shot` writes (in a window or headless alike) and
// what the frame benchmark times. Needs no display.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/window/SdlRuntime.h"

namespace gw {

class Engine;
class FrameRenderer;
struct DrawnText;

class OffscreenFrame {
public:
    OffscreenFrame();
    ~OffscreenFrame();
    OffscreenFrame(const OffscreenFrame&) = delete;
    OffscreenFrame& operator=(const OffscreenFrame&) = delete;

    // Empty when it can draw, else what failed.
    const std::string& error() const { return error_; }

    // Draws the engine's current state, at its screen's size, or fitted into
    // `outputSize` when one is set (the window's size).
    bool Draw(Engine& engine);
    // The same, but only where it differs from the last drawing (all of it
    // with `whole`, or when the size changed); changed() then lists the rects
    // redrawn, none when the frame equals the last one.
    bool DrawChanges(Engine& engine, bool whole = false);
    const std::vector<SDL_Rect>& changed() const { return changed_; }
    void SetOutputSize(int width, int height) { outputSize_ = {width, height}; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    // {r, g, b, a} at column x, row y from the top of the last drawing; zeros outside.
    std::array<uint8_t, 4> PixelAt(int x, int y) const;
    // The last drawing (ARGB8888, opaque), or nullptr.
    const SDL_Surface* surface() const { return surface_; }
    SDL_Surface* surface() { return surface_; }
    // The texts of the last drawing as they were laid out; with texts off,
    // the next drawings leave them out (what is drawn behind them shows).
    const std::vector<DrawnText>& texts() const;
    void SetDrawTexts(bool on) { drawTexts_ = on; }
    // Writes the last drawing as a PNG; returns an empty text or the error.
    std::string WritePng(const std::string& path) const;

    // Draws and writes in one step.
    std::string Shot(Engine& engine, const std::string& path);

private:
    bool Resize(int width, int height);

    SdlRuntime runtime_{0};
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FrameRenderer> frame_;
    std::string error_;
    SDL_Point outputSize_{0, 0};
    std::vector<SDL_Rect> changed_;
    bool drawTexts_ = true;
};

}  // namespace gw
