/*
 * Draws the kit's joystick and off-screen indicator over a small 3D scene in an offscreen window,
 * and checks where they end up. The fixture sets up window, renderer, assets, camera and canvas in
 * that order, and the test instantiates kit templates beneath the canvas. Pointer positions are
 * fed to Engine::Input, presses go through TouchArea, and Track moves the joystick. After enough
 * frames for the arrow to settle, the screen is saved as a picture and the positions are compared
 * with numbers worked out from the 540-pixel width.
 */
#include "engine/assets/assets.h"
#include "engine/graphics/camera_component.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"
#include "engine/storage/paths.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "engine/window/window.h"
#include "gameplay/joystick/virtual_joystick.h"
#include "gameplay/templates/template_behaviours.h"
#include "kit_scene.h"
#include "support/folders.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace ZRGameplay {
namespace {

// Keeps just the latest offset, since the test checks the start and stop of a press by whether the
// visuals are active.
class Receiver final : public IJoyControllable {
public:
    void ControlStart() override {}
    void ControlChanged(Engine::Vec2 offset) override { last = offset; }
    void ControlStop() override {}
    Engine::Vec2 last{0};
};

/// The on-screen controls of the kit's packaged pictures, drawn offscreen over a small 3D scene.
class KitDrawingTest : public testing::Test {
protected:
    // SDL picks its video driver from the environment when it starts, so the comma expression sets
    // the variable before the window's options are even built. The Graphics install comes before
    // the camera and canvas are created.
    KitDrawingTest()
        : window((setenv("SDL_VIDEODRIVER", "offscreen", 1),
                  Engine::WindowOptions{.size = {540, 960}, .offscreen = true, .samples = 0})),
          renderer(window.DrawableSize())
    {
        Engine::Paths::SetAssetsDirectory(Testing::BuildDirectory() / "assets");
        Engine::Paths::SetBakedDirectory(Testing::BuildDirectory() / "baked");
        Engine::RegisterUiTypes();
        Engine::Screen::SetSize({540, 960});
        Engine::Graphics::Install(renderer);
        Engine::GameObject* camera = Engine::GameObject::Create("Camera");
        camera->GetTransform().SetPosition({0, 1.2F, -4});
        camera->AddComponent<Engine::CameraComponent>();
        canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
    }
    // This body runs before the members are destroyed, so the scene's objects go while the window
    // and renderer still exist. Only then is the renderer uninstalled.
    ~KitDrawingTest() override
    {
        for (Engine::GameObject* object : Engine::Scenes::GetActive().GetRoots()) {
            Engine::GameObject::DestroyImmediate(object);
        }
        Engine::Graphics::Uninstall();
    }
    Engine::GameObject* Prop(const char* name, Engine::Vec3 at)
    {
        Engine::GameObject* prop = Engine::GameObject::Create(name);
        prop->GetTransform().SetPosition(at);
        auto* renderer = prop->AddComponent<Engine::MeshRenderer>();
        renderer->SetMesh(Engine::DeviceAsset<Engine::Mesh>("Meshes/props/stool"));
        renderer->SetMaterial(Engine::DeviceAsset<Engine::Material>("Materials/toon"));
        return prop;
    }
    // Takes the bare template name: "Joystick" loads "Templates/Kit/Joystick".
    static std::shared_ptr<const Engine::Template> Kit(const char* name)
    {
        return Engine::Assets::Load<Engine::Template>(std::string("Templates/Kit/") + name);
    }

    // Members are built in this order and destroyed in reverse. The renderer takes its size from
    // the window, so the window has to stay above it.
    Engine::Window window;
    Engine::Renderer renderer;
    Testing::KitScene scene;
    Engine::GameObject* canvas = nullptr;
};

TEST_F(KitDrawingTest, TheJoystickSitsAtItsBaseAndAnArrowPointsAtWhatIsOffScreen)
{
    Prop("Stool", {0, 0, 0});
    Engine::GameObject* away = Prop("Away", {40, 1, 0}); // far to the right

    Engine::GameObject* layer = Engine::GameObject::Create("Indicators", canvas);
    auto* stretch = layer->AddComponent<Engine::RectTransform>();
    // Anchors at opposite corners with no extra size make the layer cover the whole canvas, so the
    // indicators have the full screen to be placed in.
    stretch->SetAnchors({0, 0}, {1, 1});
    stretch->SetSizeDelta({0, 0});
    auto* indicators = layer->AddComponent<OnScreenIndicators>();
    OnScreenIndicators::Options options;
    options.rotate = true;
    // Keeps the arrow 60 in from the edge; the limits on its place at the end follow from this
    // number.
    options.edgeBuffer = 60;
    indicators->Configure(Kit("Indicator"), options);
    OnScreenIndicators::AddTarget(away, {}, {});

    Engine::GameObject* visuals = Kit("Joystick")->Instantiate(canvas);
    Receiver receiver;
    VirtualJoystick* joystick = VirtualJoystick::Instance();
    joystick->SetCanvas(canvas->GetComponent<Engine::Canvas>());
    joystick->RegisterUIVisuals(visuals);
    joystick->RegisterControllable(&receiver);
    EXPECT_FALSE(visuals->IsActiveSelf()) << "hidden until a press";
    // Pixels count from the bottom left here: down low in the middle, then 300 pixels right.
    Engine::Input::FeedPointer(Engine::PointerAction::Down, {270, 260});
    // A fed pointer event is taken up when a frame begins, so the position is in place before the
    // press is sent.
    Engine::Input::BeginFrame();
    TouchArea::SendInputEvent(TouchArea::PressType::DOWN);
    Engine::Input::FeedPointer(Engine::PointerAction::Move, {570, 260});
    Engine::Input::BeginFrame();
    // The radius is 0.3 * 540 = 162 pixels. The finger is 300 from where it pressed, so the offset
    // stops at 0.3 and the base ends at 570 - 162 = 408.
    joystick->Track({570, 260, 0}, 540); // past the radius: the base follows, 162 pixels behind
    EXPECT_NEAR(receiver.last.x, 0.3F, 1e-5F);
    EXPECT_TRUE(visuals->IsActiveSelf());

    for (int frame = 0; frame < 120; ++frame) {
        scene.Frame(); // the arrow glides to its edge
    }
    // One more frame after the arrow has settled; the screen is read straight after it.
    Engine::World::RunFrame(true);
    const Engine::Image shot = renderer.ReadScreen();
    // The picture is there to be looked at: nothing compares its pixels, and the test itself
    // checks just that something was drawn.
    shot.SavePng(Testing::BuildDirectory() / "kit_controls.png");
    EXPECT_GT(Engine::Graphics::LastFrameStats().drawCalls, 0);

    Engine::GameObject* arrow = indicators->IndicatorOf(away);
    // Stops the test here if the target has no indicator, as the next line dereferences it.
    ASSERT_NE(arrow, nullptr);
    const Engine::Vec2 place = arrow->GetComponent<Engine::RectTransform>()->GetAnchoredPosition();
    EXPECT_GT(place.x, 150) << "at the right edge, short of it by the buffer";
    // Positions count from the centre, so the right edge is at 270 and the buffer puts the arrow
    // at 210. The bound of 211 leaves one unit of slack.
    EXPECT_LT(place.x, 270 - 59);

    EXPECT_NEAR(joystick->GetBase().x, 570 - 162, 1e-3F);
    TouchArea::SendInputEvent(TouchArea::PressType::UP);
    EXPECT_FALSE(visuals->IsActiveSelf());
    // The receiver is a local and is gone before the fixture is torn down, so the joystick must
    // let go of its pointer first.
    joystick->DeregisterControllble();
}

} // namespace
} // namespace ZRGameplay
