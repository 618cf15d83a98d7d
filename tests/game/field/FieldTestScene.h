#pragma once
// A field scene on the test clock: the sound service and the session object
// (with a field record and a signed-in id) made first, then the real scene
// "Mining <code>" built from its layout data.
#include <string>

#include "engine/blueprint/Blueprint.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/input/InputSystem.h"
#include "engine/net/JsonNode.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/SceneRegistry.h"
#include "game/field/GameManager.h"
#include "game/field/MachineManager.h"
#include "game/field/UIGameManager.h"
#include "game/foundation/SoundAssets.h"
#include "game/foundation/TutorialKeys.h"
#include "game/scenes/SessionObjects.h"
#include "game/session/DatabaseManager.h"
#include "tests/support/GameDriver.h"

namespace gw::test {

// One pump record.
inline std::string Pump(int location, const std::string& env, const std::string& condition, double current = 100,
                        double finish = 3600, const std::string& uid = "") {
    return R"({"location":)" + std::to_string(location) + R"(,"uid":")" +
           (uid.empty() ? "p-" + std::to_string(location) : uid) + R"(","name":"Jack","envCode":")" + env +
           R"(","reward":0.5,"claimCount":3,"claimLimit":1440,"maintenanceFee":25,"overhaulFee":0.25,)" +
           R"("condition":")" + condition + R"(","finishTime":)" + std::to_string(finish) +
           R"(,"currentTime":)" + std::to_string(current) + "}";
}

// `count` pumps mining far into a long cycle, on plots 0 to count - 1, of every model in turn.
inline std::string MiningPumps(int count) {
    std::string pumps;
    for (int i = 0; i < count; ++i) {
        if (i) pumps += ",";
        pumps += Pump(i, std::to_string(i % 15), "mining", 1e7, 2e7);
    }
    return pumps;
}

inline JsonNode FieldRecord(const std::string& pumps, const std::string& name = "North Field") {
    return JsonNode::Parse(R"({"uid":"f-1","name":")" + name + R"(","pump":[)" + pumps + "]}").root;
}

struct FieldTestScene {
    GameDriver driver{{.dataDir = {}, .envFile = {}, .loadStartScene = false}};
    CapturingLogSink log;
    gushwell::DatabaseManager* session = nullptr;

    // A player who has been through the field tutorial, unless `tutorialSeen`
    // is false: its shade would take every tap.
    explicit FieldTestScene(const std::string& pumps = "", const std::string& code = "3", bool guest = false,
                            bool tutorialSeen = true) {
        if (tutorialSeen) PlayerPrefs::SetInt(gushwell::TutorialKeys::kGame, 1);
        gushwell::SoundAssets::BuildService();
        session = gw::Blueprint::Build(gushwell::SessionObjects::Session())->GetComponent<gushwell::DatabaseManager>();
        driver.Frames(1);
        session->id = guest ? gushwell::DatabaseManager::kGuestId : "77";
        session->regionData = FieldRecord(pumps);
        Load(code);
    }

    void Load(const std::string& code) {
        driver.engine().scenes().LoadAsync("Mining " + code, driver.engine().timeState().frameCount);
        driver.Frames(2);
        // The opening transition covers the screen (and takes the pointer) for its 0.8 s.
        driver.Advance(1.0);
        // The account panel's unread check found no server: its panel is not what these tests look at.
        if (auto* panel = session->NetworkErrorPanel.Get()) panel->SetActive(false);
        driver.Frames(1);
    }

    gushwell::GameManager* game() const { return gushwell::GameManager::instance.Get(); }
    gushwell::UIGameManager* ui() const { return gushwell::UIGameManager::instance.Get(); }
    gushwell::MachineManager* plot(int i) const { return driver.Find<gushwell::MachineManager>("Plot" + std::to_string(i)); }
    std::string PlotPath(int i, const std::string& child) const { return "Plot" + std::to_string(i) + "/" + child; }
    bool Shown(int i, const std::string& child) const { return driver.IsActive(PlotPath(i, child)); }
    InputSystem& input() { return *driver.engine().input(); }
    size_t Played(const std::string& clip) { return driver.audio().PlayCount(clip); }
};

}  // namespace gw::test
