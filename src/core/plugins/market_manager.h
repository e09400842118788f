#pragma once

#include "core/plugins/market_interface.h"
#include "engine/scene/object.h"

namespace ZRCore {

/// Keeps the market client and lets the facade's core section reach the market plug-in's answers.
class MarketManager final {
public:
    void Initialise(MarketInterface& marketInterface);
    void DoOnApplicationPause(bool paused);

    // Each asks the plug-in; with the plug-in gone they answer its defaults.
    void BuyNoAds(MarketInterface::NoAdsType type, MarketInterface::Callback success,
                  MarketInterface::Callback failure);
    void RestorePurchases(MarketInterface::Callback success);
    bool HasPurchasedNoAds();
    float GetPriceWithProductClientID(const std::string& productCode);
    bool GetSubscriptionsEnabled();
    bool GetSubscribed();
    float GetNoAdsPrice();
    bool CanShowBannerCloseButton();

private:
    IMarket* m_market = nullptr;
    Engine::Ref<MarketInterface> m_marketInterface;
};

} // namespace ZRCore
