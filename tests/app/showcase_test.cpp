// The packaged showcase scene: a lit, animated scene from data with text and a button that reacts and sounds.

#include "app/component_types.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/audio_system.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/storage/paths.h"
#include "engine/time/time.h"
#include "engine/ui/ui.h"
#include "engine/window/window.h"
#include "support/folders.h"

#include <gtest/gtest.h>

namespace {

TEST(Showcase, ItsButtonCelebratesWithConfettiAHopAndASound)
{
    using namespace Engine;
    // Uses the assets and baked data from the build directory, so those have to be built before
    // this test can run.
    Paths::SetAssetsDirectory(Testing::BuildDirectory() / "assets");
    Paths::SetBakedDirectory(Testing::BuildDirectory() / "baked");
    auto clock = std::make_shared<SimulatedClock>(0);
    Time::SetClock(clock);
    Window window({.size = {540, 960}, .offscreen = true});
    Renderer renderer(window.DrawableSize());
    // Window, renderer, graphics and screen size are set up in this order, each from the ones
    // before, and the scene is loaded after all of them.
    Graphics::Install(renderer);
    Screen::SetSize(window.DrawableSize());
    auto audio = AudioSystem::Silent();
    // The audio layer receives a plain pointer while `audio` keeps ownership, which is why it is
    // reset to null at the end.
    Audio::SetSystem(audio.get());
    ZRCore::RegisterComponentTypes();
    Input::Install();

    Scene* scene = Scenes::Load("Showcase");
    // Advances the clock first, then feeds the new time to the audio, then runs and draws the
    // frame.
    auto frame = [&] {
        clock->Advance(1.0 / 60);
        audio->Update(Time::GetRealtimeSinceStartup());
        World::RunFrame(true);
    };
    // Half a second of frames lets the scene settle before it is measured.
    for (int i = 0; i < 30; ++i) {
        frame();
    }
    const RenderStats stats = Graphics::LastFrameStats();
    EXPECT_GT(stats.triangles, 3000) << "two people, a room and a stool";
    EXPECT_LE(stats.drawCalls, 150);

    auto* particles = scene->Find("Confetti")->GetComponent<ParticleSystem>();
    auto* sound = scene->Find("Confetti")->GetComponent<AudioPlayer>();
    auto* animator = scene->Find("Suspect")->GetComponent<Animator>();
    ASSERT_TRUE(particles && sound && animator);
    EXPECT_EQ(animator->GetCurrentStateInfo().name, "Breathe");
    // Breathing shows as a change of scale, so two neighbouring frames must differ.
    const Vec3 before = scene->Find("Suspect")->GetTransform().GetLocalScale();
    frame();
    EXPECT_NE(scene->Find("Suspect")->GetTransform().GetLocalScale(), before) << "nobody stands frozen";
    EXPECT_FALSE(particles->IsPlaying());

    // Finds the button by its text and takes its place from the interface list, so a change of
    // layout does not break the test.
    Rect button{};
    for (const UiItem& item : Ui::ListItems()) {
        if (item.text == "Celebrate" && item.pressable) {
            button = item.rect;
        }
    }
    ASSERT_FALSE(button.IsEmpty());
    // Press and release go in separate frames, so that the interface sees the pointer down before
    // it sees it up.
    Input::FeedPointer(PointerAction::Down, button.Center());
    frame();
    Input::FeedPointer(PointerAction::Up, button.Center());
    frame();
    frame();
    EXPECT_TRUE(particles->IsPlaying());
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_EQ(animator->GetCurrentStateInfo().name, "Hop");

    // The scene goes while graphics and audio are still installed; the objects they point to are
    // destroyed after that, when the test returns.
    Scenes::Unload("Showcase");
    Graphics::Uninstall();
    Audio::SetSystem(nullptr);
}

} // namespace
