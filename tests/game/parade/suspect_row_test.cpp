/*
 * Builds suspect rows from hand-made levels and from one loaded level, and checks who stands
 * where. NameRow turns each person into a plain string, so that the culprit's place and the order
 * of the others can be compared directly. The hash of the seed text is pinned separately to fixed
 * numbers. The last test dresses real characters and compares their looks across two builds.
 */
#include "game/parade/suspect_row.h"

#include "game/game_fixture.h"

namespace Game {
namespace {

using Testing::GameTest;

TEST(SeedHash, MatchesTheKnownSeeds)
{
    EXPECT_EQ(SuspectRow::SeedHash(""), 371857150);
    EXPECT_EQ(SuspectRow::SeedHash("caradepanda"), -1502626264);
    EXPECT_EQ(SuspectRow::SeedHash("cochinovolador"), 1466548066);
    // Text past a zero unit is not read; a letter outside ASCII is one UTF-16 unit.
    EXPECT_EQ(SuspectRow::SeedHash(std::string_view("abc\0def", 7)), SuspectRow::SeedHash("abc"));
    EXPECT_NE(SuspectRow::SeedHash("caf\xC3\xA9"), SuspectRow::SeedHash("cafe"));
}

/// A row of names: innocents "m0", "m1", "f0"..., the culprit "culprit".
SuspectRow::Row<std::string> NameRow(const LevelData& level)
{
    int male = 0;
    int female = 0;
    return SuspectRow::Build<std::string>(
        level,
        [&](const MaleCharacterDescription& description) {
            // The culprit is recognised by address, so this works only while Build passes the
            // level's own solutionM and not a copy. Innocents are numbered in the order Build asks
            // for them.
            return &description == &level.solutionM ? std::string("culprit") : "m" + std::to_string(male++);
        },
        [&](const FemaleCharacterDescription& description) {
            return &description == &level.solutionF ? std::string("culprit") : "f" + std::to_string(female++);
        });
}

TEST(SuspectRow, TheCulpritStandsAtTheLevelsPlaceOrLast)
{
    LevelData level;
    level.males.resize(2);
    level.females.resize(2);
    // Two men, two women and the culprit fill places 0 to 4. Both 9 and -1 fall outside that range
    // and give 4, the last place.
    for (const auto& [position, expected] : std::vector<std::pair<int, int>>{{0, 0}, {2, 2}, {4, 4}, {9, 4}, {-1, 4}}) {
        level.insertGuiltyAtPosition = position;
        const auto row = NameRow(level);
        ASSERT_EQ(row.people.size(), 5u);
        EXPECT_EQ(row.culprit, expected);
        EXPECT_EQ(row.people[row.culprit], "culprit");
    }
    LevelData alone;
    alone.insertGuiltyAtPosition = 3;
    EXPECT_EQ(NameRow(alone).people, std::vector<std::string>{"culprit"});
}

TEST(SuspectRow, TheOrderFollowsThePositionSeedOnly)
{
    LevelData level;
    level.males.resize(3);
    level.females.resize(3);
    const auto first = NameRow(level).people;
    // Only randomSeed differs from the first build here, so an equal row shows that it plays no
    // part in the order.
    level.randomSeed = "something else";
    EXPECT_EQ(NameRow(level).people, first);
    level.positionRandomSeed = "another order";
    EXPECT_NE(NameRow(level).people, first);
}

TEST_F(GameTest, TheSameLevelGivesTheSameRowOfPeople)
{
    const auto level = Engine::Assets::Load<LevelData>("LevelData/J30");
    auto looks = [&] {
        std::vector<std::map<std::string, std::string>> row;
        for (ConfigurableCharacter* person : SuspectRow::Build<ConfigurableCharacter*>(
                                                 *level, [&](const MaleCharacterDescription& d) { return &Dress(d); },
                                                 [&](const FemaleCharacterDescription& d) { return &Dress(d); })
                                                 .people) {
            row.push_back(LookOf(*person));
        }
        return row;
    };
    const auto first = looks();
    // Reseeding the engine's shared generator between the two builds would change the second row
    // if any look were drawn from its current state.
    Engine::Random::InitState(1234);
    EXPECT_EQ(looks(), first);
}

} // namespace
} // namespace Game
