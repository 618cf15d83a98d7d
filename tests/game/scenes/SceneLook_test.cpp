// What a player sees, over every registered scene and template, drawn as
// the window draws them: each scene as it starts, then each of its hidden
// panels shown alone, and the hidden parts inside it one at a time, then
// each template. In
// every such frame each text lies inside its rect, and the game's own
// wording fits whole (no ellipsis); with a long text in every text and
// every input, still nothing leaves its rect; and each text stands out from
// what is drawn behind it: 4.5:1, or 3:1 from 24 window pixels up (WCAG AA),
// measured on its glyphs against the same frame drawn without texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/blueprint/Blueprint.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiDrawList.h"
#include "engine/window/FrameRenderer.h"
#include "engine/window/OffscreenFrame.h"
#include "game/foundation/TutorialKeys.h"
#include "game/session/DatabaseManager.h"
#include "tests/support/GameDriver.h"

namespace {

// Drawn at the window's start size, 540 x 960, where large text (WCAG's
// 18 points) is 24 pixels tall.
constexpr int kLargeText = 24;
constexpr double kNormalRatio = 4.5, kLargeRatio = 3.0;
// A text's contrast is the one that nine in ten of its glyph pixels reach.
constexpr double kShare = 0.1;

const std::string kLongText =
    "A text from the server much longer than any panel expects: "
    "averyveryverylongmailboxname@an-exceptionally-long-domain.example.com, "
    "1,234,567,890.12 USDC, and more words after it, on and on until it cannot fit.";

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Luminance(glm::vec3 c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }
double Ratio(glm::vec3 a, glm::vec3 b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

glm::vec3 Pixel(const gw::OffscreenFrame& f, int x, int y) {
    const auto p = f.PixelAt(x, y);
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
}

bool Under(const gw::GameObject* object, const gw::GameObject* root) {
    for (; object; object = object->parent())
        if (object == root) return true;
    return false;
}

bool HasText(const gw::GameObject& node) {
    if (node.GetComponent<gw::Text>()) return true;
    for (const auto& child : node.children())
        if (HasText(*child)) return true;
    return false;
}

// Whether two elements cover much of one another (a page and the page it replaces).
bool Overlap(const gw::GameObject& a, const gw::GameObject& b) {
    auto* ra = a.GetComponent<gw::RectTransform>();
    auto* rb = b.GetComponent<gw::RectTransform>();
    if (!ra || !rb) return false;
    const gw::Rect x = ra->screenRect(), y = rb->screenRect(), both = x.Intersect(y);
    const float smaller = std::min(x.width * x.height, y.width * y.height);
    return smaller > 0 && both.width * both.height > smaller / 2;
}

size_t Descendants(const gw::GameObject& node) {
    size_t n = node.children().size();
    for (const auto& child : node.children()) n += Descendants(*child);
    return n;
}

// The path with its digits left out, and its size: the timers of Plot3 and
// Plot7 are one kind of panel, the account panel of the map and of a field
// too, but the map's and a field's tutorials (named alike) are two.
std::string Kind(const gw::GameObject& node) {
    std::string kind;
    for (char c : node.Path())
        if (c < '0' || c > '9') kind += c;
    return kind + "#" + std::to_string(Descendants(node));
}

struct SceneLook : ::testing::Test {
    gw::CapturingLogSink log;
    gw::test::GameDriver driver;
    gw::OffscreenFrame frame, bare;
    std::vector<std::string> problems;
    // The panels looked at, by kind: a field scene's panels once for the family.
    std::map<std::string, bool> seen;

    SceneLook() {
        // A stored token keeps the login screen up (no server: the start-up check fails at once).
        driver.engine().preferences().SetString("auth-token", "stored-token");
        // A player who has seen the tutorials: each is looked at on its own, not over every panel.
        driver.engine().preferences().SetInt(gushwell::TutorialKeys::kMenu, 1);
        driver.engine().preferences().SetInt(gushwell::TutorialKeys::kGame, 1);
        frame.SetOutputSize(540, 960);
        bare.SetOutputSize(540, 960);
        bare.SetDrawTexts(false);
    }

    // The texts that something drawn after them covers (a panel over the
    // screen): the player does not see them, so they are not judged.
    std::set<const gw::Graphic*> Covered() {
        const auto items = gw::CollectUiDrawList(driver.engine().world());
        std::set<const gw::Graphic*> covered;
        for (size_t i = 0; i < items.size(); ++i) {
            if (!dynamic_cast<const gw::Text*>(items[i].graphic) || !items[i].Visible()) continue;
            const glm::vec2 centre = items[i].screen().center();
            for (size_t j = i + 1; j < items.size(); ++j) {
                const auto& over = items[j];
                if (dynamic_cast<const gw::Text*>(over.graphic) || !over.Visible() ||
                    over.graphic->EffectiveAlpha() < 0.05f || !over.screen().Contains(centre))
                    continue;
                covered.insert(items[i].graphic);
                break;
            }
        }
        return covered;
    }

    // Checks the texts under `root` (everything when null) in the current state, named `state`.
    void Look(const std::string& state, const gw::GameObject* root) {
        driver.Frames(24);  // entrance tweens end (0.3 s at most)
        const auto covered = Covered();
        ASSERT_TRUE(frame.Draw(driver.engine())) << frame.error();
        ASSERT_TRUE(bare.Draw(driver.engine())) << bare.error();
        // GW_SHOT_DIR keeps a picture of every state looked at.
        if (const char* dir = std::getenv("GW_SHOT_DIR")) {
            std::string file = state;
            for (char& c : file)
                if (c == '/' || c == ' ') c = '_';
            frame.WritePng(std::string(dir) + "/look-" + file + ".png");
        }
        for (const gw::DrawnText& d : frame.texts()) {
            if (!d.glyphs || (root && !Under(d.text->gameObject(), root))) continue;
            const std::string where = state + ": " + d.text->gameObject()->Path() + " \"" + d.text->text() + "\"";
            if (!Inside(d)) problems.push_back(where + " leaves its rect");
            if (d.cut) problems.push_back(where + " does not fit whole");
            if (!covered.count(d.text)) Contrast(where, d);
        }
        // Long texts everywhere: still inside.
        std::vector<std::pair<gw::Text*, std::string>> texts;
        std::vector<std::pair<gw::InputField*, std::string>> inputs;
        for (const gw::DrawnText& d : frame.texts()) {
            if (root && !Under(d.text->gameObject(), root)) continue;
            auto* text = const_cast<gw::Text*>(d.text);
            if (auto* field = gw::Ui::ControlOf<gw::InputField>(text->gameObject());
                field && field->textComponent.Get() == text) {
                inputs.emplace_back(field, field->text());
                field->SetText(kLongText);
            } else {
                texts.emplace_back(text, text->text());
                text->SetText(kLongText);
            }
        }
        driver.Frames(1);
        ASSERT_TRUE(frame.Draw(driver.engine()));
        for (const gw::DrawnText& d : frame.texts())
            if (d.glyphs && (!root || Under(d.text->gameObject(), root)) && !Inside(d))
                problems.push_back(state + ": " + d.text->gameObject()->Path() + " with a long text leaves its rect");
        for (auto& [text, was] : texts) text->SetText(was);
        for (auto& [field, was] : inputs) field->SetText(was);
    }

    static bool Inside(const gw::DrawnText& d) {
        const SDL_FRect& r = d.rect;
        if (d.entry)
            return d.clip.x >= r.x - 1 && d.clip.y >= r.y - 1 && d.clip.x + d.clip.w <= r.x + r.w + 1 &&
                   d.clip.y + d.clip.h <= r.y + r.h + 1;
        const SDL_FRect& b = d.box;
        return b.x >= r.x - 1 && b.y >= r.y - 1 && b.x + b.w <= r.x + r.w + 1 && b.y + b.h <= r.y + r.h + 1;
    }

    void Contrast(const std::string& where, const gw::DrawnText& d) {
        // A control that cannot be used may look faint.
        auto* control = gw::Ui::ControlOf<gw::Selectable>(d.text->gameObject());
        if (control && !control->IsInteractable()) return;
        const SDL_Surface* g = d.glyphs;
        const int ox = static_cast<int>(std::lround(d.box.x)), oy = static_cast<int>(std::lround(d.box.y));
        std::vector<double> ratios;
        for (int y = 0; y < g->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(g->pixels) + y * g->pitch);
            for (int x = 0; x < g->w; ++x) {
                const int px = ox + x, py = oy + y;
                if ((row[x] >> 24) < 160 || px < d.clip.x || py < d.clip.y || px >= d.clip.x + d.clip.w ||
                    py >= d.clip.y + d.clip.h || px >= bare.width() || py >= bare.height())
                    continue;
                const glm::vec3 behind = Pixel(bare, px, py);
                const glm::vec3 ink = glm::mix(behind, glm::vec3(d.color), d.color.a);
                ratios.push_back(Ratio(ink, behind));
            }
        }
        if (ratios.empty()) return;
        const size_t at = static_cast<size_t>(kShare * static_cast<double>(ratios.size()));
        std::nth_element(ratios.begin(), ratios.begin() + at, ratios.end());
        const double ratio = ratios[at], need = d.size >= kLargeText ? kLargeRatio : kNormalRatio;
        if (ratio + 1e-9 < need) {
            std::ostringstream out;
            out.precision(2);
            out << std::fixed << where << " has contrast " << ratio << ":1, needs " << need << ":1";
            problems.push_back(out.str());
        }
    }

    // The scene as it starts, then each hidden panel (under a shown object) alone, then the scene's templates.
    void Walk(const std::string& scene, bool persistent) {
        gw::SceneManager::LoadSceneAsync(scene);
        ASSERT_TRUE(driver.RunUntilScene(scene)) << scene;
        driver.Advance(2.5);  // opening transitions end
        // Without a server the session's failure panels come up: each is looked at on its own.
        if (auto* panels = gw::FindObjectByPath("DatabaseManager/SessionCanvas"))
            for (const auto& panel : panels->children()) panel->SetActive(false);
        Look(scene, nullptr);
        auto& world = driver.engine().world();
        // The hidden objects with texts under `node`'s shown ones, each shown
        // alone, and then the hidden ones inside it in turn (the pages of a
        // panel one at a time); one of a kind (a plot's timer, a shop row).
        std::function<void(gw::GameObject&)> visit = [&](gw::GameObject& node) {
            std::vector<gw::GameObject*> hidden;
            std::function<void(gw::GameObject&)> find = [&](gw::GameObject& at) {
                for (const auto& child : at.children()) {
                    if (child->activeSelf())
                        find(*child);
                    else if (child->GetComponent<gw::RectTransform>() && HasText(*child) && !seen[Kind(*child)])
                        hidden.push_back(child.get());
                }
            };
            find(node);
            for (gw::GameObject* panel : hidden) {
                if (seen[Kind(*panel)]) continue;
                seen[Kind(*panel)] = true;
                panel->SetActive(true);
                // Alone: a shown sibling in its place (the page it replaces) goes meanwhile.
                std::vector<gw::GameObject*> replaced;
                for (const auto& sibling : panel->parent()->children())
                    if (sibling.get() != panel && sibling->activeSelf() && HasText(*sibling) && Overlap(*panel, *sibling)) {
                        sibling->SetActive(false);
                        replaced.push_back(sibling.get());
                    }
                Look(scene + " " + panel->Path(), panel);
                visit(*panel);
                panel->SetActive(false);
                for (auto* sibling : replaced) sibling->SetActive(true);
            }
        };
        for (const auto& root : world.sceneRoots()) visit(*root);
        if (persistent)
            for (const auto& root : world.persistentRoots()) visit(*root);
        for (const auto& [name, host] : gw::TemplateRegistry::All()) {
            auto prefab = gw::TemplateRegistry::Find(name);
            if (host != scene || !prefab || !prefab->rect) continue;
            gw::GameObject* copy = gw::Blueprint::Instantiate(prefab, gw::FindObjectByPath("Canvas"));
            ASSERT_NE(copy, nullptr) << name;
            Look(scene + " template " + name, copy);
            gw::Destroy(copy);
            driver.Frames(1);
        }
    }
};

TEST_F(SceneLook, EveryTextFitsItsRectAndStandsOutFromWhatIsBehindIt) {
    ASSERT_TRUE(driver.RunUntilScene("LoginMenu"));
    // A player with a name: the map opens without its prompt (which is looked at as a hidden panel).
    auto* session = gushwell::DatabaseManager::instance.Get();
    ASSERT_NE(session, nullptr);
    session->username = "Tester";
    const auto scenes = driver.engine().scenes().Names();
    bool first = true;
    for (const auto& scene : scenes) {
        Walk(scene, first);
        first = false;
    }
    std::ostringstream all;
    for (const auto& p : problems) all << p << "\n";
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << all.str();
}

}  // namespace
