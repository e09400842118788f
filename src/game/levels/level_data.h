#pragma once

#include "game/characters/appearance_enums.h"
#include "game/characters/character_description.h"

#include "engine/assets/assets.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

/// One case: who stands in the row, who did it, what the witness says and the seeds that make the row the same on
/// every device. A packaged asset "LevelData/<id>"; the shown texts come from the localisation table under the id.
class LevelData {
public:
    static constexpr std::string_view LOSCALISED_DESC_SUFFIX = ".Description";
    static constexpr std::string_view LOSCALISED_CLUE_SUFFIX = ".Clue";
    static constexpr std::string_view ERROR_STRING = "_IT WAS ZOMMEL_";
    /// What the localisation table answers for a key it does not hold.
    static constexpr std::string_view MISSING_TEXT = "-KEY NOT FOUND-";

    /// Looks a dotted key up in the current language.
    using TextLookup = std::function<std::string(std::string_view key)>;

    const std::string& GetId() const { return m_id; }
    void SetId(std::string id) { m_id = std::move(id); }

    /// The key of the case title, id + ".Description".
    std::string GetDescriptionKey() const;
    /// The key of statement `index` (from 0), id + ".Clue" + (index + 1).
    std::string GetClueKey(int index) const;
    /// The localised title and statements; "_IT WAS ZOMMEL_" where the table has no text.
    std::string GetDescriptionText(const TextLookup& lookup) const;
    std::string GetClueText(int index, const TextLookup& lookup) const;
    /// The number of statements the witness makes.
    int GetClueCount() const { return static_cast<int>(m_drawingClues.size()); }

    /// Authoring hooks, culprits first, then the male and the female suspects.
    void TransferData();
    void Save();

    std::string randomSeed = "caradepanda";
    std::string positionRandomSeed = "cochinovolador";
    int insertGuiltyAtPosition = 0;
    std::string m_caseDescription;
    std::vector<std::string> m_heightGenderClues;
    std::vector<std::string> m_drawingClues;
    std::vector<MaleCharacterDescription> males;
    std::vector<FemaleCharacterDescription> females;
    ConfigEnums::Gender m_solutionGender = ConfigEnums::Gender::MALE;
    MaleCharacterDescription solutionM;
    FemaleCharacterDescription solutionF;
    /// From the level order when the catalogue is loaded; the asset's own value is the difficulty it was made for.
    int Difficulty = 0;
    /// Opened through the special file; never saved.
    bool Special = false;

private:
    std::string m_id;
};

/// Reads "LevelData/<id>" from its JSON. A member "claims" is authoring data for the checks of the cases and is not
/// read here; any other unknown member is an error naming the file and the place.
LevelData ParseLevelData(const Engine::Json& json, std::string id, const std::string& file);

} // namespace Game

namespace Engine {

template <>
struct AssetLoader<Game::LevelData> {
    static std::shared_ptr<Game::LevelData> Load(std::string_view path);
};

} // namespace Engine
