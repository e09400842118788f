// The facade's core section: its construction, and what it asks of the plug-ins.

#include "core/facade/core_access.h"
#include "core/plugins/market_manager.h"
#include "core/plugins/server_interface.h"

namespace ZRCore {

// Takes no market manager; that arrives later through InitialiseCoreMarket. The player server may
// be null, which the id methods below allow for.
CoreAccess::CoreAccess(SaveData::SaveDataManager* saveDataManager, EventsQueue* eventsQueue,
                       ServerInterface* playerServer)
    : m_saveDataManager(saveDataManager), m_eventsQueue(eventsQueue), m_playerServer(playerServer)
{
}

void CoreAccess::InitialiseCoreMarket(MarketManager* marketManager)
{
    // The first manager given stays: later calls change nothing, while a null one leaves the place
    // open.
    if (m_marketManager == nullptr) {
        m_marketManager = marketManager;
    }
}

void CoreAccess::BuyNoAds(MarketInterface::NoAdsType type, MarketInterface::Callback success,
                          MarketInterface::Callback failure)
{
    // Without a manager neither callback is run, so a caller cannot count on hearing back from one
    // of them.
    if (m_marketManager != nullptr) {
        m_marketManager->BuyNoAds(type, std::move(success), std::move(failure));
    }
}

void CoreAccess::RestorePurchases(MarketInterface::Callback success)
{
    if (m_marketManager != nullptr) {
        m_marketManager->RestorePurchases(std::move(success));
    }
}

bool CoreAccess::HasPurchasedNoAds()
{
    // There are two levels of fallback: this one covers a missing manager, and the manager itself
    // covers a missing plug-in. Both answer false.
    return m_marketManager != nullptr && m_marketManager->HasPurchasedNoAds();
}

float CoreAccess::GetPriceWithProductClientID(const std::string& productClientId)
{
    // A price of 0 may therefore mean that there is no market, not that the product is free.
    return m_marketManager != nullptr ? m_marketManager->GetPriceWithProductClientID(productClientId) : 0;
}

bool CoreAccess::GetSubscriptionsEnabled()
{
    return m_marketManager != nullptr && m_marketManager->GetSubscriptionsEnabled();
}

bool CoreAccess::GetSubscribed()
{
    return m_marketManager != nullptr && m_marketManager->GetSubscribed();
}

float CoreAccess::GetNoAdsPrice()
{
    return m_marketManager != nullptr ? m_marketManager->GetNoAdsPrice() : 0;
}

bool CoreAccess::CanShowBannerCloseButton()
{
    return m_marketManager != nullptr && m_marketManager->CanShowBannerCloseButton();
}

std::string CoreAccess::GetPlayerID()
{
    // An empty id does not tell whether the player server is absent or has no id to give, since
    // the plug-in's own default is empty too.
    return m_playerServer ? m_playerServer->GetPlayerID() : std::string();
}

std::string CoreAccess::GetInstallID()
{
    return m_playerServer ? m_playerServer->GetInstallID() : std::string();
}

std::string CoreAccess::GetGameSegmentId()
{
    return m_playerServer ? m_playerServer->GetGameSegmentId() : std::string();
}

std::string CoreAccess::GetPlatformID()
{
    return m_playerServer ? m_playerServer->GetPlatformID() : std::string();
}

bool CoreAccess::HasPlayer()
{
    // False covers both a missing player server and one without a player.
    return m_playerServer && m_playerServer->HasPlayer();
}

} // namespace ZRCore
