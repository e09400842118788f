#pragma once

#include "engine/scene/object.h"
#include "platform/store.h"

#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Standins {

/// The store on a desktop. A purchase opens a sheet above the game with Buy and Cancel that says no money is
/// charged; what is bought stays owned (in a file of the data directory, for non-consumables and subscriptions) and
/// is delivered again after each initialisation. After its own delivery callback it hands the purchase to the
/// attribution stand-in's validation through `validated`. Every answer comes on a later frame.
///
/// Its catalogue names and describes each product as the game's product data does, and prices it in the currency of
/// the storefront of the device's country, as the player there would read it.
class StoreStandIn final : public Platform::Store {
public:
    /// `ownedFile` keeps what was bought across runs; empty keeps it in memory only. `country` (ISO code, upper case)
    /// picks the storefront.
    explicit StoreStandIn(std::filesystem::path ownedFile = {}, std::string country = "GB");
    ~StoreStandIn() override;

    void Initialise(const std::vector<ProductDefinition>& products, Listener listener) override;
    bool IsInitialised() const override { return m_initialised; }
    std::vector<Product> GetProducts() const override;
    void InitiatePurchase(const std::string& id) override;
    std::string GetPlatformName() const override { return "LinuxPlayer"; }

    /// The sheet's buttons, as the player would press them; false when no sheet shows.
    bool PressBuy();
    bool PressCancel();
    bool IsSheetShowing() const { return !m_pendingId.empty(); }
    bool Owns(const std::string& id) const { return m_owned.contains(id); }

    /// Called after the delivery callback of each purchase, with the product id and transaction id.
    std::function<void(const std::string& productId, const std::string& transactionId,
                       const std::string& purchaseDateMs)>
        validated;

    /// How the stand-in misbehaves, for tests.
    struct Faults {
        bool failInitialise = false;
        /// Buy is answered with this failure reason instead of a delivery.
        std::string failPurchase;
        /// No sheet: purchases are bought (or, with `autoCancel`, cancelled) at once, on the next frame.
        bool autoBuy = false;
        bool autoCancel = false;
    } m_faults;

    /// A product's name and description as the game's product data gives them.
    struct Listing {
        std::string title;
        std::string description;
    };

private:
    struct Alive;
    struct Owned {
        std::string transactionId;
        std::string purchaseDateMs;
    };

    void Later(std::function<void(StoreStandIn&)> work);
    Product Describe(const ProductDefinition& definition) const;
    const ProductDefinition* FindDefinition(const std::string& id) const;
    void OpenSheet(const ProductDefinition& definition);
    void CloseSheet();
    void Deliver(const std::string& id);
    void Load();
    void Save() const;

    std::shared_ptr<Alive> m_alive;
    std::filesystem::path m_ownedFile;
    std::string m_country;
    std::vector<ProductDefinition> m_definitions;
    Listener m_listener;
    bool m_initialised = false;
    std::map<std::string, Owned> m_owned;
    std::string m_pendingId;
    int m_nextTransaction = 1;
    Engine::Ref<Engine::GameObject> m_sheet;
    /// The names of the game's products, read on a worker thread from the first initialisation on.
    std::shared_future<std::shared_ptr<const std::map<std::string, Listing>>> m_listings;
};

} // namespace Standins
