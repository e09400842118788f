#pragma once

#include "platform/store.h"

#include <memory>
#include <string>
#include <vector>

namespace ZRMarket {

/// A thin adapter over the platform store's purchasing service: builds its catalogue, starts purchases and
/// restores, and hands what the service reports to its delegate.
class AppStore final {
public:
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual void OnFetchedAppStoreProducts(const std::vector<Platform::Store::Product>& products) = 0;
        virtual void OnAppStorePurchasedComplete(const Platform::Store::Product& product) = 0;
        virtual void OnAppStorePurchasedFailed(const std::string& reason) = 0;
    };

    AppStore();
    ~AppStore();
    AppStore(const AppStore&) = delete;
    AppStore& operator=(const AppStore&) = delete;

    void Initialise(IDelegate* delegate) { m_delegate = delegate; }
    void FetchProducts(const std::vector<std::string>& nonConsumables, const std::vector<std::string>& consumables,
                       const std::vector<std::string>& subscriptions);
    bool IsInitialized() const;
    /// The service's product with that id, or none.
    std::unique_ptr<Platform::Store::Product> GetProduct(const std::string& id) const;
    /// False when the purchase could not start.
    bool BuyProductID(const std::string& id);
    void RestorePurchases();

private:
    IDelegate* m_delegate = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace ZRMarket
