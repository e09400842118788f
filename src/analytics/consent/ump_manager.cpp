/*
 * Takes the player from a consent request to a recorded answer through a chain of SDK callbacks:
 * refresh the consent information, load the form, and show it when consent is required. A
 * dismissal is saved, sent to the given servers and reported as a popup event, and then the form
 * is loaded again for later use. A pending m_callback marks a request still waiting for its end,
 * which is how a first load is told from a reload. Each SDK callback checks that the manager still
 * exists before touching it.
 */
#include "analytics/consent/ump_manager.h"

#include "analytics/events/analytics_manager.h"
#include "analytics/events/schemas.h"
#include "core/facade/core_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "core/logging/shared_systems.h"
#include "core/plugins/server_interface.h"
#include "core/savedata/buckets.h"
#include "core/threading/actions_dispatcher.h"
#include "core/time/time_utils.h"
#include "platform/consent_form.h"

namespace ZRGDPR::GDPR {

using ZRCore::Debugging::Debugger;
using ZRCore::Debugging::SharedSystems::Systems;
using ZRCore::SaveData::BucketGDPR;
using ZRCore::SaveData::SubKey;

namespace {

void LogError(const Platform::ConsentForm::Error& error)
{
    Debugger::Error("Google GDPR :: Code: " + std::to_string(error.code) + " - Message: " + error.message);
}

} // namespace

UmpManager::UmpManager() = default;
UmpManager::~UmpManager() = default;

bool UmpManager::IsAgreed(const std::string& consent)
{
    // "01" counts as a yes because one purpose is granted, while "00", "1" and "" all count as a
    // no.
    return consent.size() > 1 && consent.find('1') != std::string::npos;
}

void UmpManager::RequestConsentForm(std::function<void()> callback,
                                    std::vector<ZRCore::ServerInterface*> serverInterfaces)
{
    m_callback = std::move(callback);
    m_serverInterfaces = std::move(serverInterfaces);
    Platform::ConsentForm* sdk = Platform::GetConsentForm();
    if (sdk == nullptr) {
        Finish();
        return;
    }
    // The callback holds only a weak pointer, so it does not keep the manager alive. Once the
    // manager is destroyed the lock fails and the captured this is never used.
    std::weak_ptr<bool> alive = m_alive;
    sdk->RequestConsentInfoUpdate([this, alive](const std::optional<Platform::ConsentForm::Error>& error) {
        if (!alive.lock()) {
            return;
        }
        if (error) {
            LogError(*error);
        }
        OnConsentInfoUpdated(error.has_value());
    });
}

void UmpManager::OnConsentInfoUpdated(bool failed)
{
    Platform::ConsentForm* sdk = Platform::GetConsentForm();
    if (failed || sdk == nullptr || !sdk->IsConsentFormAvailable()) {
        Finish();
        return;
    }
    LoadForm();
}

void UmpManager::LoadForm()
{
    Platform::ConsentForm* sdk = Platform::GetConsentForm();
    if (sdk == nullptr) {
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    sdk->LoadForm([this, alive](const std::optional<Platform::ConsentForm::Error>& error) {
        if (!alive.lock()) {
            return;
        }
        Platform::ConsentForm* form = Platform::GetConsentForm();
        if (error || form == nullptr) {
            if (error) {
                LogError(*error);
            }
            Finish();
            return;
        }
        m_consentFormLoaded = true;
        // Without a pending callback the load only marks the form as ready, so it neither resets
        // the stored answer nor opens the form.
        if (!m_callback) {
            return; // loaded again after an answer, for the privacy button
        }
        if (form->GetConsentStatus() == Platform::ConsentForm::Status::Required) {
            if (ZRCore::CoreAccess* core = ZRCore::Umbrella::Core()) {
                // The record says no while the question is open; only a dismissal can turn it into
                // a yes.
                core->SetBool(BucketGDPR::AGREED, false, SubKey(VERSION));
            }
            ShowConsentForm();
        } else {
            Finish();
        }
    });
}

bool UmpManager::IsConsentFormAvailable() const
{
    Platform::ConsentForm* sdk = Platform::GetConsentForm();
    return sdk != nullptr && sdk->IsConsentFormAvailable();
}

void UmpManager::ShowConsentForm()
{
    Platform::ConsentForm* sdk = Platform::GetConsentForm();
    if (!m_consentFormLoaded || sdk == nullptr) {
        Debugger::Error("Google GDPR :: Consent Form is null, we will not be showing a form");
        return;
    }
    // One load serves one showing, so a second call before the next load ends in the error above.
    m_consentFormLoaded = false;
    std::weak_ptr<bool> alive = m_alive;
    sdk->ShowForm([this, alive](const std::optional<Platform::ConsentForm::Error>& error) {
        // The dismissal may come on another thread: everything below runs on the main thread.
        auto handle = [this, alive, error] {
            if (!alive.lock()) {
                return;
            }
            Debugger::Log("OnFormDismissed()", Systems::GDPR);
            if (error) {
                LogError(*error);
                Finish();
                return;
            }
            OnFormDismissed();
        };
        if (ZRCore::Utils::ActionsDispatcher* dispatcher = ZRCore::Utils::ActionsDispatcher::Instance()) {
            dispatcher->RunOnMainThread(handle);
        } else {
            handle();
        }
    });
}

void UmpManager::OnFormDismissed()
{
    const bool agreed = IsAgreed(GetConsentResult());
    const std::int64_t now = ZRCore::Utils::TimeUtils::GetEpochTimeMills();
    if (ZRCore::CoreAccess* core = ZRCore::Umbrella::Core()) {
        core->SetBool(BucketGDPR::AGREED, agreed, SubKey(VERSION));
        core->SetLong(BucketGDPR::TIME_AGREED, now, SubKey(VERSION));
        core->SaveBucketData();
    }
    // The list is kept after the request, so an answer given later through ShowConsentForm reaches
    // the same servers. The pointers are not owned and must stay valid that long.
    for (ZRCore::ServerInterface* server : m_serverInterfaces) {
        if (server != nullptr) {
            server->UpdateGDPRConsentRecord(VERSION, agreed, now);
        }
    }
    if (ZRAnalytics::Analytics::AnalyticsManager* hub = ZRAnalytics::Analytics::AnalyticsManager::Instance()) {
        const int key =
            hub->AddOpenEventWithKey(std::make_unique<ZRAnalytics::Analytics::PlayerPopupSchema>(POPUP_TYPE));
        if (auto* popup = dynamic_cast<ZRAnalytics::Analytics::PlayerPopupSchema*>(hub->FindOpenEventWithKey(key))) {
            popup->SetCloseType(agreed ? "Agree" : "No Thanks");
        }
        hub->CloseOpenEventWithKey<ZRAnalytics::Analytics::PlayerPopupSchema>(key);
    }
    if (m_onAnswered) {
        m_onAnswered();
    }
    // Finish must come before LoadForm: it empties m_callback, and the reload would otherwise be
    // treated as a first load and could ask again.
    Finish();
    LoadForm();
}

void UmpManager::Finish()
{
    // The callback is moved out first, so it runs at most once and may itself start a new request
    // without that request's callback being cleared here.
    std::function<void()> callback = std::move(m_callback);
    m_callback = nullptr;
    if (callback) {
        callback();
    }
}

std::string UmpManager::GetConsentResult() const
{
    Platform::ConsentForm* sdk = Platform::GetConsentForm();
    return sdk != nullptr ? sdk->GetPurposeConsents() : std::string();
}

} // namespace ZRGDPR::GDPR
