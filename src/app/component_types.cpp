#include "app/component_types.h"

#include "app/bootstrap.h"
#include "app/splash_screen_interface.h"
#include "core/plugins/prototype_config.h"
#include "core/singletons/coroutine_helper.h"
#include "core/ui/ui_orientation_constrainer.h"
#include "gameplay/gameplay_types.h"
#include "services/register_types.h"

namespace ZRCore {

void RegisterComponentTypes()
{
    Engine::Types::Register<Bootstrap>("Bootstrap");
    Engine::Types::Register<SplashScreen::SplashScreenInterface>("SplashScreenInterface");
    Engine::Types::Register<Interface::PrototypeConfig>("PrototypeConfig");
    Engine::Types::Register<Utils::CoroutineHelper>("CoroutineHelper");
    Engine::Types::Register<UI::UIOrientationConstrainer>("UIOrientationConstrainer");
    RegisterServiceTypes();
    ZRGameplay::RegisterGameplayTypes();
}

} // namespace ZRCore
