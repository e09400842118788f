#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

/// Keeps a second process off one data directory for as long as it lives, so two copies of the game never write
/// the same files.
class DataDirectoryLock final {
public:
    /// Makes the directory when it is missing (for its owner only), proves that it can be written and takes its lock
    /// file. On failure gives none and puts in `problem` one line that says what is wrong and what to do.
    static std::unique_ptr<DataDirectoryLock> Acquire(const std::filesystem::path& directory, std::string& problem);

    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;
    ~DataDirectoryLock();

private:
    explicit DataDirectoryLock(int descriptor) : m_descriptor(descriptor) {}

    int m_descriptor;
};

} // namespace Engine
