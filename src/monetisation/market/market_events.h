#pragma once

#include "engine/events/event.h"

namespace ZRServer::Requests {
class Product;
}

namespace ZRMorva {

/// Tells the rest of the game that prices, purchases, inventory or balances of the market changed.
struct MarketEvents final {
    static inline Engine::Event<> ProductsFetched;
    static inline Engine::Event<> ProductPurchased;
    static inline Engine::Event<const ZRServer::Requests::Product&> ProductPurchasedWithProduct;
    static inline Engine::Event<> InventoryItemsFetched;
    static inline Engine::Event<> InventoryFetched;
    static inline Engine::Event<> BankFetched;
    static inline Engine::Event<> CurrencyUpdated;

    static void SendProductsFetchedEvent() { ProductsFetched.Raise(); }
    static void SendProductPurchasedEvent() { ProductPurchased.Raise(); }
    static void SendProductPurchasedWithProduct(const ZRServer::Requests::Product& product)
    {
        ProductPurchasedWithProduct.Raise(product);
    }
    /// Logs "Event InventoryItemsFetched sent" when someone listens.
    static void SendInventoryItemsFetchedEvent();
    static void SendInventoryFetchedEvent() { InventoryFetched.Raise(); }
    /// Logs "Event BankFetched sent" when someone listens.
    static void SendBankFetchedEvent();
    static void SendEventCurrencyUpdate() { CurrencyUpdated.Raise(); }
};

} // namespace ZRMorva
