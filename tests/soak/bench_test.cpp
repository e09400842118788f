// quillo-bench runs the real game briefly and sets every budgeted figure beside its budget.

#include "support/folders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace {

TEST(Bench, MeasuresEveryBudgetedFigureForEachViewInOneRun)
{
    const std::string command =
        (Testing::BuildDirectory() / "bin/quillo-bench").string() + " --json --cases 1 --seconds 12 2>/dev/null";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    std::array<char, 4096> chunk{};
    for (std::size_t got; (got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0;) {
        output.append(chunk.data(), got);
    }
    ASSERT_EQ(::pclose(pipe), 0) << output;
    const nlohmann::json report = nlohmann::json::parse(output);
    EXPECT_GT(report["oneSurface"]["frameMs"].get<double>(), 0);
    EXPECT_TRUE(report["oneSurface"]["covered"].get<bool>()) << "the lit surface must fill the screen";
    EXPECT_GT(report["bareWindow"]["peakMiB"].get<double>(), 0);
    std::set<std::string> figures;
    std::set<std::string> views;
    for (const nlohmann::json& line : report["figures"]) {
        figures.insert(line["figure"].get<std::string>());
        views.insert(line["view"].get<std::string>());
    }
    for (const char* figure :
         {"triangles", "draw calls", "p99 frame, drawn (ms)", "p99 frame, logic (ms)", "worst frame (ms)",
          "stroke, frames late", "first frame (s)", "first input taken (s)", "peak memory (MiB)"}) {
        EXPECT_TRUE(figures.contains(figure)) << figure;
    }
    EXPECT_TRUE(views.contains("ChooseGenderScreen")) << output.substr(0, 2000);
    // Each frame counts under the view it showed: the logo alone draws a handful of triangles, so a frame of the
    // officer choice counted under it would show at once.
    std::map<std::string, int> triangles;
    for (const nlohmann::json& view : report["game"]["views"]) {
        triangles[view["view"].get<std::string>()] = view["triangles"].get<int>();
    }
    ASSERT_TRUE(triangles.contains("Boot") && triangles.contains("ChooseGenderScreen"));
    EXPECT_LT(triangles["Boot"] * 10, triangles["ChooseGenderScreen"]) << "officer choice frames counted as Boot";
}

} // namespace
