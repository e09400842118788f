#pragma once

#include "engine/events/event.h"
#include "engine/scene/component.h"

#include <string>

namespace ZRCore::Utils {

/// Relays the platform's application broadcasts (notification registration, opened links, low memory, time changes,
/// activation...) into static events. The platform holds its broadcasts until the relay says it is ready.
class AppDelegateLoudspeaker final : public Engine::Component {
public:
    static inline Engine::Event<const std::string&> RegisteredForRemoteNotifications;
    static inline Engine::Event<> FailedToRegisterForRemoteNotifications;
    static inline Engine::Event<const std::string&> ReceivedRemoteNotification;
    static inline Engine::Event<> ReceivedLocalNotification;
    static inline Engine::Event<const std::string&> OpenURL;
    static inline Engine::Event<> ReceivedMemoryWarning;
    static inline Engine::Event<> SignificantTimeChange;
    static inline Engine::Event<> WillChangeStatusBarFrame;
    static inline Engine::Event<> WillChangeStatusBarOrientation;
    static inline Engine::Event<> ApplicationDidFinishLaunching;
    static inline Engine::Event<> ApplicationDidBecomeActive;
    static inline Engine::Event<> ApplicationWillResignActive;
    static inline Engine::Event<> ApplicationWillTerminate;
    static inline Engine::Event<> ApplicationReadyToRecieveMessages;

    static void Describe(Engine::Schema<AppDelegateLoudspeaker>& schema);
    /// Raises the readiness event, then lets the platform deliver what it held back: each relay asks again, and the
    /// platform delivers to one relay object of this name.
    void SetReadyForMessages();

    // The receivers the platform calls by name; it fixes these names, underscore and all.
    // NOLINTBEGIN(bugprone-reserved-identifier)
    void _BroadcastUIApplicationDidRegisterForRemoteNotificationsNotification(const std::string& token);
    void _BroadcastUIApplicationDidFailToRegisterForRemoteNotificationsNotification();
    void _BroadcastUIApplicationDidReceiveRemoteNotificationNotification(const std::string& payload);
    void _BroadcastUIApplicationDidReceiveLocalNotificationNotification();
    void _BroadcastUIApplicationDidOpenURL(const std::string& url);
    void _BroadcastUIApplicationDidReceiveMemoryWarningNotification();
    void _BroadcastUIApplicationSignificantTimeChangeNotification();
    void _BroadcastUIApplicationWillChangeStatusBarFrameNotification();
    void _BroadcastUIApplicationWillChangeStatusBarOrientationNotification();
    void _BroadcastUIApplicationDidFinishLaunchingNotification();
    void _BroadcastUIApplicationDidBecomeActiveNotification();
    void _BroadcastUIApplicationWillResignActiveNotification();
    void _BroadcastUIApplicationWillTerminateNotification();
    // NOLINTEND(bugprone-reserved-identifier)
    bool IsReady() const { return m_ready; }

private:
    bool m_ready = false;
};

} // namespace ZRCore::Utils
