/*
 * Checks the game's settings from JSON text to the provider that serves them. Document parses text
 * into a settings document, whose defaults and age rule are tested first; the adapter then turns a
 * document into the view that other code reads. The ProviderTest fixture adds a temporary folder,
 * preferences and a simulated clock, and its tests feed server answers to a provider and watch
 * what it holds and when it raises the update event.
 */
#include "core/json/json.h"
#include "core/server_object/server_object_registry.h"
#include "engine/storage/paths.h"
#include "engine/storage/preferences.h"
#include "engine/time/clock.h"
#include "engine/time/time.h"
#include "server/object_types.h"
#include "server/response_object_handler.h"
#include "server/server_cache.h"
#include "settings/game_settings.h"
#include "settings/game_settings_events.h"
#include "settings/game_settings_manager.h"
#include "settings/morva_game_settings.h"
#include "settings/morva_game_settings_manager.h"
#include "settings/morva_settings_adapter.h"
#include "support/folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using ZRCore::Json::Table;
using ZRMorva::MorvaGameSettings;

// Parses into a freshly built document, so whatever the JSON leaves out keeps its default. The
// text must hold an object at the top level, because the decoded value is dereferenced as a Table.
std::shared_ptr<MorvaGameSettings> Document(const char* json)
{
    bool ok = false;
    const ZRCore::Json::Value value = JSON::JsonDecode(json, ok);
    EXPECT_TRUE(ok) << json;
    auto document = std::make_shared<MorvaGameSettings>();
    document->ParseResponse(*value.As<Table>(), true);
    return document;
}

TEST(SettingsDocument, DefaultsSurviveAbsentAndEmptyValues)
{
    // A document that has parsed nothing shows the bare defaults, against which the parsed one
    // below is compared.
    const auto boot = std::make_shared<MorvaGameSettings>();
    EXPECT_EQ(boot->abGroup, "default");
    ASSERT_TRUE(boot->gdpr && boot->gdpr->euCountries);
    EXPECT_EQ(boot->gdpr->euCountries->size(), 29u);
    EXPECT_EQ(boot->gdpr->euCountries->front(), "GB");
    EXPECT_FALSE(boot->gameplaySettings);

    const auto document = Document(R"({"gdpr":{"enabled":true,"euCountries":[]},
        "idfaSettings":{"enabled":false}, "ratingsSettings":{"enabled":true},
        "adSettings":{"interstitialLocationSettings":[]}, "xPromoSettings":{},
        "gameplaySettings":{"paroleSettings":[{"paroleLevelID":3}],"rewards":{"paroleRewardPercentage":40},
                            "prizeBoxSettings":{},"cosmeticSettings":{}},
        "upgrades":{"officeUpgradeSettings":{"cost":{}}},
        "adSettingsMerrow":{"bannerRefreshTimeInMS":-5},
        "appsFlyerAttributionSettings":{"customEventsSettings":[{"eventName":"e"}]},
        "crossPromotionGlobalSettings":{"imageBackupDisplayTime":7},
        "marketSettings":{"noAdsIDForBannerClose":"x"}})");
    EXPECT_TRUE(document->gdpr->enabled);
    // The empty list in the JSON does not replace the default countries.
    EXPECT_EQ(document->gdpr->euCountries->size(), 29u);
    EXPECT_FALSE(document->idfaSettings->enabled);
    EXPECT_TRUE(document->idfaSettings->softForceAccept && document->idfaSettings->showOnOldOS);
    EXPECT_EQ(document->ratingsSettings->ratingReviewThreshold, 4);
    EXPECT_EQ(document->ratingsSettings->showAfterXGames, 2);
    EXPECT_TRUE(document->adSettings->regularBannersEnabled);
    // This list has no default to fall back on, so an empty one leaves the member unset.
    EXPECT_FALSE(document->adSettings->interstitialLocationSettings);
    EXPECT_EQ(document->xPromoSettings->privacyURL, "");
    // Some JSON keys differ from the members they fill: paroleSettings goes to paroleLevelSequence
    // and paroleRewardPercentage to paroleRewardPercent. Renaming a member must not change its
    // key.
    EXPECT_EQ((*document->gameplaySettings->paroleLevelSequence)[0]->paroleLevelID, 3);
    EXPECT_EQ(document->gameplaySettings->rewards->paroleRewardPercent, 40);
    EXPECT_FLOAT_EQ(document->gameplaySettings->prizeBoxSettings->prizeOrderScalar, 1.0f);
    EXPECT_EQ(document->gameplaySettings->cosmeticSettings->unlockEveryLevel, 3);
    EXPECT_EQ(document->gameplaySettings->cosmeticSettings->timeBeforeMissOutShown, 1000);
    const auto& office = *document->upgrades->officeUpgradeSettings;
    EXPECT_EQ(office.order, -1);
    // The JSON gives cost as an empty object, so the section exists and holds its own defaults.
    EXPECT_EQ(office.cost->numberOfUpgradesUnaffordableBeforeFreeOffer, -1);
    EXPECT_EQ(office.cost->attemptsWhilstAvailableBeforeUpgradeHint, -1);
    EXPECT_TRUE(office.cost->forceUpgradeOnHint);
    EXPECT_EQ(office.cost->freeUpgradeAfterUpgradingChance, 100);
    EXPECT_EQ(document->appsFlyerAttributionSettings->customEventSettings->size(), 1u);
    EXPECT_EQ(document->crossPromotionSettings->ambientImageBackupDisplayTime, 7);
    EXPECT_EQ(document->marketSettings->noAdsCloseBannerClientID, "x");
    // A section the JSON does not name stays null, while one given as an empty object is created.
    EXPECT_FALSE(document->gameCoreSettings);
}

TEST(SettingsDocument, OnlyThisGamesNewerDocumentReplacesTheCachedOne)
{
    const auto cached = Document(R"({"gameID":"quillo","updated_on":10})");
    EXPECT_TRUE(Document(R"({"gameID":"quillo","updated_on":11})")->IsNewer(cached.get()));
    // Equal stamps do not count as newer, so fetching the same document again replaces nothing.
    EXPECT_FALSE(Document(R"({"gameID":"quillo","updated_on":10})")->IsNewer(cached.get()));
    EXPECT_FALSE(Document(R"({"gameID":"another","updated_on":99})")->IsNewer(cached.get()));
    EXPECT_FALSE(Document(R"({"updated_on":99})")->IsNewer(cached.get()));
    // With nothing cached, this game's document is accepted even without a stamp.
    EXPECT_TRUE(Document(R"({"gameID":"quillo"})")->IsNewer(nullptr));
}

TEST(SettingsView, SectionsConversionsAndAbsentSources)
{
    const auto empty = ZRGameSettings::MorvaSettingsAdapter(MorvaGameSettings());
    ASSERT_TRUE(empty.Ads && empty.AdsMediatorMAX && empty.Connectivity && empty.UserConsentForms);
    // Sections of the view exist even for an empty document; parts inside them whose source is
    // absent stay null, so readers must test those.
    EXPECT_FALSE(empty.Ads->Interstitials);
    EXPECT_FALSE(empty.Ads->PlacementProviderWaterfall);
    EXPECT_FALSE(empty.AdsMediatorMAX->WaterfallData);
    EXPECT_FALSE(empty.Connectivity->ForceConnectionPopup);
    EXPECT_TRUE(empty.UserConsentForms->IDFA);
    EXPECT_EQ(empty.GameCore->TimeoutOnSubsequentBoots, 0);
    EXPECT_FALSE(empty.PushNotifications->Messages);

    const auto document = Document(R"({"adSettings":{"interstitialStartDelay":4294967297,
        "rewardAdInterstitialCooldown":-1},"adPlacementProviderWaterfall":{"reward":["a"]},
        "adSettingsMerrow":{"bannerRefreshTimeInMS":-5},
        "pushNotificationSettings":{"bootsRequired":2},
        "ratingsSettings":{"enabled":true}})");
    const ZRGameSettings::MorvaSettingsAdapter view(*document);
    // 4294967297 is 2^32 + 1; the view holds the low 32 bits, which leaves 1.
    EXPECT_EQ(view.Ads->Interstitials->StartDelay, 1);
    EXPECT_EQ(view.Ads->RewardAds->InterstitialCoolDown, -1);
    EXPECT_EQ(view.Ads->PlacementProviderWaterfall->Reward->front(), "a");
    // The JSON names no splash settings, yet they exist once adSettings is there.
    ASSERT_TRUE(view.Ads->Interstitials->SplashSettings);
    EXPECT_EQ(view.AdsMediatorMerrow->BannerRefreshTimeInMs, -5);
    ASSERT_TRUE(view.PushNotifications->Messages);
    // A push section without messages gives an empty list, whereas a document without the section
    // gave null above.
    EXPECT_TRUE(view.PushNotifications->Messages->empty());
    EXPECT_TRUE(view.Rating->Enabled);
    EXPECT_FALSE(view.Rating->AppstoreAndroidURL);
}

class ProviderTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder = Testing::MakeTemporaryFolder("quillo-settings-test");
        Engine::Paths::SetDataDirectory(m_folder);
        Engine::Preferences::Open((m_folder / "preferences.json").string());
        Engine::Time::SetClock(std::make_shared<Engine::SimulatedClock>(1'800'000'000'000));
        ZRServer::Requests::RegisterServerObjectTypes();
    }
    void TearDown() override
    {
        // Saves must be finished before the folder is deleted, or a late write could meet a folder
        // that is going away.
        Engine::Preferences::WaitForSaves();
        std::filesystem::remove_all(m_folder);
    }

    std::filesystem::path m_folder;
};

TEST_F(ProviderTest, WithoutAProviderEveryReadIsAFreshAllAbsentView)
{
    ZRGameSettings::GameSettingsManager service;
    const auto first = service.GetGameSettings();
    const auto second = service.GetGameSettings();
    ASSERT_TRUE(first && second);
    // Two different objects come back, so a caller may not rely on the identity of the view while
    // no provider is set.
    EXPECT_NE(first, second);
    EXPECT_FALSE(first->Ads || first->Audio || first->XPromo);
    EXPECT_FALSE(service.HasSettings());
    EXPECT_EQ(service.GetABGroupText(), "");
    service.DoOnApplicationPause(true);
}

TEST_F(ProviderTest, AnAnswerWithoutADocumentHoldsNoSettings)
{
    ZRMorva::MorvaGameSettingsManager provider;
    provider.Initialise(provider);
    ZRServer::Server::ServerCache cache(nullptr, m_folder);
    int updates = 0;
    // The event outlives this test and the callback refers to a local counter, hence the
    // Unsubscribe at the end.
    ZRGameSettings::GameSettingsEvents::GameSettingsUpdated.Subscribe(this, 1, [&updates] { ++updates; });

    auto empty = std::make_shared<ZRServer::Server::ResponseObjectHandler>(Table{{"hits", Table()}}, &cache);
    provider.GetGameSettingsSuccess(empty);
    EXPECT_FALSE(provider.HasSettings()) << "no view is held";
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(provider.GetABGroupText(), "default");

    bool ok = false;
    // The settings document travels under helper_objects, so this answer has settings although its
    // hits are empty.
    const ZRCore::Json::Value resources = JSON::JsonDecode(
        R"({"hits":{},"order":[],"helper_objects":{"settings":{"gameID":"quillo","abGroup":"b"}}})", ok);
    auto answer = std::make_shared<ZRServer::Server::ResponseObjectHandler>(*resources.As<Table>(), &cache);
    provider.GetGameSettingsCache(answer);
    EXPECT_TRUE(provider.HasSettings());
    EXPECT_EQ(updates, 0) << "a stored copy raises nothing";
    // The same answer now arrives as a fresh one, and that path does raise the event.
    provider.GetGameSettingsSuccess(answer);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(provider.GetABGroupText(), "b");
    EXPECT_TRUE(provider.GetGameSettings());
    ZRGameSettings::GameSettingsEvents::GameSettingsUpdated.Unsubscribe(this, 1);
}

} // namespace
