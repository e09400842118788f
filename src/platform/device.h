#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

/// What the phone knows about itself: its language, its country and the keyboards the player uses.
class DeviceFacts {
public:
    virtual ~DeviceFacts() = default;
    /// A language tag such as "pt-BR".
    virtual std::string GetLanguageTag() const = 0;
    /// The country from the SIM card or the network, upper case; "" when unknown.
    virtual std::string GetNetworkCountry() const = 0;
    virtual std::vector<std::string> GetKeyboardLanguageTags() const = 0;
    /// The platform's culture database: a language's name in that language ("pt_BR" -> "português"), taken from the
    /// language itself when the tag names a region too; none for a language it does not know.
    virtual std::optional<std::string> GetNativeLanguageName(const std::string& tag) const = 0;
    /// Memory of the whole device, in MB.
    virtual int GetSystemMemoryMB() const = 0;
    virtual int GetRefreshRate() const = 0;
};

/// The advertising id and the player's tracking choice; the answer comes on a later frame.
class AdvertisingId {
public:
    using Answer = std::function<void(const std::string& id, bool trackingAllowed)>;
    virtual ~AdvertisingId() = default;
    virtual void Request(Answer answer) = 0;
};

/// The platform's run-time permissions, known by the platform's own names; the player's answer to a request shows in
/// the queries that follow it.
class Permissions {
public:
    /// Writing files outside the app's own folder.
    static constexpr std::string_view WRITE_EXTERNAL_STORAGE = "android.permission.WRITE_EXTERNAL_STORAGE";

    virtual ~Permissions() = default;
    virtual bool HasUserAuthorizedPermission(std::string_view permission) const = 0;
    virtual void RequestUserPermission(std::string_view permission) = 0;
};

/// The platform's application broadcasts (notification registration, opened links, low memory, activation...). Each
/// goes as a message, by receiver name, to the one object named "AppDelegateLoudspeaker"; the platform holds them until
/// that relay is ready.
class AppBroadcasts {
public:
    virtual ~AppBroadcasts() = default;
    /// The relay is ready: what was held is delivered now, in order, and every later broadcast as it comes.
    virtual void Start() = 0;
};

} // namespace Platform
