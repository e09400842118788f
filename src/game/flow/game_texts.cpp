#include "game/flow/game_texts.h"

#include "game/levels/level_data.h"

#include "engine/assets/assets.h"

#include <nlohmann/json.hpp>

#include <map>

namespace Game::GameTexts {
namespace {

// The game's own table first, then the cases', then the service layer's, which holds the texts the game shares with
// the kit and the store (cosmetics, the VIP offer); the first table to hold a key gives its text.
constexpr std::string_view TABLES[] = {"Configs/Localisation/Game_en", "Configs/Localisation/Cases_en",
                                       "Configs/Localisation/Localisation_en"};

void Flatten(const nlohmann::json& node, const std::string& prefix,
             std::map<std::string, std::string, std::less<>>& into)
{
    for (const auto& [key, value] : node.items()) {
        const std::string path = prefix.empty() ? key : prefix + "." + key;
        if (value.is_object()) {
            Flatten(value, path, into);
        } else if (value.is_string()) {
            into.emplace(path, value.get<std::string>());
        }
    }
}

const std::map<std::string, std::string, std::less<>>& Table()
{
    static const auto s_table = [] {
        std::map<std::string, std::string, std::less<>> table;
        for (std::string_view path : TABLES) {
            const auto json = Engine::Assets::LoadJson(path);
            if (json->contains("text")) {
                Flatten(json->at("text"), "", table);
            }
        }
        return table;
    }();
    return s_table;
}

} // namespace

std::string Get(std::string_view key)
{
    const auto& table = Table();
    const auto found = table.find(key);
    return found != table.end() ? found->second : std::string(LevelData::MISSING_TEXT);
}

} // namespace Game::GameTexts
