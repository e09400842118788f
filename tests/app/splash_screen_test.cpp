/*
 * Shows the game's own splash template over a shared canvas and follows it from the logo's fade-in
 * to its close. The splash runs without a Bootstrap: the test passes its own second-phase callback
 * to Initialise and counts the calls. A settings update triggers that callback, while time passed
 * through Frames ends the splash.
 */
#include "app/component_types.h"
#include "app/splash_screen_interface.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "services/ui/splash_screen_ui.h"
#include "services/ui_fixture.h"
#include "settings/game_settings_events.h"

#include <gtest/gtest.h>

namespace ZRCore::SplashScreen {
namespace {

class SplashScreenTest : public Testing::UiTest {
protected:
    // Splash() builds from a type name, so the types must be registered before a test body runs.
    SplashScreenTest() { RegisterComponentTypes(); }

    SplashScreenInterface* Splash()
    {
        const char* text = R"({"name": "Splash", "components": [{"type": "SplashScreenInterface",
            "m_mainSceneName": "Nowhere", "m_splashLength": 2, "m_splashScreenPrefab": "Templates/UI/SplashScreen"}]})";
        Engine::GameObject* object = Engine::SceneBuilder::Attach(
            Engine::SceneBuilder::Build(Engine::Json::parse(text), "Splash"), nullptr, &Engine::Scenes::GetActive());
        return object->GetComponent<SplashScreenInterface>();
    }
    // Looks the object up afresh at each call, so it gives null once the splash has closed; a
    // stored pointer would dangle.
    Engine::GameObject* ShownSplash() const { return m_coreUI.GetCanvas()->GetGameObject().Find("SplashScreen"); }
};

// The game's own splash: its logo fades in over the shared canvas, the second phase does not wait for it, and the
// splash counts as over only when the pop-up has closed after the splash length.
TEST_F(SplashScreenTest, TheGamesLogoFadesInOverTheCanvasAndItsCloseEndsTheSplash)
{
    SplashScreenInterface* splash = Splash();
    int secondPhase = 0;
    splash->Initialise([&secondPhase] { ++secondPhase; });
    ASSERT_NE(ShownSplash(), nullptr);
    EXPECT_TRUE(ShownSplash()->GetComponent<UI::SplashScreenUI>() != nullptr);
    const Engine::Text* logo = ShownSplash()->Find("Logo")->GetComponent<Engine::Text>();
    ASSERT_NE(logo, nullptr);

    Frames(0.1);
    // Read early in the fade, as the mark that the later, fully opaque value must exceed.
    const float early = logo->GetAlpha();
    EXPECT_LT(early, 0.5);
    Frames(0.9);
    EXPECT_GT(logo->GetAlpha(), early);
    EXPECT_FLOAT_EQ(logo->GetAlpha(), 1);

    ZRGameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    EXPECT_EQ(secondPhase, 1) << "the second phase does not wait for the logo";
    EXPECT_FALSE(splash->HasSplashFinished());
    // Brings the total to 1.9 s, just short of the splash length of 2. The 0.2 s after it make 2.1
    // s.
    Frames(0.9);
    EXPECT_FALSE(splash->HasSplashFinished());
    EXPECT_NE(ShownSplash(), nullptr);

    Frames(0.2);
    EXPECT_TRUE(splash->HasSplashFinished());
    EXPECT_EQ(ShownSplash(), nullptr);
    // The close must not run the second phase again.
    EXPECT_EQ(secondPhase, 1);
}

} // namespace
} // namespace ZRCore::SplashScreen
