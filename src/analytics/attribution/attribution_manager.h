#pragma once

#include "engine/events/event.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZRCore::Interface {
class PrototypeConfig;
}

namespace ZRAttribution::Attribution {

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
    std::string AppId, Campaign;
    Parameters Params;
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
    /// A validation report of the purchase connector: validated, or passed on as a failure with the raw text.
    static void HandlePurchaseValidation(const std::string& validationInfo);

private:
    void CheckGDPRState(bool canTrack);
    void StartAppsFlyer();
    void OnAppsFlyerStarted();
    void CheckUserDeclined();
    void SetCustomerUserID();
    void OnLevelCompleted();
    bool SendAppsFlyerEvent(const std::string& eventName, const Parameters& parameters, std::int32_t value);

    bool m_userDeclined = false;
    bool m_appsFlyerStarted = false;
    bool m_appsFlyerStartCallbackCalled = false;
    bool m_initialised = false;
    std::string m_appID;
    std::vector<std::string> m_completedEvents;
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
