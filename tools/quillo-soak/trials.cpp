/*
 * Plays the game under harsh conditions and returns the first problem as text, or nothing when a
 * trial passes. The trials share one path: Start launches a process on a data directory, Boot
 * takes it past loading, a RandomPlayer acts, and the quit or kill is followed by a search of what
 * was left behind. What links one start to the next is that directory, so balance, pending money
 * and player identity are compared across starts. The order matters: files are read while no game
 * runs on them. A trial that fails leaves its directory in place.
 */
#include "trials.h"

#include "drive_process.h"
#include "random_player.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

namespace Soak {
namespace {

namespace fs = std::filesystem;

// The first start waits behind the loading screen until the settings come, 10 s at most.
constexpr double BOOT_SECONDS = 12;

// Launches the game on `data`, with its error output in `name`.err under the work folder. `extra`
// goes after the standard arguments; `prefix` is a command the game is run under, such as strace.
// The returned pointer owns the process object, so its scope decides how long it lasts.
std::unique_ptr<DriveProcess> Start(const Setup& setup, const fs::path& data, std::uint32_t seed,
                                    const std::string& name, std::vector<std::string> extra = {},
                                    const std::vector<std::string>& prefix = {})
{
    std::vector<std::string> arguments{"--data-dir", data.string(), "--seed", std::to_string(seed), "--verbose"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return std::make_unique<DriveProcess>(prefix, setup.drive, arguments, setup.work / (name + ".err"));
}

std::string CrashLog(const fs::path& data)
{
    // The older log comes first, so the joined text reads in the order it was written.
    return ReadFile(data / "crash_report.log.1") + ReadFile(data / "crash_report.log");
}

/// The crash reporter's records that a trial brings about on purpose: an analytics delivery that fails is rightly
/// recorded as a non-fatal "EventErrorCallback", whether the phone was off line or the back end failed.
enum class Reports {
    // The strictest level and the default: a single non-fatal record fails the trial.
    None,
    Offline, ///< a player who takes the network away: failed deliveries
    Any,     ///< a back end that fails on purpose: whatever the failures bring
};

/// What a sanitizer, the crash reporter or a leaked secret left behind.
std::optional<std::string> Leftovers(const fs::path& errors, const fs::path& data, Reports expected = Reports::None)
{
    const std::string log = ReadFile(errors);
    // These marks count at each level of `expected`; `Reports` excuses the crash reporter's
    // records, not a sanitizer's or an uncaught exception's.
    for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                             "runtime error:", "WARNING: ThreadSanitizer", "terminate called"}) {
        if (const auto at = log.find(mark); at != std::string::npos) {
            return fmt::format("{} in {}: {}", mark, errors.string(), log.substr(at, 300));
        }
    }
    const std::string reported = CrashLog(data);
    std::istringstream lines(reported);
    for (std::string line; std::getline(lines, line) && expected != Reports::Any;) {
        // The whole line must match. A record with another name, or with more text after this one,
        // still fails an off-line player.
        const bool offline = expected == Reports::Offline && line == "[non-fatal] EventErrorCallback";
        if (line.starts_with("[non-fatal]") && !offline) {
            return fmt::format("the crash reporter recorded {} ({})", line, (data / "crash_report.log").string());
        }
    }
    // Both texts are searched together, since a secret may leak into the crash report as well as
    // into the error output.
    return FindSecrets(data, log + reported);
}

// Quits the game and then searches its traces. The order is needed because a leak checker reports
// at exit, and the last writes to the logs may come then too.
std::optional<std::string> Finish(DriveProcess& drive, const fs::path& data, Reports expected = Reports::None)
{
    const int status = drive.Quit();
    if (status != 0) {
        const std::string log = ReadFile(drive.ErrorFile());
        return fmt::format("the game did not quit cleanly (status {}); {}: {}", status, drive.ErrorFile().string(),
                           log.substr(log.size() > 600 ? log.size() - 600 : 0));
    }
    return Leftovers(drive.ErrorFile(), data, expected);
}

// Advances the game past the loading screen and makes the first wallet check. No answer at all and
// an answer without a true "ok" both count as a failed start, reported with the last 600
// characters of the error output.
std::optional<std::string> Boot(DriveProcess& drive, RandomPlayer& player)
{
    const auto answer = drive.Send(fmt::format("step {}", BOOT_SECONDS), 300);
    if (!answer || !answer->value("ok", false)) {
        const std::string log = ReadFile(drive.ErrorFile());
        return fmt::format("the game did not start; {}: {}", drive.ErrorFile().string(),
                           log.substr(log.size() > 600 ? log.size() - 600 : 0));
    }
    return player.CheckBank();
}

void CopyTree(const fs::path& from, const fs::path& to)
{
    // The target is emptied first, so nothing from an earlier copy survives into the next one.
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
    // The copy must not carry the lock of the run it was taken from. Removing a lock that is not
    // there is no error.
    fs::remove(to / ".lock");
}

// Gives a string value from the top level of a JSON file, or an empty string when the text does
// not parse, is no object, lacks the key or holds another type there. Parsing with exceptions off
// matters, as some trials read files they have broken.
std::string Json(const fs::path& file, const char* key)
{
    const auto document = nlohmann::json::parse(ReadFile(file), nullptr, false);
    if (!document.is_object() || !document.contains(key) || !document[key].is_string()) {
        return "";
    }
    return document[key].get<std::string>();
}

/// Money won but not yet collected when the game went, which the next start pays into the bank.
std::int64_t PendingMoney(const fs::path& data)
{
    const std::string text = Json(data / "preferences.json", "Resource_tempMonay");
    std::int64_t value = 0;
    // The whole text must be a number that fits: "250" gives 250, while "250x", an empty text or
    // an overflow gives 0.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

} // namespace

// Plays one session, quits, and starts again on the same directory to see that the money survived.
// With 1200 in the bank at the quit and 50 pending, the second start must show exactly 1250.
std::optional<std::string> RandomPlayerTrial(const Setup& setup, std::uint32_t seed, double seconds, Tally& seen)
{
    const fs::path data = setup.work / fmt::format("player-{}", seed);
    fs::remove_all(data);
    std::optional<std::int64_t> balance;
    {
        // This block ends the first process object before the second start, which uses the same
        // directory.
        auto drive = Start(setup, data, seed, fmt::format("player-{}", seed));
        RandomPlayer player(*drive, seed);
        if (auto problem = Boot(*drive, player)) {
            return fmt::format("seed {}: {}", seed, *problem);
        }
        auto problem = player.Play(seconds);
        // Added before the problem is looked at, so a failed run still counts in the caller's
        // tally.
        seen += player.Seen();
        // The checks run left to right and stop at the first problem. The balance has to be asked
        // before Finish, which ends the process that answers.
        if (problem || (problem = player.CheckBank(&balance)) || (problem = Finish(*drive, data, Reports::Offline))) {
            return fmt::format("seed {}: {}", seed, *problem);
        }
    }
    // What the wallet held at the quit is what the next start finds, with what was won and not yet collected.
    const std::int64_t pending = PendingMoney(data);
    // The pending money was read just before this line: once the game starts, it pays that sum
    // into the bank and the file no longer tells what was owed.
    auto drive = Start(setup, data, seed + 1, fmt::format("player-{}", seed));
    RandomPlayer player(*drive, seed + 1);
    std::optional<std::int64_t> after;
    if (auto problem = Boot(*drive, player); problem || (problem = player.CheckBank(&after))) {
        return fmt::format("seed {}, the start after: {}", seed, *problem);
    }
    // A bank that could not be read on either side fails too, since then nothing was proved about
    // the money.
    if (!balance || !after || *balance + pending != *after) {
        return fmt::format("seed {}: the game quit with {} in the bank and {} to collect, and started again with {}",
                           seed, balance ? std::to_string(*balance) : "no bank", pending,
                           after ? std::to_string(*after) : "no bank");
    }
    if (auto problem = Finish(*drive, data, Reports::Offline)) {
        return fmt::format("seed {}, the start after: {}", seed, *problem);
    }
    fs::remove_all(data);
    return std::nullopt;
}

// Kills the game `count` times on one data directory and checks each new start against the last
// known save. Seeds go up by one per start, so a run can be repeated, though the kills in
// mid-frame depend on real time.
std::optional<std::string> KillTrial(const Setup& setup, std::uint32_t seed, int count)
{
    const fs::path data = setup.work / fmt::format("kills-{}", seed);
    fs::remove_all(data);
    std::mt19937 random(seed);
    std::optional<std::int64_t> saved;
    for (int kill = 0; kill < count; ++kill) {
        // Read before the start, which collects it. In the first round the directory is new, so
        // this is 0 and `saved` is still empty.
        const std::int64_t pending = PendingMoney(data);
        auto drive = Start(setup, data, seed + kill, fmt::format("kills-{}", seed));
        RandomPlayer player(*drive, seed + kill);
        std::optional<std::int64_t> balance;
        if (auto problem = Boot(*drive, player); problem || (problem = player.CheckBank(&balance))) {
            return fmt::format("start {} after a kill: {}", kill, *problem);
        }
        // Compared just when both sums are known. With 900 saved and 100 pending, the start must
        // show 1000; less is lost money, more is money paid twice.
        if (saved && balance && *balance != *saved + pending) {
            return fmt::format("start {} after a kill has {} in the bank, but the last completed save had {} and {} "
                               "to collect",
                               kill, *balance, *saved, pending);
        }
        if (fs::exists(data / "preferences.json.damaged")) {
            return fmt::format("kill {} tore the preference file: a damaged copy was set aside", kill);
        }
        // Between 0 and 39 actions, so some kills strike right after the start.
        for (int actions = static_cast<int>(random() % 40); actions > 0; --actions) {
            if (auto problem = player.Act()) {
                return fmt::format("start {} after a kill: {}", kill, *problem);
            }
        }
        if (random() % 2 == 0) {
            // Between frames: the money of the last action has been saved, so it must come back whole.
            saved.reset();
            // If the bank is not open now, `saved` stays empty and the next start skips the
            // comparison.
            if (auto problem = player.CheckBank(&saved)) {
                return fmt::format("start {}: {}", kill, *problem);
            }
        } else {
            // In the middle of frames, perhaps of a save: what comes back is one of the saves, whichever.
            saved.reset();
            // The step is sent without reading its answer, and the kill follows after 0 to 399
            // real milliseconds. With `saved` cleared, the next start is not held to one exact
            // sum.
            drive->Post("step 5");
            std::this_thread::sleep_for(std::chrono::milliseconds(random() % 400));
        }
        drive->Kill();
        // Leftovers is called directly, not through Finish: a killed process has no clean exit
        // status to check.
        if (auto problem = Leftovers(drive->ErrorFile(), data, Reports::Offline)) {
            return fmt::format("start {}: {}", kill, *problem);
        }
    }
    // One more start after the last kill, which must boot and also quit normally.
    auto drive = Start(setup, data, seed + count, fmt::format("kills-{}", seed));
    RandomPlayer player(*drive, seed + count);
    if (auto problem = Boot(*drive, player)) {
        return fmt::format("the start after the last kill: {}", *problem);
    }
    if (auto problem = Finish(*drive, data, Reports::Offline)) {
        return problem;
    }
    fs::remove_all(data);
    return std::nullopt;
}

bool CanMountPrivately()
{
    // Tries the real thing: new user and mount namespaces, then a tmpfs over /tmp that the rest of
    // the system does not see. The status is 0 just when each step was allowed.
    return std::system("unshare -rm sh -c 'mount -t tmpfs tmpfs /tmp' > /dev/null 2>&1") == 0;
}

/// The files of a played data directory that the damaged-files trial breaks, all of them when no names are given;
/// the directory's lock is never one.
std::vector<fs::path> FilesToDamage(const fs::path& played, const std::vector<std::string>& names)
{
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(played)) {
        const std::string name = entry.path().filename().string();
        const std::string relative = fs::relative(entry.path(), played).string();
        // Names are compared with the path relative to `played`, so "backend/identity.json" picks
        // that file and "identity.json" alone does not.
        const bool picked = names.empty() || std::find(names.begin(), names.end(), relative) != names.end();
        if (entry.is_regular_file() && name != ".lock" && name != "lock" && picked) {
            files.push_back(fs::relative(entry.path(), played));
        }
    }
    // Directory order is unspecified, and the caller derives seeds from the position in this list.
    // Sorting gives the same file the same seed when a run is repeated.
    std::sort(files.begin(), files.end());
    return files;
}

/// Cuts the file in half, garbles its last two thirds, or removes it.
void Damage(const fs::path& target, const std::string& damage, std::uint32_t seed)
{
    const std::string bytes = ReadFile(target);
    if (damage == "removed") {
        fs::remove(target);
        return;
    }
    // Half, rounded down: 301 bytes leave 150, and one byte leaves an empty file.
    std::string changed = bytes.substr(0, bytes.size() / 2);
    if (damage == "garbled") {
        changed = bytes;
        std::mt19937 noise(seed);
        // Overwrites bytes at gaps of 1 to 7 and keeps the length. In a file of 300 bytes the
        // first 100 stay whole, so its beginning still looks right while the rest does not.
        for (std::size_t at = changed.size() / 3; at < changed.size(); at += 1 + noise() % 7) {
            changed[at] = static_cast<char>(noise());
        }
    }
    std::ofstream(target, std::ios::binary | std::ios::trunc) << changed;
}

/// The played directory on a file system with no room left: the game must start, play and quit, and keep the money.
std::optional<std::string> FullDisk(const Setup& setup, const fs::path& played, std::uint32_t seed, double seconds,
                                    std::optional<std::int64_t> balance)
{
    // A machine without this ability yields a problem, not a silent pass.
    if (!CanMountPrivately()) {
        return "a full disk cannot be made here: this machine lets no process mount a file system of its own";
    }
    const fs::path mount = setup.work / "files-full";
    fs::create_directories(mount);
    // The shell takes the mount path as $0 and the game's command line as "$@". Filling the disk
    // ends in an error from cat by design, so "true" keeps the chain going. The final exec puts
    // the game in the shell's place, so that its input, output and exit status reach DriveProcess
    // directly.
    const std::string script =
        fmt::format("mount -t tmpfs -o size=16m tmpfs \"$0\" && cp -a '{}'/. \"$0\" && rm -f \"$0/.lock\" && "
                    "(cat /dev/zero > \"$0/filler\" 2>/dev/null; true) && exec \"$@\"",
                    played.string());
    auto drive = Start(setup, mount, seed, "files-full", {}, {"unshare", "-rm", "sh", "-c", script, mount.string()});
    RandomPlayer player(*drive, seed, false);
    std::optional<std::int64_t> after;
    if (auto problem = Boot(*drive, player);
        problem || (problem = player.Play(seconds / 3)) || (problem = player.CheckBank(&after))) {
        return fmt::format("a full disk: {}", *problem);
    }
    // Quits without Finish: the data lies on a mount private to that process, so its logs cannot
    // be read at this path from here.
    if (drive->Quit() != 0) {
        return fmt::format("a full disk: the game did not quit cleanly; see {}", drive->ErrorFile().string());
    }
    if (balance && after && *after < *balance) {
        return fmt::format("a full disk: the bank fell from {} to {}", *balance, *after);
    }
    return std::nullopt;
}

// Plays once to get a good directory, then starts the game on a fresh copy for each file and each
// kind of damage, and last on a full disk. The folder names carry no seed, so two such trials must
// not share a work folder at once.
std::optional<std::string> DamagedFilesTrial(const Setup& setup, std::uint32_t seed, double seconds,
                                             const std::vector<std::string>& names)
{
    const fs::path played = setup.work / "files-played";
    fs::remove_all(played);
    std::optional<std::int64_t> balance;
    std::string playerId;
    {
        auto drive = Start(setup, played, seed, "files-played");
        // Phone trouble is off, so no failed delivery is expected and Finish can use its strictest
        // level, here and in the damaged runs.
        RandomPlayer player(*drive, seed, false);
        if (auto problem = Boot(*drive, player);
            problem || (problem = player.Play(seconds)) || (problem = player.CheckBank(&balance))) {
            return fmt::format("the first run: {}", *problem);
        }
        if (auto problem = Finish(*drive, played)) {
            return fmt::format("the first run: {}", *problem);
        }
        // Read after the quit, when the preference file is in its final state.
        playerId = Json(played / "preferences.json", "authPlayerId");
    }
    int trial = 0;
    for (const fs::path& file : FilesToDamage(played, names)) {
        for (const char* damage : {"cut", "garbled", "removed"}) {
            const fs::path data = setup.work / "files-damaged";
            // Copying anew keeps the damages apart: each start meets exactly one broken file.
            CopyTree(played, data);
            Damage(data / file, damage, seed + trial);
            const std::string what = fmt::format("{} {}", file.string(), damage);
            // The counter goes up here, after Damage has used the old value. The first damage
            // takes `seed` for its noise and `seed` + 1 for the game and the player. Four files
            // make 12 such starts, and the full disk then gets `seed` + 13.
            auto drive = Start(setup, data, seed + ++trial, "files-damaged");
            RandomPlayer player(*drive, seed + trial, false);
            std::optional<std::int64_t> after;
            if (auto problem = Boot(*drive, player);
                problem || (problem = player.Play(seconds / 3)) || (problem = player.CheckBank(&after))) {
                return fmt::format("{}: {}", what, *problem);
            }
            if (auto problem = Finish(*drive, data)) {
                return fmt::format("{}: {}", what, *problem);
            }
            // The balance lives in the preference file alone, with its last good copy beside it: only when the
            // file itself is gone may the money go with it.
            const bool holdsMoney = file == "preferences.json" && damage == std::string("removed");
            // A higher sum passes, since the start may collect pending money and the player may
            // earn more.
            if (!holdsMoney && balance && after && *after < *balance) {
                return fmt::format("{}: the bank fell from {} to {}", what, *balance, *after);
            }
            // The prefix also covers files kept beside the preference file, and "backend" covers
            // that whole folder. Breaking one of these may change the player; breaking another
            // file must not.
            const bool holdsPlayer =
                file.string().starts_with("preferences.json") || file.string().starts_with("backend");
            if (!holdsPlayer && Json(data / "preferences.json", "authPlayerId") != playerId) {
                return fmt::format("{}: the player changed", what);
            }
        }
    }
    if (auto problem = FullDisk(setup, played, seed + ++trial, seconds, balance)) {
        return problem;
    }
    fs::remove_all(played);
    fs::remove_all(setup.work / "files-damaged");
    return std::nullopt;
}

// Plays against a separate back end process that misbehaves as `fault` says. "status=500" becomes
// `--fault-status /=500` and works in the folder "backend-status-500"; "garbage" becomes
// `--fault-garbage /`.
std::optional<std::string> BackendTrial(const Setup& setup, std::uint32_t seed, const std::string& fault,
                                        double seconds)
{
    const std::string name = "backend-" + std::regex_replace(fault, std::regex("[^a-z0-9]"), "-");
    const fs::path folder = setup.work / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    // Spreads runs over 400 blocks of 100 ports, from 20000 to 59900, to make a clash unlikely.
    // With process id 1000 and seed 5, 7005 % 400 is 205, which gives 40500.
    const int portBase = 20000 + static_cast<int>((::getpid() * 7 + seed) % 400) * 100;
    std::vector<std::string> arguments{"--data-dir",   (folder / "backend").string(),
                                       "--config-out", (folder / "config.json").string(),
                                       "--port-base",  std::to_string(portBase)};
    if (fault.starts_with("status=")) {
        arguments.insert(arguments.end(), {"--fault-status", "/=" + fault.substr(7)});
    } else if (fault.starts_with("delay=")) {
        arguments.insert(arguments.end(), {"--fault-delay", "/=" + fault.substr(6)});
    } else if (fault == "garbage" || fault == "silent") {
        arguments.insert(arguments.end(), {"--fault-" + fault, "/"});
    }
    // Declared before `drive`, so it is destroyed after it: the back end outlives the game that
    // talks to it.
    DriveProcess backend({}, setup.backend, arguments, folder / "backend.err");
    if (!backend.Send("", 20)) { // its one line says it listens
        return fmt::format("{}: the back end did not start; see {}", fault, (folder / "backend.err").string());
    }
    const fs::path data = folder / "data";
    // Must follow the back end's announcement, as the game is pointed at the configuration file
    // named by `--config-out`.
    auto drive = Start(setup, data, seed, name, {"--config", (folder / "config.json").string()});
    RandomPlayer player(*drive, seed);
    // Behind the forced update the game offers only the way to the store: no dead end, but nothing else to do.
    if (auto problem = Boot(*drive, player); problem || (problem = player.Play(seconds))) {
        return fmt::format("{}: {}", fault, *problem);
    }
    if (auto problem = Finish(*drive, data, Reports::Any)) {
        return fmt::format("{}: {}", fault, *problem);
    }
    fs::remove_all(folder);
    return std::nullopt;
}

// Runs the game under strace and fails if a traced network call names an address outside this
// machine.
std::optional<std::string> LoopbackTrial(const Setup& setup, std::uint32_t seed, double seconds)
{
    const fs::path data = setup.work / "loopback";
    const fs::path trace = setup.work / "loopback.strace";
    fs::remove_all(data);
    // The leak checker of a sanitized build cannot work under strace, and would fail the quit: the other trials look
    // for leaks.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Options already set are kept, and ours goes last because a later setting overrides an
    // earlier one: "halt_on_error=0" becomes "halt_on_error=0:detect_leaks=0".
    const std::string options =
        std::string(asan != nullptr && *asan != '\0' ? std::string(asan) + ":" : "") + "detect_leaks=0";
    // With -f strace follows threads and child processes too, and -o keeps its lines out of the
    // error output that Leftovers searches.
    auto drive = Start(setup, data, seed, "loopback", {},
                       {"env", "ASAN_OPTIONS=" + options, "strace", "-f", "-qq", "-e", "trace=connect,sendto,sendmsg",
                        "-o", trace.string()});
    RandomPlayer player(*drive, seed);
    if (auto problem = Boot(*drive, player); problem || (problem = player.Play(seconds))) {
        return problem;
    }
    if (auto problem = Finish(*drive, data, Reports::Offline)) {
        return problem;
    }
    const std::string calls = ReadFile(trace);
    // A trace without one connection would pass the address check below without proving anything.
    if (calls.find("connect(") == std::string::npos) {
        return fmt::format("strace saw no connection at all; see {}", trace.string());
    }
    static const std::regex address(R"re(inet_(?:addr|pton)\((?:AF_INET6?, *)?"([^"]+)")re");
    // Takes the quoted address from strace's inet_addr and inet_pton forms. Local sockets have no
    // such form and are passed over. Besides the plain loopback addresses, the IPv4 ones written
    // as IPv6 are accepted.
    for (auto it = std::sregex_iterator(calls.begin(), calls.end(), address); it != std::sregex_iterator(); ++it) {
        const std::string where = (*it)[1];
        if (!where.starts_with("127.") && where != "::1" && !where.starts_with("::ffff:127.")) {
            return fmt::format("a connection to {}; see {}", where, trace.string());
        }
    }
    fs::remove_all(data);
    fs::remove(trace);
    return std::nullopt;
}

// Searches the log in two ways: for the exact secrets stored in this data directory, then for text
// shaped like a secret. The second catches values that were not stored in the files read here.
std::optional<std::string> FindSecrets(const fs::path& data, const std::string& log)
{
    std::vector<std::pair<std::string, std::string>> secrets;
    const auto take = [&](const fs::path& file, const char* key) {
        // Values under 8 characters are left out, as a short one could turn up in a log by chance.
        if (std::string value = Json(file, key); value.size() >= 8) {
            secrets.emplace_back(file.filename().string() + " " + key, std::move(value));
        }
    };
    take(data / "preferences.json", "authCreationKey");
    for (const char* key : {"analyticsPassword", "countryPassword", "tokenSecretLive", "tokenSecretTest"}) {
        take(data / "backend/identity.json", key);
    }
    const std::string store = ReadFile(data / "store_standin.json");
    static const std::regex receipt(R"(standin\.[0-9]+\.[0-9]+)");
    // Each receipt in the store's file counts as a secret of its own, such as "standin.12.3".
    for (auto it = std::sregex_iterator(store.begin(), store.end(), receipt); it != std::sregex_iterator(); ++it) {
        secrets.emplace_back("a receipt", it->str());
    }
    for (const auto& [what, value] : secrets) {
        if (log.find(value) != std::string::npos) {
            // Names the kind of secret and not its value, so the report does not spread it
            // further.
            return fmt::format("{} is in the log", what);
        }
    }
    // What a token, a signature or a password header looks like, whatever its value.
    static const std::regex shapes(
        R"re((Bearer [A-Za-z0-9._~+/=-]{12,}|"(?:access_token|refresh_token|request_data_hash|password|client_secret)"\s*:\s*"[^"*<]{6,}"|(?:request_data_hash|access_token|client_secret|password)=[^&*\s]{6,}))re");
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        std::smatch found;
        // A cheap search for plain words before the costly regular expression. Each form in
        // `shapes` contains one of these words; a new form needs its word added here, or it will
        // not be found. Masked values pass, because the quoted and the key=value forms exclude
        // asterisks: "password=***" is no match.
        const bool suspect = line.find("Bearer") != std::string::npos || line.find("token") != std::string::npos ||
                             line.find("hash") != std::string::npos || line.find("password") != std::string::npos ||
                             line.find("secret") != std::string::npos;
        if (suspect && std::regex_search(line, found, shapes)) {
            return fmt::format("something like a secret is in the log: {}", found.str().substr(0, 40));
        }
    }
    return std::nullopt;
}

} // namespace Soak
