#include "game/auth/AuthBind.h"

#include <utility>

#include "engine/core/Objects.h"
#include "game/session/DatabaseManager.h"

namespace gushwell {

void AuthBind::Start() { data = gw::FindObjectOfType<DatabaseManager>(); }

void AuthBind::HandOverToken(std::string token) {
    // PENDING-BIND: if (auto* session = data.Get()) session->ReqBindGoogle(std::move(token));
    (void)token;
}

}  // namespace gushwell
