/*
 * Owns the core and ads sections in a single instance and hands them out as plain pointers, null
 * while a section does not exist. Each is made once, stays until its close call or the world
 * reset, and can then be made afresh.
 */
#include "core/facade/umbrella.h"

#include "core/facade/ads_access.h"
#include "core/facade/core_access.h"
#include "engine/scene/world.h"

namespace ZRCore {

// Defined here, where both section types are complete, as the owning pointers need that to delete
// them.
Umbrella::Umbrella() = default;
Umbrella::~Umbrella() = default;

Umbrella& Umbrella::Instance()
{
    // Built on first use, so it is ready even for a call made during static initialisation.
    static Umbrella s_instance;
    return s_instance;
}

namespace {

// Each section is set once a world: the next world sets its own.
const Engine::WorldReset s_reset([] {
    // Without these resets the make-once checks would keep the old world's sections and ignore the
    // new services.
    Umbrella::CloseCoreUmbrella();
    Umbrella::CloseAdsUmbrella();
});

} // namespace

CoreAccess* Umbrella::Core()
{
    return Instance().m_coreAccess.get();
}

void Umbrella::InitialiseCoreUmbrella(SaveData::SaveDataManager* saveDataManager, EventsQueue* eventsQueue,
                                      ServerInterface* playerServer)
{
    if (!Instance().m_coreAccess) {
        Instance().m_coreAccess = std::make_unique<CoreAccess>(saveDataManager, eventsQueue, playerServer);
    }
}

void Umbrella::CloseCoreUmbrella()
{
    // Pointers obtained earlier from `Core()` dangle after this.
    Instance().m_coreAccess.reset();
}

AdsAccess* Umbrella::Ads()
{
    return Instance().m_adsAccess.get();
}

void Umbrella::InitialiseAdsUmbrella(ZRAds::Ads::AdsManager* adsManager)
{
    if (!Instance().m_adsAccess) {
        Instance().m_adsAccess = std::make_unique<AdsAccess>(adsManager);
    }
}

void Umbrella::CloseAdsUmbrella()
{
    Instance().m_adsAccess.reset();
}

void Umbrella::InitialiseCoreMarket(MarketManager* marketManager)
{
    // A manager given before the core section exists is not remembered, so
    // `InitialiseCoreUmbrella` has to come first.
    if (CoreAccess* core = Core()) {
        core->InitialiseCoreMarket(marketManager);
    }
}

} // namespace ZRCore
