#pragma once
// One plot of a field and the pump that stands on it once bought: shows the
// model the record names, runs the mining countdown on the device, switches
// animation, markers, sound and worker by the pump's state, and plays the
// effect of an action the server confirmed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace gw {
class Animator;
class AudioSource;
class Image;
class ParticleSystem;
class Text;
class TweenComponent;
}  // namespace gw

namespace gushwell {

class BuyMachine;
class WorkerManager;

class MachineManager : public gw::Component {
public:
    enum class StateMine : int32_t { Mining = 0, Finished = 1, Maintenance = 2, Overhaul = 3 };

    // The record's "condition" as a state; none for any other text.
    static std::optional<StateMine> ParseCondition(std::string_view condition);
    // "1d 1h 1m", "1h 59m", "1m 1s" or "9s", chosen by the seconds rounded
    // to the millisecond; what is left of a cycle never shows a sign.
    static std::string GetRemainingTime(double seconds);

    StateMine stateMineNow = StateMine::Mining;
    int32_t indexMachine = 0;
    std::string nameMachine;
    float maintenanceFee = 0;
    float overhaulFee = 0;
    // Counted in double precision so that a long cycle does not drift.
    double playingTime = 0;
    double currenttime = 0;
    int32_t countPlaying = 0;
    int32_t overhaulMachine = 0;
    std::string envCode;
    float rewards = 0;
    gw::Ref<BuyMachine> buyMiningOil;
    gw::Ref<gw::Animator> anim;
    gw::Ref<gw::GameObject> CountdownShowObj, ClaimMoneyObj, MaintenanceObj, OverhaulObj;
    std::vector<gw::Ref<gw::GameObject>> machineObject;
    gw::Ref<gw::TweenComponent> TimerPlayPanel;
    gw::Ref<gw::Text> timeCountdown;
    gw::Ref<gw::Image> CountdownImg;
    gw::Ref<gw::ParticleSystem> claimCoin, repairSmoke;
    std::vector<gw::Ref<gw::GameObject>> posTargetWorker;
    gw::Ref<gw::GameObject> WorldPoint;
    gw::Ref<gw::AudioSource> sound;
    bool soundLoop = true;
    gw::Ref<WorkerManager> worker;

    StateMine GetStateNow() const { return stateMineNow; }
    // The pump's uid; empty (and HasPump false) while the plot holds no pump.
    const std::string& idMachine() const { return idMachine_ ? *idMachine_ : empty_; }
    bool HasPump() const { return idMachine_.has_value(); }
    // The model index of an env code, when this plot has that model.
    std::optional<size_t> ModelIndex(std::string_view code) const;

    void SetupData(std::string uid, std::string name, float reward, int32_t claimCount, int32_t claimLimit,
                   float maintenance, float overhaul, const std::string& condition, std::string env,
                   double playing, double current);
    void SetData(float reward, int32_t claimCount, int32_t claimLimit, float maintenance, float overhaul,
                 const std::string& condition, double playing, double current);
    void SetTime(double playing, double current);
    void CallbackConditionPool(std::string_view action);
    void SetCurrentTimeMinimaze(double seconds);
    void ShowCountdownObj(bool show);

    void Update() override;

private:
    void ParseConditionPool(const std::string& condition);
    void CheckConditionPool();
    void StartMining();
    void FinishPool();
    void PlaysoundProduction();
    void RefreshCountdown();

    std::optional<std::string> idMachine_;
    static inline const std::string empty_;
};

}  // namespace gushwell
