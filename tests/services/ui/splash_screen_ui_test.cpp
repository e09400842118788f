/*
 * Opens a splash pop-up from an inline template and checks how its logo fades, how it closes by
 * itself and how it can be removed early. Show builds the template, opens the pop-up and keeps the
 * logo's text in m_logo; a test then gives InitSplash a length in seconds and lets Frames run time
 * on. The counter raised by the close callback tells an ordinary close from a bare removal.
 */
#include "core/events/core_events.h"
#include "engine/scene/template.h"
#include "engine/ui/text.h"
#include "services/ui/splash_screen_ui.h"
#include "services/ui_fixture.h"

#include <gtest/gtest.h>

namespace ZRCore::UI {
namespace {

class SplashScreenUITest : public Testing::UiTest {
protected:
    /// A splash whose curve runs from -1 to 2: only the clamp keeps the logo's opacity within 0..1.
    SplashScreenUI* Show(int* closed)
    {
        const auto splash = std::make_shared<Engine::Template>(
            "Templates/Splash", std::make_shared<Engine::Json>(Engine::Json::parse(R"({"name": "Splash",
                "components": [{"type": "SplashScreenUI", "m_logo": "Logo",
                                "m_curve": {"keys": [[0, -1], [1, 2]], "ease": "linear"}}],
                "children": [{"name": "Logo", "components": [{"type": "RectTransform"},
                                                             {"type": "Text", "m_text": "Logo", "m_color": "#FF8000"}]}]
            })")));
        // The callback keeps the bare pointer, so the caller's counter must live as long as the
        // pop-up can still close.
        SplashScreenUI* popUp = PopUpBase::ShowPopup<SplashScreenUI>(splash, [closed] { ++*closed; });
        if (popUp != nullptr) {
            m_logo = popUp->GetGameObject().Find("Logo")->GetComponent<Engine::Text>();
        }
        return popUp;
    }

    Engine::Ref<Engine::Text> m_logo;
};

TEST_F(SplashScreenUITest, TheLogoFollowsTheCurveWithinRangeAndThePopUpClosesOnceItsLengthHasPassed)
{
    int closed = 0;
    SplashScreenUI* popUp = Show(&closed);
    ASSERT_NE(popUp, nullptr);
    // This Ref is tested after the pop-up has gone, when the raw pointer may no longer be used.
    Engine::Ref<SplashScreenUI> kept(popUp);
    popUp->InitSplash(1.0f);
    EXPECT_FLOAT_EQ(m_logo->GetAlpha(), 0) << "the curve's -1 at the start";
    EXPECT_FLOAT_EQ(m_logo->GetColor().r, 1) << "the colour itself is kept";
    EXPECT_FLOAT_EQ(m_logo->GetColor().b, 0);

    Frames(0.5);
    EXPECT_NEAR(m_logo->GetAlpha(), 0.5, 0.15) << "the curve at about half the length";
    Events::CoreEvents::SendSystemBackPressedEvent();
    // 0.8 of the length has passed: -1 + 3 * 0.8 = 1.4 before the clamp.
    Frames(0.3);
    EXPECT_FLOAT_EQ(m_logo->GetAlpha(), 1) << "the curve's 1.4, kept at 1";
    EXPECT_EQ(closed, 0) << "Back does not cut the splash short";
    EXPECT_TRUE(PopUpBase::IsTherePopupActive());

    Frames(0.3);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(kept);
    EXPECT_FALSE(PopUpBase::IsTherePopupActive());
    Frames(0.5);
    EXPECT_EQ(closed, 1);
}

TEST_F(SplashScreenUITest, DestroyingTheSplashRemovesItWithoutItsClose)
{
    int closed = 0;
    SplashScreenUI* popUp = Show(&closed);
    ASSERT_NE(popUp, nullptr);
    Engine::Ref<SplashScreenUI> kept(popUp);
    popUp->InitSplash(0.5f);
    Frames(0.1);
    popUp->DestroySplash();
    // Runs well past the 0.5 length, so a close still pending would show in the counter.
    Frames(1);
    EXPECT_FALSE(kept);
    EXPECT_EQ(closed, 0);
}

} // namespace
} // namespace ZRCore::UI
