/*
 * Runs the screen stack against real JSON templates and checks it from two sides: what
 * ScreenManager returns, and which objects hang on the shared canvas. The fixture writes the
 * templates into the temporary data folder, redirects the asset path there and hands the manager
 * its root canvas, all before a test pushes anything. Tests then change the stack and run
 * simulated frames, so that outros and destruction can progress before the live objects are
 * counted.
 */
#include "engine/ui/canvas.h"
#include "services/screens/screen_manager.h"
#include "services/ui/core_ui.h"
#include "services/ui/pop_up_base.h"
#include "services/ui_fixture.h"

#include <fstream>

namespace ZRUserInterface {
namespace {

/// Screen templates written into a private assets folder; "Slow" has an outro and stays 0.5 s after it.
class ScreenStackTest : public Testing::UiTest {
protected:
    void SetUp() override
    {
        Testing::UiTest::SetUp();
        const auto assets = m_data / "assets";
        std::filesystem::create_directories(assets / "Templates/Screens");
        // The build's pop-up templates are needed here as well: Slow's Animator names a controller
        // from that folder, and one test adds its own pop-up template to it.
        std::filesystem::copy(Testing::BuildDirectory() / "assets/Templates/PopUps", assets / "Templates/PopUps",
                              std::filesystem::copy_options::recursive);
        for (const char* name : {"A", "B", "C"}) {
            std::ofstream(assets / "Templates/Screens" / (std::string(name) + ".json"))
                << R"({"name": ")" << name << R"(", "components": [{"type": "Screen"}]})";
        }
        std::ofstream(assets / "Templates/Screens/Slow.json") << R"({"name": "Slow", "components": [
            {"type": "CanvasGroup"}, {"type": "CanvasGroupFader"},
            {"type": "Animator", "m_controller": "Templates/PopUps/Animations/PopUp"},
            {"type": "UIAnimator", "m_animStates": ["Intro", "Idle", "Outro"]}, {"type": "Screen"},
            {"type": "ScreenTransitions", "m_genericTransition": {"hasOutro": true, "outroAnimation": "Outro",
                                                                   "stayAliveAfterOutroTime": 0.5}}],
          "children": [{"name": "Panel"}]})";
        // Replaces the packaged assets chosen by the ServicesTest constructor, so "Screens/A" now
        // finds the Templates/Screens/A.json written above. The next test's constructor sets the
        // path again.
        Engine::Paths::SetAssetsDirectory(assets);
        m_stack = ScreenManager::Instance();
        m_stack->SetRootCanvas(m_coreUI.GetCanvas());
    }
    int Live() const
    {
        int count = 0;
        // A child marked for destruction can still be in the list, so it is left out of the count.
        for (const auto& child : m_coreUI.GetCanvas()->GetGameObject().GetChildren()) {
            count += child->IsDestroying() ? 0 : 1;
        }
        return count;
    }

    ScreenManager* m_stack = nullptr;
};

TEST_F(ScreenStackTest, PushPopAndReplaceKeepTheStackAndItsObjectsInStep)
{
    Screen* a = m_stack->PushScreen("Screens/A", false, false);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(m_stack->PushScreen("Screens/A", false, false), nullptr) << "a stacked screen is refused";
    Screen* b = m_stack->PushScreen("Screens/B", false, true);
    EXPECT_FALSE(a->GetGameObject().IsActiveSelf()) << "disabled under the new one";
    m_stack->PushScreen("Screens/C", false, false);
    // C leaves the top of A, B, C, and the call returns the screen uncovered, B. A and B are the
    // two that stay alive.
    EXPECT_EQ(m_stack->PopScreen(), b);
    Frames(0.1);
    EXPECT_EQ(Live(), 2);
    m_stack->ReplaceAllScreens("Screens/C");
    Frames(0.1);
    EXPECT_EQ(m_stack->GetScreenStackCount(), 1);
    EXPECT_EQ(Live(), 1) << "the covered, switched-off screen is destroyed too";
}

TEST_F(ScreenStackTest, AScreenStaysAliveAfterItsOutro)
{
    m_stack->PushScreen("Screens/Slow", false, false);
    Frames(0.5);
    // The outro starts here. At 0.1 s it is playing; at 0.5 s it has ended, but Slow lasts until
    // about 0.2 + 0.5 = 0.7 s; at 0.9 s only A is left.
    m_stack->ReplaceScreen("Screens/A", false);
    Frames(0.1);
    EXPECT_EQ(Live(), 2) << "the outro (0.2 s) plays";
    Frames(0.4);
    EXPECT_EQ(Live(), 2) << "then it stays 0.5 s";
    Frames(0.4);
    EXPECT_EQ(Live(), 1);
}

TEST_F(ScreenStackTest, AScreenMadeAfterAPopUpOpenedGoesBeneathIt)
{
    // The shared canvas holds both the screens and the pop-ups.
    m_stack->PushScreen("Screens/A", false, false);
    std::ofstream(m_data / "assets/Templates/PopUps/Note.json")
        << R"({"name": "Note", "components": [{"type": "PopUpInfo"}]})";
    auto* popUp = ZRCore::UI::PopUpBase::ShowPopup<ZRCore::UI::PopUpInfo>("PopUps/Note", nullptr);
    ASSERT_NE(popUp, nullptr);
    const auto& children = m_coreUI.GetCanvas()->GetGameObject().GetChildren();
    // Looks the last child up afresh at every call, because each push or replacement changes the
    // list. The last child is the one on top.
    const auto last = [&] { return children.back().get(); };
    m_stack->PushScreen("Screens/B", false, false);
    EXPECT_EQ(last(), &popUp->GetGameObject()) << "pushed";
    m_stack->ReplaceScreen("Screens/C", false);
    EXPECT_EQ(last(), &popUp->GetGameObject()) << "replaced";
    m_stack->ReplaceAllScreens("Screens/A");
    EXPECT_EQ(last(), &popUp->GetGameObject()) << "all replaced";

    // The pop-up must be gone before the next push, or the new screen would again be placed
    // beneath it.
    popUp->Close(false);
    Frames(1);
    Screen* d = m_stack->PushScreen("Screens/B", false, false);
    EXPECT_EQ(last(), &d->GetGameObject()) << "with no pop-up open a new screen goes on top";
}

} // namespace
} // namespace ZRUserInterface
