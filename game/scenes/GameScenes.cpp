#include "game/scenes/GameScenes.h"

namespace gushwell {

void GameScenes::Register(gw::SceneRegistry& scenes) {
    LoginMenuScene::Register(scenes);
    MapMenuScene::Register(scenes);
    MiningScene::Register(scenes);
}

}  // namespace gushwell
