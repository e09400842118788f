#pragma once

#include "game/characters/character_material.h"

#include "engine/scene/component.h"

#include <memory>
#include <vector>

namespace Game {

using MaterialList = std::vector<std::shared_ptr<const CharacterMaterial>>;

/// The scene's colour materials for hair, clothes and skin, in the order the looks draw from them.
class MaterialSelector final : public Engine::Component {
public:
    static void Describe(Engine::Schema<MaterialSelector>& schema);

    const MaterialList& GetHairColors() const { return m_hairColors; }
    const MaterialList& GetTopClothingColors() const { return m_topClothingColors; }
    const MaterialList& GetBottomClothingColors() const { return m_bottomClothingColors; }
    /// Offered for the art; no look uses it.
    const MaterialList& GetSkinColors() const { return m_skinColors; }

private:
    MaterialList m_hairColors;
    MaterialList m_topClothingColors;
    MaterialList m_bottomClothingColors;
    MaterialList m_skinColors;
};

} // namespace Game
