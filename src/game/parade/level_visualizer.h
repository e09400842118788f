#pragma once

#include "game/characters/material_selector.h"
#include "game/levels/level_data.h"

#include "engine/scene/component.h"
#include "engine/scene/template.h"

#include <memory>

namespace Game {

/// Lays a level's people out for a look at them: the row as the parade makes it, 6 units apart along -x.
class LevelVisualizer final : public Engine::Component {
public:
    static constexpr float SPACING = 6.0f;

    static void Describe(Engine::Schema<LevelVisualizer>& schema);

    void SetLevel(std::shared_ptr<const LevelData> level) { m_level = std::move(level); }
    /// Replaces the children with the level's row; none without a level.
    void Generate(bool stickData = false);

private:
    void GenerateFromData() { Generate(false); }

    Engine::Ref<MaterialSelector> m_materialSelector;
    std::shared_ptr<const Engine::Template> m_maleTemplate;
    std::shared_ptr<const Engine::Template> m_femaleTemplate;
    std::shared_ptr<const LevelData> m_level;
};

/// Registers the visualiser's component type, so that an authoring scene can name it.
void RegisterLevelVisualizer();

} // namespace Game
