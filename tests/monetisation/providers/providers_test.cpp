/*
 * Checks the layer of ad providers beneath the ads manager: the impression records they report,
 * the load timing, the default behaviour a provider inherits, the waterfall's choice between bids,
 * and the retry waits. The tests mostly use plain local objects and call them directly, with a
 * small bidding provider supplying chosen revenues. Provider events, the settings source and the
 * engine clock are shared by the whole process. Tests that subscribe or install settings therefore
 * undo it before they end, since their callbacks refer to local variables.
 */
#include "engine/time/clock.h"
#include "engine/time/time.h"
#include "monetisation/ads/ad_settings.h"
#include "monetisation/providers/ad_widgets.h"
#include "monetisation/providers/ads_provider_base.h"
#include "monetisation/providers/ads_provider_mediation.h"
#include "monetisation/providers/ads_provider_waterfall.h"
#include "monetisation/providers/impression_data.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ZRAds::Ads {
namespace {

TEST(ImpressionDataTest, TheRecordIsValidJsonWhateverTheServiceSaysAndOrdinaryRecordsKeepTheirForm)
{
    // With no ad loaded the record is still valid JSON, carrying an error text in place of the
    // fields.
    ImpressionDataWrapper plain;
    EXPECT_EQ(plain.GetJsonRepresentation(), "{\"Error\": \"Mediator Json Empty for Mediation\"}");
    plain.AdLoaded({"a1", "interstitial", "DE", "B", "seg", "net", "inst", "42", 0.25, "BID", 1.5, "x"});
    EXPECT_EQ(plain.GetJsonRepresentation(),
              R"({"auctionId":"a1","adUnit":"interstitial","country":"DE","ab":"B","segmentName":"seg",)"
              R"("adNetwork":"net","instanceName":"inst","instanceId":"42","revenue":0.25,"precision":"BID",)"
              R"("lifetimeRevenue":1.5,"encryptedCPM":"x"})");

    // Quotes, a backslash and a line break have to be escaped, and a missing revenue becomes null
    // instead of 0, so unknown stays distinct from worthless. Parsing is itself the validity
    // check, since it throws on malformed text.
    ImpressionDataWrapper odd;
    odd.AdLoaded(
        {"quote\" back\\slash", "banner", "", "", "line\nbreak", "", "", "", std::nullopt, "", std::nullopt, ""});
    const nlohmann::json parsed = nlohmann::json::parse(odd.GetJsonRepresentation());
    EXPECT_EQ(parsed["auctionId"], "quote\" back\\slash");
    EXPECT_EQ(parsed["segmentName"], "line\nbreak");
    EXPECT_TRUE(parsed["revenue"].is_null());
    EXPECT_TRUE(parsed["lifetimeRevenue"].is_null());
    EXPECT_EQ(GetAdFormatStandard("rewarded_video"), "reward");
    EXPECT_EQ(GetAdFormatStandard("banner"), "banner");
}

// The load duration counts time between StartLoad and AdLoaded with paused time taken out: 2 s
// before the pause and 3 s after it give 5000 ms, while the 10 s between the two pause calls are
// dropped.
TEST(ImpressionDataTest, TheLoadClockLeavesOutTimeInTheBackgroundAndAPaidReportAloneHasNoLoad)
{
    auto clock = std::make_shared<Engine::SimulatedClock>(1'700'000'000'000);
    Engine::Time::SetClock(clock);
    ImpressionDataWrapper loaded;
    ImpressionDataWrapperBase<AdInformation>& wrapper = loaded;
    wrapper.StartLoad();
    clock->Advance(2);
    wrapper.OnAppPause(true);
    clock->Advance(10);
    wrapper.OnAppPause(false);
    clock->Advance(3);
    wrapper.AdLoaded({.adUnit = "interstitial", .revenue = 0.4});
    EXPECT_EQ(wrapper.GetLoadDuration(), 5000) << "15 s on the clock, 10 of them paused";
    EXPECT_EQ(wrapper.GetAdUniqueID().size(), 36U);

    ImpressionDataWrapper late; // the paid report of an ad whose wrapper was already replaced
    late.AdPaid({.adUnit = "rewarded_video", .revenue = 0.7});
    // The unique id and the duration belong to the load, so a wrapper that saw just the payment
    // has neither. The revenue is still kept.
    EXPECT_EQ(late.GetAdUniqueID(), "");
    EXPECT_FALSE(late.GetLoadDuration());
    EXPECT_EQ(late.GetRevenue(), 0.7);

    std::vector<double> paid;
    AdImpressionEvents::SendRevenuePaidEvent({}); // nobody listens
    AdImpressionEvents::OnAdRevenuePaidEvent.Subscribe(
        &paid, 1, [&paid](const CoreMediatorImpressionData& data) { paid.push_back(data.Revenue.value_or(-1)); });
    CoreMediatorImpressionData record;
    record.Revenue = 0.25;
    AdImpressionEvents::SendRevenuePaidEvent(record);
    EXPECT_EQ(paid, std::vector<double>{0.25});
    // The event outlives this test and its callback refers to the local list, so the subscription
    // has to end here.
    AdImpressionEvents::OnAdRevenuePaidEvent.Unsubscribe(&paid, 1);
}

TEST(ImpressionDataTest, AnOversizedCompetitorTextIsReplacedByItsSize)
{
    ImpressionDataWrapper wrapper;
    wrapper.AdLoaded({.adUnit = "interstitial", .revenue = 0.4});
    // The 101 characters are well under the default cap of 4000 and pass unchanged. Once the
    // settings lower the cap to 100 the text is one over, and a short JSON note of its size takes
    // its place.
    wrapper.SetCompetitorImpressionData({std::nullopt, "", std::string(101, 'x')});
    EXPECT_EQ(AdsProviderMediation::GetMediatorJsonMaxCount(), 4000) << "no settings: the waterfall's cap";
    EXPECT_EQ(AdsProviderMediation::ReturnAllCompetitorsAuctionResultJson(wrapper), std::string(101, 'x'));
    auto view = std::make_shared<const AdSettingsView>(
        AdSettingsView::FromDocument(nlohmann::json::parse(R"({"adSettings": {"mediatorJsonMaxCount": 100}})")));
    // The callback holds the shared pointer, which keeps the view alive for as long as the
    // provider is installed. The empty provider set at the end releases it.
    AdSettingsSource::SetProvider([view] { return view; });
    const std::string replaced = AdsProviderMediation::ReturnAllCompetitorsAuctionResultJson(wrapper);
    EXPECT_NE(replaced.find("Size: 101"), std::string::npos) << replaced;
    EXPECT_TRUE(nlohmann::json::accept(replaced)) << "still valid JSON";
    AdSettingsSource::SetProvider({});
}

/// A provider whose loaded interstitial earns what the test says.
class Bidder final : public AdsProviderBase {
public:
    Bidder(std::string name, std::optional<double> revenue) : m_name(std::move(name)), m_revenue(revenue) {}

    void SetBannersVisible(bool) override {}
    std::string GetProviderName() const override { return m_name; }
    float GetBannerHeight() override { return 0; }
    void ClearInterstitial() override {}
    std::optional<CoreMediatorImpressionData> GetCoreInterstitialImpressionData() override
    {
        // No revenue means that no ad is loaded, which differs from an ad worth 0. The waterfall
        // can compare bids only from providers that return a record here.
        if (!m_revenue) {
            return std::nullopt;
        }
        CoreMediatorImpressionData record;
        record.Revenue = m_revenue;
        record.MediatorName = m_name;
        // std::to_string writes six decimals, so 0.2 becomes 0.200000, which is still a valid JSON
        // number.
        record.JsonRepresentation = "{\"revenue\":" + std::to_string(*m_revenue) + "}";
        return record;
    }
    std::optional<CoreMediatorImpressionData> GetCoreRewardImpressionData() override { return std::nullopt; }
    std::optional<CoreMediatorImpressionData> GetCoreBannerImpressionData() override { return std::nullopt; }
    std::optional<CoreMediatorImpressionData> GetCoreNativeImpressionData() override { return std::nullopt; }
    // Keeps the data for the interstitial format, so a test can see what the winner was told about
    // its rivals. The other formats are ignored.
    void SetCompetitorDataInterstitial(const CoreCompetitorImpressionData& data) override { competitor = data; }
    void SetCompetitorDataRewarded(const CoreCompetitorImpressionData&) override {}
    void SetCompetitorDataBanner(const CoreCompetitorImpressionData&) override {}
    void SetCompetitorDataNative(const CoreCompetitorImpressionData&) override {}

    bool ProvidingInterstitials() const { return IsProvidingInterstitials(); }
    bool ProvidingRewards() const { return IsProvidingRewardVideo(); }

    std::optional<CoreCompetitorImpressionData> competitor;

private:
    std::string m_name;
    std::optional<double> m_revenue;
};

TEST(ProviderContractTest, ABareProviderIsReadyButShowsNothingAndItsRaisersReachOnlyListeners)
{
    Bidder bare("Bare", std::nullopt);
    EXPECT_TRUE(bare.IsInterstitialReady());
    EXPECT_TRUE(bare.IsRewardedVideoAvailable("level_complete"));
    EXPECT_FALSE(bare.IsNativeAdAvailable("menu"));
    bool called = false;
    // The base class reports itself ready, yet showing an ad does nothing and never runs the
    // callback. Code that waits for the callback needs a provider that overrides these methods.
    bare.ShowInterstitial("level_complete", [&] { called = true; });
    bare.ShowRewardedVideo("level_complete", [&] { called = true; });
    EXPECT_FALSE(called);

    EXPECT_FALSE(bare.ProvidingInterstitials());
    // Called twice to show that repeating it is harmless; a toggle would end up off again.
    // Interstitials and rewards are tracked separately.
    bare.DealInterstial();
    bare.DealInterstial();
    EXPECT_TRUE(bare.ProvidingInterstitials());
    EXPECT_FALSE(bare.ProvidingRewards());

    bare.OnRewardedVideoAdShowFailed(3, "unheard"); // nobody listens: nothing happens
    std::vector<std::string> heard;
    // The owner pointer and the number together identify a subscription, and the same pair is used
    // to remove it below.
    AdsProviderBase::OnRewardedVideoAdShowFailedEvent.Subscribe(
        &heard, 1, [&](int code, const std::string& error) { heard.push_back(std::to_string(code) + " " + error); });
    AdsProviderBase::OnInterstitialAdClickedEvent.Subscribe(
        &heard, 2, [&](const std::string& location) { heard.push_back(location); });
    bare.OnRewardedVideoAdShowFailed(7, "no fill");
    bare.OnInterstitialAdClicked("pause_menu");
    EXPECT_EQ(heard, (std::vector<std::string>{"7 no fill", "pause_menu"}));
    AdsProviderBase::OnRewardedVideoAdShowFailedEvent.Unsubscribe(&heard, 1);
    AdsProviderBase::OnInterstitialAdClickedEvent.Unsubscribe(&heard, 2);
}

TEST(WaterfallTest, TheBestLoadedAdWinsAndLearnsTheBidItBeat)
{
    AdsProviderInterstitialWaterfall single;
    Bidder idle("Idle", std::nullopt);
    single.AddProviderToTheWaterfall(&idle);
    EXPECT_EQ(single.GetCurrentProviderInUse(), &idle); // one provider is picked even without an ad

    AdsProviderInterstitialWaterfall waterfall;
    Bidder first("First", 0.5);
    Bidder second("Second", 0.5);
    Bidder third("Third", 0.2);
    // Its bid of 9.0 would win easily if it were accepted. That the first provider is chosen shows
    // that a repeated name is refused outright and not used as an update.
    Bidder twin("First", 9.0);
    for (AdsProviderBase* provider : std::initializer_list<AdsProviderBase*>{&idle, &first, &second, &third, &twin}) {
        waterfall.AddProviderToTheWaterfall(provider);
    }
    EXPECT_EQ(waterfall.GetListOfProviders().size(), 4u);   // the twin's name is taken
    EXPECT_EQ(waterfall.GetCurrentProviderInUse(), &first); // a tie keeps the earlier one
    ASSERT_TRUE(first.competitor);
    // The winner learns of the best bid among the others: 0.5 from the second provider, ahead of
    // 0.2 from the third. The idle one has no bid to compare.
    EXPECT_EQ(first.competitor->CompetitorName, "Second");
    EXPECT_EQ(first.competitor->CompetitorBestBid, 0.5);
    const nlohmann::json all = nlohmann::json::parse(first.competitor->AllCompetitorsAuctionResultJson);
    EXPECT_DOUBLE_EQ(all["Third"]["revenue"].get<double>(), 0.2); // nested, not quoted

    AdsProviderInterstitialWaterfall none;
    Bidder idleToo("IdleToo", std::nullopt);
    none.AddProviderToTheWaterfall(&idle);
    none.AddProviderToTheWaterfall(&idleToo);
    // With two providers and no ad there is no choice, unlike the single provider above. Callers
    // must be ready for null.
    EXPECT_EQ(none.GetCurrentProviderInUse(), nullptr);
    EXPECT_TRUE(AdsProviderBase::DoProvidersNamesMatch(nullptr, nullptr));
    EXPECT_FALSE(AdsProviderBase::DoProvidersNamesMatch(nullptr, &idle));
}

TEST(MediationAdapterTest, FailedLoadsWaitLongerEachTimeUpToAMinute)
{
    // The wait doubles with each failure, starting from 1 s for none: six failures give 64 s, and
    // the seventh stays there instead of reaching 128.
    const double expected[] = {1, 2, 4, 8, 16, 32, 64, 64};
    for (int failures = 0; failures < 8; ++failures) {
        EXPECT_EQ(AdsProviderMediation::RetryDelaySeconds(failures), expected[failures]);
    }
    AdsProviderMediation adapter;
    EXPECT_EQ(adapter.GetProviderName(), "Mediation");
    EXPECT_EQ(adapter.GetBannerHeight(), 50.0f);
    EXPECT_FALSE(adapter.IsInterstitialReady()); // not started
}

} // namespace
} // namespace ZRAds::Ads

namespace ZRAds::UI {
namespace {

TEST(ExponentialRetryTest, FiveStartsWaitFiveFifteenThirtyFiveSixtyAndSixtySeconds)
{
    int calls = 0;
    ExponentialRetry retry([&calls] { ++calls; }, 4);
    for (const float expected : {5.0f, 15.0f, 35.0f, 60.0f, 60.0f}) {
        retry.StartRetryTimer();
        EXPECT_EQ(retry.GetRetryTimer(), expected);
        // Stops one second short of the wait. The next tick must fire the callback and the one
        // after it must not: for 5 s the ticks are 4, 1 and 1. A call fired too early would also
        // fail the count, since it would already be included in the value saved before the last
        // two ticks.
        retry.Tick(expected - 1);
        const int before = calls;
        retry.Tick(1);
        retry.Tick(1); // once per start
        EXPECT_EQ(calls, before + 1);
    }
    // The growth carries over from start to start until it is reset, after which the first wait of
    // 5 s comes back.
    retry.ResetPow();
    retry.StartRetryTimer();
    EXPECT_EQ(retry.GetRetryTimer(), 5.0f);
}

} // namespace
} // namespace ZRAds::UI
