#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "game/flow/game_manager.h"
#include "game/flow/money.h"
#include "game/flow/play_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using Testing::PlayCase;

float PickCameraZ()
{
    return Game::GameManager::Instance()->PickCamera()->GetGameObject().GetTransform().GetPosition().z;
}

/// The magnifier on the notepad thumbnail, when it is shown.
Engine::GameObject* Magnifier()
{
    for (Engine::GameObject* root : Engine::Scenes::GetLoadedRoots()) {
        if (Engine::GameObject* badge = root->Find("GameScreen/Safe/ChooseGuilty/NotepadZoom/Badge")) {
            return badge->IsActiveInHierarchy() ? badge : nullptr;
        }
    }
    return nullptr;
}

TEST_F(PlayCase, AReleaseOfAnUnfollowedPressFlingsNothingAndPressesAfterTheArrestChangeNothing)
{
    OpenFirstCase();
    HearStatements(2, 0);
    // Pressed while the choice still opens, released once it takes input: no fling from stale values.
    m_host->Step(0.5);
    m_host->PointerDown(Middle());
    m_host->Step(2);
    m_host->PointerMove(Middle() - Engine::Vec2(200, 0));
    m_host->PointerUp();
    m_host->Step(1);
    const float rowZ = 0;
    EXPECT_FLOAT_EQ(PickCameraZ(), rowZ) << "the camera stays on the first suspect";

    SwipeOneAlong();
    EXPECT_NEAR(PickCameraZ(), 7, 0.5f);
    Tap(Middle());
    m_host->Step(0.6);
    const Engine::Vec2 arrest = Where("ChooseGuilty/Arrest");
    Tap(arrest);
    // After the arrest: taps, a swipe and the arrest button again change nothing.
    Tap(Middle());
    Tap(arrest);
    SwipeOneAlong();
    m_host->Step(2.5);
    ASSERT_TRUE(Shows("Success/Stamp")) << "the culprit stays arrested";
    EXPECT_EQ(Game::Money::GetPending(), 100);
}

TEST_F(PlayCase, AfterAnyDragOrFlingTheRowComesToRestOnASuspect)
{
    OpenFirstCase();
    HearStatements(2, 0);
    m_host->Step(2.5);
    const float width = static_cast<float>(m_size.x);
    const float railPerPoint = 16.0f / width;
    const float lastPlace = static_cast<float>(Row()->SuspectCount() - 1) * 7;
    struct Drag {
        float places;  // how far the pointer goes, in suspects (7 rail units each); negative goes back
        float flingAt; // the last frame's movement, in points: 0 holds still before the release
    };
    for (const Drag drag :
         {Drag{1.4f, 0}, Drag{0.6f, 0}, Drag{-0.45f, 0}, Drag{1.2f, 12}, Drag{-1.3f, 4}, Drag{0.08f, 0}}) {
        const float startZ = PickCameraZ();
        // A suspect stands in front before each drag: a press is followed only with one chosen.
        Tap(Middle());
        m_host->Step(0.6);
        const float distance = drag.places * 7 / railPerPoint;
        // A long drag starts off to one side, to stay on the screen; a press there may choose the neighbour instead.
        const float side = std::abs(drag.places) > 0.5f ? width * 0.3f : 0;
        const Engine::Vec2 from = Middle() + Engine::Vec2(std::copysign(side, distance), 0);
        m_host->PointerDown(from);
        for (int i = 1; i <= 8; ++i) {
            m_host->PointerMove(from - Engine::Vec2(distance * static_cast<float>(i) / 8, 0));
        }
        if (drag.flingAt == 0) {
            m_host->PointerMove(from - Engine::Vec2(distance, 0));
        } else {
            m_host->PointerMove(from - Engine::Vec2(distance + std::copysign(drag.flingAt, distance), 0));
        }
        m_host->PointerUp();
        m_host->Step(4);
        const float z = PickCameraZ();
        const float place = std::round(z / 7) * 7;
        EXPECT_NEAR(z, place, 0.01f) << "a drag of " << drag.places << " places from " << startZ;
        EXPECT_GE(z, 0);
        EXPECT_LE(z, lastPlace);
        if (drag.flingAt == 0) {
            const float expected = std::clamp(std::round((startZ + drag.places * 7) / 7) * 7, 0.0f, lastPlace);
            EXPECT_FLOAT_EQ(z, expected) << "a still release rests on the suspect nearest the drag's end";
        }
    }
}

TEST_F(PlayCase, AQuickSwipeMovesTheRowOnePlaceEachWay)
{
    OpenFirstCase();
    HearStatements(2, 0);
    m_host->Step(2.5);
    ASSERT_GE(Row()->SuspectCount(), 3);
    const float width = static_cast<float>(m_size.x);
    // A flick: a third of a place in three quick frames, released while still moving fast.
    const float step = 0.1f * 7 / 16 * width;
    for (const float sign : {-1.0f, 1.0f, -1.0f}) {
        const float startZ = PickCameraZ();
        Tap(Middle());
        m_host->Step(0.6);
        m_host->PointerDown(Middle());
        for (int i = 1; i <= 2; ++i) {
            m_host->PointerMove(Middle() + Engine::Vec2(sign * step * static_cast<float>(i), 0));
        }
        // The hand lets go mid-movement: the last move and the release come in one frame, as from a window.
        const Engine::Vec2 end = Middle() + Engine::Vec2(sign * step * 3, 0);
        const Engine::Vec2 fed(end.x, static_cast<float>(Engine::Screen::GetHeight()) - end.y);
        Engine::Input::FeedPointer(Engine::PointerAction::Move, fed);
        Engine::Input::FeedPointer(Engine::PointerAction::Up, fed);
        m_host->Step(3);
        EXPECT_NEAR(PickCameraZ(), startZ - sign * 7, 0.01f) << "a flick moved the row more than one suspect";
    }
}

} // namespace

TEST_F(PlayCase, TheNotepadThumbnailZoomsTheSketchUpAndBackWithoutChoosingASuspect)
{
    OpenFirstCase();
    HearStatements(2, 0);
    m_host->Step(2.5);
    Engine::GameObject* notepad = nullptr;
    for (Engine::GameObject* root : Engine::Scenes::GetLoadedRoots()) {
        notepad = notepad != nullptr ? notepad : root->Find("GameScreen/Safe/Notepad");
    }
    ASSERT_NE(notepad, nullptr);
    const auto scale = [&] { return notepad->GetTransform().GetLocalScale().x; };
    ASSERT_TRUE(WaitUntilPressable("ChooseGuilty/NotepadZoom")) << "the choice offers no way to look at the sketch";
    EXPECT_NEAR(scale(), 0.36f, 0.01f) << "the notepad waits as a thumbnail";

    const float cameraZ = PickCameraZ();
    Tap("ChooseGuilty/NotepadZoom");
    m_host->Step(0.5);
    EXPECT_GE(scale(), 0.6f) << "a press on the thumbnail brings the sketch up";
    EXPECT_FALSE(Shows("ChooseGuilty/Arrest")) << "the press chose no suspect behind it";
    EXPECT_FLOAT_EQ(PickCameraZ(), cameraZ);
    EXPECT_EQ(Magnifier(), nullptr) << "the magnifier is left over the enlarged sketch";
    Tap("ChooseGuilty/NotepadZoom");
    m_host->Step(0.5);
    EXPECT_NEAR(scale(), 0.36f, 0.01f) << "a second press puts it back";

    // The magnifier sits on the thumbnail's corner, mostly outside it: the whole of it takes the press.
    ASSERT_NE(Magnifier(), nullptr) << "the thumbnail lost its magnifier";
    const Engine::Rect badge = Magnifier()->GetComponent<Engine::RectTransform>()->GetScreenRect();
    const float top = static_cast<float>(m_size.y) - (badge.y + badge.height);
    Tap(Engine::Vec2(badge.x + badge.width * 0.75f, top + badge.height * 0.25f));
    m_host->Step(0.5);
    EXPECT_GE(scale(), 0.6f) << "a press on the magnifier's outer part does nothing";
    Tap("ChooseGuilty/NotepadZoom");
    m_host->Step(0.5);
    EXPECT_NEAR(scale(), 0.36f, 0.01f);

    // A suspect who steps forward takes the control away with the sketch down; the arrest ends it.
    Tap(Middle());
    m_host->Step(0.6);
    ASSERT_TRUE(Shows("ChooseGuilty/Arrest"));
    EXPECT_FALSE(Shows("ChooseGuilty/NotepadZoom"));
    EXPECT_NEAR(scale(), 0.36f, 0.01f);
}
