#pragma once

#include "monetisation/providers/impression_data.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ZRAds::Ads {

class AdsProviderBase;

/// The ordered providers that may serve one ad type, in settings order. Each pick chooses the ready provider whose
/// loaded ad earns most and tells it which bid it beat; nothing is remembered between picks.
class AdsProviderWaterfallBase {
public:
    static constexpr std::int64_t JSON_MAX_CHARACTER_COUNT = 4000;

    virtual ~AdsProviderWaterfallBase() = default;

    /// Ignores none and a second provider of a name already listed.
    void AddProviderToTheWaterfall(AdsProviderBase* provider);
    const std::vector<AdsProviderBase*>& GetListOfProviders() const { return m_listOfProviders; }
    /// The pick, worked out anew on every call.
    AdsProviderBase* GetCurrentProviderInUse();
    /// Every provider's impression JSON keyed by its mediator name; none when no provider has any.
    std::optional<std::string> GetAllCompetitorsJson() const;

    virtual void SetCompetitorData(const CoreCompetitorImpressionData& data, AdsProviderBase& selected) = 0;
    virtual std::optional<CoreMediatorImpressionData> GetCoreImpressionData(AdsProviderBase* provider) = 0;
    virtual std::string GetWaterfallTypeNameForDebugLogs() const = 0;

private:
    bool IsReady(AdsProviderBase* provider);
    bool IsStrictlyBigger(AdsProviderBase* first, AdsProviderBase* second);
    void SetCompetitorsBidAndData(AdsProviderBase& winner, AdsProviderBase* runnerUp);

    std::vector<AdsProviderBase*> m_listOfProviders;
};

class AdsProviderInterstitialWaterfall final : public AdsProviderWaterfallBase {
public:
    void SetCompetitorData(const CoreCompetitorImpressionData& data, AdsProviderBase& selected) override;
    std::optional<CoreMediatorImpressionData> GetCoreImpressionData(AdsProviderBase* provider) override;
    std::string GetWaterfallTypeNameForDebugLogs() const override { return "Interstitial"; }
};

class AdsProviderRewardedWaterfall final : public AdsProviderWaterfallBase {
public:
    void SetCompetitorData(const CoreCompetitorImpressionData& data, AdsProviderBase& selected) override;
    std::optional<CoreMediatorImpressionData> GetCoreImpressionData(AdsProviderBase* provider) override;
    std::string GetWaterfallTypeNameForDebugLogs() const override { return "Reward"; }
};

class AdsProviderBannersWaterfall final : public AdsProviderWaterfallBase {
public:
    void SetCompetitorData(const CoreCompetitorImpressionData& data, AdsProviderBase& selected) override;
    std::optional<CoreMediatorImpressionData> GetCoreImpressionData(AdsProviderBase* provider) override;
    std::string GetWaterfallTypeNameForDebugLogs() const override { return "Banner"; }
};

class AdsProviderNativeWaterfall final : public AdsProviderWaterfallBase {
public:
    void SetCompetitorData(const CoreCompetitorImpressionData& data, AdsProviderBase& selected) override;
    std::optional<CoreMediatorImpressionData> GetCoreImpressionData(AdsProviderBase* provider) override;
    std::string GetWaterfallTypeNameForDebugLogs() const override { return "Native"; }
};

} // namespace ZRAds::Ads
