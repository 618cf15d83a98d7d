#include "game/style/Artwork.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/media/Drawing.h"
#include "engine/media/Picture.h"
#include "game/style/Palette.h"

namespace gushwell {
namespace {

using gw::Drawing;
using V = glm::vec2;

std::shared_ptr<const gw::Sprite> Make(const std::string& name, const Drawing& d) {
    auto picture = std::make_shared<const gw::Picture>(d.ToPicture());
    return std::make_shared<const gw::Sprite>(name, glm::ivec2(d.width(), d.height()), std::move(picture));
}

// Each picture is drawn the first time it is asked for, then shared.
std::shared_ptr<const gw::Sprite> Cached(const std::string& name, Drawing (*draw)(int), int variant = 0) {
    static std::map<std::string, std::shared_ptr<const gw::Sprite>> made;
    auto& sprite = made[name];
    if (!sprite) sprite = Make(name, draw(variant));
    return sprite;
}

glm::vec4 Shade(glm::vec4 c, float k) { return {glm::vec3(c) * k, c.a}; }
glm::vec4 Lift(glm::vec4 c, float k) { return {glm::mix(glm::vec3(c), glm::vec3(1.0f), k), c.a}; }

// A pump jack in units of a 10 x 7 box whose bottom left is `origin` (pixels,
// y down), `s` pixels a unit: skid, samson post, walking beam with its
// horsehead over the wellhead, gearbox with crank and counterweight, motor.
struct JackLook {
    glm::vec4 frame, weight, skid, steel;
    int pips = 0;  // dots on the skid, one per level
    glm::vec4 pip{0.0f};
};

void Jack(Drawing& d, V origin, float s, const JackLook& look) {
    const auto at = [&](float x, float y) { return V(origin.x + x * s, origin.y - y * s); };
    const auto box = [&](float x0, float y0, float x1, float y1, glm::vec4 c, float r = 0) {
        d.Box(at(x0, y1), at(x1, y0), c, r * s);
    };
    box(0.4f, 0, 9.6f, 0.7f, look.skid, 0.15f);
    for (int i = 0; i < look.pips; ++i) d.Disc(at(2.2f + 0.75f * static_cast<float>(i), 0.35f), 0.2f * s, look.pip);
    // The wellhead and the rod that the horsehead lifts.
    box(0.45f, 0.7f, 1.15f, 1.8f, look.steel, 0.1f);
    box(0.25f, 1.3f, 1.35f, 1.55f, look.steel);
    d.Line(at(0.8f, 1.8f), at(0.8f, 4.1f), 0.14f * s, look.steel);
    // The samson post: two legs and a brace.
    const glm::vec4 post = Shade(look.frame, 0.8f);
    d.Line(at(4.2f, 0.7f), at(5.3f, 5.4f), 0.42f * s, post);
    d.Line(at(6.4f, 0.7f), at(5.3f, 5.4f), 0.42f * s, post);
    d.Line(at(4.6f, 2.4f), at(6.0f, 2.4f), 0.26f * s, post);
    // The gearbox, the crank and its counterweight, the pitman arm up to the beam.
    box(7.1f, 0.7f, 8.9f, 2.1f, Shade(look.frame, 0.7f), 0.15f);
    d.Line(at(8.0f, 2.5f), at(8.5f, 5.3f), 0.18f * s, look.steel);
    d.Polygon({at(6.9f, 2.0f), at(9.1f, 2.0f), at(8.6f, 3.5f), at(7.4f, 3.5f)}, look.weight);
    d.Disc(at(8.0f, 2.5f), 0.3f * s, look.steel);
    box(9.0f, 0.7f, 9.9f, 1.6f, look.steel, 0.12f);
    // The walking beam, and the horsehead at its end over the well.
    d.Line(at(1.3f, 5.7f), at(8.8f, 5.4f), 0.55f * s, look.frame);
    d.Polygon({at(0.35f, 6.5f), at(1.7f, 6.3f), at(1.6f, 5.0f), at(1.1f, 4.1f), at(0.5f, 4.0f), at(0.25f, 5.2f)},
              Lift(look.frame, 0.12f));
    d.Disc(at(5.3f, 5.5f), 0.28f * s, look.steel);
}

JackLook LookOf(int level) {
    level = std::clamp(level, 0, Artwork::kPumpLevels - 1);
    return {Palette::PumpFrames[level], Palette::PumpWeights[level], Palette::Concrete, Palette::Steel, level + 1,
            Palette::Ink};
}

// A light rim keeps a pump apart from the field and from a dark sheet.
constexpr glm::vec4 kPumpRim{0.96f, 0.95f, 0.90f, 0.8f};

Drawing PumpJackLand(int level) {
    Drawing d(220, 154);
    Jack(d, {10, 150}, 20, LookOf(level));
    d.Halo(2.5f, kPumpRim);
    return d;
}

Drawing PumpJackSea(int level) {
    // On a platform: a deck on three legs standing in the water.
    Drawing d(220, 196);
    const glm::vec4 deck = Palette::Deck, legs = Shade(Palette::Deck, 0.55f);
    for (float x : {30.0f, 110.0f, 190.0f}) d.Box({x - 7, 150}, {x + 7, 196}, legs, 3);
    d.Line({30, 190}, {110, 158}, 5, legs);
    d.Line({190, 190}, {110, 158}, 5, legs);
    d.Box({4, 140}, {216, 156}, deck, 4);
    JackLook look = LookOf(level);
    look.skid = Shade(Palette::Deck, 0.75f);
    Jack(d, {10, 142}, 20, look);
    d.Halo(2.5f, kPumpRim);
    return d;
}

Drawing LogoPicture(int) {
    Drawing d(256, 256);
    const V c{128, 128};
    d.Disc(c, 124, Palette::Sky);
    // The ground under the derrick, inside the disc.
    d.Shape({4, 196}, {252, 252}, [c](V p) { return p.y >= 200 && glm::distance(p, c) <= 124; }, Palette::Ground);
    d.Ring(c, 110, 124, Palette::Button);
    // The derrick: two legs, braces between them, the crown on top.
    const glm::vec4 steel = Palette::Steel;
    d.Line({78, 214}, {120, 66}, 9, steel);
    d.Line({178, 214}, {136, 66}, 9, steel);
    for (int i = 0; i < 4; ++i) {
        const float y0 = 206 - 36.0f * static_cast<float>(i), y1 = y0 - 36;
        const float half0 = 50 - 10.5f * static_cast<float>(i), half1 = half0 - 10.5f;
        d.Line({128 - half0, y0}, {128 + half1, y1}, 5, steel);
        d.Line({128 + half0, y0}, {128 - half1, y1}, 5, steel);
    }
    d.Box({112, 56}, {144, 70}, steel, 3);
    d.Box({58, 206}, {198, 218}, Palette::Steel, 4);
    // The gush: a drop of oil over the crown, and its splashes.
    const glm::vec4 oil = Palette::InkDark;
    d.Disc({128, 44}, 17, oil);
    d.Polygon({{114, 36}, {128, 8}, {142, 36}}, oil);
    d.Disc({122, 40}, 4, Lift(oil, 0.6f));
    d.Disc({96, 52}, 7, oil);
    d.Disc({160, 52}, 7, oil);
    return d;
}

// A small pump jack in one colour, as the pins and the field views show it.
void PumpSilhouette(Drawing& d, V origin, float s, glm::vec4 c) {
    Jack(d, origin, s, {c, c, c, c, 0, c});
}

Drawing PinPicture(int) {
    Drawing d(120, 150);
    const glm::vec4 rim = Palette::Steel;
    const auto drop = [](Drawing& on, float grow, glm::vec4 colour) {
        on.Disc({60, 56}, 50 + grow, colour);
        on.Polygon({{60 - 34 - grow, 92}, {60, 148 + grow * 0.5f}, {60 + 34 + grow, 92}}, colour);
    };
    drop(d, 0, rim);
    drop(d, -5, Palette::Button);
    d.Disc({60, 56}, 36, Palette::Input);
    PumpSilhouette(d, {30, 76}, 6, Palette::Steel);
    return d;
}

Drawing CoinPicture(int) {
    Drawing d(64, 64);
    const glm::vec4 gold = Palette::Gold, deep = Shade(Palette::Gold, 0.72f);
    d.Disc({32, 32}, 30, deep);
    d.Disc({32, 32}, 26, gold);
    d.Ring({32, 32}, 20, 22, deep);
    // An oil drop struck on it.
    d.Disc({32, 37}, 8, deep);
    d.Polygon({{25, 33}, {32, 19}, {39, 33}}, deep);
    return d;
}

Drawing MarkPicture(int kind) {
    const auto mark = static_cast<Artwork::Mark>(kind);
    const glm::vec4 colour = Artwork::MarkColor(mark);
    Drawing d(96, 112);
    const V c{48, 46};
    const glm::vec4 rim = Palette::Steel;
    d.Disc(c, 44, rim);
    d.Polygon({{30, 80}, {48, 110}, {66, 80}}, rim);
    d.Disc(c, 39, colour);
    d.Polygon({{36, 80}, {48, 101}, {60, 80}}, colour);
    const glm::vec4 dark = Palette::InkDark, light = Palette::Ink;
    switch (mark) {
        case Artwork::Mark::Countdown:
            // A clock face.
            d.Ring(c, 24, 29, light);
            d.Line(c, c + V(0, -18), 6, light);
            d.Line(c, c + V(13, 6), 6, light);
            break;
        case Artwork::Mark::Claim:
            // Coins to collect: an arrow down into a tray.
            d.Box({43, 18}, {53, 44}, dark, 2);
            d.Polygon({{32, 42}, {64, 42}, {48, 60}}, dark);
            d.Line({26, 56}, {26, 70}, 7, dark);
            d.Line({26, 70}, {70, 70}, 7, dark);
            d.Line({70, 70}, {70, 56}, 7, dark);
            break;
        case Artwork::Mark::Maintenance: {
            // A wrench.
            d.Line({30, 66}, {56, 40}, 11, light);
            const V head{60, 34};
            d.Shape(head - 17.0f, head + 17.0f, [head](V p) {
                const V q = p - head;
                // Its jaw: a slot opening up and to the right.
                const float along = (q.x - q.y) / std::sqrt(2.0f), across = (q.x + q.y) / std::sqrt(2.0f);
                const bool slot = along > -2 && std::abs(across) < 5.5f;
                return glm::length(q) <= 15 && !slot;
            }, light);
            break;
        }
        case Artwork::Mark::Overhaul: {
            // A gear.
            d.Shape(c - 32.0f, c + 32.0f, [c](V p) {
                const V q = p - c;
                const float r = glm::length(q), a = std::atan2(q.y, q.x);
                const float tooth = std::cos(a * 8) > 0.2f ? 29.0f : 22.0f;
                return r <= tooth && r >= 9;
            }, light);
            break;
        }
    }
    return d;
}

// A pin like the markers': a gold plus on a dark sign.
Drawing BuyHintPicture(int) {
    Drawing d(96, 112);
    const V c{48, 46};
    d.Disc(c, 44, Palette::Gold);
    d.Polygon({{30, 80}, {48, 110}, {66, 80}}, Palette::Gold);
    d.Disc(c, 38, Palette::Steel);
    d.Polygon({{37, 80}, {48, 100}, {59, 80}}, Palette::Steel);
    d.Box({42, 24}, {54, 68}, Palette::Gold, 4);
    d.Box({26, 40}, {70, 52}, Palette::Gold, 4);
    return d;
}

// The hand in a 100 x 130 picture, fingertip up, as distances from its
// outline (negative inside): the index finger, the fist with its folded
// fingers and the thumb; and its cuff.
float Segment(V p, V a, V b, float radius) {
    const V ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + t * ab)) - radius;
}

float RoundBox(V p, V lo, V hi, float radius) {
    const V c = (lo + hi) / 2.0f, half = (hi - lo) / 2.0f - radius;
    const V q = glm::abs(p - c) - half;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float HandShape(V p) {
    float d = Segment(p, {50, 14}, {50, 70}, 12);
    d = std::min(d, RoundBox(p, {24, 58}, {84, 114}, 16));
    d = std::min(d, Segment(p, {64, 64}, {76, 64}, 8));
    d = std::min(d, Segment(p, {64, 80}, {78, 80}, 8));
    d = std::min(d, Segment(p, {32, 76}, {16, 92}, 9));
    return d;
}

float CuffShape(V p) { return RoundBox(p, {28, 110}, {80, 128}, 3); }

// Light on a dark outline, so that it shows on the shade and on the field alike.
Drawing HandPicture(int up) {
    constexpr float kW = 100, kH = 130, kOutline = 4;
    Drawing d(static_cast<int>(kW), static_cast<int>(kH));
    // The hand pointing down is the same one upside down.
    const auto at = [up](V p) { return up ? p : V(p.x, kH - p.y); };
    d.Shape({0, 0}, {kW, kH}, [&](V p) { return std::min(HandShape(at(p)), CuffShape(at(p))) <= kOutline; },
            Palette::InkDark);
    d.Shape({0, 0}, {kW, kH}, [&](V p) { return HandShape(at(p)) <= 0; }, Palette::Ink);
    d.Shape({0, 0}, {kW, kH}, [&](V p) { return CuffShape(at(p)) <= 0; }, Palette::Button);
    return d;
}

}  // namespace

std::shared_ptr<const gw::Sprite> Artwork::Logo() { return Cached("logo", LogoPicture); }

std::shared_ptr<const gw::Sprite> Artwork::Pin() { return Cached("pin", PinPicture); }

std::shared_ptr<const gw::Sprite> Artwork::PumpJack(bool sea, int level) {
    level = std::clamp(level, 0, kPumpLevels - 1);
    return Cached(std::string(sea ? "pumpjack-sea-" : "pumpjack-land-") + std::to_string(level),
                  sea ? PumpJackSea : PumpJackLand, level);
}

std::shared_ptr<const gw::Sprite> Artwork::Coin() { return Cached("coin", CoinPicture); }

std::shared_ptr<const gw::Sprite> Artwork::Hand(bool up) { return Cached(up ? "hand-up" : "hand-down", HandPicture, up); }

glm::vec4 Artwork::MarkColor(Mark mark) {
    switch (mark) {
        case Mark::Countdown: return Palette::CountdownMark;
        case Mark::Claim: return Palette::ClaimMark;
        case Mark::Maintenance: return Palette::MaintenanceMark;
        case Mark::Overhaul: return Palette::OverhaulMark;
    }
    return Palette::CountdownMark;
}

std::shared_ptr<const gw::Sprite> Artwork::MarkIcon(Mark mark) {
    static const char* const kNames[] = {"mark-countdown", "mark-claim", "mark-maintenance", "mark-overhaul"};
    return Cached(kNames[static_cast<int>(mark)], MarkPicture, static_cast<int>(mark));
}

std::shared_ptr<const gw::Sprite> Artwork::BuyHint() { return Cached("buy-hint", BuyHintPicture); }

std::shared_ptr<const gw::Sprite> Artwork::FieldView(const std::string& env, glm::vec3 ground, glm::vec3 accent,
                                                     bool sea) {
    static std::map<std::string, std::shared_ptr<const gw::Sprite>> made;
    auto& sprite = made["field-" + env];
    if (sprite) return sprite;
    constexpr int kW = 320, kH = 180, kHorizon = kH / 2;
    Drawing d(kW, kH);
    for (int y = 0; y < kHorizon; ++y) {
        const glm::vec3 sky = glm::mix(glm::vec3(Palette::Sky), glm::vec3(Palette::Horizon),
                                       static_cast<float>(y) / static_cast<float>(kHorizon));
        d.Box({0, static_cast<float>(y)}, {kW, static_cast<float>(y + 1)}, glm::vec4(sky, 1));
    }
    d.Box({0, kHorizon}, {kW, kH}, glm::vec4(ground, 1));
    if (sea)
        for (int i = 0; i < 9; ++i)
            for (int j = 0; j < 6; ++j)
                d.Line({static_cast<float>(i * 40 + (j % 2) * 20), static_cast<float>(kHorizon + 12 + j * 14)},
                       {static_cast<float>(i * 40 + (j % 2) * 20 + 16), static_cast<float>(kHorizon + 12 + j * 14)}, 2,
                       glm::vec4(ground * 0.8f, 1));
    // Four structures on the horizon: pumps on land, pumps on platforms at sea.
    for (int i = 0; i < 4; ++i) {
        const float x = 14 + 80.0f * static_cast<float>(i);
        if (sea) {
            d.Box({x + 4, kHorizon - 2}, {x + 50, kHorizon + 4}, glm::vec4(accent * 0.8f, 1));
            d.Box({x + 10, kHorizon + 4}, {x + 14, kHorizon + 16}, glm::vec4(accent * 0.6f, 1));
            d.Box({x + 40, kHorizon + 4}, {x + 44, kHorizon + 16}, glm::vec4(accent * 0.6f, 1));
        }
        PumpSilhouette(d, {x, kHorizon + (sea ? -2.0f : 6.0f)}, 5.2f, glm::vec4(accent, 1));
    }
    sprite = Make("field-" + env, d);
    return sprite;
}

}  // namespace gushwell
