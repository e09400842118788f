#include "analytics/consent/gdpr_events.h"
#include "analytics/consent/gdpr_manager.h"
#include "analytics/events/analytics_context.h"
#include "analytics/events/analytics_manager.h"
#include "app/component_types.h"
#include "core/events/events_queue.h"
#include "core/facade/core_access.h"
#include "core/facade/umbrella.h"
#include "core/plugins/server_interface.h"
#include "core/savedata/buckets.h"
#include "core/savedata/save_data_manager.h"
#include "core/savedata/temporary_data_directory.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/time/time.h"
#include "services/device/device_settings.h"
#include "settings/game_settings.h"
#include "settings/game_settings_manager.h"
#include "standins/consent/consent_form_standin.h"
#include "support/fixed_settings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ZRGDPR::GDPR {
namespace {

using ZRCore::SaveData::BucketGDPR;
using ZRCore::SaveData::SubKey;

/// A back-end plug-in that keeps the consent records it is given.
class RecordingServer final : public ZRCore::ServerInterface, public ZRCore::IServer {
public:
    struct Record {
        std::string id;
        bool agreed;
        std::int64_t time;
    };
    IServer& GetServer() override { return *this; }
    void Initialise(ZRCore::ServerInterface&, ZRCore::Utils::DeviceSettingsManager*) override {}
    void DoOnApplicationPause(bool) override {}
    void DoOnApplicationQuit() override {}
    void UpdateGDPRConsentRecord(const std::string& id, bool agreed, std::int64_t time) override
    {
        m_records.push_back({id, agreed, time});
    }
    // Kept in call order; a test clears it just before an answer, so that front() is the first
    // record which that answer caused.
    std::vector<Record> m_records;
};

/// Settings whose consent section asks in the EU countries of the built-in list.
std::shared_ptr<const ZRGameSettings::GameSettings> ConsentSettings()
{
    auto view = std::make_shared<ZRGameSettings::GameSettings>();
    view->UserConsentForms = std::make_shared<ZRGameSettings::UserConsentForms>();
    // Nothing here assigns GDPR, so the default-constructed UserConsentForms must already hold one
    // for this dereference to work.
    view->UserConsentForms->GDPR->Enabled = true;
    view->UserConsentForms->GDPR->EuCountries = Standins::ConsentFormStandIn::DefaultEuCountries();
    return view;
}

/// Keeps the names and tables of delivered events.
class Recorder final : public ZRAnalytics::Analytics::BaseProvider {
public:
    void StartSession() override {}
    void FlushSession() override {}
    void LogEventInternal(ZRAnalytics::Analytics::BaseSchema& event) override
    {
        m_tables.push_back(event.GetDataHastable());
    }
    std::vector<ZRCore::Json::Table> m_tables;
};

class ConsentTest : public testing::Test {
protected:
    void SetUp() override
    {
        ZRCore::RegisterComponentTypes();
        clock = std::make_shared<Engine::SimulatedClock>(0);
        Engine::Time::SetClock(clock);
        saveData.Initialise(nullptr, {});
        ZRCore::Umbrella::InitialiseCoreUmbrella(&saveData, &queue, nullptr);
        object = Engine::GameObject::Create("Plug-ins");
        server = object->AddComponent<RecordingServer>();
        auto* fixed = object->AddComponent<Testing::FixedSettings>();
        fixed->view = ConsentSettings();
        settings.Initialise(*fixed);
        ZRCore::Umbrella::InitialiseGameSettingsUmbrella(settings);
        hub.RegisterProvider(object->AddComponent<Recorder>());
        // The pointer from AddComponent went straight to the hub, so the same component is looked
        // up again to read its tables later.
        recorder = object->GetComponent<Recorder>();
        // The numbers 1 and 2 pair with this to identify the two subscriptions, and TearDown has
        // to pass the same pairs to remove them.
        GDPREvents::GDPRCanTrackEvent.Subscribe(this, 1, [this](bool canTrack) { announced.push_back(canTrack); });
        GDPREvents::DelayedGDPRCanTrackEvent.Subscribe(this, 2, [this](bool canTrack) { delayed.push_back(canTrack); });
    }

    void TearDown() override
    {
        // The fixture owns the form while the platform holds only a raw pointer, so that pointer
        // is cleared before the fixture's members are destroyed.
        Platform::SetConsentForm(nullptr);
        // The event objects are static and outlive the fixture; a handler left behind would still
        // capture this after the fixture is gone.
        GDPREvents::GDPRCanTrackEvent.Unsubscribe(this, 1);
        GDPREvents::DelayedGDPRCanTrackEvent.Unsubscribe(this, 2);
    }

    /// A player whose country question answered `region`, with an advertising id that allows tracking.
    void Start(const std::string& region)
    {
        // The two raw strings close around the region, so "de" gives {"data": {"country": "de"}}.
        // The region is inserted without escaping and must be a plain code.
        device.Settings().HandleCountryAnswer(R"({"data": {"country": ")" + region + R"("}})");
        device.Settings().SetAdvertisingInfo("38400000-8cf0-11bd-b23e-10b96e40000d", true);
        form = std::make_unique<Standins::ConsentFormStandIn>(region);
        Platform::SetConsentForm(form.get());
        gdpr.Initialise(&device, {server});
        queue.OnSplashScreenCompleted(true);
    }

    // Runs whole frames of 1/60 second: 0.2 gives 12 and 2.1 gives 126. Rounding keeps a product
    // that lands just below a whole number from losing a frame. The clock advances before each
    // frame, so the frame sees the new time.
    void Frames(double seconds)
    {
        for (int frame = 0; frame < static_cast<int>(std::lround(seconds * 60)); ++frame) {
            clock->Advance(1.0 / 60);
            Engine::World::RunFrame(false);
        }
    }

    // A missing record and a stored refusal both read as false here; a test that must tell them
    // apart reads the bucket with another default.
    bool Stored(const char* id) { return ZRCore::Umbrella::Core()->GetBool(BucketGDPR::AGREED, false, SubKey(id)); }

    // Declared before saveData, so it is constructed first and destroyed last.
    Testing::TemporaryDataDirectory data;
    std::shared_ptr<Engine::SimulatedClock> clock;
    ZRCore::SaveData::SaveDataManager saveData;
    ZRCore::EventsQueue queue;
    ZRCore::Utils::DeviceSettingsManager device;
    ZRGameSettings::GameSettingsManager settings;
    ZRAnalytics::Analytics::AnalyticsManager hub;
    Engine::GameObject* object = nullptr;
    RecordingServer* server = nullptr;
    Recorder* recorder = nullptr;
    // Null until Start creates it, so tests may use it only after that call.
    std::unique_ptr<Standins::ConsentFormStandIn> form;
    GDPRManager gdpr;
    std::vector<bool> announced, delayed;
};

TEST_F(ConsentTest, AnEuPlayerSeesTheFormAndTheAnswerIsStoredSentAndAnnounced)
{
    // The country is in lower case here and in upper case in the refusal test, so the two tests
    // together cover both spellings.
    Start("de");
    Frames(0.2);
    ASSERT_TRUE(form->IsShowing());
    EXPECT_TRUE(gdpr.IsEUCountry());
    // The default of -1 can only mean that no record exists, so this passes for a stored refusal,
    // which Stored() could not show.
    EXPECT_TRUE(ZRCore::Umbrella::Core()->GetInt(BucketGDPR::AGREED, -1, SubKey("1.0")) != -1)
        << "a required form stores a refusal until it is answered";

    // Drops what the unanswered form has already caused, so the checks below can only be met by
    // the answer.
    announced.clear();
    server->m_records.clear();
    form->Answer(true);
    Frames(0.1);
    EXPECT_FALSE(form->IsShowing());
    EXPECT_TRUE(Stored("1.0"));
    EXPECT_GT(ZRCore::Umbrella::Core()->GetLong(BucketGDPR::TIME_AGREED, 0, SubKey("1.0")), 0);
    ASSERT_FALSE(server->m_records.empty());
    EXPECT_EQ(server->m_records.front().id, "1.0");
    EXPECT_TRUE(server->m_records.front().agreed);
    ASSERT_FALSE(announced.empty());
    EXPECT_TRUE(announced.back()) << "tracking allowed and consent given";

    bool sawPopup = false;
    for (const auto& table : recorder->m_tables) {
        const auto* type = table["app_action_type"].As<std::string>();
        const auto* close = table["app_action_context"].As<std::string>();
        // Both values must sit in the same table, and the null checks pass over events that lack
        // either key.
        sawPopup = sawPopup || (type != nullptr && *type == "PopUpGoogleGDPR" && close != nullptr && *close == "Agree");
    }
    EXPECT_TRUE(sawPopup);
    // Another 126 frames give the delayed announcement time to arrive; only its latest value is
    // checked.
    Frames(2.1);
    ASSERT_FALSE(delayed.empty());
    EXPECT_TRUE(delayed.back());
}

TEST_F(ConsentTest, ARefusalOrAWithdrawalStopsTrackingAtOnce)
{
    Start("FR");
    Frames(0.2);
    form->Answer(false);
    Frames(0.1);
    ASSERT_FALSE(announced.empty());
    EXPECT_FALSE(announced.back());
    EXPECT_FALSE(Stored("1.0"));

    gdpr.ShowConsentForm();
    Frames(0.1);
    ASSERT_TRUE(form->IsShowing()) << "the privacy button shows the form again";
    form->Answer(true);
    Frames(0.1);
    EXPECT_TRUE(announced.back());

    gdpr.RevokeConsent("1.0");
    // No frame runs between the withdrawal and this check, so RevokeConsent has to announce the
    // change before it returns.
    EXPECT_FALSE(announced.back());
    // With a default of -1, a result of 0 proves that the time was written as zero and not merely
    // left out.
    EXPECT_EQ(ZRCore::Umbrella::Core()->GetLong(BucketGDPR::TIME_AGREED, -1, SubKey("1.0")), 0);
}

TEST_F(ConsentTest, OutsideTheEuNoFormShowsAndTrackingIsAllowed)
{
    Start("US");
    Frames(0.5);
    EXPECT_FALSE(form->IsShowing());
    EXPECT_FALSE(gdpr.IsEUCountry());
    ASSERT_FALSE(announced.empty());
    EXPECT_TRUE(announced.back());
    // The sub-key must keep exactly this spelling, since any other would read the default of
    // false.
    EXPECT_TRUE(Stored("device_constent"));
}

} // namespace
} // namespace ZRGDPR::GDPR
