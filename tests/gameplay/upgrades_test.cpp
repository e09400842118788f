/*
 * Checks upgrade costs and values, the registry that stores levels under a name, offline earnings
 * and the upgrade button. Curve tests work on plain data, while the registry tests register
 * upgrades first and then read, raise or decay them by name. Levels, decay and the time of leaving
 * are kept in saved data. Payments go to a counting bank that is reached through a service
 * section, which tests install before use and reset before the bank goes away. Buttons choose
 * between money and video when they start, so they are given a frame after being set up.
 */
#include "gameplay/upgrades/upgrade_data.h"
#include "gameplay/upgrades/upgrade_manager.h"

#include "core/facade/ostrel.h"
#include "core/facade/umbrella.h"
#include "engine/scene/game_object.h"
#include "gameplay/kit_fixture.h"
#include "gameplay/upgrades/offline_earnings_pop_up.h"
#include "gameplay/upgrades/upgrade_button.h"
#include "services/gamecore/bank.h"
#include "services/localisation/text_manager.h"
#include "settings/morva_game_settings.h"
#include "support/recorded_analytics.h"

#include <initializer_list>
#include <limits>
#include <optional>
#include <utility>

namespace ZRGameplay {
namespace {

using ZRCore::Umbrella;

// Builds a cost of initial + increase * level, with the other settings at their defaults.
UpgradeData Linear(std::int64_t initial, float increase)
{
    UpgradeData data;
    data.m_cost.initialValue = initial;
    data.m_cost.increaseValue = increase;
    return data;
}

TEST(UpgradeCurves, WorkedCostsAndValues)
{
    struct Row {
        const char* name;
        UpgradeCost cost;
        int level;
        std::int64_t expected;
    };
    // In a linear cost the increase is rounded before it is multiplied: 2.5 becomes 2, so level 2
    // costs 100 + 2 * 2 = 104 and not 105. The other forms drop the fraction at the end, as in 100
    // * 1.5^3 = 337.5 giving 337 and 10 + 0.5 * 3^2 = 14.5 giving 14. A manual table answers with
    // its last entry for levels beyond it.
    const Row rows[] = {
        {"linear halves to even", {.initialValue = 100, .increaseValue = 2.5f}, 0, 100},
        {"linear halves to even", {.initialValue = 100, .increaseValue = 2.5f}, 1, 102},
        {"linear halves to even", {.initialValue = 100, .increaseValue = 2.5f}, 2, 104},
        {"linear 3.5 rounds up", {.initialValue = 0, .increaseValue = 3.5f}, 1, 4},
        {"exponential", {.exponential = true, .initialValue = 100, .increaseValue = 1.5f}, 2, 225},
        {"exponential truncates", {.exponential = true, .initialValue = 100, .increaseValue = 1.5f}, 3, 337},
        {"quadratic", {.quadratic = true, .initialValue = 10, .increaseValue = 0.5f}, 3, 14},
        {"manual holds its last", {.manualEntry = {5.9f, 7, 9.5f}}, 7, 9},
        {"manual first", {.manualEntry = {5.9f, 7, 9.5f}}, 0, 5},
    };
    for (const Row& row : rows) {
        UpgradeData data;
        data.m_cost = row.cost;
        EXPECT_EQ(data.GetCost(row.level), row.expected) << row.name << " at level " << row.level;
    }

    UpgradeData value;
    value.m_value = {.quadratic = true, .initialValue = 1, .increaseValue = 0.5f};
    // 1 + 0.5 * 3^2 = 5.5; unlike a cost, a value keeps its fraction.
    EXPECT_FLOAT_EQ(value.GetValue(3, true), 5.5f);
    value.m_value = {.manualEntry = {1, 2, 3}};
    EXPECT_FLOAT_EQ(value.GetValue(2, true), 3);
    EXPECT_FLOAT_EQ(value.GetValue(9, true), 3);
}

TEST(UpgradeCurves, AGrowingCostSaturatesInsteadOfWrapping)
{
    constexpr auto largest = std::numeric_limits<std::int64_t>::max();
    // One step of 10 from 5 below the limit would overflow, and a wrapped cost would be negative
    // and so affordable to anyone.
    EXPECT_EQ(Linear(largest - 5, 10).GetCost(1), largest);
    // 100 steps of 1e18 make 1e20, beyond the limit of about 9.2e18.
    EXPECT_EQ(Linear(1, 1e18f).GetCost(100), largest);
    UpgradeData exponential;
    exponential.m_cost = {.exponential = true, .initialValue = 100, .increaseValue = 10};
    EXPECT_EQ(exponential.GetCost(40), largest);
}

using UpgradeRegistry = Testing::KitTest;

TEST_F(UpgradeRegistry, InternalCapDecayAndUnknownNames)
{
    UpgradeManager& registry = *UpgradeManager::Instance();
    UpgradeData office = Linear(100, 10);
    office.m_value = {.initialValue = 1, .increaseValue = 1};
    // An internal cap limits the value while the level and its cost go on rising.
    office.m_levelCap = {.isCapped = true, .cappedInternal = true, .maxLevel = 5};
    registry.Register("office", office, 7);
    EXPECT_EQ(registry.GetLevel("office"), 7);
    EXPECT_FLOAT_EQ(registry.GetValue("office"), 6); // level 5's value
    // The level is 7 and the maximum 5, yet an internal cap does not report the upgrade as
    // finished.
    EXPECT_FALSE(registry.IsAtLevelCap("office"));
    // The cost follows the real level: 100 + 10 * 7 = 170.
    EXPECT_EQ(registry.GetCost("office"), 170);
    // A level passed in replaces the stored one: 100 + 10 * 200 = 2100.
    EXPECT_EQ(registry.GetCostFormatted("office", 200, "#,##0"), "$2,100");

    std::string upgraded;
    UpgradeManager::UpgradeUpgraded.Subscribe(this, 0, [&](std::string name) { upgraded = name; });
    registry.Upgrade("office", false);
    EXPECT_EQ(upgraded, "office");
    // The level is saved under the upgrade's name as a sub-key, so that upgrades do not overwrite
    // one another.
    EXPECT_EQ(ZRCore::Ostrel::GetInt(UpgradeManager::UPGRADE_LEVEL, 0, ZRCore::SaveData::SubKey("office")), 8);
    // The event is static and the handler refers to a local string, so it has to be removed before
    // that string is gone.
    UpgradeManager::UpgradeUpgraded.Unsubscribe(this, 0);

    UpgradeData wearing = Linear(0, 0);
    wearing.m_value = {.initialValue = 10};
    // A step of 5 is added to the stored decay while the minimum is still below the decayed value.
    // The value shown is 10 less the decay, never under 4.
    wearing.m_decayData = UpgradeDecayData{.minValue = 4, .maxValue = 20, .enabled = true, .decay = 5};
    registry.Register("desk", wearing, 0);
    registry.TryDecay("desk");
    EXPECT_FLOAT_EQ(registry.GetValue("desk"), 5);
    registry.TryDecay("desk");                     // 4 < 10 - 5: one more step
    EXPECT_FLOAT_EQ(registry.GetValue("desk"), 4); // 10 - 10 held at the minimum
    registry.TryDecay("desk");                     // 4 < 0 fails: no more
    // The stored decay is 10 after two steps; the third call added nothing.
    EXPECT_FLOAT_EQ(ZRCore::Ostrel::GetFloat(UpgradeManager::UPGRADE_DECAY, 0, ZRCore::SaveData::SubKey("desk")), 10);

    // A second registration under a used name is logged and ignored, so the first data stays: 100
    // + 10 * 8 = 180 at the level reached above.
    registry.Register("office", Linear(1, 1), 0);
    EXPECT_TRUE(data.Logged("\"office\" is registered already"));
    EXPECT_EQ(registry.GetCost("office"), 180);
    // Unknown names read as zero, and an attempt to upgrade one is logged.
    EXPECT_EQ(registry.GetCost("garage"), 0);
    EXPECT_EQ(registry.GetLevel("garage"), 0);
    registry.Upgrade("garage", true);
    EXPECT_TRUE(data.Logged("no upgrade is registered as \"garage\""));
}

TEST_F(UpgradeRegistry, ARegistryOfLocalisedStringsLooksUpItsNameCostAndValueFormats)
{
    ZRLocalisation::Localisation::TextManager text;
    text.Initialise();
    Umbrella::InitialiseLocalisationUmbrella(text);
    UpgradeManager& registry = *UpgradeManager::Instance();
    UpgradeData office = Linear(1200, 0);
    office.m_value = {.initialValue = 5};
    office.m_name = "Upgrade.OfficeEarnings";
    office.m_costFormat = "Upgrade.OfficeCostFormat";
    office.m_benefitFormat = "Upgrade.OfficeBenefitFormat";
    registry.Register("office", office, 0);

    EXPECT_EQ(registry.GetName("office"), "Upgrade.OfficeEarnings") << "plain strings until configured otherwise";
    // From here on the name and format fields are treated as keys to look up, not as text to show.
    registry.Configure(true);
    EXPECT_EQ(registry.GetName("office"), "Earnings");
    EXPECT_EQ(registry.GetCostFormatted("office", -1, "#,##0"), "$1,200");
    EXPECT_EQ(registry.GetValueFormatted("office"), "+5%");
}

TEST_F(UpgradeRegistry, EachUpgradeIsReportedAsProgressionAndARewardedOneAsAnAcceptedInteraction)
{
    // Created before the upgrades so that their events are recorded.
    Testing::RecordedAnalytics analytics;
    UpgradeManager& registry = *UpgradeManager::Instance();
    registry.Register("Office", Linear(100, 10), 2);
    registry.Upgrade("Office", false);
    registry.Upgrade("Office", true);
    const auto progression = analytics.Named("progression");
    ASSERT_EQ(progression.size(), 2u);
    for (std::size_t i = 0; i < progression.size(); ++i) {
        EXPECT_EQ(*progression[i].keys.Find("app_action_type")->As<std::string>(), "office") << "lower case";
        EXPECT_EQ(*progression[i].keys.Find("app_action_context")->As<std::string>(), i == 0 ? "free" : "reward");
        // The value is the level reached: from 2, the two upgrades report 3 and 4.
        EXPECT_EQ(*progression[i].keys.Find("app_action_value")->As<std::int32_t>(), static_cast<int>(i) + 3);
    }
    EXPECT_EQ(analytics.Named("player_interaction").size(), 1u) << "only the rewarded upgrade";
}

/// For each row, a player away that many seconds is shown that many seconds of earnings, or none.
void ExpectOfflineEarnings(UpgradeManager& registry, std::initializer_list<std::pair<int, std::optional<int>>> rows)
{
    const int now = static_cast<int>(Engine::Time::NowUnixMilliseconds() / 1000);
    for (const auto& [away, shown] : rows) {
        // The time of leaving is written anew for each row, so a row does not depend on what an
        // earlier check left behind.
        ZRCore::Ostrel::SetInt(UpgradeManager::WHILE_AWAY_TIME_STAMP, now - away);
        EXPECT_EQ(registry.CheckOfflineEarnings(), shown) << away << " s away";
    }
}

TEST_F(UpgradeRegistry, OfflineEarningsNeedMoreThanAMinuteAndCapAtTwoHours)
{
    UpgradeManager& registry = *UpgradeManager::Instance();
    registry.RegisterOfflineEarnings("mint", Linear(0, 0), 0);
    // The lower bound is exclusive, as 60 s gives nothing and 61 s counts in full. Three hours are
    // 10800 s and are cut to 7200.
    ExpectOfflineEarnings(registry, {{60, std::nullopt}, {61, 61}, {3 * 3600, 7200}});
}

TEST_F(UpgradeRegistry, RemoteOfflineEarningsBoundsAreWholeSecondsOfTheirMilliseconds)
{
    UpgradeManager& registry = *UpgradeManager::Instance();
    ZRMorva::UpgradeSettings settings;
    // 120999 ms count as 120 s. Rounding up to 121 would refuse the player who was away for 121 s.
    settings.minTimeAway = 120999;
    settings.maxTimeAway = 600000;
    registry.RegisterOfflineEarnings("mint", settings, std::nullopt, 0);
    // The upper bound of 600000 ms is 600 s, which replaces the default two hours.
    ExpectOfflineEarnings(registry, {{120, std::nullopt}, {121, 121}, {3 * 3600, 600}});
}

/// A bank that only counts what it is paid.
class CountingBank final : public ZRGameCore::Bank::BaseBank {
public:
    void AddMoney(std::int64_t money, const std::string&, const std::string&, const std::string&) override
    {
        total += money;
    }
    void OverrideMoney(std::int64_t money, const std::string&) override { total = money; }
    // A purchase that is too dear leaves the total as it was, so tests can compare the total to
    // see whether anything was taken.
    bool Purchase(std::int64_t cost, const std::string&, const std::string&) override
    {
        if (total < cost) {
            return false;
        }
        total -= cost;
        return true;
    }
    std::int64_t FetchCurrentMoney(const std::string&) override { return total; }

    // Public, so tests can set the starting money and read the result directly.
    std::int64_t total = 0;
};

TEST_F(UpgradeRegistry, OfflineEarningsPayWholeMinutesOnceAndDoubleOnTheAd)
{
    CountingBank bank;
    ZRGameCore::GameCoreAccess section(&bank, nullptr);
    // The umbrella is handed the address of a local, so it must be reset before this test returns.
    Umbrella::InitialiseGameCoreUmbrella(&section);
    Engine::GameObject* object = Engine::GameObject::Create("Offline");
    OfflineEarningsPopUp* popUp = object->AddComponent<OfflineEarningsPopUp>();
    // The pop-up counts as showing from the moment it is added, before it has been configured.
    EXPECT_TRUE(OfflineEarningsPopUp::IsShowing());
    popUp->Configure(125, 12.5f);
    EXPECT_EQ(popUp->GetAmount(), 24); // 12 (12.5 to even) x 2 whole minutes
    // The choice pays the plain 24 straight away, without waiting for the ad.
    popUp->OnButtonSelection(OfflineEarningsPopUp::ButtonType::DOUBLE);
    popUp->OnContinueButtonPressed(); // settled: no second payment
    EXPECT_EQ(bank.total, 24);
    // A successful ad adds the same 24 again, which makes the double.
    popUp->OnVideoSuccess(OfflineEarningsPopUp::ButtonType::DOUBLE, 2);
    EXPECT_EQ(bank.total, 48);
    // Closing takes effect within a frame, so the flag is read after one.
    Frame();
    EXPECT_FALSE(OfflineEarningsPopUp::IsShowing());

    // Closed by Back without a choice: nothing paid, and the next absence may open it again.
    object = Engine::GameObject::Create("Offline");
    popUp = object->AddComponent<OfflineEarningsPopUp>();
    popUp->Configure(600, 3);
    popUp->Close(false);
    Frame();
    EXPECT_FALSE(OfflineEarningsPopUp::IsShowing());
    EXPECT_EQ(bank.total, 48);
    Umbrella::ResetServiceSections();
}

// Supplies the registry tests' setup with a bank, and makes buttons that have already started.
class UpgradeButtons : public UpgradeRegistry {
protected:
    void SetUp() override
    {
        UpgradeRegistry::SetUp();
        Umbrella::InitialiseGameCoreUmbrella(&section);
    }
    // The umbrella holds the address of the section member, so it lets go here, while the fixture
    // still exists.
    void TearDown() override { Umbrella::ResetServiceSections(); }
    UpgradeButton& MakeButton(const std::string& type)
    {
        Engine::GameObject* object = Engine::GameObject::Create("Button " + type);
        UpgradeButton* button = object->AddComponent<UpgradeButton>();
        // The type comes before the frame, because the button looks up its upgrade by it when it
        // starts.
        button->SetType(type);
        Frame(); // starts
        return *button;
    }
    // Costs 100 at level 0 and 150 at level 1. An offer count of -1 means no video offer for
    // unaffordable starts, and a chance of 0 switches off the free upgrade after a purchase. When
    // capped, level 1 is the last.
    static UpgradeData Office(int unaffordableBeforeOffer, int freeChance, bool capped = false)
    {
        UpgradeData data = Linear(100, 50);
        data.m_cost.videoRewardAdLocation = "office_upgrade";
        data.m_cost.numberOfUpgradesUnaffordableBeforeFreeOffer = unaffordableBeforeOffer;
        data.m_cost.freeUpgradeAfterUpgradingChance = freeChance;
        data.m_freeUpgradeAfterUpgrading = freeChance > 0;
        data.m_levelCap = {.isCapped = capped, .cappedInternal = false, .maxLevel = 1};
        return data;
    }

    CountingBank bank;
    // Declared after the bank because its initialiser takes the bank's address; members are built
    // in order of declaration and destroyed in reverse.
    ZRGameCore::GameCoreAccess section{&bank, nullptr};
};

TEST_F(UpgradeButtons, TheVideoOfferComesOnTheNthUnaffordableStart)
{
    UpgradeManager& registry = *UpgradeManager::Instance();
    registry.Register("office", Office(3, 0), 0);
    registry.Register("never", Office(-1, 0), 0);
    Testing::RecordedAnalytics analytics;
    auto& offered = analytics.Hub().GetOpenOrJoinEvent<ZRAnalytics::Analytics::RewardAdOfferedSchema>();
    // The bank is empty, so 100 is out of reach at each start. A new button is made every time, so
    // the count of failed starts has to be kept outside the button.
    for (int start = 1; start <= 3; ++start) {
        EXPECT_EQ(MakeButton("office").GetCostType() == UpgradeButton::CostType::VIDEO, start == 3) << start;
        EXPECT_EQ(MakeButton("never").GetCostType(), UpgradeButton::CostType::MONEY);
        EXPECT_EQ(offered.GetOfferedCount(), start == 3 ? 1 : 0) << "the video form counts as an offered ad";
    }
}

TEST_F(UpgradeButtons, AMoneyPurchasePaysOnceTestsTheCapFirstAndMayOfferAFreeLevel)
{
    UpgradeManager& registry = *UpgradeManager::Instance();
    registry.Register("office", Office(-1, 100), 0);
    registry.Register("capped", Office(-1, 0, true), 1);
    bank.total = 120;
    UpgradeButton& office = MakeButton("office");
    // 120 - 100 = 20 left, and the level goes from 0 to 1.
    office.OnPressed();
    EXPECT_EQ(bank.total, 20);
    EXPECT_EQ(registry.GetLevel("office"), 1);
    EXPECT_EQ(office.GetCostType(), UpgradeButton::CostType::VIDEO); // 150 is out of reach, chance 100
    office.OnPressed(); // the video form asks for an ad, which is not there: nothing is taken
    EXPECT_EQ(bank.total, 20);

    // 1000 would easily cover the price of 150, so the cap is what stops this purchase. It has to
    // be tested before the bank is asked, or the money would be gone without a level gained.
    bank.total = 1000;
    UpgradeButton& capped = MakeButton("capped");
    capped.OnPressed();
    EXPECT_EQ(bank.total, 1000);
    EXPECT_EQ(registry.GetLevel("capped"), 1);
}

} // namespace
} // namespace ZRGameplay
