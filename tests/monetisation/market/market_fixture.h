#pragma once

// The market against the real stand-in back end in this process, with the store stand-in answering on later frames.

#include "core/facade/morva_market_access.h"
#include "core/facade/umbrella.h"
#include "engine/storage/preferences.h"
#include "monetisation/market/inventory_item_manager.h"
#include "monetisation/market/morva_market_manager.h"
#include "monetisation/market/mutation_history_manager.h"
#include "monetisation/market/product_manager.h"
#include "platform/store.h"
#include "server/client_fixture.h"
#include "standins/store/store_standin.h"

#include <memory>
#include <string>

namespace Testing {

class MarketFixture : public ClientFixture {
protected:
    using Result = ZRMarket::PurchaseResult;

    void SetUp() override
    {
        ClientFixture::SetUp();
        m_start = StartClient();
        ASSERT_TRUE(RunUntil([this] {
            return m_start.plugin->HasPlayer() && !m_start.Server().GetAuthTokenManager().GetAccessToken().empty();
        }));
        NewStore();
    }

    void TearDown() override
    {
        StopMarket();
        Platform::SetStore(nullptr);
        m_store.reset();
        ClientFixture::TearDown();
    }

    /// A store that buys at once (no sheet) and remembers what was bought in the data directory.
    void NewStore()
    {
        Platform::SetStore(nullptr);
        m_store = std::make_unique<Standins::StoreStandIn>(m_folder / "data" / "store_standin.json");
        m_store->m_faults.autoBuy = true;
        Platform::SetStore(m_store.get());
    }

    /// Starts the market as the core does and waits for the catalogue, the items and the store's prices.
    void StartMarket()
    {
        m_market = m_start.object->AddComponent<ZRMorva::MorvaMarketManager>();
        m_market->Initialise(*m_market);
        ASSERT_NE(ZRCore::Umbrella::MorvaMarket(), nullptr);
        ASSERT_TRUE(RunUntil([this] {
            return Products().GetStoreVerifiedProduct("no_ads") != nullptr &&
                   Inventory().GetInventoryItemWithClientID("quillo.vip") != nullptr && Inventory().HasInventory();
        }));
    }

    /// Starts the market with no store, waiting only for the back end's catalogue and items.
    void StartMarketWithoutStore()
    {
        m_market = m_start.object->AddComponent<ZRMorva::MorvaMarketManager>();
        m_market->Initialise(*m_market);
        ASSERT_TRUE(RunUntil([this] {
            return Market().GetProductWithCode("no_ads") != nullptr &&
                   Inventory().GetInventoryItemWithClientID("quillo.vip") != nullptr;
        }));
    }

    void StopMarket()
    {
        if (m_market != nullptr) {
            Engine::Preferences::Save();
            Engine::GameObject::DestroyImmediate(m_market);
            m_market = nullptr;
        }
    }

    /// Buys through the facade and waits for the first answer.
    Result Buy(const std::string& code)
    {
        Result result = Result::NONE;
        Market().BuyProduct(Market().GetProductWithCode(code),
                            [&result](const ZRServer::Requests::Product*, Result answer) { result = answer; });
        RunUntil([&result] { return result != Result::NONE; }, 2);
        return result;
    }

    ZRCore::MorvaMarketAccess& Market() { return *ZRCore::Umbrella::MorvaMarket(); }
    ZRMarket::ProductManager& Products() { return m_market->GetProductManager(); }
    ZRMorva::InventoryItemManager& Inventory() { return m_market->GetInventoryItemManager(); }
    ZRMorva::MutationHistoryManager& Journal() { return m_market->GetMutationHistoryManager(); }

    std::unique_ptr<Standins::StoreStandIn> m_store;
    ZRMorva::MorvaMarketManager* m_market = nullptr;
};

} // namespace Testing
