#pragma once
// The field scenes, one per env code: "Mining " + env code, all built from
// one blueprint that takes the field's layout from the table beside it.
#include <string>
#include <vector>

#include "engine/blueprint/Node.h"

namespace gw {
class SceneRegistry;
}

namespace gushwell {

class MiningScene {
public:
    static constexpr const char* kPrefix = "Mining ";

    // One field's layout data.
    struct Layout {
        std::string env;
    };
    // The fields this client knows; an env code not in the table builds
    // with an empty layout.
    static const std::vector<Layout>& Layouts();
    static Layout LayoutOf(const std::string& env);

    static std::vector<gw::Node> Blueprint(const Layout& layout);
    // The family (any env code), with the table's scenes as its examples, and its templates.
    static void Register(gw::SceneRegistry& scenes);
};

}  // namespace gushwell
