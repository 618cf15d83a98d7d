#pragma once
// A small world for the world tests: an engine with the world systems, and a
// main camera at (0, 0, -10) looking down +z, orthographic with size 5 on the
// default 1080 x 1920 screen, so the screen centre looks along the z axis.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/host/TestDriver.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/Camera.h"
#include "engine/world/SphereCollider.h"
#include "engine/world/WorldSystem.h"

namespace gw::test {

struct WorldScene {
    TestDriver driver;
    Camera* camera = nullptr;

    explicit WorldScene(bool withCamera = true) {
        WorldSystem::Install(driver.engine());
        if (!withCamera) return;
        auto* go = GameObject::Create("Main Camera");
        go->transform().SetPosition({0, 0, -10});
        camera = go->AddComponent<Camera>();
        camera->SetMain(true);
    }

    static glm::vec2 Centre() { return {540, 960}; }

    BoxCollider* Box(const std::string& name, glm::vec3 position, int layer = 0, glm::vec3 size = glm::vec3(1)) {
        auto* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform().SetPosition(position);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }

    SphereCollider* Sphere(const std::string& name, glm::vec3 position, float radius, int layer = 0) {
        auto* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform().SetPosition(position);
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->SetRadius(radius);
        return sphere;
    }
};

}  // namespace gw::test
