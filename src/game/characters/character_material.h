#pragma once

#include "engine/assets/assets.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

#include <memory>
#include <optional>
#include <string>

namespace Game {

/// A colour that hair and clothes are dressed in, as a packaged asset "Materials/Characters/<group>/<NAME>"; the
/// file's name is the colour value it stands for ("HAIR_RED", "RED_STRIPES").
struct CharacterMaterial {
    std::string name;
    Engine::Color color;
    /// The second colour of a striped cloth.
    std::optional<Engine::Color> stripes;
};

/// The part of a look's renderer that takes a colour: the character sets the material here and the mesh reads it.
class MaterialSlot final : public Engine::Component {
public:
    static void Describe(Engine::Schema<MaterialSlot>& schema);

    const std::shared_ptr<const CharacterMaterial>& GetMaterial() const { return m_material; }
    void SetMaterial(std::shared_ptr<const CharacterMaterial> material) { m_material = std::move(material); }

private:
    std::shared_ptr<const CharacterMaterial> m_material;
};

} // namespace Game

namespace Engine {

/// {"color": "#RRGGBB", "stripes": "#RRGGBB"}, the stripes optional.
template <>
struct AssetLoader<Game::CharacterMaterial> {
    static std::shared_ptr<Game::CharacterMaterial> Load(std::string_view path);
};

} // namespace Engine
