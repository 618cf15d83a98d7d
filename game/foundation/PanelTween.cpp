#include "game/foundation/PanelTween.h"

#include "engine/ui/CanvasGroup.h"

namespace gushwell {

gw::Node PanelTween::FadesWhenShown(gw::Node node, float from, float to, double seconds) {
    return std::move(node)
        .With<gw::CanvasGroup>()
        .With<gw::TweenComponent>([from, to, seconds](gw::TweenComponent& t) {
            t.Add(gw::TweenDefinition::Fade("in", from, to, seconds, gw::Ease::InOutQuad));
        })
        .With<PanelTween>()
        .Into(&PanelTween::anim);
}

void PanelTween::OnEnable() {
    if (auto* a = anim.Get()) a->Restart("in");
}

// The first showing restarts "in" twice in a row (shown, then first frame),
// which plays it once from its start.
void PanelTween::Start() {
    if (auto* a = anim.Get()) a->Restart("in");
}

void PanelTween::OnDisable() {
    if (auto* a = anim.Get()) a->PauseAll();
}

}  // namespace gushwell
