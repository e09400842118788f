#pragma once

#include "engine/events/event.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ZRCore::Utils {

/// What only the platform knows: the language, the country and the advertising id with the tracking choice.
class DeviceSettings final {
public:
    using AdvertisingIdCallback = std::function<void(const std::string& id, bool isTrackingAllowed)>;
    /// The answer of the advertising-tracking prompt (tracking enabled); this platform shows no prompt, so nothing
    /// here raises it.
    static inline Engine::Event<bool> IDFAReceived;
    static void SendIDFAReceivedEvent(bool trackingEnabled) { IDFAReceived.Raise(trackingEnabled); }

    struct InstalledKeyboard {
        std::string languageID;
        std::string languageDisplayName;
    };

    /// "pt-BR" -> "pt_BR"; Chinese tags -> "zh_Hant" or "zh_Hans".
    static std::string LanguageCodeFromTag(const std::string& tag);

    std::string GetLanguageCode() const;
    std::vector<InstalledKeyboard> GetKeyboards();
    /// The country from the country question, else the SIM or network country.
    std::string GetMobileNetworkRegion() const;
    /// Answered at once when the id is known, otherwise once the platform answers.
    bool RunAdvertisingIdPlugin(AdvertisingIdCallback callback);
    void SetAdvertisingInfo(const std::string& id, bool isTrackingAllowed);
    /// Parses "id~True"; a message without "~" is ignored.
    void OnAdvertisingIDReceived(const std::string& message);
    /// Queues the country question on the core request queue.
    void SendLocationRequest();
    /// The country answer's body: {"data": {"country": "FR"}}; anything else leaves the country unknown.
    void HandleCountryAnswer(const std::string& body);
    const std::optional<std::string>& GetCountryCode() const { return m_countryCode; }
    /// Whether files outside the app's own folder may be written; false when the platform cannot say.
    bool HasStoragePermission() const;
    /// Asks the player for that permission; the texts are the platform's to show or not.
    void RequestStoragePermision(const std::string& title, const std::string& body, const std::string& okay);

private:
    std::string m_advertisingId;
    bool m_isTrackingAllowed = false;
    std::optional<std::string> m_countryCode;
    std::vector<AdvertisingIdCallback> m_advertisingIdCallbacks;
    std::vector<InstalledKeyboard> m_keyboards;
};

/// The owner of the device settings.
class DeviceSettingsManager final {
public:
    DeviceSettings& Settings() { return m_settings; }
    void SendLocationRequest() { m_settings.SendLocationRequest(); }

private:
    DeviceSettings m_settings;
};

} // namespace ZRCore::Utils
