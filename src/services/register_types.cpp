/*
 * Registers the core services' component classes with the engine, each under a text name, so that
 * data can refer to them by that name. It is one flat list in a single function: no call uses the
 * result of another, and nothing is stored here.
 */
#include "services/register_types.h"

#include "engine/scene/schema.h"
#include "services/audio/audio_manager.h"
#include "services/device/app_delegate_loudspeaker.h"
#include "services/gamecore/bank.h"
#include "services/gamecore/load_manager.h"
#include "services/haptics/haptics_manager.h"
#include "services/input/zr_input_controller.h"
#include "services/localisation/text_manager.h"
#include "services/notifications/local_push_notifications.h"
#include "services/rating/ratings_manager.h"
#include "services/screens/screen_manager.h"
#include "services/survey/survey_manager.h"
#include "services/ui/animation_bridges.h"
#include "services/ui/core_ui.h"
#include "services/ui/splash_screen_ui.h"
#include "services/ui/ui_animator.h"
#include "services/widgets/settings_pop_up.h"

namespace ZRCore {

// The names leave out the namespace: ZRRating::UI::RatePopUp becomes "RatePopUp". Classes from
// different namespaces therefore share one set of names, and a new entry needs one not yet used
// here. A component that data should be able to name needs its own line, with its header included
// above.
void RegisterServiceTypes()
{
    Engine::Types::Register<UI::UIAnimator>("UIAnimator");
    Engine::Types::Register<ZRGameCore::Survey::SurveyButton>("SurveyButton");
    Engine::Types::Register<UI::CanvasGroupFader>("CanvasGroupFader");
    Engine::Types::Register<UI::GraphicTint>("GraphicTint");
    Engine::Types::Register<UI::CoreUIInterface>("CoreUIInterface");
    Engine::Types::Register<UI::OstrelCanvas>("OstrelCanvas");
    Engine::Types::Register<UI::PauseTimeScale>("PauseTimeScale");
    Engine::Types::Register<UI::ScreenSafeAreaScaler>("ScreenSafeAreaScaler");
    Engine::Types::Register<UI::NonDrawingGraphic>("NonDrawingGraphic");
    Engine::Types::Register<UI::PopUpInfo>("PopUpInfo");
    Engine::Types::Register<UI::PopUpForceConnection>("PopUpForceConnection");
    Engine::Types::Register<UI::SplashScreenUI>("SplashScreenUI");
    Engine::Types::Register<UI::LoadingSpinnerWidget>("LoadingSpinnerWidget");
    Engine::Types::Register<ZRAudio::AudioInterface>("AudioInterface");
    Engine::Types::Register<ZRGameCore::Interface::GameCoreInterface>("GameCoreInterface");
    Engine::Types::Register<ZRGameCore::LoadGame::ZRLoadScreen>("ZRLoadScreen");
    Engine::Types::Register<ZRHaptics::Haptics::HapticsManager>("HapticsManager");
    Engine::Types::Register<ZRLocalisation::Localisation::UITextLookup>("UITextLookup");
    Engine::Types::Register<ZRUserInterface::SettingsPopUp>("SettingsPopUp");
    Engine::Types::Register<ZRUserInterface::SettingsButton>("SettingsButton");
    Engine::Types::Register<ZRUserInterface::CoinWidget>("CoinWidget");
    // Screen and ScreenTransitions are separate components meant for the same object: a screen
    // looks up its transitions there and does without animation when it finds none.
    Engine::Types::Register<ZRUserInterface::Screen>("Screen");
    Engine::Types::Register<ZRUserInterface::ScreenTransitions>("ScreenTransitions");
    Engine::Types::Register<Interface::CoreInputInterface>("CoreInputInterface");
    Engine::Types::Register<Input::ZRInputController>("ZRInputController");
    Engine::Types::Register<Utils::AppDelegateLoudspeaker>("AppDelegateLoudspeaker");
    // Holds the template that RatingsManager shows; that template must carry the RatePopUp
    // component registered next for the pop-up to work.
    Engine::Types::Register<ZRRating::Interface::RatingInterface>("RatingInterface");
    Engine::Types::Register<ZRRating::UI::RatePopUp>("RatePopUp");
    // Its Describe adds no fields, so the entry makes the component available by name but gives
    // data nothing to set on it.
    Engine::Types::Register<ZRPushNotifications::LocalPushNotificationsManager>("LocalPushNotificationsManager");
}

} // namespace ZRCore
