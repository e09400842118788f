#pragma once

#include "analytics/events/base_schema.h"
#include "core/singletons/type_name.h"
#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ZRCore {
class ServerInterface;
}
namespace ZRCore::Interface {
class PrototypeConfig;
}

namespace ZRAnalytics::Analytics {

class EventValidator;

/// The contract of a delivery provider: it takes finished events, delivers what is pending on a flush, and may
/// hold back while the app is suspended.
class BaseProvider : public Engine::Component {
public:
    virtual void StartSession() = 0;
    virtual void FlushSession() = 0;
    virtual void LogEventInternal(BaseSchema& event) = 0;
    virtual void ProductPurchasedInternal(double /*price*/, const std::string& /*currencyCode*/,
                                          const std::string& /*productCode*/, const std::string& /*transactionID*/,
                                          const std::string& /*receipt*/)
    {
    }
    virtual void AppSuspendHasBegun(bool /*suspend*/) {}
    /// Returns once everything flushed so far has left the provider's hands; the hub asks for it when the app pauses
    /// or quits, before the services that keep what is still unsent are told.
    virtual void AwaitDelivery() {}

    void LogEvent(BaseSchema& event) { LogEventInternal(event); }
    void ProductPurchased(double price, const std::string& currencyCode, const std::string& productCode,
                          const std::string& transactionID, const std::string& receipt)
    {
        ProductPurchasedInternal(price, currencyCode, productCode, transactionID, receipt);
    }
};

/// A named bundle of extra event data that game code may add.
class AnalyticsDataPacketBase {
public:
    virtual ~AnalyticsDataPacketBase() = default;
    virtual void FillHashTable(ZRCore::Json::Table& table) = 0;
    virtual std::string HashtableKey() = 0;
    virtual void ResetValues() = 0;
};

/// The registry of data packets, by the packet type's full name.
class AnalyticsDataPacketManager final {
public:
    template <class T>
    static T& GetPacket()
    {
        auto& slot = s_packets[ZRCore::Utils::FullTypeName<T>()];
        if (!slot) {
            auto packet = std::make_unique<T>();
            packet->ResetValues();
            slot = std::move(packet);
        }
        return static_cast<T&>(*slot);
    }
    template <class T>
    static void ResetPacket()
    {
        GetPacket<T>().ResetValues();
    }
    static ZRCore::Json::Table GetHashTableFromKey(const std::string& key);
    static ZRCore::Json::Table GetHashTableFromKeys(const std::vector<std::string>& keys);
    static ZRCore::Json::Table GetFullHashTable();

private:
    static inline std::map<std::string, std::unique_ptr<AnalyticsDataPacketBase>> s_packets;
    // The packets of this world's analytics.
    static inline const Engine::WorldReset s_reset{[] { s_packets.clear(); }};
};

/// The one analytics hub of the process: it owns the session identity, keeps the open events, hands every finished
/// event to the providers in registration order, flushes on pause, quit and request, and passes the suspend state
/// on. Main thread only; a flush also holds a lock of its own.
class AnalyticsManager final {
public:
    static constexpr const char* PREF_RECORDANALYTICS = "prefs_recordAnalytics";
    /// A gap of up to two minutes between pause and resume continues the session.
    static constexpr std::int64_t SESSION_CONTINUE_MS = 120001;

    static inline std::string SESSION_ID;
    static inline std::string ENGINE_SESSION_ID;
    static inline std::int64_t PREVIOUS_SESSION_START_TIME = 0;
    static inline std::int64_t PREVIOUS_SESSION_END_TIME = 0;

    explicit AnalyticsManager(EventValidator* validator = nullptr);
    ~AnalyticsManager();
    AnalyticsManager(const AnalyticsManager&) = delete;
    AnalyticsManager& operator=(const AnalyticsManager&) = delete;

    /// The live hub, or none.
    static AnalyticsManager* Instance();
    EventValidator* GetValidator() const { return m_validator; }

    void Initialize(std::vector<ZRCore::ServerInterface*> serverInterfaces, BaseProvider* provider,
                    const std::string* userId = nullptr, const ZRCore::Interface::PrototypeConfig* config = nullptr);
    void RegisterProvider(BaseProvider* provider);

    void AddInstantEvent(BaseSchema* event);
    void AddOpenEvent(std::unique_ptr<OpenSchema> event);
    void AddOpenDebugEvent(std::unique_ptr<OpenSchema> event);
    int AddOpenEventWithKey(std::unique_ptr<OpenSchema> event);
    int AddOpenDebugEventWithKey(std::unique_ptr<OpenSchema> event);

    template <class T>
    T& GetOpenOrJoinEvent()
    {
        const std::string& name = ZRCore::Utils::FullTypeName<T>();
        auto found = m_openSchemas.find(name);
        if (found == m_openSchemas.end()) {
            LogLine("GetOpenOrJoinEvent() creating new event. type: " + name);
            found = m_openSchemas.emplace(name, std::make_unique<T>()).first;
        }
        return static_cast<T&>(*found->second);
    }
    template <class T>
    T& GetOpenOrJoinEventWithKey(int key)
    {
        const std::string& name = ZRCore::Utils::FullTypeName<T>();
        auto found = m_openKeySchemas.find(key);
        if (found != m_openKeySchemas.end()) {
            if (T* same = dynamic_cast<T*>(found->second.get())) {
                return *same;
            }
            ErrorLine("GetOpenOrJoinEventWithKey() a different event type exists with the same key, overriding!");
            found->second = std::make_unique<T>();
            return static_cast<T&>(*found->second);
        }
        LogLine("GetOpenOrJoinEventWithKey(): creating new join event. type: " + name);
        return static_cast<T&>(*m_openKeySchemas.emplace(key, std::make_unique<T>()).first->second);
    }
    template <class T>
    void CloseOpenEvent()
    {
        CloseByName(ZRCore::Utils::FullTypeName<T>());
    }
    template <class T>
    void CloseOpenEventWithKey(int key)
    {
        LogLine("CloseOpenEventWithKey() key: " + std::to_string(key));
        const auto found = m_openKeySchemas.find(key);
        if (found == m_openKeySchemas.end() || dynamic_cast<T*>(found->second.get()) == nullptr) {
            return;
        }
        LogLine("CloseOpenEventWithKey() type: " + ZRCore::Utils::FullTypeName<T>() +
                ", with key: " + std::to_string(key));
        std::unique_ptr<OpenSchema> event = std::move(found->second);
        m_openKeySchemas.erase(found);
        LogEvent(*event);
    }
    /// The open event of class T or under a key, or none.
    template <class T>
    T* FindOpenEvent() const
    {
        const auto found = m_openSchemas.find(ZRCore::Utils::FullTypeName<T>());
        return found != m_openSchemas.end() ? static_cast<T*>(found->second.get()) : nullptr;
    }
    OpenSchema* FindOpenEventWithKey(int key) const;

    void FlushSession();
    void DoOnApplicationPause(bool paused);
    void DoOnApplicationQuit();
    void AppSuspendHasBegun(bool suspend);

    static const std::string& GetGameSessionID() { return SESSION_ID; }
    static const std::string& GetEngineSessionID() { return ENGINE_SESSION_ID; }
    static const std::string* GetOstrelAppID();

    const std::vector<Engine::Ref<BaseProvider>>& GetProviders() const { return m_providersList; }

private:
    void TryGenerateNewSessionID(bool fromPause);
    void LogEvent(BaseSchema& event);
    void CloseByName(const std::string& name);
    void CloseAnyOpenEvents();
    void AwaitDelivery();
    /// Runs `work` on every provider, logging what one throws.
    void ForEachProvider(const std::function<void(BaseProvider&)>& work);
    bool DebugModeOn();
    static void LogLine(const std::string& line);
    static void ErrorLine(const std::string& line);

    std::vector<Engine::Ref<BaseProvider>> m_providersList;
    // Ordered by class name, so that a flush delivers open events in a fixed order.
    std::map<std::string, std::unique_ptr<OpenSchema>> m_openSchemas;
    std::map<int, std::unique_ptr<OpenSchema>> m_openKeySchemas;
    int m_openSchemaKeyIndex = 0;
    std::recursive_mutex m_flushSessionLock;
    std::vector<Engine::Ref<ZRCore::ServerInterface>> m_serverInterfaces;
    EventValidator* m_validator;
    Engine::Ref<Engine::GameObject> m_debugObject;
};

} // namespace ZRAnalytics::Analytics
