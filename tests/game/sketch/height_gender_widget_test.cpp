#include "game/flow/game_manager.h"
#include "game/flow/play_fixture.h"

#include "services/ui/ui_animator.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Game::ConfigEnums::Gender;
using Game::ConfigEnums::Height;

/// The gender and height picker over the notepad, and the stickers it leaves on the paper.
class HeightGenderPicker : public Testing::PlayCase {
protected:
    static Engine::GameObject* Notepad(const std::string& below)
    {
        return Engine::Scenes::FindInLoaded("UICanvas/GameScreen/Safe/Notepad/" + below);
    }
    static bool Pressable(const std::string& button)
    {
        return Notepad("HeightGender/" + button)->GetComponent<Engine::Button>()->GetInteractable();
    }
    static bool Shown(const std::string& below) { return Notepad(below)->IsActiveSelf(); }
    static std::string SizeState()
    {
        return Notepad("HeightGender/Chart/Figure")->GetComponent<ZRCore::UI::UIAnimator>()->GetCurrentAnim();
    }
    static Game::GameManager& Manager() { return *Game::GameManager::Instance(); }

    /// The paper's stickers, as "male medium": each must show alone among its kind.
    static std::string Stickers()
    {
        const std::string at = "Paper/Stickers/";
        std::string shown;
        for (const char* gender : {"Male", "Female"}) {
            const bool shape = Shown(at + gender + "Shape");
            const bool sticker = Shown(at + gender + "Sticker");
            EXPECT_EQ(shape, sticker) << gender << ": the shape and the sticker disagree";
            shown += sticker ? std::string(gender) + " " : "";
        }
        for (const char* height : {"Small", "Medium", "Tall"}) {
            shown += Shown(at + height + "Sticker") ? std::string(height) + " " : "";
        }
        return shown;
    }
};

TEST_F(HeightGenderPicker, EachPressSetsTheSketchStickersAndOnlyTheChosenButtonRestsAndThePaperKeepsThem)
{
    OpenFirstCase();
    m_host->Step(3.5);
    ASSERT_TRUE(Shows("Notepad/HeightGender/Female")) << "the picker is not on the notepad";
    // Every sketch starts as a man of medium height.
    EXPECT_EQ(Manager().Gender(), Gender::MALE);
    EXPECT_EQ(Manager().Height(), Height::MEDIUM);
    EXPECT_FALSE(Pressable("Male"));
    EXPECT_FALSE(Pressable("Medium"));
    EXPECT_EQ(SizeState(), "Medium");

    struct Press {
        const char* button;
        Gender gender;
        Height height;
        const char* state;
    };
    const std::vector<Press> presses = {
        {"Female", Gender::FEMALE, Height::MEDIUM, "Medium"}, {"Tall", Gender::FEMALE, Height::TALL, "Tall"},
        {"Small", Gender::FEMALE, Height::SMALL, "Short"},    {"Male", Gender::MALE, Height::SMALL, "Short"},
        {"Tall", Gender::MALE, Height::TALL, "Tall"},         {"Female", Gender::FEMALE, Height::TALL, "Tall"},
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(press.button);
        Tap("HeightGender/" + std::string(press.button));
        m_host->Step(0.4);
        EXPECT_EQ(Manager().Gender(), press.gender);
        EXPECT_EQ(Manager().Height(), press.height);
        const bool female = press.gender == Gender::FEMALE;
        EXPECT_EQ(Pressable("Male"), female);
        EXPECT_EQ(Pressable("Female"), !female);
        EXPECT_EQ(Shown("HeightGender/Chart/Figure/Female"), female);
        EXPECT_EQ(Shown("HeightGender/Chart/Figure/Male"), !female);
        EXPECT_EQ(Pressable("Small"), press.height != Height::SMALL);
        EXPECT_EQ(Pressable("Medium"), press.height != Height::MEDIUM);
        EXPECT_EQ(Pressable("Tall"), press.height != Height::TALL);
        EXPECT_EQ(SizeState(), press.state);
    }

    // At the row the picker goes with the toolbar, and the paper says what was chosen.
    Statements();
    ASSERT_TRUE(Shows("ChooseGuilty/Hint")) << "the row shows";
    EXPECT_FALSE(Shown("HeightGender"));
    EXPECT_EQ(Stickers(), "Female Tall ");

    // A replay is a new sketch: a man of medium height again, on the paper too.
    ArrestTheOneInFront(); // J01's first suspect is innocent
    Tap("PickAgain/Replay");
    m_host->Step(1);
    ASSERT_TRUE(Shows("Notepad/HeightGender/Female")) << "the replay has no picker";
    EXPECT_EQ(Manager().Gender(), Gender::MALE);
    EXPECT_EQ(Manager().Height(), Height::MEDIUM);
    EXPECT_EQ(Stickers(), "Male Medium ");
}

/// A second pick is bought with a rewarded ad, which needs the network.
class SecondPick : public HeightGenderPicker {
protected:
    SecondPick() { m_offline = false; }
};

TEST_F(SecondPick, IsTheSameSketchAndKeepsItsStickers)
{
    OpenFirstCase();
    m_host->Step(3.5);
    Tap("HeightGender/Female");
    m_host->Step(0.4);
    Tap("HeightGender/Small");
    m_host->Step(0.4);
    Statements();
    ArrestTheOneInFront(); // J01's first suspect is innocent
    ASSERT_TRUE(WaitFor("PickAgain/Again", 4));
    Tap("PickAgain/Again");
    m_host->Step(5.5);
    Tap("HouseAd/Close");
    m_host->Step(1);
    ASSERT_TRUE(Shows("ChooseGuilty/Title")) << "the watched ad does not open the row again";
    // The new screen's picker is not shown to set them again: the paper must still say what was chosen.
    EXPECT_EQ(Manager().Gender(), Gender::FEMALE);
    EXPECT_EQ(Manager().Height(), Height::SMALL);
    EXPECT_EQ(Stickers(), "Female Small ");
}

} // namespace
