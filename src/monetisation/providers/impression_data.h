#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ZRAds::Ads {

/// The provider name of our mediation adapter, as the settings' provider waterfalls list it.
inline constexpr std::string_view MEDIATION_PROVIDER_NAME = "Mediation";

enum class AdFormat { INTERSTITIAL = 0, REWARD = 1, BANNER = 2, MREC = 3, NATIVE = 4 };

/// What one loaded ad is, in words that do not depend on the mediator: who filled it, what it earns, and its whole
/// impression record as JSON. A provider is ready for the waterfall exactly when its record has a revenue.
struct CoreMediatorImpressionData {
    std::string AdUnitIdentifier;
    std::optional<ZRAds::Ads::AdFormat> AdFormat;
    std::string AdFormatStandard;
    std::string AdFormatFromProvider;
    std::optional<double> Revenue;
    std::string JsonRepresentation;
    std::string MediatorName;
    std::string AdNetworkName;
    std::string AdNetworkPlacementID;
    std::string AdSegmentName;
};

/// The best competing bid a loaded ad beat, and every provider's impression JSON keyed by mediator name.
struct CoreCompetitorImpressionData {
    std::optional<double> CompetitorBestBid;
    std::string CompetitorName;
    std::string AllCompetitorsAuctionResultJson;
};

/// The facts the mediation service gives about one ad.
struct AdInformation {
    std::string auctionId;
    std::string adUnit;
    std::string country;
    std::string ab;
    std::string segmentName;
    std::string adNetwork;
    std::string instanceName;
    std::string instanceId;
    std::optional<double> revenue;
    std::string precision;
    std::optional<double> lifetimeRevenue;
    std::string encryptedCPM;
};

/// Collects one ad's impression data from the start of its load until it is shown.
class ImpressionDataWrapper final {
public:
    void StartLoad();
    void AdLoaded(AdInformation information);
    void AdPaid(AdInformation information);
    void OnAppPause(bool paused);
    /// Milliseconds from the start of the load to the ad, background time left out; none until both are known.
    std::optional<std::int64_t> GetLoadDuration() const;
    void SetAdLocation(std::string location) { m_adImpressionLocation = std::move(location); }
    const std::string& GetAdImpressionLocation() const { return m_adImpressionLocation; }
    void SetCompetitorImpressionData(CoreCompetitorImpressionData data) { m_competitor = std::move(data); }
    const CoreCompetitorImpressionData& GetCompetitorImpressionData();
    const std::string& GetAdUniqueID() const { return m_adUniqueId; }
    bool IsLoaded() const { return m_information.has_value(); }
    const std::optional<AdInformation>& GetImpressionData() const { return m_information; }
    std::optional<double> GetRevenue() const;
    /// The record as one JSON object: texts escaped, absent numbers written as null.
    std::string GetJsonRepresentation() const;

private:
    std::string m_adImpressionLocation;
    std::optional<AdInformation> m_information;
    std::string m_adUniqueId;
    bool m_loading = false;
    std::int64_t m_loadStartTime = 0;
    std::int64_t m_loadedTime = 0;
    std::int64_t m_lastPauseTime = 0;
    std::optional<CoreCompetitorImpressionData> m_competitor;
};

/// "rewarded_video" becomes "reward"; every other ad-unit text stays as it is.
std::string GetAdFormatStandard(const std::string& adUnit);

} // namespace ZRAds::Ads
