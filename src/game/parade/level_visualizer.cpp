/*
 * Clears its own children and builds a level's row of dressed characters in their place.
 * SuspectRow::Build decides who is made and in what order they stand, while the two callbacks here
 * make and dress each person. The row is then spaced out from the result.
 */
#include "game/parade/level_visualizer.h"

#include "game/characters/configurable_character.h"
#include "game/parade/suspect_row.h"

#include "engine/scene/field_readers.h"

namespace Game {

void RegisterLevelVisualizer()
{
    Engine::Types::Register<LevelVisualizer>("LevelVisualizer");
}

void LevelVisualizer::Describe(Engine::Schema<LevelVisualizer>& schema)
{
    schema.Field("m_materialSelector", &LevelVisualizer::m_materialSelector)
        .Field("m_maleTemplate", &LevelVisualizer::m_maleTemplate)
        .Field("m_femaleTemplate", &LevelVisualizer::m_femaleTemplate)
        .Field("m_level", &LevelVisualizer::m_level)
        .Handler("Generate", &LevelVisualizer::GenerateFromData);
}

void LevelVisualizer::Generate(bool stickData)
{
    Engine::GameObject& self = GetGameObject();
    // Out of the way at once, so that the new row's children stand in row order; they go before the next drawing.
    while (self.GetChildCount() > 0) {
        Engine::GameObject* old = self.GetChild(0);
        // Detaching is what lowers the child count; the destruction comes later, so without this
        // line the loop would not end.
        old->SetParent(nullptr);
        Engine::GameObject::Destroy(old);
    }
    // Tested after the clearing, so a missing level or template leaves an empty row, not the old
    // one.
    if (!m_level || !m_maleTemplate || !m_femaleTemplate || !m_materialSelector) {
        return;
    }
    const MaterialSelector& materials = *m_materialSelector;
    auto make = [&](const Engine::Template& rig) {
        Engine::GameObject* person = rig.Instantiate(&self);
        return person->GetComponentInChildren<ConfigurableCharacter>(true);
    };
    auto row = SuspectRow::Build<ConfigurableCharacter*>(
        *m_level,
        [&](const MaleCharacterDescription& male) {
            ConfigurableCharacter* person = make(*m_maleTemplate);
            person->ConfigureMale(male, materials, stickData);
            return person;
        },
        [&](const FemaleCharacterDescription& female) {
            ConfigurableCharacter* person = make(*m_femaleTemplate);
            person->ConfigureFemale(female, materials, stickData);
            return person;
        });
    for (std::size_t i = 0; i < row.people.size(); ++i) {
        Engine::GameObject& person = row.people[i]->GetGameObject();
        // People are placed by their index in the finished row, which need not be the order they
        // were made in. The third one, index 2, stands at x -12.
        person.SetSiblingIndex(static_cast<int>(i));
        person.GetTransform().SetLocalPosition({-SPACING * static_cast<float>(i), 0, 0});
    }
}

} // namespace Game
