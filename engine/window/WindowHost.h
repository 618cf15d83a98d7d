#pragma once
// The game in a desktop window (SDL2): a portrait window, 540 x 960 by
// default (or the largest 9:16 size that fits the display, wholly on it) and
// resizable, showing the engine's 1080 x 1920 screen scaled to fit with
// letterbox bars. It runs the headless host's frames, paced by a
// 60 Hz timer (or the display's refresh, where a renderer waits for it);
// before each frame it turns the window's events into input (WindowInput),
// after it draws the frame at the window's size with the software renderer
// (OffscreenFrame, as `shot` does) and shows it. Text the game copies goes
// on the system clipboard while the window is open.
//
// Only what changed is drawn and shown: a frame equal to the last one is
// neither, and otherwise only the rects where it differs are redrawn and
// copied to the window. The frame after the window's own events (input,
// focus, exposure, resizing) is drawn and shown whole.
// Closing the window quits the application.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
    // How a drawn frame reaches the window. Auto: through the window's own
    // surface (on X11 shared memory, no GL context), else through a renderer,
    // a graphics card's where the machine has one, else SDL's software one.
    enum class Present { Auto, Surface, SoftwareRenderer };
    Present present = Present::Auto;
};

class WindowHost : public HeadlessHost {
public:
    // Whether a display can be reached (an X11 or Wayland session).
    static bool DisplayAvailable();

    // The window manager's frame around the window's own area, in pixels.
    struct Frame {
        int top = 0, left = 0, bottom = 0, right = 0;
    };
    // Where the window's own area starts on a display whose usable area (less
    // task bars) is `usable`: `wanted`, or where that is too big, the largest
    // size of the same aspect (a whole multiple of its smallest whole-number
    // ratio: 9:16 for 540 x 960) that fits with its frame; centred, frame and
    // all, in the usable area, so that it lies wholly on screen.
    static SDL_Rect StartRect(const SDL_Rect& usable, const Frame& frame, glm::ivec2 wanted);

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
    // {r, g, b, a} of the last frame shown at a window pixel, and the whole
    // window as RGBA rows from the top (read back from the window).
    std::array<uint8_t, 4> WindowPixel(int x, int y);
    std::vector<uint8_t> WindowPixels();
    // Frames shown so far, and the rects the last one changed.
    int framesShown() const { return framesShown_; }
    const std::vector<SDL_Rect>& lastShown() const { return lastShown_; }
    // How frames reach the window: "window surface", or the renderer's name and "renderer".
    const std::string& presenter() const { return presenter_; }

protected:
    void BeforeFrame() override;
    void AfterFrame() override;

private:
    // The window's start size and place on its display (its frame known once it is open).
    void Place();
    bool OpenRenderer();
    void UpdateMapping();
    void Present(const std::vector<SDL_Rect>& changed);

    SdlRuntime runtime_;
    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    // Only where the window's surface is not used.
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;  // the drawn frame, streamed to the window
    glm::ivec2 textureSize_{0, 0};
    bool vsync_ = false;
    std::string presenter_;
    OffscreenFrame frame_;
    WindowInput input_;
    FrameRenderer::Mapping map_;
    std::string error_;
    bool whole_ = true;  // the next frame drawn and shown whole
    int framesShown_ = 0;
    std::vector<SDL_Rect> lastShown_;
};

}  // namespace gw
