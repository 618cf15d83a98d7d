#pragma once
// Texts drawn with SDL_ttf in a Debian font (DejaVu Sans, regular and bold):
// each distinct text, size and wrapping becomes a white texture once, which
// the renderer tints; textures not used for a while are let go.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace gw {

class TextPainter {
public:
    enum class Align { Left, Center, Right };
    struct Block {
        SDL_Texture* texture = nullptr;  // owned by the painter; nullptr when nothing to draw
        SDL_Surface* surface = nullptr;  // the same white text as pixels (ARGB8888), owned too
        int width = 0;
        int height = 0;
    };

    explicit TextPainter(SDL_Renderer* renderer);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // False when no font file could be opened (texts are then not drawn).
    bool HasFont() const { return regular_ != nullptr; }
    // `pixelSize` is the font's size on the output; `wrapWidth` 0 breaks only at new lines.
    Block Render(std::string_view text, int pixelSize, bool bold, int wrapWidth, Align align);
    // The height of one line at that size.
    int LineHeight(int pixelSize, bool bold);

    // Lets go of the textures not used during the last `frames` calls.
    void EndFrame(int frames = 120);
    size_t cachedCount() const { return cache_.size(); }

private:
    struct Entry {
        Block block;
        uint64_t lastUse = 0;
    };
    TTF_Font* Font(int pixelSize, bool bold);

    SDL_Renderer* renderer_;
    TTF_Font* regular_ = nullptr;
    TTF_Font* bold_ = nullptr;
    int regularSize_ = 0, boldSize_ = 0;
    std::unordered_map<std::string, Entry> cache_;
    uint64_t frame_ = 0;
};

}  // namespace gw
