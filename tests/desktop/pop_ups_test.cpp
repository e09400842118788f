// The pop-ups of the service layer in the running game: each opens, animates over frames, sounds through the
// mixer and closes, as a player meets it.

#include "core/facade/audio_access.h"
#include "desktop/pop_up_watch.h"
#include "game/flow/play_fixture.h"

#include "engine/storage/paths.h"
#include "services/ui/ui_animator.h"
#include "support/folders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

using Testing::PopUpFrame;

/// The game online against a back end whose settings switch on the forced-connection rule and the game's own
/// five-star rating pop-up after the first play. The shipped settings leave both off.
class PopUpsInTheGame : public Testing::PlayCase {
protected:
    PopUpsInTheGame() { m_offline = false; }
    void SetUp() override
    {
        m_assets = std::filesystem::temp_directory_path() / ("quillo-pop-up-assets-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_assets);
        std::filesystem::copy(Testing::BuildDirectory() / "assets", m_assets, std::filesystem::copy_options::recursive);
        const std::filesystem::path file = m_assets / "backend" / "settings.json";
        nlohmann::json settings = nlohmann::json::parse(std::ifstream(file));
        settings["forceConnectionSettings"] = {
            {"enabled", true}, {"showAfterXBoots", 0}, {"showAfterXSessions", 0}, {"showAfterXGames", 0}};
        settings["ratingsSettings"]["native"] = false;
        settings["ratingsSettings"]["showAfterXGames"] = 1;
        std::ofstream(file) << settings.dump();
        Engine::Paths::SetAssetsDirectory(m_assets);
        PlayCase::SetUp();
    }
    void TearDown() override
    {
        PlayCase::TearDown();
        std::filesystem::remove_all(m_assets);
    }

    /// Every frame of the next `seconds`, as the pop-up of that name shows it.
    std::vector<PopUpFrame> Watch(const std::string& name, double seconds)
    {
        std::vector<PopUpFrame> frames;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            m_host->Step(1.0 / 60);
            frames.push_back(Testing::LookAtPopUp(name));
        }
        return frames;
    }
    /// Presses the control whose path ends with `suffix`, then watches the pop-up of that name for `seconds`.
    std::vector<PopUpFrame> PressAndWatch(const std::string& suffix, const std::string& name, double seconds)
    {
        const Engine::Vec2 at = Where(suffix);
        m_host->PointerDown(at);
        std::vector<PopUpFrame> frames = {Testing::LookAtPopUp(name)};
        m_host->PointerUp();
        frames.push_back(Testing::LookAtPopUp(name));
        for (PopUpFrame& frame : Watch(name, seconds)) {
            frames.push_back(std::move(frame));
        }
        return frames;
    }

    /// The pop-up came in over frames: faded and grown from small, with its opening sound heard, and it stays.
    static void ExpectOpening(const std::vector<PopUpFrame>& frames, const std::string& name)
    {
        SCOPED_TRACE(name + " opening");
        const auto first = std::find_if(frames.begin(), frames.end(), [](const PopUpFrame& f) { return f.shown; });
        ASSERT_NE(first, frames.end()) << "it never opened";
        const std::vector<PopUpFrame> shown(first, frames.end());
        ASSERT_TRUE(std::all_of(shown.begin(), shown.end(), [](const PopUpFrame& f) { return f.shown; }));
        EXPECT_LT(shown.front().alpha, 0.5f);
        EXPECT_LT(shown.front().panelScale, 0.9f);
        EXPECT_GE(Testing::Distinct(shown, &PopUpFrame::alpha).size(), 5u) << "the fade in is a jump";
        EXPECT_GE(Testing::Distinct(shown, &PopUpFrame::panelScale).size(), 5u) << "the panel does not grow";
        EXPECT_FLOAT_EQ(shown.back().alpha, 1);
        EXPECT_FLOAT_EQ(shown.back().panelScale, 1);
        EXPECT_TRUE(shown.front().openSound) << "its opening sound is not heard";
        EXPECT_GE(shown.back().popUpsOpen, 1);
    }
    /// The pop-up went over frames: its closing sound heard at once, faded and shrunk, then gone and uncounted.
    static void ExpectClosing(const std::vector<PopUpFrame>& frames, const std::string& name, int openBefore)
    {
        SCOPED_TRACE(name + " closing");
        ASSERT_FALSE(frames.empty());
        const auto gone = std::find_if(frames.begin(), frames.end(), [](const PopUpFrame& f) { return !f.shown; });
        ASSERT_NE(gone, frames.end()) << "it never closed";
        const std::vector<PopUpFrame> outro(frames.begin(), gone);
        EXPECT_GE(outro.size(), 6u) << "it went at once, with no outro";
        EXPECT_GE(Testing::Distinct(outro, &PopUpFrame::alpha).size(), 5u) << "the fade out is a jump";
        EXPECT_LT(outro.back().alpha, 0.3f);
        EXPECT_TRUE(std::all_of(gone, frames.end(), [](const PopUpFrame& f) { return !f.shown; })) << "it came back";
        EXPECT_TRUE(std::any_of(frames.begin(), frames.begin() + 3, [](const PopUpFrame& f) {
            return f.channelClip == "ButtonNegative";
        })) << "its closing sound is not heard";
        EXPECT_EQ(frames.back().popUpsOpen, openBefore - 1);
    }
    /// Wins the case in front and walks back to the office, watching `name` on the way.
    std::vector<PopUpFrame> WinAndWatch(const std::string& name)
    {
        HearEveryStatement();
        ArrestTheCulpritAndCollect();
        return Watch(name, 15);
    }
    void PressSwitch(const std::string& name)
    {
        Tap("PopUp-Settings/Panel/" + name + "/Toggle");
        m_host->Step(0.5);
    }
    static std::string SwitchShows(const std::string& name)
    {
        Engine::GameObject* popUp = Testing::FindLiveObject("PopUp-Settings");
        Engine::GameObject* toggle = popUp != nullptr ? popUp->Find("Panel/" + name + "/Toggle") : nullptr;
        auto* animator = toggle != nullptr ? toggle->GetComponent<ZRCore::UI::UIAnimator>() : nullptr;
        return animator != nullptr ? animator->GetCurrentAnim() : "none";
    }

    std::filesystem::path m_assets;
};

// The rating pop-up after the second case; then, in the office, the settings pop-up with its switches, and the
// information pop-up that the support button opens over it when the device is offline.
TEST_F(PopUpsInTheGame, RatingSettingsAndInformationPopUpsOpenAnimateSoundAndClose)
{
    OpenFirstCase();
    WinCase();
    ASSERT_TRUE(WaitFor("StartScreen/Safe/Play"));
    NextCase();
    // The first office of a run asks for nothing; the next asks for a rating.
    const std::vector<PopUpFrame> rating = WinAndWatch("PopUp-Rate");
    ExpectOpening(rating, "PopUp-Rate");
    ASSERT_TRUE(Shows("PopUp-Rate/Panel/NotNow"));
    ExpectClosing(PressAndWatch("PopUp-Rate/Panel/NotNow", "PopUp-Rate", 1), "PopUp-Rate", 1);
    DeclineOffers();
    ASSERT_EQ(ZRCore::UI::PopUpBase::NumPopupsActive(), 0);

    const std::vector<PopUpFrame> settings = PressAndWatch("StartScreen/Safe/SettingsButton", "PopUp-Settings", 1);
    ExpectOpening(settings, "PopUp-Settings");
    EXPECT_TRUE(std::any_of(settings.begin(), settings.end(),
                            [](const PopUpFrame& f) { return f.channelClip == "ButtonPositive"; }));
    ZRCore::AudioAccess* audio = ZRCore::Umbrella::Audio();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(SwitchShows("Sound"), "On");
    EXPECT_EQ(SwitchShows("Music"), "On");
    EXPECT_EQ(audio->GetManager().GetCurrentSnapshot(), "All");

    // Each switch slides and says so with the button sound of its new state; sound off mutes that sound too.
    PressSwitch("Sound");
    EXPECT_FALSE(audio->GetSFXEnabled());
    EXPECT_EQ(SwitchShows("Sound"), "SlideOff");
    EXPECT_EQ(audio->GetManager().GetCurrentSnapshot(), "Music");
    EXPECT_EQ(Testing::ChannelClip(), "") << "sound effects are off";
    PressSwitch("Music");
    EXPECT_EQ(audio->GetManager().GetCurrentSnapshot(), "None");
    PressSwitch("Music");
    PressSwitch("Sound");
    EXPECT_TRUE(audio->GetSFXEnabled() && audio->GetMusicEnabled());
    EXPECT_EQ(SwitchShows("Sound"), "SlideOn");
    EXPECT_EQ(audio->GetManager().GetCurrentSnapshot(), "All");

    // Offline, the support button opens the information pop-up over the settings.
    m_host->SetNetwork(false);
    const std::vector<PopUpFrame> information = PressAndWatch("PopUp-Settings/Panel/Support", "PopUp-Info", 1);
    ExpectOpening(information, "PopUp-Info");
    EXPECT_EQ(information.back().popUpsOpen, 2);
    ExpectClosing(PressAndWatch("PopUp-Info/Panel/Okay", "PopUp-Info", 1), "PopUp-Info", 2);
    m_host->SetNetwork(true);

    ExpectClosing(PressAndWatch("PopUp-Settings/Panel/Close", "PopUp-Settings", 1), "PopUp-Settings", 1);
    EXPECT_TRUE(Shows("StartScreen/Safe/Play"));
}

// The settings switch the rule on: offline, Play opens the forced-connection pop-up, which Back cannot close and
// which goes by itself once the network is back; then Play goes on to the cases.
TEST_F(PopUpsInTheGame, TheForcedConnectionPopUpHoldsPlayUntilTheNetworkIsBack)
{
    OpenFirstCase();
    WinCase();
    ASSERT_TRUE(WaitFor("StartScreen/Safe/Play"));
    DeclineOffers();
    ASSERT_EQ(ZRCore::UI::PopUpBase::NumPopupsActive(), 0);

    m_host->SetNetwork(false);
    const std::vector<PopUpFrame> opening = PressAndWatch("StartScreen/Safe/Play", "PopUp-ForceConnection", 1);
    ExpectOpening(opening, "PopUp-ForceConnection");
    EXPECT_FALSE(Shows("PickCase/File0")) << "play went on offline";
    m_host->Back();
    m_host->Step(2);
    EXPECT_TRUE(Shows("PopUp-ForceConnection")) << "Back closed it";

    m_host->SetNetwork(true);
    // It looks once a second, and closes with its sound as soon as it sees the network.
    const std::vector<PopUpFrame> closing = Watch("PopUp-ForceConnection", 2);
    ExpectClosing(closing, "PopUp-ForceConnection", 1);
    const auto gone = std::find_if(closing.begin(), closing.end(), [](const PopUpFrame& f) { return !f.shown; });
    EXPECT_LE(gone - closing.begin(), 60 + 15) << "it waited longer than its second";

    Tap("StartScreen/Safe/Play");
    m_host->Step(0.5);
    EXPECT_TRUE(Shows("PickCase/File0")) << "play does not go on online";
}

} // namespace
