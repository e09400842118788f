/*
 * Plays a phone's store without charging money. Initialise takes the product list and the
 * listener, starts reading the listings and reports on a later frame, then delivers again what is
 * owned. A purchase sets m_pendingId and opens a sheet, or is answered automatically; PressBuy or
 * PressCancel ends it and posts the outcome to the listener. Posted work reaches the store through
 * the m_alive token, so it does nothing once the store has gone. Purchases that last are kept in
 * m_owned and mirrored in a JSON file, which the constructor loads.
 */
#include "standins/store/store_standin.h"

#include "engine/assets/assets.h"
#include "engine/files/files.h"
#include "engine/scene/game_object.h"
#include "engine/threads/thread_pool.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "standins/panel.h"
#include "standins/post_later.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Standins {

namespace {

// The template is expected to hold labels at Card/Product, Card/Description and Card/Price, and
// buttons named Buy and Cancel; OpenSheet skips those it does not find.
constexpr const char* SHEET_TEMPLATE = "Templates/PopUps/Market/StoreSheet";
/// The game's product data, which the store's own listings follow.
constexpr const char* PRODUCT_DATA = "backend/products";

// The stand-in's price tiers; a product it does not list costs the lowest tier.
double PriceOf(const std::string& id)
{
    static const std::map<std::string, double> prices{{"no_ads", 2.99}, {"vip_weekly", 4.99}, {"vip_monthly", 9.99}};
    const auto found = prices.find(id);
    return found != prices.end() ? found->second : 0.99;
}

struct Storefront {
    const char* currency;
    const char* symbol;
    bool symbolAfter; ///< "2,99 €" rather than "£2.99"
};

// The storefront of a country: pounds in the United Kingdom, euros in the euro area, dollars everywhere else.
Storefront StorefrontOf(const std::string& country)
{
    static const std::set<std::string> euro{"AT", "BE", "CY", "DE", "EE", "ES", "FI", "FR", "GR", "HR",
                                            "IE", "IT", "LT", "LU", "LV", "MT", "NL", "PT", "SI", "SK"};
    if (country == "GB") {
        return {"GBP", "£", false};
    }
    if (euro.contains(country)) {
        return {"EUR", "€", true};
    }
    return {"USD", "$", false};
}

// 2.99 becomes "£2.99" for a country of "GB" and "2,99 €" for "DE".
std::string FormatPrice(const Storefront& storefront, double price)
{
    if (!storefront.symbolAfter) {
        return fmt::format("{}{:.2f}", storefront.symbol, price);
    }
    std::string amount = fmt::format("{:.2f}", price);
    // The format adds no thousands separators, so the one dot in the text is the decimal point.
    std::replace(amount.begin(), amount.end(), '.', ',');
    return amount + " " + storefront.symbol;
}

/// The names the store shows, by product id, from the game's product data: read once, on a worker thread.
std::shared_ptr<const std::map<std::string, StoreStandIn::Listing>> ReadListings()
{
    // The result is an empty map, not a null pointer, when nothing can be read; Describe relies on
    // that and does not check. If an exception comes midway, the entries read so far are kept.
    auto listings = std::make_shared<std::map<std::string, StoreStandIn::Listing>>();
    try {
        const std::shared_ptr<const Engine::Json> data = Engine::Assets::LoadJson(PRODUCT_DATA);
        const auto products = data->find("products");
        if (products == data->end() || !products->is_array()) {
            return listings;
        }
        for (const Engine::Json& product : *products) {
            if (!product.is_object()) {
                continue;
            }
            // The first entry of a code names it, as a search from the top would.
            listings->try_emplace(product.value("code", ""),
                                  StoreStandIn::Listing{product.value("name", ""), product.value("description", "")});
        }
    } catch (const std::exception&) {
        // Without the product data every product is shown by its id.
    }
    return listings;
}

} // namespace

// The life token shared with posted work and button handlers, which hold it weakly. A handler that
// is running has it locked, so the token may briefly outlive the store; a null `self` tells it
// that the store has gone.
struct StoreStandIn::Alive {
    StoreStandIn* self;
};

StoreStandIn::StoreStandIn(std::filesystem::path ownedFile, std::string country)
    : m_alive(std::make_shared<Alive>(Alive{this})), m_ownedFile(std::move(ownedFile)), m_country(std::move(country))
{
    Load();
}

StoreStandIn::~StoreStandIn()
{
    // Cleared before the sheet is closed, so no handler can reach a store that is half torn down.
    m_alive->self = nullptr;
    CloseSheet();
}

// Work gets the store as its argument and should not capture `this`, since the check that the
// store still exists covers only that argument.
void StoreStandIn::Later(std::function<void(StoreStandIn&)> work)
{
    PostToOwner<StoreStandIn>(m_alive, std::move(work));
}

void StoreStandIn::Initialise(const std::vector<ProductDefinition>& products, Listener listener)
{
    // The list is replaced at once, not on the later frame, which ends the life of pointers that
    // FindDefinition gave out before.
    m_definitions = products;
    m_listener = std::move(listener);
    // The future is valid after the first call, so further initialisations share one read of the
    // product data.
    if (!m_listings.valid()) {
        // Read while the caller's frame goes on; the products are first described on a later frame.
        m_listings = Engine::ThreadPool::Shared().Submit(ReadListings).share();
    }
    Later([](StoreStandIn& store) {
        // The fault is looked at when the work runs, so a test may still set it after calling
        // Initialise.
        if (store.m_faults.failInitialise) {
            if (store.m_listener.initialiseFailed) {
                store.m_listener.initialiseFailed("PurchasingUnavailable");
            }
            return;
        }
        // Set before the callback, so the listener can start a purchase from inside it.
        store.m_initialised = true;
        if (store.m_listener.initialised) {
            store.m_listener.initialised(store.GetProducts());
        }
        // What the player owns comes again after every initialisation, as the real service does.
        std::vector<std::string> owned;
        // The ids are gathered before anything is delivered, because Deliver calls the listener,
        // which may initialise again or buy and so change the containers being walked.
        for (const ProductDefinition& definition : store.m_definitions) {
            if (store.m_owned.contains(definition.id)) {
                owned.push_back(definition.id);
            }
        }
        for (const std::string& id : owned) {
            store.Deliver(id);
        }
    });
}

StoreStandIn::Product StoreStandIn::Describe(const ProductDefinition& definition) const
{
    Product product;
    product.id = definition.id;
    product.kind = definition.kind;
    product.availableToPurchase = true;
    // A product missing from the game's data, or named there with an empty name, is shown by its id.
    const std::shared_ptr<const std::map<std::string, Listing>> read =
        m_listings.valid() ? m_listings.get() : ReadListings();
    // `read` keeps the map alive behind this reference. If the worker has not finished, get()
    // above waits for it; before the first Initialise the data is read on the calling thread
    // instead.
    const std::map<std::string, Listing>& listings = *read;
    const auto listing = listings.find(definition.id);
    // Title and description are judged apart: an entry with an empty name shows the id as its
    // title but keeps its own description.
    const bool named = listing != listings.end() && !listing->second.title.empty();
    product.localizedTitle = named ? listing->second.title : definition.id;
    product.localizedDescription = listing != listings.end() ? listing->second.description : std::string();
    const Storefront storefront = StorefrontOf(m_country);
    product.localizedPrice = PriceOf(definition.id);
    product.localizedPriceString = FormatPrice(storefront, product.localizedPrice);
    product.isoCurrencyCode = storefront.currency;
    // Transaction, date and receipt are filled in just for an owned product, so a purchase must be
    // in m_owned before it is described for delivery.
    if (const auto found = m_owned.find(definition.id); found != m_owned.end()) {
        product.transactionId = found->second.transactionId;
        product.purchaseDateMs = found->second.purchaseDateMs;
        product.receipt = nlohmann::json{{"Store", "StandIn"},
                                         {"TransactionID", product.transactionId},
                                         {"Payload", "no money was charged"}}
                              .dump();
    }
    return product;
}

std::vector<StoreStandIn::Product> StoreStandIn::GetProducts() const
{
    std::vector<Product> products;
    for (const ProductDefinition& definition : m_definitions) {
        products.push_back(Describe(definition));
    }
    return products;
}

// Points into m_definitions, so the result must not be kept across an Initialise. An unknown id
// gives null, and of duplicate ids the first is found.
const StoreStandIn::ProductDefinition* StoreStandIn::FindDefinition(const std::string& id) const
{
    for (const ProductDefinition& definition : m_definitions) {
        if (definition.id == id) {
            return &definition;
        }
    }
    return nullptr;
}

void StoreStandIn::InitiatePurchase(const std::string& id)
{
    const ProductDefinition* definition = FindDefinition(id);
    if (!m_initialised || definition == nullptr || !m_pendingId.empty()) {
        // An open purchase is the reason given even if the id is also unknown or the store is not
        // initialised.
        const std::string reason = !m_pendingId.empty() ? "ExistingPurchasePending" : "ProductUnavailable";
        // Refusals too are answered on a later frame, so the listener is not called from inside
        // InitiatePurchase.
        Later([id, reason](StoreStandIn& store) {
            if (store.m_listener.purchaseFailed) {
                store.m_listener.purchaseFailed(Product{.id = id}, reason);
            }
        });
        return;
    }
    // A non-empty id marks a purchase as open and blocks a second one until PressBuy or
    // PressCancel clears it.
    m_pendingId = id;
    if (m_faults.autoBuy || m_faults.autoCancel) {
        // No sheet is shown here. With both flags set, cancelling wins.
        Later([](StoreStandIn& store) { store.m_faults.autoCancel ? store.PressCancel() : store.PressBuy(); });
        return;
    }
    OpenSheet(*definition);
}

void StoreStandIn::OpenSheet(const ProductDefinition& definition)
{
    Engine::GameObject* sheet = OpenPanel(SHEET_TEMPLATE);
    m_sheet = sheet;
    const Product product = Describe(definition);
    SetLabel(*sheet, "Card/Product", product.localizedTitle);
    SetLabel(*sheet, "Card/Description", product.localizedDescription);
    SetLabel(*sheet, "Card/Price", product.localizedPriceString);
    auto bind = [this, sheet](const char* path, bool buy) {
        if (Engine::GameObject* child = sheet->Find(path)) {
            if (auto* button = child->GetComponent<Engine::Button>()) {
                // The handler belongs to the sheet, an engine object with a life of its own, so it
                // holds the weak token and not `this`.
                std::weak_ptr<Alive> weak = m_alive;
                button->GetOnClick().AddListener([weak, buy] {
                    if (auto life = weak.lock(); life && life->self != nullptr) {
                        buy ? life->self->PressBuy() : life->self->PressCancel();
                    }
                });
            }
        }
    };
    bind("Buy", true);
    bind("Cancel", false);
}

void StoreStandIn::CloseSheet()
{
    // After an automatic answer there is no sheet, and only the handle is reset.
    if (Engine::GameObject* sheet = m_sheet.Get()) {
        Engine::GameObject::Destroy(sheet);
    }
    m_sheet = nullptr;
}

bool StoreStandIn::PressBuy()
{
    if (m_pendingId.empty()) {
        return false;
    }
    // The id is copied and the pending mark cleared before any answer is posted: a second press
    // then finds nothing to do, and the listener may start a new purchase from its callback.
    const std::string id = m_pendingId;
    m_pendingId.clear();
    CloseSheet();
    if (!m_faults.failPurchase.empty()) {
        Later([id](StoreStandIn& store) {
            if (store.m_listener.purchaseFailed) {
                store.m_listener.purchaseFailed(Product{.id = id}, store.m_faults.failPurchase);
            }
        });
        return true;
    }
    const ProductDefinition* definition = FindDefinition(id);
    // At time 1700000000000 with the counter at 3, the transaction id is
    // "standin.1700000000000.3". The counter tells apart purchases made within the same
    // millisecond.
    Owned owned{fmt::format("standin.{}.{}", Engine::Time::NowUnixMilliseconds(), m_nextTransaction++),
                std::to_string(Engine::Time::NowUnixMilliseconds())};
    if (definition != nullptr && definition->kind != ProductKind::CONSUMABLE) {
        // Recorded and saved before the delivery is posted, so if the run ends in between, the
        // next initialisation delivers the purchase.
        m_owned[id] = owned;
        Save();
        Later([id](StoreStandIn& store) { store.Deliver(id); });
    } else {
        // A consumable is delivered once and not kept.
        m_owned[id] = owned;
        // The entry has to last until Deliver has run, because Describe takes the transaction and
        // receipt from it; only then is it erased, which lets the product be bought again as new.
        Later([id](StoreStandIn& store) {
            store.Deliver(id);
            store.m_owned.erase(id);
        });
    }
    return true;
}

// Returns false when no purchase is open. The failPurchase fault plays no part: the reason is
// "UserCancelled" either way.
bool StoreStandIn::PressCancel()
{
    if (m_pendingId.empty()) {
        return false;
    }
    const std::string id = m_pendingId;
    m_pendingId.clear();
    CloseSheet();
    Later([id](StoreStandIn& store) {
        if (store.m_listener.purchaseFailed) {
            store.m_listener.purchaseFailed(Product{.id = id}, "UserCancelled");
        }
    });
    return true;
}

void StoreStandIn::Deliver(const std::string& id)
{
    const ProductDefinition* definition = FindDefinition(id);
    // The id may have left the list since the purchase, if Initialise was called with other
    // products; nobody is told then.
    if (definition == nullptr) {
        return;
    }
    // Described once, before the callbacks, so `validated` gets the same transaction as the
    // listener even if the listener changes what is owned.
    const Product product = Describe(*definition);
    if (m_listener.processPurchase) {
        m_listener.processPurchase(product);
    }
    if (validated) {
        validated(product.id, product.transactionId, product.purchaseDateMs);
    }
}

void StoreStandIn::Load()
{
    // An empty path means that purchases last for this run alone; Save makes the same test.
    if (m_ownedFile.empty()) {
        return;
    }
    std::ifstream in(m_ownedFile);
    if (!in) {
        return;
    }
    const nlohmann::json stored = nlohmann::json::parse(in, nullptr, false);
    if (!stored.is_object()) {
        return; // a damaged file owns nothing
    }
    for (const auto& [id, entry] : stored.items()) {
        if (entry.is_object()) {
            m_owned[id] = {entry.value("transaction", ""), entry.value("date", "")};
        }
    }
    // Numbering goes on after the loaded entries: with three of them the next transaction is
    // number 4.
    m_nextTransaction = static_cast<int>(m_owned.size()) + 1;
}

void StoreStandIn::Save() const
{
    if (m_ownedFile.empty()) {
        return;
    }
    nlohmann::json stored = nlohmann::json::object();
    for (const auto& [id, owned] : m_owned) {
        const ProductDefinition* definition = FindDefinition(id);
        // A consumable waiting for its delivery is left out. An id without a definition is written
        // all the same, so a purchase loaded earlier is not lost when its product is absent from
        // the current list.
        if (definition == nullptr || definition->kind != ProductKind::CONSUMABLE) {
            stored[id] = {{"transaction", owned.transactionId}, {"date", owned.purchaseDateMs}};
        }
    }
    Engine::Files::WriteAtomically(m_ownedFile, stored.dump(2));
}

} // namespace Standins
