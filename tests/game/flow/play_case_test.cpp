#include "game/flow/play_fixture.h"

#include "game/flow/money.h"
#include "game/flow/progress.h"
#include "game/levels/game_buckets.h"
#include "game/levels/level_manager.h"

#include "core/facade/ostrel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Game::BucketGameplay;
using Testing::PlayCase;
using ZRCore::Ostrel;

TEST_F(PlayCase, AWrongArrestPaysNothingAndTheReplayedCaseIsWonAndPaidOnce)
{
    OpenFirstCase();
    EXPECT_FALSE(Ostrel::GetBool(BucketGameplay::OFFICER_GENDER, true)) << "him is saved as false";
    ASSERT_EQ(Game::LevelManager::Instance()->GetCurrentLevel()->GetId(), "J01");

    // The first case's culprit stands second in the row: the first suspect is innocent.
    Statements();
    ArrestTheOneInFront();
    EXPECT_TRUE(Shows("Failure/Stamp/Text"));
    EXPECT_EQ(Game::Money::GetPending(), 0);
    EXPECT_EQ(Game::Money::GetBalance(), 0);
    const Engine::Vec2 replay = Where("PickAgain/Replay");
    Tap(replay);
    Tap(replay);
    m_host->Step(0.5);
    EXPECT_EQ(Game::LevelManager::Instance()->GetCurrentLevel()->GetId(), "J01") << "the same case is replayed";

    Statements();
    SwipeOneAlong();
    ArrestTheOneInFront();
    ASSERT_TRUE(Shows("Success/Stamp"));
    EXPECT_EQ(Game::Money::GetPending(), 100) << "startingReward + scalingReward x 0";
    m_host->Step(3);
    const Engine::Vec2 collect = Where("Success/Collect");
    Tap(collect);
    Tap(collect);
    m_host->Step(0.5);
    EXPECT_EQ(Game::Money::GetBalance(), 100);
    EXPECT_EQ(Game::Money::GetPending(), 0);
    EXPECT_EQ(Game::Progress::GetCurrentLevel(), 1);
    EXPECT_EQ(Ostrel::GetList<std::string>(BucketGameplay::LEVEL_COMPLETED_LIST), std::vector<std::string>{"J01"});
    EXPECT_TRUE(Ostrel::GetBool(BucketGameplay::LEVEL_COMPLETED, false, ZRCore::SaveData::SubKey("J01")));

    m_host->Step(6);
    m_host->Step(4); // the progress reward fills its bar and closes itself
    ASSERT_TRUE(Shows("StartScreen/Safe/Play")) << "the jail hands back to the office";
    EXPECT_EQ(Game::Money::GetBalance(), 100);

    // The next case comes from the choice of three; a second file pressed at once starts nothing more.
    Tap("Safe/Play");
    m_host->Step(0.5);
    const Engine::Vec2 second = Where("PickCase/File1");
    Tap("PickCase/File0");
    Tap(second);
    ASSERT_NE(Game::LevelManager::Instance()->GetCurrentLevel(), nullptr);
    EXPECT_EQ(Game::LevelManager::Instance()->GetCurrentLevel()->GetId(), "J02");
}

} // namespace

namespace {

TEST_F(PlayCase, TheFourthCaseBringsAParoleCaseWhoseRightCallPaysOnce)
{
    OpenFirstCase();
    Statements();
    SwipeOneAlong();
    ArrestTheOneInFront();
    ASSERT_TRUE(Shows("Success/Stamp"));
    Ostrel::SetInt(BucketGameplay::PAROLE_LEVELS, 3); // three cases won already
    m_host->Step(3);
    Tap("Success/Collect");
    m_host->Step(0.5);
    EXPECT_EQ(Game::Money::GetBalance(), 100);

    m_host->Step(5 + 4 + 2.5); // the jail, the progress reward, the walk to the parole desk
    ASSERT_TRUE(Shows("Folder/Paper/Case")) << "the jail hands over to the parole desk";
    EXPECT_TRUE(Ostrel::GetList<std::string>(BucketGameplay::LEVEL_COMPLETED_LIST).empty())
        << "the prisoner is out of the jail while judged";
    m_host->Shot((m_data / "parole.png").string());
    // The fourth completion's prisoner should stay: keeping them is right and pays half the last reward.
    const Engine::Vec2 keep = Where("Folder/Keep");
    Tap(keep);
    Tap(Where("Folder/Release"));
    m_host->Step(3.5);
    ASSERT_TRUE(Shows("Result/Claim"));
    const Engine::Vec2 claim = Where("Result/Claim");
    Tap(claim);
    Tap(claim);
    m_host->Step(1);
    EXPECT_EQ(Game::Money::GetBalance(), 150);
    EXPECT_EQ(Ostrel::GetList<std::string>(BucketGameplay::LEVEL_COMPLETED_LIST), std::vector<std::string>{"J01"})
        << "kept in jail";
    EXPECT_EQ(Ostrel::GetInt(BucketGameplay::PAROLE_LEVELS, -1), 4);
    // The second tap fell through to the office's play button, where the case choice now shows.
    EXPECT_TRUE(Shows("StartScreen/Safe/PickCase/File0"));
}

} // namespace
