#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace gw {
namespace {

// DejaVu Sans's advances of the printable ASCII characters, in 2048ths of
// an em; any other character counts as a wide letter. Each glyph gets a
// little more for its advance's rounding to whole pixels.
constexpr short kAdvance[95] = {
    651,  821,  942,  1716, 1303, 1946, 1597, 563,  799,  799,  1024, 1716, 651,  739,  651,  690,  1303, 1303, 1303,
    1303, 1303, 1303, 1303, 1303, 1303, 1303, 690,  690,  1716, 1716, 1716, 1087, 2048, 1401, 1405, 1430, 1577, 1294,
    1178, 1589, 1540, 604,  604,  1343, 1141, 1767, 1532, 1612, 1235, 1612, 1423, 1300, 1251, 1499, 1401, 2025, 1403,
    1251, 1403, 799,  690,  799,  1716, 1024, 1024, 1255, 1300, 1126, 1300, 1260, 721,  1300, 1298, 569,  569,  1186,
    569,  1995, 1298, 1253, 1300, 1300, 842,  1067, 803,  1298, 1212, 1675, 1212, 1212, 1075, 1303, 690,  1303, 1716};
constexpr float kWideEm = 0.8f, kRoundingEm = 0.02f, kLineEm = 1.2f;

float GlyphEm(unsigned char c) {
    return (c >= 32 && c < 127 ? static_cast<float>(kAdvance[c - 32]) / 2048 : kWideEm) + kRoundingEm;
}

float WordEm(std::string_view word) {
    float em = 0;
    for (const char c : word)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) em += GlyphEm(static_cast<unsigned char>(c));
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
            if (wrap && used > 0 && used + GlyphEm(' ') + word > room) {
                ++lines;
                used = 0;
            }
            used += (used > 0 ? GlyphEm(' ') : 0) + word;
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
