#include "game/flow/play_fixture.h"
#include "game/sketch/drawing.h"

#include "services/ui/ui_animator.h"

#include "engine/ui/canvas.h"

#include "engine/input/input.h"
#include "engine/render/image.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Testing::PlayCase;

/// The window's pixel at a point from the top left, as last drawn.
struct Shot {
    Engine::Image image;
    Engine::Color At(Engine::Vec2 point) const
    {
        const int x = static_cast<int>(point.x);
        const int y = static_cast<int>(point.y);
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.size.x) + x) * 4;
        return {image.pixels[at] / 255.0f, image.pixels[at + 1] / 255.0f, image.pixels[at + 2] / 255.0f, 1};
    }
};

class Sketch : public PlayCase, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    void SetUp() override { Start(GetParam()); }

    Shot Take()
    {
        const std::string file = (m_data / "shot.png").string();
        EXPECT_FALSE(m_host->Shot(file).has_value());
        return {Engine::Image::Load(file)};
    }
    static bool IsGreen(Engine::Color c) { return c.g > 0.6f && c.r < 0.45f && c.b < 0.6f; }
    static bool IsPaper(Engine::Color c) { return c.r > 0.85f && c.g > 0.85f; }
};

TEST_P(Sketch, AFastStrokeLiesUnderThePointerUnbrokenAndShowsInItsOwnFrame)
{
    OpenFirstCase();
    m_host->Step(3.5);
    Tap("Toolbar/ColourGreen");
    // Two long jumps, in two frames or both between two frames (a quick hand on a slow machine): the stroke must
    // still follow both, right under the pointer, and not cut the corner.
    const Engine::Vec2 a = CanvasPoint(0.15f, 0.3f);
    const Engine::Vec2 b = CanvasPoint(0.85f, 0.7f);
    const Engine::Vec2 c = CanvasPoint(0.85f, 0.2f);
    for (const bool oneFrame : {false, true}) {
        SCOPED_TRACE(oneFrame ? "both jumps in one frame" : "a jump a frame");
        m_host->PointerDown(a);
        if (oneFrame) {
            Engine::Input::FeedPointer(Engine::PointerAction::Move, {b.x, static_cast<float>(m_size.y) - b.y});
        } else {
            m_host->PointerMove(b);
        }
        m_host->PointerMove(c);
        const Shot during = Take(); // drawn before the release: the stroke shows in the frame of its input
        for (float k : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
            EXPECT_TRUE(IsGreen(during.At(a + (b - a) * k))) << "off the stroke at " << k << " of its first stretch";
            EXPECT_TRUE(IsGreen(during.At(b + (c - b) * k))) << "off the stroke at " << k << " of its second stretch";
        }
        EXPECT_FALSE(IsGreen(during.At(CanvasPoint(0.15f, 0.8f)))) << "paint where the pointer never went";
        EXPECT_FALSE(IsGreen(during.At(a + (c - a) * 0.5f))) << "the corner was cut";
        m_host->PointerUp();

        // Undo takes the stroke back.
        Tap("Paper/Undo");
        EXPECT_TRUE(IsPaper(Take().At(a + (b - a) * 0.5f)));
    }
}

TEST_P(Sketch, AtTheParadeTheSketchRestsInTheBottomLeftCornerWithAMarginFromTheEdge)
{
    OpenFirstCase();
    Statements();
    ASSERT_TRUE(Shows("ChooseGuilty/Hint")) << "the row shows";
    // The thumbnail's undo sits at its paper's bottom-left, a little way in from its edge (under the zoom control that
    // covers the thumbnail, so found by its object).
    Engine::Vec2 undo{-1, -1};
    for (Engine::GameObject* root : Engine::Scenes::GetLoadedRoots()) {
        if (Engine::GameObject* button = root->Find("GameScreen/Safe/Notepad/Paper/Undo")) {
            const Engine::Rect rect = button->GetComponent<Engine::RectTransform>()->GetScreenRect();
            undo = {rect.x + rect.width / 2, static_cast<float>(m_size.y) - (rect.y + rect.height / 2)};
        }
    }
    EXPECT_GT(undo.x, 20.0f) << "the thumbnail reaches the screen's left edge";
    EXPECT_LT(undo.x, static_cast<float>(m_size.x) * 0.25f);
    EXPECT_GT(undo.y, static_cast<float>(m_size.y) * 0.6f);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, Sketch,
                         testing::Values(Engine::Vec2i{540, 960}, Engine::Vec2i{450, 1000}, Engine::Vec2i{768, 1024}));

/// With the network up, so that the banner and its close button show.
class SketchOverBanner : public Sketch {
protected:
    void SetUp() override
    {
        m_offline = false;
        Start(GetParam());
    }
};

TEST_P(SketchOverBanner, TheToolbarAndTheNextButtonStayClearOfTheBannersCloseButton)
{
    OpenFirstCase();
    m_host->Step(3.5);
    PlayCase::Sketch();
    m_host->Step(1);
    ASSERT_TRUE(WaitUntilPressable("BannerStrip/Strip/CloseSlot/Close")) << "the banner has no close button";
    const auto rectOf = [&](const std::string& suffix) {
        for (const Desktop::LookItem& item : m_host->Look()) {
            if (item.path.ends_with(suffix)) {
                return item.rect;
            }
        }
        ADD_FAILURE() << "nothing on screen ends with " << suffix;
        return Engine::Rect{};
    };
    const Engine::Rect close = rectOf("BannerStrip/Strip/CloseSlot/Close");
    const Engine::Rect next = rectOf("Safe/Next");
    for (const char* colour : {"ColourBlack", "ColourBrown", "Eraser"}) {
        const Engine::Rect button = rectOf(std::string("Toolbar/") + colour);
        EXPECT_TRUE(button.Intersection(close).IsEmpty()) << colour << " is under the banner's close button";
        EXPECT_TRUE(button.Intersection(next).IsEmpty()) << colour << " is under the next button";
    }
    // The toolbar's own band, found by its object: it is no press target.
    const Engine::GameObject* toolbar = Engine::Scenes::FindInLoaded("UICanvas/GameScreen/Safe/Notepad/Toolbar");
    ASSERT_NE(toolbar, nullptr);
    Engine::Rect band = toolbar->GetComponent<Engine::RectTransform>()->GetScreenRect();
    band.y = static_cast<float>(m_size.y) - (band.y + band.height);
    EXPECT_TRUE(band.Intersection(close).IsEmpty()) << "the toolbar reaches over the banner's close button";
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, SketchOverBanner,
                         testing::Values(Engine::Vec2i{540, 960}, Engine::Vec2i{450, 1000}, Engine::Vec2i{720, 1280},
                                         Engine::Vec2i{768, 1024}));

TEST_F(PlayCase, AReplayShowsTheSketchWithTheBrushAgainAndClearEmptiesIt)
{
    OpenFirstCase();
    m_host->Step(3.5);
    Tap("Toolbar/ColourGreen");
    m_host->PointerDown(CanvasPoint(0.2f, 0.5f));
    m_host->PointerMove(CanvasPoint(0.8f, 0.5f));
    m_host->PointerUp();
    Tap("Safe/Next");
    m_host->Step(0.6);
    Tap("Toolbar/Eraser"); // left on the eraser when the case ends
    m_host->PointerDown(CanvasPoint(0.2f, 0.9f));
    m_host->PointerMove(CanvasPoint(0.3f, 0.9f));
    m_host->PointerUp();
    Tap("Safe/Next");
    m_host->Step(3);
    ArrestTheOneInFront(); // J01's first suspect is innocent
    Tap("PickAgain/Replay");
    m_host->Step(1);

    ASSERT_TRUE(Shows("Paper/Clear")) << "a replay offers clear in place of undo";
    const std::string file = (m_data / "replay.png").string();
    ASSERT_FALSE(m_host->Shot(file).has_value());
    const Engine::Image kept = Engine::Image::Load(file);
    const Engine::Vec2 mid = CanvasPoint(0.5f, 0.5f);
    const std::size_t at = (static_cast<std::size_t>(mid.y) * kept.size.x + static_cast<std::size_t>(mid.x)) * 4;
    EXPECT_GT(kept.pixels[at + 1], 150) << "the first attempt's sketch shows again";
    EXPECT_FALSE(Game::GPUDrawer::Canvas() == nullptr);

    Tap("Paper/Clear");
    const std::string cleared = (m_data / "cleared.png").string();
    ASSERT_FALSE(m_host->Shot(cleared).has_value());
    EXPECT_GT(Engine::Image::Load(cleared).pixels[at + 0], 200) << "clear empties the canvas";

    // The replay starts on the brush, not on the eraser it was left on.
    m_host->PointerDown(CanvasPoint(0.4f, 0.5f));
    m_host->PointerMove(CanvasPoint(0.6f, 0.5f));
    const std::string drawn = (m_data / "drawn.png").string();
    ASSERT_FALSE(m_host->Shot(drawn).has_value());
    EXPECT_LT(Engine::Image::Load(drawn).pixels[at + 0], 100) << "the replay paints in black";
    m_host->PointerUp();
}

/// The first case's pencil hint over the notepad, as the screen shows it.
class PencilHint : public PlayCase {
protected:
    static Engine::GameObject* Hint(const std::string& below = "")
    {
        return Engine::Scenes::FindInLoaded("UICanvas/GameScreen/Safe/Notepad/Paper/PencilHint" + below);
    }
    /// "" when the hint is not on screen, else its animator's state and which of the two hints shows.
    static std::string Shown()
    {
        Engine::GameObject* hint = Hint();
        if (hint == nullptr || !hint->IsActiveInHierarchy()) {
            return "";
        }
        const std::string state = hint->GetComponent<ZRCore::UI::UIAnimator>()->GetCurrentAnim();
        return state + (Hint("/Shirt")->IsActiveSelf() ? " shirt" : "") +
               (Hint("/Glasses")->IsActiveSelf() ? " glasses" : "");
    }
    static float Alpha() { return Hint()->GetComponent<Engine::CanvasGroup>()->GetAlpha(); }
    static Engine::Vec2 PencilAt()
    {
        return Hint("/Pencil")->GetComponent<Engine::RectTransform>()->GetScreenRect().Center();
    }
};

TEST_F(PencilHint, OnTheFirstCaseThePencilDrawsTheShirtThenTheGlassesAndFadesOnceTheSketchBegins)
{
    OpenFirstCase();
    m_host->Step(3.5);
    ASSERT_EQ(Shown(), "FTUE_Pencil_Shirt shirt");
    EXPECT_EQ(Alpha(), 1);
    const Engine::Vec2 before = PencilAt();
    m_host->Step(0.3);
    EXPECT_GT(glm::distance(PencilAt(), before), 10) << "the pencil stands still";

    // A stroke right across the shirt's hint lands on the canvas, shows next and starts the fade: linear over 4 s.
    Tap("Toolbar/ColourGreen");
    m_host->PointerDown(CanvasPoint(0.25f, 0.3f));
    m_host->PointerMove(CanvasPoint(0.75f, 0.3f));
    m_host->PointerUp();
    EXPECT_TRUE(Shows("Safe/Next")) << "the hint took the stroke";
    m_host->Step(2);
    EXPECT_NEAR(Alpha(), 0.5f, 0.05f);
    m_host->Step(2.1);
    EXPECT_EQ(Shown(), "") << "the hint outlives its fade";
    const std::string file = (m_data / "stroke.png").string();
    ASSERT_FALSE(m_host->Shot(file).has_value());
    const Shot shot{Engine::Image::Load(file)};
    EXPECT_GT(shot.At(CanvasPoint(0.5f, 0.3f)).g, 0.6f) << "the stroke under the hint is not on the canvas";
    EXPECT_LT(shot.At(CanvasPoint(0.5f, 0.3f)).r, 0.45f) << "the stroke under the hint is not on the canvas";

    // The second statement brings it back whole, over the glasses; the end of the statements takes it away.
    Tap("Safe/Next");
    m_host->Step(0.6);
    EXPECT_EQ(Shown(), "FTUE-Pencil_Glasses glasses");
    EXPECT_EQ(Alpha(), 1);
    Sketch();
    Tap("Safe/Next");
    m_host->Step(3);
    EXPECT_EQ(Shown(), "");

    // Never on a later case.
    ASSERT_NO_FATAL_FAILURE(ArrestTheCulpritAndCollect());
    ASSERT_TRUE(WaitUntilPressable("StartScreen/Safe/Play"));
    NextCase();
    m_host->Step(3.5);
    ASSERT_TRUE(Shows("StatementCard")) << "the second case did not start";
    EXPECT_EQ(Shown(), "");
    Sketch();
    m_host->Step(0.5);
    EXPECT_EQ(Shown(), "");
}

} // namespace
