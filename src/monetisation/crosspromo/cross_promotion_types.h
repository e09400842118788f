#pragma once

#include <string_view>

namespace ZRCrossPromotion::CrossPromotion {

/// The names of the promotion locations the back end may serve.
struct CrossPromotionTypes final {
    static constexpr std::string_view AMBIENT = "Ambient";
    static constexpr std::string_view INTERSTITIAL = "Interstitial";
    static constexpr std::string_view BANNER = "Banner";
    static constexpr std::string_view BOOT_INTERS = "Boot";
    static constexpr std::string_view FEATURED = "Feature";
    static constexpr std::string_view SETTINGS = "Settings Popup";
};

} // namespace ZRCrossPromotion::CrossPromotion
