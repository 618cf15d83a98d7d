#pragma once
// One frame as the window draws it: its drawing operations in order, each
// with the pixels it may change. Two frames' lists tell where the frames
// differ: a pixel that no unmatched operation of either list reaches is
// drawn by the same operations in the same order in both, so it is the same.
#include <cstdint>
#include <memory>
#include <vector>

#include <SDL.h>
#include <glm/glm.hpp>

namespace gw {

class Picture;

struct DrawOp {
    enum class Kind : uint8_t {
        Fill,     // `rect`
        Spans,    // `rect` with its corners rounded by quarter ellipses of `radii`
        Convex,   // the polygon of its points
        Lines,    // the polyline of its points
        Frame,    // the outline of `rect`
        Text,     // the white text `pixels` (an SDL_Surface) tinted, its top left at `rect`'s
        Picture,  // `source` of the picture `pixels` (drawn from `texture`) scaled into `rect`
    };
    Kind kind = Kind::Fill;
    SDL_Color color{0, 0, 0, 0};
    SDL_Rect clip{0, 0, 0, 0};
    SDL_FRect rect{0, 0, 0, 0};
    glm::vec2 radii{0.0f};
    uint32_t first = 0, count = 0;  // Convex and Lines: their points in the list
    SDL_Rect source{0, 0, 0, 0};
    const void* pixels = nullptr;
    // Not compared (the picture is), nor are the bounds (they follow from the rest).
    SDL_Texture* texture = nullptr;
    SDL_Rect bounds{0, 0, 0, 0};  // the pixels it may change: inside `clip` and the output
};

class DrawList {
public:
    // Emptied for a new frame on an output of `size` pixels.
    void Clear(glm::ivec2 size);
    // Adds an operation (Convex and Lines with their points); one that can
    // change no pixel is left out.
    void Add(DrawOp op);
    void Add(DrawOp op, const std::vector<glm::vec2>& points);
    // A picture drawn this frame, held so that its address cannot come to
    // mean another picture while the list may still be compared.
    void Keep(std::shared_ptr<const Picture> picture);

    const std::vector<DrawOp>& ops() const { return ops_; }
    const glm::vec2* points(const DrawOp& op) const { return points_.data() + op.first; }
    glm::ivec2 size() const { return size_; }

    // Where the frame of `after` differs from that of `before` (on the same
    // output): a few rects, none when they draw the same, or the whole output
    // when most of it changed.
    static std::vector<SDL_Rect> Changes(const DrawList& before, const DrawList& after);

private:
    bool Same(const DrawOp& a, const DrawList& other, const DrawOp& b) const;
    static std::vector<SDL_Rect> Merge(std::vector<SDL_Rect> rects, glm::ivec2 size);

    glm::ivec2 size_{0, 0};
    std::vector<DrawOp> ops_;
    std::vector<glm::vec2> points_;
    std::vector<std::shared_ptr<const Picture>> pictures_;
};

}  // namespace gw
