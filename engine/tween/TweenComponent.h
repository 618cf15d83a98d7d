#pragma once
// Predefined tweens of a scene object, held by id ("in", "out", "show",
// "fadein", "fadeout", "scale"). The client only restarts a tween by id
// (rewinds it to its start and plays it) and pauses them all. Several
// definitions may share an id; they restart together. Nothing plays until
// it is restarted. The tweens die with the component.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenDefinition.h"

namespace gw {

class TweenComponent : public Component {
public:
    static constexpr bool kCopyable = true;
    TweenComponent() = default;
    // A copy holds the same definitions, none of them started.
    TweenComponent(const TweenComponent& other);
    void Add(TweenDefinition definition);
    size_t count() const { return entries_.size(); }

    // An unknown id does nothing.
    void Restart(const std::string& id);
    void PauseAll();
    bool IsPlaying(const std::string& id) const;
    // The tween of the first definition with this id once it has run (else an empty handle).
    Tween Get(const std::string& id) const;

    void OnDestroy() override;

private:
    struct Entry {
        TweenDefinition definition;
        Tween tween;
    };
    Tween Make(const TweenDefinition& d);

    std::vector<Entry> entries_;
};

}  // namespace gw
