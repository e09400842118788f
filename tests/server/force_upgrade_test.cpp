// The real program against the stand-in back end on its own, told to refuse this version of the game.

#include "desktop/host.h"
#include "engine/net/url_opener.h"
#include "support/drive_program.h"
#include "support/folders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

/// quillo-backend on its own, answering 426 to every request; stopped when the test ends.
class RefusingBackend final {
public:
    // Nothing is thrown when the start fails: m_pid then stays 0, so a test must check Running()
    // before it relies on the server.
    explicit RefusingBackend(const std::filesystem::path& folder) : m_config(folder / "config.json")
    {
        const std::string program = (Testing::BuildDirectory() / "bin/quillo-backend").string();
        // A fixed port may be taken by someone else, so a few are tried.
        for (int attempt = 0; attempt < 3 && m_pid <= 0; ++attempt) {
            // The base lies between 20000 and 31999 and depends on the process id, which keeps
            // parallel runs apart as a rule. With pid 5000 the three attempts use 27000, 27997 and
            // 28994.
            const std::string base = std::to_string(20000 + (::getpid() * 11 + attempt * 997) % 12000);
            std::vector<std::string> arguments = {program,        "--data-dir",     (folder / "backend").string(),
                                                  "--config-out", m_config,         "--port-base",
                                                  base,           "--fault-status", "/=426"};
            // posix_spawn takes writable char pointers. These point into the strings of
            // `arguments`, which must therefore stay unchanged until the spawn is done.
            std::vector<char*> argv;
            argv.reserve(arguments.size() + 1);
            for (std::string& argument : arguments) {
                argv.push_back(argument.data());
            }
            // The null pointer marks the end of the argument list; the reserve above counts it.
            argv.push_back(nullptr);
            int pipe[2];
            if (::pipe(pipe) != 0) {
                return;
            }
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            // Both output streams of the child go into the pipe, so an error message ends the wait
            // below just as the expected line does.
            posix_spawn_file_actions_adddup2(&actions, pipe[1], 1);
            posix_spawn_file_actions_adddup2(&actions, pipe[1], 2);
            posix_spawn_file_actions_addclose(&actions, pipe[0]);
            pid_t pid = 0;
            const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
            // Once the child has its copy, the parent's write end has to be closed. Otherwise a
            // child that dies early would not show up as end of file, and the read loop would sit
            // out its whole time limit.
            posix_spawn_file_actions_destroy(&actions);
            ::close(pipe[1]);
            if (spawned != 0) {
                ::close(pipe[0]);
                return;
            }
            std::string line;
            char c = 0;
            pollfd waiting{pipe[0], POLLIN, 0};
            // Reads byte by byte up to the first line break. The ten seconds apply to each wait
            // for a byte, not to the whole line; a timeout, an error or end of file also ends the
            // loop.
            while (::poll(&waiting, 1, 10'000) == 1 && ::read(pipe[0], &c, 1) == 1 && c != '\n') {
                line += c;
            }
            ::close(pipe[0]);
            // This text in the first line is the sign of a successful start. With any other line,
            // or none, the child is ended and reaped before the next attempt tries another base.
            if (line.find("configuration in") != std::string::npos) {
                m_pid = pid;
            } else {
                ::kill(pid, SIGTERM);
                ::waitpid(pid, nullptr, 0);
            }
        }
    }
    ~RefusingBackend()
    {
        // The check matters: kill with pid 0 would signal the whole process group of the test.
        // Waiting afterwards reaps the child, so it no longer uses its folder when the test
        // deletes it.
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    bool Running() const { return m_pid > 0; }
    std::string Config() const { return m_config.string(); }

private:
    std::filesystem::path m_config;
    pid_t m_pid = 0;
};

/// Each `look` of a run of quillo-drive, as path to text.
std::vector<std::map<std::string, std::string>> Looks(const std::filesystem::path& folder, const std::string& config,
                                                      const std::string& commands)
{
    // The result is checked with EXPECT because a gtest ASSERT cannot be used in a function that
    // returns a value; the answers gathered so far are still handed back.
    const Testing::DriveRun run = Testing::RunDrive(folder / "game", "--config " + config, commands);
    EXPECT_EQ(run.status, 0) << run.errors;
    std::vector<std::map<std::string, std::string>> looks;
    for (const nlohmann::json& answer : run.answers) {
        // Answers to other commands carry no items and are passed over, so the result holds one
        // map for each look, in the order of the commands.
        if (answer.is_object() && answer.contains("items")) {
            auto& shown = looks.emplace_back();
            for (const auto& item : answer["items"]) {
                shown[item["path"].get<std::string>()] = item["text"].get<std::string>();
            }
        }
    }
    return looks;
}

TEST(ForceUpgrade, ARefusedVersionGetsThePopUpWhichStaysOverTheGame)
{
    const std::filesystem::path folder = Testing::MakeTemporaryFolder("quillo-force-upgrade");
    {
        // The inner block ends the back end before its folder is removed.
        RefusingBackend backend(folder);
        ASSERT_TRUE(backend.Running());
        // The first boot waits 10 s for the settings that never come; then Back and a tap where the officer
        // choice stands must not get past the pop-up.
        const auto looks = Looks(folder, backend.Config(), "step 15\nlook\nback\ntap 150 646\nstep 1\nlook\nquit\n");
        // Must stop the test on failure, since looks[1] is read further down.
        ASSERT_EQ(looks.size(), 2u);
        // It goes under whichever shared canvas stands when the refusal comes: the boot one or the main scene's.
        for (const auto& shown : looks) {
            // Collecting into vectors lets one comparison catch both a missing pop-up and pop-ups
            // under two canvases.
            std::vector<std::string> titles, buttons;
            for (const auto& [path, text] : shown) {
                if (path.ends_with("/PopUp-ForceUpgrade/Panel/Title")) {
                    titles.push_back(text);
                } else if (path.ends_with("/PopUp-ForceUpgrade/Panel/Button/Label")) {
                    buttons.push_back(text);
                }
            }
            EXPECT_EQ(titles, std::vector<std::string>{"Time for an update!"}) << "one pop-up, however many refusals";
            EXPECT_EQ(buttons, std::vector<std::string>{"Update"});
        }
        // The second look comes after Back and the tap, so the choice screen still being there
        // shows that neither got through.
        EXPECT_TRUE(looks[1].contains("UICanvas/ChooseGenderScreen/Safe/Title")) << "the tap went through the pop-up";
    }
    std::filesystem::remove_all(folder);
}

/// The middle of the shown item whose path ends with `suffix`, if one is shown.
std::optional<Engine::Vec2> Middle(Desktop::Host& host, const std::string& suffix)
{
    // The first match in the order of Look() wins. An item at x 100 with width 40 gives 120.
    for (const Desktop::LookItem& item : host.Look()) {
        if (item.path.ends_with(suffix)) {
            return Engine::Vec2(item.rect.x + item.rect.width / 2, item.rect.y + item.rect.height / 2);
        }
    }
    return std::nullopt;
}

TEST(ForceUpgrade, UpdateOpensTheStorePageOfTheGame)
{
    const std::filesystem::path folder = Testing::MakeTemporaryFolder("quillo-force-update");
    {
        RefusingBackend backend(folder);
        ASSERT_TRUE(backend.Running());
        std::vector<std::string> opened;
        // The handler holds a reference to `opened`, so it has to be removed before that vector
        // goes out of scope. Returning true reports the link as opened.
        Engine::UrlOpener::SetHandler([&opened](std::string_view url) {
            opened.emplace_back(url);
            return true;
        });
        Desktop::Options options;
        options.dataDirectory = folder / "game";
        options.configFile = backend.Config();
        int exitCode = 0;
        std::unique_ptr<Desktop::Host> host = Desktop::Host::Start(options, true, exitCode);
        ASSERT_TRUE(host);
        // Fifteen seconds outlast the ten that the first boot spends waiting for settings.
        host->Step(15);
        const std::optional<Engine::Vec2> update = Middle(*host, "/PopUp-ForceUpgrade/Panel/Button");
        ASSERT_TRUE(update) << "no forced-update pop-up";
        // Showing the pop-up must not open the store by itself; that takes the press below.
        EXPECT_TRUE(opened.empty());
        host->PointerDown(*update);
        host->PointerUp();
        // Gives the game frames in which to act on the released button.
        host->Step(0.5);
        // The link of the packaged settings, since every request is refused.
        EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/details/quillo"});
        EXPECT_TRUE(Middle(*host, "/PopUp-ForceUpgrade/Panel/Button")) << "the pop-up stays until the game is updated";
        // The game is shut down while the handler is still in place, and only then is the handler
        // taken away.
        host.reset();
        Engine::UrlOpener::SetHandler({});
    }
    std::filesystem::remove_all(folder);
}

} // namespace
