// quillo-bench: plays the real game and sets each of its frame, start-up and memory figures beside its budget.

#include "measures.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace {

using Json = nlohmann::json;

/// One line of the table: a figure, its budget, and whether it is met.
struct Line {
    std::string what;
    std::string view;
    // Both are Json because a figure may be a number, a text such as "300 -> 310", or null when it
    // was never seen.
    Json value;
    Json budget;
    bool met = false;
};

// The budget is an upper limit, and a value equal to it still meets it.
Line Within(std::string what, std::string view, double value, double budget)
{
    return {std::move(what), std::move(view), value, budget, value <= budget};
}

std::vector<Line> Judge(const Json& bare, const Json& surface, const Json& game)
{
    std::vector<Line> lines;
    // The time of one lit surface on this machine is the yardstick for the frame budgets. At 3 ms,
    // a view may take 15 ms drawn and 1 ms for logic.
    const double surfaceMs = surface.value("frameMs", 0.0);
    for (const Json& view : game.value("views", Json::array())) {
        const std::string name = view["view"];
        lines.push_back(Within("triangles", name, view["triangles"].get<double>(), 25000));
        lines.push_back(Within("draw calls", name, view["drawCalls"].get<double>(), 150));
        lines.push_back(Within("p99 frame, drawn (ms)", name, view["p99DrawnMs"].get<double>(), 5 * surfaceMs));
        lines.push_back(Within("p99 frame, logic (ms)", name, view["p99LogicMs"].get<double>(), surfaceMs / 3));
    }
    lines.push_back(Within("worst frame (ms)", game.value("worstFrameView", ""), game.value("worstFrameMs", 0.0), 50));
    // Null means the stroke never showed while it was watched. That fails the line, as does any
    // lateness above 0, and Text prints it as "not seen".
    const Json late = game.contains("stroke") ? game["stroke"]["framesLate"] : Json();
    lines.push_back({"stroke, frames late", "GameScreen", late, 0, late.is_number() && late.get<int>() == 0});
    // The default of 99 seconds makes a missing figure miss its budget instead of passing as 0.
    lines.push_back(Within("first frame (s)", "", game.value("firstFrameSeconds", 99.0), 0.5));
    const Json input = game.value("firstInputSeconds", Json());
    lines.push_back({"first input taken (s)", "", input, 3, input.is_number() && input.get<double>() <= 3});
    // This budget is relative as well: a bare window that peaks at 60 MiB allows the game 120.
    lines.push_back(Within("peak memory (MiB)", "", game.value("peakMiB", 0.0), 2 * bare.value("peakMiB", 0.0)));
    const Json census = game.value("census", Json::array());
    for (const char* figure : {"objects", "tasks", "memoryMiB"}) {
        // The label names the case at which the second count was really taken, and falls back to
        // 200 when there is none. `met` starts false, so a run without both counts fails these
        // lines.
        Line line{
            fmt::format("{}, case 20 to case {}", figure, census.size() == 2 ? census[1]["case"].get<int>() : 200), "",
            Json(), "flat", false};
        // PlayGame counts at case 20 and again at the last case asked for, so there are two
        // entries only when the run got that far and was asked for more than 20 cases.
        if (census.size() == 2) {
            // Only growth can fail: from 300 the limit is 335, and from 10 it is 16, where the
            // added 5 matters more than the tenth. A fall always passes.
            const double first = census[0][figure].get<double>();
            const double last = census[1][figure].get<double>();
            line.value = fmt::format("{:.0f} -> {:.0f}", first, last);
            // Flat: within a tenth, or a few objects, of where it stood.
            line.met = last <= first * 1.1 + 5;
        } else {
            line.value = fmt::format("{} cases played", game.value("cases", 0));
        }
        lines.push_back(line);
    }
    return lines;
}

std::string Text(const Json& value)
{
    // Floats get two decimals, strings are taken bare because dump would put them in quotes, and
    // whole numbers fall through to dump.
    if (value.is_number_float()) {
        return fmt::format("{:.2f}", value.get<double>());
    }
    return value.is_string() ? value.get<std::string>() : value.is_null() ? "not seen" : value.dump();
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Plays the real game and prints each budgeted figure beside its budget"};
    Bench::GameRun run;
    // The process number in the name keeps runs going on at the same time out of each other's
    // data.
    run.dataDirectory = std::filesystem::temp_directory_path() / fmt::format("quillo-bench-{}", ::getpid());
    bool json = false;
    app.add_flag("--json", json, "One JSON document instead of a table");
    app.add_option("--cases", run.cases, "Cases to play; memory and objects are compared at case 20 and at the last")
        ->capture_default_str();
    app.add_option("--measured-cases", run.measuredCases, "Cases whose every frame is measured; the rest are played on")
        ->capture_default_str();
    app.add_option("--seconds", run.maximumSeconds, "Simulated seconds to play at most")->capture_default_str();
    app.add_option("--seed", run.seed, "The player's and the game's seed")->capture_default_str();
    app.add_option("--slow-frames", run.slowFrameMs,
                   "List each measured frame slower than this many milliseconds on standard error, with its view");
    app.add_option("--data-dir", run.dataDirectory, "The game's data directory (default: a new one, removed after)");
    // On --help or a bad option the macro returns from main with CLI11's own status.
    CLI11_PARSE(app, argc, argv);
    // Must be asked before the game runs, since the game may create the folder. It decides whether
    // the folder is removed later, so one that was there already is kept.
    const bool fresh = !std::filesystem::exists(run.dataDirectory);

    // Each measurement gets its own process, because peak memory never goes down within one and an
    // earlier part would hide in a later figure. InChild waits for its child, so the three run in
    // turn and do not compete for the machine.
    const Json bare = Bench::InChild(Bench::BareWindow);
    const Json surface = Bench::InChild(Bench::OneSurface);
    const Json game =
        Bench::InChild([&run](Bench::Clock::time_point started) { return Bench::PlayGame(run, started); });
    // Comes before the errors are looked at, so a failed run leaves no temporary folder behind
    // either.
    if (fresh) {
        std::filesystem::remove_all(run.dataDirectory);
    }
    for (const Json* part : {&bare, &surface, &game}) {
        // A child that died without an answer also arrives here as an error. Judging stops at the
        // first one, since the budgets need all three parts.
        if (part->contains("error")) {
            std::fprintf(stderr, "quillo-bench: %s\n", (*part)["error"].get<std::string>().c_str());
            return 1;
        }
    }
    const std::vector<Line> lines = Judge(bare, surface, game);
    if (json) {
        Json figures = Json::array();
        for (const Line& line : lines) {
            figures.push_back({{"figure", line.what},
                               {"view", line.view},
                               {"value", line.value},
                               {"budget", line.budget},
                               {"met", line.met}});
        }
        std::printf(
            "%s\n",
            Json{{"bareWindow", bare}, {"oneSurface", surface}, {"game", game}, {"figures", figures}}.dump(2).c_str());
        // Missed budgets do not change the exit status, here or after the table. A script has to
        // read `met` in the figures.
        return 0;
    }
    // The note about coverage matters because the frame budgets are multiples of this time, and a
    // surface that did not fill the screen makes it a poor yardstick.
    std::printf("bare window: %.2f s to its first frame, %.0f MiB; one lit surface: %.2f ms a frame%s\n",
                bare.value("seconds", 0.0), bare.value("peakMiB", 0.0), surface.value("frameMs", 0.0),
                surface.value("covered", false) ? "" : " (the surface did not cover the screen)");
    // The run can stop at its time limit before the measured cases are through, hence the smaller
    // of the two numbers.
    std::printf("%d cases played, the first %d frame by frame\n\n", game.value("cases", 0),
                std::min(game.value("cases", 0), game.value("measuredCases", 0)));
    std::printf("%-32s %-28s %14s %14s  %s\n", "figure", "view", "value", "budget", "met");
    for (const Line& line : lines) {
        std::printf("%-32s %-28s %14s %14s  %s\n", line.what.c_str(), line.view.c_str(), Text(line.value).c_str(),
                    Text(line.budget).c_str(), line.met ? "yes" : "NO");
    }
    return 0;
}
