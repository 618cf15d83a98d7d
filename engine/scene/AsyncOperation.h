#pragma once
// A scene load in progress. It is loaded after one frame and activates at the
// first frame where it is loaded and `allowSceneActivation` is set.
#include <cstdint>
#include <string>

#include "engine/tasks/Pollable.h"

namespace gw {

class AsyncOperation : public Pollable {
public:
    explicit AsyncOperation(std::string sceneName, int64_t startFrame, bool valid = true)
        : sceneName_(std::move(sceneName)), startFrame_(startFrame), valid_(valid) {}

    bool allowSceneActivation = true;

    bool IsDone() const override { return done_; }
    bool isDone() const { return done_; }
    // 0 while loading, 0.9 when loaded and held, 1 once active.
    float progress() const { return progress_; }
    const std::string& sceneName() const { return sceneName_; }
    // False for a scene name nobody registered: it never completes.
    bool valid() const { return valid_; }
    // Drops a load that has not activated yet, so that later loads are not held behind it.
    void Cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }

private:
    friend class SceneRegistry;
    std::string sceneName_;
    int64_t startFrame_;
    bool valid_;
    bool done_ = false;
    bool cancelled_ = false;
    float progress_ = 0;
};

}  // namespace gw
