#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace ZRAttribution::Attribution {
class AttributionManager;
struct CrossPromoAttributionInfo;
} // namespace ZRAttribution::Attribution

namespace ZRCore {

/// The facade's attribution section: purchases, levels, named events and cross-promotion clicks for the install-
/// attribution service. Without the service each operation does nothing.
class AttributionAccess final {
public:
    using Info = ZRAttribution::Attribution::CrossPromoAttributionInfo;
    using ClickCallback = std::function<void(bool success, const std::string* storeLink)>;

    explicit AttributionAccess(ZRAttribution::Attribution::AttributionManager* manager) : m_attributionManager(manager)
    {
    }

    void SendPurchaseEvent(const std::string& productId, float price, const std::string& currencyCode, bool isRestored,
                           std::int32_t quantity, const std::string& productCategory);
    void SendLevelAchievedEvent(std::int32_t level, std::optional<float> score = std::nullopt);
    void SendEvent(const std::string& eventName, const std::map<std::string, std::string>& parameters,
                   std::int32_t value);
    /// Without the service the callback hears (false, none) at once.
    void AttributeCrossPromoClick(const Info* info, ClickCallback callback);
    void AttributeCrossPromoImpression(const Info* info);

private:
    ZRAttribution::Attribution::AttributionManager* m_attributionManager;
};

} // namespace ZRCore
