#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"

#include <vector>

namespace ZRCore::Utils {

/// Operations on an object's children and layers, used to clear and rebuild scene content.
class TransformExtensions final {
public:
    /// Deactivates every direct child, from the last to the first.
    static void DisableAllChildren(Engine::GameObject& parent);
    /// Destroys every direct child before the frame is drawn, from the last to the first.
    static void DestroyAllChildren(Engine::GameObject& parent);
    /// The direct children in hierarchy order; inactive ones only when asked.
    static std::vector<Engine::GameObject*> GetFirstLevelChildren(const Engine::GameObject& parent,
                                                                  bool includeInactive);
};

/// Operations on one scene object and what lies below or above it.
class SceneObjectExtensions final {
public:
    /// Sets the layer of the object and, with `withChildren`, of every object below it (inactive ones only when
    /// `includeInactive`).
    static void SetLayer(Engine::GameObject& object, int layer, bool includeInactive, bool withChildren);

    /// The object's own component of that type, else the nearest ancestor's.
    template <class T>
    static T* GetComponentInSelfOrFirstParent(const Engine::GameObject& object)
    {
        return object.GetComponentInParent<T>();
    }

    /// True when every object of the list still exists.
    static bool AreAllItemsValid(const std::vector<Engine::Ref<Engine::GameObject>>& list);
    /// Destroys each object still there, from the last to the first, reporting the missing ones; then empties the
    /// list.
    static void DestroyAllAndClear(std::vector<Engine::Ref<Engine::GameObject>>& list);
};

} // namespace ZRCore::Utils
