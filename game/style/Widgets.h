#pragma once
// The game's building blocks for blueprints, in the palette's look. Each
// returns a node that a panel can extend (more components, links, children):
//
//   Button("BuyMiningButton", "Buy", UiRect::Bottom(140, 40)).OnClick(&UIMainManager::BuyMiningButton)
//
// The child names ("Text", "Placeholder", "Checkmark", "Label", "Content")
// are what scripts and tests reach inside a control.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/blueprint/Node.h"
#include "engine/blueprint/UiRect.h"
#include "engine/ui/Sprite.h"
#include "engine/world/ShapeRenderer.h"
#include "game/style/Palette.h"
#include "game/style/TextStyle.h"

namespace gushwell::widget {

using gw::Node;
using gw::UiRect;

// An image filled with `color`: a panel, a sheet, a backdrop.
Node Panel(std::string name, UiRect rect, glm::vec4 color = Palette::Panel, std::vector<Node> children = {});
// A text in a style, in the middle of its rect.
Node Label(std::string name, const TextStyle& style, UiRect rect, std::string text = {});
// A number, a name or a code on one line: never wrapped, drawn smaller
// when long (the style's fitting is turned on).
Node Figure(std::string name, const TextStyle& style, UiRect rect, std::string text = {});
// A panel's title: a line of the title style.
Node Heading(std::string name, std::string text = {}, float width = 800);
// Where a picture goes: a coloured rectangle, with the sprite on it when one is given.
Node Picture(std::string name, UiRect rect, glm::vec4 color = Palette::Picture,
             std::shared_ptr<const gw::Sprite> sprite = nullptr);
// An image with a button and its label "Text", in the ink that stands out on `color`.
Node Button(std::string name, std::string label, UiRect rect, glm::vec4 color = Palette::Button);
// A button that does not lead: close, cancel, back, a switch to another panel.
Node Quiet(std::string name, std::string label, UiRect rect);
// A one-line entry with "Placeholder" and "Text" at its left; masked when `password`.
Node Input(std::string name, std::string placeholder, UiRect rect, bool password = false);
// An entry for a long code or address: its text drawn smaller as it grows,
// and kept inside the entry.
Node AddressInput(std::string name, std::string placeholder, UiRect rect);
// An on/off switch with its "Checkmark" and "Label".
Node Toggle(std::string name, std::string label, UiRect rect, bool on = false);
// A switch for a setting stored the other way round ("off" when on): its
// "Checkmark" is no part of the switch, and the controller shows it while
// the setting's thing is on.
Node ToggleOff(std::string name, std::string label, UiRect rect);
// A small button on Sheet, its label fitted: a tab, a page number, a row's copy button.
Node Tab(std::string name, std::string label, UiRect rect);
// A choice of options with its caption "Label".
Node Dropdown(std::string name, UiRect rect, std::vector<std::string> options = {});
// A small coloured mark with a text "Text" (a count, a "new").
Node Badge(std::string name, UiRect rect, std::string text = {});
// A world object drawn as a shape (the window host draws it through the main camera).
Node Solid(std::string name, gw::ShapeRenderer::Shape shape, glm::vec3 size, glm::vec4 color,
           glm::vec3 center = glm::vec3(0.0f));
// A vertical scroll list whose rows go into "Content" (stacked, `spacing` apart).
Node ScrollList(std::string name, UiRect rect, float spacing = 16);

}  // namespace gushwell::widget
