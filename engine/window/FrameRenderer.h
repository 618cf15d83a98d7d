#pragma once
// Draws one frame of the current engine onto a software renderer's surface: the world
// through the main camera (each ShapeRenderer as its shape or picture, in
// draw order), then every canvas back to front (images as coloured
// rectangles or their pictures with their fill amount, texts with their
// size, colour, alignment and wrapping (or kept inside their rect), a caret in the focused field, an open
// drop-down's options), with canvas groups' alpha and scroll views' clipping.
// A control's own image is dimmed while it cannot be used and darkened while pressed.
//
// The engine's screen (the input system's size, 1080 x 1920 by default) is
// scaled to fit `area` of the output and centred in it; what lies outside is
// filled with the bars (the window's letterbox).
//
// A frame is first recorded as a DrawList, then drawn; the window draws only
// where a frame's list differs from the last one's.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <glm/glm.hpp>

#include "engine/ui/Rect.h"
#include "engine/window/DrawList.h"
#include "engine/window/TextPainter.h"

namespace gw {

class Dropdown;
class Engine;
class Image;
class Picture;
class Text;
struct UiDrawItem;

// A text of the last frame as it was laid out (output pixels): its rect,
// where its lines lie (before any clipping) and what they were clipped to,
// its style's size and the size drawn, whether it ended with an ellipsis,
// whether it is an input field's one line (cut at the field's edges), its
// colour with its alpha, and its white glyphs (owned by the renderer, valid
// until the next frame is drawn; nullptr when nothing was drawn).
struct DrawnText {
    const Text* text = nullptr;
    SDL_FRect rect{0, 0, 0, 0};
    SDL_FRect box{0, 0, 0, 0};
    SDL_Rect clip{0, 0, 0, 0};
    int styleSize = 0;
    int size = 0;
    bool cut = false;
    bool entry = false;
    glm::vec4 color{0.0f};
    const SDL_Surface* glyphs = nullptr;
};

class FrameRenderer {
public:
    // How the engine's screen (pixels from the bottom left) maps to the output
    // (pixels from the top left).
    struct Mapping {
        float scale = 1;
        glm::vec2 offset{0.0f};
        float screenHeight = 0;
        SDL_FRect ToOutput(const Rect& r) const;
        glm::vec2 ToOutput(glm::vec2 screen) const;
        glm::vec2 ToScreen(glm::vec2 output) const;
    };

    // `surface` is the software renderer's own target (ARGB8888): fills and
    // texts are blended straight into it, SDL draws pictures and lines.
    FrameRenderer(SDL_Renderer* renderer, SDL_Surface* surface);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // The whole output, cleared to the background first.
    void Draw(Engine& engine, const SDL_Rect& area);
    // Only what differs from the frame drawn last (or everything with
    // `whole`): returns the rects redrawn, none when the frame equals the
    // last one. The output then holds exactly what Draw would have drawn.
    const std::vector<SDL_Rect>& DrawChanges(Engine& engine, const SDL_Rect& area, bool whole = false);

    // The engine's screen scaled to fit an output of `output` pixels, centred.
    static Mapping Fit(glm::ivec2 output, glm::ivec2 screen);
    // The rows an open drop-down shows below itself, in screen pixels: one
    // per option, each as high as the control, the first right below it.
    static Rect OptionRow(const Rect& control, int index);

    glm::vec4 background{0.10f, 0.12f, 0.14f, 1.0f};
    // Off, texts are laid out (and listed) but not drawn: what lies behind them.
    bool drawTexts = true;
    const std::vector<DrawnText>& texts() const { return texts_; }
    // Letterbox bars, outside the screen.
    glm::vec4 bars{0.0f, 0.0f, 0.0f, 1.0f};

private:
    // The frame as a list of operations (into list_): the scene walked,
    // nothing drawn yet. The Draw, Fill and Outline functions below add
    // operations in the current clip.
    void Record(Engine& engine, const SDL_Rect& area);
    void DrawWorld();
    void DrawUiItem(const UiDrawItem& item, const SDL_Rect& area);
    static glm::vec4 ControlTint(const Image& image);
    void DrawImage(const Image& image, const SDL_FRect& rect, float alpha, const glm::vec4& tint);
    void DrawText(const Text& text, const UiDrawItem& item, const SDL_FRect& rect, float alpha);
    void DrawOpenDropdown(const Dropdown& dropdown, const UiDrawItem& item, float alpha);
    void DrawPicture(const std::shared_ptr<const Picture>& picture, const SDL_Rect& source, const SDL_FRect& rect,
                     const glm::vec4& rgba);
    SDL_Texture* PictureTexture(const std::shared_ptr<const Picture>& picture);
    // An operation in the current clip.
    DrawOp Op(DrawOp::Kind kind, const glm::vec4& rgba) const;
    void AddText(const TextPainter::Block& block, float x, float y, const glm::vec4& rgba);
    void Fill(const SDL_FRect& r, const glm::vec4& rgba);
    void FillEllipse(const SDL_FRect& r, const glm::vec4& rgba);
    void FillRounded(const SDL_FRect& r, float radius, const glm::vec4& rgba);
    static std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points);
    void FillConvex(const std::vector<glm::vec2>& polygon, const glm::vec4& rgba);
    void Outline(const std::vector<glm::vec2>& polygon, const glm::vec4& rgba);
    void SetClip(const SDL_Rect& clip) { clip_ = clip; }

    // The list drawn, inside `region` only.
    void Replay(const SDL_Rect& region);
    // Operations SDL draws (pictures, lines): its scaled copies and lines
    // land on pixels that depend on the clip, so where `region` cuts one it
    // is drawn with its own clip on a scratch copy of the region and only
    // the region is taken back.
    void RunSdl(const DrawOp& op);
    void RunSdlInside(const DrawOp& op, const SDL_Rect& region);
    void SetSdlColor(const SDL_Color& c);
    void FillAll(const std::vector<SDL_FRect>& rects, const SDL_Color& c, const SDL_Rect& clip);
    void FillSpans(const SDL_FRect& r, glm::vec2 radii, const SDL_Color& c, const SDL_Rect& clip);
    void FillPolygon(const glm::vec2* polygon, size_t count, const SDL_Color& c, const SDL_Rect& clip);
    void BlitText(const SDL_Surface* text, float x, float y, const SDL_Color& c, const SDL_Rect& clip);
    void EndFrame();

    struct PictureEntry {
        std::weak_ptr<const Picture> picture;
        SDL_Texture* texture = nullptr;
        uint64_t lastUse = 0;
    };

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    SDL_Texture* scratch_ = nullptr;  // made the first time a region cuts an SDL operation
    SDL_Rect clip_{0, 0, 0, 0};       // what the operations being recorded are clipped to
    TextPainter text_;
    Mapping map_;
    DrawList list_, last_;
    bool drawn_ = false;
    std::vector<SDL_Rect> changed_;
    std::vector<DrawnText> texts_;
    std::unordered_map<const Picture*, PictureEntry> pictures_;
    std::vector<SDL_FRect> spans_;
    uint64_t frame_ = 0;
};

}  // namespace gw
