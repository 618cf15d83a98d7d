#include "engine/ui/Text.h"

namespace gw {

std::optional<std::string> Text::DumpText() const {
    if (!enabled()) return std::nullopt;
    return text_;
}

}  // namespace gw
