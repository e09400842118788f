/*
 * Combines three inputs into one yes or no on tracking: whether the device region is on the
 * settings' EU list, whether the advertising id is a real one, and the form's stored answer. Each
 * input arrives through its own event or callback, updates its own member flag, and then leads to
 * UpdateConsent, which computes the answer and announces it. Save data holds the lasting records,
 * while the flags are working copies refreshed from it or from the device. Initialise has to run
 * before the start-up queue step, because it creates the form manager that the step uses.
 */
#include "analytics/consent/gdpr_manager.h"

#include "analytics/consent/gdpr_events.h"
#include "analytics/events/analytics_context.h"
#include "core/events/core_events.h"
#include "core/facade/core_access.h"
#include "core/facade/game_settings_access.h"
#include "core/facade/localisation_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "core/logging/shared_systems.h"
#include "core/plugins/server_interface.h"
#include "core/savedata/buckets.h"
#include "core/time/time_utils.h"
#include "core/utils/digests.h"
#include "core/utils/text_encoding.h"
#include "engine/net/url_opener.h"
#include "engine/tasks/task.h"
#include "services/device/device_settings.h"
#include "services/localisation/text_manager.h"
#include "settings/game_settings.h"
#include "settings/game_settings_events.h"

#include <algorithm>

namespace ZRGDPR::GDPR {

using ZRCore::Debugging::Debugger;
using ZRCore::Debugging::SharedSystems::Systems;
using ZRCore::SaveData::BucketGDPR;
using ZRCore::SaveData::SubKey;

namespace {

// Null when the settings, their consent forms or the GDPR section are absent, so callers test one
// pointer. The shared pointer keeps the section alive while a caller reads it.
std::shared_ptr<ZRGameSettings::GDPR> GdprSection()
{
    const auto settings = ZRCore::GameSettingsAccess::Current();
    return settings && settings->UserConsentForms ? settings->UserConsentForms->GDPR : nullptr;
}

// Both arguments are taken by value, so the coroutine owns them across the wait. The answer is the
// one from the start of the wait: a change one second later gets its own announcement and does not
// alter this one.
Engine::Task AnnounceLater(bool canTrack, std::weak_ptr<bool> alive)
{
    co_await Engine::WaitSeconds(2);
    if (alive.lock()) {
        GDPREvents::SendDelayedGDPRCanTrackEvent(canTrack);
    }
}

} // namespace

GDPRManager::GDPRManager() = default;

GDPRManager::~GDPRManager()
{
    for (Engine::TaskHandle& task : m_delayedAnnouncements) {
        task.Stop();
    }
    // Set only by Initialise, so a manager that was never initialised has no handlers to remove.
    if (m_subscribed) {
        ZRGameSettings::GameSettingsEvents::GameSettingsUpdated.Unsubscribe(this,
                                                                            &GDPRManager::HandleGameSettingsUpdated);
        ZRCore::Events::CoreEvents::PlayerUpdated.Unsubscribe(this, &GDPRManager::HandleOnPlayerUpdated);
        ZRCore::Events::CoreEvents::OnIDFACompleted.Unsubscribe(this, &GDPRManager::HandleIDFAReceived);
    }
    // A consent step still waiting in the start-up queue must not outlive its manager.
    if (ZRCore::CoreAccess* core = ZRCore::Umbrella::Core()) {
        core->GetEventsQueue().Unsubscribe(QueueStep());
    }
}

// Built afresh for each call, so subscribing and unsubscribing must describe the same step: same
// object, method and name.
ZRCore::EventsQueue::Event GDPRManager::QueueStep()
{
    return ZRCore::EventsQueue::Event::Of(this, &GDPRManager::TryShowGDPRPopUp, "GDPRManager.TryShowGDPRPopUp");
}

// The device settings manager and the servers are held as plain pointers and not owned, so they
// must outlive this object. Null is accepted for the manager and for single servers.
void GDPRManager::Initialise(ZRCore::Utils::DeviceSettingsManager* deviceSettingsManager,
                             std::vector<ZRCore::ServerInterface*> serverInterfaces)
{
    m_deviceSettingsManager = deviceSettingsManager;
    m_serverInterface = std::move(serverInterfaces);
    m_googleUmpManager = std::make_unique<UmpManager>();
    // The answer counts once the record has been read again (fixes tracking left on after a refusal).
    m_googleUmpManager->m_onAnswered = [this] { UpdateRecord(); };
    ZRGameSettings::GameSettingsEvents::GameSettingsUpdated.Subscribe(this, &GDPRManager::HandleGameSettingsUpdated);
    ZRCore::Events::CoreEvents::PlayerUpdated.Subscribe(this, &GDPRManager::HandleOnPlayerUpdated);
    ZRCore::Events::CoreEvents::OnIDFACompleted.Subscribe(this, &GDPRManager::HandleIDFAReceived);
    m_subscribed = true;
    // The region comes first because the advertising id answer ends in UpdateConsent, which reads
    // m_euCountry.
    CheckEUCountry();
    RequestAdvertisingId();
    if (ZRCore::CoreAccess* core = ZRCore::Umbrella::Core()) {
        core->GetEventsQueue().Subscribe(QueueStep(), QUEUE_PRIORITY);
    }
    UpdateConsent();
}

void GDPRManager::CheckEUCountry()
{
    // Stays false when the region is empty or the settings are absent.
    m_euCountry = false;
    std::string region = m_deviceSettingsManager != nullptr
                             ? m_deviceSettingsManager->Settings().GetMobileNetworkRegion()
                             : ZRAnalytics::AnalyticsContext::Region();
    const auto gdpr = GdprSection();
    if (gdpr && !region.empty()) {
        // The search is an exact match, so the list must hold upper-case codes: "de" becomes "DE"
        // and matches only an entry "DE".
        region = ZRCore::Utils::TextEncoding::ToUpper(std::move(region));
        m_euCountry = gdpr->EuCountries && std::find(gdpr->EuCountries->begin(), gdpr->EuCountries->end(), region) !=
                                               gdpr->EuCountries->end();
    }
    Debugger::Log(std::string("m_euCountry = ") + (m_euCountry ? "True" : "False"), Systems::GDPR);
}

void GDPRManager::UpdateConsent()
{
    // Outside the listed countries the answer is true whatever the other flags say. Inside them
    // both are needed: a real advertising id with consent refused gives false.
    const bool canTrack = !m_euCountry || (m_trackingEnabled && m_consentGiven);
    GDPREvents::SendGDPRCanTrackEvent(canTrack);
    // Finished tasks are dropped before a new one is added, so the list does not grow with every
    // update.
    std::erase_if(m_delayedAnnouncements, [](const Engine::TaskHandle& task) { return !task.IsRunning(); });
    m_delayedAnnouncements.push_back(Engine::Tasks::Start(AnnounceLater(canTrack, m_alive)));
    // The engine has no analytics service of its own here: the switches are only reported.
    Debugger::Log(std::string("Engine analytics: collection ") + (canTrack ? "True" : "False") + ", device stats " +
                      (canTrack ? "True" : "False") + ", limit user tracking " + (canTrack ? "False" : "True") +
                      ", performance reporting " + (canTrack ? "True" : "False"),
                  Systems::GDPR);
}

bool GDPRManager::IsRealAdvertisingId(const std::string& id)
{
    // An id such as "00000000-0000-0000-0000-000000000000" has no other character and gives false,
    // as does an empty one.
    return id.find_first_not_of("0-") != std::string::npos;
}

void GDPRManager::RequestAdvertisingId()
{
    if (m_deviceSettingsManager == nullptr) {
        GotAdvertisingIdentifier("", false);
        return;
    }
    // The plug-in may answer after this manager is gone; the weak pointer is checked before this
    // is used.
    std::weak_ptr<bool> alive = m_alive;
    m_deviceSettingsManager->Settings().RunAdvertisingIdPlugin([this, alive](const std::string& id, bool flag) {
        if (alive.lock()) {
            GotAdvertisingIdentifier(id, flag);
        }
    });
}

void GDPRManager::GotAdvertisingIdentifier(const std::string& advertisingId, bool /*trackingFlag*/)
{
    m_trackingEnabled = IsRealAdvertisingId(advertisingId);
    // Without a real id the current time is hashed instead, so GetAnonIDFA gives a different value
    // after a later request.
    const std::string id =
        m_trackingEnabled ? advertisingId : std::to_string(ZRCore::Utils::TimeUtils::GetEpochTimeMills());
    m_anonymous_idfa = ZRCore::Utils::Encryption::CalculateMD5Hash(id);
    if (ZRCore::CoreAccess* core = ZRCore::Umbrella::Core()) {
        const SubKey device(DEVICE_CONSENT);
        // The -1 default detects a record never stored. Without that test a first false would
        // equal the default of GetBool and never be saved. Since an unchanged state is not
        // rewritten, the time marks the last change.
        if (core->GetInt(BucketGDPR::AGREED, -1, device) == -1 ||
            core->GetBool(BucketGDPR::AGREED, false, device) != m_trackingEnabled) {
            core->SetBool(BucketGDPR::AGREED, m_trackingEnabled, device);
            core->SetLong(BucketGDPR::TIME_AGREED, ZRCore::Utils::TimeUtils::GetEpochTimeMills(), device);
            core->SaveBucketData();
        }
    }
    UpdateConsent();
}

void GDPRManager::HandleIDFAReceived()
{
    Debugger::Log("HandleIDFAReceived()", Systems::GDPR);
    RequestAdvertisingId();
}

void GDPRManager::DoOnApplicationPause(bool pause)
{
    if (!pause) {
        // The tracking permission can change while the game is in the background, so the id is
        // asked for again on return.
        RequestAdvertisingId();
    }
}

void GDPRManager::HandleGameSettingsUpdated()
{
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    const std::int64_t deviceTime =
        core != nullptr ? core->GetLong(BucketGDPR::TIME_AGREED, 0, SubKey(DEVICE_CONSENT)) : 0;
    for (ZRCore::ServerInterface* server : m_serverInterface) {
        if (server != nullptr) {
            server->UpdateGDPRConsentRecord(DEVICE_CONSENT, m_trackingEnabled, deviceTime);
        }
    }
    CheckEUCountry();
    // Opens the gate for HandleOnPlayerUpdated; player updates before the first settings are
    // ignored.
    m_hasGameSettings = true;
    UpdateRecord();
}

void GDPRManager::HandleOnPlayerUpdated()
{
    if (m_hasGameSettings) {
        UpdateRecord();
    }
}

void GDPRManager::UpdateRecord()
{
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    if (core == nullptr) {
        UpdateConsent();
        return;
    }
    m_consentGiven = core->GetBool(BucketGDPR::AGREED, false, SubKey(VERSION));
    const std::int64_t consentTime = core->GetLong(BucketGDPR::TIME_AGREED, 0, SubKey(VERSION));
    const std::int64_t deviceTime = core->GetLong(BucketGDPR::TIME_AGREED, 0, SubKey(DEVICE_CONSENT));
    for (ZRCore::ServerInterface* server : m_serverInterface) {
        if (server != nullptr) {
            server->UpdateGDPRConsentRecord(VERSION, m_consentGiven, consentTime);
            server->UpdateGDPRConsentRecord(DEVICE_CONSENT, m_trackingEnabled, deviceTime);
        }
    }
    // Read again after the servers have been called, so a change they make to the stored answer
    // counts in the announcement.
    m_consentGiven = core->GetBool(BucketGDPR::AGREED, false, SubKey(VERSION));
    UpdateConsent();
}

void GDPRManager::TryShowGDPRPopUp()
{
    m_splashScreenFinished = true;
    const auto gdpr = GdprSection();
    // Only a section that is present and disabled skips the form; with no section the form is
    // still requested.
    if (gdpr && !gdpr->Enabled) {
        if (ZRCore::CoreAccess* core = ZRCore::Umbrella::Core()) {
            core->GetEventsQueue().Unsubscribe(QueueStep());
        }
        return;
    }
    Debugger::Log("Trying to show Google UMP popup CheckGoogleGDPR()", Systems::GDPR);
    m_popupShown = true;
    m_googleUmpManager->RequestConsentForm([this] { OnGoogleGDPRCompleted(); }, m_serverInterface);
}

void GDPRManager::OnGoogleGDPRCompleted()
{
    // The step stays queued while the form is open and is taken off once the form reports
    // completion.
    if (ZRCore::CoreAccess* core = ZRCore::Umbrella::Core()) {
        core->GetEventsQueue().Unsubscribe(QueueStep());
    }
}

bool GDPRManager::HasGivenConsent()
{
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    return core != nullptr && core->GetBool(BucketGDPR::AGREED, false, SubKey(VERSION));
}

bool GDPRManager::HasAnsweredGDPR()
{
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    // The -1 default separates no answer from a refusal, which HasGivenConsent reports alike as
    // false.
    return core != nullptr && core->GetInt(BucketGDPR::AGREED, -1, SubKey(VERSION)) != -1;
}

bool GDPRManager::DoesGDPRApply()
{
    // Recomputed on each call, so this query also refreshes m_euCountry, without announcing
    // anything.
    CheckEUCountry();
    return m_euCountry;
}

std::string GDPRManager::GetConsentCTString()
{
    return m_googleUmpManager ? m_googleUmpManager->GetConsentResult() : std::string();
}

bool GDPRManager::ConsentRulesApply()
{
    const auto gdpr = GdprSection();
    // Here missing settings count as no, unlike in TryShowGDPRPopUp.
    return gdpr && gdpr->Enabled && DoesGDPRApply();
}

std::string GDPRManager::GetPrivacyButtonText()
{
    const std::string key = ConsentRulesApply() ? CONSENT_MANAGEMENT : PRIVACY_POLICY;
    ZRCore::LocalisationAccess* text = ZRCore::Umbrella::Localisation();
    // With no localisation the key itself is shown.
    return text != nullptr ? text->GetLocalisedString(key) : key;
}

void GDPRManager::OnPrivacyButtonClicked()
{
    // Tested again at the click, so the action follows the current settings even if the button
    // text was fetched earlier.
    if (ConsentRulesApply()) {
        ShowConsentForm();
        return;
    }
    const auto gdpr = GdprSection();
    const std::string link = gdpr && gdpr->PrivacyPolicyLink ? *gdpr->PrivacyPolicyLink : std::string();
    if (link.empty()) {
        Engine::UrlOpener::Open(link); // refused and logged: there is no page to show
    } else {
        ZRCore::OpenLink(link);
    }
}

void GDPRManager::ShowConsentForm()
{
    if (m_googleUmpManager) {
        m_googleUmpManager->ShowConsentForm();
    }
}

void GDPRManager::RevokeConsent(const std::string& consentId)
{
    if (ZRCore::CoreAccess* core = ZRCore::Umbrella::Core()) {
        // Any record can be withdrawn, but m_consentGiven is read back from the VERSION record, so
        // only withdrawing that one changes it.
        core->SetBool(BucketGDPR::AGREED, false, SubKey(consentId));
        core->SetLong(BucketGDPR::TIME_AGREED, 0, SubKey(consentId));
        core->SaveBucketData();
        // A withdrawal stops tracking at once.
        m_consentGiven = core->GetBool(BucketGDPR::AGREED, false, SubKey(VERSION));
    }
    UpdateConsent();
}

} // namespace ZRGDPR::GDPR
