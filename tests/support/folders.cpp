#include "support/folders.h"

namespace Testing {

std::filesystem::path BuildDirectory()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}

std::filesystem::path FixturesDirectory()
{
    return BuildDirectory() / "fixtures";
}

} // namespace Testing
