/*
 * Finds the build's folders from the running program's own path and makes temporary folders for
 * tests.
 */
#include "support/folders.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace Testing {

std::filesystem::path BuildDirectory()
{
    // For a program at build/bin/tests the first parent is build/bin and the second is build.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}

std::filesystem::path FixturesDirectory()
{
    return BuildDirectory() / "fixtures";
}

std::filesystem::path MakeTemporaryFolder(std::string_view prefix)
{
    // mkdtemp overwrites the six X's in place, so pattern then holds the real name.
    std::string pattern = (std::filesystem::temp_directory_path() / prefix).string() + "-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "cannot make a folder like " + pattern);
    }
    return pattern;
}

} // namespace Testing
