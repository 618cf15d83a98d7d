#include "engine/window/WindowHost.h"

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <numeric>

#include "engine/app/AppServices.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/root/Engine.h"

namespace gw {
namespace {

// A graphics card the system can render on: a DRM render node.
bool MachineHasGpu() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

// The window's own events: what it shows may be stale (exposed, resized,
// shown again) or the player acts on it, so the next frame is drawn and shown whole.
// A bare pointer moving over it shows nothing new.
bool ShowsWhole(const SDL_Event& e) {
    switch (e.type) {
        case SDL_WINDOWEVENT:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: return true;
        case SDL_MOUSEMOTION: return e.motion.state != 0;
        default: return false;
    }
}

}  // namespace

SDL_Rect WindowHost::StartRect(const SDL_Rect& usable, const Frame& frame, glm::ivec2 wanted) {
    wanted = glm::max(wanted, glm::ivec2(1));
    const int unit = std::gcd(wanted.x, wanted.y);
    const glm::ivec2 step = wanted / unit;
    const int roomW = usable.w - frame.left - frame.right, roomH = usable.h - frame.top - frame.bottom;
    const int times = std::max(1, std::min({unit, roomW / step.x, roomH / step.y}));
    const glm::ivec2 size = step * times;
    const int outerW = size.x + frame.left + frame.right, outerH = size.y + frame.top + frame.bottom;
    return {usable.x + std::max(0, (usable.w - outerW) / 2) + frame.left,
            usable.y + std::max(0, (usable.h - outerH) / 2) + frame.top, size.x, size.y};
}

void WindowHost::Place() {
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    Frame frame;
    // Known once the window manager has framed the window; none without one.
    if (SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) frame = {};
    const SDL_Rect r = StartRect(usable, frame, {options_.width, options_.height});
    SDL_SetWindowSize(window_, r.w, r.h);
    SDL_SetWindowPosition(window_, r.x, r.y);
}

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
    // The window's surface as the system's own (X11 shared memory), never a
    // texture behind a GL context: without a graphics card that context is a
    // software rasteriser with a pool of threads, for a frame drawn in software already.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Not high-DPI: the mouse then speaks the frame's pixels.
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, options_.width), std::max(1, options_.height),
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (!window_) {
        error_ = SDL_GetError();
        return;
    }
    // Placed before it shows, then again once its frame is known.
    Place();
    SDL_ShowWindow(window_);
    Place();
    if (options_.present != WindowOptions::Present::SoftwareRenderer && SDL_GetWindowSurface(window_)) {
        presenter_ = "window surface";
    } else if (!OpenRenderer()) {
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

bool WindowHost::OpenRenderer() {
    // A graphics card's renderer only where the machine has a card to render
    // on (a render node); a GL renderer anywhere else is software anyway.
    if (options_.present == WindowOptions::Present::Auto && MachineHasGpu())
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return false;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    presenter_ = std::string(info.name ? info.name : "unnamed") + " renderer";
    return true;
}

glm::ivec2 WindowHost::windowSize() const {
    int w = 0, h = 0;
    if (renderer_)
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    else if (window_)
        SDL_GetWindowSizeInPixels(window_, &w, &h);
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
        if (ShowsWhole(e)) whole_ = true;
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
    if (!frame_.DrawChanges(engine(), whole_)) return;
    whole_ = false;
    // An unchanged frame is on screen already.
    if (frame_.changed().empty()) return;
    Present(frame_.changed());
}

void WindowHost::Present(const std::vector<SDL_Rect>& changed) {
    SDL_Surface* s = frame_.surface();
    if (!s) return;
    if (!renderer_) {
        SDL_Surface* target = SDL_GetWindowSurface(window_);
        // Resized since the frame was drawn: the next one is drawn at the new size, whole.
        if (!target || target->w != s->w || target->h != s->h) {
            whole_ = true;
            return;
        }
        for (const SDL_Rect& r : changed) {
            SDL_Rect to = r;
            SDL_BlitSurface(s, &r, target, &to);
        }
        SDL_UpdateWindowSurfaceRects(window_, changed.data(), static_cast<int>(changed.size()));
    } else {
        if (!texture_ || textureSize_ != glm::ivec2(s->w, s->h)) {
            if (texture_) SDL_DestroyTexture(texture_);
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, s->w, s->h);
            textureSize_ = {s->w, s->h};
            if (!texture_) return;
            SDL_UpdateTexture(texture_, nullptr, s->pixels, s->pitch);
        }
        for (const SDL_Rect& r : changed)
            SDL_UpdateTexture(texture_, &r,
                              static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(r.y) * s->pitch +
                                  static_cast<size_t>(r.x) * 4,
                              s->pitch);
        // A renderer shows the whole window.
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
        if (vsync_) ShownOnRefresh();
    }
    lastShown_ = changed;
    ++framesShown_;
}

std::array<uint8_t, 4> WindowHost::WindowPixel(int x, int y) {
    const glm::ivec2 size = windowSize();
    if (x < 0 || y < 0 || x >= size.x || y >= size.y) return {0, 0, 0, 0};
    const std::vector<uint8_t> all = WindowPixels();
    const size_t at = (static_cast<size_t>(y) * size.x + x) * 4;
    if (at + 4 > all.size()) return {0, 0, 0, 0};
    return {all[at], all[at + 1], all[at + 2], all[at + 3]};
}

std::vector<uint8_t> WindowHost::WindowPixels() {
    const glm::ivec2 size = windowSize();
    std::vector<uint8_t> rgba(static_cast<size_t>(std::max(0, size.x)) * std::max(0, size.y) * 4);
    if (!window_ || rgba.empty()) return {};
    if (!renderer_) {
        const SDL_Surface* target = SDL_GetWindowSurface(window_);
        if (!target || target->w != size.x || target->h != size.y ||
            SDL_ConvertPixels(size.x, size.y, target->format->format, target->pixels, target->pitch,
                              SDL_PIXELFORMAT_RGBA32, rgba.data(), size.x * 4) != 0)
            return {};
        return rgba;
    }
    if (!texture_) return {};
    // Presenting may leave the back buffer undefined: show the frame again, then read it.
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), size.x * 4) != 0) return {};
    return rgba;
}

}  // namespace gw
