#pragma once
// A list of listeners called in the order they subscribed. A listener removed
// while the event is being raised is not called after its removal; one added
// meanwhile is first called by the next raise. Raising is synchronous: the
// services that own an event raise it from their Poll on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/app/Subscription.h"

namespace gw {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Listener listener) {
        auto entry = std::make_shared<Entry>(Entry{state_->nextId++, std::move(listener), true});
        state_->entries.push_back(entry);
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id = entry->id] {
            if (auto state = weak.lock()) state->Remove(id);
        });
    }

    void Invoke(Args... args) const {
        const auto state = state_;  // a listener may destroy the event's owner
        const auto entries = state->entries;
        for (const auto& entry : entries)
            if (entry->active) entry->listener(args...);
    }

    size_t listenerCount() const { return state_->entries.size(); }

private:
    struct Entry {
        uint64_t id;
        Listener listener;
        bool active;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
        uint64_t nextId = 1;
        void Remove(uint64_t id) {
            for (auto it = entries.begin(); it != entries.end(); ++it)
                if ((*it)->id == id) {
                    (*it)->active = false;
                    entries.erase(it);
                    return;
                }
        }
    };
    std::shared_ptr<State> state_;
};

}  // namespace gw
