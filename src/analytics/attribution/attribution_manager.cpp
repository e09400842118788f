/*
 * Decides whether the attribution SDK may run, starts and stops it by consent, and carries game
 * calls to it. Calls enter at AttributionManager, pass to its AppsFlyerProvider, and from there
 * reach an events manager or a cross-promotion manager, which come into being only as the SDK's
 * start proceeds. Until then custom events are dropped, not queued, and a click's callback is
 * answered with a failure. SDK callbacks return through a listener that raises static events and,
 * for two of them, also updates the provider if it still exists. Campaign links are parsed here
 * too, into what clicks and impressions send.
 */
#include "analytics/attribution/attribution_manager.h"

#include "analytics/attribution/apps_flyer_events_listener.h"
#include "analytics/attribution/apps_flyer_events_manager.h"
#include "analytics/attribution/conversion_value_manager.h"

#include "analytics/consent/gdpr_events.h"
#include "analytics/events/analytics_context.h"
#include "analytics/events/analytics_manager.h"
#include "analytics/events/schemas.h"
#include "core/events/core_events.h"
#include "core/facade/analytics_access.h"
#include "core/facade/core_access.h"
#include "core/facade/game_settings_access.h"
#include "core/facade/gdpr_access.h"
#include "core/facade/umbrella.h"
#include "core/json/json_serializer.h"
#include "core/logging/debugger.h"
#include "core/logging/shared_systems.h"
#include "core/savedata/buckets.h"
#include "core/time/time_utils.h"
#include "core/utils/digests.h"
#include "platform/attribution.h"
#include "platform/configuration.h"
#include "services/stats/use_stats_manager.h"
#include "settings/game_settings.h"

#include <fmt/format.h>

#include <algorithm>
#include <regex>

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

} // namespace

// Defined here because the header only forward-declares AppsFlyerEventsManager, and the unique_ptr
// member needs the complete type wherever it may be destroyed.
AppsFlyerProvider::AppsFlyerProvider() = default;

AppsFlyerProvider::~AppsFlyerProvider()
{
    // The flag is set only on the path of Initialise() that goes on to subscribe, so a provider
    // that chose not to run has nothing to undo. The events outlive the provider and hold its
    // address, so leaving a handler behind would have them call a destroyed object.
    if (m_initialised) {
        ZRGDPR::GDPREvents::GDPRCanTrackEvent.Unsubscribe(this, &AppsFlyerProvider::CheckGDPRState);
        ZRCore::Events::CoreEvents::PlayerCreated.Unsubscribe(this, &AppsFlyerProvider::SetCustomerUserID);
        ZRCore::Events::CoreEvents::PlayerUpdated.Unsubscribe(this, &AppsFlyerProvider::SetCustomerUserID);
    }
}

// More than a query: it also saves the migration flag. An install is accepted on its first boot,
// or later if the flag was saved by an earlier run, and in both cases only while it is younger
// than the limit. An install first seen here at its second boot or later, with no flag, is
// refused.
bool AppsFlyerProvider::ShouldInitialise()
{
    const ZRCore::Stats::UseStatsManager* stats = ZRAnalytics::AnalyticsContext::s_useStats;
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    const int boots = stats != nullptr ? stats->GetNumberOfBoots() : 0;
    const bool migrated = core != nullptr && core->GetBool(BucketAttribution::MIGRATED_TO_APPSFLYER_KEY, false);
    const auto settings = ZRCore::GameSettingsAccess::Current();
    // Hours are turned into milliseconds to match the epoch times. The default of 2500 hours
    // becomes 9,000,000,000 ms, which does not fit in 32 bits, so the arithmetic has to stay
    // 64-bit.
    const std::int64_t limit =
        (settings && settings->AppsFlyer ? settings->AppsFlyer->SystemDisableAfterHours : DISABLE_AFTER_HOURS_DEFAULT) *
        HOURS_TO_MILLIS_COEFF;
    // With no stats the install time counts as 0, which makes the age the whole time since the
    // epoch, far beyond the default limit, so the answer is then no.
    const std::int64_t sinceInstall =
        ZRCore::Utils::TimeUtils::GetEpochTimeMills() - (stats != nullptr ? stats->GetInstallTime() : 0);
    Log("AppsFlyer - ShouldInitialise(), boots: " + std::to_string(boots) + " migratedToAppsFlyer: " +
        (migrated ? "True" : "False") + " timeSinceInstall: " + std::to_string(sinceInstall / HOURS_TO_MILLIS_COEFF) +
        "h disableAfterTime: " + std::to_string(limit / HOURS_TO_MILLIS_COEFF) + "h");
    if (boots < 2 || migrated) {
        // Saved before the age is judged, so an install that is already too old is still marked.
        // On later boots this flag is what lets the install past the boot count, and the age alone
        // decides.
        if (core != nullptr) {
            core->SetBool(BucketAttribution::MIGRATED_TO_APPSFLYER_KEY, true);
        }
        return sinceInstall < limit;
    }
    return false;
}

// Order matters: the listener and the customer id are in place before CheckGDPRState() can start
// the SDK. When the SDK is refused or not available, nothing is subscribed and the provider stays
// idle, with its forwarding calls doing nothing or answering false.
void AppsFlyerProvider::Initialise()
{
    const bool should = ShouldInitialise();
    Log(std::string("AppsFlyer shouldInitialise: ") + (should ? "True" : "False"));
    Platform::Attribution* sdk = Platform::GetAttribution();
    if (!should || sdk == nullptr) {
        return;
    }
    // The SDK keeps the listener and may call it after this provider is gone. The weak pointer
    // expires with m_alive, so the lambdas that capture `this` test it before touching any member;
    // the static events are raised either way.
    std::weak_ptr<bool> alive = m_alive;
    Platform::Attribution::Listener listener;
    listener.started = [this, alive] {
        AppsFlyerEventsListener::OnAppsFlyerStartedEvent.Raise();
        if (alive.lock()) {
            OnAppsFlyerStarted();
        }
    };
    listener.conversionData = [](const std::string& data) {
        Log("OnConversionDataSuccess data: " + data);
        AppsFlyerEventsListener::OnConversionDataSuccessEvent.Raise(data);
    };
    listener.conversionDataFail = [](const std::string& error) {
        Log("OnConversionDataFail error: " + error);
        AppsFlyerEventsListener::OnConversionDataFailEvent.Raise(error);
    };
    listener.appOpenAttribution = [](const std::string& data) {
        Log("OnAppOpenAttributionSuccess attributionData: " + data);
        AppsFlyerEventsListener::OnAppOpenAttributionSuccessEvent.Raise(data);
    };
    listener.appOpenAttributionFail = [](const std::string& error) {
        Log("OnAppOpenAttributionFail error: " + error);
        AppsFlyerEventsListener::OnAppOpenAttributionFailEvent.Raise(error);
    };
    listener.purchaseValidation = [](const std::string& info) { HandlePurchaseValidation(info); };
    listener.storeLinkGenerated = [this, alive](const std::string& link) {
        AppsFlyerEventsListener::OnOpenStoreLinkGenerated.Raise(link);
        if (alive.lock()) {
            OnStoreLinkGenerated(link);
        }
    };
    // The developer key is a configuration value; it is never logged.
    sdk->Init(Platform::Configuration::GetString(DEV_KEY_SETTING), m_appID, std::move(listener));
    sdk->EnableTCFDataCollection(true);
    // Set once by hand, as the player may already exist; the subscriptions below repeat it when
    // the player is created or changes.
    SetCustomerUserID();
    sdk->StartPurchaseConnector();
    m_initialised = true;
    // The present consent state is applied at once, and the subscription below covers later
    // changes. The argument has no effect.
    CheckGDPRState(true);
    ZRGDPR::GDPREvents::GDPRCanTrackEvent.Subscribe(this, &AppsFlyerProvider::CheckGDPRState);
    ZRCore::Events::CoreEvents::PlayerCreated.Subscribe(this, &AppsFlyerProvider::SetCustomerUserID);
    ZRCore::Events::CoreEvents::PlayerUpdated.Subscribe(this, &AppsFlyerProvider::SetCustomerUserID);
}

// Builds one JSON object from the vendor id and the install id, adding the player id only when
// there is one, so an early call simply lacks `game_player_id`. Each call sends the whole object
// again. If encoding fails, an empty object `{}` is sent.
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

// The event's argument is ignored: the consent state is read afresh, so a direct call and an event
// give the same result.
void AppsFlyerProvider::CheckGDPRState(bool /*canTrack*/)
{
    ZRCore::GDPRAccess* gdpr = ZRCore::Umbrella::GDPR();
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

// Runs its body once per provider, however often consent events arrive. The cross-promotion
// manager is made here, without waiting for the SDK to confirm the start, so clicks can be
// attributed earlier than custom events can be sent.
void AppsFlyerProvider::StartAppsFlyer()
{
    Platform::Attribution* sdk = Platform::GetAttribution();
    if (m_appsFlyerStarted || sdk == nullptr) {
        return;
    }
    sdk->Start();
    m_appsFlyerStarted = true;
    Log("AppsFlyer - AppsFlyer start called");
    if (ZRCore::AnalyticsAccess* analytics = ZRCore::Umbrella::Analytics()) {
        ZRAnalytics::Analytics::AppsFlyerStartCalledSchema event;
        analytics->AddEvent(&event);
    }
    m_appsFlyerCrossPromoManager = std::make_unique<AppsFlyerCrossPromoManager>();
}

void AppsFlyerProvider::OnStoreLinkGenerated(const std::string& link)
{
    if (m_appsFlyerCrossPromoManager) {
        m_appsFlyerCrossPromoManager->OnOpenStoreLinkGenerated(link);
    }
}

// The SDK's confirmation, which may trail Start(). Only the first one counts: a second would
// replace the events manager in the middle of its counting of play time and revenue.
void AppsFlyerProvider::OnAppsFlyerStarted()
{
    if (m_appsFlyerStartCallbackCalled) {
        return;
    }
    Log("AppsFlyer - SDK Started");
    m_appsFlyerStartCallbackCalled = true;
    // A decline that came before this confirmation could not be acted on then, so it is looked at
    // again now.
    CheckUserDeclined();
    m_appsFlyerEventsManager = std::make_unique<AppsFlyerEventsManager>();
}

// Called from both sides, since the decline and the start confirmation can come in either order.
// Whichever comes second finds both flags set and stops the SDK; the first call does nothing.
void AppsFlyerProvider::CheckUserDeclined()
{
    Platform::Attribution* sdk = Platform::GetAttribution();
    if (m_userDeclined && m_appsFlyerStartCallbackCalled && sdk != nullptr) {
        sdk->Stop(true);
        Log("AppsFlyer - CheckUserDeclined(), AppsFlyer stopped because user declined GDPR");
    }
}

// Decides between two events. A report counts as validated only if it decodes to an object, holds
// a non-null `productPurchase` or `subscriptionPurchase`, and has `success` true. For example,
// success true with `productPurchase` null and no subscription goes out as a failure, as does text
// that is not JSON.
void AppsFlyerProvider::HandlePurchaseValidation(const std::string& validationInfo)
{
    // The report carries the receipt: only its outcome is logged.
    bool success = false;
    const Value parsed = JsonSerializer::JsonDecode(validationInfo, success);
    // Points into `parsed`, as does `receipt` below, so `parsed` must stay in scope until the
    // fields have been copied out.
    const Table* table = success ? parsed.As<Table>() : nullptr;
    const bool purchase =
        table != nullptr &&
        ((table->Find("productPurchase") != nullptr && !(*table)["productPurchase"].IsNull()) ||
         (table->Find("subscriptionPurchase") != nullptr && !(*table)["subscriptionPurchase"].IsNull()));
    const bool* validated = table != nullptr ? (*table)["success"].As<bool>() : nullptr;
    Log(std::string("didReceivePurchaseRevenueValidationInfo: success ") +
        (validated != nullptr && *validated ? "True" : "False"));
    if (purchase && validated != nullptr && *validated) {
        ProductData data;
        data.Success = true;
        // A report without receipt data still counts as validated; its receipt fields are then
        // left empty, so subscribers must expect empty strings.
        if (const Table* receipt = (*table)["receiptData"].As<Table>()) {
            auto text = [receipt](const char* key) {
                const std::string* value = (*receipt)[key].As<std::string>();
                return value != nullptr ? *value : std::string();
            };
            // Follows the member order of ReceiptData. All three are strings, so a swap would
            // compile and go unnoticed.
            data.Receipt = {text("originalTransactionId"), text("productId"), text("originalPurchaseDateMs")};
        }
        AppsFlyerEvents::OnPurchaseValidated.Raise(data);
        return;
    }
    AppsFlyerEvents::OnPurchaseFailedValidation.Raise(validationInfo);
}

void AppsFlyerProvider::SendPurchaseEvent(const std::string& productId, float price, bool isRestored,
                                          std::int32_t quantity, const std::string& productCategory,
                                          const std::string& currencyCode)
{
    // There is no events manager until the SDK has confirmed its start. A purchase before that is
    // dropped without a trace, and the same holds for levels and custom events below.
    if (m_appsFlyerEventsManager) {
        m_appsFlyerEventsManager->SendPurchaseEvent(productId, price, isRestored, quantity, productCategory,
                                                    currencyCode);
    }
}

void AppsFlyerProvider::SendLevelAchievedEvent(std::int32_t level, std::optional<float> score)
{
    if (m_appsFlyerEventsManager) {
        m_appsFlyerEventsManager->SendLevelAchievedEvent(level, score);
    }
}

void AppsFlyerProvider::SendEvent(const std::string& eventName, const Parameters& parameters, std::int32_t value)
{
    if (m_appsFlyerEventsManager) {
        m_appsFlyerEventsManager->SendAppsFlyerEvent(eventName, parameters, value);
    }
}

void AppsFlyerProvider::DoOnApplicationPause(bool pause)
{
    // This pointer is not owned, so whoever set it must keep the object alive or set null before
    // destroying it. It hears of the pause even when the SDK never started, unlike the events
    // manager.
    if (m_appsFlyerConversionValueManager != nullptr) {
        m_appsFlyerConversionValueManager->DoOnApplicationPause(pause);
    }
    if (m_appsFlyerEventsManager) {
        m_appsFlyerEventsManager->DoOnApplicationPause(pause);
    }
}

void AppsFlyerProvider::AttributeCrossPromoClick(const CrossPromoAttributionInfo* info,
                                                 std::function<void(bool, const std::string*)> callback)
{
    if (m_appsFlyerCrossPromoManager) {
        m_appsFlyerCrossPromoManager->AttributeClick(info, std::move(callback));
    } else if (callback) {
        // Answers the callback even when there is nobody to attribute the click, so a caller
        // waiting for it is not left hanging.
        callback(false, nullptr);
    }
}

void AppsFlyerProvider::AttributeCrossPromoImpression(const CrossPromoAttributionInfo* info)
{
    if (m_appsFlyerCrossPromoManager) {
        m_appsFlyerCrossPromoManager->AttributeImpression(info);
    }
}

std::optional<CrossPromoAttributionInfo>
CrossPromoAttributionInfo::GetInfoFromCampaignUrl(const std::string& campaignUrl, const std::string& campaignId)
{
    // Captures a name after `?` or `&` and its value up to the next `&`, `|` or white space.
    // Percent escapes are kept as written. Static, because building a std::regex is costly.
    static const std::regex PARAMS(R"((?:\?|&)([^=]*)=([^&|\s]*))");
    const std::string domain = Platform::Configuration::GetString(LINK_DOMAIN_SETTING, LINK_DOMAIN_DEFAULT);
    const std::size_t at = campaignUrl.find(domain + "/");
    // Not-found is carried along as npos through the next steps and ends as an empty app id.
    // Otherwise the id runs from after the slash to the `?`, or to the end of the text if there is
    // none: `<domain>/my.app?a=1&b=2` gives `my.app` with a=1 and b=2.
    const std::size_t start = at == std::string::npos ? at : at + domain.size() + 1;
    const std::size_t stop = start == std::string::npos ? start : campaignUrl.find('?', start);
    const std::string appId = start == std::string::npos
                                  ? std::string()
                                  : campaignUrl.substr(start, stop == std::string::npos ? stop : stop - start);
    if (appId.empty()) {
        Debugger::Error("Failed to create cross promo attribute info from campaign url: " + campaignUrl);
        return std::nullopt;
    }
    CrossPromoAttributionInfo info;
    info.AppId = appId;
    info.Campaign = campaignId;
    for (auto it = std::sregex_iterator(campaignUrl.begin(), campaignUrl.end(), PARAMS); it != std::sregex_iterator();
         ++it) {
        // If a name occurs twice, the later value wins.
        info.Params[(*it)[1].str()] = (*it)[2].str();
    }
    // Written after the link's own parameters, so it replaces one of the same name. Only the MD5
    // hash of the vendor id is stored, not the id itself.
    info.SetParameter(HASHED_ADID_PARAM,
                      ZRCore::Utils::Encryption::CalculateMD5Hash(ZRAnalytics::AnalyticsContext::VendorId()));
    return info;
}

void CrossPromoAttributionInfo::SetHasProviderFill(bool hasFill)
{
    Params[PROVIDER_FILL_PARAM1] = hasFill ? PROVIDER_FILL_VALUE : PROVIDER_NO_FILL_VALUE;
    Params[PROVIDER_FILL_PARAM2] = hasFill ? PROVIDER_FILL_VALUE : PROVIDER_NO_FILL_VALUE;
}

void CrossPromoAttributionInfo::SetAdUniqueId(const std::string& id)
{
    // An empty id leaves any earlier value, including one from the link, as it was.
    if (!id.empty()) {
        Params[AD_UNIQUE_ID_PARAM] = id;
    }
}

void CrossPromoAttributionInfo::SetAdImpressionCount(int count)
{
    Params[AD_IMPRESSION_COUNT_PARAM] = std::to_string(count);
}

void CrossPromoAttributionInfo::SetCampaignCost(std::optional<float> cost)
{
    if (cost) {
        // Eight fixed decimals, so 0.5 becomes `0.50000000` and small costs survive. The cost
        // model is written only along with a cost; with none, both parameters stay as they were.
        Params[COST_VALUE_PARAM] = fmt::format("{:.8f}", *cost);
        Params[COST_MODEL_PARAM] = COST_MODEL_CPI_VALUE;
    }
}

std::string CrossPromoAttributionInfo::ToString() const
{
    std::string text = "appId: " + AppId + ", campaign: " + Campaign + " params: [";
    for (const auto& [name, value] : Params) {
        text += " \"" + name + "\": \"" + value + "\" ";
    }
    return text + "]";
}

AppsFlyerCrossPromoManager::AppsFlyerCrossPromoManager()
{
    Log("AppsFlyerCrossPromoManager initialised");
}

// Answers each click's callback once, with false for a missing info. The callback is held in the
// member while the SDK is called, so a store link delivered during that call can answer it through
// OnOpenStoreLinkGenerated(); otherwise it is answered at the end with true and no link.
void AppsFlyerCrossPromoManager::AttributeClick(const CrossPromoAttributionInfo* info,
                                                std::function<void(bool, const std::string*)> callback)
{
    m_clickAttributionCallback = std::move(callback);
    if (info == nullptr) {
        auto pending = std::move(m_clickAttributionCallback);
        m_clickAttributionCallback = nullptr;
        if (pending) {
            pending(false, nullptr);
        }
        return;
    }
    Log("AttributeClick() " + info->ToString());
    if (Platform::Attribution* sdk = Platform::GetAttribution()) {
        sdk->AttributeAndOpenStore(info->AppId, info->Campaign, info->Params);
    }
    // Emptied before the call, because the callback may start another click, which must not find
    // or lose this one's. The explicit null is needed since a moved-from std::function is in an
    // unspecified state. If the link has already answered, `pending` is empty here.
    auto pending = std::move(m_clickAttributionCallback);
    m_clickAttributionCallback = nullptr;
    if (pending) {
        pending(true, nullptr);
    }
}

void AppsFlyerCrossPromoManager::AttributeImpression(const CrossPromoAttributionInfo* info)
{
    if (info == nullptr) {
        return;
    }
    Log("AttributeImpression() " + info->ToString());
    if (Platform::Attribution* sdk = Platform::GetAttribution()) {
        sdk->RecordCrossPromoteImpression(info->AppId, info->Campaign, info->Params);
    }
}

// A link that arrives after AttributeClick() has returned finds no callback and is only logged.
// The callback gets a pointer to the link that is good only during the call, and an empty link is
// reported as a failure.
void AppsFlyerCrossPromoManager::OnOpenStoreLinkGenerated(const std::string& link)
{
    Log("OnOpenStoreLinkGenerated() link: " + link);
    auto pending = std::move(m_clickAttributionCallback);
    m_clickAttributionCallback = nullptr;
    if (pending) {
        pending(!link.empty(), &link);
    }
}

AttributionManager::AttributionManager() = default;
AttributionManager::~AttributionManager() = default;

// The provider is kept even if it decides not to run, so GetProvider() is not null afterwards. On
// a repeated call the old provider is destroyed, and so unsubscribed, before the new one
// subscribes.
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
    // There is no provider before Initialise(), so this and the other forwards do nothing until
    // then; only a click is still answered, with false.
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
