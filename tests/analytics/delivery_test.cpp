// Runs the real quillo-drive program twice on one data folder, offline and then online, and reads what its
// in-process back end kept.

#include "analytics/received_events.h"
#include "standins/backend/local_backend.h"
#include "support/drive_program.h"
#include "support/folders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The static is computed once, so every caller in this process gets the same path; process 4321
// would use quillo-analytics-4321. The process id keeps test programs that run at the same time
// apart.
const std::filesystem::path& Folder()
{
    static const auto s_folder =
        std::filesystem::temp_directory_path() / ("quillo-analytics-" + std::to_string(::getpid()));
    return s_folder;
}

// Each call uses the same data folder, so a second call acts as a restart that finds what the
// first one left. RunDrive takes the options before the commands, the reverse of the order here.
Testing::DriveRun Drive(const std::string& commands, const std::string& options)
{
    return Testing::RunDrive(Folder() / "data", options, commands);
}

/// What the program's own back end received, read with the same identity and store once the program has gone.
std::vector<nlohmann::json> Received()
{
    return Testing::ReceivedEvents(Folder() / "data" / "backend");
}

class DeliveryTest : public testing::Test {
protected:
    // Both tests share one folder path, so it is removed after each; remove_all does not fail when
    // the folder is absent.
    void TearDown() override { std::filesystem::remove_all(Folder()); }
};

TEST_F(DeliveryTest, EventsOfAnOfflineRunArriveAfterARestartOnlineWithTheirStandardKeys)
{
    const Testing::DriveRun offline = Drive("step 3\nfocus off\nfocus on\nstep 1\nquit\n", "--offline");
    ASSERT_EQ(offline.status, 0) << offline.errors;
    EXPECT_TRUE(Received().empty()) << "nothing leaves an offline device";

    const Testing::DriveRun online = Drive("step 3\nfocus off\nstep 1\nfocus on\nstep 3\nquit\n", "");
    ASSERT_EQ(online.status, 0) << online.errors;
    const std::vector<nlohmann::json> events = Received();
    std::vector<std::string> names;
    for (const nlohmann::json& event : events) {
        // The empty default keeps an event without a type in the list instead of throwing.
        names.push_back(event.value("event_info_type", ""));
        for (const char* key :
             {"event_info_created", "event_info_created_ntp", "event_info_submitted", "event_info_timezone_offset",
              "game_session_id", "app_session_id", "game_device_version", "ostrel_sdk_version", "game_info_id",
              "game_player_id", "app_install_id", "game_device_platform", "game_vendor_id"}) {
            EXPECT_TRUE(event.contains(key)) << key << " missing in " << event.dump();
        }
        EXPECT_EQ(event.value("game_info_id", ""), "quillo");
        EXPECT_TRUE(event["event_info_created_ntp"].is_number()) << event.dump();
    }
    // The install event was made by the offline run only; the offline run's two sessions came too.
    EXPECT_EQ(std::count(names.begin(), names.end(), "player_install"), 1) << nlohmann::json(names).dump();
    // Losing and regaining focus splits each run into two sessions, so two from the offline run
    // and two from the online run make at least 4.
    EXPECT_GE(std::count(names.begin(), names.end(), "app_session"), 4) << nlohmann::json(names).dump();
    EXPECT_EQ(std::count(names.begin(), names.end(), "event_info_error"), 0) << nlohmann::json(names).dump();
}

/// The paths of the items that a "look" answer lists.
std::vector<std::string> LookedAt(const nlohmann::json& look)
{
    std::vector<std::string> paths;
    for (const nlohmann::json& item : look["items"]) {
        paths.push_back(item["path"]);
    }
    return paths;
}

TEST_F(DeliveryTest, AnEuPlayerIsAskedForConsentAndTheAnswerIsSent)
{
    // An output stream does not create directories, so the folder has to exist before the file is
    // opened.
    std::filesystem::create_directories(Folder());
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program reads it.
    std::ofstream(Folder() / "eu.json") << R"({"device": {"region": "DE"}})";
    const std::string options = "--config " + (Folder() / "eu.json").string();
    // The second answer is the look after the first start.
    const auto formShown = [](const Testing::DriveRun& run) {
        // Answers are counted from zero and "step 11" gives the first, so both runs must keep
        // "look" as their second command. With fewer than two answers, at() throws instead of
        // reading past the end.
        const std::vector<std::string> paths = LookedAt(run.answers.at(1));
        return std::find(paths.begin(), paths.end(), "ConsentForm/Panel/Agree") != paths.end();
    };
    // The tap has to land on the Agree button, so its coordinates depend on the form's layout.
    // Losing focus afterwards ends the session and sends the events still held, without which the
    // pop-up event might not be in the store yet.
    const Testing::DriveRun asked = Drive("step 11\nlook\ntap 370 680\nstep 3\nfocus off\nstep 1\nquit\n", options);
    ASSERT_EQ(asked.status, 0) << asked.errors;
    EXPECT_TRUE(formShown(asked)) << "an EU player is asked";
    const std::vector<nlohmann::json> events = Received();
    // All three values must match in one event; a pop-up of another type or with another answer
    // does not count.
    const bool sent = std::any_of(events.begin(), events.end(), [](const nlohmann::json& event) {
        return event.value("event_info_type", "") == "player_popup" &&
               event.value("app_action_type", "") == "PopUpGoogleGDPR" &&
               event.value("app_action_context", "") == "Agree";
    });
    EXPECT_TRUE(sent) << "the answer reaches the back end as the form's pop-up event";

    // Clears the saved answer and the back end's store, so the next run is a first start again and
    // a missing form cannot be due to the earlier consent. The empty options also leave out
    // eu.json, and with it the DE region.
    std::filesystem::remove_all(Folder() / "data");
    const Testing::DriveRun outside = Drive("step 11\nlook\nquit\n", "");
    ASSERT_EQ(outside.status, 0) << outside.errors;
    EXPECT_FALSE(formShown(outside)) << "a device outside the EU is not asked";
}

} // namespace
