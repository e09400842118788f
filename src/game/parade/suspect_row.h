#pragma once

#include "game/levels/level_data.h"

#include "engine/math/random.h"

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace Game {

/// How a level's row of suspects is made: the same people, dressed the same, in the same order on every device.
namespace SuspectRow {

/// A level's seed text as a seed: a two-lane hash over the text's UTF-16 code units, in wrapping 32-bit arithmetic.
int SeedHash(std::string_view text);

template <class Person>
struct Row {
    std::vector<Person> people;
    /// Where the culprit stands, from the front.
    int culprit = 0;
};

/// Whether the person that `Build` asks for in the `index`-th call (from 0) is a man: it asks for the level's men,
/// then its women, then the culprit.
inline bool AsksForMale(const LevelData& level, std::size_t index)
{
    if (index < level.males.size()) {
        return true;
    }
    if (index < level.males.size() + level.females.size()) {
        return false;
    }
    return level.m_solutionGender != ConfigEnums::Gender::FEMALE;
}

/// Makes the row of `level`: the innocents dressed from the look seed (men first, then women), shuffled from the
/// position seed, then the culprit dressed and put in at the level's place (or last). `makeMale` and `makeFemale`
/// make and dress one person from a description; every random look is drawn inside them, in this order.
template <class Person, class MakeMale, class MakeFemale>
Row<Person> Build(const LevelData& level, MakeMale&& makeMale, MakeFemale&& makeFemale)
{
    Row<Person> row;
    Engine::Random::InitState(SeedHash(level.randomSeed));
    for (const MaleCharacterDescription& male : level.males) {
        row.people.push_back(makeMale(male));
    }
    for (const FemaleCharacterDescription& female : level.females) {
        row.people.push_back(makeFemale(female));
    }
    Engine::Random::InitState(SeedHash(level.positionRandomSeed));
    for (int i = static_cast<int>(row.people.size()) - 1; i >= 1; --i) {
        const int j = Engine::Random::Range(0, i + 1);
        std::swap(row.people[i], row.people[j]);
    }
    Person culprit =
        level.m_solutionGender == ConfigEnums::Gender::FEMALE ? makeFemale(level.solutionF) : makeMale(level.solutionM);
    const int count = static_cast<int>(row.people.size());
    row.culprit = level.insertGuiltyAtPosition >= 0 && level.insertGuiltyAtPosition < count
                      ? level.insertGuiltyAtPosition
                      : count;
    row.people.insert(row.people.begin() + row.culprit, std::move(culprit));
    return row;
}

} // namespace SuspectRow

} // namespace Game
