#pragma once

#include "engine/graphics/device_asset.h"
#include "engine/scene/component.h"

#include <string>
#include <vector>

namespace Engine {
class Material;
}

namespace Game {

using CharacterMaterial = Engine::DeviceAsset<Engine::Material>;
using MaterialList = std::vector<CharacterMaterial>;

/// A material's name, the last part of its packaged path ("Materials/Characters/Hair/HAIR_RED" is "HAIR_RED"); the
/// name, upper-cased, is the colour value it stands for.
std::string MaterialName(const CharacterMaterial& material);

/// The scene's colour materials for hair, clothes and skin, in the order the looks draw from them.
class MaterialSelector final : public Engine::Component {
public:
    static void Describe(Engine::Schema<MaterialSelector>& schema);

    const MaterialList& GetHairColors() const { return m_hairColors; }
    const MaterialList& GetTopClothingColors() const { return m_topClothingColors; }
    const MaterialList& GetBottomClothingColors() const { return m_bottomClothingColors; }
    /// The skin tones; a look's tone follows from the look itself, without a draw.
    const MaterialList& GetSkinColors() const { return m_skinColors; }

private:
    MaterialList m_hairColors;
    MaterialList m_topClothingColors;
    MaterialList m_bottomClothingColors;
    MaterialList m_skinColors;
};

} // namespace Game
