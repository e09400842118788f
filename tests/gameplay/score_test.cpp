/*
 * Tests the score, experience and ranking models without their widgets, then the stepping
 * arithmetic the widgets use and the manager that stores experience. Score and experience calls
 * take effect at once and are checked right after the call, while the ranking is sorted in a frame
 * and needs one before it is read. The experience tests share one small table, so their thresholds
 * and rewards can be followed by hand.
 */
#include "core/facade/ostrel.h"
#include "engine/scene/game_object.h"
#include "engine/storage/preferences.h"
#include "gameplay/score/experience.h"
#include "gameplay/score/ranking.h"
#include "gameplay/score/score_manager.h"
#include "gameplay/score/score_widgets.h"
#include "kit_scene.h"

#include <gtest/gtest.h>

namespace ZRGameplay {
namespace {

class ScoreTest : public testing::Test {
protected:
    Testing::KitScene scene;
};

TEST_F(ScoreTest, TheStoredBestSurvivesALowerRun)
{
    // Written before the first Instance call, so that the manager picks up the stored value.
    Engine::Preferences::SetInt("bestScoreDetaulf", 50);
    ScoreManager* score = ScoreManager::Instance();
    EXPECT_EQ(score->BestScore(), 50);
    int raised = 0;
    ScoreManager::PlacementChanged.Subscribe(this, 0, [&raised] { ++raised; });
    score->ChangePlacement("Detaulf");
    // Changing to the placement already in use is no change and raises no event.
    EXPECT_EQ(raised, 0);

    score->AddScore(30);
    // Files the score into the records and sets it back to 0. 30 is below the stored 50, so only
    // the session's best rises.
    score->UpdateScores();
    EXPECT_EQ(Engine::Preferences::GetInt("bestScoreDetaulf", 0), 50);
    EXPECT_EQ(score->BestSessionScore(), 30);
    EXPECT_EQ(score->Score(), 0);

    score->ChangePlacement("Night");
    EXPECT_EQ(raised, 1);
    score->AddScore(70);
    score->UpdateScores();
    // Each placement keeps its own best: the 70 scored under Night leaves the 50 of the first one
    // alone.
    EXPECT_EQ(score->GetBestScore(std::string("Night")), 70);
    EXPECT_EQ(score->GetBestScore(std::string("Detaulf")), 50);
}

ExpData Table()
{
    return ExpData{{{100, 5}, {250, 7}, {500, 9}}};
}

TEST_F(ScoreTest, OneLevelACallWhateverTheSurplus)
{
    Experience* xp = Engine::GameObject::Create("Player")->AddComponent<Experience>();
    xp->SetData(Table());
    // 300 is past both 100 and 250, but a call climbs one level at most, so the player stops at
    // level 1.
    EXPECT_TRUE(xp->GiveXP(300));
    EXPECT_EQ(xp->Level(), 1);
    // With the surplus kept, this is 200 / 150, about 1.33. The value isn't limited to 1 here.
    EXPECT_FLOAT_EQ(xp->CurrentXPNormalized(), (300.0F - 100) / (250 - 100));
    EXPECT_EQ(xp->GetReward(0), 5); // the level asked for, not the current one
    EXPECT_EQ(xp->GetReward(1), 7);

    EXPECT_TRUE(xp->GiveXP(1000));
    EXPECT_EQ(xp->Level(), 2);
    EXPECT_TRUE(xp->GiveXP(1));
    EXPECT_EQ(xp->Level(), 2); // the last entry holds
    // The last level has no next threshold to divide by, so the progress must still be a finite
    // number and reads as full.
    EXPECT_TRUE(std::isfinite(xp->CurrentXPNormalized()));
    EXPECT_FLOAT_EQ(xp->CurrentXPNormalized(), 1);

    xp->Init(12, 40); // a stored level past a shortened table
    // Both the level and the reward asked for fall back to the last entry, index 2, whose reward
    // is 9.
    EXPECT_EQ(xp->Level(), 2);
    EXPECT_EQ(xp->GetReward(12), 9);
}

TEST_F(ScoreTest, RankingSortsOnceAFrameInAStrictOrder)
{
    auto player = [](const char* name, int points, bool local) {
        RankedPlayer* ranked = Engine::GameObject::Create(name)->AddComponent<RankedPlayer>();
        ranked->Init(name, local);
        ranked->SetPoints(points);
        return ranked;
    };
    RankedPlayer* alpha = player("Alpha", 10, false);
    RankedPlayer* bravo = player("Bravo", 10, false);
    RankedPlayer* me = player("Me", 10, true);
    RankedPlayer* top = player("Top", 40, false);
    int events = 0;
    Ranking::RankingChanged.Subscribe(this, 0, [&events] { ++events; });
    // Ten changes within one frame must lead to a single sort and a single event.
    for (int i = 0; i < 10; ++i) {
        alpha->AddPoints(0);
    }
    scene.Frame();
    EXPECT_EQ(events, 1);
    // Three players share 10 points, and the later name goes first: Me, Bravo, Alpha.
    EXPECT_EQ(Ranking::RankedPlayers(), (std::vector<RankedPlayer*>{top, me, bravo, alpha}));
    // A sort needs a strict order: no player comes before itself, and two players never each come
    // before the other.
    EXPECT_FALSE(Ranking::Before(*me, *me));
    EXPECT_FALSE(Ranking::Before(*alpha, *bravo) && Ranking::Before(*bravo, *alpha));
    // Nothing has changed since the last sort, so this frame stays silent.
    scene.Frame();
    EXPECT_EQ(events, 1);

    Engine::GameObject::Destroy(&bravo->GetGameObject());
    scene.Frame();
    // A destroyed player has to leave the list, which holds plain pointers.
    EXPECT_EQ(Ranking::RankedPlayers().size(), 3U);
}

} // namespace
} // namespace ZRGameplay

namespace ZRGameplay {
namespace {

TEST(ScoreWidgetStepsTest, TalliesAndBarsStepAsTheWidgetsShowThem)
{
    std::vector<std::int64_t> shown;
    // Ends only because a step is never 0: near the target a quarter of the gap is cut to 0 and
    // raised to 1.
    for (std::int64_t value = 0; value != 10;) {
        value = WidgetSteps::Tally(value, 10, 4);
        shown.push_back(value);
    }
    EXPECT_EQ(shown, (std::vector<std::int64_t>{2, 4, 5, 6, 7, 8, 9, 10}));
    // Downward works alike: 10 / 4 gives a step of 2, and from 1 the smallest step reaches 0
    // without passing it.
    EXPECT_EQ(WidgetSteps::Tally(10, 0, 4), 8);
    EXPECT_EQ(WidgetSteps::Tally(1, 0, 4), 0);

    EXPECT_FLOAT_EQ(WidgetSteps::Bar(0, 1, 4, 0.02F), 0.25F);
    // A quarter of the gap is 0.0125, less than the smallest step of 0.02, so the bar moves by
    // 0.02. From 0.99 that would pass 1, so it stops at the target.
    EXPECT_FLOAT_EQ(WidgetSteps::Bar(0.95F, 1, 4, 0.02F), 0.97F); // at least a step
    EXPECT_FLOAT_EQ(WidgetSteps::Bar(0.99F, 1, 4, 0.02F), 1);
    EXPECT_FLOAT_EQ(WidgetSteps::Bar(0.8F, 0.2F, 4, 0.02F), 0.2F); // down at once

    EXPECT_EQ(WidgetSteps::Grouped(1234567), "1,234,567");
    // The sign is not counted as a digit, so no comma follows it.
    EXPECT_EQ(WidgetSteps::Grouped(-1000), "-1,000");
    EXPECT_EQ(WidgetSteps::Grouped(999), "999");
}

} // namespace
} // namespace ZRGameplay

namespace ZRGameplay {
namespace {

TEST(ExperienceManagerTest, LevelsAndProgressAreAnnouncedAndKept)
{
    Testing::KitScene scene({ExperienceManager::CURRENT_LEVEL, ExperienceManager::CURRENT_XP});
    ZRCore::Ostrel::SetInt(ExperienceManager::CURRENT_LEVEL, 1);
    ZRCore::Ostrel::SetInt(ExperienceManager::CURRENT_XP, 120);
    Engine::GameObject* object = Engine::GameObject::Create("Experience");
    // Held inactive while the table and the saving option are set, so that the stored level and
    // experience are taken up with both in place.
    object->SetActive(false);
    object->AddComponent<Experience>()->SetData(Table());
    object->AddComponent<ExperienceManager>()->SetSaveBetweenBoots(true);
    object->SetActive(true); // made with its settings in, as a scene makes it
    ExperienceManager* manager = ExperienceManager::Instance();
    EXPECT_EQ(manager->Level(), 1);
    std::vector<std::pair<int, int>> levelUps;
    std::vector<float> progress;
    ExperienceManager::LevelUp.Subscribe(&scene, 0,
                                         [&levelUps](int level, int reward) { levelUps.emplace_back(level, reward); });
    ExperienceManager::XPChanged.Subscribe(&scene, 0, [&progress](float value) { progress.push_back(value); });
    // 120 + 200 = 320 passes 250, which leads from level 1 to level 2 and brings the reward of
    // entry 2, which is 9.
    manager->GiveXP(200);
    EXPECT_EQ(levelUps, (std::vector<std::pair<int, int>>{{2, 9}}));
    // One gift gives one progress event, even when it also raises the level.
    ASSERT_EQ(progress.size(), 1U);
    // The level and the total experience are both written back, ready for the next start.
    EXPECT_EQ(ZRCore::Ostrel::GetInt(ExperienceManager::CURRENT_LEVEL, 0), 2);
    EXPECT_EQ(ZRCore::Ostrel::GetInt(ExperienceManager::CURRENT_XP, 0), 320);
}

} // namespace
} // namespace ZRGameplay
