/*
 * Checks the preferences store against a real file: kinds of values, saving only on change,
 * recovery from damage, failed writes, background saves and a process killed while saving. The
 * store is shared by the whole process, so each test points it at its own file with Open, and
 * opening again shows what reached the disk. Log lines are gathered in m_log, which tells whether
 * a problem was reported. Write failures come from a file size limit on the process, which has to
 * be lifted before a larger save can succeed.
 */
#include "engine/base/log.h"
#include "engine/files/files.h"
#include "engine/storage/preferences.h"
#include "support/folders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

/// Makes every write past 64 bytes fail whoever runs the test, the superuser included, until lifted.
class FileSizeLimit {
public:
    FileSizeLimit() = default;
    // Lifts a limit still in force, so that a test ending early does not leave the rest of the
    // process unable to write larger files.
    ~FileSizeLimit()
    {
        if (m_applied) {
            Lift();
        }
    }
    // A copy would carry m_applied along and restore the limit a second time.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    void Apply()
    {
        m_applied = true;
        // Writing past the limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored, the write fails with an ordinary error that the code being tested can
        // handle.
        std::signal(SIGXFSZ, SIG_IGN);
        EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &m_original), 0);
        // Only the soft limit drops. The hard limit stays as it was, so Lift can raise the soft
        // one again without special rights.
        const rlimit small{64, m_original.rlim_max};
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    void Lift()
    {
        m_applied = false;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &m_original), 0);
    }

private:
    // Filled by Apply, and meaningful only once it has run.
    rlimit m_original{};
    bool m_applied = false;
};

namespace Preferences = Engine::Preferences;

class PreferencesTest : public testing::Test {
protected:
    /// Saves a short name, then, under `limit`, changes it to one too long to write; the file as saved.
    std::string SaveThenChangePastThe(FileSizeLimit& limit)
    {
        Preferences::Open(m_file.string());
        Preferences::SetString("name", "old");
        EXPECT_TRUE(Preferences::Save());
        std::string before = Engine::Files::ReadText(m_file).value_or("");
        limit.Apply();
        Preferences::SetString("name", std::string(1000, 'x'));
        // Drops earlier lines, so that the callers count only what the failing save reports.
        m_log.clear();
        return before;
    }

    void SetUp() override
    {
        m_folder = Testing::MakeTemporaryFolder("preferences");
        m_file = m_folder / "preferences.json";
        Engine::Log::SetSink([this](Engine::Log::Level, std::string_view line) { m_log.emplace_back(line); });
    }

    void TearDown() override { std::filesystem::remove_all(m_folder); }

    void Write(const std::filesystem::path& path, const std::string& text) const
    {
        ASSERT_TRUE(Engine::Files::WriteAtomically(path, text));
    }

    std::filesystem::path m_folder;
    std::filesystem::path m_file;
    std::vector<std::string> m_log;
};

TEST_F(PreferencesTest, ValuesSurviveASaveAndKeepTheirKinds)
{
    Preferences::Open(m_file.string());
    EXPECT_TRUE(Preferences::Keys().empty());
    Preferences::SetInt("count", -7);
    Preferences::SetFloat("volume", 0.1f);
    // A whole number set as a float has to stay a float: it is stored as one and GetInt does not
    // accept it.
    Preferences::SetFloat("whole", 2.0f);
    Preferences::SetString("name", "Zoë \"the\" sketcher");
    Preferences::SetString("gone", "soon");
    Preferences::DeleteKey("gone");
    ASSERT_TRUE(Preferences::Save());

    Preferences::Open(m_file.string());
    EXPECT_EQ(Preferences::GetInt("count"), -7);
    // The comparison is exact, so 0.1f must come back from the text without any rounding loss.
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.1f);
    EXPECT_EQ(Preferences::GetFloat("whole"), 2.0f);
    EXPECT_EQ(Preferences::GetString("name"), "Zoë \"the\" sketcher");
    EXPECT_FALSE(Preferences::HasKey("gone"));
    // Five keys were set and one was deleted.
    EXPECT_EQ(Preferences::Keys().size(), 4u);

    // A value of another kind reads as the fallback: a float is no integer, an integer no float or string.
    EXPECT_EQ(Preferences::GetInt("whole", 5), 5);
    EXPECT_EQ(Preferences::GetFloat("count", 0.5f), 0.5f);
    EXPECT_EQ(Preferences::GetString("count", "none"), "none");
    EXPECT_EQ(Preferences::GetInt("absent", 3), 3);

    const nlohmann::json stored = nlohmann::json::parse(*Engine::Files::ReadText(m_file));
    EXPECT_TRUE(stored.is_object());
    EXPECT_TRUE(stored["count"].is_number_integer());
    EXPECT_TRUE(stored["whole"].is_number_float());

    struct stat status {};
    ASSERT_EQ(::stat(m_file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(PreferencesTest, SavesOnlyWhenSomethingChanged)
{
    Preferences::Open(m_file.string());
    // Nothing has been set yet, so the save succeeds without making a file.
    ASSERT_TRUE(Preferences::Save());
    EXPECT_FALSE(std::filesystem::exists(m_file));
    Preferences::SetInt("level", 4);
    ASSERT_TRUE(Preferences::Save());
    // With the file gone, a write by the next save would show, because the file would be back.
    std::filesystem::remove(m_file);
    Preferences::SetInt("level", 4);
    ASSERT_TRUE(Preferences::Save());
    EXPECT_FALSE(std::filesystem::exists(m_file)) << "setting the same value again changes nothing";
    Preferences::DeleteAll();
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(Engine::Files::ReadText(m_file).value_or(""), "{}\n");
}

TEST_F(PreferencesTest, ADamagedFileIsSetAsideAndTheLastGoodOneUsed)
{
    // In order: text cut off inside a string, no JSON at all, JSON that is not an object, two
    // objects with kinds of values the store does not take, and an empty file.
    const std::vector<std::string> damage = {
        "{\"level\": 3, \"name\": \"tr", "not json", "[1, 2]", "{\"nested\": {\"a\": 1}}", "{\"flag\": true}", "",
    };
    for (const std::string& text : damage) {
        SCOPED_TRACE(text);
        // Takes the folder away as well, so no good copy from the case before can help, and the
        // save has to make the folder again.
        std::filesystem::remove_all(m_folder);
        Preferences::Open(m_file.string());
        Preferences::SetInt("level", 2);
        ASSERT_TRUE(Preferences::Save());
        // After this second save the fallback has to yield 3, the newest saved value, and not the
        // 2 from the save before.
        Preferences::SetInt("level", 3);
        ASSERT_TRUE(Preferences::Save());
        Write(m_file, text);

        m_log.clear();
        Preferences::Open(m_file.string());
        EXPECT_EQ(Preferences::GetInt("level"), 3);
        EXPECT_EQ(m_log.size(), 1u);
        std::filesystem::path aside = m_file;
        // Appends to the file name, giving preferences.json.damaged, where the slash operator
        // would add a path level.
        aside += ".damaged";
        EXPECT_EQ(Engine::Files::ReadText(aside).value_or("missing"), text);

        // The next save puts a whole file back even though no value changed.
        ASSERT_TRUE(Preferences::Save());
        Preferences::Open(m_file.string());
        EXPECT_EQ(Preferences::GetInt("level"), 3);
    }
}

TEST_F(PreferencesTest, ADamagedFileWithoutAGoodCopyStartsEmpty)
{
    // No save has run in this folder, so there is no good copy to fall back on.
    Write(m_file, "{oops");
    Preferences::Open(m_file.string());
    EXPECT_TRUE(Preferences::Keys().empty());
    EXPECT_FALSE(m_log.empty());
}

TEST_F(PreferencesTest, AFailedWriteKeepsTheOldFileAndIsReported)
{
    FileSizeLimit limit;
    const std::string before = SaveThenChangePastThe(limit);
    EXPECT_FALSE(Preferences::Save());
    EXPECT_EQ(m_log.size(), 1u);
    EXPECT_EQ(*Engine::Files::ReadText(m_file), before);
    for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
        EXPECT_EQ(entry.path().string().find(".part"), std::string::npos) << "left behind: " << entry.path();
    }

    // The change is still waiting, so a later save that can write does.
    limit.Lift();
    EXPECT_TRUE(Preferences::Save());
    Preferences::Open(m_file.string());
    EXPECT_EQ(Preferences::GetString("name").size(), 1000u);
}

TEST_F(PreferencesTest, BackgroundSavesLandInOrderBeforeAnyLaterSave)
{
    Preferences::Open(m_file.string());
    for (int level = 1; level <= 40; ++level) {
        Preferences::SetInt("level", level);
        Preferences::SaveInBackground();
    }
    // A save made now, on the caller's thread, comes after those still on their way and is not undone by them.
    Preferences::SetInt("level", 41);
    ASSERT_TRUE(Preferences::Save());
    // Waits before reading, so that no earlier save can still be on its way to replace the 41.
    ASSERT_TRUE(Preferences::WaitForSaves());
    EXPECT_EQ(nlohmann::json::parse(*Engine::Files::ReadText(m_file))["level"], 41);

    Preferences::SetInt("level", 42);
    Preferences::SaveInBackground();
    Preferences::Open(m_file.string()); // reading the file again waits for it
    EXPECT_EQ(Preferences::GetInt("level"), 42);
}

TEST_F(PreferencesTest, AFailedBackgroundSaveKeepsTheOldFileAndLeavesTheChangeForTheNextSave)
{
    FileSizeLimit limit;
    const std::string before = SaveThenChangePastThe(limit);
    Preferences::SaveInBackground();
    // The failure of a background save reaches the caller here, as the result of the wait.
    EXPECT_FALSE(Preferences::WaitForSaves());
    EXPECT_EQ(m_log.size(), 1u);
    EXPECT_EQ(*Engine::Files::ReadText(m_file), before);

    limit.Lift();
    // No value is set in between, so this writes the long name only if the failed change still
    // counts as unsaved.
    Preferences::SaveInBackground();
    EXPECT_TRUE(Preferences::WaitForSaves());
    Preferences::Open(m_file.string());
    EXPECT_EQ(Preferences::GetString("name").size(), 1000u);
}

TEST_F(PreferencesTest, AKillAtAnyMomentLeavesAWholeFileWithAtLeastTheLastSaveThatLanded)
{
    // The fixed seed repeats the same delays on every run, though where in a save the kill falls
    // still varies.
    std::mt19937 random(7);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        std::filesystem::remove_all(m_folder);
        int landed[2];
        ASSERT_EQ(::pipe(landed), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves as play does: often, in the background, now and then waiting for the disk as a pause does.
            ::close(landed[0]);
            Preferences::Open(m_file.string());
            for (int count = 1;; ++count) {
                Preferences::SetInt("count", count);
                // The length follows from the count, so a file mixing two saves would give itself
                // away: count 1000 belongs with 3 characters.
                Preferences::SetString("check", std::string(static_cast<std::size_t>(count % 997), 'c'));
                Preferences::SaveInBackground();
                // A count is sent only after the wait has succeeded, so every number in the pipe
                // stands for a save that landed.
                if (count % 16 == 0 && Preferences::WaitForSaves()) {
                    [[maybe_unused]] const ssize_t told = ::write(landed[1], &count, sizeof count);
                }
            }
        }
        ::close(landed[1]);
        int lastLanded = 0;
        // Blocks until the first save is known to have landed, so the kill cannot come before
        // there is a file to check.
        ASSERT_EQ(::read(landed[0], &lastLanded, sizeof lastLanded), static_cast<ssize_t>(sizeof lastLanded));
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // Drains what was sent before the kill and keeps the newest count. The loop ends because
        // no write end is open any more, in the child or here, and read then returns 0.
        for (int count = 0; ::read(landed[0], &count, sizeof count) == static_cast<ssize_t>(sizeof count);) {
            lastLanded = count;
        }
        ::close(landed[0]);

        m_log.clear();
        Preferences::Open(m_file.string());
        // An empty log shows that the file itself was whole and no fallback was needed.
        EXPECT_TRUE(m_log.empty()) << m_log.front();
        const int count = Preferences::GetInt("count");
        // Saves made after the last report may have landed too: with 32 reported, the file may
        // well hold 37.
        EXPECT_GE(count, lastLanded);
        EXPECT_EQ(Preferences::GetString("check").size(), static_cast<std::size_t>(count % 997));
    }
}

TEST_F(PreferencesTest, ANumberThatJsonCannotHoldIsRefused)
{
    Preferences::Open(m_file.string());
    // JSON has no infinity, so the value is refused when it is set, with one log line and no key
    // left behind.
    Preferences::SetFloat("speed", std::numeric_limits<float>::infinity());
    EXPECT_FALSE(Preferences::HasKey("speed"));
    EXPECT_EQ(m_log.size(), 1u);
}

} // namespace
