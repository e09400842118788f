#pragma once

#include "engine/scene/handler.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Component;
class Scene;

/// A node of the scene: a named place in an ordered hierarchy, with a tag, a layer, components and children.
/// Parents own their children; a scene owns its roots.
class GameObject final : public Object {
public:
    /// Makes an object under `parent`, or as a root of the active scene. It starts active.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    /// Asks for destruction just before the frame is drawn; asking twice is harmless. Components are destroyed alone.
    static void Destroy(Object* object);
    /// Destroys at once, with every hook; for loaders and tests, never from inside a hook.
    static void DestroyImmediate(Object* object);
    /// A tree outside every scene, whose hooks wait until AttachDetached puts it in place; for loaders.
    static std::unique_ptr<GameObject> CreateDetached(std::string name);
    static GameObject* AttachDetached(std::unique_ptr<GameObject> root, GameObject* parent, Scene* scene);

    ~GameObject() override;

    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }

    const std::string& GetTag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    /// 0 to 31; cameras draw the layers in their mask.
    int GetLayer() const { return m_layer; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    bool IsActiveSelf() const { return m_activeSelf; }
    bool IsActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroying() const { return m_destroying; }

    GameObject* GetParent() const { return m_parent; }
    /// Moves this object under `parent` (a root when null), at the end of its children. With `keepWorld` the object
    /// stays where it is on screen.
    void SetParent(GameObject* parent, bool keepWorld = true);
    const std::vector<std::unique_ptr<GameObject>>& GetChildren() const { return m_children; }
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    GameObject* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    /// A descendant by "Name/Name" path; an empty path is this object.
    GameObject* Find(std::string_view path) const;
    /// "Root/Child/Grandchild", for messages.
    std::string GetPath() const;
    bool IsChildOf(const GameObject& ancestor) const;

    Scene* GetScene() const { return m_scene; }
    /// Keeps the object (a root) when other scenes load.
    void DontDestroyOnLoad();

    template <class T, class... Arguments>
    T* AddComponent(Arguments&&... arguments)
    {
        auto component = std::make_unique<T>(std::forward<Arguments>(arguments)...);
        T* result = component.get();
        Attach(std::move(component), TypeOf<T>());
        return result;
    }
    /// By the registered type name; null, with an error logged, when it is unknown.
    Component* AddComponent(std::string_view typeName);
    Component* AddComponent(const struct TypeInfo& type);

    template <class T>
    T* GetComponent() const
    {
        for (const auto& component : m_components) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed != nullptr && IsLive(*component)) {
                return typed;
            }
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& into) const
    {
        for (const auto& component : m_components) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed != nullptr && IsLive(*component)) {
                into.push_back(typed);
            }
        }
    }
    template <class T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> found;
        GetComponents(found);
        return found;
    }
    /// Depth first, this object included; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !m_activeInHierarchy) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : m_children) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& into, bool includeInactive = false) const
    {
        if (!includeInactive && !m_activeInHierarchy) {
            return;
        }
        GetComponents(into);
        for (const auto& child : m_children) {
            child->GetComponentsInChildren(into, includeInactive);
        }
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> found;
        GetComponentsInChildren(found, includeInactive);
        return found;
    }
    /// This object, then each ancestor.
    template <class T>
    T* GetComponentInParent() const
    {
        for (const GameObject* at = this; at != nullptr; at = at->m_parent) {
            if (T* found = at->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& GetAllComponents() const { return m_components; }

    /// Calls the handler of that name on every component of this object that has one. Gives whether any had it.
    bool SendMessage(std::string_view handler, const HandlerArgument& argument = {});
    /// The same on this object and every active descendant.
    bool BroadcastMessage(std::string_view handler, const HandlerArgument& argument = {});

private:
    friend class Scene;
    friend class World;
    friend class Component;

    explicit GameObject(std::string name);
    static const struct TypeInfo* TypeOf(const std::type_info& type);
    template <class T>
    static const struct TypeInfo* TypeOf()
    {
        return TypeOf(typeid(T));
    }
    static bool IsLive(const Component& component);
    void Attach(std::unique_ptr<Component> component, const struct TypeInfo* type);
    void UpdateActiveInHierarchy(bool parentActive);
    void SetScene(Scene* scene);
    void DestroyNow();
    void RunDestroyHooks();
    std::unique_ptr<GameObject> Detach();
    bool IsAttached() const { return m_scene != nullptr; }

    Transform m_transform{*this};
    std::string m_tag;
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_destroying = false;
    GameObject* m_parent = nullptr;
    Scene* m_scene = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
};

/// Shows or hides a referenced object: nothing when the reference was never set or its object has gone.
void SetActive(const Ref<GameObject>& object, bool active);

} // namespace Engine
