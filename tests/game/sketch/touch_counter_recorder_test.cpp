/*
 * Feeds presses to a touch recorder, by direct calls and through the engine's input, and checks
 * the grid of counters it keeps. The grid exists only once the heat map is started, and the flag
 * given at the start decides whether the recorder listens to the pointer itself.
 */
#include "game/sketch/touch_counter_recorder.h"

#include "core/utils/compression.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

class HeatMapTest : public testing::Test {
protected:
    void SetUp() override
    {
        // With the grid's 50 counters this makes 5 columns and 10 rows of 100 by 100 pixels. The
        // point (250, 150) is in column 2 of row 1, so its index is 1 * 5 + 2 = 7.
        Engine::Screen::SetSize({500, 1000});
        recorder = Engine::GameObject::Create("HeatMap")->AddComponent<TouchCounterRecorder>();
    }
    TouchCounterRecorder* recorder = nullptr;
};

TEST_F(HeatMapTest, PressesCountInTheirCellRowByRowFromTheTop)
{
    recorder->UpdateCounter(10, 10); // before the grid exists: nothing, and no fault
    EXPECT_TRUE(recorder->GetCounters().empty());
    recorder->StartHeatMap(true);
    struct Case {
        float x, y;
        int index; // -1: ignored
    };
    for (const Case& c : {Case{0, 0, 0}, Case{499, 999, 49}, Case{250, 150, 7}, Case{120, 1000, -1}, Case{500, 150, -1},
                          Case{-1, 150, -1}}) {
        std::vector<std::uint8_t> before = recorder->GetCounters();
        recorder->UpdateCounter(c.x, c.y);
        if (c.index >= 0) {
            ++before[static_cast<std::size_t>(c.index)];
        }
        // The whole grid is compared, so a press that also changed another cell would fail.
        EXPECT_EQ(recorder->GetCounters(), before) << c.x << "," << c.y;
    }
    const std::string text = recorder->GetBase64();
    // Base64 writes 4 characters for every 3 bytes begun: 50 bytes make 17 groups, hence 68
    // characters.
    EXPECT_EQ(text.size(), 68U);
    EXPECT_EQ(ZRCore::Utils::Base64::Decode(text).value().size(), 50U);
}

TEST_F(HeatMapTest, ACellWrapsAt256AndResetClears)
{
    recorder->StartHeatMap(true);
    for (int i = 0; i < 256; ++i) {
        recorder->UpdateCounter(1, 1);
    }
    EXPECT_EQ(recorder->GetCounters()[0], 0);
    recorder->UpdateCounter(1, 1);
    EXPECT_EQ(recorder->GetCounters()[0], 1);
    // A width of 0 is raised to 1, so the reset below leaves 1 * 3 counters.
    recorder->SetGridSize({0, 3});
    EXPECT_EQ(recorder->GetGridSize(), Engine::Vec2i(1, 3));
    recorder->ResetHeatMap();
    EXPECT_EQ(recorder->GetCounters(), std::vector<std::uint8_t>(3, 0));
}

TEST_F(HeatMapTest, ItRecordsThePointerItselfUnlessInItsHtmlForm)
{
    Engine::Input::Install();
    recorder->StartHeatMap(false);
    Engine::Input::FeedPointer(Engine::PointerAction::Down, {10, 990}); // y up: the top row
    Engine::World::RunFrame(false);
    Engine::Input::FeedPointer(Engine::PointerAction::Up, {10, 990});
    Engine::World::RunFrame(false);
    // The press and its release span two frames but count once.
    EXPECT_EQ(recorder->GetCounters()[0], 1);
    recorder->StartHeatMap(true);
    Engine::Input::FeedPointer(Engine::PointerAction::Down, {10, 990});
    Engine::World::RunFrame(false);
    // The cell held 1 before the restart, so 0 means both that starting again cleared it and that
    // this press was not recorded.
    EXPECT_EQ(recorder->GetCounters()[0], 0);
}

} // namespace
} // namespace Game
