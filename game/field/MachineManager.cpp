/*
 * Runs one pump as a small state machine. SetupData picks the model and passes on to SetData,
 * which stores the values and then enters the state the condition names. While mining, Update
 * counts the time down and enters Finished by itself; maintenance and overhaul are entered only
 * from a condition. A confirmed action plays its effect and hides its marker but leaves the state
 * alone, so the next state has to come from new data.
 */
#include "game/field/MachineManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Animator.h"
#include "engine/world/ParticleSystem.h"
#include "game/field/GameManager.h"
#include "game/field/WorkerManager.h"
#include "game/foundation/CustomDebug.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/WholeNumber.h"

namespace gushwell {
namespace {

// An empty reference is skipped, so a plot may lack any of these objects.
void Show(const gw::Ref<gw::GameObject>& object, bool show) {
    if (auto* o = object.Get()) o->SetActive(show);
}

}  // namespace

std::optional<MachineManager::StateMine> MachineManager::ParseCondition(std::string_view condition) {
    if (condition == "mining") return StateMine::Mining;
    if (condition == "finished") return StateMine::Finished;
    if (condition == "need_maintenance") return StateMine::Maintenance;
    if (condition == "need_overhaul") return StateMine::Overhaul;
    return std::nullopt;
}

std::string MachineManager::GetRemainingTime(double seconds) {
    // Rounded to the millisecond first, so the format follows the rounded
    // value (59.9996 s is a minute). Beyond a billion seconds is no countdown.
    const double magnitude = std::isfinite(seconds) ? std::min(std::fabs(seconds), 1e12) : 0.0;
    const int64_t ms = std::llround(magnitude * 1000.0);
    const int64_t total = ms / 1000;
    const int64_t days = total / 86400, hours = total / 3600 % 24, minutes = total / 60 % 60, secs = total % 60;
    auto n = [](int64_t v) { return std::to_string(v); };
    // Smaller units are cut off, not rounded: 7199 s shows "1h 59m" and 90061 s shows "1d 1h 1m".
    if (total >= 86400) return n(days) + "d " + n(hours) + "h " + n(minutes) + "m";
    if (total >= 3600) return n(hours) + "h " + n(minutes) + "m";
    if (total >= 60) return n(minutes) + "m " + n(secs) + "s";
    return n(secs) + "s";
}

// The env code is itself the position in machineObject, so "2" names the third model. An empty
// slot counts as no model, which lets SetupData use the object without a test.
std::optional<size_t> MachineManager::ModelIndex(std::string_view code) const {
    const auto value = WholeNumber::Parse(code);
    if (!value || *value < 0 || static_cast<size_t>(*value) >= machineObject.size() ||
        !machineObject[static_cast<size_t>(*value)])
        return std::nullopt;
    return static_cast<size_t>(*value);
}

void MachineManager::SetupData(std::string uid, std::string name, float reward, int32_t claimCount,
                               int32_t claimLimit, float maintenance, float overhaul, const std::string& condition,
                               std::string env, double playing, double current) {
    if (const auto model = ModelIndex(env)) {
        gw::GameObject* object = machineObject[*model].Get();
        object->SetActive(true);
        anim = object->GetComponentInChildren<gw::Animator>(true);
    } else {
        CustomDebug::LogWarning("no pump model for env code \"" + gw::EscapeControlCharacters(env) + "\" on plot " +
                                           std::to_string(indexMachine));
    }
    // From here on HasPump is true and Update may count. The uid, envCode and anim are set before
    // SetData because entering the mining state reads the last two.
    idMachine_ = std::move(uid);
    nameMachine = std::move(name);
    envCode = std::move(env);
    SetData(reward, claimCount, claimLimit, maintenance, overhaul, condition, playing, current);
}

void MachineManager::SetData(float reward, int32_t claimCount, int32_t claimLimit, float maintenance, float overhaul,
                             const std::string& condition, double playing, double current) {
    rewards = reward;
    countPlaying = claimCount;
    overhaulMachine = claimLimit;
    maintenanceFee = maintenance;
    overhaulFee = overhaul;
    playingTime = playing;
    currenttime = current;
    // Runs the entry action even when the state stays the same, so a repeated "mining" record
    // restarts the panel's entry and asks for a worker again.
    ParseConditionPool(condition);
}

void MachineManager::SetTime(double playing, double current) {
    playingTime = playing;
    currenttime = current;
}

void MachineManager::ParseConditionPool(const std::string& condition) {
    // An unknown condition keeps the state; its entry action runs again.
    if (const auto state = ParseCondition(condition)) stateMineNow = *state;
    CheckConditionPool();
}

// These actions only bring things up. The claim, maintenance and overhaul markers are taken down
// in CallbackConditionPool, and the countdown in Update.
void MachineManager::CheckConditionPool() {
    switch (stateMineNow) {
        case StateMine::Mining: StartMining(); break;
        case StateMine::Finished: FinishPool(); break;
        case StateMine::Maintenance: Show(MaintenanceObj, true); break;
        case StateMine::Overhaul: Show(OverhaulObj, true); break;
    }
}

void MachineManager::StartMining() {
    gw::Log::Info("Mining " + std::to_string(indexMachine));
    if (auto* a = anim.Get()) a->Play("Mining");
    if (auto* panel = TimerPlayPanel.Get()) {
        panel->gameObject()->SetActive(true);
        panel->Restart("in");
    }
    if (auto* game = GameManager::instance.Get()) {
        const auto model = ModelIndex(envCode);
        // The worker's spot shares its index with the model, but the two lists may differ in
        // length. No worker may be available, so later uses test the reference.
        if (model && *model < posTargetWorker.size())
            worker = game->ReqWorkerAnim(posTargetWorker[*model]);
    }
    Show(CountdownShowObj, true);
    PlaysoundProduction();
}

void MachineManager::FinishPool() {
    if (auto* a = anim.Get()) a->Play("Idle");
    Show(ClaimMoneyObj, true);
    if (auto* s = sound.Get()) {
        // Undoes the registration made in PlaysoundProduction, so the service does not go on
        // listing a source that has stopped.
        if (auto* service = SoundManager::instance.Get()) service->RemovePlaysoundLoop(s);
        s->Stop();
    }
    if (auto* w = worker.Get()) w->StopWorkAnim();
}

void MachineManager::PlaysoundProduction() {
    auto* s = sound.Get();
    auto* service = SoundManager::instance.Get();
    if (!s || !service) return;
    s->SetClip(service->machine);
    if (soundLoop) {
        s->SetLoop(true);
        service->AddPlaysoundLoop(s);
    }
    // Muting holds back only the playback; the source already has its clip and, if it loops, its
    // place in the service's list.
    if (!service->soundIsMute) s->Play();
}

void MachineManager::Update() {
    // A vacant plot also starts out as Mining, so without the uid test it would finish a cycle it
    // never had.
    if (!idMachine_ || stateMineNow != StateMine::Mining) return;
    if (currenttime > 0) {
        currenttime -= gw::Time::deltaTime();
        RefreshCountdown();
        return;
    }
    Show(CountdownShowObj, false);
    if (auto* panel = TimerPlayPanel.Get()) panel->Restart("out");
    // Leaving Mining here makes this branch run once per cycle; the next frame returns at the top.
    stateMineNow = StateMine::Finished;
    CheckConditionPool();
}

void MachineManager::RefreshCountdown() {
    // GetRemainingTime drops the sign, so without the floor an overshoot of -2 would read as "2s".
    if (auto* text = timeCountdown.Get()) text->SetText(GetRemainingTime(std::max(0.0, currenttime)));
    // A cycle of no length shows a full bar instead of dividing by zero.
    const double share = playingTime > 0 ? (playingTime - currenttime) / playingTime : 1.0;
    // With 50 of 200 seconds left the bar is 0.75 full. The clamp covers an overshoot and a
    // remaining time longer than the cycle.
    if (auto* fill = CountdownImg.Get()) fill->SetFillAmount(static_cast<float>(std::clamp(share, 0.0, 1.0)));
}

// An action other than these three does nothing.
void MachineManager::CallbackConditionPool(std::string_view action) {
    if (action == "claim") {
        SoundManager::Play(&SoundManager::claim);
        Show(ClaimMoneyObj, false);
        if (auto* p = claimCoin.Get()) p->Play();
        auto* game = GameManager::instance.Get();
        if (game && WorldPoint) game->PlayCollectCoinAnim(WorldPoint->transform().position());
    } else if (action == "maintenance") {
        SoundManager::Play(&SoundManager::maintenance);
        Show(MaintenanceObj, false);
        if (auto* p = repairSmoke.Get()) p->Play();
    } else if (action == "overhaul") {
        SoundManager::Play(&SoundManager::repair);
        Show(OverhaulObj, false);
        if (auto* p = repairSmoke.Get()) p->Play();
    }
}

// The result may fall below zero: 30 seconds left and 120 away give -90, and the next Update of a
// mining pump finishes the cycle.
void MachineManager::SetCurrentTimeMinimaze(double seconds) { currenttime -= seconds; }

void MachineManager::ShowCountdownObj(bool show) {
    auto* panel = TimerPlayPanel.Get();
    if (!panel) return;
    if (show) {
        panel->gameObject()->SetActive(true);
        panel->Restart("in");
    } else {
        // The object stays active here, since the closing tween still has to play on it.
        panel->Restart("out");
    }
}

}  // namespace gushwell
