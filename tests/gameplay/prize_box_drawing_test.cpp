#include "core/facade/ostrel.h"
#include "engine/graphics/camera_component.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui.h"
#include "engine/window/window.h"
#include "gameplay/gameplay_types.h"
#include "gameplay/prizebox/pop_up_prize_box.h"
#include "gameplay/prizebox/prize_box_rules.h"
#include "gameplay/settings/kit_settings.h"
#include "kit_scene.h"
#include "support/folders.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace ZRGameplay {
namespace {

class EnabledBox final : public KitSettings::Source {
public:
    std::optional<std::vector<std::string>> CosmeticUnlockOrder() const override { return std::nullopt; }
    std::optional<ProgressRewardOptions> ProgressReward() const override { return std::nullopt; }
    bool PrizeBoxEnabled() const override { return true; }
};

/// The prize box drawn offscreen on a canvas of its own.
class PrizeBoxDrawingTest : public testing::Test {
protected:
    PrizeBoxDrawingTest()
        : window((setenv("SDL_VIDEODRIVER", "offscreen", 1),
                  Engine::WindowOptions{.size = {540, 960}, .offscreen = true, .samples = 0})),
          renderer(window.DrawableSize()),
          scene({PrizeBoxRules::PRIZE_BOX_KEYS, PrizeBoxRules::PRIZE_BOX_CURRENT_INDEX, PrizeBoxRules::VISITS,
                 PrizeBoxRules::VISITS_NO_COSMETIC})
    {
        Engine::Paths::SetAssetsDirectory(Testing::BuildDirectory() / "assets");
        Engine::Paths::SetBakedDirectory(Testing::BuildDirectory() / "baked");
        Engine::RegisterUiTypes();
        RegisterGameplayTypes();
        RegisterPrizeBoxTypes();
        Engine::Graphics::Install(renderer);
        Engine::GameObject::Create("Camera")->AddComponent<Engine::CameraComponent>();
        canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        KitSettings::SetSource(std::make_shared<EnabledBox>());
        settings.enabled = true;
        settings.prizeOrder = {10, 20, 30, 40, 50, 60, 70, 80, 90};
        settings.cosmeticUnlockOrder = {20};
        settings.forceCosmeticAfterX = 50;
        settings.timeBeforeNoThanksAppears = 2999;
        PrizeBoxRules::SetSource([this] { return std::optional<PrizeBoxSettings>(settings); });
    }
    ~PrizeBoxDrawingTest() override
    {
        for (Engine::GameObject* object : Engine::Scenes::GetActive().GetRoots()) {
            Engine::GameObject::DestroyImmediate(object);
        }
        Engine::Graphics::Uninstall();
    }
    PopUpPrizeBox* Open()
    {
        ZRCore::Ostrel::SetInt(PrizeBoxRules::PRIZE_BOX_KEYS, 3);
        closed = 0;
        EXPECT_TRUE(PopUpPrizeBox::TryDoUnlockFlow([this] { ++closed; }, canvas));
        return canvas->GetComponentInChildren<PopUpPrizeBox>();
    }

    Engine::Window window;
    Engine::Renderer renderer;
    Testing::KitScene scene;
    PrizeBoxSettings settings;
    Engine::GameObject* canvas = nullptr;
    int closed = 0;
};

TEST_F(PrizeBoxDrawingTest, ThreeKeysOpenThreeChestsThenMoreKeysAndTheCloseButtonAfterTheDelay)
{
    ZRCore::Ostrel::SetInt(PrizeBoxRules::PRIZE_BOX_KEYS, 2);
    int early = 0;
    EXPECT_FALSE(PopUpPrizeBox::TryDoUnlockFlow([&early] { ++early; }, canvas));
    EXPECT_EQ(early, 1); // not enough keys: called back at once

    PopUpPrizeBox* box = Open();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(PopUpPrizeBox::IsShowing());
    EXPECT_FALSE(PopUpPrizeBox::TryDoUnlockFlow([&early] { ++early; }, canvas)); // one at a time, no callback
    EXPECT_EQ(early, 1);
    ASSERT_EQ(box->Cells().size(), 9U);
    ASSERT_EQ(box->Keys().size(), 3U);
    Engine::GameObject* moreKeys = Engine::Scenes::GetActive().Find("Canvas/PopUpPrizeBox/Panel/MoreKeys");
    Engine::GameObject* collect = Engine::Scenes::GetActive().Find("Canvas/PopUpPrizeBox/Panel/Collect");
    ASSERT_TRUE(moreKeys && collect);
    EXPECT_FALSE(moreKeys->IsActiveSelf() || collect->IsActiveSelf());

    for (int cell : {4, 0, 8}) {
        box->Cells()[static_cast<std::size_t>(cell)]->OnPress();
    }
    box->Cells()[1]->OnPress(); // no key left: nothing
    EXPECT_FALSE(box->Cells()[1]->IsOpen());
    EXPECT_FALSE(box->Keys()[0]->GetGameObject().IsActiveSelf());
    scene.Frame();
    EXPECT_TRUE(moreKeys->IsActiveSelf());
    scene.Frames(90);
    EXPECT_FALSE(collect->IsActiveSelf());
    scene.Frames(36); // 2999 ms is a wait of 2 s
    EXPECT_TRUE(collect->IsActiveSelf());

    Engine::World::RunFrame(true);
    renderer.ReadScreen().SavePng(Testing::BuildDirectory() / "prize_box.png");
    EXPECT_GT(Engine::Graphics::LastFrameStats().drawCalls, 0);

    std::int64_t paid = 0;
    PrizeBoxServices::Current().payMoney = [&paid](std::int64_t amount) { paid += amount; };
    box->OnClosePrizePopUpPressed();
    box->OnClosePrizePopUpPressed(); // during the closing: nothing more
    scene.Frame();
    EXPECT_EQ(paid, 60);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(PopUpPrizeBox::IsShowing());
    EXPECT_EQ(ZRCore::Ostrel::GetInt(PrizeBoxRules::PRIZE_BOX_CURRENT_INDEX, 0), 3);
}

TEST_F(PrizeBoxDrawingTest, AfterTwoAdsTheBoxCollectsItselfTwoSecondsOn)
{
    PrizeBoxServices::Current().showRewardAd = [](const std::string&, std::function<void()> success,
                                                  std::function<void()>) { success(); };
    std::int64_t paid = 0;
    PrizeBoxServices::Current().payMoney = [&paid](std::int64_t amount) { paid += amount; };
    PopUpPrizeBox* box = Open();
    int cell = 0;
    for (int round = 0; round < 3; ++round) {
        for (int key = 0; key < 3; ++key) {
            box->Cells()[static_cast<std::size_t>(cell++)]->OnPress();
        }
        if (round < 2) {
            box->OnMoreKeysPressed();
        }
    }
    scene.Frames(114);
    EXPECT_EQ(closed, 0);
    scene.Frames(12);
    scene.Frame();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(paid, 450);
}

} // namespace
} // namespace ZRGameplay
