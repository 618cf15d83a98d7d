#pragma once
// A graphic that shows a line or block of text. The object-tree dump shows
// the text while the component is enabled (a disabled text is not drawn).
#include <string>

#include "engine/ui/Graphic.h"

namespace gw {

class Text : public Graphic {
public:
    Text() = default;
    explicit Text(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    // Where the text sits in its rect.
    enum class Anchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

    float fontSize = 36;
    Anchor alignment = Anchor::MiddleCenter;
    // Long lines break at the rect's width; off, a line runs past it.
    bool wrap = true;
    bool bold = false;
    // Kept inside its rect (texts from the server may be any length): a text
    // too big for the rect is drawn smaller, down to kFitFloor of its size,
    // its lines broken between words (and inside a word wider than the rect);
    // what still does not fit ends with an ellipsis on the last line that
    // does; in a rect with no room none of it shows. The text of an input
    // field is one line instead, cut at the field's edges, its end shown
    // while the caret is there.
    bool fit = false;
    static constexpr float kFitFloor = 0.75f;

    // How tall the text is, in canvas units, when its lines break at `width`
    // at its size: an estimate from the window's font (DejaVu Sans) that errs
    // tall, so that a rect sized by it holds the text. It is the same
    // headless and in a window.
    float EstimatedHeight(float width) const;

    std::optional<std::string> DumpText() const override;

private:
    std::string text_;
};

}  // namespace gw
