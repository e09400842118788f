#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Platform {

/// Local notifications: scheduled on the device, shown by the system even when the game is closed.
class Notifications {
public:
    struct Notification {
        std::string title;
        std::string text;
        /// Epoch milliseconds when it fires.
        std::int64_t fireTime = 0;
        std::string intentData;
        /// Names of icons packaged with the app.
        std::string smallIcon;
        std::string largeIcon;
    };
    enum class Permission { Pending, Allowed, Denied };
    virtual ~Notifications() = default;
    virtual bool HasPermission() const = 0;
    /// Asks the player; the status reads Pending until the answer.
    virtual void RequestPermission() = 0;
    virtual Permission GetPermissionStatus() const = 0;
    virtual void RegisterChannel(const std::string& id, const std::string& name, const std::string& description) = 0;
    /// Schedules it and gives its id.
    virtual int Send(const Notification& notification, const std::string& channel) = 0;
    /// The notification that opened the game, if one did.
    virtual std::optional<Notification> GetLastIntent() const = 0;
    virtual void CancelAll() = 0;
};

} // namespace Platform
