#pragma once
// A headless client on a test clock: the engine's standard systems, the
// game installed, recorded audio, short network time-outs, and the start
// scene loaded on the first frame.
#include <string>

#include "engine/audio/NullAudioBackend.h"
#include "engine/host/TestDriver.h"
#include "engine/root/Engine.h"

namespace gw::test {

struct GameDriverOptions {
    std::string dataDir;  // empty: preferences in memory
    std::string envFile;
    bool loadStartScene = true;
};

class GameDriver : public TestDriver {
public:
    explicit GameDriver(GameDriverOptions options = {});

    NullAudioBackend& audio() { return *audio_; }
    // Runs until `scene` is the active scene, at most `maxSeconds`.
    bool RunUntilScene(const std::string& scene, double maxSeconds = 15);

private:
    NullAudioBackend* audio_ = nullptr;
};

}  // namespace gw::test
