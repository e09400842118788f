/*
 * Load reads six JSON files into one object with ten sections, stamping type and dates on the
 * entries as it goes, then freezes that object behind a shared pointer to const. The accessors
 * return references into it, so copies of a Catalogue share the same data, and a reference lasts
 * as long as some copy does. A Catalogue that did not come from Load holds no data, so the
 * accessors must not be called on it.
 */
#include "standins/backend/catalogue.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

namespace Standins::Backend {

namespace {

using nlohmann::json;

json ReadJson(const std::filesystem::path& file)
{
    std::ifstream stream(file);
    if (!stream) {
        throw std::runtime_error("cannot read " + file.string());
    }
    // With exceptions turned off, a syntax error yields a discarded value, which is no object
    // either, so malformed text and a top-level list both end in the throw below.
    json document = json::parse(stream, nullptr, false);
    if (!document.is_object()) {
        throw std::runtime_error(file.string() + " is not a JSON object");
    }
    return document;
}

/// The list under `key`, each entry an object with a text "object_id", given its type and dates.
json Objects(const json& document, const char* key, const char* type, int64_t date, const std::filesystem::path& file)
{
    const auto list = document.find(key);
    if (list == document.end() || !list->is_array()) {
        throw std::runtime_error(file.string() + ": \"" + key + "\" must be a list");
    }
    // Starting from an array rather than null keeps an empty list as [], which is accepted.
    json objects = json::array();
    // Each entry is copied because the document is const and may be read again for its other
    // lists.
    for (json object : *list) {
        // The order of the tests matters: operator[] on a mutable object inserts a missing key,
        // and on a value that is no object it throws the library's own error, without the file's
        // name.
        if (!object.is_object() || !object.contains("object_id") || !object["object_id"].is_string()) {
            throw std::runtime_error(file.string() + ": every entry of \"" + key + "\" needs a text \"object_id\"");
        }
        // These four fields overwrite whatever the file gives under the same names.
        object["object_type"] = type;
        object["created_on"] = date;
        object["updated_on"] = date;
        object["deleted_on"] = 0;
        objects.push_back(std::move(object));
    }
    return objects;
}

json Concatenated(std::initializer_list<json> lists)
{
    // Has to be an array from the start, since inserting a range into a null value throws.
    json all = json::array();
    for (const json& list : lists) {
        all.insert(all.end(), list.begin(), list.end());
    }
    return all;
}

} // namespace

Catalogue Catalogue::Load(const std::filesystem::path& folder, int64_t startTime, const std::string& contentUrl)
{
    json data = json::object();

    const std::filesystem::path settingsFile = folder / "settings.json";
    json settings = ReadJson(settingsFile);
    // Stamped by hand because the whole file is one object, not a list that Objects could walk.
    settings["object_id"] = "settings";
    settings["object_type"] = "game";
    settings["created_on"] = startTime;
    settings["updated_on"] = startTime;
    settings["deleted_on"] = 0;
    data["settings"] = std::move(settings);

    const std::filesystem::path levelsFile = folder / "levels.json";
    const json levels = ReadJson(levelsFile);
    data["levels"] = Objects(levels, "levels", "quillo_level", startTime, levelsFile);
    json order = json::array();
    // Read back from the checked list, so every id is known to be text; entries "b", "a" in the
    // file give the order ["b", "a"].
    for (const json& level : data["levels"]) {
        order.push_back(level["object_id"]);
    }
    data["level_order"] = {{"object_id", "level_order"},
                           {"object_type", "level_order"},
                           {"created_on", startTime},
                           {"updated_on", startTime},
                           {"deleted_on", 0},
                           {"ordered_level_ids", order}};

    const std::filesystem::path productsFile = folder / "products.json";
    const json products = ReadJson(productsFile);
    data["products"] = Objects(products, "products", "product", startTime, productsFile);
    // Both kinds share one list, categories first, and "object_type" tells them apart.
    data["product_helpers"] =
        Concatenated({Objects(products, "categories", "product_category", startTime, productsFile),
                      Objects(products, "special_offers", "product_special_offer", startTime, productsFile)});

    const std::filesystem::path itemsFile = folder / "inventory_items.json";
    const json items = ReadJson(itemsFile);
    data["items"] = Objects(items, "items", "inventory_item", startTime, itemsFile);
    data["item_helpers"] = Concatenated({Objects(items, "groups", "inventory_group", startTime, itemsFile),
                                         Objects(items, "categories", "inventory_item_category", startTime, itemsFile),
                                         Objects(items, "rarities", "item_rarity", startTime, itemsFile)});

    const std::filesystem::path promotionFile = folder / "cross_promotion.json";
    const json promotion = ReadJson(promotionFile);
    data["ads"] = Objects(promotion, "ads", "cross_promotion_ad", startTime, promotionFile);
    for (json& ad : data["ads"]) {
        const std::string video = ad.value("video_url", std::string());
        // Only a path without a scheme gets the prefix, and the two are joined with no separator:
        // "base/" and "a.mp4" give "base/a.mp4", so the slash must come from one of them.
        if (!video.empty() && video.find("://") == std::string::npos) {
            ad["video_url"] = contentUrl + video;
        }
    }
    data["locations"] = Objects(promotion, "locations", "cross_promotion_location", startTime, promotionFile);

    const std::filesystem::path parametersFile = folder / "analytics_parameters.json";
    json parameters = ReadJson(parametersFile);
    // This document is kept whole; its entries are neither checked one by one nor dated.
    if (!parameters.contains("parameters") || !parameters["parameters"].is_array()) {
        throw std::runtime_error(parametersFile.string() + ": \"parameters\" must be a list");
    }
    data["analytics_parameters"] = std::move(parameters);

    Catalogue catalogue;
    catalogue.m_data = std::make_shared<const json>(std::move(data));
    return catalogue;
}

const nlohmann::json& Catalogue::Settings() const
{
    // On a const object operator[] does not insert, and a missing key is undefined behaviour, so
    // each section name used by an accessor must be one that Load has stored.
    return (*m_data)["settings"];
}
const nlohmann::json& Catalogue::Levels() const
{
    return (*m_data)["levels"];
}
const nlohmann::json& Catalogue::LevelOrder() const
{
    return (*m_data)["level_order"];
}
const nlohmann::json& Catalogue::Products() const
{
    return (*m_data)["products"];
}
const nlohmann::json& Catalogue::ProductHelpers() const
{
    return (*m_data)["product_helpers"];
}
const nlohmann::json& Catalogue::InventoryItems() const
{
    return (*m_data)["items"];
}
const nlohmann::json& Catalogue::InventoryHelpers() const
{
    return (*m_data)["item_helpers"];
}
const nlohmann::json& Catalogue::CrossPromotionAds() const
{
    return (*m_data)["ads"];
}
const nlohmann::json& Catalogue::CrossPromotionLocations() const
{
    return (*m_data)["locations"];
}
const nlohmann::json& Catalogue::AnalyticsParameters() const
{
    return (*m_data)["analytics_parameters"];
}

const nlohmann::json* Catalogue::FindProduct(const std::string& code) const
{
    // A linear search in file order, so the first of several products with the same code wins. The
    // pointer goes into the shared data and must not outlive the last copy of the catalogue.
    for (const json& product : Products()) {
        if (product.value("code", std::string()) == code) {
            return &product;
        }
    }
    return nullptr;
}

} // namespace Standins::Backend
