#pragma once

#include "engine/graphics/camera_component.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/storage/paths.h"
#include "engine/time/time.h"
#include "engine/window/window.h"
#include "support/folders.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Testing {

/// A small offscreen window with the packaged assets, a simulated clock and one camera at `cameraAt`, for tests that
/// draw a scene and read its pixels.
class OffscreenScene : public testing::Test {
protected:
    explicit OffscreenScene(Engine::Vec3 cameraAt)
        : window((setenv("SDL_VIDEODRIVER", "offscreen", 1),
                  Engine::WindowOptions{.size = {200, 200}, .offscreen = true, .samples = 0})),
          renderer(window.DrawableSize())
    {
        Engine::Paths::SetAssetsDirectory(BuildDirectory() / "assets");
        Engine::Paths::SetBakedDirectory(BuildDirectory() / "baked");
        Engine::Time::SetClock(std::make_shared<Engine::SimulatedClock>(0));
        Engine::Graphics::Install(renderer);
        camera = Engine::GameObject::Create("Camera");
        camera->GetTransform().SetPosition(cameraAt);
        camera->AddComponent<Engine::CameraComponent>();
    }
    ~OffscreenScene() override
    {
        // Everything drawn goes while the graphics device is still there.
        for (Engine::GameObject* object : Engine::Scenes::GetActive().GetRoots()) {
            Engine::GameObject::DestroyImmediate(object);
        }
        Engine::Graphics::Uninstall();
    }

    Engine::Window window;
    Engine::Renderer renderer;
    Engine::GameObject* camera = nullptr;
};

} // namespace Testing
