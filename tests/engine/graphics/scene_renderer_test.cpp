/*
 * Renders small scenes in an offscreen window and checks the result by draw calls and by pixels.
 * The fixture sets up paths, clock, window and renderer and installs the graphics system on them.
 * Each test builds objects from JSON, attaches them, and runs whole world frames. One scene checks
 * layers and colour, the other a camera that draws on request.
 */
#include "engine/graphics/camera_component.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "engine/storage/paths.h"
#include "engine/time/time.h"
#include "engine/ui/ui.h"
#include "engine/window/window.h"
#include "support/folders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

namespace Engine {
namespace {

// The window comes first because the renderer is made to its drawable size. As members are
// destroyed in reverse order, the renderer also goes before the window.
class SceneRendererTest : public testing::Test {
protected:
    void SetUp() override
    {
        Paths::SetAssetsDirectory(Testing::BuildDirectory() / "assets");
        Paths::SetBakedDirectory(Testing::BuildDirectory() / "baked");
        // A simulated clock starting at 0 keeps the frames independent of real time.
        Time::SetClock(std::make_shared<SimulatedClock>(0));
        Graphics::RegisterTypes();
        m_window = std::make_unique<Window>(WindowOptions{.size = {270, 480}, .offscreen = true});
        m_renderer = std::make_unique<Renderer>(m_window->DrawableSize());
        Graphics::Install(*m_renderer);
    }
    void TearDown() override
    {
        // Unloads the scene while graphics is still installed, so its renderers and cameras go
        // before the system they were drawn by.
        Scenes::Unload(Scenes::GetActive().GetName());
        Graphics::Uninstall();
    }

    std::unique_ptr<Window> m_window;
    std::unique_ptr<Renderer> m_renderer;
};

// Reads one pixel as channels from 0 to 1. Pixels lie row by row, four bytes each: in an image 270
// wide, (135, 200) starts at byte (200 * 270 + 135) * 4 = 216540. The position is not checked, so
// it must lie inside the image.
Vec4 PixelAt(const Image& image, int x, int y)
{
    const std::uint8_t* p = image.pixels.data() + (static_cast<std::size_t>(y) * image.size.x + x) * 4;
    return Vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

TEST_F(SceneRendererTest, DrawsLiveRenderersAndWorldTextThroughTheirCamerasOnly)
{
    // The camera sees layer 0 alone. "Hidden" has the same mesh as the ball but sits on layer 3,
    // so a camera that ignored layers would raise the count of draw calls.
    const auto scene = nlohmann::json::parse(R"({"objects": [
        {"name": "Camera", "position": [0, 1.3, -3],
         "components": [{"type": "Camera", "m_background": "#000000", "m_layers": [0]}]},
        {"name": "Ball", "components": [{"type": "MeshRenderer", "m_mesh": "Meshes/people/head",
                                          "m_material": "Materials/toon", "m_color": "red"}]},
        {"name": "Hidden", "layer": 3, "components": [{"type": "MeshRenderer", "m_mesh": "Meshes/people/head",
                                                       "m_material": "Materials/toon"}]},
        {"name": "Sign", "position": [0, 0.5, -1],
         "components": [{"type": "TextMesh", "m_text": "QRT-40417", "m_color": "#FFFFFF", "m_height": 0.3}]}
    ]})");
    auto roots = SceneBuilder::BuildRoots(scene["objects"], "test scene");
    for (auto& root : roots) {
        SceneBuilder::Attach(std::move(root), nullptr, nullptr);
    }
    World::RunFrame(true);
    const RenderStats stats = Graphics::LastFrameStats();
    EXPECT_EQ(stats.drawCalls, 2) << "the ball and the sign; the hidden head is on a layer the camera does not see";
    const Image image = m_renderer->ReadScreen();
    // The window is 270 wide, so x = 135 is its middle column.
    EXPECT_GT(PixelAt(image, 135, 200).r, 0.5f) << "the red ball in the middle";
    // A white or grey pixel would pass the check above; red has to lead green clearly as well.
    EXPECT_GT(PixelAt(image, 135, 200).r, PixelAt(image, 135, 200).g + 0.2f) << "tinted red";
}

TEST_F(SceneRendererTest, ARenderOnceCameraDrawsOnlyTheFramesAskedFor)
{
    const auto scene = nlohmann::json::parse(R"({"objects": [
        {"name": "Booth", "position": [0, 1.3, -3],
         "components": [{"type": "Camera", "m_targetSize": [32, 32], "m_renderOnce": true}]},
        {"name": "Ball", "components": [{"type": "MeshRenderer", "m_mesh": "Meshes/people/head",
                                          "m_material": "Materials/toon"}]}
    ]})");
    auto roots = SceneBuilder::BuildRoots(scene["objects"], "test scene");
    // Taken before the loop moves the roots away, while `front` still holds the first object of
    // the JSON.
    CameraComponent* booth = roots.front()->GetComponent<CameraComponent>();
    for (auto& root : roots) {
        SceneBuilder::Attach(std::move(root), nullptr, nullptr);
    }
    std::vector<int> drawCalls;
    // Two frames without a request show that nothing is drawn at the start, and the one after the
    // request shows that a request does not last.
    for (const bool ask : {false, false, true, false}) {
        if (ask) {
            // Asked before the frame runs, so that same frame draws the ball.
            booth->RenderOnce();
        }
        World::RunFrame(true);
        drawCalls.push_back(Graphics::LastFrameStats().drawCalls);
    }
    EXPECT_EQ(drawCalls, (std::vector<int>{0, 0, 1, 0})) << "an empty booth is not drawn before anyone asks";
}

} // namespace
} // namespace Engine
