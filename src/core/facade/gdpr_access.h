#pragma once

#include <string>

namespace ZRGDPR::GDPR {
class GDPRManager;
}

namespace ZRCore {

/// The facade's consent section: the player's consent state and the privacy controls. Without the consent manager the
/// questions answer false or nothing, and the commands do nothing.
class GDPRAccess final {
public:
    explicit GDPRAccess(ZRGDPR::GDPR::GDPRManager* manager) : m_gdprManager(manager) {}

    bool HasGivenConsent();
    bool HasAnsweredGDPR();
    bool DoesGDPRApply();
    /// The consent form's consent string; empty without the consent manager.
    std::string GetConsentCTString();
    std::string GetPrivacyButtonText();
    void OnPrivacyButtonClicked();
    void ShowConsentForm();
    void RevokeConsent(const std::string& consentId);

private:
    ZRGDPR::GDPR::GDPRManager* m_gdprManager;
};

} // namespace ZRCore
