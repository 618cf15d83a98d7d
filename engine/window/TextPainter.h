#pragma once
// Texts drawn with SDL_ttf in a Debian font (DejaVu Sans, regular and bold):
// each distinct text, size and wrapping becomes white pixels once, which
// the renderer tints; texts not used for a while are let go. It also lays a
// text into a box (Fit): smaller down to a floor, then cut with an ellipsis.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace gw {

class TextPainter {
public:
    enum class Align { Left, Center, Right };
    struct Block {
        SDL_Surface* surface = nullptr;  // the white text (ARGB8888), owned by the painter; nullptr when nothing to draw
        int width = 0;
        int height = 0;
    };

    TextPainter();
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // False when no font file could be opened (texts are then not drawn).
    bool HasFont() const { return regular_ != nullptr; }
    // `pixelSize` is the font's size on the output; `wrapWidth` 0 breaks only at new lines.
    Block Render(std::string_view text, int pixelSize, bool bold, int wrapWidth, Align align);
    // The height of one line at that size.
    int LineHeight(int pixelSize, bool bold);
    // The width of one line of text at that size.
    int Width(std::string_view line, int pixelSize, bool bold);

    // A text laid into a box of `width` x `height` pixels: at `pixelSize`,
    // or the largest size down to `floor` at which it fits; still too big at
    // the floor, its lines are cut to the box and the last one shown ends with
    // an ellipsis. `shown` holds its lines joined by new lines (drawn by
    // Render without wrapping).
    struct Fitted {
        int size = 0;
        std::string shown;
        bool cut = false;
    };
    Fitted Fit(std::string_view text, int pixelSize, int floor, bool bold, bool wrap, int width, int height);

    // Lets go of the texts not used during the last `frames` calls.
    void EndFrame(int frames = 120);
    size_t cachedCount() const { return cache_.size(); }

private:
    struct Entry {
        Block block;
        uint64_t lastUse = 0;
    };
    struct FitEntry {
        Fitted fitted;
        uint64_t lastUse = 0;
    };
    TTF_Font* Font(int pixelSize, bool bold);
    // The lines of `text` at that size: broken at its new lines, and with
    // `width` > 0 between words too (inside a word wider than `width`).
    std::vector<std::string> Lines(std::string_view text, int pixelSize, bool bold, int width);
    // The longest beginning of `line` that fits `width`, followed by an ellipsis.
    std::string Ellipsized(const std::string& line, int pixelSize, bool bold, int width);

    TTF_Font* regular_ = nullptr;
    TTF_Font* bold_ = nullptr;
    int regularSize_ = 0, boldSize_ = 0;
    std::unordered_map<std::string, Entry> cache_;
    std::unordered_map<std::string, FitEntry> fits_;
    uint64_t frame_ = 0;
};

}  // namespace gw
