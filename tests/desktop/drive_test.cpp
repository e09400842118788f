// Runs the real quillo-drive program against its packaged scene, as a player or a script would.

#include "support/folders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct DriveRun {
    int status = -1;
    std::vector<nlohmann::json> answers;
    std::string errors;
};

DriveRun Drive(const std::string& commands, const std::string& options = "")
{
    const auto folder = std::filesystem::temp_directory_path() / ("quillo-drive-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "commands") << commands;
    const std::string command = (Testing::BuildDirectory() / "bin/quillo-drive").string() + " --data-dir " +
                                (folder / "data").string() + " " + options + " < " + (folder / "commands").string() +
                                " > " + (folder / "out").string() + " 2> " + (folder / "err").string();
    DriveRun run;
    run.status = std::system(command.c_str());
    std::ifstream out(folder / "out");
    for (std::string line; std::getline(out, line);) {
        run.answers.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    std::ifstream err(folder / "err");
    run.errors.assign(std::istreambuf_iterator<char>(err), {});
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
