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
    /// The country the network reports; nothing here raises it.
    static inline Engine::Event<const std::string&> RecievedCountryCodeNetwork;
    static void SendRecievedCountryCodeNetworkEvent(const std::string& code) { RecievedCountryCodeNetwork.Raise(code); }
    /// The country of the store's locale.
    static inline Engine::Event<const std::string&> RecievedCountryCode;
    static void SendRecievedCountryCodeEvent(const std::string& code) { RecievedCountryCode.Raise(code); }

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
    /// Announces the store locale's country: here the SIM or network country, "GB" when the platform cannot say.
    void RequestProductLocale(const std::string& productID);

    // The advertising-tracking prompt and the OS version belong to another platform: these give its neutral answers.
    void RequestCountryCodeFromNetwork() {}
    void RequestIDFA() {}
    void SetAdvertiserTrackingEnabled(bool /*trackingEnabled*/) {}
    bool IsHardIDFAAvailable() const { return false; }
    bool IsSoftIDFAAvailable() const { return false; }
    float OSVersionNumberAsFloat() const { return 0; }
    std::string ShortOSVersionNumber() const { return ""; }
    void HandleIDFAResponseReceived(const std::string& /*status*/) {}

private:
    std::string m_advertisingId;
    bool m_isTrackingAllowed = false;
    std::optional<std::string> m_countryCode;
    std::vector<AdvertisingIdCallback> m_advertisingIdCallbacks;
    std::vector<InstalledKeyboard> m_keyboards;
};

/// The owner of the device settings, and the receiver of the platform's answers.
class DeviceSettingsManager final {
public:
    DeviceSettings& Settings() { return m_settings; }
    void SendLocationRequest() { m_settings.SendLocationRequest(); }
    /// The store locale's country.
    void OnProductLocaleFetched(const std::string& countryCode);
    void OnIDFAReceived(const std::string& status) { m_settings.HandleIDFAResponseReceived(status); }
    /// "id~True" or "id~False".
    void OnAdvertisingIDReceived(const std::string& message) { m_settings.OnAdvertisingIDReceived(message); }

private:
    DeviceSettings m_settings;
};

} // namespace ZRCore::Utils
