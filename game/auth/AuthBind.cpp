#include "game/auth/AuthBind.h"

#include <utility>

#include "engine/core/Objects.h"
#include "game/session/DatabaseManager.h"

namespace gushwell {

void AuthBind::Start() { data = gw::FindObjectOfType<DatabaseManager>(); }

void AuthBind::HandOverToken(std::string token) {
    // The binding request's task holds the loading panel from here on.
    HandOffLoadingPanel();
    if (auto* session = data.Get()) session->ReqBindGoogle(std::move(token));
}

}  // namespace gushwell
