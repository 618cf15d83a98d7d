#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace gw {
namespace {

// Widths in ems, a little above DejaVu Sans's: its spaces, its widest
// common letters; a UTF-8 continuation byte adds nothing.
constexpr float kSpaceEm = 0.34f, kGlyphEm = 0.62f, kLineEm = 1.17f;

float WordEm(std::string_view word) {
    float em = 0;
    for (const char c : word)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) em += kGlyphEm;
    return em;
}

}  // namespace

float Text::EstimatedHeight(float width) const {
    if (!(fontSize > 0) || !(width > 0)) return 0;
    const float room = width / fontSize;
    int lines = 0;
    size_t start = 0;
    while (start <= text_.size()) {
        size_t end = text_.find('\n', start);
        if (end == std::string::npos) end = text_.size();
        const std::string_view paragraph(text_.data() + start, end - start);
        ++lines;
        float used = 0;
        size_t at = 0;
        while (at < paragraph.size()) {
            size_t stop = paragraph.find(' ', at);
            if (stop == std::string_view::npos) stop = paragraph.size();
            const float word = WordEm(paragraph.substr(at, stop - at));
            if (wrap && used > 0 && used + kSpaceEm + word > room) {
                ++lines;
                used = 0;
            }
            used += (used > 0 ? kSpaceEm : 0) + word;
            // A word wider than the line takes lines of its own.
            while (wrap && used > room) {
                ++lines;
                used -= room;
            }
            at = stop + 1;
        }
        start = end + 1;
    }
    return static_cast<float>(lines) * kLineEm * fontSize;
}

std::optional<std::string> Text::DumpText() const {
    if (!enabled()) return std::nullopt;
    return text_;
}

}  // namespace gw
