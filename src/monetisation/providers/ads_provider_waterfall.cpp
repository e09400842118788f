/*
 * Ranks ad providers by the revenue in their impression records and hands the winner the data of
 * the field it was picked from. GetCurrentProviderInUse drives it: it finds the winner, then the
 * runner-up, and SetCompetitorsBidAndData passes on the bid and the combined JSON. The base class
 * knows nothing of ad formats; the four subclasses at the end choose which record getter and which
 * competitor setter of the provider are used. Providers are held as plain pointers that are never
 * freed here, so they must outlive the waterfall.
 */
#include "monetisation/providers/ads_provider_waterfall.h"

#include "core/logging/debugger.h"
#include "monetisation/ads/ad_settings.h"
#include "monetisation/providers/ads_provider_base.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

namespace ZRAds::Ads {

namespace {

using ZRCore::Debugging::Debugger;

// A count of 0 in the settings means "not set", and so do missing settings; in these cases the
// built-in 4000 applies.
std::int64_t GetMediatorJsonMaxCount()
{
    const std::shared_ptr<const AdSettingsView> view = AdSettingsSource::Current();
    if (view && view->adSettings && view->adSettings->mediatorJsonMaxCount != 0) {
        return view->adSettings->mediatorJsonMaxCount;
    }
    return AdsProviderWaterfallBase::JSON_MAX_CHARACTER_COUNT;
}

std::string RevenueText(const std::optional<CoreMediatorImpressionData>& record)
{
    return record && record->Revenue ? fmt::format("{}", *record->Revenue) : "";
}

} // namespace

void AdsProviderWaterfallBase::AddProviderToTheWaterfall(AdsProviderBase* provider)
{
    if (provider == nullptr) {
        return;
    }
    // The provider listed first keeps its place. Unique names matter later, because the runner-up
    // search recognises the winner by name.
    for (AdsProviderBase* listed : m_listOfProviders) {
        if (listed->GetProviderName() == provider->GetProviderName()) {
            return;
        }
    }
    m_listOfProviders.push_back(provider);
}

bool AdsProviderWaterfallBase::IsReady(AdsProviderBase* provider)
{
    // Only the presence of a revenue counts, so an ad with a revenue of 0 is still ready.
    std::optional<CoreMediatorImpressionData> record = GetCoreImpressionData(provider);
    return record && record->Revenue;
}

// Asks whether the second provider earns more than the first: 2.0 against 3.0 is true, 3.0 against
// 3.0 is false. A missing record or revenue on either side also gives false.
bool AdsProviderWaterfallBase::IsStrictlyBigger(AdsProviderBase* first, AdsProviderBase* second)
{
    std::optional<CoreMediatorImpressionData> a = GetCoreImpressionData(first);
    std::optional<CoreMediatorImpressionData> b = GetCoreImpressionData(second);
    return a && b && a->Revenue && b->Revenue && *b->Revenue > *a->Revenue;
}

AdsProviderBase* AdsProviderWaterfallBase::GetCurrentProviderInUse()
{
    if (m_listOfProviders.empty()) {
        return nullptr;
    }
    // A lone provider is returned without a readiness check, even with no ad loaded, so callers
    // must still ask it whether it can show. With two or more listed, none being ready gives null
    // instead.
    if (m_listOfProviders.size() == 1) {
        SetCompetitorsBidAndData(*m_listOfProviders.front(), nullptr);
        return m_listOfProviders.front();
    }
    AdsProviderBase* winner = nullptr;
    for (AdsProviderBase* provider : m_listOfProviders) {
        // Readiness is tested first because the comparison is false for a missing revenue. Ties
        // stay with the earlier provider: bids of 1.5, 3.0 and 3.0 make the second the winner and
        // the third the runner-up.
        if (IsReady(provider) && (winner == nullptr || IsStrictlyBigger(winner, provider))) {
            winner = provider;
        }
    }
    if (winner == nullptr) {
        return nullptr;
    }
    AdsProviderBase* runnerUp = nullptr;
    for (AdsProviderBase* provider : m_listOfProviders) {
        if (provider->GetProviderName() == winner->GetProviderName() || !IsReady(provider)) {
            continue;
        }
        if (runnerUp == nullptr || IsStrictlyBigger(runnerUp, provider)) {
            runnerUp = provider;
        }
    }
    Debugger::Log(GetWaterfallTypeNameForDebugLogs() + " waterfall system" +
                      fmt::format(" Winner ( {0} bid: {1} )", winner->GetProviderName(),
                                  RevenueText(GetCoreImpressionData(winner))) +
                      fmt::format(" Runner up ( {0} bid: {1} )", runnerUp != nullptr ? runnerUp->GetProviderName() : "",
                                  RevenueText(GetCoreImpressionData(runnerUp))),
                  ZRCore::Debugging::Debugger::Systems::ADS);
    // The winner gets its competitor data before the caller has the pointer, so the data is in
    // place by the time the ad is shown.
    SetCompetitorsBidAndData(*winner, runnerUp);
    return winner;
}

void AdsProviderWaterfallBase::SetCompetitorsBidAndData(AdsProviderBase& winner, AdsProviderBase* runnerUp)
{
    CoreCompetitorImpressionData data;
    std::optional<CoreMediatorImpressionData> record = GetCoreImpressionData(runnerUp);
    // Bid and name are filled together or not at all; without a runner-up both keep their empty
    // defaults.
    if (runnerUp != nullptr && record && record->Revenue) {
        data.CompetitorBestBid = record->Revenue;
        data.CompetitorName = runnerUp->GetProviderName();
    }
    // The JSON covers the whole list, the winner included, and is passed on even when there is no
    // runner-up.
    data.AllCompetitorsAuctionResultJson = GetAllCompetitorsJson().value_or("");
    SetCompetitorData(data, winner);
}

std::optional<std::string> AdsProviderWaterfallBase::GetAllCompetitorsJson() const
{
    // Each provider's own JSON goes in nested, as an object rather than as a quoted string.
    nlohmann::json table = nlohmann::json::object();
    // Numbers the providers without a mediator name and the error entries. It also advances with
    // each stored text, so the numbers can skip: a nameless first provider with JSON becomes
    // "mediator1", and a nameless second one "mediator3".
    int counter = 1;
    std::int64_t total = 0;
    const std::int64_t cap = GetMediatorJsonMaxCount();
    for (AdsProviderBase* provider : m_listOfProviders) {
        std::optional<CoreMediatorImpressionData> record =
            const_cast<AdsProviderWaterfallBase*>(this)->GetCoreImpressionData(provider);
        std::string key = record && !record->MediatorName.empty() ? record->MediatorName : "";
        if (key.empty()) {
            key = fmt::format("mediator{}", counter++);
        }
        const std::string text = record ? record->JsonRepresentation : "";
        // The size is added before the check, so a refused text still counts and everyone after it
        // is refused too. With a cap of 4000, texts of 3000 and 1500 give a total of 4500: the
        // first is kept, the second is replaced by an error entry naming 4500.
        total += static_cast<std::int64_t>(text.size());
        if (text.empty() || total > cap) {
            if (total > cap) {
                table[fmt::format("{}{}", key, counter)] = nlohmann::json::parse(
                    fmt::format("{{\"Error\": \"Json Size Too Big, Size: {} For {}\"}}", total, key), nullptr, false);
            }
            continue;
        }
        // Parsing with exceptions off yields a discarded value for malformed text, which is then
        // stored as a plain string so the rest of the table survives.
        nlohmann::json nested = nlohmann::json::parse(text, nullptr, false);
        table[key] = nested.is_discarded() ? nlohmann::json(text) : nested;
        ++counter;
    }
    if (total == 0) {
        return std::nullopt;
    }
    return table.dump();
}

void AdsProviderInterstitialWaterfall::SetCompetitorData(const CoreCompetitorImpressionData& data,
                                                         AdsProviderBase& selected)
{
    selected.SetCompetitorDataInterstitial(data);
}

// The null check is needed here and in the sibling overrides: the pick passes a null runner-up
// through when only one provider is ready.
std::optional<CoreMediatorImpressionData>
AdsProviderInterstitialWaterfall::GetCoreImpressionData(AdsProviderBase* provider)
{
    return provider != nullptr ? provider->GetCoreInterstitialImpressionData() : std::nullopt;
}

void AdsProviderRewardedWaterfall::SetCompetitorData(const CoreCompetitorImpressionData& data,
                                                     AdsProviderBase& selected)
{
    selected.SetCompetitorDataRewarded(data);
}

std::optional<CoreMediatorImpressionData> AdsProviderRewardedWaterfall::GetCoreImpressionData(AdsProviderBase* provider)
{
    return provider != nullptr ? provider->GetCoreRewardImpressionData() : std::nullopt;
}

void AdsProviderBannersWaterfall::SetCompetitorData(const CoreCompetitorImpressionData& data, AdsProviderBase& selected)
{
    selected.SetCompetitorDataBanner(data);
}

std::optional<CoreMediatorImpressionData> AdsProviderBannersWaterfall::GetCoreImpressionData(AdsProviderBase* provider)
{
    return provider != nullptr ? provider->GetCoreBannerImpressionData() : std::nullopt;
}

void AdsProviderNativeWaterfall::SetCompetitorData(const CoreCompetitorImpressionData& data, AdsProviderBase& selected)
{
    selected.SetCompetitorDataNative(data);
}

std::optional<CoreMediatorImpressionData> AdsProviderNativeWaterfall::GetCoreImpressionData(AdsProviderBase* provider)
{
    return provider != nullptr ? provider->GetCoreNativeImpressionData() : std::nullopt;
}

} // namespace ZRAds::Ads
