#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Standins::Backend {

/// The readable files the back end serves (settings document, levels, products, inventory items, cross-promotion,
/// analytics parameter definitions), read once at start. Every object gets its "object_type" and is dated with the
/// start time, so anything baked from the same files with an earlier date is older.
class Catalogue final {
public:
    /// Reads the files in `folder`; throws std::runtime_error naming the file and the fault. A promotion video given
    /// as a path is served under `contentUrl`.
    static Catalogue Load(const std::filesystem::path& folder, int64_t startTime, const std::string& contentUrl);

    /// The settings document, as the helper object "settings".
    const nlohmann::json& Settings() const;
    /// "quillo_level" objects in play order.
    const nlohmann::json& Levels() const;
    /// The "level_order" object.
    const nlohmann::json& LevelOrder() const;
    const nlohmann::json& Products() const;
    /// Product categories and special offers, the helper objects of the product answer.
    const nlohmann::json& ProductHelpers() const;
    const nlohmann::json& InventoryItems() const;
    /// Groups, categories and rarities of the inventory items.
    const nlohmann::json& InventoryHelpers() const;
    const nlohmann::json& CrossPromotionAds() const;
    const nlohmann::json& CrossPromotionLocations() const;
    /// The definitions document {"parameters": [...]}.
    const nlohmann::json& AnalyticsParameters() const;
    /// The product with this code, if any.
    const nlohmann::json* FindProduct(const std::string& code) const;

private:
    std::shared_ptr<const nlohmann::json> m_data;
};

} // namespace Standins::Backend
