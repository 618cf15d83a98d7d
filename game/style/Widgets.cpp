/*
 * Builds the blueprint nodes of the game's controls, from plain panels and texts up to entries,
 * switches and scrolling lists. Each builder makes an element, adds its engine components with
 * settings from Palette and TextStyle, and nests child nodes for its texts and marks. Where a
 * component needs one of those children, Into names the component's field that the child fills.
 * The settings are lambdas run on a component later, so they capture their values by copy, and a
 * later Set can adjust what an earlier builder chose.
 */
#include "game/style/Widgets.h"

#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace gushwell::widget {
namespace {

auto Fill(glm::vec4 color) {
    return [color](gw::Image& image) { image.SetColor(color); };
}

}  // namespace

Node Panel(std::string name, UiRect rect, glm::vec4 color, std::vector<Node> children) {
    return Node::Element(std::move(name), rect, std::move(children)).With<gw::Image>(Fill(color));
}

Node Label(std::string name, const TextStyle& style, UiRect rect, std::string text) {
    // Copied so that the lambda does not hold a reference to the caller's style, which may be a
    // local one, as in Button.
    const TextStyle s = style;
    return Node::Element(std::move(name), rect).With<gw::Text>([s, text](gw::Text& t) {
        t.SetText(text);
        t.fontSize = s.size;
        t.SetColor(s.color);
        t.fit = s.fit;
        t.wrap = s.wrap;
    });
}

Node Figure(std::string name, const TextStyle& style, UiRect rect, std::string text) {
    // Set comes after Label's own settings, so one line that shrinks to fit wins over whatever the
    // style says about wrapping.
    return Label(std::move(name), style, rect, std::move(text)).Set<gw::Text>([](gw::Text& t) {
        t.wrap = false;
        t.fit = true;
    });
}

Node Heading(std::string name, std::string text, float width) {
    return Label(std::move(name), TextStyle::Title, UiRect::Centered({width, 100}), std::move(text));
}

Node Picture(std::string name, UiRect rect, glm::vec4 color, std::shared_ptr<const gw::Sprite> sprite) {
    return Node::Element(std::move(name), rect).With<gw::Image>([color, sprite](gw::Image& image) {
        image.SetColor(color);
        image.SetSprite(sprite);
    });
}

namespace {

// Its label inside a margin, so that a long one never touches the edges.
Node Pressable(std::string name, std::string label, UiRect rect, glm::vec4 color, const TextStyle& style) {
    // The label fills the button less 16 at the sides and 6 above and below, so a button 300 by
    // 100 leaves it 268 by 88.
    return Node::Element(std::move(name), rect, {Label("Text", style, UiRect::Fill(16, 6, 16, 6), std::move(label))})
        .With<gw::Image>(Fill(color))
        .With<gw::Button>();
}

}  // namespace

Node Button(std::string name, std::string label, UiRect rect, glm::vec4 color) {
    // Its label in the ink that stands out on its colour (dark on amber, light on red).
    TextStyle style = TextStyle::Button;
    // On the palette's amber the light ink has a contrast of about 2:1 and the dark one about 8:1,
    // so the dark one is taken; on the Badge red the light one wins.
    style.color = Palette::InkOn(color);
    return Pressable(std::move(name), std::move(label), rect, color, style);
}

Node Quiet(std::string name, std::string label, UiRect rect) {
    return Pressable(std::move(name), std::move(label), rect, Palette::ButtonQuiet, TextStyle::QuietButton);
}

// The placeholder and the typed text share the same insets and left anchor, so typing starts where
// the hint stood. InputField finds them through the two Into bindings, while AddressInput finds
// the second by its name "Text".
Node Input(std::string name, std::string placeholder, UiRect rect, bool password) {
    const auto atLeft = [](gw::Text& t) { t.alignment = gw::Text::Anchor::MiddleLeft; };
    return Node::Element(std::move(name), rect,
                         {
                             Label("Placeholder", TextStyle::Placeholder, UiRect::Fill(24, 0, 24, 0),
                                   std::move(placeholder))
                                 .Set<gw::Text>(atLeft)
                                 .Into(&gw::InputField::placeholder),
                             Label("Text", TextStyle::Input, UiRect::Fill(24, 0, 24, 0))
                                 .Set<gw::Text>(atLeft)
                                 .Into(&gw::InputField::textComponent),
                         })
        .With<gw::Image>(Fill(Palette::Input))
        .With<gw::InputField>([password](gw::InputField& field) {
            if (password) field.SetContentType(gw::InputField::ContentType::Password);
        });
}

// Reuses Input and then changes only the typed text to a single line that shrinks to fit; the
// placeholder keeps its wrapping. Renaming Input's "Text" child would make this change silently do
// nothing.
Node AddressInput(std::string name, std::string placeholder, UiRect rect) {
    Node entry = Input(std::move(name), std::move(placeholder), rect);
    for (auto& part : entry.children)
        if (part.name == "Text") part.Set<gw::Text>([](gw::Text& t) {
                t.wrap = false;
                t.fit = true;
            });
    return entry;
}

namespace {

// Shared by Toggle and ToggleOff. With markIsTheSwitchs the checkmark is bound as the Toggle's
// graphic; without it the mark is an ordinary child picture that the Toggle is not told about.
Node Switch(std::string name, std::string label, UiRect rect, bool markIsTheSwitchs, bool on) {
    // The mark is a square as high as the row, or 80 when the rect gives no positive height. A row
    // 60 high gets a 60 by 60 mark, and its label starts at 80, after a gap of 20.
    const float box = rect.size.y > 0 ? rect.size.y : 80;
    UiRect mark;
    // Anchors and pivot at the left middle keep the mark at the row's left edge, centred on its
    // height.
    mark.anchorMin = mark.anchorMax = mark.pivot = {0, 0.5f};
    mark.size = {box, box};
    Node check = Picture("Checkmark", mark, Palette::Button);
    // Must come before check is moved into the children below.
    if (markIsTheSwitchs) check.Into(&gw::Toggle::graphic);
    // The starting state is set without notifying, so building a switch does not look like a tap
    // to its listeners.
    return Node::Element(std::move(name), rect,
                         {
                             std::move(check),
                             Label("Label", TextStyle::Body, UiRect::Fill(box + 20, 0, 0, 0), std::move(label)),
                         })
        .With<gw::Toggle>([on](gw::Toggle& t) { t.SetIsOnWithoutNotify(on); });
}

}  // namespace

Node Toggle(std::string name, std::string label, UiRect rect, bool on) {
    return Switch(std::move(name), std::move(label), rect, true, on);
}

Node ToggleOff(std::string name, std::string label, UiRect rect) {
    return Switch(std::move(name), std::move(label), rect, false, false);
}

// Starts in the Sheet colour, the look of a tab that is not chosen; marking the chosen one is left
// to the caller.
Node Tab(std::string name, std::string label, UiRect rect) {
    return Node::Element(std::move(name), rect, {Label("Text", TextStyle::Tab, UiRect::Fill(8, 0, 8, 0), std::move(label))})
        .With<gw::Image>(Fill(Palette::Sheet))
        .With<gw::Button>();
}

// The caption starts without a text of its own and is bound as captionText, the Text in which the
// Dropdown shows its choice.
Node Dropdown(std::string name, UiRect rect, std::vector<std::string> options) {
    return Node::Element(std::move(name), rect,
                         {Label("Label", TextStyle::Input, UiRect::Fill(24, 0, 24, 0)).Into(&gw::Dropdown::captionText)})
        .With<gw::Image>(Fill(Palette::Input))
        .With<gw::Dropdown>([options](gw::Dropdown& d) { d.SetOptions(options); });
}

Node Badge(std::string name, UiRect rect, std::string text) {
    return Node::Element(std::move(name), rect, {Label("Text", TextStyle::Badge, UiRect::Fill(), std::move(text))})
        .With<gw::Image>(Fill(Palette::Badge));
}

// Made with Named instead of Element, so it takes no UiRect: a shape with its own size and centre
// rather than a box on the canvas.
Node Solid(std::string name, gw::ShapeRenderer::Shape shape, glm::vec3 size, glm::vec4 color, glm::vec3 center) {
    return Node::Named(std::move(name)).With<gw::ShapeRenderer>([=](gw::ShapeRenderer& look) {
        look.SetShape(shape)->SetSize(size)->SetColor(color)->SetCenter(center);
    });
}

// Rows belong under "Content", not under the list itself. Content starts with height 0 at the top;
// its layout group stacks the rows, the ContentSizeFitter sizes it to them, and the ScrollRect
// moves it through the content binding.
Node ScrollList(std::string name, UiRect rect, float spacing) {
    return Node::Element(std::move(name), rect,
                         {
                             Node::Element("Content", UiRect::Top(0))
                                 .With<gw::VerticalLayoutGroup>([spacing](gw::VerticalLayoutGroup& v) {
                                     v.spacing = spacing;
                                 })
                                 .With<gw::ContentSizeFitter>()
                                 .Into(&gw::ScrollRect::content),
                         })
        .With<gw::Image>(Fill(Palette::Sheet))
        .With<gw::ScrollRect>();
}

}  // namespace gushwell::widget
