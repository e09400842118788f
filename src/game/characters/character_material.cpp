/*
 * Reads a character's colour asset from JSON and exposes the slot that holds one to the scene's
 * schema. The loader starts from a default material and fills it key by key, so a colour that the
 * JSON leaves out keeps its default.
 */
#include "game/characters/character_material.h"

#include "engine/scene/field_readers.h"

#include <nlohmann/json.hpp>

namespace Game {

void MaterialSlot::Describe(Engine::Schema<MaterialSlot>& schema)
{
    schema.Field("m_material", &MaterialSlot::m_material);
}

} // namespace Game

namespace Engine {

std::shared_ptr<Game::CharacterMaterial> AssetLoader<Game::CharacterMaterial>::Load(std::string_view path)
{
    const std::shared_ptr<const Json> json = Assets::LoadJson(path);
    LoadContext context(std::string(path) + ".json", nullptr);
    if (!json->is_object()) {
        context.Fail("a material is an object");
    }
    auto material = std::make_shared<Game::CharacterMaterial>();
    const std::size_t slash = path.rfind('/');
    // "Hair/HAIR_RED" gives "HAIR_RED"; a path without a slash is the name as it stands.
    material->name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    for (const auto& [key, value] : json->items()) {
        context.PushPlace(key);
        if (key == "color") {
            FieldReader<Color>::Read(value, material->color, context);
        } else if (key == "stripes") {
            // Read into a local first, so that the optional stays empty unless the key is there.
            Color stripes;
            FieldReader<Color>::Read(value, stripes, context);
            material->stripes = stripes;
        } else {
            context.Fail("a material has no property \"" + key + "\"");
        }
        context.PopPlace();
    }
    return material;
}

} // namespace Engine
