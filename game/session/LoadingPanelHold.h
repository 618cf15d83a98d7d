#pragma once
// The loading panel's claim of one request task, held in the task's frame:
// when the task ends for any reason (its tail, or destroyed with the object
// that owns it, as a login scene unloading under an e-mail sign-in) the
// panel is hidden, so it never stays up with nothing in flight. A task that
// hands the panel on (a repeat after a token refresh, a chained request
// whose front shows it again) releases its claim instead.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace gushwell {

class DatabaseManager;

class LoadingPanelHold {
public:
    LoadingPanelHold() = default;
    // Claims `session`'s loading panel (nothing when `session` is null).
    explicit LoadingPanelHold(DatabaseManager* session);
    LoadingPanelHold(const LoadingPanelHold&) = delete;
    LoadingPanelHold& operator=(const LoadingPanelHold&) = delete;
    ~LoadingPanelHold();

    // Hides the panel now; the claim ends.
    void Hide();
    // Ends the claim without hiding the panel.
    void Release() { panel_.Reset(); }

private:
    gw::Ref<gw::GameObject> panel_;
};

}  // namespace gushwell
