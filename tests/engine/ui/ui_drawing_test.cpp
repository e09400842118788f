#include "engine/graphics/camera_component.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "engine/window/window.h"
#include "ui_fixture.h"

#include <cstdlib>

namespace Engine {
namespace {

/// The sample screen drawn by the graphics device, in a window with no display.
class UiDrawingTest : public Testing::UiTest {
protected:
    UiDrawingTest()
        : window((setenv("SDL_VIDEODRIVER", "offscreen", 1),
                  WindowOptions{.size = {540, 960}, .offscreen = true, .samples = 0})),
          renderer(window.DrawableSize())
    {
    }
    void SetUp() override
    {
        UiTest::SetUp();
        Graphics::Install(renderer);
        camera = GameObject::Create("Camera");
        camera->AddComponent<CameraComponent>();
    }
    void TearDown() override
    {
        // The camera's list of live cameras ends with the program; the camera must go before it.
        GameObject::DestroyImmediate(camera);
        Graphics::Uninstall();
    }

    static const std::uint8_t* Pixel(const Image& image, int x, int yUp) { return image.At(x, image.size.y - 1 - yUp); }

    Window window;
    Renderer renderer;
    GameObject* camera = nullptr;
};

TEST_F(UiDrawingTest, TheSampleScreenIsDrawnInAFewCallsAndLooksAsOnTheProcessor)
{
    GameObject* root = Assets::Load<Template>("Templates/UiSample")->Instantiate();
    clock->Advance(1.0 / 60);
    World::RunFrame(true);
    const Image shot = renderer.ReadScreen();
    shot.SavePng(::Testing::BuildDirectory() / "ui_sample_drawn.png");
    // Grouped, though the panel and the larger labels draw apart rather than make every pixel of the others read
    // their pictures.
    EXPECT_LE(Graphics::LastFrameStats().drawCalls, 6);

    const Bitmap expected = Testing::Compose(Ui::BuildDrawLists(), {540, 960}, BLACK);
    for (const Vec2i at : {Vec2i(100, 440), Vec2i(270, 680), Vec2i(400, 920)}) {
        const std::uint8_t* drawn = Pixel(shot, at.x, at.y);
        const std::uint8_t* composed = expected.At(at.x, 959 - at.y);
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(drawn[c], composed[c], 3) << at.x << "," << at.y;
        }
    }
    // A press on the drawn button reaches it.
    int clicks = 0;
    root->Find("Safe/Panel/Next")->GetComponent<Button>()->GetOnClick().AddListener([&] { ++clicks; });
    Tap({270, 440});
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace Engine
