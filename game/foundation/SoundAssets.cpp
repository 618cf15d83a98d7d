#include "game/foundation/SoundAssets.h"

#include "engine/audio/AudioClipTable.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/blueprint/Blueprint.h"
#include "engine/core/GameObject.h"
#include "game/foundation/SoundManager.h"

namespace gushwell {
namespace {

struct ClipEntry {
    const char* name;
    double seconds;
    SoundManager::Clip SoundManager::*field;
};

const ClipEntry kClips[] = {
    {"Menu", 96.0, &SoundManager::menu},
    {"InGame", 120.0, &SoundManager::ingame},
    {"ButtonMainGame", 0.25, &SoundManager::ButtonMainGame},
    {"claim", 1.2, &SoundManager::claim},
    {"alert", 0.8, &SoundManager::alert},
    {"error", 0.7, &SoundManager::error},
    {"close", 0.3, &SoundManager::close},
    {"transitionIn", 1.0, &SoundManager::transitionIn},
    {"transitionOut", 1.0, &SoundManager::transitionOut},
    {"success", 1.1, &SoundManager::success},
    {"maintenance", 1.5, &SoundManager::maintenance},
    {"repair", 1.5, &SoundManager::repair},
    {"map", 0.6, &SoundManager::map},
    {"machine", 2.0, &SoundManager::machine},
    {"human", 0.5, &SoundManager::human},
};

}  // namespace

void SoundAssets::Register(gw::AudioClipTable& table) {
    for (const auto& c : kClips) table.Register(c.name, c.seconds);
}

gw::Node SoundAssets::Service() {
    return gw::Node::Named("SoundManager")
        .With<gw::AudioSource>([](gw::AudioSource& music) {
            music.SetLoop(true);
            music.SetVolume(0.5f);
        })
        .With<SoundManager>([](SoundManager& service) {
            for (const auto& c : kClips) service.*(c.field) = gw::AudioSystem::FindClip(c.name);
        })
        .Into(&SoundManager::Backsound);
}

SoundManager* SoundAssets::BuildService(gw::GameObject* parent) {
    return gw::Blueprint::Build(Service(), parent)->GetComponent<SoundManager>();
}

}  // namespace gushwell
