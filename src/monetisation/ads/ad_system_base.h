#pragma once

#include "engine/scene/world.h"
#include "monetisation/ads/ad_environment.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZRAds::Ads {

class AdsProviderBase;
class AdsProviderWaterfallBase;
struct AdPlacementProviderWaterfall;

/// What one ad system shares with the others: the provider waterfall of its ad type, the provider and location of
/// the current ad, the ads-enabled switch, the process-wide is-ad-showing flag and the ad analytics event.
class AdSystemBase {
public:
    static constexpr const char* PLAYGAP_ANALYTICS_NAME = "Playgap";

    enum class AdInteraction { SHOWN = 0, CLICKED = 1, REWARDED = 2, SKIPPED = 3, CLOSED = 4, FAILED = 5 };

    explicit AdSystemBase(std::string systemName);
    virtual ~AdSystemBase();

    /// A full-screen ad (interstitial or rewarded) was handed over and its request has not ended.
    static bool IsAdShowing() { return s_isAdShowing; }

    virtual void InitialiseProviders(const std::vector<AdsProviderBase*>& providers) = 0;
    virtual void CoreInitialisationCompleted() {}
    virtual void ProductsStateUpdated() {}
    virtual void SetAdsEnabled(bool enabled) { m_adsEnabled = enabled; }
    virtual std::optional<std::vector<std::string>>
    GetWaterfallFromAdsPlacementProvider(const AdPlacementProviderWaterfall& section) = 0;
    virtual void DealProviderAd() = 0;
    virtual AdAnalyticsEvent GetNewAdSchema() = 0;
    virtual void SetAdUniqueIDToSchema(AdAnalyticsEvent& /*event*/) {}
    virtual void SetRejectionCause(const std::string& /*systemCause*/, const std::string& /*mediatorCause*/) {}

    /// The system's entry of the settings' provider waterfalls; none without the view or the section.
    std::optional<std::vector<std::string>> GetProvidersWaterfall();
    std::string GetMediatorName() const;
    void SendCorvelAdEvent(AdInteraction interaction, int waterfallChosen);
    static bool IsXPromoSimulationMode();
    const std::string& GetSystemName() const { return m_systemName; }
    bool GetAdsEnabled() const { return m_adsEnabled; }
    /// Upper-case hexadecimal MD5 of the id, the epoch milliseconds and a random number.
    static std::string GenerateUniqueAdId(const std::string& adId);

protected:
    void OnAdStarted();
    static void Log(const std::string& line);

    /// Sets the shared flag and remembers that this system set it.
    void MarkAdShowing();
    /// Clears the shared flag only when this system set it.
    void ClearAdShowing();

    bool m_isPlaygapAd = false;
    bool m_adsEnabled = true;
    std::string m_currentAdLocation;
    AdsProviderBase* m_currentProviderInUse = nullptr;
    std::unique_ptr<AdsProviderWaterfallBase> m_providersWaterfall;

private:
    static inline bool s_isAdShowing = false;
    static inline const AdSystemBase* s_adShowingOwner = nullptr;
    // No ad outlives its world.
    static inline const Engine::WorldReset s_reset{[] {
        s_isAdShowing = false;
        s_adShowingOwner = nullptr;
    }};

    std::string m_systemName;
};

} // namespace ZRAds::Ads
