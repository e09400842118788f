// quillo-backend: the stand-in game-services back end on its own, for a game started with --config.

#include "standins/backend/identity.h"
#include "standins/backend/local_backend.h"

#include <CLI/CLI.hpp>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using Standins::Backend::BackendFault;

// An empty XDG_DATA_HOME counts as unset and HOME is tried next. With neither set the folder lands
// under the working directory, as ./.local/share/quillo-backend.
std::filesystem::path DefaultDataDirectory()
{
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data != '\0') {
        return std::filesystem::path(data) / "quillo-backend";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : ".") / ".local/share/quillo-backend";
}

// Follows the link Linux keeps to the running binary, so the folders found from it do not depend
// on where the program was started. The error_code overload reports failure without throwing, and
// the working directory then stands in.
std::filesystem::path ProgramFolder()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : self.parent_path();
}

/// "PATH=VALUE" into its two halves; the value must be a whole number.
bool SplitFault(const std::string& text, std::string& path, long long& value)
{
    // Splitting at the last '=' lets the path hold one itself: "/a?x=1=503" gives the path
    // "/a?x=1" and the value 503. A leading '=' would mean an empty path and is refused.
    const size_t equals = text.rfind('=');
    if (equals == std::string::npos || equals == 0) {
        return false;
    }
    path = text.substr(0, equals);
    char* end = nullptr;
    const std::string number = text.substr(equals + 1);
    // strtoll stops at the first character it cannot use, so "50x" leaves `end` on the 'x' and
    // fails the test below. Empty text would leave `end` on the terminator just as a whole number
    // does, which is why emptiness is tested apart.
    value = std::strtoll(number.c_str(), &end, 10);
    return !number.empty() && *end == '\0';
}

/// The faults the command line asks for, as it wrote them.
struct FaultOptions {
    // `status` and `delay` hold PATH=VALUE text that is split only in SetFaults; `garbage` and
    // `silent` hold bare paths.
    std::vector<std::string> status;
    std::vector<std::string> delay;
    std::vector<std::string> garbage;
    std::vector<std::string> silent;
};

/// Sets every fault asked for; what is wrong with the first one that is malformed.
std::optional<std::string> SetFaults(Standins::Backend::LocalBackend& backend, const FaultOptions& faults)
{
    // Faults are set as they are read, so those before a malformed one are already in the back end
    // when the message comes back. The caller must not start it then; main exits instead.
    for (const std::string& fault : faults.status) {
        std::string path;
        long long code = 0;
        // The split is tried first, so `code` is judged only once it has been read. The range also
        // means the cast to int below loses nothing.
        if (!SplitFault(fault, path, code) || code < 100 || code > 599) {
            return "--fault-status wants PATH=CODE with a code from 100 to 599";
        }
        backend.SetFault(path, BackendFault{.status = int(code)});
    }
    for (const std::string& fault : faults.delay) {
        std::string path;
        long long delay = 0;
        if (!SplitFault(fault, path, delay) || delay < 0) {
            return "--fault-delay wants PATH=MS with a delay of 0 or more";
        }
        backend.SetFault(path, BackendFault{.delayMs = delay});
    }
    // A bare path has nothing to parse, so these two loops cannot fail on the text.
    for (const std::string& path : faults.garbage) {
        backend.SetFault(path, BackendFault{.garbage = true});
    }
    for (const std::string& path : faults.silent) {
        backend.SetFault(path, BackendFault{.silent = true});
    }
    return std::nullopt;
}

/// The first host that is not made of lower-case letters, digits, dots and dashes alone.
std::optional<std::string> FirstBadHostName(const Standins::Backend::BackendHosts& hosts)
{
    for (const std::string& host : hosts.Names()) {
        // find_first_not_of finds nothing in an empty name, so that case needs its own test.
        // Capitals are refused too: "Api.local" fails at its 'A'.
        if (host.empty() || host.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789.-") != std::string::npos) {
            return host;
        }
    }
    return std::nullopt;
}

/// Blocks SIGINT, SIGTERM and SIGHUP for this thread and those it starts; gives the set to wait on.
sigset_t BlockStopSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaddset(&signals, signal);
    }
    // The mask belongs to the calling thread and is copied into each thread it starts later. A
    // blocked signal stays pending rather than ending the process, so one that comes during
    // start-up is still there for sigwait to take.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app("The stand-in game-services back end for Quillo: HTTPS and SNTP on loopback only.", "quillo-backend");
    std::string dataDirectory = DefaultDataDirectory().string();
    std::string configOut;
    // With the default base HTTPS listens on 47443 and SNTP on 47423.
    int portBase = 47400;
    std::string country = "GB";
    FaultOptions faults;
    app.add_option("--data-dir", dataDirectory, "Its own folder: certificate, credentials, database")
        ->capture_default_str();
    app.add_option("--config-out", configOut,
                   "Write the game's --config file (hosts, routes, certificate, "
                   "credentials) here");
    // The upper limit keeps both sums within 16 bits: 65400 + 43 is 65443, so the casts to
    // uint16_t below do not wrap.
    app.add_option("--port-base", portBase, "HTTPS listens on BASE+43 and SNTP on BASE+23")
        ->capture_default_str()
        ->check(CLI::Range(1024, 65400));
    app.add_option("--country", country, "What the country request answers")->capture_default_str();
    Standins::Backend::BackendHosts hosts;
    app.add_option("--live-host", hosts.live, "Host of the live back end")->capture_default_str();
    app.add_option("--test-host", hosts.test, "Host of the test back end and the country request")
        ->capture_default_str();
    app.add_option("--auth-host", hosts.auth, "Host of the token endpoint")->capture_default_str();
    app.add_option("--analytics-host", hosts.analytics, "Host of the analytics service")->capture_default_str();
    app.add_option("--content-host", hosts.content, "Host of pictures and videos")->capture_default_str();
    app.add_option("--time-host", hosts.time, "Host of the time server")->capture_default_str();
    app.add_option("--fault-status", faults.status, "PATH=CODE: answer requests under PATH with this HTTP status");
    app.add_option("--fault-delay", faults.delay, "PATH=MS: answer requests under PATH this much later");
    app.add_option("--fault-garbage", faults.garbage, "PATH: answer requests under PATH with a body that is no JSON");
    app.add_option("--fault-silent", faults.silent, "PATH: never answer requests under PATH (\"sntp\": time requests)");
    // The help request is itself a kind of ParseError, so its handler must come first, or --help
    // would be reported as a mistake with status 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::printf("%s", app.help().c_str());
        return 0;
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "quillo-backend: %s (see --help)\n", error.what());
        return 2;
    }

    Standins::Backend::BackendOptions options;
    options.dataDirectory = dataDirectory;
    // The assets and baked folders are found from the binary's own place, while the data folder
    // comes from the command line or the user's environment.
    options.assetsDirectory = ProgramFolder() / "../assets/backend";
    options.bakedDirectory = ProgramFolder() / "../baked/backend";
    options.httpsPort = uint16_t(portBase + 43);
    options.sntpPort = uint16_t(portBase + 23);
    options.country = country;
    options.hosts = hosts;
    // Hosts and faults are checked before anything is started, and a bad one ends with status 2,
    // like any other mistake on the command line.
    if (const std::optional<std::string> host = FirstBadHostName(hosts)) {
        std::fprintf(stderr, "quillo-backend: \"%s\" is not a host name (lower-case letters, digits, '.', '-')\n",
                     host->c_str());
        return 2;
    }
    Standins::Backend::LocalBackend backend(options);
    if (const std::optional<std::string> problem = SetFaults(backend, faults)) {
        std::fprintf(stderr, "quillo-backend: %s\n", problem->c_str());
        return 2;
    }

    // The signals are taken by sigwait below, so they must be blocked before any thread starts.
    const sigset_t signals = BlockStopSignals();

    // The configuration is written only after Start has returned, so a failed start writes no file
    // for a game to pick up. Failures here end with status 1, which tells them from command-line
    // mistakes.
    try {
        backend.Start();
        if (!configOut.empty()) {
            Standins::Backend::WriteOwnerOnly(configOut, backend.GetConnection().ToConfigJson());
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quillo-backend: %s\n", error.what());
        return 1;
    }
    std::printf("quillo-backend: HTTPS on 127.0.0.1:%d, SNTP on 127.0.0.1:%d%s%s\n", portBase + 43, portBase + 23,
                configOut.empty() ? "" : "; configuration in ", configOut.c_str());
    // Output to a pipe or file is buffered in blocks, and the program now sleeps in sigwait.
    // Without the flush, a script waiting for this line would not see it until the end.
    std::fflush(stdout);

    int received = 0;
    // Whichever of the three signals comes first ends the wait, and its number is not used.
    // Because it is taken here and not by a handler, Stop runs as ordinary code on this thread.
    sigwait(&signals, &received);
    backend.Stop();
    return 0;
}
