#include "engine/base/log.h"
#include "engine/files/files.h"
#include "engine/storage/preferences.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace Preferences = Engine::Preferences;

class PreferencesTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "preferences-XXXXXX").string();
        m_folder = ::mkdtemp(pattern.data());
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
    Preferences::SetFloat("whole", 2.0f);
    Preferences::SetString("name", "Zoë \"the\" sketcher");
    Preferences::SetString("gone", "soon");
    Preferences::DeleteKey("gone");
    ASSERT_TRUE(Preferences::Save());

    Preferences::Open(m_file.string());
    EXPECT_EQ(Preferences::GetInt("count"), -7);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.1f);
    EXPECT_EQ(Preferences::GetFloat("whole"), 2.0f);
    EXPECT_EQ(Preferences::GetString("name"), "Zoë \"the\" sketcher");
    EXPECT_FALSE(Preferences::HasKey("gone"));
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
    ASSERT_TRUE(Preferences::Save());
    EXPECT_FALSE(std::filesystem::exists(m_file));
    Preferences::SetInt("level", 4);
    ASSERT_TRUE(Preferences::Save());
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
    const std::vector<std::string> damage = {
        "{\"level\": 3, \"name\": \"tr", "not json", "[1, 2]", "{\"nested\": {\"a\": 1}}", "{\"flag\": true}", "",
    };
    for (const std::string& text : damage) {
        SCOPED_TRACE(text);
        std::filesystem::remove_all(m_folder);
        Preferences::Open(m_file.string());
        Preferences::SetInt("level", 2);
        ASSERT_TRUE(Preferences::Save());
        Preferences::SetInt("level", 3);
        ASSERT_TRUE(Preferences::Save());
        Write(m_file, text);

        m_log.clear();
        Preferences::Open(m_file.string());
        EXPECT_EQ(Preferences::GetInt("level"), 3);
        EXPECT_EQ(m_log.size(), 1u);
        std::filesystem::path aside = m_file;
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
    Write(m_file, "{oops");
    Preferences::Open(m_file.string());
    EXPECT_TRUE(Preferences::Keys().empty());
    EXPECT_FALSE(m_log.empty());
}

TEST_F(PreferencesTest, AFailedWriteKeepsTheOldFileAndIsReported)
{
    Preferences::Open(m_file.string());
    Preferences::SetString("name", "old");
    ASSERT_TRUE(Preferences::Save());
    const std::string before = *Engine::Files::ReadText(m_file);

    // A file-size limit makes the write fail whoever runs the test, the superuser included.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit original{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &original), 0);
    const rlimit small{64, original.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    Preferences::SetString("name", std::string(1000, 'x'));
    m_log.clear();
    EXPECT_FALSE(Preferences::Save());
    EXPECT_EQ(m_log.size(), 1u);
    EXPECT_EQ(*Engine::Files::ReadText(m_file), before);
    for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
        EXPECT_EQ(entry.path().string().find(".part"), std::string::npos) << "left behind: " << entry.path();
    }

    // The change is still waiting, so a later save that can write does.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &original), 0);
    EXPECT_TRUE(Preferences::Save());
    Preferences::Open(m_file.string());
    EXPECT_EQ(Preferences::GetString("name").size(), 1000u);
}

TEST_F(PreferencesTest, ANumberThatJsonCannotHoldIsRefused)
{
    Preferences::Open(m_file.string());
    Preferences::SetFloat("speed", std::numeric_limits<float>::infinity());
    EXPECT_FALSE(Preferences::HasKey("speed"));
    EXPECT_EQ(m_log.size(), 1u);
}

} // namespace
