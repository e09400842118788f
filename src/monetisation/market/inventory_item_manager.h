/*
 * Declares the two managers behind the market's item data, and a row type for lootbox results. The
 * inventory manager implements the server adapter's delegate interface: it receives whole answers
 * through those overrides and serves its lookups from them. The lootbox manager pushes newer
 * inventory answers into it, so both paths end in the same held answer. The journal and the
 * inventory manager are passed in as plain pointers that are not owned, so they must outlive the
 * objects that use them.
 */
#pragma once

#include "server/request_adapters.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ZRServer::Requests {
class Player;
}

namespace ZRMorva {

class MutationHistoryManager;

/// The back end's item catalogue and the player's inventory as last answered, and the market's ownership and
/// quantity questions over them, the journal and the store purchases still awaiting validation.
class InventoryItemManager final : public ZRServer::Requests::InventoryServer::IDelegate {
public:
    using InventoryItem = ZRServer::Requests::InventoryItem;
    using Product = ZRServer::Requests::Product;

    // 540000 ms is 540 seconds, or 9 minutes.
    static constexpr std::int32_t INVENTORY_REQUEST_CACHE_TIME = 540000; ///< ms

    InventoryItemManager();
    ~InventoryItemManager() override;
    // Copying is barred because the new player event is bound to this object's address, and a copy
    // would not be subscribed.
    InventoryItemManager(const InventoryItemManager&) = delete;
    InventoryItemManager& operator=(const InventoryItemManager&) = delete;

    void Initialise(MutationHistoryManager* journal);

    void InventorySuccess(const ZRServer::Requests::Answer& response) override;
    void InventoryCacheSuccess(const ZRServer::Requests::Answer& response) override;
    // A failed request changes nothing, so the data of the last good answer stays in use.
    void FailedInventory() override {}
    void SetInventoryItems(std::vector<std::shared_ptr<InventoryItem>> items,
                           std::vector<std::shared_ptr<ZRServer::Requests::InventoryGroup>> groups,
                           std::vector<std::shared_ptr<ZRServer::Requests::InventoryCategory>> categories,
                           std::vector<std::shared_ptr<ZRServer::Requests::ItemRarity>> rarities) override;
    void FailedInventoryItems() override {}

    /// Takes a lootbox answer as the player's inventory.
    void SetInventoryAnswer(const ZRServer::Requests::Answer& response) { m_responseObjectHandler = response; }
    // Tells only that an answer is held; whether an inventory object can be found in it is settled
    // in PlayerInventory.
    bool HasInventory() const { return m_responseObjectHandler != nullptr; }
    // Refers to the live member: the next SetInventoryItems replaces its contents, so iterators
    // into it must not be kept across catalogue answers. No value means that no catalogue has come
    // yet.
    const std::optional<std::vector<std::shared_ptr<InventoryItem>>>& GetInventoryItems() const
    {
        return m_inventoryItems;
    }
    std::shared_ptr<InventoryItem> GetInventoryItem(const std::string& code) const;
    std::shared_ptr<InventoryItem> GetInventoryItemWithClientID(const std::string& clientId) const;
    std::shared_ptr<ZRServer::Requests::InventoryGroup> GetInventoryItemGroupWithGroupID(const std::string& id) const;
    std::shared_ptr<ZRServer::Requests::ItemRarity> GetInventoryItemRarietyWithID(const std::string& id) const;
    std::shared_ptr<ZRServer::Requests::ItemRarity>
    GetInventoryItemRarietyWithClientID(const std::string& clientId) const;
    std::string GetCategoryCode(const std::string& categoryId) const;
    std::vector<std::shared_ptr<InventoryItem>> GetInventoryItemsByCategory(const std::string& categoryCode) const;
    std::vector<std::shared_ptr<InventoryItem>> GetInventoryItemsByRarity(const std::string& rarityCode) const;

    bool GetPlayerOwnsInventoryItem(const InventoryItem* item) const;
    std::int32_t GetPlayerInventoryQuantityOfInventoryItem(const InventoryItem* item) const;
    bool HasPurchasedProduct(const Product* product) const;
    void PurchaseInventoryItemsAndCurrenciesFromProduct(const Product* product);
    void AddProductSideEffectsToPlayerInventory(const Product* product);
    void RemoveProductSideEffectsFromPlayerInventory(const Product* product);

private:
    void RequestAll();
    void HandleNewPlayer(const ZRServer::Requests::Player& player);
    /// The player inventory object of the held answer, or none.
    std::shared_ptr<ZRServer::Requests::Inventory> PlayerInventory() const;
    std::int32_t ServerBalance(const std::string& code) const;

    std::unique_ptr<ZRServer::Requests::InventoryServer> m_inventoryServer;
    std::optional<std::vector<std::shared_ptr<InventoryItem>>> m_inventoryItems;
    // Shares its items with the list above; both are rebuilt together in SetInventoryItems.
    std::map<std::string, std::shared_ptr<InventoryItem>> m_inventoryItemsByCode;
    // Keyed by object id, while the categories below are keyed by code.
    std::map<std::string, std::shared_ptr<ZRServer::Requests::InventoryGroup>> m_inventoryGroups;
    std::map<std::string, std::shared_ptr<ZRServer::Requests::InventoryCategory>> m_inventoryCategories;
    std::vector<std::shared_ptr<ZRServer::Requests::ItemRarity>> m_itemRarities;
    ZRServer::Requests::Answer m_responseObjectHandler;
    // Related codes of non-consumable products, each held once however many products brought it.
    // Server answers do not clear it; codes leave only through
    // RemoveProductSideEffectsFromPlayerInventory.
    std::set<std::string> m_clientNonConsumablePurchases;
    MutationHistoryManager* m_mutationHistoryManager = nullptr;
};

/// One item's change in a lootbox consumption.
struct InventoryTransaction {
    std::string itemCode;
    // With an originalQuantity of 3 and a newQuantity of 5, the row stands for a gain of 2.
    std::int32_t originalQuantity = 0;
    std::int32_t newQuantity = 0;
};

/// Sends lootbox purchases and consumptions to the back end, one of each kind at a time, and hands the answer's
/// inventory to the inventory manager.
class LootboxManager final {
public:
    using PurchaseCallback = std::function<void(const std::string& productCode, bool success)>;
    using ConsumeCallback = std::function<void(const std::vector<std::string>& productCodes, bool success,
                                               const std::vector<InventoryTransaction>* transactions)>;

    LootboxManager();
    ~LootboxManager();
    void Initialise(InventoryItemManager* inventoryManager) { m_inventoryManager = inventoryManager; }
    void Purchase(const std::string& productCode, PurchaseCallback callback);
    void Consume(const std::vector<std::string>& productCodes, bool isReward, ConsumeCallback callback);
    // Ends the pending purchase and frees the slot for the next one; the success and failure
    // handlers both come through here. With no callback stored it just clears the flag.
    void CallPurchaseCompletedCallback(const std::string& productCode, bool success);
    void CallConsumeCompletedCallback(const std::vector<std::string>& productCodes, bool success,
                                      const std::vector<InventoryTransaction>* transactions);

private:
    // May stay null: lootbox answers then still raise the fetched event and run the callback, but
    // their inventory is not stored.
    InventoryItemManager* m_inventoryManager = nullptr;
    PurchaseCallback m_purchaseCompletedCallback;
    ConsumeCallback m_consumeCompletedCallback;
    // Each kind has its own flag, so a purchase and a consumption can be under way together.
    bool m_purchaseWaiting = false;
    bool m_consumeWaiting = false;
    // The one lasting owner of the flag; request callbacks hold weak pointers, so it is freed
    // along with the manager.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace ZRMorva
