// A short, seeded soak: the real game played at random, killed, with damaged files and a failing back end.

#include "support/folders.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <regex>
#include <string>

namespace {

/// Runs quillo-soak with `options`; gives its exit status and its lines.
std::pair<int, std::string> Soak(const std::string& options)
{
    const auto work =
        std::filesystem::temp_directory_path() / ("quillo-soak-test-" + std::to_string(::getpid()) + "-" +
                                                  testing::UnitTest::GetInstance()->current_test_info()->name());
    const std::string command = (Testing::BuildDirectory() / "bin/quillo-soak").string() + " --work " + work.string() +
                                " --jobs 1 " + options + " 2>&1";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    std::array<char, 4096> chunk{};
    for (std::size_t got; (got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0;) {
        output.append(chunk.data(), got);
    }
    const int status = ::pclose(pipe);
    std::filesystem::remove_all(work);
    return {status, output};
}

TEST(Soak, RandomPlayersCloseCasesAndKeepTheGameAliveAndTheWalletRight)
{
    const auto [status, output] = Soak("--only player --seeds 2 --seed 7 --minutes 3");
    EXPECT_EQ(status, 0) << output;
    // Three minutes are enough for a first case each: the later screens and the earnings are soaked too.
    std::smatch cases;
    ASSERT_TRUE(std::regex_search(output, cases, std::regex(R"((\d+) cases won and (\d+) lost)"))) << output;
    EXPECT_GE(std::stoi(cases[1]) + std::stoi(cases[2]), 2) << output;
    EXPECT_GE(std::stoi(cases[1]), 1) << output;
}

TEST(Soak, EveryStartAfterAKillWorksAndKeepsTheLastSave)
{
    const auto [status, output] = Soak("--only kills --kills 4 --seed 3");
    EXPECT_EQ(status, 0) << output;
}

TEST(Soak, DamagedFilesLoseOnlyWhatTheyHeld)
{
    const auto [status, output] = Soak("--only files --seed 5 --play-seconds 9 --files preferences.json");
    // The full disk comes last, on a file system of the trial's own; a machine that lets no process mount one (a
    // chroot, say) can only show that every damaged file held.
    if (status != 0 && output.find("a full disk cannot be made here") != std::string::npos) {
        GTEST_SKIP() << output;
    }
    EXPECT_EQ(status, 0) << output;
}

TEST(Soak, TheGameOutlivesABackEndThatFails)
{
    const auto [status, output] =
        Soak("--only backend --seed 9 --backend-seconds 9 --faults status=202 status=426 garbage silent");
    EXPECT_EQ(status, 0) << output;
}

TEST(Soak, TheGameConnectsToLoopbackOnlyAndLogsNoSecret)
{
    // Under strace, where a sanitized build's leak checker cannot run.
    const auto [status, output] = Soak("--only loopback --seed 4 --play-seconds 9");
    EXPECT_EQ(status, 0) << output;
}

} // namespace
