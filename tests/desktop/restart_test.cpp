// What the running game keeps across a restart: the player's settings switches, and core requests that could not
// leave. Each run of the game is a child process of its own on one data directory, as a restart is; and a second run
// in the same process starts as the first did.

#include "analytics/received_events.h"
#include "desktop/pop_up_watch.h"
#include "game/flow/play_fixture.h"

#include "core/facade/audio_access.h"
#include "core/facade/core_access.h"
#include "core/facade/haptics_access.h"
#include "core/facade/umbrella.h"
#include "engine/scene/world.h"
#include "engine/tasks/task.h"
#include "game/flow/money.h"
#include "game/levels/level_manager.h"
#include "platform/configuration.h"
#include "services/corerequests/core_request.h"
#include "services/corerequests/core_requests_cache.h"
#include "services/haptics/haptics_manager.h"
#include "services/ui/ui_animator.h"
#include "support/child_process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class Restart : public Testing::PlayCase {
protected:
    // Nothing starts here: each run of the game happens in a child.
    void SetUp() override
    {
        m_data = std::filesystem::temp_directory_path() / ("quillo-play-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_data);
    }

    /// The player leaves the game as a phone does: focus goes, then the program.
    void Leave()
    {
        m_host->SetFocus(false);
        m_host->Step(0.5);
        DestroyScenes();
        m_host.reset();
    }
    /// The three switches as the services hold them, and as the settings pop-up shows them.
    nlohmann::json Switches()
    {
        ZRCore::AudioAccess* audio = ZRCore::Umbrella::Audio();
        ZRCore::HapticsAccess* haptics = ZRCore::Umbrella::Haptics();
        nlohmann::json held = {{"sound", audio != nullptr && audio->GetSFXEnabled()},
                               {"music", audio != nullptr && audio->GetMusicEnabled()},
                               {"snapshot", audio != nullptr ? audio->GetManager().GetCurrentSnapshot() : ""},
                               {"haptics", haptics != nullptr && haptics->GetEnabled()},
                               {"hapticsSupported", haptics != nullptr && haptics->GetSupported()}};
        Engine::GameObject* popUp = Testing::FindLiveObject("PopUp-Settings");
        for (const char* name : {"Sound", "Music", "Haptics"}) {
            Engine::GameObject* toggle =
                popUp != nullptr ? popUp->Find(std::string("Panel/") + name + "/Toggle") : nullptr;
            auto* animator = toggle != nullptr ? toggle->GetComponent<ZRCore::UI::UIAnimator>() : nullptr;
            held["shown"][name] =
                animator != nullptr && toggle->IsActiveInHierarchy() ? animator->GetCurrentAnim() : "";
        }
        return held;
    }
    void OpenSettings()
    {
        // A returning player may meet the subscription offer first; its close button is pressed through its label.
        m_host->Step(1);
        if (Shows("PopUp-Subscription/Panel/Close")) {
            Tap("PopUp-Subscription/Panel/Close");
        }
        DeclineOffers();
        Tap("StartScreen/Safe/SettingsButton");
        m_host->Step(0.6);
    }
};

TEST_F(Restart, TheSettingsSwitchesOutlastARestart)
{
    const nlohmann::json before = nlohmann::json::parse(Testing::RunInChild([this] {
        Start({540, 960});
        OpenFirstCase();
        WinCase();
        EXPECT_TRUE(WaitFor("StartScreen/Safe/Play"));
        OpenSettings();
        for (const char* name : {"Sound", "Music", "Haptics"}) {
            if (Shows(std::string("PopUp-Settings/Panel/") + name + "/Toggle")) {
                Tap(std::string("PopUp-Settings/Panel/") + name + "/Toggle");
                m_host->Step(0.5);
            }
        }
        const nlohmann::json switches = Switches();
        Tap("PopUp-Settings/Panel/Close");
        m_host->Step(0.5);
        Leave();
        return switches.dump();
    }));
    ASSERT_TRUE(before.is_object());
    EXPECT_FALSE(before["sound"].get<bool>());
    EXPECT_FALSE(before["music"].get<bool>());
    EXPECT_EQ(before["snapshot"], "None");
    EXPECT_EQ(before["shown"]["Sound"], "SlideOff");
    EXPECT_EQ(before["shown"]["Music"], "SlideOff");
    ASSERT_TRUE(before["hapticsSupported"].get<bool>()) << "the device offers no haptics switch";
    EXPECT_FALSE(before["haptics"].get<bool>());
    EXPECT_EQ(before["shown"]["Haptics"], "SlideOff");

    const nlohmann::json after = nlohmann::json::parse(Testing::RunInChild([this] {
        Launch();
        EXPECT_TRUE(WaitFor("StartScreen/Safe/Play"));
        OpenSettings();
        const nlohmann::json switches = Switches();
        Leave();
        return switches.dump();
    }));
    ASSERT_TRUE(after.is_object());
    EXPECT_FALSE(after["sound"].get<bool>());
    EXPECT_FALSE(after["music"].get<bool>());
    EXPECT_FALSE(after["haptics"].get<bool>());
    EXPECT_EQ(after["snapshot"], "None") << "the restarted mixer lets the switched-off sounds through";
    for (const char* name : {"Sound", "Music", "Haptics"}) {
        EXPECT_EQ(after["shown"][name], "Off") << name;
    }
}

/// The requests waiting in the game's offline file of core requests.
std::vector<std::string> StoredAddresses(const std::filesystem::path& data)
{
    std::vector<std::string> addresses;
    for (const ZRCore::CoreRequests::CoreRequest& request :
         ZRCore::CoreRequests::CoreRequestsCache(data / ZRCore::CoreRequests::CoreRequestsCache::FILE_NAME).Read()) {
        addresses.push_back(request.GetAuthURLPrefix() + (request.postData.empty() ? "" : " " + request.postData));
    }
    return addresses;
}

int CountMarked(const std::vector<nlohmann::json>& events, const std::string& marker)
{
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const nlohmann::json& event) {
        return event.value("proof_marker", "") == marker;
    }));
}

TEST_F(Restart, ACoreRequestQueuedOfflineIsDeliveredAfterARestartOnline)
{
    const std::string marker = "offline-" + std::to_string(::getpid());
    Testing::RunInChild([this, &marker] {
        m_offline = true;
        Start({540, 960});
        // An analytics batch of one event, handed to the core queue while there is no network.
        const nlohmann::json event = {{"event_info_type", "proof_of_delivery"}, {"proof_marker", marker}};
        ZRCore::Umbrella::Core()->AddNewCoreServerRequest(ZRCore::CoreRequests::CoreRequest(
            ZRCore::CoreRequests::RequestMethod::POST, "", Platform::Configuration::GetString("hosts.analytics"),
            event.dump(), std::nullopt,
            {ZRCore::CoreRequests::CoreRequestHeader(ZRCore::CoreRequests::RequestHeader::CONTENT_TYPE,
                                                     "application/json")},
            nullptr, nullptr, true));
        m_host->Step(3);
        Leave();
        return std::string();
    });
    const std::vector<std::string> stored = StoredAddresses(m_data);
    EXPECT_TRUE(std::any_of(stored.begin(), stored.end(), [](const std::string& address) {
        return address.ends_with("/get_country");
    })) << "the game's own country request waits too";
    EXPECT_TRUE(std::any_of(stored.begin(), stored.end(),
                            [&](const std::string& address) { return address.find(marker) != std::string::npos; }));
    EXPECT_EQ(CountMarked(Testing::ReceivedEvents(m_data / "backend"), marker), 0) << "it left an offline device";

    Testing::RunInChild([this] {
        m_offline = false;
        Launch();
        m_host->Step(3);
        Leave();
        return std::string();
    });
    EXPECT_EQ(CountMarked(Testing::ReceivedEvents(m_data / "backend"), marker), 1);
    const std::vector<std::string> left = StoredAddresses(m_data);
    EXPECT_TRUE(std::none_of(left.begin(), left.end(), [&](const std::string& address) {
        return address.find(marker) != std::string::npos;
    })) << "a delivered request is still kept";
}

/// What a player sees, path by path.
std::vector<std::string> Paths(const std::vector<Desktop::LookItem>& items)
{
    std::vector<std::string> paths;
    paths.reserve(items.size());
    for (const Desktop::LookItem& item : items) {
        paths.push_back(item.path);
    }
    return paths;
}

TEST_F(Restart, AGameStartedAgainInTheSameProcessBeginsAsTheFirstDid)
{
    // Online, so that the back end, the web and the services of the first run all have to let go of it.
    m_offline = false;
    Start({540, 960});
    const std::vector<std::string> firstScreen = Paths(m_host->Look());
    const int firstObjects = Engine::World::ObjectCount();
    OpenFirstCase();
    Statements();
    ArrestTheOneInFront();
    EXPECT_TRUE(Shows("Failure/Stamp/Text")) << "the first suspect of the first case is innocent";
    Leave();
    EXPECT_EQ(Engine::World::ObjectCount(), 0);
    EXPECT_EQ(Engine::Tasks::RunningCount(), 0);

    // A new device in the same process: a new player, the same first screen, and a first case that plays and pays.
    Start({540, 960});
    EXPECT_EQ(Paths(m_host->Look()), firstScreen);
    EXPECT_EQ(Engine::World::ObjectCount(), firstObjects);
    EXPECT_GT(m_host->Stats().triangles, 0) << "the new window draws";
    OpenFirstCase();
    ASSERT_NE(Game::LevelManager::Instance()->GetCurrentLevel(), nullptr);
    EXPECT_EQ(Game::LevelManager::Instance()->GetCurrentLevel()->GetId(), "J01");
    Statements();
    SwipeOneAlong();
    ArrestTheOneInFront();
    ASSERT_TRUE(Shows("Success/Stamp"));
    EXPECT_EQ(Game::Money::GetPending(), 100);
    Leave();
}

} // namespace
