/*
 * Builds the settings view that the ad layer reads, by two routes. FromDocument reads raw JSON,
 * falling back on missing or mistyped values. AdSettingsSource::Current takes an installed
 * provider's view, or else converts the settings service's typed object and adds the ad-break and
 * mediation parts from the document's records. The converted view is kept in a static state and
 * rebuilt when either source object changes. A setting added to one route has to be added to the
 * other as well, or the two will give different views.
 */
#include "monetisation/ads/ad_settings.h"

#include "core/facade/game_settings_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"

#include "engine/scene/world.h"
#include "settings/game_settings.h"
#include "settings/morva_game_settings.h"

#include <nlohmann/json.hpp>

namespace ZRAds::Ads {

namespace {

using nlohmann::json;

// Returns the fallback when the key is missing, null or of another kind, so one bad value does not
// spoil the rest of the document. Nothing is converted between kinds: the string "5" read as a
// number gives the fallback, and so does 1 read as a bool. Among numbers the value is converted,
// so 2.7 read as a 64-bit integer gives 2.
template <class T>
T Read(const json& object, const char* key, T fallback)
{
    auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return fallback;
    }
    // Tested before the arithmetic case, because bool is an arithmetic type too and would
    // otherwise be looked for as a number.
    if constexpr (std::is_same_v<T, bool>) {
        return found->is_boolean() ? found->get<bool>() : fallback;
    } else if constexpr (std::is_arithmetic_v<T>) {
        return found->is_number() ? found->get<T>() : fallback;
    } else {
        return found->is_string() ? found->get<T>() : fallback;
    }
}

// Gives null for a missing key and for a value that is not an object. The pointer leads into the
// caller's document and is valid as long as that document lives unchanged.
const json* Section(const json& object, const char* key)
{
    auto found = object.find(key);
    return found != object.end() && found->is_object() ? &*found : nullptr;
}

// Tells a missing list from an empty one: no array gives nullopt, while [] gives an empty list.
// Items of the wrong kind are left out and the later ones move up, so ["a", 3, "b"] read as
// strings becomes "a", "b".
template <class T>
std::optional<std::vector<T>> ReadList(const json& object, const char* key)
{
    auto found = object.find(key);
    if (found == object.end() || !found->is_array()) {
        return std::nullopt;
    }
    std::vector<T> list;
    for (const json& item : *found) {
        if constexpr (std::is_same_v<T, std::string>) {
            if (item.is_string()) {
                list.push_back(item.get<std::string>());
            }
        } else if (item.is_number()) {
            list.push_back(item.get<T>());
        }
    }
    return list;
}

// A location that does not say canShow is read as not allowed to show. The two threshold lists
// stay optional, so a reader can tell an absent list from an empty one.
InterstitialLocationSetting ReadLocation(const json& entry)
{
    InterstitialLocationSetting location;
    location.location = Read<std::string>(entry, "location", "");
    location.canShow = Read(entry, "canShow", false);
    location.cooldown = Read<std::int64_t>(entry, "cooldown", 0);
    location.probability = Read<float>(entry, "probability", 0);
    location.enableAdBreakPopup = Read(entry, "enableAdBreakPopup", false);
    location.impressionsThreshold = ReadList<float>(entry, "impressionsThreshold");
    location.noFillImpressionsThreshold = ReadList<float>(entry, "noFillImpressionsThreshold");
    return location;
}

PlayerAdScoreSettings ReadPlayerAdScore(const json& section)
{
    PlayerAdScoreSettings score;
    score.maxAdTimeCompensationMs = Read<std::int64_t>(section, "maxAdTimeCompensationMs", 0);
    score.noFillThresholdScaleFactor = Read<float>(section, "noFillThresholdScaleFactor", 0);
    auto coefficients = section.find("coefficients");
    if (coefficients != section.end() && coefficients->is_array()) {
        for (const json& item : *coefficients) {
            // Without this test a stray number or string in the array would be read as a
            // coefficient made up of fallbacks.
            if (!item.is_object()) {
                continue;
            }
            // Filled by position, so the order must follow the struct's members: metric, weight,
            // relative weight, interval.
            score.coefficients.push_back({Read<std::string>(item, "metric", ""), Read<float>(item, "weight", 0),
                                          Read<float>(item, "relativeWeight", 0),
                                          Read<std::int64_t>(item, "timeIntervalMs", 0)});
        }
    }
    return score;
}

// The document holds delays as 64-bit numbers; pacing reads them as 32-bit ones.
int ReadMilliseconds(const json& section, const char* key)
{
    // The number has to fit 32 bits; the largest that does is 2147483647, about 24.8 days in
    // milliseconds.
    return static_cast<int>(Read<std::int64_t>(section, key, 0));
}

// Plain values that are missing become false or 0. The grouped settings are assigned when their
// section is present and otherwise stay as AdSettings creates them, so callers must allow for a
// group that is not there.
AdSettings ReadAdSettings(const json& section)
{
    AdSettings settings;
    settings.enableMetricAdaptiveAdSystem = Read(section, "enableMetricAdaptiveAdSystem", false);
    settings.interstitialStartDelay = ReadMilliseconds(section, "interstitialStartDelay");
    settings.firstTimeInterstitialStartDelay = ReadMilliseconds(section, "firstTimeInterstitialStartDelay");
    settings.interstitialGlobalCoolDown = ReadMilliseconds(section, "interstitialGlobalCoolDown");
    settings.rewardAdInterstitialCooldown = ReadMilliseconds(section, "rewardAdInterstitialCooldown");
    settings.enableDoubleIntSystem = Read(section, "enableDoubleIntSystem", false);
    settings.enablePlaygap = Read(section, "enablePlaygap", false);
    settings.shiftBannerCloseButtonPosition = Read(section, "shiftBannerCloseButtonPosition", false);
    settings.mediatorJsonMaxCount = Read<std::int64_t>(section, "mediatorJsonMaxCount", 0);
    auto locations = section.find("interstitialLocationSettings");
    // An empty array still assigns an empty list, while a missing or mistyped one leaves the
    // member untouched. Entries that are not objects are skipped.
    if (locations != section.end() && locations->is_array()) {
        std::vector<InterstitialLocationSetting> list;
        for (const json& entry : *locations) {
            if (entry.is_object()) {
                list.push_back(ReadLocation(entry));
            }
        }
        settings.interstitialLocationSettings = std::move(list);
    }
    if (const json* score = Section(section, "playerAdScore")) {
        settings.playerAdScore = ReadPlayerAdScore(*score);
    }
    if (const json* splash = Section(section, "splashInterstitialSettings")) {
        settings.splashInterstitialSettings =
            SplashInterstitialSettings{static_cast<int>(Read<std::int64_t>(*splash, "startShowingAfterBoots", 0)),
                                       static_cast<int>(Read<std::int64_t>(*splash, "showEveryXBoots", 0))};
    }
    if (const json* adBreak = Section(section, "adBreakPopupSettings")) {
        AdBreakPopupSettings popUp;
        popUp.enableRVOption = Read(*adBreak, "enableRVOption", false);
        popUp.enableCollectButton = Read(*adBreak, "enableCollectButton", false);
        popUp.noRewardOffered = Read(*adBreak, "noRewardOffered", false);
        // The two reward amounts and the transparency are not times; the helper serves here just
        // to bring a 64-bit number down to an int.
        popUp.minRewardAmountInt = ReadMilliseconds(*adBreak, "minRewardAmountInt");
        popUp.minRewardAmountRV = ReadMilliseconds(*adBreak, "minRewardAmountRV");
        popUp.backgroundTransparency = ReadMilliseconds(*adBreak, "backgroundTransparency");
        popUp.rewardPercentageInt = Read<float>(*adBreak, "rewardPercentageInt", 0);
        popUp.rewardPercentageRV = Read<float>(*adBreak, "rewardPercentageRV", 0);
        popUp.backgroundColorHexCode = Read<std::string>(*adBreak, "backgroundColorHexCode", "");
        popUp.autoplayIntAfterMs = Read<std::int64_t>(*adBreak, "autoplayIntAfterMs", 0);
        popUp.delayUntilNoThanksMs = Read<std::int64_t>(*adBreak, "delayUntilNoThanksMs", 0);
        settings.adBreakPopupSettings = popUp;
    }
    if (const json* blocker = Section(section, "rewardAdBlockerSettings")) {
        // Positional again: enabled, duration, overtime to kill, retry interval. The last three
        // are numbers of the same type, so a swap would compile without complaint.
        settings.rewardAdBlockerSettings = {Read(*blocker, "enabled", false), ReadMilliseconds(*blocker, "duration"),
                                            ReadMilliseconds(*blocker, "overtimeToKill"),
                                            ReadMilliseconds(*blocker, "retryInterval")};
    }
    return settings;
}

// Holds the installed provider with its remote flag, and next to them the cache that Current uses
// when no provider is installed.
struct SourceState {
    AdSettingsSource::Provider provider;
    // Read while a provider is installed; otherwise the settings service answers.
    bool hasRemote = false;
    // The last view read from the settings service and what it became, so that a view is converted once.
    std::shared_ptr<const ZRGameSettings::GameSettings> lastSettings;
    std::shared_ptr<const ZRMorva::MorvaGameSettings> lastDocument;
    std::shared_ptr<const AdSettingsView> lastView;
};

// Converts the typed settings into the same view that FromDocument makes from JSON. The groups are
// optional here, and a missing one leaves the matching part of the view as it was created. The
// ad-break offer and mediation are filled in by the two functions below.
AdSettingsView FromGameSettings(const ZRGameSettings::GameSettings& settings)
{
    AdSettingsView view;
    if (settings.XPromo) {
        view.simulationMode = settings.XPromo->SimulationMode;
    }
    // Without ad settings the view carries the simulation mode alone, and adSettings stays unset,
    // which AddAdBreakPopup tests for.
    if (!settings.Ads) {
        return view;
    }
    const ZRGameSettings::Ads& ads = *settings.Ads;
    AdSettings out;
    out.enableMetricAdaptiveAdSystem = ads.EnableMetricAdaptiveAdSystem;
    out.enablePlaygap = ads.EnablePlaygap;
    out.shiftBannerCloseButtonPosition = ads.ShiftBannerCloseButtonPosition;
    out.mediatorJsonMaxCount = ads.MediatorJsonMaxCount;
    // The start delays, the global cooldown and the double-interstitial switch sit inside this
    // group here, while the JSON holds them at the top of its ad section.
    if (ads.Interstitials) {
        const ZRGameSettings::AdsInterstitial& ints = *ads.Interstitials;
        out.interstitialStartDelay = ints.StartDelay;
        out.firstTimeInterstitialStartDelay = ints.StartDelayFirst;
        out.interstitialGlobalCoolDown = ints.GlobalCooldown;
        out.enableDoubleIntSystem = ints.EnableDoubleIntSystem;
        std::vector<InterstitialLocationSetting> locations;
        for (const ZRGameSettings::AdsInterstitialLocation& entry : ints.Locations) {
            // Filled by position in the order of InterstitialLocationSetting, the same order in
            // which ReadLocation names the members. A location without a name gets an empty one.
            locations.push_back({entry.Location.value_or(""), entry.CanShow, entry.Cooldown, entry.Probability,
                                 entry.EnableAdBreakPopup, entry.ImpressionsThreshold,
                                 entry.NoFillImpressionsThreshold});
        }
        out.interstitialLocationSettings = std::move(locations);
        if (ints.SplashSettings) {
            out.splashInterstitialSettings = SplashInterstitialSettings{ints.SplashSettings->StartShowingAfterBoots,
                                                                        ints.SplashSettings->ShowEveryXBoots};
        }
    }
    // Both the cooldown that a rewarded ad puts on interstitials and the blocker's settings come
    // from this group. The blocker's times are narrowed to int, as the JSON route does.
    if (ads.RewardAds) {
        out.rewardAdInterstitialCooldown = ads.RewardAds->InterstitialCoolDown;
        if (const auto& blocker = ads.RewardAds->BlockerSettings) {
            out.rewardAdBlockerSettings = {blocker->Enabled, static_cast<int>(blocker->Duration),
                                           static_cast<int>(blocker->OvertimeToKill),
                                           static_cast<int>(blocker->RetryInterval)};
        }
    }
    if (ads.PlayerAdScore) {
        // The coefficients start empty and are added one by one below, because their source type
        // differs from the view's.
        PlayerAdScoreSettings score{
            ads.PlayerAdScore->MaxAdTimeCompensationMs, ads.PlayerAdScore->NoFillThresholdScaleFactor, {}};
        for (const ZRGameSettings::AdsScoreCoeficient& coefficient : ads.PlayerAdScore->Coefficients) {
            score.coefficients.push_back({coefficient.Metric.value_or(""), coefficient.Weight,
                                          coefficient.RelativeWeight, coefficient.TimeInterval});
        }
        out.playerAdScore = std::move(score);
    }
    // Assigned even when the inner groups were all missing, so a set adSettings means that an ad
    // section existed, not that it was complete.
    view.adSettings = std::move(out);
    if (const auto& waterfall = ads.PlacementProviderWaterfall) {
        view.adPlacementProviderWaterfall = AdPlacementProviderWaterfall{waterfall->Interstitial, waterfall->Reward,
                                                                         waterfall->Banner, waterfall->Native};
    }
    return view;
}

// The neutral view leaves the ad-break offer out; it is read from the document's records.
void AddAdBreakPopup(const ZRMorva::MorvaGameSettings* document, AdSettingsView& view)
{
    // Tests each level before the next one is read through it. The view's own adSettings is needed
    // as well, since the offer is stored inside it; this is why FromGameSettings must run first.
    if (document == nullptr || !document->adSettings || !document->adSettings->adBreakPopupSettings ||
        !view.adSettings) {
        return;
    }
    const ZRMorva::AdBreakPopupSettings& record = *document->adSettings->adBreakPopupSettings;
    // Eleven values by position, in the order in which ReadAdSettings assigns them. Several
    // neighbours share a type, so a new member must go into the same place in the struct and here.
    view.adSettings->adBreakPopupSettings = AdBreakPopupSettings{
        record.enableRVOption,      record.enableCollectButton, record.noRewardOffered,
        record.minRewardAmountInt,  record.minRewardAmountRV,   record.backgroundTransparency,
        record.rewardPercentageInt, record.rewardPercentageRV,  record.backgroundColorHexCode.value_or(""),
        record.autoplayIntAfterMs,  record.delayUntilNoThanksMs};
}

// The mediation keys are read from the document's records, where a missing section can be told from a present one.
void AddMediation(const ZRMorva::MorvaGameSettings* document, AdSettingsView& view)
{
    // Leaves view.mediation unset, so a reader can tell a missing section from one whose keys are
    // absent.
    if (document == nullptr || !document->adSettingsIronSource) {
        return;
    }
    const ZRMorva::AdSettingsIronSource& record = *document->adSettingsIronSource;
    MediationSettings mediation;
    mediation.appKeyAndroid = record.appKeyAndroid.value_or("");
    mediation.adQuality = record.adQuality;
    // The bidding keys need both the Amazon group and its Android entry. Without them the app key
    // and the ad quality flag are still passed on.
    if (record.amazonSettings && record.amazonSettings->appAndroid) {
        const ZRMorva::AdIds& ids = *record.amazonSettings->appAndroid;
        mediation.biddingAppKey = ids.appKey.value_or("");
        mediation.interstitialKey = ids.interstitialKey.value_or("");
        mediation.rewardKey = ids.rewardKey.value_or("");
        mediation.bannerKey = ids.bannerKey.value_or("");
    }
    view.mediation = std::move(mediation);
}

// Built on first use. The reset above it in a new world drops the provider, the remote flag and
// the cached view together.
SourceState& State()
{
    static SourceState s_state;
    return s_state;
}

// The provider and the views read from one world's settings.
const Engine::WorldReset s_reset([] { State() = {}; });

} // namespace

// Works from its argument alone and touches neither the provider nor the cache. A document that is
// not an object gives a view with nothing filled in, and a missing section leaves its part unset.
AdSettingsView AdSettingsView::FromDocument(const nlohmann::json& document)
{
    AdSettingsView view;
    if (!document.is_object()) {
        return view;
    }
    if (const json* ads = Section(document, "adSettings")) {
        view.adSettings = ReadAdSettings(*ads);
    }
    if (const json* waterfall = Section(document, "adPlacementProviderWaterfall")) {
        // Each list stays optional: a placement without an array in the document is unset, while
        // one with [] is an empty list.
        view.adPlacementProviderWaterfall = AdPlacementProviderWaterfall{
            ReadList<std::string>(*waterfall, "interstitial"), ReadList<std::string>(*waterfall, "reward"),
            ReadList<std::string>(*waterfall, "banner"), ReadList<std::string>(*waterfall, "native")};
    }
    if (const json* promo = Section(document, "xPromoSettings")) {
        view.simulationMode = Read(*promo, "simulationMode", false);
    }
    if (const json* mediation = Section(document, "adSettingsIronSource")) {
        MediationSettings keys;
        keys.appKeyAndroid = Read<std::string>(*mediation, "appKeyAndroid", "");
        keys.adQuality = Read(*mediation, "adQuality", false);
        // May be null, so the next line tests it before looking for the Android entry inside.
        const json* amazon = Section(*mediation, "amazonSettings");
        if (const json* android = amazon != nullptr ? Section(*amazon, "appAndroid") : nullptr) {
            keys.biddingAppKey = Read<std::string>(*android, "appKey", "");
            keys.interstitialKey = Read<std::string>(*android, "interstitialKey", "");
            keys.rewardKey = Read<std::string>(*android, "rewardKey", "");
            keys.bannerKey = Read<std::string>(*android, "bannerKey", "");
        }
        view.mediation = std::move(keys);
    }
    return view;
}

// An installed provider answers alone, and its result is not cached here. Otherwise the view is
// converted once and handed out again until a source changes. Null means that there are no
// settings yet, so callers must test for it. A caller may keep the view it got: a later change
// makes a new object and leaves the old one as it was.
std::shared_ptr<const AdSettingsView> AdSettingsSource::Current()
{
    SourceState& state = State();
    if (state.provider) {
        return state.provider();
    }
    std::shared_ptr<const ZRGameSettings::GameSettings> settings = ZRCore::GameSettingsAccess::Current();
    if (!settings) {
        return nullptr;
    }
    ZRCore::MorvaGameSettingsAccess* records = ZRCore::Umbrella::MorvaGameSettings();
    // Null when the records are not there. The view is then built without the ad-break offer and
    // mediation, and rebuilt once a document appears, since the pointer differs from the cached
    // null.
    std::shared_ptr<const ZRMorva::MorvaGameSettings> document = records ? records->GetMorvaGameSettings() : nullptr;
    // Compares the objects' addresses, not their contents. The cache holds shared ownership of
    // both, so an old object stays alive and a new one cannot turn up at the same address and pass
    // for it. A source object changed in place would go unnoticed.
    if (settings != state.lastSettings || document != state.lastDocument) {
        state.lastSettings = settings;
        state.lastDocument = document;
        AdSettingsView view = FromGameSettings(*settings);
        AddAdBreakPopup(document.get(), view);
        AddMediation(document.get(), view);
        state.lastView = std::make_shared<const AdSettingsView>(std::move(view));
    }
    return state.lastView;
}

// An empty provider hands the work back to the settings service; the cached view was kept
// meanwhile and serves again if its sources are the same.
void AdSettingsSource::SetProvider(Provider provider)
{
    State().provider = std::move(provider);
}

bool AdSettingsSource::HasRemoteSettings()
{
    // The flag goes with the provider, so a supplied view is not judged by the state of the real
    // service.
    if (State().provider) {
        return State().hasRemote;
    }
    ZRCore::GameSettingsAccess* access = ZRCore::Umbrella::GameSettings();
    return access != nullptr && access->HasRemoteSettings();
}

// Stored at any time, but without effect on HasRemoteSettings until a provider is installed; the
// two setters may therefore be called in either order.
void AdSettingsSource::SetHasRemoteSettings(bool hasRemote)
{
    State().hasRemote = hasRemote;
}

} // namespace ZRAds::Ads
