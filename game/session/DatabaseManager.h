#pragma once
// The long-lived server session: configuration, tokens, the user record,
// balances and the shared panels; every request of the game API is one of
// its methods.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace gushwell {

class DatabaseManager : public gw::Component {
public:
    static inline gw::Ref<DatabaseManager> instance;

    // The signed-in game id; unset until a sign-in or guest mode sets it
    // (the long scene load waits for it; any text counts, the empty one too).
    std::optional<std::string> id;
};

}  // namespace gushwell
