#include "gameplay/cosmetics/cosmetic_manager.h"
#include "gameplay/progress/pop_up_progress_reward.h"
#include "gameplay/progress/progress_reward_item.h"
#include "gameplay/progress/progress_reward_manager.h"

#include "core/facade/ostrel.h"
#include "core/facade/umbrella.h"
#include "core/plugins/market_interface.h"
#include "core/plugins/market_manager.h"
#include "gameplay/kit_fixture.h"
#include "monetisation/market/market_events.h"
#include "settings/game_settings_events.h"
#include "support/recorded_analytics.h"

#include <optional>

namespace ZRGameplay {
namespace {

CosmeticRecord Item(const char* id)
{
    auto data = std::make_shared<CosmeticData>();
    data->clientID = id;
    return data;
}

class Cosmetics : public Testing::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // The order must be in place before Start, whose first frame applies it.
        settings->order = std::vector<std::string>{"P", "Q", "R"};
    }
    CosmeticManager& Start(std::vector<CosmeticRecord> catalogue)
    {
        Engine::GameObject* object = Engine::GameObject::Create("Cosmetics");
        manager = object->AddComponent<CosmeticManager>();
        // The content goes in before the first frame, because that frame sets up the order and the
        // unlock state from it. The third argument is the default item, which is also what an
        // unknown id gives back.
        manager->SetContent("", std::move(catalogue), p, {});
        Frame(); // starts: the order, then the unlock state
        return *manager;
    }
    std::string NextId(bool ignoreProgress = false) const
    {
        const CosmeticRecord next = manager->GetNextUnlock(ignoreProgress);
        return next ? next->clientID : "none";
    }

    // The tests build their expected lists from these same records, the ones handed to the
    // manager, and not from new ones with equal ids.
    CosmeticRecord p = Item("P"), q = Item("Q"), r = Item("R");
    CosmeticManager* manager = nullptr;
};

TEST_F(Cosmetics, FirstRunAndTheNextUnlockWalk)
{
    CosmeticManager& cosmetics = Start({p, q, r});
    UnlockManager& unlocks = cosmetics.GetUnlockManager();
    // Nothing has been unlocked by hand: a first run already owns P, wears it and counts it as
    // seen.
    EXPECT_EQ(unlocks.GetUnlockedItems(), std::vector<std::string>{"P"});
    EXPECT_EQ(cosmetics.GetClientIDOfCurrentCosmetic(), "P");
    EXPECT_EQ(unlocks.GetSeenCosmetics(), std::vector<std::string>{"P"});
    EXPECT_EQ(NextId(), "Q");

    unlocks.SkipItemWithClientID("Q");
    EXPECT_EQ(NextId(), "R");
    unlocks.SkipItemWithClientID("R");
    EXPECT_EQ(NextId(), "R"); // the last of the order, skipped
    unlocks.ClearSkippedItems();
    unlocks.SkipItemWithClientID("Q");
    unlocks.UnlockItemWithClientID("R", false);
    // Q is skipped and R is owned, so nothing is left to offer. Q is still not owned, though, so
    // the order does not count as fully unlocked.
    EXPECT_EQ(NextId(), "none");
    EXPECT_FALSE(cosmetics.HasUnlockedAllItemsInCosmeticOrder());

    // An empty order, or a start outside it, offers nothing; an id the catalogue lacks is passed over.
    settings->order = std::vector<std::string>{};
    EXPECT_EQ(NextId(), "none");
    // An empty order has no locked item in it, so it counts as fully unlocked even though Q is not
    // owned.
    EXPECT_TRUE(cosmetics.HasUnlockedAllItemsInCosmeticOrder());
    settings->order = std::vector<std::string>{"gone", "Q"};
    unlocks.ClearSkippedItems();
    EXPECT_EQ(NextId(), "Q");
    // The walk starts from this stored index, and 5 lies past the end of an order of two.
    ZRCore::Ostrel::SetInt(UnlockManager::COSMETIC_UNLOCK_INDEX, 5);
    EXPECT_EQ(NextId(), "none");
}

TEST_F(Cosmetics, SkippedItemsReturnOnceEverythingWasOffered)
{
    settings->order = std::vector<std::string>{"P", "Q"};
    CosmeticManager& cosmetics = Start({p, q});
    // This skip goes through the cosmetic manager, which also checks whether the round is over. P
    // and Q have now both been seen, so the skipped list is emptied, seen goes back to P alone,
    // and Q is on offer again.
    cosmetics.SkipItemWithClientID("Q");
    EXPECT_FALSE(cosmetics.HasSkippedCosmetic("Q"));
    EXPECT_EQ(cosmetics.GetUnlockManager().GetSeenCosmetics(), std::vector<std::string>{"P"});
    EXPECT_EQ(NextId(), "Q");
    // Seen counts membership, not length: Q passed over twice has not shown R.
    settings->order = std::vector<std::string>{"P", "Q", "R"};
    cosmetics.SetContent("", {p, q, r}, p, {});
    cosmetics.SkipItemWithClientID("Q");
    cosmetics.SkipItemWithClientID("Q");
    // Seen now holds P, Q and Q. That is 3 entries, as many as the order has, but R is not among
    // them, so the round goes on and Q stays skipped.
    EXPECT_EQ(cosmetics.GetUnlockManager().GetSeenCosmeticCount(), 3);
    EXPECT_TRUE(cosmetics.HasSkippedCosmetic("Q"));
    EXPECT_EQ(NextId(), "R");
    cosmetics.UnlockItemWithClientID("nothing", true);
    EXPECT_TRUE(data.Logged("nothing  is not a valid unlock id"));
}

TEST_F(Cosmetics, CyclingWrapsAndTheOrderRebuildsFromTheAuthoredList)
{
    // The catalogue is handed over in reverse, so the list checked next can only have its order
    // from the settings.
    CosmeticManager& cosmetics = Start({r, q, p});
    ASSERT_EQ(cosmetics.GetAllCosmetics(), (std::vector<CosmeticRecord>{p, q, r}));
    cosmetics.UnlockItemWithClientID("Q", false);
    // The second argument equips the item as well. R is last in the order, so the step forward
    // wraps to P and the step back returns to R.
    cosmetics.UnlockItemWithClientID("R", true);
    cosmetics.CycleForwardsThroughCosmetics();
    EXPECT_EQ(cosmetics.GetClientIDOfCurrentCosmetic(), "P");
    cosmetics.CycleBackwardThroughCosmetics();
    EXPECT_EQ(cosmetics.GetClientIDOfCurrentCosmetic(), "R");

    settings->order = std::vector<std::string>{"Q", "P"};
    ZRGameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    EXPECT_EQ(cosmetics.GetAllCosmetics(), (std::vector<CosmeticRecord>{q, p}));
    EXPECT_EQ(cosmetics.GetAllCosmeticsInGame(true), (std::vector<CosmeticRecord>{q, p}));
    // R is owned but gone from the catalogue: the cycle stays within the two that are listed.
    cosmetics.EquipCosmetic("P");
    cosmetics.CycleForwardsThroughCosmetics();
    EXPECT_EQ(cosmetics.GetClientIDOfCurrentCosmetic(), "Q");
    settings->order = std::vector<std::string>{"P", "Q", "R"};
    ZRGameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    // R is back, so the rebuild starts from the authored catalogue. Filtering the previous list of
    // Q and P would have lost R for good.
    EXPECT_EQ(cosmetics.GetAllCosmetics(), (std::vector<CosmeticRecord>{p, q, r}));
    EXPECT_EQ(cosmetics.GetCosmeticFromClientID("unknown"), p);
}

/// A store plug-in whose subscription the test switches.
class SubscriptionMarket final : public ZRCore::MarketInterface, public ZRCore::IMarket {
public:
    IMarket& GetMarketServer() override { return *this; }
    void Initialise(MarketInterface&) override {}
    void DoOnApplicationPause(bool) override {}
    bool GetSubscribed() override { return subscribed; }

    bool subscribed = false;
};

TEST_F(Cosmetics, SubscriberItemsComeOnceAndGoWithTheSubscription)
{
    Engine::GameObject* boot = Engine::GameObject::Create("Boot");
    SubscriptionMarket* market = boot->AddComponent<SubscriptionMarket>();
    ZRCore::MarketManager store;
    store.Initialise(*market);
    // The store is registered before the manager's first frame, so a market is there to be asked
    // from the start.
    ZRCore::Umbrella::InitialiseCoreMarket(&store);
    const CosmeticRecord vip = Item("VIP");
    Engine::GameObject* object = Engine::GameObject::Create("Cosmetics");
    manager = object->AddComponent<CosmeticManager>();
    manager->SetContent("", {p, q, r}, p, {vip});
    Frame();

    market->subscribed = true;
    // Both events are sent three times over, as each could add the subscriber's item; the list
    // must still hold VIP once.
    for (int fetched = 0; fetched < 3; ++fetched) {
        ZRMorva::MarketEvents::SendProductsFetchedEvent();
        ZRGameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    }
    EXPECT_EQ(manager->GetAllCosmetics(), (std::vector<CosmeticRecord>{p, q, r, vip}));
    EXPECT_EQ(manager->GetClientIDOfCurrentCosmetic(), "VIP");

    market->subscribed = false;
    // The event says nothing about the subscription ending; it is the occasion to ask the market
    // again, which now answers no. VIP is then locked, unlisted and taken off, and the default P
    // is worn in its place.
    ZRMorva::MarketEvents::SendProductPurchasedEvent();
    EXPECT_FALSE(manager->HasUnlockedCosmetic("VIP"));
    EXPECT_EQ(manager->GetClientIDOfCurrentCosmetic(), "P");
    EXPECT_EQ(manager->GetAllCosmetics(), (std::vector<CosmeticRecord>{p, q, r}));
    Engine::GameObject::DestroyImmediate(boot);
}

/// The progress pop-up made in code, as its template makes it: a fill bar and two hidden buttons.
class ProgressPopUp : public Cosmetics {
protected:
    void SetUp() override
    {
        Cosmetics::SetUp();
        // The times are in milliseconds: the bar takes 1 s to fill and the decline button comes
        // after 0.5 s.
        settings->progress = ProgressRewardOptions{.isEnabled = true,
                                                   .progressTowardsRewardDefault = 30,
                                                   .fillLerpTime = 1000,
                                                   .useRewardAd = true,
                                                   .timeBeforeNoThanksShown = 500};
        Start({p, q, r});
    }
    // Time passes in frames of 0.1 s, so timers run out over several frames as they would in play.
    // Ten additions of 0.1 fall just short of 1 in floating point, so Run(1.0) makes eleven
    // frames.
    void Run(double seconds)
    {
        for (double t = 0; t < seconds; t += 0.1) {
            Frame(0.1);
        }
    }

    std::vector<ProgressRewardManager::Result> results;
};

TEST(ProgressRewardRules, IncreasePerLevel)
{
    Testing::TemporaryDataDirectory data;
    auto settings = std::make_shared<Testing::TestSettings>();
    KitSettings::SetSource(settings);
    // With no progress options in the settings at all, the feature counts as off.
    EXPECT_FALSE(ProgressRewardManager::IsEnabled());
    settings->progress = ProgressRewardOptions{.isEnabled = true,
                                               .progressTowardsRewardDefault = 10,
                                               .progressTowardsRewardOverride = std::vector<std::int32_t>{50, 25, -1}};
    // Levels 0 and 1 take 50 and 25 from the override list. The entry for level 2 is -1, which
    // means the default of 10; level 3 is past the list's end and level -1 before its start, so
    // they get the default too.
    const int expected[][2] = {{0, 50}, {1, 25}, {2, 10}, {3, 10}, {-1, 10}};
    for (const auto& [level, increase] : expected) {
        EXPECT_EQ(ProgressRewardManager::GetRewardIncreaseForLevel(level), increase) << level;
    }
}

TEST_F(ProgressPopUp, TheFlowAnswersAtOnceWhenItCannotOpen)
{
    std::optional<ProgressRewardManager::Result> answer;
    settings->progress->isEnabled = false;
    // No frame runs between this call and the check, so the answer has to come from inside the
    // call.
    ProgressRewardManager::Instance()->TryDoUnlockFlow(0, [&](ProgressRewardManager::Result r) { answer = r; });
    EXPECT_EQ(answer, ProgressRewardManager::Result::PopupNotShown);
    settings->progress->isEnabled = true;
    settings->order = std::vector<std::string>{"P", "retired"}; // not all unlocked, yet nothing left to offer
    // The old answer is cleared before each try; otherwise a callback that never ran would pass on
    // the previous result.
    answer.reset();
    ProgressRewardManager::Instance()->TryDoUnlockFlow(0, [&](ProgressRewardManager::Result r) { answer = r; });
    EXPECT_EQ(answer, ProgressRewardManager::Result::PopupNotShown);
    EXPECT_FALSE(PopUpProgressReward::IsShowing());
    settings->order = std::vector<std::string>{"P", "Q", "R"};
    // With Q and R owned as well, the order is fully unlocked, the third reason for not opening.
    manager->UnlockItemWithClientID("Q", false);
    manager->UnlockItemWithClientID("R", false);
    answer.reset();
    ProgressRewardManager::Instance()->TryDoUnlockFlow(0, [&](ProgressRewardManager::Result r) { answer = r; });
    EXPECT_EQ(answer, ProgressRewardManager::Result::PopupNotShown);
}

TEST_F(ProgressPopUp, FillsToAHundredAndIsDeclined)
{
    Testing::RecordedAnalytics analytics;
    auto& offered = analytics.Hub().GetOpenOrJoinEvent<ZRAnalytics::Analytics::RewardAdOfferedSchema>();
    ProgressRewardManager::SetNewProgressForClientID("Q", 80);
    Engine::GameObject* object = Engine::GameObject::Create("PopUp");
    PopUpProgressReward* made = object->AddComponent<PopUpProgressReward>();
    Engine::GameObject* bar = Engine::GameObject::Create("Bar");
    ProgressRewardItem* item = bar->AddComponent<ProgressRewardItem>();
    made->Config(0, [&](ProgressRewardManager::Result r) { results.push_back(r); });
    item->Config(0, *made);
    EXPECT_TRUE(PopUpProgressReward::IsShowing());
    // Two seconds cover the 1 s fill and the 0.5 s wait for the decline button, even one after the
    // other.
    Run(2.0);
    EXPECT_FLOAT_EQ(ProgressRewardManager::GetRewardProgressFromClientID("Q"), 100); // 80 + 30, held at 100
    EXPECT_EQ(made->GetUnlockID(), "Q");
    EXPECT_EQ(offered.GetOfferedCount(), 1) << "the full bar offers its ad once";
    made->OnNoThanksPressed();
    made->OnNoThanksPressed(); // settles once
    EXPECT_EQ(results, std::vector<ProgressRewardManager::Result>{ProgressRewardManager::Result::RewardRejected});
    // Declining costs the progress: Q falls from 100 to 0. It also marks Q as skipped, and the
    // mark stays because R has not been seen yet.
    EXPECT_FLOAT_EQ(ProgressRewardManager::GetRewardProgressFromClientID("Q"), 0);
    EXPECT_TRUE(manager->HasSkippedCosmetic("Q"));
    Frame();
    EXPECT_FALSE(PopUpProgressReward::IsShowing());
    Engine::GameObject::Destroy(bar);
    ZRCore::Umbrella::ResetServiceSections();
}

TEST_F(ProgressPopUp, GivenOutrightStillLockedAndBack)
{
    settings->progress->useRewardAd = false;
    ProgressRewardManager::SetNewProgressForClientID("Q", 90);
    Engine::GameObject* object = Engine::GameObject::Create("PopUp");
    PopUpProgressReward* made = object->AddComponent<PopUpProgressReward>();
    ProgressRewardItem* item = object->AddComponent<ProgressRewardItem>();
    made->Config(0, [&](ProgressRewardManager::Result r) { results.push_back(r); });
    item->Config(0, *made);
    Run(2.0);
    // The bar goes from 90 to its limit of 100 and Q is given without an ad. The result is still
    // AdRewardShown, so a caller cannot take it as proof that an ad ran.
    EXPECT_EQ(results, std::vector<ProgressRewardManager::Result>{ProgressRewardManager::Result::AdRewardShown});
    EXPECT_TRUE(manager->HasUnlockedCosmetic("Q"));
    EXPECT_EQ(manager->GetClientIDOfCurrentCosmetic(), "Q");

    // R from 0 by 30 stays locked: closes after 1.5 s of still-locked time. A fill time of 0 stores the target.
    results.clear();
    settings->progress->stillLockedContinueTime = 1500;
    settings->progress->fillLerpTime = 0;
    object = Engine::GameObject::Create("PopUp");
    made = object->AddComponent<PopUpProgressReward>();
    item = object->AddComponent<ProgressRewardItem>();
    made->Config(0, [&](ProgressRewardManager::Result r) { results.push_back(r); });
    item->Config(0, *made);
    // This run's 1.1 s is less than the 1.5 s wait, so there is no result yet. The next run takes
    // the total past it.
    Run(1.0);
    EXPECT_FLOAT_EQ(ProgressRewardManager::GetRewardProgressFromClientID("R"), 30);
    EXPECT_TRUE(results.empty());
    Run(1.2);
    EXPECT_EQ(results, std::vector<ProgressRewardManager::Result>{ProgressRewardManager::Result::RewardInProgress});

    // Closed by Back before a decision (the base closes it, with no result of its own): answered once.
    results.clear();
    object = Engine::GameObject::Create("PopUp");
    made = object->AddComponent<PopUpProgressReward>();
    // No reward item is made this time, so no bar fills and the pop-up is still undecided when it
    // is closed.
    made->Config(0, [&](ProgressRewardManager::Result r) { results.push_back(r); });
    made->Close(false);
    made->OnNoThanksPressed(); // dead during the outro
    Frame();
    // One entry proves that neither the press after closing nor the frame that follows answers a
    // second time.
    EXPECT_EQ(results, std::vector<ProgressRewardManager::Result>{ProgressRewardManager::Result::RewardInProgress});
    EXPECT_FALSE(PopUpProgressReward::IsShowing());
}

} // namespace
} // namespace ZRGameplay
