/*
 * Keeps the shade's hole, the copied control, the hand and the card in place around one target.
 * Point stores the target and its copy, and Refresh then runs at once and again in each LateUpdate
 * while pointing, so a moving or vanishing target is followed. Refresh finds the target's
 * rectangle in pixels, from its RectTransform or through the main camera, and derives everything
 * else from it. Without a rectangle the shade closes, the copy and the hand's image go, and the
 * card rests at the bottom.
 */
#include "game/tutorial/TutorialSpotlight.h"

#include <cmath>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/root/Engine.h"
#include "engine/ui/Text.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/Camera.h"

namespace gushwell {
namespace {

using Frame = gw::RectTransform::Frame;

// A parent scaled to zero, as at the start of a pop-in, gives 0 here instead of an infinite or
// undefined position.
glm::vec2 SafeDivide(glm::vec2 a, glm::vec2 b) { return {b.x != 0 ? a.x / b.x : 0.0f, b.y != 0 ? a.y / b.y : 0.0f}; }

gw::Rect Screen() {
    auto* engine = gw::Engine::CurrentOrNull();
    auto* input = engine ? engine->input() : nullptr;
    // Without a running engine or its input there is no size to ask for, so a portrait screen of
    // 1080 by 1920 is assumed.
    if (!input) return {0, 0, 1080, 1920};
    return {0, 0, static_cast<float>(input->screenWidth()), static_cast<float>(input->screenHeight())};
}

// The world object's collider box (else its position) through the main camera.
std::optional<gw::Rect> WorldRectOf(const gw::GameObject& target) {
    const gw::Camera* camera = gw::Camera::main();
    if (!camera) return std::nullopt;
    std::vector<glm::vec3> points;
    if (auto* box = target.GetComponent<gw::BoxCollider>()) {
        const glm::vec3 half = box->size() / 2.0f;
        for (int i = 0; i < 8; ++i) {
            // The three low bits of i choose the signs: 5 is binary 101, which gives +x, -y, +z,
            // and 0 to 7 cover the eight corners.
            const glm::vec3 corner{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z};
            points.push_back(target.transform().TransformPoint(box->center() + corner));
        }
    } else {
        points.push_back(target.transform().position());
    }
    // Starts inverted so the first point sets both ends. An object without a collider has one
    // point and gives a rectangle of no size, which the margin later opens into a hole.
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (const glm::vec3& world : points) {
        const glm::vec3 p = camera->WorldToScreenPoint(world);
        // One point nearer than the near plane rejects the whole object, since a point behind the
        // camera projects to a misleading place on screen.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || p.z < camera->nearClipPlane()) return std::nullopt;
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return gw::Rect::FromMinMax(lo, hi);
}

// The copy drawn where the original is, at the original's scale, showing
// what the original shows now (a pump's timer counts on under the shade).
void KeepOver(gw::GameObject& copy, const gw::GameObject& original) {
    auto* rect = copy.GetComponent<gw::RectTransform>();
    if (!rect || !copy.parent()) return;
    const Frame of = gw::RectTransform::FrameOf(original);
    const Frame parent = gw::RectTransform::FrameOf(*copy.parent());
    // Local scale multiplies with the parent's, so an original at 2 under a parent at 0.5 needs a
    // local scale of 4.
    const glm::vec2 scale = SafeDivide(of.scale, parent.scale);
    copy.transform().SetLocalScale({scale.x, scale.y, 1.0f});
    rect->SetScreenRect(of.screen());
    const auto texts = original.GetComponentsInChildren<gw::Text>(true);
    const auto copiedTexts = copy.GetComponentsInChildren<gw::Text>(true);
    // Texts are paired by their place in the hierarchy, which holds only while both sides have the
    // same number; otherwise the copy keeps what it has. The images below follow the same rule.
    if (texts.size() == copiedTexts.size())
        for (size_t i = 0; i < texts.size(); ++i) copiedTexts[i]->SetText(texts[i]->text());
    const auto images = original.GetComponentsInChildren<gw::Image>(true);
    const auto copiedImages = copy.GetComponentsInChildren<gw::Image>(true);
    if (images.size() == copiedImages.size())
        for (size_t i = 0; i < images.size(); ++i) copiedImages[i]->SetFillAmount(images[i]->fillAmount());
}

// Places an element so that its pivot is at `screen` (pixels), its size untouched.
void PivotAt(gw::RectTransform& rect, glm::vec2 screen) {
    const gw::GameObject* parent = rect.gameObject()->parent();
    if (!parent) return;
    const Frame pf = gw::RectTransform::FrameOf(*parent);
    // Solves the layout for anchoredPosition. With centred anchors on a parent spanning -540 to
    // 540, lo and hi are both 0; a screen x of 300 with the parent's origin at 540 and scale 1
    // gives a local x of -240, and that is the result when the element has no offset.
    const glm::vec2 lo = pf.local.min() + rect.anchorMin * pf.local.size();
    const glm::vec2 hi = pf.local.min() + rect.anchorMax * pf.local.size();
    const glm::vec2 local = SafeDivide(screen - pf.origin, pf.scale);
    const glm::vec3 offset = rect.transform().localPosition();
    rect.anchoredPosition = local - glm::vec2(offset.x, offset.y) - glm::mix(lo, hi, rect.pivot);
}

void Cover(const gw::Ref<gw::RectTransform>& piece, const gw::Rect& area) {
    if (auto* p = piece.Get()) p->SetScreenRect(area);
}

}  // namespace

std::optional<gw::Rect> TutorialSpotlight::ScreenRectOf(const gw::GameObject& target) {
    if (target.IsDestroyed() || !target.activeInHierarchy()) return std::nullopt;
    if (auto* rect = target.GetComponent<gw::RectTransform>()) return rect->screenRect();
    return WorldRectOf(target);
}

bool TutorialSpotlight::OnScreen(const gw::GameObject& target) {
    const auto rect = ScreenRectOf(target);
    // The centre decides: a control partly past the edge still counts while its middle is on
    // screen.
    return rect && Screen().Contains(rect->center());
}

void TutorialSpotlight::Awake() {
    // Has to be read before the first Refresh, which overwrites y. A card laid out at -610 gives
    // 610, and later only the sign is chosen.
    if (auto* b = bubble.Get()) bubbleOffset_ = std::abs(b->anchoredPosition.y);
    Refresh();
}

void TutorialSpotlight::Point(gw::GameObject* target, gw::GameObject* copy) {
    target_ = target;
    copy_ = copy;
    // Kept apart from target_, which turns null if the object is destroyed: LateUpdate then still
    // runs and closes the hole.
    pointing_ = target != nullptr;
    Refresh();
}

void TutorialSpotlight::LateUpdate() {
    if (pointing_) Refresh();
}

void TutorialSpotlight::Refresh() {
    const Frame frame = gw::RectTransform::FrameOf(*gameObject());
    const gw::Rect screen = frame.screen();
    auto* target = target_.Get();
    std::optional<gw::Rect> hole = target ? ScreenRectOf(*target) : std::nullopt;
    // A copy shows only while its original does (a pump's timer goes when its cycle ends).
    if (auto* copy = copy_.Get()) {
        copy->SetActive(hole.has_value());
        // The hole comes from a live target, so target is not null here.
        if (hole) KeepOver(*copy, *target);
    }
    if (hole) {
        // The margin is in canvas units and the hole in pixels: 20 units at a scale of 0.5 widen
        // it by 10 pixels on each side.
        const glm::vec2 margin = frame.scale * kMargin;
        hole = gw::Rect::FromMinMax(hole->min() - margin, hole->max() + margin);
    }
    ShadeAround(hole, screen);

    // The hand and the card go where the target leaves room: below a target
    // in the upper half, above one in the lower half.
    const bool upper = !hole || hole->center().y >= screen.center().y;
    // Screen y grows upward, so on a screen 1920 high a target centred at 1500 is in the upper
    // half and the card goes to the bottom, with a negative y.
    if (auto* b = bubble.Get()) b->anchoredPosition.y = upper ? -bubbleOffset_ : bubbleOffset_;
    if (auto* image = handImage.Get()) {
        // Only the image is switched off; the hand's object stays active, so its tapping goes on
        // while the target is away.
        image->SetEnabled(hole.has_value());
        image->SetSprite(upper ? handUp : handDown);
    }
    auto* h = hand.Get();
    if (!h || !hole) return;
    const float reach = frame.scale.y * kReach;
    h->pivot = {0.5f, upper ? 1.0f : 0.0f};
    // The pivot is the hand's top edge under an upper target and its bottom edge over a lower one,
    // and it reaches a little into the hole: with the hole's lower edge at 1400 and a reach of 30,
    // the tip is at 1430.
    PivotAt(*h, {hole->center().x, upper ? hole->y + reach : hole->yMax() - reach});
}

void TutorialSpotlight::ShadeAround(const std::optional<gw::Rect>& hole, const gw::Rect& screen) {
    if (!hole) {
        // One piece covers the screen and the other three shrink to nothing, so the dimming is not
        // doubled.
        Cover(shadeTop, screen);
        for (auto* piece : {&shadeBottom, &shadeLeft, &shadeRight}) Cover(*piece, {screen.x, screen.y, 0, 0});
        return;
    }
    // The hole, kept on the screen so that the pieces never turn inside out.
    const glm::vec2 lo = glm::clamp(hole->min(), screen.min(), screen.max());
    const glm::vec2 hi = glm::clamp(hole->max(), screen.min(), screen.max());
    // Top and bottom span the full width, and left and right fill the band between them, so no two
    // overlap. For a hole from (400, 1400) to (600, 1500) on 1080 by 1920, the top covers y 1500
    // to 1920, the bottom 0 to 1400, the left x 0 to 400 and the right 600 to 1080.
    Cover(shadeTop, gw::Rect::FromMinMax({screen.x, hi.y}, screen.max()));
    Cover(shadeBottom, gw::Rect::FromMinMax(screen.min(), {screen.xMax(), lo.y}));
    Cover(shadeLeft, gw::Rect::FromMinMax({screen.x, lo.y}, {lo.x, hi.y}));
    Cover(shadeRight, gw::Rect::FromMinMax({hi.x, lo.y}, {screen.xMax(), hi.y}));
}

}  // namespace gushwell
