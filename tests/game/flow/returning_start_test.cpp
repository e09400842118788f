#include "game/flow/play_fixture.h"

#include "game/flow/money.h"
#include "game/levels/game_buckets.h"

#include "core/facade/ostrel.h"

#include "support/drive_program.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using ZRCore::Ostrel;

/// A player who has won a case, and the program started again on the same data.
class ReturningStart : public Testing::PlayCase {
protected:
    ReturningStart() { m_offline = false; }
    /// What a new run of the program on this test's data lists after `seconds`, in the order it is drawn.
    std::vector<Desktop::LookItem> LookAfter(double seconds, const std::string& options)
    {
        const Testing::DriveRun run = Testing::RunDrive(m_data, options, fmt::format("step {}\nlook\nquit\n", seconds));
        EXPECT_EQ(run.status, 0) << run.errors;
        std::vector<Desktop::LookItem> items;
        for (const nlohmann::json& answer : run.answers) {
            if (answer.is_object() && answer.contains("items")) {
                for (const auto& item : answer["items"]) {
                    const auto& rect = item["rect"];
                    items.push_back(
                        {item["path"].get<std::string>(),
                         item["text"].get<std::string>(),
                         {rect[0].get<float>(), rect[1].get<float>(), rect[2].get<float>(), rect[3].get<float>()},
                         item["pressable"].get<bool>()});
                }
            }
        }
        return items;
    }
    /// The screen, path to text, after `seconds` of a new run of the program on this test's data.
    std::map<std::string, std::string> ShownAfter(double seconds, const std::string& options)
    {
        std::map<std::string, std::string> shown;
        for (const Desktop::LookItem& item : LookAfter(seconds, options)) {
            shown[item.path] = item.text;
        }
        return shown;
    }
    /// A player who has won the first case and left the program.
    void WinAndLeave()
    {
        OpenFirstCase();
        WinCase();
        ASSERT_TRUE(WaitFor("StartScreen/Safe/Play"));
        m_host->SetFocus(false);
        m_host->Step(0.5);
        DestroyScenes();
        m_host.reset();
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
        const auto shown = ShownAfter(5, options);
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

TEST_F(ReturningStart, TheSubscriptionOfferOfTheSecondBootStandsOverTheOfficeAndTakesItsPresses)
{
    WinAndLeave();
    // The second boot opens the subscription offer as the splash ends, before the office's screen is made.
    const std::vector<Desktop::LookItem> items = LookAfter(5, "");
    const auto at = [&](const std::string& part) {
        const auto found = std::find_if(items.begin(), items.end(), [&](const Desktop::LookItem& item) {
            return item.path.find(part) != std::string::npos;
        });
        return found == items.end() ? -1 : static_cast<int>(found - items.begin());
    };
    const auto lastAt = [&](const std::string& part) {
        const auto found = std::find_if(items.rbegin(), items.rend(), [&](const Desktop::LookItem& item) {
            return item.path.find(part) != std::string::npos;
        });
        return static_cast<int>(items.rend() - found) - 1;
    };
    ASSERT_GE(at("UICanvas/StartScreen/"), 0) << "not in the office";
    ASSERT_GE(at("UICanvas/PopUp-Subscription/"), 0) << "no subscription offer on the second boot";
    EXPECT_LT(at("UICanvas/PopUp-SpecialOffer/"), 0) << "the special offer waits for a later session";
    // The listing runs in drawing order.
    EXPECT_LT(lastAt("UICanvas/StartScreen/"), at("UICanvas/PopUp-Subscription/"))
        << "the office is drawn over the offer";
    // A control is listed only where a press at its middle reaches it.
    const int close = at("UICanvas/PopUp-Subscription/Panel/Close");
    ASSERT_GE(close, 0) << "the offer cannot be closed";
    EXPECT_TRUE(items[static_cast<std::size_t>(close)].pressable);
    EXPECT_TRUE(std::none_of(items.begin(), items.end(), [](const Desktop::LookItem& item) {
        return item.path == "UICanvas/StartScreen/Safe/Play";
    })) << "the office's Play button takes a press through the offer";
}

TEST_F(ReturningStart, TheHomeOfferWaitsForALaterOfficeThanTheOneALaunchOpensWithItsSubscriptionOffer)
{
    WinAndLeave();
    // From the third session on the offer is due; the launch's own office, where the subscription offer may open as
    // the splash ends, never shows it as well.
    for (int boot = 2; boot <= 4; ++boot) {
        const auto shown = ShownAfter(3, "");
        EXPECT_TRUE(shown.contains("UICanvas/StartScreen/Safe/Play/Label")) << "boot " << boot << ": not in the office";
        EXPECT_FALSE(shown.contains("UICanvas/PopUp-SpecialOffer/Panel/Close"))
            << "boot " << boot << ": the offer opens with the launch";
    }
    // A minute into the session, the office after the next case offers it, alone.
    Launch();
    DeclineOffers();
    m_host->Step(60);
    NextCase();
    WinCase();
    ASSERT_TRUE(WaitFor("StartScreen/Safe/Play"));
    ASSERT_TRUE(WaitFor("PopUp-SpecialOffer/Panel/Close", 3)) << "the offer never opens";
    EXPECT_FALSE(Shows("PopUp-Subscription/")) << "two offers stand over the office";
}

} // namespace
