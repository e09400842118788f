/*
 * Fills the engine's type registry by pairing component classes with the string names that stand
 * for them. One function runs straight down, with no branch and no result: some classes are
 * registered here one at a time, while whole families go in through a register function that their
 * own module supplies. It keeps no state of its own, since what it produces lives in the engine's
 * registry. The engine's families come before everything else, and the application, service,
 * advertising, market, gameplay and capture types follow.
 */
#include "app/component_types.h"

#include "analytics/events/providers.h"
#include "app/bootstrap.h"
#include "app/splash_screen_interface.h"
#include "core/plugins/prototype_config.h"
#include "core/singletons/coroutine_helper.h"
#include "core/ui/ui_orientation_constrainer.h"
#include "engine/animation/animation_module.h"
#include "engine/audio/audio_player.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/physics/triggers.h"
#include "engine/ui/ui.h"
#include "engine/video/video_player.h"
#include "game/extras/capture_mode.h"
#include "game/extras/subscriber_extras.h"
#include "game/flow/game_types.h"
#include "gameplay/gameplay_types.h"
#include "gameplay/prizebox/pop_up_prize_box.h"
#include "gameplay/streaming/scene_handler.h"
#include "gameplay/widgets/try_show_ambient_ad.h"
#include "monetisation/ads/ads_manager.h"
#include "monetisation/ads/playgap_manager.h"
#include "monetisation/ads/reward_buttons.h"
#include "monetisation/crosspromo/cross_promotion_hosts.h"
#include "monetisation/crosspromo/cross_promotion_interface.h"
#include "monetisation/market/morva_market_manager.h"
#include "monetisation/providers/ad_pop_ups.h"
#include "monetisation/providers/ad_widgets.h"
#include "server/morva_server_manager.h"
#include "server/popup_force_upgrade.h"
#include "services/register_types.h"
#include "settings/morva_game_settings_manager.h"

namespace ZRCore {

// To add a single type, include its header above and put its line below the engine block, beside
// its relatives. If its module already has a register function called here, the type can go in
// there instead, but not in both places.
void RegisterComponentTypes()
{
    // The engine's own types first: the others may derive from them.
    Engine::Graphics::RegisterTypes();
    Engine::RegisterUiTypes();
    Engine::Audio::RegisterTypes();
    Engine::RegisterAnimationTypes();
    Engine::Physics::RegisterBodyTypes();
    // The string is a literal of its own and does not follow the class: renaming the class leaves
    // the registered name as it was, while changing the string cuts off scenes and templates that
    // still use the old one.
    Engine::Types::Register<Engine::VideoPlayer>("VideoPlayer");

    // Each name registered here is the class name without its namespace, so ZRCore::Bootstrap
    // becomes plain "Bootstrap". Two classes that differ only by namespace would therefore claim
    // the same string.
    Engine::Types::Register<Bootstrap>("Bootstrap");
    Engine::Types::Register<SplashScreen::SplashScreenInterface>("SplashScreenInterface");
    Engine::Types::Register<Interface::PrototypeConfig>("PrototypeConfig");
    Engine::Types::Register<Utils::CoroutineHelper>("CoroutineHelper");
    Engine::Types::Register<UI::UIOrientationConstrainer>("UIOrientationConstrainer");
    // A call like this stands for a list kept with the module, so the types behind it do not
    // appear here by name.
    RegisterServiceTypes();
    Engine::Types::Register<ZRAnalytics::Analytics::RedshiftAnalyticsProvider>("RedshiftAnalyticsProvider");
    Engine::Types::Register<ZRMorva::MorvaServerManager>("MorvaServerManager");
    Engine::Types::Register<ZRServer::UI::PopupForceUpgrade>("PopupForceUpgrade");
    Engine::Types::Register<ZRMorva::MorvaGameSettingsManager>("MorvaGameSettingsManager");
    Game::RegisterGameTypes();
    Engine::Types::Register<ZRAds::Ads::AdsManager>("AdsManager");
    Engine::Types::Register<ZRAds::Ads::PlaygapManager>("PlaygapManager");
    Engine::Types::Register<ZRAds::Interface::AdsInterface>("AdsInterface");
    Engine::Types::Register<ZRAds::UI::RewardAdBlocker>("RewardAdBlocker");
    Engine::Types::Register<ZRAds::UI::ClearInterstitialPopUp>("ClearInterstitialPopUp");
    Engine::Types::Register<ZRAds::UI::AdBreakPopup>("AdBreakPopup");
    Engine::Types::Register<ZRAds::UI::VideoEarningsButtons>("VideoEarningsButtons");
    Engine::Types::Register<ZRAds::UI::RewardAdOfferedTrigger>("RewardAdOfferedTrigger");
    Engine::Types::Register<ZRAds::UI::NoAdsController>("NoAdsController");
    Engine::Types::Register<ZRAds::UI::AndroidAdIcon>("AndroidAdIcon");
    Engine::Types::Register<ZRAds::UI::NoAdsButton>("NoAdsButton");
    Engine::Types::Register<ZRAds::UI::TryCloseBannerPopUp>("TryCloseBannerPopUp");
    Engine::Types::Register<ZRAds::UI::BannerBackgroundScaler>("BannerBackgroundScaler");
    Engine::Types::Register<ZRAds::UI::BannerSafeArea>("BannerSafeArea");
    Engine::Types::Register<ZRAds::UI::NoIAPS>("NoIAPS");
    ZRMorva::RegisterMarketTypes();
    Engine::Types::Register<ZRCrossPromotion::CrossPromotionInterface>("CrossPromotionInterface");
    // This name is also the beginning of the names that follow it. They are separate entries, and
    // each needs its own line.
    Engine::Types::Register<ZRCrossPromotion::UI::CrossPromotion>("CrossPromotion");
    Engine::Types::Register<ZRCrossPromotion::UI::CrossPromotionAmbient>("CrossPromotionAmbient");
    Engine::Types::Register<ZRCrossPromotion::UI::CrossPromotionBanner>("CrossPromotionBanner");
    Engine::Types::Register<ZRCrossPromotion::UI::CrossPromotionInterstitialPopup>("CrossPromotionInterstitialPopup");
    Engine::Types::Register<ZRCrossPromotion::UI::PublishButton>("PublishButton");
    ZRGameplay::RegisterGameplayTypes();
    // The kit's modules that the game does not use, for scenes of their own.
    ZRGameplay::RegisterPrizeBoxTypes();
    ZRGameplay::RegisterKitModuleTypes();
    // These two share the ZRGameplay namespace with the families above but are registered singly.
    Engine::Types::Register<ZRGameplay::SceneRoot>("SceneRoot");
    Engine::Types::Register<ZRGameplay::TryShowAmbientAd>("TryShowAmbientAd");
    Game::RegisterCaptureTypes();
    // The subscriber extras also live in the Game namespace, yet they are listed here by hand,
    // next to the capture family's own function.
    Engine::Types::Register<Game::VIPDog>("VIPDog");
    Engine::Types::Register<Game::VIPDogSpawner>("VIPDogSpawner");
    Engine::Types::Register<Game::VIPTryFreeText>("VIPTryFreeText");
    Engine::Types::Register<Game::SubscriptionButton>("SubscriptionButton");
    Engine::Types::Register<Game::PurchasedNoAdsControlsActive>("PurchasedNoAdsControlsActive");
    Engine::Types::Register<Game::ProjectSpecialOfferPopUp>("ProjectSpecialOfferPopUp");
}

} // namespace ZRCore
