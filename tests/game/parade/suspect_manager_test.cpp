#include "game/characters/character_description.h"
#include "game/flow/play_fixture.h"

#include "engine/math/random.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Testing::PlayCase;

/// The row front to back: what each person wears, slot by slot, and whether they are the culprit.
std::vector<std::map<std::string, std::string>> Looks(const Game::SuspectManager& row)
{
    std::vector<std::map<std::string, std::string>> looks;
    for (const auto& suspect : row.GetSuspects()) {
        std::map<std::string, std::string> look;
        const Game::GenderedDescription& applied = *suspect->GetActiveCharacter()->GetAppliedLook();
        for (std::string_view slot : applied.GetSlotNames()) {
            look[std::string(slot)] = *applied.Find(slot);
        }
        look["culprit"] = suspect.Get() == row.Solution() ? "yes" : "no";
        looks.push_back(look);
    }
    return looks;
}

TEST_F(PlayCase, TheRowIsMadeInTheFramesAfterTheStartAsTheSameRowAsOneMadeAtOnce)
{
    Tap("Safe/Him");
    m_host->Step(0.5);
    Tap("Safe/Confirm");
    Game::SuspectManager* row = Row();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetGameObject().GetChildCount(), 0) << "nobody is made in the frame of the start";
    m_host->Step(0.5);
    const Game::LevelManager::Level& level = Game::LevelManager::Instance()->GetCurrentLevel();
    ASSERT_TRUE(level);
    const auto first = Looks(*row);
    ASSERT_EQ(first.size(), level->males.size() + level->females.size() + 1);

    // Made again a person a frame, with other draws from the shared generator in between, and then at once.
    row->GenerateSuspects();
    EXPECT_EQ(row->SuspectCount(), 0);
    while (row->MakeNextSuspect()) {
        Engine::Random::Range(0, 1000);
        m_host->Step(1.0 / 60);
        EXPECT_EQ(row->SuspectCount(), 0) << "nobody stands in the row until everyone is dressed";
    }
    EXPECT_EQ(Looks(*row), first);
    row->GenerateSuspects();
    row->FinishSuspects();
    EXPECT_EQ(Looks(*row), first);
}

} // namespace
