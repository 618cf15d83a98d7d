#pragma once
// A component that writes each lifecycle hook it receives into a shared list,
// as "name:Hook", so tests can compare the order with a table.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace gw::test {

class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>* log, std::string label = {}) : log_(log), label_(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        if (recordUpdates) Note("Update");
    }
    void LateUpdate() override {
        if (recordUpdates) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }

    int updates = 0;
    bool recordUpdates = false;

private:
    void Note(const char* hook) { log_->push_back((label_.empty() ? name() : label_) + ":" + hook); }
    std::vector<std::string>* log_;
    std::string label_;
};

}  // namespace gw::test
