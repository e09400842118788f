/*
 * Guards a data directory with an flock on a file inside it. Acquire makes the directory if
 * needed, opens the lock file, proves that new files can be made, and takes the lock last; a
 * failure closes what was opened and returns none with a message. The lock belongs to the open
 * descriptor, not to the file's presence, so a file left by a crash does not block the next start.
 */
#include "engine/storage/data_directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace Engine {
namespace {

constexpr const char* LOCK_FILE = ".lock";

std::string Unwritable(const std::filesystem::path& directory, const std::string& reason)
{
    return fmt::format("The data directory {} cannot be written ({}): make it writable, or choose another one.",
                       directory.string(), reason);
}

} // namespace

std::unique_ptr<DataDirectoryLock> DataDirectoryLock::Acquire(const std::filesystem::path& directory,
                                                              std::string& problem)
{
    std::error_code code;
    if (!std::filesystem::is_directory(directory, code)) {
        std::filesystem::create_directories(directory, code);
        if (code) {
            problem = Unwritable(directory, code.message());
            return nullptr;
        }
        // Applies only to a directory made here; an existing one keeps its permissions.
        std::filesystem::permissions(directory, std::filesystem::perms::owner_all, code);
    }
    const std::filesystem::path path = directory / LOCK_FILE;
    // Close-on-exec keeps a launched program from inheriting the descriptor and holding the lock
    // after this process ends.
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0) {
        problem = Unwritable(directory, std::strerror(errno));
        return nullptr;
    }
    // An old lock file may open while the directory refuses new files, and every save makes a new file beside its
    // target, so prove that too.
    const std::filesystem::path probe = directory / fmt::format(".probe-{}", ::getpid());
    // The process id keeps two starting copies from sharing a probe, as the lock is not held yet.
    const int probeDescriptor = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (probeDescriptor < 0) {
        problem = Unwritable(directory, std::strerror(errno));
        ::close(descriptor);
        return nullptr;
    }
    ::close(probeDescriptor);
    ::unlink(probe.c_str());
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, because close may change errno.
        const int reason = errno;
        ::close(descriptor);
        problem = reason == EWOULDBLOCK
                      ? fmt::format("Another copy of the game is using the data directory {}: close it first, or "
                                    "choose another data directory.",
                                    directory.string())
                      : fmt::format("The data directory {} cannot be locked ({}): choose another one.",
                                    directory.string(), std::strerror(reason));
        return nullptr;
    }
    return std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(descriptor));
}

// The file itself stays; unlocking explicitly frees the lock even if a forked child still has the
// descriptor.
DataDirectoryLock::~DataDirectoryLock()
{
    ::flock(m_descriptor, LOCK_UN);
    ::close(m_descriptor);
}

} // namespace Engine
