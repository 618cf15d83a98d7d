#include "game/session/LoadingPanelHold.h"

#include "game/session/DatabaseManager.h"

namespace gushwell {

LoadingPanelHold::LoadingPanelHold(DatabaseManager* session) {
    if (session) panel_ = session->LoadingPanel;
}

LoadingPanelHold::~LoadingPanelHold() { Hide(); }

void LoadingPanelHold::Hide() {
    // The panel belongs to the session object: gone with it, it needs no hiding.
    if (auto* panel = panel_.Get()) panel->SetActive(false);
    panel_.Reset();
}

}  // namespace gushwell
