/*
 * Ties six component classes to their names. The selector, the rig and its helpers come from
 * configurable_character.h, and CosmeticItem is the one taken from officers.h.
 */
#include "game/characters/character_types.h"

#include "game/characters/configurable_character.h"
#include "game/characters/officers.h"

namespace Game {

void RegisterCharacterTypes()
{
    Engine::Types::Register<MaterialSelector>("MaterialSelector");
    Engine::Types::Register<ConfigurableCharacter>("ConfigurableCharacter");
    Engine::Types::Register<BodyLinker>("BodyLinker");
    Engine::Types::Register<HairUnderHat>("HairUnderHat");
    Engine::Types::Register<FollowBone>("FollowBone");
    Engine::Types::Register<CosmeticItem>("CosmeticItem");
}

} // namespace Game
