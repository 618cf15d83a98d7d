#include "game/loader/LoaderPanels.h"

#include "game/loader/LoadingScene.h"
#include "game/style/Widgets.h"

namespace gushwell {

using gw::Node;
using gw::UiRect;
using namespace widget;

Node LoaderPanels::LoadingScreen() {
    return Panel("LoadingScreen", UiRect::Fill(), Palette::Transition,
                 {Label("Text", TextStyle::Body, UiRect::Centered({900, 200}), "Loading...")})
        .Hidden()
        .Into(&LoadingScene::loadingScreen);
}

}  // namespace gushwell
