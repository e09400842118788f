#pragma once

#include "engine/scene/component.h"

#include <functional>
#include <memory>
#include <string>

namespace ZRGameCore::Bank {
class BaseBank;
}

namespace ZRCore {

class MarketInterface;

/// The market client behind the market plug-in.
class IMarket {
public:
    virtual ~IMarket() = default;
    virtual void Initialise(MarketInterface& marketInterface) = 0;
    virtual void DoOnApplicationPause(bool isPaused) = 0;
};

/// The market plugged into the core: a component on the boot object that hands over its client and answers the
/// core's store questions. Every answer but the client has a neutral default.
class MarketInterface : public Engine::Component {
public:
    /// Where a no-ads purchase was started.
    enum class NoAdsType { NO_ADS_BUTTON = 0, BANNER_CLOSE = 1 };
    using Callback = std::function<void()>;

    virtual IMarket& GetMarketServer() = 0;
    /// The bank over the market's balances, for a game core that asks for a server bank; none without one.
    virtual std::unique_ptr<ZRGameCore::Bank::BaseBank> GetServerBank();
    virtual bool HasPurchasedNoAds() { return false; }
    virtual void BuyNoAds(NoAdsType /*type*/, Callback /*success*/, Callback /*failure*/) {}
    virtual void RestorePurchases(Callback /*success*/) {}
    virtual float GetPriceWithProductClientID(const std::string& /*productCode*/) { return 0; }
    virtual bool GetSubscriptionsEnabled() { return false; }
    virtual bool GetSubscribed() { return false; }
    virtual float GetNoAdsPrice() { return 0; }
    virtual bool CanShowBannerCloseButton() { return false; }
};

} // namespace ZRCore
