/*
 * Feeds pointer and back events and checks what the game sees of them frame by frame. Fed events
 * wait until `BeginFrame`, which turns them into touch phases, mouse state and the path of the
 * mouse. Events that would hide a phase are kept for a later frame. The last test covers the
 * screen's safe area and the flip between upward and downward coordinates.
 */
#include "engine/input/input.h"
#include "engine/input/screen.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine {
namespace {

// Lists the phases in touch order, so a single comparison checks both how many touches there are
// and what each is doing.
std::vector<TouchPhase> Phases()
{
    std::vector<TouchPhase> phases;
    phases.reserve(static_cast<std::size_t>(Input::GetTouchCount()));
    for (int i = 0; i < Input::GetTouchCount(); ++i) {
        phases.push_back(Input::GetTouch(i).phase);
    }
    return phases;
}

TEST(InputTest, ATouchGoesThroughItsPhasesOneFrameAtATime)
{
    Input::FeedPointer(PointerAction::Down, {10, 20});
    Input::BeginFrame();
    EXPECT_EQ(Phases(), std::vector{TouchPhase::Began});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetMousePosition(), Vec2(10, 20));
    EXPECT_EQ(Input::GetMousePath(), std::vector{Vec2(10, 20)});

    // With nothing fed, a held touch becomes stationary; the button stays held but no longer
    // counts as just pressed.
    Input::BeginFrame();
    EXPECT_EQ(Phases(), std::vector{TouchPhase::Stationary});
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMousePath().empty());

    Input::FeedPointer(PointerAction::Move, {15, 20});
    Input::FeedPointer(PointerAction::Move, {30, 25});
    Input::BeginFrame();
    EXPECT_EQ(Phases(), std::vector{TouchPhase::Moved});
    // Both moves count in one delta: from (10, 20) to (30, 25) is (20, 5). The path keeps the
    // point between.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(20, 5));
    EXPECT_EQ(Input::GetMousePath(), (std::vector{Vec2(15, 20), Vec2(30, 25)})) << "a move between frames is lost";

    Input::FeedPointer(PointerAction::Up, {30, 25});
    Input::BeginFrame();
    // The ended touch is still listed for this one frame, so the game can react to it, and is gone
    // in the next.
    EXPECT_EQ(Phases(), std::vector{TouchPhase::Ended});
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

// A press and its release in the same frame would cancel out, so `BeginFrame` shows one phase and
// leaves the rest waiting. The three events here take three frames.
TEST(InputTest, APressAndReleaseFedTogetherShowInTwoFrames)
{
    Input::FeedPointer(PointerAction::Down, {5, 5});
    Input::FeedPointer(PointerAction::Up, {5, 5});
    Input::FeedPointer(PointerAction::Down, {50, 50});
    Input::BeginFrame();
    EXPECT_EQ(Phases(), std::vector{TouchPhase::Began});
    Input::BeginFrame();
    EXPECT_EQ(Phases(), std::vector{TouchPhase::Ended});
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Input::BeginFrame();
    ASSERT_EQ(Phases(), std::vector{TouchPhase::Began});
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(50, 50));
}

TEST(InputTest, MovesFedWithAPressShowInTheNextFrameSoThePressIsSeenWhereItHappened)
{
    // A quick hand on a slow frame: the press and the start of the drag arrive together.
    Input::FeedPointer(PointerAction::Down, {10, 10});
    Input::FeedPointer(PointerAction::Move, {40, 10});
    Input::FeedPointer(PointerAction::Move, {70, 10});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The position stays at the press, not at the last move, so that whatever lies under (10, 10)
    // gets the press.
    EXPECT_EQ(Input::GetMousePosition(), Vec2(10, 10));
    ASSERT_EQ(Phases(), std::vector{TouchPhase::Began});
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(10, 10));

    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetMousePosition(), Vec2(70, 10));
    ASSERT_EQ(Phases(), std::vector{TouchPhase::Moved});
    // Both held-back moves arrive together: from x = 10 to x = 70.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(60, 0));

    Input::FeedPointer(PointerAction::Up, {70, 10});
    // The first frame shows the touch as ended, the second removes it.
    Input::BeginFrame();
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouchCount(), 0);
}

TEST(InputTest, FingersAreTrackedApartAndOnlyTheFirstIsTheMouse)
{
    // The last argument tells the fingers apart; finger 0 acts as the mouse.
    Input::FeedPointer(PointerAction::Down, {1, 1}, 0);
    Input::FeedPointer(PointerAction::Down, {2, 2}, 1);
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouchCount(), 2);
    Input::FeedPointer(PointerAction::Up, {2, 2}, 1);
    Input::BeginFrame();
    EXPECT_EQ(Phases(), (std::vector{TouchPhase::Stationary, TouchPhase::Ended}));
    // The second finger was lifted, so the mouse button, which belongs to the first, is still
    // held.
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST(InputTest, BackIsRaisedOnceInTheFrameItWasFed)
{
    int backs = 0;
    Input::BackPressed().Subscribe(nullptr, 1, [&] { ++backs; });
    Input::FeedBack();
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetBackDown());
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetBackDown());
    // The second frame must not raise the event again.
    EXPECT_EQ(backs, 1);
}

TEST(ScreenTest, TheSafeAreaIsTheScreenLessItsInsets)
{
    Screen::SetSize({450, 1000});
    Screen::SetSafeAreaInsets({0, 0, 34, 44});
    // The insets take 34 from the side where y starts and 44 from the other: 1000 - 34 - 44 leaves
    // a height of 922.
    EXPECT_EQ(Screen::GetSafeArea(), (Rect{0, 34, 450, 922}));
    // The new y is the screen height less the old y and the height: 1000 - 900 - 50 = 50.
    EXPECT_EQ(Screen::FlipVertically({10, 900, 20, 50}), (Rect{10, 50, 20, 50}));
}

} // namespace
} // namespace Engine
