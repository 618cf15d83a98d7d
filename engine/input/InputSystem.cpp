#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/root/Engine.h"

namespace gw {

void InputSystem::InjectMouseMove(glm::vec2 position) { queue_.push_back({Event::Move, position}); }

void InputSystem::InjectMouseButton(int button, bool down) {
    Event e{Event::Button};
    e.id = button;
    e.down = down;
    queue_.push_back(e);
}

void InputSystem::InjectScroll(float delta) {
    Event e{Event::Scroll};
    e.delta = delta;
    queue_.push_back(e);
}

void InputSystem::InjectTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
    Event e{Event::TouchEvent, position};
    e.id = fingerId;
    e.phase = phase;
    queue_.push_back(e);
}

void InputSystem::SetScreenSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

void InputSystem::UpdateInput() {
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    scroll_ = 0;
    // Touches that ended last frame are gone; the rest stand still unless moved.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    // A press and its release in one frame both count: the release waits a frame.
    std::deque<Event> later;
    bool pressedNow[kStates] = {};
    while (!queue_.empty()) {
        Event e = queue_.front();
        queue_.pop_front();
        switch (e.kind) {
            case Event::Move: mouse_ = e.position; break;
            case Event::Scroll: scroll_ += e.delta; break;
            case Event::Button:
                if (!ValidState(e.id)) break;
                if (e.down) {
                    if (!held_[e.id]) down_[e.id] = true;
                    held_[e.id] = true;
                    pressedNow[e.id] = true;
                } else if (pressedNow[e.id]) {
                    later.push_back(e);
                } else if (held_[e.id]) {
                    held_[e.id] = false;
                    up_[e.id] = true;
                }
                break;
            case Event::TouchEvent: {
                auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.id; });
                if (it == touches_.end()) {
                    if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) break;
                    touches_.push_back({e.id, TouchPhase::Began, e.position, glm::vec2(0.0f)});
                    break;
                }
                if (it->phase == TouchPhase::Began && e.phase != TouchPhase::Began) {
                    later.push_back(e);  // let Began be seen for one frame first
                    break;
                }
                it->deltaPosition += e.position - it->position;
                it->position = e.position;
                it->phase = e.phase == TouchPhase::Began ? TouchPhase::Moved : e.phase;
                break;
            }
        }
    }
    queue_ = std::move(later);
}

InputSystem& Input::system() { return *Engine::Current().input(); }

}  // namespace gw
