/*
 * Works out what the player owns from three sources: the last inventory answer from the back end,
 * the local journal, and a set of codes from non-consumable products bought on the client.
 * Initialise requests the catalogue and the inventory, and a new player event requests both again.
 * Answers replace the held data whole. The lootbox manager shares this state: its successful
 * answers take the place of the held inventory answer before it reports to its caller. Queries
 * made before anything is fetched give null, zero or empty results.
 */
#include "monetisation/market/inventory_item_manager.h"

#include "analytics/events/analytics_manager.h"
#include "analytics/events/schemas.h"
#include "core/facade/analytics_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "monetisation/market/market_events.h"
#include "monetisation/market/mutation_history_manager.h"
#include "server/request_builders.h"
#include "server/response_object_handler.h"
#include "server/server_events.h"

namespace ZRMorva {

using ZRCore::Debugging::Debugger;
using ZRCore::Debugging::SharedSystems::Systems;
using namespace ZRServer::Requests;

namespace {

void Log(const std::string& line)
{
    Debugger::Log(line, Systems::MARKET);
}

std::string IdOf(const ServerObjectBase& object)
{
    return object.GetObjectID().value_or("");
}

std::vector<std::string> RelatedCodes(const Product& product)
{
    std::vector<std::string> codes;
    if (product.sideEffects) {
        for (const auto& effect : *product.sideEffects) {
            if (effect) {
                codes.push_back(effect->relatedCode);
            }
        }
    }
    return codes;
}

} // namespace

InventoryItemManager::InventoryItemManager() = default;

// The event was given this object's address in Initialise, so the subscription must end here, or
// the next new player would call into a destroyed object.
InventoryItemManager::~InventoryItemManager()
{
    ZRServer::Events::ServerEvents::NewPlayer.Unsubscribe(this, &InventoryItemManager::HandleNewPlayer);
}

void InventoryItemManager::Initialise(MutationHistoryManager* journal)
{
    m_mutationHistoryManager = journal;
    // Must exist before RequestAll, which calls through it without a null check.
    m_inventoryServer = std::make_unique<InventoryServer>(this);
    RequestAll();
    ZRServer::Events::ServerEvents::NewPlayer.Subscribe(this, &InventoryItemManager::HandleNewPlayer);
}

void InventoryItemManager::RequestAll()
{
    m_inventoryServer->GetInventoryItems(0);
    m_inventoryServer->GetInventory(0);
}

void InventoryItemManager::HandleNewPlayer(const Player& /*player*/)
{
    RequestAll();
}

void InventoryItemManager::InventorySuccess(const Answer& response)
{
    m_responseObjectHandler = response;
    MarketEvents::SendInventoryFetchedEvent();
}

// Stores a cached answer without raising the fetched event, unlike InventorySuccess, so listeners
// to that event do not hear of it.
void InventoryItemManager::InventoryCacheSuccess(const Answer& response)
{
    m_responseObjectHandler = response;
}

void InventoryItemManager::SetInventoryItems(std::vector<std::shared_ptr<InventoryItem>> items,
                                             std::vector<std::shared_ptr<InventoryGroup>> groups,
                                             std::vector<std::shared_ptr<InventoryCategory>> categories,
                                             std::vector<std::shared_ptr<ItemRarity>> rarities)
{
    // Even an empty answer leaves a value in the optional, which lets readers tell an empty
    // catalogue from one not yet fetched.
    m_inventoryItems.emplace();
    m_inventoryItemsByCode.clear();
    for (auto& item : items) {
        if (item) {
            // The map copies the pointer before the next line moves it into the list; the other
            // way round, this line would dereference null. When two items share a code, the list
            // keeps both and the map keeps the later one.
            m_inventoryItemsByCode[item->code] = item;
            m_inventoryItems->push_back(std::move(item));
        }
    }
    m_inventoryGroups.clear();
    for (auto& group : groups) {
        if (group) {
            m_inventoryGroups[IdOf(*group)] = std::move(group);
        }
    }
    m_inventoryCategories.clear();
    for (auto& category : categories) {
        if (category) {
            m_inventoryCategories[category->code] = std::move(category);
        }
    }
    m_itemRarities = std::move(rarities);
    // Raised last, so that listeners who query the manager find the new tables complete.
    MarketEvents::SendInventoryItemsFetchedEvent();
}

std::shared_ptr<InventoryItem> InventoryItemManager::GetInventoryItem(const std::string& code) const
{
    const auto found = m_inventoryItemsByCode.find(code);
    return found != m_inventoryItemsByCode.end() ? found->second : nullptr;
}

std::shared_ptr<InventoryItem> InventoryItemManager::GetInventoryItemWithClientID(const std::string& clientId) const
{
    if (m_inventoryItems) {
        for (const auto& item : *m_inventoryItems) {
            if (item->clientID == clientId) {
                return item;
            }
        }
    }
    return nullptr;
}

std::shared_ptr<InventoryGroup> InventoryItemManager::GetInventoryItemGroupWithGroupID(const std::string& id) const
{
    const auto found = m_inventoryGroups.find(id);
    return found != m_inventoryGroups.end() ? found->second : nullptr;
}

std::shared_ptr<ItemRarity> InventoryItemManager::GetInventoryItemRarietyWithID(const std::string& id) const
{
    for (const auto& rarity : m_itemRarities) {
        if (rarity && IdOf(*rarity) == id) {
            return rarity;
        }
    }
    return nullptr;
}

std::shared_ptr<ItemRarity> InventoryItemManager::GetInventoryItemRarietyWithClientID(const std::string& clientId) const
{
    if (m_inventoryItems) {
        for (const auto& item : *m_inventoryItems) {
            if (item->clientID != clientId) {
                continue;
            }
            // An item whose rarity is unknown does not end the search: a later item with the same
            // client id may still supply one.
            if (auto rarity = GetInventoryItemRarietyWithID(item->itemRarityID)) {
                return rarity;
            }
        }
    }
    return nullptr;
}

std::string InventoryItemManager::GetCategoryCode(const std::string& categoryId) const
{
    for (const auto& [code, category] : m_inventoryCategories) {
        if (IdOf(*category) == categoryId) {
            return category->code;
        }
    }
    return {};
}

std::vector<std::shared_ptr<InventoryItem>>
InventoryItemManager::GetInventoryItemsByCategory(const std::string& categoryCode) const
{
    std::vector<std::shared_ptr<InventoryItem>> found;
    const auto category = m_inventoryCategories.find(categoryCode);
    if (!m_inventoryItems || category == m_inventoryCategories.end()) {
        return found;
    }
    const std::string id = IdOf(*category->second);
    for (const auto& item : *m_inventoryItems) {
        if (item->categoryID == id) {
            found.push_back(item);
        }
    }
    return found;
}

std::vector<std::shared_ptr<InventoryItem>>
InventoryItemManager::GetInventoryItemsByRarity(const std::string& rarityCode) const
{
    std::vector<std::shared_ptr<InventoryItem>> found;
    // Stays without a value when no rarity has the code, so an unknown code gives an empty result
    // instead of matching items by some default id.
    std::optional<std::string> id;
    for (const auto& rarity : m_itemRarities) {
        if (rarity && rarity->code == rarityCode) {
            id = IdOf(*rarity); // the last one that has the code
        }
    }
    if (!m_inventoryItems || !id) {
        return found;
    }
    for (const auto& item : *m_inventoryItems) {
        if (item->itemRarityID == *id) {
            found.push_back(item);
        }
    }
    return found;
}

std::shared_ptr<Inventory> InventoryItemManager::PlayerInventory() const
{
    if (!m_responseObjectHandler) {
        return nullptr;
    }
    // An answer can carry the inventory in two places, as its first hit or as a helper object; the
    // hit is preferred when both are there.
    if (auto hit = m_responseObjectHandler->GetHitFromIndex<Inventory>(0)) {
        return hit;
    }
    return m_responseObjectHandler->GetHelperObject<Inventory>();
}

// Zero stands for three cases: no inventory held, no entry for the code, or an entry of zero.
std::int32_t InventoryItemManager::ServerBalance(const std::string& code) const
{
    const auto inventory = PlayerInventory();
    if (!inventory) {
        return 0;
    }
    const auto found = inventory->balances.find(code);
    return found != inventory->balances.end() ? found->second : 0;
}

// Any non-zero balance counts, even a negative one, and the sources are tried in order until one
// says yes. With a server balance of 0 and a journal balance of 1 the item is owned, and the
// client set is not consulted.
bool InventoryItemManager::GetPlayerOwnsInventoryItem(const InventoryItem* item) const
{
    if (item == nullptr) {
        return false;
    }
    Log("GetPlayerOwnsInventoryItem code: " + item->code);
    return ServerBalance(item->code) != 0 ||
           (m_mutationHistoryManager != nullptr &&
            m_mutationHistoryManager->GetInventoryItemBalance(item->code) != 0) ||
           m_clientNonConsumablePurchases.contains(item->code);
}

std::int32_t InventoryItemManager::GetPlayerInventoryQuantityOfInventoryItem(const InventoryItem* item) const
{
    if (item == nullptr) {
        return 0;
    }
    // The journal's figure is added to the server's: 5 on the server and -2 in the journal give 3.
    // The client purchase set holds no quantities and adds nothing, so an item owned only through
    // it counts as 0 here.
    const std::int32_t journal =
        m_mutationHistoryManager != nullptr ? m_mutationHistoryManager->GetInventoryMutation(item->code) : 0;
    return ServerBalance(item->code) + journal;
}

bool InventoryItemManager::HasPurchasedProduct(const Product* product) const
{
    if (product == nullptr) {
        return false;
    }
    Log("HasPurchasedProduct code: " + product->code);
    const std::vector<std::string> codes = RelatedCodes(*product);
    // Without this test a product with no side effects would skip the loop below and count as
    // purchased.
    if (codes.empty()) {
        return false;
    }
    const auto inventory = PlayerInventory();
    for (const std::string& code : codes) {
        const std::int32_t journal =
            m_mutationHistoryManager != nullptr ? m_mutationHistoryManager->GetInventoryItemBalance(code) : 0;
        const bool client = m_clientNonConsumablePurchases.contains(code);
        const std::int32_t server = ServerBalance(code);
        Log("HasPurchasedProduct " + code + " journal: " + std::to_string(journal) +
            " client: " + (client ? "True" : "False") + " inventory: " + std::to_string(server));
        // Each code must be owned through at least one source. For codes A and B, with a server
        // balance of 1 for A and nothing for B, the loop passes A, stops at B and returns false.
        const bool owned = (inventory && server != 0) || journal != 0 || client;
        if (!owned) {
            return false;
        }
    }
    return true;
}

// Grants a product's contents through the journal, effect by effect. Without a journal nothing is
// granted and no analytics event is sent.
void InventoryItemManager::PurchaseInventoryItemsAndCurrenciesFromProduct(const Product* product)
{
    if (product == nullptr || !product->sideEffects || m_mutationHistoryManager == nullptr) {
        return;
    }
    for (const auto& effect : *product->sideEffects) {
        if (!effect) {
            continue;
        }
        // The type decides the ledger: "currency" goes to the bank with a reason text, and any
        // other type is booked as an inventory item under its related code.
        if (effect->relatedObjectType == "currency") {
            m_mutationHistoryManager->DoBankTransaction(effect->relatedCode, effect->quantity,
                                                        "purchase from product " + product->code);
        } else {
            m_mutationHistoryManager->DoInventoryTransaction(effect->relatedCode, effect->quantity);
        }
        if (ZRCore::AnalyticsAccess* analytics = ZRCore::Umbrella::Analytics()) {
            ZRAnalytics::Analytics::GameItemSchema event(effect->relatedCode, effect->quantity,
                                                         "purchase from product " + product->code);
            analytics->AddEvent(&event);
        }
    }
}

// Marks a non-consumable's codes as owned until RemoveProductSideEffectsFromPlayerInventory takes
// them out. Consumables are skipped: the set can say that something is owned, but not how many.
void InventoryItemManager::AddProductSideEffectsToPlayerInventory(const Product* product)
{
    if (product == nullptr || !product->sideEffects || product->consumable) {
        return;
    }
    Log("AddProductSideEffectsToPlayerInventory: " + product->code);
    for (const auto& effect : *product->sideEffects) {
        if (effect) {
            Log("AddProductSideEffectsToPlayerInventory added sideEffect.relatedCode: " + effect->relatedCode);
            m_clientNonConsumablePurchases.insert(effect->relatedCode);
        }
    }
}

void InventoryItemManager::RemoveProductSideEffectsFromPlayerInventory(const Product* product)
{
    if (product == nullptr || !product->sideEffects || product->consumable) {
        return;
    }
    Log("RemoveProductSideEffectsFromPlayerInventory: " + product->code);
    for (const auto& effect : *product->sideEffects) {
        // erase returns how many entries it removed, so a code that was not in the set changes
        // nothing and leaves no log line.
        if (effect && m_clientNonConsumablePurchases.erase(effect->relatedCode) > 0) {
            Log("RemoveProductSideEffectsFromPlayerInventory removed sideEffect.relatedCode: " + effect->relatedCode);
        }
    }
}

// Lootboxes.

LootboxManager::LootboxManager() = default;

// Answers may arrive after the manager is gone; the request callbacks hold a weak pointer to this
// flag and do nothing once it is false or freed.
LootboxManager::~LootboxManager()
{
    *m_alive = false;
}

void LootboxManager::Purchase(const std::string& productCode, PurchaseCallback callback)
{
    // A second request is dropped, not queued, and its callback is never called, so a caller must
    // not wait for it.
    if (m_purchaseWaiting) {
        Log("Lootbox purchase request while another is in progress. Will ignore.");
        return;
    }
    m_purchaseWaiting = true;
    m_purchaseCompletedCallback = std::move(callback);
    std::weak_ptr<bool> alive = m_alive;
    // Only the back end's fresh answer is a purchase: a cached copy of an earlier one proves nothing.
    LootboxRequest::Purchase(
        LootboxPurchaseOptions{}, productCode,
        [this, alive, productCode](const ZRCore::Json::Table&) {
            if (auto life = alive.lock(); life && *life) {
                Log("Lootbox purchase failed callback: " + productCode);
                CallPurchaseCompletedCallback(productCode, false);
            }
        },
        [this, alive, productCode](const Answer& response) {
            if (auto life = alive.lock(); life && *life) {
                Log("Lootbox purchase success callback: " + productCode);
                // The new inventory goes in before the event and the callback, so that whoever
                // reacts to either reads the balances that came with this answer.
                if (m_inventoryManager != nullptr) {
                    m_inventoryManager->SetInventoryAnswer(response);
                }
                MarketEvents::SendInventoryFetchedEvent();
                CallPurchaseCompletedCallback(productCode, true);
            }
        },
        nullptr);
}

void LootboxManager::Consume(const std::vector<std::string>& productCodes, bool isReward, ConsumeCallback callback)
{
    if (m_consumeWaiting) {
        Log("Lootbox consume request while another is in progress. Will ignore.");
        return;
    }
    m_consumeWaiting = true;
    m_consumeCompletedCallback = std::move(callback);
    LootboxConsumeOptions options;
    options.m_productCode = productCodes;
    options.m_isReward = isReward;
    std::weak_ptr<bool> alive = m_alive;
    LootboxRequest::Consume(
        options,
        [this, alive, productCodes](const ZRCore::Json::Table&) {
            if (auto life = alive.lock(); life && *life) {
                Log("Lootbox consume failed callback");
                CallConsumeCompletedCallback(productCodes, false, nullptr);
            }
        },
        [this, alive, productCodes](const Answer& response) {
            if (auto life = alive.lock(); !life || !*life) {
                return;
            }
            Log("Lootbox consume success callback");
            if (m_inventoryManager != nullptr) {
                m_inventoryManager->SetInventoryAnswer(response);
            }
            MarketEvents::SendInventoryFetchedEvent();
            // Flattens the rows of the operations into one list in answer order: two operations
            // with 2 rows and 1 row give 3. The list is local to this handler, so the callback
            // must copy what it wants to keep.
            std::vector<InventoryTransaction> rows;
            // A missing answer, helper object or operations list still counts as success and gives
            // an empty list, whereas a failed request passes null.
            const auto operations = response ? response->GetHelperObject<ConsumptionOperations>() : nullptr;
            if (operations && operations->operations) {
                for (const auto& operation : *operations->operations) {
                    if (!operation || !operation->transactions) {
                        continue;
                    }
                    for (const auto& row : *operation->transactions) {
                        if (row) {
                            rows.push_back({row->itemCode, row->originalQuantity, row->newQuantity});
                        }
                    }
                }
            }
            CallConsumeCompletedCallback(productCodes, true, &rows);
        },
        nullptr);
}

void LootboxManager::CallPurchaseCompletedCallback(const std::string& productCode, bool success)
{
    // The flag is cleared and the callback taken out before it runs, so that it can start another
    // purchase from inside. Resetting afterwards would make that new request be ignored.
    m_purchaseWaiting = false;
    PurchaseCallback callback = std::move(m_purchaseCompletedCallback);
    m_purchaseCompletedCallback = nullptr;
    if (callback) {
        callback(productCode, success);
    }
}

void LootboxManager::CallConsumeCompletedCallback(const std::vector<std::string>& productCodes, bool success,
                                                  const std::vector<InventoryTransaction>* transactions)
{
    // Reset first for the same reason as in a purchase: the callback may ask for the next
    // consumption at once.
    m_consumeWaiting = false;
    ConsumeCallback callback = std::move(m_consumeCompletedCallback);
    m_consumeCompletedCallback = nullptr;
    if (callback) {
        callback(productCodes, success, transactions);
    }
}

} // namespace ZRMorva
