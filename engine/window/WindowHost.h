#pragma once
// The game in a desktop window (SDL2): a portrait window, 540 x 960 by
// default and resizable, showing the engine's 1080 x 1920 screen scaled to
// fit with letterbox bars. It runs the headless host's frames, paced by a
// 60 Hz timer; before each frame it turns the window's events into input
// (WindowInput), after it draws the frame at the window's size with the
// software renderer (OffscreenFrame, as `shot` does) and shows it. Text the
// game copies goes on the system clipboard while the window is open.
// Closing the window quits the application.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <SDL.h>
#include <glm/glm.hpp>

#include "engine/host/HeadlessHost.h"
#include "engine/window/FrameRenderer.h"
#include "engine/window/OffscreenFrame.h"
#include "engine/window/SdlRuntime.h"
#include "engine/window/WindowInput.h"

namespace gw {

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title;
    // The window's focus becomes the application's (off while a script drives the client).
    bool followFocus = true;
    // Draw with SDL's own software renderer even where the system offers a
    // faster one (what the tests on a virtual display use: no GL driver loaded).
    bool softwareRender = false;
};

class WindowHost : public HeadlessHost {
public:
    // Whether a display can be reached (an X11 or Wayland session).
    static bool DisplayAvailable();

    explicit WindowHost(Engine& engine, WindowOptions options = {}, double stepSeconds = 1.0 / 60.0);
    ~WindowHost() override;

    // False when the window could not be opened; error() says why.
    bool ok() const { return window_ != nullptr; }
    const std::string& error() const { return error_; }
    SDL_Window* window() const { return window_; }
    // The window's size in pixels, and where the engine's screen lies in it.
    glm::ivec2 windowSize() const;
    const FrameRenderer::Mapping& mapping() const { return map_; }
    // A screen point (pixels from the bottom left) as a window pixel, and back.
    glm::vec2 ToWindow(glm::vec2 screen) const { return map_.ToOutput(screen); }
    // {r, g, b, a} of the last frame shown at a window pixel (read back from the window).
    std::array<uint8_t, 4> WindowPixel(int x, int y);
    int framesShown() const { return framesShown_; }

protected:
    void BeforeFrame() override;
    void AfterFrame() override;

private:
    void UpdateMapping();
    void Present();

    SdlRuntime runtime_;
    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;  // the drawn frame, streamed to the window
    glm::ivec2 textureSize_{0, 0};
    OffscreenFrame frame_;
    WindowInput input_;
    FrameRenderer::Mapping map_;
    std::string error_;
    int framesShown_ = 0;
};

}  // namespace gw
