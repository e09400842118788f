#pragma once

#include <optional>
#include <string>

namespace ZRAds::Ads {
struct CoreMediatorImpressionData;
}

namespace ZRAttribution::Attribution {

/// The ad format of a paid impression, as attribution counts it.
enum class PaidAdFormat { Interstitial, Rewarded, Banner, Native, Other };

/// What attribution reads of one paid ad impression; the ad layer's impression report is turned into this.
struct PaidImpression {
    std::optional<double> revenue;
    std::optional<PaidAdFormat> format;
    std::string mediatorName, networkName, placement, segment;
};

/// What attribution reads of the ad layer's report of a paid impression.
PaidImpression ToPaidImpression(const ZRAds::Ads::CoreMediatorImpressionData& impression);

} // namespace ZRAttribution::Attribution
