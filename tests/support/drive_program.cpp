/*
 * Runs quillo-drive through the shell with its input, output and errors redirected to files in a
 * temporary folder, then reads those files back into a DriveRun.
 */
#include "support/drive_program.h"

#include "support/folders.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace Testing {

DriveRun RunDrive(const std::filesystem::path& dataDirectory, const std::string& options, const std::string& commands)
{
    const std::filesystem::path pipes = MakeTemporaryFolder("quillo-drive-run");
    // The temporary stream closes at the end of this statement, so the commands are on disk before
    // the shell opens the file.
    std::ofstream(pipes / "commands") << commands;
    const std::string command = (BuildDirectory() / "bin/quillo-drive").string() + " --data-dir " +
                                dataDirectory.string() + " " + options + " < " + (pipes / "commands").string() + " > " +
                                (pipes / "out").string() + " 2> " + (pipes / "err").string();
    DriveRun run;
    run.status = std::system(command.c_str());
    std::ifstream out(pipes / "out");
    for (std::string line; std::getline(out, line);) {
        // A line that is not JSON becomes a discarded value instead of throwing.
        run.answers.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    std::ifstream err(pipes / "err");
    run.errors.assign(std::istreambuf_iterator<char>(err), {});
    std::filesystem::remove_all(pipes);
    return run;
}

} // namespace Testing
