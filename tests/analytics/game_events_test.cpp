// Plays two cases online against the in-process back end and reads what it received, and what the attribution
// stand-in was told.

#include "analytics/received_events.h"
#include "game/flow/play_fixture.h"

#include "platform/attribution.h"
#include "standins/attribution/attribution_standin.h"
#include "standins/backend/local_backend.h"
#include "support/folders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

class GameEvents : public Testing::PlayCase {
protected:
    void SetUp() override
    {
        m_offline = false;
        PlayCase::SetUp();
    }

    std::vector<nlohmann::json> Received() { return Testing::ReceivedEvents(m_data / "backend"); }
};

TEST_F(GameEvents, ANormalGameReachesTheBackEndWithStandardKeysAndNoValidationErrors)
{
    OpenFirstCase();
    for (int played = 0; played < 2; ++played) {
        if (played > 0) {
            NextCase();
        }
        WinCase();
        // The progress reward fills and hands back to the office.
        ASSERT_TRUE(WaitFor("StartScreen/Safe/Play")) << "case " << played << " did not end in the office";
    }
    DeclineOffers();
    // The attribution stand-in lives with the game.
    std::vector<std::string> attributed;
    auto* attribution = dynamic_cast<Standins::AttributionStandIn*>(Platform::GetAttribution());
    ASSERT_NE(attribution, nullptr);
    for (const Standins::AttributionStandIn::Sent& sent : attribution->m_events) {
        attributed.push_back(sent.name);
    }
    // A pause ends the session and sends what is held.
    m_host->SetFocus(false);
    m_host->Step(1);
    DestroyScenes();
    m_host.reset();

    std::map<std::string, std::vector<nlohmann::json>> byName;
    for (const nlohmann::json& event : Received()) {
        byName[event.value("event_info_type", "")].push_back(event);
        for (const char* key :
             {"event_info_created", "event_info_submitted", "event_info_timezone_offset", "game_session_id",
              "app_session_id", "game_device_version", "ostrel_sdk_version", "game_info_id", "game_player_id",
              "app_install_id", "game_device_platform", "game_vendor_id"}) {
            EXPECT_TRUE(event.contains(key)) << key << " missing in " << event.dump();
        }
        EXPECT_FALSE(event.value("game_player_id", "").empty()) << event.dump();
    }
    std::string names;
    for (const auto& [name, events] : byName) {
        names += name + " ";
    }
    EXPECT_EQ(byName.count("event_info_error"), 0u)
        << "a value did not fit its definition: " << byName["event_info_error"].front().dump();
    for (const char* name :
         {"player_install", "player_created", "app_session", "game_loaded", "game_settings_received",
          "game_level_progress", "game_over_stats", "bank_transaction", "game_item", "game_appsflyer_start_called"}) {
        EXPECT_EQ(byName.count(name), 1u) << name << " never arrived; arrived: " << names;
    }
    EXPECT_EQ(byName["player_created"].size(), 1u) << "the player is created once";

    // Each case starts and completes, level by level, with its attempt and timing.
    std::multiset<std::string> progress;
    for (const nlohmann::json& event : byName["game_level_progress"]) {
        progress.insert(event.value("game_stage_context", "") + std::to_string(event.value("game_level_value", -1)));
        if (event.value("game_stage_context", "") == "complete") {
            EXPECT_TRUE(event.contains("app_play_time") && event.contains("app_frame_rate")) << event.dump();
        }
    }
    for (const char* step : {"start0", "complete0", "start1", "complete1"}) {
        EXPECT_EQ(progress.count(step), 1u) << step << " in " << nlohmann::json(byName["game_level_progress"]).dump();
    }
    // Each reward paid into the bank is reported with the new balance.
    bool earned = false;
    for (const nlohmann::json& event : byName["bank_transaction"]) {
        earned = earned || (event.value("game_currency_type", "") == "currency_earned" &&
                            event.value("app_action_value", 0) > 0 && event.value("game_currency_balance", 0) > 0);
    }
    EXPECT_TRUE(earned) << nlohmann::json(byName["bank_transaction"]).dump();
    EXPECT_TRUE(byName["game_loaded"].front().value("game_settings_received", false));

    // The attribution events the settings switch on for a level reach the SDK.
    for (const char* name : {"af_level_achieved", "af_level1_completed", "af_level2_completed"}) {
        EXPECT_NE(std::find(attributed.begin(), attributed.end(), name), attributed.end())
            << name << " was not sent to attribution; sent: " << nlohmann::json(attributed).dump();
    }
}

} // namespace
