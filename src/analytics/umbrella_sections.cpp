/*
 * Holds the analytics, attribution and consent sections of the facade and forwards their calls to
 * the managers behind them. The Initialise functions wrap a manager in an access object kept in
 * one shared Sections value, the Umbrella getters hand out raw pointers into it, and a world reset
 * or ResetAnalyticsSections empties it. A getter gives null until its section has been made. The
 * attribution and consent forwarders test their manager first, so without one they do nothing or
 * answer false or an empty string.
 */
#include "core/facade/umbrella.h"

#include "analytics/attribution/attribution_manager.h"
#include "analytics/consent/gdpr_manager.h"
#include "core/facade/analytics_access.h"
#include "core/facade/attribution_access.h"
#include "core/facade/gdpr_access.h"
#include "engine/scene/world.h"

#include <memory>
#include <utility>

namespace ZRCore {

namespace {

struct Sections {
    std::unique_ptr<AnalyticsAccess> analytics;
    std::unique_ptr<AttributionAccess> attribution;
    std::unique_ptr<GDPRAccess> gdpr;
};

// A function-local static is built on the first call, so it is ready even for code that runs
// during static initialisation.
Sections& Stored()
{
    static Sections s_sections;
    return s_sections;
}

const Engine::WorldReset s_reset([] { Stored() = {}; });

} // namespace

AnalyticsAccess* Umbrella::Analytics()
{
    return Stored().analytics.get();
}

AttributionAccess* Umbrella::Attribution()
{
    return Stored().attribution.get();
}

GDPRAccess* Umbrella::GDPR()
{
    return Stored().gdpr.get();
}

// AnalyticsAccess takes the manager by reference, so a null one leaves the section unmade and a
// later call can still make it. Once made, the section stays until a reset.
void Umbrella::InitialiseAnalyticsUmbrella(ZRAnalytics::Analytics::AnalyticsManager* analytics,
                                           ZRAnalytics::Analytics::EventValidator* validator)
{
    if (!Stored().analytics && analytics != nullptr) {
        Stored().analytics = std::make_unique<AnalyticsAccess>(*analytics, validator);
    }
}

// A null manager still makes a section here, and that section then holds the slot until a reset.
void Umbrella::InitialiseAttributionUmbrella(ZRAttribution::Attribution::AttributionManager* attribution)
{
    if (!Stored().attribution) {
        Stored().attribution = std::make_unique<AttributionAccess>(attribution);
    }
}

void Umbrella::InitialiseGDPRUmbrella(ZRGDPR::GDPR::GDPRManager* gdpr)
{
    if (!Stored().gdpr) {
        Stored().gdpr = std::make_unique<GDPRAccess>(gdpr);
    }
}

// Pointers handed out earlier by the getters dangle after this; fetch them again once the sections
// are refilled.
void Umbrella::ResetAnalyticsSections()
{
    Stored() = {};
}

void AttributionAccess::SendPurchaseEvent(const std::string& productId, float price, const std::string& currencyCode,
                                          bool isRestored, std::int32_t quantity, const std::string& productCategory)
{
    if (m_attributionManager != nullptr) {
        // The currency code moves from third place to last. It and the category are both strings,
        // so swapping them would still compile.
        m_attributionManager->SendPurchaseEvent(productId, price, isRestored, quantity, productCategory, currencyCode);
    }
}

void AttributionAccess::SendLevelAchievedEvent(std::int32_t level, std::optional<float> score)
{
    if (m_attributionManager != nullptr) {
        m_attributionManager->SendLevelAchievedEvent(level, score);
    }
}

void AttributionAccess::SendEvent(const std::string& eventName, const std::map<std::string, std::string>& parameters,
                                  std::int32_t value)
{
    if (m_attributionManager != nullptr) {
        m_attributionManager->SendEvent(eventName, parameters, value);
    }
}

void AttributionAccess::AttributeCrossPromoClick(const Info* info, ClickCallback callback)
{
    if (m_attributionManager != nullptr) {
        m_attributionManager->AttributeCrossPromoClick(info, std::move(callback));
    } else if (callback) {
        // With no manager the caller is answered at once, inside this call, so code waiting for
        // the result is not left hanging.
        callback(false, nullptr);
    }
}

void AttributionAccess::AttributeCrossPromoImpression(const Info* info)
{
    if (m_attributionManager != nullptr) {
        m_attributionManager->AttributeCrossPromoImpression(info);
    }
}

bool GDPRAccess::HasGivenConsent()
{
    // False also stands for having no manager, here and in the next two queries.
    return m_gdprManager != nullptr && m_gdprManager->HasGivenConsent();
}

bool GDPRAccess::HasAnsweredGDPR()
{
    return m_gdprManager != nullptr && m_gdprManager->HasAnsweredGDPR();
}

bool GDPRAccess::DoesGDPRApply()
{
    return m_gdprManager != nullptr && m_gdprManager->DoesGDPRApply();
}

std::string GDPRAccess::GetConsentCTString()
{
    return m_gdprManager != nullptr ? m_gdprManager->GetConsentCTString() : std::string();
}

std::string GDPRAccess::GetPrivacyButtonText()
{
    return m_gdprManager != nullptr ? m_gdprManager->GetPrivacyButtonText() : std::string();
}

void GDPRAccess::OnPrivacyButtonClicked()
{
    if (m_gdprManager != nullptr) {
        m_gdprManager->OnPrivacyButtonClicked();
    }
}

void GDPRAccess::ShowConsentForm()
{
    if (m_gdprManager != nullptr) {
        m_gdprManager->ShowConsentForm();
    }
}

void GDPRAccess::RevokeConsent(const std::string& consentId)
{
    if (m_gdprManager != nullptr) {
        m_gdprManager->RevokeConsent(consentId);
    }
}

} // namespace ZRCore
