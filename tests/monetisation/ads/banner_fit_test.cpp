/*
 * Checks how much of the screen the safe-area scaler leaves to a rectangle, with and without room
 * for a banner. Each rectangle is built from a JSON template with its two flags, and its anchors
 * are read as fractions of the screen height after some frames have run. Banners are then switched
 * on and off through Ads() to see which rectangles move.
 */
#include "engine/input/screen.h"
#include "engine/scene/template.h"
#include "engine/ui/rect_transform.h"
#include "monetisation/ads/ad_events.h"
#include "monetisation/ads_fixture.h"
#include "services/register_types.h"
#include "services/ui/core_ui.h"

namespace ZRAds::Ads {
namespace {

class BannerFitTest : public Testing::AdsFixture {
protected:
    void SetUp() override
    {
        AdsFixture::SetUp();
        // The service types are registered before Fitted builds a template that refers to its
        // components by type name.
        ZRCore::RegisterServiceTypes();
        Settings(Testing::OPEN_SETTINGS);
        // A height of 1000 makes the fractions easy to read: the bottom inset of 40 is an anchor
        // of 0.04, the top inset of 60 one of 0.94, and a banner of 50 adds 0.05.
        Engine::Screen::SetSize({500, 1000});
        Engine::Screen::SetSafeAreaInsets({.bottom = 40, .top = 60});
    }

    /// A rectangle fitted by the safe-area scaler, given its two banner flags.
    static Engine::RectTransform* Fitted(bool adjustBottomToBanners, bool dynamically)
    {
        nlohmann::json text = nlohmann::json::parse(
            R"({"name": "Fitted", "components": [{"type": "RectTransform"}, {"type": "ScreenSafeAreaScaler"}]})");
        // The flags go into the second component, the scaler, before Build, so they are in place
        // when it is created.
        text["components"][1]["m_adjustBottomToBanners"] = adjustBottomToBanners;
        text["components"][1]["m_adjustToBannersDynamically"] = dynamically;
        Engine::GameObject* object = Engine::SceneBuilder::Attach(Engine::SceneBuilder::Build(text, "Fitted"), nullptr,
                                                                  &Engine::Scenes::GetActive());
        return object->GetComponent<Engine::RectTransform>();
    }
};

TEST_F(BannerFitTest, TheSafeAreaRisesOverTheBannerAndFollowsItWhenAskedTo)
{
    StartAds(); // banners are 50 pixels high, and off until the game asks
    Engine::RectTransform* plain = Fitted(false, false);
    Engine::RectTransform* always = Fitted(true, false);
    Engine::RectTransform* following = Fitted(true, true);
    Frames(0.1);
    EXPECT_FLOAT_EQ(plain->GetAnchorMin().y, 0.04f);
    EXPECT_FLOAT_EQ(plain->GetAnchorMax().y, 0.94f);
    EXPECT_FLOAT_EQ(always->GetAnchorMin().y, 0.09f) << "without the dynamic flag the banner's room is always kept";
    EXPECT_FLOAT_EQ(always->GetAnchorMax().y, 0.94f);
    EXPECT_FLOAT_EQ(following->GetAnchorMin().y, 0.04f);

    // Only the dynamic rectangle is expected to move: its bottom goes from 0.04 to 0.09 while its
    // top stays at 0.94.
    Ads().SetBannerAdsEnabled(true);
    Frames(0.2);
    EXPECT_FLOAT_EQ(following->GetAnchorMin().y, 0.09f);
    EXPECT_FLOAT_EQ(following->GetAnchorMax().y, 0.94f);
    Ads().SetBannerAdsEnabled(false);
    Frames(0.2);
    EXPECT_FLOAT_EQ(following->GetAnchorMin().y, 0.04f) << "banners off: back to the bare safe area at once";
    EXPECT_FLOAT_EQ(plain->GetAnchorMin().y, 0.04f);
}

} // namespace
} // namespace ZRAds::Ads
