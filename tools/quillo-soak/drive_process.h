#pragma once

#include <nlohmann/json_fwd.hpp>

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Soak {

/// One run of `quillo-drive` (or any program that speaks its protocol) as a child process: commands go to its
/// standard input, one answer a line comes back, and its standard error goes to a file that a trial reads after.
class DriveProcess final {
public:
    /// `prefix` runs before the program (a wrapper such as strace), `arguments` after it.
    DriveProcess(const std::vector<std::string>& prefix, const std::filesystem::path& program,
                 const std::vector<std::string>& arguments, std::filesystem::path errors);
    DriveProcess(const DriveProcess&) = delete;
    DriveProcess& operator=(const DriveProcess&) = delete;
    ~DriveProcess();

    /// Sends one command and waits for its answer; none when the program has gone or stays silent for
    /// `timeoutSeconds` of real time.
    std::optional<nlohmann::json> Send(const std::string& command, double timeoutSeconds = 120);
    /// Sends a command without waiting for its answer.
    void Post(const std::string& command);
    /// Sends quit and waits for the exit; gives the exit status, or -1 for a hang, a signal or a crash.
    int Quit(double timeoutSeconds = 120);
    /// Ends the program at once, as a phone that runs out of battery would.
    void Kill();
    bool Alive();
    const std::filesystem::path& ErrorFile() const { return m_errors; }

private:
    int Wait(double timeoutSeconds);

    pid_t m_child = -1;
    int m_input = -1;
    int m_output = -1;
    std::string m_buffer;
    std::filesystem::path m_errors;
    std::optional<int> m_status;
};

/// The whole of a text file, or "" when it cannot be read.
std::string ReadFile(const std::filesystem::path& file);

} // namespace Soak
