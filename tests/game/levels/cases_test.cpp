// The packaged cases: each one must be solvable by someone who sees only the statements and the row.

#include "game/levels/level_data.h"
#include "game/parade/suspect_row.h"

#include "engine/files/resources.h"
#include "game/case_rules.h"
#include "game/game_fixture.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <set>

namespace Game {
namespace {

using Testing::GameTest;
using Testing::Cases::Look;

/// Every case and how many statements its witness makes.
std::vector<std::pair<std::string, int>> Catalogue()
{
    // Ids in neither set get 3, the default of the nested choice below, so J05 makes three
    // statements, J01 two and M10 four. A case whose statement count changes has to move between
    // these sets, or the count checks in the tests fail.
    const std::set<std::string> two{"J01", "J02", "J04", "J07", "J09", "J31", "M04", "M09"};
    const std::set<std::string> four{"J20", "J21", "J22", "J23", "J24", "J25", "J28", "M10"};
    std::vector<std::pair<std::string, int>> cases;
    // Gives 31 J ids followed by 10 M ids, 41 in all. The number is padded to two digits, so 1
    // becomes "J01", and the J ids come out in rising order, which the row size check relies on.
    for (const auto& [letter, count] : {std::pair{'J', 31}, std::pair{'M', 10}}) {
        for (int i = 1; i <= count; ++i) {
            const std::string id = fmt::format("{}{:02}", letter, i);
            cases.emplace_back(id, two.contains(id) ? 2 : four.contains(id) ? 4 : 3);
        }
    }
    return cases;
}

class CasesTest : public GameTest {
protected:
    // One case ready for judging. The claims stay raw JSON, and culprit is an index into row, so
    // row must keep the order in which the people stand.
    struct Built {
        std::shared_ptr<const LevelData> level;
        nlohmann::json claims;
        std::vector<Look> row;
        int culprit = 0;
    };

    /// The row as the parade builds it, random looks drawn from the level's seeds.
    Built Build(const std::string& id)
    {
        // The same file is read twice: once as the typed level, once as plain JSON for its
        // "claims" array. A file without that key throws here, before anyone is dressed.
        Built built;
        built.level = Engine::Assets::Load<LevelData>("LevelData/" + id);
        built.claims = Engine::Assets::LoadJson("LevelData/" + id)->at("claims");
        // One callback for each rig, because male and female descriptions are different types.
        // Both return a pointer to the dressed character, so the row holds one kind of element.
        const auto row = SuspectRow::Build<ConfigurableCharacter*>(
            *built.level, [&](const MaleCharacterDescription& d) { return &Dress(d); },
            [&](const FemaleCharacterDescription& d) { return &Dress(d); });
        for (ConfigurableCharacter* person : row.people) {
            built.row.push_back(LookOf(*person));
        }
        built.culprit = row.culprit;
        return built;
    }
};

// Comparing whole sets fails in both directions: a packaged file that the catalogue lacks, and a
// catalogue id with no file.
TEST_F(CasesTest, TheCatalogueIsEveryCaseAndNoOther)
{
    std::set<std::string> packaged;
    for (const auto& entry : Engine::Resources::List("LevelData")) {
        packaged.insert(entry.name);
    }
    std::set<std::string> expected;
    for (const auto& [id, statements] : Catalogue()) {
        expected.insert(id);
    }
    EXPECT_EQ(packaged, expected);
}

// Judges every statement against every person in the row. The culprit must fail none, an innocent
// one or two, and each statement must be failed by somebody. With three statements an innocent who
// fails all three is too unlike the culprit; with two statements the upper bound cannot be
// exceeded.
TEST_F(CasesTest, ExactlyTheCulpritFitsAndEveryInnocentIsANearMiss)
{
    std::vector<int> sizes;
    std::set<int> places;
    for (const auto& [id, statements] : Catalogue()) {
        SCOPED_TRACE(id);
        const Built built = Build(id);
        // These two stop the test instead of merely noting a failure, because the loops below
        // index the claims by statement number up to this count.
        ASSERT_EQ(built.level->GetClueCount(), statements);
        ASSERT_EQ(static_cast<int>(built.claims.size()), statements);
        // Slots are gathered from all the statements before anyone is looked at, so each named
        // slot must be visible on every person, including those whom another statement already
        // rules out.
        std::set<std::string> named;
        for (const auto& claim : built.claims) {
            for (const auto& condition : claim) {
                Testing::Cases::NamedSlots(condition, named);
            }
        }
        std::vector<bool> rulesOut(statements, false);
        for (std::size_t who = 0; who < built.row.size(); ++who) {
            SCOPED_TRACE(fmt::format("suspect {} of {}", who, built.row.size()));
            const Look& look = built.row[who];
            for (const std::string& slot : named) {
                EXPECT_TRUE(Testing::Cases::IsVisible(look, slot)) << slot << " is hidden";
            }
            int fails = 0;
            for (int i = 0; i < statements; ++i) {
                const auto verdict = Testing::Cases::JudgeStatement(built.claims[i], look);
                EXPECT_FALSE(verdict.unclear) << "statement " << i + 1 << " could be read either way";
                if (!verdict.holds) {
                    ++fails;
                    // Marked by whoever fails the statement. A statement that is still false after
                    // the whole row fits everyone and so tells the player nothing.
                    rulesOut[i] = true;
                }
            }
            if (static_cast<int>(who) == built.culprit) {
                EXPECT_EQ(fails, 0) << "the culprit does not fit";
            } else {
                EXPECT_GE(fails, 1) << "an innocent fits every statement";
                EXPECT_LE(fails, 2) << "an innocent is no near miss";
            }
        }
        for (int i = 0; i < statements; ++i) {
            EXPECT_TRUE(rulesOut[i]) << "statement " << i + 1 << " rules nobody out";
        }
        // Only J cases enter the size list, as the order check below is about their sequence.
        // Culprit places are collected from the J and M cases alike.
        if (id[0] == 'J') {
            sizes.push_back(static_cast<int>(built.row.size()));
        }
        places.insert(built.culprit);
    }
    // The ends are J01 with three people and J31 with seven. Neighbouring cases may have rows of
    // equal size; only a shrinking row fails.
    EXPECT_EQ(sizes.front(), 3);
    EXPECT_EQ(sizes.back(), 7);
    EXPECT_TRUE(std::is_sorted(sizes.begin(), sizes.end())) << "rows only grow";
    EXPECT_EQ(places.size(), 7u) << "the culprit stands in every place of a row somewhere";
}

// Checks the culprit's description slot by slot, then dresses it under two different seeds. Equal
// looks show that no part of the person is left to the random generator.
TEST_F(CasesTest, TheCulpritIsWrittenOutWholeSoTheJailShowsTheSamePerson)
{
    for (const auto& [id, statements] : Catalogue()) {
        SCOPED_TRACE(id);
        const auto level = Engine::Assets::Load<LevelData>("LevelData/" + id);
        // Only the description matching the solution's gender is checked. The cast gives both
        // branches the common base type, so the reference binds to the level's own object.
        const bool male = level->m_solutionGender == ConfigEnums::Gender::MALE;
        const GenderedDescription& culprit =
            male ? static_cast<const GenderedDescription&>(level->solutionM) : level->solutionF;
        for (std::string_view slot : culprit.GetSlotNames()) {
            const std::string& value = *culprit.Find(slot);
            const auto offered = culprit.GetValues(slot);
            EXPECT_NE(value, "RANDOM") << slot;
            EXPECT_NE(std::find(offered.begin(), offered.end(), value), offered.end()) << slot << " " << value;
            if (slot == "ClothingTop" || slot == "ClothingBottom" || slot == "Face") {
                EXPECT_NE(value, "NONE") << slot << " would be drawn";
            }
        }
        // Each call dresses the culprit anew from the level. The generator is reseeded before each
        // of the two calls, so a slot still left to chance could come out differently.
        auto dress = [&] { return male ? LookOf(Dress(level->solutionM)) : LookOf(Dress(level->solutionF)); };
        Engine::Random::InitState(1);
        const Look inParade = dress();
        Engine::Random::InitState(99);
        EXPECT_EQ(dress(), inParade);
    }
}

// Looser than the culprit's check: an innocent's value only has to be among those its own slot
// offers, so a random value passes where the slot lists one.
TEST_F(CasesTest, InnocentsWearOnlyLooksTheirRigHas)
{
    for (const auto& [id, statements] : Catalogue()) {
        SCOPED_TRACE(id);
        const auto level = Engine::Assets::Load<LevelData>("LevelData/" + id);
        // The pointers refer to elements inside the level, which the shared pointer above keeps
        // alive for the whole pass.
        std::vector<const GenderedDescription*> people;
        for (const auto& male : level->males) {
            people.push_back(&male);
        }
        for (const auto& female : level->females) {
            people.push_back(&female);
        }
        for (const GenderedDescription* person : people) {
            for (std::string_view slot : person->GetSlotNames()) {
                const auto offered = person->GetValues(slot);
                EXPECT_NE(std::find(offered.begin(), offered.end(), *person->Find(slot)), offered.end())
                    << slot << " " << *person->Find(slot);
            }
        }
    }
}

// Compares the table with the texts held in the level files, so an edit to one without the other
// fails.
TEST_F(CasesTest, EveryTextKeyOfTheCasesIsInTheEnglishTable)
{
    const auto table = Engine::Assets::LoadJson("Configs/Localisation/Cases_en");
    EXPECT_EQ(table->at("locale"), "en");
    EXPECT_TRUE(table->at("version").is_number_integer());
    const nlohmann::json& text = table->at("text");
    auto lookup = [&](std::string_view key) {
        // Splits at the first dot: "J03.Clue1" gives section "J03" and name "Clue1". A missing
        // section or name yields the marker text instead of an exception.
        const std::size_t dot = key.find('.');
        const std::string section(key.substr(0, dot));
        const std::string name(key.substr(dot + 1));
        return text.contains(section) && text[section].contains(name) ? text[section][name].get<std::string>()
                                                                      : std::string("-KEY NOT FOUND-");
    };
    for (const auto& [id, statements] : Catalogue()) {
        SCOPED_TRACE(id);
        const auto level = Engine::Assets::Load<LevelData>("LevelData/" + id);
        EXPECT_EQ(level->GetDescriptionText(lookup), level->m_caseDescription);
        for (int i = 0; i < statements; ++i) {
            EXPECT_EQ(level->GetClueText(i, lookup), level->m_drawingClues[i]);
        }
        // One entry for the description and one for each statement, so J01 with two statements
        // must have exactly three. This catches leftover entries that the lookups above never ask
        // for.
        EXPECT_EQ(text[id].size(), static_cast<std::size_t>(statements + 1)) << "a statement too many";
    }
    // Good0 to Good23 and Bad0 to Bad23, 48 keys in all. Only their presence is checked, not their
    // wording.
    for (const char* pool : {"Good", "Bad"}) {
        for (int i = 0; i < 24; ++i) {
            EXPECT_NE(lookup(fmt::format("Parole.{}{}", pool, i)), "-KEY NOT FOUND-") << pool << i;
        }
    }
}

} // namespace
} // namespace Game
