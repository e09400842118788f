/*
 * Ties the back end's JSON keys to the members of the shop, inventory, player, consent and
 * cross-promotion types, and offers helpers that read products, balances and location settings.
 * Each AddMappings lists the keys of its own type, and types that are documents first call the
 * base version for the shared keys. RegisterServerObjectTypes then links type names to classes for
 * the factory. The helpers only read the objects given to them and answer with a fallback where
 * data is absent.
 */
#include "server/object_types.h"

#include "core/logging/debugger.h"
#include "core/server_object/server_object_registry.h"
#include "settings/morva_game_settings.h"

namespace ZRServer::Requests {

using ZRCore::Json::Value;

// A cost is a part inside a product and not a document of its own, so no base mappings are added.
// ProductExtensions reads value as the amount and relatedCode as the currency.
void Product::Cost::AddMappings()
{
    AddMapping("value", &Cost::value);
    AddMapping("related_object_type", &Cost::relatedObjectType);
    AddMapping("related_code", &Cost::relatedCode);
    AddMapping("id", &Cost::id);
}

// relatedCode may name an inventory item or a currency. GetInventoryItemCodes and
// GetCurrencyQuantity both go by this code and leave relatedObjectType aside.
void Product::SideEffect::AddMappings()
{
    AddMapping("quantity", &SideEffect::quantity);
    AddMapping("related_object_type", &SideEffect::relatedObjectType);
    AddMapping("related_code", &SideEffect::relatedCode);
    AddMapping("related_object_id", &SideEffect::relatedObjectID);
}

void Product::ExtraData::AddMappings()
{
    AddMapping("cost_url", &ExtraData::costUrl);
    AddMapping("cost_facebook_share", &ExtraData::costFacebookShare);
    AddMapping("cost_facebook_invite", &ExtraData::costFacebookInvite);
    AddMapping("cost_facebook_like", &ExtraData::costFacebookLike);
    AddMapping("cost_twitter_follow", &ExtraData::costTwitterFollow);
    AddMapping("cost_challenge_count", &ExtraData::costChallengeCount);
    AddMapping("cost_point_count", &ExtraData::costPointCount);
    AddMapping("cost_star_count", &ExtraData::costStarCount);
    // This key and the next are in camel case, unlike their neighbours. The strings are the names
    // in the data, so bringing them into line with the others would break the link to the members.
    AddMapping("rewardVideoRequirement", &ExtraData::rewardVideoRequirement);
    AddMapping("levelUnlockRequirement", &ExtraData::levelUnlockRequirement);
}

// These keys sit in the nested "descriptions" object, so "description_2" here does not clash with
// the key of the same name that Product maps for itself.
void Product::Descriptions::AddMappings()
{
    AddMapping("description_1", &Descriptions::description1);
    AddMapping("description_2", &Descriptions::description2);
    AddMapping("description_3", &Descriptions::description3);
    AddMapping("description_4", &Descriptions::description4);
    AddMapping("banner_text_1", &Descriptions::bannerText1);
    AddMapping("banner_text_2", &Descriptions::bannerText2);
    AddMapping("rosette_text_1", &Descriptions::rosetteText1);
    AddMapping("rosette_text_2", &Descriptions::rosetteText2);
}

void Product::AddMappings()
{
    // Adds the keys shared by all documents before the product's own; without this call those
    // inherited members would stay unmapped.
    ServerObjectDocument::AddMappings();
    AddMapping("client_id", &Product::clientID);
    AddMapping("requires_store_receipt", &Product::requiresStoreReceipt);
    AddMapping("consumable", &Product::consumable);
    AddMapping("active", &Product::active);
    AddMapping("code", &Product::code);
    AddMapping("name", &Product::name);
    AddMapping("image_url", &Product::imageUrl);
    AddMapping("currencyCode", &Product::currencyCode);
    AddMapping("priceCountry", &Product::priceCountry);
    AddMapping("description", &Product::description);
    AddMapping("description_2", &Product::description2);
    AddMapping("description_3", &Product::description3);
    // The member is called category, but the key shows that it holds a category's id and not the
    // category itself.
    AddMapping("category_id", &Product::category);
    AddMapping("sub_category", &Product::subcategory);
    AddMapping("product_type", &Product::productType);
    AddMapping("order", &Product::order);
    // Costs, side effects, extra data and descriptions are nested parts, each with an AddMappings
    // of its own above. The helpers below treat costs and sideEffects as optional, and their
    // entries as possibly null.
    AddMapping("costs", &Product::costs);
    AddMapping("side_effects", &Product::sideEffects);
    AddMapping("extra_data", &Product::extraData);
    AddMapping("descriptions", &Product::descriptions);
    AddMapping("show_in_shop", &Product::showInShop);
}

void ProductCategory::AddMappings()
{
    ServerObjectDocument::AddMappings();
    AddMapping("name", &ProductCategory::name);
    AddMapping("code", &ProductCategory::code);
}

// A trigger is a part of a special offer: a kind of condition and the value that goes with it,
// with no document keys.
void ProductSpecialOffer::Trigger::AddMappings()
{
    AddMapping("condition_type", &Trigger::conditionType);
    AddMapping("value", &Trigger::value);
}

void ProductSpecialOffer::AddMappings()
{
    ServerObjectDocument::AddMappings();
    // The offer refers to products by code, one for the present and one for the old product, and
    // does not contain them.
    AddMapping("product_code", &ProductSpecialOffer::productCode);
    AddMapping("old_product_code", &ProductSpecialOffer::oldProductCode);
    AddMapping("category_id", &ProductSpecialOffer::categoryID);
    AddMapping("image_url", &ProductSpecialOffer::imageURL);
    AddMapping("title", &ProductSpecialOffer::title);
    AddMapping("subtitle", &ProductSpecialOffer::subtitle);
    AddMapping("body", &ProductSpecialOffer::body);
    AddMapping("current_pricing_descriptor", &ProductSpecialOffer::currentPricingDescriptor);
    AddMapping("previous_pricing_descriptor", &ProductSpecialOffer::previousPricingDescriptor);
    AddMapping("locations", &ProductSpecialOffer::locations);
    AddMapping("triggers", &ProductSpecialOffer::triggers);
    AddMapping("repeat_count", &ProductSpecialOffer::repeatCount);
    AddMapping("cooldown_timer", &ProductSpecialOffer::cooldownTimer);
    AddMapping("cooldown_sessions", &ProductSpecialOffer::cooldownSessions);
    AddMapping("cooldown_boots", &ProductSpecialOffer::cooldownBoots);
}

void Purchase::AddMappings()
{
    ServerObjectDocument::AddMappings();
    AddMapping("product_code", &Purchase::productCode);
    AddMapping("is_restore", &Purchase::isRestore);
    AddMapping("price_charged_usd", &Purchase::priceChargedUsd);
    AddMapping("sandbox", &Purchase::sandbox);
}

// Maps only its own three keys, without the document ones, although the type is also registered by
// name below. Currency and InventoryItem both carry such rules under "purchase_rules".
void PurchaseRule::AddMappings()
{
    AddMapping("product_code", &PurchaseRule::productCode);
    AddMapping("multiplier", &PurchaseRule::multiplier);
    AddMapping("quantity", &PurchaseRule::quantity);
}

void SubscriptionRecord::Subscription::AddMappings()
{
    AddMapping("product_code", &Subscription::productCode);
    AddMapping("original_transaction_id", &Subscription::originalTransactionID);
    // The member's spelling, sandBox, differs from the key and from Purchase::sandbox; only the
    // string has to match the data.
    AddMapping("sandbox", &Subscription::sandBox);
    AddMapping("dateRanges", &Subscription::dateRanges);
}

void SubscriptionRecord::AddMappings()
{
    ServerObjectDocument::AddMappings();
    AddMapping("player_id", &SubscriptionRecord::playerID);
    // Each entry follows Subscription's mappings above, while the record itself is the document
    // and carries the player's id.
    AddMapping("subscriptions", &SubscriptionRecord::subscriptions);
}

void Currency::AddMappings()
{
    ServerObjectDocument::AddMappings();
    AddMapping("purchase_rules", &Currency::purchaseRules);
    AddMapping("name", &Currency::name);
    AddMapping("plural", &Currency::plural);
    AddMapping("code", &Currency::code);
    AddMapping("gifted_at_registration", &Currency::giftedAtRegistration);
    AddMapping("image_url", &Currency::imageUrl);
}

void Bank::AddMappings()
{
    ServerObjectDocument::AddMappings();
    AddMapping("balances", &Bank::balances);
}

// balances goes from item code to amount; GetInventoryItemBalance looks codes up in it. Bank uses
// the same key for balances of its own, but is a separate type.
void Inventory::AddMappings()
{
    ServerObjectDocument::AddMappings();
    AddMapping("balances", &Inventory::balances);
    AddMapping("player_id", &Inventory::playerID);
}

void InventoryItem::AddMappings()
{
    ServerObjectDocument::AddMappings();
    AddMapping("name", &InventoryItem::name);
    AddMapping("description", &InventoryItem::description);
    AddMapping("consumable", &InventoryItem::consumable);
    AddMapping("client_id", &InventoryItem::clientID);
    // Category, group and rarity are given by id only. The objects they refer to are documents of
    // their own, mapped below, so a reader has to look them up separately.
    AddMapping("item_category_id", &InventoryItem::categoryID);
    AddMapping("inventory_group_id", &InventoryItem::groupId);
    AddMapping("image_url", &InventoryItem::imageURL);
    AddMapping("code", &InventoryItem::code);
    AddMapping("purchase_rules", &InventoryItem::purchaseRules);
    AddMapping("max_quantity", &InventoryItem::maxQuantity);
    AddMapping("item_rarity_id", &InventoryItem::itemRarityID);
}

void InventoryGroup::AddMappings()
{
    ServerObjectDocument::AddMappings();
    AddMapping("name", &InventoryGroup::name);
    AddMapping("description", &InventoryGroup::description);
    AddMapping("code", &InventoryGroup::code);
    AddMapping("image_url", &InventoryGroup::imageURL);
}

void InventoryCategory::AddMappings()
{
    ServerObjectDocument::AddMappings();
    AddMapping("name", &InventoryCategory::name);
    AddMapping("code", &InventoryCategory::code);
}

void ItemRarity::AddMappings()
{
    ServerObjectDocument::AddMappings();
    AddMapping("name", &ItemRarity::name);
    AddMapping("description", &ItemRarity::description);
    AddMapping("code", &ItemRarity::code);
    AddMapping("weight", &ItemRarity::weight);
    AddMapping("payback", &ItemRarity::payback);
}

void InventoryTransaction::AddMappings()
{
    ServerObjectDocument::AddMappings();
    // The key speaks of a resource where the member speaks of an item; the code kept here goes
    // into itemCode all the same.
    AddMapping("resource_code", &InventoryTransaction::itemCode);
    AddMapping("new_quantity", &InventoryTransaction::newQuantity);
    // With the new quantity this gives the size of a change: an original 5 and a new 3 mean that
    // two were taken.
    AddMapping("original_quantity", &InventoryTransaction::originalQuantity);
}

// The code and count use the same keys as Operation below; this type adds the outcome and the
// transactions that came of it.
void InventoryConsumptionOperation::AddMappings()
{
    ServerObjectDocument::AddMappings();
    AddMapping("item_code", &InventoryConsumptionOperation::itemCode);
    AddMapping("consume", &InventoryConsumptionOperation::consumeCount);
    AddMapping("consumption_successful", &InventoryConsumptionOperation::consumptionSuccessful);
    AddMapping("transactions", &InventoryConsumptionOperation::transactions);
}

// Wraps a list of operations in one document. It is registered as "consume_response_operation", a
// name that differs from the class name.
void ConsumptionOperations::AddMappings()
{
    ServerObjectDocument::AddMappings();
    AddMapping("operations", &ConsumptionOperations::operations);
}

void MutationHistoryData::AddMappings()
{
    ServerObjectDocument::AddMappings();
    AddMapping("current_mutation_index", &MutationHistoryData::currentMutationIndex);
}

// Writes the private-style members under "item_code" and "consume". It is neither a document nor
// registered by name, so it has no shared keys.
void Operation::AddMappings()
{
    AddMapping("item_code", &Operation::m_itemCode);
    AddMapping("consume", &Operation::m_quantity);
}

// Describes where the player came from, as part of Player; source and campaign each come with a
// hash beside the plain value.
void Player::Acquisition::AddMappings()
{
    AddMapping("status", &Acquisition::status);
    AddMapping("source", &Acquisition::source);
    AddMapping("source_hash", &Acquisition::sourceHash);
    AddMapping("campaign", &Acquisition::campaign);
    AddMapping("campaign_hash", &Acquisition::campaignHash);
}

void Player::AddMappings()
{
    ServerObjectDocument::AddMappings();
    AddMapping("country", &Player::country);
    AddMapping("push_notification_token", &Player::pushNotificationToken);
    AddMapping("status", &Player::status);
    AddMapping("last_active", &Player::lastActive);
    AddMapping("player_type", &Player::playerType);
    AddMapping("acquisition", &Player::acquisition);
    AddMapping("record_analytics", &Player::recordAnalytics);
    AddMapping("advertising_id", &Player::advertisingID);
    AddMapping("vendor_id", &Player::vendorID);
    AddMapping("pristine_player", &Player::pristinePlayer);
    AddMapping("facebook_business_token", &Player::facebookBusinessToken);
    AddMapping("adjust_id", &Player::adjustID);
    // The member drops the "is_" of its key, as other members here do not; see
    // Purchase::isRestore, which keeps it.
    AddMapping("is_reinstall", &Player::reinstall);
}

// UpdateGDPRConsentRecord relies on all three: consentID picks the element, status gives the back
// end's view, and deviceTime decides whether the device's choice is newer.
void GDPRConsentRecord::Element::AddMappings()
{
    AddMapping("consent_id", &Element::consentID, true);
    AddMapping("status", &Element::status, true);
    AddMapping("device_time", &Element::deviceTime, true);
}

void GDPRConsentRecord::AddMappings()
{
    ServerObjectDocument::AddMappings();
    AddMapping("consents", &GDPRConsentRecord::consents);
}

void CrossPromotionAd::AddMappings()
{
    ServerObjectDocument::AddMappings();
    AddMapping("location_id", &CrossPromotionAd::locationId);
    AddMapping("name", &CrossPromotionAd::name);
    AddMapping("ad_index", &CrossPromotionAd::adIndex);
    AddMapping("video_url", &CrossPromotionAd::videoUrl);
    AddMapping("loop_count", &CrossPromotionAd::loopCount);
    AddMapping("status", &CrossPromotionAd::status);
    AddMapping("actioned_url", &CrossPromotionAd::actionUrl);
    AddMapping("backup_image_url", &CrossPromotionAd::backupImageUrl);
    // The key gives the unit, milliseconds, which the member's name does not show.
    AddMapping("timer_ms", &CrossPromotionAd::timer);
}

void CrossPromotionLocationInfo::AddMappings()
{
    ServerObjectDocument::AddMappings();
    AddMapping("name", &CrossPromotionLocationInfo::name);
    AddMapping("mute", &CrossPromotionLocationInfo::mute);
    AddMapping("show_ads", &CrossPromotionLocationInfo::showAds);
    AddMapping("daily_reset", &CrossPromotionLocationInfo::dailyReset);
    // Holds free-form values by name. The GetParam helpers below read them with a fallback, so a
    // new setting needs no mapping of its own.
    AddMapping("custom_settings", &CrossPromotionLocationInfo::customSettings);
}

// Takes the first cost as the product's price and returns -1 when there is none, so callers must
// test for that before using it as an amount.
std::int32_t ProductExtensions::GetCost(const Product& product)
{
    return GetCostAtIndex(product, 0);
}

std::string ProductExtensions::GetCostCurrency(const Product& product)
{
    return GetCostCurrencyAtIndex(product, 0);
}

std::int32_t ProductExtensions::GetCostAtIndex(const Product& product, int index)
{
    // The order of the tests matters: the optional is checked before it is dereferenced, and a
    // negative index is refused before the cast to size_t would turn it into a huge one. With two
    // costs, index 2 fails the size test and gives -1. A null entry counts as missing too, while a
    // cost of 0 is returned as 0.
    if (!product.costs || index < 0 || index >= static_cast<int>(product.costs->size()) ||
        !(*product.costs)[static_cast<std::size_t>(index)]) {
        return -1;
    }
    return (*product.costs)[static_cast<std::size_t>(index)]->value;
}

std::string ProductExtensions::GetCostCurrencyAtIndex(const Product& product, int index)
{
    // Uses the same tests as GetCostAtIndex, so an index that gives -1 there gives an empty
    // currency here.
    if (!product.costs || index < 0 || index >= static_cast<int>(product.costs->size()) ||
        !(*product.costs)[static_cast<std::size_t>(index)]) {
        return "";
    }
    return (*product.costs)[static_cast<std::size_t>(index)]->relatedCode;
}

// Lists the codes in the order of the side effects and keeps duplicates: "gem", "", "hat", "gem"
// gives "gem", "hat", "gem". The kind of the related object is not looked at, so currency codes
// appear as well.
std::vector<std::string> ProductExtensions::GetInventoryItemCodes(const Product& product)
{
    std::vector<std::string> codes;
    if (product.sideEffects) {
        for (const std::unique_ptr<Product::SideEffect>& effect : *product.sideEffects) {
            if (effect && !effect->relatedCode.empty()) {
                codes.push_back(effect->relatedCode);
            }
        }
    }
    return codes;
}

// Adds up the side effects with this code, so a product that grants 50 and then 25 of a currency
// gives 75. A product without side effects, or without a match, gives 0. The codes must match
// exactly, including upper and lower case.
std::int32_t ProductExtensions::GetCurrencyQuantity(const Product& product, const std::string& currencyCode)
{
    std::int32_t quantity = 0;
    if (product.sideEffects) {
        for (const std::unique_ptr<Product::SideEffect>& effect : *product.sideEffects) {
            if (effect && effect->relatedCode == currencyCode) {
                quantity += effect->quantity;
            }
        }
    }
    return quantity;
}

std::int32_t InventoryExtensions::GetInventoryItemBalance(const Inventory& inventory, const std::string& itemCode)
{
    using ZRCore::Debugging::Debugger;
    using Systems = ZRCore::Debugging::SharedSystems::Systems;
    Debugger::Log("GetInventoryItemBalance code: " + itemCode, Systems::MARKET);
    // Uses find because operator[] cannot be called on a const map and would add an entry. A code
    // that is absent reads as 0, the same as an item the player has run out of.
    const auto found = inventory.balances.find(itemCode);
    const std::int32_t balance = found != inventory.balances.end() ? found->second : 0;
    Debugger::Log("GetInventoryItemBalance verified balance: " + std::to_string(balance), Systems::MARKET);
    return balance;
}

bool CrossPromotionLocationExtension::GetParam(const CrossPromotionLocationInfo& location, const std::string& name,
                                               bool fallback)
{
    const Value* value = location.customSettings.Find(name);
    // Only a JSON boolean counts. A setting of another kind, such as the text "true", gives the
    // fallback, just as a missing one does.
    const bool* flag = value ? value->As<bool>() : nullptr;
    return flag ? *flag : fallback;
}

std::int32_t CrossPromotionLocationExtension::GetParam(const CrossPromotionLocationInfo& location,
                                                       const std::string& name, std::int32_t fallback)
{
    const Value* value = location.customSettings.Find(name);
    if (value) {
        // A whole number can be held in 32 or in 64 bits, and As answers only for the kind that is
        // stored, so both are tried. Without the second test, a setting of 30 held in 64 bits
        // would be taken for missing.
        if (const std::int32_t* number = value->As<std::int32_t>()) {
            return *number;
        }
        if (const std::int64_t* number = value->As<std::int64_t>()) {
            return static_cast<std::int32_t>(*number);
        }
    }
    return fallback;
}

// For settings that are neither flags nor whole numbers. The result points into the location's own
// settings or is the fallback pointer itself, so it must not be used after the location has gone
// or its settings have changed.
const Value* CrossPromotionLocationExtension::GetParam(const CrossPromotionLocationInfo& location,
                                                       const std::string& name, const Value* fallback)
{
    const Value* value = location.customSettings.Find(name);
    // An explicit JSON null is treated like a missing setting, so the caller gets the fallback for
    // both.
    return value && !value->IsNull() ? value : fallback;
}

} // namespace ZRServer::Requests

namespace ZRServer::Requests {

// Links each type name to the class the factory makes for it, so it should run before objects are
// made by name. The names are part of the data format and need not follow the class names:
// Inventory is "base_inventory" and InventoryCategory is "inventory_item_category". A new document
// type needs its line here as well as its AddMappings.
void RegisterServerObjectTypes()
{
    using Server::ServerObjectFactory;
    ServerObjectFactory::RegisterType<Player>("player");
    // The game settings come from the settings module and not from the types mapped above, but are
    // registered here with the others.
    ServerObjectFactory::RegisterType<ZRMorva::MorvaGameSettings>("game");
    ServerObjectFactory::RegisterType<Product>("product");
    ServerObjectFactory::RegisterType<Purchase>("purchase");
    ServerObjectFactory::RegisterType<Bank>("bank");
    ServerObjectFactory::RegisterType<Currency>("currency");
    ServerObjectFactory::RegisterType<SubscriptionRecord>("player_subscription_record");
    ServerObjectFactory::RegisterType<ProductCategory>("product_category");
    ServerObjectFactory::RegisterType<InventoryItem>("inventory_item");
    ServerObjectFactory::RegisterType<Inventory>("base_inventory");
    ServerObjectFactory::RegisterType<InventoryGroup>("inventory_group");
    ServerObjectFactory::RegisterType<InventoryCategory>("inventory_item_category");
    ServerObjectFactory::RegisterType<PurchaseRule>("purchase_rule");
    ServerObjectFactory::RegisterType<ItemRarity>("item_rarity");
    ServerObjectFactory::RegisterType<MutationHistoryData>("mutation_history_data");
    ServerObjectFactory::RegisterType<ProductSpecialOffer>("product_special_offer");
    ServerObjectFactory::RegisterType<ConsumptionOperations>("consume_response_operation");
    ServerObjectFactory::RegisterType<CrossPromotionAd>("cross_promotion_ad");
    ServerObjectFactory::RegisterType<CrossPromotionLocationInfo>("cross_promotion_location");
    ServerObjectFactory::RegisterType<GDPRConsentRecord>("gdpr_consent_record");
}

} // namespace ZRServer::Requests
