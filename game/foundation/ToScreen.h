#pragma once
// Hands a result to a screen only while it exists: the call goes to the
// class's `instance` (a SceneSingleton or LongLived), and is dropped when
// there is none. State that the caller wrote before stays written.
//
//   ToScreen(&UIMainManager::SetBuilding, reply["data"]);
#include <utility>

namespace gushwell {

template <class S, class... P, class... A>
void ToScreen(void (S::*method)(P...), A&&... args) {
    if (S* screen = S::instance.Get()) (screen->*method)(std::forward<A>(args)...);
}

}  // namespace gushwell
