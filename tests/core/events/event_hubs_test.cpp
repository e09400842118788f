/*
 * Exercises static event hubs from several modules: subscribing an object with a member function
 * or with a lambda, raising through the Send functions, and unsubscribing. A Listener turns each
 * payload into a line of text, so one comparison checks delivery, order and arguments together.
 * The hubs are shared by the whole process, while the listeners are locals of the tests.
 */
#include "analytics/consent/gdpr_events.h"
#include "core/events/core_events.h"
#include "core/savedata/temporary_data_directory.h"
#include "monetisation/ads/ad_events.h"
#include "monetisation/market/market_events.h"
#include "server/server_events.h"
#include "services/gamecore/game_core_events.h"
#include "settings/game_settings_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Holds one method for each payload shape used here; they append to one list, so the order across
// different hubs is visible too.
struct Listener {
    std::vector<std::string> heard;
    void Shown(const std::string& location) { heard.push_back("shown " + location); }
    void Money(std::int64_t total, const std::string& currency, std::int64_t diff)
    {
        heard.push_back(std::to_string(total) + currency + std::to_string(diff));
    }
    void Updated() { heard.emplace_back("settings"); }
    void CanTrack(bool canTrack) { heard.push_back(canTrack ? "track" : "no track"); }
};

TEST(EventHubs, AListenerSubscribedTwiceRunsTwiceAndOneRemovalLeavesOne)
{
    using ZRAds::Ads::AdEvents;
    Listener listener;
    // A raise without a subscriber must be harmless, and it leaves no line in the final
    // comparison.
    AdEvents::SendAdShownEvent("nobody listens");
    AdEvents::AdShown.Subscribe(&listener, &Listener::Shown);
    AdEvents::AdShown.Subscribe(&listener, &Listener::Shown);
    AdEvents::SendAdShownEvent("level_end");
    // Takes away one of the two equal subscriptions, so "reward" is heard once where "level_end"
    // was heard twice.
    AdEvents::AdShown.Unsubscribe(&listener, &Listener::Shown);
    AdEvents::SendAdShownEvent("reward");
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"shown level_end", "shown level_end", "shown reward"}));
}

TEST(EventHubs, EachHubCarriesItsPayload)
{
    Listener listener;
    ZRGameCore::Events::GameCoreEvents::MoneyValueChanged.Subscribe(&listener, &Listener::Money);
    // With an empty currency the line is "120" + "" + "20", hence the "12020" expected below.
    ZRGameCore::Events::GameCoreEvents::SendMoneyValueChanged(120, "", 20);
    ZRGameSettings::GameSettingsEvents::GameSettingsUpdated.Subscribe(&listener, &Listener::Updated);
    ZRGameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    ZRGDPR::GDPREvents::GDPRCanTrackEvent.Subscribe(&listener, &Listener::CanTrack);
    ZRGDPR::GDPREvents::SendGDPRCanTrackEvent(false);
    ZRGDPR::GDPREvents::SendDelayedGDPRCanTrackEvent(true); // nobody takes the delayed one
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"12020", "settings", "no track"}));
}

TEST(EventHubs, TheMarketLogsOnlyTheRaisesSomeoneHears)
{
    Testing::TemporaryDataDirectory data;
    ZRMorva::MarketEvents::SendBankFetchedEvent();
    // Nobody has subscribed to BankFetched at this point, so the raise must leave no log line; the
    // same raise after the subscription must.
    EXPECT_FALSE(data.Logged("Event BankFetched sent"));
    int heard = 0;
    ZRMorva::MarketEvents::BankFetched.Subscribe(&heard, 0, [&heard] { ++heard; });
    ZRMorva::MarketEvents::SendBankFetchedEvent();
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(data.Logged("MESSAGE MARKET :: Event BankFetched sent"));
}

} // namespace
