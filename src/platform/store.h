#pragma once

#include "platform/installed.h"

#include <functional>
#include <string>
#include <vector>

namespace Platform {

/// The platform store's in-app purchasing service: a catalogue of the game's store ids, purchases and their
/// deliveries. Every callback comes on a later frame, on the main thread.
class Store {
public:
    enum class ProductKind { CONSUMABLE = 0, NON_CONSUMABLE = 1, SUBSCRIPTION = 2 };

    struct ProductDefinition {
        std::string id;
        ProductKind kind = ProductKind::CONSUMABLE;
    };

    /// A product as the store sells it; the receipt and transaction are set on a delivered purchase only.
    struct Product {
        std::string id;
        ProductKind kind = ProductKind::CONSUMABLE;
        bool availableToPurchase = false;
        /// The product's name and description as the store shows them to the player.
        std::string localizedTitle;
        std::string localizedDescription;
        std::string localizedPriceString;
        std::string isoCurrencyCode;
        double localizedPrice = 0;
        std::string receipt;
        std::string transactionId;
        /// Epoch ms of the first purchase of this product, as text.
        std::string purchaseDateMs;
    };

    struct Listener {
        std::function<void(const std::vector<Product>& products)> initialised;
        std::function<void(const std::string& reason)> initialiseFailed;
        /// A purchase to grant: bought now, or owned from before and delivered again after an initialisation.
        std::function<void(const Product& product)> processPurchase;
        std::function<void(const Product& product, const std::string& reason)> purchaseFailed;
    };

    virtual ~Store() = default;
    /// May be called again: the later listener replaces the earlier one and owned products are delivered again.
    virtual void Initialise(const std::vector<ProductDefinition>& products, Listener listener) = 0;
    virtual bool IsInitialised() const = 0;
    virtual std::vector<Product> GetProducts() const = 0;
    virtual void InitiatePurchase(const std::string& id) = 0;
    /// The platform's name, as the store's restore rules see it.
    virtual std::string GetPlatformName() const = 0;
};

/// The store of this run, or none.
inline Store* GetStore()
{
    return Installed<Store>::current;
}

inline void SetStore(Store* store)
{
    Installed<Store>::current = store;
}

} // namespace Platform
