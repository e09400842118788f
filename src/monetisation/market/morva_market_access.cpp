/*
 * Keeps the single market access that the game reaches through Umbrella, and forwards its calls to
 * the market manager or to the product, inventory and lootbox managers behind it. The market
 * manager opens the access as the last step of its Initialise and closes it in its destructor. The
 * forwarding methods add no checks of their own, so what happens on unknown ids or null input is
 * decided by the manager they call.
 */
#include "core/facade/morva_market_access.h"

#include "core/facade/umbrella.h"
#include "engine/scene/world.h"
#include "monetisation/market/inventory_item_manager.h"
#include "monetisation/market/morva_market_manager.h"
#include "monetisation/market/product_manager.h"

namespace ZRCore {

namespace {
// Sole owner of the access. Callers get a bare pointer from it, which must not be kept across a
// close or a world reset.
std::unique_ptr<MorvaMarketAccess> s_morvaMarketAccess;
// Clears the access with the world, because InitialiseMarketUmbrella leaves an existing one in
// place and the next manager could not install its own.
const Engine::WorldReset s_reset([] { s_morvaMarketAccess.reset(); });
} // namespace

// Null before a manager has initialised and after it has closed, so callers have to check the
// result.
MorvaMarketAccess* Umbrella::MorvaMarket()
{
    return s_morvaMarketAccess.get();
}

// The first manager wins: while an access exists, a call from another manager changes nothing. The
// access refers to its manager without owning it, so it must be closed before that manager is
// gone.
void Umbrella::InitialiseMarketUmbrella(ZRMorva::MorvaMarketManager& manager)
{
    if (!s_morvaMarketAccess) {
        s_morvaMarketAccess = std::make_unique<MorvaMarketAccess>(manager);
    }
}

// Compares addresses, so that a manager whose access was never installed cannot tear down another
// manager's access when it is destroyed.
void Umbrella::CloseMarketUmbrella(const ZRMorva::MorvaMarketManager& manager)
{
    if (s_morvaMarketAccess && &s_morvaMarketAccess->GetManager() == &manager) {
        s_morvaMarketAccess.reset();
    }
}

bool MorvaMarketAccess::HasPurchasedNoAds()
{
    return m_manager.HasPurchasedNoAds();
}

// A client id that matches no product counts as not purchased.
bool MorvaMarketAccess::HasPurchasedProductWithClientID(const std::string& clientId)
{
    return m_manager.HasPurchasedProductWithClientID(clientId);
}

bool MorvaMarketAccess::HasPurchasedProduct(const Product* product)
{
    return m_manager.HasPurchasedProduct(product);
}

// The callback is not run when the settings name no no-ads product or the product is unknown, so a
// caller must not block its screen until an answer comes.
void MorvaMarketAccess::BuyNoAds(PurchaseCallback callback)
{
    m_manager.BuyNoAds(std::move(callback));
}

void MorvaMarketAccess::RestorePurchases(PurchaseCallback callback)
{
    m_manager.RestorePurchases(std::move(callback));
}

// An unknown product gives 0, so a price of 0 does not prove that the product exists.
float MorvaMarketAccess::GetPriceWithProductClientID(const std::string& clientId)
{
    return m_manager.GetPriceWithProductClientID(clientId);
}

bool MorvaMarketAccess::GetSubscriptionsEnabled()
{
    return m_manager.GetSubscriptionsEnabled();
}

bool MorvaMarketAccess::ShowIAPS()
{
    return m_manager.ShowIAPS();
}

bool MorvaMarketAccess::GetSubscribed()
{
    return m_manager.GetSubscribed();
}

bool MorvaMarketAccess::CanShowBannerCloseButton()
{
    return m_manager.CanShowBannerCloseButton();
}

// Includes journal entries on top of the server's balance, and stays between 0 and INT32_MAX.
std::int32_t MorvaMarketAccess::GetBalanceForCurrency(const std::string& currencyCode)
{
    return m_manager.GetBalanceForCurrency(currencyCode);
}

bool MorvaMarketAccess::CanAffordProduct(const Product* product)
{
    return m_manager.CanAffordProduct(product);
}

// A positive amount adds and a negative one takes away. Neither this method nor the manager's
// compares the amount with the balance, so the caller does that first, as MorvaBank::Purchase
// does.
void MorvaMarketAccess::DoCurrencyTransaction(const std::string& currencyCode, std::int32_t amount,
                                              const std::string& description)
{
    m_manager.DoCurrencyTransaction(currencyCode, amount, description);
}

// The manager passes only the item's code and the count to the journal, and drops the call for a
// null item.
void MorvaMarketAccess::LegacyAccess::DoInventoryTransaction(const InventoryItem* item, std::int32_t count)
{
    m_morvaMarketManager.DoInventoryTransaction(item, count);
}

std::int32_t MorvaMarketAccess::LegacyAccess::GetPlayerInventoryQuantityOfInventoryItem(const InventoryItem* item)
{
    return m_morvaMarketManager.GetInventoryItemManager().GetPlayerInventoryQuantityOfInventoryItem(item);
}

bool MorvaMarketAccess::LegacyAccess::PlayerOwnsInventoryItem(const InventoryItem* item)
{
    return m_morvaMarketManager.GetInventoryItemManager().GetPlayerOwnsInventoryItem(item);
}

// Reaches the lootbox manager without an IsInitialised check. That relies on the access being
// opened only after the sub-managers have been created and initialised.
void MorvaMarketAccess::PurchaseLootbox(const std::string& productCode,
                                        std::function<void(const std::string&, bool)> callback)
{
    m_manager.GetLootboxManager().Purchase(productCode, std::move(callback));
}

void MorvaMarketAccess::ConsumeLootboxes(
    const std::vector<std::string>& productCodes, bool isReward,
    std::function<void(const std::vector<std::string>&, bool, const std::vector<ZRMorva::InventoryTransaction>*)>
        callback)
{
    m_manager.GetLootboxManager().Consume(productCodes, isReward, std::move(callback));
}

// Products come back as bare pointers that the caller does not own, while inventory items are
// handed out as shared pointers. A null result means that no product was found.
const MorvaMarketAccess::Product* MorvaMarketAccess::GetProductWithClientID(const std::string& clientId)
{
    return m_manager.GetProductManager().GetProductWithClientID(clientId);
}

const MorvaMarketAccess::Product* MorvaMarketAccess::GetProductWithCode(const std::string& code)
{
    return m_manager.GetProductManager().GetProductWithCode(code);
}

std::vector<const MorvaMarketAccess::Product*> MorvaMarketAccess::GetAllShopProducts(const std::string& categoryCode,
                                                                                     bool includeInactive)
{
    return m_manager.GetProductManager().GetAllShopProducts(categoryCode, includeInactive);
}

std::shared_ptr<MorvaMarketAccess::InventoryItem>
MorvaMarketAccess::LegacyAccess::GetInventoryItemWithClientID(const std::string& clientId)
{
    return m_morvaMarketManager.GetInventoryItemManager().GetInventoryItemWithClientID(clientId);
}

// Searches by code, which is a different key from the client id, so the two lookups cannot stand
// in for each other.
std::shared_ptr<MorvaMarketAccess::InventoryItem>
MorvaMarketAccess::LegacyAccess::GetInventoryItemWithCode(const std::string& code)
{
    return m_morvaMarketManager.GetInventoryItemManager().GetInventoryItem(code);
}

std::shared_ptr<ZRServer::Requests::InventoryGroup>
MorvaMarketAccess::LegacyAccess::GetInventoryItemGroupWithGroupID(const std::string& id)
{
    return m_morvaMarketManager.GetInventoryItemManager().GetInventoryItemGroupWithGroupID(id);
}

std::shared_ptr<ZRServer::Requests::ItemRarity>
MorvaMarketAccess::LegacyAccess::GetInventoryItemRarietyWithClientID(const std::string& clientId)
{
    return m_morvaMarketManager.GetInventoryItemManager().GetInventoryItemRarietyWithClientID(clientId);
}

std::shared_ptr<ZRServer::Requests::ItemRarity>
MorvaMarketAccess::LegacyAccess::GetInventoryItemRarietyWithID(const std::string& id)
{
    return m_morvaMarketManager.GetInventoryItemManager().GetInventoryItemRarietyWithID(id);
}

std::vector<std::shared_ptr<MorvaMarketAccess::InventoryItem>>
MorvaMarketAccess::LegacyAccess::GetInventoryItemsByRarity(const std::string& rarityCode)
{
    return m_morvaMarketManager.GetInventoryItemManager().GetInventoryItemsByRarity(rarityCode);
}

std::vector<std::shared_ptr<MorvaMarketAccess::InventoryItem>>
MorvaMarketAccess::LegacyAccess::GetInventoryItemsByCategory(const std::string& categoryCode)
{
    return m_morvaMarketManager.GetInventoryItemManager().GetInventoryItemsByCategory(categoryCode);
}

std::string MorvaMarketAccess::LegacyAccess::GetInventoryCategoryCode(const std::string& categoryId)
{
    return m_morvaMarketManager.GetInventoryItemManager().GetCategoryCode(categoryId);
}

// Gives the same answer as the access's own GetAllShopProducts, since both ask the same product
// manager.
std::vector<const MorvaMarketAccess::Product*>
MorvaMarketAccess::LegacyAccess::GetAllShopProducts(const std::string& categoryCode, bool includeInactive)
{
    return m_morvaMarketManager.GetProductManager().GetAllShopProducts(categoryCode, includeInactive);
}

void MorvaMarketAccess::BuyProduct(const Product* product, PurchaseCallback callback)
{
    m_manager.BuyProduct(product, std::move(callback));
}

// Without a subscription link in the settings the manager only writes a log line and opens
// nothing.
void MorvaMarketAccess::OpenAppSubscriptions()
{
    m_manager.OpenAppSubscription();
}

bool MorvaMarketAccess::TryToShowSpecialOfferAtLocation(const std::string& location, bool allowOverOtherPopups)
{
    return m_manager.TryToShowSpecialOfferAtLocation(location, allowOverOtherPopups);
}

bool MorvaMarketAccess::TryShowGameSubscriptionPopUp()
{
    return m_manager.TryShowGameSubscriptionPopUp();
}

bool MorvaMarketAccess::ShowUserRequestedSubscriptionFullScreenPopUp()
{
    return m_manager.ShowUserRequestedSubscriptionFullScreenPopUp();
}

} // namespace ZRCore
