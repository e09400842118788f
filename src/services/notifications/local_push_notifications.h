#pragma once

#include "engine/scene/component.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ZRPushNotifications {

/// One message of the settings' notification list: titles and texts are localisation keys.
struct PushNotificationsMessage {
    std::int64_t TimeMS = 0;
    std::string Title;
    std::string Message;
    std::string MessageId;
};

/// Local notifications: at every pause the settings' messages are scheduled, each after its own delay; at resume
/// (and at start) they are reported and cancelled. The player is asked once for permission, in the start-up queue.
class LocalPushNotifications final {
public:
    static constexpr int NOTIFICATIONS_PRIORITY = 4;
    static constexpr const char* CHANNEL_ID = "Quillo_Default";
    static constexpr const char* GAME_ICON_SMALL = "game_icon_small";
    static constexpr const char* GAME_ICON_LARGE = "game_icon_large";

    struct SavedNotificationData {
        std::int64_t Time = 0; ///< epoch ms when it fires
        std::string Title;
        std::string MessageId;
        std::string UniqueId;
    };

    void Initialise();
    void DoOnApplicationPause(bool pause);
    /// -1 for a delay of 0, which is refused.
    int SendLocalPushNotification(std::int64_t inMilliseconds, const std::string& title, const std::string& messageBody,
                                  const std::string& messageId, const std::string& customData);
    void CheckForPermissionChange();
    void OnUserRespondedToNotification();
    void CancelAllLocalNotifications();
    /// The list used while the settings view has no notification section.
    void SetMessages(std::vector<PushNotificationsMessage> messages) { m_messages = std::move(messages); }
    bool IsEnabled() const { return m_notificationEnabled; }
    /// What the last report found for each saved notification: "verified", "too_early" or "turned_off".
    const std::vector<std::string>& GetLastReport() const { return m_lastReport; }

    /// The saved list's text, and back; a damaged text reads as no entries.
    static std::string Serialise(const std::map<std::string, SavedNotificationData>& saved);
    static std::map<std::string, SavedNotificationData> Deserialise(const std::string& text);

private:
    void PermissionStep();
    /// The settings view's messages when it has them, otherwise the list set.
    std::vector<PushNotificationsMessage> CurrentMessages() const;
    void ReportSavedNotifications();

    bool m_notificationEnabled = false;
    std::map<std::string, SavedNotificationData> m_notificationsDictionary;
    std::vector<PushNotificationsMessage> m_messages;
    std::vector<std::string> m_lastReport;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

/// The scene component that owns the provider and hands it focus changes.
class LocalPushNotificationsManager final : public Engine::Component {
public:
    static void Describe(Engine::Schema<LocalPushNotificationsManager>&) {}
    LocalPushNotifications& NotificationsProvider() { return m_provider; }
    /// The facade's notification: all five handed to the provider.
    void CreateLocalPushNotification(std::int64_t inMilliseconds, const std::string& title,
                                     const std::string& messageBody, const std::string& messageId,
                                     const std::string& customData)
    {
        m_provider.SendLocalPushNotification(inMilliseconds, title, messageBody, messageId, customData);
    }

private:
    void OnCreate() override;
    void OnFocus(bool focused) override { m_provider.DoOnApplicationPause(!focused); }
    LocalPushNotifications m_provider;
};

} // namespace ZRPushNotifications
