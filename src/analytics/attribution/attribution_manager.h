#pragma once

#include "engine/events/event.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace ZRCore::Interface {
class PrototypeConfig;
}

namespace ZRAttribution::Attribution {

class AppsFlyerConversionValueManager;
class AppsFlyerEventsManager;

using Parameters = std::map<std::string, std::string>;

struct ReceiptData {
    std::string OriginalTransactionId, ProductId, OriginalPurchaseDateMs;
};

struct ProductData {
    bool Success = false;
    ReceiptData Receipt;
};

/// How the store hears the attribution SDK's purchase validations.
struct AppsFlyerEvents final {
    static inline Engine::Event<const std::string&, const Parameters&> AppsFlyerRegisteredEvent;
    static inline Engine::Event<const ProductData&> OnPurchaseValidated;
    static inline Engine::Event<const std::string&> OnPurchaseFailedValidation;
};

/// The parsed cross-promotion campaign link.
struct CrossPromoAttributionInfo {
    static constexpr const char* CAMPAIGN_PARAM_NAME = "af_c_id";
    static constexpr const char* PROVIDER_FILL_PARAM1 = "af_adset_id";
    static constexpr const char* PROVIDER_FILL_PARAM2 = "af_adset";
    static constexpr const char* PROVIDER_FILL_VALUE = "paid";
    static constexpr const char* PROVIDER_NO_FILL_VALUE = "no_fill";
    static constexpr const char* AD_UNIQUE_ID_PARAM = "af_sub2";
    static constexpr const char* AD_IMPRESSION_COUNT_PARAM = "af_sub3";
    static constexpr const char* COST_VALUE_PARAM = "af_cost_value";
    static constexpr const char* COST_MODEL_PARAM = "af_cost_model";
    static constexpr const char* COST_MODEL_CPI_VALUE = "CPI";
    static constexpr const char* IDFV_PARAM = "idfv";
    static constexpr const char* HASHED_ADID_PARAM = "md5_android_id";
    /// The configuration value of the attribution service's link domain, which "/" and the app id follow.
    static constexpr const char* LINK_DOMAIN_SETTING = "hosts.attributionLinks";
    static constexpr const char* LINK_DOMAIN_DEFAULT = "links.attribution.example";

    /// The info of a campaign link ("https://<domain>/<app id>?name=value&..."), or none when it holds no app id.
    static std::optional<CrossPromoAttributionInfo> GetInfoFromCampaignUrl(const std::string& campaignUrl,
                                                                           const std::string& campaignId);
    void SetParameter(const std::string& name, const std::string& value) { Params[name] = value; }
    void SetHasProviderFill(bool hasFill);
    void SetAdUniqueId(const std::string& id);
    void SetAdImpressionCount(int count);
    void SetCampaignCost(std::optional<float> cost);
    std::string ToString() const;

    std::string AppId, Campaign;
    Parameters Params;
};

/// Cross-promotion clicks and impressions, told to the attribution SDK.
class AppsFlyerCrossPromoManager final {
public:
    AppsFlyerCrossPromoManager();
    void AttributeClick(const CrossPromoAttributionInfo* info, std::function<void(bool, const std::string*)> callback);
    void AttributeImpression(const CrossPromoAttributionInfo* info);
    /// The SDK's store link while a click waits for it.
    void OnOpenStoreLinkGenerated(const std::string& link);

private:
    std::function<void(bool, const std::string*)> m_clickAttributionCallback;
};

/// The attribution provider: whether the SDK may run, starting and stopping it by consent, the player's id, the
/// purchase connector and the custom events the settings enable. Main thread only.
class AppsFlyerProvider final {
public:
    static constexpr std::int64_t DISABLE_AFTER_HOURS_DEFAULT = 2500;
    static constexpr std::int64_t HOURS_TO_MILLIS_COEFF = 3600000;
    static constexpr int WAIT_ATT_AUTHORIZATION_TIME_IN_SECONDS = 75;
    /// The configuration value of the SDK's developer key.
    static constexpr const char* DEV_KEY_SETTING = "keys.attributionDevKey";

    AppsFlyerProvider();
    ~AppsFlyerProvider();
    AppsFlyerProvider(const AppsFlyerProvider&) = delete;
    AppsFlyerProvider& operator=(const AppsFlyerProvider&) = delete;

    void Initialise();
    bool ShouldInitialise();
    void DoOnApplicationPause(bool pause);
    void SendPurchaseEvent(const std::string& productId, float price, bool isRestored, std::int32_t quantity,
                           const std::string& productCategory, const std::string& currencyCode);
    void SendLevelAchievedEvent(std::int32_t level, std::optional<float> score);
    void SendEvent(const std::string& eventName, const Parameters& parameters, std::int32_t value);
    void AttributeCrossPromoClick(const CrossPromoAttributionInfo* info,
                                  std::function<void(bool, const std::string*)> callback);
    void AttributeCrossPromoImpression(const CrossPromoAttributionInfo* info);

    bool IsStarted() const { return m_appsFlyerStarted; }
    bool IsStartConfirmed() const { return m_appsFlyerStartCallbackCalled; }
    bool IsUserDeclined() const { return m_userDeclined; }
    AppsFlyerEventsManager* GetEventsManager() const { return m_appsFlyerEventsManager.get(); }
    void SetConversionValueManager(AppsFlyerConversionValueManager* manager)
    {
        m_appsFlyerConversionValueManager = manager;
    }
    /// A validation report of the purchase connector: validated, or passed on as a failure with the raw text.
    static void HandlePurchaseValidation(const std::string& validationInfo);

private:
    void CheckGDPRState(bool canTrack);
    void StartAppsFlyer();
    void OnAppsFlyerStarted();
    void CheckUserDeclined();
    void SetCustomerUserID();
    void OnStoreLinkGenerated(const std::string& link);

    bool m_userDeclined = false;
    bool m_appsFlyerStarted = false;
    bool m_appsFlyerStartCallbackCalled = false;
    bool m_initialised = false;
    std::string m_appID;
    /// Never made here: something that wants conversion values sets it.
    AppsFlyerConversionValueManager* m_appsFlyerConversionValueManager = nullptr;
    std::unique_ptr<AppsFlyerEventsManager> m_appsFlyerEventsManager;
    std::unique_ptr<AppsFlyerCrossPromoManager> m_appsFlyerCrossPromoManager;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

/// The attribution facade behind the facade's attribution section.
class AttributionManager final {
public:
    AttributionManager();
    ~AttributionManager();
    void Initialise(const ZRCore::Interface::PrototypeConfig* prototypeConfig = nullptr);
    void DoOnApplicationPause(bool pause);
    void SendPurchaseEvent(const std::string& productId, float price, bool isRestored, std::int32_t quantity,
                           const std::string& productCategory, const std::string& currencyCode);
    void SendLevelAchievedEvent(std::int32_t level, std::optional<float> score = std::nullopt);
    void SendEvent(const std::string& eventName, const Parameters& parameters, std::int32_t value);
    void AttributeCrossPromoClick(const CrossPromoAttributionInfo* info,
                                  std::function<void(bool, const std::string*)> callback);
    void AttributeCrossPromoImpression(const CrossPromoAttributionInfo* info);
    AppsFlyerProvider* GetProvider() const { return m_providerBase.get(); }

private:
    std::unique_ptr<AppsFlyerProvider> m_providerBase;
};

} // namespace ZRAttribution::Attribution
