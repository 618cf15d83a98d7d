/*
 * Connects the session's field records to the plots and back. Awake turns each pump record into a
 * call on the plot its location names, and later records and confirmed actions reach the plots
 * through the same index. The plots in turn ask here for a worker or a coin burst. A claim may
 * also start a timed barrel flight that ends by sending the truck off. Pausing stores the local
 * time, and the next focus uses it to reload the field or move the timers on.
 */
#include "game/field/GameManager.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/text/DateFormat.h"
#include "engine/time/Random.h"
#include "engine/time/WallClock.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Animator.h"
#include "game/camera/CameraManager.h"
#include "game/field/BuyMachine.h"
#include "game/field/CollectCoinsAnim.h"
#include "game/field/MachineManager.h"
#include "game/field/WorkerManager.h"
#include "game/foundation/CustomDebug.h"
#include "game/foundation/WholeNumber.h"
#include "game/loader/LoadingScene.h"
#include "game/session/DatabaseManager.h"

namespace gushwell {
namespace {

// Where the barrels of a claim start above a pump, and where they land on the truck.
constexpr glm::vec3 kBarrelOffset{0, 1.4f, -1.8f};
// The text holds whole seconds, so the time away measured from it is only good to about a second.
constexpr const char* kDateMinimazePattern = "yyyy-MM-dd HH:mm:ss";

// A whole number in range, from a JSON number or a text that is exactly one.
std::optional<int> WholeNumberOf(const gw::JsonNode& node) {
    if (node.IsString()) return WholeNumber::Parse(node.AsString());
    if (!node.IsNumber()) return std::nullopt;
    const double value = node.AsDouble();
    // The bound keeps the cast below within the range of int: 3.0 gives 3, while 3.5 and 2e9 give
    // nothing.
    if (!std::isfinite(value) || value != std::floor(value) || std::fabs(value) > 1e9) return std::nullopt;
    return static_cast<int>(value);
}

// Walks the tree with an explicit stack and leaves the root itself out. The pointers are raw, so
// use the list at once and gather it again after a wait.
std::vector<gw::GameObject*> Barrels(gw::GameObject* root) {
    std::vector<gw::GameObject*> out;
    std::vector<gw::GameObject*> open{root};
    while (!open.empty()) {
        gw::GameObject* node = open.back();
        open.pop_back();
        for (const auto& child : node->children()) {
            out.push_back(child.get());
            open.push_back(child.get());
        }
    }
    return out;
}

}  // namespace

void GameManager::Awake() {
    SceneSingleton::Awake();
    data = gw::FindObjectOfType<DatabaseManager>(true);
    if (!data) return;
    // oilActive must be filled before this runs, since every record finds its plot there. A record
    // that is skipped does not stop the ones after it.
    for (const gw::JsonNode& machine : data->regionData["pump"]) SetBuyMachine(machine);
}

MachineManager* GameManager::PlotOf(const gw::JsonNode& record, std::string_view what) {
    const auto location = WholeNumberOf(record["location"]);
    // A position in range can still hold an empty reference, which ends in the same warning as a
    // bad location.
    if (location && *location >= 0 && static_cast<size_t>(*location) < oilActive.size())
        if (auto* plot = oilActive[static_cast<size_t>(*location)].Get()) return plot;
    CustomDebug::LogWarning(std::string(what) + ": location \"" + gw::EscapeControlCharacters(record["location"].AsString()) +
                                       "\" is no plot of this field; skipped");
    return nullptr;
}

void GameManager::SetBuyMachine(const gw::JsonNode& machine) {
    auto* plot = PlotOf(machine, "pump");
    if (!plot) return;
    const std::string env = machine["envCode"].AsString();
    // Checked before anything is changed, so a record with an unknown model leaves the plot and
    // its buy spot as they were.
    if (!plot->ModelIndex(env)) {
        CustomDebug::LogWarning("pump: env code \"" + gw::EscapeControlCharacters(env) + "\" has no model; skipped");
        return;
    }
    if (plot->buyMiningOil) plot->buyMiningOil->gameObject()->SetActive(false);
    plot->gameObject()->SetActive(true);
    plot->SetupData(machine["uid"].AsString(), machine["name"].AsString(), machine["reward"].AsFloat(),
                    machine["claimCount"].AsInt(), machine["claimLimit"].AsInt(), machine["maintenanceFee"].AsFloat(),
                    machine["overhaulFee"].AsFloat(), machine["condition"].AsString(), env,
                    machine["finishTime"].AsDouble(), machine["currentTime"].AsDouble());
}

// Expects a plot that already has its pump: the uid, name and model are not touched here.
void GameManager::SetMachineData(const gw::JsonNode& machine) {
    auto* plot = PlotOf(machine, "pump data");
    if (!plot) return;
    plot->SetData(machine["reward"].AsFloat(), machine["claimCount"].AsInt(), machine["claimLimit"].AsInt(),
                  machine["maintenanceFee"].AsFloat(), machine["overhaulFee"].AsFloat(),
                  machine["condition"].AsString(), machine["finishTime"].AsDouble(), machine["currentTime"].AsDouble());
}

void GameManager::SetFieldRecord(const gw::JsonNode& field) {
    for (const gw::JsonNode& machine : field["pump"]) {
        auto* plot = PlotOf(machine, "pump");
        // HasPump is asked first because idMachine() gives empty text for a vacant plot, which an
        // empty uid in the record would match. A different uid on an occupied plot goes through
        // the full setup. Plots that the record does not mention keep their state.
        if (plot && plot->HasPump() && plot->idMachine() == machine["uid"].AsString())
            SetMachineData(machine);
        else if (plot)
            SetBuyMachine(machine);
    }
}

void GameManager::UpdateMachineCondition(const std::string& uid, const std::string& action, int32_t /*index*/) {
    // The guest posts nothing and sees nothing.
    auto* session = data.Get();
    if (!session || session->isDemo()) return;
    session->UpdateMachineCondition(uid, action);
}

void GameManager::CallbackUpdatePool(int32_t index, const std::string& action) {
    if (index < 0 || static_cast<size_t>(index) >= oilActive.size() || !oilActive[static_cast<size_t>(index)]) {
        CustomDebug::LogWarning("action for plot " + std::to_string(index) + ", which this field lacks");
        return;
    }
    MachineManager* plot = oilActive[static_cast<size_t>(index)].Get();
    plot->CallbackConditionPool(action);
    // The plot's own effect plays for every claim, but barrels appear only if the truck is idle. A
    // claim made during a trip therefore gives coins and no barrels.
    if (action == "claim" && IdleTruck()) AnimateOils(plot->transform().position() + kBarrelOffset);
}

// Empty when there is no truck or its animator is in a state other than "Idle", so callers can use
// the result as a yes or no.
gw::Ref<gw::Animator> GameManager::IdleTruck() const {
    auto* truck = truckAnim.Get();
    return truck && truck->IsInState("Idle") ? truckAnim : gw::Ref<gw::Animator>();
}

// Tests the truck itself because it can be called without going through CallbackUpdatePool. The
// flight does not trigger the truck until its last step, about 3.5 seconds later, so claims within
// that time can each start a group.
void GameManager::AnimateOils(glm::vec3 position) {
    if (!IdleTruck() || !animateOilPrefabs) return;
    gw::GameObject* group = gw::Instantiate(animateOilPrefabs, position, glm::quat(1, 0, 0, 0));
    if (!group) return;
    StartTask(StartAnimateOils(gw::Ref<gw::GameObject>(group)));
}

// The barrels scatter for 1 second, rest until 1.5, then fly for 2 more. The reference is taken by
// value and tested again after each wait, because the group may be destroyed while the task is
// suspended.
gw::Task GameManager::StartAnimateOils(gw::Ref<gw::GameObject> group) {
    if (!group) co_return;
    for (gw::GameObject* barrel : Barrels(group.Get())) {
        const float a = gw::Random::Range(-3.0f, 3.0f);
        const float b = gw::Random::Range(-3.0f, 3.0f);
        const glm::vec3 from = barrel->transform().localPosition();
        gw::Tween::MoveLocal(barrel, from + glm::vec3(a, 0, b), 1.0);
    }
    co_await gw::WaitForSeconds(1.5);
    if (!group) co_return;
    if (auto* truck = truckAnim.Get()) {
        // Read after the first wait, so the barrels head for where the truck is now. The point is
        // in world space, hence Move here and MoveLocal for the scatter.
        const glm::vec3 landing = truck->transform().position() + kBarrelOffset;
        for (gw::GameObject* barrel : Barrels(group.Get()))
            gw::Tween::Move(barrel, landing, 2.0).SetEase(gw::Ease::OutSine);
    }
    co_await gw::WaitForSeconds(2.0);
    // The wait equals the flight time, and the extra 0.3 seconds keep the barrels alive while
    // their tweens end. The truck is sent off even if the group has gone by now.
    if (auto* g = group.Get()) gw::Destroy(g, 0.3);
    if (auto* truck = truckAnim.Get()) truck->SetTrigger("Transport");
}

WorkerManager* GameManager::ReqWorkerAnim(gw::Ref<gw::GameObject> point) {
    // Dead references go first, so the code below can use each entry without a test.
    std::erase_if(workers, [](const gw::Ref<WorkerManager>& w) { return !w; });
    if (workers.empty()) return nullptr;
    for (const auto& w : workers) {
        if (!w->isWork) {
            w->WalkToTarget(point, true, 0, false);
            return w.Get();
        }
    }
    // Reached when all workers are busy: they are then pulled off their jobs in turn. With three
    // workers and a value of 2, the third is taken and the next turn is 0. The range check is
    // needed because the list may have shrunk since the last call.
    if (workerChangeNow < 0 || static_cast<size_t>(workerChangeNow) >= workers.size()) workerChangeNow = 0;
    WorkerManager* taken = workers[static_cast<size_t>(workerChangeNow)].Get();
    taken->WalkToTarget(point, true, 0, false);
    workerChangeNow = (workerChangeNow + 1) % static_cast<int32_t>(workers.size());
    return taken;
}

bool GameManager::IsPointerOverUI() const {
    // A camera drag counts as UI, so that panning across the field is not taken for a tap on a
    // pump.
    if (auto* camera = cam.Get(); camera && camera->GetIsDragCam()) return true;
    return gw::UiSystem::Current() && gw::Ui::IsPointerOverUI();
}

void GameManager::PlayCollectCoinAnim(glm::vec3 position) {
    auto* coins = collectCoinsAnim.Get();
    if (!coins) return;
    constexpr int kMinCoins = 15;
    // The random range is used only when its upper end lies above the lower one. A MaxCoinsCount
    // of 10 still asks for 15 coins.
    const int count = coins->MaxCoinsCount > kMinCoins ? gw::Random::Range(kMinCoins, coins->MaxCoinsCount) : kMinCoins;
    coins->PlayAnim(count, position);
}

void GameManager::SetTimeMachine(int32_t index, double playing, double current) {
    if (index < 0 || static_cast<size_t>(index) >= oilActive.size()) return;
    if (auto* plot = oilActive[static_cast<size_t>(index)].Get()) plot->SetTime(playing, current);
}

void GameManager::RestartScene() {
    if (auto* session = data.Get())
        session->OpenGetMiningRegion(session->regionData["uid"].AsString(), LoadingScene::GetSceneName());
}

void GameManager::OnApplicationPause(bool paused) {
    if (!paused) return;
    minimazeApp = true;
    gw::PlayerPrefs::SetString(kDateMinimazeKey, gw::DateFormat::Format(gw::Clock::LocalNow(), kDateMinimazePattern));
}

void GameManager::OnApplicationFocus(bool focused) {
    // Without the flag, a focus change that follows no pause in this run would act on a time left
    // in the preferences by an earlier one.
    if (!focused || !minimazeApp) return;
    const std::string stored = gw::PlayerPrefs::GetString(kDateMinimazeKey);
    if (stored.find_first_not_of(" \t\r\n") == std::string::npos) return;
    // Flag and key are cleared before the text is parsed, so one pause is counted at most once,
    // even when its text is no date.
    minimazeApp = false;
    gw::PlayerPrefs::DeleteKey(kDateMinimazeKey);
    const auto pausedAt = gw::DateFormat::Parse(stored);
    if (!pausedAt) {
        CustomDebug::LogWarning("the stored pause time is no date; nothing caught up");
        return;
    }
    const int64_t pausedMs = pausedAt->ToUnixMilliseconds();
    // Reads the clock anew on each call. A clock that was set back gives a negative value, which
    // meets neither branch below.
    auto secondsAway = [pausedMs] {
        return static_cast<double>(gw::Clock::LocalNow().ToUnixMilliseconds() - pausedMs) / 1000.0;
    };
    const double minutes = secondsAway() / 60.0;
    // For example, 40 seconds away changes nothing, 5 minutes take about 300 seconds off each
    // plot's timer, and 16 minutes reload the field. Exactly 15 minutes still counts as catching
    // up.
    if (minutes > kReloadMinutes) {
        RestartScene();
    } else if (minutes >= kCatchUpMinutes) {
        for (const auto& plot : oilActive)
            if (auto* p = plot.Get()) p->SetCurrentTimeMinimaze(secondsAway());
        CustomDebug::Log("Away for " + std::to_string(static_cast<int64_t>(std::llround(secondsAway()))) + " s");
    }
}

}  // namespace gushwell
