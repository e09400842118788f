// Plays the game for a long time in every way it can go wrong, and prints one line for each trial.

#include "random_player.h"
#include "trials.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Follows the link to the running binary, so the two programs beside it are found from whatever
// folder the soak is started in.
std::filesystem::path ProgramFolder()
{
    return std::filesystem::canonical("/proc/self/exe").parent_path();
}

/// Runs `trial` for each of `count` cases on `jobs` threads; prints one line and gives whether all held.
template <class Trial>
bool Report(const std::string& title, int count, int jobs, Trial trial)
{
    const auto started = std::chrono::steady_clock::now();
    // The threads draw case numbers from one counter, so a slow case holds up only its own thread.
    std::atomic<int> next = 0;
    std::mutex lock;
    std::vector<std::string> problems;
    std::vector<std::thread> workers;
    // Never more threads than cases, and at least one: with a count of 0 its loop ends at once and
    // the line says 0 of 0 held.
    for (int job = 0; job < std::max(1, std::min(jobs, count)); ++job) {
        workers.emplace_back([&] {
            for (int index; (index = next++) < count;) {
                // The trial runs outside the lock, or the games would be played one at a time. An
                // empty result means that the case held.
                if (auto problem = trial(index)) {
                    std::lock_guard guard(lock);
                    problems.push_back(*problem);
                }
            }
        });
    }
    // The threads use this function's locals, and problems is read below without the lock, so all
    // of them must be done first.
    for (std::thread& worker : workers) {
        worker.join();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%s %s: %d of %d held (%.0f s)%s%s\n", problems.empty() ? "PASS" : "FAIL", title.c_str(),
                count - static_cast<int>(problems.size()), count, seconds,
                problems.empty() ? "" : "; first: ", problems.empty() ? "" : problems.front().c_str());
    // With the first problem already on the line above, at most five are shown. They stand in the
    // order they were found, not by case number.
    for (std::size_t more = 1; more < problems.size() && more < 5; ++more) {
        std::printf("    also: %s\n", problems[more].c_str());
    }
    // Output to a file or pipe is buffered, and the next trial may take long.
    std::fflush(stdout);
    return problems.empty();
}

/// Plays `seeds` random players, from `seed` on, and adds a line of what they went through together.
bool RandomPlayers(const Soak::Setup& setup, std::uint32_t seed, int seeds, double minutes, int jobs)
{
    std::mutex lock;
    Soak::Tally seen;
    const bool held =
        Report(fmt::format("random player, {} seeds from {} of {} simulated minutes", seeds, seed, minutes), seeds,
               jobs, [&](int index) {
                   Soak::Tally own;
                   // Each case adds its index to the seed: from seed 1, index 7 plays seed 8,
                   // which --seed 8 --seeds 1 --only player plays alone.
                   auto problem =
                       Soak::RandomPlayerTrial(setup, seed + static_cast<std::uint32_t>(index), minutes * 60, own);
                   // Added before the result is given back, so a player that failed counts in the
                   // tally too.
                   std::lock_guard guard(lock);
                   seen += own;
                   return problem;
               });
    std::printf("    %d cases won and %d lost; at most %.0f simulated s without a verdict (then on %s); %zu screens "
                "and pop-ups seen: %s\n",
                seen.won, seen.lost, seen.longestWithoutVerdict, seen.longestWhere.c_str(), seen.screens.size(),
                fmt::format("{}", fmt::join(seen.screens, " ")).c_str());
    std::fflush(stdout);
    return held;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Plays the game at random, kills it, damages its files and its back end, and checks what is left"};
    Soak::Setup setup;
    setup.drive = ProgramFolder() / "quillo-drive";
    setup.backend = ProgramFolder() / "quillo-backend";
    // The process number keeps soaks that run side by side out of each other's files.
    setup.work = std::filesystem::temp_directory_path() / fmt::format("quillo-soak-{}", ::getpid());
    std::uint32_t seed = 1;
    int seeds = 100;
    double minutes = 10;
    int kills = 200;
    int jobs = 3;
    double backendSeconds = 60;
    double playSeconds = 60;
    std::vector<std::string> only;
    std::vector<std::string> files;
    // Each entry is one case of the backend trial; giving --faults replaces the whole list.
    std::vector<std::string> faults{"status=200", "status=201", "status=202", "status=203", "status=205", "status=401",
                                    "status=403", "status=404", "status=409", "status=421", "status=423", "status=424",
                                    "status=426", "status=428", "status=503", "garbage",    "delay=4000", "silent"};
    app.add_option("--drive", setup.drive, "The quillo-drive program to play")->capture_default_str();
    app.add_option("--backend", setup.backend, "The quillo-backend program")->capture_default_str();
    app.add_option("--work", setup.work, "Where data directories and logs go")->capture_default_str();
    app.add_option("--seed", seed, "The first seed")->capture_default_str();
    app.add_option("--seeds", seeds, "Random players")->capture_default_str();
    app.add_option("--minutes", minutes, "Simulated minutes for each random player")->capture_default_str();
    app.add_option("--kills", kills, "Kills at random moments")->capture_default_str();
    app.add_option("--backend-seconds", backendSeconds, "Simulated seconds against each back-end fault")
        ->capture_default_str();
    app.add_option("--play-seconds", playSeconds,
                   "Simulated seconds of the runs that the file and loopback trials play")
        ->capture_default_str();
    app.add_option("--jobs", jobs, "Games at once")->capture_default_str();
    app.add_option("--files", files, "Data files to damage, by their path in the data directory (default all)");
    app.add_option("--faults", faults, "Back-end faults: status=CODE, garbage, delay=MS, silent")
        ->capture_default_str();
    app.add_option("--only", only, "Trials to run: player, kills, files, backend, loopback (default all)");
    // Returns from main on --help or a bad option, before a folder is made.
    CLI11_PARSE(app, argc, argv);

    std::filesystem::create_directories(setup.work);
    const auto wanted = [&](const std::string& trial) {
        return only.empty() || std::find(only.begin(), only.end(), trial) != only.end();
    };
    bool held = true;
    if (wanted("player")) {
        // &= and not &&, so a failed trial does not keep the later ones from running.
        held &= RandomPlayers(setup, seed, seeds, minutes, jobs);
    }
    if (wanted("kills")) {
        // Three data directories side by side, each killed a third of the times.
        const int lanes = std::max(1, std::min(jobs, kills));
        held &= Report(fmt::format("{} kills at random moments", kills), lanes, jobs, [&](int lane) {
            // The remainder goes to the first lanes: 200 kills on 3 lanes are 67, 67 and 66.
            const int share = kills / lanes + (lane < kills % lanes ? 1 : 0);
            return Soak::KillTrial(setup, seed + 1000u * static_cast<std::uint32_t>(lane), share);
        });
    }
    if (wanted("files")) {
        // A single case, so one thread does it all whatever --jobs says.
        held &= Report("each data file cut short, garbled and removed, and a full disk", 1, 1,
                       [&](int) { return Soak::DamagedFilesTrial(setup, seed, playSeconds, files); });
    }
    if (wanted("backend")) {
        // One case for each fault; with seed 1 the third one, status=202, is played from seed 3.
        held &= Report("the back end answering each status, garbage, late or never", int(faults.size()), jobs,
                       [&](int index) {
                           return Soak::BackendTrial(setup, seed + static_cast<std::uint32_t>(index),
                                                     faults[static_cast<std::size_t>(index)], backendSeconds);
                       });
    }
    if (wanted("loopback")) {
        held &= Report("no connection but to loopback, no secret in any log", 1, 1,
                       [&](int) { return Soak::LoopbackTrial(setup, seed, playSeconds); });
    }
    // After a failure the data directories and logs stay for a look. When all held the whole
    // folder goes, also one named with --work.
    if (held) {
        std::filesystem::remove_all(setup.work);
    }
    return held ? 0 : 1;
}
