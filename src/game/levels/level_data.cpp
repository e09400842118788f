/*
 * Turns a case's JSON into a LevelData and builds the keys its texts are looked up by. The asset
 * loader takes the id from the path and calls ParseLevelData, which hands each JSON member to the
 * reader registered for its name. The texts themselves are not stored: callers pass in a lookup,
 * and every failed lookup ends in the same placeholder.
 */
#include "game/levels/level_data.h"

#include "engine/scene/field_readers.h"

#include <nlohmann/json.hpp>

#include <map>

namespace Game {
namespace {

using Reader = std::function<void(LevelData&, const Engine::Json&, Engine::LoadContext&)>;

// The member pointer fixes T, and T picks the FieldReader, so one helper serves strings, numbers,
// lists and characters alike.
template <class T>
Reader Member(T LevelData::*member)
{
    return [member](LevelData& level, const Engine::Json& json, Engine::LoadContext& context) {
        Engine::FieldReader<T>::Read(json, level.*member, context);
    };
}

// The names accepted in a level file. A new field of LevelData must be entered here or files that
// use it are refused; Special and the id are left out, so a file cannot set them.
const std::map<std::string, Reader, std::less<>>& Readers()
{
    static const std::map<std::string, Reader, std::less<>> readers{
        {"randomSeed", Member(&LevelData::randomSeed)},
        {"positionRandomSeed", Member(&LevelData::positionRandomSeed)},
        {"insertGuiltyAtPosition", Member(&LevelData::insertGuiltyAtPosition)},
        {"m_caseDescription", Member(&LevelData::m_caseDescription)},
        {"m_heightGenderClues", Member(&LevelData::m_heightGenderClues)},
        {"m_drawingClues", Member(&LevelData::m_drawingClues)},
        {"males", Member(&LevelData::males)},
        {"females", Member(&LevelData::females)},
        {"m_solutionGender", Member(&LevelData::m_solutionGender)},
        {"solutionM", Member(&LevelData::solutionM)},
        {"solutionF", Member(&LevelData::solutionF)},
        {"Difficulty", Member(&LevelData::Difficulty)},
    };
    return readers;
}

std::string TextOrError(const std::string& text)
{
    return text.empty() || text == LevelData::MISSING_TEXT ? std::string(LevelData::ERROR_STRING) : text;
}

} // namespace

std::string LevelData::GetDescriptionKey() const
{
    return m_id + std::string(LOSCALISED_DESC_SUFFIX);
}

// Statements count from 0 in code and from 1 in the table: index 2 of "case_a" gives
// "case_a.Clue3". The index is not checked against the number of clues.
std::string LevelData::GetClueKey(int index) const
{
    return m_id + std::string(LOSCALISED_CLUE_SUFFIX) + std::to_string(index + 1);
}

std::string LevelData::GetDescriptionText(const TextLookup& lookup) const
{
    // Calling an empty std::function would throw, so a missing lookup is treated as an empty text.
    return TextOrError(lookup ? lookup(GetDescriptionKey()) : std::string());
}

std::string LevelData::GetClueText(int index, const TextLookup& lookup) const
{
    return TextOrError(lookup ? lookup(GetClueKey(index)) : std::string());
}

void LevelData::TransferData()
{
    solutionM.TransferData();
    solutionF.TransferData();
    for (auto& male : males) {
        male.TransferData();
    }
    for (auto& female : females) {
        female.TransferData();
    }
}

void LevelData::Save()
{
    solutionM.SaveData();
    solutionF.SaveData();
    for (auto& male : males) {
        male.SaveData();
    }
    for (auto& female : females) {
        female.SaveData();
    }
}

LevelData ParseLevelData(const Engine::Json& json, std::string id, const std::string& file)
{
    Engine::LoadContext context(file, nullptr);
    if (!json.is_object()) {
        context.Fail("a level is an object");
    }
    LevelData level;
    level.SetId(std::move(id));
    // Members absent from the file keep the initial values of LevelData.
    for (const auto& [key, value] : json.items()) {
        if (key == "claims") {
            continue;
        }
        const auto reader = Readers().find(key);
        if (reader == Readers().end()) {
            // Fail must not return: the code below uses the reader, which was not found.
            context.Fail("a level has no field \"" + key + "\"");
        }
        // The key is on the context only while its value is read, so an error deeper inside is
        // reported under it.
        context.PushPlace(key);
        reader->second(level, value, context);
        context.PopPlace();
    }
    // Checked after the loop because the member may be absent, in which case the default MALE
    // passes.
    if (level.m_solutionGender != ConfigEnums::Gender::MALE && level.m_solutionGender != ConfigEnums::Gender::FEMALE) {
        context.Fail("m_solutionGender is 0 (male) or 1 (female)");
    }
    return level;
}

} // namespace Game

namespace Engine {

std::shared_ptr<Game::LevelData> AssetLoader<Game::LevelData>::Load(std::string_view path)
{
    const std::shared_ptr<const Json> json = Assets::LoadJson(path);
    const std::size_t slash = path.rfind('/');
    // "LevelData/case_a" gives the id "case_a", and a path without a slash is the id itself. The
    // ".json" added below only serves the error messages.
    std::string id(slash == std::string_view::npos ? path : path.substr(slash + 1));
    return std::make_shared<Game::LevelData>(Game::ParseLevelData(*json, std::move(id), std::string(path) + ".json"));
}

} // namespace Engine
