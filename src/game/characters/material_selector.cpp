/*
 * Gives the colour materials their names and lets a scene fill the four lists. The rest of the
 * character code matches colours by the name taken from the path here.
 */
#include "game/characters/material_selector.h"

#include "engine/scene/field_readers.h"

namespace Game {

std::string MaterialName(const CharacterMaterial& material)
{
    const std::string& path = material.GetPath();
    const std::size_t slash = path.rfind('/');
    // A path without a slash is already the name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void MaterialSelector::Describe(Engine::Schema<MaterialSelector>& schema)
{
    schema.Field("m_hairColors", &MaterialSelector::m_hairColors)
        .Field("m_topClothingColors", &MaterialSelector::m_topClothingColors)
        .Field("m_bottomClothingColors", &MaterialSelector::m_bottomClothingColors)
        .Field("m_skinColors", &MaterialSelector::m_skinColors);
}

} // namespace Game
