#include "engine/window/WindowHost.h"

#include <cstdlib>
#include <cstring>

#include "engine/app/AppServices.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/root/Engine.h"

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
    SDL_StartTextInput();
    UpdateMapping();
    // Copied text goes on the desktop's clipboard, where other programs paste it.
    if (auto* app = AppServices::Find())
        app->SetSystemClipboard([](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
}

WindowHost::~WindowHost() {
    if (auto* app = AppServices::Find(); app && window_) app->SetSystemClipboard(nullptr);
    if (texture_) SDL_DestroyTexture(texture_);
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
    input_.BeforeFrame();
}

void WindowHost::AfterFrame() {
    if (!window_ || engine().quitRequested()) return;
    const glm::ivec2 size = windowSize();
    frame_.SetOutputSize(size.x, size.y);
    if (!frame_.Draw(engine())) return;
    Present();
    ++framesShown_;
}

void WindowHost::Present() {
    const SDL_Surface* s = frame_.surface();
    if (!s) return;
    if (!texture_ || textureSize_ != glm::ivec2(s->w, s->h)) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, s->w, s->h);
        textureSize_ = {s->w, s->h};
        if (!texture_) return;
    }
    SDL_UpdateTexture(texture_, nullptr, s->pixels, s->pitch);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

std::array<uint8_t, 4> WindowHost::WindowPixel(int x, int y) {
    std::array<uint8_t, 4> px{0, 0, 0, 0};
    if (!renderer_ || !texture_) return px;
    const glm::ivec2 size = windowSize();
    if (x < 0 || y < 0 || x >= size.x || y >= size.y) return px;
    // Presenting may leave the back buffer undefined: show the frame again, then read it.
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    const SDL_Rect one{x, y, 1, 1};
    uint32_t value = 0;
    if (SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, &value, 4) == 0) std::memcpy(px.data(), &value, 4);
    return px;
}

}  // namespace gw
