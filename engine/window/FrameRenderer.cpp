/*
 * Turns the engine's current state into a list of drawing operations, then repaints only the parts
 * of the surface where that list differs from the last frame's. DrawChanges fixes the order: swap
 * the lists, record, compare, replay each changed region, end the frame. Recording takes its
 * coordinates from map_ and its clip from clip_, and goes from background through world shapes and
 * UI items to open drop-downs, later ones on top. Replay writes fills, shapes and text straight
 * into the surface's 32-bit pixels and leaves lines, frames and pictures to SDL, flushed after
 * each operation so that both ways of drawing keep their order.
 */
#include "engine/window/FrameRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/media/Picture.h"
#include "engine/root/Engine.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"
#include "engine/window/Pixels.h"
#include "engine/world/Camera.h"
#include "engine/world/ShapeRenderer.h"

namespace gw {
namespace {

// Clamped before the cast, which would wrap otherwise, and rounded rather than cut: 0.5 becomes
// 127.5 and then 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(const glm::vec4& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// DrawWorld and DrawUiItem drop a rect that fails this before its coordinates are turned into
// whole pixels.
bool Finite(const SDL_FRect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

TextPainter::Align HorizontalOf(Text::Anchor a) {
    switch (a) {
        case Text::Anchor::UpperCenter:
        case Text::Anchor::MiddleCenter:
        case Text::Anchor::LowerCenter: return TextPainter::Align::Center;
        case Text::Anchor::UpperRight:
        case Text::Anchor::MiddleRight:
        case Text::Anchor::LowerRight: return TextPainter::Align::Right;
        default: return TextPainter::Align::Left;
    }
}

// 0 top, 1 middle, 2 bottom.
int VerticalOf(Text::Anchor a) { return static_cast<int>(a) / 3; }

// A shade of the colour for edges, so that boxes side by side stay apart.
glm::vec4 Edge(const glm::vec4& c) { return {c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, c.a}; }

}  // namespace

// Screen y grows upwards and output y downwards, so the rect's upper edge gives the output's y.
// With a screen height of 1920, scale 0.5 and no offset, y 100 and height 200 give (1920 - 300) *
// 0.5 = 810 and a height of 100.
SDL_FRect FrameRenderer::Mapping::ToOutput(const Rect& r) const {
    return {offset.x + r.x * scale, offset.y + (screenHeight - r.yMax()) * scale, r.width * scale, r.height * scale};
}

glm::vec2 FrameRenderer::Mapping::ToOutput(glm::vec2 p) const {
    return {offset.x + p.x * scale, offset.y + (screenHeight - p.y) * scale};
}

// Undoes the point mapping above. It divides by the scale, which Fit keeps above zero.
glm::vec2 FrameRenderer::Mapping::ToScreen(glm::vec2 p) const {
    return {(p.x - offset.x) / scale, screenHeight - (p.y - offset.y) / scale};
}

// Takes the smaller of the two ratios so that the whole screen fits, and halves what is left over.
// A 1080x1920 screen on a 1080x960 output has ratios 1 and 0.5: it is drawn 540x960 at an offset
// of (270, 0).
FrameRenderer::Mapping FrameRenderer::Fit(glm::ivec2 output, glm::ivec2 screen) {
    Mapping m;
    // At least one pixel each way: an empty screen would divide by zero, and an empty output would
    // give a scale of zero that ToScreen could not undo.
    screen = glm::max(screen, glm::ivec2(1));
    output = glm::max(output, glm::ivec2(1));
    m.scale = std::min(static_cast<float>(output.x) / static_cast<float>(screen.x),
                       static_cast<float>(output.y) / static_cast<float>(screen.y));
    m.offset = (glm::vec2(output) - glm::vec2(screen) * m.scale) * 0.5f;
    m.screenHeight = static_cast<float>(screen.y);
    return m;
}

// In screen units, where y grows upwards, the rows hang below the control: for a control at y 500
// and 40 high, row 0 lies at 460 and row 1 at 420.
Rect FrameRenderer::OptionRow(const Rect& control, int index) {
    return {control.x, control.y - control.height * static_cast<float>(index + 1), control.width, control.height};
}

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, SDL_Surface* surface) : renderer_(renderer), surface_(surface) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The textures belong to renderer_, so this must run while the renderer still exists. The renderer
// and the surface are not released here.
FrameRenderer::~FrameRenderer() {
    for (auto& [key, e] : pictures_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    if (scratch_) SDL_DestroyTexture(scratch_);
}

void FrameRenderer::Draw(Engine& engine, const SDL_Rect& area) { DrawChanges(engine, area, true); }

// Returns the regions it repainted, as a reference to a member that the next call overwrites.
const std::vector<SDL_Rect>& FrameRenderer::DrawChanges(Engine& engine, const SDL_Rect& area, bool whole) {
    // last_ now holds the previous frame, and list_ the one before it, which Record empties and
    // fills again.
    std::swap(list_, last_);
    texts_.clear();
    Record(engine, area);
    const SDL_Rect output{0, 0, surface_->w, surface_->h};
    if (whole || !drawn_)
        changed_.assign(1, output);
    else
        changed_ = DrawList::Changes(last_, list_);
    // Set before the replay, not after: RunSdlInside may set it back to false to have the next
    // frame drawn whole, and that has to last.
    drawn_ = true;
    for (const SDL_Rect& region : changed_) Replay(region);
    EndFrame();
    return changed_;
}

// ---- Recording ----

void FrameRenderer::Record(Engine& engine, const SDL_Rect& area) {
    const InputSystem* input = engine.input();
    const glm::ivec2 screen = input ? glm::ivec2(input->screenWidth(), input->screenHeight()) : glm::ivec2(1080, 1920);
    map_ = Fit({area.w, area.h}, screen);
    // Fit centres the screen in a box that starts at zero; adding the area's corner makes the
    // mapping count from the surface's own corner, as the list and the pixel loops do.
    map_.offset += glm::vec2(area.x, area.y);
    const SDL_Rect output{0, 0, surface_->w, surface_->h};
    list_.Clear({output.w, output.h});

    // Both opaque: a region redrawn starts from them, whatever it held.
    const SDL_Rect canvas = Outer(map_.ToOutput(Rect(0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y))));
    // The bars only where the screen leaves room for them.
    if (canvas.x > 0 || canvas.y > 0 || canvas.w < output.w || canvas.h < output.h) {
        SetClip(output);
        Fill({0, 0, static_cast<float>(output.w), static_cast<float>(output.h)}, glm::vec4(glm::vec3(bars), 1.0f));
    }
    SetClip(canvas);
    Fill({static_cast<float>(canvas.x), static_cast<float>(canvas.y), static_cast<float>(canvas.w),
          static_cast<float>(canvas.h)},
         glm::vec4(glm::vec3(background), 1.0f));

    DrawWorld();
    // An open drop-down's list lies over everything, as a pop-up does.
    std::vector<const UiDrawItem*> open;
    // `open` below keeps pointers into this list, so it must stay unchanged until the drop-downs
    // are drawn.
    const auto items = CollectUiDrawList(engine.world());
    for (const auto& item : items) {
        DrawUiItem(item, canvas);
        auto* d = item.graphic->gameObject()->GetComponent<Dropdown>();
        // Several items may belong to one game object; just the first is kept, or its option list
        // would be drawn more than once, and a translucent one would come out denser.
        if (d && d->expanded() && d->isActiveAndEnabled() &&
            std::none_of(open.begin(), open.end(), [&](const UiDrawItem* o) { return o->graphic->gameObject() == item.graphic->gameObject(); }))
            open.push_back(&item);
    }
    // The loop leaves the clip of the last item drawn. Option lists go back to the whole canvas,
    // so the view that clips their control does not cut them.
    SetClip(canvas);
    for (const UiDrawItem* item : open)
        DrawOpenDropdown(*item->graphic->gameObject()->GetComponent<Dropdown>(), *item, item->graphic->EffectiveAlpha());
}

// Draws the shapes in the order ShapeRenderer gives for the main camera; without a main camera the
// world part of the frame stays empty.
void FrameRenderer::DrawWorld() {
    const Camera* camera = Camera::main();
    if (!camera) return;
    for (ShapeRenderer* shape : ShapeRenderer::InDrawOrder(*camera)) {
        const auto b = shape->BoundsOnScreen(*camera);
        const SDL_FRect r = map_.ToOutput(Rect::FromMinMax(b.min, b.max));
        if (!Finite(r) || r.w <= 0 || r.h <= 0) continue;
        const glm::vec4 c = shape->color();
        if (c.a <= 0) continue;
        // The picture is stretched over the shape's bounds on screen and tinted with its colour.
        // If no texture can be had, the plain shape below is drawn instead.
        if (shape->HasPicture()) {
            const auto& picture = shape->sprite()->picture();
            if (PictureTexture(picture)) {
                DrawPicture(picture, {0, 0, picture->Width(), picture->Height()}, r, c);
                continue;
            }
        }
        switch (shape->shape()) {
            case ShapeRenderer::Shape::Sphere: FillEllipse(r, c); break;
            // Half the shorter side makes the short ends full half circles: a 40x100 rect gets
            // radius 20, with 60 straight pixels between the ends.
            case ShapeRenderer::Shape::Capsule: FillRounded(r, std::min(r.w, r.h) * 0.5f, c); break;
            case ShapeRenderer::Shape::Quad:
            case ShapeRenderer::Shape::Box: {
                // The box's outline as the camera sees it, its top face lighter and
                // its rim darker, so that boxes read as solids and stay apart.
                const auto corners = shape->WorldCorners();
                std::vector<glm::vec2> all, top;
                for (size_t i = 0; i < corners.size(); ++i) {
                    const glm::vec2 p = map_.ToOutput(glm::vec2(camera->WorldToScreenPoint(corners[i])));
                    all.push_back(p);
                    // Relies on the order of WorldCorners: bit 1 of the index has to mark the
                    // corners of the top face. Of indices 0 to 7 these are 2, 3, 6 and 7.
                    if (i & 2) top.push_back(p);
                }
                // A box is convex, so its outline on screen is the hull of its projected corners,
                // whichever way it is turned; its faces need no sorting.
                const auto hull = ConvexHull(all);
                FillConvex(hull, c);
                if (shape->shape() == ShapeRenderer::Shape::Box) {
                    // A quarter of the way to white: a channel of 0.4 becomes 0.4 * 0.75 + 0.25 =
                    // 0.55. It must come after the hull, which covers the same pixels.
                    FillConvex(ConvexHull(top), glm::vec4(glm::mix(glm::vec3(c), glm::vec3(1.0f), 0.25f), c.a));
                    Outline(hull, Edge(c));
                }
                break;
            }
        }
    }
}

std::vector<glm::vec2> FrameRenderer::ConvexHull(std::vector<glm::vec2> points) {
    // Andrew's monotone chain; counter-clockwise, no repeated point.
    std::sort(points.begin(), points.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // unique removes only neighbours that are equal, so it depends on the sort above.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    // One or two distinct points have no area; they go back as they are, and FillConvex ignores
    // them.
    if (points.size() < 3) return points;
    auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::vector<glm::vec2> hull(points.size() * 2);
    size_t k = 0;
    // Left to right along one side. The last point kept is dropped while it makes no strict turn,
    // so points along a straight edge go too: for (0,0), (1,0), (2,0) the cross product is 0 and
    // the middle one is removed.
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // Back from right to left along the other side. The limit t stops this pass from removing the
    // rightmost point or anything the first pass kept before it.
    for (size_t i = points.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
        hull[k++] = points[i - 1];
    }
    // The second pass ends on the point the first began with, so that repeat is cut off. Points
    // all on one line leave just their two ends.
    hull.resize(k - 1);
    return hull;
}

// Filters out what cannot show, sets the clip that everything drawn for the item will carry, then
// chooses by type: text, image, or a flat rect for any other graphic.
void FrameRenderer::DrawUiItem(const UiDrawItem& item, const SDL_Rect& canvas) {
    if (!item.Visible()) return;
    // The effective alpha takes the place of the graphic's own colour alpha in all three branches;
    // it does not multiply it.
    const float alpha = item.graphic->EffectiveAlpha();
    if (alpha <= 0) return;
    const SDL_FRect rect = map_.ToOutput(item.screen());
    if (!Finite(rect)) return;
    SDL_Rect clip = canvas;
    if (item.clip) {
        const SDL_Rect view = Outer(map_.ToOutput(*item.clip));
        // An item whose view lies wholly off the canvas is left out here, before any text is
        // rendered for it.
        if (!SDL_IntersectRect(&canvas, &view, &clip)) return;
    }
    SetClip(clip);
    if (auto* text = dynamic_cast<const Text*>(item.graphic)) {
        DrawText(*text, item, rect, alpha);
    } else if (auto* image = dynamic_cast<const Image*>(item.graphic)) {
        DrawImage(*image, rect, alpha, ControlTint(*image));
    } else {
        glm::vec4 c = item.graphic->color();
        c.a = alpha;
        Fill(rect, c);
    }
}

// The result is multiplied into the image's colour, so white means no change; images with no
// Selectable on their own object get that too.
glm::vec4 FrameRenderer::ControlTint(const Image& image) {
    // A control's own image shows its state, as players expect: dimmed and
    // half transparent while it cannot be used, darker while pressed.
    auto* control = image.gameObject()->GetComponent<Selectable>();
    if (!control) return glm::vec4(1.0f);
    // Tested before the press, so a control that becomes unusable while held down shows as
    // unusable.
    if (!control->IsInteractable()) return {0.78f, 0.78f, 0.78f, 0.5f};
    auto* ui = UiSystem::Current();
    if (ui && ui->IsPressed(control)) return {0.78f, 0.78f, 0.78f, 1.0f};
    return glm::vec4(1.0f);
}

void FrameRenderer::DrawImage(const Image& image, const SDL_FRect& rect, float alpha, const glm::vec4& tint) {
    const float fill = image.fillAmount();
    if (fill <= 0 || rect.w <= 0 || rect.h <= 0) return;
    glm::vec4 c = image.color() * tint;
    // Replaces the alpha the line above multiplied, since the effective alpha stands for the
    // colour's own. An unusable control at alpha 1 ends at 0.5.
    c.a = alpha * tint.a;
    const auto& sprite = image.sprite();
    if (sprite && sprite->picture() && !sprite->picture()->Empty() && PictureTexture(sprite->picture())) {
        const auto& picture = sprite->picture();
        SDL_FRect area = rect;
        if (image.preserveAspect) {
            // The smaller ratio keeps the whole picture inside the rect, centred: 200x100 in a
            // 300x300 rect gives k = min(1.5, 3) = 1.5, so 300x150 placed 75 pixels down.
            const float k = std::min(rect.w / static_cast<float>(picture->Width()), rect.h / static_cast<float>(picture->Height()));
            area.w = static_cast<float>(picture->Width()) * k;
            area.h = static_cast<float>(picture->Height()) * k;
            area.x = rect.x + (rect.w - area.w) * 0.5f;
            area.y = rect.y + (rect.h - area.h) * 0.5f;
        }
        // A filled bar grows from the left.
        const SDL_FRect shown{area.x, area.y, area.w * fill, area.h};
        // The source is cut by the same share as the target, so the picture is uncovered, not
        // squeezed: at a fill of 0.25, 50 of 200 columns go into a quarter of the width. One
        // column at least, as a tiny fill would round to an empty source.
        const SDL_Rect source{0, 0, std::max(1, Px(std::round(static_cast<float>(picture->Width()) * fill))),
                              picture->Height()};
        DrawPicture(picture, source, shown, c);
        return;
    }
    Fill({rect.x, rect.y, rect.w * fill, rect.h}, c);
}

// Works in three stages: render a block in one of three ways (entry line, fitted, plain), place it
// in the rect by the alignment, then note it in texts_ and add it to the list.
void FrameRenderer::DrawText(const Text& text, const UiDrawItem& item, const SDL_FRect& rect, float alpha) {
    // Glyphs are rendered at their final size in output pixels rather than scaled afterwards: a
    // font size of 40 with item scale 1 and map scale 0.5 is rendered at 20.
    int size = Px(std::round(text.fontSize * item.frame.scale.y * map_.scale));
    if (size <= 0) return;
    // A text kept inside a rect with no room (a value held on a hidden holder) shows nothing.
    if (text.fit && (rect.w < 1 || rect.h < 1)) return;
    auto align = HorizontalOf(text.alignment);
    glm::vec4 c = text.color();
    c.a = alpha;
    DrawnText drawn{&text, rect, {}, clip_, size, size, false, false, c, nullptr};
    // An input field's text: one line from where the caret is, cut at the field's edges.
    auto* field = Ui::ControlOf<InputField>(text.gameObject());
    // Only the field's own text component counts as its entry; another text that leads to the same
    // field is laid out like ordinary text.
    drawn.entry = field && field->textComponent.Get() == &text;
    const bool caret = drawn.entry && field->isFocused();
    TextPainter::Block block;
    if (drawn.entry) {
        std::string line = text.text();
        // Works on a copy, so the component's text keeps its line breaks while the field shows
        // spaces.
        std::replace(line.begin(), line.end(), '\n', ' ');
        block = text_.Render(line, size, text.bold, 0, TextPainter::Align::Left);
    } else if (text.fit) {
        // The smallest size the fitting may go down to, never below one pixel.
        const int floor = std::max(1, Px(std::round(static_cast<float>(size) * Text::kFitFloor)));
        const auto fitted = text_.Fit(text.text(), size, floor, text.bold, text.wrap, Px(std::floor(rect.w + 0.5f)),
                                      Px(std::floor(rect.h + 0.5f)));
        size = fitted.size;
        drawn.cut = fitted.cut;
        block = text_.Render(fitted.shown, size, text.bold, 0, align);
    } else {
        // Zero means no wrapping, so a rect narrower than a pixel is raised to 1; otherwise it
        // would turn wrapping off.
        const int wrap = text.wrap ? std::max(1, Px(std::floor(rect.w))) : 0;
        block = text_.Render(text.text(), size, text.bold, wrap, align);
    }
    drawn.size = size;
    const float w = static_cast<float>(block.width), h = static_cast<float>(block.height);
    // A twelfth of the text size but at least 2 pixels: size 48 gives 4, size 20 gives 2.
    const float caretW = std::max(2.0f, static_cast<float>(size) / 12.0f);
    float x = rect.x, y = rect.y;
    if (drawn.entry && w + caretW + 1 > rect.w) {
        // Too long for the field: its end where the caret is, else its beginning.
        align = caret ? TextPainter::Align::Right : TextPainter::Align::Left;
        // Leaves room for the caret, which is drawn one pixel after the text: its right edge, x +
        // w + 1 + caretW, falls exactly on the rect's right edge.
        if (caret) x = rect.x + rect.w - w - caretW - 1;
    } else if (align == TextPainter::Align::Center) {
        x = rect.x + (rect.w - w) * 0.5f;
    } else if (align == TextPainter::Align::Right) {
        x = rect.x + rect.w - w;
    }
    const int v = VerticalOf(text.alignment);
    // With nothing rendered the block has no usable height; the font's line height still places
    // the caret of an empty focused field and gives it its size.
    const float lineH = block.surface ? h : static_cast<float>(text_.LineHeight(size, text.bold));
    if (v == 1) y = rect.y + (rect.h - lineH) * 0.5f;
    if (v == 2) y = rect.y + rect.h - lineH;
    // Taller than its rect even so: its beginning shows.
    if (text.fit && !drawn.entry && lineH > rect.h) y = rect.y;
    const SDL_Rect outer = clip_;
    if (drawn.entry) {
        SDL_Rect own = Outer(rect);
        // Returning here is fine for the clip, which has not been changed yet; the text is then
        // not noted in texts_ either.
        if (!SDL_IntersectRect(&own, &outer, &own)) return;
        SetClip(own);
        drawn.clip = own;
    }
    drawn.box = {x, y, w, h};
    drawn.glyphs = block.surface;
    // Noted even when drawTexts is off or nothing was rendered, so texts_ tells what was laid out,
    // not what was painted.
    texts_.push_back(drawn);
    if (drawTexts && block.surface) AddText(block, x, y, c);
    // The focused field's caret, after its text.
    if (drawTexts && caret) Fill({x + w + 1, y, caretW, lineH}, c);
    // Puts back the item's clip, which an entry narrowed to its own rect.
    SetClip(outer);
}

// Sizes follow the row's height: a row 60 pixels high gets text of size 27, starting 18 pixels in.
// The caller sets the clip, and the alpha is that of the item the list belongs to.
void FrameRenderer::DrawOpenDropdown(const Dropdown& dropdown, const UiDrawItem& item, float alpha) {
    const Rect control = item.screen();
    const auto& options = dropdown.options();
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        const SDL_FRect row = map_.ToOutput(OptionRow(control, i));
        const bool chosen = i == dropdown.value();
        Fill(row, chosen ? glm::vec4(0.80f, 0.88f, 1.0f, alpha) : glm::vec4(0.97f, 0.97f, 0.97f, alpha));
        DrawOp frame = Op(DrawOp::Kind::Frame, {0.55f, 0.55f, 0.55f, alpha});
        frame.rect = row;
        list_.Add(frame);
        const int size = std::max(1, Px(std::round(row.h * 0.45f)));
        const auto block = text_.Render(options[static_cast<size_t>(i)], size, false, 0, TextPainter::Align::Left);
        // An option without a rendered label still keeps its row and border, so the rows below it
        // stay in place.
        if (!block.surface) continue;
        AddText(block, row.x + row.h * 0.3f, row.y + (row.h - static_cast<float>(block.height)) * 0.5f,
                {30 / 255.0f, 30 / 255.0f, 30 / 255.0f, alpha});
    }
}

// Keeps one texture per picture, keyed by address, and returns null when there is no picture or
// SDL fails; callers then draw a plain shape. A failed conversion leaves the entry without a
// texture, so the next call tries again.
SDL_Texture* FrameRenderer::PictureTexture(const std::shared_ptr<const Picture>& picture) {
    if (!picture || picture->Empty()) return nullptr;
    auto& e = pictures_[picture.get()];
    // Marks the entry as used on every lookup, which keeps EndFrame from dropping it.
    e.lastUse = frame_;
    // The same address may now hold another picture: rebuild then.
    if (e.texture && e.picture.lock() == picture) return e.texture;
    if (e.texture) SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
    e.picture = picture;
    // The surface only borrows the picture's pixels, four bytes each with no padding between rows.
    // Creating the texture copies them, so the surface can be freed straight after.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture->Pixels().data()), picture->Width(),
                                                        picture->Height(), 32, picture->Width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    e.texture = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    // Smoothed when scaled: a drawn picture keeps its soft edges at any size.
    if (e.texture) SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    return e.texture;
}

// Takes the clip as it is at this moment, so SetClip has to come before the drawing call it is
// meant for.
DrawOp FrameRenderer::Op(DrawOp::Kind kind, const glm::vec4& rgba) const {
    DrawOp op;
    op.kind = kind;
    op.color = ToSdl(rgba);
    op.clip = clip_;
    return op;
}

void FrameRenderer::DrawPicture(const std::shared_ptr<const Picture>& picture, const SDL_Rect& source,
                                const SDL_FRect& rect, const glm::vec4& rgba) {
    DrawOp op = Op(DrawOp::Kind::Picture, rgba);
    op.rect = rect;
    op.source = source;
    op.pixels = picture.get();
    // Both callers have already had a texture for this picture, so this lookup is normally
    // answered from the cache.
    op.texture = PictureTexture(picture);
    list_.Add(op);
    list_.Keep(picture);
}

void FrameRenderer::AddText(const TextPainter::Block& block, float x, float y, const glm::vec4& rgba) {
    DrawOp op = Op(DrawOp::Kind::Text, rgba);
    // Tested after rounding to 8 bits, so a faint alpha such as 0.001 counts as nothing as well.
    // The fills below do the same.
    if (op.color.a == 0) return;
    op.rect = {x, y, static_cast<float>(block.width), static_cast<float>(block.height)};
    // Frames are compared by this address, so unchanged text counts as unchanged only while it
    // keeps the same surface. The surface must also live until the replay is over.
    op.pixels = block.surface;
    list_.Add(op);
}

void FrameRenderer::Fill(const SDL_FRect& r, const glm::vec4& rgba) {
    DrawOp op = Op(DrawOp::Kind::Fill, rgba);
    if (op.color.a == 0) return;
    op.rect = r;
    list_.Add(op);
}

// A rounded rect whose radii are half of each side: the four corners meet, and no straight edge is
// left.
void FrameRenderer::FillEllipse(const SDL_FRect& r, const glm::vec4& rgba) {
    DrawOp op = Op(DrawOp::Kind::Spans, rgba);
    if (op.color.a == 0 || r.w <= 0 || r.h <= 0) return;
    op.rect = r;
    op.radii = {r.w * 0.5f, r.h * 0.5f};
    list_.Add(op);
}

void FrameRenderer::FillRounded(const SDL_FRect& r, float radius, const glm::vec4& rgba) {
    DrawOp op = Op(DrawOp::Kind::Spans, rgba);
    if (op.color.a == 0 || r.w <= 0 || r.h <= 0) return;
    // Beyond half the shorter side, opposite corners would run into each other.
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    op.rect = r;
    op.radii = {radius, radius};
    list_.Add(op);
}

void FrameRenderer::FillConvex(const std::vector<glm::vec2>& polygon, const glm::vec4& rgba) {
    if (polygon.size() < 3) return;
    // One point that is not finite drops the whole polygon, whose bounds could not be worked out.
    for (const auto& p : polygon)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    DrawOp op = Op(DrawOp::Kind::Convex, rgba);
    if (op.color.a == 0) return;
    list_.Add(op, polygon);
}

void FrameRenderer::Outline(const std::vector<glm::vec2>& polygon, const glm::vec4& rgba) {
    if (polygon.size() < 2) return;
    std::vector<glm::vec2> closed = polygon;
    // Lines draws an open polyline, so the first point is repeated to draw the closing edge: four
    // corners become five points.
    closed.push_back(polygon.front());
    list_.Add(Op(DrawOp::Kind::Lines, rgba), closed);
}

// ---- Drawing the list ----

void FrameRenderer::Replay(const SDL_Rect& region) {
    // Goes through the list in recorded order, because translucent operations blend over what
    // earlier ones left. Bounds already lie inside the operation's clip and the output, so cutting
    // them to the region is all the pixel loops need.
    for (const DrawOp& op : list_.ops()) {
        SDL_Rect clip;
        if (!SDL_IntersectRect(&op.bounds, &region, &clip)) continue;
        // An operation's pixels inside `clip` are those it draws with its own clip.
        switch (op.kind) {
            case DrawOp::Kind::Fill: FillAll({op.rect}, op.color, clip); break;
            case DrawOp::Kind::Spans: FillSpans(op.rect, op.radii, op.color, clip); break;
            case DrawOp::Kind::Convex: FillPolygon(list_.points(op), op.count, op.color, clip); break;
            case DrawOp::Kind::Text:
                BlitText(static_cast<const SDL_Surface*>(op.pixels), op.rect.x, op.rect.y, op.color, clip);
                break;
            case DrawOp::Kind::Lines:
            case DrawOp::Kind::Frame:
            case DrawOp::Kind::Picture:
                // Wholly inside the region, the operation can be drawn directly, as it touches
                // nothing outside. Otherwise only its part in the region may reach the surface.
                if (Inside(op.bounds, region))
                    RunSdl(op);
                else
                    RunSdlInside(op, clip);
                break;
        }
    }
}

void FrameRenderer::SetSdlColor(const SDL_Color& c) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    // An opaque colour needs no blending.
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void FrameRenderer::RunSdl(const DrawOp& op) {
    // The operation's own clip, not the region's: RunSdlInside relies on this to get the same
    // pixels as a whole drawing would.
    SDL_RenderSetClipRect(renderer_, &op.clip);
    switch (op.kind) {
        case DrawOp::Kind::Lines: {
            std::vector<SDL_FPoint> points;
            for (uint32_t i = 0; i < op.count; ++i) points.push_back({list_.points(op)[i].x, list_.points(op)[i].y});
            SetSdlColor(op.color);
            SDL_RenderDrawLinesF(renderer_, points.data(), static_cast<int>(points.size()));
            break;
        }
        case DrawOp::Kind::Frame:
            SetSdlColor(op.color);
            SDL_RenderDrawRectF(renderer_, &op.rect);
            break;
        case DrawOp::Kind::Picture:
            // Tint and alpha are kept on the texture, which other operations may share, so they
            // are set again before each copy.
            SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
            SDL_SetTextureAlphaMod(op.texture, op.color.a);
            SDL_RenderCopyF(renderer_, op.texture, &op.source, &op.rect);
            break;
        default: break;
    }
    // SDL queues its commands. They must be carried out before the next operation writes to the
    // surface directly or RunSdlInside reads the pixels back.
    SDL_RenderFlush(renderer_);
}

void FrameRenderer::RunSdlInside(const DrawOp& op, const SDL_Rect& region) {
    // Made once and kept, with the surface's size, so that a position means the same pixel in
    // both.
    if (!scratch_)
        scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, surface_->w, surface_->h);
    if (!scratch_) {
        // No room for the copy: drawn as it is, and the next frame drawn whole.
        RunSdl(op);
        drawn_ = false;
        return;
    }
    // The byte address of the region's first pixel: with a pitch of 400, x 10 and y 2 give 2 * 400
    // + 10 * 4 = 840.
    auto* at = static_cast<uint8_t*>(surface_->pixels) + static_cast<size_t>(region.y) * surface_->pitch +
               static_cast<size_t>(region.x) * 4;
    // The copy starts from the surface's present pixels, because the operation may blend with
    // them.
    SDL_UpdateTexture(scratch_, &region, at, surface_->pitch);
    SDL_SetRenderTarget(renderer_, scratch_);
    RunSdl(op);
    // Only the region is copied back; whatever the operation drew elsewhere stays behind in the
    // scratch texture.
    SDL_RenderReadPixels(renderer_, &region, SDL_PIXELFORMAT_ARGB8888, at, surface_->pitch);
    SDL_SetRenderTarget(renderer_, nullptr);
}

// Fills straight into the surface: SDL's software blender goes pixel by
// pixel through generic code, and each of many small rects (a shape's rows)
// costs it a command; these loops are several times faster.
void FrameRenderer::FillAll(const std::vector<SDL_FRect>& rects, const SDL_Color& c, const SDL_Rect& clip) {
    if (rects.empty() || c.a == 0) return;
    // Limiting the clip to the surface once lets the loops below write without testing each pixel.
    SDL_Rect bounds{0, 0, surface_->w, surface_->h};
    SDL_IntersectRect(&bounds, &clip, &bounds);
    const uint32_t a = c.a, ia = 255 - a;
    const uint32_t sr = c.r * a, sg = c.g * a, sb = c.b * a;
    for (const SDL_FRect& f : rects) {
        // Both edges are rounded and the size taken from them, so neighbours meet without gap or
        // overlap: 0.4 to 1.6 fills pixels 0 and 1, and a rect starting at 1.6 begins at 2.
        const int fx = Px(std::round(f.x)), fy = Px(std::round(f.y));
        const SDL_Rect want{fx, fy, Px(std::round(f.x + f.w)) - fx, Px(std::round(f.y + f.h)) - fy};
        SDL_Rect area;
        if (!SDL_IntersectRect(&want, &bounds, &area)) continue;
        // Plain copies: the rects' addresses escaped, so the loop would reload them per pixel.
        const int x0 = area.x, x1 = area.x + area.w, y0 = area.y, y1 = area.y + area.h;
        auto* const pixels = static_cast<uint8_t*>(surface_->pixels);
        const size_t pitch = static_cast<size_t>(surface_->pitch);
        if (a == 255) {
            const uint32_t solid = 0xff000000u | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
            for (int y = y0; y < y1; ++y)
                std::fill_n(reinterpret_cast<uint32_t*>(pixels + static_cast<size_t>(y) * pitch) + x0, x1 - x0, solid);
            continue;
        }
        for (int y = y0; y < y1; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(pixels + static_cast<size_t>(y) * pitch);
            for (int x = x0; x < x1; ++x) {
                // Each channel is mixed in whole numbers: 100 under 200 at alpha 128 gives 100 *
                // 127 + 200 * 128 = 38300, which comes out as 150.
                const uint32_t d = row[x];
                // (v + 128) * 257 >> 16 divides by 255, rounded.
                const uint32_t r = (((d >> 16) & 255) * ia + sr + 128) * 257 >> 16;
                const uint32_t g = (((d >> 8) & 255) * ia + sg + 128) * 257 >> 16;
                const uint32_t b = ((d & 255) * ia + sb + 128) * 257 >> 16;
                // The frame is opaque from its first fill on, and stays so.
                row[x] = 0xff000000u | r << 16 | g << 8 | b;
            }
        }
    }
}

// One span a pixel row: the corners are quarter ellipses of radii rx, ry.
// Spans never overlap, so a translucent colour blends once everywhere, and
// they fill far faster than triangles rasterise.
void FrameRenderer::FillSpans(const SDL_FRect& r, glm::vec2 radii, const SDL_Color& c, const SDL_Rect& clip) {
    const float rx = radii.x, ry = radii.y;
    // Only the rows the clip has.
    const int top = std::max(clip.y, Px(std::floor(r.y))), bottom = std::min(clip.y + clip.h, Px(std::ceil(r.y + r.h)));
    // FillPolygon uses this buffer too; it is emptied and filled anew for each shape, and keeps
    // its storage between them.
    spans_.clear();
    for (int y = top; y < bottom; ++y) {
        // The first and last rows may be covered in part. FillAll rounds their edges: 3.4 to 4
        // fills row 3, while 3.6 to 4 fills nothing.
        const float row0 = std::max(static_cast<float>(y), r.y), row1 = std::min(static_cast<float>(y + 1), r.y + r.h);
        if (row1 <= row0) continue;
        const float mid = (row0 + row1) * 0.5f;
        float inset = 0;
        const float fromTop = mid - r.y, fromBottom = r.y + r.h - mid;
        const float d = std::min(fromTop, fromBottom);
        if (ry > 0 && d < ry) {
            // t runs from 0 where the corner begins to 1 at the shape's edge. With both radii 10
            // and d = 2, t is 0.8, the root is 0.6 and the inset is 4.
            const float t = (ry - d) / ry;
            inset = rx * (1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t)));
        }
        if (r.w - 2 * inset <= 0) continue;
        spans_.push_back({r.x + inset, row0, r.w - 2 * inset, row1 - row0});
    }
    FillAll(spans_, c, clip);
}

void FrameRenderer::FillPolygon(const glm::vec2* polygon, size_t count, const SDL_Color& c, const SDL_Rect& clip) {
    // Reads the first point at once, so count must not be zero; FillConvex lets through only
    // polygons of three points or more.
    float top = polygon[0].y, bottom = polygon[0].y;
    for (size_t i = 0; i < count; ++i) {
        top = std::min(top, polygon[i].y);
        bottom = std::max(bottom, polygon[i].y);
    }
    // Only the rows the clip has.
    const int y0 = std::max(clip.y, Px(std::floor(top))), y1 = std::min(clip.y + clip.h, Px(std::ceil(bottom)));
    spans_.clear();
    for (int y = y0; y < y1; ++y) {
        // Where the row's centre line crosses the outline: a convex shape is one span.
        const float yc = static_cast<float>(y) + 0.5f;
        float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
        for (size_t i = 0; i < count; ++i) {
            const glm::vec2 a = polygon[i], b = polygon[(i + 1) % count];
            // One end may lie on the line, the other must be strictly past it. Level edges
            // therefore never match, and the division below cannot be by zero.
            if ((a.y <= yc && b.y > yc) || (b.y <= yc && a.y > yc)) {
                // For an edge from (10, 0) to (20, 10) and a centre line at 2.5, x is 10 + 0.25 *
                // 10 = 12.5.
                const float x = a.x + (yc - a.y) / (b.y - a.y) * (b.x - a.x);
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
        }
        // A row the outline never crosses keeps lo above hi from the starting values and is
        // skipped.
        if (hi > lo) spans_.push_back({std::round(lo), static_cast<float>(y), std::round(hi) - std::round(lo), 1.0f});
    }
    FillAll(spans_, c, clip);
}

// The white text's coverage, tinted and blended straight into the surface:
// SDL's modulated blit takes its slow generic path.
void FrameRenderer::BlitText(const SDL_Surface* src, float x, float y, const SDL_Color& c, const SDL_Rect& clip) {
    SDL_Rect bounds{0, 0, surface_->w, surface_->h};
    SDL_IntersectRect(&bounds, &clip, &bounds);
    // Rounded the same way as the bounds in DrawList::Add, so the pixels written are the ones the
    // list compares.
    const SDL_Rect want{Px(std::round(x)), Px(std::round(y)), src->w, src->h};
    SDL_Rect area;
    if (!SDL_IntersectRect(&want, &bounds, &area)) return;
    // ox and oy keep the text's corner before clipping: a text at x -5 starts at surface column 0
    // with its own column 5.
    const int x0 = area.x, x1 = area.x + area.w, y0 = area.y, y1 = area.y + area.h, ox = want.x, oy = want.y;
    const uint32_t alpha = c.a, cr = c.r, cg = c.g, cb = c.b;
    auto* const dstPixels = static_cast<uint8_t*>(surface_->pixels);
    const auto* const srcPixels = static_cast<const uint8_t*>(src->pixels);
    const size_t dstPitch = static_cast<size_t>(surface_->pitch), srcPitch = static_cast<size_t>(src->pitch);
    for (int yy = y0; yy < y1; ++yy) {
        auto* d = reinterpret_cast<uint32_t*>(dstPixels + static_cast<size_t>(yy) * dstPitch);
        const auto* sp = reinterpret_cast<const uint32_t*>(srcPixels + static_cast<size_t>(yy - oy) * srcPitch);
        for (int xx = x0; xx < x1; ++xx) {
            // The glyph's alpha times the colour's, again divided by 255: 128 with 128 gives 64.
            // The glyph's own colour is not read.
            const uint32_t cover = ((sp[xx - ox] >> 24) * alpha + 128) * 257 >> 16;
            if (cover == 0) continue;
            const uint32_t inv = 255 - cover, v = d[xx];
            const uint32_t r = (((v >> 16) & 255) * inv + cr * cover + 128) * 257 >> 16;
            const uint32_t g = (((v >> 8) & 255) * inv + cg * cover + 128) * 257 >> 16;
            const uint32_t b = ((v & 255) * inv + cb * cover + 128) * 257 >> 16;
            d[xx] = 0xff000000u | r << 16 | g << 8 | b;
        }
    }
}

void FrameRenderer::EndFrame() {
    ++frame_;
    // Comes after the replay, as the recorded operations point at surfaces that text_ supplied.
    text_.EndFrame();
    if (frame_ % 60 != 0) return;
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        // Looked at every 60 frames, so an unused texture goes 121 to 180 frames after its last
        // use. The two lists hold the pictures they draw, so an expired one is in neither of them.
        if (frame_ - it->second.lastUse > 120 || it->second.picture.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace gw
