#pragma once
// An object of which a scene has one, reached through its class-wide
// `instance`: a screen controller, the field controller, the scene loader.
// It publishes itself when it is created and clears `instance` when it is
// destroyed (unless another has published itself since), so "the screen
// exists" is `instance` being set.
//
//   class UIMainManager : public SceneSingleton<UIMainManager> {
//       void Awake() override { SceneSingleton::Awake(); ... }
//   };
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace gushwell {

template <class T>
class SceneSingleton : public gw::Component {
public:
    static inline gw::Ref<T> instance;

    void Awake() override { instance = Self(); }
    void OnDestroy() override {
        if (instance.Is(Self())) instance.Reset();
    }

private:
    T* Self() { return static_cast<T*>(this); }
};

}  // namespace gushwell
