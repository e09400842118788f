/*
 * Drives three pop-ups from their packaged templates, so a child path or component missing from
 * the assets fails here as surely as wrong code. Each test loads a template, instantiates it,
 * hands it its data through a configuring call, then lets a fixed number of frames pass before it
 * reads texts, active flags and stored progress. No button is ever pressed: what the tests expect
 * to finish has to finish by itself. The component types must be registered and the assets
 * directory set before the first template is loaded, which the fixture does ahead of each test.
 */
#include "gameplay/progress/pop_up_progress_reward.h"
#include "gameplay/progress/progress_reward_item.h"

#include "app/component_types.h"
#include "engine/animation/animation_module.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio_player.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/scene/template.h"
#include "engine/storage/paths.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "gameplay/cosmetics/cosmetic_manager.h"
#include "gameplay/cosmetics/pop_up_cosmetic_unlock.h"
#include "gameplay/kit_fixture.h"
#include "gameplay/upgrades/offline_earnings_pop_up.h"
#include "support/folders.h"

namespace ZRGameplay {
namespace {

class ProgressTemplate : public Testing::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // The templates name their components by type, so each module whose components they use
        // registers them before anything is loaded.
        Engine::RegisterUiTypes();
        Engine::RegisterAnimationTypes();
        Engine::Graphics::RegisterTypes();
        Engine::Audio::RegisterTypes();
        ZRCore::RegisterComponentTypes();
        // Template paths such as "Templates/PopUps/Gameplay/PopUpProgressReward" are looked up
        // under this directory, so the tests read the assets of the build.
        Engine::Paths::SetAssetsDirectory(Testing::BuildDirectory() / "assets");
    }
};

TEST_F(ProgressTemplate, ThePackagedPopUpIsWiredAndFills)
{
    // P is handed to the manager as the cosmetic already in use, so Q, the next in this order, is
    // the one that gathers the progress.
    settings->order = std::vector<std::string>{"P", "Q"};
    // Each showing adds 30 points, and the bar takes 500 ms to climb to the new value.
    settings->progress =
        ProgressRewardOptions{.isEnabled = true, .progressTowardsRewardDefault = 30, .fillLerpTime = 500};
    auto p = std::make_shared<CosmeticData>();
    p->clientID = "P";
    auto q = std::make_shared<CosmeticData>();
    q->clientID = "Q";
    Engine::GameObject* holder = Engine::GameObject::Create("Cosmetics");
    holder->AddComponent<CosmeticManager>()->SetContent("", {p, q}, p, {});
    Frame();

    const auto made = Engine::Assets::Load<Engine::Template>("Templates/PopUps/Gameplay/PopUpProgressReward");
    Engine::GameObject* object = made->Instantiate();
    PopUpProgressReward* popUp = object->GetComponent<PopUpProgressReward>();
    ASSERT_NE(popUp, nullptr);
    EXPECT_FALSE(object->Find("Panel/Unlock")->IsActiveSelf());
    EXPECT_FALSE(object->Find("Panel/NotNow")->IsActiveSelf());
    // An optional keeps "not called yet" apart from every real result: an empty one compares
    // unequal to a value, so a callback that never comes fails the checks below.
    std::optional<ProgressRewardManager::Result> result;
    popUp->Config(0, [&](ProgressRewardManager::Result r) { result = r; });
    // The percent text is read once the bar has come to rest, so these frames have to outlast the
    // 500 ms fill.
    for (int i = 0; i < 90; ++i) {
        Frame();
    }
    const auto* percent = object->Find("Panel/Progress/Bar/Percent")->GetComponent<Engine::Text>();
    EXPECT_EQ(percent->GetText(), "30%");
    EXPECT_FLOAT_EQ(ProgressRewardManager::GetRewardProgressFromClientID("Q"), 30);
    // Time for the pop-up to report by itself. 30 of 100 unlocks nothing, so the result is that
    // the reward is still in progress.
    for (int i = 0; i < 150; ++i) {
        Frame();
    }
    EXPECT_EQ(result, ProgressRewardManager::Result::RewardInProgress);

    // 69.5 + 30 shows as 100 (halves to even) but stays 99.5, short of the unlock.
    ProgressRewardManager::SetNewProgressForClientID("Q", 69.5f);
    object = made->Instantiate();
    popUp = object->GetComponent<PopUpProgressReward>();
    // Cleared so that the result left by the first pop-up can't pass for an answer from the
    // second.
    result.reset();
    popUp->Config(0, [&](ProgressRewardManager::Result r) { result = r; });
    for (int i = 0; i < 90; ++i) {
        Frame();
    }
    EXPECT_EQ(object->Find("Panel/Progress/Bar/Percent")->GetComponent<Engine::Text>()->GetText(), "100%");
    EXPECT_FLOAT_EQ(ProgressRewardManager::GetRewardProgressFromClientID("Q"), 99.5f);
    EXPECT_FALSE(object->Find("Panel/Unlock")->IsActiveSelf());
    // Captures the variable and not the object, so after the next Instantiate the same lambda
    // reads the rays of the new pop-up.
    const auto raysScale = [&] { return object->Find("Panel/StarBurst/Rays")->GetTransform().GetLocalScale().x; };
    EXPECT_EQ(raysScale(), 0) << "the stars come out for a full bar only";
    for (int i = 0; i < 150; ++i) {
        Frame();
    }
    EXPECT_EQ(result, ProgressRewardManager::Result::RewardInProgress);

    // A bar that reaches the target brings the stars out behind the item, while the unlock is offered.
    settings->progress->useRewardAd = true;
    // 80 + 30 goes past 100, so this time the bar fills completely.
    ProgressRewardManager::SetNewProgressForClientID("Q", 80);
    object = made->Instantiate();
    popUp = object->GetComponent<PopUpProgressReward>();
    // An empty callback is accepted; this part looks only at the state of the panel.
    popUp->Config(0, {});
    for (int i = 0; i < 90; ++i) {
        Frame();
    }
    ASSERT_TRUE(object->Find("Panel/Unlock")->IsActiveSelf());
    EXPECT_FLOAT_EQ(raysScale(), 1);
}

TEST_F(ProgressTemplate, TheOfflineEarningsPopUpShowsTheAmount)
{
    const auto made = Engine::Assets::Load<Engine::Template>("Templates/PopUps/Gameplay/OfflineEarningsPopUp");
    Engine::GameObject* object = made->Instantiate();
    OfflineEarningsPopUp* popUp = object->GetComponent<OfflineEarningsPopUp>();
    ASSERT_NE(popUp, nullptr);
    // 7200 and 1000 come out as 7200 / 60 * 1000 = 120,000, shown with a dollar sign and grouped
    // digits.
    popUp->Configure(7200, 1000);
    EXPECT_EQ(object->Find("Panel/Amount")->GetComponent<Engine::Text>()->GetText(), "$120,000");
    EXPECT_TRUE(object->Find("Panel/Collect")->IsActiveSelf()); // no button settings: the plain way on
    EXPECT_FALSE(object->Find("Panel/Buttons")->IsActiveSelf());
    Engine::GameObject::DestroyImmediate(object);

    // With button settings the reward buttons take its place: the double after its delay, then collect.
    object = made->Instantiate();
    popUp = object->GetComponent<OfflineEarningsPopUp>();
    popUp->Configure(7200, 1000,
                     ZRMorva::VideoRewardButtonSettings{.adLocationDouble = "double_money",
                                                        .adLocationTriple = "triple_money",
                                                        .earningsType = "offline_earnings",
                                                        .ignoreDoubleTargetShowTriple = 3,
                                                        .collectButtonDelayTime = 2000,
                                                        .doubleTripleButtonDelayTime = 1000});
    EXPECT_FALSE(object->Find("Panel/Collect")->IsActiveSelf());
    // With the delays counted from Configure, 70 frames must fall between 1000 and 2000 ms: the
    // double button is out and collect still waits.
    for (int i = 0; i < 70; ++i) {
        Frame();
    }
    // Asked in the hierarchy, so this also proves that the Buttons parent has been switched on.
    EXPECT_TRUE(object->Find("Panel/Buttons/Double")->IsActiveInHierarchy());
    EXPECT_FALSE(object->Find("Panel/Buttons/Triple")->IsActiveInHierarchy());
    EXPECT_FALSE(object->Find("Panel/Buttons/Collect")->IsActiveInHierarchy());
    // With 130 frames gone in all, the 2000 ms of the collect button must have passed too.
    for (int i = 0; i < 60; ++i) {
        Frame();
    }
    EXPECT_TRUE(object->Find("Panel/Buttons/Collect")->IsActiveInHierarchy());
    Engine::GameObject::DestroyImmediate(object);
}

TEST_F(ProgressTemplate, TheUnlockPopUpAwardsOnceWhenItCloses)
{
    settings->order = std::vector<std::string>{"P", "Q"};
    auto p = std::make_shared<CosmeticData>();
    p->clientID = "P";
    auto q = std::make_shared<CosmeticData>();
    q->clientID = "Q";
    Engine::GameObject* holder = Engine::GameObject::Create("Cosmetics");
    CosmeticManager* cosmetics = holder->AddComponent<CosmeticManager>();
    cosmetics->SetContent("", {p, q}, p, {});
    Frame();
    const auto made = Engine::Assets::Load<Engine::Template>("Templates/PopUps/Gameplay/PopUpCosmeticUnlock");
    PopUpCosmeticUnlock* popUp = made->Instantiate()->GetComponent<PopUpCosmeticUnlock>();
    ASSERT_NE(popUp, nullptr);
    // A count and not a flag, so that closing twice would show up as 2.
    int closed = 0;
    popUp->Config(
        q, [&] { ++closed; }, true, true);
    EXPECT_FALSE(popUp->AllowHardBackButtonPress());
    // Nothing closes the pop-up from outside, and the back button is refused, so it has to run to
    // its end within these frames.
    for (int i = 0; i < 150; ++i) {
        Frame();
    }
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(cosmetics->HasUnlockedCosmetic("Q"));
    // Q is not only unlocked but also put to use in place of P.
    EXPECT_EQ(cosmetics->GetClientIDOfCurrentCosmetic(), "Q");
}

} // namespace
} // namespace ZRGameplay
