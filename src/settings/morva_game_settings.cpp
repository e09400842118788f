/*
 * Describes the layout of the settings document by pairing key strings with C++ fields. Each type
 * registers its own keys, and a nested section is registered as a field of its parent, so the
 * layout runs from MorvaGameSettings down to the smallest records. The root and the gameplay
 * section register in two steps, with a helper called at the end. Besides the mappings, the code
 * gives a few sections their starting values and decides whether a document may count as newer
 * than a cached one. The compiler checks the field in a pair but not the key, so a mistyped key
 * still builds.
 */
#include "settings/morva_game_settings.h"

namespace ZRMorva {

// Each pair passes a pointer to a member, not the address of a field in this object, so it
// describes the type as a whole. The alias C just shortens those pointers and is used the same way
// in the longer methods below.
void AdBreakPopupSettings::AddMappings()
{
    using C = AdBreakPopupSettings;
    AddMapping("minRewardAmountInt", &C::minRewardAmountInt);
    AddMapping("minRewardAmountRV", &C::minRewardAmountRV);
    AddMapping("backgroundTransparency", &C::backgroundTransparency);
    AddMapping("rewardPercentageInt", &C::rewardPercentageInt);
    AddMapping("rewardPercentageRV", &C::rewardPercentageRV);
    AddMapping("enableRVOption", &C::enableRVOption);
    AddMapping("noRewardOffered", &C::noRewardOffered);
    // This key and the next carry their unit: 2500 stands for 2.5 seconds.
    AddMapping("autoplayIntAfterMs", &C::autoplayIntAfterMs);
    AddMapping("delayUntilNoThanksMs", &C::delayUntilNoThanksMs);
    AddMapping("enableCollectButton", &C::enableCollectButton);
    AddMapping("backgroundColorHexCode", &C::backgroundColorHexCode);
}

void SplashInterstitialSettings::AddMappings()
{
    AddMapping("startShowingAfterBoots", &SplashInterstitialSettings::startShowingAfterBoots);
    AddMapping("showEveryXBoots", &SplashInterstitialSettings::showEveryXBoots);
}

// The seven keys match the fields of the neutral AdsInterstitialLocation one for one, apart from
// the capital letter. Service modules read the neutral view, so a key added here is of no use to
// them until that record has a field for it too.
void InterstitialLocation::AddMappings()
{
    using C = InterstitialLocation;
    AddMapping("location", &C::location);
    AddMapping("canShow", &C::canShow);
    AddMapping("cooldown", &C::cooldown);
    AddMapping("probability", &C::probability);
    AddMapping("enableAdBreakPopup", &C::enableAdBreakPopup);
    AddMapping("impressionsThreshold", &C::impressionsThreshold);
    AddMapping("noFillImpressionsThreshold", &C::noFillImpressionsThreshold);
}

void Coefficient::AddMappings()
{
    AddMapping("metric", &Coefficient::metric);
    AddMapping("weight", &Coefficient::weight);
    AddMapping("relativeWeight", &Coefficient::relativeWeight);
    // The key says milliseconds, so one minute is 60000. The neutral AdsScoreCoeficient calls its
    // field TimeInterval, with no unit in the name, so keep the unit in mind when following the
    // value.
    AddMapping("timeIntervalMs", &Coefficient::timeIntervalMs);
}

void PlayerAdScore::AddMappings()
{
    AddMapping("maxAdTimeCompensationMs", &PlayerAdScore::maxAdTimeCompensationMs);
    AddMapping("noFillThresholdScaleFactor", &PlayerAdScore::noFillThresholdScaleFactor);
    AddMapping("coefficients", &PlayerAdScore::coefficients);
}

void RewardAdBlockerSettings::AddMappings()
{
    AddMapping("enabled", &RewardAdBlockerSettings::enabled);
    // This key, overtimeToKill and retryInterval name no unit, unlike the keys that end in Ms.
    // Look at how the values are used before putting a new number in a document.
    AddMapping("duration", &RewardAdBlockerSettings::duration);
    AddMapping("overtimeToKill", &RewardAdBlockerSettings::overtimeToKill);
    AddMapping("retryInterval", &RewardAdBlockerSettings::retryInterval);
}

void Waterfall::AddMappings()
{
    // The one key here written with an underscore, and it differs from the member's name. Changing
    // it to match the member would still compile but would no longer match documents that use
    // ad_unit.
    AddMapping("ad_unit", &Waterfall::adUnit);
    // The key is enable, not enabled as in most of the other sections.
    AddMapping("enable", &Waterfall::enable);
}

// Three ad formats, where AdPlacementProviderWaterfall has five. A playable or native entry has no
// place in this type.
void AdTypes::AddMappings()
{
    AddMapping("interstitial", &AdTypes::interstitial);
    AddMapping("reward", &AdTypes::reward);
    AddMapping("banner", &AdTypes::banner);
}

void WaterfallDataSettings::AddMappings()
{
    // Both platforms are mapped in every build. Nothing here picks the one for the running device;
    // that is left to whoever reads the values.
    AddMapping("ios", &WaterfallDataSettings::ios);
    AddMapping("android", &WaterfallDataSettings::android);
    AddMapping("enableMultipleWaterfalls", &WaterfallDataSettings::enableMultipleWaterfalls);
    AddMapping("enableWaterfallsShuffle", &WaterfallDataSettings::enableWaterfallsShuffle);
}

// Many keys lie flat at this level, whereas the neutral view groups its values: the start delay
// and global cooldown of interstitials, for example, are fields of AdsInterstitial there. Expect a
// value to change its place as well as its name between the two.
void AdSettings::AddMappings()
{
    using C = AdSettings;
    AddMapping("adBreakPopupSettings", &C::adBreakPopupSettings);
    AddMapping("splashInterstitialSettings", &C::splashInterstitialSettings);
    AddMapping("bannerCountUpTime", &C::bannerCountUpTime);
    AddMapping("enableDoubleIntSystem", &C::enableDoubleIntSystem);
    AddMapping("enableMetricAdaptiveAdSystem", &C::enableMetricAdaptiveAdSystem);
    AddMapping("firstTimeInterstitialStartDelay", &C::firstTimeInterstitialStartDelay);
    // CoolDown has a capital D in this key, but rewardAdInterstitialCooldown and
    // interstitialNoFillCooldownTimeMs have a small one. Copy the spelling exactly when writing a
    // document.
    AddMapping("interstitialGlobalCoolDown", &C::interstitialGlobalCoolDown);
    AddMapping("interstitialLocationSettings", &C::interstitialLocationSettings);
    AddMapping("interstitialStartDelay", &C::interstitialStartDelay);
    AddMapping("playerAdScore", &C::playerAdScore);
    // Neither this key nor regularBannersEnabled has a field of that name in the neutral Ads
    // section, and the same goes for bannerCountUpTime and useMainWaterfallOnly. A module that
    // knows just the neutral view cannot ask for them.
    AddMapping("rectangularBannersEnabled", &C::rectangularBannersEnabled);
    AddMapping("regularBannersEnabled", &C::regularBannersEnabled);
    AddMapping("rewardAdBlockerSettings", &C::rewardAdBlockerSettings);
    AddMapping("rewardAdInterstitialCooldown", &C::rewardAdInterstitialCooldown);
    AddMapping("useMainWaterfallOnly", &C::useMainWaterfallOnly);
    // Registers the section as a whole. The keys inside it belong to
    // WaterfallDataSettings::AddMappings, so a new waterfall option goes there and not here.
    AddMapping("waterfallDataSettings", &C::waterfallDataSettings);
    AddMapping("interstitialNoFillCooldownTimeMs", &C::interstitialNoFillCooldownTimeMs);
    AddMapping("mediatorJsonMaxCount", &C::mediatorJsonMaxCount);
    AddMapping("shiftBannerCloseButtonPosition", &C::shiftBannerCloseButtonPosition);
    AddMapping("enablePlaygap", &C::enablePlaygap);
}

void AdPlacementProviderWaterfall::AddMappings()
{
    using C = AdPlacementProviderWaterfall;
    AddMapping("interstitial", &C::interstitial);
    AddMapping("playable", &C::playable);
    AddMapping("reward", &C::reward);
    AddMapping("banner", &C::banner);
    AddMapping("native", &C::native);
}

void AdIds::AddMappings()
{
    AddMapping("appKey", &AdIds::appKey);
    AddMapping("interstitialKey", &AdIds::interstitialKey);
    AddMapping("rewardKey", &AdIds::rewardKey);
    AddMapping("bannerKey", &AdIds::bannerKey);
}

void AmazonSettings::AddMappings()
{
    AddMapping("appIos", &AmazonSettings::appIos);
    AddMapping("appAndroid", &AmazonSettings::appAndroid);
}

void AdSettingsIronSource::AddMappings()
{
    // The three app keys are kept side by side with no choice made between them, so an absent one
    // is not replaced by another at this point.
    AddMapping("appKeyIos", &AdSettingsIronSource::appKeyIos);
    AddMapping("appKeyAndroid", &AdSettingsIronSource::appKeyAndroid);
    AddMapping("appKeyChina", &AdSettingsIronSource::appKeyChina);
    AddMapping("adQuality", &AdSettingsIronSource::adQuality);
    AddMapping("amazonSettings", &AdSettingsIronSource::amazonSettings);
}

void AdSettingsMerrow::AddMappings()
{
    AddMapping("appIdAndroid", &AdSettingsMerrow::appIdAndroid);
    AddMapping("appIdiOS", &AdSettingsMerrow::appIdiOS);
    AddMapping("bannerRefreshTimeInMS", &AdSettingsMerrow::bannerRefreshTimeInMS);
    // The key gives no unit, while bannerRefreshTimeInMS does. The neutral AdsMediatorMerrow names
    // its matching field with InMs, which is the hint that this number is in milliseconds too.
    AddMapping("retryBannerAdsRequestTimeAfterLostBid", &AdSettingsMerrow::retryBannerAdsRequestTimeAfterLostBid);
}

void AudioSettings::AddMappings()
{
    AddMapping("enableMusic", &AudioSettings::enableMusic);
    AddMapping("enableSFX", &AudioSettings::enableSFX);
}

void FirehoseSettings::AddMappings()
{
    // The neutral Analytics section has fields like the other three keys but none for this flag.
    AddMapping("enabled", &FirehoseSettings::enabled);
    AddMapping("countToSend", &FirehoseSettings::countToSend);
    AddMapping("apiEndPoint", &FirehoseSettings::apiEndPoint);
    AddMapping("debugMode", &FirehoseSettings::debugMode);
}

void CustomEventSettings::AddMappings()
{
    AddMapping("eventName", &CustomEventSettings::eventName);
    AddMapping("enabled", &CustomEventSettings::enabled);
    AddMapping("eventValues", &CustomEventSettings::eventValues);
}

void AppsFlyerAttributionSettings::AddMappings()
{
    using C = AppsFlyerAttributionSettings;
    AddMapping("systemDisableAfterHours", &C::systemDisableAfterHours);
    AddMapping("attributionWindow", &C::attributionWindow);
    AddMapping("conversionMethod", &C::conversionMethod);
    // The numeric table and the string table below are both mapped, and neither takes precedence
    // at this point.
    AddMapping("conversionTable", &C::conversionTable);
    AddMapping("conversionTableWithStrings", &C::conversionTableWithStrings);
    AddMapping("averageRVAdRevenue", &C::averageRVAdRevenue);
    AddMapping("averageIntAdRevenue", &C::averageIntAdRevenue);
    AddMapping("sendDataToAppsFlyer", &C::sendDataToAppsFlyer);
    // The key has an extra s in the middle: customEventsSettings in the document,
    // customEventSettings in the code.
    AddMapping("customEventsSettings", &C::customEventSettings);
    AddMapping("sendRevenueToAppsFlyer", &C::sendRevenueToAppsFlyer);
    AddMapping("idleThresholdSeconds", &C::idleThresholdSeconds);
}

// Gives the country list a value from the start, so a section built without a document does not
// have an empty optional here. The list has 29 two-letter country codes and reaches beyond the
// European Union: GB and CH are in it. Codes follow the ISO form, so Greece is GR.
GDPR::GDPR()
    : euCountries(std::vector<std::string>{"GB", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR",
                                           "DE", "GR", "HU", "IE", "IT", "LV", "LT", "LU", "MT", "NL",
                                           "PL", "PT", "RO", "SK", "SI", "ES", "SE", "CH", "AT"})
{
}

void GDPR::AddMappings()
{
    AddMapping("enabled", &GDPR::enabled);
    AddMapping("euCountries", &GDPR::euCountries);
    AddMapping("privacyPolicyLink", &GDPR::privacyPolicyLink);
}

void ZRIDFASettings::AddMappings()
{
    using C = ZRIDFASettings;
    // The neutral IDFA record has no field of this name, though it has one for each of the other
    // five keys.
    AddMapping("delayGDPRshow", &C::delayGDPRshow);
    AddMapping("enabled", &C::enabled);
    AddMapping("softForceAccept", &C::softForceAccept);
    AddMapping("showSoftMessage", &C::showSoftMessage);
    AddMapping("useOstrelStyleOnSoft", &C::useOstrelStyleOnSoft);
    AddMapping("showOnOldOS", &C::showOnOldOS);
}

void ForceConnectionSettings::AddMappings()
{
    AddMapping("showAfterXBoots", &ForceConnectionSettings::showAfterXBoots);
    AddMapping("showAfterXSessions", &ForceConnectionSettings::showAfterXSessions);
    AddMapping("showAfterXGames", &ForceConnectionSettings::showAfterXGames);
    AddMapping("enabled", &ForceConnectionSettings::enabled);
}

void GameCoreSettings::AddMappings()
{
    AddMapping("timeoutOnSubsequentBoots", &GameCoreSettings::timeoutOnSubsequentBoots);
    AddMapping("enableBankAnalytics", &GameCoreSettings::enableBankAnalytics);
    // GameplaySettings maps a key with the same text. They do not clash, because each type
    // registers keys for itself, but they are two separate values: changing one in a document
    // leaves the other as it was.
    AddMapping("showNoAds", &GameCoreSettings::showNoAds);
}

void Links::AddMappings()
{
    // The store addresses are kept in this section, while the neutral view has them in Rating.
    // RatingsSettings maps no address, so look here when a rating link is wrong.
    AddMapping("appstoreIOSURL", &Links::appstoreIOSURL);
    AddMapping("appstoreAndroidURL", &Links::appstoreAndroidURL);
    AddMapping("publishingLink", &Links::publishingLink);
    AddMapping("publishingBannerURI", &Links::publishingBannerURI);
}

void MarketSettings::AddMappings()
{
    AddMapping("noAdsClientID", &MarketSettings::noAdsClientID);
    // Key and member differ in more than case here: the document says noAdsIDForBannerClose.
    // Searching the code for the member name alone will not find the key.
    AddMapping("noAdsIDForBannerClose", &MarketSettings::noAdsCloseBannerClientID);
    AddMapping("notMorvaReceiptValidation", &MarketSettings::notMorvaReceiptValidation);
}

void MutationHistorySettings::AddMappings()
{
    AddMapping("defaultTimeOut", &MutationHistorySettings::defaultTimeOut);
    AddMapping("defaultPositiveMutationsCount", &MutationHistorySettings::defaultPositiveMutationsCount);
}

// Holds the conditions for notifications, while the messages are described by PushNotificationInfo
// and sit under a root key of their own. The neutral PushNotifications record has both together.
void PushNotificationSettings::AddMappings()
{
    AddMapping("registerForNotifications", &PushNotificationSettings::registerForNotifications);
    AddMapping("bootsRequired", &PushNotificationSettings::bootsRequired);
    AddMapping("sessionsRequired", &PushNotificationSettings::sessionsRequired);
    AddMapping("playsRequired", &PushNotificationSettings::playsRequired);
}

void PushNotificationInfo::AddMappings()
{
    // The unit is spelled out in the key: a message due after one day has 86400000.
    AddMapping("timeInMilliSeconds", &PushNotificationInfo::timeInMilliSeconds);
    AddMapping("title", &PushNotificationInfo::title);
    AddMapping("message", &PushNotificationInfo::message);
    AddMapping("messageId", &PushNotificationInfo::messageId);
}

void RatingsSettings::AddMappings()
{
    AddMapping("enabled", &RatingsSettings::enabled);
    AddMapping("native", &RatingsSettings::native);
    AddMapping("ratingReviewThreshold", &RatingsSettings::ratingReviewThreshold);
    AddMapping("showAfterXGames", &RatingsSettings::showAfterXGames);
}

// The neutral view has no subscription section, so these values are reached through this document
// type and not through the view.
void SubscriptionSettings::AddMappings()
{
    using C = SubscriptionSettings;
    AddMapping("subscriptionProductClientIDWeekly", &C::subscriptionProductClientIDWeekly);
    AddMapping("subscriptionProductClientIDMonthly", &C::subscriptionProductClientIDMonthly);
    AddMapping("subscriptionInventoryItemClientID", &C::subscriptionInventoryItemClientID);
    AddMapping("subscriptionEnabledIOS", &C::subscriptionEnabledIOS);
    AddMapping("subscriptionEnabledAndroid", &C::subscriptionEnabledAndroid);
    // The showing counts come as a first and a loop value, for boots and for games. The boot
    // counts also have a ThisVersion form; the game counts do not.
    AddMapping("firstShowAfterXBoots", &C::firstShowAfterXBoots);
    AddMapping("firstShowAfterXBootsThisVersion", &C::firstShowAfterXBootsThisVersion);
    AddMapping("firstShowAfterXGames", &C::firstShowAfterXGames);
    AddMapping("loopShowAfterXBoots", &C::loopShowAfterXBoots);
    AddMapping("loopShowAfterXBootsThisVersion", &C::loopShowAfterXBootsThisVersion);
    AddMapping("loopShowAfterXGames", &C::loopShowAfterXGames);
    AddMapping("privacyAndTermsLink", &C::privacyAndTermsLink);
    AddMapping("trialPeriodLength", &C::trialPeriodLength);
    AddMapping("subscriptionLink", &C::subscriptionLink);
}

void WebImageSettings::AddMappings()
{
    AddMapping("imageCacheTimeout", &WebImageSettings::imageCacheTimeout);
}

// Not to be confused with XPromoSettings: the two are separate sections with their own keys, and
// the root maps them as crossPromotionGlobalSettings and xPromoSettings. Add a new key to the one
// whose reader needs it.
void CrossPromotionSettings::AddMappings()
{
    AddMapping("maxAdDownloadTime", &CrossPromotionSettings::maxAdDownloadTime);
    // The member carries the word ambient, which the key does not have.
    AddMapping("imageBackupDisplayTime", &CrossPromotionSettings::ambientImageBackupDisplayTime);
    AddMapping("noAdsGivesBootAds", &CrossPromotionSettings::noAdsGivesBootAds);
    AddMapping("videoCacheExpireTime", &CrossPromotionSettings::videoCacheExpireTime);
}

void XPromoSettings::AddMappings()
{
    using C = XPromoSettings;
    AddMapping("privacyURL", &C::privacyURL);
    AddMapping("testingAdsResetTime", &C::testingAdsResetTime);
    AddMapping("systemMemorySize", &C::systemMemorySize);
    AddMapping("systemVersion", &C::systemVersion);
    AddMapping("appstoreWebsiteUserAgent", &C::appstoreWebsiteUserAgent);
    AddMapping("interstitialNoFillAllowed", &C::interstitialNoFillAllowed);
    AddMapping("rewardNoFillAllowed", &C::rewardNoFillAllowed);
    AddMapping("onlyNoFillMode", &C::onlyNoFillMode);
    AddMapping("simulationMode", &C::simulationMode);
    // The neutral XPromo record calls its switch simply Enable, and it likewise drops the xPromo
    // prefix from the cooldown and timer at the end of this list.
    AddMapping("enableXPromo", &C::enableXPromo);
    AddMapping("enableLowEndDeviceSupportTest", &C::enableLowEndDeviceSupportTest);
    AddMapping("testingAdProbabilityMargin", &C::testingAdProbabilityMargin);
    AddMapping("testingAdExclusiveProbability", &C::testingAdExclusiveProbability);
    AddMapping("useAdExclusiveFlag", &C::useAdExclusiveFlag);
    AddMapping("xPromoNoFillCooldown", &C::xPromoNoFillCooldown);
    AddMapping("xPromoPredictRequestTimer", &C::xPromoPredictRequestTimer);
}

void HuqSettings::AddMappings()
{
    // This key is the section's on/off flag; the neutral Huq record has Enabled in its place.
    AddMapping("initialiseHuqSDK", &HuqSettings::initialiseHuqSDK);
    AddMapping("huqCountries", &HuqSettings::huqCountries);
}

// The same seven values as the neutral Survey record, so a key added or removed here needs the
// same change there to stay in step.
void SurveyGameSettings::AddMappings()
{
    using C = SurveyGameSettings;
    AddMapping("enabled", &C::enabled);
    AddMapping("surveyUrl", &C::surveyUrl);
    AddMapping("timesToShowSurvey", &C::timesToShowSurvey);
    AddMapping("firstShowAfterXBoots", &C::firstShowAfterXBoots);
    AddMapping("firstShowAfterXGames", &C::firstShowAfterXGames);
    AddMapping("loopShowAfterXBoots", &C::loopShowAfterXBoots);
    AddMapping("loopShowAfterXGames", &C::loopShowAfterXGames);
}

void ParoleLevelSequence::AddMappings()
{
    AddMapping("paroleLevelID", &ParoleLevelSequence::paroleLevelID);
    AddMapping("paroleIsGuilty", &ParoleLevelSequence::paroleIsGuilty);
}

void RewardSettings::AddMappings()
{
    AddMapping("startingReward", &RewardSettings::startingReward);
    // The document writes the word out as Percentage, while the member stops at Percent.
    AddMapping("paroleRewardPercentage", &RewardSettings::paroleRewardPercent);
    AddMapping("scalingReward", &RewardSettings::scalingReward);
}

void PrizeBoxSettings::AddMappings()
{
    using C = PrizeBoxSettings;
    AddMapping("giveKeyEveryX", &C::giveKeyEveryX);
    AddMapping("prizeOrder", &C::prizeOrder);
    // CosmeticSettings maps a key with the same text. The two lists are independent, so a new
    // order may have to be entered in both sections.
    AddMapping("cosmeticUnlockOrder", &C::cosmeticUnlockOrder);
    AddMapping("adLocation", &C::adLocation);
    // Ends in Appears here, but the similar keys in ProgressRewardSettings and GameplaySettings
    // end in Shown. All three are separate delays.
    AddMapping("timeBeforeNoThanksAppears", &C::timeBeforeNoThanksAppears);
    AddMapping("forceCosmeticAfterX", &C::forceCosmeticAfterX);
    AddMapping("repeatLastXPrizeOrder", &C::repeatLastXPrizeOrder);
    AddMapping("enabled", &C::enabled);
    AddMapping("repeatLastCosmeticUnlockOrder", &C::repeatLastCosmeticUnlockOrder);
    AddMapping("prizeOrderScalar", &C::prizeOrderScalar);
}

void CosmeticSettings::AddMappings()
{
    AddMapping("cosmeticUnlockOrder", &CosmeticSettings::cosmeticUnlockOrder);
    AddMapping("unlockEveryLevel", &CosmeticSettings::unlockEveryLevel);
    AddMapping("timeBeforeMissOutShown", &CosmeticSettings::timeBeforeMissOutShown);
}

void ProgressRewardSettings::AddMappings()
{
    using C = ProgressRewardSettings;
    AddMapping("progressTowardsRewardDefault", &C::progressTowardsRewardDefault);
    AddMapping("progressTowardsRewardOverride", &C::progressTowardsRewardOverride);
    AddMapping("fillLerpTime", &C::fillLerpTime);
    // This section uses isEnabled where PrizeBoxSettings uses enabled, so the switch cannot be
    // copied from one section to the other unchanged.
    AddMapping("isEnabled", &C::isEnabled);
    AddMapping("useRewardAd", &C::useRewardAd);
    AddMapping("adLocation", &C::adLocation);
    AddMapping("timeBeforeNoThanksShown", &C::timeBeforeNoThanksShown);
    AddMapping("stillLockedContinueTime", &C::stillLockedContinueTime);
}

void GameplaySettings::AddMappings()
{
    AddMapping("showNoAds", &GameplaySettings::showNoAds);
    AddMapping("prizeBoxSettings", &GameplaySettings::prizeBoxSettings);
    AddMapping("cosmeticSettings", &GameplaySettings::cosmeticSettings);
    AddMapping("progressRewardSettings", &GameplaySettings::progressRewardSettings);
    // Adds the remaining keys to the same type. Without this call the fields listed in the helper
    // would have no mapping, while the nested sections above would still work.
    GameplayAddMappings();
}

// Called from AddMappings above, not on its own. Its keys sit at the same level of the document as
// showNoAds, not in a nested section.
void GameplaySettings::GameplayAddMappings()
{
    using C = GameplaySettings;
    AddMapping("difficultyLoop", &C::difficultyLoop);
    AddMapping("specialCaseCoinMultiplier", &C::specialCaseCoinMultiplier);
    AddMapping("lineThickness", &C::lineThickness);
    AddMapping("doublesIgnoredBeforeTriple", &C::doublesIgnoredBeforeTriple);
    AddMapping("pickAgain", &C::pickAgain);
    // A flag of its own, apart from enableMusic and enableSFX in AudioSettings. Turning one off in
    // a document does not touch the others.
    AddMapping("audioEnabled", &C::audioEnabled);
    AddMapping("officeUpgradeNoThanksDelay", &C::officeUpgradeNoThanksDelay);
    AddMapping("timeBeforeNextButtonPulse", &C::timeBeforeNextButtonPulse);
    AddMapping("timeBeforeNoThanksShown", &C::timeBeforeNoThanksShown);
    AddMapping("timeBeforeCollectShown", &C::timeBeforeCollectShown);
    // The document calls this section paroleSettings; the member is named after its type instead.
    AddMapping("paroleSettings", &C::paroleLevelSequence);
    AddMapping("rewards", &C::rewards);
    AddMapping("chooseGuiltyDrawMode", &C::chooseGuiltyDrawMode);
    AddMapping("levelCompleteAdPersistsWhenIgnored", &C::levelCompleteAdPersistsWhenIgnored);
    AddMapping("gpuDrawingBrushSize", &C::gpuDrawingBrushSize);
    AddMapping("gpuDrawingEraserSize", &C::gpuDrawingEraserSize);
    AddMapping("ftueDrawTimeStageOne", &C::ftueDrawTimeStageOne);
    AddMapping("ftueDrawTimeStageTwo", &C::ftueDrawTimeStageTwo);
    AddMapping("forcedFTUE", &C::forcedFTUE);
}

// Besides the four numbers of the cost curve, this section has the rules for free offers, ads and
// hints, so look here and not in the parent for those.
void UpgradeSettings::Cost::AddMappings()
{
    using C = UpgradeSettings::Cost;
    AddMapping("exponential", &C::exponential);
    AddMapping("quadratic", &C::quadratic);
    AddMapping("initialValue", &C::initialValue);
    AddMapping("increaseValue", &C::increaseValue);
    AddMapping("numberOfUpgradesUnaffordableBeforeFreeOffer", &C::numberOfUpgradesUnaffordableBeforeFreeOffer);
    AddMapping("videoRewardAdLocation", &C::videoRewardAdLocation);
    AddMapping("gamesPlayedThisBootBeforeAdsOffered", &C::gamesPlayedThisBootBeforeAdsOffered);
    AddMapping("adPersistsWhenIgnored", &C::adPersistsWhenIgnored);
    AddMapping("attemptsWhilstAvailableBeforeUpgradeHint", &C::attemptsWhilstAvailableBeforeUpgradeHint);
    AddMapping("forceUpgradeOnHint", &C::forceUpgradeOnHint);
    AddMapping("freeUpgradeAfterUpgradingChance", &C::freeUpgradeAfterUpgradingChance);
}

// Repeats the first four keys of Cost for a separate object, so an upgrade can have one curve for
// its price and another for its benefit. Inside this method, Value means the nested class itself,
// so the outer class need not be named.
void UpgradeSettings::Value::AddMappings()
{
    AddMapping("exponential", &Value::exponential);
    AddMapping("quadratic", &Value::quadratic);
    AddMapping("initialValue", &Value::initialValue);
    AddMapping("increaseValue", &Value::increaseValue);
}

void UpgradeSettings::LevelCapSettings::AddMappings()
{
    AddMapping("isCapped", &LevelCapSettings::isCapped);
    AddMapping("cappedInternal", &LevelCapSettings::cappedInternal);
    // Mapped whether or not isCapped is true, since no pair depends on another one's value. A
    // reader has to look at the flag before it applies the limit.
    AddMapping("maxLevel", &LevelCapSettings::maxLevel);
}

void UpgradeSettings::DecaySettings::AddMappings()
{
    AddMapping("minValue", &DecaySettings::minValue);
    AddMapping("maxValue", &DecaySettings::maxValue);
    AddMapping("decay", &DecaySettings::decay);
    AddMapping("enabled", &DecaySettings::enabled);
}

// Maps its own plain fields together with four nested sections, each of which registers its keys
// in its own method above.
void UpgradeSettings::AddMappings()
{
    using C = UpgradeSettings;
    AddMapping("costFormat", &C::costFormat);
    AddMapping("benefitFormat", &C::benefitFormat);
    AddMapping("upgradeName", &C::upgradeName);
    AddMapping("cost", &C::cost);
    AddMapping("value", &C::value);
    AddMapping("levelCapSettings", &C::levelCapSettings);
    AddMapping("minTimeAway", &C::minTimeAway);
    AddMapping("maxTimeAway", &C::maxTimeAway);
    // Cost has a key with a similar name, freeUpgradeAfterUpgradingChance. They lie at different
    // levels: this one directly in the upgrade, the other inside its cost section.
    AddMapping("freeUpgradeAfterUpgrading", &C::freeUpgradeAfterUpgrading);
    AddMapping("order", &C::order);
    AddMapping("decaySettings", &C::decaySettings);
}

// A wrapper with one key, which adds a level to the document: an office upgrade is found under
// upgrades and then officeUpgradeSettings.
void Upgrades::AddMappings()
{
    AddMapping("officeUpgradeSettings", &Upgrades::officeUpgradeSettings);
}

// Creates the audio, consent and ratings sections up front, so they exist with their starting
// values before a document has been read, and the consent section already has its country list.
// This constructor creates no other section, so test the rest before use.
MorvaGameSettings::MorvaGameSettings()
    : audioSettings(std::make_unique<AudioSettings>()),
      gdpr(std::make_unique<GDPR>()),
      ratingsSettings(std::make_unique<RatingsSettings>())
{
}

// Adds one condition in front of the base class's comparison: the document must belong to this
// game.
bool MorvaGameSettings::IsNewer(const ServerObjectBase* cached) const
{
    // A missing ID fails as well as a wrong one, because an empty optional never equals one that
    // holds a value. Such a document is reported as not newer whatever cached is, even when there
    // is no cached copy to compare with.
    if (gameID != std::optional<std::string>(GAME_ID)) {
        return false;
    }
    return ServerObjectDocument::IsNewer(cached);
}

void MorvaGameSettings::AddMappings()
{
    using C = MorvaGameSettings;
    // The override replaces the base version, so the base keys have to be registered by this
    // explicit call; dropping it would lose them.
    ServerObjectDocument::AddMappings();
    AddMapping("adPlacementProviderWaterfall", &C::adPlacementProviderWaterfall);
    AddMapping("adSettings", &C::adSettings);
    AddMapping("audioSettings", &C::audioSettings);
    AddMapping("abGroup", &C::abGroup);
    // The key has the word Global in it, which the member's name leaves out.
    AddMapping("crossPromotionGlobalSettings", &C::crossPromotionSettings);
    AddMapping("firehoseSettings", &C::firehoseSettings);
    AddMapping("forceConnectionSettings", &C::forceConnectionSettings);
    AddMapping("gameCoreSettings", &C::gameCoreSettings);
    AddMapping("gdpr", &C::gdpr);
    // IsNewer depends on this pair. If the ID is not filled in from the document, that check turns
    // the document down.
    AddMapping("gameID", &C::gameID);
    AddMapping("idfaSettings", &C::idfaSettings);
    AddMapping("links", &C::links);
    AddMapping("marketSettings", &C::marketSettings);
    AddMapping("mutationHistorySettings", &C::mutationHistorySettings);
    // A separate entry from pushNotificationSettings below, so a document can change the messages
    // without touching the conditions for sending them.
    AddMapping("pushNotificationInfos", &C::pushNotificationInfos);
    AddMapping("pushNotificationSettings", &C::pushNotificationSettings);
    AddMapping("ratingsSettings", &C::ratingsSettings);
    AddMapping("subscriptionSettings", &C::subscriptionSettings);
    AddMapping("webImageSettings", &C::webImageSettings);
    AddMapping("appsFlyerAttributionSettings", &C::appsFlyerAttributionSettings);
    AddMapping("xPromoSettings", &C::xPromoSettings);
    AddMapping("adSettingsIronSource", &C::adSettingsIronSource);
    AddMapping("adSettingsMerrow", &C::adSettingsMerrow);
    AddMapping("huqSettings", &C::huqSettings);
    AddMapping("surveyGameSettings", &C::surveyGameSettings);
    // Completes the root's keys with the gameplay and upgrade sections; without this call they
    // would have no mapping.
    ProjectAddMappings();
}

// These two keys stand at the top level of the document beside the ones above, although they are
// registered from a helper. New sections for gameplay or upgrades can be added here without
// changing the shared list.
void MorvaGameSettings::ProjectAddMappings()
{
    AddMapping("gameplaySettings", &MorvaGameSettings::gameplaySettings);
    AddMapping("upgrades", &MorvaGameSettings::upgrades);
}

} // namespace ZRMorva
