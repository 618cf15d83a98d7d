#pragma once
// The rule of the long-lived objects (the session, the sound service, the
// live channel): the only live object of its class survives scene changes
// and is the class-wide `instance`; a copy (the one that the next login
// scene brings) destroys its own object, does nothing further and does not
// publish itself, so the surviving object stays `instance`. An object
// destroyed while it is `instance` leaves `instance` empty until the next
// one publishes itself.
//
//   class NetworksManager : public LongLived<NetworksManager> {
//       void Awake() override { if (!Claim()) return; ... }
//   };
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Objects.h"

namespace gushwell {

template <class T>
class LongLived : public gw::Component {
public:
    static inline gw::Ref<T> instance;

    void OnDestroy() override {
        if (!copy_ && instance.Is(Self())) instance.Reset();
    }

protected:
    // The rule, applied from the hook in which the class applies it (its
    // creation, or its first frame): true when this object is the one, which
    // then survives scene changes and is `instance`; false for a copy, whose
    // object is on its way out.
    bool Claim() {
        if (gw::CountObjectsOfType<T>() > 1) {
            copy_ = true;
            gw::Destroy(gameObject());
            return false;
        }
        gw::DontDestroyOnLoad(gameObject());
        instance = Self();
        return true;
    }
    bool IsCopy() const { return copy_; }

private:
    T* Self() { return static_cast<T*>(this); }

    bool copy_ = false;
};

}  // namespace gushwell
