#pragma once
// The controller of an open oil field: builds the pumps from the current
// field record when created, is the field's side of the pump requests, and
// owns the scene-wide services of the pumps (workers, oil barrels to the
// truck, the coin burst, the pointer-over-UI test of every tap target) and
// the catch-up after the app was in the background.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Objects.h"
#include "engine/net/JsonNode.h"
#include "game/foundation/SceneSingleton.h"

namespace gw {
class Animator;
}

namespace gushwell {

class CameraManager;
class CollectCoinsAnim;
class DatabaseManager;
class MachineManager;
class WorkerManager;

class GameManager : public SceneSingleton<GameManager> {
public:
    static constexpr const char* kDateMinimazeKey = "DateMinimaze";
    // Away longer than this many minutes reloads the field; from one minute
    // up to it, the pump timers are moved on.
    static constexpr double kReloadMinutes = 15;
    static constexpr double kCatchUpMinutes = 1;

    gw::Ref<DatabaseManager> data;
    gw::Ref<CameraManager> cam;
    // The plots; the position in the list is the plot index, a record's `location`.
    std::vector<gw::Ref<MachineManager>> oilActive;
    gw::Ref<gw::Animator> truckAnim;
    std::vector<gw::Ref<WorkerManager>> workers;
    gw::Ref<CollectCoinsAnim> collectCoinsAnim;
    // A group of oil barrels: every object below its root is a barrel.
    gw::Template animateOilPrefabs;
    int32_t workerChangeNow = 0;
    bool minimazeApp = false;

    // The plot a record's `location` names, or none (logged) when it names no plot.
    MachineManager* PlotOf(const gw::JsonNode& record, std::string_view what);

    void SetBuyMachine(const gw::JsonNode& machine);
    void SetMachineData(const gw::JsonNode& machine);
    // The field record read again: a pump new to its plot is set up, one
    // already there takes the record's values.
    void SetFieldRecord(const gw::JsonNode& field);
    void UpdateMachineCondition(const std::string& uid, const std::string& action, int32_t index);
    void CallbackUpdatePool(int32_t index, const std::string& action);
    void AnimateOils(glm::vec3 position);
    WorkerManager* ReqWorkerAnim(gw::Ref<gw::GameObject> point);
    bool IsPointerOverUI() const;
    void PlayCollectCoinAnim(glm::vec3 position);
    void SetTimeMachine(int32_t index, double playing, double current);
    void RestartScene();

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    gw::Task StartAnimateOils(gw::Ref<gw::GameObject> group);
    gw::Ref<gw::Animator> IdleTruck() const;
};

}  // namespace gushwell
