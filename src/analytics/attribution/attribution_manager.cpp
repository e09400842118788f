#include "analytics/attribution/attribution_manager.h"

#include "analytics/consent/gdpr_events.h"
#include "analytics/consent/gdpr_manager.h"
#include "analytics/events/analytics_context.h"
#include "analytics/events/analytics_manager.h"
#include "analytics/events/schemas.h"
#include "core/events/core_events.h"
#include "core/facade/core_access.h"
#include "core/facade/game_settings_access.h"
#include "core/facade/umbrella.h"
#include "core/json/json_serializer.h"
#include "core/logging/debugger.h"
#include "core/logging/shared_systems.h"
#include "core/savedata/buckets.h"
#include "core/time/time_utils.h"
#include "platform/attribution.h"
#include "platform/configuration.h"
#include "services/gamecore/game_core_events.h"
#include "services/stats/use_stats_manager.h"
#include "settings/game_settings.h"

#include <algorithm>
#include <cstdio>

namespace ZRAttribution::Attribution {

using ZRCore::Debugging::Debugger;
using ZRCore::Debugging::SharedSystems::Systems;
using ZRCore::Json::Table;
using ZRCore::Json::Value;
using ZRCore::SaveData::BucketAttribution;
using ZRCore::Utils::JsonSerializer;

namespace {

void Log(const std::string& line)
{
    Debugger::Log(line, Systems::ATTRIBUTION);
}

std::shared_ptr<const ZRGameSettings::GameSettings> Settings()
{
    ZRCore::GameSettingsAccess* access = ZRCore::Umbrella::GameSettings();
    return access != nullptr ? access->GetGameSettings() : nullptr;
}

std::string Fixed(double value, int decimals)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

std::string Replace(std::string text, const std::string& value)
{
    const std::size_t at = text.find("{0}");
    return at == std::string::npos ? text : text.replace(at, 3, value);
}

} // namespace

AppsFlyerProvider::AppsFlyerProvider() = default;

AppsFlyerProvider::~AppsFlyerProvider()
{
    if (m_initialised) {
        ZRGDPR::GDPREvents::GDPRCanTrackEvent.Unsubscribe(this, &AppsFlyerProvider::CheckGDPRState);
        ZRCore::Events::CoreEvents::PlayerCreated.Unsubscribe(this, &AppsFlyerProvider::SetCustomerUserID);
        ZRCore::Events::CoreEvents::PlayerUpdated.Unsubscribe(this, &AppsFlyerProvider::SetCustomerUserID);
        ZRGameCore::Events::GameCoreEvents::LevelCompleted.Unsubscribe(this, &AppsFlyerProvider::OnLevelCompleted);
    }
}

bool AppsFlyerProvider::ShouldInitialise()
{
    const ZRCore::Stats::UseStatsManager* stats = ZRAnalytics::AnalyticsContext::s_useStats;
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    const int boots = stats != nullptr ? stats->GetNumberOfBoots() : 0;
    const bool migrated = core != nullptr && core->GetBool(BucketAttribution::MIGRATED_TO_APPSFLYER_KEY, false);
    const auto settings = Settings();
    const std::int64_t limit =
        (settings && settings->AppsFlyer ? settings->AppsFlyer->SystemDisableAfterHours : DISABLE_AFTER_HOURS_DEFAULT) *
        HOURS_TO_MILLIS_COEFF;
    const std::int64_t sinceInstall =
        ZRCore::Utils::TimeUtils::GetEpochTimeMills() - (stats != nullptr ? stats->GetInstallTime() : 0);
    Log("AppsFlyer - ShouldInitialise(), boots: " + std::to_string(boots) + " migratedToAppsFlyer: " +
        (migrated ? "True" : "False") + " timeSinceInstall: " + std::to_string(sinceInstall / HOURS_TO_MILLIS_COEFF) +
        "h disableAfterTime: " + std::to_string(limit / HOURS_TO_MILLIS_COEFF) + "h");
    if (boots < 2 || migrated) {
        if (core != nullptr) {
            core->SetBool(BucketAttribution::MIGRATED_TO_APPSFLYER_KEY, true);
        }
        return sinceInstall < limit;
    }
    return false;
}

void AppsFlyerProvider::Initialise()
{
    const bool should = ShouldInitialise();
    Log(std::string("AppsFlyer shouldInitialise: ") + (should ? "True" : "False"));
    Platform::Attribution* sdk = Platform::GetAttribution();
    if (!should || sdk == nullptr) {
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    Platform::Attribution::Listener listener;
    listener.started = [this, alive] {
        if (alive.lock()) {
            OnAppsFlyerStarted();
        }
    };
    listener.conversionData = [](const std::string& data) { Log("OnConversionDataSuccess data: " + data); };
    listener.conversionDataFail = [](const std::string& error) { Log("OnConversionDataFail error: " + error); };
    listener.purchaseValidation = [](const std::string& info) { HandlePurchaseValidation(info); };
    // The developer key is a configuration value; it is never logged.
    sdk->Init(Platform::Configuration::GetString(DEV_KEY_SETTING), m_appID, std::move(listener));
    sdk->EnableTCFDataCollection(true);
    SetCustomerUserID();
    sdk->StartPurchaseConnector();
    m_initialised = true;
    CheckGDPRState(true);
    ZRGDPR::GDPREvents::GDPRCanTrackEvent.Subscribe(this, &AppsFlyerProvider::CheckGDPRState);
    ZRCore::Events::CoreEvents::PlayerCreated.Subscribe(this, &AppsFlyerProvider::SetCustomerUserID);
    ZRCore::Events::CoreEvents::PlayerUpdated.Subscribe(this, &AppsFlyerProvider::SetCustomerUserID);
}

void AppsFlyerProvider::SetCustomerUserID()
{
    Platform::Attribution* sdk = Platform::GetAttribution();
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    Table id{{"vendorID", ZRAnalytics::AnalyticsContext::VendorId()},
             {"app_install_id", core != nullptr ? core->GetInstallID() : std::string()}};
    const std::string player = core != nullptr ? core->GetPlayerID() : std::string();
    if (!player.empty()) {
        id.Set("game_player_id", player);
    }
    const std::string text = JsonSerializer::JsonEncode(Value(id)).value_or("{}");
    if (sdk != nullptr) {
        sdk->SetCustomerUserId(text);
    }
    Log("SetCustomerUserID() id: " + text);
}

void AppsFlyerProvider::CheckGDPRState(bool /*canTrack*/)
{
    ZRGDPR::GDPR::GDPRManager* gdpr = ZRCore::Umbrella::GDPRAccess();
    const bool applies = gdpr != nullptr && gdpr->DoesGDPRApply();
    const bool answered = gdpr != nullptr && gdpr->HasAnsweredGDPR();
    const bool given = gdpr != nullptr && gdpr->HasGivenConsent();
    Log(std::string("AppsFlyer - CheckGDPRState(), GDPRApplies: ") + (applies ? "True" : "False") +
        ", hasAnsweredGDPR: " + (answered ? "True" : "False") + " hasGivenConsent: " + (given ? "True" : "False"));
    if (!applies || answered || given) {
        m_userDeclined = false;
        StartAppsFlyer();
    } else {
        m_userDeclined = true;
        CheckUserDeclined();
    }
}

void AppsFlyerProvider::StartAppsFlyer()
{
    Platform::Attribution* sdk = Platform::GetAttribution();
    if (m_appsFlyerStarted || sdk == nullptr) {
        return;
    }
    sdk->Start();
    m_appsFlyerStarted = true;
    Log("AppsFlyer - AppsFlyer start called");
    if (ZRAnalytics::Analytics::AnalyticsManager* hub = ZRAnalytics::Analytics::AnalyticsManager::Instance()) {
        ZRAnalytics::Analytics::AppsFlyerStartCalledSchema event;
        hub->AddInstantEvent(&event);
    }
}

void AppsFlyerProvider::OnAppsFlyerStarted()
{
    if (m_appsFlyerStartCallbackCalled) {
        return;
    }
    Log("AppsFlyer - SDK Started");
    m_appsFlyerStartCallbackCalled = true;
    CheckUserDeclined();
    Log("AppsFlyerEventsManager initialised");
    ZRGameCore::Events::GameCoreEvents::LevelCompleted.Subscribe(this, &AppsFlyerProvider::OnLevelCompleted);
}

void AppsFlyerProvider::CheckUserDeclined()
{
    Platform::Attribution* sdk = Platform::GetAttribution();
    if (m_userDeclined && m_appsFlyerStartCallbackCalled && sdk != nullptr) {
        sdk->Stop(true);
        Log("AppsFlyer - CheckUserDeclined(), AppsFlyer stopped because user declined GDPR");
    }
}

void AppsFlyerProvider::HandlePurchaseValidation(const std::string& validationInfo)
{
    // The report carries the receipt: only its outcome is logged.
    bool success = false;
    const Value parsed = JsonSerializer::JsonDecode(validationInfo, success);
    const Table* table = success ? parsed.As<Table>() : nullptr;
    const bool purchase = table != nullptr && ((table->Find("productPurchase") != nullptr &&
                                                !(*table)["productPurchase"].IsNull()) ||
                                               (table->Find("subscriptionPurchase") != nullptr &&
                                                !(*table)["subscriptionPurchase"].IsNull()));
    const bool* validated = table != nullptr ? (*table)["success"].As<bool>() : nullptr;
    Log(std::string("didReceivePurchaseRevenueValidationInfo: success ") +
        (validated != nullptr && *validated ? "True" : "False"));
    if (purchase && validated != nullptr && *validated) {
        ProductData data;
        data.Success = true;
        if (const Table* receipt = (*table)["receiptData"].As<Table>()) {
            auto text = [receipt](const char* key) {
                const std::string* value = (*receipt)[key].As<std::string>();
                return value != nullptr ? *value : std::string();
            };
            data.Receipt = {text("originalTransactionId"), text("productId"), text("originalPurchaseDateMs")};
        }
        AppsFlyerEvents::OnPurchaseValidated.Raise(data);
        return;
    }
    AppsFlyerEvents::OnPurchaseFailedValidation.Raise(validationInfo);
}

bool AppsFlyerProvider::SendAppsFlyerEvent(const std::string& eventName, const Parameters& parameters,
                                           std::int32_t value)
{
    const auto settings = Settings();
    const ZRGameSettings::AppsFlyerCustomEvents* entry = nullptr;
    if (settings && settings->AppsFlyer) {
        for (const auto& candidate : settings->AppsFlyer->CustomEvents) {
            if (candidate.EventName && *candidate.EventName == eventName) {
                entry = &candidate;
                break;
            }
        }
    }
    if (entry == nullptr || !entry->Enabled) {
        Log("AppsFlyerEventsManager event is turned off and will not be sent: " + eventName);
        return false;
    }
    std::string name = eventName;
    if (eventName.find("{0}") != std::string::npos) {
        name = Replace(eventName, std::to_string(value));
        const bool listed = entry->EventValues && std::find(entry->EventValues->begin(), entry->EventValues->end(),
                                                            value) != entry->EventValues->end();
        const bool done = std::find(m_completedEvents.begin(), m_completedEvents.end(), name) != m_completedEvents.end();
        if (!listed || done) {
            return false;
        }
        m_completedEvents.push_back(name);
    }
    Log("AppsFlyerEventsManager - Sending event: " + name);
    if (Platform::Attribution* sdk = Platform::GetAttribution()) {
        sdk->SendEvent(name, parameters);
    }
    AppsFlyerEvents::AppsFlyerRegisteredEvent.Raise(name, parameters);
    return true;
}

void AppsFlyerProvider::SendPurchaseEvent(const std::string& productId, float price, bool isRestored,
                                          std::int32_t quantity, const std::string& productCategory,
                                          const std::string& currencyCode)
{
    if (!m_appsFlyerStartCallbackCalled || isRestored) {
        return;
    }
    Parameters parameters{{"af_content_id", productId},
                          {"af_revenue", Fixed(price, 5)},
                          {"af_currency", currencyCode},
                          {"af_quantity", std::to_string(quantity)}};
    if (!productCategory.empty()) {
        parameters["af_content_type"] = productCategory;
    }
    SendAppsFlyerEvent("af_purchase", parameters, 0);
}

void AppsFlyerProvider::SendLevelAchievedEvent(std::int32_t level, std::optional<float> score)
{
    if (!m_appsFlyerStartCallbackCalled) {
        return;
    }
    Parameters parameters{{"af_level", std::to_string(level)}};
    if (score) {
        parameters["af_score"] = Fixed(*score, 8);
    }
    SendAppsFlyerEvent("af_level_achieved", parameters, 0);
    SendAppsFlyerEvent("af_level{0}_completed", {}, level + 1);
}

void AppsFlyerProvider::OnLevelCompleted()
{
    // No progress service is published in the game-core section yet; the level counts from the statistics' plays.
    const ZRCore::Stats::UseStatsManager* stats = ZRAnalytics::AnalyticsContext::s_useStats;
    SendLevelAchievedEvent(stats != nullptr ? stats->GetTotalNumberOfPlays() - 1 : 0, std::nullopt);
}

void AppsFlyerProvider::SendEvent(const std::string& eventName, const Parameters& parameters, std::int32_t value)
{
    if (m_appsFlyerStartCallbackCalled) {
        SendAppsFlyerEvent(eventName, parameters, value);
    }
}

void AppsFlyerProvider::DoOnApplicationPause(bool /*pause*/) {}

void AppsFlyerProvider::AttributeCrossPromoClick(const CrossPromoAttributionInfo* info,
                                                 std::function<void(bool, const std::string*)> callback)
{
    Platform::Attribution* sdk = Platform::GetAttribution();
    if (info == nullptr || sdk == nullptr || !m_appsFlyerStarted) {
        if (callback) {
            callback(false, nullptr);
        }
        return;
    }
    sdk->AttributeAndOpenStore(info->AppId, info->Campaign, info->Params);
    if (callback) {
        callback(true, nullptr);
    }
}

void AppsFlyerProvider::AttributeCrossPromoImpression(const CrossPromoAttributionInfo* info)
{
    Platform::Attribution* sdk = Platform::GetAttribution();
    if (info != nullptr && sdk != nullptr && m_appsFlyerStarted) {
        sdk->RecordCrossPromoteImpression(info->AppId, info->Campaign, info->Params);
    }
}

AttributionManager::AttributionManager() = default;
AttributionManager::~AttributionManager() = default;

void AttributionManager::Initialise(const ZRCore::Interface::PrototypeConfig* /*prototypeConfig*/)
{
    m_providerBase = std::make_unique<AppsFlyerProvider>();
    m_providerBase->Initialise();
}

void AttributionManager::DoOnApplicationPause(bool pause)
{
    if (m_providerBase) {
        m_providerBase->DoOnApplicationPause(pause);
    }
}

void AttributionManager::SendPurchaseEvent(const std::string& productId, float price, bool isRestored,
                                           std::int32_t quantity, const std::string& productCategory,
                                           const std::string& currencyCode)
{
    if (m_providerBase) {
        m_providerBase->SendPurchaseEvent(productId, price, isRestored, quantity, productCategory, currencyCode);
    }
}

void AttributionManager::SendLevelAchievedEvent(std::int32_t level, std::optional<float> score)
{
    if (m_providerBase) {
        m_providerBase->SendLevelAchievedEvent(level, score);
    }
}

void AttributionManager::SendEvent(const std::string& eventName, const Parameters& parameters, std::int32_t value)
{
    if (m_providerBase) {
        m_providerBase->SendEvent(eventName, parameters, value);
    }
}

void AttributionManager::AttributeCrossPromoClick(const CrossPromoAttributionInfo* info,
                                                  std::function<void(bool, const std::string*)> callback)
{
    if (m_providerBase) {
        m_providerBase->AttributeCrossPromoClick(info, std::move(callback));
    } else if (callback) {
        callback(false, nullptr);
    }
}

void AttributionManager::AttributeCrossPromoImpression(const CrossPromoAttributionInfo* info)
{
    if (m_providerBase) {
        m_providerBase->AttributeCrossPromoImpression(info);
    }
}

} // namespace ZRAttribution::Attribution
