/*
 * Puts up the loading screen, holds it while registered objects are still busy, then destroys it
 * and announces that once. The manager keeps a list of object addresses and looks at it again at
 * each unregistration, so the last one out closes the screen. The screen carries its own waiter
 * component, which registers at start and lets go when settings arrive or its timer runs out,
 * whichever is first. That waiter also reports the game as loaded, at once or after the splash if
 * analytics is not there yet.
 */
#include "services/gamecore/load_manager.h"

#include "analytics/events/analytics_manager.h"
#include "analytics/events/schemas.h"
#include "core/events/core_events.h"
#include "core/facade/analytics_access.h"
#include "core/facade/game_settings_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "core/time/time_utils.h"
#include "engine/scene/field_readers.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "services/core_services.h"
#include "services/gamecore/bank.h"
#include "services/localisation/text_manager.h"
#include "services/stats/use_stats_manager.h"
#include "settings/game_settings.h"
#include "settings/game_settings_events.h"

#include <algorithm>
#include <fmt/format.h>

namespace ZRGameCore::LoadGame {

using ZRCore::Debugging::Debugger;
using ZRCore::Debugging::SharedSystems::Systems;

void ZRLoadManager::Initialise(Interface::GameCoreInterface* configuration, Engine::Canvas* canvas)
{
    Debugger::Log("ZRLoadManager Initialise", Systems::LOADING);
    // Without a prefab or canvas there is no screen and no waiter, but the list still works:
    // CheckClosure skips the destroy and raises the closed event all the same.
    if (configuration == nullptr || !configuration->GetLoadingScreenPrefab() || canvas == nullptr) {
        return;
    }
    Engine::GameObject* screen = configuration->GetLoadingScreenPrefab()->Instantiate(&canvas->GetGameObject());
    // Last sibling, so that the screen is drawn over the canvas's other children.
    screen->SetAsLastSibling();
    screen->AddComponent<ZRLoadGameSettings>();
    m_loadScreen = screen;
}

void ZRLoadManager::AddObject(const void* object, const std::string& typeName)
{
    // Objects are told apart by address, and typeName serves the log alone. Adding the same object
    // twice keeps one entry, so one UnregisterObject call releases it.
    if (std::find(m_objectsRegistered.begin(), m_objectsRegistered.end(), object) == m_objectsRegistered.end()) {
        Debugger::Log("ZRLoadManager Added object to a list " + typeName, Systems::LOADING);
        m_objectsRegistered.push_back(object);
    }
}

void ZRLoadManager::UnregisterObject(const void* object, const std::string& typeName)
{
    const auto found = std::find(m_objectsRegistered.begin(), m_objectsRegistered.end(), object);
    if (found != m_objectsRegistered.end()) {
        Debugger::Log("ZRLoadManager Removed object from a list " + typeName, Systems::LOADING);
        m_objectsRegistered.erase(found);
    }
    // Runs even if the object was not in the list, so a call made while the list is empty also
    // finishes loading.
    CheckClosure();
}

void ZRLoadManager::CheckClosure()
{
    // The flag makes closing a one-time step: objects added after it still enter the list but
    // cannot bring the screen back or raise the event again.
    if (!m_objectsRegistered.empty() || m_loadingScreenFinished) {
        return;
    }
    Debugger::Log("ZRLoadManager all objects are unregistered, self destructing.", Systems::LOADING);
    if (m_loadScreen) {
        Engine::GameObject::Destroy(m_loadScreen.Get());
    }
    // Set before the event, so listeners see IsFinished() as true and one that unregisters an
    // object in its handler stops at the guard above.
    m_loadingScreenFinished = true;
    Events::ZRLoadEvents::SendLoadScreenClosedEvent();
}

void ZRLoadGameSettings::OnStart()
{
    Debugger::Log("ZRLoadGameSettings Started", Systems::LOADING);
    if (GameCoreAccess* section = ZRCore::Umbrella::GameCore()) {
        // Remembered in m_registered, so that Unregister gives back just a hold that was really
        // taken.
        section->RegisterObject(this, "ZRLoadGameSettings");
        m_registered = true;
    }
    // Registering and listening come before the wait is worked out, because reading the settings
    // view there can deliver cached settings at once and so run HandleSettingsUpdated inside this
    // method.
    Listen(ZRGameSettings::GameSettingsEvents::GameSettingsUpdated, &ZRLoadGameSettings::HandleSettingsUpdated);
    ZRCore::Stats::UseStatsManager* stats = ZRCore::CoreServices::GetUseStats();
    // Missing stats count as 0 boots and so get the long first-boot wait.
    const int boots = stats != nullptr ? stats->GetNumberOfBoots() : 0;
    const std::int64_t wait = boots < 2 ? TIME_WAIT_MS_FIRST_BOOT : WaitOnSubsequentBoots();
    // Milliseconds to seconds: 10000 becomes 10.0 and a settings value of 2500 becomes 2.5.
    m_timeRemaining = static_cast<float>(static_cast<double>(wait) / 1000.0);
    LoadingStartTime = ZRCore::Utils::TimeUtils::GetEpochTimeMills();
    m_started = true;
    Debugger::Log(fmt::format("ZRLoadGameSettings {} boot. Will wait {} second.", boots, m_timeRemaining),
                  Systems::LOADING);
}

std::int64_t ZRLoadGameSettings::WaitOnSubsequentBoots()
{
    // Reading the view asks the back end for settings and delivers the cached copy at once, so a returning player's
    // wait is the one the last settings set, not the default.
    const std::shared_ptr<const ZRGameSettings::GameSettings> view = ZRCore::GameSettingsAccess::Current();
    if (view && view->GameCore) {
        return view->GameCore->TimeoutOnSubsequentBoots;
    }
    return TIME_WAIT_MS_OTHER_BOOT;
}

void ZRLoadGameSettings::OnUpdate()
{
    if (!m_started || m_done) {
        return;
    }
    // A wait of 0 or less runs out on the first frame rather than never.
    if (m_timeRemaining > 0) {
        // A frame takes off at most 1/30 s, so a 2 s stall while loading costs the wait about
        // 0.033 s, and a 10 s wait lasts about 300 frames or more. Unscaled time keeps it
        // independent of the game's time scale.
        m_timeRemaining -= std::min(static_cast<float>(Engine::Time::GetUnscaledDeltaTime()), 1.0f / 30.0f);
        if (m_timeRemaining > 0) {
            return;
        }
    }
    m_timeRemaining = 0;
    // Set before the calls below, so the run-out is handled once and later frames return at the
    // top.
    m_done = true;
    Debugger::Log("ZRLoadGameSettings Time for wait has passed.", Systems::LOADING);
    SendGameLoadedEvent(false);
    OnTimerRunOut.Raise();
    // Comes last because giving up the hold may lead to the destruction of the screen this
    // component sits on.
    Unregister();
}

// Leaves the timer alone: if the component is still there when it runs out, OnTimerRunOut is
// raised as well, while the guards in SendGameLoadedEvent and Unregister make their second calls
// do nothing.
void ZRLoadGameSettings::HandleSettingsUpdated()
{
    Debugger::Log("ZRLoadGameSettings GameSettings Loaded.", Systems::LOADING);
    SendGameLoadedEvent(true);
    Unregister();
}

void ZRLoadGameSettings::SendGameLoadedEvent(bool settingsReceived)
{
    // The first caller decides the reported value: settings at 3 s send true, and the timer's
    // later false stops here. Without stats the flag stays clear, so a later call can still
    // report.
    if (ZRCore::CoreServices::GetUseStats() == nullptr || m_gameLoadedAnalyticSent) {
        return;
    }
    m_gameLoadedAnalyticSent = true;
    if (ZRCore::Umbrella::Analytics() != nullptr) {
        AddGameLoadedEvent(settingsReceived);
        return;
    }
    // Without analytics yet, the event waits for the splash to hand over (boots are read then).
    m_pendingSettingsReceived = settingsReceived;
    Listen(ZRCore::Events::CoreEvents::OnSplashScreenCompleted, &ZRLoadGameSettings::HandleSplashScreenCompleted);
}

void ZRLoadGameSettings::HandleSplashScreenCompleted(bool)
{
    // The splash event is one-shot: it clears its listeners once raised.
    AddGameLoadedEvent(m_pendingSettingsReceived);
}

// Fetches both services again because it may run long after SendGameLoadedEvent. If one is missing
// now, the event is dropped, as the sent flag is already set.
void ZRLoadGameSettings::AddGameLoadedEvent(bool settingsReceived)
{
    ZRCore::Stats::UseStatsManager* stats = ZRCore::CoreServices::GetUseStats();
    ZRCore::AnalyticsAccess* analytics = ZRCore::Umbrella::Analytics();
    if (stats == nullptr || analytics == nullptr) {
        return;
    }
    ZRAnalytics::Analytics::GameLoadedSchema event(stats->GetNumberOfBoots(), settingsReceived);
    analytics->AddEvent(&event);
}

void ZRLoadGameSettings::Unregister()
{
    if (!m_registered) {
        return;
    }
    // Cleared before the call out, so a second or nested Unregister does nothing.
    m_registered = false;
    Debugger::Log("ZRLoadGameSettings Unregistered Itself.", Systems::LOADING);
    if (GameCoreAccess* section = ZRCore::Umbrella::GameCore()) {
        section->UnregisterObject(this, "ZRLoadGameSettings");
    }
}

void ZRLoadGameSettings::OnDestroy()
{
    Debugger::Log("ZRLoadGameSettings Class Destroyed.", Systems::LOADING);
}

void ZRLoadScreen::Describe(Engine::Schema<ZRLoadScreen>& schema)
{
    schema.Field("m_loadingText", &ZRLoadScreen::m_loadingText);
}

// The text is looked up once, so this component does not follow a language change while the screen
// is up.
void ZRLoadScreen::OnStart()
{
    if (m_loadingText) {
        m_loadingText->SetText(ZRLocalisation::Localisation::TextManager::Localise("LoadingScreen.Loading"));
    }
}

} // namespace ZRGameCore::LoadGame
