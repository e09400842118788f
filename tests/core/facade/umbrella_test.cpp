/*
 * Tests the global access point to the core services: Umbrella creates the core section once,
 * CoreAccess answers through the save data, event queue, market and player server it was given,
 * and Ostrel forwards static calls to it. Absent services must give default answers instead of
 * failing. Small server and market plug-ins stand behind the managers and note what they are told.
 * The order matters: the core section must exist before a market is attached, and save data is
 * initialised before it is used.
 */
#include "core/facade/umbrella.h"

#include "core/events/events_queue.h"
#include "core/facade/core_access.h"
#include "core/facade/ostrel.h"
#include "core/plugins/market_manager.h"
#include "core/plugins/server_interface.h"
#include "core/plugins/server_manager.h"
#include "core/savedata/buckets.h"
#include "core/savedata/save_data_manager.h"
#include "core/savedata/temporary_data_directory.h"
#include "engine/scene/game_object.h"
#include "engine/storage/preferences.h"

#include <gtest/gtest.h>

namespace ZRCore {
namespace {

using SaveData::BucketGameCore;
using SaveData::BucketRating;
using SaveData::SaveKey;
using SaveData::SubKey;

/// A back end that overrides nothing but its client, which notes what it is told.
class PlainServer : public ServerInterface, public IServer {
public:
    // The plug-in is its own client, so one object receives the calls made on either interface.
    IServer& GetServer() override { return *this; }
    // Writes through the journal pointer, which starts out null: a test must set it before the
    // server is registered, since registering calls this.
    void Initialise(ServerInterface&, Utils::DeviceSettingsManager*) override { journal->push_back(name + " init"); }
    void DoOnApplicationPause(bool paused) override { journal->push_back(name + (paused ? " pause" : " resume")); }
    void DoOnApplicationQuit() override { journal->push_back(name + " quit"); }

    std::vector<std::string>* journal = nullptr;
    std::string name;
};

// Adds only the two player answers; what it is told still goes to the journal through the base.
class PlayerServer final : public PlainServer {
public:
    std::string GetPlayerID() override { return "player-" + name; }
    bool HasPlayer() override { return true; }
};

/// A market that overrides what the store plug-in does, and leaves the no-ads price to the base.
class Market final : public MarketInterface, public IMarket {
public:
    IMarket& GetMarketServer() override { return *this; }
    void Initialise(MarketInterface&) override { initialised = true; }
    void DoOnApplicationPause(bool) override {}
    bool GetSubscribed() override { return true; }
    // Reports success before returning and ignores the failure callback, so a caller may pass null
    // for the latter and check the result straight away.
    void BuyNoAds(NoAdsType, Callback success, Callback) override { success(); }

    bool initialised = false;
};

// The data directory is declared first, so it is built before the save data manager and destroyed
// after it.
class FacadeTest : public testing::Test {
protected:
    void SetUp() override { saveData.Initialise(nullptr, {}); }

    Testing::TemporaryDataDirectory data;
    SaveData::SaveDataManager saveData;
    EventsQueue queue;
};

TEST_F(FacadeTest, SectionsAreMadeOnceAndKeepTheirFirstServices)
{
    // This test has to begin without a core section; the checks up to the first
    // InitialiseCoreUmbrella depend on that.
    EXPECT_EQ(Umbrella::Core(), nullptr);
    MarketManager early;
    Umbrella::InitialiseCoreMarket(&early); // no core section yet: nothing
    EXPECT_FALSE(Ostrel::GetSubscribed());
    // With no section behind it the read returns the caller's default, 6, and the log says why.
    EXPECT_EQ(Ostrel::GetInt(BucketRating::RATING_SHOWN, 6), 6);
    EXPECT_TRUE(data.Logged("Ostrel: the core services are not started yet"));

    Umbrella::InitialiseCoreUmbrella(&saveData, &queue, nullptr);
    CoreAccess* core = Umbrella::Core();
    SaveData::SaveDataManager other;
    // A second call with another manager and a null queue must change nothing: the section pointer
    // stays the same and the queue is still the first one.
    Umbrella::InitialiseCoreUmbrella(&other, nullptr, nullptr);
    EXPECT_EQ(Umbrella::Core(), core);
    EXPECT_EQ(&core->GetEventsQueue(), &queue);

    // Without a market or a player server every answer is its default, and no callback runs.
    bool called = false;
    // Both callbacks set the same flag, so a call to either success or failure would be caught.
    core->BuyNoAds(
        MarketInterface::NoAdsType::NO_ADS_BUTTON, [&] { called = true; }, [&] { called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(core->GetNoAdsPrice(), 0);
    EXPECT_FALSE(core->HasPurchasedNoAds());
    EXPECT_EQ(core->GetPlayerID(), "");
    EXPECT_FALSE(core->HasPlayer());
    EXPECT_TRUE(Ostrel::ShowIAPS());
}

TEST_F(FacadeTest, TheMarketAnswersThroughTheCoreSection)
{
    Umbrella::InitialiseCoreUmbrella(&saveData, &queue, nullptr);
    Engine::GameObject* boot = Engine::GameObject::Create("Boot");
    Market* market = boot->AddComponent<Market>();
    MarketManager manager;
    // Registers the market with its manager first; the core section then gets the manager, not the
    // market itself.
    manager.Initialise(*market);
    EXPECT_TRUE(market->initialised);
    Umbrella::InitialiseCoreMarket(&manager);

    bool bought = false;
    Umbrella::Core()->BuyNoAds(
        MarketInterface::NoAdsType::BANNER_CLOSE, [&] { bought = true; }, nullptr);
    EXPECT_TRUE(bought);
    EXPECT_TRUE(Ostrel::GetSubscribed());
    // Market does not override the price, so the 0 comes from the base class through a market that
    // is present, unlike the 0 of the previous test.
    EXPECT_EQ(Umbrella::Core()->GetNoAdsPrice(), 0); // the plug-in keeps the base answer

    // Destroying the object destroys its market component, so the local market pointer must not be
    // used from here on. The manager is still attached, and must notice that its market is gone.
    Engine::GameObject::DestroyImmediate(boot);
    EXPECT_FALSE(Ostrel::GetSubscribed()); // a market that has gone answers the defaults
}

TEST_F(FacadeTest, ThePlayerServerAnswersTheIdsAndServersArePausedInOrder)
{
    std::vector<std::string> journal;
    Engine::GameObject* boot = Engine::GameObject::Create("Boot");
    PlainServer* first = boot->AddComponent<PlainServer>();
    PlayerServer* second = boot->AddComponent<PlayerServer>();
    // Set before registration, because Initialise already writes to the journal.
    first->journal = second->journal = &journal;
    first->name = "first";
    second->name = "second";
    ServerManager servers;
    servers.RegisterServerInterface(*first, nullptr);
    servers.RegisterServerInterface(*second, nullptr);
    // Each event goes to both servers in order of registration before the next event is sent, as
    // the journal below shows.
    servers.DoOnApplicationPause(true);
    servers.DoOnApplicationQuit();
    EXPECT_EQ(journal, (std::vector<std::string>{"first init", "second init", "first pause", "second pause",
                                                 "first quit", "second quit"}));

    // Only the second server is handed over as the player server. The id therefore comes from it,
    // although the first was registered earlier.
    Umbrella::InitialiseCoreUmbrella(&saveData, &queue, second);
    EXPECT_EQ(Umbrella::Core()->GetPlayerID(), "player-second");
    EXPECT_TRUE(Umbrella::Core()->HasPlayer());

    // A plug-in that overrides nothing answers empty ids, false and no buckets.
    EXPECT_EQ(first->GetInstallID(), "");
    EXPECT_FALSE(first->GetIsLiveEnvironment());
    EXPECT_TRUE(first->GetServerBuckets().empty());
}

TEST_F(FacadeTest, OstrelForwardsTypedValues)
{
    Umbrella::InitialiseCoreUmbrella(&saveData, &queue, nullptr);
    const SaveKey& attempts = BucketGameCore::LEVEL_ATTEMPT_COUNT;
    // Nothing is stored yet, so counting starts from 0: 0 + 3 = 3, then 3 + 2 = 5.
    EXPECT_EQ(Ostrel::IncrementAndSetInt(attempts, SubKey("L1"), 3), 3);
    EXPECT_EQ(Ostrel::IncrementAndSetInt(attempts, SubKey("L1"), 2), 5);
    // Reads from the manager directly, which shows that the facade wrote to the same store under
    // the same key and sub-key. The argument order differs here: the manager takes the sub-key
    // before the default.
    EXPECT_EQ(saveData.GetInt(attempts, SubKey("L1"), 0), 5);

    Ostrel::SetLong(BucketGameCore::CURRENT_LEVEL_DURATION, -1);
    // A value stored as a long can be read as text, and reading it so leaves it readable as a
    // long.
    EXPECT_EQ(Ostrel::GetString(BucketGameCore::CURRENT_LEVEL_DURATION, ""), "-1");
    EXPECT_EQ(Ostrel::GetLong(BucketGameCore::CURRENT_LEVEL_DURATION, 0), -1);

    // The values are not in ascending order, so a list that came back sorted would fail.
    Ostrel::SetList(BucketGameCore::CLIENT_ID, std::vector<int>{3, 1});
    EXPECT_EQ(Ostrel::GetList<int>(BucketGameCore::CLIENT_ID), (std::vector<int>{3, 1}));
    EXPECT_TRUE(Umbrella::Core()->BucketKeyExists(BucketGameCore::CLIENT_ID));

    Ostrel::SetBool(BucketRating::RATING_SHOWN, true);
    // Save brings the values to the preferences file, where the bucket's name can then be found.
    Ostrel::Save();
    EXPECT_NE(data.ReadPreferencesFile().find("BUCKET_RATING"), std::string::npos);
}

// The facade takes (key, value, sub-key); the manager's order must not compile against it.
template <class C>
concept TakesSubKeyBeforeValue = requires(C& core, SaveKey key, SubKey subKey)
{
    // Being inside a template makes a call that does not fit turn the concept false; written
    // directly in a function it would stop the build.
    core.SetInt(key, subKey, 1);
};
static_assert(!TakesSubKeyBeforeValue<CoreAccess>);
// The counterpart of the line above: the facade's own order does compile, so the refusal comes
// from the order of the arguments and not from SetInt being unusable.
static_assert(requires(CoreAccess & core, SaveKey key, SubKey subKey) { core.SetInt(key, 1, subKey); });

TEST(SceneReference, ExistsOnlyWithAName)
{
    EXPECT_FALSE(SceneReference().Exists());
    EXPECT_FALSE(SceneReference("").Exists());
    EXPECT_EQ(SceneReference("MainScene").GetName(), "MainScene");
    EXPECT_TRUE(SceneReference("MainScene").Exists());
}

} // namespace
} // namespace ZRCore
