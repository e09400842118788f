// The real program's start-up, online against the back end that runs inside it.

#include "desktop/host.h"

#include "core/facade/game_settings_access.h"
#include "core/facade/morva_server_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "server/auth_token_manager.h"
#include "server/server.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

namespace {

/// What the program holds of the player, the token and the settings.
struct StartState {
    std::string player;
    bool token = false;
    bool settings = false;
};

StartState ReadState()
{
    StartState state;
    if (ZRCore::MorvaServerAccess* server = ZRCore::Umbrella::MorvaServer()) {
        state.player = server->GetPlayerID();
        state.token = !server->GetServer().GetAuthTokenManager().GetAccessToken().empty();
    }
    if (ZRCore::MorvaGameSettingsAccess* settings = ZRCore::Umbrella::MorvaGameSettings()) {
        state.settings = settings->HasRemoteSettings();
    }
    return state;
}

/// Starts the program as `quillo-drive` does, runs it for `seconds` simulated seconds and quits it, in a child
/// process: a start owns the process, as the program does.
StartState RunStart(const std::filesystem::path& data, double seconds)
{
    int channel[2];
    if (::pipe(channel) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (std::getenv("QUILLO_TEST_LOG")) {
            ZRCore::Debugging::Debugger::SetSink(
                [](std::string_view line) { std::fprintf(stderr, "%.*s\n", int(line.size()), line.data()); });
        }
        Desktop::Options options;
        options.dataDirectory = data;
        int exitCode = 0;
        std::string report = "not started";
        if (std::unique_ptr<Desktop::Host> host = Desktop::Host::Start(options, true, exitCode)) {
            host->Step(seconds);
            const StartState state = ReadState();
            report = fmt::format("{}\n{}\n{}", state.player, int(state.token), int(state.settings));
        }
        const bool written = ::write(channel[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
        std::_Exit(written ? 0 : 1);
    }
    ::close(channel[1]);
    std::string report;
    char buffer[256];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
        report.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the start ended badly: " << report;
    std::istringstream lines(report);
    StartState state;
    int token = 0;
    int settings = 0;
    std::getline(lines, state.player);
    lines >> token >> settings;
    EXPECT_TRUE(lines) << "the start reported: " << report;
    state.token = token != 0;
    state.settings = settings != 0;
    return state;
}

class OnlineStart : public testing::Test {
protected:
    void SetUp() override
    {
        m_data = std::filesystem::temp_directory_path() / ("quillo-online-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_data);
    }
    void TearDown() override { std::filesystem::remove_all(m_data); }

    std::filesystem::path m_data;
};

// The logo shows for 2 s: a first start creates the player, takes a token and has the settings over HTTPS by then,
// and the next start on the same data directory is the same player.
TEST_F(OnlineStart, FirstStartHasTokenAndSettingsBeforeTheLogoEndsAndTheNextIsTheSamePlayer)
{
    const StartState first = RunStart(m_data, 1.9);
    EXPECT_FALSE(first.player.empty()) << "no player was created";
    EXPECT_TRUE(first.token) << "no token arrived";
    EXPECT_TRUE(first.settings) << "the settings did not come";

    const StartState second = RunStart(m_data, 1.9);
    EXPECT_EQ(second.player, first.player);
    EXPECT_TRUE(second.token) << "the returning player has no token";
}

} // namespace
