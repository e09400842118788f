/*
 * Turns one settings document into the neutral sections that other code reads. The constructor
 * builds the sections one by one, leaving the larger ones to Make functions, and each of these
 * reads only the document, so their order is free. Missing source records are the normal case:
 * nearly every builder creates its target first and fills it only when the source is there. Each,
 * Units and the two Platform functions carry that rule down to lists and ad platforms. Many
 * targets are filled from a brace list, where values are matched by position and not by name.
 */
#include "settings/morva_settings_adapter.h"

#include "settings/morva_game_settings.h"

namespace ZRGameSettings {

namespace {

/// Long to int keeps the low 32 bits.
std::int32_t Low32(std::int64_t value)
{
    // The detour through unsigned types makes the cut a plain wrap-around instead of a clamp:
    // 4294967301 becomes 5, and 3000000000 becomes -1294967296.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

// Converts a list of owned records into a list of plain values. From and To are named by the
// caller, while the type of the conversion is deduced.
template <class From, class To, class Convert>
std::vector<To> Each(const ZRMorva::RecordArray<From>& source, Convert convert)
{
    std::vector<To> out;
    // An absent list and an empty one both give an empty vector, so readers cannot tell them
    // apart.
    if (source) {
        for (const std::unique_ptr<From>& element : *source) {
            // A null element becomes a default value instead of being dropped, so length and
            // positions match the source: a list of A, null, B gives three entries with a blank
            // one in the middle. The conversion itself therefore never sees a null.
            out.push_back(element ? convert(*element) : To{});
        }
    }
    return out;
}

std::vector<AdsMAXPlatformAdUnity> Units(const ZRMorva::RecordArray<ZRMorva::Waterfall>& source)
{
    return Each<ZRMorva::Waterfall, AdsMAXPlatformAdUnity>(source, [](const ZRMorva::Waterfall& w) {
        return AdsMAXPlatformAdUnity{w.adUnit, w.enable};
    });
}

// One platform's waterfalls for the three ad formats. The overload below shares the name but takes
// AdIds, so the argument's type picks which kind of platform is built.
std::shared_ptr<AdsMAXWaterfallPlatform> Platform(const std::unique_ptr<ZRMorva::AdTypes>& types)
{
    auto platform = std::make_shared<AdsMAXWaterfallPlatform>();
    // Without the record the three lists keep their defaults; when only one of its arrays is
    // absent, Units gives an empty list for that format alone.
    if (types) {
        platform->Interstitial = Units(types->interstitial);
        platform->Reward = Units(types->reward);
        platform->Banner = Units(types->banner);
    }
    return platform;
}

// Takes a plain pointer so that a caller can pass null for a missing parent record as well as for
// missing keys. The result is never null.
std::shared_ptr<AdsIronsourceAPSPlatform> Platform(const ZRMorva::AdIds* ids)
{
    auto platform = std::make_shared<AdsIronsourceAPSPlatform>();
    if (ids) {
        *platform = {ids->appKey, ids->interstitialKey, ids->rewardKey, ids->bannerKey};
    }
    return platform;
}

std::shared_ptr<struct Ads> MakeAds(const ZRMorva::MorvaGameSettings& d)
{
    auto ads = std::make_shared<struct Ads>();
    const ZRMorva::AdSettings* s = d.adSettings.get();
    // The early return skips everything below, including the placement waterfall, although that
    // one comes from the document itself and not from adSettings. Whatever is added below can rely
    // on s being set.
    if (!s) {
        return ads;
    }
    auto interstitials = std::make_shared<AdsInterstitial>();
    // These delays are 64-bit in the document and 32-bit in the view, hence Low32. A delay above
    // 2147483647 would come out negative.
    interstitials->StartDelay = Low32(s->interstitialStartDelay);
    interstitials->GlobalCooldown = Low32(s->interstitialGlobalCoolDown);
    interstitials->StartDelayFirst = Low32(s->firstTimeInterstitialStartDelay);
    // The braces in the conversion fill AdsInterstitialLocation by position, so a field added or
    // moved in that struct has to be added or moved here too. Neighbouring values of the same type
    // would otherwise swap without a compile error.
    interstitials->Locations = Each<ZRMorva::InterstitialLocation, AdsInterstitialLocation>(
        s->interstitialLocationSettings, [](const ZRMorva::InterstitialLocation& l) {
            return AdsInterstitialLocation{l.location,
                                           l.canShow,
                                           l.cooldown,
                                           l.probability,
                                           l.enableAdBreakPopup,
                                           l.impressionsThreshold,
                                           l.noFillImpressionsThreshold};
        });
    // Created before the source is checked, so that once adSettings exists a reader can follow
    // this pointer without a null test. The blocker, break popup, placement and score objects
    // below are made in the same way.
    interstitials->SplashSettings = std::make_shared<AdsInterstitialSplashSettings>();
    if (s->splashInterstitialSettings) {
        *interstitials->SplashSettings = {s->splashInterstitialSettings->startShowingAfterBoots,
                                          s->splashInterstitialSettings->showEveryXBoots};
    }
    interstitials->EnableDoubleIntSystem = s->enableDoubleIntSystem;
    ads->Interstitials = interstitials;

    auto reward = std::make_shared<AdsRewardAds>();
    reward->InterstitialCoolDown = Low32(s->rewardAdInterstitialCooldown);
    reward->BlockerSettings = std::make_shared<AdsRewardAdBlockerSettings>();
    if (const ZRMorva::RewardAdBlockerSettings* b = s->rewardAdBlockerSettings.get()) {
        *reward->BlockerSettings = {b->enabled, b->duration, b->overtimeToKill, b->retryInterval};
    }
    ads->RewardAds = reward;

    // Eleven values go in by position, with interstitial and rewarded variants side by side, so
    // their order here has to follow the fields of AdsBreakPopup.
    ads->BreakPopup = std::make_shared<AdsBreakPopup>();
    if (const ZRMorva::AdBreakPopupSettings* p = s->adBreakPopupSettings.get()) {
        *ads->BreakPopup = {p->minRewardAmountInt,  p->minRewardAmountRV,     p->backgroundTransparency,
                            p->rewardPercentageInt, p->rewardPercentageRV,    p->enableRVOption,
                            p->noRewardOffered,     p->autoplayIntAfterMs,    p->delayUntilNoThanksMs,
                            p->enableCollectButton, p->backgroundColorHexCode};
    }
    ads->PlacementProviderWaterfall = std::make_shared<AdsPlacementProviderWaterfall>();
    if (const ZRMorva::AdPlacementProviderWaterfall* w = d.adPlacementProviderWaterfall.get()) {
        *ads->PlacementProviderWaterfall = {w->interstitial, w->playable, w->reward, w->banner, w->native};
    }
    ads->PlayerAdScore = std::make_shared<AdsPlayerAdScore>();
    if (const ZRMorva::PlayerAdScore* p = s->playerAdScore.get()) {
        ads->PlayerAdScore->MaxAdTimeCompensationMs = p->maxAdTimeCompensationMs;
        ads->PlayerAdScore->NoFillThresholdScaleFactor = p->noFillThresholdScaleFactor;
        // An absent coefficient list gives an empty one, while an absent score record leaves the
        // whole object at its defaults.
        ads->PlayerAdScore->Coefficients =
            Each<ZRMorva::Coefficient, AdsScoreCoeficient>(p->coefficients, [](const ZRMorva::Coefficient& c) {
                return AdsScoreCoeficient{c.metric, c.weight, c.relativeWeight, c.timeIntervalMs};
            });
    }
    ads->EnableMetricAdaptiveAdSystem = s->enableMetricAdaptiveAdSystem;
    ads->MediatorJsonMaxCount = s->mediatorJsonMaxCount;
    ads->ShiftBannerCloseButtonPosition = s->shiftBannerCloseButtonPosition;
    ads->EnablePlaygap = s->enablePlaygap;
    return ads;
}

/// The ironSource keys, with an empty APS platform for each one the document leaves out.
std::shared_ptr<AdMediatorIronsource> MakeIronSource(const ZRMorva::MorvaGameSettings& d)
{
    auto out = std::make_shared<AdMediatorIronsource>();
    out->APS = std::make_shared<AdsIronsourceAPSSettings>();
    if (const ZRMorva::AdSettingsIronSource* s = d.adSettingsIronSource.get()) {
        // The Amazon record can be missing while the ironSource record is present. Passing null on
        // to Platform then gives empty APS platforms, and the app keys are still copied.
        const ZRMorva::AmazonSettings* amazon = s->amazonSettings.get();
        out->APS->IOS = Platform(amazon ? amazon->appIos.get() : nullptr);
        out->APS->Android = Platform(amazon ? amazon->appAndroid.get() : nullptr);
        out->AppKeyIos = s->appKeyIos;
        out->AppKeyAndroid = s->appKeyAndroid;
        out->AppKeyChina = s->appKeyChina;
        out->AdQuality = s->adQuality;
    } else {
        // Makes the same empty platforms as the null case above, so APS, IOS and Android can be
        // followed whether or not the document has ironSource settings.
        out->APS->IOS = std::make_shared<AdsIronsourceAPSPlatform>();
        out->APS->Android = std::make_shared<AdsIronsourceAPSPlatform>();
    }
    return out;
}

/// The MAX waterfalls, when the document has them.
std::shared_ptr<struct AdsMediatorMAX> MakeMax(const ZRMorva::MorvaGameSettings& d)
{
    auto out = std::make_shared<struct AdsMediatorMAX>();
    // Both levels have to be present. Otherwise WaterfallData is not assigned at all, unlike most
    // nested objects here, so a reader should test it before use.
    if (d.adSettings && d.adSettings->waterfallDataSettings) {
        const ZRMorva::WaterfallDataSettings& w = *d.adSettings->waterfallDataSettings;
        auto data = std::make_shared<AdsMAXWaterfallData>();
        data->EnableMultipleWaterfalls = w.enableMultipleWaterfalls;
        data->EnableWaterfallsShuffle = w.enableWaterfallsShuffle;
        data->IOS = Platform(w.ios);
        data->Android = Platform(w.android);
        out->WaterfallData = data;
    }
    return out;
}

/// The attribution SDK's custom events and conversion rules.
std::shared_ptr<struct AppsFlyer> MakeAppsFlyer(const ZRMorva::MorvaGameSettings& d)
{
    auto out = std::make_shared<struct AppsFlyer>();
    if (const ZRMorva::AppsFlyerAttributionSettings* a = d.appsFlyerAttributionSettings.get()) {
        out->CustomEvents = Each<ZRMorva::CustomEventSettings, AppsFlyerCustomEvents>(
            a->customEventSettings, [](const ZRMorva::CustomEventSettings& e) {
                return AppsFlyerCustomEvents{e.eventName, e.enabled, e.eventValues};
            });
        out->SystemDisableAfterHours = a->systemDisableAfterHours;
        out->AttributionWindow = a->attributionWindow;
        out->ConversionMethod = a->conversionMethod;
        out->ConversionTable = a->conversionTable;
        out->ConversionTableWithStrings = a->conversionTableWithStrings;
        // The view uses other names for these two switches: sendDataToAppsFlyer becomes
        // SendConversionData, and sendRevenueToAppsFlyer becomes SendRevenueData on the next line.
        out->SendConversionData = a->sendDataToAppsFlyer;
        out->SendRevenueData = a->sendRevenueToAppsFlyer;
        out->IdleThresholdSeconds = a->idleThresholdSeconds;
    }
    return out;
}

/// The scheduled messages and when to ask for notifications.
std::shared_ptr<struct PushNotifications> MakePushNotifications(const ZRMorva::MorvaGameSettings& d)
{
    auto out = std::make_shared<struct PushNotifications>();
    if (const ZRMorva::PushNotificationSettings* p = d.pushNotificationSettings.get()) {
        // The messages come from a list of their own in the document, but they are copied only
        // when the notification settings exist. A document with messages and no settings gives a
        // view without messages.
        out->Messages = Each<ZRMorva::PushNotificationInfo, PushNotificationsMessage>(
            d.pushNotificationInfos, [](const ZRMorva::PushNotificationInfo& i) {
                return PushNotificationsMessage{i.timeInMilliSeconds, i.title, i.message, i.messageId};
            });
        out->RegisterForNotifications = p->registerForNotifications;
        out->BootsRequired = p->bootsRequired;
        out->SessionsRequired = p->sessionsRequired;
        out->PlaysRequired = p->playsRequired;
    }
    return out;
}

/// The rating prompt's rules and the stores' links.
std::shared_ptr<struct Rating> MakeRating(const ZRMorva::MorvaGameSettings& d)
{
    auto out = std::make_shared<struct Rating>();
    if (const ZRMorva::RatingsSettings* r = d.ratingsSettings.get()) {
        out->Enabled = r->enabled;
        out->Native = r->native;
        out->RatingReviewThreshold = r->ratingReviewThreshold;
        out->ShowAfterXGames = r->showAfterXGames;
        // The store links are a separate record and are read only when the rating settings exist.
        // Without links the rules still apply and the two addresses keep their defaults.
        if (d.links) {
            out->AppstoreAndroidURL = d.links->appstoreAndroidURL;
            out->AppstoreIOSURL = d.links->appstoreIOSURL;
        }
    }
    return out;
}

/// The cross-promotion's settings.
std::shared_ptr<struct XPromo> MakeXPromo(const ZRMorva::MorvaGameSettings& d)
{
    auto out = std::make_shared<struct XPromo>();
    // Sixteen values are matched by position, several of them switches in a row, so check the
    // order against the fields of XPromo whenever either side changes.
    if (const ZRMorva::XPromoSettings* x = d.xPromoSettings.get()) {
        *out = {x->privacyURL,
                x->testingAdsResetTime,
                x->systemMemorySize,
                x->systemVersion,
                x->appstoreWebsiteUserAgent,
                x->interstitialNoFillAllowed,
                x->rewardNoFillAllowed,
                x->onlyNoFillMode,
                x->simulationMode,
                x->enableXPromo,
                x->enableLowEndDeviceSupportTest,
                x->testingAdProbabilityMargin,
                x->testingAdExclusiveProbability,
                x->useAdExclusiveFlag,
                x->xPromoNoFillCooldown,
                x->xPromoPredictRequestTimer};
    }
    return out;
}

} // namespace

// Reads the document during construction and keeps no reference to it. The manager depends on this
// when it lets go of a replaced document while readers still hold the view made from it.
MorvaSettingsAdapter::MorvaSettingsAdapter(const ZRMorva::MorvaGameSettings& d)
{
    Ads = MakeAds(d);

    AdSettingsIronSource = MakeIronSource(d);
    AdsMediatorMAX = MakeMax(d);
    // Inside this class the plain name means the member, so the struct keyword is needed to reach
    // the type of the same name. The sections below do the same.
    AdsMediatorMerrow = std::make_shared<struct AdsMediatorMerrow>();
    if (const ZRMorva::AdSettingsMerrow* m = d.adSettingsMerrow.get()) {
        *AdsMediatorMerrow = {m->appIdAndroid, m->appIdiOS, m->bannerRefreshTimeInMS,
                              m->retryBannerAdsRequestTimeAfterLostBid};
    }

    Audio = std::make_shared<struct Audio>();
    if (d.audioSettings) {
        *Audio = {d.audioSettings->enableMusic, d.audioSettings->enableSFX};
    }

    Analytics = std::make_shared<struct Analytics>();
    if (const ZRMorva::FirehoseSettings* f = d.firehoseSettings.get()) {
        *Analytics = {f->countToSend, f->apiEndPoint, f->debugMode};
    }

    AppsFlyer = MakeAppsFlyer(d);

    Connectivity = std::make_shared<struct Connectivity>();
    // The popup object is made only when the document has the record, so ForceConnectionPopup is
    // not assigned here without it, while Connectivity itself is.
    if (const ZRMorva::ForceConnectionSettings* f = d.forceConnectionSettings.get()) {
        Connectivity->ForceConnectionPopup = std::make_shared<struct ForceConnectionPopup>(
            ForceConnectionPopup{f->showAfterXBoots, f->showAfterXSessions, f->showAfterXGames, f->enabled});
    }

    GameCore = std::make_shared<struct GameCore>();
    if (const ZRMorva::GameCoreSettings* g = d.gameCoreSettings.get()) {
        *GameCore = {g->timeoutOnSubsequentBoots, g->enableBankAnalytics, g->showNoAds};
    }

    // The two writes below go through the GDPR and IDFA pointers without creating them, so a
    // default UserConsentForms has to bring both objects with it. Each is filled on its own, and
    // one record may be present without the other.
    UserConsentForms = std::make_shared<struct UserConsentForms>();
    if (const ZRMorva::GDPR* g = d.gdpr.get()) {
        *UserConsentForms->GDPR = {g->enabled, g->euCountries, g->privacyPolicyLink};
    }
    if (const ZRMorva::ZRIDFASettings* i = d.idfaSettings.get()) {
        *UserConsentForms->IDFA = {i->enabled, i->softForceAccept, i->showSoftMessage, i->useOstrelStyleOnSoft,
                                   i->showOnOldOS};
    }

    PushNotifications = MakePushNotifications(d);
    Rating = MakeRating(d);

    Survey = std::make_shared<struct Survey>();
    // Seven values by position: the first-show limits come before the loop limits, and boots
    // before games in each pair.
    if (const ZRMorva::SurveyGameSettings* s = d.surveyGameSettings.get()) {
        *Survey = {s->enabled,
                   s->surveyUrl,
                   s->timesToShowSurvey,
                   s->firstShowAfterXBoots,
                   s->firstShowAfterXGames,
                   s->loopShowAfterXBoots,
                   s->loopShowAfterXGames};
    }

    Huq = std::make_shared<struct Huq>();
    if (const ZRMorva::HuqSettings* h = d.huqSettings.get()) {
        *Huq = {h->initialiseHuqSDK, h->huqCountries};
    }

    XPromo = MakeXPromo(d);
}

} // namespace ZRGameSettings
