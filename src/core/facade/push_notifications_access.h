#pragma once

#include "engine/scene/object.h"

#include <cstdint>
#include <string>

namespace ZRPushNotifications {
class LocalPushNotificationsManager;
}

namespace ZRCore {

/// The facade's notifications section: local notifications through the game scene's notifications manager. The
/// section comes with the first manager; a manager made after the last one has gone takes its place.
class PushNotificationsAccess final {
public:
    using Manager = ZRPushNotifications::LocalPushNotificationsManager;

    explicit PushNotificationsAccess(Manager* manager);

    /// Nothing once the manager has gone.
    void CreateLocalPushNotification(std::int64_t delayMilliseconds, const std::string& title,
                                     const std::string& messageBody, const std::string& messageId,
                                     const std::string& customData);
    /// The manager the section reaches; none once it has gone.
    Manager* GetManager() const { return m_pushNotificationManager.Get(); }
    /// Takes `manager` when the section's own has gone.
    void Adopt(Manager* manager);

private:
    Engine::Ref<Manager> m_pushNotificationManager;
};

} // namespace ZRCore
