/*
 * Forwards store requests to the market plug-in, and pause changes to the client that the plug-in
 * hands over. Initialise has to come first: until then, or once the plug-in is gone, questions
 * answer false or 0 and requests do nothing.
 */
#include "core/plugins/market_manager.h"

#include "services/gamecore/bank.h"

namespace ZRCore {

std::unique_ptr<ZRGameCore::Bank::BaseBank> MarketInterface::GetServerBank()
{
    // Defined here because destroying the returned pointer's type needs the complete BaseBank,
    // which the interface header just forward-declares.
    return nullptr;
}

void MarketManager::Initialise(MarketInterface& marketInterface)
{
    // Both members are set before the client starts, so a call that comes back to this manager
    // during its start already finds the plug-in.
    m_market = &marketInterface.GetMarketServer();
    m_marketInterface = &marketInterface;
    m_market->Initialise(marketInterface);
}

void MarketManager::DoOnApplicationPause(bool paused)
{
    // The raw client pointer cannot show that its owner has gone, so the plug-in reference is
    // tested as well.
    if (m_market != nullptr && m_marketInterface) {
        m_market->DoOnApplicationPause(paused);
    }
}

void MarketManager::BuyNoAds(MarketInterface::NoAdsType type, MarketInterface::Callback success,
                             MarketInterface::Callback failure)
{
    // With no plug-in, both callbacks are dropped without being run.
    if (m_marketInterface) {
        m_marketInterface->BuyNoAds(type, std::move(success), std::move(failure));
    }
}

void MarketManager::RestorePurchases(MarketInterface::Callback success)
{
    if (m_marketInterface) {
        m_marketInterface->RestorePurchases(std::move(success));
    }
}

bool MarketManager::HasPurchasedNoAds()
{
    return m_marketInterface && m_marketInterface->HasPurchasedNoAds();
}

float MarketManager::GetPriceWithProductClientID(const std::string& productCode)
{
    return m_marketInterface ? m_marketInterface->GetPriceWithProductClientID(productCode) : 0;
}

bool MarketManager::GetSubscriptionsEnabled()
{
    return m_marketInterface && m_marketInterface->GetSubscriptionsEnabled();
}

bool MarketManager::GetSubscribed()
{
    return m_marketInterface && m_marketInterface->GetSubscribed();
}

float MarketManager::GetNoAdsPrice()
{
    return m_marketInterface ? m_marketInterface->GetNoAdsPrice() : 0;
}

bool MarketManager::CanShowBannerCloseButton()
{
    return m_marketInterface && m_marketInterface->CanShowBannerCloseButton();
}

} // namespace ZRCore
