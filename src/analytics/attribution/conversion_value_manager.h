#pragma once

#include "analytics/attribution/paid_impression.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace ZRAttribution::Attribution {

enum class ConversionMethod : std::int32_t { REVENUE = 0, IMPRESSION = 1, SESSION = 2, SESSION_TIME = 3, COUNTRY = 4 };

/// Turns one player metric into a small, only-rising conversion value by a 64-entry threshold table; each rise is
/// stored, the raw amount since the last rise goes to the attribution SDK, and the change is reported as an
/// analytics event. Nothing in the game makes one yet; once made it hears the ad layer's paid impressions itself.
class AppsFlyerConversionValueManager final {
public:
    static constexpr const char* APPSFLYER_REVENUE_EVENT = "af_skad_revenue";
    static constexpr const char* APPSFLYER_REVENUE_PARAM = "af_revenue";
    static constexpr const char* APPSFLYER_IMPRESSIONS_EVENT = "ad_impressions";
    static constexpr const char* APPSFLYER_IMPRESSIONS_PARAM = "impressions_count";
    static constexpr const char* APPSFLYER_SESSIONS_EVENT = "game_sessions";
    static constexpr const char* APPSFLYER_SESSIONS_PARAM = "sessions_count";
    static constexpr float SESSION_TIME_TO_REVENUE_COEFFICIENT = 0.01f;
    static constexpr std::int64_t DEFAULT_ATTRIBUTION_WINDOW = 86400000;

    static const std::array<float, 64>& DEFAULT_SESSION_TIME_CONVERSION_TABLE();
    static const std::array<const char*, 64>& DEFAULT_COUNTRY_CONVERSION_TABLE();

    AppsFlyerConversionValueManager();
    ~AppsFlyerConversionValueManager();
    AppsFlyerConversionValueManager(const AppsFlyerConversionValueManager&) = delete;
    AppsFlyerConversionValueManager& operator=(const AppsFlyerConversionValueManager&) = delete;

    void UpdateConversionSettings();
    void DoOnApplicationPause(bool paused);
    /// A paid impression, from any thread: counted on the main thread.
    void OnAdImpressionPaidEvent(const PaidImpression* impression);
    void SendConversionValue();
    std::int32_t CalculateConversionValue(float metric) const;
    std::int32_t CalculateConversionValue(const std::string& country) const;
    void AddRevenue(float revenue);
    void AddImpression();

    ConversionMethod GetConversionMethod() const { return m_conversionMethod; }
    static const char* MethodName(ConversionMethod method);

private:
    void OnRevenuePaidEvent(const ZRAds::Ads::CoreMediatorImpressionData& impression)
    {
        const PaidImpression paid = ToPaidImpression(impression);
        OnAdImpressionPaidEvent(&paid);
    }
    void SetConversionMethod();
    void SendRawValueSinceLastCVUpdate();
    void SendRevenueToAppsFlyer(float revenue);
    void SendConversionValueUpdatedAnalyticEvent(std::int32_t conversionValue, std::optional<float> metric);
    void HandleImpression(const PaidImpression& impression);

    ConversionMethod m_conversionMethod = ConversionMethod::REVENUE;
    bool m_appsFlyerSettingsReceived = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace ZRAttribution::Attribution
