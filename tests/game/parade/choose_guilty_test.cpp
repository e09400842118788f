#include "game/flow/game_manager.h"
#include "game/flow/money.h"
#include "game/flow/play_fixture.h"

#include <gtest/gtest.h>

namespace {

using Testing::PlayCase;

float PickCameraZ()
{
    return Game::GameManager::Instance()->PickCamera()->GetGameObject().GetTransform().GetPosition().z;
}

TEST_F(PlayCase, AReleaseOfAnUnfollowedPressFlingsNothingAndPressesAfterTheArrestChangeNothing)
{
    OpenFirstCase();
    m_host->Step(3.5);
    for (int statement = 0; statement < 2; ++statement) {
        Sketch();
        Tap("Safe/Next");
        m_host->Step(0.6);
    }
    // Pressed while the choice still opens, released once it takes input: no fling from stale values.
    m_host->Step(0.5);
    m_host->PointerDown(Middle());
    m_host->Step(2);
    m_host->PointerMove(Middle() - Engine::Vec2(200, 0));
    m_host->PointerUp();
    m_host->Step(1);
    const float rowZ = 0;
    EXPECT_FLOAT_EQ(PickCameraZ(), rowZ) << "the camera stays on the first suspect";

    SwipeOneAlong();
    EXPECT_NEAR(PickCameraZ(), 7, 0.5f);
    Tap(Middle());
    m_host->Step(0.6);
    const Engine::Vec2 arrest = Where("ChooseGuilty/Arrest");
    Tap(arrest);
    // After the arrest: taps, a swipe and the arrest button again change nothing.
    Tap(Middle());
    Tap(arrest);
    SwipeOneAlong();
    m_host->Step(2.5);
    ASSERT_TRUE(Shows("Success/Stamp")) << "the culprit stays arrested";
    EXPECT_EQ(Game::Money::GetPending(), 100);
}

} // namespace
