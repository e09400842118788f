#include "desktop/host.h"
#include "game/flow/money.h"
#include "game/flow/progress.h"
#include "game/levels/game_buckets.h"
#include "game/levels/level_manager.h"

#include "core/facade/ostrel.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using Game::BucketGameplay;
using ZRCore::Ostrel;

/// The whole game in drive mode, steered only through the pointer, as a player would.
class PlayCase : public testing::Test {
protected:
    void SetUp() override
    {
        m_data = std::filesystem::temp_directory_path() / ("quillo-play-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_data);
        Desktop::Options options;
        options.dataDirectory = m_data;
        options.offline = true;
        int exitCode = 0;
        m_host = Desktop::Host::Start(options, true, exitCode);
        ASSERT_TRUE(m_host) << "the game did not start";
        // An offline first start waits out the settings for a while behind the loading screen.
        for (int i = 0; i < 40 && !Shows("StartScreen/Safe/Play"); ++i) {
            m_host->Step(0.5);
        }
    }
    void TearDown() override
    {
        m_host.reset();
        std::filesystem::remove_all(m_data);
    }

    /// The middle of the first listed item whose path ends with `suffix`; fails the test when none is shown.
    Engine::Vec2 Where(const std::string& suffix)
    {
        for (const Desktop::LookItem& item : m_host->Look()) {
            if (item.path.size() >= suffix.size() &&
                item.path.compare(item.path.size() - suffix.size(), suffix.size(), suffix) == 0) {
                return {item.rect.x + item.rect.width / 2, item.rect.y + item.rect.height / 2};
            }
        }
        ADD_FAILURE() << "nothing on screen ends with " << suffix;
        return {-1, -1};
    }
    bool Shows(const std::string& suffix)
    {
        for (const Desktop::LookItem& item : m_host->Look()) {
            if (item.path.find(suffix) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    void Tap(Engine::Vec2 at)
    {
        m_host->PointerDown(at);
        m_host->PointerUp();
    }
    void Tap(const std::string& suffix) { Tap(Where(suffix)); }

    /// The sketch canvas on screen, from the top left.
    Engine::Vec2 CanvasPoint(float u, float v)
    {
        for (Engine::Scene* scene : Engine::Scenes::GetLoaded()) {
            for (Engine::GameObject* root : scene->GetRoots()) {
                if (Engine::GameObject* canvas = root->Find("GameScreen/Safe/Notepad/Paper/Canvas")) {
                    const Engine::Rect rect = canvas->GetComponent<Engine::RectTransform>()->GetScreenRect();
                    return {rect.x + rect.width * u, 960 - (rect.y + rect.height * v)};
                }
            }
        }
        ADD_FAILURE() << "no sketch canvas";
        return {-1, -1};
    }
    void Sketch()
    {
        m_host->PointerDown(CanvasPoint(0.2f, 0.5f));
        m_host->PointerMove(CanvasPoint(0.5f, 0.7f));
        m_host->PointerMove(CanvasPoint(0.8f, 0.4f));
        m_host->PointerUp();
    }
    /// Hears every statement, sketching each, and goes to the row.
    void Statements()
    {
        m_host->Step(3.5);
        for (int statement = 0; statement < 2; ++statement) {
            Sketch();
            Tap("Safe/Next");
            m_host->Step(0.6);
        }
        m_host->Step(3);
    }
    /// Swipes the rail camera one suspect along (7 units at 16 units a screen width), then stops it.
    void SwipeOneAlong()
    {
        const float width = 540;
        const float distance = width * 7.0f / 16.0f;
        m_host->PointerDown({400, 400});
        for (int i = 1; i <= 8; ++i) {
            m_host->PointerMove({400 - distance * static_cast<float>(i) / 8, 400});
        }
        m_host->PointerMove({400 - distance, 400});
        m_host->PointerUp();
        m_host->Step(0.5);
    }
    void ArrestTheOneInFront()
    {
        Tap(Engine::Vec2{270, 400});
        m_host->Step(0.6);
        Tap("ChooseGuilty/Arrest");
        m_host->Step(2.5);
    }

    std::filesystem::path m_data;
    std::unique_ptr<Desktop::Host> m_host;
};

TEST_F(PlayCase, AWrongArrestPaysNothingAndTheReplayedCaseIsWonAndPaidOnce)
{
    Tap("Safe/Play");
    m_host->Step(0.5);
    ASSERT_TRUE(Shows("PickCase/File0"));
    const Engine::Vec2 second = Where("PickCase/File1");
    Tap("PickCase/File0");
    Tap(second); // a second file pressed at once starts nothing more
    ASSERT_EQ(Game::LevelManager::Instance()->GetCurrentLevel()->GetId(), "J01");

    // The first case's culprit stands second in the row: the first suspect is innocent.
    Statements();
    ArrestTheOneInFront();
    EXPECT_TRUE(Shows("Failure/Stamp/Text"));
    EXPECT_EQ(Game::Money::GetPending(), 0);
    EXPECT_EQ(Game::Money::GetBalance(), 0);
    const Engine::Vec2 replay = Where("PickAgain/Replay");
    Tap(replay);
    Tap(replay);
    m_host->Step(0.5);
    EXPECT_EQ(Game::LevelManager::Instance()->GetCurrentLevel()->GetId(), "J01") << "the same case is replayed";

    Statements();
    SwipeOneAlong();
    ArrestTheOneInFront();
    ASSERT_TRUE(Shows("Success/Stamp"));
    EXPECT_EQ(Game::Money::GetPending(), 100) << "startingReward + scalingReward x 0";
    m_host->Step(3);
    const Engine::Vec2 collect = Where("Success/Collect");
    Tap(collect);
    Tap(collect);
    m_host->Step(0.5);
    EXPECT_EQ(Game::Money::GetBalance(), 100);
    EXPECT_EQ(Game::Money::GetPending(), 0);
    EXPECT_EQ(Game::Progress::GetCurrentLevel(), 1);
    EXPECT_EQ(Ostrel::GetList<std::string>(BucketGameplay::LEVEL_COMPLETED_LIST), std::vector<std::string>{"J01"});
    EXPECT_TRUE(Ostrel::GetBool(BucketGameplay::LEVEL_COMPLETED, false, ZRCore::SaveData::SubKey("J01")));

    m_host->Step(6);
    EXPECT_TRUE(Shows("StartScreen/Safe/Play")) << "the jail hands back to the office";
    EXPECT_EQ(Game::Money::GetBalance(), 100);
}

} // namespace
