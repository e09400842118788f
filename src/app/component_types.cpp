#include "app/component_types.h"

#include "app/bootstrap.h"
#include "app/splash_screen_interface.h"
#include "core/plugins/prototype_config.h"
#include "core/singletons/coroutine_helper.h"
#include "core/ui/ui_orientation_constrainer.h"
#include "engine/animation/animation_module.h"
#include "engine/audio/audio_player.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/ui/ui.h"
#include "game/characters/character_types.h"
#include "game/flow/game_types.h"
#include "game/parade/level_visualizer.h"
#include "services/register_types.h"

namespace ZRCore {

void RegisterComponentTypes()
{
    // The engine's own types first: the others may derive from them.
    Engine::Graphics::RegisterTypes();
    Engine::RegisterUiTypes();
    Engine::Audio::RegisterTypes();
    Engine::RegisterAnimationTypes();

    Engine::Types::Register<Bootstrap>("Bootstrap");
    Engine::Types::Register<SplashScreen::SplashScreenInterface>("SplashScreenInterface");
    Engine::Types::Register<Interface::PrototypeConfig>("PrototypeConfig");
    Engine::Types::Register<Utils::CoroutineHelper>("CoroutineHelper");
    Engine::Types::Register<UI::UIOrientationConstrainer>("UIOrientationConstrainer");

    Game::RegisterCharacterTypes();
    Game::RegisterLevelVisualizer();
    Game::RegisterGameTypes();
    RegisterServiceTypes();
}

} // namespace ZRCore
