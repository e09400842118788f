#pragma once

#include "core/time/time_utils.h"
#include "engine/events/event.h"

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

/// Collects one ad's impression data, of the mediation service's own kind, from the start of its load until it is
/// shown: its information, a unique id, the load clock (time in the background left out), where it was shown, and the
/// competitors it beat. The service's form reads and writes the information.
template <class Information>
class ImpressionDataWrapperBase {
public:
    virtual ~ImpressionDataWrapperBase() = default;

    virtual void StartLoad()
    {
        m_loading = true;
        m_loadStartTime = Now();
    }
    virtual const std::optional<Information>& GetImpressionData() const { return m_impressionData; }
    virtual void OnAppPause(bool paused)
    {
        if (paused) {
            m_lastPauseTime = Now();
        } else if (m_loading) {
            m_loadStartTime += Now() - m_lastPauseTime;
        }
    }
    /// Milliseconds from the start of the load to the ad, background time left out; none until both are known.
    virtual std::optional<std::int64_t> GetLoadDuration() const
    {
        if (m_loadedTime >= 1 && m_loadStartTime > 0 && m_loadStartTime < m_loadedTime) {
            return m_loadedTime - m_loadStartTime;
        }
        return std::nullopt;
    }
    virtual void SetAdLocation(std::string location) { m_adImpressionLocation = std::move(location); }
    virtual void SetCompetitorImpressionData(CoreCompetitorImpressionData data)
    {
        m_competitorImpressionData = std::move(data);
    }
    virtual const std::string& GetAdUniqueID() const { return m_adUniqueId; }
    virtual bool IsLoaded() const { return m_impressionData.has_value(); }

    virtual const CoreCompetitorImpressionData& GetCompetitorImpressionData() = 0;
    virtual void AdLoaded(Information information) = 0;
    virtual void AdPaid(Information information) = 0;
    virtual std::optional<double> GetRevenue() const = 0;
    virtual std::string GetJsonRepresentation() const = 0;

    /// The ad location the ad was shown for.
    const std::string& GetAdImpressionLocation() const { return m_adImpressionLocation; }

protected:
    static std::int64_t Now() { return ZRCore::Utils::TimeUtils::GetEpochTimeMills(); }

    std::string m_adImpressionLocation;
    std::optional<Information> m_impressionData;
    std::string m_adUniqueId;
    bool m_loading = false;
    std::int64_t m_loadStartTime = 0;
    std::int64_t m_loadedTime = 0;
    std::int64_t m_lastPauseTime = 0;
    std::optional<CoreCompetitorImpressionData> m_competitorImpressionData;
};

/// The wrapper over our mediation service's ad information.
class ImpressionDataWrapper final : public ImpressionDataWrapperBase<AdInformation> {
public:
    /// A new unique id, and the load clock stops.
    void AdLoaded(AdInformation information) override;
    /// The information only: the unique id and the load clock stay as they were.
    void AdPaid(AdInformation information) override;
    /// The one attached at the last waterfall pick, else a record of this ad alone, made once.
    const CoreCompetitorImpressionData& GetCompetitorImpressionData() override;
    std::optional<double> GetRevenue() const override;
    /// The record as one JSON object: texts escaped, absent numbers written as null.
    std::string GetJsonRepresentation() const override;
};

/// Paid impressions in mediator-neutral form. Nothing raises it here: paid impressions travel on the ad events.
class AdImpressionEvents final {
public:
    static inline Engine::Event<const CoreMediatorImpressionData&> OnAdRevenuePaidEvent;
    static void SendRevenuePaidEvent(const CoreMediatorImpressionData& data) { OnAdRevenuePaidEvent.Raise(data); }
};

/// "rewarded_video" becomes "reward"; every other ad-unit text stays as it is.
std::string GetAdFormatStandard(const std::string& adUnit);

} // namespace ZRAds::Ads
