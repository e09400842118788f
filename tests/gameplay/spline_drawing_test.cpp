/*
 * Draws splines and straight pattern moves as lines into an offscreen image, then judges them by
 * draw-call count and a few pixels. The tests build their objects first and run one rendered
 * frame, because the draw count and the screen contents they check belong to that frame. Pixels
 * are read with y counted upwards, like the world, through one helper of the fixture.
 */
#include "engine/graphics/camera_component.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/lines/line_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/storage/paths.h"
#include "engine/time/time.h"
#include "engine/window/window.h"
#include "gameplay/splines/pattern_movement.h"
#include "gameplay/splines/spline.h"
#include "gameplay/splines/spline_drawer.h"
#include "support/folders.h"

#include "support/offscreen_scene.h"

#include <gtest/gtest.h>

namespace ZRGameplay {
namespace {

/// A spline drawn as a line, offscreen.
class SplineDrawingTest : public Testing::OffscreenScene {
protected:
    SplineDrawingTest() : OffscreenScene({0, 0, -10}) {}
    static const std::uint8_t* Pixel(const Engine::Image& image, int x, int yUp)
    {
        // The row is turned over because y counts upwards here: in an image 200 high, yUp 195
        // reads row 4.
        return image.At(x, image.size.y - 1 - yUp);
    }
};

TEST_F(SplineDrawingTest, TheLineFollowsTheCurveInOneDraw)
{
    Engine::GameObject* object = Engine::GameObject::Create("Path");
    Spline* spline = object->AddComponent<Spline>();
    // At t = 0.5 a cubic weighs its points 1, 3, 3, 1 over 8, so x is (-3 - 3 + 3 + 3) / 8 = 0 and
    // y is (-2 + 9 - 9 + 2) / 8 = 0.
    spline->SetPoints({{-3, -2, 0}, {-1, 3, 0}, {1, -3, 0}, {3, 2, 0}}, {});
    SplineDrawer* drawer = object->AddComponent<SplineDrawer>();
    drawer->SetSpline(spline);
    drawer->SetLineCurve(Engine::Curve({{0, 0.15F}, {1, 0.35F}}));
    Engine::World::RunFrame(true);
    // An ASSERT, so that a null line ends the test before the next check reads through it.
    ASSERT_NE(drawer->LineRender(), nullptr);
    EXPECT_EQ(drawer->LineRender()->GetPositionCount(), 101);
    EXPECT_EQ(Engine::Graphics::LastFrameStats().drawCalls, 1);

    const Engine::Image shot = renderer.ReadScreen();
    shot.SavePng(Testing::BuildDirectory() / "spline_line.png");
    // The curve's middle passes through the centre of the view; its start lies low on the left.
    const std::uint8_t* middle = Pixel(shot, 100, 100);
    EXPECT_GT(middle[0], 200);
    EXPECT_GT(middle[1], 200);
    const std::uint8_t* corner = Pixel(shot, 5, 195);
    EXPECT_LT(corner[0] + corner[1] + corner[2], 600) << "the background stays";
}

TEST_F(SplineDrawingTest, APatternDrawerDrawsItsStraightMoves)
{
    Engine::GameObject* object = Engine::GameObject::Create("Mover");
    PatternMovement::Settings move;
    move.type = PatternMovement::TYPE::POSITION;
    move.initial = {-3, 0, 0};
    move.end = {3, 0, 0};
    move.duration = 1;
    object->AddComponent<PatternMovement>()->Configure(move);
    object->AddComponent<PatternMovement>(); // a wait draws nothing
    object->AddComponent<PatternDrawer>()->SetLineCurve(Engine::Curve({{0, 0.3F}, {1, 0.3F}}));
    Engine::World::RunFrame(true);
    EXPECT_EQ(Engine::Graphics::LastFrameStats().drawCalls, 1);
    const Engine::Image shot = renderer.ReadScreen();
    EXPECT_GT(Pixel(shot, 100, 100)[0], 200);
    // The move runs along y = 0, so a pixel 50 above the centre must miss the line. Two full
    // channels would sum to 510, which the limit of 400 rules out.
    EXPECT_LT(Pixel(shot, 100, 150)[0] + Pixel(shot, 100, 150)[1], 400);
}

} // namespace
} // namespace ZRGameplay
