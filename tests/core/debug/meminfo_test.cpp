/*
 * Checks the memory counters twice, first from a written sample file with known numbers, then
 * through the debug overlay that displays them. Both go through one static record,
 * meminfo::meminf, which a read fills and the overlay's texts show. The overlay test also presses
 * the buttons and sends a back key, which has to request the end of the program.
 */
#include "core/debug/meminfo.h"

#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace ZRCore::Debug {
namespace {

// The sample puts look-alike names beside the real ones. If Active(anon) were taken for Active,
// the result would be 976 instead of 2000, and GPUActive would set it to 0.
TEST(MemInfo, ReadsEachCounterFromItsOwnLine)
{
    // The process id in the name keeps test programs that run at the same time from sharing a
    // file.
    const auto file = std::filesystem::temp_directory_path() / ("meminfo-" + std::to_string(::getpid()));
    std::ofstream(file) << "MemTotal:        3809280 kB\nMemFree:          204800 kB\nMemAvailable:    1048576 kB\n"
                           "Cached:           512000 kB\nSwapCached:        10240 kB\nActive:          2048000 kB\n"
                           "Inactive:        1024000 kB\nActive(anon):     999999 kB\nInactive(file):   888888 kB\n"
                           "GPUActive:             0 kB\n"
                           "SwapTotal:       2097152 kB\nSwapFree:        1048576 kB\n";
    ASSERT_TRUE(meminfo::getMemInfo(file));
    const MemInfoRecord& m = meminfo::meminf;
    // The file counts in kB and the record in MB: 3809280 / 1024 = 3720.
    EXPECT_EQ(m.memtotal, 3720);
    EXPECT_EQ(m.memfree, 200);
    EXPECT_EQ(m.memavailable, 1024);
    EXPECT_EQ(m.memcache, 500); // the SwapCached line sets only its own counter
    EXPECT_EQ(m.swapcached, 10);
    EXPECT_EQ(m.active, 2000);
    EXPECT_EQ(m.inactive, 1000);
    EXPECT_EQ(m.swaptotal, 2048);
    EXPECT_EQ(m.swapfree, 1024);
    std::filesystem::remove(file);

    // The file is gone now. A failed read must also clear the record, or the 200 and 500 from
    // before would still be there.
    EXPECT_FALSE(meminfo::getMemInfo(file));
    EXPECT_EQ(meminfo::meminf.memfree + meminfo::meminf.memcache, 0);
}

TEST(MemInfoOverlay, ShowsTheCountersUnderTwoButtonsAndBackEndsTheProgram)
{
    Engine::Screen::SetSize({540, 960});
    Engine::GameObject* holder = Engine::GameObject::Create("Debug");
    holder->AddComponent<test>();
    // One frame lets the component build its overlay, which is looked up next.
    Engine::World::RunFrame(false);

    Engine::GameObject* overlay = holder->Find("MemInfoOverlay");
    ASSERT_NE(overlay, nullptr);
    // The counter texts begin at child 2 and the total is child 11, so a new line in between
    // shifts these indices.
    const auto* first = overlay->GetChild(2)->GetComponent<Engine::Text>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetText(), "memtotal: \t<color=cyan>" + std::to_string(meminfo::meminf.memtotal) + "</color>");
    EXPECT_EQ(first->GetFontSize(), 22) << "a desktop's size";
    // rfind with position 0 tests the start of the text; the number after it depends on the
    // machine.
    EXPECT_EQ(overlay->GetChild(11)->GetComponent<Engine::Text>()->GetText().rfind("Total Free: \t<color=lime>", 0),
              0u);

    // With no offsets the buttons are 180 and 200 wide, 50 pixels above the bottom.
    const auto* refresh = overlay->Find("Get MemInfo")->GetComponent<Engine::RectTransform>();
    const auto* collect = overlay->Find("Native Gc Collect")->GetComponent<Engine::RectTransform>();
    EXPECT_EQ(refresh->GetSizeDelta(), Engine::Vec2(180, 40));
    // Positions count downwards from the top: 960 - 50 = 910, hence -910. The second button starts
    // at 10 + 180 + 10 = 200.
    EXPECT_EQ(refresh->GetAnchoredPosition(), Engine::Vec2(10, -910));
    EXPECT_EQ(collect->GetSizeDelta(), Engine::Vec2(200, 40));
    EXPECT_EQ(collect->GetAnchoredPosition(), Engine::Vec2(200, -910));

    // Emptied first, so a value above 0 can come from nowhere but the button's own read.
    meminfo::meminf = {};
    overlay->Find("Get MemInfo")->GetComponent<Engine::Button>()->Press();
    EXPECT_GT(meminfo::meminf.memtotal, 0) << "read again";
    overlay->Find("Native Gc Collect")->GetComponent<Engine::Button>()->Press();

    EXPECT_FALSE(Engine::World::IsQuitRequested());
    // The key is fed, BeginFrame takes it into the frame's input, and the frame that follows lets
    // the overlay react to it.
    Engine::Input::FeedBack();
    Engine::Input::BeginFrame();
    Engine::World::RunFrame(false);
    EXPECT_TRUE(Engine::World::IsQuitRequested());
}

} // namespace
} // namespace ZRCore::Debug
