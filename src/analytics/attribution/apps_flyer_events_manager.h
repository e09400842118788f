#pragma once

#include "analytics/attribution/paid_impression.h"
#include "engine/tasks/task.h"
#include "monetisation/ads/ad_events.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZRAds::Ads {
struct CoreAdImpressionData;
}

namespace ZRAttribution::Attribution {

using Parameters = std::map<std::string, std::string>;

/// The attribution SDK's custom events once it has started: purchases, levels, ad views, non-idle gameplay minutes
/// and ad-revenue steps, each sent only when the settings enable it, and ad revenue logged when they ask for it.
class AppsFlyerEventsManager final {
public:
    static constexpr const char* INTERSTITIAL_TYPE_NAME = "interstitial";
    static constexpr const char* REWARD_TYPE_NAME = "reward";
    static constexpr const char* APPSFLYER_AD_TYPE_PARAM = "af_adrev_ad_type";
    static constexpr const char* APPSFLYER_AD_CLICK_EVENT = "af_ad_click";
    static constexpr const char* APPSFLYER_AD_VIEW_EVENT = "af_ad_view";
    static constexpr const char* PLACEHOLDER = "{0}";
    static constexpr int MINUTE_LENGTH_SECONDS = 60;
    static constexpr int DEFAULT_IDLE_THRESHOLD = 20;
    static constexpr const char* X_MINS_GAMEPLAY = "af_{0}mins_gameplay";
    static constexpr const char* X_LEVEL_ACHIEVED = "af_level{0}_completed";
    static constexpr const char* X_C_ADS = "af_{0}c_ads";
    /// The in-house mediation's own fill, which earns nothing to attribute.
    static constexpr const char* IN_HOUSE_MEDIATOR = "TOLVAR";

    AppsFlyerEventsManager();
    ~AppsFlyerEventsManager();
    AppsFlyerEventsManager(const AppsFlyerEventsManager&) = delete;
    AppsFlyerEventsManager& operator=(const AppsFlyerEventsManager&) = delete;

    /// Sends a custom event when the settings enable it; a name with "{0}" is formed with `value` and sent once
    /// for each listed value. Answers whether it was sent.
    bool SendAppsFlyerEvent(const std::string& eventName, const Parameters& parameters, std::int32_t value);
    void SendPurchaseEvent(const std::string& productId, float price, bool isRestored, std::int32_t quantity,
                           const std::string& productCategory, const std::string& currencyCode);
    void SendLevelAchievedEvent(std::int32_t level, std::optional<float> score);
    void DoOnApplicationPause(bool pause);
    /// A paid impression, from any thread: handled on the main thread.
    void OnMediatorRevenuePaid(const PaidImpression& impression);
    /// The main-thread part: revenue steps and the revenue log.
    void HandlePaidImpression(const PaidImpression& impression);
    /// One second of play has passed.
    void CountGameplaySecond();

    int GetGameplayTime() const { return m_gameplayTime; }
    double GetTotalRevenue() const { return m_totalRevenue; }

private:
    void OnRevenuePaidEvent(const ZRAds::Ads::CoreMediatorImpressionData& impression)
    {
        OnMediatorRevenuePaid(ToPaidImpression(impression));
    }
    void ReadRevenueSwitch();
    void OnLevelCompleted();
    void OnInterstitialShown();
    void OnRewardedShown(const ZRAds::Ads::CoreAdImpressionData& impression);
    void OnInterstitialClicked(const std::string& location);
    void OnRewardedClicked(const std::string& location);
    void OnAdStarted() { m_adShowing = true; }
    void OnAdFinished(ZRAds::AdType type);
    static Engine::Task GameplayTime(AppsFlyerEventsManager* manager, std::weak_ptr<bool> alive);
    static Engine::Task IdleReset(AppsFlyerEventsManager* manager, std::weak_ptr<bool> alive);

    bool m_shouldLogAdRevenue = false;
    int m_gameplayTime = 0;
    double m_totalRevenue = 0;
    std::vector<std::string> m_completedEvents;
    std::map<int, int> m_monetaryEventsFired;
    Parameters m_deviceCategory;
    bool m_adShowing = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    Engine::TaskHandle m_gameplayTask, m_idleTask;
};

} // namespace ZRAttribution::Attribution
