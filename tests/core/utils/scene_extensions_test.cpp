/*
 * Checks the scene helpers on a small tree that the fixture builds anew for each test: Parade
 * holds First and Second, and Second holds Inner. Inner's place under Second lets the tests tell a
 * direct child from a deeper one, and an object's own state from its parent's.
 */
#include "core/logging/debugger.h"
#include "core/utils/scene_extensions.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>

namespace {

using Engine::GameObject;
using ZRCore::Utils::SceneObjectExtensions;
using ZRCore::Utils::TransformExtensions;

struct SceneExtensionsTest : testing::Test {
    // Declaration order matters: members initialise top to bottom, and each parent must exist
    // before it is passed on.
    GameObject* root = GameObject::Create("Parade");
    GameObject* first = GameObject::Create("First", root);
    GameObject* second = GameObject::Create("Second", root);
    GameObject* inner = GameObject::Create("Inner", second);
};

TEST_F(SceneExtensionsTest, WorksOnTheFirstLevelOfChildren)
{
    second->SetActive(false);
    EXPECT_EQ(TransformExtensions::GetFirstLevelChildren(*root, false), std::vector<GameObject*>{first});
    EXPECT_EQ(TransformExtensions::GetFirstLevelChildren(*root, true), (std::vector<GameObject*>{first, second}));
    TransformExtensions::DisableAllChildren(*root);
    EXPECT_FALSE(first->IsActiveSelf());
    // Only direct children are switched off; Inner keeps its own flag although its parent is
    // inactive.
    EXPECT_TRUE(inner->IsActiveSelf());
    TransformExtensions::DestroyAllChildren(*root);
    Engine::World::FlushDestruction();
    EXPECT_EQ(root->GetChildCount(), 0);
}

TEST_F(SceneExtensionsTest, SetsLayersDownTheTree)
{
    second->SetActive(false);
    SceneObjectExtensions::SetLayer(*root, 5, false, true);
    EXPECT_EQ(first->GetLayer(), 5);
    // With the third argument false the walk stops at inactive Second, so Inner keeps layer 0
    // although its own flag is on.
    EXPECT_EQ(inner->GetLayer(), 0);
    SceneObjectExtensions::SetLayer(*root, 6, true, true);
    EXPECT_EQ(inner->GetLayer(), 6);
    SceneObjectExtensions::SetLayer(*root, 7, true, false);
    EXPECT_EQ(root->GetLayer(), 7);
    // A false last argument confines the change to root, so First stays on 6.
    EXPECT_EQ(first->GetLayer(), 6);
}

TEST_F(SceneExtensionsTest, DestroysListsAndReportsWhatIsMissing)
{
    std::vector<std::string> lines;
    ZRCore::Debugging::Debugger::SetSink([&](std::string_view line) { lines.emplace_back(line); });
    std::vector<Engine::Ref<GameObject>> list{first, second, inner};
    EXPECT_TRUE(SceneObjectExtensions::AreAllItemsValid(list));
    // Inner goes with its parent, which leaves two empty entries, 1 and 2, counted from zero.
    GameObject::DestroyImmediate(second);
    EXPECT_FALSE(SceneObjectExtensions::AreAllItemsValid(list));
    SceneObjectExtensions::DestroyAllAndClear(list);
    EXPECT_TRUE(list.empty());
    // Index 2 comes before 1 because the list is walked from the back.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"ERROR DEFAULT :: Item: 2 was null.", "ERROR DEFAULT :: Item: 1 was null."}));
    Engine::World::FlushDestruction();
    EXPECT_EQ(root->GetChildCount(), 0);
}

} // namespace
