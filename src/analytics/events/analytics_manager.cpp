/*
 * Takes events from game code and hands them to the registered providers. Initialize comes first:
 * it makes the session ids, registers the providers and then logs the install event. Instant
 * events go straight to LogEvent; open events wait in one of two maps, by class name or by integer
 * key, until a close or a flush passes them on. Pause, resume and quit drive the session times,
 * the flush and the wait for delivery. The session ids and times are static, so they outlast a
 * single hub.
 */
#include "analytics/events/analytics_manager.h"

#include "analytics/events/analytics_context.h"
#include "analytics/events/event_validator.h"
#include "analytics/events/providers.h"
#include "analytics/events/schemas.h"
#include "core/facade/core_access.h"
#include "core/facade/game_settings_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "core/logging/shared_systems.h"
#include "core/plugins/prototype_config.h"
#include "core/plugins/server_interface.h"
#include "core/savedata/buckets.h"
#include "core/time/time_utils.h"
#include "core/utils/digests.h"
#include "engine/scene/world.h"
#include "settings/game_settings.h"

#include <exception>
#include <random>

namespace ZRAnalytics::Analytics {

using ZRCore::Debugging::Debugger;
using ZRCore::Debugging::SharedSystems::Systems;
using ZRCore::SaveData::BucketAnalytics;
using ZRCore::Utils::TimeUtils;

namespace {

AnalyticsManager* s_instance = nullptr;
std::optional<std::string> s_ostrelAppId;
const Engine::WorldReset s_reset([] {
    s_instance = nullptr;
    s_ostrelAppId.reset();
});

/// The engine's own analytics session: one 64-bit number per process.
const std::string& EngineSessionNumber()
{
    // One draw fills the upper 32 bits and the other the lower: an upper draw of 1 and a lower
    // draw of 5 give 4294967301. The static keeps the number the same for later calls.
    static const std::string s_number = std::to_string(std::random_device{}() * 4294967296ULL + std::random_device{}());
    return s_number;
}

} // namespace

ZRCore::Json::Table AnalyticsDataPacketManager::GetHashTableFromKey(const std::string& key)
{
    ZRCore::Json::Table table;
    const auto found = s_packets.find(key);
    if (found != s_packets.end()) {
        found->second->FillHashTable(table);
    }
    return table;
}

ZRCore::Json::Table AnalyticsDataPacketManager::GetHashTableFromKeys(const std::vector<std::string>& keys)
{
    ZRCore::Json::Table table;
    for (const std::string& key : keys) {
        const auto found = s_packets.find(key);
        if (found != s_packets.end()) {
            // The packets fill one shared table in the order of the keys; an unknown key adds
            // nothing.
            found->second->FillHashTable(table);
        }
    }
    return table;
}

ZRCore::Json::Table AnalyticsDataPacketManager::GetFullHashTable()
{
    ZRCore::Json::Table table;
    for (auto& [key, packet] : s_packets) {
        packet->FillHashTable(table);
    }
    return table;
}

AnalyticsManager::AnalyticsManager(EventValidator* validator) : m_validator(validator)
{
    // The first hub keeps the slot; one built while it is still set works, but Instance() does not
    // return it.
    if (s_instance == nullptr) {
        s_instance = this;
    }
}

AnalyticsManager::~AnalyticsManager()
{
    // A hub that does not hold the slot leaves it alone, so destroying a second hub keeps
    // Instance() on the first.
    if (s_instance == this) {
        s_instance = nullptr;
    }
    if (m_debugObject) {
        Engine::GameObject::Destroy(m_debugObject.Get());
    }
}

AnalyticsManager* AnalyticsManager::Instance()
{
    return s_instance;
}

void AnalyticsManager::LogLine(const std::string& line)
{
    Debugger::Log(line, Systems::ANALYTICS_V2);
}

void AnalyticsManager::ErrorLine(const std::string& line)
{
    Debugger::Error(line);
}

void AnalyticsManager::Initialize(std::vector<ZRCore::ServerInterface*> serverInterfaces, BaseProvider* provider,
                                  const std::string* /*userId*/, const ZRCore::Interface::PrototypeConfig* config)
{
    for (ZRCore::ServerInterface* server : serverInterfaces) {
        if (server != nullptr) {
            m_serverInterfaces.emplace_back(server);
        }
    }
    s_ostrelAppId = config != nullptr ? std::optional<std::string>(config->ostrelAppID) : std::nullopt;
    // Must come before the first event is built, because BaseSchema copies both session ids in its
    // constructor and stores nothing for an empty one.
    TryGenerateNewSessionID(false);

    Engine::GameObject* debugObject = Engine::GameObject::Create("DebugAnalyticsProvider");
    debugObject->DontDestroyOnLoad();
    m_debugObject = debugObject;
    // Registration order is delivery order, so the debug provider gets each event ahead of the
    // provider passed in.
    RegisterProvider(debugObject->AddComponent<DebugAnalyticsProvider>());
    if (provider != nullptr) {
        RegisterProvider(provider);
    }

    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    // Comes after the registrations, since LogEvent reaches just the providers already in the
    // list. The saved flag keeps later starts from logging the event again; with no core to read
    // or keep that flag, the event is not logged.
    if (core != nullptr && !core->GetBool(BucketAnalytics::SENT_PLAYER_INSTALL_EVENT, false)) {
        PlayerInstallSchema install;
        AddInstantEvent(&install);
        core->SetBool(BucketAnalytics::SENT_PLAYER_INSTALL_EVENT, true);
    }
}

void AnalyticsManager::RegisterProvider(BaseProvider* provider)
{
    // A provider already destroyed would never receive anything.
    if (provider == nullptr || !provider->IsAlive()) {
        return;
    }
    LogLine("Register Analytic Provider: " + ZRCore::Utils::FullTypeName(typeid(*provider)));
    m_providersList.emplace_back(provider);
}

void AnalyticsManager::TryGenerateNewSessionID(bool fromPause)
{
    const std::int64_t now = TimeUtils::GetEpochTimeMills();
    // The session goes on only if it has an id, its times were set, its end is not before its
    // start, and the gap is under 120001 ms. With a start at 1000 and a pause at 61000, a resume
    // at 181000 (gap 120000) keeps the id, while one at 181001 makes a new one.
    const bool keep = !SESSION_ID.empty() && !(PREVIOUS_SESSION_START_TIME == 0 && PREVIOUS_SESSION_END_TIME == 0) &&
                      PREVIOUS_SESSION_END_TIME >= PREVIOUS_SESSION_START_TIME &&
                      now - PREVIOUS_SESSION_END_TIME < SESSION_CONTINUE_MS;
    if (!keep) {
        SESSION_ID = ZRCore::Utils::Encryption::CalculateMD5Hash(AnalyticsContext::VendorId() + std::to_string(now));
    }
    PREVIOUS_SESSION_START_TIME = now;
    // A resume leaves the old end time in place, behind the new start, until the next pause writes
    // it. A second resume with no pause between them therefore fails the end-before-start check
    // and begins a new session.
    if (!fromPause) {
        PREVIOUS_SESSION_END_TIME = now;
    }
    ENGINE_SESSION_ID = EngineSessionNumber();
}

void AnalyticsManager::LogEvent(BaseSchema& event)
{
    // The server interfaces add their parameters before a provider sees the event. The providers
    // then receive the same object in turn, not copies, so a value set by one is visible to the
    // next.
    for (const Engine::Ref<ZRCore::ServerInterface>& server : m_serverInterfaces) {
        if (server) {
            server->AddCustomAnalyticsParams(event);
        }
    }
    LogLine("Log event: " + event.GetEventName());
    ForEachProvider([&event](BaseProvider& provider) { provider.LogEvent(event); });
}

void AnalyticsManager::AddInstantEvent(BaseSchema* event)
{
    // The event is borrowed for the length of the call; ownership stays with the caller.
    if (event == nullptr) {
        ErrorLine("AddInstantEvent() null event");
        return;
    }
    LogEvent(*event);
}

void AnalyticsManager::AddOpenEvent(std::unique_ptr<OpenSchema> event)
{
    if (!event) {
        ErrorLine("AddOpenEvent() null event");
        return;
    }
    event->SetAsNewInstance();
    const BaseSchema& schema = *event;
    // typeid on a reference to a polymorphic object yields the concrete class, so the map key
    // names the derived event and not OpenSchema.
    const std::string name = ZRCore::Utils::FullTypeName(typeid(schema));
    // One event per class can be open here. A second is refused and destroyed along with the
    // parameter, while the first stays open.
    if (m_openSchemas.contains(name)) {
        ErrorLine("AddOpenEvent() open schemas already contain a schema of type " + name);
        return;
    }
    LogLine("AddOpenEvent(): " + name);
    m_openSchemas.emplace(name, std::move(event));
}

bool AnalyticsManager::DebugModeOn()
{
    const auto settings = ZRCore::GameSettingsAccess::Current();
    if (!settings || !settings->Analytics) {
        ErrorLine("Could not add debug analytic because game settings were not found");
        return false;
    }
    return settings->Analytics->DebugMode;
}

void AnalyticsManager::AddOpenDebugEvent(std::unique_ptr<OpenSchema> event)
{
    // With debug mode off the event is destroyed here without being logged; the keyed variant
    // reports the same case by returning -1.
    if (DebugModeOn()) {
        AddOpenEvent(std::move(event));
    }
}

int AnalyticsManager::AddOpenEventWithKey(std::unique_ptr<OpenSchema> event)
{
    if (!event) {
        ErrorLine("AddOpenEventWithKey() null event");
        return -1;
    }
    event->SetAsNewInstance();
    // GetOpenOrJoinEventWithKey stores events under keys the caller picks, so the next index may
    // already be taken. Otherwise keys count up from 0, and a closed key is not handed out again
    // by this counter.
    if (m_openKeySchemas.contains(m_openSchemaKeyIndex)) {
        ErrorLine("AddOpenEventWithKey() m_openKeySchemas already contain a key of index: " +
                  std::to_string(m_openSchemaKeyIndex));
        return -1;
    }
    const BaseSchema& schema = *event;
    LogLine("AddOpenEventWithKey(): " + ZRCore::Utils::FullTypeName(typeid(schema)));
    const int key = m_openSchemaKeyIndex++;
    m_openKeySchemas.emplace(key, std::move(event));
    return key;
}

int AnalyticsManager::AddOpenDebugEventWithKey(std::unique_ptr<OpenSchema> event)
{
    return DebugModeOn() ? AddOpenEventWithKey(std::move(event)) : -1;
}

OpenSchema* AnalyticsManager::FindOpenEventWithKey(int key) const
{
    const auto found = m_openKeySchemas.find(key);
    return found != m_openKeySchemas.end() ? found->second.get() : nullptr;
}

void AnalyticsManager::CloseByName(const std::string& name)
{
    const auto found = m_openSchemas.find(name);
    if (found == m_openSchemas.end()) {
        return;
    }
    LogLine("CloseOpenEvent(): " + name);
    // The event leaves the map before it is logged, so a provider that opens or closes the same
    // class during delivery finds the slot free and cannot touch this event. It is destroyed on
    // return, after the providers have had it.
    std::unique_ptr<OpenSchema> event = std::move(found->second);
    m_openSchemas.erase(found);
    LogEvent(*event);
}

void AnalyticsManager::CloseAnyOpenEvents()
{
    // Moving the map into a local keeps the loop valid if a provider opens events during delivery;
    // those land in the member map and stay open. The clear is needed because a moved-from map has
    // no guaranteed content.
    std::map<std::string, std::unique_ptr<OpenSchema>> byClass = std::move(m_openSchemas);
    m_openSchemas.clear();
    for (auto& [name, event] : byClass) {
        LogLine("CloseAnyOpenEvents() openEvent: " + name);
        LogEvent(*event);
    }
    // Taken only after the class events have gone out, so a keyed event opened during that first
    // loop is still delivered in this pass, in ascending key order.
    std::map<int, std::unique_ptr<OpenSchema>> byKey = std::move(m_openKeySchemas);
    m_openKeySchemas.clear();
    for (auto& [key, event] : byKey) {
        LogLine("CloseAnyOpenEvents() openKeyEvent: " + std::to_string(key));
        LogEvent(*event);
    }
}

void AnalyticsManager::FlushSession()
{
    // The mutex is recursive, so a provider that calls FlushSession from within a flush on the
    // same thread does not deadlock.
    std::lock_guard lock(m_flushSessionLock);
    LogLine("Flush session");
    // Closing comes first, so that the open events are already with the providers when they are
    // told to flush.
    CloseAnyOpenEvents();
    ForEachProvider([](BaseProvider& provider) { provider.FlushSession(); });
}

void AnalyticsManager::DoOnApplicationPause(bool paused)
{
    LogLine(std::string("DoOnApplicationPause: ") + (paused ? "True" : "False"));
    if (paused) {
        // The end time is what the next resume measures its gap from. The ENDED event is logged
        // before the flush so that it goes out with it, and the wait comes last because it covers
        // only what has been flushed.
        PREVIOUS_SESSION_END_TIME = TimeUtils::GetEpochTimeMills();
        SessionSchema ended(SessionSchema::State::ENDED);
        LogEvent(ended);
        FlushSession();
        AwaitDelivery();
    } else {
        // Runs before the STARTED event is built, so that the event carries the id of the
        // continued or new session.
        TryGenerateNewSessionID(true);
        SessionSchema started(SessionSchema::State::STARTED);
        LogEvent(started);
    }
}

void AnalyticsManager::DoOnApplicationQuit()
{
    LogLine("DoOnApplicationQuit");
    FlushSession();
    AwaitDelivery();
    // The validator is cleaned up last, once the open events have been logged and delivery has
    // been awaited.
    if (m_validator != nullptr) {
        m_validator->Cleanup();
    }
}

void AnalyticsManager::ForEachProvider(const std::function<void(BaseProvider&)>& work)
{
    // Over a copy, since a provider may add or remove providers; one that throws does not keep the others from it.
    for (const Engine::Ref<BaseProvider>& provider : std::vector<Engine::Ref<BaseProvider>>(m_providersList)) {
        if (!provider) {
            continue;
        }
        // Only exceptions derived from std::exception are caught and logged; anything else leaves
        // the loop and reaches the caller.
        try {
            work(*provider);
        } catch (const std::exception& error) {
            ErrorLine(error.what());
        }
    }
}

void AnalyticsManager::AwaitDelivery()
{
    ForEachProvider([](BaseProvider& provider) { provider.AwaitDelivery(); });
}

void AnalyticsManager::AppSuspendHasBegun(bool suspend)
{
    for (const Engine::Ref<BaseProvider>& provider : m_providersList) {
        if (!provider) {
            continue;
        }
        try {
            provider->AppSuspendHasBegun(suspend);
        } catch (const std::exception& error) {
            ErrorLine(error.what());
        }
    }
}

const std::string* AnalyticsManager::GetOstrelAppID()
{
    // Null means no config was given; a config with an empty id yields a pointer to an empty
    // string. The pointer refers to the static itself, so it must not be kept across another
    // Initialize or a world reset.
    return s_ostrelAppId ? &*s_ostrelAppId : nullptr;
}

} // namespace ZRAnalytics::Analytics
