/*
 * Runs the prize box pop-up as a player would meet it: on a real canvas, with presses on its
 * chests and buttons, and with frames that let its delays and closing animation play. The fixture
 * builds the window, renderer, saved values, interface and settings, and Open gives three keys and
 * starts the flow. The tests then replace single entries of PrizeBoxServices to record payments,
 * sounds and ads. Those services, the settings source and the prize manager are reached
 * statically, so the destructor clears the services before the next test.
 */
#include "core/facade/ostrel.h"
#include "engine/animation/animation_module.h"
#include "engine/audio/audio_player.h"
#include "engine/graphics/camera_component.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui.h"
#include "engine/window/window.h"
#include "gameplay/cosmetics/cosmetic_manager.h"
#include "gameplay/cosmetics/pop_up_cosmetic_unlock.h"
#include "gameplay/gameplay_types.h"
#include "gameplay/prize/prize_manager.h"
#include "gameplay/prizebox/pop_up_prize_box.h"
#include "gameplay/settings/kit_settings.h"
#include "kit_scene.h"
#include "services/core_services.h"
#include "services/register_types.h"
#include "services/ui/core_ui.h"
#include "support/folders.h"
#include "support/recorded_analytics.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>

namespace ZRGameplay {
namespace {

class EnabledBox final : public KitSettings::Source {
public:
    // Two cosmetics in a fixed order, matching the client IDs that the cosmetic test gives its
    // content.
    std::optional<std::vector<std::string>> CosmeticUnlockOrder() const override
    {
        return std::vector<std::string>{"P", "Q"};
    }
    std::optional<ProgressRewardOptions> ProgressReward() const override { return std::nullopt; }
    bool PrizeBoxEnabled() const override { return true; }
};

/// The prize box drawn offscreen on a canvas of its own.
class PrizeBoxDrawingTest : public testing::Test {
protected:
    // The comma expression sets the video driver before the window is constructed. Window is the
    // first member, so nothing initialised earlier could do it, and by the constructor's body it
    // would be too late.
    PrizeBoxDrawingTest()
        : window((setenv("SDL_VIDEODRIVER", "offscreen", 1),
                  Engine::WindowOptions{.size = {540, 960}, .offscreen = true, .samples = 0})),
          renderer(window.DrawableSize()),
          scene({UnlockManager::UNLOCKED_ITEMS, UnlockManager::SKIPPED_ITEMS, UnlockManager::SEEN_COSMETICS,
                 UnlockManager::CURRENT_COSMETIC, PrizeManager::PRIZE_BOX_KEYS, PrizeManager::PRIZE_BOX_CURRENT_INDEX,
                 PrizeManager::VISITS, PrizeManager::VISITS_NO_COSMETIC})
    {
        Engine::Paths::SetAssetsDirectory(Testing::BuildDirectory() / "assets");
        Engine::Paths::SetBakedDirectory(Testing::BuildDirectory() / "baked");
        // All component types are registered before the boot scene below is built, since its JSON
        // and the pop-ups refer to them by name.
        Engine::RegisterUiTypes();
        Engine::RegisterAnimationTypes();
        Engine::Audio::RegisterTypes();
        RegisterGameplayTypes();
        RegisterPrizeBoxTypes();
        ZRCore::RegisterServiceTypes();
        Engine::Graphics::Install(renderer);
        Engine::GameObject::Create("Camera")->AddComponent<Engine::CameraComponent>();
        // The shared canvas that pop-ups open under.
        const char* boot = R"({"name": "Boot", "components": [{"type": "CoreUIInterface", "m_canvas": "Canvas"}],
          "children": [{"name": "Canvas", "components": [{"type": "Canvas"}]}]})";
        Engine::GameObject* made = Engine::SceneBuilder::Attach(
            Engine::SceneBuilder::Build(Engine::Json::parse(boot), "Boot"), nullptr, &Engine::Scenes::GetActive());
        // The interface component has to exist before it can be handed over, so this follows the
        // building of the boot scene.
        coreUI.Initialise(made->GetComponent<ZRCore::UI::CoreUIInterface>());
        ZRCore::CoreServices::Initialise({.coreUI = &coreUI});
        canvas = made->Find("Canvas");
        KitSettings::SetSource(std::make_shared<EnabledBox>());
        settings.enabled = true;
        // The nth chest opened pays 10 times n: three chests give 60 and all nine give 450. The
        // cosmetic at 20 and the forcing at 50 lie out of reach, so the money tests meet no
        // cosmetic.
        settings.prizeOrder = {10, 20, 30, 40, 50, 60, 70, 80, 90};
        settings.cosmeticUnlockOrder = {20};
        settings.forceCosmeticAfterX = 50;
        settings.timeBeforeNoThanksAppears = 2999;
        // The settings are copied afresh on each call, so a test can still change them after the
        // constructor, as the cosmetic test does before opening the box.
        PrizeManager::SetSource([this] { return std::optional<PrizeBoxSettings>(settings); });
    }
    ~PrizeBoxDrawingTest() override
    {
        // The callbacks hold references to a test's local variables, which are gone by now, so
        // they are dropped before anything else is torn down.
        PrizeBoxServices::Current() = {};
        ZRCore::CoreServices::Reset();
        // The objects go while the renderer is still installed. The window and renderer outlive
        // this whole body, as members are destroyed after it.
        for (Engine::GameObject* object : Engine::Scenes::GetActive().GetRoots()) {
            Engine::GameObject::DestroyImmediate(object);
        }
        Engine::Graphics::Uninstall();
    }
    // Gives exactly the three keys a visit takes and counts closings from zero. The check is an
    // EXPECT because an ASSERT cannot be used in a function that returns a value; a caller that
    // needs the pop-up tests the pointer itself.
    PopUpPrizeBox* Open()
    {
        ZRCore::Ostrel::SetInt(PrizeManager::PRIZE_BOX_KEYS, 3);
        closed = 0;
        EXPECT_TRUE(PrizeManager::Instance()->TryDoUnlockFlow([this] { ++closed; }));
        return canvas->GetComponentInChildren<PopUpPrizeBox>();
    }

    // The order of these members matters: the renderer takes its size from the window, and
    // destruction runs the other way round.
    Engine::Window window;
    Engine::Renderer renderer;
    Testing::KitScene scene;
    PrizeBoxSettings settings;
    ZRCore::UI::CoreUI coreUI;
    Engine::GameObject* canvas = nullptr;
    int closed = 0;
};

TEST_F(PrizeBoxDrawingTest, ThreeKeysOpenThreeChestsThenMoreKeysAndTheCloseButtonAfterTheDelay)
{
    ZRCore::Ostrel::SetInt(PrizeManager::PRIZE_BOX_KEYS, 2);
    int early = 0;
    EXPECT_FALSE(PrizeManager::Instance()->TryDoUnlockFlow([&early] { ++early; }));
    EXPECT_EQ(early, 1); // not enough keys: called back at once

    PopUpPrizeBox* box = Open();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(PopUpPrizeBox::IsShowing());
    EXPECT_FALSE(PrizeManager::Instance()->TryDoUnlockFlow([&early] { ++early; })); // one at a time, no callback
    EXPECT_EQ(early, 1);
    ASSERT_EQ(box->Cells().size(), 9U);
    ASSERT_EQ(box->Keys().size(), 3U);
    Engine::GameObject* moreKeys = box->GetGameObject().Find("Panel/MoreKeys");
    Engine::GameObject* collect = box->GetGameObject().Find("Panel/Collect");
    ASSERT_TRUE(moreKeys && collect);
    EXPECT_FALSE(moreKeys->IsActiveSelf() || collect->IsActiveSelf());

    // The cells are pressed out of order on purpose. Prizes follow the order of opening and not
    // the position, so these three still pay 10, 20 and 30.
    for (int cell : {4, 0, 8}) {
        box->Cells()[static_cast<std::size_t>(cell)]->OnPress();
    }
    box->Cells()[1]->OnPress(); // no key left: nothing
    EXPECT_FALSE(box->Cells()[1]->IsOpen());
    EXPECT_FALSE(box->Keys()[0]->GetGameObject().IsActiveSelf());
    scene.Frame();
    EXPECT_TRUE(moreKeys->IsActiveSelf());
    // With the frame before, 91 frames have passed, about 1.5 s, and the button must still be
    // hidden.
    scene.Frames(90);
    EXPECT_FALSE(collect->IsActiveSelf());
    // Now 127 frames have passed, about 2.1 s. That is past 2 s but well short of 2.999 s, so the
    // check fails if the delay is not cut to whole seconds.
    scene.Frames(36); // 2999 ms is a wait of 2 s
    EXPECT_TRUE(collect->IsActiveSelf());

    // Draws without moving the clock, so the picture shows the state just checked.
    Engine::World::RunFrame(true);
    renderer.ReadScreen().SavePng(Testing::BuildDirectory() / "prize_box.png");
    EXPECT_GT(Engine::Graphics::LastFrameStats().drawCalls, 0);

    std::int64_t paid = 0;
    // Set after the box was opened and still used, so the service is looked up when the money is
    // paid.
    PrizeBoxServices::Current().payMoney = [&paid](std::int64_t amount) { paid += amount; };
    box->OnClosePrizePopUpPressed();
    box->OnClosePrizePopUpPressed(); // during the closing: nothing more
    scene.Frame();
    EXPECT_EQ(paid, 60);
    EXPECT_EQ(closed, 0) << "the outro plays first";
    // Half a second is enough for the closing animation; the callback must come once in spite of
    // the two presses.
    scene.Frames(30);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(PopUpPrizeBox::IsShowing());
    EXPECT_EQ(ZRCore::Ostrel::GetInt(PrizeManager::PRIZE_BOX_CURRENT_INDEX, 0), 3);
}

TEST_F(PrizeBoxDrawingTest, AfterTwoAdsTheBoxCollectsItselfTwoSecondsOn)
{
    // The ad succeeds inside the call, so the new keys are there before the next round of presses,
    // with no frame between.
    PrizeBoxServices::Current().showRewardAd = [](const std::string&, std::function<void()> success,
                                                  std::function<void()>) { success(); };
    std::int64_t paid = 0;
    PrizeBoxServices::Current().payMoney = [&paid](std::int64_t amount) { paid += amount; };
    PopUpPrizeBox* box = Open();
    int cell = 0;
    // Three rounds of three keys open all nine chests. More keys are asked for after the first two
    // rounds, which uses up both ads.
    for (int round = 0; round < 3; ++round) {
        for (int key = 0; key < 3; ++key) {
            box->Cells()[static_cast<std::size_t>(cell++)]->OnPress();
        }
        if (round < 2) {
            box->OnMoreKeysPressed();
        }
    }
    // 114 frames are 1.9 s, just before the two seconds are up. The next 12 reach 2.1 s, and one
    // more frame lets the collecting finish.
    scene.Frames(114);
    EXPECT_EQ(paid, 0);
    scene.Frames(12);
    scene.Frame();
    EXPECT_EQ(paid, 450);
    // No button was pressed to close the box, yet the flow's callback arrives after the same
    // closing animation.
    scene.Frames(30);
    EXPECT_EQ(closed, 1);
}

TEST_F(PrizeBoxDrawingTest, TheCosmeticChestShowsThePrizeAndTheBoxUnlocksItWhenCollected)
{
    auto p = std::make_shared<CosmeticData>();
    p->clientID = "P";
    auto q = std::make_shared<CosmeticData>();
    q->clientID = "Q";
    q->displayImage = Engine::Assets::Load<Engine::Sprite>("Art/UI/Crown");
    CosmeticManager* cosmetics = Engine::GameObject::Create("Cosmetics")->AddComponent<CosmeticManager>();
    cosmetics->SetContent("", {p, q}, p, {});
    scene.Frame();
    // Has to be set before Open, so that the box is made with its cosmetic at the first opening.
    settings.cosmeticUnlockOrder = {0}; // the first chest opened holds the cosmetic
    std::vector<std::string> sounds;
    PrizeBoxServices::Current().playSound = [&sounds](const std::string& clip) { sounds.push_back(clip); };
    std::vector<std::pair<bool, std::int64_t>> closedWith;
    // The address and the number together identify this subscription, and the same pair removes it
    // at the end. It must be removed in the test, because the handler refers to a local vector
    // while the event is static.
    PopUpPrizeBox::PopUpClosed.Subscribe(
        &closedWith, 1, [&closedWith](bool cosmetic, std::int64_t money) { closedWith.emplace_back(cosmetic, money); });
    Testing::RecordedAnalytics analytics;
    auto& offered = analytics.Hub().GetOpenOrJoinEvent<ZRAnalytics::Analytics::RewardAdOfferedSchema>();

    PopUpPrizeBox* box = Open();
    ASSERT_NE(box, nullptr);
    // The picture of the best prize is shown before any chest is opened.
    EXPECT_EQ(box->GetGameObject().Find("Panel/Best")->GetComponent<Engine::UiImage>()->GetSprite(), q->displayImage);
    // The middle cell wins the cosmetic because it is opened first, not because of where it is.
    box->Cells()[4]->OnPress();
    const Engine::GameObject* prize = box->Cells()[4]->GetGameObject().Find("Prize");
    EXPECT_TRUE(prize->IsActiveSelf());
    EXPECT_EQ(prize->GetComponent<Engine::UiImage>()->GetSprite(), q->displayImage);
    EXPECT_NE(canvas->GetComponentInChildren<PopUpCosmeticUnlock>(), nullptr) << "the win is announced";
    box->Cells()[0]->OnPress();
    box->Cells()[8]->OnPress();
    EXPECT_EQ(sounds, (std::vector<std::string>{"PrizeBoxTopReward", "PrizeBoxCoins", "PrizeBoxCoins"}));
    scene.Frames(150); // the announcement closes by itself and gives nothing
    // The announcement must not unlock anything by itself: the cosmetic is given when the box is
    // collected, further down.
    EXPECT_FALSE(cosmetics->HasUnlockedCosmetic("Q"));
    EXPECT_EQ(offered.GetOfferedCount(), 1) << "the more-keys button counts as an offered ad";

    bool awarded = false;
    box->Keys()[0]->PlayRewardedAnim([&awarded] { awarded = true; }); // no animation: the key sounds at once
    EXPECT_TRUE(awarded);
    EXPECT_EQ(sounds.back(), "PrizeBoxKeyUnlocked");

    std::int64_t paid = 0;
    PrizeBoxServices::Current().payMoney = [&paid](std::int64_t amount) { paid += amount; };
    box->OnClosePrizePopUpPressed();
    scene.Frame();
    EXPECT_TRUE(cosmetics->HasUnlockedCosmetic("Q"));
    // Collecting also puts the new cosmetic on, besides unlocking it.
    EXPECT_EQ(cosmetics->GetClientIDOfCurrentCosmetic(), "Q");
    EXPECT_EQ(paid, 50); // 20 and 30: the cosmetic chest passes over the first prize
    scene.Frames(30);
    // Subscribers learn of a cosmetic win and the money in one call, made once.
    EXPECT_EQ(closedWith, (std::vector<std::pair<bool, std::int64_t>>{{true, 50}}));
    EXPECT_EQ(closed, 1);
    PopUpPrizeBox::PopUpClosed.Unsubscribe(&closedWith, 1);
    ZRCore::Umbrella::ResetServiceSections();
}

} // namespace
} // namespace ZRGameplay
