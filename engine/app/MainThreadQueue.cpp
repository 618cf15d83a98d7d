#include "engine/app/MainThreadQueue.h"

#include <utility>

#include "engine/root/Engine.h"

namespace gw {
namespace {

int64_t CurrentFrame() {
    auto* engine = Engine::CurrentOrNull();
    return engine ? engine->timeState().frameCount : 0;
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> call) { items_.push_back({CurrentFrame(), std::move(call)}); }

void MainThreadQueue::Drain() {
    const int64_t now = CurrentFrame();
    std::deque<Item> ready;
    while (!items_.empty() && items_.front().frame < now) {
        ready.push_back(std::move(items_.front()));
        items_.pop_front();
    }
    for (auto& item : ready) item.call();
}

}  // namespace gw
