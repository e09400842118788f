/*
 * Runs the capture scene on a simulated clock and checks how touches drive the suspect's animation
 * speed and what the level's end changes on screen. Touch and completion events are sent straight
 * to the game code, and frames then carry their effect forward by a fixed time step. Most frames
 * skip drawing; a drawn one comes before each screenshot.
 */
#include "game/extras/capture_mode.h"

#include "app/component_types.h"
#include "engine/animation/animator.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/storage/paths.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/window/window.h"
#include "gameplay/gameplay_types.h"
#include "support/folders.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Game {
namespace {

using ZRGameplay::TouchArea;

/// The capture scene, loaded whole and drawn offscreen.
class CaptureModeTest : public testing::Test {
protected:
    // The comma expression sets the video driver before the window is constructed, and the
    // renderer takes its size from that window, so window must stay declared ahead of renderer. In
    // the body, folders, clock, component types and renderer are all in place before the scene
    // loads.
    CaptureModeTest()
        : window((setenv("SDL_VIDEODRIVER", "offscreen", 1),
                  Engine::WindowOptions{.size = {270, 480}, .offscreen = true, .samples = 0})),
          renderer(window.DrawableSize())
    {
        Engine::Paths::SetAssetsDirectory(Testing::BuildDirectory() / "assets");
        Engine::Paths::SetBakedDirectory(Testing::BuildDirectory() / "baked");
        clock = std::make_shared<Engine::SimulatedClock>(0);
        Engine::Time::SetClock(clock);
        ZRCore::RegisterComponentTypes();
        ZRGameplay::RegisterGameplayTypes(); // not yet on the application's list
        RegisterCaptureTypes();
        Engine::Graphics::Install(renderer);
        Engine::Scenes::Load("Capture");
        Frame(false);
    }
    // The scene is unloaded while the renderer is still installed. The members go only after this
    // body, in reverse order: clock, renderer, window.
    ~CaptureModeTest() override
    {
        Engine::Scenes::Unload(Engine::Scenes::GetActive().GetName());
        Engine::Graphics::Uninstall();
    }
    // The clock moves first, so the frame that follows already sees the new time. With the default
    // step, 60 calls make one simulated second.
    void Frame(bool draw = false, double seconds = 1.0 / 60)
    {
        clock->Advance(seconds);
        Engine::World::RunFrame(draw);
    }
    static Engine::GameObject* Find(const char* path) { return Engine::Scenes::GetActive().Find(path); }
    static float SuspectSpeed() { return Find("Suspect")->GetComponent<Engine::Animator>()->GetSpeed(); }

    Engine::Window window;
    Engine::Renderer renderer;
    std::shared_ptr<Engine::SimulatedClock> clock;
};

TEST_F(CaptureModeTest, HoldingPlaysAndLiftingEasesToAStandstill)
{
    EXPECT_EQ(SuspectSpeed(), 0); // still until the finger goes down
    TouchArea::SendInputEvent(TouchArea::PressType::DOWN);
    // The press by itself leaves the speed at 0; the ease needs frames to advance.
    EXPECT_EQ(SuspectSpeed(), 0);
    for (int i = 0; i < 12; ++i) {
        Frame(); // 0.2 s of the 0.4 s ease
    }
    // Twelve frames of 1/60 s are half of the ease, hence about 0.5; the tolerance leaves room for
    // a frame more or less.
    EXPECT_NEAR(SuspectSpeed(), 0.5F, 0.05F);
    for (int i = 0; i < 20; ++i) {
        Frame();
    }
    // By now 32 frames, about 0.53 s, have passed, more than the 0.4 s ease, so the speed must
    // rest at exactly 1 and not overshoot.
    EXPECT_EQ(SuspectSpeed(), 1);
    TouchArea::SendInputEvent(TouchArea::PressType::UP);
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    EXPECT_EQ(SuspectSpeed(), 0);
    EXPECT_EQ(Engine::Time::GetTimeScale(), 1); // the scene has no timelines
}

TEST_F(CaptureModeTest, TheEndShowsThePanelAndTouchesChangeNothing)
{
    Engine::GameObject* panel = Find("Canvas/Safe/LevelComplete");
    Engine::GameObject* hint = Find("Canvas/Safe/Hint");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsActiveSelf());
    EXPECT_TRUE(hint->IsActiveInHierarchy());
    for (int i = 0; i < 60; ++i) {
        Frame(); // the hint fades in
    }
    // ReadScreen needs a picture, and the frames before this one were not drawn.
    Frame(true);
    renderer.ReadScreen().SavePng(Testing::BuildDirectory() / "capture_hold_hint.png");

    CPICompletedEvent::SendLevelCompleteEvent();
    EXPECT_TRUE(panel->IsActiveSelf());
    EXPECT_FALSE(hint->IsActiveSelf());
    TouchArea::SendInputEvent(TouchArea::PressType::DOWN);
    // Half a second would bring the suspect to full speed during play, as the ease takes 0.4 s, so
    // a speed of 0 afterwards means the touch was ignored.
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    EXPECT_EQ(SuspectSpeed(), 0);
    Frame(true);
    renderer.ReadScreen().SavePng(Testing::BuildDirectory() / "capture_complete.png");
}

} // namespace
} // namespace Game
