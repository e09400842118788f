// Runs the real quillo-drive program against its packaged scene, as a player or a script would.

#include "support/drive_program.h"
#include "support/folders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <string>

namespace {

using Testing::DriveRun;

/// A run on a data folder of its own, which goes with the run.
DriveRun Drive(const std::string& commands, const std::string& options = "")
{
    const std::filesystem::path data = Testing::MakeTemporaryFolder("quillo-drive");
    DriveRun run = Testing::RunDrive(data, options, commands);
    std::filesystem::remove_all(data);
    return run;
}

TEST(Drive, LooksTapsShootsAndCountsWithNoDisplay)
{
    const auto shot = std::filesystem::temp_directory_path() / ("quillo-shot-" + std::to_string(::getpid()) + ".png");
    const DriveRun run =
        // The first start waits behind the loading screen until the settings come or 10 s have passed.
        Drive("step 11\nlook\ntap 270 764\nstep 0.2\nstats\nshot " + shot.string() + "\nbogus\nquit\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.answers.size(), 8u) << run.errors;
    bool sawButton = false;
    for (const auto& item : run.answers[1]["items"]) {
        sawButton = sawButton || (!item["text"].get<std::string>().empty() && item["pressable"] == true);
    }
    EXPECT_TRUE(sawButton) << "the first screen offers a way on: " << run.answers[1].dump();
    EXPECT_GT(run.answers[4]["triangles"].get<int>(), 0);
    EXPECT_LE(run.answers[4]["drawCalls"].get<int>(), 150);
    EXPECT_TRUE(run.answers[5]["ok"].get<bool>());
    EXPECT_GT(std::filesystem::file_size(shot), 10000u);
    EXPECT_FALSE(run.answers[6]["ok"].get<bool>()) << "a bad command is answered and the run goes on";
    std::filesystem::remove(shot);
}

TEST(Drive, RefusesBadOptionsInOneLine)
{
    for (const char* options : {"--size 12", "--nonsense", "--config /nonexistent/config.json"}) {
        const DriveRun run = Drive("quit\n", options);
        EXPECT_NE(run.status, 0) << options;
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << options << ": " << run.errors;
    }
}

} // namespace
