#pragma once
// Layout by containers. A column stacks its nodes from its top down, each
// as tall as its own rect, the shared spacing apart (the engine's vertical
// layout group), so a node inserted moves the ones below it and nothing is
// renumbered. A row puts nodes on one line of the column, a form row is a
// label, an entry and a button on one line. A modal is the one shape of a
// panel that covers the screen: a dimmed backdrop, its sheet drawn first,
// then the column of its content (a title, the body, a row of buttons),
// every node the backdrop's own child, where scripts reach it
// ("confirmOilPanel/ConfirmBuyMachine"); the sheet is as tall as the content
// (also when a line grows while shown) and centred with it.
//
//   Modal("confirmOilPanel", 800, {
//       Heading("Title", "Buy this pump?"),
//       Row({Button("ConfirmBuyMachine", "Buy", kButton), Quiet("CancelBuyMachine", "Cancel", kButton)}),
//   });
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/blueprint/Node.h"
#include "engine/blueprint/UiRect.h"
#include "engine/ui/LayoutGroup.h"
#include "game/style/Palette.h"

namespace gushwell::widget {

using gw::Node;
using gw::UiRect;

// The reference canvas every screen is laid out on.
inline constexpr glm::vec2 kCanvas{1080, 1920};
// Between the lines of a column, and between the nodes of a row.
inline constexpr float kSpacing = 30;
// Between a sheet's edge and its content.
inline constexpr float kSheetMargin = 60;
// The least room between a modal's sheet and the screen's top or bottom.
inline constexpr float kScreenEdge = 40;

// How a node takes part in its column: its own width, placed across the
// column by `align` (0 left, 0.5 middle, 1 right); a share of what its
// row's other nodes leave; its slot kept while it is hidden; left out of the
// column, placed by its own rect (what is drawn behind the others).
Node Narrow(Node node, float align = 0.5f);
Node Flexible(Node node);
Node KeepsSlot(Node node);
Node Behind(Node node);

// Nodes on one line of a column, each its own width (or Flexible), centred
// together; no object of its own.
Node Row(std::vector<Node> nodes);
// A label of `labelWidth`, then the entry taking the rest of the line, then
// the button when there is one.
Node FormRow(Node label, Node entry, float labelWidth);
Node FormRow(Node entry, Node button);
// Empty room in a column.
Node Gap(std::string name, float height);

// An element whose nodes stack from its top, inside `padding`.
Node Column(std::string name, UiRect rect, std::vector<Node> nodes, float spacing = kSpacing,
            gw::LayoutGroup::Padding padding = {});
// A panel `width` wide (centred, moved by `offset`) as tall as its nodes,
// stacked inside its margin: a panel of a screen that covers only part of it.
Node Card(std::string name, float width, std::vector<Node> nodes, glm::vec2 offset = {0, 0});
// What a modal may change of its shape: its place, its backdrop, and what is
// drawn over its sheet and under its content (placed by their own rects).
struct ModalLook {
    glm::vec2 offset{0, 0};
    glm::vec4 backdrop = Palette::Backdrop;
    std::vector<Node> overSheet;
};
// A full-screen backdrop with a sheet `width` wide, as tall as its content,
// and the content stacked on it, centred on the screen.
Node Modal(std::string name, float width, std::vector<Node> content, ModalLook look = {});
// The height a column of these nodes takes.
float ColumnHeight(const std::vector<Node>& nodes, float spacing = kSpacing);

}  // namespace gushwell::widget
