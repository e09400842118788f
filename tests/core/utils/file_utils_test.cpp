/*
 * Checks writing and reading of whole text files in a temporary folder that each test removes at
 * its end, including file permissions, byte order marks and the log line for an absent file.
 */
#include "core/logging/debugger.h"
#include "core/utils/file_utils.h"
#include "support/folders.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace {

using ZRCore::Utils::FileUtils;

TEST(FileUtils, WritesAndReadsWholeFiles)
{
    const std::filesystem::path folder = Testing::MakeTemporaryFolder("file_utils") / "made";
    FileUtils::CreateWriteTextFile(folder, "note", "first, longer text");
    // Shorter than the first text, so any remains of the old content would show.
    FileUtils::CreateWriteTextFile(folder, "note", "caf\xC3\xA9");
    // One beyond 2^53 in magnitude, a value that a detour through double would change. It is
    // written as count.txt and read back as count.
    FileUtils::CreateWriteTextFile(folder, "count.txt", std::int64_t{-9007199254740993});
    EXPECT_EQ(FileUtils::ReadTextFile(folder / "note"), "caf\xC3\xA9");
    EXPECT_EQ(FileUtils::ReadTextFile(folder / "count"), "-9007199254740993");
    struct stat status {};
    ASSERT_EQ(stat((folder / "note").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // Two entries mean that no temporary file was left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2);
    std::filesystem::remove_all(folder.parent_path());
}

TEST(FileUtils, ReadsTheByteOrderMarkAndReportsAMissingFile)
{
    const std::filesystem::path folder = Testing::MakeTemporaryFolder("file_utils");
    // The length is passed explicitly because the UTF-16 text contains zero bytes, at which a C
    // string would end.
    std::ofstream(folder / "utf16", std::ios::binary).write("\xFF\xFEh\0i\0", 6);
    EXPECT_EQ(FileUtils::ReadTextFile(folder / "utf16"), "hi");

    std::vector<std::string> lines;
    ZRCore::Debugging::Debugger::SetSink([&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(FileUtils::ReadTextFile(folder / "absent"), std::nullopt);
    EXPECT_EQ(lines,
              std::vector<std::string>{"ERROR DEFAULT :: Could not find file '" + (folder / "absent").string() + "'."});
    std::filesystem::remove_all(folder);
}

} // namespace
