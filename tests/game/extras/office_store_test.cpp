/*
 * Plays through to the office and buys ad removal and a subscription by tapping the same buttons
 * as a player, then checks the purchase flags, the ads and the buttons that should vanish. Most
 * tests start on a fresh device and win the first case to reach the office; one starts with a
 * purchase already in the store's file. The helpers build on the host's steps: a tap is followed
 * by a step so that its result can appear before it is checked.
 */
#include "game/flow/play_fixture.h"

#include "core/facade/ads_access.h"
#include "core/facade/ostrel.h"
#include "core/facade/umbrella.h"
#include "engine/net/url_opener.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/extras/subscriber_extras.h"
#include "monetisation/ads/ad_system_interstitials.h"
#include "monetisation/ads/ads_manager.h"
#include "support/folders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace Testing {
namespace {

/// The office's store through the pointer, online, with the stand-in store's sheet.
class OfficeStoreTest : public PlayCase {
protected:
    void SetUp() override
    {
        // Set before the base SetUp runs, so that the host it starts can pick the value up.
        m_offline = false;
        if (!SeedsAPurchase()) {
            PlayCase::SetUp();
        }
    }
    /// Starts a device on which the stand-in store remembers ad removal bought in an earlier run.
    bool SeedsAPurchase()
    {
        // The choice hangs on the test's name: only a name containing "Earlier" gets the seeded
        // device, so renaming such a test changes how it starts.
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        if (name.find("Earlier") == std::string::npos) {
            return false;
        }
        m_data = Testing::MakeTemporaryFolder("quillo-play");
        // The stream is a temporary, closed at the end of this statement, so the purchase is fully
        // written before the host starts and can read it.
        std::ofstream(m_data / "store_standin.json") << R"({"no_ads": {"transaction": "standin.1.1", "date": "1"}})";
        Desktop::Options options;
        options.dataDirectory = m_data;
        options.offline = false;
        options.size = m_size;
        int exitCode = 0;
        m_host = Desktop::Host::Start(options, true, exitCode);
        EXPECT_TRUE(m_host);
        // True tells SetUp that the host is already running, so the base SetUp is skipped and does
        // not start another.
        return true;
    }

    /// Wins the first case and waits in the office.
    void ReachTheOffice()
    {
        OpenFirstCase();
        Statements();
        SwipeOneAlong();
        ArrestTheOneInFront();
        m_host->Step(3);
        Tap("Success/Collect");
        m_host->Step(10);
        // An offer may or may not pop up after the win. It is closed if present, so that it does
        // not cover the office buttons the tests tap next.
        CloseAnyOffer();
        ASSERT_TRUE(Shows("StartScreen/Safe/Play")) << "back in the office";
    }
    void CloseAnyOffer()
    {
        if (Shows("PopUp-SpecialOffer/Panel/Close")) {
            Tap("PopUp-SpecialOffer/Panel/Close");
            m_host->Step(1);
        }
    }
    /// Banners are on, and interstitials allowed, exactly while ad removal is not owned.
    bool AdsOn()
    {
        // The two kinds of ads are read from separate places: banners from the facade,
        // interstitials from the manager found among the persistent roots. A missing object counts
        // as off. If banners were on and interstitials off, the check would fail and the result
        // would be false.
        ZRCore::AdsAccess* ads = ZRCore::Umbrella::Ads();
        ZRAds::Ads::AdsManager* manager = nullptr;
        for (Engine::GameObject* root : Engine::Scenes::GetPersistent().GetRoots()) {
            if (root->GetName() == "AdsManager") {
                manager = root->GetComponent<ZRAds::Ads::AdsManager>();
            }
        }
        const bool banners = ads != nullptr && ads->GetBannerAdsEnabled();
        const bool interstitials = manager != nullptr && manager->GetInterstitialSystem()->GetAdsEnabled();
        EXPECT_EQ(banners, interstitials) << "banners and interstitials go together";
        return banners && interstitials;
    }
    /// Offline, a press on a buying button says why nothing can be bought, and the network comes back.
    void ExpectOfflineSaysWhy(const std::string& button)
    {
        m_host->SetNetwork(false);
        Tap(button);
        m_host->Step(1);
        EXPECT_TRUE(Shows("PopUp-Info")) << button << ": offline, it says why nothing can be bought";
        Tap("PopUp-Info/Panel/Okay");
        m_host->Step(1);
        // The network returns only after the pop-up is closed, and callers rely on it: the
        // purchase that follows needs the store online.
        m_host->SetNetwork(true);
    }
    void BuyOnTheSheet(const std::string& button)
    {
        Tap(button);
        m_host->Step(0.5);
        // If the sheet is not up, the assertion leaves this helper before the second tap, so no
        // purchase is attempted.
        ASSERT_TRUE(Shows("StoreSheet/Buy")) << "the store's sheet asks first";
        Tap("StoreSheet/Buy");
        m_host->Step(1);
    }
};

TEST_F(OfficeStoreTest, NoAdsBoughtInTheOfficeSwitchesBannersAndInterstitialsOffAtOnce)
{
    ReachTheOffice();
    ASSERT_TRUE(AdsOn()) << "a player who has not paid has banners";
    // Comes before the purchase, while the button is still there to press.
    ExpectOfflineSaysWhy("StoreButtons/NoAds");

    BuyOnTheSheet("StoreButtons/NoAds");
    EXPECT_TRUE(ZRCore::Ostrel::HasPurchasedNoAds());
    // Checked in the same run with no restart between, right after the step that completes the
    // purchase.
    EXPECT_FALSE(AdsOn());
    EXPECT_FALSE(Shows("StoreButtons/NoAds")) << "nothing left to buy";
}

TEST_F(OfficeStoreTest, TheBannersCloseButtonSellsAdRemovalAndGoesWithTheBanner)
{
    ReachTheOffice();
    // The close button need not be pressable as soon as the office shows, so the test waits for it
    // before tapping.
    ASSERT_TRUE(WaitUntilPressable("BannerStrip/Strip/CloseSlot/Close")) << "the banner has no close button";
    ExpectOfflineSaysWhy("BannerStrip/Strip/CloseSlot/Close");

    BuyOnTheSheet("BannerStrip/Strip/CloseSlot/Close");
    EXPECT_TRUE(ZRCore::Ostrel::HasPurchasedNoAds());
    EXPECT_FALSE(AdsOn());
    EXPECT_FALSE(Shows("BannerStrip")) << "the strip goes with its button";
}

TEST_F(OfficeStoreTest, AdRemovalBoughtInAnEarlierRunKeepsTheAdsOffFromTheStart)
{
    // The store delivers what is owned again after each start, before any validation.
    for (int i = 0; i < 60 && !Shows("ChooseGenderScreen/Safe/Him"); ++i) {
        // Waits in half steps, at most 60 of them or 30 in total, and stops early once the first
        // choice screen shows.
        m_host->Step(0.5);
    }
    // Gives the store's repeated delivery time to arrive and the ads time to come on if they
    // wrongly would. Nothing is bought in this test, so the flag can only come from the seeded
    // file.
    m_host->Step(10);
    EXPECT_TRUE(ZRCore::Ostrel::HasPurchasedNoAds());
    EXPECT_FALSE(AdsOn());
}

TEST_F(OfficeStoreTest, SubscribingFromTheVipButtonBringsTheDogAndHidesTheButton)
{
    ReachTheOffice();
    ASSERT_TRUE(Shows("StoreButtons/VIP"));
    Tap("StoreButtons/VIP");
    m_host->Step(1);
    ASSERT_TRUE(Shows("PopUp-Subscription/Panel/Monthly"));
    BuyOnTheSheet("PopUp-Subscription/Panel/Monthly");
    m_host->Step(1);
    EXPECT_TRUE(ZRCore::Ostrel::GetSubscribed());
    EXPECT_FALSE(Shows("PopUp-Subscription")) << "a bought subscription closes its pop-up";
    EXPECT_FALSE(Shows("StoreButtons/VIP"));

    Engine::GameObject* spawner = nullptr;
    // The dog's spawner is a root object of a loaded scene, so the roots are searched by name; the
    // assertion below guards the later uses of the pointer.
    for (Engine::GameObject* root : Engine::Scenes::GetLoadedRoots()) {
        if (root->GetName() == "OfficeDog") {
            spawner = root;
        }
    }
    ASSERT_NE(spawner, nullptr);
    EXPECT_NE(spawner->GetComponent<Game::VIPDogSpawner>()->GetDog(), nullptr) << "the dog is in the office";

    // Opening the case choice silences the dog for the rest of the scene.
    Tap("StartScreen/Safe/Play");
    m_host->Step(0.5);
    EXPECT_FALSE(spawner->GetComponent<Game::VIPDogSpawner>()->CanBark());
}

TEST_F(OfficeStoreTest, TheSettingsOpenThePrivacyPolicyAndASubscribersSubscriptionPage)
{
    std::vector<std::string> opened;
    // Addresses are collected in the list instead of being opened, and returning true reports each
    // as handled. The lambda holds a reference to the local list.
    Engine::UrlOpener::SetHandler([&opened](std::string_view url) {
        opened.emplace_back(url);
        return true;
    });
    ReachTheOffice();
    Tap("StartScreen/Safe/SettingsButton");
    m_host->Step(1);
    EXPECT_FALSE(Shows("PopUp-Settings/Panel/Subscription")) << "nothing to manage before subscribing";
    Tap("PopUp-Settings/Panel/Privacy");
    // Comparing the whole list also shows that nothing else was opened up to this point.
    EXPECT_EQ(opened, std::vector<std::string>{"https://quillo.example/privacy"});
    Tap("PopUp-Settings/Panel/Close");
    m_host->Step(1);

    Tap("StoreButtons/VIP");
    m_host->Step(1);
    BuyOnTheSheet("PopUp-Subscription/Panel/Monthly");
    m_host->Step(1);
    ASSERT_TRUE(ZRCore::Ostrel::GetSubscribed());
    // The settings are opened a second time because the subscription button was absent before the
    // purchase and is expected only for a subscriber.
    Tap("StartScreen/Safe/SettingsButton");
    m_host->Step(1);
    ASSERT_TRUE(Shows("PopUp-Settings/Panel/Subscription"));
    Tap("PopUp-Settings/Panel/Subscription");
    EXPECT_EQ(opened.back(), "https://store.example/subscriptions");
    // Takes the lambda out again before the list it refers to goes out of scope.
    Engine::UrlOpener::SetHandler({});
}

} // namespace
} // namespace Testing
