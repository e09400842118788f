/*
 * Checks that acquiring the data directory creates it for its owner alone, and that a second
 * holder or an unusable path is refused with a message of one line. The lock lasts as long as the
 * object Acquire returns, so the tests hold and release it by keeping or resetting that object.
 * Each test has its own temporary folder, removed afterwards.
 */
#include "engine/files/files.h"
#include "engine/storage/data_directory_lock.h"
#include "support/folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class DataDirectoryLockTest : public testing::Test {
protected:
    void SetUp() override { m_folder = Testing::MakeTemporaryFolder("data"); }

    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::filesystem::path m_folder;
};

TEST_F(DataDirectoryLockTest, MakesTheDirectoryForItsOwnerAndRefusesASecondHolder)
{
    // The test makes neither level itself, so Acquire has to create both.
    const std::filesystem::path directory = m_folder / "nested" / "quillo";
    std::string problem;
    auto first = Engine::DataDirectoryLock::Acquire(directory, problem);
    ASSERT_TRUE(first) << problem;
    struct stat status {};
    ASSERT_EQ(::stat(directory.c_str(), &status), 0);
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    // flock belongs to an open file, so a second open in this process is refused just as another process would be.
    auto second = Engine::DataDirectoryLock::Acquire(directory, problem);
    EXPECT_FALSE(second);
    EXPECT_NE(problem.find("Another copy of the game"), std::string::npos) << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos);

    // Destroying the first lock must free the directory for the next caller.
    first.reset();
    problem.clear();
    EXPECT_TRUE(Engine::DataDirectoryLock::Acquire(directory, problem)) << problem;
}

TEST_F(DataDirectoryLockTest, AnUnwritableDirectoryGivesOneLineThatSaysWhatToDo)
{
    // A file in the way fails for every user, the superuser included.
    ASSERT_TRUE(Engine::Files::WriteAtomically(m_folder / "file", std::string_view("x")));
    std::string problem;
    EXPECT_FALSE(Engine::DataDirectoryLock::Acquire(m_folder / "file" / "quillo", problem));
    EXPECT_NE(problem.find("cannot be written"), std::string::npos) << problem;
    EXPECT_NE(problem.find("choose another"), std::string::npos) << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos);
}

} // namespace
