/*
 * Checks the path of an analytics event: its values are tested against the server's definitions,
 * the hub lets back ends add keys, and the registered providers receive the result. Most hub tests
 * put a recording provider on a game object and compare the names and tables it collected, in
 * order. Other tests call the delivery, consent and catalogue code directly. Several publish hubs,
 * services or statistics through the umbrella or static pointers, so the lifetime of those objects
 * is part of what a test must respect.
 */
#include "analytics/analytics_steps.h"
#include "analytics/consent/gdpr_manager.h"
#include "analytics/consent/ump_manager.h"
#include "analytics/events/analytics_context.h"
#include "analytics/events/analytics_manager.h"
#include "analytics/events/event_validator.h"
#include "analytics/events/providers.h"
#include "analytics/events/schemas.h"
#include "core/facade/analytics_access.h"
#include "core/facade/umbrella.h"
#include "core/plugins/server_interface.h"
#include "engine/scene/game_object.h"
#include "monetisation/ads/ad_environment.h"
#include "services/core_fixture.h"
#include "services/gamecore/bank.h"
#include "services/gamecore/progress_manager.h"
#include "services/stats/use_stats_manager.h"
#include "settings/game_settings_events.h"
#include "support/fixed_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ZRAnalytics::Analytics {
namespace {

using namespace AnalyticParameterTypes;
using ZRCore::Json::Value;

/// Keeps every event it is given, and can be made to throw.
class RecordingProvider final : public BaseProvider {
public:
    void StartSession() override {}
    void FlushSession() override { ++m_flushes; }
    void LogEventInternal(BaseSchema& event) override
    {
        // Throws before anything is recorded, so a broken provider's lists stay empty.
        if (m_throw) {
            throw std::runtime_error("provider broke");
        }
        // Name and table are pushed together, so the same index in both lists belongs to one
        // event.
        m_names.push_back(event.GetEventName());
        m_tables.push_back(event.GetDataHastable());
    }
    std::vector<std::string> m_names;
    std::vector<ZRCore::Json::Table> m_tables;
    int m_flushes = 0;
    bool m_throw = false;
};

TEST(EventValidatorTest, TypeRulesFollowTheDefinitions)
{
    struct Case {
        const char* type;
        int length;
        Value value;
        bool fits;
    };
    // The accented word is exactly five bytes, so its length would fit; it is refused for going
    // beyond ASCII. Timestamps need the 64-bit type, and floating values must be finite and really
    // floating. For numeric the length limits significant digits: 1.23 has three and fits, 12000
    // counts as two because its trailing zeros are free, while 1234 and 1.234 have four and are
    // refused.
    const Case cases[] = {
        {"varchar", 5, Value("abcde"), true},
        {"varchar", 5, Value(""), true},
        {"varchar", 5, Value("abcdef"), false},
        {"varchar", 5, Value("caf\xC3\xA9"), false},
        {"timestamp", 0, Value(std::int64_t{5}), true},
        {"timestamp", 0, Value(std::int32_t{5}), false},
        {"float", 0, Value(1.5f), true},
        {"float", 0, Value(std::nanf("")), false},
        {"double", 0, Value(std::numeric_limits<double>::infinity()), false},
        {"float", 0, Value(std::int32_t{3}), false},
        {"integer", 0, Value(std::int64_t{3}), true},
        {"boolean", 0, Value(true), true},
        {"BOOLEAN", 0, Value(std::int32_t{1}), false},
        {"numeric", 3, Value(123.0), true},
        {"numeric", 3, Value(1.23), true},
        {"numeric", 3, Value(std::int32_t{-12}), true},
        {"numeric", 3, Value(std::int32_t{12000}), true},
        {"numeric", 3, Value(std::int32_t{1234}), false},
        {"numeric", 3, Value(1.234), false},
        {"date", 0, Value("2026-01-01"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EventValidator::Fits(c.value, {"key", c.type, c.length}), c.fits) << c.type << " " << c.length;
    }
}

TEST(EventValidatorTest, BadServerAnswersKeepTheDefinitionsInForce)
{
    EventValidator validator;
    validator.HandleServerAnswer(
        R"({"data": {"parameters": [{"field": "app_action_id", "dataType": "varchar", "length": 3}]}})");
    ASSERT_TRUE(validator.IsInitialized());
    // The same validator takes the bad answers one after another, so the first definitions must
    // outlive the whole run. They cover text that is no JSON, data without parameters, data of the
    // wrong type and an answer with no data at all.
    for (const char* bad : {"not json", R"({"data": {}})", R"({"data": ""})", R"({"other": 1})"}) {
        validator.HandleServerAnswer(bad);
        ASSERT_NE(validator.GetParameterDefinitions(), nullptr);
        EXPECT_NE(validator.GetParameterDefinitions()->Find("app_action_id"), nullptr) << bad;
    }
}

TEST(AnalyticsHubTest, RefusedValueIsReportedBeforeTheEventAndTheEarlierValueStays)
{
    EventValidator validator;
    validator.HandleServerAnswer(
        R"({"data": {"parameters": [{"field": "app_action_context", "dataType": "varchar", "length": 5}]}})");
    AnalyticsManager hub(&validator);
    // The schema below is handed neither hub nor validator, so both are published here before it
    // is made.
    ZRCore::Umbrella::InitialiseAnalyticsUmbrella(&hub, &validator);
    Engine::GameObject* object = Engine::GameObject::Create("Recorder");
    auto* recorder = object->AddComponent<RecordingProvider>();
    hub.RegisterProvider(recorder);

    ProgressionSchema event("upgrade");
    // Five letters just fill the varchar of length 5 defined above; the 300 that follow are
    // refused and leave this value in place.
    event.SetDescription("short");
    event.SetDescription(std::string(300, 'x'));
    EXPECT_EQ((event.GetDictValue<AppActionContext, std::string>()), "short");
    // Reading the stored text as a number gives that type's zero instead of a conversion or an
    // exception.
    EXPECT_EQ((event.GetDictValue<AppActionContext, std::int64_t>()), 0);
    hub.AddInstantEvent(&event);

    // The report of the refused value arrives first although the event itself is what was added.
    ASSERT_EQ(recorder->m_names, (std::vector<std::string>{"event_info_error", "progression"}));
    const auto& report = recorder->m_tables[0];
    EXPECT_EQ(*report["app_action_type"].As<std::string>(), "varchar(5)");
    // The report quotes the refused value but cuts it, here from 300 characters to 256.
    EXPECT_EQ(report["app_action_body"].As<std::string>()->size(), 256u);
    EXPECT_EQ(*report["app_action_id"].As<std::string>(), "progression");
    // Sharing the join id lets the report be matched with the event it is about.
    EXPECT_EQ(*report["event_join_id"].As<std::string>(), event.GetEventJoinID());
    Engine::GameObject::DestroyImmediate(object);
}

/// A back end that adds a key of its own to every event.
class StampingServer final : public ZRCore::ServerInterface, public ZRCore::IServer {
public:
    // One component plays both the plug-in and the server it offers, so the hub reaches the
    // stamping method below through either interface.
    IServer& GetServer() override { return *this; }
    void Initialise(ZRCore::ServerInterface&, ZRCore::Utils::DeviceSettingsManager*) override {}
    void DoOnApplicationPause(bool) override {}
    void DoOnApplicationQuit() override {}
    void AddCustomAnalyticsParams(BaseSchema& event) override { event.SetDictValue<AppActionID>("stamped"); }
};

TEST(AnalyticsHubTest, EveryBackEndPlugInMayAddItsKeysBeforeTheSinksHaveTheEvent)
{
    EventValidator validator;
    AnalyticsManager hub(&validator);
    Engine::GameObject* object = Engine::GameObject::Create("Plug-ins");
    auto* server = object->AddComponent<StampingServer>();
    auto* recorder = object->AddComponent<RecordingProvider>();
    hub.Initialize({server}, recorder);
    ProgressionSchema closed("upgrade");
    // An instant event and an event that is opened and then closed reach the providers by
    // different calls, so both ways are tried.
    hub.AddInstantEvent(&closed);
    const int key = hub.AddOpenEventWithKey(std::make_unique<PlayerPopupSchema>("Settings"));
    hub.CloseOpenEventWithKey<PlayerPopupSchema>(key);
    std::size_t stamped = 0;
    for (std::size_t i = 0; i < recorder->m_names.size(); ++i) {
        // Other events may have been recorded as well, so only the two that this test sent are
        // looked at.
        if (recorder->m_names[i] == "progression" || recorder->m_names[i] == "player_popup") {
            const ZRCore::Json::Value* id = recorder->m_tables[i].Find("app_action_id");
            ASSERT_NE(id, nullptr) << recorder->m_names[i];
            EXPECT_EQ(*id->As<std::string>(), "stamped");
            ++stamped;
        }
    }
    // Without this count the loop would also pass if neither event had arrived.
    EXPECT_EQ(stamped, 2u);
}

TEST(AnalyticsHubTest, OpenEventsShareTheirJoinIdAndKeysCountOnAfterAFlush)
{
    AnalyticsManager hub;
    Engine::GameObject* object = Engine::GameObject::Create("Recorder");
    auto* broken = object->AddComponent<RecordingProvider>();
    auto* recorder = object->AddComponent<RecordingProvider>();
    // The throwing provider is registered first, so the second one receives events only if the hub
    // carries on after an exception.
    broken->m_throw = true;
    hub.RegisterProvider(broken);
    hub.RegisterProvider(recorder);

    EXPECT_EQ(hub.AddOpenEventWithKey(std::make_unique<PlayerPopupSchema>("Shop")), 0);
    EXPECT_EQ(hub.AddOpenEventWithKey(std::make_unique<PlayerPopupSchema>("Shop")), 1);
    // The flush closes the two open Shop events and so sends them. Numbering goes on at 2 rather
    // than starting again at 0, so a key kept from before the flush cannot name a later event.
    hub.FlushSession();
    EXPECT_EQ(hub.AddOpenEventWithKey(std::make_unique<PlayerPopupSchema>("Jail")), 2);
    // Still two tables: the Jail event is open and has not been sent.
    ASSERT_EQ(recorder->m_tables.size(), 2u);
    // The second add renewed the join GUID that both events of the key carry.
    EXPECT_EQ(recorder->m_tables[0]["event_join_id"], recorder->m_tables[1]["event_join_id"]);
    EXPECT_EQ(recorder->m_flushes, 1);

    // No such event is open yet, so the call makes one and returns a reference that can be filled
    // in before closing sends it.
    hub.GetOpenOrJoinEvent<RewardAdOfferedSchema>().SetOfferedCount(2);
    hub.CloseOpenEvent<RewardAdOfferedSchema>();
    ASSERT_EQ(recorder->m_tables.size(), 3u);
    // An event opened without a key is sent without a join id, unlike the keyed ones above.
    EXPECT_FALSE(recorder->m_tables[2].Contains("event_join_id"));
    EXPECT_EQ(*recorder->m_tables[2]["app_ad_value"].As<std::int32_t>(), 2);
    Engine::GameObject::DestroyImmediate(object);
}

TEST(AnalyticsHubTest, TheFacadeSectionHandsEachEventToTheHubMadeWithIt)
{
    Engine::GameObject* boot = Engine::GameObject::Create("Boot");
    auto* recorder = boot->AddComponent<RecordingProvider>();
    {
        // The steps live in an inner block so that their end can be observed, while the boot
        // object and its recorder outlive them.
        AnalyticsSteps steps(*boot, nullptr, nullptr);
        steps.InitAnalytics({});
        steps.GetAnalytics()->RegisterProvider(recorder);
        // Drops anything recorded during the set-up, so the exact name lists below hold only what
        // this test sends.
        recorder->m_names.clear();
        ZRCore::AnalyticsAccess* section = ZRCore::Umbrella::Analytics();
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(section->EventValidator(), steps.GetAnalytics()->GetValidator());

        // A later hub leaves the section with the first one.
        EventValidator otherValidator;
        AnalyticsManager other(&otherValidator);
        ZRCore::Umbrella::InitialiseAnalyticsUmbrella(&other, &otherValidator);
        EXPECT_EQ(ZRCore::Umbrella::Analytics(), section);

        GameItemSchema item("hat", 1, "shop");
        section->AddEvent(&item);
        // Handing over ownership opens the event instead of sending it, which is why the list
        // below still holds only the item event passed by pointer.
        section->AddEvent(std::make_unique<GameOverStatsSchema>());
        // Comparing addresses shows that the section returns the hub's own open event and not a
        // second one.
        EXPECT_EQ(&section->GetOrJoinEvent<GameOverStatsSchema>(),
                  steps.GetAnalytics()->FindOpenEvent<GameOverStatsSchema>());
        const int key = section->AddEventWithKey(std::make_unique<PlayerPopupSchema>());
        EXPECT_EQ(&section->GetOrJoinEventWithKey<PlayerPopupSchema>(key),
                  steps.GetAnalytics()->FindOpenEventWithKey(key));
        EXPECT_EQ(recorder->m_names, (std::vector<std::string>{"game_item"}));

        section->CloseEventWithKey<PlayerPopupSchema>(key);
        section->CloseEvent<GameOverStatsSchema>();
        // Events arrive in the order of closing: the popup was opened last but closed first.
        EXPECT_EQ(recorder->m_names, (std::vector<std::string>{"game_item", "player_popup", "game_over_stats"}));
        EXPECT_EQ(steps.GetAnalytics()->FindOpenEvent<GameOverStatsSchema>(), nullptr);

        // Only the difference is checked, since earlier steps may have flushed too.
        const int flushes = recorder->m_flushes;
        section->FlushSession();
        EXPECT_EQ(recorder->m_flushes, flushes + 1);
    }
    // Destroying the steps also takes the section away, so nobody can reach the dead hub through
    // the facade.
    EXPECT_EQ(ZRCore::Umbrella::Analytics(), nullptr);
    Engine::GameObject::DestroyImmediate(boot);
}

TEST(AnalyticsHubTest, TheAdLayersEventsArriveAsTypedCatalogueEvents)
{
    Engine::GameObject* boot = Engine::GameObject::Create("Boot");
    auto* recorder = boot->AddComponent<RecordingProvider>();
    {
        AnalyticsSteps steps(*boot, nullptr, nullptr);
        steps.InitAnalytics({});
        steps.GetAnalytics()->RegisterProvider(recorder);
        recorder->m_names.clear();
        recorder->m_tables.clear();
        // The ad layer passes its facts as text. The checks below read them back as a bool and
        // 32-bit integers, so the conversion happens on the way to the catalogue event.
        ZRAds::Ads::AdEnvironment::SendEvent({"ad_interstitial",
                                              {{"mediator", "House"},
                                               {"location", "level_end"},
                                               {"interaction", "shown"},
                                               {"simulation", "false"},
                                               {"impressions_count", "3"},
                                               {"stack_count", "2"}}});
        ZRAds::Ads::AdEnvironment::SendEvent(
            {"ad_interstitial_opportunity", {{"location", "level_end"}, {"threshold", "0.5"}, {"score", "0.12345"}}});
        // A name with no catalogue event is dropped without a trace; the list below holds just the
        // two known ones.
        ZRAds::Ads::AdEnvironment::SendEvent({"something_else", {}});
        ASSERT_EQ(recorder->m_names, (std::vector<std::string>{"ad_interstitial", "ad_interstitial_opportunity"}));
        auto& ad = recorder->m_tables[0];
        EXPECT_EQ(*ad["app_ad_type"].As<std::string>(), "shown");
        EXPECT_EQ(*ad["app_ad_context"].As<std::string>(), "House");
        EXPECT_EQ(*ad["app_ad_location"].As<std::string>(), "level_end");
        EXPECT_FALSE(*ad["app_ad_simulation"].As<bool>());
        EXPECT_EQ(*ad["app_ad_impressions_count"].As<std::int32_t>(), 3);
        EXPECT_EQ(*ad["app_ad_stack_count"].As<std::int32_t>(), 2);
        // The score is rounded to three decimals, so 0.12345 arrives as 0.123.
        EXPECT_DOUBLE_EQ(*recorder->m_tables[1]["app_ad_player_score"].As<double>(), 0.123);
    }
    // Without the steps the ad layer's events go nowhere.
    ZRAds::Ads::AdEnvironment::SendEvent({"ad_banner", {{"mediator", "House"}}});
    EXPECT_EQ(recorder->m_names.size(), 2u);
    Engine::GameObject::DestroyImmediate(boot);
}

TEST(AnalyticsDeliveryTest, BatchBodyIsObjectsBackToBackWithoutNonFiniteValues)
{
    ZRCore::Json::Table first{{"a", std::int32_t{1}}};
    ZRCore::Json::Table second{{"b", "x"}, {"bad", std::nanf("")}};
    // The objects follow each other with no comma, line break or enclosing array. JSON has no NaN,
    // so that key is left out while the rest of its object is kept.
    EXPECT_EQ(RedshiftAnalyticsProvider::BuildBody({first, second}), R"({"a":1}{"b":"x"})");
}

TEST(AnalyticsDeliveryTest, DebugProviderKeepsOnlyTheLatestEvents)
{
    Engine::GameObject* object = Engine::GameObject::Create("DebugAnalyticsProvider");
    auto* provider = object->AddComponent<DebugAnalyticsProvider>();
    // Forty more than the limit are sent, so steps 0 to 39 must have been dropped and step 40 is
    // the oldest one left.
    const std::size_t sent = DebugAnalyticsProvider::EVENTS_KEPT + 40;
    for (std::size_t i = 0; i < sent; ++i) {
        ProgressionSchema event("step " + std::to_string(i));
        provider->LogEventInternal(event);
    }
    const auto& kept = provider->GetEventList();
    ASSERT_EQ(kept.size(), DebugAnalyticsProvider::EVENTS_KEPT);
    EXPECT_EQ(*kept.front()["app_action_type"].As<std::string>(), "step 40");
    EXPECT_EQ(*kept.back()["app_action_type"].As<std::string>(), "step " + std::to_string(sent - 1));
    Engine::GameObject::DestroyImmediate(object);
}

TEST(ConsentRulesTest, AnswersAndAdvertisingIds)
{
    // A lone 1 is no agreement while 01 is, so looking for a 1 anywhere in the answer would not be
    // enough.
    EXPECT_FALSE(ZRGDPR::GDPR::UmpManager::IsAgreed("1"));
    EXPECT_TRUE(ZRGDPR::GDPR::UmpManager::IsAgreed("01"));
    EXPECT_FALSE(ZRGDPR::GDPR::UmpManager::IsAgreed("0000"));
    EXPECT_FALSE(ZRGDPR::GDPR::UmpManager::IsAgreed(""));
    EXPECT_FALSE(ZRGDPR::GDPR::GDPRManager::IsRealAdvertisingId("00000000-0000-0000-0000-000000000000"));
    EXPECT_FALSE(ZRGDPR::GDPR::GDPRManager::IsRealAdvertisingId(""));
    EXPECT_TRUE(ZRGDPR::GDPR::GDPRManager::IsRealAdvertisingId("00000000-0000-4000-8000-000000000000"));
}

TEST(EventCatalogueTest, ComputedKeys)
{
    // The diagonal is the root of 1080² + 2340², about 2577 pixels, and divided by 420 dots per
    // inch gives about 6.14 inches. A density of 0 gives 0 instead of a division by zero.
    EXPECT_NEAR(PlayerCreatedSchema::ScreenSize(1080, 2340, 420), 6.14f, 0.01f);
    EXPECT_EQ(PlayerCreatedSchema::ScreenSize(1080, 2340, 0), 0.0f);
    AdImpressionFacts facts;
    // Three thousand million is above the largest 32-bit integer, 2147483647. The event then
    // carries -1 rather than the wrapped value -1294967296.
    facts.loadTime = 3000000000LL;
    EXPECT_EQ((AdImpressionUnifiedSchema(facts).GetDictValue<AppAdLoadTime, std::int64_t>()), -1);
    // 0.0625 is exact in binary and lies halfway between two results, so 0.063 shows that halves
    // round up here, not to the even digit.
    EXPECT_NEAR((AdInterstitialOpportunitySchema(nullptr, 0.0625, 1).GetDictValue<AppAdPlayerScore, double>()), 0.063,
                1e-9);
    GameLevelProgressSchema start(1, 1, GameLevelProgressSchema::ProgressState::START, 1, "", 5, 5);
    // An event for the start of a level leaves the play time key out altogether instead of sending
    // 0.
    EXPECT_FALSE(start.GetRawDataDict().Contains("app_play_time"));
}

TEST(EventCatalogueTest, AdAndFreeFormEventsCarryTheProgressServicesLevelAndStage)
{
    ZRGameCore::Progress::ProgressManager progress;
    ZRGameCore::GameCoreAccess section(nullptr, nullptr, &progress);
    ZRCore::Umbrella::InitialiseGameCoreUmbrella(&section);
    progress.OverrideLevel(4);
    progress.OverrideStage(2);
    // The two -1 arguments leave the level and stage set above as they are, so the attempt starts
    // as level 4, stage 2.
    progress.StartStage(-1, -1, "case_5");
    progress.OverrideLevel(6); // the current level moves on; the last active one stays

    // Puts the three keys in one string, such as "4/2 during"; an empty context leaves the space
    // at the end, as in "6/2 ".
    const auto stageOf = [](const BaseSchema& event) {
        return std::to_string(event.GetDictValue<GameLevelValue, std::int32_t>()) + "/" +
               std::to_string(event.GetDictValue<GameStageValue, std::int32_t>()) + " " +
               event.GetDictValue<GameStageContext, std::string>();
    };
    // The no-fill and reward events describe the last active stage, so they keep level 4. The
    // opportunity and free-form events take the current level, 6, and carry no context.
    EXPECT_EQ(stageOf(AdNoFillSchema("interstitial", "pacing", "", "level_end")), "4/2 during");
    EXPECT_EQ(stageOf(AdRewardSchema("mediator", nullptr)), "4/2 during");
    EXPECT_EQ(stageOf(AdInterstitialOpportunitySchema(nullptr, 0.5, 0.4)), "6/2 ");
    EXPECT_EQ(stageOf(GenericEvent()), "6/2 ");

    progress.FailStage(0, -1, "case_5");
    // After the failure the level and stage stay those of the last attempt; only the context
    // changes from during to between.
    EXPECT_EQ(stageOf(AdInterstitialSchema("mediator", nullptr)), "4/2 between");
}

using SessionEventTest = Testing::CoreSectionTest;

TEST_F(SessionEventTest, AStartedSessionCarriesTheLowEndFiguresOnlyWhileTheSettingsSwitchTheTestsOn)
{
    Testing::FixedSettingsSection section;
    ZRCore::Stats::UseStatsManager stats;
    stats.Initialise(&m_saveData);
    auto view = std::make_shared<ZRGameSettings::GameSettings>();
    view->XPromo = std::make_shared<ZRGameSettings::XPromo>();
    view->XPromo->EnableLowEndDeviceSupportTest = true;
    section.Provider().view = view;
    // The settings are in place before the update is announced, so whoever reacts to it already
    // reads the new switch.
    ZRGameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    stats.DoOnApplicationPause(true); // the memory test measures at a pause
    // Session events read the statistics through this static pointer to a local object; it is
    // cleared at the end so that no later test follows it.
    AnalyticsContext::s_useStats = &stats;

    const SessionSchema started(SessionSchema::State::STARTED);
    EXPECT_GT((started.GetDictValue<GameDeviceAvailableRAM, std::int32_t>()), 0);
    EXPECT_TRUE(started.GetRawDataDict().Contains("game_device_network_bandwidth"));
    EXPECT_FALSE(started.GetRawDataDict().Contains("app_play_time"));
    const SessionSchema ended(SessionSchema::State::ENDED);
    // The device figures belong to the start and the play time to the end, so each state lacks the
    // other's key.
    EXPECT_FALSE(ended.GetRawDataDict().Contains("game_device_available_ram"));
    EXPECT_TRUE(ended.GetRawDataDict().Contains("app_play_time"));

    // The test still shares this settings object, so the change counts for the next event without
    // another announcement.
    view->XPromo->EnableLowEndDeviceSupportTest = false;
    const SessionSchema off(SessionSchema::State::STARTED);
    EXPECT_FALSE(off.GetRawDataDict().Contains("game_device_available_ram"));
    AnalyticsContext::s_useStats = nullptr;
}

} // namespace
} // namespace ZRAnalytics::Analytics
