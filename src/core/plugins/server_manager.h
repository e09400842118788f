#pragma once

#include <vector>

namespace ZRCore {

namespace Utils {
class DeviceSettingsManager;
}

class IServer;
class ServerInterface;

/// Keeps the back-end clients in registration order and relays pause and quit to them.
class ServerManager final {
public:
    /// Starts the plug-in's client at once and keeps it. A client that fails to start stops the caller's loop.
    void RegisterServerInterface(ServerInterface& serverInterface, Utils::DeviceSettingsManager* deviceSettings);
    void DoOnApplicationPause(bool paused);
    void DoOnApplicationQuit();

    int GetServerCount() const { return static_cast<int>(m_servers.size()); }

private:
    std::vector<IServer*> m_servers;
};

} // namespace ZRCore
