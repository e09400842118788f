/*
 * Drives the level manager through choosing, completing, looping and parole, and compares its
 * in-memory state with what it saves. Tests load a small catalogue of id and difficulty pairs, so
 * each expected selection can be followed by hand. The back end's level order goes in through the
 * same fetcher type that handles server answers, fed with objects built here.
 */
#include "game/levels/level_manager.h"
#include "game/levels/server_level_data.h"

#include "game/flow/progress.h"
#include "game/flow/tuning.h"
#include "game/flow_fixture.h"

#include "core/facade/ostrel.h"

#include "server/level_requests.h"
#include "server/response_object_handler.h"
#include "server/server_cache.h"

#include <string>
#include <vector>

namespace Game {
namespace {

using ZRCore::Ostrel;
using ZRCore::SaveData::SubKey;

// Works on the shared LevelManager instance, so each test loads its own catalogue before it relies
// on a selection.
class LevelManagerTest : public Testing::GameFlowTest {
protected:
    LevelManager& Levels() { return *LevelManager::Instance(); }
    // Keeps the order of the selection, because the tests also check which place a case is offered
    // in.
    std::vector<std::string> Offered()
    {
        std::vector<std::string> ids;
        for (const auto& level : Levels().GetLevelSelection()) {
            ids.push_back(level->GetId());
        }
        return ids;
    }
    // Finds the level by id rather than among the offered ones, so a test can complete any case in
    // the catalogue.
    void Win(const std::string& id)
    {
        Levels().ChooseLevel(Levels().SearchByName(id));
        Levels().CompleteCurrentLevel();
    }
};

// After J01, the choice takes J02 from difficulty 0 and J03 and J04 from the front of difficulty
// 2, leaving J05. When J03 is won, the unused J04 goes back behind J05, so the next choice is J02,
// J05, J04.
TEST_F(LevelManagerTest, OffersTheFrontsOfTheLowestDifficultiesAndPutsTheOthersBackOnCompletion)
{
    Levels().LoadCatalogue({{"J01", 0}, {"J02", 0}, {"J03", 2}, {"J04", 2}, {"J05", 2}});
    ASSERT_TRUE(Levels().ChooseInitialLevel());
    EXPECT_EQ(Levels().GetCurrentLevel()->GetId(), "J01");
    Levels().CompleteCurrentLevel();
    // No difficulty 1: the choice passes from 0 to 2.
    EXPECT_EQ(Offered(), (std::vector<std::string>{"J02", "J03", "J04"}));
    Win("J03");
    EXPECT_EQ(Offered(), (std::vector<std::string>{"J02", "J05", "J04"}));
    EXPECT_EQ(Levels().CompletedLevels(), (std::vector<std::string>{"J03", "J01"})) << "newest first";
    EXPECT_EQ(Ostrel::GetList<std::string>(BucketGameplay::LEVEL_COMPLETED_LIST), Levels().CompletedLevels());
}

// Winning J02 leaves only J03 and J04, too few for a choice of three. The loop starts at
// difficulty 1, so J02 is queued again and its completed flag cleared, while J01 at difficulty 0
// keeps its flag and is not offered.
TEST_F(LevelManagerTest, TheLoopQueuesTheCatalogueAgainAndKeepsTheCompletedList)
{
    GameplaySettings settings;
    settings.difficultyLoop = 1;
    Tuning::SetGameplay(&settings);
    Levels().LoadCatalogue({{"J01", 0}, {"J02", 1}, {"J03", 1}, {"J04", 1}});
    ASSERT_TRUE(Levels().ChooseInitialLevel());
    Levels().CompleteCurrentLevel();
    EXPECT_EQ(Offered(), (std::vector<std::string>{"J02", "J03", "J04"}));
    Win("J02");
    // Two left at difficulty 1: the loop runs, J01 stays done (below the loop), the others come round again.
    EXPECT_EQ(Offered().size(), 3u);
    EXPECT_TRUE(Ostrel::GetBool(BucketGameplay::LEVEL_COMPLETED, false, SubKey("J01")));
    EXPECT_FALSE(Ostrel::GetBool(BucketGameplay::LEVEL_COMPLETED, false, SubKey("J02")));
    // Completion is saved twice, as a flag for each level and as one ordered list. The loop
    // touches only the flags, so J02 is in the list while its flag reads false.
    EXPECT_EQ(Ostrel::GetList<std::string>(BucketGameplay::LEVEL_COMPLETED_LIST),
              (std::vector<std::string>{"J02", "J01"}))
        << "the loop wipes the flags, not the jail's list";
    for (const std::string& id : Offered()) {
        EXPECT_NE(id, "J01");
    }
}

// With two cases in all, a choice of three can never be filled, even after the catalogue is queued
// again. The manager must then offer what it has instead of looping on.
TEST_F(LevelManagerTest, FewCasesAreOfferedAsTheyAreAndNoCaseStartsWithoutOne)
{
    Levels().LoadCatalogue({{"J01", 0}, {"J02", 0}});
    ASSERT_TRUE(Levels().ChooseInitialLevel());
    Levels().CompleteCurrentLevel(); // returns, without looping for ever
    EXPECT_EQ(Offered(), (std::vector<std::string>{"J01", "J02"})) << "two cases, offered again";

    Levels().LoadCatalogue({});
    // Clears the current level left from the first half; otherwise the last check could not show
    // that an empty catalogue picks nothing.
    Levels().ChooseLevel(nullptr);
    Levels().DoLevelChoice();
    EXPECT_TRUE(Offered().empty());
    EXPECT_EQ(Levels().GetCurrentLevel(), nullptr);
}

// Of five entries only J07 names a packaged level, and its second mention is dropped, so one level
// remains.
TEST_F(LevelManagerTest, OnlyAPackagedCaseCountsWhateverTheBackEndNames)
{
    Levels().LoadCatalogue({{"../Scenes/Boot", 0}, {"/etc/passwd", 0}, {"case_01", 0}, {"J07", 0}, {"J07", 0}});
    ASSERT_EQ(Levels().AllLevels().size(), 1u);
    EXPECT_EQ(Levels().AllLevels()[0]->GetId(), "J07");
}

// The order object lists level ids, the hits carry the levels, and each level's client_id names
// the packaged case. An id without a hit is skipped, and the difficulty comes from the server's
// object.
TEST_F(LevelManagerTest, TheBackEndsLevelOrderReplacesTheCatalogue)
{
    ZRServer::Server::ServerCache cache(nullptr, m_data);
    // Stores the object in the cache under the id it also carries, then returns it as the base
    // type that the answer's lists take.
    const auto cached = [&cache](std::shared_ptr<ZRServer::Requests::ServerObjectDocument> object, std::string id) {
        object->objectID = id;
        cache.SetObject(id, object);
        return std::shared_ptr<ZRServer::Requests::ServerObjectBase>(std::move(object));
    };
    const auto level = [&](const std::string& id, const std::string& clientId, int difficulty) {
        auto made = std::make_shared<GameRequests::Level>();
        made->client_id = clientId;
        made->difficulty_order = difficulty;
        return cached(made, id);
    };
    auto order = std::make_shared<GameRequests::LevelOrder>();
    order->orderedLevelIDs = std::vector<std::string>{"level_b", "no_such_hit", "level_a", "level_c"};
    const std::vector hits{level("level_a", "J05", 0), level("level_b", "J09", 1), level("level_c", "J02", 0)};
    const auto answer = std::make_shared<ZRServer::Server::ResponseObjectHandler>(
        hits, std::vector{cached(order, "level_order")}, &cache);

    // Starts from the packaged catalogue, so the three levels expected below can only be there if
    // the answer replaced it.
    Levels().LoadCatalogue(LevelManager::PackagedOrder());
    ServerLevelData fetcher(Levels());
    fetcher.GetLevelsSuccess(answer);
    std::vector<std::string> catalogue;
    for (const auto& held : Levels().AllLevels()) {
        catalogue.push_back(held->GetId() + ":" + std::to_string(held->Difficulty));
    }
    EXPECT_EQ(catalogue, (std::vector<std::string>{"J09:1", "J05:0", "J02:0"})) << "in the order's order";
    // J09 stands first in the order but has difficulty 1, so the first case is J05, the front of
    // difficulty 0.
    ASSERT_TRUE(Levels().ChooseInitialLevel());
    EXPECT_EQ(Levels().GetCurrentLevel()->GetId(), "J05");

    // The same answer again (the cached copy, then the fresh one) builds the same catalogue; one without the order
    // changes nothing.
    fetcher.GetLevelsSuccess(answer);
    // The hits are the same, but the second list, where the order belongs, is empty. Neither this
    // answer nor a null one may clear the catalogue already built.
    fetcher.GetLevelsSuccess(std::make_shared<ZRServer::Server::ResponseObjectHandler>(
        hits, std::vector<std::shared_ptr<ZRServer::Requests::ServerObjectBase>>{}, &cache));
    fetcher.GetLevelsSuccess(nullptr);
    EXPECT_EQ(Levels().AllLevels().size(), 3u);
}

TEST_F(LevelManagerTest, RewardsGrowWithTheProgressLevel)
{
    GameplaySettings settings;
    // Fixed numbers keep the expected sums independent of the game's own tuning; 180 equals 100
    // plus four times 20.
    settings.rewards = {100, 20, 50};
    Tuning::SetGameplay(&settings);
    for (int i = 0; i < 4; ++i) {
        Progress::CompleteStage();
    }
    EXPECT_EQ(Levels().GetCurrentLevelReward(0), 180);
    EXPECT_EQ(Levels().GetCurrentParoleReward(), 80);
}

// The list runs newest first, so after J01 and J02 it reads J02, J01 and the prisoner is taken
// from its end. Taking one changes only the list in memory; the saved list is written once the
// prisoner is returned or released.
TEST_F(LevelManagerTest, TheParolePrisonerIsTheOldestAndAKeptOneGoesBackToTheFront)
{
    Levels().LoadCatalogue({{"J01", 0}, {"J02", 0}, {"J03", 0}, {"J04", 0}});
    Win("J01");
    Win("J02");
    // Reads the saved list afresh on each call, so it can be compared with the manager's own list
    // at every step.
    const auto stored = [] { return Ostrel::GetList<std::string>(BucketGameplay::LEVEL_COMPLETED_LIST); };
    const LevelManager::Level prisoner = Levels().GetLevelDataForParole();
    ASSERT_NE(prisoner, nullptr);
    EXPECT_EQ(prisoner->GetId(), "J01");
    EXPECT_EQ(Levels().CompletedLevels(), (std::vector<std::string>{"J02"}));
    EXPECT_EQ(stored(), (std::vector<std::string>{"J02", "J01"})) << "a game left before the decision loses them";
    Levels().ReturnPrisonerToJail(prisoner);
    EXPECT_EQ(Levels().CompletedLevels(), (std::vector<std::string>{"J01", "J02"}));
    EXPECT_EQ(stored(), Levels().CompletedLevels());

    // The returned J01 went to the front, which leaves J02 at the end as the next prisoner.
    // Releasing J02 saves the list without it.
    ASSERT_EQ(Levels().GetLevelDataForParole(), Levels().SearchByName("J02"));
    Levels().ReleasePrisoner();
    EXPECT_EQ(stored(), (std::vector<std::string>{"J01"})) << "the released prisoner stays out";
}

} // namespace
} // namespace Game
