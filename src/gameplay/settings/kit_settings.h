#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZRGameplay {

/// The progress-reward section of the remote settings, as the kit reads it.
struct ProgressRewardOptions {
    bool isEnabled = false;
    std::int32_t progressTowardsRewardDefault = 0;
    std::optional<std::vector<std::int32_t>> progressTowardsRewardOverride;
    std::int64_t fillLerpTime = 0; ///< milliseconds
    bool useRewardAd = false;
    std::string adLocation;
    std::int64_t timeBeforeNoThanksShown = 0; ///< milliseconds
    std::int64_t stillLockedContinueTime = 0; ///< milliseconds; 0 means the pop-up's own delay
};

/// Where the kit reads the few remote settings it needs, at the moment of use: by default the current settings
/// document through the facade; a test may put another source in its place. An absent section turns its feature off.
class KitSettings final {
public:
    class Source {
    public:
        virtual ~Source() = default;
        /// `gameplaySettings.cosmeticSettings.cosmeticUnlockOrder`; none when a section is absent.
        virtual std::optional<std::vector<std::string>> CosmeticUnlockOrder() const = 0;
        /// `gameplaySettings.progressRewardSettings`; none when a section is absent.
        virtual std::optional<ProgressRewardOptions> ProgressReward() const = 0;
        /// `gameplaySettings.prizeBoxSettings.enabled`; false when a section is absent.
        virtual bool PrizeBoxEnabled() const = 0;
    };

    /// None puts the document back.
    static void SetSource(std::shared_ptr<const Source> source);
    static std::optional<std::vector<std::string>> CosmeticUnlockOrder();
    static std::optional<ProgressRewardOptions> ProgressReward();
    static bool PrizeBoxEnabled();
};

} // namespace ZRGameplay
