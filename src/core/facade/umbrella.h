#pragma once

#include <memory>

namespace ZRCore {

class CoreAccess;
class EventsQueue;
class MarketManager;
class ServerInterface;

namespace SaveData {
class SaveDataManager;
}

/// The one place through which every part reaches a service it does not own: one section per service, each set once
/// during start-up and never replaced. A section getter gives none before start-up has made the section. Each
/// service's section is declared in this folder and defined beside the service; a subsystem adds its section here
/// when its service comes into being. Main thread only.
class Umbrella final {
public:
    static CoreAccess* Core();

    /// Makes the core section unless it exists; the services are owned by the bootstrap.
    static void InitialiseCoreUmbrella(SaveData::SaveDataManager* saveDataManager, EventsQueue* eventsQueue,
                                       ServerInterface* playerServer);
    /// Gives the core section its market manager, once, when the section exists.
    static void InitialiseCoreMarket(MarketManager* marketManager);

    Umbrella(const Umbrella&) = delete;
    Umbrella& operator=(const Umbrella&) = delete;
    ~Umbrella();

private:
    Umbrella();
    static Umbrella& Instance();

    std::unique_ptr<CoreAccess> m_coreAccess;
};

} // namespace ZRCore
