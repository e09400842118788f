#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

/// quillo-backend started with `arguments`, its standard output and error read through one pipe.
class Program final {
public:
    explicit Program(std::vector<std::string> arguments)
    {
        const std::string program = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "quillo-backend");
        arguments.insert(arguments.begin(), program);
        std::vector<char*> argv;
        argv.reserve(arguments.size() + 1);
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        int pipe[2];
        EXPECT_EQ(::pipe(pipe), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe[1], 1);
        posix_spawn_file_actions_adddup2(&actions, pipe[1], 2);
        posix_spawn_file_actions_addclose(&actions, pipe[0]);
        EXPECT_EQ(posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        m_output = pipe[0];
    }
    ~Program()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            Wait();
        }
        ::close(m_output);
    }

    /// One line of output, waiting at most 10 s.
    std::string Line()
    {
        std::string line;
        char c = 0;
        pollfd waiting{m_output, POLLIN, 0};
        while (::poll(&waiting, 1, 10'000) == 1 && ::read(m_output, &c, 1) == 1 && c != '\n') {
            line += c;
        }
        return line;
    }
    void Stop() { ::kill(m_pid, SIGTERM); }
    int Wait()
    {
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid = 0;
    int m_output = -1;
};

TEST(QuilloBackend, RefusesBadOptionsInOneLine)
{
    const std::vector<std::vector<std::string>> cases = {
        {"--port-base", "5"}, {"--no-such-option"}, {"--fault-status", "/users=abc"}, {"--live-host", "Bad Host"}};
    for (const std::vector<std::string>& arguments : cases) {
        Program program(arguments);
        const std::string line = program.Line();
        EXPECT_TRUE(line.starts_with("quillo-backend: ")) << line;
        EXPECT_EQ(program.Line(), "") << arguments[0];
        EXPECT_EQ(program.Wait(), 2) << arguments[0];
    }
}

TEST(QuilloBackend, WritesTheGamesConfigurationAndStopsOnSigterm)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quillo-backend-program-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    // A fixed port may be taken by someone else, so a few are tried.
    std::unique_ptr<Program> program;
    std::string base;
    for (int attempt = 0; attempt < 3 && !program; ++attempt) {
        base = std::to_string(20000 + (::getpid() * 7 + attempt * 997) % 12000);
        program =
            std::make_unique<Program>(std::vector<std::string>{"--data-dir", (folder / "data").string(), "--config-out",
                                                               (folder / "config.json").string(), "--port-base", base});
        if (program->Line().find("configuration in") == std::string::npos) {
            program.reset();
        }
    }
    ASSERT_TRUE(program);

    std::ifstream file(folder / "config.json");
    const nlohmann::json config = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(config.is_object());
    EXPECT_TRUE(std::filesystem::exists(config["trustedCertificate"].get<std::string>()));
    EXPECT_EQ(config["routes"]["api.quillo.example:743"], "127.0.0.1:" + std::to_string(std::stoi(base) + 43));
    EXPECT_EQ(config["routes"]["time.quillo.example:123"], "127.0.0.1:" + std::to_string(std::stoi(base) + 23));
    EXPECT_EQ(config["credentials"]["tokenSecretLive"].get<std::string>().size(), 32u);
    struct stat info {};
    ASSERT_EQ(::stat((folder / "config.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u); // it holds credentials

    program->Stop();
    EXPECT_EQ(program->Wait(), 0);
    std::filesystem::remove_all(folder);
}

} // namespace
