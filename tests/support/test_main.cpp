// Runs every test in a process of its own, and ends the world that a test made as the program does when it quits, so
// that a test repeated in one process starts as it did the first time.

#include "engine/scene/world.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

bool RunAlone(const std::string& test)
{
    std::string program = "/proc/self/exe";
    std::string filter = "--gtest_filter=" + test;
    std::string brief = "--gtest_brief=1";
    // A repeat asked for runs each test that many times in its own process, one world after another.
    std::string repeat = "--gtest_repeat=" + std::to_string(GTEST_FLAG_GET(repeat));
    char* arguments[] = {program.data(), filter.data(), brief.data(), repeat.data(), nullptr};
    pid_t child = 0;
    int status = 0;
    return posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ) == 0 &&
           waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> SelectedTests(const testing::UnitTest& tests)
{
    std::vector<std::string> names;
    for (int i = 0; i < tests.total_test_suite_count(); ++i) {
        const testing::TestSuite& suite = *tests.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            if (suite.GetTestInfo(j)->should_run()) {
                names.push_back(std::string(suite.name()) + "." + suite.GetTestInfo(j)->name());
            }
        }
    }
    return names;
}

/// Takes over the run when more than one test is selected.
class ProcessPerTest final : public testing::EmptyTestEventListener {
    void OnTestProgramStart(const testing::UnitTest& tests) override
    {
        const std::vector<std::string> names = SelectedTests(tests);
        if (names.size() < 2) {
            return;
        }
        std::vector<std::string> failed;
        for (const std::string& name : names) {
            if (!RunAlone(name)) {
                failed.push_back(name);
            }
        }
        for (const std::string& name : failed) {
            std::printf("FAILED %s\n", name.c_str());
        }
        std::printf("%zu passed, %zu failed\n", names.size() - failed.size(), failed.size());
        std::fflush(stdout);
        _exit(failed.empty() ? 0 : 1);
    }
};

/// What a test left of its world goes when it ends, with what the world kept in the process.
class WorldPerTest final : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { Engine::World::End(); }
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ProcessPerTest);
    testing::UnitTest::GetInstance()->listeners().Append(new WorldPerTest);
    return RUN_ALL_TESTS();
}
