#include "platform/services.h"
#include "services/core_fixture.h"
#include "services/notifications/local_push_notifications.h"
#include "standins/device_standins.h"
#include "support/recorded_analytics.h"

namespace ZRPushNotifications {
namespace {

class NotificationsTest : public Testing::CoreSectionTest {
protected:
    std::filesystem::path File() const { return m_data / "notifications.json"; }
    void TearDown() override { Platform::GetServices().notifications = nullptr; }
};

TEST_F(NotificationsTest, ScheduledNotificationsOutlastARestartAndAreReportedAtResume)
{
    {
        Standins::NotificationsStandIn device(File());
        device.RequestPermission();
        Frames(0.1);
        Platform::GetServices().notifications = &device;
        LocalPushNotifications provider;
        provider.Initialise();
        EXPECT_TRUE(provider.IsEnabled());
        // Delays are in milliseconds, so 3'600'000 is one hour and 86'400'000 is a day. Setting
        // the messages is not enough to schedule them; the pause below does that.
        provider.SetMessages({{3'600'000, "PushMessage.Title1", "PushMessage.Body1", "hour"},
                              {86'400'000, "PushMessage.Title2", "PushMessage.Body2", "day"},
                              {0, "PushMessage.Title3", "PushMessage.Body3", "never"}});
        provider.DoOnApplicationPause(true);
        EXPECT_EQ(device.GetScheduled().size(), 2u) << "a delay of 0 is refused";
        EXPECT_TRUE(Logged("Notification trying to be set with a time of 0 which is not allowed"));
    }
    // The clock takes seconds, so this is two hours: past the one-hour notification and well short
    // of the one due after a day. That is why the report reads verified, then too_early.
    m_clock->Advance(2 * 3600);
    Standins::NotificationsStandIn restarted(File());
    ASSERT_EQ(restarted.GetScheduled().size(), 2u) << "the device keeps them while the game is closed";
    EXPECT_EQ(restarted.GetScheduled()[0].smallIcon, "game_icon_small");
    EXPECT_EQ(restarted.GetScheduled()[0].largeIcon, "game_icon_large");
    ASSERT_TRUE(restarted.GetLastIntent());
    // The intent's data starts from the message's own id followed by a comma, which is how the
    // opened notification can be named in the log.
    EXPECT_NE(restarted.GetLastIntent()->intentData.find("hour,"), std::string::npos);
    Platform::GetServices().notifications = &restarted;
    LocalPushNotifications provider;
    provider.Initialise();
    // Reported in key order: the hour, then the day.
    EXPECT_EQ(provider.GetLastReport(), (std::vector<std::string>{"verified", "too_early"}));
    EXPECT_TRUE(Logged("User opened app using notification, id: hour"));
    EXPECT_TRUE(restarted.GetScheduled().empty()) << "the start cancels them all";
}

TEST_F(NotificationsTest, WithoutPermissionNothingIsScheduledAndADamagedListCountsAsEmpty)
{
    Standins::NotificationsStandIn device(File());
    Platform::GetServices().notifications = &device;
    LocalPushNotifications provider;
    provider.Initialise();
    // The delay is valid and the pause is real; what differs from the test above is that
    // permission was never requested.
    provider.SetMessages({{60'000, "PushMessage.Title1", "PushMessage.Body1", "soon"}});
    provider.DoOnApplicationPause(true);
    EXPECT_TRUE(device.GetScheduled().empty());
    EXPECT_TRUE(LocalPushNotifications::Deserialise("{not json").empty());
    // One field of the wrong type empties the result, just as text that cannot be parsed does.
    // Neither may throw at start-up.
    EXPECT_TRUE(LocalPushNotifications::Deserialise(R"({"1_a": {"Time": "yesterday"}})").empty());
    const std::map<std::string, LocalPushNotifications::SavedNotificationData> saved = {{"1_a", {5, "T", "a", "u"}}};
    // Writing and reading back has to keep both the map key and the fields under it.
    EXPECT_EQ(LocalPushNotifications::Deserialise(LocalPushNotifications::Serialise(saved)).at("1_a").UniqueId, "u");
}

TEST_F(NotificationsTest, ThePlayersAnswerAndALaterChangeInTheSystemSettingsAreReported)
{
    Testing::RecordedAnalytics analytics;
    // Reads the recorder afresh on each call and returns the contexts in order, so later checks
    // see the earlier reports as well.
    const auto reported = [&analytics] {
        std::vector<std::string> contexts;
        for (const auto& event : analytics.Named("game_push_notifications")) {
            contexts.push_back(*event.keys.Find("app_action_context")->As<std::string>());
        }
        return contexts;
    };
    {
        Standins::NotificationsStandIn device(File());
        Platform::GetServices().notifications = &device;
        LocalPushNotifications provider;
        provider.Initialise();
        EXPECT_TRUE(reported().empty()) << "nothing has changed yet";
        m_queue.OnSplashScreenCompleted(true); // the queue runs the permission step
        Frames(0.5);
        EXPECT_EQ(reported(), (std::vector<std::string>{"accepted"}));
        EXPECT_TRUE(provider.IsEnabled());
    }
    // The player turns notifications off in the system settings before the next start.
    std::filesystem::remove(File());
    Standins::NotificationsStandIn device(File());
    device.m_playerAllows = false;
    device.RequestPermission();
    Frames(0.1);
    Platform::GetServices().notifications = &device;
    LocalPushNotifications provider;
    provider.Initialise();
    // The queue does not run its permission step this time. Initialise itself must notice that
    // permission was granted before and is missing now, and report it once.
    EXPECT_EQ(reported(), (std::vector<std::string>{"accepted", "turned_off"}));
    EXPECT_FALSE(provider.IsEnabled());
}

} // namespace
} // namespace ZRPushNotifications
