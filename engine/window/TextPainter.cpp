#include "engine/window/TextPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>

#include "engine/core/Log.h"

namespace gw {
namespace {

// Debian's fonts-dejavu-core; the first that opens is used.
constexpr std::array<const char*, 2> kRegular = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                                 "/usr/share/fonts/dejavu/DejaVuSans.ttf"};
constexpr std::array<const char*, 2> kBold = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                              "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf"};
constexpr int kOpenSize = 32;
constexpr int kMinSize = 4, kMaxSize = 400;
// A text longer than this is cut before drawing: no panel shows more, and a
// huge reply must not become a huge texture.
constexpr size_t kMaxBytes = 4000;

template <size_t N>
TTF_Font* OpenFirst(const std::array<const char*, N>& paths) {
    for (const char* p : paths)
        if (TTF_Font* f = TTF_OpenFont(p, kOpenSize)) return f;
    return nullptr;
}

int WidestWord(TTF_Font* font, const std::string& text) {
    int widest = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of(" \n\t", start);
        if (end == std::string::npos) end = text.size();
        if (end > start) {
            int w = 0, h = 0;
            if (TTF_SizeUTF8(font, text.substr(start, end - start).c_str(), &w, &h) == 0) widest = std::max(widest, w);
        }
        start = end + 1;
    }
    return widest;
}

}  // namespace

TextPainter::TextPainter() {
    regular_ = OpenFirst(kRegular);
    bold_ = OpenFirst(kBold);
    regularSize_ = boldSize_ = kOpenSize;
    if (!regular_) Log::Warning("window: no DejaVu Sans font found (install fonts-dejavu-core); texts are not drawn");
}

TextPainter::~TextPainter() {
    for (auto& [key, e] : cache_) {
        if (e.block.surface) SDL_FreeSurface(e.block.surface);
    }
    if (regular_) TTF_CloseFont(regular_);
    if (bold_) TTF_CloseFont(bold_);
}

TTF_Font* TextPainter::Font(int pixelSize, bool bold) {
    TTF_Font* font = bold && bold_ ? bold_ : regular_;
    if (!font) return nullptr;
    int& current = font == bold_ ? boldSize_ : regularSize_;
    if (current != pixelSize && TTF_SetFontSize(font, pixelSize) == 0) current = pixelSize;
    return font;
}

int TextPainter::LineHeight(int pixelSize, bool bold) {
    TTF_Font* font = Font(std::clamp(pixelSize, kMinSize, kMaxSize), bold);
    return font ? TTF_FontLineSkip(font) : 0;
}

TextPainter::Block TextPainter::Render(std::string_view text, int pixelSize, bool bold, int wrapWidth, Align align) {
    if (text.empty() || !regular_) return {};
    if (text.size() > kMaxBytes) text = text.substr(0, kMaxBytes);
    pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
    wrapWidth = std::max(0, wrapWidth);
    std::string key;
    key.reserve(text.size() + 24);
    key.append(std::to_string(pixelSize)).append(bold ? "b" : "r").append(std::to_string(wrapWidth));
    key.push_back(static_cast<char>('0' + static_cast<int>(align)));
    key.push_back('|');
    key.append(text);
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second.lastUse = frame_;
        return it->second.block;
    }
    Entry entry;
    entry.lastUse = frame_;
    if (TTF_Font* font = Font(pixelSize, bold)) {
        TTF_SetFontWrappedAlign(font, align == Align::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                      : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_LEFT);
        const std::string copy(text);  // SDL_ttf wants a terminated text
        // Lines break between words; a word wider than the rect runs past
        // it rather than being cut into pieces no one can read.
        if (wrapWidth > 0) wrapWidth = std::max(wrapWidth, WidestWord(font, copy));
        const SDL_Color white{255, 255, 255, 255};
        if (SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, copy.c_str(), white, static_cast<Uint32>(wrapWidth))) {
            entry.block.surface = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            if (entry.block.surface) entry.block.width = s->w, entry.block.height = s->h;
            SDL_FreeSurface(s);
        }
    }
    // A text that cannot be drawn is remembered too, so it is not retried every frame.
    cache_.emplace(std::move(key), entry);
    return entry.block;
}

void TextPainter::EndFrame(int frames) {
    ++frame_;
    if (frame_ % 30 != 0) return;
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (frame_ - it->second.lastUse > static_cast<uint64_t>(frames)) {
            if (it->second.block.surface) SDL_FreeSurface(it->second.block.surface);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace gw
