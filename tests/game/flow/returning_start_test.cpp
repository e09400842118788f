#include "game/flow/play_fixture.h"

#include "game/flow/money.h"
#include "game/levels/game_buckets.h"

#include "core/facade/ostrel.h"

#include "support/folders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

namespace {

using ZRCore::Ostrel;

/// A player who has won a case, and the program started again on the same data.
class ReturningStart : public Testing::PlayCase {
protected:
    ReturningStart() { m_offline = false; }
    /// The screen, path to text, after `seconds` of a new run of the program on this test's data.
    std::map<std::string, std::string> ShownAfter(double seconds, const std::string& options)
    {
        const std::filesystem::path in = m_data.string() + ".commands";
        const std::filesystem::path out = m_data.string() + ".answers";
        std::ofstream(in) << "step " << seconds << "\nlook\nquit\n";
        const std::string command = (Testing::BuildDirectory() / "bin/quillo-drive").string() + " " + options +
                                    " --data-dir " + m_data.string() + " < " + in.string() + " > " + out.string() +
                                    " 2> /dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::ifstream read(out);
        std::map<std::string, std::string> shown;
        for (std::string line; std::getline(read, line);) {
            const nlohmann::json answer = nlohmann::json::parse(line, nullptr, false);
            if (answer.is_object() && answer.contains("items")) {
                for (const auto& item : answer["items"]) {
                    shown[item["path"].get<std::string>()] = item["text"].get<std::string>();
                }
            }
        }
        std::filesystem::remove(in);
        std::filesystem::remove(out);
        return shown;
    }
};

TEST_F(ReturningStart, TheOfficeComesAsSoonAsTheSplashEndsWithTheSavedMoneyOnlineAndOff)
{
    OpenFirstCase();
    WinCase();
    ASSERT_TRUE(WaitFor("StartScreen/Safe/Play"));
    const int balance = Game::Money::GetBalance();
    ASSERT_GT(balance, 0);
    m_host->SetFocus(false);
    m_host->Step(0.5);
    DestroyScenes();
    m_host.reset();

    // The logo lasts 2 s and a later boot waits at most the cached settings' 1 s for fresh ones.
    for (const char* options : {"", "--offline"}) {
        const auto shown = ShownAfter(3, options);
        EXPECT_FALSE(shown.contains("Boot/BootCanvas/LoadingScreen/Title")) << options << ": still loading";
        EXPECT_FALSE(shown.contains("UICanvas/ChooseGenderScreen/Safe/Him")) << options << ": asked for an officer";
        // The office's offers may stand over it: its Play button is there all the same.
        EXPECT_TRUE(shown.contains("UICanvas/StartScreen/Safe/Play/Label")) << options << ": not in the office";
        EXPECT_EQ(shown.contains("UICanvas/StartScreen/Safe/Money/Amount")
                      ? shown.at("UICanvas/StartScreen/Safe/Money/Amount")
                      : "none",
                  std::to_string(balance))
            << options;
    }
}

} // namespace
