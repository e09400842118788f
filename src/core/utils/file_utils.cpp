/*
 * Reads whole text files and replaces them in one step. Reading falls back to a ".txt" name and
 * decodes the bytes through TextEncoding. Writing fills a temporary file beside the target and
 * renames it over the target only when everything is on disk, so a failed write leaves the earlier
 * contents in place. Failures are logged; only reading also tells its caller.
 */
#include "core/utils/file_utils.h"

#include "core/logging/debugger.h"
#include "core/utils/text_encoding.h"
#include "engine/base/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace ZRCore::Utils {
namespace {

// write may take only part of the text or be interrupted by a signal, so it is repeated until
// nothing is left.
bool WriteAll(int file, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = ::write(file, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

std::optional<std::string> FileUtils::ReadTextFile(const std::filesystem::path& sFileName)
{
    std::error_code error;
    std::filesystem::path path = sFileName;
    if (!std::filesystem::is_regular_file(path, error)) {
        // The ending is added, not swapped: "notes" becomes "notes.txt" and "a.json" becomes
        // "a.json.txt".
        path += ".txt";
        if (!std::filesystem::is_regular_file(path, error)) {
            Debugging::Debugger::Error("Could not find file '" + sFileName.string() + "'.");
            return std::nullopt;
        }
    }
    std::ifstream file(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad() || !file.is_open()) {
        Debugging::Debugger::Warning(std::string("Something went wrong with read.  ") + std::strerror(errno));
        return std::nullopt;
    }
    return TextEncoding::FromBytes({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

void FileUtils::CreateWriteTextFile(const std::filesystem::path& sFilePath, std::string_view sFileName,
                                    std::string_view sTextContents)
{
    std::error_code error;
    std::filesystem::create_directories(sFilePath, error);
    const std::filesystem::path target = sFilePath / sFileName;
    // Being in the target's own directory keeps the rename within one file system.
    const std::filesystem::path aside = target.string() + ".tmp";
    const int file = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // The fsync comes before the rename so that the target's name never points to data that has
    // not reached the disk.
    const bool written = file >= 0 && WriteAll(file, sTextContents) && ::fsync(file) == 0;
    // Kept now because close may overwrite errno before the message is built.
    const int reason = errno;
    if (file >= 0) {
        ::close(file);
    }
    if (!written || std::rename(aside.c_str(), target.c_str()) != 0) {
        Engine::Log::Warning("Could not write " + target.string() + ": " + std::strerror(written ? errno : reason));
        std::filesystem::remove(aside, error);
    }
}

void FileUtils::CreateWriteTextFile(const std::filesystem::path& sFilePath, std::string_view sFileName,
                                    std::int64_t sTextContents)
{
    CreateWriteTextFile(sFilePath, sFileName, std::to_string(sTextContents));
}

} // namespace ZRCore::Utils
