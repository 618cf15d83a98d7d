/*
 * Builds blueprint nodes that stack themselves: small wrappers record settings that reach a
 * LayoutElement once the node's object exists, and the container builders add the
 * VerticalLayoutGroup that places the lines. Card adds up its nodes' rects while the blueprint is
 * made, whereas Modal fixes only the width and leaves its sheet to follow the lines at layout
 * time.
 */
#include "game/style/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/style/Widgets.h"

namespace gushwell::widget {
namespace {

// The node's one LayoutElement, made on the first setting.
template <class F>
Node Laid(Node node, F setting) {
    // Looking for an existing element first lets wrappers add up: FormRow's entry passes through
    // Flexible and then Row, and both flags land on one LayoutElement.
    node.parts.push_back([setting](gw::GameObject& object, gw::BuildContext&) {
        auto* element = object.GetComponent<gw::LayoutElement>();
        if (!element) element = object.AddComponent<gw::LayoutElement>();
        setting(*element);
    });
    return node;
}

// A group is one line, so its tallest child counts, not the sum; a node with neither group nor
// rect counts 0.
float HeightOf(const Node& node) {
    if (!node.group) return node.rect ? node.rect->size.y : 0;
    float tallest = 0;
    for (const auto& child : node.children) tallest = std::max(tallest, HeightOf(child));
    return tallest;
}

}  // namespace

Node Narrow(Node node, float align) {
    return Laid(std::move(node), [align](gw::LayoutElement& e) {
        e.keepWidth = true;
        e.align = align;
    });
}

Node Flexible(Node node) {
    return Laid(std::move(node), [](gw::LayoutElement& e) { e.flexibleWidth = true; });
}

Node KeepsSlot(Node node) {
    return Laid(std::move(node), [](gw::LayoutElement& e) { e.keepsSlotWhenHidden = true; });
}

Node Behind(Node node) {
    return Laid(std::move(node), [](gw::LayoutElement& e) { e.ignoreLayout = true; });
}

Node Row(std::vector<Node> nodes) {
    // Starts at 1 because the first node opens the line and the rest join it.
    for (size_t i = 1; i < nodes.size(); ++i)
        nodes[i] = Laid(std::move(nodes[i]), [](gw::LayoutElement& e) { e.sameLine = true; });
    return Node::Group(std::move(nodes));
}

Node FormRow(Node label, Node entry, float labelWidth) {
    label.rect->size.x = labelWidth;
    return Row({std::move(label), Flexible(std::move(entry))});
}

Node FormRow(Node entry, Node button) { return Row({Flexible(std::move(entry)), std::move(button)}); }

Node Gap(std::string name, float height) { return Node::Element(std::move(name), UiRect::Centered({0, height})); }

Node Column(std::string name, UiRect rect, std::vector<Node> nodes, float spacing, gw::LayoutGroup::Padding padding) {
    return Node::Element(std::move(name), rect, std::move(nodes))
        .With<gw::VerticalLayoutGroup>([spacing, padding](gw::VerticalLayoutGroup& v) {
            v.spacing = spacing;
            v.padding = padding;
        });
}

Node Card(std::string name, float width, std::vector<Node> nodes, glm::vec2 offset) {
    // Measured before the nodes are moved away, with the same kSpacing Column gets below: nodes
    // 100 and 120 high give 250, and two margins of 60 make 370.
    const float height = ColumnHeight(nodes) + 2 * kSheetMargin;
    return Column(std::move(name), UiRect::Centered({width, height}, offset), std::move(nodes), kSpacing,
                  {kSheetMargin, kSheetMargin, kSheetMargin, kSheetMargin})
        .With<gw::Image>([](gw::Image& image) { image.SetColor(Palette::Panel); });
}

float ColumnHeight(const std::vector<Node>& nodes, float spacing) {
    float height = 0;
    for (const auto& node : nodes) height += HeightOf(node);
    // The empty check keeps the unsigned size() - 1 from wrapping round.
    return height + spacing * static_cast<float>(nodes.empty() ? 0 : nodes.size() - 1);
}

Node Modal(std::string name, float width, std::vector<Node> content, ModalLook look) {
    const glm::vec2 offset = look.offset;
    std::vector<Node> children;
    // The sheet grows with the content, which stays centred on the screen
    // (moved by the offset): a longer message makes a taller sheet.
    children.push_back(Laid(Panel("Sheet", UiRect::Centered({width, 0}), Palette::Panel), [](gw::LayoutElement& e) {
        e.behindLines = true;
        e.margin = kSheetMargin;
    }));
    for (auto& node : look.overSheet) children.push_back(Behind(std::move(node)));
    for (auto& node : content) children.push_back(std::move(node));
    // For a sheet 800 wide, side is 140 + 60 = 200, which leaves the content 680: the sheet less
    // its two margins.
    const float side = (kCanvas.x - width) / 2 + kSheetMargin;
    // Adding the offset's size keeps both vertical paddings at 100 or more: an offset.y of 50
    // gives edge 150 and paddings of 100 and 200.
    const float edge = kScreenEdge + kSheetMargin + std::abs(offset.y);
    return Panel(std::move(name), UiRect::Fill(), look.backdrop, std::move(children))
        .With<gw::VerticalLayoutGroup>([side, edge, offset](gw::VerticalLayoutGroup& v) {
            v.spacing = kSpacing;
            v.padding = {side + offset.x, side - offset.x, edge - offset.y, edge + offset.y};
            v.verticalAlign = 0.5f;
        });
}

}  // namespace gushwell::widget
