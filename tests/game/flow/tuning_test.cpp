/*
 * Checks how gameplay settings steer the parole system, first with no record, then with a
 * two-entry sequence. Asking IsParoleLevel is no plain query: it also updates the saved
 * PAROLE_LEVELS count, so the number and order of the calls matter.
 */
#include "game/flow/tuning.h"
#include "game/flow_fixture.h"
#include "game/levels/game_buckets.h"
#include "game/outcomes/parole.h"

#include "core/facade/ostrel.h"

#include <gtest/gtest.h>

namespace {

using Game::BucketGameplay;
using Testing::GameFlowTest;
using ZRCore::Ostrel;

TEST_F(GameFlowTest, WithoutTheGameplayRecordEveryValueIsTheRecordsDefaultAndNoParoleComes)
{
    const Game::GameplaySettings settings = Game::Tuning::Gameplay();
    EXPECT_FALSE(settings.present) << "so the saved sound setting is left alone";
    EXPECT_EQ(settings.rewards.startingReward, 0);
    EXPECT_FALSE(settings.audioEnabled);
    EXPECT_FALSE(settings.forcedFTUE);
    EXPECT_EQ(settings.gpuDrawingBrushSize, 0);
    EXPECT_TRUE(settings.paroleSettings.empty());

    Engine::GameObject* desk = Keep(Engine::GameObject::Create("Parole"));
    Game::ParoleSystem* parole = desk->AddComponent<Game::ParoleSystem>();
    for (int completion = 0; completion < 6; ++completion) {
        EXPECT_FALSE(parole->IsParoleLevel());
    }
    // The fallback of -1 tells a stored 0 from a count that was never written.
    EXPECT_EQ(Ostrel::GetInt(BucketGameplay::PAROLE_LEVELS, -1), 0) << "the count starts over each time";
}

TEST_F(GameFlowTest, AParoleSequenceBringsItsCasesAndWrapsAfterTheLast)
{
    Game::GameplaySettings settings;
    settings.present = true;
    settings.paroleSettings = {{3, true}, {7, false}};
    Game::Tuning::SetGameplay(&settings);
    Engine::GameObject* desk = Keep(Engine::GameObject::Create("Parole"));
    Game::ParoleSystem* parole = desk->AddComponent<Game::ParoleSystem>();
    // With 6 saved, the next call counts 7 and meets {7, false}: a parole case whose prisoner
    // should not be kept.
    Ostrel::SetInt(BucketGameplay::PAROLE_LEVELS, 6);
    EXPECT_TRUE(parole->IsParoleLevel()) << "the seventh completion";
    EXPECT_FALSE(parole->ShouldBeKeptInJail());
    EXPECT_EQ(Ostrel::GetInt(BucketGameplay::PAROLE_LEVELS, -1), 0) << "wrapped after the last entry";
    // From 0, two calls count 1 and 2 and match nothing; the next reaches 3 and meets {3, true}.
    EXPECT_FALSE(parole->IsParoleLevel());
    EXPECT_FALSE(parole->IsParoleLevel());
    EXPECT_TRUE(parole->IsParoleLevel()) << "the third after the wrap";
    EXPECT_TRUE(parole->ShouldBeKeptInJail());
    // TearDown does not reset the tuning, so the test does.
    Game::Tuning::SetGameplay(nullptr);
}

} // namespace
