#pragma once

#include <filesystem>

namespace Testing {

/// The build's folder: programs in bin/, assets/ and baked/ beside it.
std::filesystem::path BuildDirectory();
/// The hand-written files that tests read, in tests/fixtures/.
std::filesystem::path FixturesDirectory();

} // namespace Testing
