/*
 * Drives the widget components with hand-fed time and checks what they report back. The state
 * machine and the timer are stepped directly through Update and Tick, the text writer, camera fit
 * and delayed removal run on frames of the shared KitScene, and the trigger relays move on
 * Engine::Trigger::StepAll. Callbacks append to journals or counters local to each test, so both
 * the order and the number of calls are compared.
 */
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "gameplay/widgets/simple_palette_manager.h"
#include "gameplay/widgets/state_machine.h"
#include "gameplay/widgets/text_writer.h"
#include "gameplay/widgets/timer_widget.h"
#include "kit_scene.h"

#include <gtest/gtest.h>

namespace ZRGameplay {
namespace {

class WidgetsTest : public testing::Test {
protected:
    Testing::KitScene scene;
};

TEST_F(WidgetsTest, TransitionsHappenOnTheNextUpdate)
{
    enum class States { A, B, Count };
    StateMachine machine(States::Count);
    std::vector<std::string> journal;
    auto note = [&journal](std::string what) { return [&journal, what] { journal.push_back(what); }; };
    machine.RegisterState(0, note("enter A"), note("update A"), note("exit A"));
    machine.RegisterState(1, note("enter B"), note("update B"), {});
    // No state has been asked for yet, so this update calls nothing, but the state time still
    // grows to 0.5.
    machine.Update(0.5F);
    EXPECT_TRUE(journal.empty());
    EXPECT_FLOAT_EQ(machine.GetStateTime(), 0.5F);
    machine.SetState(0);
    EXPECT_TRUE(journal.empty());
    machine.Update(0.1F);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter A", "update A"}));
    // Asking for the current state again is no transition: the next update adds just one more
    // "update A", which takes the journal from 2 entries to 3.
    machine.SetState(0);
    machine.Update(0.1F);
    EXPECT_EQ(journal.back(), "update A");
    EXPECT_EQ(journal.size(), 3U);
    machine.SetState(1);
    machine.SetState(0); // only the last one asked for happens: none
    machine.SetState(1);
    machine.Update(0.1F);
    // A single Update does the whole switch in this order: exit of the old state, enter of the new
    // one, then its first update.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter A", "update A", "update A", "exit A", "enter B", "update B"}));
    EXPECT_EQ(machine.GetLastState(), 0);
    // The update that makes the switch leaves the time at 0; its own 0.1 is not counted towards
    // the new state.
    EXPECT_FLOAT_EQ(machine.GetStateTime(), 0);
}

TEST_F(WidgetsTest, ACountDownFiresItsActionsAsTheDisplayTurns)
{
    struct Case {
        float time;
        TimerWidget::Format format;
        const char* shown;
    };
    // Fractions are cut off, not rounded: 125.7 is 125 whole seconds, 2 * 60 + 5, shown as
    // "02:05". SECONDS_PLUS_1 shows one more than the whole seconds, so 4.2 gives "5".
    for (const Case& c :
         {Case{125.7F, TimerWidget::Format::MINUTES_SECONDS, "02:05"},
          Case{65, TimerWidget::Format::MINUTES_SECONDS, "01:05"}, Case{4.2F, TimerWidget::Format::SECONDS, "4"},
          Case{4.2F, TimerWidget::Format::SECONDS_PLUS_1, "5"}}) {
        EXPECT_EQ(TimerWidget::FormatTime(c.time, c.format), c.shown);
    }

    Engine::GameObject* object = Engine::GameObject::Create("Timer");
    TimerWidget* timer = object->AddComponent<TimerWidget>();
    Engine::Text* display = object->AddComponent<Engine::Text>();
    timer->SetDisplay(display);
    timer->SetFormat(TimerWidget::Format::SECONDS);
    std::vector<std::string> journal;
    // The actions read the display when they fire, so "2 at 2" proves that the text was refreshed
    // before the action ran. They are listed as 1 then 2 but fire as 2 then 1, in the order the
    // count-down reaches them.
    timer->SetTimeActions({{1, [&] { journal.push_back("1 at " + display->GetText()); }},
                           {2, [&] { journal.push_back("2 at " + display->GetText()); }}});
    timer->StartCountDown(3, [&] { journal.push_back("done"); });
    // 40 ticks of 0.1 make about 4 seconds for a count of 3. The surplus absorbs float rounding
    // and also shows that "done" is not repeated once the count has ended.
    for (int i = 0; i < 40; ++i) {
        timer->Tick(0.1F);
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"2 at 2", "1 at 1", "done"}));
    EXPECT_FALSE(timer->IsRunning());
    timer->Reset(); // a count-down starts over from its length
    EXPECT_FLOAT_EQ(timer->GetTime(), 3);
    // StartTimer replaces the count-down, so Reset now goes back to 0 and no longer to the length
    // of 3.
    timer->StartTimer();
    timer->Tick(2);
    timer->Reset();
    EXPECT_FLOAT_EQ(timer->GetTime(), 0);
}

TEST_F(WidgetsTest, TypingShowsATaggedSpanWholeAndStopsAtTheEnd)
{
    const std::string message = "a<b>bold</b>z";
    std::vector<std::string> steps;
    // Each returned end becomes the next start, so NextStepEnd has to move forward on every call
    // or this loop would not finish. Here the ends are 1, 12 and 13: the tagged span of 11 bytes
    // is one step.
    for (std::size_t at = 0; at < message.size();) {
        const std::size_t end = TextWriter::NextStepEnd(message, at, true);
        steps.push_back(message.substr(at, end - at));
        at = end;
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"a", "<b>bold</b>", "z"}));
    // A "<" near the end, an unclosed tag and a letter of two bytes never read past the text.
    EXPECT_EQ(TextWriter::NextStepEnd("x<", 1, true), 2U);
    // With no closing tag there is no span to show whole, so the step is the single "<" character.
    EXPECT_EQ(TextWriter::NextStepEnd("<i>", 0, true), 1U);
    // The letter takes two bytes in UTF-8; stopping at 1 would cut it in half.
    EXPECT_EQ(TextWriter::NextStepEnd("é", 0, true), 2U);

    Engine::GameObject* object = Engine::GameObject::Create("Writer");
    Engine::Text* text = object->AddComponent<Engine::Text>();
    TextWriter* writer = object->AddComponent<TextWriter>();
    bool finished = false;
    // The first step is shown inside SetText itself, before a frame has run; the following frame
    // then adds the whole tagged span.
    writer->SetText(message, [&finished] { finished = true; });
    EXPECT_EQ(text->GetText(), "a");
    scene.Frame(0.016);
    EXPECT_EQ(text->GetText(), "a<b>bold</b>");
    scene.Frames(3);
    EXPECT_EQ(text->GetText(), message);
    EXPECT_TRUE(finished);
}

TEST_F(WidgetsTest, PalettesCycleAndAnEmptyListGivesNone)
{
    SimplePaletteManager* palettes = SimplePaletteManager::Instance();
    // Asked before SetPalettes, while the list is still empty: the answer is null, so callers have
    // to check for it.
    EXPECT_EQ(palettes->GetPaletteForLevel(3), nullptr);
    auto a = std::make_shared<SimplePaletteScriptable>();
    auto b = std::make_shared<SimplePaletteScriptable>();
    palettes->SetPalettes({a, b});
    // The level wraps around the list by remainder: 3 % 2 = 1 picks b, 4 % 2 = 0 picks a.
    EXPECT_EQ(palettes->GetPaletteForLevel(3), b);
    EXPECT_EQ(palettes->GetPaletteForLevel(4), a);

    // 1080 / 1920 is 0.5625, slightly wider than the designed 0.56097174. The width shrinks to
    // 0.56097174 / 0.5625 = 0.99728, and half of the remaining 0.00272 is the left edge at index
    // 0.
    const std::vector<float> viewport = CameraUtils::AutoFitViewport(1080, 1920);
    EXPECT_NEAR(viewport[0], 0.00136F, 0.0001F); // bars of about 0.14 % left and right
    EXPECT_NEAR(viewport[2], 1 / (0.5625F / 0.56097174F), 1e-6F);
}

} // namespace
} // namespace ZRGameplay

#include "engine/physics/colliders.h"
#include "engine/physics/triggers.h"
#include "engine/scene/transform.h"
#include "gameplay/widgets/trigger_relays.h"

namespace ZRGameplay {
namespace {

TEST_F(WidgetsTest, TriggersAnnounceEachColliderThatEntersOnce)
{
    Engine::GameObject* zone = Engine::GameObject::Create("Zone");
    zone->AddComponent<Engine::BoxCollider>()->SetSize({2, 2, 2});
    ExecuteOnTrigger* relay = zone->AddComponent<ExecuteOnTrigger>();
    std::vector<Engine::Collider*> entered;
    relay->m_events.Subscribe(this, 0, [&entered](Engine::Collider* other) { entered.push_back(other); });
    Engine::GameObject* ball = Engine::GameObject::Create("Ball");
    ball->GetTransform().SetPosition({3, 0, 0});
    auto* sphere = ball->AddComponent<Engine::SphereCollider>();

    Engine::Trigger::StepAll();
    EXPECT_TRUE(entered.empty()); // 1.5 apart from the box's face
    // The box reaches to x = 1 and the sphere, of radius 0.5, now begins at 0.9, so they overlap.
    // The second step finds the same overlap and must not announce it again.
    ball->GetTransform().SetPosition({1.4F, 0, 0});
    Engine::Trigger::StepAll();
    Engine::Trigger::StepAll();
    EXPECT_EQ(entered, std::vector<Engine::Collider*>{sphere});
    ball->GetTransform().SetPosition({5, 0, 0});
    // This step is what registers the ball as having left. Without it the ball would go from one
    // overlap straight to another and no second entry would be announced.
    Engine::Trigger::StepAll();
    ball->GetTransform().SetPosition({0, 0, 0});
    Engine::Trigger::StepAll();
    EXPECT_EQ(entered.size(), 2U); // out and in again

    // 2D: circles and boxes in the x-y plane, depth ignored.
    Engine::GameObject* pad = Engine::GameObject::Create("Pad");
    pad->AddComponent<Engine::CircleCollider2D>()->SetRadius(1);
    ExecuteOnTrigger2D* relay2D = pad->AddComponent<ExecuteOnTrigger2D>();
    int entered2D = 0;
    relay2D->m_events.Subscribe(this, 0, [&entered2D](Engine::Collider2D*) { ++entered2D; });
    Engine::GameObject* token = Engine::GameObject::Create("Token");
    // The box spans 0.95 to 1.45 in x and so reaches into the disc of radius 1; the depth of 40
    // must make no difference.
    token->GetTransform().SetPosition({1.2F, 0, 40});
    token->AddComponent<Engine::BoxCollider2D>()->SetSize({0.5F, 0.5F});
    Engine::Trigger::StepAll();
    EXPECT_EQ(entered2D, 1);
    // The nearest corner is at (0.95, 0.95), about 1.34 from the centre. A comparison of bounding
    // squares would still call this an overlap, so the test tells a true disc check from a rough
    // one, and the step counts as leaving.
    token->GetTransform().SetPosition({1.2F, 1.2F, 0}); // the box's corner is outside the disc
    Engine::Trigger::StepAll();
    token->GetTransform().SetPosition({0, 0, 0});
    Engine::Trigger::StepAll();
    EXPECT_EQ(entered2D, 2);
}

TEST_F(WidgetsTest, KillMePleaseWaitsItsTime)
{
    Engine::GameObject* early = Engine::GameObject::Create("Early");
    early->AddComponent<KillMePlease>();
    // The Ref turns false once the object is destroyed, whereas the raw pointer could not be
    // examined after that.
    Engine::Ref<Engine::GameObject> handle(early);
    scene.Frame(0.1);
    scene.Frame(0.1);
    EXPECT_FALSE(handle); // a time of 0: gone on the next frames
}

} // namespace
} // namespace ZRGameplay

#include "engine/graphics/camera_component.h"
#include "engine/input/screen.h"
#include "engine/storage/paths.h"
#include "gameplay/widgets/camera_auto_fit.h"
#include "support/folders.h"

namespace ZRGameplay {
namespace {

TEST_F(WidgetsTest, TheCameraKeepsTheDesignedShapeAndScenesAreFoundByName)
{
    // 720 / 1600 is 0.45, narrower than the design, so the height becomes 0.45 / 0.56097174 =
    // 0.80218 and each bar takes half the rest, 0.09891.
    const std::vector<std::pair<Engine::Vec2i, Engine::Rect>> screens{
        {{1080, 1920}, {0.00136F, 0, 0.99728F, 1}}, // a little wider: bars left and right
        {{720, 1600}, {0, 0.09891F, 1, 0.80218F}},  // narrower: bars above and below
    };
    for (const auto& [size, expected] : screens) {
        // The size is set before the camera exists because the fit is made at the component's
        // start; each size therefore gets a new camera.
        Engine::Screen::SetSize(size);
        Engine::GameObject* object = Engine::GameObject::Create("Camera");
        auto* camera = object->AddComponent<Engine::CameraComponent>();
        object->AddComponent<CameraAutoFit>();
        scene.Frame(); // fitted at its start
        const Engine::Rect viewport = camera->GetViewport();
        EXPECT_NEAR(viewport.x, expected.x, 1e-4F) << size.x;
        EXPECT_NEAR(viewport.y, expected.y, 1e-4F) << size.x;
        EXPECT_NEAR(viewport.width, expected.width, 1e-4F) << size.x;
        EXPECT_NEAR(viewport.height, expected.height, 1e-4F) << size.x;
        Engine::GameObject::Destroy(object);
        scene.Frame();
    }

    Engine::Paths::SetAssetsDirectory(Testing::BuildDirectory() / "assets");
    EXPECT_TRUE(SceneHelper::IsSceneValid("Capture"));
    // An unknown name, a name carrying a path and an empty name are all refused, by the check and
    // by the load alike.
    for (const char* name : {"Nowhere", "../Scenes/Capture", ""}) {
        EXPECT_FALSE(SceneHelper::IsSceneValid(name)) << name;
        EXPECT_FALSE(SceneHelper::LoadSceneByName(name, true)) << name;
    }
    EXPECT_FALSE(SceneHelper::UnloadScene("Capture")) << "not loaded";
}

} // namespace
} // namespace ZRGameplay
