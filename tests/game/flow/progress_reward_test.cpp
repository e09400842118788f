#include "game/flow/play_fixture.h"

#include "game/levels/game_buckets.h"
#include "game/levels/level_manager.h"
#include "game/parade/suspect_manager.h"

#include "gameplay/cosmetics/cosmetic_manager.h"
#include "gameplay/cosmetics/unlock_manager.h"
#include "gameplay/progress/pop_up_progress_reward.h"
#include "gameplay/progress/progress_reward_manager.h"

#include "core/facade/ostrel.h"

#include "engine/assets/assets.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Game::BucketGameplay;
using Testing::PlayCase;
using ZRCore::Ostrel;
using ZRGameplay::ProgressRewardManager;
using ZRGameplay::UnlockManager;

class ProgressReward : public PlayCase {
protected:
    ProgressReward() { m_offline = false; } // a rewarded ad needs the network
    static std::vector<std::string> Unlocked()
    {
        return Ostrel::GetList<std::string>(UnlockManager::UNLOCKED_ITEMS, ZRCore::SaveData::SubKey("officer"));
    }
    static bool Has(const std::vector<std::string>& items, const std::string& id)
    {
        return std::find(items.begin(), items.end(), id) != items.end();
    }
};

TEST_F(ProgressReward, TheBarFillsOverThreeCasesAndTheOutfitIsDeclinedThenTheNextIsTakenWithAnAd)
{
    Ostrel::SetInt(BucketGameplay::PAROLE_LEVELS, -100); // no parole case comes in the way
    OpenFirstCase();
    EXPECT_EQ(Unlocked(), std::vector<std::string>{"default"}) << "a new officer wears the uniform only";

    // The first two cases fill the bar by 34 and 33 and the pop-up closes itself; the office comes back.
    const float after[] = {34, 67};
    for (float expected : after) {
        WinCase();
        ASSERT_TRUE(ZRGameplay::PopUpProgressReward::IsShowing()) << "the jail hands over to the progress reward";
        EXPECT_TRUE(Shows("PopUpProgressReward/Panel/Progress"));
        // The office comes back only once the pop-up has faded out, not under it.
        for (double waited = 0; waited < 4; waited += 0.05) {
            m_host->Step(0.05);
            ASSERT_FALSE(ZRGameplay::PopUpProgressReward::IsShowing() && Shows("StartScreen/Safe/Play"))
                << "the office is back while the pop-up still fades, at " << waited << " s";
        }
        EXPECT_FALSE(ZRGameplay::PopUpProgressReward::IsShowing());
        EXPECT_FLOAT_EQ(ProgressRewardManager::GetRewardProgressFromClientID("detective"), expected);
        ASSERT_TRUE(Shows("StartScreen/Safe/Play")) << "a bar still filling hands back to the office";
        EXPECT_EQ(Unlocked().size(), 1u);
        NextCase();
    }

    // The third reaches 100: the outfit waits on the unlock, and declining it starts its bar again.
    WinCase();
    m_host->Step(4);
    ASSERT_TRUE(ZRGameplay::PopUpProgressReward::IsShowing()) << "a full bar waits for the player";
    m_host->Shot((m_data / "progress.png").string());
    Tap("Panel/NotNow");
    m_host->Step(1);
    EXPECT_FALSE(ZRGameplay::PopUpProgressReward::IsShowing());
    EXPECT_FALSE(Has(Unlocked(), "detective"));
    EXPECT_FLOAT_EQ(ProgressRewardManager::GetRewardProgressFromClientID("detective"), 0.0f);
    ASSERT_TRUE(Shows("StartScreen/Safe/Play"));

    // The next outfit in the order is offered; a bar near full is topped up by the next case and taken with an ad.
    ProgressRewardManager::SetNewProgressForClientID("sheriff", 80.0f);
    NextCase();
    WinCase();
    m_host->Step(4);
    ASSERT_TRUE(ZRGameplay::PopUpProgressReward::IsShowing());
    Tap("Panel/Unlock");
    m_host->Step(6); // the stand-in ad pays once it has run
    Tap("Close");
    m_host->Step(3);
    EXPECT_FALSE(ZRGameplay::PopUpProgressReward::IsShowing());
    const std::vector<std::string> owned = Unlocked();
    EXPECT_TRUE(Has(owned, "sheriff"));
    EXPECT_FALSE(Has(owned, "detective"));
    EXPECT_EQ(ZRGameplay::CosmeticManager::Instance()->GetClientIDOfCurrentCosmetic(), "sheriff");
    EXPECT_TRUE(Shows("StartScreen/Safe/Play")) << "the game goes on after the unlock";
}

TEST_F(PlayCase, AnOfficerChosenAsHerSeesHerselfInTheNextLook)
{
    Tap("Safe/Her");
    m_host->Step(0.5);
    Tap("Safe/Confirm");
    HearEveryStatement();
    ArrestAt(CulpritIndex());
    m_host->Step(3);
    Tap("Success/Collect");
    for (int i = 0; i < 80 && !ZRGameplay::PopUpProgressReward::IsShowing(); ++i) {
        m_host->Step(0.1);
    }
    Engine::GameObject* popUp = nullptr;
    for (Engine::GameObject* root : Engine::Scenes::GetLoadedRoots()) {
        popUp = popUp != nullptr ? popUp : root->Find("PopUpProgressReward");
    }
    ASSERT_NE(popUp, nullptr);
    const auto* picture = popUp->Find("Panel/Progress/Frame/Item")->GetComponent<Engine::UiImage>();
    EXPECT_EQ(picture->GetSprite(), Engine::Assets::Load<Engine::Sprite>("Art/Officers/detective_female"));
    for (const ZRGameplay::CosmeticRecord& outfit : ZRGameplay::CosmeticManager::Instance()->GetAllCosmetics()) {
        EXPECT_EQ(outfit->displayImage,
                  Engine::Assets::Load<Engine::Sprite>("Art/Officers/" + outfit->clientID + "_female"))
            << outfit->clientID;
    }
}

} // namespace
