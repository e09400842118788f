#include "game/flow/play_fixture.h"

#include "game/flow/money.h"
#include "game/flow/progress.h"
#include "game/levels/game_buckets.h"
#include "game/levels/level_manager.h"
#include "game/parade/suspect_manager.h"
#include "game/sketch/ftue.h"

#include "gameplay/cosmetics/cosmetic_manager.h"
#include "gameplay/cosmetics/unlock_manager.h"
#include "gameplay/progress/progress_reward_manager.h"

#include "core/facade/ostrel.h"

#include "services/ui/ui_animator.h"

#include "support/drive_program.h"

#include "engine/graphics/text_mesh.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using Game::BucketGameplay;
using Game::Money::GetBalance;
using Game::Money::GetPending;
using ZRCore::Ostrel;

/// A new player's whole story, played only through the pointer on the shipped settings, the tutorial included.
class Story : public Testing::PlayCase {
protected:
    Story()
    {
        m_offline = false; // the outfit is taken with a rewarded ad
        m_tutorial = true;
    }
    /// Draws on the canvas for `seconds`, a frame a point, as a finger going round.
    void DrawFor(double seconds)
    {
        const int frames = static_cast<int>(seconds * 60);
        m_host->PointerDown(CanvasPoint(0.8f, 0.5f));
        for (int i = 0; i < frames; ++i) {
            const float a = static_cast<float>(i) * 0.08f;
            m_host->PointerMove(CanvasPoint(0.5f + 0.3f * std::cos(a), 0.5f + 0.25f * std::sin(a * 1.3f)));
        }
        m_host->PointerUp();
    }
    static std::string Worn() { return ZRGameplay::CosmeticManager::Instance()->GetClientIDOfCurrentCosmetic(); }
    static int OfficeLevel()
    {
        return Ostrel::GetInt(ZRCore::SaveData::SaveKey("upgrade_manager_upgrade"), 0,
                              ZRCore::SaveData::SubKey("Upgrades.Office"));
    }
    /// Which outfit an officer shows, the office's by default: the hat piece that is on.
    std::string OfficerHat(const std::string& officer = "Officers/Female")
    {
        if (Engine::GameObject* hats = Engine::Scenes::FindInLoaded(officer + "/Rig/Spine/Chest/Head/OutfitHats")) {
            std::string shown;
            for (const auto& hat : hats->GetChildren()) {
                shown += hat->IsActiveSelf() ? (shown.empty() ? "" : ",") + hat->GetName() : "";
            }
            return shown;
        }
        return "no officer";
    }
    /// The row's swipe hint is on screen (it is a picture with no text, so the look at the screen leaves it out).
    static bool SwipeHintShows()
    {
        Engine::GameObject* hint = Engine::Scenes::FindInLoaded("UICanvas/GameScreen/Safe/ChooseGuilty/SwipeHint");
        return hint != nullptr && hint->IsActiveInHierarchy();
    }
    /// Runs the program on this test's data directory with `commands`, and gives its answers.
    std::vector<nlohmann::json> DriveAgain(const std::string& commands)
    {
        Testing::DriveRun run = Testing::RunDrive(m_data, "--offline", commands);
        EXPECT_EQ(run.status, 0) << run.errors;
        return std::move(run.answers);
    }
    /// The text of the first item on screen whose path ends with `suffix`.
    std::string TextOf(const std::string& suffix)
    {
        for (const Desktop::LookItem& item : m_host->Look()) {
            if (item.path.ends_with(suffix)) {
                return item.text;
            }
        }
        return "";
    }
    /// What the parole prisoner's board reads.
    static std::string BoardText()
    {
        Engine::GameObject* text = Engine::Scenes::FindInLoaded("ParoleDesk/NameBoard/Text");
        return text != nullptr ? text->GetComponent<Engine::TextMesh>()->GetText() : "";
    }
    /// The state of the tutorial's prompt animator, and how large the ring of the green prompt is drawn now.
    static std::string PromptState()
    {
        Engine::GameObject* ftue = Engine::Scenes::FindInLoaded("UICanvas/GameScreen/Safe/Notepad/FTUE");
        const auto* animator = ftue != nullptr ? ftue->GetComponent<ZRCore::UI::UIAnimator>() : nullptr;
        return animator != nullptr ? animator->GetCurrentAnim() : "no prompt animator";
    }
    static float RingScale(const std::string& prompt)
    {
        Engine::GameObject* ring =
            Engine::Scenes::FindInLoaded("UICanvas/GameScreen/Safe/Notepad/FTUE/" + prompt + "/Ring");
        return ring != nullptr ? ring->GetTransform().GetLocalScale().x : 0;
    }
    static std::vector<std::string> Jail()
    {
        return Ostrel::GetList<std::string>(BucketGameplay::LEVEL_COMPLETED_LIST);
    }
    /// A colour prompt's tip, still up once Next has come, stands at its arrow and stays clear of Next and of undo,
    /// the tip and Next each at the height of their pulse.
    static void ExpectTipAtItsArrowAndClearOfTheButtons(const std::string& prompt)
    {
        const auto rectOf = [](const std::string& path, float swell) {
            Engine::GameObject* object = Engine::Scenes::FindInLoaded("UICanvas/GameScreen/Safe/" + path);
            EXPECT_NE(object, nullptr) << path;
            if (object == nullptr) {
                return Engine::Rect{};
            }
            const Engine::Rect rect = object->GetComponent<Engine::RectTransform>()->GetScreenRect();
            const Engine::Vec2 size = rect.Size() * (swell / object->GetTransform().GetLocalScale().x);
            return Engine::Rect::FromCorners(rect.Center() - size * 0.5f, rect.Center() + size * 0.5f);
        };
        const Engine::Rect tip = rectOf("Notepad/FTUE/" + prompt + "/Tip", 1.06f);
        EXPECT_TRUE(tip.Intersection(rectOf("Next", 1.06f)).IsEmpty()) << prompt << "'s tip is under Next";
        EXPECT_TRUE(tip.Intersection(rectOf("Notepad/Paper/Undo", 1)).IsEmpty()) << prompt << "'s tip is under undo";
        // The tip stands over its arrow, as a label does, and reaches no further out than the button it points at.
        const float arrow = rectOf("Notepad/FTUE/" + prompt + "/Pointer", 1).Center().x;
        EXPECT_LT(tip.Min().x + tip.width * 0.2f, arrow) << prompt << "'s tip is beside its arrow, not at it";
        EXPECT_GT(tip.Max().x - tip.width * 0.2f, arrow) << prompt << "'s tip is beside its arrow, not at it";
        EXPECT_GE(tip.Min().x, std::min(0.0f, rectOf("Notepad/FTUE/" + prompt, 1).Min().x))
            << prompt << "'s tip runs off the screen";
    }

    /// The officer: her, saved as true. Both candidates wear the uniform.
    void ChooseHerAsOfficer()
    {
        EXPECT_EQ(OfficerHat("ChooseGender/MaleModel"), "default");
        EXPECT_EQ(OfficerHat("ChooseGender/FemaleModel"), "default");
        Tap("Safe/Her");
        m_host->Step(0.5);
        Tap("Safe/Confirm");
        EXPECT_TRUE(Ostrel::GetBool(BucketGameplay::OFFICER_GENDER, false));
    }

    /// The tutorial case: nothing is drawn before the first statement is in, a prompt names the colour, and Next
    /// waits until the player has drawn long enough.
    void PlayTheTutorialCase()
    {
        EXPECT_FALSE(Game::FTUE::CanDraw());
        m_host->Step(3.5);
        EXPECT_TRUE(Game::FTUE::CanDraw());
        ASSERT_TRUE(Shows("FTUE/PickGreen")) << "the first statement asks for green";
        EXPECT_FALSE(Shows("Safe/Next"));
        EXPECT_EQ(PromptState(), "FTUE-PickGreen");
        const float ring = RingScale("PickGreen");
        m_host->Step(0.4);
        EXPECT_NE(RingScale("PickGreen"), ring) << "the green prompt stands still";
        Tap("FTUE/PickGreen");
        EXPECT_FALSE(Shows("FTUE/PickGreen"));
        m_host->Step(0.1);
        EXPECT_EQ(PromptState(), "Idle");
        DrawFor(2.6);
        ASSERT_TRUE(WaitFor("Safe/Next", 1));
        Tap("Safe/Next");
        m_host->Step(1.5);
        ASSERT_TRUE(Shows("FTUE/PickBlack")) << "the second asks for black";
        EXPECT_EQ(PromptState(), "FTUE-PickBlack");
        Tap("FTUE/PickBlack");
        m_host->Step(0.1);
        EXPECT_EQ(PromptState(), "Idle");
        DrawFor(4.3);
        ASSERT_TRUE(WaitFor("Safe/Next", 1));
        Tap("Safe/Next");
        m_host->Step(3.6);

        // In the row the arrow hangs over the culprit, on the figure that is shown, and only they come forward. The
        // swipe hint plays until the camera stands in front of the culprit.
        Game::SuspectManager* row = Row();
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(CulpritIndex(), 1);
        Engine::GameObject* arrow = row->Solution()->GetFTUEArrow();
        ASSERT_NE(arrow, nullptr) << "no tutorial arrow";
        EXPECT_TRUE(arrow->IsActiveInHierarchy());
        EXPECT_TRUE(SwipeHintShows()) << "no swipe hint in the tutorial";
        Tap(Middle());
        m_host->Step(0.6);
        EXPECT_FALSE(Shows("ChooseGuilty/Arrest")) << "an innocent came forward in the tutorial";
        EXPECT_TRUE(SwipeHintShows()) << "the hint went before the culprit was in front";
        SwipeOneAlong();
        EXPECT_FALSE(SwipeHintShows()) << "the hint stays over the culprit";
        ArrestTheOneInFront();
        ASSERT_TRUE(Shows("Success/Stamp"));
        EXPECT_EQ(row->Solution()->GetFTUEArrow(), nullptr) << "the arrow outlives the arrest";
        EXPECT_EQ(GetPending(), 100);
        m_host->Step(3);
        Tap("Success/Collect");
        m_host->Step(0.5);
        EXPECT_EQ(GetBalance(), 100);
        EXPECT_EQ(GetPending(), 0);
        EXPECT_EQ(Jail(), std::vector<std::string>{"J01"});
        EXPECT_EQ(Game::Progress::GetCurrentLevel(), 1);
    }

    /// The jail, then the progress bar, then the office.
    void GoThroughTheJailToTheOffice()
    {
        m_host->Step(1);
        EXPECT_TRUE(Shows("JailScreen"));
        ASSERT_TRUE(WaitUntilPressable("StartScreen/Safe/Play")) << "the progress pop-up fades out over the office";
        EXPECT_FLOAT_EQ(ZRGameplay::ProgressRewardManager::GetRewardProgressFromClientID("detective"), 34);
    }

    /// The second case, from three files: colours, the eraser, undo and clear; a wrong arrest, then the replay.
    void LoseAndReplayTheSecondCase()
    {
        Tap("Safe/Play");
        m_host->Step(0.5);
        for (const char* file : {"PickCase/File0", "PickCase/File1", "PickCase/File2"}) {
            EXPECT_TRUE(Shows(file)) << file;
        }
        Tap("PickCase/File0");
        const std::string second = Game::LevelManager::Instance()->GetCurrentLevel()->GetId();
        EXPECT_NE(second, "J01");
        m_host->Step(3.5);
        Tap("Toolbar/ColourRed");
        Sketch();
        Tap("Toolbar/Eraser");
        Sketch();
        Tap("Paper/Undo");
        if (Shows("Paper/Clear")) {
            Tap("Paper/Clear");
        }
        Tap("Toolbar/ColourBlue");
        Sketch();
        const int statements = Game::LevelManager::Instance()->GetCurrentLevel()->GetClueCount();
        for (int statement = 0; statement < statements; ++statement) {
            if (statement > 0) {
                Sketch();
            }
            Tap("Safe/Next");
            m_host->Step(0.6);
        }
        m_host->Step(3);
        ArrestAt(CulpritIndex() == 0 ? 1 : 0);
        ASSERT_TRUE(Shows("Failure/Stamp"));
        EXPECT_EQ(GetPending(), 0);
        EXPECT_EQ(GetBalance(), 100);
        ASSERT_TRUE(WaitFor("PickAgain/Replay", 4));
        Tap("PickAgain/Replay");
        m_host->Step(0.5);
        EXPECT_EQ(Game::LevelManager::Instance()->GetCurrentLevel()->GetId(), second) << "the same case is replayed";
        WinCase();
        EXPECT_EQ(GetBalance(), 220) << "100 + (100 + 20 x 1)";
        ASSERT_TRUE(WaitUntilPressable("StartScreen/Safe/Play"));
        EXPECT_FLOAT_EQ(ZRGameplay::ProgressRewardManager::GetRewardProgressFromClientID("detective"), 67);
    }

    /// The office goes up a level.
    void UpgradeTheOffice()
    {
        Tap("Safe/Upgrade");
        EXPECT_EQ(GetBalance(), 70);
        EXPECT_EQ(OfficeLevel(), 1);
        EXPECT_FALSE(Shows("Safe/Upgrade")) << "the button stays while the office grows";
        m_host->Step(3.5);
        DeclineOffers(); // the free level a video would buy
        ASSERT_TRUE(Shows("Safe/Upgrade"));
        Tap("Safe/Upgrade");
        EXPECT_EQ(GetBalance(), 70) << "the second level cannot be paid yet";
        EXPECT_EQ(OfficeLevel(), 1);
    }

    /// The third case fills the bar: the outfit is taken with an ad and worn at once.
    void TakeTheOutfitWithAnAd()
    {
        NextCase();
        WinCase();
        EXPECT_EQ(GetBalance(), 210);
        m_host->Step(4);
        ASSERT_TRUE(WaitFor("Panel/Unlock", 4));
        Tap("Panel/Unlock");
        m_host->Step(6); // the stand-in ad pays once it has run
        Tap("Close");
        ASSERT_TRUE(WaitFor("StartScreen/Safe/Play"));
        EXPECT_EQ(Worn(), "detective");
        EXPECT_EQ(OfficerHat(), "detective") << "the officer keeps the old clothes";
    }

    /// The outfit button puts the uniform back on, and the detective's coat again.
    void SwapTheOutfitBackAndForth()
    {
        DeclineOffers();
        ASSERT_TRUE(Shows("Safe/Outfit/Button"));
        EXPECT_TRUE(Shows("Outfit/Button/Count")) << "the count of owned outfits";
        // Next case stands between the office upgrade and the outfit, touching neither.
        const auto rectOf = [](const std::string& path) {
            const Engine::GameObject* object = Engine::Scenes::FindInLoaded("UICanvas/StartScreen/Safe/" + path);
            return object != nullptr ? object->GetComponent<Engine::RectTransform>()->GetScreenRect() : Engine::Rect{};
        };
        for (const char* side : {"Upgrade", "Outfit/Button"}) {
            EXPECT_TRUE(rectOf("Play").Intersection(rectOf(side)).IsEmpty()) << "next case runs under " << side;
        }
        Tap("Safe/Outfit/Button");
        EXPECT_EQ(Worn(), "default");
        EXPECT_EQ(OfficerHat(), "default");
        Tap("Safe/Outfit/Button");
        EXPECT_EQ(Worn(), "detective");
        EXPECT_EQ(OfficerHat(), "detective");
    }

    /// The fourth completion brings the parole case; keeping the prisoner is right and pays half the last reward.
    void JudgeTheParoleCase()
    {
        NextCase();
        WinCase();
        EXPECT_EQ(GetBalance(), 370);
        ASSERT_TRUE(WaitFor("Folder/Keep", 15)) << "no parole case after the fourth case";
        // The prisoner's board and the folder carry one new inmate number.
        const std::string board = BoardText();
        ASSERT_EQ(board.size(), 9u) << board;
        EXPECT_EQ(board.substr(0, 4), "QRT-");
        EXPECT_GE(std::stoi(board.substr(4)), 10000);
        EXPECT_EQ(TextOf("Folder/Paper/Inmate"), board);
        EXPECT_EQ(Game::LevelManager::Instance()->CompletedLevels().size(), 3u)
            << "the prisoner is out of the jail while judged";
        EXPECT_EQ(Jail().size(), 4u) << "but stays stored, so that a game left now loses nobody";
        Tap("Folder/Keep");
        ASSERT_TRUE(WaitFor("Result/Claim", 8));
        Tap("Result/Claim");
        m_host->Step(1);
        EXPECT_EQ(GetBalance(), 450);
        EXPECT_EQ(Jail().size(), 4u);
        EXPECT_EQ(Jail().front(), "J01") << "kept in jail, at the front";
        EXPECT_EQ(Ostrel::GetInt(BucketGameplay::PAROLE_LEVELS, -1), 4);
        ASSERT_TRUE(WaitFor("StartScreen/Safe/Play"));
    }

    /// The game goes to the background and is closed; the program comes back on the same data, in a process of its
    /// own, to all of it.
    void ComeBackToItAll()
    {
        m_host->SetFocus(false);
        m_host->Step(0.5);
        DestroyScenes();
        m_host.reset();
        const std::vector<nlohmann::json> answers = DriveAgain("step 11\nlook\nquit\n");
        ASSERT_EQ(answers.size(), 3u);
        std::map<std::string, std::string> shown;
        for (const auto& item : answers[1]["items"]) {
            shown[item["path"].get<std::string>()] = item["text"].get<std::string>();
        }
        // The second boot's subscription offer stands over the office: its Play button is there all the same.
        EXPECT_TRUE(shown.contains("UICanvas/StartScreen/Safe/Play/Label"))
            << "a returning player is asked for an officer again";
        EXPECT_EQ(shown["UICanvas/StartScreen/Safe/Money/Amount"], "450");
        EXPECT_EQ(shown["UICanvas/StartScreen/Safe/CaseTitle"], "Case 5");
        EXPECT_TRUE(shown.contains("UICanvas/StartScreen/Safe/Outfit/Button/Count")) << "the outfits are still owned";
    }
};

TEST_F(Story, ANewOfficerPlaysFromTheTutorialToAParoleAndComesBackToItAll)
{
    ASSERT_NO_FATAL_FAILURE(ChooseHerAsOfficer());
    ASSERT_NO_FATAL_FAILURE(PlayTheTutorialCase());
    ASSERT_NO_FATAL_FAILURE(GoThroughTheJailToTheOffice());
    ASSERT_NO_FATAL_FAILURE(LoseAndReplayTheSecondCase());
    ASSERT_NO_FATAL_FAILURE(UpgradeTheOffice());
    ASSERT_NO_FATAL_FAILURE(TakeTheOutfitWithAnAd());
    ASSERT_NO_FATAL_FAILURE(SwapTheOutfitBackAndForth());
    ASSERT_NO_FATAL_FAILURE(JudgeTheParoleCase());
    ASSERT_NO_FATAL_FAILURE(ComeBackToItAll());
}

} // namespace

TEST_F(Story, APromptThePlayerPassesByLeavesWithItsStatementAndAsksAgainOnTheNext)
{
    Tap("Safe/Him");
    m_host->Step(0.5);
    Tap("Safe/Confirm");
    m_host->Step(3.5);
    ASSERT_TRUE(Shows("FTUE/PickGreen"));
    // Drawing in the colour already held, without the prompt.
    DrawFor(2.6);
    ASSERT_TRUE(WaitFor("Safe/Next", 1));
    ExpectTipAtItsArrowAndClearOfTheButtons("PickGreen");
    Tap("Safe/Next");
    EXPECT_FALSE(Shows("FTUE/PickGreen")) << "the prompt outlives its statement";
    EXPECT_FALSE(Shows("FTUE/Hand"));
    m_host->Step(1.5);
    EXPECT_TRUE(Shows("FTUE/PickGreen")) << "green was never taken, so the next statement asks for it again";
    DrawFor(4.3);
    ASSERT_TRUE(WaitFor("Safe/Next", 1));
    Tap("Safe/Next");
    m_host->Step(3.6);
    ASSERT_TRUE(Shows("ChooseGuilty/Title"));
    EXPECT_FALSE(Shows("FTUE/PickGreen")) << "a prompt stays into the row";
    EXPECT_FALSE(Shows("FTUE/PickBlack"));
    EXPECT_FALSE(Shows("FTUE/Hand"));
}

TEST_F(Story, TheBlackPromptPassedByStaysClearOfTheButtons)
{
    Tap("Safe/Him");
    m_host->Step(0.5);
    Tap("Safe/Confirm");
    m_host->Step(3.5);
    Tap("FTUE/PickGreen");
    DrawFor(2.6);
    ASSERT_TRUE(WaitFor("Safe/Next", 1));
    Tap("Safe/Next");
    m_host->Step(1.5);
    ASSERT_TRUE(Shows("FTUE/PickBlack"));
    DrawFor(4.3);
    ASSERT_TRUE(WaitFor("Safe/Next", 1));
    ExpectTipAtItsArrowAndClearOfTheButtons("PickBlack");
}
