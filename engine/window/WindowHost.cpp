#include "engine/window/WindowHost.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace gw {

bool WindowHost::DisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

WindowHost::WindowHost(Engine& engine, WindowOptions options, double stepSeconds)
    : HeadlessHost(engine, stepSeconds), runtime_(SDL_INIT_VIDEO | SDL_INIT_EVENTS), options_(std::move(options)) {
    if (!runtime_.ok()) {
        error_ = runtime_.error();
        return;
    }
    if (options_.softwareRender) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // Not high-DPI: the mouse then speaks the renderer's pixels.
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, options_.width), std::max(1, options_.height),
                               SDL_WINDOW_RESIZABLE);
    if (!window_) {
        error_ = SDL_GetError();
        return;
    }
    // Any renderer the system offers; SDL falls back to its software one (Xvfb).
    renderer_ = options_.softwareRender ? nullptr : SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error_ = SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return;
    }
    frame_ = std::make_unique<FrameRenderer>(renderer_);
    SDL_StartTextInput();
    UpdateMapping();
}

WindowHost::~WindowHost() {
    frame_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

glm::ivec2 WindowHost::windowSize() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

void WindowHost::UpdateMapping() {
    const InputSystem* input = engine().input();
    const glm::ivec2 screen = input ? glm::ivec2(input->screenWidth(), input->screenHeight()) : glm::ivec2(1080, 1920);
    map_ = FrameRenderer::Fit(windowSize(), screen);
}

void WindowHost::BeforeFrame() {
    if (!window_) return;
    UpdateMapping();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            engine().Quit();
            continue;
        }
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateMapping();
            if (options_.followFocus && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine().SetFocus(true);
            if (options_.followFocus && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine().SetFocus(false);
            continue;
        }
        input_.Handle(e, engine(), map_);
    }
    input_.BeforeFrame(engine());
}

void WindowHost::AfterFrame() {
    if (!window_ || engine().quitRequested()) return;
    const glm::ivec2 size = windowSize();
    frame_->Draw(engine(), {0, 0, size.x, size.y});
    SDL_RenderPresent(renderer_);
    ++framesShown_;
}

std::array<uint8_t, 4> WindowHost::WindowPixel(int x, int y) {
    std::array<uint8_t, 4> px{0, 0, 0, 0};
    if (!renderer_) return px;
    // Presenting may leave the back buffer undefined: draw the frame again, then read it.
    const glm::ivec2 size = windowSize();
    if (x < 0 || y < 0 || x >= size.x || y >= size.y) return px;
    frame_->Draw(engine(), {0, 0, size.x, size.y});
    const SDL_Rect one{x, y, 1, 1};
    uint32_t value = 0;
    if (SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, &value, 4) == 0)
        std::memcpy(px.data(), &value, 4);
    return px;
}

}  // namespace gw
