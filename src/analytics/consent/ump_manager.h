#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ZRCore {
class ServerInterface;
}

namespace ZRGDPR::GDPR {

/// Asks the consent-form SDK whether consent must be asked and, when it must, shows the form; the answer is stored
/// as record "1.0", passed to the back end and reported. Every end of the flow calls back, errors included.
class UmpManager final {
public:
    static constexpr const char* VERSION = "1.0";
    static constexpr const char* POPUP_TYPE = "PopUpGoogleGDPR";
    static constexpr const char* IABTCF_KEY = "IABTCF_PurposeConsents";

    UmpManager();
    ~UmpManager();
    UmpManager(const UmpManager&) = delete;
    UmpManager& operator=(const UmpManager&) = delete;

    void RequestConsentForm(std::function<void()> callback, std::vector<ZRCore::ServerInterface*> serverInterfaces);
    void ShowConsentForm();
    bool IsConsentFormAvailable() const;
    /// The purpose-consent string, "" when absent.
    std::string GetConsentResult() const;
    /// Whether a purpose-consent string says yes: longer than one character and holding a "1".
    static bool IsAgreed(const std::string& consent);
    /// Runs after a dismissal has been stored and sent.
    std::function<void()> m_onAnswered;

private:
    void OnConsentInfoUpdated(bool failed);
    void LoadForm();
    void OnFormDismissed();
    void Finish();

    bool m_consentFormLoaded = false;
    std::function<void()> m_callback;
    std::vector<ZRCore::ServerInterface*> m_serverInterfaces;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace ZRGDPR::GDPR
