/*
 * Runs the two moments of the pop-up: on creation it passes its own enabled state to the banner
 * ads switch, and on a button press it takes the Android store address from the game settings and
 * hands it to the URL opener.
 */
#include "server/popup_force_upgrade.h"

#include "core/facade/ads_access.h"
#include "core/facade/game_settings_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "engine/net/url_opener.h"
#include "settings/morva_game_settings.h"

namespace ZRServer::UI {

void PopupForceUpgrade::Describe(Engine::Schema<PopupForceUpgrade>& schema)
{
    schema.Handler("OnUpgradePressed", &PopupForceUpgrade::OnUpgradePressed);
}

void PopupForceUpgrade::OnCreate()
{
    if (ZRCore::AdsAccess* ads = ZRCore::Umbrella::Ads()) {
        ads->SetBannerAdsEnabled(IsEnabled());
    }
}

void PopupForceUpgrade::OnUpgradePressed()
{
    ZRCore::MorvaGameSettingsAccess* access = ZRCore::Umbrella::MorvaGameSettings();
    const auto document = access != nullptr ? access->GetMorvaGameSettings() : nullptr;
    // The access point, the document, its links and the address may each be absent, so every level
    // is tested before the dereference below.
    if (!document || !document->links || !document->links->appstoreAndroidURL) {
        return;
    }
    if (!Engine::UrlOpener::Open(*document->links->appstoreAndroidURL)) {
        ZRCore::Debugging::Debugger::Error("PopupForceUpgrade: the store page could not be opened");
    }
}

} // namespace ZRServer::UI
