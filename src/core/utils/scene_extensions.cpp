/*
 * Applies changes to an object's children or to lists of object references, passing destruction on
 * to the engine. Child walks that take includeInactive judge activity by the whole hierarchy, not
 * by the child's own flag.
 */
#include "core/utils/scene_extensions.h"

#include "core/logging/debugger.h"

namespace ZRCore::Utils {
namespace {

// Goes depth first. A skipped inactive child is not descended into, so everything under it keeps
// its layer.
void SetLayerBelow(Engine::GameObject& object, int layer, bool includeInactive)
{
    for (const auto& child : object.GetChildren()) {
        if (includeInactive || child->IsActiveInHierarchy()) {
            child->SetLayer(layer);
            SetLayerBelow(*child, layer, includeInactive);
        }
    }
}

} // namespace

void TransformExtensions::DisableAllChildren(Engine::GameObject& parent)
{
    for (int i = parent.GetChildCount() - 1; i >= 0; --i) {
        parent.GetChild(i)->SetActive(false);
    }
}

void TransformExtensions::DestroyAllChildren(Engine::GameObject& parent)
{
    // Counting down keeps the indices still to be visited valid even if a child leaves the parent
    // during the loop.
    for (int i = parent.GetChildCount() - 1; i >= 0; --i) {
        Engine::GameObject::Destroy(parent.GetChild(i));
    }
}

// The pointers do not own the children and must not be kept beyond their lifetime.
std::vector<Engine::GameObject*> TransformExtensions::GetFirstLevelChildren(const Engine::GameObject& parent,
                                                                            bool includeInactive)
{
    std::vector<Engine::GameObject*> children;
    for (const auto& child : parent.GetChildren()) {
        if (includeInactive || child->IsActiveInHierarchy()) {
            children.push_back(child.get());
        }
    }
    return children;
}

void SceneObjectExtensions::SetLayer(Engine::GameObject& object, int layer, bool includeInactive, bool withChildren)
{
    // The object itself gets the layer even when inactive; includeInactive concerns only what lies
    // below it.
    object.SetLayer(layer);
    if (withChildren) {
        SetLayerBelow(object, layer, includeInactive);
    }
}

bool SceneObjectExtensions::AreAllItemsValid(const std::vector<Engine::Ref<Engine::GameObject>>& list)
{
    // An empty list counts as valid.
    return std::all_of(list.begin(), list.end(), [](const Engine::Ref<Engine::GameObject>& item) { return item; });
}

void SceneObjectExtensions::DestroyAllAndClear(std::vector<Engine::Ref<Engine::GameObject>>& list)
{
    for (std::size_t i = list.size(); i-- > 0;) {
        if (list[i]) {
            Engine::GameObject::Destroy(list[i].Get());
        } else {
            Debugging::Debugger::Error("Item: " + std::to_string(i) + " was null.");
        }
    }
    list.clear();
}

} // namespace ZRCore::Utils
