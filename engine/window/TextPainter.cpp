/*
 * Measures, breaks and renders texts with SDL_ttf in a regular and a bold font. Fit finds the size
 * and line breaks for a box: Lines breaks, Width and LineHeight measure, Ellipsized cuts. Render
 * turns a text into a surface of white glyphs. Both look in a cache of their own first and stamp
 * what they use with the current frame; EndFrame advances that frame and drops what has gone
 * unused too long. The two fonts are shared and resized on demand, so each measurement gets its
 * font through Font.
 */
#include "engine/window/TextPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace gw {
namespace {

// Debian's fonts-dejavu-core; the first that opens is used.
constexpr std::array<const char*, 2> kRegular = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                                 "/usr/share/fonts/dejavu/DejaVuSans.ttf"};
constexpr std::array<const char*, 2> kBold = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                              "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf"};
constexpr int kOpenSize = 32;
// Sizes are clamped to this range before measuring or rendering, so a request for 0 is handled as
// 4.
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

constexpr const char* kEllipsis = "\xE2\x80\xA6";  // U+2026

// Where the UTF-8 code point after the one starting at `at` starts.
size_t NextPoint(std::string_view text, size_t at) {
    // The first byte is passed whatever it is, so even malformed text moves forward and the loop
    // in Boundaries ends.
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    return at;
}

// The byte lengths of every beginning of `text` that ends on a code point.
std::vector<size_t> Boundaries(std::string_view text) {
    // For an "a" followed by a two-byte letter this gives 1 and 3.
    std::vector<size_t> ends;
    for (size_t at = 0; at < text.size();) ends.push_back(at = NextPoint(text, at));
    return ends;
}

// Splits at spaces, newlines and tabs and measures each piece at the font's present size; a piece
// that cannot be measured counts as 0.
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
    // Without a bold font, bold texts use the regular one, and the size tracked below is then the
    // regular font's.
    TTF_Font* font = bold && bold_ ? bold_ : regular_;
    if (!font) return nullptr;
    int& current = font == bold_ ? boldSize_ : regularSize_;
    // The size is noted only when the change succeeded, so a failed one is tried again at the next
    // call.
    if (current != pixelSize && TTF_SetFontSize(font, pixelSize) == 0) current = pixelSize;
    return font;
}

int TextPainter::LineHeight(int pixelSize, bool bold) {
    TTF_Font* font = Font(std::clamp(pixelSize, kMinSize, kMaxSize), bold);
    return font ? TTF_FontLineSkip(font) : 0;
}

int TextPainter::Width(std::string_view line, int pixelSize, bool bold) {
    TTF_Font* font = Font(std::clamp(pixelSize, kMinSize, kMaxSize), bold);
    if (!font || line.empty()) return 0;
    const std::string copy(line);
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, copy.c_str(), &w, &h) == 0 ? w : 0;
}

std::vector<std::string> TextPainter::Lines(std::string_view text, int pixelSize, bool bold, int width) {
    std::vector<std::string> lines;
    const auto fits = [&](std::string_view s) { return Width(s, pixelSize, bold) <= width; };
    size_t start = 0;
    // The test includes the end itself: an empty text gives one empty line, and "a\n" gives "a"
    // and an empty line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view paragraph = text.substr(start, end - start);
        start = end + 1;
        // No width to wrap to: only newlines break the text.
        if (width <= 0) {
            lines.emplace_back(paragraph);
            continue;
        }
        std::string line;
        size_t at = 0;
        while (at <= paragraph.size()) {
            size_t stop = paragraph.find(' ', at);
            if (stop == std::string_view::npos) stop = paragraph.size();
            std::string_view word = paragraph.substr(at, stop - at);
            at = stop + 1;
            // Two spaces in a row give an empty word, which keeps both spaces inside a line. At a
            // line's start it leaves the line empty, so leading spaces disappear.
            if (!line.empty() && fits(line + " " + std::string(word))) {
                line += " ";
                line += word;
                continue;
            }
            if (!line.empty()) lines.push_back(std::move(line));
            line.clear();
            // A word wider than the box is broken where it reaches the edge.
            while (!fits(word)) {
                const auto ends = Boundaries(word);
                size_t lo = 0, hi = ends.size();  // ends[lo - 1] fits, ends[hi] does not
                // With five code points of which two fit, mid 2 fits and mid 3 does not, so the
                // cut comes after the second.
                while (lo + 1 < hi) {
                    const size_t mid = (lo + hi) / 2;
                    if (fits(word.substr(0, ends[mid - 1]))) lo = mid; else hi = mid;
                }
                // At least one code point is taken even if it is too wide by itself; otherwise the
                // word would never get shorter and the loop would not end.
                const size_t cut = ends[std::max<size_t>(lo, 1) - 1];
                lines.emplace_back(word.substr(0, cut));
                word = word.substr(cut);
            }
            line = word;
        }
        // Pushed even when empty, so that a blank paragraph keeps its height.
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string TextPainter::Ellipsized(const std::string& line, int pixelSize, bool bold, int width) {
    const auto ends = Boundaries(line);
    const auto with = [&](size_t points) {
        // Zero points leave just the ellipsis. Spaces at the cut are dropped so that the ellipsis
        // follows a letter directly.
        std::string s = line.substr(0, points ? ends[points - 1] : 0);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s + kEllipsis;
    };
    // The most code points that still fit with the ellipsis after them.
    size_t lo = 0, hi = ends.size();
    // A short line can take the ellipsis whole, as when the lines after it were dropped. Past this
    // test, the full length is known not to fit, which the search relies on.
    if (Width(with(hi), pixelSize, bold) <= width) return with(hi);
    while (lo + 1 < hi) {
        const size_t mid = (lo + hi) / 2;
        if (Width(with(mid), pixelSize, bold) <= width) lo = mid; else hi = mid;
    }
    // If not even one code point fits, this is the ellipsis alone, whatever its width.
    return with(lo);
}

TextPainter::Fitted TextPainter::Fit(std::string_view text, int pixelSize, int floor, bool bold, bool wrap, int width,
                                     int height) {
    // Nothing to show, or no regular font: the size comes back as asked, unclamped.
    if (text.empty() || !regular_) return {pixelSize, {}, false};
    if (text.size() > kMaxBytes) text = text.substr(0, kMaxBytes);
    pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
    // Clamped after pixelSize, its upper limit: a floor of 50 for a size of 20 becomes 20, which
    // means no shrinking.
    floor = std::clamp(floor, kMinSize, pixelSize);
    width = std::max(1, width);
    height = std::max(1, height);
    // All that shapes the result is in the key. The text comes last, after the bar, so its own
    // digits cannot be mistaken for the settings.
    std::string key = std::to_string(pixelSize) + "/" + std::to_string(floor) + (bold ? "b" : "r") + (wrap ? "w" : "n") +
                      std::to_string(width) + "x" + std::to_string(height) + "|";
    key.append(text);
    if (auto it = fits_.find(key); it != fits_.end()) {
        it->second.lastUse = frame_;
        return it->second.fitted;
    }
    const auto join = [](const std::vector<std::string>& lines) {
        std::string all;
        for (size_t i = 0; i < lines.size(); ++i) all += (i ? "\n" : "") + lines[i];
        return all;
    };
    const auto widest = [&](const std::vector<std::string>& lines, int size) {
        int w = 0;
        for (const auto& line : lines) w = std::max(w, Width(line, size, bold));
        return w;
    };
    Fitted fitted;
    std::vector<std::string> lines;
    // Smaller in a few steps: the lines change as the size does.
    for (int size = pixelSize, step = 0;; ++step) {
        lines = Lines(text, size, bold, wrap ? width : 0);
        const int w = widest(lines, size), h = static_cast<int>(lines.size()) * LineHeight(size, bold);
        fitted.size = size;
        if ((w <= width && h <= height) || size == floor) break;
        // Width shrinks in proportion to the size, but a smaller size lowers the lines and can
        // also make them fewer, hence the square root. At size 40, a text four times too high
        // gives 0.5 and so 20 next.
        const float k = std::min(w > width ? static_cast<float>(width) / static_cast<float>(w) : 1.0f,
                                 h > height ? std::sqrt(static_cast<float>(height) / static_cast<float>(h)) : 1.0f);
        const int next = static_cast<int>(std::floor(static_cast<float>(size) * std::min(k, 0.97f)));
        // Each step loses at least one pixel, and size is above floor here, so the clamp's limits
        // are in order. The sixth step goes straight to the floor, which bounds the loop at seven
        // layouts.
        size = step >= 5 ? floor : std::clamp(next, floor, size - 1);
    }
    // At the floor and still too big: the lines that fit, the last one ending in an ellipsis.
    const int size = fitted.size;
    // A height of 50 with lines of 24 has room for two; a box lower than one line still gets one.
    const size_t room = static_cast<size_t>(std::max(1, height / std::max(1, LineHeight(size, bold))));
    // Room for one line only: as much of the whole text on it as fits.
    if (lines.size() > 1 && room == 1) {
        std::string all(text);
        std::replace(all.begin(), all.end(), '\n', ' ');
        lines.assign(1, all);
    }
    if (lines.size() > room) {
        lines.resize(room);
        lines.back() = Ellipsized(lines.back(), size, bold, width);
        fitted.cut = true;
    }
    for (auto& line : lines) {
        // Catches lines that wrapping did not hold to the width: the joined single line, and those
        // broken only at newlines.
        if (Width(line, size, bold) <= width) continue;
        line = Ellipsized(line, size, bold, width);
        fitted.cut = true;
    }
    fitted.shown = join(lines);
    fits_.emplace(std::move(key), FitEntry{fitted, frame_});
    return fitted;
}

TextPainter::Block TextPainter::Render(std::string_view text, int pixelSize, bool bold, int wrapWidth, Align align) {
    if (text.empty() || !regular_) return {};
    if (text.size() > kMaxBytes) text = text.substr(0, kMaxBytes);
    pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
    // SDL_ttf takes a wrap width of 0 as breaking at newlines only.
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
        // The block points at the cached surface, which the cache frees; callers must not free it
        // or keep it past its eviction.
        return it->second.block;
    }
    Entry entry;
    entry.lastUse = frame_;
    if (TTF_Font* font = Font(pixelSize, bold)) {
        // The alignment is a setting of the shared font, so it is set before each rendering, or
        // the previous text's would apply.
        TTF_SetFontWrappedAlign(font, align == Align::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                      : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_LEFT);
        const std::string copy(text);  // SDL_ttf wants a terminated text
        // Lines break between words; a word wider than the rect runs past
        // it rather than being cut into pieces no one can read.
        if (wrapWidth > 0) wrapWidth = std::max(wrapWidth, WidestWord(font, copy));
        // The colour is not part of the key: one white surface serves the text in any colour it is
        // later drawn in.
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
    // The caches are swept on every 30th frame only, so an entry can outlive its limit a little:
    // with 60 frames allowed, one last used at frame 10 stays at the sweep of 60 and goes at 90.
    if (frame_ % 30 != 0) return;
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (frame_ - it->second.lastUse > static_cast<uint64_t>(frames)) {
            if (it->second.block.surface) SDL_FreeSurface(it->second.block.surface);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(fits_, [&](const auto& entry) { return frame_ - entry.second.lastUse > static_cast<uint64_t>(frames); });
}

}  // namespace gw
