#include "game/scenes/GameScenes.h"

#include <string>
#include <vector>

#include "engine/scene/SceneRegistry.h"
#include "game/field/FieldLayout.h"
#include "game/fieldlife/FieldFigures.h"
#include "game/scenes/FieldScene.h"

namespace gushwell {

void GameScenes::Register(gw::SceneRegistry& scenes) {
    LoginMenuScene::Register(scenes);
    MapMenuScene::Register(scenes);
    // The field family: any env code; the layout table's fields are the examples the binding test builds.
    std::vector<std::string> fields;
    for (const auto& layout : FieldLayout::All()) fields.push_back(kFieldPrefix + layout.envCode);
    FieldScene::RegisterTemplates();
    scenes.RegisterPrefix(
        kFieldPrefix, [](const std::string& name) { FieldScene::Build(name); }, fields);
    FieldFigures::RegisterTemplates();
}

}  // namespace gushwell
