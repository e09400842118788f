#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ZRCore::Utils {

/// Whole text files, read and written at once. Nothing here throws: failures are logged.
class FileUtils final {
public:
    /// The text of the file, or of the file with ".txt" added when only that exists; none when neither does.
    static std::optional<std::string> ReadTextFile(const std::filesystem::path& sFileName);
    /// Replaces the file in the folder, made when needed, with the text in UTF-8. The file is written aside and
    /// renamed over the old one, readable by its owner only.
    static void CreateWriteTextFile(const std::filesystem::path& sFilePath, std::string_view sFileName,
                                    std::string_view sTextContents);
    static void CreateWriteTextFile(const std::filesystem::path& sFilePath, std::string_view sFileName,
                                    std::int64_t sTextContents);
};

} // namespace ZRCore::Utils
