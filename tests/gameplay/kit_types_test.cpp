/*
 * Builds small objects from JSON and checks that the named components come out with their fields
 * set and then behave over simulated frames. Type registration comes first, then each test parses
 * a snippet, attaches the result and looks the components up by class. Time passes in steps of a
 * sixtieth of a second, so the frame counts are chosen to fall clearly on one side of a threshold.
 */
#include "engine/physics/triggers.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "gameplay/flocking/flock_manager.h"
#include "gameplay/gameplay_types.h"
#include "gameplay/joystick/virtual_joystick.h"
#include "gameplay/outline/mesh_outline.h"
#include "gameplay/splines/spline.h"
#include "gameplay/widgets/text_writer.h"
#include "gameplay/widgets/timer_widget.h"
#include "kit_scene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ZRGameplay {
namespace {

/// The kit's modules written as scene data, by their registered names and fields.
class KitTypesTest : public testing::Test {
protected:
    // The scene member is already built when this body runs, so the clock and save data are in
    // place before the types are registered. Registration must precede Make, whose JSON refers to
    // components by name.
    KitTypesTest()
    {
        Engine::RegisterUiTypes();
        Engine::Physics::RegisterBodyTypes();
        RegisterKitModuleTypes();
    }
    Engine::GameObject* Make(const char* json)
    {
        return Engine::SceneBuilder::Attach(Engine::SceneBuilder::Build(nlohmann::json::parse(json), "test"), nullptr,
                                            nullptr);
    }

    Testing::KitScene scene;
};

TEST_F(KitTypesTest, WidgetsControlsAndTheOutlineAreMadeFromData)
{
    Engine::GameObject* timer = Make(R"({"name": "Timer", "components": [{"type": "Text"},
        {"type": "TimerWidget", "m_display": ".", "m_displayFormat": 2}]})");
    // One frame takes 1/60 s off the 3 s, leaving about 2.98. Its whole part is 2, and the display
    // adds one, so the count still reads 3.
    timer->GetComponent<TimerWidget>()->StartCountDown(3, {});
    scene.Frame();
    EXPECT_EQ(timer->GetComponent<Engine::Text>()->GetText(), "3") << "2.98 s shown plus one";

    Engine::GameObject* writer = Make(R"({"name": "Writer", "components": [{"type": "Text"},
        {"type": "TextWriter", "m_textComp": ".", "m_letterPause": 0.1}]})");
    // The first letter appears at once, without a frame in between.
    writer->GetComponent<TextWriter>()->SetText("abc");
    EXPECT_EQ(writer->GetComponent<Engine::Text>()->GetText(), "a");
    // Eight frames are about 0.13 s: past the first pause of 0.1 s but short of the second at 0.2
    // s, so exactly one letter is added.
    scene.Frames(8); // a tenth of a second a letter
    EXPECT_EQ(writer->GetComponent<Engine::Text>()->GetText(), "ab");

    // Held through a Ref, which reads as null once the object is gone; a plain pointer could not
    // be tested after that.
    const Engine::Ref<Engine::GameObject> doomed(
        Make(R"({"name": "Doomed", "components": [{"type": "KillMePlease", "m_killTime": 0.5}]})"));
    // 25 frames are about 0.42 s, before the kill time of 0.5 s. Ten more make about 0.58 s, after
    // it.
    scene.Frames(25);
    EXPECT_NE(doomed.Get(), nullptr);
    scene.Frames(10);
    EXPECT_EQ(doomed.Get(), nullptr);

    Engine::GameObject* outlined = Make(R"({"name": "Outlined", "components": [{"type": "MeshOutline",
        "m_outlineMode": 4, "m_outlineColor": "#FF0000", "m_outlineWidth": 0.1}]})");
    const auto* outline = outlined->GetComponent<ZRGameCore::MeshOutline>();
    EXPECT_EQ(outline->OutlineMode(), ZRGameCore::MeshOutline::Mode::SilhouetteOnly);
    EXPECT_FLOAT_EQ(outline->OutlineWidth(), 0.1F);
    EXPECT_EQ(outline->OutlineColor(), Engine::Color::FromRgb(0xFF0000));

    // The returned object is not needed, because the joystick is found through its static
    // instance. The other two components are covered just by being built.
    Make(R"({"name": "Controls", "components": [{"type": "VirtualJoystick", "m_followDistance": 0.2},
        {"type": "OffsetControl", "m_deadZone": 0.1}, {"type": "MatchBoxCollider"}]})");
    EXPECT_NE(VirtualJoystick::Instance(), nullptr);
    EXPECT_EQ(VirtualJoystick::Instance()->GetGameObject().GetName(), "Controls") << "the placed one, not a new one";
}

TEST_F(KitTypesTest, ASplineFromDataNeedsThreePointsACurveAndOne)
{
    // Each curve adds three points to a shared first one, so seven points make (7 - 1) / 3 = 2
    // curves. The single mode given is fewer than the joints, yet the last point must still have
    // one.
    Engine::GameObject* curve = Make(R"({"name": "Curve", "components": [{"type": "Spline",
        "m_points": [[0, 0, 0], [1, 1, 0], [2, 1, 0], [3, 0, 0], [4, -1, 0], [5, -1, 0], [6, 0, 0]], "m_modes": [0]},
        {"type": "SplineDrawer", "m_spline": ".", "m_accuracy": 20}]})");
    const Spline* spline = curve->GetComponent<Spline>();
    EXPECT_EQ(spline->CurveCount(), 2);
    EXPECT_EQ(spline->GetControlPointMode(6), Spline::BezierControlPointMode::Free) << "a mode for every joint";
    EXPECT_EQ(spline->GetControlPoint(3), Engine::Vec3(3, 0, 0));

    // Five points fit neither one curve (4) nor two (7).
    Engine::GameObject* broken = Make(R"({"name": "Broken", "components": [{"type": "Spline",
        "m_points": [[0, 0, 0], [1, 1, 0], [2, 1, 0], [3, 0, 0], [4, 0, 0]]}]})");
    EXPECT_EQ(broken->GetComponent<Spline>()->CurveCount(), 1) << "five points start over as one straight curve";

    Engine::GameObject* flock = Make(R"({"name": "Flock", "components": [{"type": "FlockManager"}],
        "children": [{"name": "Bird", "components": [{"type": "Rigidbody"},
                      {"type": "FlockAgent", "m_rigidbody": "Bird", "m_followMode": 1}]}]})");
    EXPECT_NE(flock->Find("Bird")->GetComponent<FlockAgent>(), nullptr);
}

} // namespace
} // namespace ZRGameplay
