// The real program's start-up, online against the back end that runs inside it, and offline on its packaged cache.

#include "desktop/host.h"

#include "core/facade/game_settings_access.h"
#include "core/facade/morva_server_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "server/auth_token_manager.h"
#include "server/level_requests.h"
#include "server/response_object_handler.h"
#include "server/server.h"
#include "settings/game_settings_events.h"
#include "settings/morva_game_settings.h"
#include "support/child_process.h"
#include "support/folders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double FRAME = 1.0 / 60;

/// Keeps what the level catalogue answers, as the game's own loader reads it.
struct LevelCatalogue final : GameRequests::LevelServer::IDelegate {
    void GetLevelsSuccess(const ZRServer::Requests::Answer& response) override
    {
        ++answers;
        ids.clear();
        const auto order = response ? response->GetHelperObject<GameRequests::LevelOrder>() : nullptr;
        if (order && order->orderedLevelIDs) {
            for (const std::string& id : *order->orderedLevelIDs) {
                if (const auto level = response->GetHit<GameRequests::Level>(id)) {
                    ids.push_back(level->client_id);
                }
            }
        }
    }
    void GetLevelsFail(const ZRCore::Json::Table&) override { ++failures; }

    int answers = 0;
    int failures = 0;
    std::vector<std::string> ids;
};

/// The packaged cases, in the order of the case folder.
std::vector<std::string> PackagedCases()
{
    std::vector<std::string> ids;
    for (const auto& entry : std::filesystem::directory_iterator(Testing::BuildDirectory() / "assets" / "LevelData")) {
        ids.push_back(entry.path().stem().string());
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

/// The program started as `quillo-drive` starts it, on the simulated clock.
std::unique_ptr<Desktop::Host> Launch(const std::filesystem::path& data, bool offline)
{
    if (std::getenv("QUILLO_TEST_LOG")) {
        ZRCore::Debugging::Debugger::SetSink(
            [](std::string_view line) { std::fprintf(stderr, "%.*s\n", int(line.size()), line.data()); });
    }
    Desktop::Options options;
    options.dataDirectory = data;
    options.offline = offline;
    int exitCode = 0;
    return Desktop::Host::Start(options, true, exitCode);
}

std::string PlayerId()
{
    ZRCore::MorvaServerAccess* server = ZRCore::Umbrella::MorvaServer();
    return server != nullptr ? server->GetPlayerID() : "";
}

bool HoldsToken()
{
    ZRCore::MorvaServerAccess* server = ZRCore::Umbrella::MorvaServer();
    return server != nullptr && !server->GetServer().GetAuthTokenManager().GetAccessToken().empty();
}

/// Asks for the levels as the game does, with a catalogue of the test's own, and runs until it has an answer.
nlohmann::json FetchLevels(Desktop::Host& host)
{
    LevelCatalogue catalogue;
    GameRequests::LevelServer(&catalogue).GetLevels();
    for (int frame = 0; frame < 300 && catalogue.answers == 0; ++frame) {
        host.Step(FRAME);
    }
    return {{"answers", catalogue.answers}, {"failures", catalogue.failures}, {"ids", catalogue.ids}};
}

/// A start on `data`: the simulated second at which the player, the token and a fresh settings document were first
/// held (-1 for never within `seconds`), what the program then says of them, and the levels a test's own
/// `LevelServer` receives.
nlohmann::json Start(const std::filesystem::path& data, bool offline, double seconds)
{
    nlohmann::json report;
    int freshSettings = 0;
    ZRGameSettings::GameSettingsEvents::GameSettingsUpdated.Subscribe(&report, 0,
                                                                      [&freshSettings] { ++freshSettings; });
    const auto began = std::chrono::steady_clock::now();
    std::unique_ptr<Desktop::Host> host = Launch(data, offline);
    if (!host) {
        ADD_FAILURE() << "the program did not start";
        return report;
    }
    report["player"] = report["token"] = report["settings"] = -1.0;
    for (int frame = 1; frame <= static_cast<int>(seconds / FRAME); ++frame) {
        host->Step(FRAME);
        const double now = frame * FRAME;
        if (report["player"] < 0 && !PlayerId().empty()) {
            report["player"] = now;
        }
        if (report["token"] < 0 && HoldsToken()) {
            report["token"] = now;
        }
        if (report["settings"] < 0 && freshSettings > 0) {
            report["settings"] = now;
        }
    }
    report["realSeconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    report["playerId"] = PlayerId();
    ZRCore::GameSettingsAccess* settings = ZRCore::Umbrella::GameSettings();
    report["remoteSettings"] = settings != nullptr && settings->HasRemoteSettings();
    report["view"] = settings != nullptr && settings->GetGameSettings() != nullptr;
    const auto document = ZRCore::Umbrella::MorvaGameSettings()->GetMorvaGameSettings();
    report["documentUpdatedOn"] = document ? document->updatedOn : -1;
    report["brushSize"] = document && document->gameplaySettings ? document->gameplaySettings->gpuDrawingBrushSize : 0;
    if (ZRCore::MorvaServerAccess* server = ZRCore::Umbrella::MorvaServer()) {
        report["baseUri"] = server->GetServer().GetBaseURI();
    }
    report["levels"] = FetchLevels(*host);
    ZRGameSettings::GameSettingsEvents::GameSettingsUpdated.Unsubscribe(&report, 0);
    return report;
}

class OnlineStart : public testing::Test {
protected:
    void SetUp() override
    {
        m_data = std::filesystem::temp_directory_path() / ("quillo-online-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_data);
    }
    void TearDown() override { std::filesystem::remove_all(m_data); }

    nlohmann::json StartInChild(bool offline, double seconds)
    {
        const std::string report = Testing::RunInChild([&] { return Start(m_data, offline, seconds).dump(); });
        return nlohmann::json::parse(report, nullptr, false);
    }

    std::filesystem::path m_data;
};

// The logo shows for 2 s: a first start creates the player, takes a token and has fresh settings over HTTPS by
// then; a test's own level request receives every packaged case; the next start is the same player.
TEST_F(OnlineStart, FirstStartHasPlayerTokenSettingsAndLevelsBeforeTheLogoEndsAndTheNextIsTheSamePlayer)
{
    const nlohmann::json first = StartInChild(false, 2.0);
    ASSERT_TRUE(first.is_object());
    std::printf("first start: player at %.3f s, token at %.3f s, settings at %.3f s (%.2f s of real time)\n",
                first["player"].get<double>(), first["token"].get<double>(), first["settings"].get<double>(),
                first["realSeconds"].get<double>());
    for (const char* held : {"player", "token", "settings"}) {
        EXPECT_GT(first[held].get<double>(), 0) << held << " was not held within the logo's 2 s";
    }
    EXPECT_LE(first["player"].get<double>(), first["token"].get<double>()) << "a token is taken for a player";
    EXPECT_TRUE(first["remoteSettings"].get<bool>());
    EXPECT_GT(first["documentUpdatedOn"].get<std::int64_t>(), 1) << "the served document replaced the packaged one";
    EXPECT_TRUE(first["baseUri"].get<std::string>().starts_with("https://")) << first["baseUri"];
    EXPECT_GE(first["levels"]["answers"].get<int>(), 1);
    EXPECT_EQ(first["levels"]["ids"].get<std::vector<std::string>>(), PackagedCases());

    const nlohmann::json second = StartInChild(false, 2.0);
    ASSERT_TRUE(second.is_object());
    EXPECT_EQ(second["playerId"], first["playerId"]);
    EXPECT_GT(second["token"].get<double>(), 0) << "the returning player has no token";
}

// With no network no player exists, and the game lives on the cache packaged with it: settings and levels both.
TEST_F(OnlineStart, AnOfflineFirstStartHasSettingsAndLevelsFromThePackagedCache)
{
    const nlohmann::json start = StartInChild(true, 3.0);
    ASSERT_TRUE(start.is_object());
    EXPECT_EQ(start["playerId"], "");
    EXPECT_LT(start["token"].get<double>(), 0);
    EXPECT_LT(start["settings"].get<double>(), 0) << "no fresh document can come";
    EXPECT_TRUE(start["view"].get<bool>());
    EXPECT_EQ(start["documentUpdatedOn"].get<std::int64_t>(), 1) << "the packaged document, dated older";
    EXPECT_GT(start["brushSize"].get<float>(), 0) << "the packaged settings are authored, not defaults";
    EXPECT_EQ(start["levels"]["answers"].get<int>(), 1);

    EXPECT_EQ(start["levels"]["ids"].get<std::vector<std::string>>(), PackagedCases());
}

} // namespace
