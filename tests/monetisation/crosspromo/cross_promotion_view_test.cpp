/*
 * Runs the promotion views in a live scene: the ambient slot that plays videos, the interstitial
 * with its countdown, and the publishing button. StartInterface instantiates the scene's
 * component, which makes the section available through the umbrella; a test then asks it for a
 * slot or builds a view from a template, and runs frames until the player, picture or text is as
 * expected. Views and tests share the location's index and the manager's cache, so a test that
 * plays videos first waits until both are on disk. The network state and the link handler are
 * static and are put back at the end of the test.
 */
#include "app/component_types.h"
#include "engine/net/network.h"
#include "engine/net/url_opener.h"
#include "engine/render/texture.h"
#include "engine/scene/template.h"
#include "engine/storage/paths.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/video/video_player.h"
#include "gameplay/widgets/try_show_ambient_ad.h"
#include "monetisation/crosspromo/cross_promotion_cache.h"
#include "monetisation/crosspromo/cross_promotion_hosts.h"
#include "monetisation/crosspromo/cross_promotion_interface.h"
#include "monetisation/crosspromo/promotion_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace Testing {
namespace {

using ZRCrossPromotion::UI::CrossPromotion;

/// The ambient slot as the game uses it: the scene's component with its templates, and a container on a canvas.
class CrossPromotionViewTest : public PromotionFixture {
protected:
    void SetUp() override
    {
        // The base comes first because it makes the window, installs the renderer and starts the
        // client, on which the objects below rely.
        PromotionFixture::SetUp();
        Engine::Paths::SetAssetsDirectory(BuildDirectory() / "assets");
        Engine::Paths::SetBakedDirectory(BuildDirectory() / "baked");
        // Templates name their components by type, so the types must be registered before a
        // template is instantiated.
        ZRCore::RegisterComponentTypes();
        Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
        m_container = Engine::GameObject::Create("Slot", canvas);
        m_container->AddComponent<Engine::RectTransform>();
    }

    /// Starts the scene's component and waits for the catalogue and, when asked, both videos.
    void StartInterface(bool videos = true)
    {
        // The same shape as a node in a scene file: the component is found by its type name and
        // given the path of the ambient template.
        const Engine::Json node = {
            {"name", "CrossPromotion"},
            {"components",
             {{{"type", "CrossPromotionInterface"}, {"m_ambientTemplate", "Templates/UI/CrossPromotion/Ambient"}}}}};
        Engine::Template("test", std::make_shared<const Engine::Json>(node)).Instantiate();
        // One frame lets the component start; after it the umbrella has to return a section.
        Frames(1);
        ASSERT_NE(ZRCore::Umbrella::CrossPromotion(), nullptr);
        m_interfaceManager = &ZRCore::Umbrella::CrossPromotion()->GetManager();
        if (videos) {
            // There is no location until the catalogue has arrived, and CacheNext needs one to
            // call.
            ASSERT_TRUE(RunUntil([this] { return Location() != nullptr; }));
            Location()->CacheNext();
            ASSERT_TRUE(RunUntil([this] {
                return m_interfaceManager->GetCache().IsVideoCached(PAPER_HARBOUR, false) &&
                       m_interfaceManager->GetCache().IsVideoCached(TINY_LIGHTHOUSE, false);
            }));
        }
    }

    // Needs StartInterface first, since the manager pointer is null until then. The result is null
    // while the catalogue is still on its way.
    ZRCrossPromotion::CrossPromotion::CrossPromotionLocation* Location() const
    {
        return m_interfaceManager->GetLocationSettings("Ambient");
    }
    CrossPromotion* View() const { return m_container->GetComponentInChildren<CrossPromotion>(true); }
    void RunFor(double seconds)
    {
        // The condition never holds, so RunUntil goes on until its time limit; its false result is
        // expected and ignored.
        RunUntil([] { return false; }, seconds);
    }

    Engine::GameObject* m_container = nullptr;
    // Borrowed from the scene's component. The fixture's own m_manager stays null in these tests,
    // because StartPromotion is not called.
    Manager* m_interfaceManager = nullptr;
};

TEST_F(CrossPromotionViewTest, TheAmbientSlotPlaysEachVideoItsLoopsAndThenTheNext)
{
    StartInterface();
    ASSERT_TRUE(ZRCore::Umbrella::CrossPromotion()->TryShowCrossPromotionAmbient(m_container));
    ASSERT_NE(View(), nullptr);
    // Made in the middle of a frame, the slot is drawn before it starts: its card must not show empty meanwhile.
    Engine::GameObject* card = m_container->Find("CrossPromotionAmbient/Card");
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->IsActiveSelf()) << "the card shows before its picture";
    EXPECT_EQ(View()->GetImage()->GetColor().a, 0.0f) << "a picture-less image draws white";
    ASSERT_TRUE(RunUntil([this] { return View()->GetVideoPlayer() && View()->GetVideoPlayer()->IsPlaying(); }, 1));
    EXPECT_TRUE(card->IsActiveSelf());
    EXPECT_TRUE(View()->IsVisible());
    EXPECT_EQ(View()->GetCurrentAdAnalyticName(), "Paper Harbour");
    // The image draws the player's own texture object and not a copy, so new video frames appear
    // in it without further work.
    EXPECT_EQ(View()->GetImage()->GetTexture().get(), View()->GetVideoPlayer()->GetTexture().get());
    // The opacity is checked as soon as the video plays, while it is still below one half; two
    // seconds later the fade has to be complete.
    EXPECT_LT(View()->GetImage()->GetColor().a, 0.5f) << "fading in";
    RunFor(2);
    EXPECT_FLOAT_EQ(View()->GetImage()->GetColor().a, 1.0f);

    // loopCount 1: the first ad plays twice; the index moves on as its second showing starts.
    RunFor(2.5);
    EXPECT_EQ(View()->GetCurrentAdAnalyticName(), "Paper Harbour");
    // The view still plays the first ad while the location already points to the second, so the
    // name and the index differ until the second showing ends.
    EXPECT_EQ(Location()->Index(), 1);
    RunFor(4);
    EXPECT_EQ(View()->GetCurrentAdAnalyticName(), "Tiny Lighthouse");
    EXPECT_TRUE(View()->GetVideoPlayer() && View()->GetVideoPlayer()->IsPlaying());
}

TEST_F(CrossPromotionViewTest, ABrokenVideoFallsBackToThePictureAndIsFetchedAgain)
{
    StartInterface();
    const std::filesystem::path file =
        ZRCrossPromotion::CrossPromotion::CrossPromotionCache::VideoFile(PAPER_HARBOUR, "mp4");
    // The file stays in its place and the cache's record with it, but its bytes are no video, so
    // the trouble shows only when the player opens it. The temporary stream closes at the end of
    // this statement, so the bytes are written before the slot is made.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(4000, 'x');
    ASSERT_TRUE(ZRCore::Umbrella::CrossPromotion()->TryShowCrossPromotionAmbient(m_container));
    ASSERT_TRUE(RunUntil([this] { return View()->IsVisible() && View()->GetImage()->GetTexture(); }, 3));
    // The player has been given up and the image holds the ad's still picture, recognised by its
    // size of 384 by 240.
    EXPECT_EQ(View()->GetVideoPlayer(), nullptr);
    const auto& picture = View()->GetImage()->GetTexture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Size(), Engine::Vec2i(384, 240));
    // The view's failure also takes the video out of the cache. Without that, the request below
    // would take the damaged file for a finished download and fetch nothing.
    EXPECT_FALSE(m_interfaceManager->GetCache().IsVideoCached(PAPER_HARBOUR, false));
    m_interfaceManager->GetCache().CacheVideo(PAPER_HARBOUR);
    EXPECT_TRUE(RunUntil([this] { return m_interfaceManager->GetCache().IsVideoCached(PAPER_HARBOUR, false); }));
}

TEST_F(CrossPromotionViewTest, NothingShowsWithoutALocationASectionOrANetwork)
{
    // No section yet: the kit's trigger does nothing.
    Engine::GameObject::Create("Trigger", m_container)->AddComponent<ZRGameplay::TryShowAmbientAd>();
    Frames(2);
    EXPECT_EQ(View(), nullptr);

    // A section whose catalogue has not come: no location, so no slot.
    StartInterface(false);
    EXPECT_EQ(Location(), nullptr);
    EXPECT_FALSE(ZRCore::Umbrella::CrossPromotion()->TryShowCrossPromotionAmbient(m_container));
    EXPECT_FALSE(
        ZRCore::Umbrella::CrossPromotion()->TryShowCrossPromotionAmbient(static_cast<Engine::GameObject*>(nullptr)));
    EXPECT_EQ(View(), nullptr);

    // Offline: the slot is made but stays hidden, and a direct request reports both outcomes.
    ASSERT_TRUE(RunUntil([this] { return Location() != nullptr; }));
    // The network goes off only after the location is there, because the catalogue has to come
    // through it.
    Engine::Network::SetReachable(false);
    ASSERT_TRUE(ZRCore::Umbrella::CrossPromotion()->TryShowCrossPromotionAmbient(m_container));
    RunFor(1);
    ASSERT_NE(View(), nullptr);
    EXPECT_FALSE(View()->IsVisible());
    std::vector<std::string> outcomes;
    // No frame runs between the call and the check, so both callbacks must be called before PlayAd
    // returns, "played" ahead of "error".
    View()->PlayAd([&outcomes] { outcomes.push_back("played"); }, [&outcomes] { outcomes.push_back("error"); }, false);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"played", "error"}));
    // Reachability is static and would otherwise stay off for the tests that follow.
    Engine::Network::SetReachable(true);
}

} // namespace
} // namespace Testing

namespace Testing {
namespace {

TEST_F(CrossPromotionViewTest, TheInterstitialCountsDownToItsCloseButtonAndPacesByOtherAds)
{
    StartInterface();
    ZRCrossPromotion::CrossPromotion::CrossPromotionDisplay& display = ZRCore::Umbrella::CrossPromotion()->GetDisplay();
    // adsBeforeFirst 1, then adsBetween 2.
    EXPECT_FALSE(display.CanShowCrossPromotionInterstitial());
    display.OtherInsterstitialShown();
    // A true answer already counts as a showing and restarts the counter: nothing is displayed
    // here, yet the next true needs two more ads.
    EXPECT_TRUE(display.CanShowCrossPromotionInterstitial());
    display.OtherInsterstitialShown();
    EXPECT_FALSE(display.CanShowCrossPromotionInterstitial());
    display.OtherInsterstitialShown();
    EXPECT_TRUE(display.CanShowCrossPromotionInterstitial());
    // The cooldown depends on a real showing, so the two true answers above have not started it.
    EXPECT_FALSE(display.IsCrossPromotionCoolingDown()) << "never shown";

    const auto popUpTemplate = Engine::Assets::Load<Engine::Template>("Templates/PopUps/CrossPromotion/Interstitial");
    Engine::GameObject* copy = popUpTemplate->Instantiate(m_container);
    auto* popUp = copy->GetComponent<ZRCrossPromotion::UI::CrossPromotionInterstitialPopup>();
    ASSERT_NE(popUp, nullptr);
    // The pop-up is made by hand from its template, so the test passes it the location whose
    // settings it uses.
    popUp->Init(m_interfaceManager->GetLocationSettings("Interstitial"), "test");
    auto* timer = copy->Find("Close/Timer");
    auto* icon = copy->Find("Close/Icon");
    auto* text = copy->Find("Close/Timer/Text")->GetComponent<Engine::Text>();
    std::vector<std::string> shown;
    // Runs 4 * 60 = 240 frames, enough for the countdown from 3 to end, and notes a reading only
    // when it changes. The list therefore shows the order of the steps whatever number of frames
    // each one takes.
    for (int frame = 0; frame < 4 * 60; ++frame) {
        const std::string now = timer->IsActiveSelf() ? text->GetText() : "icon";
        if (shown.empty() || shown.back() != now) {
            shown.push_back(now);
        }
        Frame();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "icon"}));
    EXPECT_TRUE(icon->IsActiveSelf());
}

} // namespace
} // namespace Testing

namespace Testing {
namespace {

TEST_F(CrossPromotionViewTest, ThePublishingButtonShowsItsBannerAndOpensTheLink)
{
    std::vector<std::string> opened;
    // Collects the links in place of opening them; returning true reports the link as opened.
    Engine::UrlOpener::SetHandler([&opened](std::string_view url) {
        opened.emplace_back(url);
        return true;
    });
    const Engine::Json node = {
        {"name", "Publish"},
        {"components",
         {{{"type", "RectTransform"}}, {{"type", "RawImage"}}, {{"type", "PublishButton"}, {"m_banner", ""}}}}};
    Engine::GameObject* button =
        Engine::Template("test", std::make_shared<const Engine::Json>(node)).Instantiate(m_container);
    auto* banner = button->GetComponent<Engine::RawImage>();
    // The picture arrives some frames after the button is made. OnPressed is then called directly,
    // so no pointer input is needed.
    ASSERT_TRUE(RunUntil([banner] { return banner->GetTexture() != nullptr; }));
    EXPECT_TRUE(button->IsActiveSelf());
    button->GetComponent<ZRCrossPromotion::UI::PublishButton>()->OnPressed();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://quillo.example/more-games"}));
    // The handler refers to the local list, so it must be removed before the test returns.
    Engine::UrlOpener::SetHandler({});
}

} // namespace
} // namespace Testing
