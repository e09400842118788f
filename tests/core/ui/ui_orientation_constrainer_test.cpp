/*
 * Checks that adding the constrainer to a stretched panel fits its anchors to the safe area on a
 * landscape screen and leaves them alone in portrait.
 */
#include "core/ui/ui_orientation_constrainer.h"

#include "engine/input/screen.h"
#include "engine/scene/game_object.h"

#include <gtest/gtest.h>

namespace ZRCore::UI {
namespace {

Engine::RectTransform& Constrained()
{
    Engine::GameObject* object = Engine::GameObject::Create("Panel");
    Engine::RectTransform* rect = object->AddComponent<Engine::RectTransform>();
    // Starts at full stretch, so any other anchor read later was set by the component, within
    // AddComponent, as no frame is run.
    rect->SetAnchors({0, 0}, {1, 1});
    object->AddComponent<UIOrientationConstrainer>();
    return *rect;
}

TEST(UIOrientationConstrainer, FitsALandscapeScreensSafeAreaAndLeavesPortraitAlone)
{
    Engine::Screen::SetSize({1000, 500});
    Engine::Screen::SetSafeAreaInsets({100, 50, 0, 25});
    Engine::RectTransform& landscape = Constrained();
    // Insets become shares of the screen: 100 / 1000 = 0.1, 1 - 50 / 1000 = 0.95 and 1 - 25 / 500
    // = 0.95.
    EXPECT_FLOAT_EQ(landscape.GetAnchorMin().x, 0.1f);
    EXPECT_FLOAT_EQ(landscape.GetAnchorMin().y, 0.0f);
    EXPECT_FLOAT_EQ(landscape.GetAnchorMax().x, 0.95f);
    EXPECT_FLOAT_EQ(landscape.GetAnchorMax().y, 0.95f);

    Engine::Screen::SetSize({500, 1000});
    Engine::RectTransform& portrait = Constrained();
    EXPECT_FLOAT_EQ(portrait.GetAnchorMin().x, 0.0f);
    EXPECT_FLOAT_EQ(portrait.GetAnchorMax().y, 1.0f);
}

} // namespace
} // namespace ZRCore::UI
