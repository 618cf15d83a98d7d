#pragma once
// The session's shared panels, over every scene: the loading panel (with
// Cancel while a Google sign-in waits on the player in the browser), the
// information panel and the failure panels, each a modal closed by its
// button, under the session's own canvas.
//
//   SessionCanvas/LoadingPanel, LoadingPanel/CancelArea/CancelButton
//   SessionCanvas/InfoPanel/Text                      (information)
//   SessionCanvas/<failure panel>/Text, CloseButton
//   SessionCanvas/ForceUpdatePanel/UpdateButton
#include "engine/blueprint/Node.h"

namespace gushwell {

class SessionPanels {
public:
    // The canvas, sorted above every scene's, with all the panels, hidden.
    static gw::Node Canvas();

    static gw::Node LoadingPanel();
    static gw::Node InfoPanel();
    static gw::Node ForceUpdatePanel();
};

}  // namespace gushwell
