/*
 * Checks money, the loading gate and level progress on top of the save data and core section from
 * the shared fixture. The bank announces changes through an event that is recorded entry by entry,
 * the gate raises its event when the last registered object leaves, and progress raises stage and
 * level events whose order is kept. These events are static, so the fixtures unsubscribe in
 * TearDown with the owner and number they subscribed with. Waiting is driven by frames, and play
 * time by advancing the clock directly.
 */
#include "core/savedata/buckets.h"
#include "services/core_fixture.h"
#include "services/core_services.h"
#include "services/gamecore/bank.h"
#include "services/gamecore/game_core_events.h"
#include "services/gamecore/load_manager.h"
#include "services/gamecore/progress_manager.h"
#include "services/stats/use_stats_manager.h"
#include "settings/game_settings.h"
#include "settings/game_settings_manager.h"
#include "support/fixed_settings.h"

namespace ZRGameCore {
namespace {

using Events::GameCoreEvents;

// Holds the new total, the currency and the signed difference of one announcement. The defaulted
// comparison lets a test check a whole sequence at once, including its order and length.
struct Change {
    std::int64_t total;
    std::string currency;
    std::int64_t diff;
    friend bool operator==(const Change&, const Change&) = default;
};

class BankTest : public Testing::CoreSectionTest {
protected:
    void SetUp() override
    {
        // The handler captures this, so it has to be removed before the fixture is destroyed. The
        // pair of owner and number identifies it again in TearDown.
        GameCoreEvents::MoneyValueChanged.Subscribe(
            this, 1, [this](std::int64_t total, const std::string& id, std::int64_t diff) {
                m_changes.push_back({total, id, diff});
            });
    }
    void TearDown() override { GameCoreEvents::MoneyValueChanged.Unsubscribe(this, 1); }

    Bank::LocalBank m_bank;
    std::vector<Change> m_changes;
};

TEST_F(BankTest, PurchasesTakeOnlyWhatTheBalanceCovers)
{
    m_bank.InitialiseBank(nullptr);
    EXPECT_EQ(m_changes, (std::vector<Change>{{0, "", 0}})) << "initialisation announces the stored balance";
    m_bank.AddMoney(100, "level_complete", "collect", "");
    EXPECT_TRUE(m_bank.CanAfford(0, ""));
    // One more than the balance of 100 is refused. The balance stays as it was and no change is
    // announced, which is why the list below has no entry for it.
    EXPECT_FALSE(m_bank.Purchase(101, "desk", ""));
    EXPECT_EQ(m_bank.FetchCurrentMoney(""), 100);
    EXPECT_TRUE(m_bank.Purchase(100, "desk", ""));
    EXPECT_EQ(m_bank.FetchCurrentMoney(""), 0);
    // Overriding sets the total and announces the difference from the old one, here 40 - 0 = 40.
    // "gems" has a balance of its own, apart from the currency with the empty id.
    m_bank.OverrideMoney(40, "gems");
    // The amount is above 4,294,967,295, the largest unsigned 32-bit value, so narrowing anywhere
    // on the way would change the total.
    m_bank.AddMoney(5'000'000'000LL, "offline_earnings", "collect", "gems");
    EXPECT_EQ(m_bank.FetchCurrentMoney("gems"), 5'000'000'040LL) << "the full 64-bit total is kept";
    EXPECT_EQ(
        m_changes,
        (std::vector<Change>{
            {0, "", 0}, {100, "", 100}, {0, "", -100}, {40, "gems", 40}, {5'000'000'040LL, "gems", 5'000'000'000LL}}));
}

TEST_F(BankTest, EarningsCountFromTheStartOfTheGame)
{
    m_bank.InitialiseBank(nullptr);
    m_bank.AddMoney(500, "level_complete", "collect", "");
    // The 500 added before this event is left out of the stage's earnings, so just the 120 added
    // afterwards counts. Earnings are kept per currency, and "gems" stays at 0.
    GameCoreEvents::SendGameStartedEvent();
    m_bank.AddMoney(120, "level_complete", "collect", "");
    EXPECT_EQ(m_bank.GetMoneyEarnedOnCurrentStage(""), 120);
    EXPECT_EQ(m_bank.GetMoneyEarnedOnCurrentStage("gems"), 0);
    EXPECT_FALSE(m_bank.GetGameRewardCurrencyID());
}

class LoadGateTest : public Testing::CoreSectionTest {
protected:
    void SetUp() override
    {
        Events::ZRLoadEvents::LoadScreenClosedEvent.Subscribe(this, 1, [this] { ++m_closed; });
        m_section = std::make_unique<GameCoreAccess>(nullptr, &m_gate);
        // The waiter component is created without being given a gate. Registering the section here
        // is how it comes to use m_gate.
        ZRCore::Umbrella::InitialiseGameCoreUmbrella(m_section.get());
    }
    void TearDown() override { Events::ZRLoadEvents::LoadScreenClosedEvent.Unsubscribe(this, 1); }

    LoadGame::ZRLoadManager m_gate;
    std::unique_ptr<GameCoreAccess> m_section;
    int m_closed = 0;
};

TEST_F(LoadGateTest, TheGateClosesOnceWhenTheLastObjectLeaves)
{
    int a = 0;
    int b = 0;
    m_gate.AddObject(&a, "A");
    // The same object is added twice and removed once. If duplicates were counted, one
    // registration would remain and the gate would not close when the second object leaves.
    m_gate.AddObject(&a, "A");
    m_gate.AddObject(&b, "B");
    m_gate.UnregisterObject(&a, "A");
    EXPECT_EQ(m_closed, 0);
    m_gate.UnregisterObject(&b, "B");
    EXPECT_EQ(m_closed, 1);
    m_gate.AddObject(&a, "A");
    m_gate.UnregisterObject(&a, "A");
    EXPECT_EQ(m_closed, 1) << "a closed gate never reopens";
}

TEST_F(LoadGateTest, TheWaiterHoldsTheFirstBootForTenSecondsAndRunsOut)
{
    int runOut = 0;
    // The fixture already uses number 1 with this owner, so this handler takes 2. It captures a
    // local by reference and has to be removed before the test returns.
    LoadGame::ZRLoadGameSettings::OnTimerRunOut.Subscribe(this, 2, [&] { ++runOut; });
    auto* waiter = Engine::GameObject::Create("Loading")->AddComponent<LoadGame::ZRLoadGameSettings>();
    Frames(0.1);
    EXPECT_EQ(m_gate.RegisteredCount(), 1);
    // After 0.1 s of the ten seconds, 9.9 s remain. The next step brings the total to 9.9 s, just
    // short of the end, and the last one to 10.2 s, just past it.
    EXPECT_NEAR(waiter->GetTimeRemaining(), 10.0f - 0.1f, 0.05f);
    Frames(9.8);
    EXPECT_EQ(m_closed, 0);
    Frames(0.3);
    EXPECT_EQ(runOut, 1);
    EXPECT_EQ(m_closed, 1);
    LoadGame::ZRLoadGameSettings::OnTimerRunOut.Unsubscribe(this, 2);
}

using Testing::FixedSettings;

TEST_F(LoadGateTest, ALaterBootWaitsAsTheSettingsViewSays)
{
    ZRCore::Stats::UseStatsManager stats;
    stats.Initialise(&m_saveData);
    // The second call makes this count as a later boot, so the wait comes from the settings view
    // and not from the ten seconds of a first boot.
    stats.Initialise(&m_saveData); // a second boot
    ZRCore::CoreServices::Initialise({.useStats = &stats});
    auto* provider = Engine::GameObject::Create("Settings")->AddComponent<FixedSettings>();
    ZRGameSettings::GameSettingsManager service;
    service.Initialise(*provider);
    ZRCore::Umbrella::InitialiseGameSettingsUmbrella(service);

    // A wait of zero runs out on the first frame: the start must not hang.
    auto view = std::make_shared<ZRGameSettings::GameSettings>();
    view->GameCore = std::make_shared<ZRGameSettings::GameCore>();
    provider->view = view;
    Engine::GameObject::Create("Loading")->AddComponent<LoadGame::ZRLoadGameSettings>();
    Frames(1.0 / 60);
    Frames(1.0 / 60);
    // The gate is closed from here on and does not reopen, so the loop below checks the time
    // remaining and the settings reads, not the close event.
    EXPECT_EQ(m_closed, 1);

    struct Case {
        std::int64_t timeoutMs; // negative: the view has no GameCore section
        float expected;
    };
    // The setting is in milliseconds and the wait in seconds: 3000 gives 3.0 s, or about 2.98 s
    // after one frame. Without the section the wait falls back to 1 s.
    for (const Case& c : {Case{3000, 3.0f}, Case{-1, 1.0f}}) {
        auto view = std::make_shared<ZRGameSettings::GameSettings>();
        if (c.timeoutMs >= 0) {
            view->GameCore = std::make_shared<ZRGameSettings::GameCore>();
            view->GameCore->TimeoutOnSubsequentBoots = c.timeoutMs;
        }
        provider->view = view;
        const int readsBefore = provider->reads;
        auto* waiter = Engine::GameObject::Create("Loading")->AddComponent<LoadGame::ZRLoadGameSettings>();
        Frames(1.0 / 60);
        EXPECT_GT(provider->reads, readsBefore) << "the wait reads the view, which asks for settings";
        EXPECT_NEAR(waiter->GetTimeRemaining(), c.expected - 1.0f / 60, 0.02f) << c.timeoutMs;
        // The waiter is removed so that it does not go on running beside the next case's waiter.
        Engine::GameObject::Destroy(&waiter->GetGameObject());
    }

    // The settings service and the stats are locals of this test, so both are taken out of the
    // global registries before they go out of scope.
    ZRCore::Umbrella::CloseGameSettingsUmbrella(service);
    ZRCore::CoreServices::Reset();
}

} // namespace
} // namespace ZRGameCore

namespace ZRGameCore::Progress {
namespace {

class ProgressTest : public Testing::CoreSectionTest {
protected:
    void SetUp() override
    {
        m_stats.Initialise(&m_saveData);
        ZRCore::CoreServices::Initialise({.useStats = &m_stats});
        Events::GameCoreEvents::GameStageCompleted.Subscribe(this, 1, [this] { m_events.push_back("stage"); });
        Events::GameCoreEvents::LevelCompleted.Subscribe(this, 2, [this] { m_events.push_back("level"); });
    }
    void TearDown() override
    {
        Events::GameCoreEvents::GameStageCompleted.Unsubscribe(this, 1);
        Events::GameCoreEvents::LevelCompleted.Unsubscribe(this, 2);
        // The service registry was given a pointer to m_stats, which is destroyed with this
        // fixture.
        ZRCore::CoreServices::Reset();
    }

    ZRCore::Stats::UseStatsManager m_stats;
    std::vector<std::string> m_events;
};

TEST_F(ProgressTest, TheLastStageOfALevelCompletesIt)
{
    // Through the facade's progress section, as the game asks.
    ProgressManager manager;
    GameCoreAccess section(nullptr, nullptr, &manager);
    GameCoreAccess::ProgressManagerAccess& progress = section.ProgressManager();
    progress.OverrideLevel(4);
    progress.OverrideStage(2);
    // With -1 passed for both numbers, the stage starts on the current level, which is why the
    // last active level is 4.
    progress.StartStage(-1, -1, "case-5");
    EXPECT_TRUE(progress.IsStageActive());
    EXPECT_EQ(progress.GetLastActiveLevel(), 4);
    // Stages count from 0, so stage 2 is the third and last in a level of 3. Completing it moves
    // level 4 to 5 and the stage back to 0, and the stage event comes before the level event.
    EXPECT_TRUE(progress.CompleteStage(3, 0, -1, "case-5"));
    EXPECT_EQ(progress.GetCurrentLevel(), 5);
    EXPECT_EQ(progress.GetCurrentStage(), 0);
    EXPECT_EQ(m_events, (std::vector<std::string>{"stage", "level"}));
    EXPECT_FALSE(progress.CompleteStage(0, 0, -1, "case-6")) << "a level size of 0 only advances the stage";
    EXPECT_EQ(progress.GetCurrentStage(), 1);

    // Without a progress manager or a bank the section answers 0, false and none.
    GameCoreAccess bare(nullptr, nullptr);
    // The override is accepted but has nowhere to go, so the level still reads 0 afterwards.
    bare.ProgressManager().OverrideLevel(9);
    EXPECT_EQ(bare.ProgressManager().GetCurrentLevel(), 0);
    EXPECT_FALSE(bare.ProgressManager().CompleteStage(3, 0, -1, "case-9"));
    EXPECT_FALSE(bare.ProgressManager().IsStageActive());
    EXPECT_EQ(bare.Bank().BaseBank(), nullptr);
}

TEST_F(ProgressTest, AttemptsCountStartsOfEachLevelAndPausesDoNotCountAsPlay)
{
    ProgressManager progress;
    progress.StartStage(-1, -1, "case-1");
    // The count is that of earlier starts, so the first start gives 0, the second 1 and the third
    // 2.
    EXPECT_EQ(progress.GetLastAttemptCount(), 0);
    m_clock->Advance(10);
    progress.DoOnApplicationPause(true);
    m_clock->Advance(30);
    progress.DoOnApplicationPause(false);
    m_clock->Advance(5);
    progress.FailStage(0, -1, "case-1");
    // 10 s before the pause and 5 s after it make 15000 ms; the 30 s spent paused are left out.
    EXPECT_EQ(progress.GetTotalLevelProgressDuration(), 15000);
    progress.StartStage(-1, -1, "case-1");
    EXPECT_EQ(progress.GetLastAttemptCount(), 1);
    progress.FailStage(0, -1, "case-1");
    EXPECT_EQ(progress.GetLastAttemptCount(), 1) << "a failure carries the count of the last start";

    // Quitting reports the last calculated totals and leaves the stage running.
    progress.StartStage(-1, -1, "case-1");
    m_clock->Advance(20);
    // The 20 s since the last start do not appear in the total, because quitting does not
    // calculate it anew. The 15000 ms from the first attempt were cleared by a later start, so 0
    // is reported.
    progress.QuitStage(0, -1, "case-1");
    EXPECT_TRUE(progress.IsStageActive());
    EXPECT_EQ(progress.GetLastAttemptCount(), 2);
    EXPECT_EQ(progress.GetTotalLevelProgressDuration(), 0) << "a start clears the totals and a quit does not count";
}

} // namespace
} // namespace ZRGameCore::Progress
