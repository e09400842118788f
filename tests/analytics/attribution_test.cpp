#include "analytics/attribution/apps_flyer_events_manager.h"
#include "analytics/attribution/attribution_manager.h"
#include "analytics/attribution/conversion_value_manager.h"
#include "analytics/consent/gdpr_events.h"
#include "analytics/consent/gdpr_manager.h"
#include "analytics/events/analytics_context.h"
#include "analytics/events/analytics_manager.h"
#include "analytics/events/providers.h"
#include "analytics/events/schemas.h"
#include "core/events/events_queue.h"
#include "core/facade/attribution_access.h"
#include "core/facade/core_access.h"
#include "core/facade/umbrella.h"
#include "core/savedata/buckets.h"
#include "core/savedata/save_data_manager.h"
#include "core/savedata/temporary_data_directory.h"
#include "core/threading/actions_dispatcher.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/time/time.h"
#include "monetisation/ads/ad_events.h"
#include "monetisation/providers/ads_provider_base.h"
#include "monetisation/providers/impression_data.h"
#include "services/core_services.h"
#include "services/corerequests/core_requests_cache.h"
#include "services/corerequests/core_requests_handler.h"
#include "services/device/device_settings.h"
#include "services/stats/use_stats_manager.h"
#include "settings/game_settings.h"
#include "settings/game_settings_manager.h"
#include "standins/attribution/attribution_standin.h"
#include "support/fixed_settings.h"

#include <gtest/gtest.h>

namespace ZRAttribution::Attribution {
namespace {

using ZRCore::SaveData::SubKey;

/// The settings the attribution tests read: the conversion rules, the custom events and an EU consent rule.
std::shared_ptr<ZRGameSettings::GameSettings> AttributionSettings()
{
    auto view = std::make_shared<ZRGameSettings::GameSettings>();
    view->AppsFlyer = std::make_shared<ZRGameSettings::AppsFlyer>();
    view->AppsFlyer->SystemDisableAfterHours = 2500;
    view->AppsFlyer->AttributionWindow = 86400000;
    view->AppsFlyer->ConversionMethod = "revenue";
    view->AppsFlyer->SendConversionData = true;
    view->AppsFlyer->IdleThresholdSeconds = 20;
    // Adds one enabled custom event. A name with {0} is a pattern filled from its values:
    // af_level{0}_completed with 2 and 3 stands for af_level2_completed and af_level3_completed.
    auto add = [&view](const char* name, std::vector<std::int32_t> values) {
        ZRGameSettings::AppsFlyerCustomEvents entry;
        entry.EventName = name;
        entry.Enabled = true;
        // An event without values keeps the field as it was made, which is not necessarily the
        // same as assigning an empty list.
        if (!values.empty()) {
            entry.EventValues = values;
        }
        view->AppsFlyer->CustomEvents.push_back(entry);
    };
    add("af_purchase", {});
    add("af_level_achieved", {});
    add("af_level{0}_completed", {2, 3});
    add("af_{0}c_ads", {10});
    add("af_{0}mins_gameplay", {1});
    add("af_ad_view", {});
    add("af_ad_click", {});
    view->UserConsentForms = std::make_shared<ZRGameSettings::UserConsentForms>();
    view->UserConsentForms->GDPR->Enabled = true;
    // Germany and France are the whole list here, so a test must report one of them to make its
    // player an EU player.
    view->UserConsentForms->GDPR->EuCountries = std::vector<std::string>{"DE", "FR"};
    return view;
}

// Sets up the world that the attribution tests share. SetUp goes from the bottom up: clock and
// dispatcher, then save data and the core section, then the settings and statistics, and last the
// SDK, because the later parts are given or look up the earlier ones. A test makes its own
// AttributionManager, so it can still change the country or the consent before the service starts.
class AttributionTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The clock stands still at 0 unless a test advances it, so timings do not depend on the
        // speed of the machine.
        clock = std::make_shared<Engine::SimulatedClock>(0);
        Engine::Time::SetClock(clock);
        ZRCore::Utils::ActionsDispatcher::Initialize();
        saveData.Initialise(nullptr, {});
        ZRCore::Umbrella::InitialiseCoreUmbrella(&saveData, &queue, nullptr);
        object = Engine::GameObject::Create("Settings");
        settings = object->AddComponent<Testing::FixedSettings>();
        // The view is filled in before the manager is initialised from this component.
        settings->view = AttributionSettings();
        settingsManager.Initialise(*settings);
        ZRCore::Umbrella::InitialiseGameSettingsUmbrella(settingsManager);
        stats.Initialise(&saveData);
        ZRAnalytics::AnalyticsContext::s_useStats = &stats;
        ZRAnalytics::AnalyticsContext::s_deviceSettings = &device;
        Platform::SetAttribution(&sdk);
    }

    void TearDown() override
    {
        // These pointers lead to members of the fixture, so they are withdrawn before the members
        // are destroyed.
        Platform::SetAttribution(nullptr);
        ZRAnalytics::AnalyticsContext::s_useStats = nullptr;
        ZRAnalytics::AnalyticsContext::s_deviceSettings = nullptr;
    }

    void Frames(int count)
    {
        for (int frame = 0; frame < count; ++frame) {
            // Time moves first, so the frame that follows already sees the new moment.
            clock->Advance(1.0 / 60);
            Engine::World::RunFrame(false);
        }
    }

    std::vector<std::string> SentNames() const
    {
        std::vector<std::string> names;
        for (const auto& sent : sdk.m_events) {
            names.push_back(sent.name);
        }
        return names;
    }

    // Declared first, so the directory exists before the save data manager is built and goes only
    // after it has been destroyed.
    Testing::TemporaryDataDirectory data;
    std::shared_ptr<Engine::SimulatedClock> clock;
    ZRCore::SaveData::SaveDataManager saveData;
    ZRCore::EventsQueue queue;
    Engine::GameObject* object = nullptr;
    Testing::FixedSettings* settings = nullptr;
    ZRGameSettings::GameSettingsManager settingsManager;
    ZRCore::Stats::UseStatsManager stats;
    ZRCore::Utils::DeviceSettingsManager device;
    Standins::AttributionStandIn sdk;
};

TEST_F(AttributionTest, AFreshInstallStartsTheSdkAndSendsTheEnabledEvents)
{
    AttributionManager attribution;
    attribution.Initialise();
    EXPECT_TRUE(sdk.m_initialised);
    EXPECT_TRUE(sdk.m_started) << "outside the EU nothing waits for consent";
    EXPECT_TRUE(
        ZRCore::Umbrella::Core()->GetBool(ZRCore::SaveData::BucketAttribution::MIGRATED_TO_APPSFLYER_KEY, false));
    EXPECT_NE(sdk.m_customerUserId.find("vendorID"), std::string::npos);
    // The start is confirmed on a later frame, not inside Initialise. The assertion stops the test
    // here if it never comes, as the sending below follows from it.
    Frames(2);
    ASSERT_TRUE(attribution.GetProvider()->IsStartConfirmed());

    attribution.SendPurchaseEvent("quillo.noads", 1.99f, true, 1, "", "USD");
    EXPECT_TRUE(sdk.m_events.empty()) << "a restored purchase sends nothing";
    // The facade's section takes the currency third and hands it on last.
    ZRCore::AttributionAccess(&attribution).SendPurchaseEvent("quillo.noads", 1.99f, "USD", false, 2, "");
    ASSERT_EQ(SentNames(), (std::vector<std::string>{"af_purchase"}));
    // Numbers travel as text, the price with five decimals.
    EXPECT_EQ(sdk.m_events[0].parameters.at("af_revenue"), "1.99000");
    EXPECT_EQ(sdk.m_events[0].parameters.at("af_currency"), "USD");
    EXPECT_EQ(sdk.m_events[0].parameters.at("af_quantity"), "2");
    EXPECT_FALSE(sdk.m_events[0].parameters.contains("af_content_type"));

    // The level number counts from 0: finishing level 1 sends af_level2_completed. The second call
    // repeats the general event but not the completed one, which goes out once. The unknown name
    // is not among the settings' events and is not sent.
    attribution.SendLevelAchievedEvent(1);
    attribution.SendLevelAchievedEvent(1);
    attribution.SendEvent("af_unknown", {}, 0);
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"af_purchase", "af_level_achieved", "af_level2_completed",
                                                     "af_level_achieved"}));
}

TEST_F(AttributionTest, RevenueStepsFireOncePerFullStepOnTheMainThread)
{
    AttributionManager attribution;
    attribution.Initialise();
    Frames(2);
    AppsFlyerEventsManager* events = attribution.GetProvider()->GetEventsManager();
    ASSERT_NE(events, nullptr);
    PaidImpression impression;
    impression.mediatorName = "Mediator";
    impression.format = PaidAdFormat::Interstitial;
    // At 10 cents a step, 0.27 holds two full steps, hence two events, and 0.07 is carried over.
    impression.revenue = 0.27;
    events->OnMediatorRevenuePaid(impression);
    EXPECT_TRUE(sdk.m_events.empty()) << "counted on the main thread's next pass, not on the raising thread";
    Frames(1);
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"af_10c_ads", "af_10c_ads"}));

    // The carried 0.07 and this 0.03 complete the third step, at a total of 0.30. This call counts
    // at once, so no frame is needed before the check.
    impression.revenue = 0.03;
    events->HandlePaidImpression(impression);
    EXPECT_EQ(sdk.m_events.size(), 3u);
    // Banner revenue and the in-house mediator's revenue do not count here. At 5.0 each, either
    // would add fifty steps if it slipped through, and the total would leave 0.30.
    PaidImpression banner = impression;
    banner.format = PaidAdFormat::Banner;
    banner.revenue = 5.0;
    events->HandlePaidImpression(banner);
    PaidImpression inHouse = impression;
    inHouse.mediatorName = AppsFlyerEventsManager::IN_HOUSE_MEDIATOR;
    inHouse.revenue = 5.0;
    events->HandlePaidImpression(inHouse);
    EXPECT_EQ(sdk.m_events.size(), 3u);
    EXPECT_NEAR(events->GetTotalRevenue(), 0.30, 1e-9);
}

TEST_F(AttributionTest, TheAdLayersPaidImpressionsReachTheRevenueStepsAndTheConversionValues)
{
    AttributionManager attribution;
    attribution.Initialise();
    Frames(2);
    // Nothing but its construction connects this manager to the ad events, so it must exist before
    // they are raised.
    AppsFlyerConversionValueManager conversion;
    ZRAds::Ads::CoreMediatorImpressionData interstitial;
    interstitial.MediatorName = "Mediator";
    interstitial.AdFormat = ZRAds::Ads::AdFormat::INTERSTITIAL;
    interstitial.Revenue = 0.27;
    ZRAds::Ads::AdEvents::SendMediatorRevenuePaidEvent(interstitial);
    ZRAds::Ads::CoreMediatorImpressionData banner = interstitial;
    banner.AdFormat = ZRAds::Ads::AdFormat::BANNER;
    ZRAds::Ads::AdEvents::SendMediatorRevenuePaidEvent(banner);
    Frames(1);

    // Two revenue steps of the interstitial, none of the banner; the conversion value rose once, with the revenue.
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"af_10c_ads", "af_10c_ads", "af_skad_revenue"}));
    // The two managers count differently: the revenue steps ignore the banner and stop at 0.27,
    // while the conversion manager adds both for 0.54 but counts one impression, the interstitial.
    EXPECT_NEAR(attribution.GetProvider()->GetEventsManager()->GetTotalRevenue(), 0.27, 1e-9);
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    EXPECT_EQ(core->GetInt(ZRCore::SaveData::BucketAttribution::TOTAL_IMPRESSIONS_KEY, 0), 1);
    EXPECT_NEAR(core->GetFloat(ZRCore::SaveData::BucketAttribution::TOTAL_REVENUE_KEY, 0), 0.54f, 1e-5f);
}

TEST_F(AttributionTest, TheAdProvidersViewsAndClicksAreSentWithTheirAdType)
{
    AttributionManager attribution;
    attribution.Initialise();
    Frames(2);
    using Provider = ZRAds::Ads::AdsProviderBase;
    Provider::OnInterstitialAdShowSucceededEvent.Raise();
    Provider::OnInterstitialAdClickedEvent.Raise("level_end");
    Provider::OnRewardedVideoAdStartedEvent.Raise(ZRAds::Ads::CoreAdImpressionData{});
    Provider::OnRewardedVideoAdClickedEvent.Raise("office");
    // Two views and two clicks, in the order they were raised; no frame has to pass first.
    ASSERT_EQ(SentNames(), (std::vector<std::string>{"af_ad_view", "af_ad_click", "af_ad_view", "af_ad_click"}));
    // Lines up with the events by index: the first pair comes from the interstitial, the second
    // from the rewarded video.
    const char* const types[] = {"interstitial", "interstitial", "reward", "reward"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(sdk.m_events[i].parameters.at("af_adrev_ad_type"), types[i]) << i;
    }
    // A view carries a currency, a click does not.
    EXPECT_EQ(sdk.m_events[0].parameters.at("af_currency"), "USD");
    EXPECT_FALSE(sdk.m_events[1].parameters.contains("af_currency"));
}

TEST_F(AttributionTest, AnEuPlayerWhoHasNotAnsweredStartsOnlyOnceTheQuestionIsAnswered)
{
    // Puts the device in a country of the fixture's EU list before either manager starts, since
    // both decide by it.
    device.Settings().HandleCountryAnswer(R"({"data": {"country": "DE"}})");
    ZRGDPR::GDPR::GDPRManager gdpr;
    ZRCore::Umbrella::InitialiseGDPRUmbrella(&gdpr);
    gdpr.Initialise(&device, {});
    AttributionManager attribution;
    attribution.Initialise();
    // Being initialised and being started are separate steps: only the start waits for the answer.
    EXPECT_TRUE(sdk.m_initialised);
    EXPECT_FALSE(sdk.m_started);

    // The answer is stored before it is announced, because the start that the announcement
    // triggers goes by the stored consent. A refusal is used on purpose, to show that it starts
    // the SDK as well.
    ZRCore::Umbrella::Core()->SetBool(ZRCore::SaveData::BucketGDPR::AGREED, false, SubKey("1.0"));
    ZRGDPR::GDPREvents::SendGDPRCanTrackEvent(false);
    EXPECT_TRUE(sdk.m_started) << "an answer either way lets the SDK apply the stored consent itself";
}

TEST_F(AttributionTest, PurchaseValidationsReachTheStoreWithoutLoggingTheReceipt)
{
    std::vector<ProductData> validated;
    std::vector<std::string> failed;
    // The handlers write to local lists, so they are unsubscribed at the end with the same owner
    // and number.
    AppsFlyerEvents::OnPurchaseValidated.Subscribe(this, 1, [&](const ProductData& p) { validated.push_back(p); });
    AppsFlyerEvents::OnPurchaseFailedValidation.Subscribe(this, 2, [&](const std::string& t) { failed.push_back(t); });
    AttributionManager attribution;
    attribution.Initialise();
    // The third argument decides the outcome: this purchase is reported as valid and the next as
    // failed, one entry in each list.
    sdk.ValidatePurchase("quillo.vip.weekly", "GPA.secret-receipt-7", true, "1767000000000");
    sdk.ValidatePurchase("quillo.noads", "GPA.2", false);
    Frames(2);
    ASSERT_EQ(validated.size(), 1u);
    EXPECT_EQ(validated[0].Receipt.ProductId, "quillo.vip.weekly");
    EXPECT_EQ(validated[0].Receipt.OriginalPurchaseDateMs, "1767000000000") << "the store's own purchase time";
    EXPECT_EQ(failed.size(), 1u);
    // An answer that cannot be parsed counts as a failed validation, so the buyer's purchase is
    // not left without any result.
    AppsFlyerProvider::HandlePurchaseValidation("not json");
    EXPECT_EQ(failed.size(), 2u);
    // Looks through the log for the recognisable part of the first purchase's transaction id,
    // which must not be written there.
    for (const std::string& line : data.Lines()) {
        EXPECT_EQ(line.find("secret-receipt"), std::string::npos) << line;
    }
    AppsFlyerEvents::OnPurchaseValidated.Unsubscribe(this, 1);
    AppsFlyerEvents::OnPurchaseFailedValidation.Unsubscribe(this, 2);
}

TEST_F(AttributionTest, CrossPromotionLinksAndClicks)
{
    const auto info = CrossPromoAttributionInfo::GetInfoFromCampaignUrl(
        "https://links.attribution.example/id123?pid=quillo&af_c_id=spring", "spring");
    ASSERT_TRUE(info);
    // The last part of the link's path becomes the app id and its query becomes the parameters.
    // The hashed device id is not in the link; it is added on the way.
    EXPECT_EQ(info->AppId, "id123");
    EXPECT_EQ(info->Params.at("af_c_id"), "spring");
    EXPECT_TRUE(info->Params.contains("md5_android_id"));
    // A link to another host yields nothing, so the caller must be ready for an empty result.
    EXPECT_FALSE(CrossPromoAttributionInfo::GetInfoFromCampaignUrl("https://elsewhere.example/x", "c"));

    // Never initialised, so it has no provider to pass the click to.
    AttributionManager before;
    bool answered = false, success = true;
    // Starting from true, success can only become false if the callback sets it. No frame runs, so
    // the callback must be called before the method returns.
    before.AttributeCrossPromoClick(&*info, [&](bool ok, const std::string*) { answered = true, success = ok; });
    EXPECT_TRUE(answered);
    EXPECT_FALSE(success) << "no provider yet";
    answered = false, success = true;
    ZRCore::AttributionAccess(nullptr).AttributeCrossPromoClick(
        &*info, [&](bool ok, const std::string* link) { answered = link == nullptr, success = ok; });
    EXPECT_TRUE(answered) << "without the service the click is answered at once, with no link";
    EXPECT_FALSE(success);
}

TEST_F(AttributionTest, ConversionValuesRiseByTheThresholdTable)
{
    AppsFlyerConversionValueManager manager;
    // The table turns revenue into a step: 2.5 gives 2, 15 gives 7, and a sum as large as 3000
    // stops at 63, the largest value that six bits hold.
    EXPECT_EQ(manager.CalculateConversionValue(2.5f), 2);
    EXPECT_EQ(manager.CalculateConversionValue(0.0f), 0);
    EXPECT_EQ(manager.CalculateConversionValue(3000.0f), 63);
    EXPECT_EQ(manager.CalculateConversionValue(15.0f), 7);
    // Countries have a table of their own. The code must match in upper case; an unknown one gives
    // 0.
    EXPECT_EQ(manager.CalculateConversionValue(std::string("GB")), 2);
    EXPECT_EQ(manager.CalculateConversionValue(std::string("gb")), 0);
    EXPECT_EQ(manager.CalculateConversionValue(std::string("OTHER")), 0);

    // The first value, even 0, was reported and stored; a banner adds revenue but no impression.
    EXPECT_EQ(ZRCore::Umbrella::Core()->GetInt(ZRCore::SaveData::BucketAttribution::CURRENT_CV_KEY, -1), 0);
    PaidImpression banner;
    banner.format = PaidAdFormat::Banner;
    banner.revenue = 2.5;
    manager.OnAdImpressionPaidEvent(&banner);
    Frames(1);
    EXPECT_EQ(ZRCore::Umbrella::Core()->GetInt(ZRCore::SaveData::BucketAttribution::TOTAL_IMPRESSIONS_KEY, 0), 0);
    // The banner's 2.5 gives conversion value 2, the same step as in the direct call above.
    EXPECT_EQ(ZRCore::Umbrella::Core()->GetInt(ZRCore::SaveData::BucketAttribution::CURRENT_CV_KEY, -1), 2);
    // Once the value has risen, the revenue counted since the last update starts again from zero.
    EXPECT_FLOAT_EQ(
        ZRCore::Umbrella::Core()->GetFloat(ZRCore::SaveData::BucketAttribution::REVENUE_SINCE_LAST_CV_UPDATE_KEY, -1),
        0.0f);
}

/// The batching provider's page store and its refusals, on real save data.
class PageStoreTest : public AttributionTest {};

TEST_F(PageStoreTest, PagesWrittenBeforeTheProviderStartsKeepTheStoredOnes)
{
    // Pretends that an earlier run left two pages. The new event must become page 2 and raise the
    // count to 3; starting from 0 would overwrite a stored page.
    ZRCore::Umbrella::Core()->SetInt(ZRCore::SaveData::BucketAnalyticsProviderLocalStorage::ITEM_COUNT, 2);
    ZRAnalytics::Analytics::AnalyticProviderLocalStorage store;
    store.SaveEvent(ZRCore::Json::Table{{"n", std::int32_t{3}}, {"bad", std::numeric_limits<double>::quiet_NaN()}});
    EXPECT_EQ(store.GetNumPages(), 3);
    // Reading with true also empties the store, so the count is 0 afterwards.
    const auto events = store.GetAllEvents(true);
    ASSERT_EQ(events.size(), 1u) << "pages 0 and 1 were never written";
    // The NaN was dropped when the page was written, which keeps the page readable as JSON.
    EXPECT_FALSE(events[0].Contains("bad"));
    EXPECT_EQ(store.GetNumPages(), 0);
}

TEST_F(PageStoreTest, WithNoAddressTheEventsStay)
{
    Engine::GameObject* boot = Engine::GameObject::Create("Boot");
    auto* provider = boot->AddComponent<ZRAnalytics::Analytics::RedshiftAnalyticsProvider>();
    ZRAnalytics::Analytics::AnalyticsManager hub;
    hub.RegisterProvider(provider);
    // A null event is ignored and adds nothing to the count below.
    hub.AddInstantEvent(nullptr);
    ZRAnalytics::Analytics::SurveyShowedSchema event;
    provider->GetLocalStorage().SaveEvent(ZRCore::Json::Table{{"parked", true}});
    hub.AddInstantEvent(&event);
    hub.FlushSession();
    // An event may wait in memory or on a stored page, so both are added up: the parked one and
    // the survey event make 2, whichever place each is in.
    EXPECT_EQ(provider->CachedCount() + static_cast<std::size_t>(provider->GetLocalStorage().GetNumPages()), 2u);
}

TEST_F(PageStoreTest, BatchesStillBeingWrittenAreOnDiskInOrderWhenThePauseOrQuitReturns)
{
    auto view = AttributionSettings();
    view->Analytics = std::make_shared<ZRGameSettings::Analytics>();
    // One event per flush stays well under this count, so it is the flush that sends each batch.
    view->Analytics->CountToSend = 10;
    // A loopback address keeps the requests on this machine, so no outside server takes part.
    view->Analytics->ApiEndPoint = "http://127.0.0.1:9/events";
    settings->view = view;
    for (const bool quit : {false, true}) {
        // Both ways out run through the same code, and the trace names the one that failed.
        SCOPED_TRACE(quit ? "quit" : "pause");
        // Each round starts with nothing on disk: not the last round's batches, nor the session event that its
        // pause parked for want of network time.
        ZRCore::CoreRequests::CoreRequestsCache().NukeCache();
        ZRCore::Umbrella::Core()->SetInt(ZRCore::SaveData::BucketAnalyticsProviderLocalStorage::ITEM_COUNT, 0);
        ZRCore::CoreRequests::CoreRequestsHandler requests;
        requests.Initialise();
        // The provider reaches the request handler through the core services, so the handler is
        // published before the provider is made.
        ZRCore::CoreServices::Initialise({.coreRequests = &requests});
        Engine::GameObject* boot = Engine::GameObject::Create("Boot");
        auto* provider = boot->AddComponent<ZRAnalytics::Analytics::RedshiftAnalyticsProvider>();
        ZRAnalytics::Analytics::AnalyticsManager hub;
        hub.RegisterProvider(provider);
        // Two flushes of one event each, taken with network time, and the relay at once: no frame runs in between.
        for (const std::int64_t stamp : {111, 222}) {
            ZRAnalytics::Analytics::SurveyShowedSchema event;
            // The stamp gives the event its network time and also marks its batch, so the order on
            // disk can be checked as 111 and then 222.
            event.SetDictValue<ZRAnalytics::Analytics::AnalyticParameterTypes::EventInfoCreatedNTP>(stamp);
            hub.AddInstantEvent(&event);
            hub.FlushSession();
        }
        if (quit) {
            // The hub goes first, so anything it still hands over reaches the request handler
            // before the handler writes its queue to disk. The pause below keeps the same order.
            hub.DoOnApplicationQuit();
            requests.DoOnApplicationQuit();
        } else {
            hub.DoOnApplicationPause(true);
            requests.DoOnApplicationPause(true);
        }
        // The services hold a pointer to the local handler, so they are reset before it goes out
        // of scope at the end of the round.
        ZRCore::CoreServices::Reset();
        Engine::GameObject::Destroy(boot);

        // A fresh cache object is used, so the requests come from the disk and not from the
        // handler's memory.
        const std::vector<ZRCore::CoreRequests::CoreRequest> kept = ZRCore::CoreRequests::CoreRequestsCache().Read();
        ASSERT_EQ(kept.size(), 2u) << "both batches are on disk when the relay returns";
        // The first batch must come first: a slower write of the first may not let the second
        // overtake it.
        EXPECT_NE(kept[0].postData.find("\"event_info_created_ntp\":111"), std::string::npos) << kept[0].postData;
        EXPECT_NE(kept[1].postData.find("\"event_info_created_ntp\":222"), std::string::npos) << kept[1].postData;
        for (const auto& request : kept) {
            EXPECT_TRUE(data.Logged("Firehose CacheEvent() json: " + request.postData))
                << "the body is the event's own text, as its log line showed it";
        }
    }
}

} // namespace
} // namespace ZRAttribution::Attribution
