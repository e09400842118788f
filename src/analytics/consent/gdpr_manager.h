#pragma once

#include "analytics/consent/ump_manager.h"
#include "core/events/events_queue.h"
#include "engine/tasks/task.h"

#include <memory>
#include <string>
#include <vector>

namespace ZRCore {
class ServerInterface;
}
namespace ZRCore::Utils {
class DeviceSettingsManager;
}

namespace ZRGDPR::GDPR {

/// Decides whether the player may be tracked and tells the rest of the system: the EU rule from the device region
/// and the settings, two consent records in save data (the form's answer "1.0" and the device's tracking state
/// "device_constent"), both passed to the back end, and the consent form on first start. Main thread only.
class GDPRManager final {
public:
    static constexpr const char* PRIVACY_POLICY = "PopUpSettings.PrivacyPolicy";
    static constexpr const char* CONSENT_MANAGEMENT = "PopUpSettings.ConsentManagement";
    static constexpr const char* DEVICE_CONSENT = "device_constent";
    static constexpr const char* VERSION = "1.0";
    /// Its step on the start-up event queue.
    static constexpr int QUEUE_PRIORITY = 1;

    GDPRManager();
    ~GDPRManager();
    GDPRManager(const GDPRManager&) = delete;
    GDPRManager& operator=(const GDPRManager&) = delete;

    void Initialise(ZRCore::Utils::DeviceSettingsManager* deviceSettingsManager,
                    std::vector<ZRCore::ServerInterface*> serverInterfaces);
    bool HasGivenConsent();
    bool HasAnsweredGDPR();
    bool DoesGDPRApply();
    std::string GetConsentCTString();
    std::string GetAnonIDFA() const { return m_anonymous_idfa; }
    std::string GetPrivacyButtonText();
    void OnPrivacyButtonClicked();
    void ShowConsentForm();
    /// Withdraws a consent: stored false with time 0, saved at once, and the tracking state recomputed.
    void RevokeConsent(const std::string& consentId);
    void DoOnApplicationPause(bool pause);
    /// Both records to every back-end plug-in, then the tracking state.
    void UpdateRecord();

    bool IsTrackingEnabled() const { return m_trackingEnabled; }
    bool IsConsentGiven() const { return m_consentGiven; }
    bool IsEUCountry() const { return m_euCountry; }
    /// Whether an advertising id is a real one (has a character other than "0" and "-").
    static bool IsRealAdvertisingId(const std::string& id);

private:
    void CheckEUCountry();
    void UpdateConsent();
    void RequestAdvertisingId();
    void GotAdvertisingIdentifier(const std::string& advertisingId, bool trackingFlag);
    void HandleIDFAReceived();
    void HandleGameSettingsUpdated();
    void HandleOnPlayerUpdated();
    void TryShowGDPRPopUp();
    void OnGoogleGDPRCompleted();
    bool ConsentRulesApply();
    ZRCore::EventsQueue::Event QueueStep();

    bool m_popupShown = false;
    bool m_trackingEnabled = false;
    bool m_consentGiven = false;
    bool m_euCountry = false;
    bool m_hasGameSettings = false;
    std::string m_anonymous_idfa;
    bool m_splashScreenFinished = false;
    ZRCore::Utils::DeviceSettingsManager* m_deviceSettingsManager = nullptr;
    std::unique_ptr<UmpManager> m_googleUmpManager;
    std::vector<ZRCore::ServerInterface*> m_serverInterface;
    bool m_subscribed = false;
    /// The delayed announcements still waiting; stopped when the manager goes.
    std::vector<Engine::TaskHandle> m_delayedAnnouncements;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace ZRGDPR::GDPR
