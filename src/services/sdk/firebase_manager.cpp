#include "services/sdk/firebase_manager.h"

#include "core/events/core_events.h"
#include "core/facade/core_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "core/singletons/coroutine_helper.h"
#include "engine/threads/thread_pool.h"
#include "engine/time/time.h"
#include "monetisation/ads/ad_events.h"
#include "platform/crash_reporter.h"
#include "platform/services.h"
#include "services/gamecore/game_core_events.h"

#include <fmt/format.h>

namespace ZRCore::Firebase {

using Debugging::Debugger;

namespace {

Platform::CrashReporter* Reporter()
{
    return Platform::GetServices().crashReporter;
}

} // namespace

FirebaseManager::FirebaseManager()
{
    ZRAds::Ads::AdEvents::OnFullscreenAdStartedEvent.Subscribe(this, &FirebaseManager::HandleAdStarted);
    ZRGameCore::Events::GameCoreEvents::LevelCompleted.Subscribe(this, &FirebaseManager::HandleLevelCompleted);
    Start();
}

FirebaseManager::~FirebaseManager()
{
    ZRAds::Ads::AdEvents::OnFullscreenAdStartedEvent.Unsubscribe(this, &FirebaseManager::HandleAdStarted);
    ZRGameCore::Events::GameCoreEvents::LevelCompleted.Unsubscribe(this, &FirebaseManager::HandleLevelCompleted);
    Events::CoreEvents::PlayerUpdated.Unsubscribe(this, &FirebaseManager::HandlePlayerUpdated);
}

void FirebaseManager::Start()
{
    Platform::CrashReporter* reporter = Reporter();
    if (m_initialisationStarted || reporter == nullptr) {
        return;
    }
    m_initialisationStarted = true;
    std::weak_ptr<bool> alive = m_alive;
    reporter->CheckDependencies([this, alive](Platform::CrashReporter::Status status) {
        // The answer may come from any thread; the services are read on the main one.
        Engine::MainThread::Post([this, alive, status] {
            if (!alive.expired()) {
                OnDependencies(status == Platform::CrashReporter::Status::Available);
            }
        });
    });
}

void FirebaseManager::OnDependencies(bool available)
{
    if (!available) {
        Debugger::Error("Could not resolve all Firebase dependencies: Unavailable");
        return;
    }
    if (s_isInitialised) {
        return;
    }
    Platform::CrashReporter* reporter = Reporter();
    reporter->SetCollectionEnabled(true);
    CoreAccess* core = Umbrella::Core();
    if (core != nullptr && core->HasPlayer()) {
        reporter->SetUserId(core->GetPlayerID());
    } else {
        Events::CoreEvents::PlayerUpdated.Subscribe(this, &FirebaseManager::HandlePlayerUpdated);
    }
    s_isInitialised = true;
    // Every log line from here on goes to the reporter's log.
    Debugger::SetSink([](std::string_view line) { LogMessage(line); });
    RefreshKeys();
    if (Utils::CoroutineHelper* host = Utils::CoroutineHelper::Instance()) {
        host->Run(KeepTime(m_alive));
    }
}

Engine::Task FirebaseManager::KeepTime(std::weak_ptr<bool> alive)
{
    while (!alive.expired()) {
        if (Platform::CrashReporter* reporter = Reporter()) {
            reporter->SetCustomKey(TIME_SINCE_STARTUP, fmt::format("{:.1f}", Engine::Time::GetRealtimeSinceStartup()));
        }
        co_await Engine::WaitRealSeconds(1);
    }
}

void FirebaseManager::HandlePlayerUpdated()
{
    CoreAccess* core = Umbrella::Core();
    if (core != nullptr && core->HasPlayer() && Reporter() != nullptr) {
        Reporter()->SetUserId(core->GetPlayerID());
        Events::CoreEvents::PlayerUpdated.Unsubscribe(this, &FirebaseManager::HandlePlayerUpdated);
    }
}

void FirebaseManager::LogMessage(std::string_view message)
{
    if (s_isInitialised && Reporter() != nullptr) {
        Reporter()->Log(message);
    }
}

void FirebaseManager::LogException(std::string_view what)
{
    if (s_isInitialised && Reporter() != nullptr) {
        Reporter()->RecordException(what);
    }
}

void FirebaseManager::SetAdStatus(const std::string& adStatus)
{
    m_currentAdType = adStatus;
    RefreshKeys();
}

void FirebaseManager::DoOnApplicationPause(bool paused)
{
    m_isApplicationPaused = paused;
    RefreshKeys();
}

void FirebaseManager::RefreshKeys()
{
    Platform::CrashReporter* reporter = Reporter();
    if (!s_isInitialised || reporter == nullptr) {
        return;
    }
    reporter->SetCustomKey(TIME_SINCE_STARTUP, fmt::format("{:.1f}", Engine::Time::GetRealtimeSinceStartup()));
    reporter->SetCustomKey(CURRENT_AD_TYPE, m_currentAdType);
    reporter->SetCustomKey(APP_IN_BACKGROUND, m_isApplicationPaused ? "True" : "False");
}

void FirebaseManager::HandleAdStarted(const std::string&)
{
    SetAdStatus("Interstitial");
    LogMessage("Full-screen ad started.");
}

void FirebaseManager::HandleLevelCompleted()
{
    RefreshKeys();
    LogMessage("User completed a level");
}

} // namespace ZRCore::Firebase
