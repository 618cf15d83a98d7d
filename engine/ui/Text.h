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
    // too big for the rect is drawn smaller, down to half its size, and what
    // still does not fit is cut at the rect's edges, its beginning shown.
    bool fit = false;

    std::optional<std::string> DumpText() const override;

private:
    std::string text_;
};

}  // namespace gw
