/*
 * Exercises spline evaluation and editing, single movement steps, and patterns that play the steps
 * found on their own object. Splines are built from raw control points and asked for positions,
 * velocities and handles. Steps are configured, played and then advanced by hand with chosen
 * times, so the expected positions follow from simple fractions of a duration. Patterns pass
 * leftover time from one step to the next. The last test builds the same components from scene
 * text.
 */
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"
#include "gameplay/gameplay_types.h"
#include "gameplay/splines/pattern_movement.h"
#include "gameplay/splines/spline.h"
#include "kit_scene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ZRGameplay {
namespace {

using Engine::Vec3;
using Mode = Spline::BezierControlPointMode;

class SplinesTest : public testing::Test {
protected:
    // A first curve takes four points and a further one takes three more, sharing the joint: 4
    // points make one curve, 7 make two, 10 make three. Joints therefore sit at indices 0, 3, 6
    // and so on, with handles between them.
    Spline* MakeSpline(std::vector<Vec3> points)
    {
        Spline* spline = Engine::GameObject::Create("Spline")->AddComponent<Spline>();
        spline->SetPoints(std::move(points), {});
        return spline;
    }
    Testing::KitScene scene;
};

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3F)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(SplinesTest, DistributedEvaluationFollowsTheLength)
{
    // Straight curves of lengths 1 and 3.
    Spline* spline =
        MakeSpline({{0, 0, 0}, {1.0F / 3, 0, 0}, {2.0F / 3, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    ASSERT_EQ(spline->SegmentDistribution().size(), 2U);
    // A curve's share is its length over the whole: 1 / (1 + 3) = 0.25.
    EXPECT_NEAR(spline->SegmentDistribution()[0], 0.25F, 1e-3F);
    // Without distribution the two curves split t evenly, so 0.5 is their joint at x = 1, although
    // that is a quarter of the length.
    ExpectNear(spline->GetPoint(0.5F), {1, 0, 0});
    spline->SetDistributedEvaluation(true);
    // With distribution on, the same joint is reached at t = 0.25, the first curve's share of the
    // length.
    ExpectNear(spline->GetPoint(0.25F), {1, 0, 0});
    ExpectNear(spline->GetPoint(1), {4, 0, 0});
    EXPECT_NEAR(spline->GetLengthApproximately(0, 1, 100), 4, 1e-3F);
}

TEST_F(SplinesTest, VelocityIsTheDerivativeWhereverTheObjectStands)
{
    Spline* spline = MakeSpline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    spline->GetTransform().SetLocalPosition({50, 7, 0});
    // Evenly spaced points give a constant derivative of 3 * (1 - 0) = 3 along x. The object's
    // position of {50, 7, 0} must not leak into it, since a velocity is a direction and not a
    // place.
    ExpectNear(spline->GetVelocity(0.5F), {3, 0, 0});
    float t = 0;
    spline->SetWorldSpace(true);
    // In world space the query is {1, 2, 0} away from the object. The nearest curve point is at
    // local x = 1, which is world {51, 7, 0} and a third of the way along the 3 units.
    ExpectNear(spline->FindClosestPoint({51, 9, 0}, t, 100), {51, 7, 0}, 0.02F);
    EXPECT_NEAR(t, 1.0F / 3, 0.01F);
}

TEST_F(SplinesTest, HandlesFollowTheirModes)
{
    Spline* spline = MakeSpline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 1, 0}, {5, 0, 0}, {6, 0, 0}});
    spline->SetControlPointMode(3, Mode::Mirrored);
    spline->SetControlPoint(2, {2, 1, 0});
    // Handle 2 lies {-1, 1, 0} from the joint at {3, 0, 0}. Mirroring negates that offset to {1,
    // -1, 0}, which puts handle 4 at {4, -1, 0}.
    ExpectNear(spline->GetControlPoint(4), {4, -1, 0});
    spline->SetControlPointMode(3, Mode::Aligned);
    spline->SetControlPoint(4, {3, 2, 0}); // straight up; the other handle keeps its length, the root of 2
    ExpectNear(spline->GetControlPoint(2), {3, -std::sqrt(2.0F), 0});

    // Moving a curve point carries its handles.
    spline->SetControlPoint(3, {3, 1, 0});
    // The joint rose by 1, so handle 4 rises with it from {3, 2, 0} to {3, 3, 0}.
    ExpectNear(spline->GetControlPoint(4), {3, 3, 0});
}

TEST_F(SplinesTest, AnInsertedPointKeepsTheModesOfTheOthers)
{
    Spline* spline = MakeSpline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}});
    spline->SetControlPointMode(0, Mode::Free);
    spline->SetControlPointMode(3, Mode::Mirrored);
    spline->SetControlPointMode(6, Mode::Aligned);
    spline->AddPointAtIndex(1);
    ASSERT_EQ(spline->ControlPointCount(), 10);
    // The new joint halves the first curve, which ran from x = 0 to 3. Its two handles come with
    // it, hence 10 points instead of 7, and the joints behind it move up by three indices.
    ExpectNear(spline->GetControlPoint(3), {1.5F, 0, 0});
    EXPECT_EQ(spline->GetControlPointMode(0), Mode::Free);
    EXPECT_EQ(spline->GetControlPointMode(6), Mode::Mirrored); // the old middle point, moved along
    EXPECT_EQ(spline->GetControlPointMode(9), Mode::Aligned);
}

// A move of 10 units along x, so that x / 10 reads directly as the progress made.
PatternMovement::Settings Move(float duration)
{
    PatternMovement::Settings settings;
    settings.type = PatternMovement::TYPE::POSITION;
    settings.initial = {0, 0, 0};
    settings.end = {10, 0, 0};
    settings.duration = duration;
    return settings;
}

TEST_F(SplinesTest, APositionStepIsHalfWayAtHalfTimeEitherWay)
{
    Engine::GameObject* object = Engine::GameObject::Create("Mover");
    PatternMovement* step = object->AddComponent<PatternMovement>();
    for (bool reversed : {false, true}) {
        PatternMovement::Settings settings = Move(2);
        settings.reversed = reversed;
        // One component serves both passes, so Configure and Play together must start it afresh; a
        // timer left at 1 s would spoil the second pass.
        step->Configure(settings);
        step->Play({});
        step->Advance(0.5F);
        const float quarter = object->GetTransform().GetLocalPosition().x;
        step->Advance(0.5F);
        EXPECT_NEAR(object->GetTransform().GetLocalPosition().x, 5, 1e-4F);
        // A quarter of the way in, the forward step is still below 5 and the reversed one, coming
        // down from 10, is still above it. This tells the directions apart, which the half-way
        // point cannot do.
        EXPECT_EQ(quarter < 5, !reversed);
    }
}

TEST_F(SplinesTest, AuthoringTakesTheObjectsPoseAndShiftsBothValues)
{
    Engine::GameObject* object = Engine::GameObject::Create("Mover");
    PatternMovement* step = object->AddComponent<PatternMovement>();
    object->GetTransform().SetLocalRotation(Engine::FromEuler({0, -90, 0}));
    step->CopyRotationToInitial();
    // -90 + 360 = 270.
    EXPECT_NEAR(step->GetSettings().initial.y, 270, 1e-3F) << "angles are made positive";
    object->GetTransform().SetLocalScale({2, 3, 4});
    step->CopyScaleToEnd();
    EXPECT_EQ(step->GetSettings().end, Vec3(2, 3, 4));
    object->GetTransform().SetLocalPosition({1, 0, 0});
    // Initial and end are the same two fields that the rotation and scale copies have just filled,
    // so these calls replace the 270 degrees and the scale with positions.
    step->SetInitialPosition();
    object->GetTransform().SetLocalPosition({5, 0, 0});
    step->SetEndPosition();
    step->ApplyOffset({0, 2, 0});
    EXPECT_EQ(step->GetSettings().initial, Vec3(1, 2, 0));
    EXPECT_EQ(step->GetSettings().end, Vec3(5, 2, 0));
}

TEST_F(SplinesTest, PingPongLoopsCallBackOnceWithTheLeftover)
{
    Engine::GameObject* object = Engine::GameObject::Create("Mover");
    PatternMovement* step = object->AddComponent<PatternMovement>();
    PatternMovement::Settings settings = Move(1);
    // Loops count the repeats after the first run, so 2 loops make three runs.
    settings.loops = 2;
    settings.pingpong = true;
    step->Configure(settings);
    std::vector<float> leftovers;
    std::vector<bool> directions;
    step->Play([&leftovers](float leftover) { leftovers.push_back(leftover); });
    for (int i = 0; i < 3; ++i) {
        // The direction is noted before advancing, because finishing a run turns a ping-pong step
        // round at once.
        directions.push_back(step->IsReversed());
        step->Advance(i < 2 ? 1.0F : 1.25F);
    }
    EXPECT_EQ(directions, (std::vector<bool>{false, true, false}));
    // The callback must stay silent at the two turns in between. The last advance gives 1.25 s to
    // a run of 1 s, so 0.25 s is handed over.
    ASSERT_EQ(leftovers.size(), 1U);
    EXPECT_NEAR(leftovers[0], 0.25F, 1e-5F);
}

TEST_F(SplinesTest, APatternSkipsWholeStepsAndStartsTheNextPartWay)
{
    Engine::GameObject* object = Engine::GameObject::Create("Mover");
    PatternMovement* first = object->AddComponent<PatternMovement>();
    PatternMovement* second = object->AddComponent<PatternMovement>();
    first->Configure(Move(1));
    PatternMovement::Settings back = Move(1);
    std::swap(back.initial, back.end);
    second->Configure(back);
    Pattern* pattern = object->AddComponent<Pattern>();
    // Playing on start is switched off, so the explicit PlayPattern call is what begins the
    // pattern, after the skip has been set.
    pattern->SetPlayOnStart(false);
    pattern->SetSkip(1.5F);
    pattern->PlayPattern();
    EXPECT_EQ(pattern->GetCurrent(), 1);
    EXPECT_TRUE(second->IsActive());
    // The skip of 1.5 s uses up the first step's 1 s, and the remaining 0.5 s is already spent in
    // the second.
    EXPECT_FLOAT_EQ(second->GetTimer(), 0.5F);
    // The timer goes from 0.5 to 1.25 s on a step of 1 s. After its last step the pattern goes
    // round to the first.
    second->Advance(0.75F); // 0.25 s over, carried into the first step
    EXPECT_EQ(pattern->GetCurrent(), 0);
    EXPECT_FLOAT_EQ(first->GetTimer(), 0.25F);
}

TEST_F(SplinesTest, APatternOfInstantStepsTakesAFrameEach)
{
    Engine::GameObject* object = Engine::GameObject::Create("Blinker");
    PatternMovement* a = object->AddComponent<PatternMovement>();
    object->AddComponent<PatternMovement>()->Configure(Move(0));
    Pattern* pattern = object->AddComponent<Pattern>();
    pattern->SetPlayOnStart(false);
    pattern->PlayPattern(); // returns: steps of 0 s do not spin
    EXPECT_TRUE(a->IsActive());
    // With one instant step per frame, three frames are enough to get past the first step and run
    // the second, which lands on its end value at once.
    scene.Frames(3);
    EXPECT_FLOAT_EQ(object->GetTransform().GetLocalPosition().x, 10); // the second step ran
}

TEST_F(SplinesTest, ASplineStepFollowsTheCurveAndFacesAlongIt)
{
    Spline* spline = MakeSpline({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}});
    Engine::GameObject* object = Engine::GameObject::Create("Rider");
    PatternMovement* step = object->AddComponent<PatternMovement>();
    PatternMovement::Settings settings;
    settings.type = PatternMovement::TYPE::SPLINE;
    settings.duration = 1;
    settings.orientateToSplineDirection = true;
    step->Configure(settings);
    step->SetSpline(spline);
    step->Play({});
    step->Advance(0.5F);
    // The points are evenly spaced along z, so half the time is half the 3 units.
    ExpectNear(object->GetTransform().GetLocalPosition(), {0, 0, 1.5F});
    ExpectNear(object->GetTransform().Forward(), {0, 0, 1});
    step->Stop(true);
    // Stopping with true puts the rider back at the start of the curve.
    ExpectNear(object->GetTransform().GetLocalPosition(), {0, 0, 0});
}

TEST_F(SplinesTest, AStepAndItsPatternCanBeWrittenInAScene)
{
    // The type names in the text must be registered before the builder meets them.
    RegisterKitModuleTypes();
    // The step asks for a loop and ping-pong on purpose, to show that the pattern on the same
    // object clears both. Type 3 reads back as POSITION.
    const char* text = R"({"name": "Mover", "components": [
        {"type": "PatternMovement", "m_type": 3, "m_initial": [0, 0, 0], "m_end": [10, 0, 0], "m_duration": 2,
         "m_loops": 1, "m_pingpong": true},
        {"type": "Pattern", "m_speedMultiplier": 2, "m_playOnStart": false}]})";
    Engine::GameObject* mover = Engine::SceneBuilder::Attach(
        Engine::SceneBuilder::Build(Engine::Json::parse(text), "Mover"), nullptr, &Engine::Scenes::GetActive());
    const PatternMovement::Settings& read = mover->GetComponent<PatternMovement>()->GetSettings();
    EXPECT_EQ(read.type, PatternMovement::TYPE::POSITION);
    EXPECT_EQ(read.end, Vec3(10, 0, 0));
    EXPECT_FLOAT_EQ(read.duration, 2);
    EXPECT_FALSE(read.pingpong || read.loops != 0) << "a step under a pattern gives up its loops and ping-pong";
    Pattern* pattern = mover->GetComponent<Pattern>();
    ASSERT_NE(pattern, nullptr);
    pattern->PlayPattern();
    mover->GetComponent<PatternMovement>()->Advance(0.5F); // at twice the speed: half-way
    // 0.5 s at a multiplier of 2 counts as 1 s of the step's 2 s, so x is half of 10.
    EXPECT_NEAR(mover->GetTransform().GetLocalPosition().x, 5, 1e-4F);
}

} // namespace
} // namespace ZRGameplay
