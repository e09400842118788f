/*
 * Decides whether a cross promotion may appear at the ambient, interstitial, boot and banner
 * locations, and builds its view from the template the interface supplies. Initialise has to come
 * first, since it provides both the templates and the manager that holds each location's rules.
 * The Can and Try methods put the question to those rules; the two Show methods do not repeat it,
 * so their callers must ask beforehand. Showing an interstitial also saves the time that
 * IsCrossPromotionCoolingDown later reads. The views start playing on their own afterwards, from
 * the location handed to their Init.
 */
#include "monetisation/crosspromo/cross_promotion_display.h"

#include "core/facade/core_access.h"
#include "core/facade/game_settings_access.h"
#include "core/facade/morva_market_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "core/savedata/buckets.h"
#include "engine/net/network.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "monetisation/crosspromo/cross_promotion_hosts.h"
#include "monetisation/crosspromo/cross_promotion_interface.h"
#include "monetisation/crosspromo/cross_promotion_manager.h"
#include "monetisation/crosspromo/cross_promotion_types.h"
#include "settings/morva_game_settings.h"

namespace ZRCrossPromotion::CrossPromotion {

namespace {

using ZRCore::Debugging::Debugger;
using ZRCore::Debugging::SharedSystems::Systems;
using ZRCore::SaveData::BucketCrossPromotion;

constexpr const char* AMBIENT_ANALYTICS_LOCATION = "demo_loc";

void Log(const std::string& line)
{
    Debugger::Log(line, Systems::CROSS_PROMOTION);
}

// Without a market the answer is false, so an absent market never blocks promotions.
bool HasPurchasedNoAds()
{
    ZRCore::MorvaMarketAccess* market = ZRCore::Umbrella::MorvaMarket();
    return market != nullptr && market->HasPurchasedNoAds();
}

} // namespace

// The manager is stored as a plain pointer and is not owned. A null interface leaves the location
// names as they are.
void CrossPromotionDisplay::Initialise(CrossPromotionInterface* crossPromoInterface, CrossPromotionManager* manager)
{
    m_crossPromoInterface = crossPromoInterface;
    m_crossPromotionManager = manager;
    if (crossPromoInterface == nullptr) {
        return;
    }
    for (auto [name, own] :
         {std::pair{&m_interstitialLocation, crossPromoInterface->GetInterstitialLocationName()},
          std::pair{&m_bootInterstitialLocation, crossPromoInterface->GetBootInterstitialLocationName()},
          std::pair{&m_bannerLocation, crossPromoInterface->GetBannerLocationName()}}) {
        // A name that is absent or empty must not replace the default, because every later lookup
        // goes by it. An interface giving "Home" for the banner changes "Banner" to "Home", while
        // "" keeps "Banner".
        if (own && !own->empty()) {
            *name = *own;
        }
    }
}

bool CrossPromotionDisplay::TryShowCrossPromotionAmbient(Engine::GameObject* container)
{
    if (!m_crossPromoInterface || m_crossPromotionManager == nullptr) {
        return false;
    }
    Log("Display::TryShowCrossPromotionAmbient(containerTransform)");
    const std::string location(CrossPromotionTypes::AMBIENT);
    const auto& ambientTemplate = m_crossPromoInterface->GetAmbientTemplate();
    if (container == nullptr || !ambientTemplate ||
        !m_crossPromotionManager->CanShowCrossPromotionAtLocation(location)) {
        return false;
    }
    Log("Display::TryShowCrossPromotionAmbient(containerTransform) can show");
    // The copy is made only after the rules have agreed, so a refusal leaves nothing behind in the
    // container.
    Engine::GameObject* copy = ambientTemplate->Instantiate(container);
    auto* ambient = copy != nullptr ? copy->GetComponentInChildren<UI::CrossPromotionAmbient>(true) : nullptr;
    if (ambient == nullptr) {
        return false;
    }
    ambient->Init(m_crossPromotionManager->GetLocationSettings(location), AMBIENT_ANALYTICS_LOCATION, {});
    return true;
}

// Binds a slot that already exists, so no template is needed. True means only that the slot now
// knows its location; whether an ad plays is settled by the slot's own StartupCheck. On refusal
// Init is not called and the slot keeps what it had.
bool CrossPromotionDisplay::TryShowCrossPromotionAmbient(UI::CrossPromotionAmbient* ambient)
{
    Log("Display::TryShowCrossPromotionAmbient(ambientBehaviour)");
    const std::string location(CrossPromotionTypes::AMBIENT);
    if (ambient == nullptr || m_crossPromotionManager == nullptr ||
        !m_crossPromotionManager->CanShowCrossPromotionAtLocation(location)) {
        return false;
    }
    Log("Display::TryShowCrossPromotionAmbient() can show");
    ambient->Init(m_crossPromotionManager->GetLocationSettings(location), AMBIENT_ANALYTICS_LOCATION, {});
    return true;
}

bool CrossPromotionDisplay::CanShowCrossPromotionInterstitial()
{
    CrossPromotionLocation* location = m_crossPromotionManager != nullptr
                                           ? m_crossPromotionManager->GetLocationSettings(m_interstitialLocation)
                                           : nullptr;
    // The null test has to stand before the two rule calls, and offline the location is not asked
    // at all. The cooldown is not part of this answer; IsCrossPromotionCoolingDown reports it
    // separately.
    return Engine::Network::IsReachable() && location != nullptr && location->CanShow() &&
           location->CanShow_AdsBetween();
}

// Without an interface or a template no pop-up opens, finished is not run and no time is saved.
void CrossPromotionDisplay::ShowCrossPromotionInterstitial(Action finished, const std::string& analyticsLocation)
{
    if (!m_crossPromoInterface || !m_crossPromoInterface->GetInterstitialTemplate()) {
        return;
    }
    auto* popUp = ZRCore::UI::PopUpBase::ShowPopup<UI::CrossPromotionInterstitialPopup>(
        m_crossPromoInterface->GetInterstitialTemplate(), std::move(finished));
    if (popUp != nullptr && m_crossPromotionManager != nullptr) {
        popUp->Init(m_crossPromotionManager->GetLocationSettings(m_interstitialLocation), analyticsLocation);
    }
    if (ZRCore::CoreAccess* core = ZRCore::Umbrella::Core()) {
        // Milliseconds are cut to whole seconds here, and IsCrossPromotionCoolingDown does the
        // same to the current time, so the two can be subtracted. Both places must keep the same
        // unit.
        core->SetLong(BucketCrossPromotion::INTERSTITITAL_SHOWN_TIMESTAMP, Engine::Time::NowUnixMilliseconds() / 1000);
    }
}

void CrossPromotionDisplay::OtherInsterstitialShown()
{
    if (m_crossPromotionManager == nullptr) {
        return;
    }
    if (CrossPromotionLocation* location = m_crossPromotionManager->GetLocationSettings(m_interstitialLocation)) {
        location->IncreaseAdsBetweenCounter();
    }
}

bool CrossPromotionDisplay::IsCrossPromotionCoolingDown() const
{
    const CrossPromotionLocation* location = m_crossPromotionManager != nullptr
                                                 ? m_crossPromotionManager->GetLocationSettings(m_interstitialLocation)
                                                 : nullptr;
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    if (location == nullptr || core == nullptr) {
        return false;
    }
    // With nothing saved the default 0 makes the elapsed time the whole Unix time, so an ordinary
    // cooldown counts as long over.
    const std::int64_t shown = core->GetLong(BucketCrossPromotion::INTERSTITITAL_SHOWN_TIMESTAMP, 0);
    const std::int64_t now = Engine::Time::NowUnixMilliseconds() / 1000;
    // The parameter is in milliseconds and is brought to seconds first. With 90000 the limit is
    // 90: an interstitial shown at second 1000 is still cooling down at 1090, as 90 >= 90, and no
    // longer at 1091.
    return location->GetIntParam(CrossPromotionLocation::EXTRAPARAM_COOLDOWN) / 1000 >= now - shown;
}

// The template is tested here as well, so that true is not returned for a call in which
// ShowCrossPromotionInterstitial would leave at once.
bool CrossPromotionDisplay::TryShowBootPromotionInterstitial(Action finished)
{
    if (!m_crossPromoInterface || !m_crossPromoInterface->GetInterstitialTemplate() ||
        m_crossPromotionManager == nullptr) {
        return false;
    }
    if (!Engine::Network::IsReachable() || m_bootCrossPromoInterstititalRequested) {
        return false;
    }
    // A player who bought the removal of ads sees the boot promotion only if the settings
    // explicitly allow it; a missing document or section counts as a refusal.
    if (HasPurchasedNoAds()) {
        ZRCore::MorvaGameSettingsAccess* access = ZRCore::Umbrella::MorvaGameSettings();
        const auto settings = access != nullptr ? access->GetMorvaGameSettings() : nullptr;
        if (!settings || !settings->crossPromotionSettings || !settings->crossPromotionSettings->noAdsGivesBootAds) {
            return false;
        }
    }
    CrossPromotionLocation* boot = m_crossPromotionManager->GetLocationSettings(m_bootInterstitialLocation);
    // Set before the boot rule is asked, so a refusal by that rule uses up the one attempt. Being
    // offline or stopped by the purchase returns earlier and leaves a later attempt open.
    m_bootCrossPromoInterstititalRequested = true;
    if (boot == nullptr || !boot->CanShow_BootsBetween()) {
        return false;
    }
    ShowCrossPromotionInterstitial(std::move(finished), "boot");
    return true;
}

bool CrossPromotionDisplay::CanShowCrossPromotionBanner()
{
    if (!Engine::Network::IsReachable() || HasPurchasedNoAds() || m_crossPromotionManager == nullptr) {
        return false;
    }
    CrossPromotionLocation* location = m_crossPromotionManager->GetLocationSettings(m_bannerLocation);
    if (location == nullptr) {
        return false;
    }
    if (location->CanShow() && location->CanShow_AdsBetween()) {
        return true;
    }
    // Asking has a side effect: each refusal by the location's rules advances its counter, so this
    // should be called once per banner opportunity and not polled. Refusals further up do not
    // count.
    location->IncreaseAdsBetweenCounter();
    return false;
}

void CrossPromotionDisplay::ShowCrossPromotionBanner(Action played, Action failed)
{
    // The previous banner goes before the checks, so at most one is tracked, and it goes even if
    // no new one can be made. In that case neither callback runs.
    BannerDestroy();
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    Engine::Canvas* canvas = core != nullptr ? core->GetCanvas() : nullptr;
    if (!m_crossPromoInterface || canvas == nullptr || !m_crossPromoInterface->GetBannerTemplate() ||
        m_crossPromotionManager == nullptr) {
        return;
    }
    Engine::GameObject* copy = m_crossPromoInterface->GetBannerTemplate()->Instantiate(&canvas->GetGameObject());
    auto* banner = copy != nullptr ? copy->GetComponent<UI::CrossPromotionBanner>() : nullptr;
    if (banner == nullptr) {
        return;
    }
    m_crossPromotionBanner = banner;
    banner->Init(m_crossPromotionManager->GetLocationSettings(m_bannerLocation), std::move(played), std::move(failed));
}

void CrossPromotionDisplay::BannerDestroy()
{
    if (m_crossPromotionBanner) {
        Engine::GameObject::Destroy(&m_crossPromotionBanner->GetGameObject());
    }
    m_crossPromotionBanner = nullptr;
}

} // namespace ZRCrossPromotion::CrossPromotion
