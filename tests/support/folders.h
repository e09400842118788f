#pragma once

#include <filesystem>
#include <string_view>

namespace Testing {

/// The build's folder: programs in bin/, assets/ and baked/ beside it.
std::filesystem::path BuildDirectory();
/// The hand-written files that tests read, in tests/fixtures/.
std::filesystem::path FixturesDirectory();
/// A new, empty folder under the system's temporary folder, its name `prefix` and a unique ending; the test removes it.
std::filesystem::path MakeTemporaryFolder(std::string_view prefix);

} // namespace Testing
