/*
 * Reads whole files into memory and replaces files in one step. A write goes through a fixed
 * order: make the folder, fill and sync a temporary file beside the target, rename it over the
 * target, then sync the folder. The helpers pass failures up as false, with a message when the
 * caller wants one. The only shared state is a counter that keeps temporary names apart.
 */
#include "engine/files/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace Engine::Files {
namespace {

std::atomic<unsigned> s_writeCount{0};

std::string Reason(int number)
{
    return std::strerror(number);
}

// Returns false in every case, so a caller can report and leave in one statement; a null `error`
// drops the text.
bool Fail(std::string* error, std::string text)
{
    if (error) {
        *error = std::move(text);
    }
    return false;
}

bool MakeParent(const std::filesystem::path& path, std::string* error)
{
    const std::filesystem::path parent = path.parent_path();
    // A bare file name has no parent part and lands in the current directory, so there is nothing
    // to make.
    if (parent.empty()) {
        return true;
    }
    std::error_code code;
    // A folder that already exists returns here with its permissions untouched.
    if (std::filesystem::is_directory(parent, code)) {
        return true;
    }
    std::filesystem::create_directories(parent, code);
    if (code) {
        return Fail(error, fmt::format("cannot make the folder {}: {}", parent.string(), code.message()));
    }
    std::filesystem::permissions(parent, std::filesystem::perms::owner_all, code);
    return true;
}

bool WriteEverything(int descriptor, std::span<const std::uint8_t> bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        // One call may take less than it was given: if 6 of 10 bytes go through, the next call
        // starts at byte 6 with 4 left. An interrupted call is simply repeated, and an empty span
        // succeeds without writing.
        const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    return true;
}

/// A rename lasts a power cut only once the folder that holds it is synced too.
void SyncFolder(const std::filesystem::path& path)
{
    // An empty path cannot be opened, so a bare file name syncs the current directory instead.
    const std::filesystem::path parent = path.parent_path().empty() ? "." : path.parent_path();
    const int descriptor = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

} // namespace

std::optional<std::vector<std::uint8_t>> ReadAll(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    if (stream.bad()) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> ReadText(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    if (stream.bad()) {
        return std::nullopt;
    }
    return text;
}

bool WriteAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string* error)
{
    if (!MakeParent(path, error)) {
        return false;
    }
    std::filesystem::path aside = path;
    // The process id separates processes and the counter separates writes within one, so two saves
    // of the same file do not share a temporary: save.json might become save.json.412-0.part.
    // Staying in the target's folder keeps the rename within one directory.
    aside += fmt::format(".{}-{}.part", ::getpid(), s_writeCount++);
    const int descriptor = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0) {
        return Fail(error, fmt::format("cannot write {}: {}", path.string(), Reason(errno)));
    }
    // The mode given to open is narrowed by the umask; owner-only is the point, so set it outright.
    ::fchmod(descriptor, S_IRUSR | S_IWUSR);
    // Synced before the rename; otherwise a power cut could leave the new name pointing at data
    // that never reached the disk.
    const bool written = WriteEverything(descriptor, bytes) && ::fsync(descriptor) == 0;
    // Taken before close, which may overwrite errno.
    const int writeError = errno;
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed) {
        ::unlink(aside.c_str());
        return Fail(error, fmt::format("cannot write {}: {}", path.string(), Reason(written ? errno : writeError)));
    }
    if (::rename(aside.c_str(), path.c_str()) != 0) {
        // Saved first, since unlink may change errno before the message is built.
        const int renameError = errno;
        ::unlink(aside.c_str());
        return Fail(error, fmt::format("cannot replace {}: {}", path.string(), Reason(renameError)));
    }
    // By now the new file is in place, so a failed folder sync does not turn the result into a
    // failure.
    SyncFolder(path);
    return true;
}

bool WriteAtomically(const std::filesystem::path& path, std::string_view text, std::string* error)
{
    // Passes exactly the view's bytes, with no terminator added.
    return WriteAtomically(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, error);
}

} // namespace Engine::Files
