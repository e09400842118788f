/*
 * Loads packaged levels through the asset loader and checks their fields, the keys under which
 * their texts are looked up and the errors for bad files. The text test passes in its own small
 * table, so it does not depend on the packaged wording.
 */
#include "game/levels/level_data.h"

#include "game/game_fixture.h"

namespace Game {
namespace {

using Testing::GameTest;

TEST_F(GameTest, ALevelLoadsByItsIdWithItsPeople)
{
    const auto level = Engine::Assets::Load<LevelData>("LevelData/J01");
    EXPECT_EQ(level->GetId(), "J01");
    EXPECT_EQ(level->GetClueCount(), 2);
    EXPECT_EQ(level->m_solutionGender, ConfigEnums::Gender::MALE);
    EXPECT_EQ(level->solutionM.TopClothesColor, "GREEN");
    // The two lists hold the innocents only; the culprit is described apart, in solutionM or
    // solutionF. J01 therefore makes a row of three.
    EXPECT_EQ(level->males.size() + level->females.size(), 2u);
    EXPECT_EQ(level->Difficulty, 0);
    EXPECT_FALSE(level->Special);
    // Compares shared pointers, so a second load must return the very same object, not an equal
    // copy.
    EXPECT_EQ(Engine::Assets::Load<LevelData>("LevelData/J01"), level);
}

TEST_F(GameTest, TextsComeFromTheTableUnderTheLevelsId)
{
    const auto level = Engine::Assets::Load<LevelData>("LevelData/J03");
    EXPECT_EQ(level->GetDescriptionKey(), "J03.Description");
    EXPECT_EQ(level->GetClueKey(0), "J03.Clue1");
    // Indexes count from zero and keys from one, so index 2 asks for Clue3.
    EXPECT_EQ(level->GetClueKey(2), "J03.Clue3");
    const std::map<std::string, std::string, std::less<>> table{
        {"J03.Description", "Trolley"}, {"J03.Clue1", ""}, {"J03.Clue2", "-KEY NOT FOUND-"}, {"J03.Clue3", "Tall"}};
    const LevelData::TextLookup lookup = [&](std::string_view key) {
        const auto at = table.find(key);
        return at != table.end() ? at->second : std::string("-KEY NOT FOUND-");
    };
    EXPECT_EQ(level->GetDescriptionText(lookup), "Trolley");
    // An empty text, the marker for a missing key and an index past the three statements all give
    // the same fallback line.
    EXPECT_EQ(level->GetClueText(0, lookup), "_IT WAS ZOMMEL_");
    EXPECT_EQ(level->GetClueText(1, lookup), "_IT WAS ZOMMEL_");
    EXPECT_EQ(level->GetClueText(2, lookup), "Tall");
    EXPECT_EQ(level->GetClueText(3, lookup), "_IT WAS ZOMMEL_");
}

TEST_F(GameTest, AMisspeltFieldIsAnErrorNamingTheFile)
{
    Engine::Paths::SetAssetsDirectory(Testing::FixturesDirectory() / "assets");
    try {
        Engine::Assets::Load<LevelData>("LevelData/Misspelt");
        FAIL() << "loaded";
    } catch (const Engine::AssetError& error) {
        // The message must carry both the file's path and the field name, so that a broken level
        // can be found from the error alone.
        EXPECT_NE(std::string(error.what()).find("LevelData/Misspelt.json"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("insertGuiltyAt"), std::string::npos) << error.what();
    }
    EXPECT_THROW(Engine::Assets::Load<LevelData>("LevelData/Absent"), Engine::AssetError);
}

} // namespace
} // namespace Game
