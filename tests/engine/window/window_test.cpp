#include "engine/window/window.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Engine {
namespace {

TEST(Window, OpensOffscreenWithAMultisampledContextOfItsSize)
{
    const Window window({.size = {120, 80}, .offscreen = true});
    EXPECT_TRUE(window.IsOffscreen());
    EXPECT_EQ(window.DrawableSize(), (Vec2i{120, 80}));
    EXPECT_EQ(window.Samples(), 4);
    EXPECT_NE(window.Id(), 0u);
}

TEST(Window, WithNoDisplayItSaysWhatToDo)
{
    // SDL itself would fall back on its offscreen driver, and the game would run where no one can see it.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    try {
        const Window window({});
        ADD_FAILURE() << "a window opened with no display";
    } catch (const WindowError& error) {
        EXPECT_NE(std::string(error.what()).find("DISPLAY"), std::string::npos) << error.what();
    }
}

} // namespace
} // namespace Engine
