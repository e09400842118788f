#pragma once

#include "core/savedata/save_data_manager.h"
#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <cstdint>
#include <string>

namespace ZRAnalytics::Analytics {
class BaseSchema;
}

namespace ZRCore {

namespace Utils {
class DeviceSettingsManager;
}

class ServerInterface;

/// The back-end client behind a plug-in, which the server manager starts and relays pause and quit to.
class IServer {
public:
    virtual ~IServer() = default;
    virtual void Initialise(ServerInterface& serverInterface, Utils::DeviceSettingsManager* deviceSettings) = 0;
    virtual void DoOnApplicationPause(bool isPaused) = 0;
    virtual void DoOnApplicationQuit() = 0;
};

/// A back end plugged into the core: a component on the boot object that hands over its client, answers the
/// player's ids and brings its own save buckets. Every answer but the client has a neutral default.
class ServerInterface : public Engine::Component {
public:
    /// Concrete plug-ins call this from their Describe, to read the flag below from data.
    template <class T>
    static void DescribeBase(Engine::Schema<T>& schema)
    {
        schema.Field("m_handlePlayer", &T::m_handlePlayer);
    }

    /// The first plug-in of the bootstrap's list with this set answers the player's ids.
    bool HandlePlayer() const { return m_handlePlayer; }
    void SetHandlePlayer(bool handlePlayer) { m_handlePlayer = handlePlayer; }

    virtual IServer& GetServer() = 0;
    virtual std::string GetPlayerID() { return {}; }
    virtual std::string GetGameSegmentId() { return {}; }
    virtual std::string GetInstallID() { return {}; }
    virtual std::string GetPlatformID() { return {}; }
    virtual std::string GetPlayerGeoLocation() { return {}; }
    virtual bool GetIsLiveEnvironment() { return false; }
    virtual bool HasPlayer() { return false; }
    /// `timeStamp` in milliseconds since the Unix epoch.
    virtual void UpdateGDPRConsentRecord(const std::string& /*consentId*/, bool /*agreed*/, std::int64_t /*timeStamp*/)
    {
    }
    /// A new list of new buckets on every call.
    virtual SaveData::SaveDataManager::BucketList GetServerBuckets() { return {}; }
    /// May add the plug-in's own keys to every analytics event before it is logged.
    virtual void AddCustomAnalyticsParams(ZRAnalytics::Analytics::BaseSchema& /*event*/) {}

protected:
    bool m_handlePlayer = false;
};

} // namespace ZRCore
