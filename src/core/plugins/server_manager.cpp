/*
 * Starts each back-end client as its plug-in is registered, then relays pause and quit to the kept
 * clients in that order. It stores bare pointers, so the clients must outlive these relays.
 */
#include "core/plugins/server_manager.h"

#include "core/plugins/server_interface.h"

namespace ZRCore {

void ServerManager::RegisterServerInterface(ServerInterface& serverInterface,
                                            Utils::DeviceSettingsManager* deviceSettings)
{
    IServer& server = serverInterface.GetServer();
    server.Initialise(serverInterface, deviceSettings);
    // Kept after Initialise returns, so a client that throws while starting gets no pause or quit.
    m_servers.push_back(&server);
}

void ServerManager::DoOnApplicationPause(bool paused)
{
    for (IServer* server : m_servers) {
        server->DoOnApplicationPause(paused);
    }
}

void ServerManager::DoOnApplicationQuit()
{
    for (IServer* server : m_servers) {
        server->DoOnApplicationQuit();
    }
}

} // namespace ZRCore
